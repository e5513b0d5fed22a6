// Speed of what the JSON outline and the JSON-to-types tool do per document:
// searching all keys and values (ASCII and accented text), counting nodes,
// and inferring and writing type declarations for a sample of ~2 MB (the live
// input bound), an array of records whose fields vary from record to record.

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONTree.h"
#include "TinkerdeskKit/JSON/JSONTypesTool.h"

namespace {

std::string number(std::int64_t n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// About bytes of JSON: records with a few scalars, a nested object and a tag
// list; every third record lacks a field and every fifth holds a null.
std::string records(std::size_t bytes, bool accented) {
    std::string text = "[";
    for (std::int64_t i = 0; text.size() < bytes; ++i) {
        if (i > 0) text += ',';
        text += "{\"id\":" + number(i) + ",\"name\":\"" + (accented ? "Caf\u00e9 " : "Cafe ") + number(i) + "\"";
        if (i % 3 != 0) text += ",\"score\":" + number(i % 97) + ".5";
        text += ",\"owner\":" + (i % 5 == 0 ? std::string("null") : "{\"login\":\"user" + number(i) + "\",\"admin\":false}");
        text += ",\"tags\":[\"a\",\"b\"]}";
    }
    text += ']';
    return text;
}

const tinkerdesk::JSONValue& document(bool accented) {
    static const tinkerdesk::JSONValue ascii = *tinkerdesk::JSONTool::parse(records(2'000'000, false));
    static const tinkerdesk::JSONValue accent = *tinkerdesk::JSONTool::parse(records(2'000'000, true));
    return accented ? accent : ascii;
}

void BM_TreeSearch(benchmark::State& state) {
    const bool accented = state.range(0) != 0;
    const tinkerdesk::JSONValue& doc = document(accented);
    for (auto _ : state) {
        // A word in no node: every key and scalar is compared.
        auto result = tinkerdesk::JSONTreeSearch::search(accented ? "caf\u00e9x" : "cafex", doc);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(accented ? "accented" : "ascii");
}
BENCHMARK(BM_TreeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TreeNodeCount(benchmark::State& state) {
    const tinkerdesk::JSONValue& doc = document(false);
    for (auto _ : state) benchmark::DoNotOptimize(doc.nodeCount());
}
BENCHMARK(BM_TreeNodeCount)->Unit(benchmark::kMillisecond);

void BM_TypesGenerate(benchmark::State& state) {
    const tinkerdesk::JSONValue& doc = document(false);
    const tinkerdesk::TypeGenOptions options{"Root", false, tinkerdesk::TSDeclarationStyle::interface};
    const auto language = state.range(0) == 0 ? tinkerdesk::TypeLanguage::swift : tinkerdesk::TypeLanguage::typeScript;
    for (auto _ : state) benchmark::DoNotOptimize(tinkerdesk::JSONTypesTool::generate(doc, language, options));
    state.SetLabel(state.range(0) == 0 ? "swift" : "typescript");
}
BENCHMARK(BM_TypesGenerate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
