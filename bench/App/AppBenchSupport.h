#pragma once
// Pieces the application benchmarks share: waiting on the event loop for a
// result, and a main that runs the benchmarks inside a QApplication (run with
// QT_QPA_PLATFORM=offscreen).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace tinkerdesk::AppBenchSupport {

// Runs the event loop until done() holds; false once limit has passed. The
// timer wakes the loop so that the limit is seen even when nothing happens.
template <class Done>
bool spinUntil(Done done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QTimer tick;
    tick.start(100);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline int runBenchmarks(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tinkerdesk::AppBenchSupport
