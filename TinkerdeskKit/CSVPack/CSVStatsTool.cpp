/*
 * Profiles each column in one pass over its rows, then derives the measures from the distinct
 * values instead of the cells. The pass numbers each distinct value in order of first appearance,
 * and that number indexes its count, its length and the row where it first occurred. Numeric
 * columns go on to numericMeasures, while others find their extremes by comparing texts. The
 * summary table turns finished profiles into text and never looks at the original cells.
 */
#include "TinkerdeskKit/CSVPack/CSVStatsTool.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// The cell distance must stay the larger one: a row's cells are requested 16 rows ahead so that
// they have time to arrive before their hash is computed 8 rows ahead.
constexpr std::size_t cellDistance = 16;
constexpr std::size_t hashDistance = 8;

// Numbers of one column, each distinct number text once with how often it
// occurs; walking them in ascending order with their counts visits every
// number of the column in sorted order without storing the repeats.
struct NumberRun {
    double value;
    std::int64_t count;
};

void numericMeasures(CSVStatsColumn& out, std::vector<NumberRun>& runs) {
    std::int64_t n = 0;
    for (const NumberRun& run : runs) n += run.count;
    // Leaving here keeps every measure unset, and protects the division by n and the front and
    // back calls below.
    if (n == 0) return;
    std::sort(runs.begin(), runs.end(), [](const NumberRun& a, const NumberRun& b) { return a.value < b.value; });

    double sum = 0;
    for (const NumberRun& run : runs) {
        // Adding the value count times gives the same rounding as walking the sorted cells one by
        // one; a single multiplication could differ in the last digits.
        for (std::int64_t k = 0; k < run.count; ++k) sum += run.value;
    }
    const double mean = sum / static_cast<double>(n);

    // The k-th number (0-based) of the sorted column.
    auto nth = [&runs](std::int64_t k) {
        // With runs 1 (twice) and 5 (twice), k = 2 skips the first run, becomes 0 and gives 5. The
        // median of these four numbers is then (1 + 5) * 0.5 = 3.
        for (const NumberRun& run : runs) {
            if (k < run.count) return run.value;
            k -= run.count;
        }
        return runs.back().value;
    };
    const double median = n % 2 == 1 ? nth(n / 2) : (nth(n / 2 - 1) + nth(n / 2)) * 0.5;

    out.sum = sum;
    out.mean = mean;
    out.median = median;
    out.min = CSVPackValue::format(runs.front().value);
    out.max = CSVPackValue::format(runs.back().value);
    // The divisor n - 1 would be zero for a single number, so stdev stays unset then. For 2 and 4
    // the squares add up to 2, and the result is the root of 2 / 1, about 1.41.
    if (n > 1) {
        double squares = 0;
        for (const NumberRun& run : runs) {
            const double difference = run.value - mean;
            for (std::int64_t k = 0; k < run.count; ++k) squares += difference * difference;
        }
        out.stdev = std::sqrt(squares / static_cast<double>(n - 1));
    }
}

CSVStatsColumn profile(const CSVPackTable& table, std::size_t column, std::int64_t topCount) {
    CSVStatsColumn out;
    out.index = static_cast<std::int64_t>(column);
    out.name = table.header[column];

    CSVPackTextIndex values;
    std::vector<std::int64_t> counts;
    std::vector<std::int64_t> lengths;
    std::vector<std::uint32_t> firstRow;
    std::string scratch;
    CSVPackColumnType type = CSVPackColumnType::empty;
    // -1 means no length seen yet, as a real length is never negative.
    std::int64_t shortest = -1;
    std::int64_t longest = 0;
    const std::vector<CSVPackTable::Row>& rows = table.rows;
    // Rows live apart on the heap, and a column of many values spreads over
    // a large index: walking down the column stalls on memory at every row
    // unless the rows ahead, and then their slots, are asked for early. The
    // hash of a cell's bytes is its key's hash whenever the cell is ASCII.
    std::uint64_t ahead[hashDistance] = {};
    const std::size_t rowCount = rows.size();
    for (std::size_t r = 0; r < rowCount; ++r) {
        // Read this before the block below: row r + 8 uses the same slot as row r, so its hash
        // overwrites this one. At row 11, slot 3 gives up the hash stored at row 3 and takes that
        // of row 19.
        const std::uint64_t cellHash = ahead[r % hashDistance];
        if (r + cellDistance < rowCount) __builtin_prefetch(rows[r + cellDistance].data());
        if (r + hashDistance < rowCount) {
            const std::uint64_t h = CSVPackTextIndex::hash(rows[r + hashDistance][column]);
            ahead[(r + hashDistance) % hashDistance] = h;
            values.prefetch(h);
        }
        const std::string_view cell = rows[r][column];
        if (CSVPackValue::isBlank(cell)) {
            ++out.blanks;
            continue;
        }
        bool inserted = false;
        const std::string_view key = CSVPackText::canonical(cell, scratch);
        // The hash made ahead covers the cell's own bytes, so it fits only when canonical returned
        // the cell itself and not the scratch text. The first 8 rows were never hashed ahead and
        // are hashed here.
        const std::uint64_t keyHash = key.data() == cell.data() && r >= hashDistance
                                          ? cellHash
                                          : CSVPackTextIndex::hash(key);
        const std::uint32_t number = values.insert(key, keyHash, inserted);
        std::int64_t length = 0;
        if (inserted) {
            counts.push_back(1);
            firstRow.push_back(static_cast<std::uint32_t>(r));
            // Type and first length are worked out only when a value is new, so repeats cost no
            // parsing.
            type = merged(type, CSVPackValue::typeOf(cell));
            length = static_cast<std::int64_t>(Unicode::characterCount(cell));
            lengths.push_back(length);
        } else {
            ++counts[number];
            // A cell that is its own key is ASCII, and so is every cell of
            // its value: the same bytes, the same length.
            length = key.data() == cell.data() ? lengths[number]
                                               : static_cast<std::int64_t>(Unicode::characterCount(cell));
        }
        if (shortest < 0 || length < shortest) shortest = length;
        longest = std::max(longest, length);
    }
    out.count = static_cast<std::int64_t>(rows.size()) - out.blanks;
    out.distinct = static_cast<std::int64_t>(counts.size());
    out.type = type;
    // Without this test a column of blanks would report the -1 marker as its shortest length.
    out.minLength = out.count > 0 ? shortest : 0;
    out.maxLength = out.count > 0 ? longest : 0;

    // Gives the text as the table holds it at its first occurrence, not the canonical key. The
    // view points into the table's rows.
    auto valueOf = [&](std::size_t number) -> std::string_view { return rows[firstRow[number]][column]; };

    if (isNumeric(type)) {
        // Canonically equivalent number texts are the same ASCII bytes, so
        // reading each distinct text once reads every cell.
        std::vector<NumberRun> runs;
        runs.reserve(counts.size());
        for (std::size_t v = 0; v < counts.size(); ++v) {
            if (const std::optional<double> number = CSVPackValue::number(valueOf(v))) {
                runs.push_back({*number, counts[v]});
            }
        }
        numericMeasures(out, runs);
    } else if (!counts.empty()) {
        std::size_t lo = 0;
        std::size_t hi = 0;
        // Strict comparisons keep the earlier value when two compare as equal.
        for (std::size_t v = 1; v < counts.size(); ++v) {
            if (CSVPackValue::compare(valueOf(v), valueOf(lo)) < 0) lo = v;
            if (CSVPackValue::compare(valueOf(v), valueOf(hi)) > 0) hi = v;
        }
        out.min = valueOf(lo);
        out.max = valueOf(hi);
    }

    // topCount must not be negative here, since the cast would turn it into a huge size; run
    // raises it to 0 first.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(topCount, out.distinct));
    if (wanted > 0) {
        std::vector<std::uint32_t> order(counts.size());
        std::iota(order.begin(), order.end(), 0u);
        // partial_sort is not stable, so ties are settled by value number, which is order of first
        // appearance. Counts 2, 5, 2 with two wanted give value 1, then value 0.
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(wanted), order.end(),
                          [&counts](std::uint32_t a, std::uint32_t b) {
                              return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
                          });
        out.top.reserve(wanted);
        for (std::size_t k = 0; k < wanted; ++k) out.top.push_back({std::string(valueOf(order[k])), counts[order[k]]});
    }
    return out;
}

// An unset measure becomes an empty cell, which keeps it apart from a measured zero.
std::string measure(const std::optional<double>& value) {
    return value ? CSVPackValue::format(*value) : std::string();
}

}  // namespace

std::vector<CSVStatsColumn> CSVStatsTool::run(const CSVPackTable& table, std::int64_t topCount,
                                              const CancellationToken& token) {
    std::vector<CSVStatsColumn> columns;
    columns.reserve(table.header.size());
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (token.isCancelled()) return {};
        columns.push_back(profile(table, c, std::max<std::int64_t>(topCount, 0)));
    }
    return columns;
}

CSVPackTable CSVStatsTool::table(const std::vector<CSVStatsColumn>& columns, char delimiter) {
    CSVPackTable out;
    out.header = {"Column", "Type", "Count", "Blanks", "Distinct", "Min", "Max", "Mean", "Median", "Std Dev", "Sum",
                  "Top Values"};
    out.rows.reserve(columns.size());
    for (const CSVStatsColumn& column : columns) {
        std::string top;
        for (const CSVStatsTopValue& value : column.top) {
            // Comparing addresses finds the first entry even if texts repeat, and works because
            // the loop variable is a reference. The cell reads like "red (3), blue (1)".
            if (&value != &column.top.front()) top += ", ";
            top += value.value;
            top += " (";
            top += std::to_string(value.count);
            top += ')';
        }
        // These twelve cells must stay in the order of the header names above, as nothing but
        // position ties them together.
        out.rows.push_back({column.name, std::string(rawValue(column.type)), std::to_string(column.count),
                            std::to_string(column.blanks), std::to_string(column.distinct), column.min.value_or(""),
                            column.max.value_or(""), measure(column.mean), measure(column.median),
                            measure(column.stdev), measure(column.sum), std::move(top)});
    }
    out.hasHeader = true;
    out.delimiter = delimiter;
    out.raggedRows = 0;
    return out;
}

}  // namespace tinkerdesk
