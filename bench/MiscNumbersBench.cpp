// The Misc pack's reference and number engines at the sizes their screens
// see: the character search by name over the listed blocks (a query with
// many hits, stopped at the screen's limit, and one with none, which scans
// them all), number words of the longest number (36 digits, every form), and
// a data size read with its rows.

#include <benchmark/benchmark.h>

#include "TinkerdeskKit/Misc/ASCIITable.h"
#include "TinkerdeskKit/Misc/DataSizeTool.h"
#include "TinkerdeskKit/Misc/NumberWords.h"

using namespace tinkerdesk;

namespace {

void BM_CharacterSearchByName(benchmark::State& state) {
    const char* query = state.range(0) ? "latin small a" : "no such character name";
    for (auto _ : state) {
        auto rows = ASCIITable::searchCharacters(query, 500, [] { return false; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CharacterSearchByName)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NumberWords36Digits(benchmark::State& state) {
    for (auto _ : state) {
        auto r = NumberWords::all("$987,654,321,987,654,321,987,654,321,987,654,321.995", NumberWordsCurrency::usd, true);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NumberWords36Digits)->Unit(benchmark::kMicrosecond);

void BM_DataSizeRows(benchmark::State& state) {
    for (auto _ : state) {
        auto rows = DataSizeTool::rows(*DataSizeTool::parse("1.5 GiB"));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DataSizeRows)->Unit(benchmark::kMicrosecond);

}  // namespace
