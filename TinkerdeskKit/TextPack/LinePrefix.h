#pragma once
// Decorates every line of a text with an optional running number, a prefix,
// an opening and closing quote or bracket, and a suffix: a list of lines
// becomes a quoted comma-separated list, a numbered list, and the like.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class LinePrefixWrap : std::uint8_t {
    none, doubleQuotes, singleQuotes, backticks, parentheses, brackets, braces, angle
};

struct LinePrefixWrapRow {
    LinePrefixWrap value;
    std::string_view rawValue;
    std::string_view open;
    std::string_view close;
};

inline constexpr std::array<LinePrefixWrapRow, 8> linePrefixWrapTable{{
    {LinePrefixWrap::none, "None", "", ""},
    {LinePrefixWrap::doubleQuotes, "\"Double Quotes\"", "\"", "\""},
    {LinePrefixWrap::singleQuotes, "'Single Quotes'", "'", "'"},
    {LinePrefixWrap::backticks, "`Backticks`", "`", "`"},
    {LinePrefixWrap::parentheses, "(Parentheses)", "(", ")"},
    {LinePrefixWrap::brackets, "[Brackets]", "[", "]"},
    {LinePrefixWrap::braces, "{Braces}", "{", "}"},
    {LinePrefixWrap::angle, "<Angle Brackets>", "<", ">"},
}};

inline constexpr std::string_view rawValue(LinePrefixWrap wrap) noexcept { return enumRawValue(linePrefixWrapTable, wrap); }
inline constexpr std::optional<LinePrefixWrap> linePrefixWrapFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(linePrefixWrapTable, text);
}

enum class LineNumberPadding : std::uint8_t { none, zeros, spaces };

inline constexpr std::array<EnumRow<LineNumberPadding>, 3> lineNumberPaddingTable{{
    {LineNumberPadding::none, "No Padding"},
    {LineNumberPadding::zeros, "Zeros (01)"},
    {LineNumberPadding::spaces, "Spaces ( 1)"},
}};

inline constexpr std::string_view rawValue(LineNumberPadding padding) noexcept {
    return enumRawValue(lineNumberPaddingTable, padding);
}
inline constexpr std::optional<LineNumberPadding> lineNumberPaddingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(lineNumberPaddingTable, text);
}

struct LinePrefixOptions {
    std::string prefix;                 // \n \t \r \0 \\ are read in prefix, suffix and separator
    std::string suffix = ",";
    bool skipEmpty = true;              // blank lines pass through undecorated and unnumbered
    bool trimLines = false;             // trim spaces and tabs first
    LinePrefixWrap wrap = LinePrefixWrap::doubleQuotes;
    bool escapeQuotes = false;          // backslashes and the wrapping quote get a backslash
    bool number = false;
    std::int64_t start = 1;
    std::int64_t step = 1;
    LineNumberPadding padding = LineNumberPadding::none;
    std::string separator = ". ";
    bool skipLastSuffix = true;         // no suffix on the last decorated line

    // Leaves every line unchanged.
    static LinePrefixOptions plain();

    // The twelve keys in the order above, enums as raw values.
    JSONValue toJSON() const;
    // Nothing unless all twelve keys are present with values of their types.
    static std::optional<LinePrefixOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const LinePrefixOptions&, const LinePrefixOptions&) = default;
};

namespace LinePrefix {

// Never fails. Numbers that would pass the signed 64-bit range stay at its
// bound (the running number saturates instead of wrapping).
std::string apply(std::string_view text, const LinePrefixOptions& options);

}  // namespace LinePrefix

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::LinePrefixOptions> {
    std::size_t operator()(const tinkerdesk::LinePrefixOptions& options) const noexcept;
};
