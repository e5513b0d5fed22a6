/*
 * Checks how Markdown is cut into blocks and whether a text looks like Markdown in the first
 * place. The first test compares whole block lists. The next three call the line-level readers for
 * table cells, delimiter rows and list markers directly, where edge cases are easier to isolate.
 * The last two cover the guess, including its limits on lines read and on matching work.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;
using Block = MarkdownBlock;
using Blocks = std::vector<MarkdownBlock>;

namespace {

// These helpers turn each alternative into a Block, so the expected lists below can be written
// tersely and compared by value.
Block heading(int level, std::string text) { return Block::Heading{level, std::move(text)}; }
Block paragraph(std::string text) { return Block::Paragraph{std::move(text)}; }
Block code(std::string language, std::string text) { return Block::Code{std::move(language), std::move(text)}; }
Block quote(int depth, std::string text) { return Block::Quote{depth, std::move(text)}; }
// The task has three states: empty for no checkbox, false for an open one and true for a ticked
// one. Unordered items expect number 0.
Block item(int depth, std::string text, bool ordered = false, std::int64_t number = 0, std::optional<bool> task = {}) {
    return Block::ListItem{depth, ordered, number, task, std::move(text)};
}
Block htmlBlock(std::string text) { return Block::HTML{std::move(text)}; }
const Block rule = Block::Rule{};

}  // namespace

TEST(MarkdownBlocks, Table) {
    // Each row pairs a source with its full block list, so an extra or missing block fails as
    // well. Some limits are easy to miss: one dash under text is no heading but two are, a marker
    // takes at most nine digits, and a digit outside ASCII makes an ordered item numbered 1.
    // Indented code loses four spaces or one tab, so a line of six spaces keeps two. Too few
    // delimiter cells are padded with none, while surplus ones are kept.
    const std::pair<std::string, Blocks> cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"a\r\nb", {paragraph("a b")}},
        {"a\rb", {paragraph("a b")}},
        // hard breaks
        {"line one  \nline two", {paragraph("line one\nline two")}},
        {"line one\\\nline two", {paragraph("line one\nline two")}},
        {"ends\\", {paragraph("ends")}},
        // setext headings
        {"Title\n===", {heading(1, "Title")}},
        {"a\nb\n--", {heading(2, "a b")}},
        {"a\n-", {paragraph("a -")}},
        // ATX headings
        {"#Title", {paragraph("#Title")}},
        {"####### x", {paragraph("####### x")}},
        {"#", {heading(1, "")}},
        {"## Title ##", {heading(2, "Title")}},
        {"# C#", {heading(1, "C")}},
        {"#\tx", {paragraph("#\tx")}},
        // fences
        {"```js title\ncode\n```", {code("js title", "code")}},
        {"```\na\nb", {code("", "a\nb")}},
        {"````\na\n```\nb\n````", {code("", "a\n```\nb")}},
        {"```\na\n``` trailing", {code("", "a")}},
        {"~~~\n  kept  \n~~~", {code("", "  kept  ")}},
        // indented code
        {"    code", {code("", "code")}},
        {"    a\n\n\tb\n      \n\nc", {code("", "a\n\nb\n  "), paragraph("c")}},
        {"- a\n\n    code", {item(0, "a"), paragraph("code")}},
        {"text\n    more", {paragraph("text more")}},
        // a mixed indent of four or more columns that starts with neither
        // four spaces nor a tab is not code (it would take no line)
        {" \tx", {paragraph("x")}},
        {"   \tcode\nnext", {paragraph("code next")}},
        // rules
        {"- - -", {rule}},
        {"***", {rule}},
        {"_ _ _", {rule}},
        {"para\n***", {paragraph("para"), rule}},
        {"---", {rule}},
        {"**", {paragraph("**")}},
        // quotes
        {"> > deep", {quote(2, "deep")}},
        {"> a\n> b", {quote(1, "a b")}},
        {"> a\n>> b", {quote(1, "a"), quote(2, "b")}},
        {"> a\n>\n> b", {quote(1, "a"), quote(1, " b")}},
        {"> a\nlazy", {quote(1, "a"), paragraph("lazy")}},
        // list items
        {"- [ ] todo", {item(0, "todo", false, 0, false)}},
        {"* [x] done", {item(0, "done", false, 0, true)}},
        {"+ [X] done", {item(0, "done", false, 0, true)}},
        {"- [x]", {item(0, "[x]")}},
        {"3) three", {item(0, "three", true, 3)}},
        {"12. twelve", {item(0, "twelve", true, 12)}},
        {"1234567890. ten", {paragraph("1234567890. ten")}},
        {"\u0663. arabic", {item(0, "arabic", true, 1)}},
        {"\u00BD) half", {item(0, "half", true, 1)}},
        {"- a\n  - b", {item(0, "a"), item(1, "b")}},
        {"- a\n\t- b", {item(0, "a"), item(2, "b")}},
        {"1.5 million", {paragraph("1.5 million")}},
        {"- item\n  more", {item(0, "item more")}},
        {"- item\nmore", {item(0, "item"), paragraph("more")}},
        {"- item\n  > not a quote", {item(0, "item > not a quote")}},
        {"-", {paragraph("-")}},
        {"-x", {paragraph("-x")}},
        {"- trailing  ", {item(0, "trailing  ")}},
        // tables
        {"a | b\n--- | ---\nx | y",
         {Block::Table{{"a", "b"}, {TableAlignment::none, TableAlignment::none}, {{"x", "y"}}}}},
        {"|a|b|\n|-|", {Block::Table{{"a", "b"}, {TableAlignment::none, TableAlignment::none}, {}}}},
        {"a|b|c\n:-|:-:|-:\n1|2", {Block::Table{{"a", "b", "c"},
                                                 {TableAlignment::left, TableAlignment::center, TableAlignment::right},
                                                 {{"1", "2"}}}}},
        {"a|b\n-|-|-", {Block::Table{{"a", "b"}, {TableAlignment::none, TableAlignment::none, TableAlignment::none}, {}}}},
        {"p\na|b\n-|-\n\nq", {paragraph("p"), Block::Table{{"a", "b"}, {TableAlignment::none, TableAlignment::none}, {}},
                             paragraph("q")}},
        {"a|b\n-|-\nrow\nx|y", {Block::Table{{"a", "b"}, {TableAlignment::none, TableAlignment::none}, {}},
                               paragraph("row x|y")}},
        {"a|b\n|x|", {paragraph("a|b |x|")}},
        // HTML blocks
        {"<div>\nx\n\ny", {htmlBlock("<div>\nx"), paragraph("y")}},
        {"< div", {paragraph("< div")}},
        {"<3", {paragraph("<3")}},
        {"text\n<div>", {paragraph("text <div>")}},
        {"<!-- c -->", {htmlBlock("<!-- c -->")}},
        {"</p>", {htmlBlock("</p>")}},
    };
    for (const auto& [markdown, expected] : cases) EXPECT_EQ(MarkdownTool::blocks(markdown), expected) << markdown;
}

TEST(MarkdownBlocks, TableCells) {
    // Outer bars are dropped, so a lone bar still gives one empty cell. A bar inside a code span
    // or after a backslash doesn't split, and the backslash itself is removed, even at the end of
    // a line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {""}},
        {"|", {""}},
        {"| a | b |", {"a", "b"}},
        {"a | `x|y` | c", {"a", "`x|y`", "c"}},
        {"a \\| b", {"a | b"}},
        {"a | b \\|", {"a", "b |"}},
        {"end\\", {"end"}},
        {"||", {""}},
    };
    for (const auto& [line, cells] : cases) EXPECT_EQ(MarkdownTool::tableCells(line), cells) << line;
}

TEST(MarkdownBlocks, DelimiterAlignments) {
    using A = TableAlignment;
    EXPECT_EQ(MarkdownTool::delimiterAlignments(" :-: | :-- | --: | - "),
              (std::vector<A>{A::center, A::left, A::right, A::none}));
    // Colons alone are no delimiter, as each cell needs a dash.
    EXPECT_EQ(MarkdownTool::delimiterAlignments("::"), std::nullopt);
    // The closing bar opens no second column, but the blank cell between two bars in the next case
    // rejects the whole row.
    EXPECT_EQ(MarkdownTool::delimiterAlignments("-|"), (std::vector<A>{A::none}));
    EXPECT_EQ(MarkdownTool::delimiterAlignments("- | |"), std::nullopt);
    EXPECT_EQ(MarkdownTool::delimiterAlignments("-x-"), std::nullopt);
    EXPECT_EQ(MarkdownTool::delimiterAlignments(""), std::nullopt);
    // Every alignment must survive the trip to its raw value and back; the lookup is
    // case-sensitive, so "Left" finds nothing.
    for (const auto& row : tableAlignmentTable) EXPECT_EQ(tableAlignment(rawValue(row.value)), row.value);
    EXPECT_EQ(tableAlignment("Left"), std::nullopt);
}

TEST(MarkdownBlocks, ListMarkers) {
    using M = MarkdownTool::ListMarker;
    // The first value is the depth, at two columns a level with a tab counting as four: two spaces
    // give 1 and two tabs give 4. The extra spaces after the marker are not part of the text.
    EXPECT_EQ(MarkdownTool::listMarker("  -   spaced"), (M{1, false, 0, std::nullopt, "spaced"}));
    EXPECT_EQ(MarkdownTool::listMarker("\t\t9) x"), (M{4, true, 9, std::nullopt, "x"}));
    // Nine digits is the longest number accepted; the ten-digit one in the block table stays a
    // paragraph.
    EXPECT_EQ(MarkdownTool::listMarker("123456789. nine"), (M{0, true, 123456789, std::nullopt, "nine"}));
    // A marker needs both a space and some text after it.
    EXPECT_EQ(MarkdownTool::listMarker("1."), std::nullopt);
    EXPECT_EQ(MarkdownTool::listMarker("1.x"), std::nullopt);
    // Without a space after the brackets there is no checkbox, so they stay in the item's text.
    EXPECT_EQ(MarkdownTool::listMarker("- [ ]x"), (M{0, false, 0, std::nullopt, "[ ]x"}));
}

TEST(MarkdownBlocks, LooksLikeMarkdown) {
    // One heading is not enough, but two are, as is a heading with a task item. Headings of level
    // four don't count even three times over, and a single line never passes however much markup
    // it holds. U+2028 ends a line just as a newline does.
    const std::pair<std::string, bool> cases[] = {
        {"# Title\ntext", false},
        {"# Title\ntext\n- [ ] task", true},
        {"# Title **bold** [a](b) - [ ] x", false},  // one line
        {"#### deep\n#### deeper\n#### deepest", false},
        {"```\ncode\n```", true},
        {"see [a](b)\nand [c](d)", true},
        {"**a** **b**\n> quote\n|x|\n**c**", true},
        {"plain\ntext", false},
        {"\n\n# A\n\n\n## B\n", true},
        {"# A\r\n## B", true},
        {"# A\u2028## B", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MarkdownTool::looksLikeMarkdown(text), expected) << text;

    // Only the first 60 non-empty lines count.
    std::string late(60, '\n');
    for (int k = 0; k < 60; ++k) late += "plain\n";
    late += "# A\n# B\n";
    EXPECT_FALSE(MarkdownTool::looksLikeMarkdown(late));
}

// A line built to make the link pattern backtrack runs out of work and
// scores nothing, instead of taking time quadratic in its length; the same
// line kept short still scores.
TEST(MarkdownBlocks, LooksLikeMarkdownBoundsTheLinkTest) {
    // The heading alone is too little, as the table above shows, so the answer turns on whether
    // the link at the end is found. Each opening bracket is another place where a match can start.
    const auto text = [](std::size_t brackets) { return "# Title\n" + std::string(brackets, '[') + "]x[a](b)"; };
    EXPECT_TRUE(MarkdownTool::looksLikeMarkdown(text(20)));
    EXPECT_FALSE(MarkdownTool::looksLikeMarkdown(text(200'000)));
}
