// The Base64 image screen, measured as the user meets it (wall-clock; run
// with QT_QPA_PLATFORM=offscreen):
// - a 20 MB data: URI of a 4000 × 3000 PNG set as the input until the
//   preview holds the new picture and is drawn: the figure with the live
//   quiet period (150 ms, the input being over the threshold) and without
//   it, and the longest stall of the GUI thread meanwhile (the editor taking
//   the text included);
// - a 2 MB Base64 PNG pasted with the input pane's Paste button until the
//   preview is drawn, and the longest stall then;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm), with no input and with a picture shown.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Base64Image/Base64ImageState.h"
#include "Tinkerdesk/Base64Image/Base64ImageToolView.h"
#include "Tinkerdesk/Base64Image/Base64ImageViews.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::StallProbe;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

QString uriOf(const QByteArray& png) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A PNG of the size asked whose first rows are noise (which does not
// compress) and the rest a flat colour: noiseRows sets the file's size.
QByteArray noisyPNG(int width, int height, int noiseRows, unsigned seed = 7) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(40, 120, 200));
    std::mt19937 random(seed);
    for (int y = 0; y < noiseRows && y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x) line[x] = static_cast<uchar>(random());
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Two 20 MB data: URIs: Base64 of 4000 × 3000 PNGs of just under 15 MB.
const QString (&twentyMegabyteURIs())[2] {
    // Three noisy bytes a pixel, Base64 four for three: rows for 19.9 MB.
    static const int rows = static_cast<int>(19'900'000.0 * 3 / 4 / (4000 * 3));
    static const QString uris[2] = {uriOf(noisyPNG(4000, 3000, rows, 7)), uriOf(noisyPNG(4000, 3000, rows, 8))};
    return uris;
}

struct Screen {
    Base64ImageState state;
    std::unique_ptr<Base64ImageToolView> view = std::make_unique<Base64ImageToolView>(state);

    Screen() {
        view->resize(1100, 700);
        view->show();
        QCoreApplication::processEvents();
    }
    ~Screen() {
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
    const QImage* shownPicture() const {
        const auto& image = view->previewBox()->pictureView()->image();
        return view->previewBox()->shown() == Base64ImageViews::PreviewBox::Shown::picture ? image.get() : nullptr;
    }
};

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(60));
}

// Sets each of two texts (two different pictures, as a user pastes one
// after another) in turn until its picture is drawn.
void previewTexts(benchmark::State& bench, const QString (&texts)[2], bool paste) {
    Screen s;
    const QString& text = texts[0];
    const double wait = std::chrono::duration<double, std::milli>(liveComputeQuietPeriod).count();
    double worstStall = 0, worstSet = 0, worstAfterWait = 0;
    int turn = 0;
    StallProbe probe;
    for (auto _ : bench) {
        const QString& next = texts[turn++ % 2];
        const QImage* before = s.shownPicture();
        if (paste) QGuiApplication::clipboard()->setText(next);
        AppBenchSupport::spinFor(50);
        probe.reset();
        const auto start = Clock::now();
        if (paste) {
            s.view->inputPane()->pasteButton()->click();
        } else {
            s.state.setInput(next);
        }
        worstSet = std::max(worstSet, since(start));
        if (!spinUntil([&] { return s.shownPicture() && s.shownPicture() != before && !s.view->working(); }))
            return bench.SkipWithError("no picture");
        s.view->repaint();
        const double ms = since(start);
        bench.SetIterationTime(ms / 1000);
        worstAfterWait = std::max(worstAfterWait, ms - wait);
        // What the editor and the preview still do after the picture is in.
        AppBenchSupport::spinFor(200);
        worstStall = std::max(worstStall, probe.longest());
        if (s.state.input() != next) return bench.SkipWithError("the text did not arrive");
    }
    bench.counters["inputMB"] = double(text.size()) / 1e6;
    bench.counters["worstAfterWaitMs"] = worstAfterWait;
    bench.counters["worstSetInputMs"] = worstSet;
    bench.counters["worstStallMs"] = worstStall;
    if (const QImage* picture = s.shownPicture()) bench.counters["previewWidth"] = picture->width();
}

void BM_Preview20MBDataURI(benchmark::State& bench) { previewTexts(bench, twentyMegabyteURIs(), false); }

void BM_Paste2MBBase64(benchmark::State& bench) {
    static const int rows = static_cast<int>(2'000'000.0 * 3 / 4 / (1000 * 3));
    static const QString uris[2] = {uriOf(noisyPNG(1000, 1000, rows, 7)), uriOf(noisyPNG(1000, 1000, rows, 8))};
    previewTexts(bench, uris, true);
}

void switchFirstFrame(benchmark::State& bench, bool withPicture) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    if (withPicture) stateOf<Base64ImageState>(model, Tool::base64Image).setInput(uriOf(noisyPNG(640, 480, 100)));
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::base64Image);
}

void BM_Base64ImageScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, false); }
void BM_Base64ImageScreenFirstFrameWithPicture(benchmark::State& bench) { switchFirstFrame(bench, true); }

}  // namespace

BENCHMARK(BM_Preview20MBDataURI)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Paste2MBBase64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Base64ImageScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_Base64ImageScreenFirstFrameWithPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
