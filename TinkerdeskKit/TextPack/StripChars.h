#pragma once
// Removes chosen classes of characters from a text (HTML markup,
// punctuation, symbols, emoji, accents, digits, non-ASCII, invisible
// characters, line breaks, characters the user typed), counts what each class
// removed, and can tidy the spaces left behind.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class StripCharsKind : std::uint8_t {
    htmlTags,
    punctuation,
    symbols,
    emoji,
    diacritics,
    digits,
    nonASCII,
    invisible,
    lineBreaks,
    custom,
};

struct StripCharsKindRow {
    StripCharsKind value;
    std::string_view rawValue;  // also the title
    std::string_view help;
};

inline constexpr std::array<StripCharsKindRow, 10> stripCharsKindTable{{
    {StripCharsKind::htmlTags, "HTML Tags", "<tags>, <!-- comments -->, <script> and <style> blocks"},
    {StripCharsKind::punctuation, "Punctuation",
     ". , ; : ! ? ' \" ( ) [ ] { } - \u2013 \u2014 \u2026 and other punctuation"},
    {StripCharsKind::symbols, "Symbols",
     "$ + = < > ^ ` | ~ \u00A9 \u00B0 \u2122 and other math, currency and other symbols"},
    {StripCharsKind::emoji, "Emoji", "Emoji, including skin tones, flags and ZWJ sequences"},
    {StripCharsKind::diacritics, "Accents (Diacritics)",
     "Accents are dropped, the letter stays: \u00E9 \u2192 e, \u00F1 \u2192 n"},
    {StripCharsKind::digits, "Digits", "0\u20139 and digits of other scripts"},
    {StripCharsKind::nonASCII, "Non-ASCII", "Everything outside 7-bit ASCII (after accents are folded, if that's on)"},
    {StripCharsKind::invisible, "Control & Zero-Width",
     "Control characters (tabs and line breaks kept), zero-width and bidi marks, BOM"},
    {StripCharsKind::lineBreaks, "Line Breaks", "Line breaks become a space"},
    {StripCharsKind::custom, "Custom Characters", "Every character typed in the field"},
}};

inline constexpr std::array<StripCharsKind, 10> allStripCharsKinds = {
    StripCharsKind::htmlTags,   StripCharsKind::punctuation, StripCharsKind::symbols,   StripCharsKind::emoji,
    StripCharsKind::diacritics, StripCharsKind::digits,      StripCharsKind::nonASCII,  StripCharsKind::invisible,
    StripCharsKind::lineBreaks, StripCharsKind::custom};

inline constexpr std::string_view rawValue(StripCharsKind v) noexcept { return enumRawValue(stripCharsKindTable, v); }
inline constexpr std::string_view help(StripCharsKind v) noexcept { return enumEntry(stripCharsKindTable, v).help; }
inline constexpr std::optional<StripCharsKind> stripCharsKindFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(stripCharsKindTable, t);
}

struct StripCharsOptions {
    std::set<StripCharsKind> kinds = {StripCharsKind::punctuation};
    std::string custom;       // as typed; \n \t \r \0 \\ are read before use
    bool tidySpaces = true;

    // The keys kinds (an array of raw values), custom, tidySpaces.
    JSONValue toJSON() const;
    // Nothing unless all three keys are present with values of their types.
    static std::optional<StripCharsOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const StripCharsOptions&, const StripCharsOptions&) = default;
};

struct StripCharsResult {
    std::string output;
    // One entry per selected kind: markup matches removed for htmlTags,
    // characters whose accents were folded for diacritics, characters
    // removed (or, for line breaks, replaced) for the others.
    std::map<StripCharsKind, std::int64_t> counts;

    std::int64_t total() const noexcept;
    static const StripCharsResult& empty();
    friend bool operator==(const StripCharsResult&, const StripCharsResult&) = default;
};

// What the markup pass removed.
struct MarkupRemoval {
    std::string output;
    std::int64_t blocks = 0;     // <script>…</script> and <style>…</style>
    std::int64_t comments = 0;   // <!-- … -->
    std::int64_t tags = 0;       // any other <tag>
    bool cancelled = false;      // then output is empty and the counts are partial

    std::int64_t matches() const noexcept { return blocks + comments + tags; }
};

namespace StripChars {

// A cancelled run gives back the input unchanged, with the counts gathered
// before the token was seen.
StripCharsResult apply(std::string_view text, const StripCharsOptions& options,
                       const CancellationToken* token = nullptr);

// Removes, in three passes, each over the result of the one before, exactly
// what these patterns match, leftmost first and without overlap:
//   (?is)<(script|style)\b[^>]*>.*?</\1\s*>   (?s)<!--.*?-->   <[A-Za-z!/?][^<>]*>
// in time linear in the text, however many blocks or comments are left open.
// The token is read every 65,536 bytes of each pass.
MarkupRemoval removeMarkup(std::string_view text, const CancellationToken* token = nullptr);

}  // namespace StripChars

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::StripCharsOptions> {
    std::size_t operator()(const tinkerdesk::StripCharsOptions& o) const noexcept;
};
