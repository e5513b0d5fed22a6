/*
 * Exercises DiffTool::compare on whole texts, looking at lines, rows, hunks, segments and the
 * answers for oversized or cancelled input, and then the splitting and display steps by
 * themselves. Many tests go through run, whose poll never asks to stop, and print the result as
 * short strings to hold against a table. checkInvariants ties the lines, rows and hunks of one
 * result together for fixed, random and large inputs. For the random and long inputs the expected
 * value comes from a plainer way: Myers over all the lines, a split byte by byte, or each side
 * split alone.
 */
#include "TinkerdeskKit/Text/DiffTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/Myers.h"

namespace tinkerdesk {
namespace {

using Kind = DiffLine::Kind;

// The three flags ignore blanks, case and line endings, in this order; the named options in
// LinesRowsAndHunks turn them on one at a time.
const DiffOptions plain{false, false, false, DiffGranularity::character};

// Some callers pass temporary strings and read the result afterwards, so this relies on compare
// keeping the texts that the raw lines view. compareViews leaves that duty to its caller.
DiffResult run(std::string_view oldText, std::string_view newText, const DiffOptions& options = plain) {
    return DiffTool::compare(oldText, newText, options, [] { return false; });
}

// One line as "<kind><old>/<new> text", e.g. "-2/ b", "=1/1 a", "+/3 c".
std::string describe(const DiffLine& line) {
    std::string out(1, line.kind == Kind::same ? '=' : line.kind == Kind::added ? '+' : '-');
    if (line.oldLine) out += std::to_string(*line.oldLine);
    out += '/';
    if (line.newLine) out += std::to_string(*line.newLine);
    out += ' ';
    out += line.text;
    if (line.noNewlineAtEnd) out += " [no newline]";
    return out;
}

std::vector<std::string> described(const DiffResult& result) {
    std::vector<std::string> out;
    for (const DiffLine& line : result.lines) out.push_back(describe(line));
    return out;
}

std::string rowText(const DiffSideRow& row) {
    return (row.left ? std::to_string(*row.left) : "-") + "|" + (row.right ? std::to_string(*row.right) : "-");
}

std::vector<std::string> rowTexts(const DiffResult& result) {
    std::vector<std::string> out;
    for (const DiffSideRow& row : result.rows) out.push_back(rowText(row));
    return out;
}

// What every computed result promises, whatever the input.
void checkInvariants(const DiffResult& r) {
    // The three counts must add up to the number of lines, so a line of any kind is counted once.
    EXPECT_EQ(r.summary.added + r.summary.removed + r.summary.unchanged, static_cast<int>(r.lines.size()));
    for (std::size_t k = 0; k < r.lines.size(); ++k) EXPECT_EQ(r.lines[k].id, static_cast<int>(k));
    for (std::size_t k = 0; k < r.rows.size(); ++k) EXPECT_EQ(r.rows[k].id, static_cast<int>(k));
    std::vector<int> seen(r.lines.size(), 0);
    for (const DiffSideRow& row : r.rows) {
        if (row.left) ++seen[static_cast<std::size_t>(*row.left)];
        // An unchanged line has the same index on both sides of its row. Without the comparison a
        // row such as "0|0" would count its line twice and fail the check below.
        if (row.right && row.right != row.left) ++seen[static_cast<std::size_t>(*row.right)];
    }
    for (const int n : seen) EXPECT_EQ(n, 1) << "every line sits in exactly one row";
    // Hunks are half-open ranges of lines in ascending order. One may begin where the previous one
    // ended, but they must not overlap or be empty.
    int previousEnd = 0;
    for (const DiffHunk& hunk : r.hunks) {
        EXPECT_GE(hunk.lines.lowerBound, previousEnd);
        EXPECT_LT(hunk.lines.lowerBound, hunk.lines.upperBound);
        previousEnd = hunk.lines.upperBound;
        // Counts the filled sides in the hunk's rows. Since a line sits in exactly one row and the
        // indexes must lie within the hunk's line range, an equal count means that the rows hold
        // just the lines of that range. For lines {1, 3} and rows {1, 2}, the single row "1|2"
        // gives 2.
        int changedLines = 0;
        for (int row = hunk.rows.lowerBound; row < hunk.rows.upperBound; ++row) {
            const DiffSideRow& side = r.rows[static_cast<std::size_t>(row)];
            for (const std::optional<int>& index : {side.left, side.right}) {
                if (!index) continue;
                ++changedLines;
                EXPECT_GE(*index, hunk.lines.lowerBound);
                EXPECT_LT(*index, hunk.lines.upperBound);
                // An unchanged line ends a hunk, so none may appear among its rows.
                EXPECT_NE(r.lines[static_cast<std::size_t>(*index)].kind, Kind::same);
            }
        }
        EXPECT_EQ(changedLines, hunk.lines.count());
    }
}

TEST(DiffToolCompare, EmptyTextsAreIdentical) {
    const DiffResult r = run("", "");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.isIdentical());
    EXPECT_TRUE(r.oldEndsWithNewline);
    EXPECT_TRUE(r.newEndsWithNewline);
    EXPECT_EQ(r.error, std::nullopt);
    EXPECT_EQ(r.summary, (DiffSummary{0, 0, 0}));
}

// Two ways of counting meet here: the numbers inside `lines` are line numbers from 1, while `rows`
// holds indexes into the list of lines, from 0.
struct LinesCase {
    std::string oldText, newText;
    DiffOptions options;
    std::vector<std::string> lines;
    std::vector<std::string> rows;
    int hunks;
};

TEST(DiffToolCompare, LinesRowsAndHunks) {
    const DiffOptions ignoreEndings{false, false, true, DiffGranularity::character};
    const DiffOptions ignoreBlanks{true, false, false, DiffGranularity::character};
    const DiffOptions ignoreCase{false, true, false, DiffGranularity::character};
    // Within a hunk, removals are paired with additions in order. For "x y z" and "x q r z" the
    // removed y (index 1) stands beside q (index 2) as "1|2", and r has no partner and becomes
    // "-|3". In the last case the unchanged c lies between two changes, which makes two hunks.
    const std::vector<LinesCase> cases = {
        {"a\nb\n", "a\nb\n", plain, {"=1/1 a", "=2/2 b"}, {"0|0", "1|1"}, 0},
        {"a\nb", "a\nb\n", plain, {"=1/1 a", "-2/ b [no newline]", "+/2 b"}, {"0|0", "1|2"}, 1},
        {"a\r\nb\r\n", "a\nb\n", plain,
         {"-1/ a\xE2\x90\x8D", "-2/ b\xE2\x90\x8D", "+/1 a", "+/2 b"}, {"0|2", "1|3"}, 1},
        {"a\r\nb\r\n", "a\nb\n", ignoreEndings, {"=1/1 a", "=2/2 b"}, {"0|0", "1|1"}, 0},
        {"a\rb\rc", "a\rc", plain, {"=1/1 a", "-2/ b", "=3/2 c [no newline]"}, {"0|0", "1|-", "2|2"}, 1},
        {"a  b", " a b ", ignoreBlanks, {"=1/1  a b  [no newline]"}, {"0|0"}, 0},
        {"Hello", "hello", ignoreCase, {"=1/1 hello [no newline]"}, {"0|0"}, 0},
        {" \t \n", "\n", ignoreBlanks, {"=1/1 "}, {"0|0"}, 0},
        {"x\ny\nz", "x\nq\nr\nz", plain,
         {"=1/1 x", "-2/ y", "+/2 q", "+/3 r", "=3/4 z [no newline]"}, {"0|0", "1|2", "-|3", "4|4"}, 1},
        {"", "x\n", plain, {"+/1 x"}, {"-|0"}, 1},
        {"\n\n", "\n", plain, {"=1/1 ", "-2/ "}, {"0|0", "1|-"}, 1},
        {"a\nb\nc\nd\n", "a\nB\nc\nD\n", plain,
         {"=1/1 a", "-2/ b", "+/2 B", "=3/3 c", "-4/ d", "+/4 D"}, {"0|0", "1|2", "3|3", "4|5"}, 2},
    };
    for (const LinesCase& c : cases) {
        const DiffResult r = run(c.oldText, c.newText, c.options);
        EXPECT_EQ(described(r), c.lines) << c.oldText;
        EXPECT_EQ(rowTexts(r), c.rows) << c.oldText;
        EXPECT_EQ(static_cast<int>(r.hunks.size()), c.hunks) << c.oldText;
        EXPECT_FALSE(r.approximate);
        checkInvariants(r);
    }
}

TEST(DiffToolCompare, FinalLineWithoutBreakPairsWithTheSameTextWithOne) {
    const DiffResult r = run("a\nb", "a\nb\n");
    ASSERT_EQ(r.hunks.size(), 1u);
    EXPECT_EQ(r.hunks[0], (DiffHunk{{1, 3}, {1, 2}}));
    EXPECT_FALSE(r.oldEndsWithNewline);
    EXPECT_TRUE(r.newEndsWithNewline);
    EXPECT_EQ(r.summary, (DiffSummary{1, 1, 1}));
}

// A NUL inside the text cannot make a final line without a break match a
// line with one.
TEST(DiffToolCompare, UnterminatedFinalLineNeverMatchesATerminatedOne) {
    using namespace std::string_literals;
    // The s suffix is needed because a plain literal turned into a string_view would stop at the
    // NUL and lose the line break after it.
    const DiffResult r = run("a\0\n"s, "a"s);
    EXPECT_EQ(r.summary, (DiffSummary{1, 1, 0}));
    EXPECT_EQ(r.unifiedDiff("", "", 3), "--- original\n+++ changed\n@@ -1,1 +1,1 @@\n-a\0\n+a\n\\ No newline at end of file\n"s);

    // Two final lines that both lack a break do match, so the break takes part in the comparison
    // without setting such lines apart from each other.
    const DiffResult both = run("x\na"s, "y\na"s);
    EXPECT_EQ(described(both), (std::vector<std::string>{"-1/ x", "+/1 y", "=2/2 a [no newline]"}));
}

TEST(DiffToolCompare, CarriageReturnsShownUnlessIgnored) {
    const DiffResult shown = run("a\r\n", "b\r\n");
    // The same texts are compared under two settings. What changes is the flag and the text shown
    // for a line; the raw line has its CR in both results.
    EXPECT_TRUE(shown.showsCarriageReturns);
    EXPECT_EQ(shown.oldLines, (std::vector<std::string_view>{"a\r"}));
    const DiffResult hidden = run("a\r\n", "b\r\n", DiffOptions{false, false, true, DiffGranularity::character});
    EXPECT_FALSE(hidden.showsCarriageReturns);
    EXPECT_EQ(described(hidden), (std::vector<std::string>{"-1/ a", "+/1 b"}));
    EXPECT_EQ(hidden.oldLines, (std::vector<std::string_view>{"a\r"}));  // raw lines keep it
}

TEST(DiffToolCompare, EachSideShowsItsOwnTextOfAnUnchangedLine) {
    // With blanks ignored the two texts become one unchanged line, which carries the new side's
    // spelling. For the old side, text therefore has to go back to the raw old line to find "a
    // b".
    const DiffResult r = run("a  b", " a b ", DiffOptions{true, false, false, DiffGranularity::character});
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.text(r.lines[0], true), "a  b");
    EXPECT_EQ(r.text(r.lines[0], false), " a b ");

    const DiffResult crlf = run("x\r\n", "x\n", DiffOptions{false, false, true, DiffGranularity::character});
    ASSERT_EQ(crlf.lines.size(), 1u);
    // The raw old line still ends in CR, but this result hides carriage returns, so the text
    // handed out has none.
    EXPECT_EQ(crlf.text(crlf.lines[0], true), "x");

    // This line has no old number, and its new number 7 lies beyond the single line of the result.
    // In both cases text falls back on what the line itself holds instead of looking a raw line
    // up.
    DiffLine stray{0, Kind::added, "own text", std::nullopt, 7, std::nullopt, false};
    EXPECT_EQ(r.text(stray, false), "own text");
    EXPECT_EQ(r.text(stray, true), "own text");
}

TEST(DiffToolCompare, PairedRowsCarryIntraLineSegments) {
    const DiffResult r = run("let total = 1;\nkeep\n", "let count = 1;\nkeep\n",
                             DiffOptions{false, false, false, DiffGranularity::word});
    ASSERT_EQ(r.lines.size(), 3u);
    // Neighbouring tokens with the same flag are joined: the blank, the equals sign and the rest
    // after the changed word come out as one segment.
    const std::vector<DiffSegment> oldSegments = {{"let ", false}, {"total", true}, {" = 1;", false}};
    const std::vector<DiffSegment> newSegments = {{"let ", false}, {"count", true}, {" = 1;", false}};
    EXPECT_EQ(r.lines[0].segments, oldSegments);
    EXPECT_EQ(r.lines[1].segments, newSegments);
    EXPECT_EQ(r.lines[2].segments, std::nullopt);

    // Lines with too little in common, and unpaired lines, get none.
    const DiffResult apart = run("abc\n", "xyz\nmore\n");
    for (const DiffLine& line : apart.lines) EXPECT_EQ(line.segments, std::nullopt);
}

// A line's segments sit behind a pointer of their own: a copied or assigned
// result must hold equal segments of its own that outlive the original, and
// clearing one line's must leave the other copies' alone.
TEST(DiffToolCompare, CopiedResultsKeepTheirOwnSegments) {
    // The optional allows the source to be destroyed by reset while its copies live on. If they
    // shared its segments, the checks after that would read freed memory.
    std::optional<DiffResult> original =
        run("let total = 1;\n", "let count = 1;\n", DiffOptions{false, false, false, DiffGranularity::word});
    ASSERT_TRUE(original->lines[0].segments);
    const DiffResult copy = *original;
    // Starts out empty and is filled by assignment, which is separate code from the copy
    // construction of `copy`.
    DiffResult assigned;
    assigned = copy;
    original.reset();
    const std::vector<DiffSegment> expected = {{"let ", false}, {"total", true}, {" = 1;", false}};
    EXPECT_EQ(copy.lines[0].segments, expected);
    EXPECT_EQ(assigned.lines[0].segments, expected);
    // The two results hold segments of their own, so equality has to compare what the segments
    // contain and not where they are stored.
    EXPECT_EQ(copy, assigned);

    DiffLine line = copy.lines[0];
    line.segments = std::nullopt;
    EXPECT_EQ(line.segments, std::nullopt);
    // Nothing but the segments was changed, so this shows that they take part in the comparison of
    // lines.
    EXPECT_NE(line, copy.lines[0]);
    EXPECT_EQ(copy.lines[0].segments, expected);
}

TEST(DiffToolCompare, OversizedInputGivesTheSizeMessage) {
    // One byte above the limit, which the message still gives as 10 MB. The last check of this
    // test takes exactly 10,000,000 bytes and gets no error.
    const std::string big(10'000'001, 'x');
    const std::string bigger(12'000'000, 'y');
    // The cases hold views, so the large strings are not copied into the table; `big` and `bigger`
    // are declared first and outlive it.
    struct Case {
        std::string_view oldText, newText;
        std::string message;
    };
    const std::vector<Case> cases = {
        {big, "small", "Input is 10 MB \xE2\x80\x94 the limit for Text Diff is 10 MB."},
        {big, bigger, "Input is 10 MB \xE2\x80\x94 the limit for Text Diff is 10 MB."},  // the old side is checked first
        {"small", bigger, "Input is 12 MB \xE2\x80\x94 the limit for Text Diff is 10 MB."},
    };
    for (const Case& c : cases) {
        // Apart from the message, a refused input must equal the empty result, without any lines
        // or counts left from the texts.
        DiffResult expected = DiffResult::empty();
        expected.error = c.message;
        EXPECT_EQ(run(c.oldText, c.newText), expected);
    }
    EXPECT_EQ(run(std::string(10'000'000, 'x'), "").error, std::nullopt);
}

// Comparing texts the caller keeps gives the same result as comparing kept
// copies, with the raw lines viewing the caller's own bytes.
TEST(DiffToolCompare, ViewsOfKeptTextsCompareAsCopies) {
    const DiffOptions ignoreEndings{false, false, true, DiffGranularity::character};
    const DiffOptions words{false, true, false, DiffGranularity::word};
    struct Case {
        std::string oldText, newText;
        DiffOptions options;
    };
    const std::vector<Case> cases = {
        {"", "", plain},
        {"a\nb\nc\n", "a\nB\nc", plain},
        {"one\r\ntwo\r\n", "one\ntwo\r\nthree", plain},
        {"one\r\ntwo\r\n", "one\ntwo\r\nthree", ignoreEndings},
        {"Some words here\nend", "some Words there\nend\n", words},
        {std::string(10'000'001, 'x'), "small", plain},
    };
    for (const Case& c : cases) {
        const DiffResult viewed = DiffTool::compareViews(c.oldText, c.newText, c.options, {});
        EXPECT_EQ(viewed, run(c.oldText, c.newText, c.options)) << c.oldText;
        // A line that viewed a copy would lie outside these bounds. The texts belong to the case,
        // which outlives the result viewing them.
        for (const std::string_view line : viewed.oldLines)
            EXPECT_TRUE(line.data() >= c.oldText.data() && line.data() + line.size() <= c.oldText.data() + c.oldText.size());
        for (const std::string_view line : viewed.newLines)
            EXPECT_TRUE(line.data() >= c.newText.data() && line.data() + line.size() <= c.newText.data() + c.newText.size());
    }
}

// Leaving the highlights out changes nothing else: the same lines, rows,
// hunks and counts, with no segments on any line.
TEST(DiffToolCompare, OmittedHighlightsLeaveTheRestOfTheResult) {
    const DiffOptions words{false, false, false, DiffGranularity::word};
    struct Case {
        std::string oldText, newText;
        DiffOptions options;
    };
    const std::vector<Case> cases = {
        {"let total = 1;\nsame\n", "let count = 1;\nsame\n", words},
        {"abcdef\nx\nghijkl", "abcxef\ny\nghijkz\nmore\n", plain},
        {"one\ntwo\n", "one\ntwo\n", plain},
    };
    for (const Case& c : cases) {
        const DiffResult omitted = DiffTool::compareViews(c.oldText, c.newText, c.options, {},
                                                          DiffTool::IntraLineHighlights::omitted);
        DiffResult expected = run(c.oldText, c.newText, c.options);
        // Wiping the segments of the full result leaves everything else in place, so a single
        // comparison covers all the other members.
        for (DiffLine& line : expected.lines) line.segments = std::nullopt;
        EXPECT_EQ(omitted, expected) << c.oldText;
        checkInvariants(omitted);
    }
    // The highlights are there to be left out in the first two cases.
    EXPECT_TRUE(run(cases[0].oldText, cases[0].newText, words).lines[0].segments.has_value());
    EXPECT_TRUE(run(cases[1].oldText, cases[1].newText).lines[0].segments.has_value());
}

// Texts sharing long runs of lines at the start and the end are compared
// from the lines between; the script must be the one the search of all the
// lines gives, whatever the middle holds: nothing on one side, a few lines,
// many lines whose shared ones keep their order, or repeated and moved ones.
TEST(DiffToolCompare, CommonStartAndEndGiveTheScriptOfAllLines) {
    SeededGenerator random(20261231);
    const auto pick = [&random](std::uint64_t count) { return static_cast<int>(RandomPick::index(count, random)); };
    for (int round = 0; round < 300; ++round) {
        std::string oldText, newText;
        std::vector<std::string> oldLines, newLines;
        const auto both = [&](const std::string& line) {
            oldLines.push_back(line);
            newLines.push_back(line);
        };
        // At least 40 shared lines stand at either end, put into both lists by `both`, with the
        // middle between them.
        const int ends = 40 + pick(300);
        // Even rounds draw from five texts, so the shared ends are full of repeats and a line can
        // match in many places. Odd rounds draw from 100,000, where repeats are rare.
        for (int k = 0; k < ends; ++k) both("start " + std::to_string(pick(round % 2 == 0 ? 5 : 100'000)));
        // Four texts make the middle repeat itself, while a thousand leave most of its lines
        // distinct.
        const int vocabulary = round % 3 == 0 ? 4 : 1000;
        const int middle = pick(round % 4 == 0 ? 8 : 150);
        for (int k = 0; k < middle; ++k) {
            const std::string line = "middle " + std::to_string(pick(static_cast<std::uint64_t>(vocabulary)));
            // The roll decides where the line goes: 0 puts it on the new side alone and 2 on the
            // old side alone. With 1 the old side gets a text of its own in its place, with 3 the
            // new side does. The two remaining values put it on both sides.
            const int roll = pick(6);
            if (roll != 0) oldLines.push_back(roll == 1 ? "only old " + std::to_string(k) : line);
            if (roll != 2) newLines.push_back(roll == 3 ? "only new " + std::to_string(k) : line);
        }
        // Swapping two lines of the new middle makes moved lines. This has to happen before the
        // shared end is added, or back() would name a line of that end.
        if (round % 5 == 4 && middle > 2) std::swap(newLines[static_cast<std::size_t>(ends)], newLines.back());
        for (int k = 0; k < ends; ++k) both("end " + std::to_string(pick(round % 2 == 0 ? 5 : 100'000)));
        for (const std::string& line : oldLines) oldText += line + "\n";
        for (const std::string& line : newLines) newText += line + "\n";

        // One table numbers both sides, so equal lines get equal ids wherever they stand.
        std::map<std::string, std::int32_t> table;
        const auto ids = [&table](const std::vector<std::string>& lines) {
            std::vector<std::int32_t> out;
            // table.size() is read before the insertion: a new line gets the next free id, and for
            // a known line the offered number is dropped and the stored one returned.
            for (const std::string& line : lines) out.push_back(table.try_emplace(line, static_cast<std::int32_t>(table.size())).first->second);
            return out;
        };
        const std::vector<std::int32_t> oldIds = ids(oldLines);
        // The reference searches all the lines, shared ends included. Its script and its
        // approximate flag must both agree with what compare reports; the flag is read further
        // down, once run has finished.
        Myers myers(oldIds, ids(newLines), DiffTool::lineWorkBudget, nullptr);
        std::string expected;
        for (const Myers::Op op : myers.run()) expected += op == Myers::Op::equal ? '=' : op == Myers::Op::remove ? '-' : '+';

        const DiffResult r = run(oldText, newText);
        std::string kinds;
        for (const DiffLine& line : r.lines) kinds += line.kind == Kind::same ? '=' : line.kind == Kind::removed ? '-' : '+';
        ASSERT_EQ(kinds, expected) << "round " << round;
        ASSERT_EQ(r.approximate, myers.approximate()) << "round " << round;
        checkInvariants(r);
    }
}

TEST(DiffToolCompare, CancellationGivesTheEmptyResult) {
    EXPECT_EQ(DiffTool::compare("a\nb\n", "a\nc\n", plain, [] { return true; }), DiffResult::empty());
    // Even equal texts give the empty result when the poll says stop from the beginning.
    EXPECT_EQ(DiffTool::compare("same\n", "same\n", plain, [] { return true; }), DiffResult::empty());

    // Seen only at the paired rows, after the search has finished.
    int polls = 0;
    // The poll answers no three times and stops at the fourth call. The test depends on compare
    // asking at least that often for this pair, so a change in where it polls may call for another
    // number here.
    const auto late = [&polls] { return ++polls > 3; };
    EXPECT_EQ(DiffTool::compare("a\nb\n", "c\nd\n", plain, late), DiffResult::empty());
}

TEST(DiffToolCompare, DisjointTextsAreReplacedWholeAndExactly) {
    std::string oldText, newText;
    for (int k = 0; k < 10'000; ++k) {
        oldText += "old " + std::to_string(k) + "\n";
        newText += "new " + std::to_string(k) + "\n";
    }
    const DiffResult r = run(oldText, newText);
    // There are 20,000 changes and no shared line, yet the result must be exact and not an
    // approximation. Each removal is paired with an addition, which gives 10,000 rows in one hunk.
    EXPECT_FALSE(r.approximate);
    EXPECT_EQ(r.summary, (DiffSummary{10'000, 10'000, 0}));
    ASSERT_EQ(r.hunks.size(), 1u);
    EXPECT_EQ(r.rows.size(), 10'000u);
    checkInvariants(r);
}

TEST(DiffToolSplitLines, SeparatorsAndFinalBreaks) {
    struct Case {
        std::string text;
        std::vector<std::string_view> lines;
        bool endsWithNewline;
    };
    // Splitting at LF leaves the CR of a CR LF on its line, as in "a\r". A CR separates lines when
    // the text holds no LF at all, and the final flag then refers to CR.
    const std::vector<Case> cases = {
        {"", {}, true},
        {"a", {"a"}, false},
        {"a\n", {"a"}, true},
        {"a\n\n", {"a", ""}, true},
        {"\n", {""}, true},
        {"a\r\nb", {"a\r", "b"}, false},
        {"a\rb\r", {"a", "b"}, true},
        {"a\rb\nc", {"a\rb", "c"}, false},  // LF wins when present
    };
    for (const Case& c : cases) {
        const DiffTool::SplitLines split = DiffTool::splitLines(c.text);
        EXPECT_EQ(split.lines, c.lines) << c.text;
        EXPECT_EQ(split.endsWithNewline, c.endsWithNewline) << c.text;
    }
}

// Texts long enough to be scanned many bytes at a time, with separators on
// and around every boundary of such a step, blocks dense with them, pieces
// of several thousand bytes and tails shorter than a step, against a split
// one byte at a time.
TEST(DiffToolSplitLines, LongTextsSplitAsByteByByte) {
    // The reference split. It is told the separator, whereas splitLines finds it by itself, so the
    // texts below hold no second kind of break. After a final separator `start` equals the size
    // and no empty line is added.
    const auto plainSplit = [](const std::string& text, char separator) {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != separator) continue;
            lines.push_back(std::string_view(text).substr(start, i - start));
            start = i + 1;
        }
        if (start < text.size()) lines.push_back(std::string_view(text).substr(start));
        return lines;
    };
    const auto check = [&plainSplit](const std::string& text, char separator, std::size_t caseNumber) {
        const DiffTool::SplitLines split = DiffTool::splitLines(text);
        EXPECT_EQ(split.lines, plainSplit(text, separator)) << "case " << caseNumber;
        // back() needs a text that is not empty; the lengths below start at 1.
        EXPECT_EQ(split.endsWithNewline, text.back() == separator) << "case " << caseNumber;
    };
    // Stands in for the text in a failure message and runs on through all the loops, so a number
    // names one case.
    std::size_t caseNumber = 0;
    for (const char separator : {'\n', '\r'}) {
        for (std::size_t length = 1; length < 200; ++length) {
            for (const std::size_t step : {1u, 2u, 3u, 7u, 15u, 16u, 17u, 63u, 64u, 65u}) {
                std::string text(length, 'x');
                // The first separator sits at step - 1, so a line and its break take `step` bytes
                // together: 16 puts them at 15, 31 and 47. A step of 1 gives nothing but
                // separators, and one longer than the text gives none.
                for (std::size_t i = step - 1; i < length; i += step) text[i] = separator;
                check(text, separator, caseNumber++);
            }
        }
        // Several pieces' worth, separators at pseudo-random gaps from 1 to 150.
        std::uint32_t state = 40;
        for (const std::size_t length : {4095u, 4096u, 4097u, 9000u, 20'000u}) {
            std::string text(length, 'y');
            for (std::size_t i = 0; i < length;) {
                state = state * 1'664'525u + 1'013'904'223u;
                i += 1 + (state >> 8) % 150;
                // The last gap may jump past the end, so the position is checked before writing.
                if (i < length) text[i] = separator;
            }
            check(text, separator, caseNumber++);
        }
        // Nothing but separators: every byte of every piece ends a line.
        check(std::string(9000, separator), separator, caseNumber++);
    }
}

// Both sides split together must be each side split alone, view for view
// (the same places in the same texts), and the lines counted as shared at
// either end must be equal.
void checkSplitBoth(const std::string& oldText, const std::string& newText, const std::string& label) {
    const DiffTool::SplitPair pair = DiffTool::splitBoth(oldText, newText);
    // Comparing string_views with == looks at the bytes alone. Here the addresses must agree too,
    // so a view of an equal line elsewhere in the text does not pass.
    const auto sameViews = [](const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].data() != b[k].data() || a[k].size() != b[k].size()) return false;
        return true;
    };
    const DiffTool::SplitLines oldAlone = DiffTool::splitLines(oldText);
    const DiffTool::SplitLines newAlone = DiffTool::splitLines(newText);
    EXPECT_TRUE(sameViews(pair.oldSplit.lines, oldAlone.lines)) << label;
    EXPECT_TRUE(sameViews(pair.newSplit.lines, newAlone.lines)) << label;
    EXPECT_EQ(pair.oldSplit.endsWithNewline, oldAlone.endsWithNewline) << label;
    EXPECT_EQ(pair.newSplit.endsWithNewline, newAlone.endsWithNewline) << label;
    const std::size_t oldCount = oldAlone.lines.size();
    const std::size_t newCount = newAlone.lines.size();
    // A line must not be counted both at the start and at the end. For "a b" and "a b b" both
    // lines of the shorter side could match from either direction, yet the sum may not exceed 2.
    // The loops below use these counts to form indexes, so a failure ends the helper here.
    ASSERT_LE(pair.sharedStart + pair.sharedEnd, std::min(oldCount, newCount)) << label;
    // These loops show that the lines counted as shared are equal, not that all equal ones were
    // counted. OneEditLeavesTheOtherLinesShared checks the exact numbers.
    for (std::size_t k = 0; k < pair.sharedStart; ++k) EXPECT_EQ(oldAlone.lines[k], newAlone.lines[k]) << label;
    for (std::size_t k = 1; k <= pair.sharedEnd; ++k)
        EXPECT_EQ(oldAlone.lines[oldCount - k], newAlone.lines[newCount - k]) << label;
}

TEST(DiffToolSplitBoth, SplitsEachSideAsAlone) {
    struct Case {
        std::string oldText;
        std::string newText;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"", "a\n"},
        {"a\n", ""},
        {"a\nb\nc\n", "a\nb\nc\n"},
        {"a\nb\n", "a\nX\n"},
        {"x\ny\nz\n", "y\nz\n"},            // the new side shorter
        {"y\nz\n", "x\ny\nz\n"},            // and longer
        {"a\nb", "c\nb"},                    // no final break on either side
        {"a\nb\n", "a\nb"},                  // on one side only
        {"a\nb", "a\nb\n"},
        {"a\nb\n", "a\nb\nb\n"},            // the common start and end would overlap
        {"a\nb", "a\rb"},                    // split at different separators
        {"a\rb\r", "a\rc\r"},              // both at CR
        {"a\nb\rc", "a\nb\rd"},            // the middle holds a CR, the text splits at LF
        {"a\r\nb\r\n", "a\r\nc\r\n"},
        {"\n\n\n", "\n\n"},
    };
    for (const Case& c : cases) checkSplitBoth(c.oldText, c.newText, c.oldText + " | " + c.newText);
}

// One edit in a long text: all lines but the edited one are found shared,
// wherever the edit falls against the steps of the byte comparison.
TEST(DiffToolSplitBoth, OneEditLeavesTheOtherLinesShared) {
    std::string oldText;
    // The number makes each line distinct, so lines cannot match by chance. The padding on every
    // seventh line varies the lengths and keeps the breaks from falling at regular distances.
    for (int k = 0; k < 1000; ++k) oldText += "line " + std::to_string(k) + (k % 7 == 0 ? " padding\n" : "\n");
    const DiffTool::SplitLines oldSplit = DiffTool::splitLines(oldText);
    for (const std::size_t edited : {0u, 1u, 499u, 500u, 998u, 999u}) {
        for (const std::string_view replacement : {"x", "", "line 500 but longer than before"}) {
            std::string newText;
            for (std::size_t k = 0; k < oldSplit.lines.size(); ++k) {
                newText += k == edited ? replacement : oldSplit.lines[k];
                newText += '\n';
            }
            const std::string label = std::to_string(edited) + " " + std::string(replacement);
            checkSplitBoth(oldText, newText, label);
            const DiffTool::SplitPair pair = DiffTool::splitBoth(oldText, newText);
            EXPECT_EQ(pair.sharedStart, edited) << label;
            // For an edit at 499 there are 499 lines before it and 999 - 499 = 500 after it, which
            // with the edited one make 1000.
            EXPECT_EQ(pair.sharedEnd, 999 - edited) << label;
        }
    }
}

// Random pairs from a few letters, LF and CR, the new side an edit or a few
// of the old one or unrelated, of lengths around the comparison's steps.
TEST(DiffToolSplitBoth, RandomPairsSplitAsAlone) {
    std::uint32_t state = 42;
    const auto next = [&state](std::uint32_t bound) {
        state = state * 1'664'525u + 1'013'904'223u;
        return (state >> 8) % bound;
    };
    // LF is listed twice, so two draws in five are LF and one is CR. Texts that happen to hold no
    // LF are split at CR.
    constexpr std::string_view alphabet = "ab\n\n\r";
    const auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string oldText = randomText(next(300));
        std::string newText = oldText;
        if (round % 10 == 0) {
            newText = randomText(next(300));
        } else {
            for (std::uint32_t edits = 1 + next(3); edits > 0; --edits) {
                // The position may equal the length, which lets an edit add text at the very end.
                const std::size_t at = newText.empty() ? 0 : next(static_cast<std::uint32_t>(newText.size() + 1));
                // Cuts the removal down to what is left after `at`: with one byte left, a draw of
                // 3 removes 1.
                const std::size_t removed = std::min<std::size_t>(next(4), newText.size() - at);
                newText.replace(at, removed, randomText(next(4)));
            }
        }
        checkSplitBoth(oldText, newText, "round " + std::to_string(round));
    }
}

TEST(DiffToolDisplay, FinalCarriageReturn) {
    // With true a final CR is replaced by a visible sign, with false it is dropped. A CR inside
    // the line stays as it is.
    EXPECT_EQ(DiffTool::display("a\r", true), "a\xE2\x90\x8D");
    EXPECT_EQ(DiffTool::display("a\r", false), "a");
    EXPECT_EQ(DiffTool::display("a\rb", true), "a\rb");
    EXPECT_EQ(DiffTool::display("", true), "");
}

TEST(DiffOptions, EqualityAndHash) {
    const DiffOptions a{true, false, true, DiffGranularity::word};
    DiffOptions b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<DiffOptions>{}(a), std::hash<DiffOptions>{}(b));
    b.granularity = DiffGranularity::character;
    EXPECT_NE(a, b);
    // Unequal values may share a hash in general. This pair differs in granularity alone, so the
    // check shows that granularity goes into the hash.
    EXPECT_NE(std::hash<DiffOptions>{}(a), std::hash<DiffOptions>{}(b));
}

}  // namespace
}  // namespace tinkerdesk
