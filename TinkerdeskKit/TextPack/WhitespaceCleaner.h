#pragma once
// The whitespace tool's engine: twelve clean-ups applied in one call over the
// UTF-8 bytes (a character pass, a line pass and a pass over the lines), with
// an exact count of the changes each clean-up made.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class WhitespaceFix : std::uint8_t {
    lineEndings,
    unicodeSpaces,
    zeroWidth,
    smartPunctuation,
    tabsToSpaces,
    spacesToTabs,
    trimLines,
    trailing,
    collapseSpaces,
    removeEmptyLines,
    collapseBlankLines,
    trimDocument,
};

struct WhitespaceFixRow {
    WhitespaceFix value;
    std::string_view rawValue;  // also the title
    std::string_view help;
    std::string_view unitOne;
    std::string_view unitMany;
};

inline constexpr std::array<WhitespaceFixRow, 12> whitespaceFixTable{{
    {WhitespaceFix::lineEndings, "Normalize Line Endings", "CRLF and CR line endings become LF", "line ending",
     "line endings"},
    {WhitespaceFix::unicodeSpaces, "Non-Breaking Spaces \u2192 Space",
     "No-break, thin, em and ideographic spaces become a plain space", "space", "spaces"},
    {WhitespaceFix::zeroWidth, "Remove Zero-Width Characters",
     "Zero-width space / non-joiner, word joiner, BOM and soft hyphens (emoji joiners are kept)", "character",
     "characters"},
    {WhitespaceFix::smartPunctuation, "Smart Quotes & Dashes \u2192 ASCII",
     "Curly quotes, primes, en/em dashes and \u2026 become \" ' - -- ...", "character", "characters"},
    {WhitespaceFix::tabsToSpaces, "Tabs \u2192 Spaces", "Tabs become spaces up to the next tab stop", "tab", "tabs"},
    {WhitespaceFix::spacesToTabs, "Leading Spaces \u2192 Tabs", "Indentation spaces become tabs (tab width)", "line",
     "lines"},
    {WhitespaceFix::trimLines, "Trim Lines", "Spaces and tabs at both ends of every line", "line", "lines"},
    {WhitespaceFix::trailing, "Remove Trailing Spaces", "Spaces and tabs at the end of every line", "line", "lines"},
    {WhitespaceFix::collapseSpaces, "Collapse Spaces", "Runs of spaces inside a line become one (indentation is kept)",
     "run", "runs"},
    {WhitespaceFix::removeEmptyLines, "Remove Empty Lines", "Lines that are empty or only whitespace", "line", "lines"},
    {WhitespaceFix::collapseBlankLines, "Collapse Blank Lines", "Two or more blank lines in a row become one",
     "blank line", "blank lines"},
    {WhitespaceFix::trimDocument, "Trim Start & End", "Blank lines and spaces at the very start and end", "line",
     "lines"},
}};

using WhitespaceFixSet = std::set<WhitespaceFix>;

namespace WhitespaceFixes {

inline constexpr std::array<WhitespaceFix, 12> allCases = {
    WhitespaceFix::lineEndings,  WhitespaceFix::unicodeSpaces,    WhitespaceFix::zeroWidth,
    WhitespaceFix::smartPunctuation, WhitespaceFix::tabsToSpaces, WhitespaceFix::spacesToTabs,
    WhitespaceFix::trimLines,    WhitespaceFix::trailing,         WhitespaceFix::collapseSpaces,
    WhitespaceFix::removeEmptyLines, WhitespaceFix::collapseBlankLines, WhitespaceFix::trimDocument};

// The clean-ups the pipelines' whitespace step and a fresh screen use.
const WhitespaceFixSet& defaults();

}  // namespace WhitespaceFixes

inline constexpr std::string_view rawValue(WhitespaceFix fix) noexcept { return enumRawValue(whitespaceFixTable, fix); }
inline constexpr std::string_view id(WhitespaceFix fix) noexcept { return rawValue(fix); }
inline constexpr std::string_view help(WhitespaceFix fix) noexcept { return enumEntry(whitespaceFixTable, fix).help; }
inline constexpr std::optional<WhitespaceFix> whitespaceFixFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(whitespaceFixTable, text);
}
// "1 tab", "0 lines", "12 tabs".
std::string describe(WhitespaceFix fix, std::int64_t count);

struct WhitespaceResult {
    std::string output;
    // One entry per requested clean-up, 0 when it changed nothing.
    std::map<WhitespaceFix, std::int64_t> changes;

    std::int64_t totalChanges() const noexcept;
    static const WhitespaceResult& empty();
    friend bool operator==(const WhitespaceResult&, const WhitespaceResult&) = default;
};

namespace WhitespaceCleaner {

// tabWidth is clamped to 1...16. Where a covering clean-up is requested with
// the one it covers (tabs → spaces over leading spaces → tabs, trim lines over
// trailing spaces, remove empty lines over collapse blank lines), only the
// covering one runs and the other reports 0. A cancelled token seen during
// the character pass gives back the input with every count at 0.
WhitespaceResult clean(std::string_view text, const WhitespaceFixSet& fixes, std::int64_t tabWidth,
                       const CancellationToken* token = nullptr);

}  // namespace WhitespaceCleaner

}  // namespace tinkerdesk
