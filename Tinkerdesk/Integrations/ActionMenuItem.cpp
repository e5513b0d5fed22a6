/*
 * Passes each triggered signal of the action to fire, which runs the stored closure or, when that
 * is empty, nothing.
 */
#include "Tinkerdesk/Integrations/ActionMenuItem.h"

namespace tinkerdesk {

ActionMenuItem::ActionMenuItem(const QString& title, std::function<void()> handler, QObject* parent)
    : QAction(title, parent), handler_(std::move(handler)) {
    connect(this, &QAction::triggered, this, &ActionMenuItem::fire);
}

void ActionMenuItem::fire() {
    if (handler_) handler_();
}

}  // namespace tinkerdesk

#include "moc_ActionMenuItem.cpp"
