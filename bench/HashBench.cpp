// File hashing throughput: each algorithm streams one large file in 1 MiB
// chunks, through the hash tool (the platform's hashes where it has them) and
// through our own code for the algorithms the platform also offers. The peak
// resident memory counter shows that memory stays at one chunk.
//
// The file is pseudo-random bytes made in the temporary folder and removed at
// exit; TINKERDESK_HASH_BENCH_BYTES sets its size (default 1 GiB), and
// TINKERDESK_HASH_BENCH_FILE names an existing file to hash instead (kept).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

constexpr std::size_t chunk = HashTool::fileChunkSize;

class BenchFile {
public:
    BenchFile() {
        if (const char* given = std::getenv("TINKERDESK_HASH_BENCH_FILE"); given && *given) {
            path_ = given;
            size_ = static_cast<std::int64_t>(std::filesystem::file_size(path_));
            return;
        }
        std::size_t bytes = std::size_t{1} << 30;
        if (const char* text = std::getenv("TINKERDESK_HASH_BENCH_BYTES"); text && *text) {
            const std::string_view v(text);
            std::from_chars(v.data(), v.data() + v.size(), bytes);
        }
        path_ = std::filesystem::temp_directory_path() / ("tinkerdesk-hashbench-" + std::to_string(::getpid()));
        owned_ = true;
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        SeededGenerator random(42);
        const std::unique_ptr<std::uint64_t[]> block(new std::uint64_t[chunk / 8]);
        for (std::size_t written = 0; written < bytes;) {
            for (std::size_t i = 0; i < chunk / 8; ++i) block[i] = random.next();
            const std::size_t n = std::min(chunk, bytes - written);
            if (::write(fd, block.get(), n) != static_cast<ssize_t>(n)) break;
            written += n;
        }
        ::close(fd);
        size_ = static_cast<std::int64_t>(bytes);
    }
    ~BenchFile() {
        if (owned_) std::filesystem::remove(path_);
    }
    const std::filesystem::path& path() const { return path_; }
    std::int64_t size() const { return size_; }

private:
    std::filesystem::path path_;
    std::int64_t size_ = 0;
    bool owned_ = false;
};

const BenchFile& benchFile() {
    static const BenchFile file;
    return file;
}

double peakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What the hash screen runs: hashFile with 1 MiB chunks.
void viaHashTool(benchmark::State& state, HashAlgorithm algorithm) {
    const BenchFile& file = benchFile();
    for (auto _ : state) {
        auto digest = HashTool::hashFile(file.path(), algorithm, std::nullopt, chunk);
        if (!digest) state.SkipWithError(digest.error().message.c_str());
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["peakRSS_MiB"] = peakResidentMiB();
}

// The same streaming over our own implementation only.
void viaOwnCode(benchmark::State& state, HashAlgorithm algorithm) {
    const BenchFile& file = benchFile();
    const std::unique_ptr<Byte[]> buffer(new Byte[chunk]);
    for (auto _ : state) {
        const int fd = ::open(file.path().c_str(), O_RDONLY);
        auto h = HashTool::streamingHasher(algorithm);
        for (ssize_t n; (n = ::read(fd, buffer.get(), chunk)) > 0;) h->update(ByteView(buffer.get(), std::size_t(n)));
        ::close(fd);
        benchmark::DoNotOptimize(h->finalize());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["peakRSS_MiB"] = peakResidentMiB();
}

void registerAll() {
    for (HashAlgorithm a : allHashAlgorithms)
        benchmark::RegisterBenchmark(("hashFile/" + std::string(rawValue(a))).c_str(), viaHashTool, a)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (HashAlgorithm a : {HashAlgorithm::md5, HashAlgorithm::sha1, HashAlgorithm::sha256, HashAlgorithm::sha512})
        benchmark::RegisterBenchmark(("ownCode/" + std::string(rawValue(a))).c_str(), viaOwnCode, a)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

const int registered = (registerAll(), 0);

}  // namespace
