#pragma once
// Whole-text line operations (sorts, de-duplication, reversal, trimming,
// removal of blank lines, shuffling, numbering) and simple text statistics.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

// The raw value is also the title and the id ("→" is U+2192).
enum class LineOperation : std::uint8_t {
    sortAscending,
    sortDescending,
    sortNatural,
    sortByLength,
    dedupe,
    reverse,
    trim,
    removeEmpty,
    shuffle,
    number,
};

inline constexpr std::array<EnumRow<LineOperation>, 10> lineOperationTable{{
    {LineOperation::sortAscending, "Sort A→Z"},
    {LineOperation::sortDescending, "Sort Z→A"},
    {LineOperation::sortNatural, "Natural sort"},
    {LineOperation::sortByLength, "Sort by length"},
    {LineOperation::dedupe, "Remove duplicates"},
    {LineOperation::reverse, "Reverse"},
    {LineOperation::trim, "Trim whitespace"},
    {LineOperation::removeEmpty, "Remove empty"},
    {LineOperation::shuffle, "Shuffle"},
    {LineOperation::number, "Number lines"},
}};
inline constexpr std::array<LineOperation, 10> allLineOperations = {
    LineOperation::sortAscending, LineOperation::sortDescending, LineOperation::sortNatural,
    LineOperation::sortByLength,  LineOperation::dedupe,         LineOperation::reverse,
    LineOperation::trim,          LineOperation::removeEmpty,    LineOperation::shuffle,
    LineOperation::number};

inline constexpr std::string_view rawValue(LineOperation operation) noexcept {
    return enumRawValue(lineOperationTable, operation);
}
inline constexpr std::optional<LineOperation> lineOperationFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(lineOperationTable, text);
}

struct LineStats {
    std::int64_t lines = 0;          // as LineTool::lines splits them
    std::int64_t nonEmptyLines = 0;  // not empty once spaces and tabs are trimmed
    std::int64_t uniqueLines = 0;    // distinct lines (canonically equivalent ones are one)
    std::int64_t words = 0;          // runs of characters that are not White_Space
    std::int64_t characters = 0;     // grapheme clusters
    std::int64_t bytes = 0;          // UTF-8 bytes
    friend bool operator==(const LineStats&, const LineStats&) = default;
};

namespace LineTool {

// The lines as views into the text: LF, CR LF and CR all end a line, and a
// final line break does not open an empty last line ("a\n" → one line; "\n"
// → one empty line; "" → none).
std::vector<std::string_view> lines(std::string_view text);

// The operation applied to the lines, joined with LF (never a final line
// break). caseSensitive matters to the three sorts by text and to dedupe;
// without it they compare full lower-case mappings. Shuffles draw from the
// system's random source.
std::string apply(LineOperation operation, std::string_view text, bool caseSensitive);
// The same, shuffling with the caller's generator, so a seeded one repeats.
std::string apply(LineOperation operation, std::string_view text, bool caseSensitive,
                  RandomNumberGenerator& generator);

LineStats stats(std::string_view text);

// Sorted by a strict ordering (before(a, b): a must come first); lines the
// ordering leaves unordered keep their input order.
template <class Line, class Before>
std::vector<Line> stableSorted(std::vector<Line> lines, Before before) {
    std::stable_sort(lines.begin(), lines.end(), before);
    return lines;
}

// Negative, zero or positive as a sorts before, with or after b when runs of
// ASCII digits compare by their numeric value ("file2" < "file10") and
// everything else by Unicode scalar value, after case folding unless
// caseSensitive. Leading zeros do not count ("a01" and "a1" compare equal).
int naturalCompare(std::string_view a, std::string_view b, bool caseSensitive);

}  // namespace LineTool

}  // namespace tinkerdesk
