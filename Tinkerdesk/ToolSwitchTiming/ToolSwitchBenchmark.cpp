/*
 * Measures how long switching between tools takes by driving the registered main view through a
 * planned list of steps, then prints a report and writes a CSV file. run() builds the plan and
 * advance() walks it with next_ as the cursor; a switch or a wait leaves advance() and its
 * callback calls it again, so the event loop keeps running in between. Results pass through
 * tally(), which drops un-routed switches and counts them towards an abort, into data_, from which
 * the report functions read. Everything hangs on a main view being registered before the steps are
 * taken; without one the steps are noted and skipped.
 */
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchBenchmark.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

// The three keys are read from the defaults: the first turns the benchmark on, the second picks
// the route, the third ends the application after the report.
const QString benchmarkKey = QStringLiteral("TinkerdeskSwitchBenchmark");
const QString routeKey = QStringLiteral("TinkerdeskSwitchBenchmarkRoute");
const QString quitKey = QStringLiteral("TinkerdeskSwitchBenchmarkQuit");
const QString dash = QStringLiteral(" \u2014 ");

// Counts un-routed switches in a row; one routed switch starts the count again.
constexpr int abortAfterUnrouted = 3;
constexpr double slowSwitchMs = 500;

// As "%.*f" prints in the C locale (ties to even included), whatever the
// process's locale.
QString fixed(double value, int precision) {
    // A value too long for the buffer makes to_chars fail, and the exponent form is used instead.
    // As an example of the rounding, 0.125 with two digits gives 0.12.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (error != std::errc()) return QString::number(value, 'e', precision);
    return QString::fromLatin1(buffer, end - buffer);
}

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// NaN stands for "not measured" here. It has to go before the sort, since it has no order against
// other numbers and std::sort needs one. The sorted result lets callers pick the median and the
// percentile by index.
std::vector<double> numbersOnly(std::vector<double> values) {
    std::erase_if(values, [](double value) { return std::isnan(value); });
    std::sort(values.begin(), values.end());
    return values;
}

double nan() { return std::numeric_limits<double>::quiet_NaN(); }

// A phase that was not marked gives NaN rather than 0, so that medians leave it out and its CSV
// cell stays empty.
SwitchSpan phaseSpan(const ToolSwitchBenchmark::Result& result, SwitchPhase phase) {
    const auto found = result.sample.phases.find(phase);
    return found != result.sample.phases.end() ? found->second : SwitchSpan{nan(), nan()};
}

QString windowDescription(const QWidget* window) {
    QString name = QString::fromLatin1(window->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    // Drops the namespaces: a class named a::b::Window is shown as Window. Without "::" the name
    // stays whole.
    if (colons >= 0) name = name.mid(colons + 2);
    return name + QStringLiteral(" '") + window->windowTitle() + QLatin1Char('\'');
}

// Copies the results out in the map's key order, so that the three groups kept by tool can be
// summarised by the same loop as the plain list of switches home.
template <class Map>
std::vector<ToolSwitchBenchmark::Result> valuesOf(const Map& map) {
    std::vector<ToolSwitchBenchmark::Result> values;
    values.reserve(map.size());
    for (const auto& [tool, result] : map) values.push_back(result);
    return values;
}

}  // namespace

ToolSwitchBenchmark& ToolSwitchBenchmark::shared() {
    // The application object owns the instance. The QPointer turns null when that object deletes
    // it, so a later call makes a new one instead of returning a dangling reference.
    static QPointer<ToolSwitchBenchmark> instance;
    if (!instance) {
        instance = new ToolSwitchBenchmark(vantrell::VantrellDefaults::standard(), ToolSwitchTiming::shared(),
                                           QCoreApplication::instance());
    }
    return *instance;
}

ToolSwitchBenchmark::ToolSwitchBenchmark(vantrell::VantrellDefaults& defaults, ToolSwitchTiming& timing,
                                         QObject* parent)
    : ToolSwitchBenchmark(defaults, timing, Options(), parent) {}

ToolSwitchBenchmark::ToolSwitchBenchmark(vantrell::VantrellDefaults& defaults, ToolSwitchTiming& timing,
                                         Options options, QObject* parent)
    : QObject(parent), defaults_(&defaults), timing_(&timing), options_(std::move(options)) {
    // An empty list means every tool in the catalogue.
    if (options_.tools.empty()) options_.tools.assign(allTools().begin(), allTools().end());
    if (!options_.print) {
        options_.print = [](const QString& text) {
            const QByteArray bytes = text.toUtf8() + '\n';
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
            // Flushed at once, so that a reader on the other end of a pipe sees the text while the
            // process is still running.
            std::fflush(stdout);
        };
    }
}

ToolSwitchBenchmark::~ToolSwitchBenchmark() = default;

bool ToolSwitchBenchmark::enabled() const { return defaults_->boolValue(benchmarkKey); }

void ToolSwitchBenchmark::registerMainView(SwitchAction action, QObject* window) {
    // With the benchmark off nothing is kept, so a view registered before the key was set has to
    // be registered again.
    if (!enabled()) return;
    ++generation_;
    if (running_) {
        // The switches that follow go to a different view from those before, which the report has
        // to mention for its numbers to be understood.
        notes_.push_back(QStringLiteral("main view re-registered (generation %1)").arg(generation_) + dash +
                         diagnostics());
    }
    // The third member remembers whether a window was given at all. startMeasure() needs it to
    // tell a view registered without a window, which is usable, from one whose window has gone.
    mainView_ = MainView{std::move(action), window, window != nullptr, generation_};
}

void ToolSwitchBenchmark::startIfRequested() {
    // One run per object: started_ is set here and stays set, so further calls do nothing.
    if (!enabled() || started_) return;
    started_ = true;
    // Not from inside the window's own showing: the run begins with a wait anyway.
    QTimer::singleShot(0, this, [this] { run(); });
}

QString ToolSwitchBenchmark::diagnostics() const { return windowDiagnostics(timing_->probeCount()); }

void ToolSwitchBenchmark::run() {
    running_ = true;
    // The shared defaults have their settings held by ToolSwitchTiming; other defaults are read
    // directly, so that the report and the file name describe the defaults this object was given.
    settings_ = defaults_ == &vantrell::VantrellDefaults::standard() ? ToolSwitchTiming::settings()
                                                                      : ToolSwitchSettings::read(*defaults_);
    waitAtLeast(options_.pacing.startDelayNs, [this] {
        // Only the exact value chooses the direct route.
        direct_ = defaults_->string(routeKey).value_or(QString()) == QStringLiteral("direct");
        steps_ = plan(direct_);
        next_ = 0;
        advance();
    });
}

// Lays out the whole run in advance. By way of home a tool takes five steps in the first pass
// (cold, home, back, home, check) and three in the second; directly it takes four and two. With
// the two warm-up steps, 10 tools make 82 steps by way of home and 62 directly.
std::vector<ToolSwitchBenchmark::Step> ToolSwitchBenchmark::plan(bool direct) const {
    using Kind = Step::Kind;
    std::vector<Step> steps;
    auto measure = [&steps](std::optional<Tool> target, QString label, Group group, Tool tool) {
        steps.push_back(Step{Kind::measure, target, std::move(label), group, true, tool, 0});
    };
    // A warm-up switch home, not counted.
    steps.push_back(Step{Kind::measure, std::nullopt, {}, Group::discard, false, Tool::json, 0});
    steps.push_back(Step{Kind::wait, {}, {}, Group::discard, false, Tool::json, options_.pacing.warmUpPauseNs});

    std::optional<Tool> previous;
    for (const Tool tool : options_.tools) {
        const QString raw = utf8(rawValue(tool));
        measure(tool, raw + QStringLiteral(" cold"), Group::cold, tool);
        if (direct) {
            // Leaves the tool by going to the one before it, so that "back" is a real switch. The
            // first tool has none before it and goes home. A hop's times are thrown away, but it
            // is still tallied and can lead to an abort.
            measure(previous, QStringLiteral("hop"), Group::discard, tool);
        } else {
            measure(std::nullopt, QStringLiteral("home"), Group::home, tool);
        }
        measure(tool, raw + QStringLiteral(" back"), Group::back, tool);
        if (!direct) measure(std::nullopt, QStringLiteral("home"), Group::home, tool);
        // The check follows a tool's whole block, so a run that reaches the limit midway still
        // finishes that tool's switches.
        steps.push_back(Step{Kind::abortCheck, {}, {}, Group::discard, false, tool, 0});
        previous = tool;
    }
    // The second pass starts after all tools have been shown, which is what makes its switches
    // warm.
    for (const Tool tool : options_.tools) {
        measure(tool, utf8(rawValue(tool)) + QStringLiteral(" warm"), Group::warm, tool);
        if (!direct) measure(std::nullopt, QStringLiteral("home"), Group::home, tool);
        steps.push_back(Step{Kind::abortCheck, {}, {}, Group::discard, false, tool, 0});
    }
    return steps;
}

void ToolSwitchBenchmark::advance() {
    // Steps that finish at once (no window to switch) are taken in a loop,
    // not by recursion.
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_];
        switch (step.kind) {
            case Step::Kind::wait:
                // Moved on before waiting, because the callback enters advance() again and would
                // otherwise meet the same wait. The step itself stays valid: steps_ is not changed
                // while it is walked.
                ++next_;
                waitAtLeast(step.waitNs, [this] { advance(); });
                return;
            case Step::Kind::abortCheck:
                ++next_;
                if (data_.aborted) {
                    notes_.push_back(QStringLiteral("ABORTED after 3 un-routed switches in a row: the rows after "
                                                    "this point would measure nothing."));
                    // Jumps to the end instead of returning, so the loop ends and the results
                    // gathered so far are still reported.
                    next_ = steps_.size();
                }
                continue;
            case Step::Kind::measure:
                // True means a switch is under way and its callback will continue the walk. False
                // means the step was already recorded as missing and next_ moved, so the loop
                // takes the next one.
                if (startMeasure(step)) return;
                continue;
        }
    }
    report();
    // quit() returns here after asking the application to end, so running_ is still cleared and
    // finished() still emitted.
    if (options_.terminate && defaults_->boolValue(quitKey)) QCoreApplication::quit();
    running_ = false;
    emit finished();
}

// Starts one switch and returns true, or records a missing result and returns false when there is
// no view to switch. In the first case the sample's callback calls measured() and then advance().
bool ToolSwitchBenchmark::startMeasure(const Step& step) {
    const bool present = mainView_ && (!mainView_->guarded || mainView_->window);
    if (!present) {
        notes_.push_back(QStringLiteral("no main window registered") + dash + diagnostics());
        measured(std::nullopt);
        return false;
    }
    // A copy, since the switch may register the main view again and so replace mainView_ while the
    // action is still running.
    const SwitchAction action = mainView_->action;
    // begin() comes before the action so that the timing covers the whole switch and the callback
    // is in place before a frame can be drawn.
    timing_->begin(step.target, [this](const ToolSwitchSample& sample) {
        // Delivered while the event loop is about to wait: carry on from a
        // fresh pass of the loop.
        QTimer::singleShot(0, this, [this, sample] {
            // The window is counted from the start of the switch, not from the sample's arrival.
            // With a window of 100 ms, a sample handled 40 ms after the start leaves 60 ms to
            // wait; one handled after 130 ms leaves 0, where a plain unsigned subtraction would
            // wrap to a huge wait.
            const std::uint64_t windowEnd = sample.startNs + options_.pacing.measureWindowNs;
            const std::uint64_t now = timing_->clock().uptimeNs();
            const std::uint64_t remaining = windowEnd > now ? windowEnd - now : 0;
            waitAtLeast(remaining, [this, sample] {
                // Read before the settling pause, so that work done during the pause does not
                // count towards this figure.
                const double cpu100 = elapsedMs(sample.cpuStartNs, timing_->clock().threadCPUNs());
                waitAtLeast(options_.pacing.settleNs, [this, sample, cpu100] {
                    measured(Result{sample, cpu100});
                    advance();
                });
            });
        });
    });
    action(step.target);
    return true;
}

// Files the result of the current step and moves next_ by exactly one, whatever the outcome.
// Callers must therefore not move it themselves.
void ToolSwitchBenchmark::measured(std::optional<Result> result) {
    const Step& step = steps_[next_++];
    if (!step.tally) return;
    const std::optional<Result> kept = tally(result, step.label, data_, notes_, result ? diagnostics() : QString());
    switch (step.group) {
        case Group::discard: break;
        case Group::home:
            if (kept) data_.home.push_back(*kept);
            break;
        case Group::cold:
        case Group::back:
        case Group::warm: {
            auto& map = step.group == Group::cold ? data_.cold : step.group == Group::back ? data_.back : data_.warm;
            if (kept) {
                map[step.tool] = *kept;
            } else {
                // If a tool is listed twice and its later switch fails, the earlier value goes
                // too: the map holds the outcome of the last attempt.
                map.erase(step.tool);
            }
            break;
        }
    }
}

// Calls then once the clock has reached the deadline, not merely when a timer has fired. The
// timers have this object as their context, so destroying it cancels the wait and then is not
// called.
void ToolSwitchBenchmark::waitAtLeast(std::uint64_t ns, std::function<void()> then) {
    const std::uint64_t deadline = timing_->clock().uptimeNs() + ns;
    auto check = std::make_shared<std::function<void()>>();
    *check = [this, deadline, then = std::move(then), weak = std::weak_ptr(check)] {
        const std::uint64_t now = timing_->clock().uptimeNs();
        if (now >= deadline) {
            then();
            return;
        }
        // Timers may fire a little early: wait again for what is left.
        const auto remainingMs = static_cast<int>((deadline - now + 999'999) / 1'000'000);
        // The function holds itself only weakly, as a strong pointer inside it would be a cycle
        // that is never freed. The pending timer holds the strong one and keeps it alive between
        // checks.
        if (auto self = weak.lock()) QTimer::singleShot(remainingMs, Qt::PreciseTimer, this, [self] { (*self)(); });
    };
    // With nothing to wait for, then runs inside this call, without a pass through the event loop.
    if (ns == 0) {
        (*check)();
        return;
    }
    const auto firstMs = static_cast<int>((ns + 999'999) / 1'000'000);
    QTimer::singleShot(firstMs, Qt::PreciseTimer, this, [check] { (*check)(); });
}

// Decides whether a result counts and writes the notes about it. Only a routed switch is returned;
// a slow or timed-out one is kept if it was routed. A switch that is both un-routed and slow gets
// two notes.
std::optional<ToolSwitchBenchmark::Result> ToolSwitchBenchmark::tally(const std::optional<Result>& result,
                                                                      const QString& label, RunData& data,
                                                                      QStringList& notes,
                                                                      const QString& diagnostics) {
    // A missing result leaves the count of un-routed switches as it was, so steps without a window
    // do not abort the run.
    if (!result) return std::nullopt;
    const ToolSwitchSample& sample = result->sample;
    if (sample.routed) {
        data.unroutedInARow = 0;
    } else {
        ++data.unroutedInARow;
        data.unrouted.push_back(label);
        notes.push_back(label + QStringLiteral(": not routed (") + fixed(sample.wallMs, 0) + QStringLiteral(" ms)") +
                        dash + diagnostics);
    }
    if (sample.wallMs > slowSwitchMs) {
        notes.push_back(label + QStringLiteral(": ") + fixed(sample.wallMs, 0) + QStringLiteral(" ms wall, ") +
                        fixed(sample.cpuMs, 1) + QStringLiteral(" ms CPU") +
                        (sample.timedOut ? QStringLiteral(", no frame") : QString()) + dash + diagnostics);
    }
    // The flag is only ever set here. A routed switch later in the same block resets the count but
    // not the flag, so the next check still ends the run.
    if (data.unroutedInARow >= abortAfterUnrouted) data.aborted = true;
    if (!sample.routed) return std::nullopt;
    return result;
}

QString ToolSwitchBenchmark::shellConfiguration(const ToolSwitchSettings& settings) {
    QStringList parts;
    parts << (settings.legacyShellChrome ? QStringLiteral("legacy chrome") : QStringLiteral("static chrome"));
    // The window has one kind of split view: the toolkit's own.
    parts << QStringLiteral("Qt Widgets splits");
    parts << (settings.keepAliveScreens < 1 ? QStringLiteral("no keep-alive")
                                            : QStringLiteral("keep-alive %1").arg(settings.keepAliveScreens));
    parts << (settings.wideShellUpdates ? QStringLiteral("wide shell updates") : QStringLiteral("narrow shell updates"));
    return parts.join(QStringLiteral(", "));
}

// Describes the application's windows in one line, such as "active=true key=Window 'Title'
// windows=[Window 'Title'] probes=1", to explain a switch that was slow, un-routed or drew
// nothing.
QString ToolSwitchBenchmark::windowDiagnostics(int probes) {
    QStringList items;
    items << QStringLiteral("active=") +
                 (QGuiApplication::applicationState() == Qt::ApplicationActive ? QStringLiteral("true")
                                                                               : QStringLiteral("false"));
    if (const QWidget* modal = QApplication::activeModalWidget()) items << QStringLiteral("MODAL=") + windowDescription(modal);
    const QWidget* key = QApplication::activeWindow();
    items << QStringLiteral("key=") + (key ? windowDescription(key) : QStringLiteral("nil"));
    QStringList windows;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        QString description = windowDescription(window);
        // A window that is not exposed need not be painted, which can be why no frame came.
        if (window->windowHandle() && !window->windowHandle()->isExposed()) description += QStringLiteral(" occluded");
        const auto dialogs = window->findChildren<QDialog*>();
        if (std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) {
                return dialog->isVisible() && dialog->windowModality() == Qt::WindowModal;
            })) {
            description += QStringLiteral(" sheet");
        }
        if (window->isMinimized()) description += QStringLiteral(" minimised");
        windows << description;
    }
    items << QStringLiteral("windows=[") + windows.join(QStringLiteral("; ")) + QLatin1Char(']');
    items << QStringLiteral("probes=%1").arg(probes);
    return items.join(QLatin1Char(' '));
}

// Sums up one measure, leaving out NaN. The indexes count from 0 in sorted order: of 20 values the
// median is at 10, the upper of the middle two, and p90 at 18. A value equal to the threshold is
// not counted as over it.
QString ToolSwitchBenchmark::summaryLine(const QString& label, std::vector<double> values, double threshold) {
    values = numbersOnly(std::move(values));
    if (values.empty()) return label + QStringLiteral(": n/a");
    const std::size_t count = values.size();
    const std::size_t p90 = std::min(count - 1, static_cast<std::size_t>(static_cast<double>(count) * 0.9));
    const auto over = std::count_if(values.begin(), values.end(), [threshold](double v) { return v > threshold; });
    return label + QStringLiteral(": median %1 \u00B7 p90 %2 \u00B7 max %3 ms \u00B7 %4 of %5 over %6 ms")
                       .arg(fixed(values[count / 2], 1), fixed(values[p90], 1), fixed(values.back(), 1))
                       .arg(over)
                       .arg(count)
                       .arg(fixed(threshold, 0));
}

double ToolSwitchBenchmark::median(std::vector<double> values) {
    values = numbersOnly(std::move(values));
    return values.empty() ? nan() : values[values.size() / 2];
}

// A phase that was not marked shows an en dash, which keeps it apart from one that took 0.0 ms.
QString ToolSwitchBenchmark::phaseCPULine(const Result& result) {
    QStringList parts;
    for (const SwitchPhase phase : allSwitchPhases()) {
        const auto found = result.sample.phases.find(phase);
        parts << utf8(label(phase)) + QLatin1Char(' ') +
                     (found != result.sample.phases.end() ? fixed(found->second.cpu, 1) : QStringLiteral("\u2013"));
    }
    parts << QStringLiteral("commit ") + fixed(result.sample.commit.cpu, 1);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QStringList ToolSwitchBenchmark::csvColumns() {
    static const QStringList names = {
        QStringLiteral("wall_ms"),    QStringLiteral("cpu_ms"),     QStringLiteral("cpu100_ms"),
        QStringLiteral("draw_ms"),    QStringLiteral("router_ms"),  QStringLiteral("build_ms"),
        QStringLiteral("layout_ms"),  QStringLiteral("display_ms"), QStringLiteral("commit_ms"),
        QStringLiteral("router_cpu"), QStringLiteral("build_cpu"),  QStringLiteral("layout_cpu"),
        QStringLiteral("display_cpu"), QStringLiteral("commit_cpu")};
    QStringList columns;
    for (const QString& prefix : {QStringLiteral("cold"), QStringLiteral("back"), QStringLiteral("warm")}) {
        for (const QString& name : names) columns << prefix + QLatin1Char('_') + name;
    }
    return columns;
}

QString ToolSwitchBenchmark::csvRow(const std::optional<Result>& result) {
    constexpr int fields = 14;
    // 14 empty fields need 13 commas, so a tool without a result keeps the later columns in place.
    if (!result) return QString(fields - 1, QLatin1Char(','));
    const ToolSwitchSample& sample = result->sample;
    // The values must follow the order of csvColumns(): four totals, the phases' wall times and
    // the commit's, then the same for CPU. This makes 14 when allSwitchPhases() lists four phases,
    // in the order router, build, layout, display.
    std::vector<double> values = {sample.wallMs, sample.cpuMs, result->cpu100Ms, sample.drawMs};
    for (const SwitchPhase phase : allSwitchPhases()) values.push_back(phaseSpan(*result, phase).wall);
    values.push_back(sample.commit.wall);
    for (const SwitchPhase phase : allSwitchPhases()) values.push_back(phaseSpan(*result, phase).cpu);
    values.push_back(sample.commit.cpu);
    QStringList texts;
    for (const double value : values) texts << (std::isnan(value) ? QString() : fixed(value, 2));
    return texts.join(QLatin1Char(','));
}

// The settings are part of the name, so that runs with different ones do not overwrite each other.
// Static chrome, three kept screens and the direct route give
// "tinkerdesk-switch-benchmark-static-keep3-direct.csv".
QString ToolSwitchBenchmark::csvFileName(const ToolSwitchSettings& settings, bool direct) {
    QString variant = settings.legacyShellChrome ? QStringLiteral("legacy") : QStringLiteral("static");
    if (settings.keepAliveScreens > 0) variant += QStringLiteral("-keep%1").arg(settings.keepAliveScreens);
    if (settings.wideShellUpdates) variant += QStringLiteral("-wide");
    if (direct) variant += QStringLiteral("-direct");
    return QStringLiteral("tinkerdesk-switch-benchmark-") + variant + QStringLiteral(".csv");
}

QString ToolSwitchBenchmark::csvText(const RunData& data, const std::vector<Tool>& tools) {
    auto find = [](const std::map<Tool, Result>& map, Tool tool) -> std::optional<Result> {
        const auto found = map.find(tool);
        return found != map.end() ? std::optional<Result>(found->second) : std::nullopt;
    };
    QString text = QStringLiteral("tool,title,") + csvColumns().join(QLatin1Char(',')) + QLatin1Char('\n');
    // Rows follow the given list, not the maps, so a tool without results still has its row.
    for (const Tool tool : tools) {
        text += utf8(rawValue(tool)) + QStringLiteral(",\"") + utf8(title(tool)) + QStringLiteral("\",") +
                csvRow(find(data.cold, tool)) + QLatin1Char(',') + csvRow(find(data.back, tool)) + QLatin1Char(',') +
                csvRow(find(data.warm, tool)) + QLatin1Char('\n');
    }
    return text;
}

QStringList ToolSwitchBenchmark::reportLines(const RunData& data, const std::vector<Tool>& tools,
                                             const ToolSwitchSettings& settings, bool direct,
                                             const QStringList& notes) {
    QStringList lines;
    lines << QStringLiteral("Tinkerdesk tool-switch benchmark (%1 tools; ").arg(tools.size()) +
                 shellConfiguration(settings) + QStringLiteral("; route ") +
                 (direct ? QStringLiteral("direct") : QStringLiteral("home")) + QLatin1Char(')');

    const std::vector<std::pair<QString, std::vector<Result>>> groups = {{QStringLiteral("cold"), valuesOf(data.cold)},
                                                                         {QStringLiteral("back"), valuesOf(data.back)},
                                                                         {QStringLiteral("warm"), valuesOf(data.warm)},
                                                                         {QStringLiteral("home"), data.home}};
    for (const auto& [name, results] : groups) {
        lines << name + QLatin1Char(':');
        std::vector<double> wall, cpu, cpu100;
        int timedOut = 0;
        for (const Result& result : results) {
            wall.push_back(result.sample.wallMs);
            cpu.push_back(result.sample.cpuMs);
            cpu100.push_back(result.cpu100Ms);
            if (result.sample.timedOut) ++timedOut;
        }
        lines << QStringLiteral("  ") + summaryLine(QStringLiteral("wall to first frame"), wall, 33);
        lines << QStringLiteral("  ") + summaryLine(QStringLiteral("main-thread CPU     "), cpu, 16);
        lines << QStringLiteral("  ") + summaryLine(QStringLiteral("CPU in first 100 ms "), cpu100, 16);
        if (timedOut > 0) {
            lines << QStringLiteral("  %1 switches drew no frame within 1 s (counted as ~1 s wall)").arg(timedOut);
        }
        if (!results.empty()) {
            QStringList parts;
            for (const SwitchPhase phase : allSwitchPhases()) {
                // Both lists may hold NaN, which median() drops: a phase's median covers just the
                // switches that marked it, and prints as nan when there were none.
                std::vector<double> phaseWall, phaseCPU;
                for (const Result& result : results) {
                    phaseWall.push_back(phaseSpan(result, phase).wall);
                    phaseCPU.push_back(phaseSpan(result, phase).cpu);
                }
                parts << utf8(label(phase)) + QLatin1Char(' ') + fixed(median(phaseWall), 1) + QLatin1Char('/') +
                             fixed(median(phaseCPU), 1);
            }
            std::vector<double> commitWall, commitCPU;
            for (const Result& result : results) {
                commitWall.push_back(result.sample.commit.wall);
                commitCPU.push_back(result.sample.commit.cpu);
            }
            parts << QStringLiteral("commit ") + fixed(median(commitWall), 1) + QLatin1Char('/') +
                         fixed(median(commitCPU), 1);
            lines << QStringLiteral("  phase medians (wall/CPU ms): ") + parts.join(QStringLiteral(" \u00B7 "));
        }
    }

    auto cpuOf = [](const std::map<Tool, Result>& map, Tool tool) {
        const auto found = map.find(tool);
        return found != map.end() ? found->second.sample.cpuMs : nan();
    };
    std::vector<std::pair<Tool, Result>> cold(data.cold.begin(), data.cold.end());
    // The map's entries are copied to a list for sorting. Being stable, the sort leaves tools with
    // equal times in the map's order.
    std::stable_sort(cold.begin(), cold.end(),
                     [](const auto& a, const auto& b) { return a.second.sample.wallMs > b.second.sample.wallMs; });
    lines << QStringLiteral("slowest (cold wall):");
    for (std::size_t i = 0; i < cold.size() && i < 10; ++i) {
        const auto& [tool, result] = cold[i];
        // The texts go in through a single arg() call, so a percent sign and digit within a title
        // is not taken for another placeholder. A tool without a back or warm result shows nan
        // there.
        lines << QStringLiteral("  %1 ms wall  %2 ms CPU  %3 (back %4 / warm %5 ms CPU)")
                     .arg(fixed(result.sample.wallMs, 1).rightJustified(6), fixed(result.sample.cpuMs, 1).rightJustified(5),
                          utf8(title(tool)), fixed(cpuOf(data.back, tool), 1), fixed(cpuOf(data.warm, tool), 1));
    }
    // Sorts the same list again, so tools with equal CPU time stay ordered by wall time, slowest
    // first.
    std::stable_sort(cold.begin(), cold.end(),
                     [](const auto& a, const auto& b) { return a.second.sample.cpuMs > b.second.sample.cpuMs; });
    lines << QStringLiteral("top 15 by CPU (cold), CPU per phase:");
    for (std::size_t i = 0; i < cold.size() && i < 15; ++i) {
        const auto& [tool, result] = cold[i];
        lines << QStringLiteral("  %1 ms CPU  %2 ms wall  %3 %4")
                     .arg(fixed(result.sample.cpuMs, 1).rightJustified(5), fixed(result.sample.wallMs, 1).rightJustified(6),
                          utf8(rawValue(tool)).leftJustified(22), phaseCPULine(result));
    }
    if (!data.unrouted.isEmpty()) lines << QStringLiteral("not routed (excluded): ") + data.unrouted.join(QStringLiteral(", "));
    if (!notes.isEmpty()) {
        lines << QStringLiteral("notes:");
        for (const QString& note : notes) lines << QStringLiteral("  ") + note;
    }
    return lines;
}

void ToolSwitchBenchmark::report() {
    const QString text = reportLines(data_, options_.tools, settings_, direct_, notes_).join(QLatin1Char('\n'));
    options_.print(text);
    // Passed as an argument to "%s", since percent signs in the text would otherwise be read as
    // format directives.
    qCInfo(performanceLog, "%s", qUtf8Printable(text));

    const QString folder = options_.csvFolder.isEmpty() ? QDir::tempPath() : options_.csvFolder;
    const QString path = QDir(folder).filePath(csvFileName(settings_, direct_));
    QSaveFile file(path);
    // A file that cannot be written is skipped; the path is printed all the same.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(csvText(data_, options_.tools).toUtf8());
        // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
        // write leaves an earlier CSV of the same name whole.
        file.commit();
    }
    options_.print(QStringLiteral("CSV: ") + path);
}

}  // namespace tinkerdesk

#include "moc_ToolSwitchBenchmark.cpp"
