#pragma once
// The developer's tool switch benchmark. With "TinkerdeskSwitchBenchmark" set
// (for one run: `Tinkerdesk -TinkerdeskSwitchBenchmark YES`), shortly after
// launch it drives the main window through every tool, times each switch with
// ToolSwitchTiming, adds the main-thread CPU each switch used in its first
// 100 ms, prints a report to standard output, logs it, writes a CSV file
// "tinkerdesk-switch-benchmark-<variant>.csv" into the temporary folder, prints
// "CSV: <path>" and, with "TinkerdeskSwitchBenchmarkQuit" set, quits.
//
// "TinkerdeskSwitchBenchmarkRoute" "direct" switches from tool to tool; any
// other value goes through the home grid between tools.
//
// The window shell registers its main window's switch action (one that
// changes the selection as a user would) when the window comes on screen, and
// then asks the benchmark to start; both do nothing unless the switch is set.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ToolSwitchBenchmark final : public QObject {
    Q_OBJECT

public:
    // One measured switch.
    struct Result {
        ToolSwitchSample sample;
        double cpu100Ms = 0;  // main-thread CPU from the start to the end of its 100 ms window
    };

    // What a run gathered.
    struct RunData {
        std::map<Tool, Result> cold, back, warm;
        std::vector<Result> home;
        QStringList unrouted;     // labels of the switches the router did not route
        int unroutedInARow = 0;
        bool aborted = false;
    };

    // The waits of a run; tests shorten them.
    struct Pacing {
        std::uint64_t startDelayNs = 1'500'000'000;
        std::uint64_t warmUpPauseNs = 300'000'000;
        std::uint64_t measureWindowNs = 100'000'000;
        std::uint64_t settleNs = 20'000'000;
    };

    // Where a run goes: the tools it visits, its waits, where its text is
    // printed and its CSV written (the temporary folder when empty).
    struct Options {
        std::vector<Tool> tools;  // empty: every tool in catalogue order
        Pacing pacing;
        std::function<void(const QString&)> print;  // empty: standard output
        QString csvFolder;
        bool terminate = true;  // may ask the application to quit
    };

    using SwitchAction = std::function<void(std::optional<Tool>)>;

    // The process's benchmark over the standard settings and the shared timing.
    static ToolSwitchBenchmark& shared();

    ToolSwitchBenchmark(vantrell::VantrellDefaults& defaults, ToolSwitchTiming& timing, QObject* parent = nullptr);
    ToolSwitchBenchmark(vantrell::VantrellDefaults& defaults, ToolSwitchTiming& timing, Options options,
                        QObject* parent = nullptr);
    ~ToolSwitchBenchmark() override;

    // The main window's switch action (none: the home grid). With a window,
    // the action counts as gone once that window is. A registration while a
    // run goes on replaces the action from the next switch on, with a note.
    void registerMainView(SwitchAction action, QObject* window = nullptr);
    // Starts the run once per process, when the benchmark switch is set.
    void startIfRequested();

    bool isRunning() const { return running_; }
    bool hasStarted() const { return started_; }
    const QStringList& notes() const { return notes_; }
    int generation() const { return generation_; }
    const RunData& data() const { return data_; }

    // --- The report's parts, also used on their own.

    // "legacy chrome"/"static chrome", the splits, "no keep-alive"/"keep-alive N",
    // "wide shell updates"/"narrow shell updates", joined by ", ".
    static QString shellConfiguration(const ToolSwitchSettings& settings);
    // "active=… [MODAL=…] key=… windows=[…] probes=N" about the application's windows.
    static QString windowDiagnostics(int probes);
    // "<label>: median … · p90 … · max … ms · k of n over t ms" over the values
    // that are numbers; "<label>: n/a" without any.
    static QString summaryLine(const QString& label, std::vector<double> values, double threshold);
    // The upper middle of the values that are numbers; NaN without any.
    static double median(std::vector<double> values);
    // "router 1.2 · build – · layout … · display … · commit …" (CPU ms).
    static QString phaseCPULine(const Result& result);
    // The 42 CSV columns after "tool,title,": cold_wall_ms … warm_commit_cpu.
    static QStringList csvColumns();
    // One group's 14 CSV fields ("%.2f", empty for NaN), or 14 empty ones.
    static QString csvRow(const std::optional<Result>& result);
    // "tinkerdesk-switch-benchmark-static-keep3-wide-direct.csv" and its kin.
    static QString csvFileName(const ToolSwitchSettings& settings, bool direct);
    static QString csvText(const RunData& data, const std::vector<Tool>& tools);
    static QStringList reportLines(const RunData& data, const std::vector<Tool>& tools,
                                   const ToolSwitchSettings& settings, bool direct, const QStringList& notes);
    // Counts a measured switch into the run and returns it when it belongs in
    // the statistics (it was routed); notes un-routed and slow switches.
    static std::optional<Result> tally(const std::optional<Result>& result, const QString& label, RunData& data,
                                       QStringList& notes, const QString& diagnostics);

signals:
    void finished();

private:
    enum class Group { discard, cold, back, warm, home };
    struct Step {
        enum class Kind { measure, wait, abortCheck };
        Kind kind = Kind::measure;
        std::optional<Tool> target;
        QString label;
        Group group = Group::discard;
        bool tally = false;
        Tool tool = Tool::json;  // whose row the result fills
        std::uint64_t waitNs = 0;
    };
    struct MainView {
        SwitchAction action;
        QPointer<QObject> window;
        bool guarded = false;
        int generation = 0;
    };

    bool enabled() const;
    std::vector<Step> plan(bool direct) const;
    void run();
    void advance();
    bool startMeasure(const Step& step);
    void measured(std::optional<Result> result);
    void waitAtLeast(std::uint64_t ns, std::function<void()> then);
    void report();
    QString diagnostics() const;

    vantrell::VantrellDefaults* defaults_;
    ToolSwitchTiming* timing_;
    Options options_;
    std::optional<MainView> mainView_;
    QStringList notes_;
    int generation_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool direct_ = false;
    ToolSwitchSettings settings_;
    RunData data_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::optional<Tool> previous_;
};

}  // namespace tinkerdesk
