#pragma once
// Pieces the application benchmarks share: settings of a benchmark's own,
// the elapsed milliseconds of an iteration, a typed key, waiting on the event loop for a
// result, and a main that runs the benchmarks inside a QApplication (run with
// QT_QPA_PLATFORM=offscreen).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::AppBenchSupport {

// Settings of a benchmark's own, in a folder that goes with them, for a
// screen built over its own state without a whole model.
struct ScratchSettings {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// A minified JSON array of records, exactly `bytes` long (spaces pad the end).
inline std::string jsonRecords(std::size_t bytes) {
    std::string text = "[";
    for (int i = 0; text.size() + 80 < bytes; ++i)
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"name\":\"user" + std::to_string(i) +
                "\",\"active\":true,\"score\":" + std::to_string(i % 97) + "}";
    text += "]";
    if (text.size() < bytes) text.append(bytes - text.size(), ' ');
    return text;
}

// About a megabyte of JSON, under the detector's million-byte limit.
inline QString megabyteJSON() {
    std::string json = "[";
    for (int k = 0; json.size() < 999'000; ++k) {
        if (k) json += ',';
        json += R"({"id":)" + std::to_string(k) + R"(,"name":"item )" + std::to_string(k) +
                R"(","tags":["a","b"],"ok":true})";
    }
    json += "]";
    return QString::fromStdString(json);
}

// The milliseconds since start, as a manually timed iteration reports them.
inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One typed character, as a field receives it from the keyboard.
inline void typeKey(QWidget* field, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
}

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

// Runs the event loop for ms milliseconds, waking at least every millisecond.
inline void spinFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

// The GUI thread's stalls: the gaps between the ticks of a 1 ms timer. With
// a phase, also the longest of the gaps that ended while the phase held (a
// parse still running, say), checked at each tick.
class StallProbe {
public:
    explicit StallProbe(std::function<bool()> phase = {}) : phase_(std::move(phase)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start();
    }
    void reset() {
        QCoreApplication::processEvents();
        longest_ = 0;
        longestInPhase_ = 0;
        last_ = clock_.nsecsElapsed();
    }
    // The longest stall since the last reset, in ms (the probe's own tick
    // included).
    double longest() {
        tick();
        return double(longest_) / 1e6;
    }
    // The longest stall that ended while the phase held, in ms.
    double longestInPhase() const { return double(longestInPhase_) / 1e6; }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        if (last_) {
            longest_ = std::max(longest_, now - last_);
            if (phase_ && phase_()) longestInPhase_ = std::max(longestInPhase_, now - last_);
        }
        last_ = now;
    }
    std::function<bool()> phase_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 longestInPhase_ = 0;
};

inline int runBenchmarks(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tinkerdesk::AppBenchSupport
