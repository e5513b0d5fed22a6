// Every screen the router builds, as a window first shows it: a picture in
// light and dark and the layout check in both themes and at the narrowest
// window; on every Tab stop, a name for assistive technologies and a
// focus indicator that can be seen, in both themes; and every "&" of its
// menus, buttons and tabs shown as written. The screens' own tests check
// them again with content in them; this one makes sure no landed screen
// goes without a check at all.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTabBar>
#include <QString>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../HTMLPreview/EngineTestSupport.h"
#include "../LayoutCheck.h"
#include "../SmallestWindow.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

// Names the tool in the test's listing rather than its byte.
[[maybe_unused]] static void PrintTo(Tool tool, std::ostream* out) { *out << rawValue(tool); }

namespace {

// The detail column of a window at its default size, less the toolbar.
const QSize defaultDetail(MainWindow::defaultWidth - 240, 560);

// Screens written so far; more land, none leave.
constexpr int landedAtLeast = 122;

QString screenName(Tool tool) {
    const std::string_view raw = rawValue(tool);
    return QStringLiteral("screen-") + QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// One test a tool, so that the screens are checked in parallel.
class EveryScreen : public ::testing::TestWithParam<Tool> {};

TEST_P(EveryScreen, LaysOutSoundlyInBothThemesAndAtTheNarrowestWindow) {
    // Every screen's own marks reach 3:1 as they first show.
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    testing::snapshotBoth(routed.widget.get(), screenName(GetParam()), defaultDetail);
}

// The smallest window leaves a screen less height as well as less width:
// what fits the narrowest column at the default height may still be cut
// or pile up there.
TEST_P(EveryScreen, LaysOutSoundlyInBothThemesAtTheSmallestWindow) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    QWidget* screen = routed.widget.get();
    screen->setFixedSize(testing::smallestDetail);
    testing::showWithFirstFrameParts(screen);
    testing::settleLive();
    testing::expectSoundAtTheSmallestWindow(screen, screenName(GetParam()));
}

// What a failure names: the widget's class, object name and help, and
// those of the parents up to the screen, so the stop can be found.
QString describe(const QWidget* widget, const QWidget* screen) {
    QStringList path;
    for (const QWidget* w = widget; w && w != screen; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) part += QLatin1Char('#') + w->objectName();
        if (!w->toolTip().isEmpty()) part += QStringLiteral(" \"") + w->toolTip() + QLatin1Char('"');
        path.prepend(part);
    }
    return path.join(QStringLiteral(" > "));
}

// The stops the Tab key reaches in the screen, in the order it reaches
// them: focusable by Tab, shown and enabled. A widget that hands its focus
// to a proxy is reached as the proxy.
QList<QWidget*> tabStops(QWidget* screen) {
    QList<QWidget*> stops;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        if (w->focusProxy()) continue;
        stops << w;
    }
    return stops;
}

// The two themes a stop is walked in, by the name a failure gives.
const struct ThemeCase {
    const char* name;
    bool dark;
} themes[] = {{"light", false}, {"dark", true}};

// The screen in a theme's palette, with what it restyles done.
void showInTheme(QWidget* screen, const ThemeCase& theme) {
    screen->setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), theme.dark));
    testing::settleLive();
}

// A screen reader says each control's name as the Tab key reaches it; a
// stop without one (an icon-only button, a field with only a placeholder)
// is read as its role alone, in either theme (a screen that restyles for
// dark must not lose a name on the way). A scroll area that takes the
// focus itself is a stop like any other. (A spin box's text field hands
// its focus to the spin box, which is the stop and carries the name.)

TEST_P(EveryScreen, EveryTabStopHasAnAccessibleName) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    QWidget* screen = routed.widget.get();
    screen->resize(defaultDetail);
    testing::showWithFirstFrameParts(screen);
    QStringList unnamed;
    for (const ThemeCase& theme : themes) {
        showInTheme(screen, theme);
        const QList<QWidget*> stops = tabStops(screen);
        EXPECT_FALSE(stops.isEmpty()) << theme.name;
        for (QWidget* w : stops) {
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
            if (!element || element->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString::fromLatin1(theme.name) + QStringLiteral(": ") + describe(w, screen);
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// A choice of one among several (a segment of a mode control, a button of
// an exclusive group).
bool isOneOfMany(const QObject* object) {
    const auto* button = qobject_cast<const QAbstractButton*>(object);
    if (!button || !button->isCheckable()) return false;
    if (button->group()) return button->group()->exclusive();
    return button->autoExclusive() || qobject_cast<const vantrell::SoftSegmented*>(button->parentWidget());
}

// Each stop the Tab key reaches is heard as the element it is: the focus
// widget, which the platform's bridge names when the focus moves, named
// and in a role that says what it does (not the generic client role of a
// plain widget or scroll area, which the bridge sends as a nameless
// "filler"), and a choice of one among several as a radio button in a
// named group. (Over the real accessibility bus: the X11 tests.)
TEST_P(EveryScreen, EveryTabStopIsHeardWithItsNameAndTheRoleItActsAs) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    QWidget* screen = routed.widget.get();
    screen->resize(defaultDetail);
    testing::showWithFirstFrameParts(screen);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QStringList wrong;
    for (QWidget* stop : tabStops(screen)) {
        stop->setFocus(Qt::TabFocusReason);
        deliverPostedEvents();
        QObject* focused = QApplication::focusObject();
        QAccessibleInterface* element = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        const QString where = describe(stop, screen);
        if (!element) {
            wrong << QStringLiteral("nothing to hear: ") + where;
            continue;
        }
        if (element->text(QAccessible::Name).trimmed().isEmpty()) wrong << QStringLiteral("no name: ") + where;
        if (element->role() == QAccessible::Client || element->role() == QAccessible::NoRole)
            wrong << QStringLiteral("generic role: ") + where;
        if (isOneOfMany(focused)) {
            if (element->role() != QAccessible::RadioButton)
                wrong << QStringLiteral("a choice of one heard as role %1: ").arg(int(element->role())) + where;
            QAccessibleInterface* group = element->parent();
            if (!group || group->role() != QAccessible::Grouping || group->text(QAccessible::Name).trimmed().isEmpty())
                wrong << QStringLiteral("a choice of one outside a named group: ") + where;
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Whether Qt would hide an "&" of the text that its writer meant to show:
// one "&" before anything but a letter or digit (a blank, punctuation, the
// end), or more than one mnemonic in the same text.
bool hidesAnAmpersand(const QString& text) {
    int mnemonics = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (i + 1 == text.size() || !text[i + 1].isLetterOrNumber()) return true;
        ++mnemonics;
    }
    return mnemonics > 1;
}

TEST(EveryScreenTitlesRule, TellsAHiddenAmpersandFromAMnemonicAndALiteralOne) {
    const struct {
        const char* text;
        bool hides;
    } cases[] = {
        {"Find & Replace", true}, {"Encode &", true},      {"a &, b", true},         {"&Open &File", true},
        {"Find && Replace", false}, {"&Open", false},     {"Save &As\u2026", false}, {"plain", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hidesAnAmpersand(QString::fromUtf8(c.text)), c.hides) << c.text;
}

// A menu filled as it opens is filled here the same way.
void fillMenus(QWidget* screen) {
    QSet<QMenu*> filled;
    for (int round = 0; round < 3; ++round) {
        QList<QMenu*> menus = screen->findChildren<QMenu*>();
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu()) menus << tool->menu();
        for (QMenu* menu : menus) {
            if (filled.contains(menu)) continue;
            filled.insert(menu);
            emit menu->aboutToShow();
        }
    }
}

// Every text of the screen Qt reads mnemonics in, with where it is.
QStringList titles(QWidget* screen) {
    QStringList found;
    QSet<const QAction*> seen;
    std::function<void(const QAction*, const QString&)> addAction = [&](const QAction* action, const QString& where) {
        if (!action || seen.contains(action)) return;
        seen.insert(action);
        if (!action->isSeparator()) found << where + QStringLiteral(" action: ") + action->text();
        if (const QMenu* menu = action->menu())
            for (const QAction* item : menu->actions()) addAction(item, where + QStringLiteral(" > ") + action->text());
    };
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* widget : widgets) {
        const QString where = QString::fromLatin1(widget->metaObject()->className());
        for (const QAction* action : widget->actions()) addAction(action, where);
        if (auto* tool = qobject_cast<QToolButton*>(widget); tool && tool->menu())
            for (const QAction* action : tool->menu()->actions()) addAction(action, where + QStringLiteral(" menu"));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            found << where + QStringLiteral(" button: ") + button->text();
        if (auto* bar = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < bar->count(); ++i) found << where + QStringLiteral(" tab: ") + bar->tabText(i);
    }
    for (const QAction* action : screen->findChildren<QAction*>()) addAction(action, QStringLiteral("QAction"));
    return found;
}

// No menu item, button or tab of the screen, with its sample loaded where
// it has one, shows a text whose "&" Qt would take for a keyboard mnemonic
// ("Find & Replace" reading as "Find _Replace"): texts made from data go
// through literalTitle(), which doubles each "&".
TEST_P(EveryScreen, ShowsEveryAmpersandAsWritten) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    // The HTML preview's sample starts the web engine.
    if (GetParam() == Tool::htmlPreview)
        if (const auto reason = testing::engineTestSkipReason()) GTEST_SKIP() << *reason;
    loadSample(*routed.model, GetParam());
    testing::settleLive();
    QWidget* screen = routed.widget.get();
    screen->resize(900, 560);
    testing::showWithFirstFrameParts(screen);
    testing::settleLive();
    fillMenus(screen);
    QStringList hidden;
    for (const QString& title : titles(screen)) {
        const qsizetype colon = title.indexOf(QStringLiteral(": "));
        if (hidesAnAmpersand(title.mid(colon + 2))) hidden << title;
    }
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char('\n')).toStdString();
}

// How far around a stop its focus indicator may reach.
constexpr int ringReach = 4;
// Pixels at 3:1 that make an indicator and not a stray antialiased edge.
constexpr int leastIndicatorPixels = 6;


// The pixels that changed from `before` to `after` and stand at 3:1
// against the pixel they replaced or against the stop's background (the
// contrast WCAG asks of a focus indicator).
int indicatorPixels(const QImage& before, const QImage& after) {
    if (before.size() != after.size()) return 0;
    const QColor background(testing::ringColor(before));
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb is = after.pixel(x, y);
            if (was == is) continue;
            if (testing::contrastRatio(QColor(is), QColor(was)) >= 3.0 ||
                testing::contrastRatio(QColor(is), background) >= 3.0)
                ++count;
        }
    return count;
}

// The stop and a few pixels around it, as the window draws them.
QImage grabAround(QWidget* stop, QWidget* screen) {
    const QRect area = QRect(stop->mapTo(screen, QPoint()), stop->size())
                           .adjusted(-ringReach, -ringReach, ringReach, ringReach)
                           .intersected(screen->rect());
    return screen->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A keyboard user sees where the focus is: every stop draws something when
// the Tab key reaches it, at 3:1 against what was there (or against the
// background beside it), in light and in dark.
TEST_P(EveryScreen, EveryTabStopShowsItsFocus) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    QWidget* screen = routed.widget.get();
    screen->resize(defaultDetail);
    testing::showWithFirstFrameParts(screen);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // As after a Tab key press: the styles draw focus only for the keyboard.
    screen->setAttribute(Qt::WA_KeyboardFocusChange);
    QStringList unseen;
    for (const ThemeCase& theme : themes) {
        showInTheme(screen, theme);
        for (QWidget* stop : tabStops(screen)) {
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            // Scrolled into view first, as the Tab key does it.
            for (QWidget* up = stop->parentWidget(); up && up != screen; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(stop);
            deliverPostedEvents();
            const QImage before = grabAround(stop, screen);
            stop->setFocus(Qt::TabFocusReason);
            deliverPostedEvents();
            const QImage after = grabAround(stop, screen);
            const int seen = indicatorPixels(before, after);
            if (seen < leastIndicatorPixels)
                unseen << QStringLiteral("%1: %2 (%3 pixels at 3:1)")
                              .arg(QString::fromLatin1(theme.name), describe(stop, screen))
                              .arg(seen);
        }
    }
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllTools, EveryScreen, ::testing::ValuesIn(allTools().begin(), allTools().end()),
                         [](const ::testing::TestParamInfo<Tool>& info) {
                             std::string name;
                             for (const char c : rawValue(info.param))
                                 name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                             ? c
                                             : '_';
                             return std::to_string(info.index) + "_" + name;
                         });

// The screens above skip while they are still to come; this keeps a landed
// screen from quietly turning back into one that is skipped.
TEST(EveryScreenCount, NoLandedScreenGoesMissing) {
    int landed = 0;
    for (const Tool tool : allTools()) {
        testing::RoutedScreen<QWidget> routed(tool);
        ASSERT_NE(routed.widget, nullptr);
        if (!qobject_cast<ComingSoonView*>(routed.widget.get())) ++landed;
    }
    EXPECT_GE(landed, landedAtLeast);
}

}  // namespace
}  // namespace tinkerdesk
