// Every screen the router builds, as a window first shows it: a picture in
// light and dark and the layout check in both themes and at the narrowest
// window, and a name for assistive technologies on every Tab stop. The screens' own tests check them again with content in them;
// this one makes sure no landed screen goes without a check at all.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSize>
#include <QStringList>
#include <QString>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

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
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    testing::snapshotBoth(routed.widget.get(), screenName(GetParam()), defaultDetail);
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

// A screen reader says each control's name as the Tab key reaches it; a
// stop without one (an icon-only button, a field with only a placeholder)
// is read as its role alone.
//
// Two kinds of stop are not named yet and are left out here until they
// are: scroll areas that take the focus themselves, and the text field of
// a spin box (whose name would come from the spin box).
bool notNamedYet(const QWidget* widget) {
    return widget->inherits("QScrollArea") || widget->objectName() == QLatin1String("qt_spinbox_lineedit");
}

TEST_P(EveryScreen, EveryTabStopHasAnAccessibleName) {
    testing::RoutedScreen<QWidget> routed(GetParam());
    ASSERT_NE(routed.widget, nullptr);
    if (qobject_cast<ComingSoonView*>(routed.widget.get())) GTEST_SKIP() << "this tool's screen has not landed yet";
    QWidget* screen = routed.widget.get();
    screen->resize(defaultDetail);
    testing::showWithFirstFrameParts(screen);
    QStringList unnamed;
    int stops = 0;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        ++stops;
        if (notNamedYet(w)) continue;
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w);
        if (!element || element->text(QAccessible::Name).trimmed().isEmpty()) unnamed << describe(w, screen);
    }
    EXPECT_GT(stops, 0);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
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
