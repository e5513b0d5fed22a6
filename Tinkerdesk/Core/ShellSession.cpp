/*
 * Each published setter stores its value first, then emits its own signal and changed(), without
 * comparing, so assigning an equal value is announced too. Detections go one step further: a
 * handler receives the previous list after both signals, and the clearing methods work through
 * that same path.
 */
#include "Tinkerdesk/Core/ShellSession.h"

#include <utility>

namespace tinkerdesk {

ShellSession::ShellSession(QObject* parent) : QObject(parent) {}

ShellSession::~ShellSession() = default;

void ShellSession::setSelection(std::optional<Tool> tool) {
    selection_ = tool;
    emit selectionChanged();
    emit changed();
}

void ShellSession::setNavigation(std::optional<NavigationRequest> request) {
    navigation_ = std::move(request);
    emit navigationChanged();
    emit changed();
}

void ShellSession::setSuggestion(std::optional<ClipboardSuggestion> suggestion) {
    suggestion_ = std::move(suggestion);
    emit suggestionChanged();
    emit changed();
}

void ShellSession::setDetections(std::vector<Detection> detections) {
    const std::vector<Detection> previous = std::exchange(detections_, std::move(detections));
    emit detectionsChanged();
    emit changed();
    if (detectionsHandler_) detectionsHandler_(previous);
}

void ShellSession::setClipboardMatches(std::vector<Detection> matches) {
    clipboardMatches_ = std::move(matches);
    emit clipboardMatchesChanged();
    emit changed();
}

void ShellSession::setAutoOpened(std::optional<AutoOpenRecord> record) {
    autoOpened_ = std::move(record);
    emit autoOpenedChanged();
    emit changed();
}

void ShellSession::setCommandBarVisible(bool visible) {
    commandBarVisible_ = visible;
    emit commandBarVisibleChanged();
    emit changed();
}

void ShellSession::clearDetections() {
    // The detections handler runs inside this call, while the old suggestion is still set.
    setDetections({});
    setSuggestion(std::nullopt);
}

void ShellSession::clearDetectionsKeepingMatches() {
    // The flag must be up before the clearing starts, because the handler runs within it and can
    // read the flag there. Afterwards it is false, whatever it was before.
    keepsClipboardMatches_ = true;
    clearDetections();
    keepsClipboardMatches_ = false;
}

}  // namespace tinkerdesk

#include "moc_ShellSession.cpp"
