// Every screen the router builds, as a window first shows it: a picture in
// light and dark and the layout check in both themes and at the narrowest
// window. The screens' own tests check them again with content in them;
// this one makes sure no landed screen goes without a check at all.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>

#include <memory>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

// The detail column of a window at its default size, less the toolbar.
const QSize defaultDetail(MainWindow::defaultWidth - 240, 560);

// Screens written so far; more land, none leave.
constexpr int landedAtLeast = 44;

TEST(EveryScreen, LaysOutSoundlyInBothThemesAndAtTheNarrowestWindow) {
    int landed = 0;
    for (const Tool tool : allTools()) {
        testing::RoutedScreen<QWidget> routed(tool);
        ASSERT_NE(routed.widget, nullptr);
        if (qobject_cast<ComingSoonView*>(routed.widget.get())) continue;
        ++landed;
        const QString name = QStringLiteral("screen-") + QString::fromUtf8(rawValue(tool).data(),
                                                                            static_cast<qsizetype>(rawValue(tool).size()));
        SCOPED_TRACE(name.toStdString());
        testing::snapshotBoth(routed.widget.get(), name, defaultDetail);
    }
    EXPECT_GE(landed, landedAtLeast);
}

}  // namespace
}  // namespace tinkerdesk
