#include "Tinkerdesk/WebPack/WebBuilderSync.h"

#include "Tinkerdesk/Chrome/LayoutIntent.h"

#include <QEvent>
#include <QWidget>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/PackStates.h"
#include "Tinkerdesk/WebPack/WebPackText.h"

namespace tinkerdesk {

bool isBlankBuilderText(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

bool exceedsBuilderInputLimit(const QString& text) {
    if (text.size() > WebCSS::builderInputLimit) return true;
    return utf8Length(text) > WebCSS::builderInputLimit;
}

QString webBuilderErrorText(const WebPackError& error) {
    if (error.message.empty()) return WebPackText::unreadableText();
    return QString::fromStdString(error.message);
}

bool webBuilderDeferral() { return FirstFrameSwitches::process().toolScreenDeferral; }

WebBuilderSyncBase::WebBuilderSyncBase(PackToolState& pack, WebBuilderModelBase& builder, bool deferral,
                                       QObject* parent)
    : QObject(parent), pack_(pack), builder_(builder), deferral_(deferral), seenRevision_(pack.inputRevision()) {
    connect(&pack_, &PackToolState::changed, this, &WebBuilderSyncBase::packChanged);
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebBuilderSyncBase::modelChanged);
}

WebBuilderSyncBase::~WebBuilderSyncBase() {
    if (screen_) screen_->removeEventFilter(this);
}

void WebBuilderSyncBase::attach(QWidget* screen) {
    attach(screen, FirstFrameSwitches::process().mainQueueDeferral);
}

void WebBuilderSyncBase::attach(QWidget* screen, bool mainQueueDeferral) {
    if (screen_) screen_->removeEventFilter(this);
    screen_ = screen;
    mainQueueDeferral_ = mainQueueDeferral;
    frameProbeMade_ = false;
    if (!screen) return;
    screen->installEventFilter(this);
    if (screen->isVisible()) appeared();
}

bool WebBuilderSyncBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == screen_ && event->type() == QEvent::Show && !event->spontaneous()) {
        if (!frameProbeMade_) {
            frameProbeMade_ = true;
            FrameDrawnSignal* probe = afterFirstFrame(
                screen_, [self = QPointer<WebBuilderSyncBase>(this)] { if (self) self->firstFrameDrawn(); },
                mainQueueDeferral_);
            // Made while the screen is being shown, after its children were: show it too, or it never paints.
            if (probe) {
                LayoutIntent::markFloats(probe);
                probe->show();
            }
        }
        appeared();
    }
    return QObject::eventFilter(watched, event);
}

void WebBuilderSyncBase::packChanged() {
    // Only a new input text counts; the second text never reaches the reader.
    if (pack_.inputRevision() == seenRevision_) return;
    seenRevision_ = pack_.inputRevision();
    textChanged(pack_.input());
}

void WebBuilderSyncBase::appeared() {
    const QString& text = pack_.input();
    if (isBlankBuilderText(text)) {
        if (!deferral_) regenerate();
        return;
    }
    textChanged(text);
}

void WebBuilderSyncBase::firstFrameDrawn() {
    if (!deferral_) return;
    if (isBlankBuilderText(pack_.input())) regenerate();
}

void WebBuilderSyncBase::textChanged(const QString& text) {
    if (builder_.syncedText() && *builder_.syncedText() == text) return;
    builder_.setSyncedText(text);
    if (isBlankBuilderText(text)) {
        builder_.setParseError(std::nullopt);
        return;
    }
    if (exceedsBuilderInputLimit(text)) {
        builder_.setParseError(WebPackText::tooLargeText());
        return;
    }
    if (busy_) ++nested_;
    const bool wasBusy = busy_;
    busy_ = true;
    ++parses_;
    const std::optional<QString> error = readIntoModel(text);
    busy_ = wasBusy;
    if (error) builder_.setParseError(*error);
}

void WebBuilderSyncBase::modelChanged() {
    if (takeParsedModel()) return;
    regenerate();
}

void WebBuilderSyncBase::regenerate() {
    if (busy_) ++nested_;
    const bool wasBusy = busy_;
    busy_ = true;
    ++regenerations_;
    const QString text = generated();
    builder_.commit(text, pack_);
    busy_ = wasBusy;
}

}  // namespace tinkerdesk
