/*
 * Keeps a pack's input text and a builder's model in step in both directions. A new input revision
 * or a show leads to textChanged, which reads the text into the model, while a model change leads
 * to regenerate, which commits fresh text to the pack. The builder's synced text stops a committed
 * text from being read back as an edit.
 */
#include "Tinkerdesk/WebPack/WebBuilderSync.h"

#include <QEvent>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebPackText.h"

namespace tinkerdesk {

bool isBlankBuilderText(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

bool exceedsBuilderInputLimit(const QString& text) {
    // Every UTF-16 unit takes at least one byte, so a longer text is over
    // the limit without counting.
    if (text.size() > WebCSS::builderInputLimit) return true;
    std::int64_t bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) bytes += 1;
        else if (unit < 0x800) bytes += 2;
        else if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // A pair such as U+1F600 takes 4 bytes in UTF-8, so its second unit is skipped;
            // counted apart, the halves would add 6.
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // a lone surrogate is written as U+FFFD
        }
    }
    return bytes > WebCSS::builderInputLimit;
}

QString webBuilderErrorText(const WebPackError& error) {
    if (error.message.empty()) return WebPackText::unreadableText();
    return QString::fromStdString(error.message);
}

WebBuilderSyncBase::WebBuilderSyncBase(PackToolState& pack, WebBuilderModelBase& builder, bool deferral,
                                       QObject* parent)
    : QObject(parent), pack_(pack), builder_(builder), deferral_(deferral), seenRevision_(pack.inputRevision()) {
    connect(&pack_, &PackToolState::changed, this, &WebBuilderSyncBase::packChanged);
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebBuilderSyncBase::modelChanged);
}

WebBuilderSyncBase::~WebBuilderSyncBase() {
    if (screen_) screen_->removeEventFilter(this);
}

bool WebBuilderSyncBase::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous shows come from the window system, such as a restored window, and do not count
    // as appearing.
    if (watched == screen_ && event->type() == QEvent::Show && !event->spontaneous()) appeared();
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
        // Under deferral, blank text is left for firstFrameDrawn to fill.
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
    // With no synced text yet nothing matches, so the first text goes on to be read.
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
    // Restoring the previous value instead of false keeps the flag set for an outer call when a
    // nested one ends.
    const bool wasBusy = busy_;
    busy_ = true;
    ++parses_;
    const std::optional<QString> error = readIntoModel(text);
    busy_ = wasBusy;
    if (error) builder_.setParseError(*error);
}

void WebBuilderSyncBase::modelChanged() {
    // A change that came from reading text ends here, so the user's own wording is not replaced by
    // generated text.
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

#include "moc_WebBuilderSync.cpp"
