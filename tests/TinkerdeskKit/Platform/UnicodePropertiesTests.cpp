/*
 * Checks single-scalar lookups, such as general category, emoji and regex classes, and then the
 * text transforms that convert to Latin letters, strip diacritics and fold width. The lookups take
 * one char32_t each, while the transforms take and return UTF-8 text.
 */
#include "TinkerdeskKit/Platform/UnicodeProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Transliterator.h"

namespace tinkerdesk {
namespace {

// Covers the general categories by example. An unassigned scalar and a value above U+10FFFF both
// give "Cn", so callers needn't check the range first.
TEST(UnicodeCategories, GeneralCategories) {
    const std::vector<std::pair<char32_t, std::string_view>> cases = {
        {U'A', "Lu"},     {U'a', "Ll"},      {U'\u01C5', "Lt"}, {U'\u02B0', "Lm"}, {U'\u6771', "Lo"},
        {U'\u0301', "Mn"}, {U'\u20DD', "Me"}, {U'\u0903', "Mc"}, {U'7', "Nd"},      {U'\u2162', "Nl"},
        {U'\u00BD', "No"}, {U' ', "Zs"},      {U'\u2028', "Zl"}, {U'\u2029', "Zp"}, {U'\t', "Cc"},
        {U'\u200B', "Cf"}, {U'\uE000', "Co"}, {U'-', "Pd"},      {U'(', "Ps"},      {U')', "Pe"},
        {U'_', "Pc"},      {U'!', "Po"},      {U'\u00AB', "Pi"}, {U'\u00BB', "Pf"}, {U'+', "Sm"},
        {U'$', "Sc"},      {U'^', "Sk"},      {U'\u00A9', "So"}, {U'\U000E0080', "Cn"}, {char32_t{0x110000}, "Cn"},
    };
    // The scalar is printed as a number, which also identifies the failing row.
    for (const auto& [scalar, category] : cases)
        EXPECT_EQ(Unicode::generalCategory(scalar), category) << static_cast<std::uint32_t>(scalar);
}

TEST(UnicodeCategories, EmojiAndRegexClasses) {
    EXPECT_TRUE(Unicode::isEmojiPresentation(U'\U0001F600'));
    EXPECT_FALSE(Unicode::isEmojiPresentation(U'\u2764'));
    // The heart is an emoji that is shown as text by default, so the two properties differ for it.
    // The digit below counts as an emoji because it can begin a keycap sequence.
    EXPECT_TRUE(Unicode::isEmoji(U'\u2764'));
    EXPECT_TRUE(Unicode::isEmoji(U'1'));
    EXPECT_TRUE(Unicode::isEmojiModifier(U'\U0001F3FD'));
    EXPECT_TRUE(Unicode::isRegionalIndicator(U'\U0001F1EB'));
    EXPECT_FALSE(Unicode::isRegionalIndicator(U'F'));
    // Word scalars go beyond ASCII: accents, Arabic-Indic digits and the zero width joiner count
    // as well.
    for (char32_t c : {U'a', U'_', U'7', U'\u0301', U'\u0663', U'\u200D', U'\u00E9'}) EXPECT_TRUE(Unicode::isRegexWordScalar(c));
    for (char32_t c : {U'-', U' ', U'>', U'\u00A0', U'\U0001F600'}) EXPECT_FALSE(Unicode::isRegexWordScalar(c));
    for (char32_t c : {U' ', U'\t', U'\v', U'\u0085', U'\u00A0', U'\u2028'}) EXPECT_TRUE(Unicode::isRegexSpaceScalar(c));
    for (char32_t c : {U'a', U'\u200B', U'_'}) EXPECT_FALSE(Unicode::isRegexSpaceScalar(c));
    EXPECT_TRUE(Unicode::isGraphemeExtend(U'\u0301'));
    EXPECT_FALSE(Unicode::isGraphemeExtend(U'a'));
}

TEST(Transliterator, LatinAndFolding) {
    EXPECT_EQ(Unicode::toLatin("\u041F\u0440\u0438\u0432\u0435\u0442"), "Privet");
    EXPECT_EQ(Unicode::toLatin("plain"), "plain");
    EXPECT_EQ(Unicode::toLatin(""), "");
    // Long texts are given to the transform piece by piece; the result is the same.
    std::string many;
    // Seven bytes a round make 2800 bytes, with a space after each word where the text may be
    // divided.
    for (int i = 0; i < 400; ++i) many += "\u041C\u0438\u0440 ";
    std::string expected;
    for (int i = 0; i < 400; ++i) expected += "Mir ";
    EXPECT_EQ(Unicode::toLatin(many), expected);
    // Lines of Latin letters, marks and symbols alone come out as they went
    // in, next to lines of other scripts that are converted; malformed bytes
    // still read as U+FFFD.
    EXPECT_EQ(Unicode::toLatin("caf\u00E9 e\u0301 \U0001F600\n\u041C\u0438\u0440 caf\u00E9\nna\u00EFve \u03B1"),
              "caf\u00E9 e\u0301 \U0001F600\nMir caf\u00E9\nna\u00EFve a");
    // C3 needs a continuation byte and the newline is not one, so C3 alone is replaced and the
    // line break is kept.
    EXPECT_EQ(Unicode::toLatin("caf\xC3\nok"), "caf\uFFFD\nok");
    // The stroke of U+0142 is not a combining mark and the letter has no decomposition, so it
    // stays.
    EXPECT_EQ(Unicode::strippingDiacritics("Cr\u00E8me \u00C5 e\u0301 \u0142"), "Creme A e \u0142");
    EXPECT_EQ(Unicode::foldingDiacriticsAndWidth("\uFF21\uFF42\uFF43 \u00E9\uFF76"), "Abc e\u30AB");
    // Stripping diacritics leaves width alone: the fullwidth A becomes a plain A only in the
    // function that also folds width.
    EXPECT_EQ(Unicode::strippingDiacritics("\uFF21"), "\uFF21");
}

}  // namespace
}  // namespace tinkerdesk
