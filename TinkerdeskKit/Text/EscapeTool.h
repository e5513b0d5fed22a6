#pragma once
// Escaping a text for one of eight target dialects, the reverse of each, and
// a guess whether a text is already backslash-escaped.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class EscapeStyle { backslash, unicode, jsonString, shell, sql, csv, regex, url };

struct EscapeStyleRow {
    EscapeStyle value;
    std::string_view rawValue;   // also the title, the id and the stored form
    std::string_view shortName;  // a compact label
};

// Every style, in the order pickers list them.
inline constexpr std::array<EscapeStyleRow, 8> escapeStyleTable{{
    {EscapeStyle::backslash, "Backslash (JSON / C / Swift)", "Backslash"},
    {EscapeStyle::unicode, R"(Unicode \uXXXX)", R"(\uXXXX)"},
    {EscapeStyle::jsonString, "JSON string literal", "JSON"},
    {EscapeStyle::shell, "Shell single-quoted", "Shell"},
    {EscapeStyle::sql, "SQL string", "SQL"},
    {EscapeStyle::csv, "CSV field", "CSV"},
    {EscapeStyle::regex, "Regex literal", "Regex"},
    {EscapeStyle::url, "URL component", "URL"},
}};

constexpr std::string_view rawValue(EscapeStyle style) noexcept { return enumRawValue(escapeStyleTable, style); }
constexpr std::string_view shortName(EscapeStyle style) noexcept { return enumEntry(escapeStyleTable, style).shortName; }
// Exact match of the raw value.
constexpr std::optional<EscapeStyle> escapeStyleFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(escapeStyleTable, text);
}

namespace EscapeTool {

struct UnescapeError {
    std::string message;  // shown to the user unchanged
    friend bool operator==(const UnescapeError&, const UnescapeError&) = default;
};

// Never fails.
std::string escape(std::string_view text, EscapeStyle style);

// Reverses escape. Fails with the first bad escape (backslash, unicode and
// JSON styles), the URL decoder's error or the shell-word splitter's (an
// unterminated quote); SQL, CSV and regex never fail. Shell text is split
// into words as a shell would and the words joined with single spaces.
Expected<std::string, UnescapeError> unescape(std::string_view text, EscapeStyle style);

// A hint for the tool detector: a single-line text of more than five
// characters holding at least two backslash escapes.
bool looksEscaped(std::string_view text);

}  // namespace EscapeTool

}  // namespace tinkerdesk
