// A card of result rows as a switch to a screen with one makes it (wall-clock,
// GUI thread; run with QT_QPA_PLATFORM=offscreen): rows of short words, a
// 64-character hex digest and a 300-character sentence that wraps, in cards
// of 7 and of 20 rows. Each phase is timed on its own: making the card,
// laying it out at a width and then at a second one, and its first paint.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

#include "Tinkerdesk/Chrome/ResultWidgets.h"

namespace {

using namespace tinkerdesk;

enum class Phase { make, layOut, paint };

QString valueOf(int row) {
    static const QString digest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    static const QString sentence = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the result pane keeps every value selectable, "
        "wraps it at word boundaries and shows the copy button on hover; long values such as this one take "
        "several lines at a narrow width and fewer at a wide one, so the height follows the width.");
    switch (row % 4) {
        case 0: return QStringLiteral("rgb(52, 120, 246)");
        case 1: return digest;
        case 2: return sentence;
        default: return QStringLiteral("#3478F6");
    }
}

struct Card {
    std::unique_ptr<QWidget> window;
    ResultCard* card = nullptr;

    explicit Card(int rows) : window(std::make_unique<QWidget>()) {
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        card = new ResultCard(window.get());
        for (int row = 0; row < rows; ++row) {
            card->addWidget(new DataRow(QStringLiteral("Label %1").arg(row), valueOf(row),
                                        DataRow::Layout::inlined(90), row % 4 == 1));
        }
        column->addWidget(card);
        column->addStretch(1);
    }
};

void layOutAt(QWidget* window, int width) {
    window->resize(width, 2000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void BM_DataRowCard(benchmark::State& bench, Phase phase) {
    const int rows = static_cast<int>(bench.range(0));
    QImage image(QSize(900, 2000), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        QElapsedTimer timer;
        timer.start();
        Card card(rows);
        qint64 spent = phase == Phase::make ? timer.nsecsElapsed() : 0;
        card.window->setAttribute(Qt::WA_DontShowOnScreen);
        timer.restart();
        layOutAt(card.window.get(), 420);
        card.window->show();
        layOutAt(card.window.get(), 720);
        if (phase == Phase::layOut) spent = timer.nsecsElapsed();
        timer.restart();
        card.window->render(&image);
        if (phase == Phase::paint) spent = timer.nsecsElapsed();
        bench.SetIterationTime(static_cast<double>(spent) / 1e9);
        card.window.reset();
        // What the card posted (deferred deletes, update requests) goes now,
        // or the queue grows and every later iteration walks it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_DataRowCard, make, Phase::make)->Arg(7)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DataRowCard, layOut, Phase::layOut)->Arg(7)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DataRowCard, firstPaint, Phase::paint)->Arg(7)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
