// The Misc pack's number engines at the sizes their screens see: number
// words of the longest number (36 digits, every form), and a data size read
// with its rows.

#include <benchmark/benchmark.h>

#include "TinkerdeskKit/Misc/DataSizeTool.h"
#include "TinkerdeskKit/Misc/NumberWords.h"

using namespace tinkerdesk;

namespace {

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
