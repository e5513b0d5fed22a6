#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

const std::array<CSVFilterOperatorRow, 13>& csvFilterOperatorTable() noexcept {
    using O = CSVFilterOperator;
    static constexpr std::array<CSVFilterOperatorRow, 13> table{{
        {O::contains, "Contains", "∋", true},
        {O::notContains, "Doesn't Contain", "∌", true},
        {O::equals, "Equals", "=", true},
        {O::notEquals, "Doesn't Equal", "≠", true},
        {O::startsWith, "Starts With", "^", true},
        {O::endsWith, "Ends With", "$", true},
        {O::greater, "Greater Than", ">", true},
        {O::greaterOrEqual, "At Least", "≥", true},
        {O::less, "Less Than", "<", true},
        {O::lessOrEqual, "At Most", "≤", true},
        {O::isEmpty, "Is Empty", "∅", false},
        {O::notEmpty, "Isn't Empty", "≠∅", false},
        {O::regex, "Matches Regex", "~", true},
    }};
    return table;
}

const std::array<CSVFilterOperator, 13> allCSVFilterOperators = [] {
    std::array<CSVFilterOperator, 13> all{};
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = csvFilterOperatorTable()[k].value;
    return all;
}();

std::string_view rawValue(CSVFilterOperator op) noexcept { return enumRawValue(csvFilterOperatorTable(), op); }

std::optional<CSVFilterOperator> csvFilterOperator(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvFilterOperatorTable(), rawValue);
}

std::string_view symbol(CSVFilterOperator op) noexcept { return enumEntry(csvFilterOperatorTable(), op).symbol; }

bool needsValue(CSVFilterOperator op) noexcept { return enumEntry(csvFilterOperatorTable(), op).needsValue; }

const CSVSortFilterResult& CSVSortFilterResult::empty() {
    static const CSVSortFilterResult result;
    return result;
}

namespace CSVSortFilterTool {

namespace {

using O = CSVFilterOperator;

constexpr std::size_t pollInterval = 4096;

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A condition made ready for the scan: everything that depends on the
// condition alone is worked out once.
struct Compiled {
    std::int64_t column = -1;
    O op = O::contains;
    std::string value;                 // as typed
    std::string folded;                // lower-cased unless case-sensitive; not trimmed
    std::string foldedCanonical;       // folded in composed form, for substring tests
    std::string foldedTrimmed;         // trimmed folded value, for equality
    std::optional<double> number;      // of the raw value
    std::optional<Regex> regex;
};

enum class RegexFault { none, timedOut, cancelled };

class Scanner {
public:
    Scanner(const std::vector<Compiled>& conditions, bool caseSensitive, const RegexTool::RegexDeadline& deadline)
        : conditions_(conditions), caseSensitive_(caseSensitive), deadline_(deadline) {}

    bool keeps(const CSVPackTable::Row& row, bool matchAll) {
        for (const Compiled& condition : conditions_) {
            const bool holds = test(row, condition);
            if (matchAll && !holds) return false;
            if (!matchAll && holds) return true;
        }
        return matchAll;
    }

    RegexFault fault() const noexcept { return fault_; }

private:
    bool test(const CSVPackTable::Row& row, const Compiled& condition) {
        if (condition.column >= 0) {
            const auto column = static_cast<std::size_t>(condition.column);
            return cellTest(column < row.size() ? std::string_view(row[column]) : std::string_view(), condition);
        }
        // "Doesn't" tests hold when no cell has the property; the others when
        // some cell passes.
        if (condition.op == O::notContains || condition.op == O::notEquals) {
            for (const std::string_view cell : row)
                if (!cellTest(cell, condition)) return false;
            return true;
        }
        for (const std::string_view cell : row)
            if (cellTest(cell, condition)) return true;
        return false;
    }

    std::string_view fold(std::string_view cell) {
        if (caseSensitive_) return cell;
        foldBuffer_ = Unicode::lowercased(cell);
        return foldBuffer_;
    }

    std::string_view canonicalFold(std::string_view cell) {
        const std::string_view folded = fold(cell);
        if (isASCII(folded)) return folded;
        canonicalBuffer_ = Unicode::nfc(folded);
        return canonicalBuffer_;
    }

    bool matches(std::string_view cell, const Compiled& condition) {
        if (fault_ != RegexFault::none) return false;
        const auto found = RegexTool::firstMatch(*condition.regex, cell, deadline_.budget());
        if (found) return found->has_value();
        fault_ = found.error().kind() == RegexTool::RegexError::Kind::cancelled ? RegexFault::cancelled
                                                                                : RegexFault::timedOut;
        return false;
    }

    // The cell before (-1), equal to (0) or after (1) the value; nothing when
    // the cell cannot be ordered against it.
    std::optional<int> order(std::string_view cell, const Compiled& condition) {
        if (CSVPackValue::isBlank(cell)) return std::nullopt;
        if (condition.number) {
            const std::optional<double> number = CSVPackValue::number(cell);
            if (!number) return std::nullopt;
            return *number < *condition.number ? -1 : (*condition.number < *number ? 1 : 0);
        }
        const int c = Unicode::textCompare(fold(cell), condition.folded);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

    bool cellTest(std::string_view cell, const Compiled& condition) {
        switch (condition.op) {
            case O::isEmpty: return CSVPackValue::isBlank(cell);
            case O::notEmpty: return !CSVPackValue::isBlank(cell);
            case O::regex: return matches(cell, condition);
            case O::contains:
            case O::notContains: {
                const bool found = canonicalFold(cell).find(condition.foldedCanonical) != std::string_view::npos;
                return condition.op == O::contains ? found : !found;
            }
            case O::startsWith: return canonicalFold(cell).starts_with(condition.foldedCanonical);
            case O::endsWith: return canonicalFold(cell).ends_with(condition.foldedCanonical);
            case O::equals:
            case O::notEquals: {
                bool equal = false;
                std::optional<double> number;
                if (condition.number && (number = CSVPackValue::number(cell))) {
                    equal = *number == *condition.number;
                } else {
                    equal = CSVPackText::equal(CSVPackValue::trimmed(fold(cell)), condition.foldedTrimmed);
                }
                return condition.op == O::equals ? equal : !equal;
            }
            case O::greater: {
                const auto o = order(cell, condition);
                return o && *o > 0;
            }
            case O::greaterOrEqual: {
                const auto o = order(cell, condition);
                return o && *o >= 0;
            }
            case O::less: {
                const auto o = order(cell, condition);
                return o && *o < 0;
            }
            case O::lessOrEqual: {
                const auto o = order(cell, condition);
                return o && *o <= 0;
            }
        }
        return false;
    }

    const std::vector<Compiled>& conditions_;
    bool caseSensitive_;
    const RegexTool::RegexDeadline& deadline_;
    RegexFault fault_ = RegexFault::none;
    std::string foldBuffer_;
    std::string canonicalBuffer_;
};

// One sort key's values for the kept rows (indexed by input row), made
// before sorting so that the comparison neither parses nor folds. The
// column's type still comes from every input row.
struct SortColumn {
    bool ascending = true;
    bool numeric = false;
    std::vector<double> numbers;
    // Text keys, composed and lower-cased unless case-sensitive, side by side
    // in one arena: a million of them cost no allocation each.
    std::string arena;
    std::vector<std::size_t> starts;
    std::vector<std::uint32_t> lengths;

    std::string_view text(std::size_t row) const noexcept {
        return std::string_view(arena).substr(starts[row], lengths[row]);
    }
    std::vector<char> present;  // bytes rather than bits: read on every comparison
};

SortColumn makeSortColumn(const CSVPackTable& table, const std::vector<std::size_t>& kept, const CSVSortKey& key,
                          bool caseSensitive) {
    const auto column = static_cast<std::size_t>(key.column);
    SortColumn sort;
    sort.ascending = key.ascending;
    // Merging types is associative, so each range's type merges into the column's.
    const std::size_t parts = threadsFor(table.rows.size(), csvPackRowsPerThread);
    std::vector<CSVPackColumnType> types(parts, CSVPackColumnType::empty);
    forRanges(table.rows.size(), parts, [&](std::size_t from, std::size_t to, std::size_t part) {
        CSVPackColumnType type = CSVPackColumnType::empty;
        for (std::size_t r = from; r < to && type != CSVPackColumnType::text; ++r) {
            const CSVPackTable::Row& row = table.rows[r];
            type = merged(type, CSVPackValue::typeOf(column < row.size() ? std::string_view(row[column]) : ""));
        }
        types[part] = type;
    });
    CSVPackColumnType type = CSVPackColumnType::empty;
    for (const CSVPackColumnType part : types) type = merged(type, part);
    sort.numeric = isNumeric(type);
    const std::size_t rows = table.rows.size();
    sort.present.assign(rows, false);
    if (sort.numeric) sort.numbers.assign(rows, 0.0);
    else {
        sort.starts.assign(rows, 0);
        sort.lengths.assign(rows, 0);
    }
    for (const std::size_t r : kept) {
        const CSVPackTable::Row& row = table.rows[r];
        const std::string_view cell = column < row.size() ? std::string_view(row[column]) : std::string_view();
        if (CSVPackValue::isBlank(cell)) continue;
        if (sort.numeric) {
            if (const auto number = CSVPackValue::number(cell)) {
                sort.numbers[r] = *number;
                sort.present[r] = true;
            }
        } else {
            sort.starts[r] = sort.arena.size();
            if (isASCII(cell)) {
                const std::size_t from = sort.arena.size();
                sort.arena.append(cell);
                if (!caseSensitive)
                    for (std::size_t k = from; k < sort.arena.size(); ++k)
                        if (sort.arena[k] >= 'A' && sort.arena[k] <= 'Z')
                            sort.arena[k] = static_cast<char>(sort.arena[k] - 'A' + 'a');
            } else {
                sort.arena.append(Unicode::nfc(caseSensitive ? std::string(cell) : Unicode::lowercased(cell)));
            }
            sort.lengths[r] = static_cast<std::uint32_t>(sort.arena.size() - sort.starts[r]);
            sort.present[r] = true;
        }
    }
    return sort;
}

// A strict total order of rows: keys in turn, values before missing values
// in both directions, input order last.
bool rowBefore(const std::vector<SortColumn>& keys, std::size_t a, std::size_t b) noexcept {
    for (const SortColumn& key : keys) {
        const bool hasA = key.present[a];
        const bool hasB = key.present[b];
        if (!hasA && !hasB) continue;
        if (hasA != hasB) return hasA;
        int c = 0;
        if (key.numeric) {
            const double x = key.numbers[a];
            const double y = key.numbers[b];
            c = x < y ? -1 : (y < x ? 1 : 0);
        } else {
            const int k = key.text(a).compare(key.text(b));
            c = k < 0 ? -1 : (k > 0 ? 1 : 0);
        }
        if (c == 0) continue;
        return key.ascending ? c < 0 : c > 0;
    }
    return a < b;
}

// An order-keeping 64-bit summary of a row's first key: when two rows'
// summaries differ, the smaller one comes first; equal summaries say
// nothing and the full comparison decides. So the sort mostly compares
// integers held next to the row index instead of reaching into the keys.
std::uint64_t leadingSummary(const SortColumn& key, std::size_t row) noexcept {
    constexpr std::uint64_t missing = ~std::uint64_t{0};
    if (!key.present[row]) return missing;
    std::uint64_t summary = 0;
    if (key.numeric) {
        // Flipping the bits of negatives (and the sign bit of the rest) orders
        // doubles as integers; -0 is first made 0, which it equals.
        const auto bits = std::bit_cast<std::uint64_t>(key.numbers[row] + 0.0);
        summary = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
    } else {
        // The first eight bytes, big-endian: byte order is scalar order.
        const std::string_view text = key.text(row);
        for (std::size_t k = 0; k < 8; ++k)
            summary = (summary << 8) | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    }
    // Missing values stay last in both directions; a present value whose
    // summary collides with theirs only leaves the decision to rowBefore.
    return key.ascending ? std::min(summary, missing - 1) : std::min(~summary, missing - 1);
}

struct SortEntry {
    std::uint64_t summary;
    std::size_t row;
};

void sortRows(std::vector<std::size_t>& kept, const std::vector<SortColumn>& keys) {
    std::vector<SortEntry> entries;
    entries.reserve(kept.size());
    for (const std::size_t row : kept) entries.push_back({leadingSummary(keys.front(), row), row});
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.summary != b.summary) return a.summary < b.summary;
        return rowBefore(keys, a.row, b.row);
    });
    for (std::size_t k = 0; k < entries.size(); ++k) kept[k] = entries[k].row;
}

// Copies rows[k] = table.rows[kept[k]] for k in [from, to).
void copyRange(const CSVPackTable& table, const std::vector<std::size_t>& kept, std::vector<CSVPackTable::Row>& rows,
               std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        // Sorted rows are read in no particular memory order; fetching the
        // row record and then its cells' bytes ahead hides most of the misses.
        if (k + 32 < to) __builtin_prefetch(&table.rows[kept[k + 32]]);
        if (k + 16 < to) {
            const CSVPackTable::Row& ahead = table.rows[kept[k + 16]];
            const char* cells = ahead.data();
            const std::size_t bytes = ahead.size() * sizeof(std::uint32_t) + ahead.byteSize();
            for (std::size_t line = 0; line < bytes && line < 1024; line += 64) __builtin_prefetch(cells + line);
        }
        rows[k] = table.rows[kept[k]];
    }
}

// The output rows, copied by a few threads at once when there are many.
void copyRows(const CSVPackTable& table, const std::vector<std::size_t>& kept, std::vector<CSVPackTable::Row>& rows) {
    forRanges(kept.size(), threadsFor(kept.size(), csvPackRowsPerThread),
              [&](std::size_t from, std::size_t to, std::size_t) { copyRange(table, kept, rows, from, to); });
}

}  // namespace

Expected<CSVSortFilterResult, CSVPackError> run(const CSVPackTable& table, const CSVSortFilterOptions& options,
                                                const CancellationToken& token, double regexSeconds) {
    if (table.isEmpty()) return CSVSortFilterResult::empty();

    std::vector<Compiled> compiled;
    for (std::size_t n = 0; n < options.conditions.size(); ++n) {
        const CSVFilterCondition& condition = options.conditions[n];
        if (!condition.isActive()) continue;
        if (condition.column != CSVFilterCondition::anyColumn &&
            (condition.column < 0 || condition.column >= table.columnCount()))
            continue;
        Compiled c;
        c.column = condition.column;
        c.op = condition.op;
        c.value = condition.value;
        if (condition.op == O::regex) {
            RegexOptions regexOptions;
            regexOptions.caseInsensitive = !options.caseSensitive;
            auto regex = Regex::compile(condition.value, regexOptions);
            if (!regex)
                return Unexpected(CSVPackError("Condition " + std::to_string(n + 1) +
                                               ": invalid regular expression “" + MessageQuote::excerpt(condition.value) + "”"));
            c.regex = std::move(regex).value();
        }
        c.folded = options.caseSensitive ? condition.value : Unicode::lowercased(condition.value);
        c.foldedCanonical = CSVPackText::canonical(c.folded);
        c.foldedTrimmed = std::string(CSVPackValue::trimmed(c.folded));
        c.number = CSVPackValue::number(condition.value);
        compiled.push_back(std::move(c));
    }

    // One deadline for every regular expression of the run, from the scan's start.
    const RegexTool::RegexDeadline deadline(regexSeconds, &token);
    std::vector<std::size_t> kept;
    const bool anyRegex =
        std::any_of(compiled.begin(), compiled.end(), [](const Compiled& c) { return c.op == O::regex; });
    if (anyRegex) {
        // One scanner: the expressions share one deadline and stop at the first fault.
        Scanner scanner(compiled, options.caseSensitive, deadline);
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            if (i % pollInterval == 0 && token.isCancelled()) return CSVSortFilterResult::empty();
            if (scanner.fault() != RegexFault::none) break;
            if (scanner.keeps(table.rows[i], options.matchAll)) kept.push_back(i);
        }
        if (scanner.fault() == RegexFault::cancelled) return CSVSortFilterResult::empty();
        if (scanner.fault() == RegexFault::timedOut) return Unexpected(CSVPackError(std::string(timedOutMessage)));
    } else if (compiled.empty()) {
        if (token.isCancelled()) return CSVSortFilterResult::empty();
        kept.resize(table.rows.size());
        std::iota(kept.begin(), kept.end(), std::size_t{0});
    } else {
        // A scanner for each range of rows; the kept rows join in order.
        const std::size_t parts = threadsFor(table.rows.size(), csvPackRowsPerThread);
        std::vector<std::vector<std::size_t>> keptParts(parts);
        std::vector<char> cancelled(parts, 0);
        forRanges(table.rows.size(), parts, [&](std::size_t from, std::size_t to, std::size_t part) {
            // The thread's own list, moved in at the end: the parts' list
            // objects share cache lines, which every push would bounce.
            Scanner scanner(compiled, options.caseSensitive, deadline);
            std::vector<std::size_t> own;
            cancelled[part] = 0;
            for (std::size_t i = from; i < to; ++i) {
                if ((i - from) % pollInterval == 0 && token.isCancelled()) {
                    cancelled[part] = 1;
                    return;
                }
                if (scanner.keeps(table.rows[i], options.matchAll)) own.push_back(i);
            }
            keptParts[part] = std::move(own);
        });
        if (std::find(cancelled.begin(), cancelled.end(), 1) != cancelled.end()) return CSVSortFilterResult::empty();
        std::size_t total = 0;
        for (const std::vector<std::size_t>& part : keptParts) total += part.size();
        kept.reserve(total);
        for (const std::vector<std::size_t>& part : keptParts) kept.insert(kept.end(), part.begin(), part.end());
    }

    std::vector<SortColumn> keys;
    for (const CSVSortKey& key : options.sorts)
        if (key.column >= 0 && key.column < table.columnCount())
            keys.push_back(makeSortColumn(table, kept, key, options.caseSensitive));
    if (!keys.empty()) {
        if (token.isCancelled()) return CSVSortFilterResult::empty();
        sortRows(kept, keys);
    }
    if (token.isCancelled()) return CSVSortFilterResult::empty();

    CSVSortFilterResult result;
    result.inputRows = table.rowCount();
    result.sourceRows.assign(kept.begin(), kept.end());
    std::vector<CSVPackTable::Row> rows(kept.size());
    copyRows(table, kept, rows);
    result.table = table.withRows(std::move(rows));
    return result;
}

}  // namespace CSVSortFilterTool

}  // namespace tinkerdesk
