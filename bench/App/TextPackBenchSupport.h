#pragma once
// What the text pack benchmarks share: a keystroke measured through a text
// pack compute helper that waits for nothing, from the input's change to the
// applied result, flipping between the text and the text with one character
// typed into its middle.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <functional>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/TextPack/TextPackCompute.h"
#include "bench/App/AppBenchSupport.h"

namespace tinkerdesk::AppBenchSupport {

template <class Options, class Value>
void noWaitKeystrokes(benchmark::State& bench, const QString& base, Options options,
                      std::function<Value(const TextPackKey<Options>&, const CancellationToken&)> work) {
    using Clock = std::chrono::steady_clock;
    PackToolState io;
    LiveComputePool pool;
    quint64 applied = 0;
    TextPackComputeModifier<TextPackKey<Options>, Value> helper(
        [&] { return TextPackKey<Options>{io.inputRevision(), io.input(), options}; },
        [](const TextPackKey<Options>& key) { return textPackSizeMeasure(key.text); }, std::move(work),
        [&](Value) { ++applied; }, pool, std::chrono::milliseconds(0), nullptr);
    helper.follow(&io, &PackToolState::changed);
    QString typed = base;
    typed.insert(typed.size() / 2, QLatin1Char('x'));
    bool flip = false;
    for (auto _ : bench) {
        const quint64 seen = applied;
        const auto start = Clock::now();
        io.setInput(flip ? base : typed);
        if (!spinUntil([&] { return applied != seen; }, std::chrono::seconds(60))) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    pool.waitForDone();
}

}  // namespace tinkerdesk::AppBenchSupport
