#pragma once
// Hard wrapping of text to a column width, with a line prefix, indentation,
// paragraph reflow and hanging indents for list items; and unwrapping, which
// joins hard-wrapped lines back into paragraphs after removing a quote or
// comment prefix and mends words hyphenated at a line end.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class TextWrapMode : std::uint8_t { wrap, unwrap };

inline constexpr std::array<EnumRow<TextWrapMode>, 2> textWrapModeTable{{
    {TextWrapMode::wrap, "Wrap"},
    {TextWrapMode::unwrap, "Unwrap"},
}};
inline constexpr std::array<TextWrapMode, 2> allTextWrapModes = {TextWrapMode::wrap, TextWrapMode::unwrap};

inline constexpr std::string_view rawValue(TextWrapMode mode) noexcept { return enumRawValue(textWrapModeTable, mode); }
inline constexpr std::optional<TextWrapMode> textWrapModeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(textWrapModeTable, text);
}

struct TextWrapOptions {
    TextWrapMode mode = TextWrapMode::wrap;
    std::int64_t width = 72;    // characters per line, prefix and indentation included; below 1 acts as 1
    std::string prefix;         // put before every line (wrap) or stripped (unwrap); \n \t \r \0 \\ are read
    std::int64_t indent = 0;    // spaces after the prefix (wrap)
    bool reflow = true;         // join a paragraph's lines before re-breaking (wrap)
    bool breakLongWords = false;  // cut words longer than a line (wrap)
    bool stripPrefix = true;    // remove the given or a recognised prefix (unwrap)

    // An object with the keys mode, width, prefix, indent, reflow,
    // breakLongWords and stripPrefix, in that order.
    JSONValue toJSON() const;
    // Nothing unless every key is present with a value of its type.
    static std::optional<TextWrapOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const TextWrapOptions&, const TextWrapOptions&) = default;
};

namespace TextWrap {

// wrap or unwrap, as the options' mode says.
std::string apply(std::string_view text, const TextWrapOptions& options);

// Re-breaks the text's paragraphs to the width. Blank lines stay (as the
// prefix without its trailing blanks); a word too long for a line overflows
// it unless breakLongWords cuts it. Keeps the input's line breaks.
std::string wrap(std::string_view text, const TextWrapOptions& options);

// Joins each paragraph's lines into one: list items stay apart, blank lines
// stay, a line-end hyphen between letters and a lower-case continuation is
// kept without a space ("well-" + "known" → "well-known").
std::string unwrap(std::string_view text, const TextWrapOptions& options);

}  // namespace TextWrap

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::TextWrapOptions> {
    std::size_t operator()(const tinkerdesk::TextWrapOptions& o) const noexcept {
        std::size_t h = std::hash<std::string>{}(o.prefix);
        const std::size_t parts[] = {static_cast<std::size_t>(o.mode), std::hash<std::int64_t>{}(o.width),
                                     std::hash<std::int64_t>{}(o.indent),
                                     static_cast<std::size_t>(o.reflow) | static_cast<std::size_t>(o.breakLongWords) << 1 |
                                         static_cast<std::size_t>(o.stripPrefix) << 2};
        for (std::size_t part : parts) h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }
};
