// The value previewer runs when the user hovers or opens a value, on text
// nobody chose. Goal: a preview of 1,000,000 bytes of JSON (the most the
// detector examines) in at most 30 ms, compact or pretty. The other figures
// show the paths without a detection: prose of the same size, which ends in
// the plain card with its counts, a value over the previewer's own bound,
// which is counted and not examined, and the costliest small value: Base64
// gzip of 64 MiB of one digit, which decompresses to the gzip engine's cap
// and is then counted whole.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t size = 1'000'000;
const ValuePreviewer::Instant now{std::chrono::seconds(1'767'225'600)};

std::string fill(std::size_t limit, const std::function<std::string(std::uint32_t&)>& piece, std::string head = {},
                 std::string tail = {}) {
    std::uint32_t seed = 7;
    std::string out = std::move(head);
    while (true) {
        std::string next = piece(seed);
        if (out.size() + next.size() + tail.size() > limit) break;
        out += next;
    }
    return out + tail;
}

const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog", "while", "it", "rains"};
std::string word(std::uint32_t& seed) { return words[BenchSupport::nextRandom(seed) % std::size(words)]; }
std::string id(std::uint32_t& seed) { return std::to_string(BenchSupport::nextRandom(seed) % 1000); }

std::string shape(const std::string& name) {
    if (name == "compactJSON")
        return fill(size, [](auto& s) { return "{\"id\":" + id(s) + ",\"name\":\"" + word(s) + "\",\"ok\":true},"; },
                    "[", "{}]");
    if (name == "prettyJSON")
        return fill(size, [](auto& s) { return "  {\n    \"id\": " + id(s) + ",\n    \"name\": \"" + word(s) + "\"\n  },\n"; },
                    "[\n", "  {}\n]");
    if (name == "prose")
        return fill(size, [](auto& s) { return word(s) + (BenchSupport::nextRandom(s) % 12 ? " " : ".\n"); });
    if (name == "compressedZeros")
        return GzipTool::encode(std::string(64u << 20, '0'), CompressionFormat::gzip, BinaryEncoding::base64).output;
    if (name == "overLimit") return fill(ValuePreviewer::maxBytes + 1, [](auto& s) { return word(s) + " "; }) + "xx";
    return {};
}

void preview(benchmark::State& state, std::string name) {
    setenv("TZ", "UTC", 1);
    const TimeZone zone = TimeZone::utc();
    const std::string text = shape(name);
    for (auto _ : state) benchmark::DoNotOptimize(ValuePreviewer::preview(text, now, zone));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

const bool registered = [] {
    for (const char* name : {"compactJSON", "prettyJSON", "prose", "overLimit", "compressedZeros"})
        benchmark::RegisterBenchmark((std::string("ValuePreview/") + name).c_str(), preview, std::string(name))
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    return true;
}();

}  // namespace
