/*
 * Measures how long the window takes to move from one tool to another, in wall time and in CPU
 * time of the calling thread. At most one switch is pending: begin opens it, mark stamps the
 * phases it accepts, and the pass on which the event loop is about to sleep closes it once a draw
 * mark exists or the timeout has passed. Closing turns the stamps into a sample, logs it, emits a
 * signal and then runs the completions. The event loop is watched only while a switch is pending.
 * Clocks are passed in, so the same logic can run on times supplied by the caller.
 */
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

Q_LOGGING_CATEGORY(performanceLog, "app.vantrell.tinkerdesk.Performance", QtWarningMsg)
Q_LOGGING_CATEGORY(performanceSignposts, "app.vantrell.tinkerdesk.Performance.signposts", QtWarningMsg)

namespace {

// Indexed by raw value in switchPhaseFromRawValue, so the order here must match the enumerators'
// values.
constexpr std::array<SwitchPhase, switchPhaseCount> phases = {SwitchPhase::router, SwitchPhase::built,
                                                             SwitchPhase::layout, SwitchPhase::draw};

std::uint64_t readClock(clockid_t id) {
    timespec now{};
    clock_gettime(id, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// As "%.*f" prints in the C locale (ties to even included), whatever the
// process's locale.
QString fixed(double value, int precision) {
    // Fixed notation of a very large double needs more than 64 characters; to_chars then reports
    // an error and the text falls back to exponent form.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (error != std::errc()) return QString::number(value, 'e', precision);
    return QString::fromLatin1(buffer, end - buffer);
}

// No tool stands for the home grid.
QString switchName(std::optional<Tool> tool) {
    if (!tool) return QStringLiteral("All Tools");
    const std::string_view name = title(*tool);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

std::span<const SwitchPhase> allSwitchPhases() noexcept { return phases; }

std::optional<SwitchPhase> switchPhaseFromRawValue(int raw) noexcept {
    // The bounds check comes before the cast, since a negative value would turn into a huge index.
    if (raw < 0 || raw >= static_cast<int>(switchPhaseCount)) return std::nullopt;
    return phases[static_cast<std::size_t>(raw)];
}

std::string_view label(SwitchPhase phase) noexcept {
    switch (phase) {
        case SwitchPhase::router: return "router";
        case SwitchPhase::built: return "build";
        case SwitchPhase::layout: return "layout";
        case SwitchPhase::draw: return "display";
    }
    // Reached only by a value outside the enumerators.
    return "router";
}

SwitchClock SwitchClock::system() {
    // The CPU clock counts the thread that calls it, so begin, mark and finish must run on one
    // thread for their differences to mean anything.
    return SwitchClock{[] { return readClock(CLOCK_MONOTONIC); }, [] { return readClock(CLOCK_THREAD_CPUTIME_ID); }};
}

// Yields 0 when later is not after earlier, because the unsigned subtraction would wrap. For
// example, 2'000'000 and 5'500'000 give 3.5.
double elapsedMs(std::uint64_t earlier, std::uint64_t later) noexcept {
    return later > earlier ? static_cast<double>(later - earlier) / 1'000'000.0 : 0.0;
}

ToolSwitchSettings ToolSwitchSettings::read(const vantrell::VantrellDefaults& defaults) {
    ToolSwitchSettings settings;
    settings.phasesEnabled = defaults.boolValue(QStringLiteral("TinkerdeskSwitchBenchmark")) ||
                             defaults.boolValue(QStringLiteral("TinkerdeskSwitchPhases"));
    settings.legacyShellChrome = defaults.boolValue(QStringLiteral("TinkerdeskLegacyShellChrome"));
    const qint64 keep = defaults.integer(QStringLiteral("TinkerdeskKeepAliveScreens"));
    // Clamps to 0 through 12: -3 becomes 0, 5 stays 5 and 40 becomes 12. The comparison is done on
    // 64 bits, so the narrowing cast cannot overflow.
    settings.keepAliveScreens = keep < 1 ? 0 : keep > 12 ? 12 : static_cast<int>(keep);
    settings.wideShellUpdates = defaults.boolValue(QStringLiteral("TinkerdeskWideShellUpdates"));
    return settings;
}

bool PendingSwitch::accepts(SwitchPhase phase, const SwitchMarkFilter& filter) const {
    // The first mark of a phase wins; later ones are dropped.
    if (phaseMarks.contains(phase)) return false;
    switch (filter.kind) {
        case SwitchMarkFilter::Kind::any: break;
        case SwitchMarkFilter::Kind::home:
            if (tool) return false;
            break;
        case SwitchMarkFilter::Kind::tool:
            if (!tool || *tool != filter.tool) return false;
            break;
    }
    // Build and layout count only after the router has run, since earlier ones belong to work on
    // the previous screen. Draw has no such condition, so a switch that was never routed can still
    // end.
    if ((phase == SwitchPhase::built || phase == SwitchPhase::layout) && !phaseMarks.contains(SwitchPhase::router))
        return false;
    return true;
}

ToolSwitchSample PendingSwitch::sample(std::uint64_t nowNs, std::uint64_t cpuNowNs, bool timedOut) const {
    ToolSwitchSample sample;
    for (const SwitchPhase phase : phases) {
        const auto mark = phaseMarks.find(phase);
        if (mark == phaseMarks.end()) continue;
        // Each phase is measured from the start of the switch, not from the phase before it: marks
        // at 2 ms and 9 ms give 2 and 9, not 2 and 7. Phases without a mark are left out of the
        // map.
        sample.phases[phase] = {elapsedMs(startNs, mark->second.uptimeNs), elapsedMs(cpuStartNs, mark->second.cpuNs)};
    }
    const auto draw = sample.phases.find(SwitchPhase::draw);
    // NaN tells "never drawn" apart from a draw at 0 ms.
    sample.drawMs = draw != sample.phases.end() ? draw->second.wall : std::numeric_limits<double>::quiet_NaN();
    sample.routed = phaseMarks.contains(SwitchPhase::router);
    sample.timedOut = timedOut;
    sample.wallMs = elapsedMs(startNs, nowNs);
    sample.cpuMs = elapsedMs(cpuStartNs, cpuNowNs);
    sample.commit = {sample.wallMs, sample.cpuMs};
    sample.cpuStartNs = cpuStartNs;
    sample.startNs = startNs;
    return sample;
}

SwitchLogLine switchLogLine(const QString& name, const ToolSwitchSample& sample) {
    const QString head = QStringLiteral("Tool switch \u2192 %1: %2 ms wall, %3 ms CPU")
                             .arg(name, fixed(sample.wallMs, 1), fixed(sample.cpuMs, 1));
    // Exceeding either budget or timing out raises the line to info level; a value exactly on the
    // budget does not.
    if (sample.timedOut || sample.cpuMs > switchCPUBudgetMs || sample.wallMs > switchWallBudgetMs) {
        return {true, head + QStringLiteral(" (budget %1 / %2 ms)%3")
                                 .arg(static_cast<long>(switchWallBudgetMs))
                                 .arg(static_cast<long>(switchCPUBudgetMs))
                                 .arg(sample.timedOut ? QStringLiteral(" \u2013 no frame") : QString())};
    }
    return {false, head};
}

ToolSwitchTiming& ToolSwitchTiming::shared() {
    static QPointer<ToolSwitchTiming> instance;
    // The application owns the instance as its parent. The QPointer clears itself when that object
    // is destroyed, so a later call creates a new one instead of returning a dangling reference.
    if (!instance) instance = new ToolSwitchTiming(SwitchClock::system(), true, QCoreApplication::instance());
    return *instance;
}

const ToolSwitchSettings& ToolSwitchTiming::settings() {
    // Read once, on the first call; changes to the defaults after that have no effect until the
    // next launch.
    static const ToolSwitchSettings settings = ToolSwitchSettings::read(vantrell::VantrellDefaults::standard());
    return settings;
}

ToolSwitchTiming::ToolSwitchTiming(SwitchClock clock, bool observeEventLoop, QObject* parent)
    : QObject(parent), clock_(std::move(clock)), observeEventLoop_(observeEventLoop) {}

ToolSwitchTiming::~ToolSwitchTiming() { stopObserving(); }

void ToolSwitchTiming::begin(std::optional<Tool> tool, PendingSwitch::Completion completion) {
    const std::uint64_t now = clock_.uptimeNs();
    const std::uint64_t cpuNow = clock_.threadCPUNs();

    PendingSwitch next;
    next.startNs = now;
    next.cpuStartNs = cpuNow;
    // A switch begun while another is pending takes over its start times and completions, but not
    // its phase marks. If one begins at 0 ms, a second at 30 ms and the frame is done at 80 ms,
    // both completions receive the second switch's sample with 80 ms wall.
    if (pending_) {
        qCDebug(performanceSignposts, "end Tool Switch #%llu: superseded",
                static_cast<unsigned long long>(pending_->interval));
        next.startNs = pending_->startNs;
        next.cpuStartNs = pending_->cpuStartNs;
        next.completions = std::move(pending_->completions);
    }
    if (completion) next.completions.push_back(std::move(completion));
    next.tool = tool;
    next.name = switchName(tool);
    next.interval = nextInterval_++;
    qCDebug(performanceSignposts, "begin Tool Switch #%llu: %s", static_cast<unsigned long long>(next.interval),
            qUtf8Printable(next.name));
    pending_ = std::move(next);

    // The probes draw with the window's next frame, which marks the switch drawn.
    for (SwitchFrameProbe* probe : probes_) probe->update();
    startObserving();
}

void ToolSwitchTiming::mark(SwitchPhase phase, const SwitchMarkFilter& filter) {
    if (!pending_ || !pending_->accepts(phase, filter)) return;
    pending_->phaseMarks[phase] = {clock_.uptimeNs(), clock_.threadCPUNs()};
    // label returns views of string literals, which end in a null character, so data() can be
    // passed to %s.
    qCDebug(performanceSignposts, "Switch Phase #%llu: %s", static_cast<unsigned long long>(pending_->interval),
            label(phase).data());
}

void ToolSwitchTiming::eventLoopWillWait() {
    if (!pending_) {
        stopObserving();
        return;
    }
    const std::uint64_t now = clock_.uptimeNs();
    // The first comparison keeps the unsigned subtraction from wrapping. The timeout is tested
    // only here, so an overdue switch ends at the next time the loop is about to sleep, not at the
    // moment it expires.
    const bool late = now > pending_->startNs && now - pending_->startNs > switchTimeoutNs;
    if (pending_->phaseMarks.contains(SwitchPhase::draw) || late) finish(now, late);
}

void ToolSwitchTiming::finish(std::uint64_t nowNs, bool timedOut) {
    // The switch is moved out and pending_ cleared before any callback runs, so a slot or
    // completion may call begin and start a fresh switch rather than supersede this one.
    PendingSwitch done = std::move(*pending_);
    pending_.reset();
    stopObserving();
    const ToolSwitchSample sample = done.sample(nowNs, clock_.threadCPUNs(), timedOut);

    qCDebug(performanceSignposts, "end Tool Switch #%llu: %s ms wall, %s ms CPU",
            static_cast<unsigned long long>(done.interval), qUtf8Printable(fixed(sample.wallMs, 1)),
            qUtf8Printable(fixed(sample.cpuMs, 1)));
    const SwitchLogLine line = switchLogLine(done.name, sample);
    if (line.info) {
        qCInfo(performanceLog, "%s", qUtf8Printable(line.text));
    } else {
        qCDebug(performanceLog, "%s", qUtf8Printable(line.text));
    }
    emit switchFinished(done.name, sample);
    // Runs over the local copy, so completions added by a nested begin do not disturb the loop.
    for (const auto& completion : done.completions) completion(sample);
}

void ToolSwitchTiming::startObserving() {
    if (observing_) return;
    // Set even when no event loop is watched; in that case eventLoopWillWait has to be called
    // directly for a switch to finish.
    observing_ = true;
    if (!observeEventLoop_) return;
    // The last thing the GUI thread does before it sleeps: the window's
    // frame of this pass has been drawn and handed over by then.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // The direct connection runs the check inside the signal, before the thread blocks; a
        // queued call would wake the loop again and be counted late.
        observer_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                            &ToolSwitchTiming::eventLoopWillWait, Qt::DirectConnection);
    }
}

void ToolSwitchTiming::stopObserving() {
    if (!observing_) return;
    observing_ = false;
    disconnect(observer_);
    observer_ = {};
}

// The set holds plain pointers that begin dereferences, so a probe must be removed before it is
// destroyed.
void ToolSwitchTiming::addProbe(SwitchFrameProbe* probe) { probes_.insert(probe); }

void ToolSwitchTiming::removeProbe(SwitchFrameProbe* probe) { probes_.erase(probe); }

}  // namespace tinkerdesk

#include "moc_ToolSwitchTiming.cpp"
