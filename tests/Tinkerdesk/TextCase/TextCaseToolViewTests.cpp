/*
 * Drives the text case screen through its model and checks which part is visible: the rows, the
 * block or the error message. Each test changes the TextCaseState that the model holds, waits for
 * the live computation, and then reads the widgets. The block and the message are made on demand,
 * so the test of their creation asks hasBlock and hasTooLarge before it touches those widgets.
 */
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
    // Compares addresses, not contents: the screen must use the very state the model holds, or the
    // setters below would have no effect on it.
    EXPECT_EQ(&f.screen->state(), &stateOf<TextCaseState>(*f.model, Tool::textCase));
    EXPECT_FALSE(f.screen->rowsView()->isHidden());
    EXPECT_TRUE(f.screen->blockPane()->isHidden());
    EXPECT_EQ(f.screen->row(0)->label(), QStringLiteral("camelCase"));
    EXPECT_EQ(f.screen->row(0)->value(), QStringLiteral("parseHttpResponseFastPath"));
    EXPECT_EQ(f.screen->inputPane()->maximumHeight(), TextCaseToolView::inputMaximumHeight);

    // Text and style are both set before the loop turns, so the settled result has to reflect the
    // two together: "first line" in kebab case is "first-line".
    stateOf<TextCaseState>(*f.model, Tool::textCase).setInput(QStringLiteral("first line\nsecond line"));
    stateOf<TextCaseState>(*f.model, Tool::textCase).setStyle(TextCase::kebab);
    settleLive();
    EXPECT_TRUE(f.screen->rowsView()->isHidden());
    EXPECT_FALSE(f.screen->blockPane()->isHidden());
    EXPECT_EQ(f.screen->blockPane()->text(), QStringLiteral("first-line\nsecond-line"));
    EXPECT_EQ(f.screen->stylePicker()->currentText(), QStringLiteral("kebab-case"));
    // QWIDGETSIZE_MAX is Qt's value for no maximum. The cap that applies beside the rows must be
    // lifted for a text of several lines and not stay from the earlier layout.
    EXPECT_EQ(f.screen->inputPane()->maximumHeight(), QWIDGETSIZE_MAX);

    stateOf<TextCaseState>(*f.model, Tool::textCase).setInput(QString(ToolLimits::liveInputBytes + 1, QLatin1Char('a')));
    // A large input waits for its quiet period before it runs.
    QTRY_VERIFY(stateOf<TextCaseState>(*f.model, Tool::textCase).output().error.has_value());
    // The block was visible a moment ago, so the error has to hide it as well as keep the rows
    // hidden.
    EXPECT_TRUE(f.screen->rowsView()->isHidden());
    EXPECT_TRUE(f.screen->blockPane()->isHidden());
    EXPECT_FALSE(f.screen->errorStatus()->isHidden());
}

// A fresh screen shows one line's rows: the block and the too large message
// are made when a result first shows them, with the style chosen while they
// did not exist, in their places below the rows, in either order.
TEST(TextCaseToolView, TheBlockAndTheMessageAreMadeWhenFirstShown) {
    // Each part is put into the column when first needed, so the second one must find its place
    // whether or not the other is already there.
    for (const bool tooLargeFirst : {false, true}) {
        SCOPED_TRACE(tooLargeFirst ? "too large first" : "block first");
        RoutedScreen<TextCaseToolView> f(Tool::textCase);
        auto& state = stateOf<TextCaseState>(*f.model, Tool::textCase);
        EXPECT_FALSE(f.screen->hasBlock());
        EXPECT_FALSE(f.screen->hasTooLarge());
        // At this point no style picker exists to receive the change. When the block is made
        // later, its picker has to take the style from the state, which the "snake_case" check
        // below relies on.
        state.setStyle(TextCase::snake);
        settleLive();
        EXPECT_FALSE(f.screen->hasBlock()) << "a style alone shows no block";

        // Waits for the message itself and not with settleLive, since the run starts only after
        // the quiet period. The text of the message is compared with the state's own error, so its
        // wording is not fixed here.
        const auto showTooLarge = [&] {
            state.setInput(QString(ToolLimits::liveInputBytes + 1, QLatin1Char('a')));
            QTRY_VERIFY(f.screen->hasTooLarge());
            EXPECT_FALSE(f.screen->errorStatus()->isHidden());
            EXPECT_EQ(f.screen->errorStatus()->values().errorText, QString::fromStdString(*state.output().error));
            EXPECT_TRUE(f.screen->rowsView()->isHidden());
        };
        if (tooLargeFirst) {
            showTooLarge();
            // Showing the message must not create the block as a side effect.
            EXPECT_FALSE(f.screen->hasBlock());
        }
        state.setInput(QStringLiteral("user id\nmax retry"));
        settleLive();
        ASSERT_TRUE(f.screen->hasBlock());
        EXPECT_FALSE(f.screen->blockPane()->isHidden());
        EXPECT_FALSE(f.screen->blockStatus()->isHidden());
        EXPECT_EQ(f.screen->blockPane()->text(), QStringLiteral("user_id\nmax_retry"));
        EXPECT_EQ(f.screen->stylePicker()->currentText(), QStringLiteral("snake_case"));
        EXPECT_EQ(f.screen->stylePicker()->accessibleName(), TextCaseText::pickerAccessibleLabel);
        EXPECT_EQ(f.screen->blockStatus()->values().ok, TextCaseText::blockDone);
        if (!tooLargeFirst) showTooLarge();
        // In this order the message came first, so the block that followed must have hidden it. In
        // the other order the message was shown last and stays visible.
        if (tooLargeFirst) {
            EXPECT_TRUE(f.screen->errorStatus()->isHidden());
        }

        // Positions are counted from the rows view, so what stands above it does not matter. If
        // each part were simply appended when made, the message would end up above the block in
        // the run that shows it first.
        QLayout* column = f.screen->blockPane()->parentWidget()->layout();
        const int rows = column->indexOf(f.screen->rowsView());
        EXPECT_EQ(column->indexOf(f.screen->blockPane()), rows + 1);
        EXPECT_EQ(column->indexOf(f.screen->blockStatus()), rows + 2);
        EXPECT_EQ(column->indexOf(f.screen->errorStatus()), rows + 3);
    }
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
    // The last input sits on the boundary: a value of exactly rowPreviewUnits is still shown
    // whole, and only a longer one is cut.
    for (const auto& c : cases) {
        state.setInput(c.input);
        settleLive();
        // Kept in a variable because the string view below points into its bytes, which must live
        // through the whole loop.
        const QByteArray utf8 = c.input.toUtf8();
        for (std::size_t i = 0; i < allTextCases.size(); ++i) {
            // The expected value comes from the engine itself. Index i serves for both the style
            // and the row, so the screen must list its rows in the order of allTextCases.
            const QString whole = QString::fromStdString(
                TextCaseTool::convert(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                      allTextCases[i]));
            DataRow* row = f.screen->row(i);
            EXPECT_EQ(row->copyButton()->copyText(), whole) << i;
            const QString shown = row->valueView()->text();
            if (c.cut) {
                // A cut value is rowPreviewUnits of text and one ellipsis, hence the + 1. With
                // that last unit chopped off, the rest must be a true start of the whole value.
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
        // Each picture gets a screen of its own in its own scope, so the second does not inherit
        // input or widgets from the first.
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
