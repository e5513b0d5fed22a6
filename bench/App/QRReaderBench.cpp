// The QR reader, measured as the user meets it (wall-clock; run with
// QT_QPA_PLATFORM=offscreen): a 12-megapixel photo (4000 × 3000 JPEG, a
// textured scene with one code in it) opened in the reader until the card
// and the preview are shown, against `zbarimg -q --raw` reading the same
// file as a whole process (the ratio is reported; the goal is at most 1),
// the longest stall of the GUI thread meanwhile (goal: none over 16 ms) and
// the preview's longer side (goal: at most 1,600 pixels).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/QR/QRReaderView.h"
#include "Tinkerdesk/QR/QRScreenCapture.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::StallProbe;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct NoCapture final : ScreenCapture {
    bool available() const override { return false; }
    void capture(std::function<void(ScreenCaptureOutcome)> done) override { done(ScreenCaptureOutcome::cancelled()); }
};

// A photo-like 4000 × 3000 JPEG: smooth light, grain, and a printed code
// about a tenth of the width, a little off the centre.
QString makePhoto(const QTemporaryDir& dir) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int base = 90 + (x * 80 / photo.width()) + (y * 50 / photo.height());
            const int v = std::clamp(base + grain(random), 0, 255);
            line[x] = qRgb(v, std::clamp(v - 10, 0, 255), std::clamp(v - 25, 0, 255));
        }
    }
    const QImage code(QStringLiteral(TINKERDESK_BENCH_FIXTURES "/qr/level-M.png"));
    QPainter painter(&photo);
    painter.fillRect(QRect(2300, 1200, 520, 520), Qt::white);
    painter.drawImage(QRect(2310, 1210, 500, 500), code);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(path, "JPEG", 88);
    return path;
}

double zbarMilliseconds(const QString& path, int runs) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) return 0;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess zbar;
        const auto start = Clock::now();
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), path});
        zbar.waitForFinished(60000);
        times.push_back(since(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_ReadTwelveMegapixelPhoto(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString path = makePhoto(dir);
    QRReaderState state;
    state.setScreenCapture(std::make_shared<NoCapture>());
    QRReaderView view(state, nullptr);
    view.resize(1100, 700);
    view.show();
    AppBenchSupport::spinFor(100);
    StallProbe probe;
    std::vector<double> times;
    double worstStall = 0;
    int preview = 0;
    for (auto _ : bench) {
        state.clear();
        AppBenchSupport::spinFor(20);
        probe.reset();
        const auto start = Clock::now();
        const qint64 before = state.generation();
        state.decode(QRDecoder::PasteboardImage::fromFile(path.toStdString()));
        const bool done = AppBenchSupport::spinUntil(
            [&] { return state.generation() == before + 1 && state.status() == QRReaderState::Status::done(); },
            std::chrono::seconds(60));
        const double ms = since(start);
        if (!done || state.results().size() != 1) return bench.SkipWithError("the code was not read");
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        AppBenchSupport::spinFor(50);
        worstStall = std::max(worstStall, probe.longest());
        if (state.image()) preview = std::max(state.image()->width(), state.image()->height());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double zbar = zbarMilliseconds(path, 5);
    bench.counters["medianMs"] = median;
    bench.counters["zbarimgMs"] = zbar;
    if (zbar > 0) bench.counters["ratioToZbarimg"] = median / zbar;
    bench.counters["worstStallMs"] = worstStall;
    bench.counters["previewPixels"] = preview;
}

}  // namespace

BENCHMARK(BM_ReadTwelveMegapixelPhoto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
