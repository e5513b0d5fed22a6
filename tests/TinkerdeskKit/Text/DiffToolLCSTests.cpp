/*
 * Holds the line diff of DiffTool::diff, which takes a budget of table cells, to written-out
 * scripts and to a property on random texts. describe turns a line into a short string with its
 * kind and both line numbers, so one table row can spell a whole script. The random test looks up
 * the reported line numbers in the split texts and must get both sides back under three budgets.
 * The last two tests cover the counts of summary and the splitting rule of LineTool, which the
 * random test uses as its reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/DiffTool.h"
#include "TinkerdeskKit/Text/LineTool.h"

namespace tinkerdesk {
namespace {

using Kind = DiffLine::Kind;
// No product of line counts in these tests comes near this value, so the budget does not rule out
// the table.
constexpr std::int64_t unlimited = std::numeric_limits<std::int64_t>::max();

// One line as "<kind><old>/<new> text", e.g. "-2/ b", "=1/1 a", "+/3 c".
std::string describe(const DiffLine& line) {
    std::string out(1, line.kind == Kind::same ? '=' : line.kind == Kind::added ? '+' : '-');
    if (line.oldLine) out += std::to_string(*line.oldLine);
    out += '/';
    if (line.newLine) out += std::to_string(*line.newLine);
    out += ' ';
    out += line.text;
    return out;
}

std::vector<std::string> described(const std::vector<DiffLine>& lines) {
    std::vector<std::string> out;
    for (const DiffLine& line : lines) out.push_back(describe(line));
    return out;
}

struct DiffCase {
    std::string oldText;
    std::string newText;
    bool ignoreWhitespace;
    std::int64_t maxCells;
    std::vector<std::string> lines;
};

TEST(DiffToolDiff, LinesOfEachKind) {
    // The four-line pairs show what the budget is measured against. "a b c d" and "a c b d" share
    // a line at either end, which leaves 2 × 2 = 4 cells for the middle. A budget of 4 therefore
    // finds the shared c, while 3 gives the middle up and lists it as two removals followed by two
    // additions.
    const std::vector<DiffCase> cases = {
        {"", "", false, unlimited, {}},
        {"", "x\ny", false, unlimited, {"+/1 x", "+/2 y"}},
        {"x\ny\n", "", false, unlimited, {"-1/ x", "-2/ y"}},
        // A final line break opens no line.
        {"a\nb\n", "a\nb", false, unlimited, {"=1/1 a", "=2/2 b"}},
        {"a\nb", "a\nb", false, 0, {"=1/1 a", "=2/2 b"}},
        // On a tie the removal comes first.
        {"a\nb\nc", "a\nx\nc", false, unlimited, {"=1/1 a", "-2/ b", "+/2 x", "=3/3 c"}},
        {"a\nb\nc\nd", "a\nc\nb\nd", false, 0, {"=1/1 a", "-2/ b", "-3/ c", "+/2 c", "+/3 b", "=4/4 d"}},
        {"a\nb\nc\nd", "a\nc\nb\nd", false, unlimited, {"=1/1 a", "-2/ b", "=3/2 c", "+/3 b", "=4/4 d"}},
        // The table is built only while a × b stays within maxCells.
        {"a\nb\nc\nd", "a\nc\nb\nd", false, 4, {"=1/1 a", "-2/ b", "=3/2 c", "+/3 b", "=4/4 d"}},
        {"a\nb\nc\nd", "a\nc\nb\nd", false, 3, {"=1/1 a", "-2/ b", "-3/ c", "+/2 c", "+/3 b", "=4/4 d"}},
        {"a\nb\nc\nd", "a\nc\nb\nd", false, -1, {"=1/1 a", "-2/ b", "-3/ c", "+/2 c", "+/3 b", "=4/4 d"}},
        // The suffix never reaches into the prefix.
        {"a\na", "a\na\na", false, unlimited, {"=1/1 a", "=2/2 a", "+/3 a"}},
        {"x\ny\nx\ny", "x\ny", false, unlimited, {"=1/1 x", "=2/2 y", "-3/ x", "-4/ y"}},
        {"p\n1\n2\n3\ns", "p\n3\n1\n2\ns", false, unlimited,
         {"=1/1 p", "+/2 3", "=2/3 1", "=3/4 2", "-4/ 3", "=5/5 s"}},
        // A same line shows the new text's form of it.
        {"  a\tb ", "a b", true, unlimited, {"=1/1 a b"}},
        {"a b", "  a\tb ", true, unlimited, {"=1/1   a\tb "}},
        {"  a\tb ", "a b", false, unlimited, {"-1/   a\tb ", "+/1 a b"}},
        // Only spaces and tabs are blanks.
        {"a\u00A0b", "a b", true, unlimited, {"-1/ a\u00A0b", "+/1 a b"}},
        // Line breaks of every kind compare equal.
        {"a\r\nb\r\n", "a\rb\r", false, unlimited, {"=1/1 a", "=2/2 b"}},
        {"a\nb", "a\r\nb", false, 0, {"=1/1 a", "=2/2 b"}},
        // Canonically equivalent lines are the same line.
        {"caf\u00E9", "cafe\u0301", false, unlimited, {"=1/1 cafe\u0301"}},
        // Bytes that are not UTF-8 are not all one replacement character.
        {"\xFF", "\xFE", false, unlimited, {"-1/ \xFF", "+/1 \xFE"}},
        {"\xFF", "\xFF", false, unlimited, {"=1/1 \xFF"}},
    };
    for (const DiffCase& c : cases) {
        const std::vector<DiffLine> lines = DiffTool::diff(c.oldText, c.newText, c.ignoreWhitespace, c.maxCells);
        EXPECT_EQ(described(lines), c.lines) << c.oldText << " | " << c.newText << " | " << c.maxCells;
        // Ids count from 0 in output order. The highlights and the mark for a final line without a
        // break stay unset in what diff returns here.
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].id, static_cast<int>(k));
            EXPECT_FALSE(lines[k].segments.has_value());
            EXPECT_FALSE(lines[k].noNewlineAtEnd);
        }
    }
}

// Whatever the budget, the same and removed lines spell the old text and the
// same and added lines the new one.
TEST(DiffToolDiff, EveryBudgetRebuildsBothTexts) {
    // The fixed seed gives the same pairs on each run. With three letters to choose from, lines
    // repeat often, which makes ties and several possible matches common.
    SeededGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        std::string oldText;
        std::string newText;
        for (std::string* text : {&oldText, &newText}) {
            const auto count = RandomPick::index(12, random);
            for (std::int64_t k = 0; k < count; ++k) {
                *text += static_cast<char>('a' + RandomPick::index(3, random));
                *text += '\n';
            }
        }
        const std::vector<std::string_view> oldLines = LineTool::lines(oldText);
        const std::vector<std::string_view> newLines = LineTool::lines(newText);
        // A budget of 0 rules the table out whenever both middles hold lines, 10 allows small
        // middles such as 2 × 5, and the last one allows them all.
        for (const std::int64_t maxCells : {std::int64_t{0}, std::int64_t{10}, unlimited}) {
            std::vector<std::string_view> rebuiltOld;
            std::vector<std::string_view> rebuiltNew;
            for (const DiffLine& line : DiffTool::diff(oldText, newText, false, maxCells)) {
                // The text is fetched by line number and not taken from line.text, so the numbers
                // themselves are under test. They count from 1, hence the subtraction, and at()
                // throws on one outside the text. A line that is not an addition must carry an old
                // number, or the dereference is undefined.
                if (line.kind != Kind::added)
                    rebuiltOld.push_back(oldLines.at(static_cast<std::size_t>(*line.oldLine - 1)));
                if (line.kind != Kind::removed)
                    rebuiltNew.push_back(newLines.at(static_cast<std::size_t>(*line.newLine - 1)));
            }
            ASSERT_EQ(rebuiltOld, oldLines) << oldText << " | " << newText;
            ASSERT_EQ(rebuiltNew, newLines) << oldText << " | " << newText;
        }
    }
}

TEST(DiffToolSummary, CountsByKind) {
    EXPECT_EQ(DiffTool::summary({}), (DiffSummary{0, 0, 0}));
    // The shared a and d are the 2 unchanged lines; b and c are removed, x and y added.
    EXPECT_EQ(DiffTool::summary(DiffTool::diff("a\nb\nc\nd", "a\nx\ny\nd", false, unlimited)), (DiffSummary{2, 2, 2}));
}

TEST(LineToolLines, TheDiffsLineRule) {
    using Views = std::vector<std::string_view>;
    EXPECT_EQ(LineTool::lines("a\nb"), (Views{"a", "b"}));
    EXPECT_EQ(LineTool::lines("a\nb\n"), (Views{"a", "b"}));
    // The second break ends an empty line, but being the final one it opens no further line.
    EXPECT_EQ(LineTool::lines("a\n\n"), (Views{"a", ""}));
    // CR followed by CR LF is two breaks, not three, so there are two empty lines.
    EXPECT_EQ(LineTool::lines("\r\r\n"), (Views{"", ""}));
}

}  // namespace
}  // namespace tinkerdesk
