#include "Tinkerdesk/TextCase/TextCaseToolView.h"

#include <QComboBox>
#include <QScrollArea>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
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

// A row shows the start of a long value, a line or a few, and copies the
// whole of it; a short value is shown and copied whole.
TEST(TextCaseToolView, ARowShowsALongValuesStartAndCopiesAllOfIt) {
    RoutedScreen<TextCaseToolView> f(Tool::textCase);
    auto& state = stateOf<TextCaseState>(*f.model, Tool::textCase);
    const struct {
        QString input;
        bool cut;
    } cases[] = {
        {QStringLiteral("user account id"), false},
        {QStringLiteral("ab cd ").repeated(400), true},
        {QStringLiteral("x").repeated(TextCaseText::rowPreviewUnits), false},
    };
    for (const auto& c : cases) {
        state.setInput(c.input);
        settleLive();
        const QByteArray utf8 = c.input.toUtf8();
        for (std::size_t i = 0; i < allTextCases.size(); ++i) {
            const QString whole = QString::fromStdString(
                TextCaseTool::convert(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                      allTextCases[i]));
            DataRow* row = f.screen->row(i);
            EXPECT_EQ(row->copyButton()->copyText(), whole) << i;
            const QString shown = row->valueView()->text();
            if (c.cut) {
                EXPECT_EQ(shown.size(), TextCaseText::rowPreviewUnits + 1) << i;
                EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << i;
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << i;
            } else {
                EXPECT_EQ(shown, whole) << i;
            }
        }
    }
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
