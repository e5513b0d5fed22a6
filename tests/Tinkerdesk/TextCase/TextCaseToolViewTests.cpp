#include "Tinkerdesk/TextCase/TextCaseToolView.h"

#include <QComboBox>
#include <QScrollArea>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(TextCaseToolView, TheLayoutFollowsTheResult) {
    RoutedScreen<TextCaseToolView> f(Tool::textCase);
    ASSERT_NE(f.screen, nullptr);
    EXPECT_EQ(&f.screen->state(), &stateOf<TextCaseState>(*f.model, Tool::textCase));
    EXPECT_FALSE(f.screen->rowsView()->isHidden());
    EXPECT_TRUE(f.screen->blockPane()->isHidden());
    EXPECT_EQ(f.screen->row(0)->label(), QStringLiteral("camelCase"));
    EXPECT_EQ(f.screen->row(0)->value(), QStringLiteral("parseHttpResponseFastPath"));
    EXPECT_EQ(f.screen->inputPane()->maximumHeight(), TextCaseToolView::inputMaximumHeight);

    stateOf<TextCaseState>(*f.model, Tool::textCase).setInput(QStringLiteral("first line\nsecond line"));
    stateOf<TextCaseState>(*f.model, Tool::textCase).setStyle(TextCase::kebab);
    settleLive();
    EXPECT_TRUE(f.screen->rowsView()->isHidden());
    EXPECT_FALSE(f.screen->blockPane()->isHidden());
    EXPECT_EQ(f.screen->blockPane()->text(), QStringLiteral("first-line\nsecond-line"));
    EXPECT_EQ(f.screen->stylePicker()->currentText(), QStringLiteral("kebab-case"));
    EXPECT_EQ(f.screen->inputPane()->maximumHeight(), QWIDGETSIZE_MAX);

    stateOf<TextCaseState>(*f.model, Tool::textCase).setInput(QString(ToolLimits::liveInputBytes + 1, QLatin1Char('a')));
    // A large input waits for its quiet period before it runs.
    QTRY_VERIFY(stateOf<TextCaseState>(*f.model, Tool::textCase).output().error.has_value());
    EXPECT_TRUE(f.screen->rowsView()->isHidden());
    EXPECT_TRUE(f.screen->blockPane()->isHidden());
    EXPECT_FALSE(f.screen->errorStatus()->isHidden());
}

TEST(TextCaseToolView, Snapshots) {
    {
        RoutedScreen<TextCaseToolView> f(Tool::textCase);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("text-case-one-line"));
    }
    {
        RoutedScreen<TextCaseToolView> f(Tool::textCase);
        stateOf<TextCaseState>(*f.model, Tool::textCase).setInput(QStringLiteral("userAccountId\nHTTPServerError\nmax_retry_count"));
        stateOf<TextCaseState>(*f.model, Tool::textCase).setStyle(TextCase::snake);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("text-case-lines"));
    }
}

}  // namespace
}  // namespace tinkerdesk
