// The security engines' cryptography: bcrypt at the default cost, PBKDF2 at
// the envelope's 600,000 iterations (goals: at most 1.3 and 1.1 times
// python's bcrypt and hashlib.pbkdf2_hmac, compared by
// bench/security_compare.sh), raw-key AES-GCM of 64 MB including Base64
// (goal: 500 MB/s or more, both ways), and how long a bcrypt at cost 16
// takes to stop once cancelled (goal: 50 ms at most).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "TinkerdeskKit/Platform/SymmetricCrypto.h"
#include "TinkerdeskKit/Security/AESTool.h"
#include "TinkerdeskKit/Security/Bcrypt.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

void BM_BcryptCost10(benchmark::State& state) {
    const Bytes salt(16, 0x42);
    for (auto _ : state)
        benchmark::DoNotOptimize(Bcrypt::hashWithSalt("correct horse battery staple", 10, BcryptVariant::b, salt));
}
BENCHMARK(BM_BcryptCost10)->Unit(benchmark::kMillisecond);

void BM_PBKDF2SHA256_600000(benchmark::State& state) {
    const std::string password = "correct horse battery staple";
    const Bytes salt(16, 0x24);
    Bytes key(32);
    for (auto _ : state) benchmark::DoNotOptimize(pbkdf2HMACSHA256(bytesOf(password), salt, 600000, key));
}
BENCHMARK(BM_PBKDF2SHA256_600000)->Unit(benchmark::kMillisecond);

constexpr std::size_t largeText = 64 << 20;

const std::string& sixtyFourMegabytes() {
    static const std::string text = [] {
        SeededGenerator random(64);
        std::string out(largeText, ' ');
        for (char& c : out) c = static_cast<char>(' ' + random.next() % 95);
        return out;
    }();
    return text;
}

const Bytes key(32, 0x11);
const Bytes nonce(12, 0x22);

void BM_AESGCMSeal64MBWithBase64(benchmark::State& state) {
    const std::string& text = sixtyFourMegabytes();
    for (auto _ : state) benchmark::DoNotOptimize(AESTool::sealWithKey(text, key, nonce));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeText));
}
BENCHMARK(BM_AESGCMSeal64MBWithBase64)->Unit(benchmark::kMillisecond);

void BM_AESGCMOpen64MBWithBase64(benchmark::State& state) {
    const std::string sealed = AESTool::sealWithKey(sixtyFourMegabytes(), key, nonce).value();
    for (auto _ : state) benchmark::DoNotOptimize(AESTool::openWithKey(sealed, key, nonce));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeText));
}
BENCHMARK(BM_AESGCMOpen64MBWithBase64)->Unit(benchmark::kMillisecond);

// The time from cancel() to the hash call returning, with the hash well
// into its 65,536 rounds.
void BM_BcryptCost16StopsAfterCancel(benchmark::State& state) {
    for (auto _ : state) {
        CancellationToken token;
        std::chrono::steady_clock::time_point returned;
        std::thread worker([&] {
            benchmark::DoNotOptimize(Bcrypt::hash("password", 16, BcryptVariant::b, token));
            returned = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto cancelledAt = std::chrono::steady_clock::now();
        token.cancel();
        worker.join();
        state.SetIterationTime(std::chrono::duration<double>(returned - cancelledAt).count());
    }
}
BENCHMARK(BM_BcryptCost16StopsAfterCancel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace
