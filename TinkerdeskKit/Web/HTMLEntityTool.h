#pragma once
// HTML character references: escaping text for HTML in three modes and
// decoding named, decimal and hexadecimal references. The names are HTML
// 4.01's 252 entities plus apos, check, star and starf; a name is matched
// case-sensitively and only with its closing ";".
//
// Texts are walked as Unicode scalars; malformed UTF-8 is copied as it is
// by decoding and read as U+FFFD by encoding.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class HTMLEncodeMode { essential, named, numeric };

inline constexpr std::array<EnumRow<HTMLEncodeMode>, 3> htmlEncodeModeTable = {{
    {HTMLEncodeMode::essential, "Essential"},
    {HTMLEncodeMode::named, "Named"},
    {HTMLEncodeMode::numeric, "All non-ASCII"},
}};
inline constexpr std::array<HTMLEncodeMode, 3> allHTMLEncodeModes = {HTMLEncodeMode::essential, HTMLEncodeMode::named,
                                                                     HTMLEncodeMode::numeric};

// The raw value, which is also the mode's identifier and label.
constexpr std::string_view rawValue(HTMLEncodeMode mode) noexcept { return enumRawValue(htmlEncodeModeTable, mode); }
constexpr std::optional<HTMLEncodeMode> htmlEncodeMode(std::string_view rawValue) noexcept {
    return enumFromRawValue(htmlEncodeModeTable, rawValue);
}

namespace HTMLEntityTool {

struct Entity {
    std::string_view name;
    char32_t codePoint;
};

// The 256 entities in their fixed order; no two share a name or a code point.
extern const std::array<Entity, 256> entityTable;

// Name to code point, for decoding.
const std::unordered_map<std::string_view, char32_t>& namedEntities();
// Code point to name, for named encoding (the first name of a code point wins).
const std::unordered_map<char32_t, std::string_view>& entityNames();

// The text the reference between "&" and ";" stands for: "#65", "#x41" or a
// name. Nothing when it does not resolve.
std::optional<std::string> resolve(std::string_view name);

// Replaces every resolvable reference; the text is read once, so a reference
// that only arises from decoding stays as it is.
std::string decode(std::string_view text);

// The five characters " & ' < > always become &quot; &amp; &#39; &lt; &gt;.
std::string encode(std::string_view text, HTMLEncodeMode mode);

}  // namespace HTMLEntityTool

}  // namespace tinkerdesk
