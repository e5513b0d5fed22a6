// The key pair and one-time password screens (run with
// QT_QPA_PLATFORM=offscreen; wall-clock figures):
// - an Ed25519 key from Generate until it is shown (goal: 10 ms);
// - RSA 3072 generation against `ssh-keygen -t rsa -b 3072` on the same
//   machine, medians of 20 (goal: 1.2 times or less);
// - the GUI thread's longest stall while an RSA 4096 key is made (goal: 16 ms);
// - one tick of the code card: two codes, the ring and the labels, painted
//   (goal: 1 ms);
// - the otpauth QR code rendered on a pool thread (goal: 10 ms);
// - a tool switch to each screen, cold and warm (goal: median 16 ms, p90 33 ms).

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AppBenchSupport.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairModel.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairView.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPCard.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPQR.h"
#include "TinkerdeskKit/Security/KeyPair.h"
#include "TinkerdeskKit/Security/TOTP.h"

namespace tinkerdesk {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Takes its own copy to sort, so the caller's samples keep their order. With an even count it
// gives the upper of the two middle values, not their mean: 20 samples give index 10, the 11th
// smallest. No samples give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The members depend on their order: the model is built on base and the view on the model, so they
// are constructed top down and destroyed in reverse. Showing the view and running the event loop
// here keeps the cost of the first show out of the timed passes.
struct KeyScreen {
    PackToolState base;
    SecurityKeyPairModel model{base};
    SecurityKeyPairView view{model};
    KeyScreen() {
        view.resize(1100, 640);
        view.show();
        QCoreApplication::processEvents();
    }
};

void BM_Ed25519Shown(benchmark::State& bench) {
    KeyScreen s;
    s.model.setType(KeyPairType::ed25519);
    for (auto _ : bench) {
        // generate() returns before the key exists, so the pass runs the event loop until
        // generating() turns false, for 10 seconds at the longest. repaint() then draws at once
        // instead of queueing a paint, which puts the drawing inside the measured time.
        const auto start = Clock::now();
        s.model.generate();
        AppBenchSupport::spinUntil([&] { return !s.model.generating(); }, std::chrono::seconds(10));
        s.view.repaint();
        // since() gives milliseconds and SetIterationTime takes seconds: 8 ms is passed as 0.008.
        bench.SetIterationTime(since(start) / 1000);
    }
    // Waits for the pool's remaining work while the model and view still exist; s is destroyed
    // right after this.
    LiveComputePool::shared().waitForDone();
}

void BM_RSA3072AgainstSSHKeygen(benchmark::State& bench) {
    std::vector<double> ours;
    std::vector<double> theirs;
    const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
    for (auto _ : bench) {
        const auto start = Clock::now();
        const auto key = KeyPairGenerator::generate(KeyPairType::rsa3072);
        const double ms = since(start);
        if (!key) bench.SkipWithError("RSA 3072 generation failed");
        ours.push_back(ms);
        bench.SetIterationTime(ms / 1000);
        // Without ssh-keygen on the path only our own figures are collected, and the two
        // comparison counters are left out.
        if (!keygen.isEmpty()) {
            // A new folder each pass, since ssh-keygen asks before it overwrites an existing key
            // file and nobody is there to answer.
            QTemporaryDir dir;
            QProcess process;
            // This time includes starting the process and writing the key files, while ours covers
            // only the generation call within this process.
            const auto began = Clock::now();
            process.start(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("rsa"), QStringLiteral("-b"),
                                   QStringLiteral("3072"), QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                   dir.filePath(QStringLiteral("key"))});
            process.waitForFinished(-1);
            theirs.push_back(since(began));
        }
    }
    bench.counters["ours_median_ms"] = median(ours);
    if (!theirs.empty()) {
        bench.counters["ssh_keygen_median_ms"] = median(theirs);
        // Below 1 means ours is faster: medians of 240 ms and 200 ms give 1.2, the limit of the
        // goal.
        bench.counters["ratio"] = median(ours) / median(theirs);
    }
}

void BM_RSA4096LongestGUIStall(benchmark::State& bench) {
    KeyScreen s;
    s.model.setType(KeyPairType::rsa4096);
    AppBenchSupport::StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        // Cleared just before the start, so a stall from setup or from an earlier pass is not
        // counted again.
        probe.reset();
        const auto start = Clock::now();
        s.model.generate();
        AppBenchSupport::spinUntil([&] { return !s.model.generating(); }, std::chrono::seconds(60));
        s.view.repaint();
        const double stall = probe.longest();
        // The counter keeps the worst stall of all passes, not a median, because one long freeze
        // is what a user notices. The iteration time is a separate figure: the whole generation
        // with its repaint.
        worst = std::max(worst, stall);
        bench.SetIterationTime(since(start) / 1000);
    }
    bench.counters["longest_stall_ms"] = worst;
    LiveComputePool::shared().waitForDone();
}

void BM_TOTPTick(benchmark::State& bench) {
    SecurityTOTPCard card;
    card.resize(520, 400);
    card.show();
    QCoreApplication::processEvents();
    auto config = TOTP::parse("JBSWY3DPEHPK3PXP");
    // A multiple of 30, so with a 30-second period the first pass opens a code window. The 200
    // passes run to 1111111279 and enter six further windows, which mixes ticks with new codes and
    // ticks within a window.
    double second = 1111111080;
    for (auto _ : bench) {
        const auto start = Clock::now();
        card.setCodes(securityTOTPCodes(config.value(), second));
        card.repaint();
        bench.SetIterationTime(since(start) / 1000);
        // The clock is simulated: each pass moves on one second without waiting for it.
        second += 1;
    }
}

void BM_OTPAuthQRRender(benchmark::State& bench) {
    const QByteArray link =
        "otpauth://totp/Example%20Inc.:name@example.com?secret=JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI&issuer=Example%20Inc.";
    // On a pool thread, as the screen renders it.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    for (auto _ : bench) {
        const auto start = Clock::now();
        QImage image;
        // The lambda writes to image by reference. That holds only because waitForDone() blocks
        // until the job has ended, before image is read or goes out of scope. The figure therefore
        // includes handing the job over and waiting for it.
        pool.start([&] { image = SecurityTOTPQR::render(link); });
        pool.waitForDone();
        bench.SetIterationTime(since(start) / 1000);
        benchmark::DoNotOptimize(image);
    }
}

// Each benchmark gets a scratch model of its own, so state left by one screen's switches does not
// carry over to the other's.
void switchTo(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel store;
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, tool);
}

void BM_KeyPairScreenFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::keyPair); }
void BM_TOTPScreenFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::totp); }

}  // namespace
}  // namespace tinkerdesk

using namespace tinkerdesk;

// UseManualTime makes the library report the values given to SetIterationTime, so work outside the
// measured stretch does not count. The fixed iteration counts keep the slow RSA runs short and the
// sample sizes known.
BENCHMARK(BM_Ed25519Shown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_RSA3072AgainstSSHKeygen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RSA4096LongestGUIStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TOTPTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_OTPAuthQRRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_KeyPairScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_TOTPScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
