#pragma once
// Keeps or drops the lines of a text by a rule (containing, starting with,
// ending with, equal to, matching a regular expression, or blank), and
// removes repeated words in a row, anywhere, or within a line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class LineFilterMatch : std::uint8_t { contains, startsWith, endsWith, equals, regex, empty };

inline constexpr std::array<EnumRow<LineFilterMatch>, 6> lineFilterMatchTable{{
    {LineFilterMatch::contains, "Containing"},
    {LineFilterMatch::startsWith, "Starting With"},
    {LineFilterMatch::endsWith, "Ending With"},
    {LineFilterMatch::equals, "Equal To"},
    {LineFilterMatch::regex, "Matching Regex"},
    {LineFilterMatch::empty, "Empty"},
}};

inline constexpr std::string_view rawValue(LineFilterMatch match) noexcept {
    return enumRawValue(lineFilterMatchTable, match);
}
inline constexpr std::optional<LineFilterMatch> lineFilterMatchFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(lineFilterMatchTable, text);
}

enum class DuplicateWordScope : std::uint8_t { consecutive, all, perLine };

inline constexpr std::array<EnumRow<DuplicateWordScope>, 3> duplicateWordScopeTable{{
    {DuplicateWordScope::consecutive, "Repeated in a Row"},
    {DuplicateWordScope::all, "Every Repeat"},
    {DuplicateWordScope::perLine, "Repeats Within a Line"},
}};

inline constexpr std::string_view rawValue(DuplicateWordScope scope) noexcept {
    return enumRawValue(duplicateWordScopeTable, scope);
}
inline constexpr std::optional<DuplicateWordScope> duplicateWordScopeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(duplicateWordScopeTable, text);
}

struct LineFilterOptions {
    bool keep = true;                                // keep the matching lines (else drop them)
    LineFilterMatch match = LineFilterMatch::contains;
    std::string query;                               // a term, comma-separated terms, or a pattern
    bool caseSensitive = false;
    bool anyOf = false;                              // the query is comma-separated terms
    bool trim = true;                                // prefix, suffix and equality ignore outer spaces and tabs

    // The six keys in the order above, the rule as its raw value.
    JSONValue toJSON() const;
    // Nothing unless all six keys are present with values of their types.
    static std::optional<LineFilterOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const LineFilterOptions&, const LineFilterOptions&) = default;
};

struct LineFilterResult {
    std::string output;
    std::int64_t kept = 0;
    std::int64_t removed = 0;
    std::optional<std::string> error;

    static const LineFilterResult& empty();
    friend bool operator==(const LineFilterResult&, const LineFilterResult&) = default;
};

struct DuplicateWordsResult {
    std::string output;
    std::int64_t removed = 0;
    friend bool operator==(const DuplicateWordsResult&, const DuplicateWordsResult&) = default;
};

namespace LineFilter {

// Filters the lines; regexSeconds bounds a whole regex run (one deadline).
// A pattern that does not compile or a run past its deadline gives an empty
// result with the error; a cancelled run an empty result without one.
LineFilterResult apply(std::string_view text, const LineFilterOptions& options, const CancellationToken* token,
                       double regexSeconds);

// Removes words whose key (the word without outer punctuation and symbols,
// lower-cased unless caseSensitive) repeats as the scope says.
DuplicateWordsResult removeDuplicateWords(std::string_view text, DuplicateWordScope scope, bool caseSensitive);

}  // namespace LineFilter

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::LineFilterOptions> {
    std::size_t operator()(const tinkerdesk::LineFilterOptions& options) const noexcept;
};
