#pragma once
// The live side of the data converter screen: the key a conversion is run
// for, the run itself, the watcher that picks the direction from what the
// user pastes, and the operation that converts the output back.
//
// The input text is the tool's PackToolState input; the direction, the
// options and the last result are the tool's DataPackModel. A run is keyed
// by the input's revision (never by the text, so a keystroke in megabytes
// compares integers), the tool, the direction and the options; a new key
// cancels the run of the previous one through its token, so the converter of
// a superseded large document stops early and its result is never shown.

#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <optional>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

namespace tinkerdesk {

class DataPackModel;
class PackToolState;

// What one conversion is computed from. Two keys are equal when the tool,
// the direction, the input's revision and the options are.
struct DataPackInputs {
    Tool tool = Tool::xmlJson;
    DataDirection direction = DataDirection::forward;
    quint64 inputRevision = 0;
    QString input;
    DataPackSettings settings;

    friend bool operator==(const DataPackInputs& a, const DataPackInputs& b) {
        return a.tool == b.tool && a.direction == b.direction && a.inputRevision == b.inputRevision &&
               a.settings == b.settings;
    }
};

// A converter's result with its output already in the editors' form, both
// made on the pool: a 20 MB output would stall the GUI thread converting.
struct DataPackResult {
    DataConversion conversion;
    QString outputText;
};

namespace DataPackLive {

// The conversion of one key, as it runs on the pool: UTF-8 in, the
// converter with the token, the output back in UTF-16.
DataPackResult convert(const DataPackInputs& inputs, const CancellationToken* token);

// The direction the text's shape suggests, as DataPackDetect::direction
// answers for the whole text, given the text's UTF-8 size or a lower bound
// of it (a bound past the full-parse size puts the size past it too). Past the
// size up to which the detector parses JSON whole it reads only its sample
// and the size, so only a prefix that holds the sample is encoded: a paste
// of megabytes costs a fraction of a millisecond here.
std::optional<DataDirection> detectDirection(Tool tool, const QString& text, std::size_t utf8Bytes);

// Convert back (Swap): with an output, the direction flips and the output
// becomes the input, which the watcher is told not to examine. When the
// output already is the input, nothing changes and no change will come to
// consume that, so the flag is cleared at once.
void convertBack(DataPackModel& model, PackToolState& pack);

}  // namespace DataPackLive

// Picks the direction when new text arrives. It keeps only the previous
// text's size measure, its unit count and whether it was empty, never the
// text. A text past the live threshold is never walked to count its UTF-8
// bytes: a paste of megabytes would cost tens of milliseconds at every
// change, shared by every converter. When either text is past the threshold
// the one-character rule compares unit counts, which a typed or deleted
// character of the Basic Multilingual Plane moves by one, as its bytes move
// an ASCII one.
class DataPackInputWatcher {
public:
    // The text present when the screen is shown: it is never examined, and a
    // skip asked for before the showing has nothing left to skip.
    void reset(const QString& text, DataPackModel& model);
    // Called with the new text after every change of the input while the
    // screen is shown.
    void inputChanged(Tool tool, DataPackModel& model, const QString& text);

    // The previous text's UTF-8 size up to the live threshold, else its unit
    // count (LiveUTF8::sizeMeasure).
    std::size_t previousBytes() const { return previousBytes_; }
    bool previousEmpty() const { return previousEmpty_; }

private:
    void remember(const QString& text);

    std::size_t previousBytes_ = 0;
    std::size_t previousUnits_ = 0;
    bool previousEmpty_ = true;
};

// The conversion run of one screen, owned by it. It follows the tool's
// PackToolState and DataPackModel while it is active: changes announced
// within one event-loop turn (a swap sets the direction and then the text)
// make one key, and a run starts when that key differs from the last one.
// start() runs the current key in any case: the screen calls it each time it
// is shown.
class DataPackConversion final : public LiveComputeBase {
    Q_OBJECT

public:
    DataPackConversion(Tool tool, PackToolState& pack, DataPackModel& model, QObject* parent = nullptr);
    // On another pool with another quiet period (tests).
    DataPackConversion(Tool tool, PackToolState& pack, DataPackModel& model, LiveComputePool& pool,
                       std::chrono::milliseconds quietPeriod, QObject* parent = nullptr);

    DataPackInputs inputs() const;
    // The key of the latest run, if one was started.
    const std::optional<DataPackInputs>& key() const { return key_; }

    // Runs the current key now, whatever ran before. An empty input
    // publishes the empty result at once and runs no converter.
    void start();
    // Runs the current key when it differs from the last run's.
    void check();
    // The screen went away: the run in progress is dropped and no change is
    // followed until the next start(). The output and the working flag stay
    // as they are.
    void stop();

    bool isActive() const { return active_; }
    // A change waits for the end of the turn, or a run may still publish.
    bool isPending() const { return queued_ || task_.isPending(); }
    // Runs handed to the task so far (empty inputs publish without one).
    quint64 runs() const { return task_.generation(); }

signals:
    // A run's result is the model's output now.
    void published();

private:
    void follow();
    void changeAnnounced();
    void run(DataPackInputs key);

    Tool tool_;
    PackToolState& pack_;
    DataPackModel& model_;
    std::optional<DataPackInputs> key_;
    bool active_ = true;
    bool queued_ = false;
};

}  // namespace tinkerdesk
