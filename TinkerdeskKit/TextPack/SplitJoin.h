#pragma once
// Splits a text into one item per line at a delimiter (a fixed character, a
// typed text or a regular expression), joins lines into one with a separator
// and optional quoting, removes line breaks so wrapped lines flow into
// paragraphs, and adds line breaks after sentences, every N words or after
// a typed text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/RegexTool.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

enum class SplitJoinMode : std::uint8_t { split, join, removeBreaks, addBreaks };

inline constexpr std::array<EnumRow<SplitJoinMode>, 4> splitJoinModeTable{{
    {SplitJoinMode::split, "Split"},
    {SplitJoinMode::join, "Join"},
    {SplitJoinMode::removeBreaks, "Remove Breaks"},
    {SplitJoinMode::addBreaks, "Add Breaks"},
}};

enum class SplitJoinDelimiter : std::uint8_t {
    comma, commaSpace, semicolon, tab, space, whitespace, pipe, newline, custom, regex
};

struct SplitJoinDelimiterRow {
    SplitJoinDelimiter value;
    std::string_view rawValue;
    std::optional<std::string_view> literal;  // the fixed text, when there is one
};

inline constexpr std::array<SplitJoinDelimiterRow, 10> splitJoinDelimiterTable{{
    {SplitJoinDelimiter::comma, "Comma", ","},
    {SplitJoinDelimiter::commaSpace, "Comma + Space", ", "},
    {SplitJoinDelimiter::semicolon, "Semicolon", ";"},
    {SplitJoinDelimiter::tab, "Tab", "\t"},
    {SplitJoinDelimiter::space, "Space", " "},
    {SplitJoinDelimiter::whitespace, "Any Whitespace", std::nullopt},
    {SplitJoinDelimiter::pipe, "Pipe", "|"},
    {SplitJoinDelimiter::newline, "New Line", "\n"},
    {SplitJoinDelimiter::custom, "Custom", std::nullopt},
    {SplitJoinDelimiter::regex, "Regex", std::nullopt},
}};

enum class SplitJoinBreakPoint : std::uint8_t { sentences, words, text };

inline constexpr std::array<EnumRow<SplitJoinBreakPoint>, 3> splitJoinBreakPointTable{{
    {SplitJoinBreakPoint::sentences, "After Sentences"},
    {SplitJoinBreakPoint::words, "Every N Words"},
    {SplitJoinBreakPoint::text, "After Text"},
}};

inline constexpr std::string_view rawValue(SplitJoinMode v) noexcept { return enumRawValue(splitJoinModeTable, v); }
inline constexpr std::string_view rawValue(SplitJoinDelimiter v) noexcept {
    return enumRawValue(splitJoinDelimiterTable, v);
}
inline constexpr std::string_view rawValue(SplitJoinBreakPoint v) noexcept {
    return enumRawValue(splitJoinBreakPointTable, v);
}
inline constexpr std::optional<std::string_view> literal(SplitJoinDelimiter v) noexcept {
    return enumEntry(splitJoinDelimiterTable, v).literal;
}
inline constexpr std::optional<SplitJoinMode> splitJoinModeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(splitJoinModeTable, text);
}
inline constexpr std::optional<SplitJoinDelimiter> splitJoinDelimiterFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(splitJoinDelimiterTable, text);
}
inline constexpr std::optional<SplitJoinBreakPoint> splitJoinBreakPointFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(splitJoinBreakPointTable, text);
}

struct SplitJoinOptions {
    SplitJoinMode mode = SplitJoinMode::split;
    SplitJoinDelimiter delimiter = SplitJoinDelimiter::comma;
    std::string custom;             // typed delimiter (escapes read), pattern (as typed) or break text
    bool trimItems = true;
    bool dropEmpty = true;
    std::string quote;              // put around each joined item (escapes read)
    bool keepParagraphs = true;     // remove breaks: a blank line stays a paragraph break
    std::string breakReplacement = " ";  // remove breaks: what replaces a line break (escapes read)
    SplitJoinBreakPoint breakPoint = SplitJoinBreakPoint::sentences;
    std::int64_t everyWords = 10;   // add breaks: words per line (below 2 counts as 1)

    // The ten keys in the order above, enums as raw values.
    JSONValue toJSON() const;
    // Nothing unless all ten keys are present with values of their types.
    static std::optional<SplitJoinOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const SplitJoinOptions&, const SplitJoinOptions&) = default;
};

// What split and add-breaks fail with: the pack's error for missing or bad
// input, the regex runner's time-out for a split past its deadline.
using SplitJoinError = std::variant<TextPackError, RegexTool::RegexError>;
const std::string& message(const SplitJoinError& error) noexcept;

namespace SplitJoin {

// The regex split's time budget.
inline constexpr double regexSeconds = 5.0;

// Runs the options' mode. The token is accepted for the callers' sake; no
// mode needs it (the regex split has its own deadline).
Expected<std::string, SplitJoinError> apply(std::string_view text, const SplitJoinOptions& options,
                                            const CancellationToken* token = nullptr);

Expected<std::vector<std::string>, SplitJoinError> split(std::string_view text, const SplitJoinOptions& options);
std::string join(std::string_view text, const SplitJoinOptions& options);
// The replacement is used as given (no escapes are read here).
std::string removeBreaks(std::string_view text, bool keepParagraphs, std::string_view replacement, bool trim);
Expected<std::string, SplitJoinError> addBreaks(std::string_view text, const SplitJoinOptions& options);

}  // namespace SplitJoin

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::SplitJoinOptions> {
    std::size_t operator()(const tinkerdesk::SplitJoinOptions& options) const noexcept;
};
