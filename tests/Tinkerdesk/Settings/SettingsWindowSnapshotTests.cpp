// Whole-window pictures: the Settings window on each of its tabs, and the
// Keyboard Shortcuts reference as a sheet over the main window, each in
// light and dark and laid out without clipping, overlap or unreadable text.

#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

#include "../LayoutCheck.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Settings/SettingsView.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ShortcutsWindow.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// The layout in both themes at the widget's own size: a window that is never
// narrower than this needs no narrower pass.
void expectSoundLayoutInBothThemes(QWidget* widget, QSize size, const QString& name) {
    for (const bool dark : {false, true}) testing::expectSoundLayout(widget, size, dark, name);
}

TEST(SettingsWindowSnapshots, EachTabSelectedInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // As the application registers them at start-up.
    registerDefaultSettings();
    SettingsView window(SettingsView::standardTabs());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.tabs()->count(), 6);
    for (int i = 0; i < window.tabs()->count(); ++i) {
        const QString title = window.tabs()->tabText(i);
        SCOPED_TRACE(title.toStdString());
        window.tabs()->setCurrentIndex(i);
        // The window takes the selected tab's height at its one width.
        const QSize size = window.size();
        EXPECT_EQ(size.width(), SettingsView::windowWidth);
        ASSERT_NE(window.madeContent(i), nullptr);
        EXPECT_GE(size.height(), window.madeContent(i)->minimumHeight());
        const QString name = QStringLiteral("settings-window-") + title.toLower();
        testing::renderWindowBothThemes(&window, size, name, folder);
        expectSoundLayoutInBothThemes(&window, size, name);
    }
}

// The reference opens as a window-modal dialog over the main window, which
// the desktop centres on it (when it opens as a sheet: ShortcutsWindowTests).
// The picture puts the two together the same way: the main window, made tall
// enough for the sheet, and the sheet's content in a framed panel over it.
// (The sheet on its own is pictured as "keyboard-shortcuts" beside the
// onboarding pages.)
TEST(SettingsWindowSnapshots, KeyboardShortcutsAsASheetOnTheMainWindow) {
    const QString folder = testing::snapshotFolder();
    OwnedAppModel model = makeAppModel(AppModelEnvironment{});
    QWidget stage;
    MainWindowSetup setup;
    setup.shared = model.get();
    auto* window = new MainWindow(setup, &stage);
    // A main window is a window of its own even with a parent; here it is
    // drawn inside the picture's stage.
    window->setWindowFlags(Qt::Widget);
    AppMenus::install(*window, *model, AppMenuActions{});

    auto* sheet = new QFrame(&stage);
    sheet->setObjectName(QStringLiteral("shortcutsSheet"));
    sheet->setFrameShape(QFrame::StyledPanel);
    sheet->setAutoFillBackground(true);
    LayoutIntent::markFloats(sheet);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(1, 1, 1, 1);
    sheetLayout->setSizeConstraint(QLayout::SetFixedSize);
    sheetLayout->addWidget(
        new ShortcutsView(ShortcutsContent::entries(window, vantrell::VantrellDefaults::standard()), [] {}, sheet));
    sheet->adjustSize();

    const QSize sheetSize = sheet->size();
    const QSize size(std::max(MainWindow::defaultWidth, sheetSize.width() + 80),
                     std::max(MainWindow::defaultHeight, sheetSize.height() + 80));
    window->setGeometry(QRect(QPoint(0, 0), size));
    sheet->move((size.width() - sheetSize.width()) / 2, (size.height() - sheetSize.height()) / 2);
    sheet->raise();
    stage.setFixedSize(size);
    testing::renderWindowBothThemes(&stage, size, QStringLiteral("keyboard-shortcuts-sheet"), folder);
    // The sheet's own layout; the main window's screens have theirs checked
    // by their own tests.
    expectSoundLayoutInBothThemes(sheet, sheetSize, QStringLiteral("keyboard-shortcuts-sheet"));
}

}  // namespace
}  // namespace tinkerdesk
