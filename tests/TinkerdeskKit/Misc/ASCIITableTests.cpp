/*
 * Checks two reference tables: the 128 ASCII codes with their notations, and Unicode characters
 * with their blocks. The ASCII tests read the fixed row list, filter it and export chosen rows as
 * text. The Unicode tests describe single characters, list the contents of blocks and search by
 * code, literal character or name, with a result limit and a callback that can stop the search.
 */
#include "TinkerdeskKit/Misc/ASCIITable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// Reduces rows to their codes in the order found, so the filter tests check the order of the
// matches as well.
std::vector<int> codes(const std::vector<ASCIITableRow>& rows) {
    std::vector<int> out;
    for (const ASCIITableRow& r : rows) out.push_back(r.code);
    return out;
}

TEST(ASCIITable, RowsHoldEveryNotation) {
    const std::vector<ASCIITableRow>& rows = ASCIITable::rows();
    // Rows are indexed by their code from here on, so a wrong size has to end the test.
    ASSERT_EQ(rows.size(), 128u);
    EXPECT_EQ(rows[0], (ASCIITableRow{0, "NUL", true, "Null", "0x00", "000", "00000000", "&#0;", "\\0", "^@"}));
    EXPECT_EQ(rows[27].escape, "\\e");
    // The caret letter is the code with bit 64 flipped: 27 gives 91, the left bracket, 31 gives
    // 95, the underscore, and 127 gives 63, the question mark.
    EXPECT_EQ(rows[27].caret, "^[");
    EXPECT_EQ(rows[127], (ASCIITableRow{127, "DEL", true, "Delete", "0x7F", "177", "01111111", "&#127;", "\\x7F", "^?"}));
    EXPECT_EQ(rows[32], (ASCIITableRow{32, "SP", false, "Space", "0x20", "040", "00100000", "&#32;", " ", ""}));
    // The ampersand has a named entity; the letter A below falls back to its decimal form.
    EXPECT_EQ(rows[38].html, "&amp;");
    EXPECT_EQ(rows[65].html, "&#65;");
    EXPECT_EQ(rows[65].escape, "A");
    EXPECT_EQ(rows[65].name, "Latin Capital Letter A");
    EXPECT_EQ(rows[92].escape, "\\\\");
    EXPECT_EQ(rows[92].name, "Reverse Solidus");
    EXPECT_EQ(rows[33].name, "Exclamation Mark");
    EXPECT_EQ(rows[1].escape, "\\x01");
    EXPECT_EQ(rows[31].caret, "^_");
}

TEST(ASCIITable, FiltersByAnyNotation) {
    // The query 41 finds decimal 41 and hex 0x41, which is 65, but not 33, whose octal form is
    // 041. A single letter is matched exactly, case included, while longer queries ignore case.
    // The query tab also finds 11 through its name.
    const std::vector<std::pair<std::string_view, std::vector<int>>> rows = {
        {"41", {41, 65}}, {"a", {97}},     {"A", {65}},     {"lf", {10}},    {"tab", {9, 11}}, {"0X41", {65}},
        {"7f", {127}},    {"\\n", {10}},   {"^[", {27}},    {"nul", {0}},    {"del", {127}},   {"letter a", {65, 97}},
    };
    for (const auto& [query, expected] : rows) EXPECT_EQ(codes(ASCIITable::filter(query)), expected) << query;
    // A blank query filters nothing out.
    EXPECT_EQ(ASCIITable::filter(" \t ").size(), 128u);
}

TEST(ASCIITable, ExportsTabSeparatedRows) {
    const auto& rows = ASCIITable::rows();
    // The header line comes first, and the last row has no line break after it.
    EXPECT_EQ(ASCIITable::tsv({rows[65], rows[66]}),
              "Dec\tHex\tOct\tBinary\tChar\tHTML\tEscape\tName\n"
              "65\t0x41\t101\t01000001\tA\t&#65;\tA\tLatin Capital Letter A\n"
              "66\t0x42\t102\t01000010\tB\t&#66;\tB\tLatin Capital Letter B");
}

TEST(ASCIITable, DescribesUnicodeCharacters) {
    const UnicodeCharRow acute = *ASCIITable::charRow(0x301);
    // A combining mark is shown on a dotted circle, since it has no base of its own to sit on.
    EXPECT_EQ(acute.glyph, "\u25CC\u0301");
    EXPECT_EQ(acute.block, "Combining Diacritical Marks");
    EXPECT_EQ(acute.name, "Combining Acute Accent");
    const UnicodeCharRow nbsp = *ASCIITable::charRow(0xA0);
    // A no-break space would be invisible, so a visible symbol for space stands in its place.
    EXPECT_EQ(nbsp.glyph, "\u2420");
    EXPECT_EQ(nbsp.html, "&nbsp;");
    const UnicodeCharRow grin = *ASCIITable::charRow(0x1F600);
    // For the surrogate pair, 0x1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D
    // and its lower ten, 0x200, give DE00.
    EXPECT_EQ(grin, (UnicodeCharRow{0x1F600, "\U0001F600", "Grinning Face", "U+1F600", "F0 9F 98 80", "D83D DE00",
                                    "&#x1F600;", "\\u{1F600}", "\\uD83D\\uDE00", "Emoticons"}));
    const UnicodeCharRow e = *ASCIITable::charRow(0xE9);
    EXPECT_EQ(e.name, "Latin Small Letter E With Acute");
    EXPECT_EQ(e.codePoint, "U+00E9");
    EXPECT_EQ(e.utf8, "C3 A9");
    EXPECT_EQ(e.html, "&#xE9;");
    EXPECT_EQ(e.js, "\\u00E9");
    // Surrogates and values past 0x10FFFF are not characters and have no row, so check the result
    // before reading it when the code is not known to be valid.
    EXPECT_FALSE(ASCIITable::charRow(0xD800));
    EXPECT_FALSE(ASCIITable::charRow(0x110000));
    const UnicodeCharRow pua = *ASCIITable::charRow(0xE000);
    EXPECT_EQ(pua.name, "<Private Use>");
    EXPECT_EQ(pua.glyph, "");
    EXPECT_EQ(pua.block, "Private Use Area");
    EXPECT_EQ(ASCIITable::charRow(0x7)->name, "<Control>");
    EXPECT_EQ(ASCIITable::charRow(0x0700)->block, "");  // Syriac lies outside the list
}

TEST(ASCIITable, BlocksAndTheirCharacters) {
    ASSERT_EQ(ASCIITable::blocks().size(), 61u);
    EXPECT_EQ(ASCIITable::blocks().back().name, "Symbols and Pictographs Extended-A");
    EXPECT_EQ(ASCIITable::block(0x20AC)->name, "Currency Symbols");
    // The second argument caps the count: the first block has 128 characters, and a cap of 10 cuts
    // it short.
    EXPECT_EQ(ASCIITable::characters(ASCIITable::blocks()[0], 4096).size(), 128u);
    EXPECT_EQ(ASCIITable::characters(ASCIITable::blocks()[0], 10).size(), 10u);
    // A block whose first code lies above its last gives an empty list.
    EXPECT_TRUE(ASCIITable::characters(UnicodeBlockInfo{"Backwards", 0x50, 0x40}, 10).empty());
    std::vector<std::string_view> arrows;
    for (const UnicodeBlockInfo& b : ASCIITable::searchBlocks("arrows")) arrows.push_back(b.name);
    EXPECT_EQ(arrows, (std::vector<std::string_view>{"Arrows", "Supplemental Arrows-A", "Supplemental Arrows-B",
                                                     "Miscellaneous Symbols and Arrows", "Supplemental Arrows-C"}));
    EXPECT_EQ(ASCIITable::searchBlocks("  ").size(), 61u);
}

TEST(ASCIITable, SearchesByCodePointCharacterOrName) {
    // The search asks this callback whether to stop; false lets it run to the end.
    const auto never = [] { return false; };
    const auto scalars = [](const std::vector<UnicodeCharRow>& rows) {
        std::vector<char32_t> out;
        for (const UnicodeCharRow& r : rows) out.push_back(r.scalar);
        return out;
    };
    for (std::string_view form : {"U+00E9", "0xE9", "\\u{E9}", "&#xE9;", "é"})
        EXPECT_EQ(scalars(ASCIITable::searchCharacters(form, 500, never)), std::vector<char32_t>{0xE9}) << form;
    // Short enough and not plain letters and digits, so its characters are taken literally too.
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("u+e9", 500, never)),
              (std::vector<char32_t>{0xE9, 'u', '+', 'e', '9'}));
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("€5", 500, never)), (std::vector<char32_t>{0x20AC, '5'}));
    // A single plain letter gives no result, while the symbol and digit above are each looked up
    // as characters.
    EXPECT_TRUE(ASCIITable::searchCharacters("a", 500, never).empty());
    // The name search ends as soon as the limit is reached.
    EXPECT_EQ(ASCIITable::searchCharacters("latin small a", 25, never).size(), 25u);
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("U+1F600", 500, never)), std::vector<char32_t>{0x1F600});
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("😀", 500, never)), std::vector<char32_t>{0x1F600});
    const std::vector<UnicodeCharRow> grinning = ASCIITable::searchCharacters("grinning face", 500, never);
    ASSERT_FALSE(grinning.empty());
    EXPECT_EQ(grinning.front().scalar, 0x1F600u);
    // With a callback that stops at once, this query finds nothing, but the single arrow below is
    // still found, so a direct character lookup does not depend on the callback.
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("&#xE9; x", 500, [] { return true; })), std::vector<char32_t>{});
    EXPECT_EQ(scalars(ASCIITable::searchCharacters("→", 500, [] { return true; })), std::vector<char32_t>{0x2192});
}

}  // namespace
}  // namespace tinkerdesk
