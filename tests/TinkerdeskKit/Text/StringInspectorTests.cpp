/*
 * Checks the figures, scalar descriptions, grapheme rows and invisible-character handling that
 * StringInspector derives from UTF-8 text. The tests lean on the difference between user-visible
 * characters, Unicode scalars, UTF-16 units and bytes, so many inputs hold combining marks, emoji
 * or CR LF, where these counts part. The same notion of an invisible scalar appears in the
 * statistics, the scalar flag and the reveal function, so a change to that set can affect several
 * tests at once.
 */
#include "TinkerdeskKit/Text/StringInspector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

struct StatsCase {
    std::string text;
    StringStats stats;
};

TEST(StringInspectorStats, Counts) {
    // The first four numbers are characters, scalars, UTF-16 units and UTF-8 bytes, then come
    // lines, words, non-ASCII scalars and invisible scalars. The thumb with a skin tone is 1
    // character, 2 scalars, 4 units and 8 bytes. Empty text has 0 lines, but "x\n" has 2, as the
    // break opens an empty last line. In the mixed row two CR LF, one LF and two CR make 5 breaks
    // and so 6 lines, while each CR LF is one character: 8 against 10 scalars.
    const std::vector<StatsCase> cases = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, "\u2014"}},
        {"a\r\nb\nc", {5, 6, 6, 6, 3, 3, 0, 0, "Mixed (1 CRLF, 1 LF)"}},
        {"e\xCC\x81", {1, 2, 2, 3, 1, 1, 1, 0, "\u2014"}},
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {1, 2, 4, 8, 1, 1, 2, 0, "\u2014"}},
        {"x\n", {2, 2, 2, 2, 2, 1, 0, 0, "LF"}},
        {"a\r\n\r\nb\n\rc\r", {8, 10, 10, 10, 6, 3, 0, 0, "Mixed (2 CRLF, 1 LF, 2 CR)"}},
        {"a\rb", {3, 3, 3, 3, 2, 2, 0, 0, "CR"}},
        {"a\r\nb", {3, 4, 4, 4, 2, 2, 0, 0, "CRLF"}},
        // No-break and ideographic spaces separate words; a zero-width space does not.
        {"one\xC2\xA0two\xE3\x80\x80three\xE2\x80\x8B" "four\t five",
         {24, 24, 24, 29, 1, 4, 3, 3, "\u2014"}},
    };
    for (const StatsCase& c : cases) EXPECT_EQ(StringInspector::stats(c.text), c.stats) << c.text;
}

TEST(StringInspectorScalars, NamesCategoriesAndVisibility) {
    // Each row gives code point, name, category and the invisible flag. The flag doesn't follow
    // from the category: tab and NULL are both controls, yet just NULL is flagged, and U+2028
    // isn't flagged although the no-break space is. An em dash stands in where there is no name.
    const std::vector<std::pair<char32_t, ScalarInfo>> cases = {
        {0x0000, {"U+0000", "NULL", "Control", true}},
        {0x0009, {"U+0009", "CHARACTER TABULATION", "Control", false}},
        {0x007F, {"U+007F", "DELETE", "Control", true}},
        // A control without a name, an alias or an entry in the control table.
        {0x0085, {"U+0085", "\u2014", "Control", false}},
        {0x0041, {"U+0041", "LATIN CAPITAL LETTER A", "Letter, uppercase", false}},
        {0x00E9, {"U+00E9", "LATIN SMALL LETTER E WITH ACUTE", "Letter, lowercase", false}},
        {0x01C5, {"U+01C5", "LATIN CAPITAL LETTER D WITH SMALL LETTER Z WITH CARON", "Letter, titlecase", false}},
        {0x0301, {"U+0301", "COMBINING ACUTE ACCENT", "Mark, nonspacing", false}},
        {0x0037, {"U+0037", "DIGIT SEVEN", "Number, decimal", false}},
        {0x002D, {"U+002D", "HYPHEN-MINUS", "Punctuation", false}},
        {0x20AC, {"U+20AC", "EURO SIGN", "Symbol, currency", false}},
        {0x00A0, {"U+00A0", "NO-BREAK SPACE", "Separator, space", true}},
        {0x2028, {"U+2028", "LINE SEPARATOR", "Separator, line", false}},
        {0x200B, {"U+200B", "ZERO WIDTH SPACE", "Format", true}},
        {0x4E00, {"U+4E00", "CJK UNIFIED IDEOGRAPH-4E00", "Letter, other", false}},
        {0x1F600, {"U+1F600", "GRINNING FACE", "Symbol, other", false}},
        {0xE000, {"U+E000", "\u2014", "Private use", false}},
        {0x0378, {"U+0378", "\u2014", "Unassigned", false}},
        {0xFEFF, {"U+FEFF", "ZERO WIDTH NO-BREAK SPACE", "Format", true}},
    };
    for (const auto& [scalar, info] : cases) EXPECT_EQ(StringInspector::scalarInfo(scalar), info) << info.codePoint;
}

TEST(StringInspectorScalars, InvisibleSet) {
    // Many values sit on the edges of ranges, and the visible list holds their neighbours: 0x200F
    // is invisible but 0x2010 is not, 0x2065 is a visible gap between 0x2064 and 0x2066, and
    // 0xFE10 follows the last variation selector 0xFE0F. Tab, LF, CR and the plain space must stay
    // visible.
    const std::vector<char32_t> invisible = {0x00, 0x08, 0x0B, 0x0C, 0x0E, 0x1F, 0x7F, 0xA0, 0xAD, 0x34F, 0x61C,
                                             0x115F, 0x1160, 0x1680, 0x17B4, 0x17B5, 0x180E, 0x2000, 0x200F,
                                             0x202A, 0x202F, 0x205F, 0x2060, 0x2064, 0x2066, 0x206F, 0x3000,
                                             0x3164, 0xFE00, 0xFE0F, 0xFEFF, 0xFFA0, 0xFFF9, 0xFFFB};
    const std::vector<char32_t> visible = {0x09, 0x0A, 0x0D, 0x20, 0x41, 0x80, 0x2010, 0x2029, 0x2065,
                                           0x2070, 0xFE10, 0xFFFC, 0x1F600};
    // The cast lets a failure print the code point in hexadecimal; C++20 deletes stream output of
    // char32_t to a narrow stream.
    for (const char32_t c : invisible) EXPECT_TRUE(StringInspector::isInvisible(c)) << std::hex << static_cast<std::uint32_t>(c);
    for (const char32_t c : visible) EXPECT_FALSE(StringInspector::isInvisible(c)) << std::hex << static_cast<std::uint32_t>(c);
}

TEST(StringInspectorGraphemes, RowsWithOffsetsAndBytes) {
    // The second argument caps the number of rows, so two of the five characters come back.
    const std::vector<GraphemeInfo> rows = StringInspector::graphemes("h\xC3\xA9llo", 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, 1u);
    EXPECT_EQ(rows[1].character, "\xC3\xA9");
    EXPECT_EQ(rows[1].utf16Offset, 1u);
    // The hex column shows the UTF-8 bytes, although the offset beside it counts UTF-16 units.
    EXPECT_EQ(rows[1].utf8Hex, "C3 A9");
    ASSERT_EQ(rows[1].scalars.size(), 1u);
    EXPECT_EQ(rows[1].scalars[0].codePoint, "U+00E9");

    const std::vector<GraphemeInfo> emoji = StringInspector::graphemes("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx\r\n", 10);
    ASSERT_EQ(emoji.size(), 3u);
    EXPECT_EQ(emoji[0].scalars.size(), 2u);
    EXPECT_EQ(emoji[0].utf8Hex, "F0 9F 91 8D F0 9F 8F BD");
    // The emoji and its skin tone are two surrogate pairs, so x starts at unit 4 and the line
    // break at 5. CR LF forms a single row, which keeps the total at three.
    EXPECT_EQ(emoji[1].utf16Offset, 4u);
    EXPECT_EQ(emoji[2].character, "\r\n");
    EXPECT_EQ(emoji[2].utf16Offset, 5u);
    EXPECT_TRUE(StringInspector::graphemes("abc", 0).empty());
    EXPECT_TRUE(StringInspector::graphemes("", 5).empty());
}

TEST(StringInspectorInvisibles, RevealAndRemove) {
    EXPECT_EQ(StringInspector::revealInvisibles("a\xE2\x80\x8B" "b\tc\n"), "a\u27E8U+200B\u27E9b\tc\n");
    // The explicit length is needed because a std::string built from the bare literal would end at
    // the leading NUL and be empty.
    EXPECT_EQ(StringInspector::revealInvisibles(std::string("\0x", 2)), "\u27E8U+0000\u27E9x");
    EXPECT_EQ(StringInspector::removeInvisibles("a\xC2\xA0" "b\xE2\x80\xAF" "c\xEF\xBB\xBF"), "a bc");
    // Typographic and ideographic spaces become plain spaces; line breaks and tabs stay.
    EXPECT_EQ(StringInspector::removeInvisibles("1\xE2\x80\x83" "2\xE3\x80\x80" "3\t\r\n\xE1\x9A\x80\xE2\x81\x9F" "4"),
              "1 2 3\t\r\n4");
}

}  // namespace
}  // namespace tinkerdesk
