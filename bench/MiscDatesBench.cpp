// The Misc pack's date engines at the sizes the screens see, which recompute
// on the main thread: the zone table and city index at first use (measured
// once, first, in a fresh process), free-text moments whose zone is a phrase
// of three words, and the rows and planner of twenty zones.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "TinkerdeskKit/Misc/MiscTimeZone.h"

using namespace tinkerdesk;

namespace {

const TimestampInstant kNow = timestampInstant(1'795'185'015.0);  // 2026-11-20T14:30:15Z

// Runs once: only the first call in the process builds the tables.
void BM_ZoneTablesAtFirstUse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeZone::knownIdentifiers().size());
        benchmark::DoNotOptimize(TimeZoneTool::cityIndex().size());
        benchmark::DoNotOptimize(TimeZoneTool::zone("kolkata"));
    }
}
BENCHMARK(BM_ZoneTablesAtFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

// The database's index read again each time (two spellings of one folder
// make it look changed).
void BM_ZoneIndexRebuild(benchmark::State& state) {
    const char* folders[] = {"/usr/share/zoneinfo", "/usr/share/zoneinfo/"};
    int k = 0;
    for (auto _ : state) {
        ::setenv("TZDIR", folders[k++ % 2], 1);
        benchmark::DoNotOptimize(TimeZone::isIndexed("Europe/Paris"));
    }
    ::unsetenv("TZDIR");
}
BENCHMARK(BM_ZoneIndexRebuild)->Unit(benchmark::kMillisecond);

void BM_MomentWithThreeWordZone(benchmark::State& state) {
    const TimeZone reference = TimeZone::named("Europe/London").value_or(TimeZone::utc());
    const char* texts[] = {"3pm tomorrow salt lake city", "next friday 9:30 am rio de janeiro",
                           "20 nov 2026 10:00 st petersburg", "noon no such place"};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(TimeZoneTool::parseMoment(text, kNow, reference));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_MomentWithThreeWordZone)->Unit(benchmark::kMicrosecond);

const std::vector<std::string>& twentyZones() {
    static const std::vector<std::string> zones = {
        "Europe/London",      "UTC",           "America/Los_Angeles", "America/New_York", "Asia/Kolkata",
        "Asia/Tokyo",         "Europe/Paris",  "Europe/Berlin",       "Australia/Sydney", "Pacific/Auckland",
        "America/Sao_Paulo",  "Africa/Cairo",  "Asia/Dubai",          "Asia/Shanghai",    "Asia/Singapore",
        "America/Chicago",    "America/Denver", "Europe/Moscow",      "Asia/Kathmandu",   "America/St_Johns"};
    return zones;
}

void BM_RowsAndPlannerForTwentyZones(benchmark::State& state) {
    const TimeZone reference = TimeZone::named("Europe/London").value_or(TimeZone::utc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeZoneTool::rows(twentyZones(), kNow, reference));
        benchmark::DoNotOptimize(TimeZoneTool::planner(twentyZones(), kNow, reference, 9, 17));
    }
}
BENCHMARK(BM_RowsAndPlannerForTwentyZones)->Unit(benchmark::kMillisecond);

}  // namespace
