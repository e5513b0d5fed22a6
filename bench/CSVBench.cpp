// Speed of the CSV engine over a generated 10 MB file of typical shape: ids,
// names, e-mail addresses, numbers, literals, empty cells and a free-text
// column that is sometimes quoted (with commas, doubled quotes and line
// breaks inside). The live conversion refuses inputs over 2 MB, so the 10 MB
// conversion is measured without that check; the live call is measured at
// its limit.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Data/CSVTool.h"

using namespace tinkerdesk;

namespace {

// A deterministic CSV text of at least targetBytes bytes.
std::string generate(std::size_t targetBytes) {
    std::string out = "id,name,email,city,score,active,joined,note\n";
    // The size is checked before each row, so the last row may run past the target; a row is far
    // shorter than 256 bytes, so the reserve covers it and out never reallocates.
    out.reserve(targetBytes + 256);
    // The seed is local, so each call starts the same sequence, and a smaller text is a prefix of
    // a larger one.
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat after short cycles, the lowest simply
        // alternating, which would show in next() % 2. Dropping eight bits avoids that and leaves
        // values below 16,777,216.
        return seed >> 8;
    };
    // A hex escape takes in every hex digit after it. These literals work because r and o are not
    // hex digits; a name with a letter from a to f there must be split into two literals.
    static const char* const cities[] = {"Oslo", "Z\xC3\xBCrich", "S\xC3\xA3o Paulo", "New York", "Kyoto"};
    for (int k = 1; out.size() < targetBytes; ++k) {
        out += std::to_string(k);
        out += ",User ";
        out += std::to_string(next() % 100000);
        out += ",user";
        out += std::to_string(next() % 100000);
        out += "@example.com,";
        out += cities[next() % 5];
        out += ',';
        out += std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
        out += next() % 2 ? ",true," : ",false,";
        // About one date in seven is left empty. The others run over months 01 to 09 and days 10
        // to 19, such as 2024-03-17, so each is a real date.
        if (next() % 7 != 0) out += "2024-0" + std::to_string(1 + next() % 9) + "-1" + std::to_string(next() % 10);
        out += ',';
        switch (next() % 4) {
        case 0: out += "plain note"; break;
        case 1: out += "\"Lorem ipsum, dolor sit amet\""; break;
        // Read as CSV, this field is: said "hello" twice.
        case 2: out += "\"said \"\"hello\"\" twice\""; break;
        default: out += "\"two\nlines\""; break;
        }
        out += '\n';
    }
    return out;
}

const std::string& file10MB() {
    static const std::string text = generate(10'000'000);
    return text;
}

const std::string& file2MB() {
    static const std::string text = [] {
        std::string t = generate(1'990'000);
        // The text ends within one row of 1,990,000 bytes, so rfind starts from its end and finds
        // the final line break, and nothing is cut. The cut takes effect only if the target above
        // is raised past 1,999,000.
        return t.substr(0, t.rfind('\n', 1'999'000) + 1);
    }();
    return text;
}

void setBytes(benchmark::State& state, const std::string& text) {
    // The product needs 64 bits: at 10,000,000 bytes a pass, a signed 32-bit total would overflow
    // on the 215th.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_Parse10MB(benchmark::State& state) {
    const std::string& text = file10MB();
    for (auto _ : state) {
        // The delimiter is given, so detecting it is no part of this time; freeing the records is,
        // as they die at the end of each pass.
        auto records = CSVTool::parse(text, ',');
        if (!records) state.SkipWithError(records.error().message.c_str());
        benchmark::DoNotOptimize(records);
    }
    setBytes(state, text);
}

void BM_DetectDelimiter10MB(benchmark::State& state) {
    const std::string& text = file10MB();
    for (auto _ : state) benchmark::DoNotOptimize(CSVTool::detectDelimiter(text));
}

void BM_LooksLikeCSV10MB(benchmark::State& state) {
    const std::string& text = file10MB();
    for (auto _ : state) benchmark::DoNotOptimize(CSVTool::looksLikeCSV(text));
}

void BM_ToJSON10MB(benchmark::State& state) {
    const std::string& text = file10MB();
    const CSVOptions options{CSVDelimiter::auto_, true, true, JSONIndent::twoSpaces};
    for (auto _ : state) {
        CSVResult result = CSVTool::detail::convertToJSON(text, options);
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    setBytes(state, text);
}

void BM_ToJSONLive2MB(benchmark::State& state) {
    const std::string& text = file2MB();
    // These are the same options as in the 10 MB conversion, so the two rates can be compared.
    const CSVOptions options{CSVDelimiter::auto_, true, true, JSONIndent::twoSpaces};
    for (auto _ : state) {
        CSVResult result = CSVTool::toJSON(text, options);
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    setBytes(state, text);
}

void BM_FromJSONLive2MB(benchmark::State& state) {
    static const std::string json = [] {
        const CSVOptions options{CSVDelimiter::comma, true, true, JSONIndent::twoSpaces};
        // The conversion to JSON runs once, before the loop, on at most the first 800,001 bytes of
        // the CSV text.
        std::string t = CSVTool::toJSON(file2MB().substr(0, file2MB().rfind('\n', 800'000) + 1), options).output;
        return t;
    }();
    for (auto _ : state) {
        CSVResult result = CSVTool::fromJSON(json, CSVDelimiter::comma, true);
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    // The rate counts the JSON bytes read, not the CSV bytes written.
    setBytes(state, json);
}

}  // namespace

BENCHMARK(BM_Parse10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectDelimiter10MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LooksLikeCSV10MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToJSON10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToJSONLive2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromJSONLive2MB)->Unit(benchmark::kMillisecond);
