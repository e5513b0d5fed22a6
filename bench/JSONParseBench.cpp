// Parse speed of the JSON reader over generated documents of typical shape:
// arrays of records with short and long strings, numbers, literals, nested
// objects and arrays, written compact or indented.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

// Generates JSON text in three styles and times how fast it is parsed into a value. Generation
// happens once per text: document() keeps the finished strings and hands out references, which the
// benchmarks fetch before their loops. Strict runs share one helper that goes through JSONParser,
// while the lenient run calls JSONTool::parse with lenient options. Both pause the clock while the
// parsed tree is freed, except where the helper is told to include that cost.
enum class Style { compact, pretty, lenient };

// A deterministic document of at least targetBytes bytes.
std::string generate(std::size_t targetBytes, Style style) {
    // Lenient text is laid out like pretty text; it differs by the comments and trailing commas
    // added further down.
    const bool pretty = style != Style::compact;
    const bool lenient = style == Style::lenient;
    const char* nl = pretty ? "\n" : "";
    const char* sp = pretty ? " " : "";
    auto ind = [&](int level) { return pretty ? std::string(static_cast<std::size_t>(level) * 2, ' ') : std::string(); };
    std::string out;
    // The loop tests the size before it adds a record, so the text passes the target by less than
    // one record plus the closing. The 4096 spare bytes hold that, and the string need not grow
    // again.
    out.reserve(targetBytes + 4096);
    out += "[";
    out += nl;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The unsigned arithmetic wraps at 32 bits by definition. The low bits of such a sequence
        // repeat quickly, the lowest just alternating between 0 and 1, so they are shifted out
        // before callers take a remainder.
        return seed >> 8;
    };
    for (int k = 0; out.size() < targetBytes; ++k) {
        if (k > 0) {
            out += ",";
            out += nl;
        }
        // Stands before every fourth record, starting with the first. The newline at its end is
        // needed, or the line comment would swallow the record.
        if (lenient && k % 4 == 0) out += ind(1) + "// record " + std::to_string(k) + nl;
        const std::string i1 = ind(1), i2 = ind(2), i3 = ind(3);
        out += i1 + "{" + nl;
        out += i2 + "\"id\":" + sp + std::to_string(k) + "," + nl;
        out += i2 + "\"name\":" + sp + "\"User " + std::to_string(next() % 100000) + "\"," + nl;
        out += i2 + "\"email\":" + sp + "\"user" + std::to_string(next() % 100000) + "@example.com\"," + nl;
        out += i2 + "\"active\":" + sp + (next() % 2 ? "true" : "false") + "," + nl;
        // The fraction is not padded, so 7 and 5 give 7.5. Any digits are valid after the point,
        // and the integer part never gets a leading zero.
        out += i2 + "\"score\":" + sp + std::to_string(next() % 1000) + "." + std::to_string(next() % 100) + "," + nl;
        out += i2 + "\"balance\":" + sp + "-" + std::to_string(next() % 100000) + ".25e2," + nl;
        // The escaped quotes inside the string make the parser decode escapes instead of just
        // finding the closing quote.
        out += i2 + "\"note\":" + sp +
               "\"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod \\\"tempor\\\" "
               "incididunt ut labore\"," +
               nl;
        // The two hex escapes are the UTF-8 bytes of one non-ASCII letter. The r that follows is
        // no hex digit, so it ends the second escape.
        out += i2 + "\"city\":" + sp + "\"Z\xC3\xBCrich\"," + nl;
        out += i2 + "\"tags\":" + sp + "[\"alpha\"," + sp + "\"beta\"," + sp + "\"gamma\"" + (lenient ? "," : "") +
               "]," + nl;
        out += i2 + "\"address\":" + sp + "{" + nl;
        out += i3 + "\"street\":" + sp + "\"" + std::to_string(next() % 999) + " Main Street\"," + nl;
        // Yields 10000 to 99998, so the zip has five digits in every record.
        out += i3 + "\"zip\":" + sp + "\"" + std::to_string(10000 + next() % 89999) + "\"," + nl;
        out += i3 + "\"geo\":" + sp + "[" + std::to_string(next() % 90) + ".123456," + sp + "-" +
               std::to_string(next() % 180) + ".654321]" + (lenient ? "," : "") + nl;
        out += i2 + "}," + nl;
        out += i2 + "\"parent\":" + sp + "null" + nl;
        out += i1 + "}";
    }
    out += nl;
    out += "]";
    return out;
}

// The size only chooses between two sets: anything above 2,000,000 returns the 64 MB pretty text
// whatever the style.
const std::string& document(std::size_t bytes, Style style) {
    // The first call builds all three small texts, whichever style it asks for. The large one is
    // built only when a caller first needs it.
    static const std::string compact2 = generate(2'000'000, Style::compact);
    static const std::string pretty2 = generate(2'000'000, Style::pretty);
    static const std::string lenient2 = generate(2'000'000, Style::lenient);
    if (bytes > 2'000'000) {
        static const std::string pretty64 = generate(64'000'000, Style::pretty);
        return pretty64;
    }
    return style == Style::compact ? compact2 : style == Style::pretty ? pretty2 : lenient2;
}

// The value is destroyed outside the timed part unless includeDestruction:
// freeing a large tree costs about half as much again as building it.
void strictParse(benchmark::State& state, std::size_t bytes, Style style, bool includeDestruction = false) {
    const std::string& text = document(bytes, style);
    for (auto _ : state) {
        JSONParser parser(text);
        auto value = parser.parseDocument();
        if (!value) state.SkipWithError(value.error().description().c_str());
        benchmark::DoNotOptimize(value);
        if (!includeDestruction) state.PauseTiming();
        // Replacing the value frees the tree here, while the clock may be stopped. Left to the end
        // of the pass, the destructor would run with the clock on.
        value = JSONValue();
        if (!includeDestruction) state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_StrictParseCompact2MB(benchmark::State& state) { strictParse(state, 2'000'000, Style::compact); }
void BM_StrictParsePretty2MB(benchmark::State& state) { strictParse(state, 2'000'000, Style::pretty); }
void BM_StrictParsePretty64MB(benchmark::State& state) { strictParse(state, 64'000'000, Style::pretty); }
void BM_StrictParseAndFreePretty64MB(benchmark::State& state) { strictParse(state, 64'000'000, Style::pretty, true); }

void BM_LenientParse2MB(benchmark::State& state) {
    const std::string& text = document(2'000'000, Style::lenient);
    for (auto _ : state) {
        auto result = JSONTool::parse(text, JSONParseOptions::lenient);
        if (!result) state.SkipWithError(result.error().description().c_str());
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        // Assigning an empty result frees the parsed one while the clock is paused, as in
        // strictParse.
        result = JSONParseResult();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_StrictParseCompact2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrictParsePretty2MB)->Unit(benchmark::kMillisecond);
// A fixed count of five passes keeps the library from choosing its own number for this large text.
BENCHMARK(BM_StrictParsePretty64MB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StrictParseAndFreePretty64MB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LenientParse2MB)->Unit(benchmark::kMillisecond);
