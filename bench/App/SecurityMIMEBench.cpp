// The MIME Types and User-Agent Parser screens, measured as the user meets
// them (wall-clock; run with QT_QPA_PLATFORM=offscreen):
// - 500 dropped files identified: from the drop until their rows are in the
//   table and the screen is drawn, with the files in the page cache (warm).
//   The files are those of the folder named by TINKERDESK_MIME_BENCH_DIR
//   when it is set (bench/mime_compare.sh times `file` on the same ones),
//   else 500 made here of the usual kinds;
// - a keystroke in the Browse filter until the table is drawn again;
// - 10,000 user-agent lines until the table shows them, with the share
//   after the 150 ms quiet period a large input waits first;
// - how long a parse of 10,000 lines runs on after it is superseded;
// - a switch of a main window to each screen until its first frame.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEView.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentView.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void report(benchmark::State& bench, std::vector<double> times) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["p90_ms"] = times[std::min(times.size() - 1, times.size() * 9 / 10)];
    bench.counters["max_ms"] = times.back();
}

// The kinds a download folder holds, a few kilobytes each.
QByteArray sampleBytes(int i) {
    switch (i % 6) {
    case 0: return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000100000001000806000000") + QByteArray(4000, '\x11');
    case 1: return QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000") + QByteArray(6000, '\x22');
    case 2: return QByteArray("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n") + QByteArray(3000, 'x');
    case 3: return QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(5000, '\x01');
    case 4: return QByteArray("{\"name\": \"value\", \"list\": [1, 2, 3]}\n").repeated(60);
    default: {
        QByteArray noise(8000, '\0');
        std::uint32_t state = 0x1234567u + static_cast<std::uint32_t>(i);
        for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
        noise[0] = '\x01';
        return noise;
    }
    }
}

struct DropFiles {
    QTemporaryDir made;
    QList<QUrl> urls;

    DropFiles() {
        const char* given = std::getenv("TINKERDESK_MIME_BENCH_DIR");
        QDir dir(given ? QString::fromLocal8Bit(given) : made.path());
        if (!given) {
            const char* extensions[] = {"png", "jpg", "pdf", "zip", "json", "bin"};
            for (int i = 0; i < 500; ++i) {
                QFile file(dir.filePath(QStringLiteral("file%1.%2").arg(i).arg(QLatin1String(extensions[i % 6]))));
                if (file.open(QIODevice::WriteOnly)) file.write(sampleBytes(i));
            }
        }
        for (const QString& name : dir.entryList(QDir::Files))
            if (urls.size() < 500) urls << QUrl::fromLocalFile(dir.filePath(name));
    }
};

void BM_MIMEDetect500Dropped(benchmark::State& bench) {
    DropFiles files;
    PackStates states;
    auto& model = states.custom<SecurityMIMEModel>(Tool::mimeTypes, states.state(Tool::mimeTypes));
    SecurityMIMEView view(model);
    view.resize(1000, 640);
    view.show();
    QCoreApplication::processEvents();
    // Once through, so the files are in the page cache.
    view.handleDrop(files.urls);
    while (model.detecting()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::vector<double> times;
    for (auto _ : bench) {
        model.clearFiles();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        view.handleDrop(files.urls);
        while (model.detecting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        view.repaint();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    if (model.files().size() != static_cast<std::size_t>(files.urls.size())) bench.SkipWithError("rows missing");
    bench.counters["files"] = static_cast<double>(files.urls.size());
    report(bench, times);
}

void BM_MIMEBrowseFilterKeystroke(benchmark::State& bench) {
    PackStates states;
    auto& model = states.custom<SecurityMIMEModel>(Tool::mimeTypes, states.state(Tool::mimeTypes));
    model.setTab(SecurityMIMETab::browse);
    SecurityMIMEView view(model);
    view.resize(1000, 640);
    view.show();
    QCoreApplication::processEvents();
    // Typing "image/png" and deleting it again: every step a keystroke.
    const QString word = QStringLiteral("image/png");
    std::vector<QString> steps;
    for (int i = 0; i <= word.size(); ++i) steps.push_back(word.left(i));
    for (int i = static_cast<int>(word.size()) - 1; i > 0; --i) steps.push_back(word.left(i));
    std::size_t i = 0;
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        model.setBrowseFilter(steps[i++ % steps.size()]);
        view.repaint();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    report(bench, times);
}

// A keystroke in a Lookup input of many queries (a pasted list of file
// names): the lookup, the table and the copy text are made again.
void BM_MIMELookupKeystroke(benchmark::State& bench) {
    PackStates states;
    auto& model = states.custom<SecurityMIMEModel>(Tool::mimeTypes, states.state(Tool::mimeTypes));
    SecurityMIMEView view(model);
    view.resize(1000, 640);
    view.show();
    QCoreApplication::processEvents();
    const char* names[] = {"report.pdf", "photo.jpg", ".webp", "application/json", "archive.tar.gz", "notes.md",
                           "font.woff2", "movie.mp4", "data.csv", "unknown.zzz"};
    QString text;
    for (int i = 0; i < static_cast<int>(bench.range(0)); ++i)
        text += QString::number(i) + QLatin1String(names[i % 10]) + QLatin1Char('\n');
    int n = 0;
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        states.state(Tool::mimeTypes).setInput(text + QString::number(n++));
        // The lookup runs on the pool: the figure ends with its rows drawn.
        while (view.computeHelper()->isPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        view.repaint();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    report(bench, times);
}

QString userAgentLines(int count, int variant) {
    const QString agents[] = {
        QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/124.0.0.0 Safari/537.36"),
        QStringLiteral("Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
                       "Gecko) Version/17.4 Mobile/15E148 Safari/604.1"),
        QStringLiteral("Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)"),
        QStringLiteral("Mozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/124.0.0.0 Mobile Safari/537.36"),
        QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7; rv:125.0) Gecko/20100101 Firefox/125.0"),
        QStringLiteral("curl/8.4.0"),
    };
    QString text;
    for (int i = 0; i < count; ++i) text += agents[(i + variant) % 6] + QLatin1Char('\n');
    return text;
}

void BM_UserAgent10000LinesShown(benchmark::State& bench) {
    PackStates states;
    auto& model = states.custom<SecurityUserAgentModel>(Tool::userAgent, states.state(Tool::userAgent));
    SecurityUserAgentView view(model);
    view.resize(1000, 700);
    view.show();
    QCoreApplication::processEvents();
    const QString texts[] = {userAgentLines(10000, 0), userAgentLines(10000, 1)};
    int n = 0;
    std::vector<double> totals;
    std::vector<double> afterWait;
    for (auto _ : bench) {
        const quint64 before = model.outputRevision();
        const auto start = Clock::now();
        states.state(Tool::userAgent).setInput(texts[n++ % 2]);
        while (model.outputRevision() == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        view.repaint();
        const double ms = since(start);
        totals.push_back(ms);
        const double shown = ms - static_cast<double>(liveComputeQuietPeriod.count());
        afterWait.push_back(shown);
        bench.SetIterationTime(std::max(0.0, shown) / 1000);
    }
    if (view.tableModel()->rowCount() != 10000) bench.SkipWithError("rows missing");
    report(bench, afterWait);
    std::sort(totals.begin(), totals.end());
    if (!totals.empty()) bench.counters["with_wait_median_ms"] = totals[totals.size() / 2];
}

// A parse of 10,000 lines is superseded a few milliseconds in: how long it
// runs on before it returns.
void BM_UserAgentSupersededParseStops(benchmark::State& bench) {
    const SecurityUserAgentModel::Inputs inputs{1, userAgentLines(10000, 0)};
    std::vector<double> times;
    for (auto _ : bench) {
        CancellationToken token;
        std::atomic<bool> started{false};
        Clock::time_point ended;
        std::thread parse([&] {
            started = true;
            (void)SecurityUserAgentModel::compute(inputs, token);
            ended = Clock::now();
        });
        while (!started) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto cancelled = Clock::now();
        token.cancel();
        parse.join();
        const double ms = std::max(0.0, std::chrono::duration<double, std::milli>(ended - cancelled).count());
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    report(bench, times);
}

void BM_MIMEScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::mimeTypes);
}

void BM_UserAgentScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::userAgent);
}

}  // namespace

BENCHMARK(BM_MIMEDetect500Dropped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MIMEBrowseFilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_MIMELookupKeystroke)->Arg(20)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_UserAgent10000LinesShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_UserAgentSupersededParseStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MIMEScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_UserAgentScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
