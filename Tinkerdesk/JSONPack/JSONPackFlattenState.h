#pragma once
// The JSON Flatten tool's options and last result, and the words its screen
// shows for them. The text being converted lives in the tool's
// PackToolState; this object holds the direction, how keys are written and
// the latest outcome. It lives in the model's PackStates for the model's
// life and is never stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"

namespace tinkerdesk {

class PackToolState;

// A conversion with the text its output pane shows, made with it on the
// pool: turning a result of megabytes into a QString is tens of
// milliseconds, which the GUI thread would otherwise spend as it arrives.
struct JSONFlattenShown : JSONFlattenResult {
    QString text;

    JSONFlattenShown() = default;
    JSONFlattenShown(JSONFlattenResult result)  // NOLINT(google-explicit-constructor): an engine's value converts
        : JSONFlattenResult(std::move(result)), text(JSONPackScreenSupport::qt(output)) {}

    friend bool operator==(const JSONFlattenShown&, const JSONFlattenShown&) = default;
};

class JSONPackFlattenState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { flatten, unflatten };
    static constexpr std::array<Mode, 2> allModes = {Mode::flatten, Mode::unflatten};

    using Output = JSONPackOutcome<JSONFlattenShown>;

    // What a run reads: the tool text, the direction and the key options.
    struct Inputs {
        JSONPackText text;
        Mode mode = Mode::flatten;
        JSONFlattenOptions options{".", JSONFlattenArrayStyle::brackets, true};

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit JSONPackFlattenState(QObject* parent = nullptr);

    // Every setter emits changed() when the value changes.
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QString& separator() const { return separator_; }
    void setSeparator(const QString& separator);
    JSONFlattenArrayStyle arrayStyle() const { return arrayStyle_; }
    void setArrayStyle(JSONFlattenArrayStyle style);
    bool keepEmpty() const { return keepEmpty_; }
    void setKeepEmpty(bool keep);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen converts a new result once.
    quint64 outputRevision() const { return outputRevision_; }
    void setOutput(Output output);

    Inputs inputs(JSONPackText text) const;
    // The conversion of a snapshot; pure, runs on the pool.
    static Output compute(const Inputs& inputs);

    // The other direction over the result: the mode flips and the converted
    // text becomes the tool text, as one step. Nothing without a result.
    void swap(PackToolState& io);

signals:
    void changed();

private:
    Mode mode_ = Mode::flatten;
    QString separator_ = QStringLiteral(".");
    JSONFlattenArrayStyle arrayStyle_ = JSONFlattenArrayStyle::brackets;
    bool keepEmpty_ = true;
    Output output_;
    quint64 outputRevision_ = 0;
};

// "Flatten", "Unflatten": also the tab labels.
std::string_view rawValue(JSONPackFlattenState::Mode mode) noexcept;

namespace JSONPackFlattenText {

struct SeparatorChoice {
    QString value;
    QString label;
};
// The six separators of the options menu, each labelled with its name, two
// spaces and the characters ("Dot  .").
const std::array<SeparatorChoice, 6>& separatorChoices();
// "a[0].b", "a.0.b".
QString arrayStyleLabel(JSONFlattenArrayStyle style);

// 0 to 3: a separator other than ".", dots for arrays, empty containers dropped.
int changedCount(const JSONPackFlattenState& state);
// "12 keys · depth 3"; nothing without a value.
std::optional<QString> summary(const JSONPackFlattenState::Output& output, const QLocale& locale);
StatusLineValues statusValues(const JSONPackFlattenState& state, const QLocale& locale);
// The converted text, empty without a value.
QString outputText(const JSONPackFlattenState::Output& output);
bool swapDisabled(const JSONPackFlattenState::Output& output, bool working);

QString inputTitle(JSONPackFlattenState::Mode mode);            // "Nested JSON", "Flat JSON"
QString inputAccessibleLabel(JSONPackFlattenState::Mode mode);  // "Nested JSON input", "Flat JSON input"
QString outputTitle(JSONPackFlattenState::Mode mode);           // "Flat", "Nested"
QString outputAccessibleLabel(JSONPackFlattenState::Mode mode); // "Flattened JSON", "Unflattened JSON"
QString trailing(JSONPackFlattenState::Mode mode);

inline const QString arraysTitle = QStringLiteral("Arrays");
inline const QString arraysHelp = QStringLiteral("How array indices appear in keys");
inline const QString optionsHelp = QStringLiteral("Key separator and empty containers");
inline const QString separatorTitle = QStringLiteral("Separator");
inline const QString keepEmptyTitle = QStringLiteral("Keep Empty Objects and Arrays");
inline const QString directionLabel = QStringLiteral("Direction");

}  // namespace JSONPackFlattenText

}  // namespace tinkerdesk
