#pragma once
// A menu item that carries its own action: the tray menu is rebuilt for
// every showing, so each item holds the closure it runs instead of being
// connected to a long-lived receiver.

#include <QAction>
#include <QString>

#include <functional>

namespace tinkerdesk {

class ActionMenuItem final : public QAction {
    Q_OBJECT

public:
    ActionMenuItem(const QString& title, std::function<void()> handler, QObject* parent = nullptr);

    // Runs the handler; triggering the item calls this.
    void fire();

private:
    std::function<void()> handler_;
};

}  // namespace tinkerdesk
