// Throughput of the Base64 codec over 8 MB: encoding, decoding clean text,
// decoding text wrapped at 76 columns (the careful path at every line
// break), and decoding to UTF-8 text.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

// 8 << 20 is 8 × 1,048,576 = 8,388,608 bytes, the length of the raw input and the least length of
// the plain text.
constexpr std::size_t size = 8 << 20;

const Bytes& randomBytes() {
    static const Bytes bytes = [] {
        SeededGenerator random(1);
        Bytes out(size);
        // The seed is fixed, so each run encodes the same bytes; shifting a 64-bit value right by
        // 56 leaves its top byte.
        for (auto& b : out) b = static_cast<Byte>(random.next() >> 56);
        return out;
    }();
    return bytes;
}

const std::string& encodedText() {
    static const std::string text = Base64Tool::encode(randomBytes());
    return text;
}

const std::string& wrappedText() {
    static const std::string text = [] {
        const std::string& flat = encodedText();
        std::string out;
        // Two bytes of line break for every 76 characters come to one extra byte in 38.
        out.reserve(flat.size() + flat.size() / 38);
        for (std::size_t i = 0; i < flat.size(); i += 76) {
            // append stops at the end of flat, so a shorter last line needs no case of its own and
            // still gets its line break.
            out.append(flat, i, 76);
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

const std::string& asciiEncoded() {
    static const std::string text = [] {
        std::string plain;
        while (plain.size() < size) plain += "The quick brown fox jumps over the lazy dog. ";
        // The loop adds whole 45-byte sentences until size is reached, so plain ends at 186,414 ×
        // 45 = 8,388,630 bytes, slightly over size.
        return Base64Tool::encode(std::string_view(plain));
    }();
    return text;
}

void encode(benchmark::State& state) {
    const Bytes& bytes = randomBytes();
    for (auto _ : state) benchmark::DoNotOptimize(Base64Tool::encode(bytes, state.range(0) != 0, true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void decode(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(Base64Tool::decodeData(text));
    // The rate counts Base64 characters read, line breaks included, whereas encode counts raw
    // bytes, so the two rates are not directly comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void decodeText(benchmark::State& state) {
    const std::string& text = asciiEncoded();
    for (auto _ : state) benchmark::DoNotOptimize(Base64Tool::decode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(encode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The captured argument is evaluated inside the benchmark function before its loop, so building
// the text on first use is not timed.
BENCHMARK_CAPTURE(decode, flat, encodedText())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, wrapped76, wrappedText())->Unit(benchmark::kMillisecond);
BENCHMARK(decodeText)->Unit(benchmark::kMillisecond);

}  // namespace
