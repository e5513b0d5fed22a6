// The first frame of a switch to each of the screens that cost the most to
// build, one benchmark a tool, so that a profile of one of them
// (--benchmark_filter=.../timezone) holds that screen's construction and
// first paint alone, many times over.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

namespace tinkerdesk {
namespace {

void BM_HeavyScreenFirstFrame(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

const int registered = [] {
    for (const Tool tool : {Tool::timezone, Tool::asciiTable, Tool::metaTags, Tool::imageConvert, Tool::uuid,
                            Tool::punycode, Tool::semver, Tool::json, Tool::cron, Tool::hash, Tool::regex,
                            Tool::stringInspector, Tool::pipeline, Tool::jwt, Tool::flexbox,
                            Tool::cssUnits, Tool::color}) {
        const std::string name = "BM_HeavyScreenFirstFrame/" + std::string(rawValue(tool));
        benchmark::RegisterBenchmark(name.c_str(), BM_HeavyScreenFirstFrame, tool)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(41);
    }
    return 0;
}();

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
