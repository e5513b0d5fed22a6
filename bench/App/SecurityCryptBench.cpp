// The AES, bcrypt and CIDR screens: how soon a long run stops once it is
// superseded or its screen goes (AES at 600,000 PBKDF2 iterations, bcrypt at
// cost 14; goal 50 ms), and the first frame after switching to each screen,
// cold and warm (goal: median 16 ms, 90th percentile 33 ms).
//
// Run with QT_QPA_PLATFORM=offscreen. A stop is timed from the cancelling
// step on the GUI thread to the moment the pool thread running the engine
// is free again.

#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityAESView.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptView.h"
#include "VantrellUI/VantrellDefaults.h"
#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

QThreadPool& pool() { return LiveComputePool::shared().pool(); }

// Waits until at most `busy` pool threads are running, polling every 50 µs.
void waitForBusyAtMost(int busy) {
    while (pool().activeThreadCount() > busy) QThread::usleep(50);
}

// A stop is only timed while an engine runs: a run that ended (or never
// started) before the stop would time nothing.
bool engineRunning(benchmark::State& bench) {
    if (pool().activeThreadCount() > 0) return true;
    bench.SkipWithError("no engine was running when the stop was asked");
    return false;
}

// Lets the engine get well into its work before it is stopped.
constexpr int runningMs = 40;

struct Store {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

std::unique_ptr<SecurityAESView> aesScreen(SecurityAESModel& model) {
    model.setFormat(AESTextFormat::envelope);
    model.setIterations(AESTool::envelopeDefaultIterations);
    model.setPassphrase(QStringLiteral("correct horse battery staple"));
    auto view = std::make_unique<SecurityAESView>(model);
    view->resize(960, 560);
    view->show();
    return view;
}

// Superseded: a new text to encrypt starts a second run at the same count;
// the first must let its pool thread go.
void BM_AESSupersededRunStops(benchmark::State& bench) {
    PackToolState base;
    SecurityAESModel model(base);
    auto view = aesScreen(model);
    int revision = 0;
    for (auto _ : bench) {
        base.setInput(QStringLiteral("secret note %1").arg(++revision));
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const int busy = pool().activeThreadCount();
        const auto start = Clock::now();
        base.setInput(QStringLiteral("secret note %1").arg(++revision));
        waitForBusyAtMost(busy);
        bench.SetIterationTime(msSince(start) / 1000);
        // The second run is superseded in turn by the next iteration, untimed.
    }
    view.reset();
    LiveComputePool::shared().waitForDone();
}

// The screen goes: destroying it cancels its run.
void BM_AESScreenGoneRunStops(benchmark::State& bench) {
    PackToolState base;
    SecurityAESModel model(base);
    int revision = 0;
    for (auto _ : bench) {
        auto view = aesScreen(model);
        base.setInput(QStringLiteral("secret note %1").arg(++revision));
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const auto start = Clock::now();
        view.reset();
        LiveComputePool::shared().waitForDone();
        bench.SetIterationTime(msSince(start) / 1000);
        AppBenchSupport::spinFor(2);
    }
}

void BM_AESScreenHiddenRunStops(benchmark::State& bench) {
    PackToolState base;
    SecurityAESModel model(base);
    auto view = aesScreen(model);
    int revision = 0;
    for (auto _ : bench) {
        model.setPassphrase(QStringLiteral("correct horse battery staple"));
        view->show();
        base.setInput(QStringLiteral("secret note %1").arg(++revision));
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const auto start = Clock::now();
        view->hide();
        LiveComputePool::shared().waitForDone();
        bench.SetIterationTime(msSince(start) / 1000);
        AppBenchSupport::spinFor(2);
    }
    view.reset();
    LiveComputePool::shared().waitForDone();
}

// bcrypt at cost 14: a second Hash supersedes the first.
void BM_BcryptSupersededRunStops(benchmark::State& bench) {
    Store store;
    PackToolState base;
    SecurityBcryptModel model(base, store.defaults);
    model.setCost(14);
    model.setPassword(QStringLiteral("correct horse battery staple"));
    for (auto _ : bench) {
        model.run();
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const int busy = pool().activeThreadCount();
        const auto start = Clock::now();
        model.run();
        waitForBusyAtMost(busy);
        bench.SetIterationTime(msSince(start) / 1000);
        model.cancel();
        LiveComputePool::shared().waitForDone();
        AppBenchSupport::spinFor(2);
    }
}

void BM_BcryptScreenGoneRunStops(benchmark::State& bench) {
    Store store;
    PackToolState base;
    SecurityBcryptModel model(base, store.defaults);
    model.setCost(14);
    for (auto _ : bench) {
        auto view = std::make_unique<SecurityBcryptView>(model);
        view->show();
        model.setPassword(QStringLiteral("correct horse battery staple"));
        model.run();
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const auto start = Clock::now();
        view.reset();
        LiveComputePool::shared().waitForDone();
        bench.SetIterationTime(msSince(start) / 1000);
        AppBenchSupport::spinFor(2);
    }
}

void BM_BcryptScreenHiddenRunStops(benchmark::State& bench) {
    Store store;
    PackToolState base;
    SecurityBcryptModel model(base, store.defaults);
    model.setCost(14);
    SecurityBcryptView view(model);
    for (auto _ : bench) {
        view.show();
        model.setPassword(QStringLiteral("correct horse battery staple"));
        model.run();
        AppBenchSupport::spinFor(runningMs);
        if (!engineRunning(bench)) break;
        const auto start = Clock::now();
        view.hide();
        LiveComputePool::shared().waitForDone();
        bench.SetIterationTime(msSince(start) / 1000);
        AppBenchSupport::spinFor(2);
    }
}

void switchTo(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    loadSample(scratch.model, tool);
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

void BM_SwitchToAES(benchmark::State& bench) { switchTo(bench, Tool::aes); }
void BM_SwitchToBcrypt(benchmark::State& bench) { switchTo(bench, Tool::bcrypt); }
void BM_SwitchToCIDR(benchmark::State& bench) { switchTo(bench, Tool::cidr); }

}  // namespace
}  // namespace tinkerdesk

using namespace tinkerdesk;

BENCHMARK(BM_AESSupersededRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AESScreenGoneRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AESScreenHiddenRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BcryptSupersededRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BcryptScreenGoneRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BcryptScreenHiddenRunStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SwitchToAES)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_SwitchToBcrypt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_SwitchToCIDR)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
