#pragma once
// Three clipboard operations that work from anywhere, without the main
// window, and report through the heads-up display: detect-and-replace
// (recognise the clipboard text and put its one-shot conversion in its
// place), restore (put back the text the last replacement overwrote) and a
// recipe run on the clipboard text. Only the conversion and the pipeline run
// leave the GUI thread; every change of the clipboard and of the kept text
// happens on it.
//
// A replacement writes only when the clipboard is still the one it read: a
// text copied while the conversion or a slow script step ran is the user's
// newest, and overwriting it with the older text's result would lose it for
// good (the kept text is the older one).

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk {

class PipelineRun;

// The words the operations show, as pure functions.
namespace InstantReplaceText {
inline const QString emptyTitle = QStringLiteral("The clipboard is empty");
inline const QString emptyDetail = QStringLiteral("Copy some text first");
inline const QString nothingTitle = QStringLiteral("Nothing to transform");
inline const QString nothingDetail = QStringLiteral("No confident match \u2014 try the Quick Panel (Ctrl+Alt+B)");
inline const QString restoredTitle = QStringLiteral("Previous clipboard restored");
inline const QString nothingToRestoreTitle = QStringLiteral("Nothing to restore");
inline const QString nothingToRestoreDetail = QStringLiteral("The clipboard hasn't been replaced");
inline const QString changedMeanwhile = QStringLiteral("The clipboard changed meanwhile");
inline const QString notWritten = QStringLiteral("The clipboard couldn't be written");

// "detected as " + the kind's label + " · clipboard replaced".
QString replacedDetail(const QString& kindLabel);
// "3 steps · clipboard replaced", "1 step · clipboard replaced".
QString recipeReplacedDetail(std::size_t stepCount);
// "<name>: step <index + 1> failed".
QString recipeFailedTitle(const QString& name, std::int64_t failedIndex);
}  // namespace InstantReplaceText

// A one-shot conversion of a text, decided off the GUI thread, ready to take
// the clipboard's place.
struct InstantReplacement {
    QString title;
    QString output;
    QString kindLabel;
    // The texts' part of the concealed rule (replacementTextsConcealed).
    bool textsConcealed = false;
};

// Whether a replacement is written concealed: the input looks like a
// credential, or arrived concealed (the process's registry of such texts),
// or else the result is sensitive by the clipboard's own rule.
bool replacementIsConcealed(const QString& input, const QString& result);
// The rule's text tests alone, which may run on any thread: with a
// sensitive tool on screen (a GUI-thread test) they make the whole rule.
bool replacementTextsConcealed(std::string_view input, std::string_view result);
// The replacement `convert` makes of `input`, or nothing when it converts
// nothing. The input's part of the concealed rule runs beside the
// conversion: over a long text it takes as long. Any thread.
std::optional<InstantReplacement> prepareReplacement(std::string_view input,
                                                     const std::function<std::optional<InstantResult>()>& convert);

class InstantReplaceController final : public QObject {
    Q_OBJECT

public:
    // Made by the application at launch, before the hot key's handler.
    static InstantReplaceController& shared();
    explicit InstantReplaceController(QObject* parent = nullptr);
    ~InstantReplaceController() override;

    // Detect-and-replace on the clipboard text. A press while a conversion
    // is in flight does nothing.
    void run();
    // Puts back the text the latest successful replacement overwrote.
    void restorePrevious();
    // Runs the steps over the text (the clipboard's, read by the caller just
    // before; empty when it held none) and replaces the clipboard with the
    // result. Runs are not serialised: the last to finish wins.
    static void runRecipe(const std::vector<PipelineStep>& steps, const QString& name, const QString& input);
    // Puts the conversion of a text from elsewhere (a selection another
    // program handed in) on the clipboard, with the message a
    // detect-and-replace shows; the text the clipboard held is kept for a
    // restore.
    void replaceWith(const InstantReplacement& replacement);

    // The clipboard text the latest successful replacement overwrote; none
    // at launch and after a restore.
    std::optional<QString> previousClipboard() const { return previous_; }
    // A detect-and-replace is converting.
    bool isRunning() const { return running_; }

signals:
    void previousClipboardChanged();
    // An operation has ended, whatever its outcome (after its message).
    void finished();

private:
    void setPrevious(std::optional<QString> text);
    void finishRun(const QString& input, qint64 readCount, const std::optional<InstantReplacement>& replacement);
    // Writes the replacement over `overwritten`, the clipboard's text of
    // `readCount`, and says so.
    void replaceAndAnnounce(const std::optional<QString>& overwritten, qint64 readCount,
                            const InstantReplacement& replacement);
    void finishRecipe(const QString& name, const QString& input, qint64 readCount, std::size_t stepCount,
                      const PipelineRun& run, const QString& output, bool textsConcealed);
    // Writes the replacement unless the clipboard moved on since it was
    // read; the failure's title is the one the message would have had.
    bool writeReplacement(const std::optional<QString>& overwritten, const QString& output, qint64 readCount,
                          const QString& title, bool textsConcealed);

    std::optional<QString> previous_;
    bool running_ = false;
};

}  // namespace tinkerdesk
