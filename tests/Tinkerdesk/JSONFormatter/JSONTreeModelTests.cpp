/*
 * Drives a JSONTreeModel through new documents, zooming, selecting, searching and copying, and
 * checks both the state it exposes and the calls it makes on its outline driver. Nodes are named
 * by index path, the child positions from the root down, so the empty path is the document root.
 * Searches finish asynchronously, so tests set a query, settle, and only then read hits. The
 * recorded driver calls pile up until cleared, which is why most call checks clear the driver just
 * before the action they examine. Two tests build their own pool and model instead of the fixture,
 * to choose a different typing delay.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::RecordingDriver;
using treetests::parsedJSON;

// Paths used throughout: store is [0], book [0,0], its two entries [0,0,0] and [0,0,1], each with
// title at 0 and price at 1, open is [0,1], tags [1], count [2] and none [3]. Reordering or adding
// members shifts these paths and breaks expectations in many tests.
constexpr const char* sampleDocument =
    R"({"store":{"book":[{"title":"Café","price":8.95},{"title":"Sword","price":12}],"open":true},)"
    R"("tags":["TRUE","x"],"count":1e3,"none":null})";

// A typing delay short enough to wait out, long enough to see.
struct Fixture : treetests::TreeFixture {
    // Being a member of the derived struct, the driver is built after the base's tree and
    // destroyed before it, so the tree briefly outlives its driver at teardown.
    RecordingDriver driver;

    Fixture() : TreeFixture(std::chrono::milliseconds(30)) { tree.setDriver(&driver); }

    // Keeps the order of hits(), so comparing the result checks document order as well as content.
    std::vector<JSONIndexPath> hitPaths() const {
        std::vector<JSONIndexPath> paths;
        for (const JSONTreeHit& hit : tree.hits()) paths.push_back(hit.indexPath);
        return paths;
    }
};

// --- Document

TEST(JSONTreeModel, InvalidInputKeepsTheLastValidTreeStaleWithZoomSelectionAndHits) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.outlineSelectionChanged(JSONIndexPath{0, 1});
    f.tree.setQuery(QStringLiteral("title"));
    f.settle();
    ASSERT_EQ(f.tree.hits().size(), 2u);
    const std::int64_t generation = f.tree.generation();
    f.driver.clear();

    // No value, but the last valid tree may be kept: the model only turns stale. The generation
    // stays put and the driver hears nothing, so the outline is not rebuilt while the input is
    // invalid.
    f.tree.update(std::nullopt, 0, true);
    EXPECT_TRUE(f.tree.isStale());
    EXPECT_TRUE(f.tree.root().has_value());
    EXPECT_EQ(f.tree.generation(), generation);
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 1}));
    EXPECT_EQ(f.tree.hits().size(), 2u);
    EXPECT_TRUE(f.driver.calls.empty());

    // The next valid document: no longer stale, zoom and selection resolve.
    f.feed(R"({"store":{"a":[1,2]},"other":2})");
    EXPECT_FALSE(f.tree.isStale());
    // Up by exactly one across both updates, so the stale update in between did not count as a new
    // tree.
    EXPECT_EQ(f.tree.generation(), generation + 1);
    EXPECT_FALSE(f.tree.wantsDefaultExpansion());
    // The zoom survives by position: [0] is still an object, although its contents changed.
    // Nothing compares keys or values.
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    EXPECT_FALSE(f.tree.selectedPath().has_value());  // [0,1] is gone
    EXPECT_EQ(f.driver.count("reload"), 1);
    // The query "title" is still set and was run against the new document, which has no such text;
    // the two old hits do not linger.
    EXPECT_TRUE(f.tree.hits().empty());
}

TEST(JSONTreeModel, AbsentValuesWithoutAKeptTreeEmptyTheModel) {
    struct Case {
        bool previous;
        bool keepLastValid;
    };
    // The fourth combination, a previous tree that may be kept, is the stale case of the test
    // above. Here there is either nothing to keep or no permission to keep it.
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        Fixture f;
        if (c.previous) f.feed("[1,2]");
        f.tree.update(std::nullopt, 42, c.keepLastValid);
        EXPECT_FALSE(f.tree.root().has_value());
        // The count passed in with the absent value, 42, is ignored.
        EXPECT_EQ(f.tree.nodeCount(), 0);
        EXPECT_FALSE(f.tree.isStale());
        EXPECT_TRUE(f.tree.wantsDefaultExpansion());
        EXPECT_EQ(f.tree.findStatus(), QStringLiteral("No matches"));
    }
}

// A path resolves if a node sits at that position in the new tree; a zoom also needs that node to
// be a container.
TEST(JSONTreeModel, RebuildsDropZoomsAndSelectionsThatNoLongerResolve) {
    Fixture f;
    f.feed(R"({"a":{"b":{"c":[1]}},"d":[0]})");
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.zoomInto(JSONIndexPath{0, 0});
    ASSERT_EQ(f.tree.zoomHistory().size(), 2u);
    f.tree.outlineSelectionChanged(JSONIndexPath{1, 0});

    // [0,0] becomes a string: the zoom and its whole history go; the
    // selection still resolves (to another key) and stays.
    f.feed(R"({"x":{"y":"text"},"z":[5]})");
    // [0] is still an object here, yet the model does not fall back to that nearer ancestor: it
    // returns to the document root.
    EXPECT_TRUE(f.tree.zoomPath().empty());
    EXPECT_TRUE(f.tree.zoomHistory().empty());
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1, 0}));

    f.feed(R"({"x":1})");
    // The root now has a single member, so position 1, and with it [1,0], no longer exists.
    EXPECT_FALSE(f.tree.selectedPath().has_value());
}

// --- Zoom

TEST(JSONTreeModel, ZoomIntoOnlyEntersOtherContainers) {
    Fixture f;
    f.feed(sampleDocument);
    struct Case {
        std::optional<JSONIndexPath> path;
        const char* why;
    };
    const Case unchanged[] = {
        {JSONIndexPath{2}, "number"},           {JSONIndexPath{3}, "null"},
        {JSONIndexPath{0, 1}, "boolean"},      {JSONIndexPath{1, 0}, "string"},
        {JSONIndexPath{}, "root"},             {JSONIndexPath{9}, "missing"},
        {std::nullopt, "nothing selected"},
    };
    // None of these calls may change the zoom, so one fixture serves the whole table; a case that
    // did zoom would make the later ones fail too.
    for (const Case& c : unchanged) {
        f.tree.zoomInto(c.path);
        EXPECT_TRUE(f.tree.zoomPath().empty()) << c.why;
    }
    f.tree.outlineSelectionChanged(JSONIndexPath{0, 0});
    f.driver.clear();
    f.tree.zoomInto();  // the selection
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0, 0}));
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 0}));
    f.tree.zoomInto(JSONIndexPath{0, 0});  // the current zoom
    // One entry, the root that was left. Zooming into the current zoom adds no second entry and
    // triggers no second reload.
    EXPECT_EQ(f.tree.zoomHistory().size(), 1u);
    EXPECT_EQ(f.driver.count("reload"), 1);
}

TEST(JSONTreeModel, ZoomOutStepsBackThroughHistoryAndRevealsTheSelection) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.zoomInto(JSONIndexPath{0, 0});
    f.tree.zoomInto(JSONIndexPath{0, 0, 1});
    f.tree.outlineSelectionChanged(JSONIndexPath{0, 0, 1, 0});
    // At this point the history is [], [0], [0,0] and the zoom is [0,0,1].
    f.driver.clear();

    f.tree.zoomOut();
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0, 0}));
    // The reload has to come first: the selection can only be revealed in an outline that already
    // shows the wider tree.
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{"reload", "reveal"}));
    EXPECT_EQ(f.driver.revealed.back(), (JSONIndexPath{0, 0, 1, 0}));

    // An entry that is not an ancestor goes straight to the document root.
    f.tree.zoomOutTo(JSONIndexPath{});
    f.tree.zoomInto(JSONIndexPath{1});
    f.tree.zoomInto(JSONIndexPath{0});
    // History is now [], [1] while the zoom is [0]. Stepping back to [1] would not widen the view,
    // since [1] does not contain [0].
    ASSERT_EQ(f.tree.zoomHistory().back(), (JSONIndexPath{1}));
    f.tree.zoomOut();
    EXPECT_TRUE(f.tree.zoomPath().empty());
    // The outer braces hold one element, the empty path, so this is a history with one root entry
    // and not an empty history. Only [1] was removed.
    EXPECT_EQ(f.tree.zoomHistory(), (std::vector<JSONIndexPath>{{}}));
    f.driver.clear();
    f.tree.zoomOut();
    // A zoom out at the document root is a no-op even though the history still holds an entry.
    EXPECT_TRUE(f.driver.calls.empty());
}

TEST(JSONTreeModel, ZoomOutToKeepsOnlyHistoryAboveTheTarget) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.zoomInto(JSONIndexPath{0, 0});
    f.tree.zoomInto(JSONIndexPath{0, 0, 1});
    // history: [], [0], [0,0]
    f.tree.zoomOutTo(JSONIndexPath{0, 0, 1});  // the zoom itself: nothing
    EXPECT_EQ(f.tree.zoomHistory().size(), 3u);
    f.tree.zoomOutTo(JSONIndexPath{1});  // not an ancestor: nothing
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0, 0, 1}));
    f.tree.zoomOutTo(JSONIndexPath{0, 0});
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0, 0}));
    // The target leaves the history as it becomes the zoom, so [], [0], [0,0] shrinks to [], [0].
    EXPECT_EQ(f.tree.zoomHistory(), (std::vector<JSONIndexPath>{{}, {0}}));
    // Inside means strictly below: [0,0,1] extends the zoom [0,0], the zoom itself does not count,
    // and [1,0,0] is deeper but starts differently.
    EXPECT_TRUE(f.tree.isInsideZoom(JSONIndexPath{0, 0, 1}));
    EXPECT_FALSE(f.tree.isInsideZoom(JSONIndexPath{0, 0}));
    EXPECT_FALSE(f.tree.isInsideZoom(JSONIndexPath{1, 0, 0}));
}

// --- Selection

TEST(JSONTreeModel, SelectAndRevealLeavesAZoomItIsOutsideOf) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.zoomInto(JSONIndexPath{0});
    f.driver.clear();
    f.tree.selectAndReveal(JSONIndexPath{0, 1});  // inside: the zoom stays
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{"reveal", "focus"}));
    f.driver.clear();
    // [1,1] does not lie under the zoom [0], so the zoom is dropped and the outline reloaded
    // before the reveal.
    f.tree.selectAndReveal(JSONIndexPath{1, 1});
    EXPECT_TRUE(f.tree.zoomPath().empty());
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1, 1}));
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{"reload", "reveal", "focus"}));
    // The root is never held as a selection: choosing it clears the selected path, but the driver
    // is still asked to reveal the empty path.
    f.tree.selectAndReveal(JSONIndexPath{});
    EXPECT_FALSE(f.tree.selectedPath().has_value());
    EXPECT_EQ(f.driver.revealed.back(), JSONIndexPath{});
}

// Stepping to a hit also selects it, so the outline may report that same path back; that echo must
// not lose the position among the hits.
TEST(JSONTreeModel, AnOutlineSelectionKeepsTheCurrentHitOnlyOnThatHit) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.setQuery(QStringLiteral("title"));
    f.settle();
    f.tree.stepHit(false);
    ASSERT_EQ(f.tree.currentHit(), 0);
    f.tree.outlineSelectionChanged(f.tree.hits()[0].indexPath);  // the same path: nothing
    EXPECT_EQ(f.tree.currentHit(), 0);
    f.tree.outlineSelectionChanged(JSONIndexPath{1});
    EXPECT_FALSE(f.tree.currentHit().has_value());
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1}));
    f.tree.outlineSelectionChanged(std::nullopt);
    EXPECT_FALSE(f.tree.selectedPath().has_value());
}

// --- Find

TEST(JSONTreeModel, QueriesFindKeysAndValuesIgnoringCaseAndDiacritics) {
    Fixture f;
    f.feed(sampleDocument);
    struct Case {
        const char* query;
        std::vector<JSONIndexPath> hits;
    };
    // Queries are trimmed at both ends, so blanks alone find nothing. With "e", [0,0,0,0] matches
    // by its key title and by its value Café, yet is listed once.
    const Case cases[] = {
        {"  ", {}},
        {"CAFE", {{0, 0, 0, 0}}},
        {"TRUE", {{0, 1}, {1, 0}}},                          // the Boolean and the string
        // keys, the folded "é", true, the exponent of 1e3 and the key of null
        {"e", {{0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 1, 1}, {0, 1}, {1, 0}, {2}, {3}}},
        {" price\n", {{0, 0, 0, 1}, {0, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        f.tree.setQuery(QString::fromUtf8(c.query));
        f.settle();
        EXPECT_EQ(f.hitPaths(), c.hits) << c.query;
        // The fixture's list checks order; the model's own hitPaths() and isHit() check
        // membership, and equal sizes rule out extra paths.
        EXPECT_EQ(f.tree.hitPaths().size(), c.hits.size()) << c.query;
        for (const JSONIndexPath& path : c.hits) EXPECT_TRUE(f.tree.isHit(path)) << c.query;
    }
}

TEST(JSONTreeModel, FindStatusCountsHitsAndThePositionStepped) {
    Fixture f;
    f.feed(sampleDocument);
    // Results are handed straight to applySearchResult below, so no query or waiting is involved
    // and the truncated flag can be set freely.
    const std::vector<JSONTreeHit> three = {{{0}, true, false}, {{1}, true, false}, {{2}, true, false}};
    struct Case {
        std::vector<JSONTreeHit> hits;
        bool truncated;
        int steps;
        QString status;
    };
    const Case cases[] = {
        {{}, false, 0, QStringLiteral("No matches")},
        {{three[0]}, false, 0, QStringLiteral("1 match")},
        {three, false, 0, QStringLiteral("3 matches")},
        {three, false, 2, QStringLiteral("2 of 3")},
        {three, true, 0, QStringLiteral("3+ matches")},
        {three, true, 4, QStringLiteral("1 of 3+")},
    };
    for (const Case& c : cases) {
        // Stepping starts from the selection, so the one left by an earlier case must go.
        // Otherwise the last case would start on [1], left by "2 of 3", and its four steps would
        // end on 2 instead of running 1, 2, 3, 1.
        f.tree.outlineSelectionChanged(std::nullopt);
        f.tree.applySearchResult(c.hits, c.truncated);
        for (int i = 0; i < c.steps; ++i) f.tree.stepHit(false);
        EXPECT_EQ(f.tree.findStatus(), c.status);
    }
    f.tree.setQuery(QStringLiteral("price"));
    // Read before the event loop gets to run, while the search is still pending; after settling,
    // this status would be gone.
    EXPECT_TRUE(f.tree.searching());
    EXPECT_EQ(f.tree.findStatus(), QStringLiteral("Searching…"));
    f.settle();
}

TEST(JSONTreeModel, MoreMatchesThanTheCapAreCutAndFlagged) {
    Fixture f;
    // Five elements over the cap, all matching: 10005 candidates become 10000 hits, and the status
    // gains its plus sign.
    JSONValue::Elements elements(static_cast<std::size_t>(JSONTreeModel::searchMaxHits + 5), JSONValue::string("hit"));
    const JSONValue document = JSONValue::array(std::move(elements));
    f.tree.update(document, static_cast<std::int64_t>(document.nodeCount()), false);
    f.settle();
    f.tree.setQuery(QStringLiteral("hit"));
    f.settle();
    EXPECT_EQ(static_cast<std::int64_t>(f.tree.hits().size()), JSONTreeModel::searchMaxHits);
    EXPECT_TRUE(f.tree.hitsTruncated());
    EXPECT_EQ(f.tree.findStatus(), QStringLiteral("10000+ matches"));
}

// With no current hit, the selection's place in document order decides. [0,0] falls after [0] (hit
// 0) and before [0,0,0,0] (hit 1), so forward gives 1 and backward 0.
TEST(JSONTreeModel, StepHitWrapsAndStartsFromTheSelection) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.setQuery(QStringLiteral("e"));
    f.settle();
    // hits: [0] [0,0,0,0] [0,0,0,1] [0,0,1,0] [0,0,1,1] [0,1] [1,0] [2] [3]
    struct Case {
        std::optional<JSONIndexPath> selection;
        bool backward;
        std::int64_t expected;
    };
    const Case cases[] = {
        {std::nullopt, false, 0},
        {std::nullopt, true, 8},
        {JSONIndexPath{0, 0, 1, 0}, false, 3},  // on a hit: lands on it
        {JSONIndexPath{0, 0, 1, 0}, true, 2},   // the hit before it
        {JSONIndexPath{0, 0}, false, 1},        // between hits
        {JSONIndexPath{0, 0}, true, 0},
        {JSONIndexPath{2}, false, 7},
        {JSONIndexPath{3, 5}, false, 0},        // after the last: the first
        {JSONIndexPath{}, true, 8},             // before the first: the last
    };
    for (const Case& c : cases) {
        // Needed because reselecting the same path changes nothing: the third case ends on
        // [0,0,1,0], which is also the fourth's selection, so the current hit would survive. The
        // vector is copied so the argument is independent of the list being replaced.
        f.tree.applySearchResult(std::vector<JSONTreeHit>(f.tree.hits()), false);  // no current hit
        f.tree.outlineSelectionChanged(c.selection);
        f.tree.stepHit(c.backward);
        EXPECT_EQ(f.tree.currentHit(), c.expected) << ::testing::PrintToString(c.selection);
        EXPECT_EQ(f.tree.selectedPath(), f.tree.hits()[static_cast<std::size_t>(c.expected)].indexPath);
    }
    // From the last hit, forward wraps to the first; from the first, back to the last.
    f.tree.stepHit(false);
    EXPECT_EQ(f.tree.currentHit(), 0);
    f.tree.stepHit(true);
    EXPECT_EQ(f.tree.currentHit(), 8);
}

// The search covers the whole document, not just the zoom, so a hit can lie outside it. Unlike
// selectAndReveal, stepping makes no focus call.
TEST(JSONTreeModel, SteppingToAHitOutsideTheZoomLeavesItWithoutFocusingTheOutline) {
    Fixture f;
    f.feed(sampleDocument);
    f.tree.zoomInto(JSONIndexPath{0, 0});
    f.tree.setQuery(QStringLiteral("TRUE"));
    f.settle();
    f.driver.clear();
    f.tree.stepHit(false);  // [0,1]: outside [0,0]
    EXPECT_TRUE(f.tree.zoomPath().empty());
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 1}));
    EXPECT_EQ(f.driver.calls, (std::vector<std::string>{"reload", "reveal"}));
}

TEST(JSONTreeModel, OnlyTheNewestSearchIsApplied) {
    Fixture f;
    f.feed(sampleDocument);
    f.driver.clear();
    f.tree.setQuery(QStringLiteral("title"));
    f.tree.setQuery(QStringLiteral("price"));
    f.settle();
    EXPECT_EQ(f.hitPaths(), (std::vector<JSONIndexPath>{{0, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(f.driver.count("refresh"), 1);  // the first search never landed
    f.tree.setQuery(QStringLiteral("price"));  // the same query: no search
    // Checked without settling: had the repeated query started a search, the model would be
    // searching right now.
    EXPECT_FALSE(f.tree.searching());
}

TEST(JSONTreeModel, TheOutlineRepaintsOnlyWhenTheHighlightingCanHaveChanged) {
    Fixture f;
    struct Step {
        const char* query;  // nullptr: a new document instead
        int refreshes;
    };
    // The steps build on each other, since a refresh depends on the hits left by the previous step
    // as well as on the new ones. The order of the rows matters.
    const Step steps[] = {
        {nullptr, 0},     // no query: every new document searches, nothing to repaint
        {"zzz", 0},       // no hits before or after
        {"title", 1},     // hits appear
        {nullptr, 1},     // the new document's search replaces them
        {"zzz", 1},       // hits disappear: the old ones must be cleared
        {"", 0},
    };
    f.feed(sampleDocument);
    for (const Step& step : steps) {
        f.driver.clear();
        if (step.query) {
            f.tree.setQuery(QString::fromUtf8(step.query));
            f.settle();
        } else {
            f.feed(sampleDocument);
        }
        EXPECT_EQ(f.driver.count("refresh"), step.refreshes) << (step.query ? step.query : "(document)");
    }
}

TEST(JSONTreeModel, TypingInALargeDocumentWaitsButARebuildSearchesAtOnce) {
    // A typing delay no test outlasts: whatever lands came without it.
    LiveComputePool pool;
    // The pool is declared first and therefore destroyed last, so it outlives the model that uses
    // it.
    JSONTreeModel tree{pool, std::chrono::seconds(60)};
    JSONValue::Members members;
    for (int i = 0; i < 25000; ++i) members.push_back({JSONText("k" + std::to_string(i)), JSONValue::number(i)});
    const JSONValue document = JSONValue::object(std::move(members));
    const auto nodes = static_cast<std::int64_t>(document.nodeCount());
    ASSERT_GT(nodes, JSONTreeModel::searchDelayNodeCount);
    tree.update(document, nodes, false);
    // The shorter query would match eleven keys, k2499 and k24990 to k24999, the longer one
    // exactly one. The single hit found later thus shows that the newest query ran.
    tree.setQuery(QStringLiteral("k2499"));
    tree.setQuery(QStringLiteral("k24999"));
    // A search that skipped the delay would have started, run and landed.
    deliverPostedEvents();
    // The order matters: posted events first, so that a search could start, then the pool, so that
    // it could finish, then posted events again, so that its result could arrive.
    pool.waitForDone();
    deliverPostedEvents();
    EXPECT_TRUE(tree.searching());
    EXPECT_TRUE(tree.hits().empty());

    tree.update(document, nodes, false);  // a rebuild runs the query at once
    // Waits by running the event loop, but gives up long before the 60 seconds are over, so it
    // passes only if the rebuild bypassed the delay.
    QTRY_VERIFY(!tree.searching());
    ASSERT_EQ(tree.hits().size(), 1u);
    EXPECT_EQ(tree.hits()[0].indexPath, (JSONIndexPath{24999}));

    // A small document never waits.
    tree.update(parsedJSON(R"({"k24999":1})"), 2, false);
    // This is a changed query, the kind that waited above; with only two nodes it runs at once
    // despite the same 60 second delay.
    tree.setQuery(QStringLiteral("k2"));
    QTRY_VERIFY(!tree.searching());
    EXPECT_EQ(tree.hits().size(), 1u);
    pool.waitForDone();
}

// --- Copying

TEST(JSONTreeModel, CopiesPathsValuesAndKeysWithTheirNotes) {
    Fixture f;
    f.feed(sampleDocument);
    struct Case {
        JSONTreeCopyKind kind;
        JSONIndexPath path;
        JSONPathNotation notation;
        QString note;
        QString text;
    };
    // A path that leads nowhere, [7], copies as the root "$". Strings are copied without quotes,
    // containers are indented by two spaces and numbers keep their spelling, so 1e3 does not
    // become 1000. An array element's key is its index, and the root's is "$".
    const Case cases[] = {
        {JSONTreeCopyKind::path, {0, 0, 1}, JSONPathNotation::dot, QStringLiteral("Copied path"),
         QStringLiteral("$.store.book[1]")},
        {JSONTreeCopyKind::path, {0, 0, 1}, JSONPathNotation::jq, QStringLiteral("Copied path"),
         QStringLiteral(".store.book[1]")},
        {JSONTreeCopyKind::path, {7}, JSONPathNotation::normalized, QStringLiteral("Copied path"), QStringLiteral("$")},
        {JSONTreeCopyKind::value, {0, 0, 0, 0}, JSONPathNotation::dot, QStringLiteral("Copied value"),
         QStringLiteral("Café")},
        {JSONTreeCopyKind::value, {1}, JSONPathNotation::dot, QStringLiteral("Copied value"),
         QStringLiteral("[\n  \"TRUE\",\n  \"x\"\n]")},
        {JSONTreeCopyKind::value, {2}, JSONPathNotation::dot, QStringLiteral("Copied value"), QStringLiteral("1e3")},
        {JSONTreeCopyKind::key, {0, 0, 1}, JSONPathNotation::dot, QStringLiteral("Copied key"), QStringLiteral("1")},
        {JSONTreeCopyKind::key, {0, 1}, JSONPathNotation::dot, QStringLiteral("Copied key"), QStringLiteral("open")},
        {JSONTreeCopyKind::key, {}, JSONPathNotation::dot, QStringLiteral("Copied key"), QStringLiteral("$")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.tree.copy(c.kind, c.path, c.notation), c.note) << c.text.toStdString();
        // The clipboard is shared by the whole process and keeps its text between cases, so the
        // returned note is checked as well.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
    }
    // A value that is not there copies nothing and shows no note.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_TRUE(f.tree.copy(JSONTreeCopyKind::value, {9, 9}, JSONPathNotation::dot).isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// --- Driver and focus

TEST(JSONTreeModel, CallsStopWhenTheDriverIsGoneAndFindFocusCounts) {
    LiveComputePool pool;
    JSONTreeModel tree{pool, std::chrono::milliseconds(0)};
    QSignalSpy changed(&tree, &JSONTreeModel::changed);
    {
        RecordingDriver driver;
        tree.setDriver(&driver);
        EXPECT_EQ(tree.driver(), &driver);
    }
    // Nobody called setDriver(nullptr): the driver's destruction alone resets the pointer, so the
    // calls below find no driver.
    EXPECT_EQ(tree.driver(), nullptr);
    tree.update(parsedJSON("[1]"), 2, false);  // reloads nobody, and does not crash
    tree.selectAndReveal(JSONIndexPath{0});
    tree.requestFindFocus();
    tree.requestFindFocus();
    // A counter rather than a flag, so a second request in a row can still be told from the first.
    EXPECT_EQ(tree.findFocusRequest(), 2);
    // Only a lower bound, as the update and the selection may emit the signal too.
    EXPECT_GE(changed.count(), 2);
    pool.waitForDone();
}

}  // namespace
}  // namespace tinkerdesk
