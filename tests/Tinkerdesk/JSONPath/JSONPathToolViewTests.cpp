/*
 * Drives the whole JSONPath screen as the router builds it and checks what a user would see:
 * labels, list, buttons, menus and clipboard. The tests edit the shared state or trigger actions,
 * wait until the live evaluation has settled, and then read the widgets. That wait matters,
 * because the screen keeps its previous result until the new one arrives. Later tests cover hiding
 * and showing the screen again, a document large enough to show the working label, and the
 * rendered snapshots.
 */
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <string>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONPath/JSONPathMatchList.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolSamples.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// Adds short readers to the routed screen. They ask the widgets anew on each call, so a test can
// call them again after every edit.
struct Screen : RoutedScreen<JSONPathToolView> {
    Screen() : RoutedScreen<JSONPathToolView>(Tool::jsonPath) {}
    JSONPathState& state() { return stateOf<JSONPathState>(*model, Tool::jsonPath); }
    int rows() const { return screen->matchList()->matchModel()->rowCount(); }
    // What the status row says: the expression's error, else the count and its note.
    QString status() const {
        // isHidden() tells whether the label itself was hidden, while isVisible() would also be
        // false whenever a parent is not on show. The shown parts are joined by a space, as in
        // "1000+ matches (showing the first 1000)".
        QStringList parts;
        if (!screen->expressionError()->isHidden()) parts << screen->expressionError()->message();
        if (!screen->countLabel()->isHidden()) parts << screen->countLabel()->text();
        if (!screen->truncationLabel()->isHidden()) parts << screen->truncationLabel()->text();
        return parts.join(QLatin1Char(' '));
    }
    // An empty string stands for a hidden error label, which lets the table below compare it with
    // a plain flag.
    QString documentError() const {
        return screen->documentError()->isHidden() ? QString() : screen->documentError()->message();
    }
};

TEST(JSONPathToolView, AFreshScreenListsTheTwoBooksUnderTen) {
    Screen f;
    ASSERT_NE(f.screen, nullptr);
    // The screen works on the model's state, not on a copy. The other tests depend on this when
    // they edit through f.state().
    EXPECT_EQ(&f.screen->state(), &stateOf<JSONPathState>(*f.model, Tool::jsonPath));
    EXPECT_EQ(f.screen->expressionField()->text(), QStringLiteral("$.store.book[?(@.price < 10)].title"));
    EXPECT_EQ(f.screen->expressionField()->placeholderText(), QStringLiteral("JSONPath, e.g. $.store.book[*].title"));
    EXPECT_EQ(f.status(), QStringLiteral("2 matches"));
    ASSERT_EQ(f.rows(), 2);
    EXPECT_EQ(f.screen->matchList()->matchModel()->row(1)->value.stringValue(), "Journey to the Centre of the Earth");
    EXPECT_TRUE(f.screen->copyValuesButton()->isEnabled());
    EXPECT_TRUE(f.screen->copyPathsButton()->isEnabled());
    EXPECT_TRUE(f.screen->documentError()->isHidden());
    EXPECT_FALSE(f.screen->isWorking());
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    // The count is green, readable on the window.
    const QColor count = f.screen->countLabel()->palette().color(QPalette::WindowText);
    // Only the balance of the colour is checked, so the exact shade may differ between themes.
    EXPECT_GT(count.greenF(), count.redF());
    EXPECT_GT(count.greenF(), count.blueF());
}

// What each edit shows in the status row, under the document and in the list.
TEST(JSONPathToolView, EditsShowTheirCountsAndErrors) {
    const std::string tooLarge = "[" + std::string(ToolLimits::liveInputBytes - 2, ' ') + "1]";
    // A document error leaves the status row blank, even though an expression is set, and a blank
    // document shows no error at all. The last case has 1200 zeros and one more, so 1201 matches
    // are cut to 1000.
    const struct {
        const char* what;
        QString document;  // empty: the sample
        QString expression;
        QString status;
        bool documentError;
        int rows;
    } cases[] = {
        {"every price", {}, QStringLiteral("$..price"), QStringLiteral("5 matches"), false, 5},
        {"one match", {}, QStringLiteral("$.store.bicycle"), QStringLiteral("1 match"), false, 1},
        {"no match", {}, QStringLiteral("$.store.magazine"), QStringLiteral("0 matches"), false, 0},
        {"a cleared expression", {}, QString(),
         QStringLiteral("Enter a JSONPath expression, e.g. $.store.book[*].title"), false, 0},
        {"broken JSON", QStringLiteral("{\"a\": }"), QStringLiteral("$.a"), QString(), true, 0},
        {"2,000,001 bytes", LiveUTF8::qt(tooLarge), QStringLiteral("$[0]"), QString(), true, 0},
        {"a blank document", QStringLiteral("  \n "), QStringLiteral("$.a"), QString(), false, 0},
        {"over a thousand matches", QStringLiteral("[") + QStringLiteral("0,").repeated(1200) + QStringLiteral("0]"),
         QStringLiteral("$[*]"), QStringLiteral("1000+ matches (showing the first 1000)"), false, 1000},
    };
    for (const auto& c : cases) {
        // Each case gets a new screen, so no label or row of the case before can make it pass.
        Screen f;
        // An empty document in the table leaves the sample in place. The blank one holds spaces
        // and a newline, so it is not empty in this sense and does get set.
        if (!c.document.isEmpty()) f.state().setDocument(c.document);
        f.state().setExpression(c.expression);
        // The larger documents may need longer than the usual settling, so this waits for the
        // working flag first, for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!f.screen->isWorking(), 10000);
        settleLive();
        EXPECT_EQ(f.status(), c.status) << c.what;
        EXPECT_EQ(f.documentError().isEmpty(), !c.documentError) << c.what;
        EXPECT_EQ(f.rows(), c.rows) << c.what;
        // The two copy buttons follow the rows: no matches, an error and a blank document all
        // switch them off.
        EXPECT_EQ(f.screen->copyValuesButton()->isEnabled(), c.rows > 0) << c.what;
        EXPECT_EQ(f.screen->copyPathsButton()->isEnabled(), c.rows > 0) << c.what;
    }
    // The parse error says where; the size refusal is the engines' own message.
    Screen f;
    f.state().setDocument(QStringLiteral("{\"a\": }"));
    settleLive();
    // Columns count from 1, and the closing brace where a value was expected is the seventh
    // character of {"a": }.
    EXPECT_TRUE(f.documentError().startsWith(QStringLiteral("Line 1, column 7: "))) << f.documentError().toStdString();
    f.state().setDocument(LiveUTF8::qt(tooLarge));
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->isWorking(), 10000);
    settleLive();
    EXPECT_EQ(f.documentError(), LiveUTF8::qt(*ToolLimits::tooLargeMessage(tooLarge, ToolLimits::liveInputBytes)));
    // The cleared expression has nothing to copy.
    f.state().setExpression(QString());
    settleLive();
    EXPECT_FALSE(f.screen->expressionCopy()->isEnabled());
}

TEST(JSONPathToolView, TheExamplesReplaceTheExpression) {
    Screen f;
    const QList<QAction*> actions = f.screen->examplesMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(f.screen->examplesButton()->text(), QStringLiteral("Examples"));
    EXPECT_EQ(f.screen->examplesButton()->toolTip(),
              QStringLiteral("Insert an example expression (they work on the sample bookstore document)"));
    // The menu must keep the order of examples(), since the test below picks its action by
    // position.
    for (qsizetype i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i]->text(), JSONPathToolView::examples()[static_cast<std::size_t>(i)].title);
    actions[5]->trigger();  // "Last book"
    settleLive();
    // One action has to reach the state, the text field and the copy button alike, so all three
    // are checked.
    EXPECT_EQ(f.state().expression(), QStringLiteral("$.store.book[-1]"));
    EXPECT_EQ(f.screen->expressionField()->text(), QStringLiteral("$.store.book[-1]"));
    EXPECT_EQ(f.screen->expressionCopy()->copyText(), QStringLiteral("$.store.book[-1]"));
    EXPECT_EQ(f.status(), QStringLiteral("1 match"));
    ASSERT_EQ(f.rows(), 1);
    const JSONPathRow* row = f.screen->matchList()->matchModel()->row(0);
    EXPECT_EQ(JSONPathText::rowNumber(*row), QStringLiteral("#1"));
    // The path names the real position: -1 in an array of four is shown as [3].
    EXPECT_EQ(row->path, QStringLiteral("$['store']['book'][3]"));
}

TEST(JSONPathToolView, CopyValuesAndCopyPathsTakeEveryMatch) {
    Screen f;
    // The end of a slice is not included, so [1:4] takes the books 1, 2 and 3.
    f.state().setExpression(QStringLiteral("$.store.book[1:4].price"));
    settleLive();
    ASSERT_EQ(f.rows(), 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    f.screen->copyPathsButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("$['store']['book'][1]['price']\n$['store']['book'][2]['price']\n"
                             "$['store']['book'][3]['price']"));
    f.screen->copyValuesButton()->click();
    // The values form one JSON array with the prices as written in the document, while the paths
    // above are plain lines.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[\n  12.99,\n  8.99,\n  22.99\n]"));
}

TEST(JSONPathToolView, TheDocumentIsTheToolsInputAndTheExpressionStays) {
    Screen f;
    // $.x finds nothing in the bookstore but one value in the document written below, so "1 match"
    // shows that the kept expression was run on the new text.
    f.state().setExpression(QStringLiteral("$.x"));
    settleLive();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::jsonPath));
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::jsonPath), JSONPathState::sampleDocument());
    ToolInputRegistry::write(*f.model, Tool::jsonPath, QStringLiteral("{\"x\": [1, 2]}"));
    settleLive();
    EXPECT_EQ(f.state().document(), QStringLiteral("{\"x\": [1, 2]}"));
    EXPECT_EQ(f.state().expression(), QStringLiteral("$.x"));
    EXPECT_EQ(f.status(), QStringLiteral("1 match"));
    EXPECT_EQ(f.screen->matchList()->matchModel()->row(0)->preview, QStringLiteral("[1,2]"));
}

// "Try a Sample" loads the catalogue's sample and its expression.
TEST(JSONPathToolView, TheSampleFillsTheDocumentThenTheExpression) {
    Screen f;
    const std::optional<ToolSample> ready = sample(Tool::jsonPath);
    ASSERT_TRUE(ready.has_value());
    // Both texts are moved away from their defaults first, so neither can look loaded when it was
    // merely left alone.
    f.state().setExpression(QStringLiteral("$..author"));
    f.state().setDocument(QStringLiteral("[]"));
    loadSample(*f.model, Tool::jsonPath);
    settleLive();
    EXPECT_EQ(f.state().document(), QString::fromStdString(ready->input));
    ASSERT_TRUE(ready->secondary.has_value());
    EXPECT_EQ(f.state().expression(), QString::fromStdString(*ready->secondary));
    // The count proves that the loaded document and the loaded expression were evaluated together;
    // either one with the earlier text of the other would not be this sample.
    EXPECT_EQ(f.status(), QStringLiteral("2 matches"));
}

// Leaving the tool and coming back shows the same texts and evaluates again.
TEST(JSONPathToolView, AScreenShownAgainEvaluatesAgain) {
    Screen f;
    f.widget->show();
    settleLive();
    // The baseline for the checks below, which look at how far the generation has moved on, not at
    // its absolute value.
    const quint64 shows = f.screen->task().generation();
    f.widget->hide();
    f.state().setExpression(QStringLiteral("$..price"));
    settleLive();
    EXPECT_EQ(f.screen->task().generation(), shows) << "a hidden screen waits";
    // Still the count of the default query, as the edit to $..price has not been evaluated yet.
    EXPECT_EQ(f.status(), QStringLiteral("2 matches"));
    f.widget->show();
    settleLive();
    // The edit made while hidden and the new showing together cost one evaluation, not two.
    EXPECT_EQ(f.screen->task().generation(), shows + 1);
    EXPECT_EQ(f.status(), QStringLiteral("5 matches"));
    f.widget->hide();
    f.widget->show();
    settleLive();
    // Showing the screen evaluates even when nothing was edited in between.
    EXPECT_EQ(f.screen->task().generation(), shows + 2);

    // Another screen over the same state starts where this one left.
    f.widget.reset();
    ToolScreenContext context;
    // A plain pointer to the model, so the new screen has to be gone before the fixture ends.
    context.states = f.model.get();
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::jsonPath, context));
    settleLive();
    auto* screen = qobject_cast<JSONPathToolView*>(again.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->expressionField()->text(), QStringLiteral("$..price"));
    EXPECT_EQ(screen->matchList()->matchModel()->rowCount(), 5);
    again.reset();
    // The screen goes first and the pool is drained after it, so that no evaluation is still
    // running when the fixture takes the model down.
    LiveComputePool::shared().waitForDone();
}

TEST(JSONPathToolView, ALargeDocumentShowsTheWorkingLabelUntilItsResultArrives) {
    Screen f;
    QString large = QStringLiteral("{\"items\": [");
    // Each entry has at least 29 characters, so 4000 of them make more than 116,000, far above the
    // size asserted below. With the closing entry there are 4001 prices, enough to be cut at 1000.
    for (int i = 0; i < 4000; ++i) large += QStringLiteral("{\"price\": %1, \"name\": \"item\"},").arg(i);
    large += QStringLiteral("{\"price\": 0}]}");
    ASSERT_GT(large.size(), 32000);
    f.state().setExpression(QStringLiteral("$..price"));
    // Lets the small document finish first, which gives the 5 matches that must stay on show
    // later.
    settleLive();
    f.state().setDocument(large);
    // Checked straight after the edit, without waiting: the working state has to be set within
    // setDocument() itself, not when the event loop next runs.
    EXPECT_TRUE(f.screen->isWorking());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    EXPECT_EQ(f.status(), QStringLiteral("5 matches")) << "the previous result stays until the new one";
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen->isWorking(), 10000);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    EXPECT_EQ(f.status(), QStringLiteral("1000+ matches (showing the first 1000)"));
}

TEST(JSONPathToolView, Snapshots) {
    {
        Screen f;
        testing::snapshotBoth(f.widget.get(), QStringLiteral("jsonpath-default"));
    }
    {
        Screen f;
        QString many = QStringLiteral("{\"orders\": [");
        // Some previews take two or three lines, the longest is cut.
        const QString notes[] = {QString(), QStringLiteral("Leave at the door. ").repeated(3),
                                 QStringLiteral("Gift wrap, no invoice in the parcel. ").repeated(12)};
        for (int i = 0; i < 1500; ++i)
            many += QStringLiteral("{\"id\": %1, \"total\": %2.5, \"note\": \"%3\"},").arg(i).arg(i * 3).arg(notes[i % 3]);
        // The last entry closes the array without a comma, which keeps the document valid, and
        // brings the orders to 1501.
        many += QStringLiteral("{\"id\": -1}]}");
        f.state().setDocument(many);
        f.state().setExpression(QStringLiteral("$.orders[*]"));
        // The picture must show the finished list, not the working label over an older result.
        QTRY_VERIFY_WITH_TIMEOUT(!f.screen->isWorking(), 10000);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("jsonpath-truncated"));
    }
    {
        Screen f;
        f.state().setExpression(QStringLiteral("$.store.book[2]"));
        f.widget->setFixedSize(900, 560);
        f.widget->show();
        settleLive();
        JSONPathMatchListView* list = f.screen->matchList();
        ValuePreviewEnvironment environment;
        environment.model = f.model.get();
        // A fixed time and time zone keep anything the popover derives from the clock the same in
        // every run.
        environment.now = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
        environment.zone = TimeZone::utc();
        list->valuePreview()->setEnvironment(environment);
        // The preview takes its text from the current row, so a row has to be chosen before
        // open().
        list->setCurrentIndex(list->matchModel()->index(0));
        list->valuePreview()->open();
        ASSERT_TRUE(list->valuePreview()->isPresented());
        // The current row previews its value's text: the book, pretty.
        const QString captured = list->valuePreview()->captured();
        EXPECT_TRUE(captured.startsWith(QStringLiteral("{\n  \"category\": \"fiction\""))) << captured.toStdString();
        // The list's own popover has done its part once the text is captured. The picture is taken
        // of a separate one, built from the same text and environment.
        list->valuePreview()->dismiss();
        deliverPostedEvents();
        ValuePreviewPopover popover(captured, {}, environment);
        // The popover reads its text in the background, and its size is only worth taking once
        // that has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popover.isReading(); }));
        // Turns the popover into a plain widget, so it can be rendered without opening as a window
        // of its own.
        popover.setWindowFlags(Qt::Widget);
        popover.adjustSize();
        const QString folder = testing::snapshotFolder();
        // The size hint is raised to the popover's own width and a height of 100 where it is
        // smaller, so a short text still gives a full picture.
        testing::renderBothChecked(&popover, popover.sizeHint().expandedTo(QSize(ValuePreviewPopover::width, 100)),
                                   QStringLiteral("jsonpath-popover"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
