// The User-Agent Parser screen through the router: the empty state, one
// header as a card (a browser and a bot), two or more as the table with its
// copy, export and "Copy User-Agent", 10,001 lines, a parse superseded by
// newer text, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "../Editor/EditorFileTestPanels.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToneTable.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentView.h"

namespace tinkerdesk {
namespace {

// Drives the real screen by putting text in the model's pack state, waiting until the screen has
// stopped working, and then reading its widgets. The number of rows decides what is on show: none
// gives the empty page, one the card, two or more the table, and the hint, wrapping, copy and
// export controls change along with it. Many expected values come from running the parser on the
// same header, so those cases check that the screen shows the parser's answer and not that the
// answer is right.
const QString chrome = QStringLiteral(
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Safari/537.36");
const QString iphone = QStringLiteral(
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
    "Mobile/15E148 Safari/604.1");
const QString googlebot = QStringLiteral("Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)");

// Compared with the stacked widget's currentIndex(), so the order here has to stay the order in
// which the screen adds its pages.
enum Page { emptyPage, cardPage, tablePage };

// The screen is sized and shown on construction because isVisible() is false for any child of a
// window that has not been shown, and most cases rely on it.
struct UserAgentScreen : testing::RoutedScreen<SecurityUserAgentView> {
    UserAgentScreen() : RoutedScreen<SecurityUserAgentView>(Tool::userAgent) {
        widget->resize(900, 620);
        testing::showWithFirstFrameParts(widget.get());
    }
    PackToolState& io() const { return packStates(*model).state(Tool::userAgent); }
    // Sets the input and waits for its rows (a large input first waits out
    // its quiet period).
    void type(const QString& text) const {
        io().setInput(text);
        // This works only because setInput raises the working flag before it returns when a run
        // has to wait; otherwise the wait would end at once on the old rows. A timeout is recorded
        // as a failure but does not stop the case.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->working(); }, 20000));
        testing::settleLive();
    }
    // A missing editor counts as not wrapping.
    bool wraps() const {
        EditorTextView* editor = screen->inputPane()->editor();
        return editor && editor->wrapsLines();
    }
};

TEST(SecurityUserAgentView, StartsEmpty) {
    UserAgentScreen f;
    ASSERT_NE(f.screen, nullptr);
    // The text is not empty, but lines of spaces and tabs hold no header, so the row count is
    // still zero.
    f.type(QStringLiteral("\n  \n\t\n"));
    EXPECT_EQ(f.screen->results()->currentIndex(), emptyPage);
    EXPECT_EQ(f.screen->emptyState()->title(), QStringLiteral("Paste a User-Agent header to see browser, OS and device"));
    EXPECT_EQ(f.screen->hintLabel()->text(), QStringLiteral("One User-Agent per line for batch mode"));
    EXPECT_FALSE(f.screen->exportButton()->isVisible());
    EXPECT_FALSE(f.screen->copyButton()->isVisible());
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::none);
    EXPECT_EQ(f.screen->statusLine()->values().trailing,
              QStringLiteral("User-Agents are hints: browsers freeze and spoof them"));
}

TEST(SecurityUserAgentView, OneHeaderIsACard) {
    UserAgentScreen f;
    // Blank lines around the header do not make a batch: there is one row, hence the card.
    f.type(QStringLiteral("\n\n") + chrome + QStringLiteral("\n\n"));
    const UserAgentInfo parsed = UserAgentParser::parse(chrome.toStdString());
    EXPECT_EQ(f.screen->results()->currentIndex(), cardPage);
    EXPECT_FALSE(f.screen->botRow()->isVisible());
    EXPECT_TRUE(f.screen->browserRow()->isVisible());
    EXPECT_FALSE(f.screen->clientRow()->isVisible());
    EXPECT_EQ(f.screen->browserRow()->value(), QString::fromStdString(parsed.browserText()));
    // Card rows are reached by position: 0 is the engine and 2 the device type, so a row added
    // ahead of them shifts these indexes.
    EXPECT_EQ(f.screen->cardRows()[0]->value(), QString::fromStdString(parsed.engineText()));
    EXPECT_EQ(f.screen->cardRows()[2]->label(), QStringLiteral("Device Type"));
    EXPECT_EQ(f.screen->statusLine()->content().text, QString::fromStdString(parsed.deviceType));
    EXPECT_TRUE(f.wraps());
    EXPECT_FALSE(f.screen->exportButton()->isVisible());
    // Ctrl+Shift+C copies the one row as the table would.
    EXPECT_TRUE(f.screen->cardCopyShortcut()->isEnabled());
    // Emits the shortcut's signal directly. That skips the key press and Qt's enabled check, which
    // is why the enabled state is tested separately just before.
    f.screen->cardCopyShortcut()->activated();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(UserAgentParser::tsv({parsed})));
}

TEST(SecurityUserAgentView, ABotIsACardWithItsLabel) {
    UserAgentScreen f;
    f.type(googlebot);
    const UserAgentInfo parsed = UserAgentParser::parse(googlebot.toStdString());
    // An assertion, since the label, row and status checks below make sense only if the parser
    // takes this header for a bot.
    ASSERT_TRUE(parsed.isBot);
    EXPECT_TRUE(f.screen->botRow()->isVisible());
    EXPECT_EQ(f.screen->botLabel()->text(), QString::fromStdString(parsed.botName) + QStringLiteral(" \u2014 bot or HTTP client"));
    EXPECT_TRUE(f.screen->clientRow()->isVisible());
    EXPECT_FALSE(f.screen->browserRow()->isVisible());
    EXPECT_EQ(f.screen->statusLine()->content().text, QStringLiteral("Bot / HTTP client"));
}

TEST(SecurityUserAgentView, TwoOrMoreAreATable) {
    UserAgentScreen f;
    // The spaces around the third header must be gone from its table cell, its tooltip and the
    // copied text.
    f.type(chrome + QStringLiteral("\n") + googlebot + QStringLiteral("\n   ") + iphone + QStringLiteral("   \n"));
    EXPECT_EQ(f.screen->results()->currentIndex(), tablePage);
    EXPECT_EQ(f.screen->hintLabel()->text(), QStringLiteral("Batch \u00b7 3 User-Agents"));
    EXPECT_EQ(f.screen->statusLine()->content().text, QStringLiteral("3 parsed \u00b7 1 bot"));
    EXPECT_FALSE(f.wraps());
    QTableView* table = f.screen->table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->index(1, 0).data(ToneTable::symbolRole).toString(), QStringLiteral("ant"));
    // An invalid variant, not an empty string, is what a row without a symbol gives.
    EXPECT_FALSE(table->model()->index(0, 0).data(ToneTable::symbolRole).isValid());
    EXPECT_EQ(table->model()->index(2, 4).data(Qt::DisplayRole).toString(), iphone);
    EXPECT_EQ(table->model()->index(2, 4).data(Qt::ToolTipRole).toString(), iphone);
    EXPECT_TRUE(f.screen->exportButton()->isVisible());
    EXPECT_TRUE(f.screen->copyButton()->isVisible());
    EXPECT_TRUE(f.screen->copyButton()->hasShortcut());
    // The card's shortcut is off while the copy button has its own. If two enabled shortcuts
    // shared a key in one window, Qt would find them ambiguous and activate neither.
    EXPECT_FALSE(f.screen->cardCopyShortcut()->isEnabled());
    EXPECT_EQ(f.screen->copyButton()->copyText(), QString::fromStdString(UserAgentParser::tsv(f.screen->state().output())));
    // The copied table has no final line feed, while the exported file compared further down is
    // the same text plus one.
    EXPECT_FALSE(f.screen->copyButton()->copyText().endsWith(QLatin1Char('\n')));

    // "Copy User-Agent" copies the trimmed line, without a line feed.
    f.screen->copyUserAgents({f.screen->state().output()[2].id});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), iphone);
    // The ids are passed as third row, then first, yet the text comes out first row, then third:
    // the copy follows the table's order and not the order of the request.
    f.screen->copyUserAgents({f.screen->state().output()[2].id, f.screen->state().output()[0].id});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), chrome + QLatin1Char('\n') + iphone);

    testing::TestPanels panels;
    QTemporaryDir out;
    // The answer to the save dialog has to be in place before the export button is clicked.
    panels.chosenSaveFile = out.filePath(QStringLiteral("user-agents.tsv"));
    f.screen->exportButton()->click();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("user-agents.tsv"));
    QFile saved(panels.chosenSaveFile);
    // The write may finish after the click returns. Waiting for a size above zero avoids reading a
    // file that exists but is still empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved.exists() && saved.size() > 0; }, 10000));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), f.screen->copyButton()->copyText() + QLatin1Char('\n'));

    // A reparse makes new rows: the selection goes.
    table->selectRow(1);
    EXPECT_EQ(f.screen->selection(), f.screen->state().output()[1].id);
    f.type(chrome + QStringLiteral("\n") + googlebot);
    // The second row is the same bot header as before, so a selection kept by row number or by
    // text would survive. It is kept by row id, and the new parse gives new ids.
    EXPECT_EQ(f.screen->selection(), std::nullopt);
}

TEST(SecurityUserAgentView, TenThousandAndOneLinesShowTheFirstTenThousand) {
    UserAgentScreen f;
    QString text;
    for (int i = 0; i < 10001; ++i) text += (i % 2 ? chrome : googlebot) + QLatin1Char('\n');
    f.type(text);
    EXPECT_EQ(f.screen->table()->model()->rowCount(), 10000);
    EXPECT_EQ(f.screen->statusLine()->content().text, QStringLiteral("10000 parsed \u00b7 5000 bots \u00b7 first 10000"));
    EXPECT_FALSE(f.screen->workingLabel()->isVisible());
}

TEST(SecurityUserAgentView, OnlyTheNewestTextIsShown) {
    UserAgentScreen f;
    QString large;
    // With its line feed the header takes 112 bytes, so 3000 of them come to 336,000, far above
    // the limit for running at once.
    for (int i = 0; i < 3000; ++i) large += chrome + QLatin1Char('\n');
    // Above 32,000 bytes: the working label shows while the run is pending.
    f.io().setInput(large);
    EXPECT_TRUE(f.screen->working());
    EXPECT_TRUE(f.screen->workingLabel()->isVisible());
    // The test runs no event loop between the two inputs, so the large run is still pending when
    // the small text replaces it.
    f.io().setInput(googlebot + QLatin1Char('\n') + iphone);
    // A small input runs at once and the flag is down.
    EXPECT_FALSE(f.screen->working());
    testing::settleLive();
    // If the older run had won there would be 3000 rows here. The assertion also guards the index
    // below.
    ASSERT_EQ(f.screen->state().output().size(), 2u);
    EXPECT_EQ(f.screen->state().output()[0].raw, googlebot.toStdString());
    EXPECT_FALSE(f.screen->workingLabel()->isVisible());
}

TEST(SecurityUserAgentView, KeepsItsRowsAcrossScreens) {
    testing::ModelEnvironment environment;
    // The model is made apart from any screen so that it outlives both; the rows have to be kept
    // in its states for the second screen to find them.
    auto model = environment.makeOwnedModel();
    packStates(*model).state(Tool::userAgent).setInput(chrome + QLatin1Char('\n') + googlebot);
    ToolScreenContext context;
    context.states = model.get();
    {
        // The block's end destroys this screen before the second is made, so nothing can be handed
        // over from widget to widget.
        std::unique_ptr<QWidget> first(ToolRouter::makeToolScreen(Tool::userAgent, context));
        ASSERT_NE(qobject_cast<SecurityUserAgentView*>(first.get()), nullptr);
        testing::settleLive();
    }
    std::unique_ptr<QWidget> second(ToolRouter::makeToolScreen(Tool::userAgent, context));
    auto* view = qobject_cast<SecurityUserAgentView*>(second.get());
    ASSERT_NE(view, nullptr);
    // The rows of the first screen are shown at once, before any new parse.
    EXPECT_EQ(view->table()->model()->rowCount(), 2);
    EXPECT_EQ(view->results()->currentIndex(), tablePage);
    // Called only after the checks, because settling first would let a new parse supply the rows.
    // It lets pending work finish while the view and model still exist.
    testing::settleLive();
}

TEST(SecurityUserAgentView, Snapshots) {
    {
        UserAgentScreen f;
        f.type(iphone);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-useragent-card"), QSize(900, 520));
    }
    {
        UserAgentScreen f;
        f.type(googlebot);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-useragent-bot"), QSize(900, 520));
    }
    {
        // Five rows: a desktop browser, a bot, two phones and a command-line client, so the
        // picture shows bot and browser rows side by side.
        UserAgentScreen f;
        f.type(chrome + QLatin1Char('\n') + googlebot + QLatin1Char('\n') + iphone + QLatin1Char('\n') +
               QStringLiteral("curl/8.4.0\nMozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like "
                              "Gecko) Chrome/124.0.0.0 Mobile Safari/537.36"));
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-useragent-batch"), QSize(900, 520));
    }
}

}  // namespace
}  // namespace tinkerdesk
