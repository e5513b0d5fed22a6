// The security engines' costs: Base58 (quadratic in its input) at its
// largest allowed input, both ways; the goal is at most 100 ms each.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

const Bytes& largestBase58Input() {
    static const Bytes bytes = [] {
        SeededGenerator random(3);
        Bytes out(BaseNCodec::base58MaxBytes);
        for (auto& b : out) b = static_cast<Byte>(random.next() >> 56);
        return out;
    }();
    return bytes;
}

void BM_Base58EncodeMax(benchmark::State& state) {
    const Bytes& bytes = largestBase58Input();
    for (auto _ : state) benchmark::DoNotOptimize(BaseNCodec::base58Encode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Base58EncodeMax)->Unit(benchmark::kMillisecond);

void BM_Base58DecodeMax(benchmark::State& state) {
    const std::string text = BaseNCodec::base58Encode(largestBase58Input()).value();
    for (auto _ : state) benchmark::DoNotOptimize(BaseNCodec::decode(text, BaseNEncoding::base58));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largestBase58Input().size()));
}
BENCHMARK(BM_Base58DecodeMax)->Unit(benchmark::kMillisecond);

}  // namespace
