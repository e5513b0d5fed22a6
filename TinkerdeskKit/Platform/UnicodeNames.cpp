/*
 * Looks up descriptive text for a scalar in ICU's character tables. Both name lookups go through
 * one helper and differ only in the kind of name requested. The category code comes from a local
 * table, the script name from ICU's property value names. Values above 0x10FFFF get a fixed answer
 * before ICU is called.
 */
#include "TinkerdeskKit/Platform/UnicodeNames.h"

#include <array>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace tinkerdesk::UnicodeNames {

namespace {

std::string charName(char32_t scalar, UCharNameChoice choice) {
    // Tested before the cast, as 0xFFFFFFFF would turn into -1 in the signed UChar32.
    if (scalar > 0x10FFFF) return {};
    // The longest Unicode name is well below 128 bytes; ICU reports a longer one
    // as an overflow, which then reads as no name.
    std::array<char, 128> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_charName(static_cast<UChar32>(scalar), choice, buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    // A name of exactly 128 bytes gives only a not-terminated warning, which U_FAILURE lets
    // through, so the length test rejects it.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(buffer.size())) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string propertyValueName(UProperty property, int32_t value) {
    const char* text = u_getPropertyValueName(property, value, U_LONG_PROPERTY_NAME);
    // ICU returns null for a value without a name, and a std::string must not be built from null.
    return text ? std::string(text) : std::string();
}

}  // namespace

std::string name(char32_t scalar) { return charName(scalar, U_UNICODE_CHAR_NAME); }

std::string nameAlias(char32_t scalar) { return charName(scalar, U_CHAR_NAME_ALIAS); }

std::string_view generalCategory(char32_t scalar) {
    if (scalar > 0x10FFFF) return "Cn";
    // Indexed by ICU's UCharCategory values.
    static constexpr std::array<std::string_view, U_CHAR_CATEGORY_COUNT> codes = {
        "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Me", "Mc", "Nd", "Nl", "No", "Zs", "Zl", "Zp",
        "Cc", "Cf", "Co", "Cs", "Pd", "Ps", "Pe", "Pc", "Po", "Sm", "Sc", "Sk", "So", "Pi", "Pf",
    };
    // For 'A' the type is 1, which selects "Lu".
    const int8_t type = u_charType(static_cast<UChar32>(scalar));
    if (type < 0 || type >= static_cast<int8_t>(codes.size())) return "Cn";
    return codes[static_cast<std::size_t>(type)];
}

std::string scriptName(char32_t scalar) {
    if (scalar > 0x10FFFF) return "Unknown";
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(scalar), &status);
    if (U_FAILURE(status)) return "Unknown";
    return propertyValueName(UCHAR_SCRIPT, script);
}

}  // namespace tinkerdesk::UnicodeNames
