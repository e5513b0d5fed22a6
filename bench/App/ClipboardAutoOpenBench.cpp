// The automatic clipboard check as the application runs it when it becomes
// active, with about a megabyte of JSON copied by another application
// (wall-clock; run with QT_QPA_PLATFORM=offscreen):
// - the GUI thread's part: the call itself (goal 5 ms);
// - the call until the detections are published (goal 30 ms), with the
//   GUI thread's longest stall meanwhile;
// - with "Open Automatically When Sure" on and a megabyte JSON object (an
//   array of records would rank the table tool close behind), the call
//   until the formatter holds the text and the record for Undo is kept,
//   with the longest stall.
#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <chrono>
#include <filesystem>
#include <string>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Integrations/ClipboardAutoOpen.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// The same size as one object of settings: no table in it, so the
// formatter wins clearly and opens by itself.
QString megabyteJSONObject() {
    std::string json = "{";
    for (int k = 0; json.size() < 999'000; ++k) {
        if (k) json += ',';
        json += R"("setting)" + std::to_string(k) + R"(":{"enabled":true,"level":)" + std::to_string(k % 7) + "}";
    }
    json += "}";
    return QString::fromStdString(json);
}

struct Scratch {
    AppBenchSupport::ScratchSettings settings;
    AppModel model{AppModelEnvironment{
        &settings.defaults, std::filesystem::path(settings.dir.filePath(QStringLiteral("support")).toStdString())}};

    explicit Scratch(bool autoOpen) {
        settings.defaults.setValue(ClipboardDetectionSettings::detectionKey, true);
        settings.defaults.setValue(ClipboardDetectionSettings::autoOpenKey, autoOpen);
        auto* data = new QMimeData;
        data->setText(autoOpen ? megabyteJSONObject() : AppBenchSupport::megabyteJSON());
        QGuiApplication::clipboard()->setMimeData(data);
        QCoreApplication::processEvents();
    }
    // As before the application comes to the front with new contents.
    void reset() {
        model.setAutoOpened(std::nullopt);
        model.setDetections({});
        model.setInput(QString(), Tool::json);
        model.setSelection(Tool::hash);
        model.setLastCheckedChangeCount(-1);
    }
};

void BM_ActivationCheckGUITime(benchmark::State& bench) {
    Scratch scratch(false);
    for (auto _ : bench) {
        scratch.reset();
        const auto start = Clock::now();
        scratch.model.detectClipboard(false);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        AppBenchSupport::spinUntil([&] { return !scratch.model.detections().empty(); }, std::chrono::seconds(10));
    }
}

void BM_ActivationCheckPublished(benchmark::State& bench) {
    Scratch scratch(false);
    AppBenchSupport::StallProbe probe;
    double longestStall = 0;
    for (auto _ : bench) {
        scratch.reset();
        probe.reset();
        const auto start = Clock::now();
        scratch.model.detectClipboard(false);
        if (!AppBenchSupport::spinUntil([&] { return !scratch.model.detections().empty(); }, std::chrono::seconds(10))) {
            bench.SkipWithError("nothing was published");
            return;
        }
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        longestStall = std::max(longestStall, probe.longest());
    }
    bench.counters["longest_gui_stall_ms"] = longestStall;
}

void BM_ActivationCheckAutoOpened(benchmark::State& bench) {
    Scratch scratch(true);
    AppBenchSupport::StallProbe probe;
    double longestStall = 0;
    for (auto _ : bench) {
        scratch.reset();
        probe.reset();
        const auto start = Clock::now();
        scratch.model.detectClipboard(false);
        if (!AppBenchSupport::spinUntil([&] { return scratch.model.autoOpened().has_value(); },
                                        std::chrono::seconds(10))) {
            std::string ranked;
            for (const Detection& detection : scratch.model.clipboardMatches())
                ranked += " " + std::string(rawValue(detection.kind)) + "=" + std::to_string(detection.confidence);
            bench.SkipWithError(("nothing opened; detections:" + ranked).c_str());
            return;
        }
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        longestStall = std::max(longestStall, probe.longest());
    }
    bench.counters["longest_gui_stall_ms"] = longestStall;
}

}  // namespace

BENCHMARK(BM_ActivationCheckGUITime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ActivationCheckPublished)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ActivationCheckAutoOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
