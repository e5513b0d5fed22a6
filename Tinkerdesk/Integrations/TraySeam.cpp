/*
 * Puts one icon in the desktop's tray and passes on the clicks on it, beside a test double that
 * keeps what it is given in plain fields. The real icon is made by the first show and kept through
 * hide, so the methods that may run before that check for none. Both classes report clicks through
 * the signal they inherit.
 */
#include "Tinkerdesk/Integrations/TraySeam.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tinkerdesk {

SystemTray::SystemTray(QObject* parent) : TraySeam(parent) {}

// Deleting a child takes it off its parent's list, so QObject's destructor does not delete the
// icon a second time.
SystemTray::~SystemTray() { delete icon_; }

bool SystemTray::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTray::show(const QIcon& icon, const QString& toolTip, QMenu* menu) {
    if (!icon_) {
        icon_ = new QSystemTrayIcon(this);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            switch (reason) {
            case QSystemTrayIcon::Trigger: emit clicked(Click::primary); break;
            case QSystemTrayIcon::MiddleClick: emit clicked(Click::middle); break;
            // The context menu opens by itself on a right click.
            case QSystemTrayIcon::Context: emit clicked(Click::context); break;
            // A double click and an unknown reason are not passed on.
            default: break;
            }
        });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(toolTip);
    icon_->setContextMenu(menu);
    // A StatusNotifierItem's menu is exported through a platform menu; the
    // X11 tray's is the menu itself.
    exported_ = menu && menu->platformMenu();
    icon_->show();
}

void SystemTray::hide() {
    if (icon_) icon_->hide();
}

bool SystemTray::isVisible() const { return icon_ && icon_->isVisible(); }

Qt::KeyboardModifiers SystemTray::heldModifiers() const { return QGuiApplication::queryKeyboardModifiers(); }

void SystemTray::popUp(QMenu* menu) { menu->popup(QCursor::pos()); }

void TrayDouble::show(const QIcon& icon, const QString& toolTip, QMenu* menu) {
    visible_ = true;
    ++showCount_;
    icon_ = icon;
    toolTip_ = toolTip;
    menu_ = menu;
}

void TrayDouble::popUp(QMenu* menu) {
    ++popUpCount_;
    // A real pop-up announces the menu before it shows.
    emit menu->aboutToShow();
}

// The modifiers are stored before either signal, so a slot that asks heldModifiers() while it
// handles the click gets this click's.
void TrayDouble::click(Click click, Qt::KeyboardModifiers modifiers) {
    modifiers_ = modifiers;
    if (click == Click::context && menu_) emit menu_->aboutToShow();
    emit clicked(click);
}

}  // namespace tinkerdesk

#include "moc_TraySeam.cpp"
