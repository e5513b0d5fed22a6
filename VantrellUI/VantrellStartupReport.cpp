/*
 * Times the start-up and reads the process's memory from its own /proc entries, and catches a
 * window's first paint with an event filter. Phase marks share one static list that has no lock,
 * so marking and reading belong on one thread. A failed read gives 0 for memory and -1 for time.
 */
#include "VantrellUI/VantrellStartupReport.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantrell {

namespace {

class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> done, std::function<void()> painting)
        : QObject(window), done_(std::move(done)), painting_(std::move(painting)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the window handles the event, so painting_ precedes the drawing.
        // seen_ keeps later paints from scheduling done_ again before the deferred deletion.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            if (painting_) painting_();
            QTimer::singleShot(0, this, [this] {
                done_();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> done_;
    std::function<void()> painting_;
    bool seen_ = false;
};

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
qint64 statusKilobytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(name)) continue;
        // Collapses tabs and padding, so "VmRSS:", "1234", "kB" remain and the result is 1234 *
        // 1024 = 1263616.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2) return parts[1].toLongLong() * 1024;
    }
    return 0;
}

// Only the start-up's few phases are wanted: a mark past these is dropped.
constexpr std::size_t phaseCapacity = 32;

std::vector<std::pair<const char*, double>>& startupPhases() {
    static std::vector<std::pair<const char*, double>> phases;
    return phases;
}

}  // namespace

void markStartupPhase(const char* name) {
    // Stores the pointer, not the text: name must outlive the list, as a string literal does.
    if (startupPhases().size() < phaseCapacity) startupPhases().emplace_back(name, millisecondsSinceProcessStart());
}

QString startupPhasesText() {
    QStringList parts;
    for (const auto& [name, ms] : startupPhases())
        parts.push_back(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(ms, 0, 'f', 1));
    return parts.join(QStringLiteral(", "));
}

qint64 residentMemoryBytes() { return statusKilobytes("VmRSS:"); }

qint64 peakResidentMemoryBytes() { return statusKilobytes("VmHWM:"); }

double millisecondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The command name may hold spaces; the fields after it start past ")".
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // starttime is field 22 of the line, the 20th after the name.
    if (fields.size() < 20) return -1;
    const double ticks = fields[19].toDouble();
    const double hertz = static_cast<double>(sysconf(_SC_CLK_TCK));
    // starttime counts from boot with suspended time included, so the clock must be
    // CLOCK_BOOTTIME; CLOCK_MONOTONIC would fall short after a suspend.
    timespec now{};
    if (hertz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // With 5000 ticks at 100 Hz the start is at 50000 ms; a clock of 50123.4 ms gives 123.4, no
    // finer than the 10 ms tick.
    return nowMs - ticks / hertz * 1000.0;
}

void whenFirstFrameDrawn(QWidget* window, std::function<void()> done, std::function<void()> painting) {
    // The window owns the watcher: destroyed before its first paint, it takes the watcher along
    // and done never runs.
    new FirstFrameWatcher(window, std::move(done), std::move(painting));
}

}  // namespace vantrell
