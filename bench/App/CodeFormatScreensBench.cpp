// The SQL, XML and web formatter screens as the user meets them: a keystroke
// in 1 MB until the new result is published (with the live rules' real
// 150 ms wait for large inputs and without it, which leaves the engine, the
// conversions and the trips between the threads), the XML formatter beside
// xmllint --format on the same document, the longest GUI stall while a 2 MB
// paste is taken in and its result shown, and the tool switch to each screen
// holding 1 MB. The HTML → JSX engine is timed on 1 MB on the pool as well.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/CodeFormat/SQLToolView.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/CodeFormat/WebToolView.h"
#include "Tinkerdesk/CodeFormat/XMLToolView.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString repeated(const QString& unit, qsizetype bytes, const QString& head = {}, const QString& tail = {}) {
    QString text = head;
    text.reserve(bytes + unit.size());
    while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
    return text + tail;
}

QString sqlText(qsizetype bytes) {
    return repeated(QStringLiteral("select u.id, u.name, count(o.id) as orders from users u left join orders o "
                                   "on o.user_id = u.id where u.active = true and u.name like 'a%' group by u.id, "
                                   "u.name order by orders desc limit 10;\n"),
                    bytes);
}

QString xmlText(qsizetype bytes) {
    return repeated(QStringLiteral("<book id=\"bk101\" lang=\"en\"><title>Salt &amp; Pepper</title>"
                                   "<author>Ana Ruiz</author><price currency=\"EUR\">12.50</price>"
                                   "<!-- reprint --><tags><tag>food</tag><tag>home</tag></tags></book>"),
                    bytes, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><catalog>"),
                    QStringLiteral("</catalog>"));
}

QString javascriptText(qsizetype bytes) {
    return repeated(QStringLiteral("function total(items){let sum=0;for(const item of items){if(item.price>0)"
                                   "{sum+=item.price*item.count}}return sum}const label=`total: ${total([])}`;\n"),
                    bytes);
}

QString htmlText(qsizetype bytes) {
    return repeated(QStringLiteral("<div class=\"card\"><h2>Title</h2><p>Some <b>bold</b> text and a "
                                   "<a href=\"#x\">link</a>.</p><ul><li>one</li><li>two</li></ul></div>"),
                    bytes, QStringLiteral("<!DOCTYPE html><html><head><title>t</title></head><body>"),
                    QStringLiteral("</body></html>"));
}

constexpr qsizetype megabyte = 1'000'000;

const std::string& resultText(const LocatedOutcome& output) { return output.output; }
const std::string& resultText(const WebOutput& output) { return output.outcome.output; }

// A key typed into the text and typed back, in turn, until the result for
// it is published.
template <class State>
void keystroke(benchmark::State& bench, std::chrono::milliseconds wait, const QString& text,
               std::function<void(State&)> setUp = {}) {
    LiveComputePool pool;
    State state;
    if (setUp) setUp(state);
    state.setInput(text);
    LiveCompute<State> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &State::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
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
    pool.waitForDone();
}

void BM_SQLKeystroke(benchmark::State& b) { keystroke<SQLState>(b, liveComputeQuietPeriod, sqlText(megabyte)); }
void BM_SQLKeystroke_NoWait(benchmark::State& b) { keystroke<SQLState>(b, std::chrono::milliseconds(0), sqlText(megabyte)); }
void BM_SQLMinifyKeystroke_NoWait(benchmark::State& b) {
    keystroke<SQLState>(b, std::chrono::milliseconds(0), sqlText(megabyte), [](SQLState& s) { s.setMinify(true); });
}
void BM_XMLKeystroke(benchmark::State& b) { keystroke<XMLState>(b, liveComputeQuietPeriod, xmlText(megabyte)); }
void BM_XMLKeystroke_NoWait(benchmark::State& b) { keystroke<XMLState>(b, std::chrono::milliseconds(0), xmlText(megabyte)); }
void BM_XMLMinifyKeystroke_NoWait(benchmark::State& b) {
    keystroke<XMLState>(b, std::chrono::milliseconds(0), xmlText(megabyte), [](XMLState& s) { s.setMinify(true); });
}
void BM_WebJSKeystroke(benchmark::State& b) { keystroke<WebState>(b, liveComputeQuietPeriod, javascriptText(megabyte)); }
void BM_WebJSKeystroke_NoWait(benchmark::State& b) {
    keystroke<WebState>(b, std::chrono::milliseconds(0), javascriptText(megabyte));
}
void BM_WebJSMinifyKeystroke_NoWait(benchmark::State& b) {
    keystroke<WebState>(b, std::chrono::milliseconds(0), javascriptText(megabyte), [](WebState& s) { s.setMinify(true); });
}
void BM_WebHTMLKeystroke_NoWait(benchmark::State& b) {
    keystroke<WebState>(b, std::chrono::milliseconds(0), htmlText(megabyte));
}

// xmllint --format on the same megabyte, as a whole process, output thrown
// away; the counter is the median of 5 runs.
void BM_XMLLintFormat(benchmark::State& bench) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) return bench.SkipWithError("xmllint is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalog.xml"));
    {
        std::ofstream file(path.toStdString(), std::ios::binary);
        file << LiveUTF8::utf8(xmlText(megabyte));
    }
    for (auto _ : bench) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(xmllint, {QStringLiteral("--format"), path});
        if (!process.waitForFinished(20000) || process.exitCode() != 0) return bench.SkipWithError("xmllint failed");
        bench.SetIterationTime(since(start));
    }
}

// The HTML → JSX engine on a megabyte, run on the pool as the live helper
// runs it and delivered to the GUI thread, with the live wait and without.
void htmlToJSX(benchmark::State& bench, std::chrono::milliseconds wait) {
    const std::string html = LiveUTF8::utf8(htmlText(megabyte));
    LiveComputePool pool;
    LiveComputeTask task(pool, wait);
    for (auto _ : bench) {
        bool delivered = false;
        const auto start = Clock::now();
        task.run(html.size(), [&html] { return HTMLToJSX::convert(html).output.size(); },
                 [&](std::size_t) { delivered = true; });
        if (!spinUntil([&] { return delivered; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
    }
    pool.waitForDone();
}
void BM_HTMLToJSXOnPool(benchmark::State& b) { htmlToJSX(b, liveComputeQuietPeriod); }
void BM_HTMLToJSXOnPool_NoWait(benchmark::State& b) { htmlToJSX(b, std::chrono::milliseconds(0)); }

// The two halves of a paste, each with the longest turn of the loop after
// it: the text reaching the input pane, and the published result reaching
// the output pane and the status line.
template <class State, class Screen>
void pasteHalves(benchmark::State& bench, const QString& text) {
    State state;
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.outputPane() && screen.inputPane()->editor(); }, std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    state.setInput(text);
    if (!spinUntil([&] { return !screen.working() && !resultText(state.output()).empty(); }, std::chrono::seconds(20)))
        return bench.SkipWithError("no output");
    const auto result = state.output();
    const auto emptyResult = State::compute(typename State::Inputs{});
    double inputMs = 0;
    double outputMs = 0;
    for (auto _ : bench) {
        state.setInput(QString());
        state.setOutput(emptyResult);
        AppBenchSupport::spinFor(30);
        auto start = Clock::now();
        state.setInput(text);
        inputMs = std::max(inputMs, since(start) * 1000);
        start = Clock::now();
        state.setOutput(result);
        outputMs = std::max(outputMs, since(start) * 1000);
        AppBenchSupport::spinFor(30);
        bench.SetIterationTime(since(start));
    }
    bench.counters["input_ms"] = inputMs;
    bench.counters["output_ms"] = outputMs;
    LiveComputePool::shared().waitForDone();
}

// A 2 MB paste through the clipboard into the focused input, as Ctrl+V
// does, over everything it held, until the result is on screen: the longest
// time the GUI thread went without turning, over the whole way.
template <class State, class Screen>
void pasteStall(benchmark::State& bench, const QString& text) {
    State state;
    Screen screen(state);
    screen.resize(1100, 720);
    screen.show();
    if (!spinUntil([&] { return screen.outputPane() && screen.inputPane()->editor(); }, std::chrono::seconds(5)))
        return bench.SkipWithError("the panes were never made");
    EditorTextView* editor = screen.inputPane()->editor();
    editor->setFocus();
    QString other = text;
    other.insert(10, QLatin1Char(' '));
    bool flip = false;
    StallProbe probe;
    double worst = 0;
    for (auto _ : bench) {
        QGuiApplication::clipboard()->setText(flip ? other : text);
        editor->selectAll();
        AppBenchSupport::spinFor(50);
        int published = 0;
        const auto connection = QObject::connect(&state, &State::outputChanged, [&] { ++published; });
        probe.reset();
        const auto start = Clock::now();
        editor->paste();
        if (!spinUntil([&] { return published > 0 && !screen.working() && state.input().size() == (flip ? other : text).size(); },
                       std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(since(start));
        AppBenchSupport::spinFor(100);
        worst = std::max(worst, probe.longest());
        QObject::disconnect(connection);
        flip = !flip;
    }
    bench.counters["worst_stall_ms"] = worst;
    LiveComputePool::shared().waitForDone();
}

void BM_SQLPaste2MB(benchmark::State& b) { pasteStall<SQLState, SQLToolView>(b, sqlText(2 * megabyte - 10)); }
void BM_SQLPasteHalves(benchmark::State& b) { pasteHalves<SQLState, SQLToolView>(b, sqlText(2 * megabyte - 10)); }
void BM_XMLPasteHalves(benchmark::State& b) { pasteHalves<XMLState, XMLToolView>(b, xmlText(2 * megabyte - 10)); }
void BM_WebPasteHalves(benchmark::State& b) { pasteHalves<WebState, WebToolView>(b, javascriptText(2 * megabyte - 10)); }
// The HTML entity screen takes the same paste as a yardstick: the same
// editors on both sides, so its stall is theirs alone.
void BM_HTMLEntitiesPaste2MB(benchmark::State& b) { pasteStall<HTMLState, HTMLToolView>(b, javascriptText(2 * megabyte - 10)); }
void BM_XMLPaste2MB(benchmark::State& b) { pasteStall<XMLState, XMLToolView>(b, xmlText(2 * megabyte - 10)); }
void BM_WebPaste2MB(benchmark::State& b) { pasteStall<WebState, WebToolView>(b, javascriptText(2 * megabyte - 10)); }

// A tool switch in a real main window to each screen holding 1 MB and its
// result, until the window has drawn its first frame.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    switch (target) {
        case Tool::sql:
            AppBenchSupport::seedWithResult<SQLState>(model, Tool::sql, sqlText(megabyte));
            break;
        case Tool::xml:
            AppBenchSupport::seedWithResult<XMLState>(model, Tool::xml, xmlText(megabyte));
            break;
        case Tool::web:
            AppBenchSupport::seedWithResult<WebState>(model, Tool::web, javascriptText(megabyte));
            break;
        default: break;
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
}

#define KEYSTROKE(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
KEYSTROKE(BM_SQLKeystroke);
KEYSTROKE(BM_SQLKeystroke_NoWait);
KEYSTROKE(BM_SQLMinifyKeystroke_NoWait);
KEYSTROKE(BM_XMLKeystroke);
KEYSTROKE(BM_XMLKeystroke_NoWait);
KEYSTROKE(BM_XMLMinifyKeystroke_NoWait);
BENCHMARK(BM_XMLLintFormat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
KEYSTROKE(BM_WebJSKeystroke);
KEYSTROKE(BM_WebJSKeystroke_NoWait);
KEYSTROKE(BM_WebJSMinifyKeystroke_NoWait);
KEYSTROKE(BM_WebHTMLKeystroke_NoWait);
KEYSTROKE(BM_HTMLToJSXOnPool);
KEYSTROKE(BM_HTMLToJSXOnPool_NoWait);
BENCHMARK(BM_SQLPasteHalves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_XMLPasteHalves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_WebPasteHalves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SQLPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_HTMLEntitiesPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_XMLPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_WebPaste2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
#define FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_ScreenFirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
FIRST_FRAME(sql, Tool::sql);
FIRST_FRAME(xml, Tool::xml);
FIRST_FRAME(web, Tool::web);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
