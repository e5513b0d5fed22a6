// YAML → JSON (read, then write pretty JSON) and JSON → YAML (strict JSON
// read, then the block writer) over generated 2 MB and 20 MB documents of
// records, and the time to refuse the nine-level alias bomb.
//
// With TINKERDESK_YAML_FILE and TINKERDESK_JSON_FILE set, the File
// benchmarks convert those files instead (bench/yaml_compare.sh uses them).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

using namespace tinkerdesk;

namespace {

using BenchSupport::readFile;

// The fixed seed restarts on each call, so a build makes the same text for the same size. The size
// is tested before a record is added: the text ends up at or past targetBytes by no more than one
// record and the closing bracket, and no record is cut.
std::string generateJSON(std::size_t targetBytes) {
    std::string out = "[";
    std::uint32_t seed = 2024;
    const auto next = [&seed] { return BenchSupport::nextRandom(seed); };
    static const char* cities[] = {"Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"};
    for (int k = 0; out.size() < targetBytes; ++k) {
        if (k > 0) out += ",";
        // Some fields are there to make the YAML side work. The note holds ": " and " #", which an
        // unquoted YAML scalar can't contain, and the zip is a quoted string with a leading zero,
        // such as "042", that must not turn into a number. A score joins two draws, so 7 and 5
        // give 7.5.
        out += "{\"id\":" + std::to_string(k) + ",\"name\":\"User " + std::to_string(next() % 100000) +
               "\",\"email\":\"user" + std::to_string(next() % 100000) + "@example.com\",\"active\":" +
               (next() % 2 ? "true" : "false") + ",\"score\":" + std::to_string(next() % 1000) + "." +
               std::to_string(next() % 100) + ",\"city\":\"" + cities[next() % 8] +
               "\",\"tags\":[\"red\",\"blue\"],\"address\":{\"street\":\"" + std::to_string(next() % 999) +
               " Main St\",\"zip\":\"0" + std::to_string(next() % 9999) +
               "\"},\"note\":\"Lorem ipsum: dolor sit amet # not a comment\",\"empty\":null}";
    }
    out += "]";
    return out;
}

// The throughput counts the YAML bytes read, while jsonToYAML counts JSON bytes. The two rates for
// the same records therefore have different bases; compare times instead.
void yamlToJSON(benchmark::State& state, const std::string& yaml) {
    for (auto _ : state) {
        auto json = YAMLTool::toJSON(yaml, JSONIndent::twoSpaces);
        if (!json) state.SkipWithError(json.error().description().c_str());
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * yaml.size()));
}

void jsonToYAML(benchmark::State& state, const std::string& json) {
    for (auto _ : state) {
        auto yaml = YAMLTool::fromJSON(json, 2);
        if (!yaml) state.SkipWithError(yaml.error().message.c_str());
        benchmark::DoNotOptimize(yaml);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

// The library may call this function several times while it settles the iteration count, so the
// JSON texts are static. The first call builds both sizes, whichever argument it has. The YAML is
// made again on each call, but before the loop and so outside the timing.
void BM_YAMLToJSON(benchmark::State& state) {
    static const std::string json2 = generateJSON(2'000'000), json20 = generateJSON(20'000'000);
    const std::string& json = state.range(0) == 2 ? json2 : json20;
    const std::string yaml = *YAMLTool::fromJSON(json, 2);
    yamlToJSON(state, yaml);
}
BENCHMARK(BM_YAMLToJSON)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_JSONToYAML(benchmark::State& state) {
    const std::string json = generateJSON(static_cast<std::size_t>(state.range(0)) * 1'000'000);
    jsonToYAML(state, json);
}
BENCHMARK(BM_JSONToYAML)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

// Each line after the first lists the previous anchor nine times, so a text of 342 bytes stands
// for 9^9 = 387,420,489 strings once expanded. Refusal is the expected result here: a value that
// reads marks the benchmark as failed.
void BM_AliasBombRefused(benchmark::State& state) {
    std::string bomb = "a: &a [\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\",\"lol\"]\n";
    for (char level = 'b'; level <= 'i'; ++level) {
        const char previous = static_cast<char>(level - 1);
        // The std::string comes first because adding a char to a literal would move a pointer
        // instead of joining text. Level 'b' gives "b: &b [*a,*a,...]".
        bomb += std::string(1, level) + ": &" + level + " [";
        for (int i = 0; i < 9; ++i) bomb += std::string(i ? ",*" : "*") + previous;
        bomb += "]\n";
    }
    for (auto _ : state) {
        auto value = YAMLTool::parse(bomb);
        if (value) state.SkipWithError("the bomb was read");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_AliasBombRefused)->Unit(benchmark::kMicrosecond);

void BM_FileYAMLToJSON(benchmark::State& state) {
    static const std::string yaml = readFile("TINKERDESK_YAML_FILE");
    // Leaves before the timed loop, so a run without the variable reports an error instead of a
    // figure for empty input.
    if (yaml.empty()) return state.SkipWithError("TINKERDESK_YAML_FILE is not set");
    yamlToJSON(state, yaml);
}
BENCHMARK(BM_FileYAMLToJSON)->Unit(benchmark::kMillisecond);

void BM_FileJSONToYAML(benchmark::State& state) {
    static const std::string json = readFile("TINKERDESK_JSON_FILE");
    if (json.empty()) return state.SkipWithError("TINKERDESK_JSON_FILE is not set");
    jsonToYAML(state, json);
}
BENCHMARK(BM_FileJSONToYAML)->Unit(benchmark::kMillisecond);

}  // namespace
