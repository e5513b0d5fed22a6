// The find bar's search: every match, left to right and not overlapping,
// with or without case, across slices, stopped on request; and the runner
// that drops superseded searches.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <atomic>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Editor/EditorFindSearch.h"

namespace tinkerdesk {
namespace {

using Starts = std::vector<qsizetype>;

// Checks the search in two layers. EditorFindSearch is called directly, with texts short enough to
// count by hand or sized in multiples of sliceUnits so that matches land on known slice edges;
// expected values are offsets in UTF-16 units. EditorFindRunner is then driven through its
// finished signal, whose result carries the generation number given to start(). Pooled searches
// need the event loop to run before their result can be seen.
TEST(EditorFindSearch, FindsEveryMatchLeftToRightWithoutOverlap) {
    struct Case {
        const char* text;
        const char* query;
        bool caseSensitive;
        Starts starts;
    };
    // After a match the search resumes at its end: "aa" in "aaa" gives only 0, since a single
    // letter is left from offset 2. An empty query gives no matches rather than one at each
    // position.
    const Case cases[] = {
        {"one two one", "one", true, {0, 8}},
        {"aaaa", "aa", true, {0, 2}},
        {"aaa", "aa", true, {0}},
        {"Alpha ALPHA alpha", "alpha", false, {0, 6, 12}},
        {"Alpha ALPHA alpha", "alpha", true, {12}},
        {"Alpha ALPHA alpha", "Alpha", true, {0}},
        // Line breaks are units like any other: a query may span them.
        {"end\nstart\nend", "d\ns", true, {2}},
        {"abc", "", true, {}},
        {"", "a", true, {}},
        {"ab", "abc", true, {}},
        {"abc", "abc", true, {0}},
        {"x", "y", false, {}},
    };
    for (const Case& c : cases) {
        const EditorFindQuery query{QString::fromUtf8(c.query), c.caseSensitive};
        EXPECT_EQ(EditorFindSearch::findAll(QString::fromUtf8(c.text), query), c.starts)
            << c.text << " / " << c.query << " / " << c.caseSensitive;
    }
}

TEST(EditorFindSearch, CaseFoldingCoversLettersBeyondASCII) {
    // Offsets count UTF-16 units, not UTF-8 bytes: Ä and Ω take one unit each, so the five-letter
    // words start at 0, 6, 12, 18 and 24.
    const QString text = QStringLiteral("Ärger ärger ÄRGER Ωmega ωMEGA");
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("ärger"), false}), (Starts{0, 6, 12}));
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("ωmega"), false}), (Starts{18, 24}));
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("ωmega"), true}), Starts{});
}

TEST(EditorFindSearch, MatchesAcrossSliceEdgesAreFoundOnce) {
    // A match straddling each slice boundary, one ending exactly on it and
    // one starting right after it.
    const qsizetype slice = EditorFindSearch::sliceUnits;
    QString text(3 * slice, QLatin1Char('.'));
    // The match at slice - 2 has two units before the edge and four after it, the next two touch
    // at 2 * slice, and the last one ends with the text.
    const Starts expected{slice - 2, 2 * slice - 6, 2 * slice, 3 * slice - 6};
    // Six units replace six, so the other offsets stay put.
    for (qsizetype start : expected) text.replace(start, 6, QStringLiteral("needle"));
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("needle"), true}), expected);
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("NEEDLE"), false}), expected);
    // A run of the query's own letters across a boundary still does not
    // overlap.
    QString runs(2 * slice, QLatin1Char('a'));
    const Starts all = EditorFindSearch::findAll(runs, {QStringLiteral("aaa"), true});
    ASSERT_EQ(static_cast<qsizetype>(all.size()), 2 * slice / 3);
    for (std::size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i] - all[i - 1], 3);
}

TEST(EditorFindSearch, KeepsAtMostTheLimitAndSaysMoreExist) {
    const QString text = QStringLiteral("ab ab ab ab");
    bool truncated = false;
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("ab"), true}, 3, {}, &truncated), (Starts{0, 3, 6}));
    EXPECT_TRUE(truncated);
    // Exactly as many matches as the limit is not truncation, and the flag left true by the call
    // above must be set back to false.
    EXPECT_EQ(EditorFindSearch::findAll(text, {QStringLiteral("ab"), true}, 4, {}, &truncated).size(), 4u);
    EXPECT_FALSE(truncated);
}

TEST(EditorFindSearch, StopsBetweenSlicesOnceCancelled) {
    const QString text(4 * EditorFindSearch::sliceUnits, QLatin1Char('a'));
    int checks = 0;
    // The callback answers false once and then true, so one slice is searched, and its matches are
    // kept.
    const Starts found = EditorFindSearch::findAll(text, {QStringLiteral("aaaa"), true},
                                                   EditorFindSearch::maximumMatches, [&checks] { return ++checks > 1; });
    // The first slice only.
    EXPECT_EQ(static_cast<qsizetype>(found.size()), EditorFindSearch::sliceUnits / 4);
    // Asked once before the slice that ran and once more to stop.
    EXPECT_EQ(checks, 2);
}

TEST(EditorFindSearch, StepsForwardAndBackFromAPosition) {
    const QString text = QStringLiteral("cat Cat cat");
    const EditorFindQuery exact{QStringLiteral("cat"), true};
    struct Case {
        bool forward;
        qsizetype from;
        qsizetype expected;
    };
    // Forward accepts a match starting at the position itself, backward does not: from 8 it steps
    // to 0. Neither wraps round, so running out gives -1. Positions outside the text act like its
    // nearest end, as -5 and 99 show.
    const Case cases[] = {{true, 0, 0}, {true, 1, 8}, {true, 9, -1}, {true, -5, 0}, {true, 99, -1},
                          {false, 11, 8}, {false, 8, 0}, {false, 0, -1}, {false, 99, 8}};
    for (const Case& c : cases) {
        const qsizetype got = c.forward ? EditorFindSearch::findForward(text, exact, c.from)
                                        : EditorFindSearch::findBackward(text, exact, c.from);
        EXPECT_EQ(got, c.expected) << c.forward << " from " << c.from;
    }
    EXPECT_EQ(EditorFindSearch::findForward(text, {QStringLiteral("cat"), false}, 1), 4);
    EXPECT_EQ(EditorFindSearch::findBackward(text, {QString(), false}, 5), -1);
    EXPECT_EQ(EditorFindSearch::findBackward(QStringLiteral("ab"), {QStringLiteral("abc"), true}, 2), -1);
}

TEST(EditorFindRunner, AnswersShortTextsAtOnceAndLongOnesFromThePool) {
    EditorFindRunner runner;
    QSignalSpy finished(&runner, &EditorFindRunner::finished);
    runner.start({QStringLiteral("a b a"), 7}, {QStringLiteral("a"), true});
    // No event loop has run yet, so the signal must have come from within start().
    ASSERT_EQ(finished.count(), 1);
    auto result = finished.takeFirst().at(0).value<EditorFindResult>();
    EXPECT_EQ(result.generation, 7u);
    EXPECT_EQ(result.starts, (Starts{0, 4}));
    EXPECT_FALSE(runner.isSearching());

    // Ten units over the limit, the search goes to the pool and start() returns before the answer
    // is there.
    QString text(EditorFindSearch::synchronousLimit + 10, QLatin1Char('.'));
    text.replace(text.size() - 3, 3, QStringLiteral("end"));
    runner.start({text, 8}, {QStringLiteral("END"), false});
    EXPECT_TRUE(runner.isSearching());
    ASSERT_TRUE(finished.wait(5000));
    result = finished.takeFirst().at(0).value<EditorFindResult>();
    EXPECT_EQ(result.generation, 8u);
    EXPECT_EQ(result.starts, Starts{text.size() - 3});
    EXPECT_FALSE(runner.isSearching());
}

TEST(EditorFindRunner, ASupersededSearchNeverArrives) {
    EditorFindRunner runner;
    QSignalSpy finished(&runner, &EditorFindRunner::finished);
    const QString text(8 * EditorFindSearch::sliceUnits, QLatin1Char('x'));
    runner.start({text, 1}, {QStringLiteral("x"), true});
    runner.start({text, 2}, {QStringLiteral("xx"), true});
    ASSERT_TRUE(finished.wait(10000));
    // The wait above ends at the first signal. Draining the pool and then the posted events gives
    // a late result of generation 1 its chance to arrive, so a count of one shows that it was
    // dropped.
    EditorFindSearch::pool().waitForDone();
    deliverPostedEvents();
    ASSERT_EQ(finished.count(), 1);
    const auto result = finished.takeFirst().at(0).value<EditorFindResult>();
    EXPECT_EQ(result.generation, 2u);
    EXPECT_EQ(result.query.text, QStringLiteral("xx"));
    // A cancelled search delivers nothing at all.
    runner.start({text, 3}, {QStringLiteral("x"), true});
    runner.cancel();
    // Without this draining, a count of zero would only show that nothing had arrived yet.
    EditorFindSearch::pool().waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(finished.count(), 0);
}

}  // namespace
}  // namespace tinkerdesk
