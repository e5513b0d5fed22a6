/*
 * Supplies ready-made onboarding and About widgets, filled with fixed sample data, for snapshots.
 * The list at the end pairs a name and a size with a factory, so no widget exists until a factory
 * is called. The onboarding factories go through one helper that joins sample rows, sample content
 * and a theme into a view that owns its model. With no probe behind the rows, the pictures depend
 * on the data here and not on the state of the computer.
 */
#include "VantrellUI/VantrellOnboardingCatalog.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "VantrellUI/VantrellAbout.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellOnboardingModel.h"
#include "VantrellUI/VantrellOnboardingView.h"

namespace vantrell {

namespace {

VantrellOnboardingContent sampleContent() {
    VantrellOnboardingContent content;
    content.appName = QStringLiteral("Tinkerdesk");
    content.tagline = QStringLiteral("Developer utilities that stay on this computer.");
    content.highlights = {
        {QStringLiteral("bolt"), QStringLiteral("More than a hundred tools for JSON, text, encodings, hashes and images.")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("Copy something and the right tool opens with it.")},
        {QStringLiteral("keyboard"), QStringLiteral("A global shortcut brings up the quick panel from any application.")},
        {QStringLiteral("lock"), QStringLiteral("Nothing you paste is sent anywhere: every tool works offline.")},
    };
    content.permissionsIntro = QStringLiteral(
        "Tinkerdesk needs nothing to get started. A few features work better with your permission; each can be "
        "changed later.");
    content.tip = QStringLiteral("Global shortcuts need an X11 session; on Wayland, use the desktop's own shortcut settings.");
    // The closure captures nothing and makes a new accessory on each call, because a widget can
    // sit in only one parent at a time. The accessory has no parent yet; the pill and label become
    // its children through the layout.
    content.finalPageAccessory = [] {
        auto* accessory = new QWidget;
        auto* layout = new QHBoxLayout(accessory);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // NativeText spells the shortcut the way the platform does, so this text can differ
        // between systems.
        const QString shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B).toString(QKeySequence::NativeText);
        layout->addWidget(new VantrellPill(shortcut, QStringLiteral("keyboard"), true));
        layout->addWidget(new QLabel(QStringLiteral("opens the quick panel from any application.")));
        return accessory;
    };
    return content;
}

// One row for each permission state. Only the clipboard row is notYet and has both a title and an
// action, so the pending count of these rows is 1. Its closure is empty but must be present, since
// a row without one isn't pending.
std::vector<VantrellOnboardingPermission> samplePermissions() {
    return {
        {QStringLiteral("clipboard"), QStringLiteral("Clipboard detection"),
         QStringLiteral("Looks at what you copy when Tinkerdesk comes to the front."), QStringLiteral("doc.on.clipboard"),
         VantrellOnboardingPermissionState::notYet, QStringLiteral("Turn On"), [](VantrellOnboardingModel&) {}},
        {QStringLiteral("shortcuts"), QStringLiteral("Global shortcuts"),
         QStringLiteral("Opens the quick panel from any application."), QStringLiteral("keyboard"),
         VantrellOnboardingPermissionState::granted, std::nullopt, {}},
        {QStringLiteral("notifications"), QStringLiteral("Notifications"),
         QStringLiteral("Tells you when a long job is done."), QStringLiteral("bell"),
         VantrellOnboardingPermissionState::askedOnFirstUse, std::nullopt, {}},
    };
}

// A theme in the spirit of the flat components: icons on accent tiles and
// the emphasised buttons filled with the accent.
VantrellOnboardingTheme tiledTheme() {
    VantrellOnboardingTheme theme;
    // The accent is looked up from the widget when the closure runs, so one theme can serve
    // widgets with different accents.
    theme.iconTile = VantrellOnboardingStyle([](const QWidget* widget) {
        return VantrellAccent::of(widget).tint(false, false);
    });
    theme.styleButton = [](QPushButton& button, bool isPrimary) {
        // Starting from the button's own palette keeps the roles that aren't set below.
        QPalette palette = button.palette();
        if (isPrimary) {
            palette.setColor(QPalette::Button, VantrellAccent::of(&button).dark);
            palette.setColor(QPalette::ButtonText, Qt::white);
            button.setPalette(palette);
        } else {
            // An empty palette drops the colours set above, so a button that stops being primary
            // goes back to the inherited look instead of staying accent-filled.
            button.setPalette(QPalette());
        }
    };
    return theme;
}

QWidget* onboardingOnPage(int page, VantrellOnboardingTheme theme = VantrellOnboardingTheme::system()) {
    auto* model = new VantrellOnboardingModel(page, samplePermissions());
    auto* view = new VantrellOnboardingView(*model, sampleContent(), [] {}, std::move(theme));
    // The view was given a reference to the model, so the two must live together. As a child, the
    // model is deleted by the view's QWidget base, after the view's own destructor has run.
    model->setParent(view);
    return view;
}

QWidget* aboutView() {
    return new VantrellAboutView(QStringLiteral("Tinkerdesk"), QStringLiteral("Developer Utilities"), [] {
        return VantrellBundleInfo{QStringLiteral("1.4"), QStringLiteral("212"),
                                  QStringLiteral("Copyright © 2025 Vantrell. All rights reserved.")};
    });
}

}  // namespace

std::vector<VantrellSnapshotView> onboardingSnapshotViews() {
    const QSize onboarding = VantrellOnboardingView::standardSize;
    return {
        {QStringLiteral("onboarding-standard"), onboarding, [] { return onboardingOnPage(0); }},
        {QStringLiteral("onboarding-permissions"), onboarding, [] { return onboardingOnPage(1); }},
        {QStringLiteral("onboarding-finish"), onboarding, [] { return onboardingOnPage(2); }},
        {QStringLiteral("onboarding-tiled"), onboarding, [] { return onboardingOnPage(1, tiledTheme()); }},
        {QStringLiteral("about"), QSize(340, 300), aboutView},
    };
}

}  // namespace vantrell
