/*
 * Checks the Markdown tool's state and the pure text helpers behind its preview, with no screen
 * involved. The state tests pass inputs straight to the static compute function and read the
 * returned output, so they need no event loop and wait for nothing. The MarkdownText tests pin how
 * block counts, headings, list depths, markers, table cells and export titles turn into display
 * values, largely as tables of input and expected result. The edges matter most here: the last
 * accepted size and the first refused one, clamped levels, and missing entries.
 */
#include "Tinkerdesk/Markdown/MarkdownState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <set>
#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked while compiling, so a state that no longer meets the live tool requirements breaks the
// build instead of a test run.
static_assert(LiveTool<MarkdownState>, "the Markdown state is a live tool");

TEST(MarkdownState, StartsWithASampleOfEveryBlockKindInSplitMode) {
    // A fresh state already holds the sample as its input, yet its output is empty because no run
    // has happened. The test therefore calls compute itself on the state's inputs.
    MarkdownState state;
    EXPECT_EQ(state.mode(), MarkdownState::Mode::split);
    EXPECT_TRUE(state.output().blocks.empty());
    EXPECT_TRUE(state.output().html.empty());
    ASSERT_EQ(state.input(), MarkdownState::sample());

    const MarkdownOutput output = MarkdownState::compute(state.inputs());
    std::set<std::size_t> kinds;
    bool ticked = false, unticked = false, nested = false, sql = false, aligned = false;
    for (const MarkdownBlock& block : output.blocks) {
        // Collects the index of the alternative held by the block. Repeats collapse in the set,
        // and the exact comparison below fails both when one of the kinds 0 to 5 is missing and
        // when a further kind turns up.
        kinds.insert(block.value.index());
        if (const auto* item = block.as<MarkdownBlock::ListItem>()) {
            // The task field is an optional bool, and an empty optional equals neither true nor
            // false, so items without a checkbox set neither flag.
            ticked = ticked || item->task == true;
            unticked = unticked || item->task == false;
            // Here the negation asks whether the optional is empty, not whether the box is
            // unticked. An unticked item at depth 1 does not count as the nested plain item.
            nested = nested || (item->depth == 1 && !item->task);
        }
        // This flag and the alignment flag are assigned rather than accumulated, so the last code
        // block and the last table of the sample decide them.
        if (const auto* code = block.as<MarkdownBlock::Code>()) sql = code->language == "sql";
        if (const auto* table = block.as<MarkdownBlock::Table>())
            aligned = table->alignments ==
                      std::vector<TableAlignment>{TableAlignment::left, TableAlignment::right};
    }
    // Heading, paragraph, code, quote, list item, table.
    EXPECT_EQ(kinds, (std::set<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(ticked && unticked && nested && sql && aligned);
    EXPECT_NE(output.html.find("<strong>"), std::string::npos);
    EXPECT_NE(output.html.find("<a href=\"https://"), std::string::npos);
    EXPECT_FALSE(output.tooLargeMessage);
}

TEST(MarkdownState, ModesAndTheirTitles) {
    EXPECT_EQ(MarkdownState::rawValue(MarkdownState::Mode::preview), "Preview");
    EXPECT_EQ(MarkdownState::rawValue(MarkdownState::Mode::html), "HTML");
    EXPECT_EQ(MarkdownState::rawValue(MarkdownState::Mode::split), "Split");
    EXPECT_EQ(MarkdownState::mode("Split"), MarkdownState::Mode::split);
    // The lookup by title is exact: a different case or a trailing space gives an empty optional,
    // with no trimming or folding.
    EXPECT_FALSE(MarkdownState::mode("split"));
    EXPECT_FALSE(MarkdownState::mode("Split "));
}

TEST(MarkdownState, TheModeIsNoInput) {
    MarkdownState state;
    const MarkdownState::Inputs before = state.inputs();
    // The spy counts signals sent after its construction, so it has to exist before setMode is
    // called.
    QSignalSpy changed(&state, &MarkdownState::changed);
    state.setMode(MarkdownState::Mode::preview);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.inputs(), before) << "switching the mode never starts a run";
}

TEST(MarkdownState, OverTheLimitTheOutputIsEmptyButSaysWhy) {
    // An ASCII letter is one byte in UTF-8, so this text is exactly as long as the limit. The
    // limit itself is still accepted; one more letter is refused.
    const QString atLimit(static_cast<qsizetype>(ToolLimits::liveInputBytes), QLatin1Char('a'));
    const MarkdownOutput fits = MarkdownState::compute({atLimit});
    EXPECT_FALSE(fits.tooLargeMessage);
    // One unbroken run of letters is a single paragraph, however long it is.
    EXPECT_EQ(fits.blocks.size(), 1u);

    const MarkdownOutput over = MarkdownState::compute({atLimit + QLatin1Char('a')});
    EXPECT_TRUE(over.blocks.empty());
    EXPECT_TRUE(over.html.empty());
    // Needed before the comparison, because two empty optionals would also compare equal and hide
    // a missing message.
    ASSERT_TRUE(over.tooLargeMessage);
    EXPECT_EQ(over.tooLargeMessage, ToolLimits::tooLargeMessage(std::string(2'000'001, 'a'), ToolLimits::liveInputBytes));

    // Counted in UTF-8 bytes: 700,000 three-byte characters are over.
    const MarkdownOutput wide = MarkdownState::compute({QString(700'000, QChar(0x20AC))});
    // This text is 700,000 UTF-16 units long but 2,100,000 bytes in UTF-8, so it tells the two
    // ways of counting apart.
    EXPECT_TRUE(wide.tooLargeMessage);
    // An empty text equals a default output: no blocks, no HTML and no message.
    EXPECT_TRUE(MarkdownState::compute({QString()}) == MarkdownOutput{});
}

TEST(MarkdownText, BlocksDetailAndOverflowLine) {
    // Zero blocks give no label at all instead of "0 blocks". The noun stays plural for one block,
    // and 1234 is written without digit grouping.
    EXPECT_FALSE(MarkdownText::blocksDetail(0));
    EXPECT_EQ(MarkdownText::blocksDetail(1), QStringLiteral("1 blocks"));
    EXPECT_EQ(MarkdownText::blocksDetail(1234), QStringLiteral("1234 blocks"));
    // A null line means that no overflow line is expected. The default limit is 800 blocks and the
    // line names the rest: 837 - 800 = 37 and 11000 - 800 = 10200.
    const struct {
        std::size_t count;
        const char16_t* line;
    } cases[] = {
        {0, nullptr},
        {800, nullptr},
        {801, u"\u2026 1 more blocks (see the HTML tab)"},
        {837, u"\u2026 37 more blocks (see the HTML tab)"},
        {1000, u"\u2026 200 more blocks (see the HTML tab)"},
        {11000, u"\u2026 10200 more blocks (see the HTML tab)"},
    };
    for (const auto& c : cases) {
        if (c.line) EXPECT_EQ(MarkdownText::overflowLine(c.count), QString::fromUtf16(c.line)) << c.count;
        else EXPECT_FALSE(MarkdownText::overflowLine(c.count)) << c.count;
    }
}

TEST(MarkdownText, PreviewTextLimits) {
    EXPECT_EQ(MarkdownText::previewText("short"), "short");
    const std::string exact(MarkdownText::previewTextLimit, 'a');
    EXPECT_EQ(MarkdownText::previewText(exact).size(), exact.size());
    // A three-byte character across the limit is left out whole.
    const std::string across = std::string(MarkdownText::previewTextLimit - 1, 'a') + "\u20AC";
    // One byte is left below the limit but the euro sign needs three, so the result ends one byte
    // short of the limit rather than in broken UTF-8.
    EXPECT_EQ(MarkdownText::previewText(across), std::string(MarkdownText::previewTextLimit - 1, 'a'));
    // The second argument replaces the default limit: 10 - 4 = 6 blocks remain. A count equal to
    // the limit leaves nothing over and gives no line.
    EXPECT_EQ(MarkdownText::overflowLine(10, 4), QStringLiteral("\u2026 6 more blocks (see the HTML tab)"));
    EXPECT_FALSE(MarkdownText::overflowLine(4, 4));
    MarkdownBlock::Table table{{"ab", "c"}, {}, {{"d", "e", "ignored"}}};
    // Header and row text are added up: 2 + 1 for "ab" and "c", then 1 + 1 for "d" and "e". The
    // third cell has no header column, so its seven letters are not counted.
    EXPECT_EQ(MarkdownText::previewTextSize(MarkdownBlock(table)), 5u);
    EXPECT_EQ(MarkdownText::previewTextSize(MarkdownBlock(MarkdownBlock::Rule{})), 0u);
}

TEST(MarkdownText, HeadingIndentAndQuoteRules) {
    // Levels are clamped to 1 to 6 and the font index is the level minus one, so -3 gives 0 and 9
    // gives 5. Levels up to 2 get a space of 6 above them, deeper ones 2.
    const struct {
        int level, font, above;
    } headings[] = {{-3, 0, 6}, {0, 0, 6}, {1, 0, 6}, {2, 1, 6}, {3, 2, 2}, {4, 3, 2}, {5, 4, 2}, {6, 5, 2}, {9, 5, 2}};
    for (const auto& h : headings) {
        EXPECT_EQ(MarkdownText::headingFontIndex(h.level), h.font) << h.level;
        EXPECT_EQ(MarkdownText::headingSpaceAbove(h.level), h.above) << h.level;
    }
    // The indent is 18 per level and stops at depth 10 (180), while quote bars stop at 8. At depth
    // 9 the indent still grows to 9 * 18 = 162 but the bars stay at 8. Negative depths count as 0.
    const struct {
        int depth, indent, bars;
    } depths[] = {{-1, 0, 0}, {0, 0, 0}, {1, 18, 1}, {3, 54, 3}, {8, 144, 8}, {9, 162, 8}, {10, 180, 8}, {12, 180, 8}};
    for (const auto& d : depths) {
        EXPECT_EQ(MarkdownText::listIndent(d.depth), d.indent) << d.depth;
        EXPECT_EQ(MarkdownText::quoteBars(d.depth), d.bars) << d.depth;
    }
}

TEST(MarkdownText, Markers) {
    using K = MarkdownText::MarkerKind;
    // Checkbox markers carry no text. Numbers get a dot and ignore the depth, so 10 at depth 5 is
    // "10.". Bullets are filled at depths 0 and 2 and hollow at 1.
    const struct {
        std::optional<bool> task;
        bool ordered;
        std::int64_t number;
        int depth;
        MarkdownText::Marker marker;
    } cases[] = {
        {true, true, 3, 0, {K::checked, {}}},  // a task wins over its number
        {false, false, 0, 1, {K::unchecked, {}}},
        {std::nullopt, true, 3, 0, {K::number, QStringLiteral("3.")}},
        {std::nullopt, true, 10, 5, {K::number, QStringLiteral("10.")}},
        {std::nullopt, false, 0, 0, {K::bullet, QStringLiteral("\u2022")}},
        {std::nullopt, false, 0, 1, {K::bullet, QStringLiteral("\u25E6")}},
        {std::nullopt, false, 0, 2, {K::bullet, QStringLiteral("\u2022")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkdownText::marker(c.task, c.ordered, c.number, c.depth), c.marker) << c.number << " " << c.depth;
    EXPECT_EQ(MarkdownText::markerSymbol(K::checked), QStringLiteral("checkmark.square.fill"));
    EXPECT_EQ(MarkdownText::markerSymbol(K::unchecked), QStringLiteral("square"));
}

TEST(MarkdownText, TableColumnsAndCells) {
    using A = MarkdownText::CellAlignment;
    // One alignment for three columns: the columns past the end of the list fall back to leading
    // instead of reading out of range.
    const std::vector<TableAlignment> alignments{TableAlignment::center};
    EXPECT_EQ(MarkdownText::columnAlignment(alignments, 0), A::center);
    EXPECT_EQ(MarkdownText::columnAlignment(alignments, 1), A::leading) << "no entry";
    EXPECT_EQ(MarkdownText::columnAlignment(alignments, 2), A::leading);
    const std::vector<TableAlignment> all{TableAlignment::left, TableAlignment::right, TableAlignment::none};
    EXPECT_EQ(MarkdownText::columnAlignment(all, 0), A::leading);
    EXPECT_EQ(MarkdownText::columnAlignment(all, 1), A::trailing);
    EXPECT_EQ(MarkdownText::columnAlignment(all, 2), A::leading);

    const std::vector<std::string> shortRow{"one"};
    EXPECT_EQ(MarkdownText::cellText(shortRow, 0), "one");
    EXPECT_EQ(MarkdownText::cellText(shortRow, 2), "") << "short rows are padded";
}

TEST(MarkdownText, ExportTitle) {
    // The first heading in document order gives the title, even when a higher level follows, and
    // its inline marks stay as typed.
    EXPECT_EQ(MarkdownText::exportTitle(MarkdownTool::blocks("## Intro **now**\n\n# Later")), "Intro **now**");
    // Without a heading the title falls back to "Document"; paragraphs and list items are not used
    // for it.
    EXPECT_EQ(MarkdownText::exportTitle(MarkdownTool::blocks("just text\n\n- item")), "Document");
    EXPECT_EQ(MarkdownText::exportTitle({}), "Document");
}

}  // namespace
}  // namespace tinkerdesk
