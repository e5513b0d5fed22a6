/*
 * Reads the clipboard on the GUI thread, converts the text on a pool thread and queues the outcome
 * back, where it is written, announced and followed by finished(). Detect-and-replace goes from
 * run() to finishRun(), a recipe from runRecipe() to finishRecipe(), and both end in
 * writeReplacement(), which refuses to write over a newer clipboard. The link between the two
 * halves is the change count taken next to the read and carried through the pool task. Only a
 * successful write changes the kept text that restorePrevious() puts back.
 */
#include "Tinkerdesk/Integrations/InstantReplaceController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Clipboard/ClipboardPrivacy.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

namespace tinkerdesk {

namespace {

// A recipe's text may be up to the application's input limit.
constexpr std::int64_t recipeLimit = 2'000'000;

// The size is passed along with the pointer, so a zero character inside the text doesn't cut it
// short.
std::string toUTF8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A view need not end in a zero byte, so its size goes with it. Bytes that aren't valid UTF-8
// become replacement characters instead of failing.
QString fromUTF8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// On a thread of its own, or, when none can be started, when its answer is
// asked for.
constexpr std::launch besideLaunch = std::launch::async | std::launch::deferred;

// True for an empty text as well, since the loop then finds nothing that isn't a space.
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// Hands a result back to the GUI thread; dropped when the application is
// going away.
template <typename F>
void onGuiThread(F&& work) {
    // The application object lives on the GUI thread, so work queued on it runs there in a later
    // turn of the event loop, never inside the caller.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::QueuedConnection);
}

}  // namespace

namespace InstantReplaceText {

QString replacedDetail(const QString& kindLabel) {
    return QStringLiteral("detected as ") + kindLabel + QStringLiteral(" \u00b7 clipboard replaced");
}

// Only a count of exactly 1 drops the "s"; 0 reads "0 steps".
QString recipeReplacedDetail(std::size_t stepCount) {
    return QString::number(stepCount) + QStringLiteral(" step") + (stepCount == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" \u00b7 clipboard replaced");
}

// Indexes count from 0 and people from 1: a failed index of 2 in a recipe named Tidy gives "Tidy:
// step 3 failed".
QString recipeFailedTitle(const QString& name, std::int64_t failedIndex) {
    return name + QStringLiteral(": step ") + QString::number(failedIndex + 1) + QStringLiteral(" failed");
}

}  // namespace InstantReplaceText

// The tests run in order and stop at the first hit, the input's before the result's. The registry
// is fetched once, so both texts are matched against the same set.
bool replacementTextsConcealed(std::string_view input, std::string_view result) {
    if (SensitivityDetector::isSensitive(input)) return true;
    const ConcealedTextRegistry concealed = Pasteboard::concealedTexts();
    if (concealed.matches(input)) return true;
    // The clipboard's own rule for the result, but for the tool on screen.
    return SensitivityDetector::isSensitive(result) || concealed.matches(result);
}

// Two helper tasks overlap with the work of the calling thread: the input's test with the
// conversion, then the result's test with the decoding to QString. Both borrow their texts instead
// of copying them, so each must be collected with get() before the function returns.
std::optional<InstantReplacement> prepareReplacement(std::string_view input,
                                                     const std::function<std::optional<InstantResult>()>& convert) {
    std::future<bool> inputConcealed =
        std::async(besideLaunch, [input] { return replacementTextsConcealed(input, {}); });
    const std::optional<InstantResult> result = convert();
    // Waited for even when the conversion gave nothing, so the task has finished with the borrowed
    // input before the early return below.
    const bool concealed = inputConcealed.get();
    if (!result) return std::nullopt;
    // The result's test beside its decoding.
    std::future<bool> resultConcealed =
        std::async(besideLaunch, [&] { return concealed || replacementTextsConcealed({}, result->output); });
    // The last field is a placeholder until the result's test is in. The result is only read here,
    // not moved from, because the task is reading its output at the same time.
    InstantReplacement replacement{fromUTF8(result->title), fromUTF8(result->output),
                                   fromUTF8(tinkerdesk::label(result->detection.kind)), false};
    replacement.textsConcealed = resultConcealed.get();
    return replacement;
}

bool replacementIsConcealed(const QString& input, const QString& result) {
    return replacementTextsConcealed(toUTF8(input), toUTF8(result)) || Pasteboard::isSensitiveToolOnScreen();
}

InstantReplaceController& InstantReplaceController::shared() {
    // Lives for the whole run; never destroyed, so no late result finds it gone.
    static InstantReplaceController* made = new InstantReplaceController;
    return *made;
}

InstantReplaceController::InstantReplaceController(QObject* parent) : QObject(parent) {}

InstantReplaceController::~InstantReplaceController() = default;

// The value is stored before the signal, so a listener that asks previousClipboard() gets the new
// one. The signal is sent even when the text is the same as before.
void InstantReplaceController::setPrevious(std::optional<QString> text) {
    previous_ = std::move(text);
    emit previousClipboardChanged();
}

// A press that is ignored because a conversion is in flight sends no finished() of its own; the
// one from the running conversion is the only one.
void InstantReplaceController::run() {
    if (running_) return;
    const std::optional<QString> read = Pasteboard::readString();
    const qint64 readCount = Pasteboard::changeCount();
    // A clipboard without text and one with only white space end the same way. running_ isn't set
    // yet, so there is nothing to reset here.
    if (!read || isBlank(*read)) {
        HUD::shared().show(InstantReplaceText::emptyTitle, InstantReplaceText::emptyDetail, false);
        emit finished();
        return;
    }
    running_ = true;
    const QString input = *read;
    // Taken at the press and not in the task, so a wait for a free pool thread doesn't shift the
    // time the conversion works with.
    const auto now = std::chrono::system_clock::now();
    // The pool thread only carries this pointer along; it is tested on the GUI thread, where the
    // result is handed over.
    QPointer<InstantReplaceController> self(this);
    LiveComputePool::shared().pool().start([self, input, readCount, now] {
        const std::string bytes = toUTF8(input);
        // The zone is read here: it may mean reading a file.
        std::optional<InstantReplacement> replacement =
            prepareReplacement(bytes, [&] { return InstantTransform::run(bytes, now, TimeZone::current()); });
        onGuiThread([self, input, readCount, replacement = std::move(replacement)] {
            if (self) self->finishRun(input, readCount, replacement);
        });
    });
}

void InstantReplaceController::finishRun(const QString& input, qint64 readCount,
                                         const std::optional<InstantReplacement>& replacement) {
    // Cleared before the message and the signal, so a slot connected to finished() can start the
    // next run at once.
    running_ = false;
    if (!replacement) {
        QApplication::beep();
        HUD::shared().show(InstantReplaceText::nothingTitle, InstantReplaceText::nothingDetail, false);
    } else {
        replaceAndAnnounce(input, readCount, *replacement);
    }
    emit finished();
}

void InstantReplaceController::replaceWith(const InstantReplacement& replacement) {
    // Nothing was read ahead of the conversion, so nothing newer of the
    // user's can be lost: what the clipboard holds now is what is kept.
    const std::optional<QString> overwritten = Pasteboard::readString();
    // The count is taken right after the read, so it belongs to the text that will be kept. With
    // no text on the clipboard, the kept text becomes none and a later restore has nothing to put
    // back.
    replaceAndAnnounce(overwritten, Pasteboard::changeCount(), replacement);
    emit finished();
}

// Announces success only. When writeReplacement() returns false it has already shown the reason,
// so the user gets one message either way.
void InstantReplaceController::replaceAndAnnounce(const std::optional<QString>& overwritten, qint64 readCount,
                                                  const InstantReplacement& replacement) {
    if (writeReplacement(overwritten, replacement.output, readCount, replacement.title, replacement.textsConcealed))
        HUD::shared().show(replacement.title, InstantReplaceText::replacedDetail(replacement.kindLabel), true);
}

bool InstantReplaceController::writeReplacement(const std::optional<QString>& overwritten, const QString& output,
                                                qint64 readCount, const QString& title, bool textsConcealed) {
    // Our own write since the read (another recipe that finished first) is
    // not a newer clipboard of the user's: the last run to finish wins.
    const qint64 now = Pasteboard::changeCount();
    // Say the text was read at count 7. If the count is now 8 and our own last write was 5,
    // someone else wrote and the run gives up; if our own last write was 8, the change is ours and
    // is overwritten.
    if (now != readCount && now != Pasteboard::ownChangeCount()) {
        HUD::shared().show(title, InstantReplaceText::changedMeanwhile, false);
        return false;
    }
    // The screen is checked at the moment of writing, not when the conversion began, because a
    // sensitive tool may have been opened in between.
    const bool concealed = textsConcealed || Pasteboard::isSensitiveToolOnScreen();
    if (!Pasteboard::copy(output, concealed, false)) {
        HUD::shared().show(title, InstantReplaceText::notWritten, false);
        return false;
    }
    // Kept only after the copy succeeded. A refused or failed write leaves the earlier kept text
    // in place for a restore.
    setPrevious(overwritten);
    return true;
}

// No change count is compared here: a restore replaces whatever the clipboard holds now. What it
// replaces isn't kept, so a second restore in a row finds nothing.
void InstantReplaceController::restorePrevious() {
    if (!previous_) {
        HUD::shared().show(InstantReplaceText::nothingToRestoreTitle, InstantReplaceText::nothingToRestoreDetail, false);
        emit finished();
        return;
    }
    const QString text = *previous_;
    // The concealed flag is worked out afresh from the text, since only the text was kept and not
    // how it was first written.
    if (!Pasteboard::copy(text, Pasteboard::isSensitive(text), false)) {
        // The text stays kept, so a later try can still bring it back.
        HUD::shared().show(InstantReplaceText::restoredTitle, InstantReplaceText::notWritten, false);
        emit finished();
        return;
    }
    setPrevious(std::nullopt);
    HUD::shared().show(InstantReplaceText::restoredTitle, std::nullopt, true);
    emit finished();
}

// Static, but it reports through the shared controller: its finished() signal, its kept text and
// its write check. It neither reads nor sets running_, so a recipe may overlap with run() or with
// another recipe.
void InstantReplaceController::runRecipe(const std::vector<PipelineStep>& steps, const QString& name,
                                         const QString& input) {
    InstantReplaceController& controller = shared();
    // Only a text of no characters stops here. Unlike in run(), white space alone goes through the
    // steps.
    if (input.isEmpty()) {
        HUD::shared().show(InstantReplaceText::emptyTitle, name, false);
        emit controller.finished();
        return;
    }
    // The caller read the text just now, on this thread: the clipboard it
    // came from is the one of this count.
    const qint64 readCount = Pasteboard::changeCount();
    // Resolved here: pool threads never read the settings.
    const ScriptStepRunner scripts = appService<UserScriptService>().userScriptRunner();
    const auto now = std::chrono::system_clock::now();
    QPointer<InstantReplaceController> self(&controller);
    LiveComputePool::shared().pool().start([self, steps, name, input, readCount, scripts, now] {
        const std::string bytes = toUTF8(input);
        // Shared, so the closure handed to the GUI thread passes on a pointer instead of copying
        // the whole run.
        auto run = std::make_shared<const PipelineRun>(
            PipelineRunner::run(steps, bytes, now, recipeLimit, scripts, [] { return false; }));
        QString output;
        bool concealed = false;
        // Decoding and the concealed tests are done here because a long output would hold up the
        // GUI thread. The run itself still goes along, since a failure's message is taken from it.
        if (run->isComplete()) {
            output = fromUTF8(run->output());
            concealed = replacementTextsConcealed(bytes, run->output());
        }
        onGuiThread([self, name, input, readCount, count = steps.size(), run, output = std::move(output), concealed] {
            if (self) self->finishRecipe(name, input, readCount, count, *run, output, concealed);
        });
    });
}

void InstantReplaceController::finishRecipe(const QString& name, const QString& input, qint64 readCount,
                                            std::size_t stepCount, const PipelineRun& run, const QString& output,
                                            bool textsConcealed) {
    // A failed step ends the operation without touching the clipboard or the kept text.
    if (run.failedStep) {
        const auto index = static_cast<std::size_t>(*run.failedStep);
        // The index is checked against the recorded steps before use; without a record, or without
        // an error in it, the message has an empty detail. The conditional yields a temporary,
        // which the const reference keeps alive to the end of the block.
        const std::optional<std::string>& error =
            index < run.steps.size() ? run.steps[index].error : std::optional<std::string>();
        HUD::shared().show(InstantReplaceText::recipeFailedTitle(name, *run.failedStep),
                           error ? fromUTF8(*error) : QString(), false);
    } else if (writeReplacement(input, output, readCount, name, textsConcealed)) {
        HUD::shared().show(name, InstantReplaceText::recipeReplacedDetail(stepCount), true);
    }
    emit finished();
}

}  // namespace tinkerdesk

#include "moc_InstantReplaceController.cpp"
