// Speed of the CSV pack's merge, pivot, split and stats engines on a
// generated table of 1,000,000 rows × 8 columns (id, customer_id, region,
// quarter, revenue, name, note, score; about 64 MB of CSV text with quoted
// fields that hold commas):
// - join with a table of 200,000 customers on customer_id (every order finds
//   its customer, so the result has 1,000,000 rows of 10 columns);
// - pivot of region × quarter summing revenue;
// - split into 10,000 parts of 100 rows;
// - stats of all eight columns with five top values each;
// and end to end (parse, engine, write the CSV text) for the pivot and the
// join, the figures bench/csvpack_compare.sh sets beside mlr's.
//
// With CSVPACK_BENCH_INPUT set to a file, that file is the large table
// instead of the generated one, and CSVPACK_BENCH_RIGHT names the file of
// the join's right table (bench/csvpack_compare.sh passes the files it hands
// to mlr).

#include <benchmark/benchmark.h>

#include "bench/CSVPackBenchTable.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TinkerdeskKit/CSVPack/CSVMergeTool.h"
#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVPivotTool.h"
#include "TinkerdeskKit/CSVPack/CSVSplitTool.h"
#include "TinkerdeskKit/CSVPack/CSVStatsTool.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t rowTarget = 1'000'000;
constexpr std::size_t customerCount = 200'000;

std::uint32_t seed = 2024;
std::uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The orders: 20,000 customers C10000 to C29999, five regions, four
// quarters, revenue with two decimals, names in three case and spacing
// forms, notes quoted with commas inside and now and then a doubled quote.
std::string generateOrders() { return CSVPackBench::generateTable(); }

// 200,000 customers C10000 to C209999 with a segment and a city.
std::string generateCustomers() {
    static const char* const segments[] = {"retail", "wholesale", "online", "partner"};
    static const char* const cities[] = {"Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"};
    std::string out = "customer_id,segment,city\n";
    seed = 7;
    for (std::size_t k = 0; k < customerCount; ++k) {
        out += 'C';
        out += std::to_string(10000 + k);
        out += ',';
        out += segments[next() % 4];
        out += ',';
        out += cities[next() % 8];
        out += '\n';
    }
    return out;
}

std::string fileOr(const char* variable, std::string (*generate)()) {
    if (const char* path = std::getenv(variable)) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    return generate();
}

const std::string& ordersText() {
    static const std::string text = fileOr("CSVPACK_BENCH_INPUT", generateOrders);
    return text;
}

const std::string& customersText() {
    static const std::string text = fileOr("CSVPACK_BENCH_RIGHT", generateCustomers);
    return text;
}

CSVPackTable parse(const std::string& text) {
    auto table = CSVPackParser::parse(text, CSVPackParseOptions(CSVDelimiter::auto_, true));
    return table ? std::move(*table) : CSVPackTable();
}

const CSVPackTable& orders() {
    static const CSVPackTable table = parse(ordersText());
    return table;
}

const CSVPackTable& customers() {
    static const CSVPackTable table = parse(customersText());
    return table;
}

std::int64_t column(const CSVPackTable& table, std::string_view name) { return table.indexOfColumn(name).value_or(-1); }

CSVJoinOptions joinOptions(const CSVPackTable& left, const CSVPackTable& right) {
    return CSVJoinOptions(CSVJoinKind::inner, {column(left, "customer_id")}, {column(right, "customer_id")}, false,
                          false, false);
}

// The pivot mlr's stats1 -a sum -f revenue -g region,quarter computes: one
// row per region and quarter pair with the sum of its revenue.
CSVPivotOptions groupedSum(const CSVPackTable& table) {
    return CSVPivotOptions({column(table, "region"), column(table, "quarter")}, std::nullopt,
                           column(table, "revenue"), CSVPivotAggregate::sum, false, false);
}

void BM_Join200kCustomers(benchmark::State& state) {
    const CSVPackTable& left = orders();
    const CSVPackTable& right = customers();
    const CSVJoinOptions options = joinOptions(left, right);
    std::int64_t rows = 0;
    for (auto _ : state) {
        auto result = CSVMergeTool::join(left, right, options, CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        rows = result->table.rowCount();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows_out"] = static_cast<double>(rows);
}

void BM_PivotRegionByQuarterSumRevenue(benchmark::State& state) {
    const CSVPackTable& table = orders();
    const CSVPivotOptions options({column(table, "region")}, column(table, "quarter"), column(table, "revenue"),
                                  CSVPivotAggregate::sum, true, true);
    for (auto _ : state) {
        auto result = CSVPivotTool::run(table, options, CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_Split10000Parts(benchmark::State& state) {
    const CSVPackTable& table = orders();
    std::size_t parts = 0;
    for (auto _ : state) {
        auto result = CSVSplitTool::run(table, CSVSplitMode::everyRows(100), "orders", CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        parts = result->parts.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["parts"] = static_cast<double>(parts);
}

void BM_SplitByRegion(benchmark::State& state) {
    const CSVPackTable& table = orders();
    for (auto _ : state) {
        auto result = CSVSplitTool::run(table, CSVSplitMode::byColumn(column(table, "region")), "orders",
                                        CancellationToken::never());
        benchmark::DoNotOptimize(result);
    }
}

void BM_StatsAllColumns(benchmark::State& state) {
    const CSVPackTable& table = orders();
    for (auto _ : state) {
        auto columns = CSVStatsTool::run(table, 5, CancellationToken::never());
        benchmark::DoNotOptimize(CSVStatsTool::table(columns, ','));
    }
}

// End to end: what a command-line tool does with the same files.
void BM_EndToEndPivot(benchmark::State& state) {
    const std::string& text = ordersText();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const CSVPackTable table = parse(text);
        auto result = CSVPivotTool::run(table, groupedSum(table), CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        const std::string out = result->table.csv();
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_EndToEndJoin(benchmark::State& state) {
    const std::string& leftText = ordersText();
    const std::string& rightText = customersText();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const CSVPackTable left = parse(leftText);
        const CSVPackTable right = parse(rightText);
        auto result = CSVMergeTool::join(left, right, joinOptions(left, right), CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        const std::string out = result->table.csv();
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_Join200kCustomers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PivotRegionByQuarterSumRevenue)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Split10000Parts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SplitByRegion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatsAllColumns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EndToEndPivot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EndToEndJoin)->Unit(benchmark::kMillisecond)->Iterations(3);
