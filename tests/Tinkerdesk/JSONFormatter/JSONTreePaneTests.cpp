/*
 * Drives a JSONTreePane over a real tree model and checks what it shows: the header summary,
 * button states, stale dimming, the find, zoom and path bars, copying, and rendered images. The
 * fixture supplies model, settings and search pool, and makePane() is a separate step so that a
 * test can change the model before the pane exists. Searches run on the pool, so hits are read
 * only after settle(). Tests that care about requests to the outline put a recording driver in
 * place of the one the hosted outline registered. Visibility is asked relative to the pane, which
 * works without showing it on screen.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/JSONFormatter/JSONTreePane.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeBars.h"
#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::bookstore;
using treetests::parsedJSON;
using treetests::TreeFixture;

// Records what the pane asks of the outline.
class RecordingDriver final : public QObject, public JSONOutlineDriver {
public:
    // These three record nothing, so the lists compared in the tests hold only expand, collapse
    // and focus requests, however often the model reloads or reveals rows.
    void reload() override {}
    void refreshVisibleRows() override {}
    void reveal(const JSONIndexPath&) override {}
    void expandAll() override { calls.push_back("expandAll"); }
    void collapseAll() override { calls.push_back("collapseAll"); }
    void focusOutline() override { calls.push_back("focus"); }
    // Kept in call order. Tests compare the whole list, so a repeated, extra or swapped request
    // fails them.
    std::vector<std::string> calls;
};

// Adds a pane to the tree fixture. The pane uses the base's model and settings, so it has to be
// destroyed before them.
struct PaneFixture : TreeFixture {
    // Times the pane has asked for the sample document.
    int samples = 0;
    std::unique_ptr<JSONTreePane> pane;

    // Call this once the model is in the state the pane should first see. The callback holds a
    // pointer to the fixture, so the fixture has to outlive the pane.
    void makePane() {
        pane = std::make_unique<JSONTreePane>(tree, [this] { ++samples; }, *defaults);
    }
    // Runs before the base destructor detaches the driver and drains the pool, so the model is
    // still whole while the pane goes. It does nothing if a test has released the pane.
    ~PaneFixture() { pane.reset(); }
};

TEST(JSONTreePane, SummaryNamesTheRootAndGroupsTheValueCount) {
    std::string wide = "{";
    // Only the first key goes without a leading comma, giving {"k0":1,"k1":1 and so on up to
    // k1499.
    for (int i = 0; i < 1500; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    wide += "}";
    // A fixed locale keeps the grouping comma in "3,204" independent of the machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        std::string text;
        // Passed on as given and not checked against the text: the wide object really has 1501
        // values, itself included, yet the summary says 3,204. Only this number is grouped; the
        // key count stays "1500".
        std::int64_t nodeCount;
        const char* summary;
    } cases[] = {
        {wide, 3204, "Object · 1500 keys · 3,204 values"},
        {R"({"a":1})", 2, "Object · 1 key · 2 values"},
        {"{}", 1, "Object · 0 keys · 1 value"},
        {"[true]", 2, "Array · 1 item · 2 values"},
        {"[]", 1, "Array · 0 items · 1 value"},
        {R"("hello")", 1, "String · 1 value"},
        {"3.5", 1, "Number · 1 value"},
        {"null", 1, "Null · 1 value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONTreePane::summary(parsedJSON(c.text), c.nodeCount, english), QString::fromUtf8(c.summary));
    }
    // Without a value there is no summary at all, not one with zero counts.
    EXPECT_FALSE(JSONTreePane::summary(std::nullopt, 0, english));
}

TEST(JSONTreePane, WithoutADocumentTheButtonsAndBarsRestAndAnEmptyStateShows) {
    PaneFixture f;
    f.makePane();
    // Copying depends on this text and not on the tree, which is why the copy button alone is
    // enabled below.
    f.pane->setCopyText(QStringLiteral("{}"));
    EXPECT_FALSE(f.pane->header()->detail());
    EXPECT_FALSE(f.pane->findButton()->isEnabled());
    EXPECT_FALSE(f.pane->expandButton()->isEnabled());
    EXPECT_FALSE(f.pane->collapseButton()->isEnabled());
    EXPECT_TRUE(f.pane->copyButton()->isEnabled());
    for (const QWidget* bar : {static_cast<QWidget*>(f.pane->zoomBar()), static_cast<QWidget*>(f.pane->findBar()),
                               static_cast<QWidget*>(f.pane->pathBar())})
        EXPECT_FALSE(bar->isVisibleTo(f.pane.get()));

    // An empty input: the invitation with the sample action.
    ASSERT_EQ(f.pane->currentContent(), f.pane->emptyState());
    EXPECT_EQ(f.pane->emptyState()->symbol(), QStringLiteral("curlybraces"));
    EXPECT_EQ(f.pane->emptyState()->message(), QStringLiteral("Paste JSON on the left to browse it as a tree"));
    ASSERT_NE(f.pane->emptyState()->sampleButton(), nullptr);
    // The click runs the callback given in makePane(), which raises samples from 0 to 1.
    f.pane->emptyState()->sampleButton()->click();
    EXPECT_EQ(f.samples, 1);

    // Input that does not parse, and no earlier document.
    f.pane->setInputIsEmpty(false);
    ASSERT_EQ(f.pane->currentContent(), f.pane->errorState());
    EXPECT_EQ(f.pane->errorState()->symbol(), QStringLiteral("exclamationmark.triangle"));
    EXPECT_EQ(f.pane->errorState()->message(), QStringLiteral("Fix the error in the input to see the tree"));
    // The sample is offered only for an empty input, not in place of text the user still has to
    // fix.
    EXPECT_EQ(f.pane->errorState()->sampleButton(), nullptr);
}

TEST(JSONTreePane, AStaleDocumentIsDimmedUnderTheBadge) {
    PaneFixture f;
    f.makePane();
    // The pane is told about the input separately from the model, so both have to be set to
    // describe one situation.
    f.pane->setInputIsEmpty(false);
    f.feed(bookstore);
    EXPECT_EQ(f.pane->currentContent(), f.pane->outline());
    EXPECT_DOUBLE_EQ(f.pane->outlineOpacity(), 1);
    EXPECT_FALSE(f.pane->staleBadge()->isVisibleTo(f.pane.get()));
    EXPECT_TRUE(f.pane->pathBar()->isVisibleTo(f.pane.get()));

    // No value together with true as the last argument keeps the earlier document and marks it
    // stale. With false the document itself goes, as AQueryOrAFindRequestKeepsTheBarOpen relies
    // on.
    f.tree.update(std::nullopt, 0, true);
    ASSERT_TRUE(f.tree.isStale());
    EXPECT_EQ(f.pane->currentContent(), f.pane->outline());
    EXPECT_DOUBLE_EQ(f.pane->outlineOpacity(), 0.45);
    EXPECT_TRUE(f.pane->staleBadge()->isVisibleTo(f.pane.get()));
    EXPECT_EQ(JSONStaleBadge::text(), QStringLiteral("Showing the last valid JSON"));
    EXPECT_EQ(f.pane->staleBadge()->accessibleName(),
              QStringLiteral("The input has an error. Showing the last valid JSON."));

    // A new valid document ends the stale state, even when it equals the one already shown.
    f.feed(bookstore);
    EXPECT_DOUBLE_EQ(f.pane->outlineOpacity(), 1);
    EXPECT_FALSE(f.pane->staleBadge()->isVisibleTo(f.pane.get()));
}

TEST(JSONTreePane, ExpandAllStopsAboveSixtyThousandNodes) {
    const struct {
        // The two cases sit on either side of the limit: 60000 may still be expanded, 60001 may
        // not.
        std::int64_t nodes;
        bool enabled;
        const char* help;
    } cases[] = {
        {60000, true, "Expand All"},
        {60001, false, "Too large to expand at once"},
    };
    for (const auto& c : cases) {
        PaneFixture f;
        f.makePane();
        // The count is the model's, whatever the value's own size.
        f.tree.update(parsedJSON("[1,2]"), c.nodes, false);
        EXPECT_EQ(f.pane->expandButton()->isEnabled(), c.enabled) << c.nodes;
        EXPECT_EQ(f.pane->expandButton()->toolTip(), QString::fromUtf8(c.help));
        // Collapsing has no size limit, so this button stays enabled in both cases.
        EXPECT_TRUE(f.pane->collapseButton()->isEnabled());
    }
}

TEST(JSONTreePane, HeaderButtonsDriveTheOutline) {
    PaneFixture f;
    f.makePane();
    f.feed(bookstore);
    // The hosted outline registered itself and shows the document's rows.
    auto* outline = qobject_cast<QTreeView*>(f.pane->outline());
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(outline->model(), nullptr);
    // Counts top-level rows only: "store", "first name" and "tags".
    EXPECT_EQ(outline->model()->rowCount(), 3);
    EXPECT_NE(f.tree.driver(), nullptr);
    // Its copy notes show in the path bar.
    auto* view = qobject_cast<JSONOutlineView*>(outline);
    ASSERT_NE(view, nullptr);
    // Emitting the signal directly tests the connection to the path bar without copying anything.
    emit view->noted(QStringLiteral("Copied value"));
    EXPECT_EQ(f.pane->pathBar()->note(), QStringLiteral("Copied value"));

    RecordingDriver driver;
    // Replaces the outline's own driver, so this has to come after the check that the outline
    // registered itself. From here the buttons reach only the recorder.
    f.tree.setDriver(&driver);
    f.pane->expandButton()->click();
    f.pane->collapseButton()->click();
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"expandAll", "collapseAll"}));
    EXPECT_EQ(f.pane->findButton()->toolTip(), QStringLiteral("Find keys and values (Ctrl+F)"));
    EXPECT_EQ(f.pane->header()->title(), QStringLiteral("Tree"));
}

TEST(JSONTreePane, TheFindButtonOpensAndClosesTheBar) {
    PaneFixture f;
    f.makePane();
    f.feed(bookstore);
    RecordingDriver driver;
    f.tree.setDriver(&driver);
    EXPECT_FALSE(f.pane->findBar()->isVisibleTo(f.pane.get()));

    f.pane->findButton()->click();
    EXPECT_TRUE(f.pane->showsFind());
    EXPECT_TRUE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    EXPECT_TRUE(f.pane->findBar()->isFocused());
    f.tree.setQuery(QStringLiteral("title"));
    // The bookstore has two "title" keys, one for each book, and both are hits once the search has
    // finished.
    f.settle();
    EXPECT_EQ(f.tree.hits().size(), 2u);

    f.pane->findButton()->click();
    EXPECT_FALSE(f.pane->showsFind());
    // Closing empties the query at once, but the old hits are only sure to be gone after the next
    // settle().
    EXPECT_TRUE(f.tree.query().isEmpty());
    EXPECT_FALSE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    f.settle();
    EXPECT_TRUE(f.tree.hits().empty());
    // Opening and closing the bar together ask for the outline's focus exactly once.
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"focus"}));

    // Escape in the field closes it the same way.
    f.pane->toggleFind();
    // Typing goes through the real field, so Escape has both an open bar and a query to clear.
    QTest::keyClicks(f.pane->findBar()->field(), QStringLiteral("x"));
    QTest::keyClick(f.pane->findBar()->field(), Qt::Key_Escape);
    EXPECT_FALSE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    EXPECT_TRUE(f.tree.query().isEmpty());
}

TEST(JSONTreePane, AQueryOrAFindRequestKeepsTheBarOpen) {
    PaneFixture f;
    f.feed(bookstore);
    f.tree.setQuery(QStringLiteral("  "));
    f.tree.requestFindFocus();  // before the pane: not a change it sees
    f.makePane();
    // Two things can hold the bar open: the pane's own open state, which is false here, and a
    // query that is not empty. Two spaces count as a query, so the bar shows although showsFind()
    // is false.
    EXPECT_FALSE(f.pane->showsFind());
    EXPECT_TRUE(f.pane->findBar()->isVisibleTo(f.pane.get())) << "a query of spaces still keeps the bar";

    // With the open state still false, clearing the query takes away the last reason to show the
    // bar.
    f.tree.setQuery(QString());
    EXPECT_FALSE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    // The same request as before, but the pane now exists to notice it and sets its own open
    // state.
    f.tree.requestFindFocus();
    EXPECT_TRUE(f.pane->showsFind());
    EXPECT_TRUE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    EXPECT_TRUE(f.pane->findBar()->isFocused());

    // No document: every bar goes, the open state stays for the next one.
    f.tree.update(std::nullopt, 0, false);
    EXPECT_FALSE(f.pane->findBar()->isVisibleTo(f.pane.get()));
    f.feed(bookstore);
    EXPECT_TRUE(f.pane->findBar()->isVisibleTo(f.pane.get()));
}

TEST(JSONTreePane, TakenOffScreenThePaneComesBackWithTheFindBarClosed) {
    PaneFixture f;
    f.feed(bookstore);
    f.makePane();
    // The stack owns the pane from here and goes before the model.
    QStackedWidget stack;
    // The stack becomes the pane's parent and deletes it, so the unique_ptr has to let go first or
    // the pane would be deleted twice.
    JSONTreePane* pane = f.pane.release();
    auto* other = new QWidget;
    stack.addWidget(pane);
    stack.addWidget(other);
    // The stack has to be shown, so that switching pages really hides the pane and shows it again.
    stack.show();
    const auto switchAwayAndBack = [&] {
        stack.setCurrentWidget(other);
        stack.setCurrentWidget(pane);
    };
    pane->toggleFind();
    ASSERT_TRUE(pane->findBar()->isVisibleTo(pane));
    switchAwayAndBack();
    // Being hidden resets the open state, and with no query nothing else keeps the bar.
    EXPECT_FALSE(pane->showsFind());
    EXPECT_FALSE(pane->findBar()->isVisibleTo(pane));

    // A query is the model's and outlives the pane's own state.
    pane->toggleFind();
    f.tree.setQuery(QStringLiteral("title"));
    switchAwayAndBack();
    EXPECT_TRUE(pane->findBar()->isVisibleTo(pane));
}

TEST(JSONTreePane, TheZoomBarShowsOnlyWhileZoomed) {
    PaneFixture f;
    f.makePane();
    f.feed(bookstore);
    EXPECT_FALSE(f.pane->zoomBar()->isVisibleTo(f.pane.get()));
    // Position 0 of the root is "store". One level in needs one zoomOut() to get back to the whole
    // document.
    f.tree.zoomInto(JSONIndexPath{0});
    EXPECT_TRUE(f.pane->zoomBar()->isVisibleTo(f.pane.get()));
    f.tree.zoomOut();
    EXPECT_FALSE(f.pane->zoomBar()->isVisibleTo(f.pane.get()));
}

TEST(JSONTreePane, CopyingTheOutputCountsAndLightsTheFeedback) {
    PaneFixture f;
    f.makePane();
    f.feed(bookstore);
    // Differs from the document fed above, so the clipboard check proves that the button copies
    // this text and not the tree's value.
    f.pane->setCopyText(QStringLiteral("{\"a\": 1}"));
    EXPECT_TRUE(f.pane->copyButton()->hasShortcut());
    EXPECT_FALSE(f.pane->copyButton()->isCompact());
    // The spy has to be connected before the click, since it records only signals emitted after
    // that.
    QSignalSpy copies(f.pane.get(), &JSONTreePane::copiesChanged);
    f.pane->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(f.pane->copies(), 1);
    EXPECT_EQ(copies.count(), 1);
    // A single click triggers the flash and the "copied" chip once each, in step with the copy
    // count.
    EXPECT_EQ(f.pane->copyFlash()->trigger(), 1);
    EXPECT_EQ(f.pane->copiedChip()->trigger(), 1);
}

TEST(JSONTreePane, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(520, 400);
    // Reads back the light and dark images written under a name. A missing image ends only this
    // lambda, so the test goes on with the next picture.
    const auto check = [&](const QString& name) {
        const QImage light(folder + QStringLiteral("/") + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QStringLiteral("/") + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // Samples one pixel 5 from the right edge at half height, (515, 200) for this size. Its
        // grey value has to fall in the upper half for light and the lower half for dark, which
        // shows that the two themes really differ.
        EXPECT_GT(qGray(light.pixel(size.width() - 5, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(size.width() - 5, size.height() / 2)), 128);
    };

    {
        PaneFixture f;
        f.makePane();
        f.pane->setInputIsEmpty(false);
        f.pane->setCopyText(QStringLiteral("{}"));
        f.feed(bookstore);
        // Leads from "store" to "book" to the second book.
        f.tree.selectAndReveal({0, 0, 1});
        f.pane->toggleFind();
        f.tree.setQuery(QStringLiteral("title"));
        // Stepping needs the finished hits, so the search has to end before stepHit().
        f.settle();
        f.tree.stepHit(false);
        f.pane->setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(f.pane.get(), size, QStringLiteral("json-tree-pane"), folder);
        check(QStringLiteral("json-tree-pane"));

        // Reuses the pane as it stands, with the find bar open, so the stale picture differs from
        // the previous one by this update alone.
        f.tree.update(std::nullopt, 0, true);
        tinkerdesk::testing::renderBothChecked(f.pane.get(), size, QStringLiteral("json-tree-pane-stale"),
                                                           folder);
    }
    {
        PaneFixture f;
        f.makePane();
        f.pane->setInputIsEmpty(false);
        f.pane->setCopyText(QStringLiteral("{}"));
        f.feed(bookstore);
        f.tree.zoomInto(JSONIndexPath{0});
        // Paths count from the document's root even while zoomed: {0, 0} is the "book" array, and
        // {0, 0, 1, 0} below is the title of its second book.
        f.tree.zoomInto(JSONIndexPath{0, 0});
        f.tree.selectAndReveal({0, 0, 1, 0});
        f.pane->setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(f.pane.get(), size, QStringLiteral("json-tree-pane-zoomed"),
                                                           folder);
        check(QStringLiteral("json-tree-pane-zoomed"));
    }
    {
        PaneFixture f;
        f.makePane();
        // Nothing is fed and the input is left as empty, so this picture shows the invitation to
        // paste JSON.
        f.pane->setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(f.pane.get(), size, QStringLiteral("json-tree-pane-empty"),
                                                           folder);
        check(QStringLiteral("json-tree-pane-empty"));
    }
}

}  // namespace
}  // namespace tinkerdesk
