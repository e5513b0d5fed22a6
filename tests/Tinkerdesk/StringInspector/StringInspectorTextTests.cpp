/*
 * Checks the wording and flags the inspector's views show, as plain functions over the engine's
 * results and without a widget. Texts go through StringInspector first, for rows or for counts,
 * and the helpers then turn those into glyphs, cells, tooltips and tints. A change in how the
 * engine splits or counts text can therefore fail here too.
 */
#include "Tinkerdesk/StringInspector/StringInspectorText.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

namespace Text = StringInspectorText;

// The rows of a text, as the engine gives them.
std::vector<GraphemeInfo> rows(const char* utf8) { return StringInspector::graphemes(utf8, 100); }

// Visible characters show as themselves, while space, tab and line breaks get symbols of their
// own. Other invisibles share the dotted circle, and so does an emoji sequence, because its joiner
// is invisible.
TEST(StringInspectorText, DisplayGlyphs) {
    const struct {
        const char* text;
        const char* glyph;
    } cases[] = {
        {"a", "a"},
        {"\u00E9", "\u00E9"},
        {" ", "\u2420"},
        {"\t", "\u21E5"},
        {"\n", "\u23CE"},
        {"\r\n", "\u23CE"},
        {"\r", "\r"},                    // a lone carriage return shows as itself
        {"\u200B", "\u25CC"},            // zero-width space
        {"\u00A0", "\u25CC"},            // no-break space
        {"\u202E", "\u25CC"},            // a bidirectional override
        {"\x01", "\u25CC"},              // a control character
        {"\U0001F469\u200D\U0001F4BB", "\u25CC"},  // joined by an invisible joiner
        {"\U0001F600", "\U0001F600"},
    };
    for (const auto& c : cases) {
        const std::vector<GraphemeInfo> found = rows(c.text);
        // Each case must be a single character for found[0] to stand for all of it; CR LF counts
        // as one.
        ASSERT_EQ(found.size(), 1U) << c.text;
        EXPECT_EQ(Text::displayGlyph(found[0]), QString::fromUtf8(c.glyph)) << c.text;
    }
}

// The function sees only the number of rows. At 2,000 it says "first 2000", even for a text of
// exactly that length, since the list stops there.
TEST(StringInspectorText, GraphemesDetail) {
    const struct {
        std::size_t count;
        const char* detail;
    } cases[] = {{0, "0"}, {1, "1"}, {1999, "1999"}, {2000, "first 2000"}};
    for (const auto& c : cases) EXPECT_EQ(Text::graphemesDetail(c.count), QString::fromUtf8(c.detail)) << c.count;
}

// Cells 7 and 8 are the two that can be highlighted: invisibles when there are any, line endings
// only when kinds are mixed. A text with CR alone is uniform and stays plain, and a text without
// line breaks shows a dash.
TEST(StringInspectorText, StatCellsAndTheirHighlights) {
    const struct {
        const char* text;
        const char* invisible;
        bool invisibleHighlighted;
        const char* endings;
        bool endingsHighlighted;
    } cases[] = {
        {"one line", "0", false, "\u2014", false},
        {"a\r\nb\r\nc", "0", false, "CRLF", false},
        {"a\u200Bb", "1", true, "\u2014", false},
        {"a\r\nb\nc\r\nd", "0", false, "Mixed (2 CRLF, 1 LF)", true},
        {"a\rb\rc", "0", false, "CR", false},
    };
    for (const auto& c : cases) {
        const std::vector<Text::StatCell> cells = Text::statCells(StringInspector::stats(c.text));
        // Stops the test before cells 7 and 8 are indexed, and fixes the order of cells the
        // screen's tests rely on.
        ASSERT_EQ(cells.size(), 9U);
        EXPECT_EQ(cells[7].label, QStringLiteral("Invisible"));
        EXPECT_EQ(cells[7].value, QString::fromUtf8(c.invisible)) << c.text;
        EXPECT_EQ(cells[7].highlighted, c.invisibleHighlighted) << c.text;
        EXPECT_EQ(cells[8].label, QStringLiteral("Line endings"));
        EXPECT_EQ(cells[8].value, QString::fromUtf8(c.endings)) << c.text;
        EXPECT_EQ(cells[8].highlighted, c.endingsHighlighted) << c.text;
        // The seven plain counts must stay unhighlighted whatever the text holds.
        for (std::size_t k = 0; k < 7; ++k) EXPECT_FALSE(cells[k].highlighted) << k;
    }
    // "a", CR LF, "b": 3 characters, 4 scalars, 2 lines.
    const std::vector<Text::StatCell> cells = Text::statCells(StringInspector::stats("a\r\nb"));
    const QStringList labels = {QStringLiteral("Characters"), QStringLiteral("Scalars"), QStringLiteral("UTF-16"),
                                QStringLiteral("UTF-8 bytes"), QStringLiteral("Lines"), QStringLiteral("Words"),
                                QStringLiteral("Non-ASCII")};
    // CR LF is one character but two scalars, two UTF-16 units and two bytes, hence 3 beside three
    // 4s.
    const QStringList values = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")};
    for (int k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(cells[static_cast<std::size_t>(k)].label, labels[k]);
        EXPECT_EQ(cells[static_cast<std::size_t>(k)].value, values[k]) << labels[k].toStdString();
    }
}

TEST(StringInspectorText, RowColumnsAndToolTip) {
    // Two characters: an emoji of three scalars, then a precomposed é that takes two UTF-8 bytes.
    const std::vector<GraphemeInfo> found = rows("\U0001F469\u200D\U0001F4BB\u00E9");
    ASSERT_EQ(found.size(), 2U);
    const GraphemeInfo& emoji = found[0];
    EXPECT_EQ(Text::codePoints(emoji), QStringLiteral("U+1F469 U+200D U+1F4BB"));
    EXPECT_EQ(Text::names(emoji), QStringLiteral("WOMAN + ZERO WIDTH JOINER + PERSONAL COMPUTER"));
    const GraphemeInfo& e = found[1];
    // The flag tells whether the table shows its UTF-8 column. With the column the tooltip leaves
    // the bytes out; without it they are added as a last line.
    EXPECT_EQ(Text::nameToolTip(e, true), QString::fromUtf8("U+00E9 LATIN SMALL LETTER E WITH ACUTE \u2014 Letter, lowercase"));
    EXPECT_EQ(Text::nameToolTip(e, false),
              QString::fromUtf8("U+00E9 LATIN SMALL LETTER E WITH ACUTE \u2014 Letter, lowercase\nUTF-8: C3 A9"));
    // Three scalars give three lines, so two line breaks and none at the end.
    EXPECT_EQ(Text::nameToolTip(emoji, true).count(QLatin1Char('\n')), 2) << "one line per scalar";
}

TEST(StringInspectorText, RowTints) {
    // a b (zero-width space) c d: even rows plain, odd rows striped, the invisible one orange whatever its place.
    const std::vector<GraphemeInfo> found = rows("ab\u200Bcd");
    ASSERT_EQ(found.size(), 5U);
    // The third row has id 2 and would be plain by its place; being invisible wins over the
    // striping, and the rows after it keep their own parity.
    const Text::RowTint expected[] = {Text::RowTint::none, Text::RowTint::zebra, Text::RowTint::invisible,
                                      Text::RowTint::zebra, Text::RowTint::none};
    for (std::size_t k = 0; k < found.size(); ++k) EXPECT_EQ(Text::rowTint(found[k]), expected[k]) << k;
}

TEST(StringInspectorText, RemoveNeedsAnInvisibleAndUTF8NeedsTheWidth) {
    EXPECT_FALSE(Text::removeEnabled(InspectorOutput::empty()));
    // The rows are left empty here: the answer depends on the invisible count alone.
    EXPECT_FALSE(Text::removeEnabled({StringInspector::stats("abc"), {}}));
    EXPECT_TRUE(Text::removeEnabled({StringInspector::stats("a\u00A0b"), {}}));
    // The width is inclusive: 579 is too narrow for the column and 580 is enough.
    EXPECT_FALSE(Text::showsUTF8(579));
    EXPECT_TRUE(Text::showsUTF8(580));
}

}  // namespace
}  // namespace tinkerdesk
