// The certificate viewer, measured as the user meets it (wall-clock; run
// with QT_QPA_PLATFORM=offscreen):
// - a bundle of 200 PEM certificates (the repository's eight fixture
//   certificates, 25 times over) set as the input until the first
//   certificate's detail is drawn: the figure after the live quiet period
//   (the bundle is over the wait threshold), the whole figure, and the
//   longest stall of the GUI thread meanwhile;
// - the state's compute alone over the same bundle;
// - `openssl storeutl -noout -text -certs` over the same file, as a whole
//   process, and the screen's figure as a share of it;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm), with no input and with the chain of three shown.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/Certificate/CertificateToolView.h"
#include "Tinkerdesk/Certificate/CertificateViews.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::StallProbe;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string fixture(const char* name) {
    const std::filesystem::path path = std::filesystem::path(TINKERDESK_FIXTURES) / "certificates" / name;
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The chain's three, and RSA, three NIST curves and Ed25519: eight.
const std::string& bundle() {
    static const std::string text = [] {
        std::string one;
        for (const char* name : {"chain.pem", "rsa.pem", "p256.pem", "p384.pem", "p521.pem", "ed25519.pem"}) {
            std::string pem = fixture(name);
            if (!pem.empty() && pem.back() != '\n') pem += '\n';
            one += pem;
        }
        std::string all;
        for (int i = 0; i < 25; ++i) all += one;
        return all;
    }();
    return text;
}

const QString& bundleText() {
    static const QString text = QString::fromStdString(bundle());
    return text;
}

std::optional<double> opensslMs;

struct Screen {
    CertificateState state;
    std::unique_ptr<CertificateToolView> view = std::make_unique<CertificateToolView>(state);

    Screen() {
        view->resize(1100, 700);
        view->show();
        QCoreApplication::processEvents();
    }
    ~Screen() {
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
    bool showsFirst(std::size_t count) const {
        return state.output().certificates.size() == count && view->detail() &&
               view->detailPages()->currentWidget() == view->detail() && state.selected() == 0;
    }
};

void BM_Bundle200ToFirstShown(benchmark::State& bench) {
    Screen s;
    const double wait = std::chrono::duration<double, std::milli>(liveComputeQuietPeriod).count();
    const QString other = QString::fromStdString(fixture("rsa.pem"));
    double worstStall = 0, worstAfterWait = 0;
    std::vector<double> afterWait;
    StallProbe probe;
    for (auto _ : bench) {
        // One certificate first, so each turn decodes the bundle anew.
        s.state.setInput(other);
        if (!AppBenchSupport::spinUntil([&] { return s.showsFirst(1); }, std::chrono::seconds(30)))
            return bench.SkipWithError("the single certificate never showed");
        AppBenchSupport::spinFor(50);
        probe.reset();
        const auto start = Clock::now();
        s.state.load(bytesOf(bundle()));
        if (!AppBenchSupport::spinUntil([&] { return s.showsFirst(200) && !s.view->working(); }, std::chrono::seconds(30)))
            return bench.SkipWithError("the bundle never showed");
        s.view->repaint();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        afterWait.push_back(ms - wait);
        worstAfterWait = std::max(worstAfterWait, ms - wait);
        AppBenchSupport::spinFor(100);
        worstStall = std::max(worstStall, probe.longest());
    }
    std::sort(afterWait.begin(), afterWait.end());
    const double median = afterWait[afterWait.size() / 2];
    bench.counters["inputKB"] = double(bundle().size()) / 1e3;
    bench.counters["afterWait_median_ms"] = median;
    bench.counters["afterWait_worst_ms"] = worstAfterWait;
    bench.counters["worstStallMs"] = worstStall;
    if (opensslMs && *opensslMs > 0) bench.counters["share_of_openssl"] = median / *opensslMs;
}

void BM_Bundle200ComputeAlone(benchmark::State& bench) {
    const CertificateState::Inputs inputs{bundleText()};
    for (auto _ : bench) {
        const CertOutput output = CertificateState::compute(inputs);
        if (output.certificates.size() != 200) return bench.SkipWithError("not 200 certificates");
        benchmark::DoNotOptimize(output);
    }
}

double timeProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return -1;
    return since(start);
}

// Runs first, so the screen's figure can be given as a share of it.
void BM_OpenSSLStoreutl(benchmark::State& bench) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) return bench.SkipWithError("no openssl on this system");
    QTemporaryFile file;
    if (!file.open()) return bench.SkipWithError("no temporary file");
    file.write(bundle().data(), static_cast<qint64>(bundle().size()));
    file.flush();
    const QStringList arguments = {QStringLiteral("storeutl"), QStringLiteral("-noout"), QStringLiteral("-text"),
                                   QStringLiteral("-certs"), file.fileName()};
    std::vector<double> times;
    for (auto _ : bench) {
        const double ms = timeProcess(program, arguments);
        if (ms < 0) return bench.SkipWithError("openssl failed");
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    opensslMs = times[times.size() / 2];
    bench.counters["median_ms"] = *opensslMs;
}

void switchFirstFrame(benchmark::State& bench, bool withChain) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    if (withChain)
        AppBenchSupport::seedWithResult<CertificateState>(model, Tool::certificate,
                                                          QString::fromStdString(fixture("chain.pem")));
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::certificate);
}

void BM_CertificateScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, false); }
void BM_CertificateScreenFirstFrameWithChain(benchmark::State& bench) { switchFirstFrame(bench, true); }

}  // namespace

BENCHMARK(BM_OpenSSLStoreutl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_Bundle200ToFirstShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_Bundle200ComputeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CertificateScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_CertificateScreenFirstFrameWithChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
