// Sort and filter with fuzzed tables, conditions and regular expressions
// under a short deadline: never crash or hang; failures carry one of the
// engine's two messages; a result's rows are the input rows it names, each
// at most once; without sort keys they keep input order; with sort keys the
// same rows come out as without them.
//
// Input: a flag byte (bit 0 match all, bit 1 case-sensitive, bits 2-3 the
// number of conditions, bits 4-5 the number of sort keys), two bytes per
// condition (column + 1, where 0 is any column; operator), one byte per sort
// key (column, high bit descending), then NUL-separated texts: the CSV table
// first, then the condition values in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t maxInput = 4096;
constexpr double regexSeconds = 0.05;

void check(bool condition) {
    if (!condition) std::abort();
}

bool isEngineMessage(const std::string& message) {
    if (message == CSVSortFilterTool::timedOutMessage) return true;
    return message.starts_with("Condition ") &&
           message.find(": invalid regular expression \xE2\x80\x9C") != std::string::npos &&
           message.ends_with("\xE2\x80\x9D");
}

void checkResult(const CSVPackTable& table, const CSVSortFilterResult& result) {
    check(result.inputRows == table.rowCount());
    check(result.table.header == table.header);
    check(result.table.rows.size() == result.sourceRows.size());
    std::vector<bool> seen(table.rows.size(), false);
    for (std::size_t k = 0; k < result.sourceRows.size(); ++k) {
        const std::int64_t source = result.sourceRows[k];
        check(source >= 0 && source < table.rowCount());
        check(!seen[static_cast<std::size_t>(source)]);
        seen[static_cast<std::size_t>(source)] = true;
        check(result.table.rows[k] == table.rows[static_cast<std::size_t>(source)]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t conditionCount = (flags >> 2) & 3;
    const std::size_t sortCount = (flags >> 4) & 3;
    const std::size_t fixed = 1 + 2 * conditionCount + sortCount;
    if (size < fixed) return 0;

    std::vector<std::string_view> texts;
    const std::string_view rest(reinterpret_cast<const char*>(data) + fixed, size - fixed);
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find('\0', start), rest.size());
        texts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    auto parsed = CSVPackParser::parse(texts[0], CSVPackParseOptions(CSVDelimiter::auto_, true));
    if (!parsed) return 0;
    const CSVPackTable& table = *parsed;

    std::vector<CSVFilterCondition> conditions;
    for (std::size_t k = 0; k < conditionCount; ++k) {
        const std::int64_t column = static_cast<std::int64_t>(data[1 + 2 * k]) - 1;
        const auto op = allCSVFilterOperators[data[2 + 2 * k] % allCSVFilterOperators.size()];
        const std::string value(k + 1 < texts.size() ? texts[k + 1] : std::string_view());
        conditions.emplace_back(column, op, value, static_cast<std::int64_t>(k));
    }
    std::vector<CSVSortKey> sorts;
    for (std::size_t k = 0; k < sortCount; ++k) {
        const std::uint8_t byte = data[1 + 2 * conditionCount + k];
        sorts.emplace_back(byte & 0x7F, (byte & 0x80) == 0, static_cast<std::int64_t>(k));
    }
    const bool matchAll = (flags & 1) != 0;
    const bool caseSensitive = (flags & 2) != 0;

    const auto filtered = CSVSortFilterTool::run(table, CSVSortFilterOptions(conditions, matchAll, caseSensitive, {}),
                                                 CancellationToken::never(), regexSeconds);
    if (!filtered) {
        check(isEngineMessage(filtered.error().message));
        return 0;
    }
    checkResult(table, *filtered);
    check(std::is_sorted(filtered->sourceRows.begin(), filtered->sourceRows.end()));
    if (sorts.empty()) return 0;

    const auto sorted = CSVSortFilterTool::run(table, CSVSortFilterOptions(conditions, matchAll, caseSensitive, sorts),
                                               CancellationToken::never(), regexSeconds);
    if (!sorted) {
        // Only the clock can tell two runs over the same rows apart.
        check(sorted.error().message == CSVSortFilterTool::timedOutMessage);
        return 0;
    }
    checkResult(table, *sorted);
    std::vector<std::int64_t> rows = sorted->sourceRows;
    std::sort(rows.begin(), rows.end());
    check(rows == filtered->sourceRows);
    return 0;
}
