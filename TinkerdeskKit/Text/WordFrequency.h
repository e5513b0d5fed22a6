#pragma once
// Word and letter frequency counts, ranked, and their CSV form.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct FrequencyRow {
    std::string item;       // as counted (after case folding when asked for); also the row's id
    std::int64_t count = 0;
    double percent = 0;     // count / total × 100, unrounded; 0 when total is 0
    std::int64_t rank = 0;  // position in the table from 1; ties get consecutive ranks
    friend bool operator==(const FrequencyRow&, const FrequencyRow&) = default;
};

struct FrequencyTable {
    std::vector<FrequencyRow> rows;  // one per distinct item, in rank order
    std::int64_t total = 0;          // counted occurrences; the sum of the counts

    static const FrequencyTable& empty();
    std::int64_t distinct() const noexcept { return static_cast<std::int64_t>(rows.size()); }
    friend bool operator==(const FrequencyTable&, const FrequencyTable&) = default;
};

namespace WordFrequency {

// Counts the text pack's words. Filters, in order: a word of only numbers,
// "." and "," (with ignoreNumbers); one of fewer than minLength characters;
// then the item is the word, or its lower-case form with "’" read as "'"
// (caseFold); a stop word in any case (ignoreStopWords). Canonically
// equivalent items count as one. A cancelled token ends the count early with
// what was counted so far.
FrequencyTable words(std::string_view text, bool caseFold, bool ignoreStopWords, std::int64_t minLength,
                     bool ignoreNumbers, const CancellationToken* token = nullptr);

// Counts letters (any script), and numbers when includeDigits, one character
// at a time; caseFold counts the lower-case form. The token is read once
// every 65,536 characters.
FrequencyTable letters(std::string_view text, bool caseFold, bool includeDigits,
                       const CancellationToken* token = nullptr);

// header,count,percent then one line per row ("the,2,40.00"); items holding
// a comma, a double quote or a line break are quoted. No final line break.
std::string csv(const std::vector<FrequencyRow>& rows, std::string_view header);

}  // namespace WordFrequency

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::FrequencyRow> {
    std::size_t operator()(const tinkerdesk::FrequencyRow& row) const noexcept {
        std::size_t h = std::hash<std::string>{}(row.item);
        for (std::size_t part : {std::hash<std::int64_t>{}(row.count), std::hash<double>{}(row.percent),
                                 std::hash<std::int64_t>{}(row.rank)})
            h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    }
};
