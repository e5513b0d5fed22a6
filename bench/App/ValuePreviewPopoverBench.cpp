// The value preview and the clipboard check, measured as the user meets
// them (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - Space on a previewable value until the popover reading "Reading value…"
//   is drawn, for a short value, a 1 MB JSON value and a 20 MB text;
// - Space on a 1 MB JSON value until its preview is laid out and drawn, and
//   on a 20 MB text with the GUI thread's longest stall;
// - a forced clipboard check of 1 MB: the GUI thread's part (the call
//   itself), the whole run until the detections are published, and the
//   longest stall of the GUI thread meanwhile.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Drives the preview popover and the forced clipboard check in a real event loop, timing chosen
// stretches by hand and passing them to the benchmark library. The preview benchmarks share one
// window with a focused label: an iteration sends it Space, times up to the wanted repaint, and
// dismisses the popover so that the next one starts closed. The clipboard benchmarks fill the
// clipboard once, then empty the published detections before a check, because a list that is no
// longer empty is their sign that the run has ended.
struct Scratch {
    AppBenchSupport::ScratchSettings settings;
    // Holds a pointer to settings.defaults and a path inside settings.dir, so it must stay
    // declared after settings: members are destroyed in reverse order, and the model goes first.
    OwnedAppModel model = makeAppModel(AppModelEnvironment{
        &settings.defaults, std::filesystem::path(settings.dir.filePath(QStringLiteral("support")).toStdString())});
};

struct Previewable {
    // Declared before the window, so the model whose pointer goes into the modifier's environment
    // is still there while the window and its label are destroyed.
    Scratch scratch;
    QWidget window;
    // Owned by window as its child, so nothing here deletes it; window has to be declared first.
    QLabel* label = new QLabel(QStringLiteral("value"), &window);
    QString value;
    // The lambda captures this and reads value when it is called, so the object must stay where it
    // was built. The QWidget member already rules out copying it.
    ValuePreviewModifier* modifier = ValuePreviewModifier::attach(label, [this] { return value; });

    explicit Previewable(QString text) : value(std::move(text)) {
        ValuePreviewEnvironment environment;
        environment.model = scratch.model.get();
        modifier->setEnvironment(environment);
        label->setGeometry(20, 20, 200, 24);
        window.resize(600, 400);
        window.show();
        // Handles the events that showing the window has queued, so they don't land in the first
        // timed iteration.
        QCoreApplication::processEvents();
        label->setFocus();
    }

    // sendEvent delivers the key before it returns, so the popover can be asked for straight away.
    // The result may be null, and callers check it before drawing.
    ValuePreviewPopover* pressSpace() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(label, &press);
        return modifier->popover();
    }
    // Runs the event loop after dismissing, so that work queued by the closing is done before the
    // next Space instead of inside its measured time.
    void close() {
        modifier->dismiss();
        QCoreApplication::processEvents();
    }
};

void spaceToReading(benchmark::State& bench, const QString& value) {
    Previewable p(value);
    for (auto _ : bench) {
        const auto start = Clock::now();
        ValuePreviewPopover* popover = p.pressSpace();
        if (!popover) {
            bench.SkipWithError("no popover");
            return;
        }
        // repaint() paints at once, where update() would only queue a paint that the clock would
        // miss.
        popover->repaint();
        // SetIterationTime takes seconds while msSince gives milliseconds: 25 ms is passed as
        // 0.025.
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // The time is already recorded, so the reading itself isn't counted. The wait, of up to 20
        // seconds, lets it end before the popover is closed.
        AppBenchSupport::spinUntil([&] { return !popover->isReading(); }, std::chrono::seconds(20));
        p.close();
    }
}

void BM_ValuePreviewSpaceToReadingShort(benchmark::State& bench) { spaceToReading(bench, QStringLiteral("#3478f6")); }
void BM_ValuePreviewSpaceToReadingMegabyteJSON(benchmark::State& bench) { spaceToReading(bench, AppBenchSupport::megabyteJSON()); }
void BM_ValuePreviewSpaceToReadingTwentyMegabytes(benchmark::State& bench) {
    // Twenty million ASCII characters: 20 MB as UTF-8, but 40 MB in memory, as a QString stores
    // two bytes for each.
    spaceToReading(bench, QString(20'000'000, QLatin1Char('a')));
}

void BM_ValuePreviewMegabyteJSONShown(benchmark::State& bench) {
    Previewable p(AppBenchSupport::megabyteJSON());
    for (auto _ : bench) {
        const auto start = Clock::now();
        ValuePreviewPopover* popover = p.pressSpace();
        if (!popover) {
            bench.SkipWithError("no popover");
            return;
        }
        // Draws the popover as it first appears; this paint is part of the total, since the clock
        // runs on until the finished preview is drawn.
        popover->repaint();
        // A timeout ends the benchmark with an error, so that a wait cut short is not reported as
        // a measured time.
        if (!AppBenchSupport::spinUntil([&] { return !popover->isReading(); }, std::chrono::seconds(10))) {
            bench.SkipWithError("the preview never arrived");
            return;
        }
        popover->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        p.close();
    }
}

// Space on a 20 MB text until its preview is drawn, and the GUI thread's
// longest stall meanwhile.
void twentyMegabytesShown(benchmark::State& bench, const QString& value) {
    Previewable p(value);
    AppBenchSupport::StallProbe probe;
    double longestStall = 0;
    for (auto _ : bench) {
        // Starts the stall measurement afresh, leaving out what the previous iteration's close()
        // cost.
        probe.reset();
        const auto start = Clock::now();
        ValuePreviewPopover* popover = p.pressSpace();
        if (!popover) {
            bench.SkipWithError("no popover");
            return;
        }
        popover->repaint();
        if (!AppBenchSupport::spinUntil([&] { return !popover->isReading(); }, std::chrono::seconds(20))) {
            bench.SkipWithError("the preview never arrived");
            return;
        }
        popover->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // Read before close(), so dismissing isn't counted. The worst iteration is kept: stalls of
        // 12, 30 and 18 ms report 30.
        longestStall = std::max(longestStall, probe.longest());
        p.close();
    }
    bench.counters["longest_gui_stall_ms"] = longestStall;
}

// One line without a break, the costliest text to lay out, and lines of words.
void BM_ValuePreviewTwentyMegabytesOneLineShown(benchmark::State& bench) {
    twentyMegabytesShown(bench, QString(20'000'000, QLatin1Char('a')));
}
void BM_ValuePreviewTwentyMegabytesOfLinesShown(benchmark::State& bench) {
    // The line has 36 characters with its break, and 36 × 555,556 gives 20,000,016, about the same
    // size as the one-line text.
    twentyMegabytesShown(bench, QStringLiteral("a few plain words on a line of text\n").repeated(555'556));
}

// A megabyte as another application copies it.
void copyMegabyte() {
    auto* data = new QMimeData;
    data->setText(AppBenchSupport::megabyteJSON());
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    QCoreApplication::processEvents();
}

void BM_ClipboardForcedCheckGUITime(benchmark::State& bench) {
    Scratch scratch;
    copyMegabyte();
    for (auto _ : bench) {
        // Without this the wait below would see the previous iteration's detections and return at
        // once.
        sessionOf(*scratch.model).setDetections({});
        const auto start = Clock::now();
        detectClipboard(*scratch.model, true);
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // Left out of the measured time, which covers the call alone; it keeps a run still under
        // way from overlapping the next iteration.
        AppBenchSupport::spinUntil([&] { return !sessionOf(*scratch.model).detections().empty(); }, std::chrono::seconds(10));
    }
}

void BM_ClipboardForcedCheckPublished(benchmark::State& bench) {
    Scratch scratch;
    copyMegabyte();
    AppBenchSupport::StallProbe probe;
    double longestStall = 0;
    for (auto _ : bench) {
        sessionOf(*scratch.model).setDetections({});
        // Reset after the detections are cleared, so that the clearing isn't taken for a stall of
        // the check.
        probe.reset();
        const auto start = Clock::now();
        detectClipboard(*scratch.model, true);
        if (!AppBenchSupport::spinUntil([&] { return !sessionOf(*scratch.model).detections().empty(); }, std::chrono::seconds(10))) {
            bench.SkipWithError("nothing was published");
            return;
        }
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        longestStall = std::max(longestStall, probe.longest());
    }
    bench.counters["longest_gui_stall_ms"] = longestStall;
}

}  // namespace

// UseManualTime makes the library use the times given to SetIterationTime. The fixed counts stop
// it from choosing its own, and are lowest, at 5, for the 20 MB texts.
BENCHMARK(BM_ValuePreviewSpaceToReadingShort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ValuePreviewSpaceToReadingMegabyteJSON)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ValuePreviewSpaceToReadingTwentyMegabytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValuePreviewMegabyteJSONShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ValuePreviewTwentyMegabytesOneLineShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ValuePreviewTwentyMegabytesOfLinesShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClipboardForcedCheckGUITime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ClipboardForcedCheckPublished)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
