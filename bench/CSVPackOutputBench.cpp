// Speed of the CSV pack's output engines on a generated CSV text of
// 1,000,000 rows × 8 columns just under the parser's 64,000,000-byte limit,
// of the same shape as the core engines' benchmark (a quoted column whose
// fields hold commas, now and then a doubled quote): the SQL script for
// PostgreSQL in batches of 1,000 rows, and validation of the text with
// faults sown in so that it has more than 10,000 issues (a short row every
// 50 rows, a stray quote every 997).

#include <benchmark/benchmark.h>

#include "bench/CSVPackBenchTable.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t rowTarget = 1'000'000;

std::string generate(bool withFaults) { return CSVPackBench::generateTable(withFaults); }

const std::string& cleanText() {
    static const std::string text = generate(false);
    return text;
}

const std::string& faultyText() {
    static const std::string text = generate(true);
    return text;
}

const CSVPackTable& table() {
    static const CSVPackTable parsed =
        *CSVPackParser::parse(cleanText(), CSVPackParseOptions(CSVDelimiter::comma, true));
    return parsed;
}

void BM_SQLPostgres1000RowBatches(benchmark::State& state) {
    const CSVPackTable& parsed = table();
    const CSVSQLOptions options(CSVSQLDialect::postgres, "orders", CSVSQLOptions::Quoting::asNeeded, false, 1000, true,
                                true, true);
    std::size_t bytes = 0;
    std::int64_t statements = 0;
    for (auto _ : state) {
        auto result = CSVSQLTool::generate(parsed, options, CancellationToken::never());
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            break;
        }
        bytes = result->sql.size();
        statements = result->statements;
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = static_cast<double>(parsed.rowCount());
    state.counters["script_bytes"] = static_cast<double>(bytes);
    state.counters["statements"] = static_cast<double>(statements);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(cleanText().size()));
}

void BM_Validate64MBWithIssues(benchmark::State& state) {
    const std::string& text = faultyText();
    if (static_cast<std::int64_t>(text.size()) > CSVPackParser::maxInputBytes) {
        state.SkipWithError("input over the validator's limit");
        return;
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        CSVValidationResult result =
            CSVValidateTool::run(text, CSVPackParseOptions(CSVDelimiter::auto_, true), CancellationToken::never());
        found = static_cast<std::int64_t>(result.issues.size()) + result.omitted;
        benchmark::DoNotOptimize(result);
    }
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["issues"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_ValidateReader64MB(benchmark::State& state) {
    const std::string& text = faultyText();
    for (auto _ : state) {
        auto read = CSVValidateTool::readRecords(text, ',', CancellationToken::never());
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// An unclosed quote near the start makes the reader scan the rest twice.
void BM_ValidateUnclosedQuoteAtStart(benchmark::State& state) {
    static const std::string text = [] {
        std::string t = faultyText().substr(0, 32'000'000);
        t.insert(t.find('\n') + 1, "\"");
        return t;
    }();
    for (auto _ : state) {
        CSVValidationResult result =
            CSVValidateTool::run(text, CSVPackParseOptions(CSVDelimiter::comma, true), CancellationToken::never());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_SQLPostgres1000RowBatches)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Validate64MBWithIssues)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValidateReader64MB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValidateUnclosedQuoteAtStart)->Unit(benchmark::kMillisecond)->Iterations(3);
