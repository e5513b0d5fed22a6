// The date calculator and data size screens, measured as the user meets them
// (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in a first date (or size) of 4,000 bytes, the most these
//   screens read, until the screen is drawn again, in each date mode;
// - a minute tick of the date calculator until drawn;
// - a switch of a main window to each screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QDateTime>

#include <chrono>
#include <memory>

#include "Tinkerdesk/MiscPack/MiscDataSizeView.h"
#include "Tinkerdesk/MiscPack/MiscDateCalcView.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Texts of exactly 4,000 UTF-8 bytes that the readers take (leading blanks
// are trimmed), differing in their last character as keystrokes do.
QString atLimit(const QString& tail) { return QString(4000 - tail.toUtf8().size(), QLatin1Char(' ')) + tail; }

// A shown date screen together with what it is built on, at a time the benchmark sets. Members are
// destroyed in reverse order, so the view goes first, while the states, settings and time it was
// made with still exist. The clock function given to the view captures this object's address, so
// the struct has to stay where it was built.
struct DateScreen {
    AppBenchSupport::ScratchSettings store;
    PackToolState state;
    MiscDateCalcState options;
    QDateTime now = QDateTime(QDate(2026, 11, 20), QTime(13, 30), Qt::UTC);
    std::unique_ptr<MiscDateCalcView> view;

    explicit DateScreen(MiscDateCalcMode mode) {
        // Stored before the view is made, so the mode is already in the settings its constructor
        // receives.
        writeDateCalcMode(store.defaults, mode);
        state.setSecondary(QStringLiteral("2026-12-25 18:00"));
        view = std::make_unique<MiscDateCalcView>(state, options, store.defaults, [this] { return now; });
        view->resize(900, 700);
        view->show();
        // Lets the events of the first showing run here and not in the first timed pass.
        QCoreApplication::processEvents();
    }
};

void dateKeystroke(benchmark::State& bench, MiscDateCalcMode mode) {
    DateScreen s(mode);
    // The padding brings each text to 4,000 bytes: "1990-06-2" has 9, so 3,991 blanks go before
    // it. Neighbours differ, also from the last back to the first, so each pass sets a text unlike
    // the one before.
    const QString texts[] = {atLimit(QStringLiteral("1990-06-2")), atLimit(QStringLiteral("1990-06-20")),
                             atLimit(QStringLiteral("1990-06-21")), atLimit(QStringLiteral("20 Jun 1990"))};
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = texts[i++ % std::size(texts)];
        const auto start = Clock::now();
        s.state.setInput(text);
        // repaint() draws before it returns; update() would only queue the drawing and leave it
        // outside the measured time.
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    // Judges the page left by the last pass only: with 80 passes over four texts that is index 79
    // % 4 = 3, "20 Jun 1990".
    if (s.view->page() == MiscDateCalcView::Page::error) bench.SkipWithError("the 4,000-byte text was not read");
}

void BM_DateKeystrokeBetween(benchmark::State& bench) { dateKeystroke(bench, MiscDateCalcMode::between); }
void BM_DateKeystrokeAdd(benchmark::State& bench) { dateKeystroke(bench, MiscDateCalcMode::add); }
void BM_DateKeystrokeAge(benchmark::State& bench) { dateKeystroke(bench, MiscDateCalcMode::age); }
void BM_DateKeystrokeInfo(benchmark::State& bench) { dateKeystroke(bench, MiscDateCalcMode::info); }

// The amount field at its limit, in the add mode.
void BM_DateKeystrokeAmount(benchmark::State& bench) {
    DateScreen s(MiscDateCalcMode::add);
    // Set once and untimed, so that the amount is the only thing that changes in the loop.
    s.state.setInput(QStringLiteral("2026-11-20"));
    // "1y 6mo 2" gets 3,992 blanks before it and "10 business days" 3,984. The index wraps after
    // three, so here too each pass brings a different text.
    const QString texts[] = {atLimit(QStringLiteral("1y 6mo 2")), atLimit(QStringLiteral("1y 6mo 2w")),
                             atLimit(QStringLiteral("10 business days"))};
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = texts[i++ % std::size(texts)];
        const auto start = Clock::now();
        s.options.setAmount(text);
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

// The same outcome without the widgets: what the words and engines cost.
void BM_DateAmountOutcome(benchmark::State& bench) {
    const QString texts[] = {atLimit(QStringLiteral("1y 6mo 2")), atLimit(QStringLiteral("1y 6mo 2w")),
                             atLimit(QStringLiteral("10 business days"))};
    const TimeZone zone = TimeZone::current();
    // The same moment as the screen's clock in DateScreen: 20,777 whole days and 48,600 seconds
    // after the epoch, which is 2026-11-20 13:30 UTC.
    const TimestampInstant now = timestampInstant(1795181400);
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = texts[i++ % std::size(texts)];
        const auto start = Clock::now();
        // Without DoNotOptimize the compiler would be free to drop work whose result is not used.
        benchmark::DoNotOptimize(MiscPackText::dateCalcOutcome(
            {MiscDateCalcMode::add, QStringLiteral("2026-11-20"), QString(), text, false}, now, zone));
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

// A 1 MB single line pasted into the first date (the warning shows, every
// byte kept), then typing at its end.
void BM_DatePasteMegabyte(benchmark::State& bench) {
    DateScreen s(MiscDateCalcMode::between);
    const QString line = QString(1'000'000, QLatin1Char('7'));
    for (auto _ : bench) {
        // Clearing and drawing before the clock starts makes each pass a paste into an empty
        // field; otherwise the second pass would set the text that is already there.
        s.state.setInput(QString());
        s.view->repaint();
        const auto start = Clock::now();
        s.state.setInput(line);
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    // Both conditions matter: the error page shows that the line was refused as a date, and the
    // size shows that all 1,000,000 characters stayed in the input.
    if (s.view->page() != MiscDateCalcView::Page::error || s.state.input().size() != line.size())
        bench.SkipWithError("the paste was not kept whole behind the warning");
}

void BM_DateTypingInAMegabyte(benchmark::State& bench) {
    DateScreen s(MiscDateCalcMode::between);
    QString line = QString(1'000'000, QLatin1Char('7'));
    // The long line is set and drawn untimed, so the first pass measures one added character and
    // not the paste.
    s.state.setInput(line);
    s.view->repaint();
    for (auto _ : bench) {
        // Appended before the clock starts, so a copy of the megabyte forced by shared string data
        // is not counted. After 20 passes the line has 1,000,020 characters.
        line += QLatin1Char('8');
        const auto start = Clock::now();
        s.state.setInput(line);
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_DateMinuteTick(benchmark::State& bench) {
    DateScreen s(MiscDateCalcMode::age);
    s.state.setInput(QStringLiteral("1990-06-20"));
    for (auto _ : bench) {
        // The view's clock function reads this field, so moving it moves the screen's time. Over
        // 80 passes it goes from 13:30 to 14:50 UTC, within one day.
        s.now = s.now.addSecs(60);
        const auto start = Clock::now();
        // Called directly, so no pass has to wait for a real minute to go by.
        s.view->clock()->tick();
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_DataSizeKeystroke(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings store;
    PackToolState state;
    // Declared after the settings and the state it is given, so it is destroyed before them.
    MiscDataSizeView view(state, store.defaults);
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    const QString texts[] = {atLimit(QStringLiteral("1.5 G")), atLimit(QStringLiteral("1.5 GB")),
                             atLimit(QStringLiteral("1.55 GB")), atLimit(QStringLiteral("1.55 GiB"))};
    std::size_t i = 0;
    for (auto _ : bench) {
        const QString& text = texts[i++ % std::size(texts)];
        const auto start = Clock::now();
        state.setInput(text);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
    // As with the dates, only the last text decides: pass 80 uses index 3, "1.55 GiB".
    if (view.body() != MiscSingleValueScreen::Body::result) bench.SkipWithError("the 4,000-byte size was not read");
}

// Makes a new model for each benchmark run, so one tool's figures do not start from what another
// left behind.
void switchTo(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

void BM_DateCalcFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::dateCalc); }
void BM_DataSizeFirstFrame(benchmark::State& bench) { switchTo(bench, Tool::dataSize); }

}  // namespace

// UseManualTime makes the library report the times passed to SetIterationTime. The fixed count
// also settles which text the closing checks see: 80 is a multiple of four, so the benchmarks with
// four texts end on their last one.
BENCHMARK(BM_DateKeystrokeBetween)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateKeystrokeAdd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateKeystrokeAge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateKeystrokeInfo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateKeystrokeAmount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateAmountOutcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DatePasteMegabyte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DateTypingInAMegabyte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DateMinuteTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DataSizeKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_DateCalcFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_DataSizeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
