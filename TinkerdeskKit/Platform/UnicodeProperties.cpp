/*
 * Answers yes-or-no questions about a scalar, and names its general category, from ICU's property
 * data. Each ICU lookup first passes the scalar through one clamping helper, so every char32_t
 * value is accepted. Category tests compare or mask the ICU category number, and the others read a
 * binary property.
 */
#include "TinkerdeskKit/Platform/UnicodeProperties.h"

#include <array>
#include <cstdint>

#include <unicode/uchar.h>

namespace tinkerdesk::Unicode {

namespace {

// U+FFFF is a noncharacter with category Cn and none of the binary properties queried below, so
// 0x110000 reads as unassigned instead of reaching ICU out of range.
UChar32 icuScalar(char32_t c) noexcept { return c > 0x10FFFF ? 0xFFFF : static_cast<UChar32>(c); }

std::int8_t categoryOf(char32_t c) noexcept { return u_charType(icuScalar(c)); }

}  // namespace

std::string_view generalCategory(char32_t scalar) noexcept {
    // Indexed by ICU's UCharCategory values, which are stable across releases.
    static constexpr std::array<std::string_view, U_CHAR_CATEGORY_COUNT> codes = {
        "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp",
        "Cc", "Cf", "Co", "Cs", "Pd", "Ps", "Pe", "Pc", "Po", "Sm", "Sc", "Sk", "So", "Pi", "Pf"};
    // A negative category would become a huge size_t, so the single upper-bound test below covers
    // both ends.
    const auto category = static_cast<std::size_t>(categoryOf(scalar));
    return category < codes.size() ? codes[category] : std::string_view("Cn");
}

bool isControl(char32_t scalar) noexcept { return categoryOf(scalar) == U_CONTROL_CHAR; }
bool isFormat(char32_t scalar) noexcept { return categoryOf(scalar) == U_FORMAT_CHAR; }
// U_MASK turns the category number into one bit: Mn is 6 and gives 0x40, which lies in the mask of
// Mn, Me and Mc.
bool isMark(char32_t scalar) noexcept { return (U_MASK(categoryOf(scalar)) & U_GC_M_MASK) != 0; }
bool isDecimalDigit(char32_t scalar) noexcept { return categoryOf(scalar) == U_DECIMAL_DIGIT_NUMBER; }

bool isGraphemeExtend(char32_t scalar) noexcept { return u_hasBinaryProperty(icuScalar(scalar), UCHAR_GRAPHEME_EXTEND); }

bool isRegexWordScalar(char32_t scalar) noexcept {
    if (scalar < 0x80)
        return (scalar >= U'a' && scalar <= U'z') || (scalar >= U'A' && scalar <= U'Z') ||
               (scalar >= U'0' && scalar <= U'9') || scalar == U'_';
    // Both joiners have category Cf and are not Alphabetic, so the property tests below would miss
    // them.
    if (scalar == 0x200C || scalar == 0x200D) return true;
    // U+0301 passes as a mark, while U+00B2 (superscript two, category No) fails both tests.
    return u_hasBinaryProperty(icuScalar(scalar), UCHAR_ALPHABETIC) ||
           (U_MASK(categoryOf(scalar)) & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0;
}

bool isRegexSpaceScalar(char32_t scalar) noexcept { return u_hasBinaryProperty(icuScalar(scalar), UCHAR_WHITE_SPACE); }

// The Emoji property also holds for the ASCII digits, '#' and '*', so '5' gives true here but
// false for isEmojiPresentation.
bool isEmoji(char32_t scalar) noexcept { return u_hasBinaryProperty(icuScalar(scalar), UCHAR_EMOJI); }
bool isEmojiPresentation(char32_t scalar) noexcept {
    return u_hasBinaryProperty(icuScalar(scalar), UCHAR_EMOJI_PRESENTATION);
}
bool isEmojiModifier(char32_t scalar) noexcept { return u_hasBinaryProperty(icuScalar(scalar), UCHAR_EMOJI_MODIFIER); }
bool isRegionalIndicator(char32_t scalar) noexcept {
    return u_hasBinaryProperty(icuScalar(scalar), UCHAR_REGIONAL_INDICATOR);
}

}  // namespace tinkerdesk::Unicode
