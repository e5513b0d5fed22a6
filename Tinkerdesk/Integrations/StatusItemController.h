#pragma once
// The tray item and its menu: the actions that work from anywhere (detect
// and replace the clipboard, restore it, the quick panel, the compact
// overlay, a saved recipe on the clipboard, the main window, updates, quit).
// An update a scheduled check held back while no window showed heads the
// menu ("Update Available (…)…") and puts a dot on the icon.
// Shown while the setting "showMenuBarIcon" is on and the desktop has a
// tray. A left click pops the menu up at the pointer; a click with Alt held,
// or a middle click, runs detect-and-replace at once. The menu is made anew
// each time it is about to show, so it always lists what holds then.
// GUI thread only.

#include <QIcon>
#include <QPixmap>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Transforms/Recipe.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class TraySeam;

// What the menu's items do, and what they depend on when the menu is made.
// The process's controller is given the application's own; tests give
// recorders.
struct StatusMenuActions {
    std::function<void()> instantReplace;
    std::function<bool()> hasPreviousClipboard;
    std::function<void()> restorePrevious;
    std::function<void()> showQuickPanel;
    std::function<void()> toggleOverlay;
    std::function<std::vector<Recipe>()> recipes;
    std::function<void(const Recipe& recipe)> runRecipe;
    std::function<void()> openMainWindow;
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
    // The held-back update's "Update Available (…)…", none while no update
    // waits; its item runs checkForUpdates, which brings the update up.
    std::function<std::optional<QString>()> updateMenuTitle;
    std::function<void()> quit;
};

namespace StatusItemText {
inline const QString toolTip =
    QStringLiteral("Tinkerdesk \u2014 Alt-click or middle-click: detect & replace the clipboard");
inline const QString accessibleName = QStringLiteral("Tinkerdesk");
inline const QString noTray = QStringLiteral("This desktop shows no tray, so the Tinkerdesk item cannot appear.");
inline const QString settingKey = QStringLiteral("showMenuBarIcon");
// The most recipes the menu lists; later ones are left out.
inline constexpr std::size_t listedRecipes = 12;
}  // namespace StatusItemText

class StatusItemController final : public QObject {
    Q_OBJECT

public:
    static StatusItemController& shared();

    // Over the given tray (the controller owns it), reading the setting
    // from defaults.
    StatusItemController(std::unique_ptr<TraySeam> tray, StatusMenuActions actions, vantrell::VantrellDefaults& defaults,
                         QObject* parent = nullptr);
    ~StatusItemController() override;

    // Shows or hides the item as the setting says. Without a tray the item
    // stays hidden and unavailableReason() tells why.
    void update();
    bool isShown() const;
    // Puts the update dot on the icon, or takes it off, as updateMenuTitle
    // now says (the menu follows by itself when it is next made).
    void refreshUpdateBadge();
    // The tray's icon, with the update mark or without.
    static QIcon trayIcon(bool updatePending);
    // The icon drawn at a side of so many pixels.
    static QPixmap trayPixmap(int side, bool updatePending = false);
    // Where the update mark, a dot, sits in the icon at that side: the top
    // right square of it.
    static QRectF updateMarkRect(int side);
    // Why the item cannot show although the setting asks for it; empty
    // otherwise.
    QString unavailableReason() const { return unavailableReason_; }

    // A freshly made menu; the caller owns it.
    std::unique_ptr<QMenu> makeMenu() const;

    void setActions(StatusMenuActions actions) { actions_ = std::move(actions); }
    // The menu the tray shows (rebuilt each time it is about to show).
    QMenu* trayMenu() const { return menu_.get(); }
    TraySeam& tray() const { return *tray_; }

signals:
    // The item appeared or went away.
    void shownChanged(bool shown);

private:
    void clicked(int click);
    // forHost: the texts are for a tray host reading the menu over D-Bus.
    void fill(QMenu& menu, bool forHost = false) const;
    bool updatePending() const;

    std::unique_ptr<TraySeam> tray_;
    StatusMenuActions actions_;
    vantrell::VantrellDefaults& defaults_;
    std::unique_ptr<QMenu> menu_;
    // The menu is being popped up here, not read by the tray host.
    bool poppingUp_ = false;
    QString unavailableReason_;
};

}  // namespace tinkerdesk
