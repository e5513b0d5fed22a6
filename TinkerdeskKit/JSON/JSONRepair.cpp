/*
 * Supplies the texts for repair kinds and does the arithmetic of repair reports. One table feeds
 * the text lookups, and detail puts its sentence together from kinds, which fixes the order, and
 * counted, which words each entry. A report's totals and texts come from the counts map alone,
 * because the repairs list is capped and may hold fewer entries than were counted.
 */
#include "TinkerdeskKit/JSON/JSONRepair.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

struct KindInfo {
    JSONRepairKind value;
    std::string_view rawValue;
    std::string_view title;
    std::string_view noun;  // singular, after the count
};

// The one table of the kinds' stored forms and texts, in declaration order.
constexpr std::array<KindInfo, 9> kindTable = {{
    {JSONRepairKind::comment, "comment", "Comment removed", " comment"},
    {JSONRepairKind::trailingComma, "trailingComma", "Trailing comma removed", " trailing comma"},
    {JSONRepairKind::singleQuotes, "singleQuotes", "Single quotes \u2192 double quotes", " single-quoted string"},
    {JSONRepairKind::unquotedKey, "unquotedKey", "Unquoted key quoted", " unquoted key"},
    {JSONRepairKind::foreignLiteral, "foreignLiteral", "Python/JavaScript literal converted",
     " Python/JavaScript literal"},
    {JSONRepairKind::nonFiniteNumber, "nonFiniteNumber", "NaN/Infinity converted", " NaN/Infinity value"},
    {JSONRepairKind::smartQuotes, "smartQuotes", "Smart quotes \u2192 straight quotes", " smart-quoted string"},
    {JSONRepairKind::controlCharacter, "controlCharacter", "Raw control character escaped",
     " raw control character"},
    {JSONRepairKind::stringWrapped, "stringWrapped", "Document unwrapped from a string", " string-wrapped document"},
}};

const KindInfo& info(JSONRepairKind kind) noexcept { return enumEntry(kindTable, kind); }

// The longest value, -9223372036854775808, takes 20 characters, so the buffer is large enough for
// every input.
std::string decimal(std::int64_t n) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view rawValue(JSONRepairKind kind) noexcept { return info(kind).rawValue; }

std::optional<JSONRepairKind> jsonRepairKind(std::string_view rawValue) noexcept {
    return enumFromRawValue(kindTable, rawValue);
}

std::string_view title(JSONRepairKind kind) noexcept { return info(kind).title; }

std::string counted(JSONRepairKind kind, std::int64_t count) {
    if (kind == JSONRepairKind::stringWrapped && count == 1) return "a string-wrapped document";
    // The noun brings its own leading space, and a plain "s" makes the plural: 2 gives "2
    // string-wrapped documents".
    std::string text = decimal(count);
    text += info(kind).noun;
    if (count != 1) text += 's';
    return text;
}

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const JSONRepairReport& JSONRepairReport::none() {
    static const JSONRepairReport empty{};
    return empty;
}

std::int64_t JSONRepairReport::total() const noexcept {
    std::int64_t sum = 0;
    for (const auto& [kind, count] : counts) sum += count;
    return sum;
}

std::vector<std::pair<JSONRepairKind, std::int64_t>> JSONRepairReport::kinds() const {
    // The map is ordered by the enumeration, which is declaration order.
    std::vector<std::pair<JSONRepairKind, std::int64_t>> result(counts.begin(), counts.end());
    // The sort must be stable to keep the map's order among ties: comment 1, trailingComma 3,
    // singleQuotes 1 becomes trailingComma, comment, singleQuotes.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return result;
}

std::string JSONRepairReport::summary() const {
    // Five comments and nothing else are still one issue; an empty report reads "Repaired 0
    // issues".
    if (counts.size() == 1) return "Repaired 1 issue";
    return "Repaired " + decimal(issueCount()) + " issues";
}

std::string JSONRepairReport::detail() const {
    const auto list = kinds();
    std::string text;
    for (std::size_t index = 0; index < list.size(); ++index) {
        // With three entries, the second is preceded by ", " and the third by " and "; a single
        // entry gets no separator.
        if (index > 0) text += index + 1 == list.size() ? " and " : ", ";
        text += counted(list[index].first, list[index].second);
    }
    return text;
}

void JSONRepairReport::absorb(const std::vector<JSONRepair>& otherRepairs, const JSONRepairCounts& otherCounts,
                              std::int64_t line, std::int64_t column) {
    // Counts are added in full before the capped loop, so they stay exact when repairs go
    // unlisted.
    for (const auto& [kind, count] : otherCounts) counts[kind] += count;
    for (const JSONRepair& repair : otherRepairs) {
        // With 998 already listed and 5 incoming, two are added with ids 998 and 999; the other
        // three show up only in the counts.
        if (repairs.size() >= maxListed) break;
        repairs.push_back(JSONRepair{repair.kind, line, column, repair.detail,
                                     static_cast<std::int64_t>(repairs.size())});
    }
}

}  // namespace tinkerdesk

std::size_t std::hash<tinkerdesk::JSONRepair>::operator()(const tinkerdesk::JSONRepair& repair) const noexcept {
    std::size_t seed = std::hash<std::string>{}(repair.detail);
    // The shifts of the running seed make the result depend on the order of mixing, so swapped
    // line and column values normally hash differently.
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(repair.kind));
    mix(std::hash<std::int64_t>{}(repair.line));
    mix(std::hash<std::int64_t>{}(repair.column));
    mix(std::hash<std::int64_t>{}(repair.id));
    return seed;
}
