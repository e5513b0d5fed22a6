// Detect-and-replace as the user meets it: from the call to the clipboard
// holding the converted text, over about 1 MB of minified JSON (just under
// the conversion's 1,000,000-byte bound). The read, the detection and
// formatting off the GUI thread, the hand-back and the write are all inside;
// the heads-up display's message is shown too. The longest GUI-thread stall
// during the run is reported as "stallMs".
//
// Against the shell: `xclip -o | python3 -m json.tool | xclip -i` on the
// same text, timed until the pipeline has exited. It needs an X server
// (DISPLAY), xclip and python3, and is skipped without them; run the
// program under xvfb-run with QT_QPA_PLATFORM=xcb to get both figures over
// the same clipboard, or with QT_QPA_PLATFORM=offscreen for the first alone.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::msSince;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

// Minified JSON of records, stopping before maxBytes.
QByteArray minifiedJSON(qsizetype maxBytes) {
    QByteArray json = "[";
    for (int i = 0;; ++i) {
        const QByteArray record = "{\"id\":" + QByteArray::number(i) + ",\"name\":\"user" + QByteArray::number(i) +
                                  "\",\"active\":" + (i % 2 ? "true" : "false") + ",\"score\":" +
                                  QByteArray::number(i * 0.25) + ",\"tags\":[\"a\",\"b\"]}";
        if (json.size() + record.size() + 2 > maxBytes) break;
        if (i) json += ',';
        json += record;
    }
    json += ']';
    return json;
}

const QByteArray& input() {
    static const QByteArray text = minifiedJSON(999'000);
    return text;
}

void putOnClipboard(const QByteArray& text) {
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

void BM_DetectAndReplace1MB(benchmark::State& state) {
    InstantReplaceController& controller = InstantReplaceController::shared();
    const QString original = QString::fromUtf8(input());
    std::vector<double> times;
    double stall = 0;
    for (auto _ : state) {
        putOnClipboard(input());
        bool ended = false;
        const QMetaObject::Connection watch =
            QObject::connect(&controller, &InstantReplaceController::finished, [&] { ended = true; });
        AppBenchSupport::StallProbe probe;
        probe.reset();
        const auto start = Clock::now();
        controller.run();
        const bool done = spinUntil([&] { return ended; }, std::chrono::seconds(30));
        QObject::disconnect(watch);
        if (!done) {
            state.SkipWithError("the replacement did not finish");
            return;
        }
        const double ms = msSince(start);
        stall = std::max(stall, probe.longest());
        if (QGuiApplication::clipboard()->text() == original) {
            state.SkipWithError("the clipboard was not replaced");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["medianMs"] = times[times.size() / 2];
    state.counters["worstMs"] = times.back();
    state.counters["stallMs"] = stall;
    state.counters["inputBytes"] = double(input().size());
}

// The engine's part alone (detection and formatting, on this thread), so
// the controller's own share of the figure above can be told apart.
void BM_ConversionAlone1MB(benchmark::State& state) {
    const std::string text = input().toStdString();
    const TimeZone zone = TimeZone::current();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = InstantTransform::run(text, std::chrono::system_clock::now(), zone);
        benchmark::DoNotOptimize(result);
        state.SetIterationTime(msSince(start) / 1000);
    }
}

void BM_ShellPipeline1MB(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
        state.SkipWithError("needs the xcb platform, xclip and python3");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        // This process owns the clipboard, as it would have after a copy;
        // the event loop turns meanwhile so it can hand the text over.
        putOnClipboard(input());
        QProcess pipeline;
        pipeline.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        pipeline.start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("xclip -o -selection clipboard | python3 -m json.tool | "
                                                             "xclip -i -selection clipboard")});
        if (!spinUntil([&] { return pipeline.state() == QProcess::NotRunning; }, std::chrono::seconds(60)) ||
            pipeline.exitCode() != 0) {
            state.SkipWithError("the pipeline failed");
            return;
        }
        const double ms = msSince(start);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    // Taking the clipboard back lets the last xclip go.
    putOnClipboard("done");
    std::sort(times.begin(), times.end());
    state.counters["medianMs"] = times[times.size() / 2];
}

}  // namespace

BENCHMARK(BM_DetectAndReplace1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ConversionAlone1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ShellPipeline1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
