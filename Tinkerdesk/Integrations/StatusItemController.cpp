#include "Tinkerdesk/Integrations/StatusItemController.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Integrations/ActionMenuItem.h"
#include "Tinkerdesk/Integrations/TrayMenuLabels.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

namespace {

void call(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

QIcon StatusItemController::trayIcon(bool updatePending) {
    // The tray draws the icon on its own panel, whose colour the application
    // cannot know (a dark panel under a light desktop theme is common): the
    // braces stand in white on a square of the product accent, and a light
    // rim keeps the square's edge apart from a dark panel, as the accent
    // keeps it from a light one. A waiting update marks the same square.
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) icon.addPixmap(trayPixmap(side, updatePending));
    return icon;
}

QRectF StatusItemController::updateMarkRect(int side) {
    const qreal diameter = std::round(side * 0.45);
    return QRectF(side - diameter, 0, diameter, diameter);
}

QPixmap StatusItemController::trayPixmap(int side, bool updatePending) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rim = std::max(1.0, side / 16.0);
    const QRectF square = QRectF(0, 0, side, side).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    const qreal radius = side * 0.22;
    painter.setPen(QPen(QColor(255, 255, 255, 230), rim));
    painter.setBrush(vantrell::VantrellAccent::tinkerdesk().solid());
    painter.drawRoundedRect(square, radius, radius);
    const int braces = static_cast<int>(std::round(side * 0.68));
    const QPixmap glyph = vantrell::VantrellSymbols::pixmap(QStringLiteral("curlybraces"), braces, Qt::white,
                                                           vantrell::VantrellSymbols::Weight::semibold);
    const qreal at = (side - braces) / 2.0;
    painter.drawPixmap(QRectF(at, at, braces, braces), glyph, glyph.rect());
    if (updatePending) {
        // An amber dot over the square's top right corner: amber stands out
        // from the deep accent and from a dark panel, and its dark ring
        // from a light panel and from the white rim it covers.
        painter.setPen(QPen(QColor(0x1C, 0x1C, 0x1E), rim));
        painter.setBrush(QColor(0xFF, 0xB3, 0x40));
        painter.drawEllipse(updateMarkRect(side).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    }
    painter.end();
    return pixmap;
}

StatusItemController& StatusItemController::shared() {
    static auto* controller = new StatusItemController(std::make_unique<SystemTray>(), {}, vantrell::VantrellDefaults::standard(), qApp);
    return *controller;
}

StatusItemController::StatusItemController(std::unique_ptr<TraySeam> tray, StatusMenuActions actions,
                                           vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), tray_(std::move(tray)), actions_(std::move(actions)), defaults_(defaults), menu_(std::make_unique<QMenu>()) {
    menu_->setAccessibleName(StatusItemText::accessibleName);
    // The desktop asks for the menu on its own (a right click, a
    // StatusNotifierItem host): it is filled anew each time.
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
        menu_->clear();
        fill(*menu_, !poppingUp_ && tray_->exportsMenu());
    });
    connect(tray_.get(), &TraySeam::clicked, this, [this](TraySeam::Click click) { clicked(int(click)); });
}

StatusItemController::~StatusItemController() {
    // The tray lets go of the menu before the menu goes.
    tray_->hide();
    tray_.reset();
}

void StatusItemController::update() {
    const bool wanted = storedBool(defaults_, StatusItemText::settingKey, true);
    const bool wasShown = isShown();
    unavailableReason_.clear();
    if (wanted && !tray_->isAvailable()) {
        unavailableReason_ = StatusItemText::noTray;
        tray_->hide();
    } else if (wanted) {
        if (!tray_->isVisible()) tray_->show(trayIcon(updatePending()), StatusItemText::toolTip, menu_.get());
    } else {
        tray_->hide();
    }
    if (isShown() != wasShown) emit shownChanged(isShown());
}

bool StatusItemController::isShown() const { return tray_->isVisible(); }

bool StatusItemController::updatePending() const {
    return actions_.updateMenuTitle && actions_.updateMenuTitle().has_value();
}

void StatusItemController::refreshUpdateBadge() {
    if (tray_->isVisible()) tray_->show(trayIcon(updatePending()), StatusItemText::toolTip, menu_.get());
}

void StatusItemController::clicked(int click) {
    const auto kind = TraySeam::Click(click);
    // The right click's menu is the tray's own context menu.
    if (kind == TraySeam::Click::context) return;
    if (kind == TraySeam::Click::middle || tray_->heldModifiers().testFlag(Qt::AltModifier)) {
        call(actions_.instantReplace);
        return;
    }
    poppingUp_ = true;
    tray_->popUp(menu_.get());
    poppingUp_ = false;
}

std::unique_ptr<QMenu> StatusItemController::makeMenu() const {
    auto menu = std::make_unique<QMenu>();
    fill(*menu);
    return menu;
}

void StatusItemController::fill(QMenu& menu, bool forHost) const {
    // Titles are shown as written: an ampersand (ours or a recipe's) is no
    // mnemonic, nor, for the tray host, an underscore.
    const auto add = [&menu, forHost](const QString& title, std::function<void()> handler) {
        const QString text = vantrell::literalTitle(title);
        auto* item = new ActionMenuItem(forHost ? TrayMenuLabels::exportedText(text) : text, std::move(handler), &menu);
        menu.addAction(item);
        return item;
    };
    const StatusMenuActions& actions = actions_;
    // Never disabled: it brings up the update the updater holds.
    if (const std::optional<QString> update = actions.updateMenuTitle ? actions.updateMenuTitle() : std::nullopt) {
        add(*update, actions.checkForUpdates);
        menu.addSeparator();
    }
    add(QStringLiteral("Detect & Replace Clipboard"), actions.instantReplace);
    if (actions.hasPreviousClipboard && actions.hasPreviousClipboard())
        add(QStringLiteral("Restore Previous Clipboard"), actions.restorePrevious);
    add(QStringLiteral("Quick Panel\u2026"), actions.showQuickPanel);
    add(QStringLiteral("Compact Overlay"), actions.toggleOverlay);

    const std::vector<Recipe> recipes = actions.recipes ? actions.recipes() : std::vector<Recipe>{};
    if (!recipes.empty()) {
        menu.addSeparator();
        QAction* heading = menu.addAction(QStringLiteral("Run Recipe on Clipboard"));
        heading->setEnabled(false);
        const std::size_t listed = std::min(recipes.size(), StatusItemText::listedRecipes);
        for (std::size_t index = 0; index < listed; ++index) {
            // Each item keeps the recipe as it was when the menu was made.
            add(QStringLiteral("  ") + QString::fromStdString(recipes[index].name),
                [run = actions.runRecipe, recipe = recipes[index]] {
                    if (run) run(recipe);
                });
        }
    }
    menu.addSeparator();
    add(QStringLiteral("Open Tinkerdesk"), actions.openMainWindow);
    QAction* updates = add(QStringLiteral("Check for Updates\u2026"), actions.checkForUpdates);
    updates->setEnabled(actions.canCheckForUpdates && actions.canCheckForUpdates());
    add(QStringLiteral("Quit Tinkerdesk"), actions.quit);
}

}  // namespace tinkerdesk

#include "moc_StatusItemController.cpp"
