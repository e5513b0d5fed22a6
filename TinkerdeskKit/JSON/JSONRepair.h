#pragma once
// What the lenient parser changed to turn a text into JSON: each change is a
// JSONRepair of one JSONRepairKind, and one parse gives one JSONRepairReport
// (the listed repairs with their positions plus an exact count per kind).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinkerdesk {

// Declaration order is also the order used to break ties between equal counts.
enum class JSONRepairKind : std::uint8_t {
    comment,
    trailingComma,
    singleQuotes,
    unquotedKey,
    foreignLiteral,
    nonFiniteNumber,
    smartQuotes,
    controlCharacter,
    stringWrapped,
};

inline constexpr std::array<JSONRepairKind, 9> allJSONRepairKinds = {
    JSONRepairKind::comment,        JSONRepairKind::trailingComma,   JSONRepairKind::singleQuotes,
    JSONRepairKind::unquotedKey,    JSONRepairKind::foreignLiteral,  JSONRepairKind::nonFiniteNumber,
    JSONRepairKind::smartQuotes,    JSONRepairKind::controlCharacter, JSONRepairKind::stringWrapped,
};

// The stored form of a kind: "comment", "trailingComma", …
std::string_view rawValue(JSONRepairKind kind) noexcept;
// The kind whose raw value is exactly text; nothing for any other text.
std::optional<JSONRepairKind> jsonRepairKind(std::string_view rawValue) noexcept;
// "Comment removed", "Trailing comma removed", …
std::string_view title(JSONRepairKind kind) noexcept;
// "1 comment", "0 comments", "3 trailing commas", "a string-wrapped document".
std::string counted(JSONRepairKind kind, std::int64_t count);

struct JSONRepair {
    JSONRepairKind kind = JSONRepairKind::comment;
    std::int64_t line = 1;    // 1-based
    std::int64_t column = 1;  // 1-based, in Unicode scalars
    std::string detail;       // a short before-and-after text
    std::int64_t id = 0;      // index in its report's list

    friend bool operator==(const JSONRepair&, const JSONRepair&) = default;
};

using JSONRepairCounts = std::map<JSONRepairKind, std::int64_t>;

struct JSONRepairReport {
    static constexpr std::size_t maxListed = 1000;

    // At most maxListed, in source order within one parse.
    std::vector<JSONRepair> repairs;
    // Every repair made, listed or not; kinds with no repair are absent.
    JSONRepairCounts counts;

    static const JSONRepairReport& none();

    bool isEmpty() const noexcept { return counts.empty(); }
    // Distinct kinds present.
    std::int64_t issueCount() const noexcept { return static_cast<std::int64_t>(counts.size()); }
    // Sum of all counts.
    std::int64_t total() const noexcept;
    // Kinds present with their counts, largest count first; equal counts keep
    // declaration order.
    std::vector<std::pair<JSONRepairKind, std::int64_t>> kinds() const;
    // "Repaired 1 issue" / "Repaired 3 issues" (kinds, not repairs).
    std::string summary() const;
    // "3 single-quoted strings, 2 comments and 1 trailing comma"; empty for none.
    std::string detail() const;

    // Adds other counts to ours, then appends the other repairs (while fewer
    // than maxListed are listed) moved to line and column, renumbered by their
    // place in our list.
    void absorb(const std::vector<JSONRepair>& otherRepairs, const JSONRepairCounts& otherCounts,
                std::int64_t line, std::int64_t column);

    friend bool operator==(const JSONRepairReport&, const JSONRepairReport&) = default;
};

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::JSONRepair> {
    std::size_t operator()(const tinkerdesk::JSONRepair& repair) const noexcept;
};
