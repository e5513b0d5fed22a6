// Our own block hashes against OpenSSL's, for every digest both have, over
// one in-memory buffer (no file reads, so only the compression is timed).
// HashTool would route an algorithm to ours only where this showed ours
// faster (it shows none); the figures are in the comment of
// TinkerdeskKit/Encoding/HashAlgorithms.h.
//
// TINKERDESK_HASH_BENCH_BYTES sets the buffer's size (default 16 MiB).

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/StreamingHash.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

const Bytes& buffer() {
    static const Bytes bytes = [] {
        std::size_t size = std::size_t{16} << 20;
        if (const char* text = std::getenv("TINKERDESK_HASH_BENCH_BYTES"); text && *text) {
            const std::string_view v(text);
            std::from_chars(v.data(), v.data() + v.size(), size);
        }
        Bytes out(size);
        SeededGenerator random(7);
        for (Byte& b : out) b = static_cast<Byte>(random.next());
        return out;
    }();
    return bytes;
}

template <class Make>
void digestBuffer(benchmark::State& state, Make make) {
    const Bytes& data = buffer();
    for (auto _ : state) {
        auto h = make();
        h->update(data);
        benchmark::DoNotOptimize(h->finalize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

// Every algorithm OpenSSL offers, with its name there.
constexpr std::pair<HashAlgorithm, PlatformDigestAlgorithm> shared[] = {
    {HashAlgorithm::md5, PlatformDigestAlgorithm::md5},           {HashAlgorithm::sha1, PlatformDigestAlgorithm::sha1},
    {HashAlgorithm::sha224, PlatformDigestAlgorithm::sha224},     {HashAlgorithm::sha256, PlatformDigestAlgorithm::sha256},
    {HashAlgorithm::sha384, PlatformDigestAlgorithm::sha384},     {HashAlgorithm::sha512, PlatformDigestAlgorithm::sha512},
    {HashAlgorithm::sha3_256, PlatformDigestAlgorithm::sha3_256}, {HashAlgorithm::sha3_512, PlatformDigestAlgorithm::sha3_512},
};

void registerAll() {
    for (const auto& [ours, theirs] : shared) {
        const std::string name(rawValue(ours));
        benchmark::RegisterBenchmark(("own/" + name).c_str(), [ours](benchmark::State& s) {
            digestBuffer(s, [ours] { return HashTool::streamingHasher(ours); });
        })->Unit(benchmark::kMillisecond);
        if (!PlatformDigest::isAvailable(theirs)) continue;
        benchmark::RegisterBenchmark(("openssl/" + name).c_str(), [theirs](benchmark::State& s) {
            digestBuffer(s, [theirs] { return std::make_unique<OpenSSLHash>(theirs); });
        })->Unit(benchmark::kMillisecond);
    }
}

const int registered = (registerAll(), 0);

}  // namespace
