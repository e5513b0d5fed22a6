// Every screen the router builds, as a window first shows it: a picture in
// light and dark and the layout check in both themes and at the narrowest
// window. The screens' own tests check them again with content in them;
// this one makes sure no landed screen goes without a check at all.

#include <gtest/gtest.h>

#include <QSize>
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
