// The hash tool's live paths as the user meets them.
//
// Text: a keystroke in the input until the thirteen digests are published on
// the GUI thread, at 32,000 bytes (computed at once) and at 2,000,000 bytes
// (after the 150 ms wait, which is part of the figure).
//
// File: a 1 GiB file in a temporary folder hashed through the file job, next
// to HashTool.hashFile alone on the same file, for SHA-256 and BLAKE2b-256;
// the job's counters give the progress values published and the growth of
// resident memory during the run. Cancel: the time from Cancel until the
// run's worker thread has returned.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QObject>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(120));
}

// Resident memory of the process in bytes.
std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

// The 1 GiB file, written once per process and removed with its folder.
struct BigFile {
    static constexpr std::int64_t size = std::int64_t(1) << 30;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("gigabyte.bin"));

    BigFile() {
        std::ofstream out(path.toStdString(), std::ios::binary);
        std::mt19937_64 random(42);
        std::string block(1 << 20, '\0');
        for (std::int64_t written = 0; written < size; written += std::int64_t(block.size())) {
            for (std::size_t i = 0; i < block.size(); i += 8) {
                const std::uint64_t word = random();
                std::memcpy(block.data() + i, &word, 8);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    static BigFile& shared() {
        static BigFile file;
        return file;
    }
    QUrl url() const { return QUrl::fromLocalFile(path); }
};

void textKeystroke(benchmark::State& bench, std::size_t size) {
    HashState state;
    QObject owner;
    auto* live = liveCompute(state, &owner);
    const QString base(static_cast<qsizetype>(size - 1), QLatin1Char('x'));
    if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("the first run never ended");
    bool flip = false;
    // The goal is counted from the end of the quiet period a large input
    // waits for, so that part is reported apart.
    const double wait = liveComputeWaits(size) ? std::chrono::duration<double>(liveComputeQuietPeriod).count() : 0;
    double worstAfterWait = 0;
    for (auto _ : bench) {
        flip = !flip;
        const auto start = Clock::now();
        state.setInput(base + (flip ? QLatin1Char('a') : QLatin1Char('b')));
        if (!spinUntil([&] { return !live->task().isPending(); })) return bench.SkipWithError("no result");
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        bench.SetIterationTime(elapsed);
        worstAfterWait = std::max(worstAfterWait, elapsed - wait);
        if (state.output().rows.size() != 13) return bench.SkipWithError("not every digest");
    }
    bench.counters["worstAfterWaitMs"] = worstAfterWait * 1000;
}

void BM_TextKeystroke_32000(benchmark::State& bench) { textKeystroke(bench, 32000); }
void BM_TextKeystroke_2000000(benchmark::State& bench) { textKeystroke(bench, 2'000'000); }
BENCHMARK(BM_TextKeystroke_32000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TextKeystroke_2000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void hashFileAlone(benchmark::State& bench, HashAlgorithm algorithm) {
    BigFile& file = BigFile::shared();
    for (auto _ : bench) {
        const auto digest = HashTool::hashFile(file.path.toStdString(), algorithm, std::nullopt, HashTool::fileChunkSize);
        if (!digest) return bench.SkipWithError("hashFile failed");
        benchmark::DoNotOptimize(digest->data());
    }
    bench.SetBytesProcessed(bench.iterations() * BigFile::size);
}

void throughTheJob(benchmark::State& bench, HashAlgorithm algorithm) {
    BigFile& file = BigFile::shared();
    int updates = 0;
    std::int64_t growth = 0;
    for (auto _ : bench) {
        HashState state;
        state.setAlgorithm(algorithm);
        state.file().select(file.url());
        const std::int64_t before = residentBytes();
        std::int64_t peak = before;
        QObject::connect(&state.file(), &HashFileJob::changed, [&] { peak = std::max(peak, residentBytes()); });
        state.startFileHash(false);
        if (!spinUntil([&] { return !state.file().isRunning(); }) || !state.file().result())
            return bench.SkipWithError("the job never finished");
        updates = std::max(updates, state.file().progressUpdates());
        growth = std::max(growth, peak - before);
    }
    bench.SetBytesProcessed(bench.iterations() * BigFile::size);
    bench.counters["progressUpdates"] = updates;
    bench.counters["residentGrowthKiB"] = static_cast<double>(growth) / 1024;
}

void BM_HashFile_SHA256(benchmark::State& bench) { hashFileAlone(bench, HashAlgorithm::sha256); }
void BM_Job_SHA256(benchmark::State& bench) { throughTheJob(bench, HashAlgorithm::sha256); }
void BM_HashFile_BLAKE2b256(benchmark::State& bench) { hashFileAlone(bench, HashAlgorithm::blake2b256); }
void BM_Job_BLAKE2b256(benchmark::State& bench) { throughTheJob(bench, HashAlgorithm::blake2b256); }
BENCHMARK(BM_HashFile_SHA256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Job_SHA256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HashFile_BLAKE2b256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Job_BLAKE2b256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CancelUntilWorkerGone(benchmark::State& bench) {
    BigFile& file = BigFile::shared();
    HashState state;
    state.file().select(file.url());
    for (auto _ : bench) {
        state.startFileHash(true);
        if (!spinUntil([&] { return state.file().progress() >= 0.1; })) return bench.SkipWithError("no progress");
        const auto start = Clock::now();
        state.file().cancel();
        while (HashFileJob::liveWorkers() > 0) std::this_thread::yield();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_CancelUntilWorkerGone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
