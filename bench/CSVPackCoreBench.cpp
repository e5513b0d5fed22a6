// Speed of the CSV pack's parser and core engines on a generated CSV text of
// 1,000,000 rows × 8 columns just under the parser's 64,000,000-byte limit,
// with a quoted column whose fields hold commas (and now and then a doubled
// quote): parse, write, dedupe on a trimmed, case-folded key, and sort by a
// decimal column then a text column; and a parse of hostile quoting.
//
// Peak memory of the parse is measured by replacing the global allocation
// functions with counting ones: "peak_x_input" is the most heap live at once
// during one parse, the input text included, as a multiple of its size.
// Counting is on during the parse only, so it slows no other benchmark.
//
// With CSVPACK_BENCH_INPUT set to a file, that file is the input instead of
// the generated text (bench/csvpack_compare.sh passes the file it hands to
// the other contenders).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"
#include "bench/CSVPackBenchTable.h"

#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"
#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t rowTarget = 1'000'000;

// id, customer_id, region, quarter, revenue, name, note, score. Names come
// from a pool of 40,000 and are written in three case and spacing forms, so
// a trimmed, case-folded key finds many duplicates; notes are quoted and
// hold commas.
std::string generate() { return CSVPackBench::generateTable(); }

const std::string& input() {
    static const std::string text = [] {
        if (std::getenv("CSVPACK_BENCH_INPUT")) return BenchSupport::readFile("CSVPACK_BENCH_INPUT");
        return generate();
    }();
    return text;
}

const CSVPackTable& table() {
    static const CSVPackTable parsed = *CSVPackParser::parse(input(), CSVPackParseOptions(CSVDelimiter::comma, true));
    return parsed;
}

void BM_Parse64MB(benchmark::State& state) {
    const std::string& text = input();
    if (static_cast<std::int64_t>(text.size()) > CSVPackParser::maxInputBytes) {
        state.SkipWithError("input over the parser's limit");
        return;
    }
    std::int64_t rows = 0;
    double peak = 0;
    {
        const BenchSupport::HeapWatch watch;
        for (auto _ : state) {
            auto parsed = CSVPackParser::parse(text, CSVPackParseOptions(CSVDelimiter::auto_, true));
            if (!parsed) {
                state.SkipWithError(parsed.error().message.c_str());
                break;
            }
            rows = parsed->rowCount();
            benchmark::DoNotOptimize(parsed);
        }
        peak = BenchSupport::HeapWatch::peak();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["peak_x_input"] = BenchSupport::peakTimesInput(peak, text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// Hostile quoting: a quote opened at the start of the second line and never
// closed, then doubled quotes, delimiters and line breaks (all inside that
// field) over the rest of the text. The parser reads the rest once and
// fails, instead of rescanning per line.
void BM_ParseUnclosedQuote(benchmark::State& state) {
    static const std::string text = [] {
        std::string t = "a,b\n\"";
        while (t.size() < 63'000'000) t += "\"\",x\"\" y,\"\"\n";
        return t;
    }();
    for (auto _ : state) {
        auto parsed = CSVPackParser::parse(text, CSVPackParseOptions(CSVDelimiter::comma, true));
        if (parsed) state.SkipWithError("an unclosed quote parsed");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_Write64MB(benchmark::State& state) {
    const CSVPackTable& parsed = table();
    for (auto _ : state) benchmark::DoNotOptimize(parsed.csv());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input().size()));
}

void BM_DedupeTrimmedFoldedKey(benchmark::State& state) {
    const CSVPackTable& parsed = table();
    const CSVDedupeOptions options({5}, true, true, CSVDedupeKeep::first, CSVDedupeOutput::unique);
    std::int64_t duplicates = 0;
    for (auto _ : state) {
        CSVDedupeResult result = CSVDedupeTool::run(parsed, options, CancellationToken::never());
        duplicates = result.duplicateRows;
        benchmark::DoNotOptimize(result);
    }
    state.counters["duplicate_rows"] = static_cast<double>(duplicates);
}

void BM_SortDecimalThenText(benchmark::State& state) {
    const CSVPackTable& parsed = table();
    const CSVSortFilterOptions options({}, true, false, {CSVSortKey(4, true), CSVSortKey(5, true)});
    for (auto _ : state) {
        auto result = CSVSortFilterTool::run(parsed, options, CancellationToken::never(), 3);
        if (!result) state.SkipWithError(result.error().message.c_str());
        benchmark::DoNotOptimize(result);
    }
}

void BM_FilterRegexAndNumber(benchmark::State& state) {
    const CSVPackTable& parsed = table();
    const CSVSortFilterOptions options(
        {CSVFilterCondition(2, CSVFilterOperator::equals, "north"),
         CSVFilterCondition(4, CSVFilterOperator::greater, "5000"),
         CSVFilterCondition(6, CSVFilterOperator::regex, "^(paid|rush),")},
        true, false, {});
    for (auto _ : state) {
        auto result = CSVSortFilterTool::run(parsed, options, CancellationToken::never(), 3);
        if (!result) state.SkipWithError(result.error().message.c_str());
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace

BENCHMARK(BM_Parse64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseUnclosedQuote)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write64MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DedupeTrimmedFoldedKey)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortDecimalThenText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterRegexAndNumber)->Unit(benchmark::kMillisecond)->Iterations(3);
