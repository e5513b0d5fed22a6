// Batch generation and decoding of identifiers, and password lists: the
// largest batches the screens ask for.

#include <benchmark/benchmark.h>

#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/Encoding/PasswordTool.h"

using namespace tinkerdesk;

namespace {

// Times identifier batches, single decodes and password lists, with the kind, text or mode bound
// at registration by BENCHMARK_CAPTURE. The generators are seeded once before the loop and carried
// on from pass to pass, so batches continue one random sequence instead of repeating it. The time
// is also read once, so each batch of a run gets the same moment.
void generateBatch(benchmark::State& state, IDKind kind) {
    IDOptions options;
    options.name = "example.com";
    const auto now = IDGenerator::Clock::now();
    SeededGenerator generator(1);
    for (auto _ : state) {
        auto ids = IDGenerator::generate(kind, IDGenerator::maxCount, options, now, generator);
        benchmark::DoNotOptimize(ids);
    }
    state.SetItemsProcessed(state.iterations() * IDGenerator::maxCount);
}

// The Discord epoch and UTC are passed for every text, whatever its kind. One pass decodes one
// identifier, so the time shown is the cost of one.
void decodeOne(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        auto decoded = IDDecoder::decode(text, SnowflakeEpoch::discord, utcTimeZone());
        benchmark::DoNotOptimize(decoded);
    }
}

void passwords(benchmark::State& state, PasswordMode mode) {
    PasswordOptions options;
    options.mode = mode;
    options.count = PasswordOptions::maxCount;
    SeededGenerator generator(1);
    for (auto _ : state) {
        auto list = PasswordTool::generate(options, generator);
        benchmark::DoNotOptimize(list);
    }
    // Counts list entries, so the rate is passwords or passphrases per second, not characters.
    state.SetItemsProcessed(state.iterations() * PasswordOptions::maxCount);
}

}  // namespace

BENCHMARK_CAPTURE(generateBatch, uuidV4, IDKind::uuidV4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generateBatch, uuidV7, IDKind::uuidV7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generateBatch, ulid, IDKind::ulid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generateBatch, nanoID, IDKind::nanoID)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generateBatch, ksuid, IDKind::ksuid)->Unit(benchmark::kMillisecond);
// No unit is set for the decodes, so they report in the library's default, nanoseconds, unlike the
// batches in milliseconds.
BENCHMARK_CAPTURE(decodeOne, uuidV1, "C232AB00-9414-11EC-B3C8-9F6BDECED846");
BENCHMARK_CAPTURE(decodeOne, ksuid, "0ujtsYcgvSTl8PAuAdqWYSMnLOv");
BENCHMARK_CAPTURE(decodeOne, snowflake, "175928847299117063");
BENCHMARK_CAPTURE(passwords, password, PasswordMode::password)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(passwords, passphrase, PasswordMode::passphrase)->Unit(benchmark::kMillisecond);
