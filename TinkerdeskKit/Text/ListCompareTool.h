#pragma once
// Compares two lists given as texts, one item per line: the items only in A,
// only in B, in both and in either, with the number of distinct items of each
// list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct ListCompareOptions {
    bool caseInsensitive = false;  // items differing only in letter case are one item
    bool trim = false;             // white space at either end of an item is dropped before anything else
    bool ignoreEmpty = false;      // empty items (without trim, also blank ones) are skipped
    bool sort = false;             // the four result lists come sorted
    friend bool operator==(const ListCompareOptions&, const ListCompareOptions&) = default;
};

// "union" is a keyword, hence the trailing underscore; its raw value is "union".
enum class ListCompareOperation : std::uint8_t { onlyA, onlyB, both, union_ };

struct ListCompareOperationRow {
    ListCompareOperation value;
    std::string_view rawValue;  // also the id
    std::string_view title;
};

inline constexpr std::array<ListCompareOperationRow, 4> listCompareOperationTable{{
    {ListCompareOperation::onlyA, "onlyA", "Only in A"},
    {ListCompareOperation::onlyB, "onlyB", "Only in B"},
    {ListCompareOperation::both, "both", "In both"},
    {ListCompareOperation::union_, "union", "Union"},
}};

inline constexpr std::array<ListCompareOperation, 4> allListCompareOperations = {
    ListCompareOperation::onlyA, ListCompareOperation::onlyB, ListCompareOperation::both,
    ListCompareOperation::union_};

std::string_view rawValue(ListCompareOperation operation) noexcept;
std::string_view title(ListCompareOperation operation) noexcept;
// The operation whose raw value is exactly text.
std::optional<ListCompareOperation> listCompareOperation(std::string_view rawValue) noexcept;

struct ListCompareResult {
    std::vector<std::string> onlyA;   // A items whose key is not in B
    std::vector<std::string> onlyB;   // B items whose key is not in A
    std::vector<std::string> both;    // A items (as spelled in A) whose key is in B
    std::vector<std::string> union_;  // every A item, then onlyB
    std::int64_t uniqueA = 0;         // distinct items of A after normalising and skipping
    std::int64_t uniqueB = 0;

    // Four empty lists and zero counts.
    static const ListCompareResult& empty();

    const std::vector<std::string>& items(ListCompareOperation operation) const noexcept;

    friend bool operator==(const ListCompareResult&, const ListCompareResult&) = default;
};

namespace ListCompareTool {

// Cuts both texts into lines (at LF when a text has one, else at CR; a CR
// before an LF is dropped; a final empty piece is dropped) and compares them.
ListCompareResult compare(std::string_view a, std::string_view b, const ListCompareOptions& options);
// The same, stopping early once the token is cancelled (it is polled every
// few thousand lines): the result of a cancelled run is partial and must not
// be shown. Run to its end, it equals the call above.
ListCompareResult compare(std::string_view a, std::string_view b, const ListCompareOptions& options,
                          const CancellationToken& token);

// Compares lists already cut into lines.
ListCompareResult compare(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                          const ListCompareOptions& options);
ListCompareResult compare(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                          const ListCompareOptions& options, const CancellationToken& token);

// A one-line, comma-separated list as one item per line ("a,b" → "a\nb");
// text that holds a line feed, or no comma, comes back unchanged. Pieces are
// not trimmed.
std::string argumentList(std::string_view text);

}  // namespace ListCompareTool

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::ListCompareOptions> {
    std::size_t operator()(const tinkerdesk::ListCompareOptions& options) const noexcept {
        return static_cast<std::size_t>(options.caseInsensitive) | static_cast<std::size_t>(options.trim) << 1 |
               static_cast<std::size_t>(options.ignoreEmpty) << 2 | static_cast<std::size_t>(options.sort) << 3;
    }
};
