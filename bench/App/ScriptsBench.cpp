// The Scripts tool as the user meets it.
//
// Keystroke: a key typed into the input editor until the screen shows the
// script's new output: a trivial script over 1 KB (runs at once), and the
// New Script template over 1 MB (after the 300 ms quiet period; the
// counter "afterWaitMs" takes the wait off).
//
// Against node: the "Sort JSON Keys" sample over 200 KB of JSON through
// the engine (its helper, a fresh context, the result back), and the same
// script under `node` with a three-line harness, each timed as a whole run;
// skipped when node is not installed.
//
// Reload: reloadScripts() of a folder of 200 scripts, the GUI thread's part
// only (resolving the folder and queueing the load, then publishing the
// list into a shown screen), the load itself being off the GUI thread.
//
// Switch: a tool switch in a real main window to the Scripts screen holding
// 1 MB and its output, until its first frame: cold, and the warm median and
// p90.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/Scripts/ScriptsText.h"
#include "Tinkerdesk/Scripts/ScriptsToolView.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

UserScript script(std::string id, std::string source) {
    UserScript s;
    s.id = id;
    s.name = std::move(id);
    s.source = std::move(source);
    return s;
}

QString linesOfText(qsizetype bytes) {
    QString text;
    for (int i = 0; text.size() < bytes; ++i) text += QStringLiteral("  line %1 of the text, with spaces around  \n").arg(i);
    text.truncate(bytes);
    return text;
}

void keyTypedToShown(benchmark::State& bench, const UserScript& run, qsizetype bytes, double waitMs) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    ScriptsState& scripts = stateOf<ScriptsState>(model, Tool::scripts);
    scripts.adoptScripts({run});
    scripts.setInput(linesOfText(bytes));
    ScriptsToolView screen(scripts, model);
    screen.resize(1100, 720);
    screen.show();
    int shown = 0;
    QObject::connect(&scripts, &ScriptsState::outputChanged, [&] { ++shown; });
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr && !editor->isFilling(); },
                   std::chrono::seconds(20)))
        return bench.SkipWithError("no input editor");
    if (!spinUntil([&] { return !scripts.isRunning() && !scripts.output().isEmpty(); },
                   std::chrono::seconds(20)))
        return bench.SkipWithError("no first output");
    bool flip = false;
    double total = 0;
    int runs = 0;
    for (auto _ : bench) {
        const int before = shown;
        const auto start = Clock::now();
        QTextCursor cursor(editor->document());
        cursor.setPosition(static_cast<int>(bytes / 2) + (flip ? 1 : 0));
        if (flip) cursor.deletePreviousChar();
        else cursor.insertText(QStringLiteral("x"));
        if (!spinUntil([&] { return shown != before && !scripts.isRunning(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        QCoreApplication::processEvents();
        const double seconds = since(start);
        bench.SetIterationTime(seconds);
        total += seconds * 1000;
        ++runs;
        flip = !flip;
        if (scripts.error()) return bench.SkipWithError(scripts.error()->toStdString().c_str());
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
    if (runs) bench.counters["afterWaitMs"] = total / runs - waitMs;
    LiveComputePool::shared().waitForDone();
}

void BM_TrivialScriptOn1KB(benchmark::State& bench) {
    keyTypedToShown(bench, script("up.js", "function main(s) { s.text = s.text.toUpperCase(); }"), 1000, 0);
}
void BM_TemplateScriptOn1MB(benchmark::State& bench) {
    UserScript made = ScriptLibrary::parse(ScriptsText::scriptTemplate("My Script"), "My Script.js");
    keyTypedToShown(bench, made, 1'000'000, double(scriptsQuietPeriod.count()));
}
BENCHMARK(BM_TrivialScriptOn1KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TemplateScriptOn1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// 200 KB of nested JSON whose keys come unsorted.
std::string jsonOf200KB() {
    std::string json = "{\"items\": [";
    for (int i = 0; json.size() < 200'000; ++i) {
        if (i) json += ", ";
        json += "{\"zeta\": " + std::to_string(i) + ", \"alpha\": \"item " + std::to_string(i) +
                "\", \"mid\": {\"b\": true, \"a\": [1, 2, 3], \"10\": null, \"2\": \"x\"}}";
    }
    return json + "], \"count\": 0}";
}

void BM_SortJSONKeysAgainstNode(benchmark::State& bench) {
    std::string source;
    for (const auto& [file, text] : ScriptLibrary::samples())
        if (file == "Sort JSON Keys.js") source = text;
    if (source.empty()) return bench.SkipWithError("no sample");
    const UserScript sort = ScriptLibrary::parse(source, "Sort JSON Keys.js");
    const std::string input = jsonOf200KB();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QTemporaryDir dir;
    const QString harness = dir.filePath(QStringLiteral("run.js"));
    const QString data = dir.filePath(QStringLiteral("input.json"));
    {
        std::ofstream(harness.toStdString())
            << source
            << "\nconst text = require('fs').readFileSync(0, 'utf8');\n"
               "const state = { text: text };\nconst r = main(state);\n"
               "process.stdout.write(typeof r === 'string' ? r : state.text);\n";
        std::ofstream(data.toStdString(), std::ios::binary) << input;
    }
    double ownMs = 0, nodeMs = 0;
    std::size_t ownBytes = 0, nodeBytes = 0;
    int runs = 0;
    for (auto _ : bench) {
        auto start = Clock::now();
        auto out = ScriptEngine::run(sort, input, std::nullopt, ScriptEngine::defaultTimeout);
        const double own = since(start);
        if (!out) return bench.SkipWithError(out.error().message.c_str());
        ownBytes = out->size();
        ownMs += own * 1000;
        bench.SetIterationTime(own);
        if (!node.isEmpty()) {
            QProcess process;
            process.setStandardInputFile(data);
            start = Clock::now();
            process.start(node, {harness});
            process.waitForFinished(30000);
            nodeMs += since(start) * 1000;
            nodeBytes = static_cast<std::size_t>(process.readAllStandardOutput().size());
        }
        ++runs;
    }
    bench.counters["ownMs"] = ownMs / runs;
    bench.counters["ownBytes"] = static_cast<double>(ownBytes);
    if (!node.isEmpty() && nodeMs > 0) {
        bench.counters["nodeMs"] = nodeMs / runs;
        bench.counters["nodeBytes"] = static_cast<double>(nodeBytes);
        bench.counters["ratio"] = ownMs / nodeMs;
    }
}
BENCHMARK(BM_SortJSONKeysAgainstNode)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The GUI thread's part of a reload of 200 scripts into a shown screen.
void BM_ReloadScripts200(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    ScriptsState& scripts = stateOf<ScriptsState>(model, Tool::scripts);
    QTemporaryDir folder;
    for (int i = 0; i < 200; ++i) {
        std::ofstream(folder.filePath(QStringLiteral("Script %1.js").arg(i, 3, 10, QLatin1Char('0'))).toStdString())
            << ScriptsText::scriptTemplate("Script " + std::to_string(i));
    }
    scratch.defaults.setValue(scriptsFolderKey, folder.path());
    ScriptsToolView screen(scripts, model);
    screen.resize(1100, 720);
    screen.show();
    const std::vector<UserScript> loaded = ScriptLibrary::load(folder.path().toStdString());
    if (loaded.size() != 200) return bench.SkipWithError("not 200 scripts");
    std::vector<UserScript> shifted = loaded;
    std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());
    bool flip = false;
    double askMs = 0, publishMs = 0;
    int runs = 0;
    for (auto _ : bench) {
        auto start = Clock::now();
        userScriptsOf(model).reloadScripts();
        const double ask = since(start);
        UserScriptService::waitForScriptLoads();
        // The load's own delivery, then a publish timed alone (the list
        // differs each time, so the screen rebuilds its rows).
        QCoreApplication::processEvents();
        std::vector<UserScript> next = flip ? loaded : shifted;
        start = Clock::now();
        scripts.adoptScripts(std::move(next));
        QCoreApplication::processEvents();
        const double publish = since(start);
        flip = !flip;
        askMs += ask * 1000;
        publishMs += publish * 1000;
        ++runs;
        bench.SetIterationTime(ask + publish);
    }
    bench.counters["askMs"] = askMs / runs;
    bench.counters["publishMs"] = publishMs / runs;
    LiveComputePool::shared().waitForDone();
}
BENCHMARK(BM_ReloadScripts200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    ScriptsState& scripts = stateOf<ScriptsState>(model, Tool::scripts);
    scripts.adoptScripts({script("up.js", "function main(s) { s.text = s.text.toUpperCase(); }")});
    const QString text = linesOfText(1'000'000);
    scripts.setInput(text);
    scripts.setOutput(text.toUpper());
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::scripts);
}
BENCHMARK(BM_ScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
