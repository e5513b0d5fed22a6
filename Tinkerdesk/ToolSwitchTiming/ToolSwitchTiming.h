#pragma once
// Timing of every tool switch of a window, from the moment the selection
// changes until the event loop is about to wait again after the window drew,
// split into phases: the router chose the screen, the screen was built, it got
// its size, the window drew. Each switch gives one log line, a pair of
// signposts and one ToolSwitchSample for whoever asked for it (the switch
// benchmark). It costs a few clock reads per switch: the event-loop hook that
// ends a switch exists only while one is being timed.
//
// Also here: the developer switches that change how the shell routes and
// keeps screens, each read once per process.

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// The performance log ("app.vantrell.tinkerdesk.Performance"): switches within
// budget at debug level, the others at info level; both are off unless the
// logging rules switch them on. Signposts go to the ".signposts" category
// under it, also off by default.
Q_DECLARE_LOGGING_CATEGORY(performanceLog)
Q_DECLARE_LOGGING_CATEGORY(performanceSignposts)

enum class SwitchPhase : int { router = 0, built = 1, layout = 2, draw = 3 };

inline constexpr std::size_t switchPhaseCount = 4;
std::span<const SwitchPhase> allSwitchPhases() noexcept;
std::optional<SwitchPhase> switchPhaseFromRawValue(int raw) noexcept;
// "router", "build", "layout", "display": in the log, the benchmark report and
// its CSV columns.
std::string_view label(SwitchPhase phase) noexcept;

// Milliseconds from a switch's start to one of its moments.
struct SwitchSpan {
    double wall = 0;
    double cpu = 0;
    friend bool operator==(const SwitchSpan&, const SwitchSpan&) = default;
};

struct ToolSwitchSample {
    double wallMs = 0;       // wall time from start to finish
    double cpuMs = 0;        // main-thread CPU time over the same span
    double drawMs = 0;       // start to the draw mark; NaN without one
    bool timedOut = false;   // finished because more than a second passed
    bool routed = false;     // the router phase was marked
    std::map<SwitchPhase, SwitchSpan> phases;  // the marked phases only
    SwitchSpan commit;       // start to finish: the same values as wallMs and cpuMs
    std::uint64_t cpuStartNs = 0;
    std::uint64_t startNs = 0;
};

// The clocks of the GUI thread: uptime and the calling thread's CPU time, in
// nanoseconds. Tests give their own.
struct SwitchClock {
    std::function<std::uint64_t()> uptimeNs;
    std::function<std::uint64_t()> threadCPUNs;
    static SwitchClock system();
};

// later − earlier in milliseconds; 0 when the later reading is smaller.
double elapsedMs(std::uint64_t earlier, std::uint64_t later) noexcept;

// The developer switches of the switch path.
struct ToolSwitchSettings {
    bool phasesEnabled = false;      // "TinkerdeskSwitchBenchmark" or "TinkerdeskSwitchPhases"
    bool legacyShellChrome = false;  // "TinkerdeskLegacyShellChrome"
    int keepAliveScreens = 0;        // "TinkerdeskKeepAliveScreens", clamped to 0…12
    bool wideShellUpdates = false;   // "TinkerdeskWideShellUpdates"

    static ToolSwitchSettings read(const vantrell::VantrellDefaults& defaults);
};

// Which switch a mark belongs to: any (the frame and layout probes), the home
// grid, or one tool (the router names what it routes).
struct SwitchMarkFilter {
    enum class Kind { any, home, tool };
    Kind kind = Kind::any;
    Tool tool = Tool::json;

    static SwitchMarkFilter any() { return {}; }
    static SwitchMarkFilter of(std::optional<Tool> tool) {
        return tool ? SwitchMarkFilter{Kind::tool, *tool} : SwitchMarkFilter{Kind::home, Tool::json};
    }
};

// The switch being timed. At most one exists per timing.
struct PendingSwitch {
    using Completion = std::function<void(const ToolSwitchSample&)>;
    struct Mark {
        std::uint64_t uptimeNs = 0;
        std::uint64_t cpuNs = 0;
    };

    std::optional<Tool> tool;  // none: the home grid
    QString name;              // the tool's title, or "All Tools"
    std::uint64_t startNs = 0;
    std::uint64_t cpuStartNs = 0;
    std::uint64_t interval = 0;  // the signpost interval's identifier
    std::map<SwitchPhase, Mark> phaseMarks;
    std::vector<Completion> completions;

    // Whether a mark of this phase with this filter counts: not a phase that
    // is marked already, not for another switch, and no build or layout
    // before the router chose the screen.
    bool accepts(SwitchPhase phase, const SwitchMarkFilter& filter) const;
    // The sample of a switch finished at these readings.
    ToolSwitchSample sample(std::uint64_t nowNs, std::uint64_t cpuNowNs, bool timedOut) const;
};

// The log line of a finished switch: info level (with the budget) when it
// timed out or broke a budget (more than 33 ms wall or 16 ms CPU), else
// debug level.
struct SwitchLogLine {
    bool info = false;
    QString text;
};
SwitchLogLine switchLogLine(const QString& name, const ToolSwitchSample& sample);

inline constexpr double switchWallBudgetMs = 33;
inline constexpr double switchCPUBudgetMs = 16;
inline constexpr std::uint64_t switchTimeoutNs = 1'000'000'000;

class SwitchFrameProbe;

class ToolSwitchTiming final : public QObject {
    Q_OBJECT

public:
    // The process's timing, with the system clocks and the standard settings.
    static ToolSwitchTiming& shared();
    // The developer switches, read from the standard settings once per process.
    static const ToolSwitchSettings& settings();

    // observeEventLoop false leaves ending switches to explicit
    // eventLoopWillWait() calls (tests).
    explicit ToolSwitchTiming(SwitchClock clock, bool observeEventLoop = true, QObject* parent = nullptr);
    ~ToolSwitchTiming() override;

    // A window's selection changes to another tool (none: the home grid).
    // A switch still pending is superseded: the new one keeps its start and
    // its completions, and the completion given here is added after them.
    void begin(std::optional<Tool> tool, PendingSwitch::Completion completion = {});
    // Records a phase of the pending switch (see PendingSwitch::accepts()).
    void mark(SwitchPhase phase, const SwitchMarkFilter& filter = SwitchMarkFilter::any());
    // The event loop is about to wait: finishes the pending switch once it
    // drew, or once a second has passed.
    void eventLoopWillWait();

    const std::optional<PendingSwitch>& pending() const { return pending_; }
    // The clocks this timing reads.
    const SwitchClock& clock() const { return clock_; }
    bool isObservingEventLoop() const { return observing_; }

    // The frame probes that are in a window and still exist.
    int probeCount() const { return static_cast<int>(probes_.size()); }
    void addProbe(SwitchFrameProbe* probe);
    void removeProbe(SwitchFrameProbe* probe);

signals:
    // A switch finished; also delivered to its completions.
    void switchFinished(const QString& name, const ToolSwitchSample& sample);

private:
    void finish(std::uint64_t nowNs, bool timedOut);
    void startObserving();
    void stopObserving();

    SwitchClock clock_;
    bool observeEventLoop_;
    bool observing_ = false;
    QMetaObject::Connection observer_;
    std::optional<PendingSwitch> pending_;
    std::set<SwitchFrameProbe*> probes_;
    std::uint64_t nextInterval_ = 1;
};

}  // namespace tinkerdesk
