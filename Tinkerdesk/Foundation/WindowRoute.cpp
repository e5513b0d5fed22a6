/*
 * Keeps one window's selection and sends each wish to change it through a replaceable handler.
 * request and choose settle the home focus token first and then call onSelect_, which by default
 * leads back to setSelection.
 */
#include "Tinkerdesk/Foundation/WindowRoute.h"

#include <QHashFunctions>
#include <QPointer>

namespace tinkerdesk {

std::size_t qHash(const SidebarDestination& destination, std::size_t seed) noexcept {
    if (!destination.tool) return qHashMulti(seed, 0);
    const std::string_view id = rawValue(*destination.tool);
    return qHashMulti(seed, 1, QByteArrayView(id.data(), static_cast<qsizetype>(id.size())));
}

WindowRoute::WindowRoute(QObject* parent) : QObject(parent) { resetOnSelect(); }

void WindowRoute::setSelection(std::optional<Tool> tool) {
    if (selection_ == tool) return;
    selection_ = tool;
    emit selectionChanged();
}

void WindowRoute::setHomeFocusToken(int token) {
    if (homeFocusToken_ == token) return;
    homeFocusToken_ = token;
    emit homeFocusTokenChanged();
}

void WindowRoute::setOnSelect(SelectHandler handler) {
    // An empty std::function throws when called, so it brings back the default and onSelect_ can
    // be called without a test.
    if (!handler) {
        resetOnSelect();
        return;
    }
    onSelect_ = std::move(handler);
}

void WindowRoute::resetOnSelect() {
    // Through a guarded pointer: a handler copied out of a route that is gone
    // must not touch it.
    QPointer<WindowRoute> self(this);
    onSelect_ = [self](std::optional<Tool> tool) {
        if (self) self->setSelection(tool);
    };
}

void WindowRoute::request(std::optional<Tool> tool) {
    // Counting up makes each return home a new value, 0 to 1 and then 2, so homeFocusTokenChanged
    // is emitted each time.
    if (!tool && selection_) setHomeFocusToken(homeFocusToken_ + 1);
    // A copy is called, so the handler may replace onSelect_ without destroying the function that
    // is running.
    const SelectHandler handler = onSelect_;
    handler(tool);
}

void WindowRoute::choose(std::optional<SidebarDestination> destination) {
    if (!destination) return;
    const SelectHandler handler = onSelect_;
    if (destination->tool) {
        handler(destination->tool);
        return;
    }
    // Cleared before the handler runs, so a home grid shown by it finds no request for the focus.
    setHomeFocusToken(0);
    handler(std::nullopt);
}

}  // namespace tinkerdesk

#include "moc_WindowRoute.cpp"
