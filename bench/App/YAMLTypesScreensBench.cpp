// The YAML ↔ JSON and JSON → types screens as the user meets them: a
// keystroke in 1 MB until the new result is on screen, through the screen
// itself (with the live rules' real 150 ms wait) and through the same run
// without the wait (which leaves the engine, the conversions and the trips
// between the threads); YAML → JSON beside PyYAML's C loader reading the
// same document; the longest GUI stall while a 2 MB paste is taken in and
// its result shown; and the tool switch to each screen holding 1 MB.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/ShownCompute.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/JSONTypes/JSONTypesToolView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/YAML/YAMLToolView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr qsizetype megabyte = 1'000'000;

QString repeated(const QString& unit, qsizetype bytes, const QString& head = {}, const QString& tail = {}) {
    QString text = head;
    text.reserve(bytes + unit.size());
    while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
    return text + tail;
}

// A service list in block YAML, the usual shape of a large configuration.
QString yamlText(qsizetype bytes) {
    return repeated(QStringLiteral("- name: api-gateway\n  image: registry.example/api:2.4.1\n  replicas: 3\n"
                                   "  ports: [8080, 8443]\n  env:\n    LOG_LEVEL: info\n    TIMEOUT: 30.5\n"
                                   "  enabled: true\n  notes: \"primary, keep warm\"\n"),
                    bytes);
}

// An array of records in JSON, as an API answers.
QString jsonText(qsizetype bytes) {
    return repeated(QStringLiteral("{\"id\": 1042, \"user_name\": \"ada_l\", \"active\": true, \"score\": 9.5, "
                                   "\"tags\": [\"admin\", \"ops\"], \"profile\": {\"email\": \"ada@example.com\", "
                                   "\"nickname\": null}},\n"),
                    bytes, QStringLiteral("["), QStringLiteral("{\"id\": 0}]"));
}

// A key typed into the input editor and typed back, in turn, until the
// screen shows the result: through the screen on display, which waits as
// the live rules say, and whose output pane takes the new text.
template <class State, class Screen>
void screenKeystroke(benchmark::State& bench, const QString& text, std::function<void(State&)> setUp = {}) {
    State state;
    if (setUp) setUp(state);
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor() && screen.outputPane()->editor(); },
                   std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    int published = 0;
    QObject::connect(&state, &State::outcomeChanged, [&] { ++published; });
    state.setInput(text);
    if (!spinUntil([&] { return published > 0 && !screen.working(); }, std::chrono::seconds(20)))
        return bench.SkipWithError("no output");
    if (state.outcome().error) return bench.SkipWithError(state.outcome().error->c_str());
    EditorTextView* editor = screen.inputPane()->editor();
    const int middle = static_cast<int>(text.size() / 2);
    bool typed = false;
    for (auto _ : bench) {
        const int before = published;
        QTextCursor cursor(editor->document());
        cursor.setPosition(middle);
        if (typed) cursor.setPosition(middle + 1, QTextCursor::KeepAnchor);
        const auto start = Clock::now();
        cursor.insertText(typed ? QString() : QStringLiteral(" "));
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        typed = !typed;
    }
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(text));
    LiveComputePool::shared().waitForDone();
}

// The same keystroke through the screen's run without the wait, the output
// converted for the pane as the screen does.
template <class State>
void runKeystroke(benchmark::State& bench, const QString& text, std::function<void(State&)> setUp = {}) {
    LiveComputePool pool;
    State state;
    if (setUp) setUp(state);
    QWidget owner;
    QString shown;
    using Compute = ShownCompute<typename State::Inputs, TextOutcome>;
    auto* compute = new Compute(&owner,
                                typename Compute::Hooks{
                                    [&] { return state.inputs(); },
                                    [](const typename State::Inputs& in) { return LiveUTF8::sizeMeasure(in.input); },
                                    &State::compute,
                                    [&](TextOutcome outcome) {
                                        shown = LiveUTF8::qt(outcome.output);
                                        state.setOutcome(std::move(outcome));
                                    },
                                },
                                pool, std::chrono::milliseconds(0));
    int published = 0;
    QObject::connect(&state, &State::changed, compute, [compute] { compute->inputsChanged(); });
    QObject::connect(&state, &State::outcomeChanged, [&] { ++published; });
    state.setInput(text);
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
    if (state.outcome().error) return bench.SkipWithError(state.outcome().error->c_str());
    QString typed = text;
    typed.insert(text.size() / 2, QLatin1Char(' '));
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        state.setInput(flip ? text : typed);
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(text));
    bench.counters["output_bytes"] = static_cast<double>(state.outcome().output.size());
    pool.waitForDone();
}

void toYAML(YAMLState& s) { s.setDirection(YAMLDirection::jsonToYAML); }
void toTypeScript(JSONTypesState& s) { s.setLanguage(TypeLanguage::typeScript); }

void BM_YAMLToJSONKeystroke(benchmark::State& b) { screenKeystroke<YAMLState, YAMLToolView>(b, yamlText(megabyte)); }
void BM_YAMLToJSONKeystroke_NoWait(benchmark::State& b) { runKeystroke<YAMLState>(b, yamlText(megabyte)); }
void BM_JSONToYAMLKeystroke(benchmark::State& b) {
    screenKeystroke<YAMLState, YAMLToolView>(b, jsonText(megabyte), toYAML);
}
void BM_JSONToYAMLKeystroke_NoWait(benchmark::State& b) { runKeystroke<YAMLState>(b, jsonText(megabyte), toYAML); }
void BM_JSONTypesSwiftKeystroke(benchmark::State& b) {
    screenKeystroke<JSONTypesState, JSONTypesToolView>(b, jsonText(megabyte));
}
void BM_JSONTypesSwiftKeystroke_NoWait(benchmark::State& b) { runKeystroke<JSONTypesState>(b, jsonText(megabyte)); }
void BM_JSONTypesTypeScriptKeystroke_NoWait(benchmark::State& b) {
    runKeystroke<JSONTypesState>(b, jsonText(megabyte), toTypeScript);
}

// PyYAML's C loader reading the same megabyte of YAML, as a whole process.
void BM_PyYAMLCSafeLoader(benchmark::State& bench) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return bench.SkipWithError("python3 is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("services.yaml"));
    {
        std::ofstream file(path.toStdString(), std::ios::binary);
        file << LiveUTF8::utf8(yamlText(megabyte));
    }
    const QStringList arguments = {QStringLiteral("-c"),
                                   QStringLiteral("import yaml,sys; yaml.load(sys.stdin, Loader=yaml.CSafeLoader)")};
    for (auto _ : bench) {
        QProcess process;
        process.setStandardInputFile(path);
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(python, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return bench.SkipWithError("python3 -c 'import yaml' failed (is python3-yaml installed?)");
        bench.SetIterationTime(since(start));
    }
}

// A 2 MB paste through the clipboard into the focused input, as Ctrl+V
// does, over everything it held, until the result is on screen: the longest
// time the GUI thread went without turning, over the whole way.
template <class State, class Screen>
void pasteStall(benchmark::State& bench, const QString& text, std::function<void(State&)> setUp = {}) {
    State state;
    if (setUp) setUp(state);
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor() && screen.outputPane()->editor(); },
                   std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    EditorTextView* editor = screen.inputPane()->editor();
    editor->setFocus();
    // A trailing line feed changes the text and leaves it valid in every format.
    const QString other = text + QLatin1Char('\n');
    bool flip = false;
    StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        QGuiApplication::clipboard()->setText(flip ? other : text);
        editor->selectAll();
        AppBenchSupport::spinFor(50);
        probe.reset();
        const auto start = Clock::now();
        editor->paste();
        // The run the paste started has delivered (an equal result is
        // delivered without being announced again).
        const qsizetype expected = (flip ? other : text).size();
        if (!spinUntil([&] { return state.input().size() == expected && !screen.compute().task().isPending(); },
                       std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        AppBenchSupport::spinFor(100);
        worst = std::max(worst, probe.longest());
        flip = !flip;
    }
    bench.counters["worst_stall_ms"] = worst;
    bench.counters["output_bytes"] = static_cast<double>(state.outcome().output.size());
    LiveComputePool::shared().waitForDone();
}

// The two halves of a paste, each timed on the GUI thread: the text
// reaching the input pane, and the published result reaching the output
// pane and the status line.
template <class State, class Screen>
void pasteHalves(benchmark::State& bench, const QString& text, std::function<void(State&)> setUp = {}) {
    State state;
    if (setUp) setUp(state);
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor() && screen.outputPane()->editor(); },
                   std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    State options;
    if (setUp) setUp(options);
    options.setInput(text);
    const TextOutcome result = State::compute(options.inputs());
    if (result.error) return bench.SkipWithError(result.error->c_str());
    double inputMs = 0;
    double outputMs = 0;
    for (auto _ : bench) {
        state.setInput(QString());
        state.setOutcome(TextOutcome::empty());
        AppBenchSupport::spinFor(30);
        LiveComputePool::shared().waitForDone();
        AppBenchSupport::spinFor(30);
        auto start = Clock::now();
        state.setInput(text);
        inputMs = std::max(inputMs, since(start) * 1000);
        AppBenchSupport::spinFor(30);
        start = Clock::now();
        state.setOutcome(result);
        outputMs = std::max(outputMs, since(start) * 1000);
        bench.SetIterationTime(since(start));
        LiveComputePool::shared().waitForDone();
        AppBenchSupport::spinFor(200);
    }
    bench.counters["input_ms"] = inputMs;
    bench.counters["output_ms"] = outputMs;
    LiveComputePool::shared().waitForDone();
}

// Just under the limit, so the whole way runs: the conversion and its
// output of megabytes reaching the pane.
void BM_YAMLPaste2MB(benchmark::State& b) { pasteStall<YAMLState, YAMLToolView>(b, yamlText(2 * megabyte - 10)); }
void BM_JSONToYAMLPaste2MB(benchmark::State& b) {
    pasteStall<YAMLState, YAMLToolView>(b, jsonText(2 * megabyte - 10), toYAML);
}
void BM_JSONTypesPaste2MB(benchmark::State& b) {
    pasteStall<JSONTypesState, JSONTypesToolView>(b, jsonText(2 * megabyte - 10));
}

// The same paste into the HTML entity screen, as a yardstick: an input
// editor beside an output, so its stall is the editors' alone with this
// text's lines.
void editorsYardstick(benchmark::State& bench, const QString& text) {
    HTMLState state;
    HTMLToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.inputPane()->editor(); }, std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    EditorTextView* editor = screen.inputPane()->editor();
    editor->setFocus();
    const QString other = text + QLatin1Char('\n');
    bool flip = false;
    StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        QGuiApplication::clipboard()->setText(flip ? other : text);
        editor->selectAll();
        AppBenchSupport::spinFor(50);
        probe.reset();
        const auto start = Clock::now();
        editor->paste();
        const qsizetype expected = (flip ? other : text).size();
        if (!spinUntil([&] { return state.input().size() == expected && !screen.working(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        AppBenchSupport::spinFor(400);
        worst = std::max(worst, probe.longest());
        flip = !flip;
    }
    bench.counters["worst_stall_ms"] = worst;
    LiveComputePool::shared().waitForDone();
}
void BM_EditorsYardstickYAMLPaste2MB(benchmark::State& b) { editorsYardstick(b, yamlText(2 * megabyte - 10)); }
void BM_EditorsYardstickJSONPaste2MB(benchmark::State& b) { editorsYardstick(b, jsonText(2 * megabyte - 10)); }

void BM_YAMLPasteHalves(benchmark::State& b) { pasteHalves<YAMLState, YAMLToolView>(b, yamlText(2 * megabyte - 10)); }
void BM_JSONTypesPasteHalves(benchmark::State& b) {
    pasteHalves<JSONTypesState, JSONTypesToolView>(b, jsonText(2 * megabyte - 10));
}

// A tool switch in a real main window to each screen holding 1 MB and its
// result, until the window has drawn its first frame.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    switch (target) {
        case Tool::yaml: {
            YAMLState& yaml = stateOf<YAMLState>(model, Tool::yaml);
            yaml.setInput(yamlText(megabyte));
            yaml.setOutcome(YAMLState::compute(yaml.inputs()));
            break;
        }
        case Tool::jsonTypes: {
            JSONTypesState& types = stateOf<JSONTypesState>(model, Tool::jsonTypes);
            types.setInput(jsonText(megabyte));
            types.setOutcome(JSONTypesState::compute(types.inputs()));
            break;
        }
        default: break;
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}

#define KEYSTROKE(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
KEYSTROKE(BM_YAMLToJSONKeystroke);
KEYSTROKE(BM_YAMLToJSONKeystroke_NoWait);
KEYSTROKE(BM_JSONToYAMLKeystroke);
KEYSTROKE(BM_JSONToYAMLKeystroke_NoWait);
BENCHMARK(BM_PyYAMLCSafeLoader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
KEYSTROKE(BM_JSONTypesSwiftKeystroke);
KEYSTROKE(BM_JSONTypesSwiftKeystroke_NoWait);
KEYSTROKE(BM_JSONTypesTypeScriptKeystroke_NoWait);
BENCHMARK(BM_YAMLPasteHalves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_JSONTypesPasteHalves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_YAMLPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_JSONToYAMLPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_JSONTypesPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_EditorsYardstickYAMLPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_EditorsYardstickJSONPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
#define FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_ScreenFirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
FIRST_FRAME(yaml, Tool::yaml);
FIRST_FRAME(jsonTypes, Tool::jsonTypes);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
