// The Misc pack's duration, Roman numeral and number words screens, measured
// as the user meets them (wall-clock, GUI thread; run with
// QT_QPA_PLATFORM=offscreen):
// - a keystroke typed into the field of an input at the 4,000-byte limit,
//   until the screen is drawn again (the engine runs on every keystroke);
// - a 1 MB single-line paste through the paste button until the warning is
//   drawn, and a keystroke typed at the end of that megabyte;
// - a switch of a main window to each screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <memory>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/MiscPack/MiscDurationView.h"
#include "Tinkerdesk/MiscPack/MiscNumberWordsView.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscRomanView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A shown screen of one of the three kinds over its own state.
struct Screen {
    AppBenchSupport::ScratchSettings store;
    PackToolState state;
    std::unique_ptr<MiscSingleValueScreen> view;

    explicit Screen(Tool tool) {
        switch (tool) {
        case Tool::duration: view = std::make_unique<MiscDurationView>(state, store.defaults); break;
        case Tool::romanNumerals: view = std::make_unique<MiscRomanView>(state); break;
        default: view = std::make_unique<MiscNumberWordsView>(state, store.defaults); break;
        }
        view->resize(900, 640);
        view->show();
        QCoreApplication::processEvents();
    }
};

// An input just under the limit that the engine reads to its end: unit
// words for durations, digits for the others (which the engines refuse
// only once they have read them).
QString nearLimit(Tool tool) {
    if (tool == Tool::duration) {
        QString text;
        while (text.size() < 3990) text += QStringLiteral("1h 30m ");
        return text.left(3990);
    }
    return QString(3990, QChar(u'7'));
}

void typeAtTheLimit(benchmark::State& bench, Tool tool) {
    Screen s(tool);
    const QString base = nearLimit(tool);
    s.state.setInput(base);
    QLineEdit* field = s.view->inputField()->field();
    field->setFocus();
    field->end(false);
    int typed = 0;
    for (auto _ : bench) {
        // Ten keystrokes up to 4,000 bytes, then back to the start.
        if (typed == 10) {
            s.state.setInput(base);
            field->end(false);
            typed = 0;
        }
        const auto start = Clock::now();
        AppBenchSupport::typeKey(field, Qt::Key_1, QStringLiteral("1"));
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        ++typed;
    }
}

void BM_DurationKeystrokeAt4000Bytes(benchmark::State& bench) { typeAtTheLimit(bench, Tool::duration); }
void BM_RomanKeystrokeAt4000Bytes(benchmark::State& bench) { typeAtTheLimit(bench, Tool::romanNumerals); }
void BM_NumberWordsKeystrokeAt4000Bytes(benchmark::State& bench) { typeAtTheLimit(bench, Tool::numberWords); }

void pasteAMegabyte(benchmark::State& bench, Tool tool) {
    Screen s(tool);
    const QString megabyte(1'000'000, QChar(u'8'));
    QGuiApplication::clipboard()->setText(megabyte);
    for (auto _ : bench) {
        s.state.setInput(QString());
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        s.view->inputField()->pasteButton()->click();
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (s.state.input().size() != megabyte.size() || s.view->body() != MiscSingleValueScreen::Body::failure)
            bench.SkipWithError("the paste lost bytes or showed no warning");
    }
}

void BM_DurationPaste1MB(benchmark::State& bench) { pasteAMegabyte(bench, Tool::duration); }
void BM_RomanPaste1MB(benchmark::State& bench) { pasteAMegabyte(bench, Tool::romanNumerals); }
void BM_NumberWordsPaste1MB(benchmark::State& bench) { pasteAMegabyte(bench, Tool::numberWords); }

void typeInAMegabyte(benchmark::State& bench, Tool tool) {
    Screen s(tool);
    s.state.setInput(QString(1'000'000, QChar(u'8')));
    QLineEdit* field = s.view->inputField()->field();
    field->setFocus();
    field->end(false);
    s.view->repaint();
    for (auto _ : bench) {
        const auto start = Clock::now();
        AppBenchSupport::typeKey(field, Qt::Key_9, QStringLiteral("9"));
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_DurationKeystrokeIn1MB(benchmark::State& bench) { typeInAMegabyte(bench, Tool::duration); }
void BM_RomanKeystrokeIn1MB(benchmark::State& bench) { typeInAMegabyte(bench, Tool::romanNumerals); }
void BM_NumberWordsKeystrokeIn1MB(benchmark::State& bench) { typeInAMegabyte(bench, Tool::numberWords); }

// --- Tool switches

void switchFirstFrame(benchmark::State& bench, Tool target, const QString& input) {
    AppBenchSupport::ScratchModel scratch;
    scratch.packs.state(target).setInput(input);
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, target);
}

void BM_DurationScreenFirstFrame(benchmark::State& bench) {
    switchFirstFrame(bench, Tool::duration, QStringLiteral("P1DT2H30M"));
}
void BM_RomanScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::romanNumerals, QStringLiteral("MCMXC")); }
void BM_NumberWordsScreenFirstFrame(benchmark::State& bench) {
    switchFirstFrame(bench, Tool::numberWords, QStringLiteral("1234.56"));
}

BENCHMARK(BM_DurationKeystrokeAt4000Bytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RomanKeystrokeAt4000Bytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_NumberWordsKeystrokeAt4000Bytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DurationPaste1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RomanPaste1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NumberWordsPaste1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DurationKeystrokeIn1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RomanKeystrokeIn1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NumberWordsKeystrokeIn1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DurationScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_RomanScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_NumberWordsScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
