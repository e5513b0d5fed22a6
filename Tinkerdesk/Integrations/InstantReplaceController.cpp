#include "Tinkerdesk/Integrations/InstantReplaceController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "Tinkerdesk/AppModel.h"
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

std::string toUTF8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString fromUTF8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// On a thread of its own, or, when none can be started, when its answer is
// asked for.
constexpr std::launch besideLaunch = std::launch::async | std::launch::deferred;

bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// Hands a result back to the GUI thread; dropped when the application is
// going away.
template <typename F>
void onGuiThread(F&& work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::QueuedConnection);
}

}  // namespace

namespace InstantReplaceText {

QString replacedDetail(const QString& kindLabel) {
    return QStringLiteral("detected as ") + kindLabel + QStringLiteral(" \u00b7 clipboard replaced");
}

QString recipeReplacedDetail(std::size_t stepCount) {
    return QString::number(stepCount) + QStringLiteral(" step") + (stepCount == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" \u00b7 clipboard replaced");
}

QString recipeFailedTitle(const QString& name, std::int64_t failedIndex) {
    return name + QStringLiteral(": step ") + QString::number(failedIndex + 1) + QStringLiteral(" failed");
}

}  // namespace InstantReplaceText

bool replacementTextsConcealed(std::string_view input, std::string_view result) {
    if (SensitivityDetector::isSensitive(input)) return true;
    const ConcealedTextRegistry concealed = Pasteboard::concealedTexts();
    if (concealed.matches(input)) return true;
    // The clipboard's own rule for the result, but for the tool on screen.
    return SensitivityDetector::isSensitive(result) || concealed.matches(result);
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

void InstantReplaceController::setPrevious(std::optional<QString> text) {
    previous_ = std::move(text);
    emit previousClipboardChanged();
}

void InstantReplaceController::run() {
    if (running_) return;
    const std::optional<QString> read = Pasteboard::readString();
    const qint64 readCount = Pasteboard::changeCount();
    if (!read || isBlank(*read)) {
        HUD::shared().show(InstantReplaceText::emptyTitle, InstantReplaceText::emptyDetail, false);
        emit finished();
        return;
    }
    running_ = true;
    const QString input = *read;
    const auto now = std::chrono::system_clock::now();
    QPointer<InstantReplaceController> self(this);
    LiveComputePool::shared().pool().start([self, input, readCount, now] {
        const std::string bytes = toUTF8(input);
        // The credential patterns over a long text take as long as the
        // conversion itself: the input's test runs beside it, on a thread
        // of its own, and the result's beside the result's decoding.
        std::future<bool> inputConcealed =
            std::async(besideLaunch, [&bytes] { return replacementTextsConcealed(bytes, {}); });
        // The zone is read here: it may mean reading a file.
        std::optional<InstantResult> result = InstantTransform::run(bytes, now, TimeZone::current());
        std::optional<QString> title;
        QString output;
        QString label;
        bool concealed = inputConcealed.get();
        if (result) {
            std::future<bool> resultConcealed = std::async(besideLaunch, [&] {
                return concealed || replacementTextsConcealed({}, result->output);
            });
            title = fromUTF8(result->title);
            output = fromUTF8(result->output);
            label = fromUTF8(tinkerdesk::label(result->detection.kind));
            concealed = resultConcealed.get();
        }
        onGuiThread([self, input, readCount, title = std::move(title), output = std::move(output),
                     label = std::move(label), concealed] {
            if (self) self->finishRun(input, readCount, title, output, label, concealed);
        });
    });
}

void InstantReplaceController::finishRun(const QString& input, qint64 readCount, const std::optional<QString>& title,
                                         const QString& output, const QString& kindLabel, bool textsConcealed) {
    running_ = false;
    if (!title) {
        QApplication::beep();
        HUD::shared().show(InstantReplaceText::nothingTitle, InstantReplaceText::nothingDetail, false);
    } else if (writeReplacement(input, output, readCount, *title, textsConcealed)) {
        HUD::shared().show(*title, InstantReplaceText::replacedDetail(kindLabel), true);
    }
    emit finished();
}

bool InstantReplaceController::writeReplacement(const QString& input, const QString& output, qint64 readCount,
                                                const QString& title, bool textsConcealed) {
    // Our own write since the read (another recipe that finished first) is
    // not a newer clipboard of the user's: the last run to finish wins.
    const qint64 now = Pasteboard::changeCount();
    if (now != readCount && now != Pasteboard::ownChangeCount()) {
        HUD::shared().show(title, InstantReplaceText::changedMeanwhile, false);
        return false;
    }
    const bool concealed = textsConcealed || Pasteboard::isSensitiveToolOnScreen();
    if (!Pasteboard::copy(output, concealed, false)) {
        HUD::shared().show(title, InstantReplaceText::notWritten, false);
        return false;
    }
    setPrevious(input);
    return true;
}

void InstantReplaceController::restorePrevious() {
    if (!previous_) {
        HUD::shared().show(InstantReplaceText::nothingToRestoreTitle, InstantReplaceText::nothingToRestoreDetail, false);
        emit finished();
        return;
    }
    const QString text = *previous_;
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

void InstantReplaceController::runRecipe(const std::vector<PipelineStep>& steps, const QString& name,
                                         const QString& input) {
    InstantReplaceController& controller = shared();
    if (input.isEmpty()) {
        HUD::shared().show(InstantReplaceText::emptyTitle, name, false);
        emit controller.finished();
        return;
    }
    // The caller read the text just now, on this thread: the clipboard it
    // came from is the one of this count.
    const qint64 readCount = Pasteboard::changeCount();
    // Resolved here: pool threads never read the settings.
    const ScriptStepRunner scripts = AppModel::shared().userScriptRunner();
    const auto now = std::chrono::system_clock::now();
    QPointer<InstantReplaceController> self(&controller);
    LiveComputePool::shared().pool().start([self, steps, name, input, readCount, scripts, now] {
        const std::string bytes = toUTF8(input);
        auto run = std::make_shared<const PipelineRun>(
            PipelineRunner::run(steps, bytes, now, recipeLimit, scripts, [] { return false; }));
        QString output;
        bool concealed = false;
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
    if (run.failedStep) {
        const auto index = static_cast<std::size_t>(*run.failedStep);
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
