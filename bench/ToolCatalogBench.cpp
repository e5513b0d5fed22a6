// Catalogue lookups that links, stored layouts and searches make constantly:
// identifier to tool (hits and misses), the resolved category, and the list
// filter over the whole catalogue as the user types.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;

const std::vector<std::string>& identifiers() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const Tool tool : allTools()) out.emplace_back(rawValue(tool));
        return out;
    }();
    return all;
}

void BM_ToolFromRawValueHit(benchmark::State& state) {
    const std::vector<std::string>& ids = identifiers();
    for (auto _ : state)
        for (const std::string& id : ids) benchmark::DoNotOptimize(toolFromRawValue(id));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
}
BENCHMARK(BM_ToolFromRawValueHit);

void BM_ToolFromRawValueMiss(benchmark::State& state) {
    const std::vector<std::string> misses{"JSON", "Regex Tester", "jsonSchemaValidat", "zzz", "", "licenseGen2"};
    for (auto _ : state)
        for (const std::string& id : misses) benchmark::DoNotOptimize(toolFromRawValue(id));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(misses.size()));
}
BENCHMARK(BM_ToolFromRawValueMiss);

void BM_ResolvedCategory(benchmark::State& state) {
    for (auto _ : state)
        for (const Tool tool : allTools()) benchmark::DoNotOptimize(category(tool));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(toolCount));
}
BENCHMARK(BM_ResolvedCategory);

void BM_FilterAsTyped(benchmark::State& state) {
    // Each prefix of a query, as the list refilters on every keystroke.
    const std::vector<std::string> keystrokes{"j", "js", "jso", "json", "json ", "json f", "json fo", "json for"};
    for (auto _ : state)
        for (const std::string& query : keystrokes) benchmark::DoNotOptimize(toolsFiltered(query));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keystrokes.size()));
}
BENCHMARK(BM_FilterAsTyped);

}  // namespace
