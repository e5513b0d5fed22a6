// The detector runs on every clipboard change and often per keystroke, on
// text nobody chose. Goals on 1,000,000-byte texts: rank with limit 5 at most
// 5 ms for the shapes the rules only scan, 20 ms for those parsed whole
// (JSON, XML, HTML, YAML), 50 ms for texts built to make patterns backtrack;
// the clipboard detector at most 10 ms; the sensitivity scan of 256,000
// characters of ordinary text at most 5 ms; a 32,000-byte search query at
// most 5 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Detection/DataQueryMatch.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t size = 1'000'000;
const std::chrono::system_clock::time_point now{std::chrono::seconds(1'767'225'600)};

// Repeats pieces from the generator until the next one would pass the size.
std::string fill(const std::function<std::string(std::uint32_t&)>& piece, std::string head = {},
                 std::string tail = {}) {
    std::uint32_t seed = 7;
    std::string out = std::move(head);
    while (true) {
        std::string next = piece(seed);
        if (out.size() + next.size() + tail.size() > size) break;
        out += next;
    }
    return out + tail;
}

const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog", "while", "it", "rains"};
std::string word(std::uint32_t& seed) { return words[BenchSupport::nextRandom(seed) % std::size(words)]; }

std::string base64Line(std::size_t n, std::uint32_t& seed) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += alphabet[BenchSupport::nextRandom(seed) % 64];
    return out;
}

std::string shape(const std::string& name) {
    if (name == "prose") return fill([](auto& s) { return word(s) + (BenchSupport::nextRandom(s) % 12 ? " " : ". "); });
    if (name == "csv")
        return fill([](auto& s) { return std::to_string(BenchSupport::nextRandom(s) % 1000) + "," + word(s) + "," + word(s) + "\n"; },
                    "id,name,kind\n");
    if (name == "tsv")
        return fill([](auto& s) { return std::to_string(BenchSupport::nextRandom(s) % 1000) + "\t" + word(s) + "\t" + word(s) + "\n"; },
                    "id\tname\tkind\n");
    if (name == "base64Line") return fill([](auto& s) { return base64Line(4, s); });
    if (name == "base64Wrapped") return fill([](auto& s) { return base64Line(76, s) + "\n"; });
    if (name == "hex") return fill([](auto& s) { return std::string(1, "0123456789abcdef"[BenchSupport::nextRandom(s) % 16]); });
    if (name == "markdown")
        return fill([](auto& s) { return "## " + word(s) + "\n\nSome " + word(s) + " [link](https://x.example/" + word(s) + ").\n\n"; });
    if (name == "sql")
        return fill([](auto& s) { return " OR name = '" + word(s) + "'"; }, "SELECT id, name FROM users WHERE id = 1", ";");
    if (name == "css") return fill([](auto& s) { return "." + word(s) + " { color: #abc; margin: 0 auto; }\n"; });
    if (name == "minifiedJavaScript")
        return fill([](auto& s) { return "function " + word(s) + "(a){var b=a+1;return b;}"; });
    if (name == "jsonLines")
        return fill([](auto& s) { return "{\"id\":" + std::to_string(BenchSupport::nextRandom(s) % 1000) + ",\"name\":\"" + word(s) + "\"}\n"; });
    if (name == "pemBundle")
        return fill([](auto& s) {
            std::string block = "-----BEGIN CERTIFICATE-----\n";
            for (int i = 0; i < 10; ++i) block += base64Line(64, s) + "\n";
            return block + "-----END CERTIFICATE-----\n";
        });
    if (name == "dotenv") return fill([](auto& s) { return "VAR_" + std::to_string(BenchSupport::nextRandom(s)) + "=" + word(s) + "\n"; });
    if (name == "compactJSON")
        return fill([](auto& s) { return "{\"id\":" + std::to_string(BenchSupport::nextRandom(s) % 1000) + ",\"name\":\"" + word(s) + "\"},"; },
                    "[", "{}]");
    if (name == "prettyJSON")
        return fill([](auto& s) { return "  {\n    \"id\": " + std::to_string(BenchSupport::nextRandom(s) % 1000) + ",\n    \"name\": \"" + word(s) + "\"\n  },\n"; },
                    "[\n", "  {}\n]");
    if (name == "xml") return fill([](auto& s) { return "  <item name=\"" + word(s) + "\">" + word(s) + "</item>\n"; }, "<?xml version=\"1.0\"?>\n<items>\n", "</items>");
    if (name == "html")
        return fill([](auto& s) { return "<p class=\"" + word(s) + "\">" + word(s) + " <b>" + word(s) + "</b></p>\n"; },
                    "<!DOCTYPE html>\n<html><body>\n", "</body></html>");
    if (name == "yaml") return fill([](auto& s) { return word(s) + "_" + std::to_string(BenchSupport::nextRandom(s)) + ": " + word(s) + "\n"; });
    if (name == "newlines") return "x" + std::string(200'000, '\n') + "y";
    return {};
}

const char* shapes[] = {"prose", "csv", "tsv", "base64Line", "base64Wrapped", "hex", "markdown", "sql", "css",
                        "minifiedJavaScript", "jsonLines", "pemBundle", "dotenv", "compactJSON", "prettyJSON",
                        "xml", "html", "yaml", "newlines"};

void rank(benchmark::State& state, std::string name) {
    setenv("TZ", "UTC", 1);
    const std::string text = shape(name);
    for (auto _ : state) benchmark::DoNotOptimize(ToolDetector::rank(text, now, 5));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void clipboard(benchmark::State& state, std::string name) {
    const std::string text = shape(name);
    for (auto _ : state) benchmark::DoNotOptimize(ClipboardDetector::detect(text, now));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void sensitivity(benchmark::State& state, std::string name) {
    std::string text = shape(name == "hexRun" ? "hex" : "prose").substr(0, 256'000);
    for (auto _ : state) benchmark::DoNotOptimize(SensitivityDetector::reasons(text));
}

// A 32,000-byte query of words and values, the most the search field examines.
void dataMatch(benchmark::State& state) {
    std::string query = shape("prose").substr(0, 31'990) + " 0xff";
    for (auto _ : state) benchmark::DoNotOptimize(ToolSearch::dataMatch(query, now));
}
BENCHMARK(dataMatch)->Unit(benchmark::kMillisecond)->MinTime(0.3);

const bool registered = [] {
    for (const char* name : shapes) {
        benchmark::RegisterBenchmark((std::string("Rank/") + name).c_str(), rank, std::string(name))
            ->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark((std::string("ClipboardDetect/") + name).c_str(), clipboard, std::string(name))
            ->Unit(benchmark::kMillisecond)->MinTime(0.3);
    }
    for (const char* name : {"prose", "hexRun"})
        benchmark::RegisterBenchmark((std::string("Sensitivity/") + name).c_str(), sensitivity, std::string(name))
            ->Unit(benchmark::kMillisecond)->MinTime(0.3);
    return true;
}();

}  // namespace
