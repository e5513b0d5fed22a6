// The JSON pack screens' live paths over a 1 MB input, measured as the user
// meets them: a keystroke in the input until the result is published on the
// GUI thread, through the screens' own live helpers (an input over 32,000
// bytes waits 150 ms before its engine runs, and that wait is part of every
// figure). Flatten, unflatten, JSON Lines both ways, stringify and parse.
//
// The Headless cases go through the live helper alone, so they show the
// engine, the wait and the trips between threads; the others drive the real
// screens, whose panes take the new text on the GUI thread too.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Tinkerdesk/JSONPack/JSONPackFlattenView.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesView.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Records of about 1 MB, as one array or as JSON Lines.
std::string records(bool lines) {
    std::string text = lines ? "" : "[";
    for (int i = 0; text.size() < 1'000'000; ++i) {
        if (i && !lines) text += ',';
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) +
                R"(","price":)" + std::to_string(i % 997) + R"(.25,"tags":["red","small"],"stock":{"shelf":)" +
                std::to_string(i % 40) + "}}";
        if (lines) text += '\n';
    }
    if (!lines) text += "]";
    return text;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(20));
}

// Types into io one letter at a time (alternating two texts a keystroke
// apart) and times each keystroke until revision() moves.
template <class View>
void keystrokes(benchmark::State& bench, View& view, PackToolState& io, const QString& base,
                const std::function<quint64()>& revision, const std::function<bool()>& failed) {
    // The run over the empty text the screen starts with comes first.
    if (!spinUntil([&] { return !view.live().task().isPending(); })) {
        bench.SkipWithError("no first run");
        return;
    }
    QString typed = base;
    typed.insert(typed.size() / 2, QLatin1Char(' '));
    quint64 seen = revision();
    io.setInput(base);
    if (!spinUntil([&] { return revision() != seen; })) {
        bench.SkipWithError("no result");
        return;
    }
    if (failed()) {
        bench.SkipWithError("the engine failed");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        seen = revision();
        const auto start = Clock::now();
        io.setInput(flip ? base : typed);
        if (!spinUntil([&] { return revision() != seen; })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(base.toUtf8().size());
}

void flatten(benchmark::State& bench, JSONPackFlattenState::Mode mode) {
    PackToolState io;
    JSONPackFlattenState state;
    QString input = qt(records(false));
    if (mode == JSONPackFlattenState::Mode::unflatten) {
        JSONPackFlattenState flat;
        input = qt(JSONPackFlattenState::compute(flat.inputs({1, input})).value->output);
    }
    state.setMode(mode);
    JSONPackFlattenView view(io, state);
    keystrokes(bench, view, io, input, [&] { return state.outputRevision(); }, [&] { return !state.output().value; });
    LiveComputePool::shared().waitForDone();
}

void lines(benchmark::State& bench, JSONPackLinesState::Mode mode) {
    PackToolState io;
    JSONPackLinesState state;
    state.setMode(mode);
    JSONPackLinesView view(io, state);
    keystrokes(bench, view, io, qt(records(mode == JSONPackLinesState::Mode::toArray)),
               [&] { return state.outputRevision(); },
               [&] { return !state.output().value || !state.output().value->lines; });
    LiveComputePool::shared().waitForDone();
}

void stringify(benchmark::State& bench, JSONPackStringifyState::Mode mode) {
    PackToolState io;
    JSONPackStringifyState state;
    QString input = qt(records(false));
    if (mode == JSONPackStringifyState::Mode::parse) {
        JSONPackStringifyState literal;
        input = JSONPackStringifyState::compute(literal.inputs({1, input})).value->text;
    }
    state.setMode(mode);
    JSONPackStringifyView view(io, state);
    // The stringify state keeps no counter of its own: a new outcome object
    // is a new result.
    quint64 results = 0;
    QObject::connect(&state, &JSONPackStringifyState::changed, [&] { ++results; });
    keystrokes(bench, view, io, input, [&] { return results; }, [&] { return !state.output().value; });
    LiveComputePool::shared().waitForDone();
}

// The same keystrokes through the screens' live helper alone, without the
// panes: the time until the result is in the state.
template <class State>
void headless(benchmark::State& bench, const QString& input, std::function<void(State&)> setUp,
              std::function<bool(const State&)> failed) {
    PackToolState io;
    State state;
    setUp(state);
    using Live = JSONPackLiveModifier<typename State::Inputs, typename State::Output>;
    quint64 results = 0;
    Live live([&] { return state.inputs({io.inputRevision(), io.input()}); },
              [](const typename State::Inputs& inputs) { return JSONPackLive::bytes(inputs.text.text); },
              [](const typename State::Inputs& inputs) { return State::compute(inputs); },
              [&](typename State::Output output) {
                  state.setOutput(std::move(output));
                  ++results;
              },
              nullptr);
    live.follow(&io, &PackToolState::changed);
    if (!spinUntil([&] { return !live.task().isPending(); })) {
        bench.SkipWithError("no first run");
        return;
    }
    QString typed = input;
    typed.insert(typed.size() / 2, QLatin1Char(' '));
    bool flip = false;
    io.setInput(input);
    quint64 seen = results;
    if (!spinUntil([&] { return results != seen; }) || failed(state)) {
        bench.SkipWithError("the engine failed");
        return;
    }
    for (auto _ : bench) {
        seen = results;
        const auto start = Clock::now();
        io.setInput(flip ? input : typed);
        if (!spinUntil([&] { return results != seen; })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    LiveComputePool::shared().waitForDone();
}

void BM_Headless_Flatten(benchmark::State& bench) {
    headless<JSONPackFlattenState>(bench, qt(records(false)), [](JSONPackFlattenState&) {},
                                   [](const JSONPackFlattenState& s) { return !s.output().value; });
}
void BM_Headless_LinesToArray(benchmark::State& bench) {
    headless<JSONPackLinesState>(bench, qt(records(true)), [](JSONPackLinesState&) {},
                                 [](const JSONPackLinesState& s) { return !s.output().value || !s.output().value->lines; });
}
void BM_Headless_ArrayToLines(benchmark::State& bench) {
    headless<JSONPackLinesState>(
        bench, qt(records(false)), [](JSONPackLinesState& s) { s.setMode(JSONPackLinesState::Mode::toLines); },
        [](const JSONPackLinesState& s) { return !s.output().value || !s.output().value->lines; });
}
void BM_Headless_Stringify(benchmark::State& bench) {
    headless<JSONPackStringifyState>(bench, qt(records(false)), [](JSONPackStringifyState&) {},
                                     [](const JSONPackStringifyState& s) { return !s.output().value; });
}

BENCHMARK(BM_Headless_Flatten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Headless_LinesToArray)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Headless_ArrayToLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Headless_Stringify)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Flatten(benchmark::State& bench) { flatten(bench, JSONPackFlattenState::Mode::flatten); }
void BM_Unflatten(benchmark::State& bench) { flatten(bench, JSONPackFlattenState::Mode::unflatten); }
void BM_LinesToArray(benchmark::State& bench) { lines(bench, JSONPackLinesState::Mode::toArray); }
void BM_ArrayToLines(benchmark::State& bench) { lines(bench, JSONPackLinesState::Mode::toLines); }
void BM_Stringify(benchmark::State& bench) { stringify(bench, JSONPackStringifyState::Mode::stringify); }
void BM_Parse(benchmark::State& bench) { stringify(bench, JSONPackStringifyState::Mode::parse); }

BENCHMARK(BM_Flatten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Unflatten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LinesToArray)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ArrayToLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Stringify)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Parse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
