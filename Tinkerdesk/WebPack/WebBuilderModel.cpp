/*
 * Stores parse errors and commits text to the pack.
 */
#include "Tinkerdesk/WebPack/WebBuilderModel.h"

#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

void WebBuilderModelBase::setParseError(std::optional<QString> message) {
    if (message == parseError_) return;
    parseError_ = std::move(message);
    emit parseErrorChanged();
}

void WebBuilderModelBase::commit(const QString& text, PackToolState& pack) {
    // Must precede setInput, so that a change signal carrying this text finds it already synced.
    syncedText_ = text;
    setParseError(std::nullopt);
    if (pack.input() != text) pack.setInput(text);
}

}  // namespace tinkerdesk

#include "moc_WebBuilderModel.cpp"
