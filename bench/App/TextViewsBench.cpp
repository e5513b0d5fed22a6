// The JSON formatter's text views under the documents that froze them, on
// the offscreen platform with real widgets. A latency probe (a 1 ms timer on
// the GUI thread) records the longest stretch the GUI thread did not get
// back to its event loop:
//   open-nums100k, open-nums200k, open-brackets, open-minified10m,
//   open-pretty64m: the document handed to the input as a read file is;
//     time until the output pane shows the result, longest stall;
//   open-file64m: the 64 MB document opened from a file as the pane's Open
//     command does: time until it is read, until the result shows, and the
//     longest stall from the command on;
//   typing, typing-tree: a 5 MB pretty document, a key every 0.3 s in the
//     middle of it: the GUI thread's longest stretch per key, and the time
//     from the key until the output pane shows the new result;
//   typing-minified10m: the same in the middle of a 10 MB one-line document;
//   typing-tree-minified10m: the same in the tree view (an array of about
//     95,000 records);
//   typing-pretty64m: the same in the middle of a 63 MB pretty document
//     (its keys keep it within the formatter's 64 MB limit), which the
//     input edits in its own view;
//   paste: 3.2 MB pasted into the empty input: time until the result shows;
//   paste-clipboard1m, paste-clipboard5m: 1.1 MB and 5 MB of pretty JSON
//     pasted from the clipboard into the focused input, as Ctrl+V does: the
//     time the paste takes the GUI thread, until the result shows, and the
//     longest stall;
//   paste-screens: 1 MB, 2 MB and 5 MB pasted from the clipboard into the
//     first input of the JSON formatter, every JSON pack screen (Compare,
//     Flatten, Merge, Schema Generator and Validator, Stringify, Lines, Mock
//     JSON), JSON to Types, CSV and YAML as the window builds them (a
//     PASTE_SCREENS list of titles picks some): the time the paste takes
//     the GUI thread and the longest stall over the next three seconds,
//     in which the input fills and the result arrives;
//   paste-window: 1.1 MB and 5 MB pasted from the clipboard into the first
//     input of the JSON formatter and every JSON pack screen inside a whole
//     main window (the tool chosen as the sidebar chooses it): the time the
//     paste takes the GUI thread and the longest stall over three seconds,
//     then the longest stall once the input is emptied through its state;
//   set-long10m: a 10 MB one-line text, and 10 MB of short lines ending in a
//     long one, given to a shown long-line view: the GUI thread's time for
//     the text and its first paint (median of 9); then 40 keys typed in
//     the middle of the text: the GUI time of each edit and its repaint.
// Under X (QT_QPA_PLATFORM=xcb in xvfb-run), PASTE_FROM_XCLIP=1 has xclip
// own the clipboard for the paste-screens and paste-window cases, so the
// paste crosses the X selection as one from another program does.
// Names on the command line pick cases (all when none is given).
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/JSONFormatter/JSONFormatterScreen.h"
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONFormatter/JSONTreePane.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;

double milliseconds(qint64 ns) { return double(ns) / 1e6; }

using AppBenchSupport::spinFor;

template <class Done>
bool spinUntil(Done done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

struct Screen {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    JSONState state{*defaults};
    JSONSavedFilterStore store{*defaults};
    std::unique_ptr<JSONFormatterScreen> screen;

    Screen() {
        screen = std::make_unique<JSONFormatterScreen>(state, store);
        screen->resize(1280, 800);
        screen->show();
        spinUntil([&] { return screen->inputPane()->codeEditor() && screen->outputPane()->codeEditor(); }, 5000);
        spinFor(100);
    }
    ~Screen() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    // The output pane shows the state's current result.
    bool shown() const {
        const QString wanted = JSONFormatterText::shownText(state);
        OutputPane* out = screen->outputPane();
        if (out->text() != wanted || !out->codeEditor()) return false;
        if (out->codeEditor()->syncedText() != wanted || out->editor()->isFilling()) return false;
        const OutputTextView* view = out->codeEditor()->outputView();
        return !view || !view->publishing();
    }
    // The result the state should reach for its current inputs, computed on
    // a thread of its own: the check must not put a whole format of the
    // document on the GUI thread, where the probe would count it as a stall.
    // The previous expectation's document is freed on that thread too, and
    // a result is compared once, without walking its tree: the probe counts
    // whatever the check does on the GUI thread as the screen's stall.
    void expectCurrentInputs() {
        disposal = std::async(std::launch::async, [old = std::move(expected)]() mutable { old = {}; });
        expected = std::async(std::launch::async, [inputs = state.inputs()] { return JSONState::compute(inputs); })
                       .share();
        checkedGeneration = -1;
    }
    bool computed() {
        if (!expected.valid() || expected.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        if (checkedGeneration != state.outputGeneration()) {
            checkedGeneration = state.outputGeneration();
            const JSONFormatResult& want = expected.get();
            const JSONFormatResult& have = state.output();
            matches = have.output == want.output && have.error == want.error && have.nodeCount == want.nodeCount &&
                      have.documentCount == want.documentCount && have.value.has_value() == want.value.has_value();
        }
        return matches;
    }
    bool settled() { return computed() && shown(); }
    // A result arrived after the given generation and the output pane shows
    // it. An open has one run, so that result is the one to check, and it
    // is checked after the stalls are measured: comparing a result of 64 MB
    // takes the GUI thread about 9 ms, which the probe would count.
    bool shownAfter(std::int64_t generation) const {
        return state.outputGeneration() != generation && !screen->working() && shown();
    }
    // The input editor is still filling in a text handed to it: it is
    // read-only meanwhile, so a key typed now is dropped.
    bool inputFilling() const {
        const CodeEditor* editor = screen->inputPane()->codeEditor();
        return editor && editor->textView()->isFilling();
    }
    std::shared_future<JSONFormatResult> expected;
    std::future<void> disposal;
    std::int64_t checkedGeneration = -1;
    bool matches = false;
};

std::string numbers(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += char('0' + i % 10);
    }
    return text + "]\n";
}

std::string minified(std::size_t bytes) {
    std::string json = "[";
    for (int i = 0; json.size() < bytes; ++i) {
        if (i) json += ',';
        json += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) + R"(","price":)" +
                std::to_string(i % 997) + R"(.25,"tags":["red","small"],"stock":{"shelf":)" + std::to_string(i % 40) +
                R"(,"active":)" + (i % 3 ? "true" : "false") + "}}";
    }
    return json + "]";
}

// At most bytes long, so a document of the formatter's limit is formatted
// rather than refused.
std::string pretty(std::size_t bytes) {
    std::string json = "[\n";
    for (int i = 0;; ++i) {
        const std::string record =
            "  {\n    \"id\": " + std::to_string(i) + ",\n    \"name\": \"item " + std::to_string(i) +
            "\",\n    \"price\": " + std::to_string(i % 997) +
            ".25,\n    \"tags\": [\n      \"red\",\n      \"small\"\n    ],\n    \"active\": " +
            (i % 3 ? "true" : "false") + "\n  }";
        if (json.size() + 2 + record.size() + 3 > bytes) break;
        if (i) json += ",\n";
        json += record;
    }
    return json + "\n]\n";
}

void opening(const char* name, const std::string& document, int timeoutMs) {
    Screen s;
    AppBenchSupport::StallProbe probe;
    const QString text = QString::fromStdString(document);
    probe.reset();
    QElapsedTimer t;
    t.start();
    const std::int64_t generation = s.state.outputGeneration();
    s.state.setInput(text);
    s.expectCurrentInputs();
    const bool done = spinUntil([&] { return s.shownAfter(generation); }, timeoutMs);
    const double toShown = double(t.nsecsElapsed()) / 1e6;
    // The input fills on after the result shows: its slices count too.
    const bool filled = spinUntil([&] { return !s.inputFilling(); }, timeoutMs);
    const double toFilled = double(t.nsecsElapsed()) / 1e6;
    spinFor(300);
    const double stall = probe.longest();
    const bool right = spinUntil([&] { return s.settled(); }, timeoutMs);
    std::printf("%-28s %9zu bytes  shown after %8.1f ms%s  input filled after %8.1f ms%s  longest GUI stall %8.1f ms%s\n",
                name, document.size(), toShown, done ? "" : " (timed out)", toFilled, filled ? "" : " (timed out)",
                stall, right ? "" : " (not the expected result)");
    std::fflush(stdout);
}

// Answers the large file's question with its button; shows nothing.
class OpeningPanels final : public EditorFileCommands::Panels {
public:
    OpeningPanels() { EditorFileCommands::setPanels(this); }
    ~OpeningPanels() override { EditorFileCommands::setPanels(nullptr); }
    void chooseFile(QWidget*, std::function<void(const QString&)>) override {}
    void chooseSaveLocation(QWidget*, const QString&, const QString&, std::function<void(const QString&)>) override {}
    void presentPanel(const EditorFileCommands::Alert&) override { ++alerts; }
    void chooseFiles(QWidget*, bool, const QStringList&, const QString&, const QString&,
                     std::function<void(const QStringList&)>) override {}
    void chooseFolder(QWidget*, const QString&, const QString&, std::function<void(const QString&)>) override {}
    bool confirm(const QString&, const QString&, const QString&) override { return true; }
    std::optional<int> choose(const QString&, const QString&, const QStringList&) override { return std::nullopt; }
    void beep() override {}
    bool openWithDefaultApplication(const QString&) override { return false; }
    int alerts = 0;
};

// The document written to a file and read into the input the way the
// pane's Open command reads it, then handed to the state.
void openingFile(const char* name, const std::string& document, int timeoutMs) {
    Screen s;
    OpeningPanels panels;
    const QString path = s.dir.filePath(QStringLiteral("document.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(document.data(), static_cast<qint64>(document.size())) != static_cast<qint64>(document.size())) {
            std::printf("%-28s could not write the file\n", name);
            return;
        }
    }
    AppBenchSupport::StallProbe probe;
    probe.reset();
    QElapsedTimer t;
    t.start();
    bool loaded = false;
    qint64 readNs = 0;
    // The Open command's read, without noting the file as recent in the
    // user's settings.
    const std::int64_t generation = s.state.outputGeneration();
    EditorFileCommands::detail::readEditorFile(path, [&](std::optional<EditorFileCommands::detail::EditorFile> file) {
        readNs = t.nsecsElapsed();
        if (file && file->text) {
            s.state.setInput(*file->text);
            s.expectCurrentInputs();
        }
        loaded = true;
    });
    const bool done = spinUntil([&] { return loaded && s.shownAfter(generation); }, timeoutMs);
    const double toShown = double(t.nsecsElapsed()) / 1e6;
    spinFor(300);
    const double stall = probe.longest();
    const bool right = spinUntil([&] { return s.settled(); }, timeoutMs);
    std::printf("%-28s %9zu bytes  read after %8.1f ms  shown after %8.1f ms%s  longest GUI stall %8.1f ms%s%s\n", name,
                document.size(), milliseconds(readNs), toShown, done ? "" : " (timed out)", stall,
                panels.alerts ? " (an alert was shown)" : "", right ? "" : " (not the expected result)");
    std::fflush(stdout);
}

struct Percentiles {
    double p50, p95, max;
};
Percentiles percentiles(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    return {at(0.5), at(0.95), v.back()};
}

// TEXTVIEWS_KEYS raises the number of keys, so that a profile of the run
// is mostly keystrokes rather than the document's first fill.
int keyCount() {
    const int asked = qEnvironmentVariableIntValue("TEXTVIEWS_KEYS");
    return asked > 0 ? asked : 20;
}

void typing(const char* name, const QString& text, bool tree) {
    Screen s;
    if (tree) s.state.setOutputView(JSONState::OutputView::tree);
    s.state.setInput(text);
    s.expectCurrentInputs();
    if (!spinUntil([&] { return s.settled(); }, 120000)) std::printf("typing: the document never settled\n");
    // The input is read-only until its fill ends: a key before that is
    // dropped, and its "result" (the one already shown) would count as
    // published at once.
    QElapsedTimer fill;
    fill.start();
    if (!spinUntil([&] { return !s.inputFilling(); }, 120000)) std::printf("typing: the input never filled\n");
    const double fillWait = double(fill.nsecsElapsed()) / 1e6;
    spinFor(500);
    EditorTextView* view = s.screen->inputPane()->editor();
    if (auto* longView = qobject_cast<LongLineTextView*>(view)) {
        // Inside a string value halfway through, as in the other view, so
        // every key keeps the document valid and changes its result. (The
        // first quote halfway through closes a string as often as not: a
        // key after it makes the same error every time.)
        const QString& shown = longView->text();
        const qsizetype value = shown.indexOf(QStringLiteral("\"item "), shown.size() / 2);
        const qsizetype at = value >= 0 ? value + 6 : shown.indexOf(u'"', shown.size() / 2) + 1;
        longView->setSelection(at, at);
    } else {
        // Inside a string value halfway through, so every key keeps the
        // document valid and changes its result. (A caret three units
        // before a line's end lands in a number on most lines: the first
        // key then makes an error, every later key the same error again,
        // and a result equal to the one shown counts as published at once.)
        const QString shown = view->plainText();
        const qsizetype value = shown.indexOf(QStringLiteral("\"item "), shown.size() / 2);
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(int(value + 6));
        view->setTextCursor(cursor);
    }
    view->setFocus();
    spinFor(100);

    AppBenchSupport::StallProbe probe;
    std::vector<double> work, published;
    int dropped = 0;
    int unchanged = 0;
    for (int i = 0; i < keyCount(); ++i) {
        const qsizetype before = s.state.input().size();
        const JSONFormatResult resultBefore = s.state.output();
        probe.reset();
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &release);
        const double handled = double(t.nsecsElapsed()) / 1e6;
        if (s.state.input().size() == before) ++dropped;
        s.expectCurrentInputs();
        bool ok;
        if (tree)
            ok = spinUntil([&] { return s.computed() && !s.screen->working(); }, 5000);
        else
            ok = spinUntil([&] { return s.settled(); }, 5000);
        published.push_back(ok ? double(t.nsecsElapsed()) / 1e6 : 5000);
        if (ok && s.state.output() == resultBefore) ++unchanged;
        while (t.elapsed() < 300) spinFor(1);
        work.push_back(std::max(handled, probe.longest()));
        if (qEnvironmentVariableIsSet("TEXTVIEWS_EACH"))
            std::printf("  key %2d: handled %6.1f ms, longest stall %6.1f ms, result after %6.1f ms%s\n", i, handled,
                        work.back(), published.back(), s.state.output().error ? " (an error)" : "");
    }
    const Percentiles w = percentiles(work);
    const Percentiles p = percentiles(published);
    std::printf("%-28s GUI work per key p50 %6.1f  p95 %6.1f  max %6.1f ms;  key to result p50 %6.1f  p95 %6.1f  max "
                "%6.1f ms (150 ms wait included); input filled %.0f ms after the result; keys dropped %d, results "
                "unchanged %d\n",
                name, w.p50, w.p95, w.max, p.p50, p.p95, p.max, fillWait, dropped, unchanged);
    std::fflush(stdout);
}

void pasting() {
    Screen s;
    AppBenchSupport::StallProbe probe;
    const QString text = QString::fromStdString(pretty(3'200'000));
    probe.reset();
    QElapsedTimer t;
    t.start();
    s.screen->inputPane()->codeEditor()->binding().set(text);
    s.expectCurrentInputs();
    const bool done = spinUntil([&] { return s.settled(); }, 60000);
    const double toShown = double(t.nsecsElapsed()) / 1e6;
    spinFor(300);
    std::printf("%-28s %9lld bytes  shown after %8.1f ms%s  longest GUI stall %8.1f ms (150 ms wait included)\n",
                "paste 3.2 MB", static_cast<long long>(text.size()), toShown, done ? "" : " (timed out)",
                probe.longest());
    std::fflush(stdout);
}

// A paste through the clipboard, as Ctrl+V in the focused input does: the
// longest GUI stall from the paste until the result shows.
void pastingThroughClipboard(const char* name, std::size_t bytes) {
    Screen s;
    AppBenchSupport::StallProbe probe;
    const QString text = QString::fromStdString(pretty(bytes));
    QGuiApplication::clipboard()->setText(text);
    EditorTextView* view = s.screen->inputPane()->codeEditor()->textView();
    view->setFocus();
    spinFor(50);
    probe.reset();
    QElapsedTimer t;
    t.start();
    view->paste();
    const double handled = double(t.nsecsElapsed()) / 1e6;
    s.expectCurrentInputs();
    const bool done = spinUntil([&] { return s.settled(); }, 60000);
    const double toShown = double(t.nsecsElapsed()) / 1e6;
    spinFor(300);
    std::printf("%-28s %9lld bytes  paste handled in %7.1f ms, shown after %8.1f ms%s  longest GUI stall %8.1f ms\n",
                name, static_cast<long long>(text.size()), handled, toShown, done ? "" : " (timed out)",
                probe.longest());
    std::fflush(stdout);
}

std::string csvTable(std::size_t bytes) {
    std::string text = "id,name,price,shelf,active\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += std::to_string(i) + ",item " + std::to_string(i) + "," + std::to_string(i % 997) + ".25," +
                std::to_string(i % 40) + "," + (i % 3 ? "true" : "false") + "\n";
    return text;
}

std::string yamlRecords(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "- id: " + std::to_string(i) + "\n  name: item " + std::to_string(i) + "\n  price: " +
                std::to_string(i % 997) + ".25\n  tags:\n    - red\n    - small\n  active: " +
                (i % 3 ? "true" : "false") + "\n";
    return text;
}

// Puts the text on the clipboard. On X with PASTE_FROM_XCLIP set, another
// client owns it (xclip, as a paste from another program): the paste then
// reads it over the X selection, in chunks, as a user's paste does.
void offerOnClipboard(const QString& text) {
    if (qEnvironmentVariableIsSet("PASTE_FROM_XCLIP") && QGuiApplication::platformName() == QLatin1String("xcb")) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                               QStringLiteral("-loops"), QStringLiteral("1")});
        if (xclip.waitForStarted(5000)) {
            xclip.write(text.toUtf8());
            xclip.closeWriteChannel();
            // xclip forks to serve the selection once its input is read.
            xclip.waitForFinished(10000);
            spinUntil([&] { return QGuiApplication::clipboard()->ownsClipboard() == false; }, 2000);
            spinFor(200);
            return;
        }
        std::printf("xclip did not start; the clipboard is the bench's own\n");
    }
    QGuiApplication::clipboard()->setText(text);
}

// The screen as the window makes it, the clipboard pasted into its first
// editable input: the longest stall from the paste through the fill and
// the result, over three seconds.
void pastingIntoScreen(Tool tool, const char* name, const std::string& document) {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    const OwnedAppModel owned = makeAppModel(
        AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString())});
    AppModel& model = *owned;
    ToolScreenContext context;
    context.states = &model;
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(tool, context));
    screen->resize(1280, 800);
    screen->show();
    spinFor(300);
    EditorTextView* view = nullptr;
    for (EditorTextView* each : screen->findChildren<EditorTextView*>()) {
        if (each->isVisible() && !each->isReadOnly()) {
            view = each;
            break;
        }
    }
    if (!view) {
        std::printf("%-34s no editable input\n", name);
        return;
    }
    const QString text = QString::fromStdString(document);
    offerOnClipboard(text);
    view->setFocus();
    spinFor(100);
    AppBenchSupport::StallProbe probe;
    probe.reset();
    QElapsedTimer t;
    t.start();
    view->paste();
    const double handled = milliseconds(t.nsecsElapsed());
    spinFor(3000);
    const double stall = probe.longest();
    std::printf("%-34s %9zu bytes  paste handled in %7.1f ms  longest GUI stall %8.1f ms%s\n", name, document.size(),
                handled, stall, ToolInputRegistry::read(model, tool) == text ? "" : " (the input does not hold the paste)");
    std::fflush(stdout);
    screen.reset();
    LiveComputePool::shared().waitForDone();
    waitForBackgroundReleases();
}

void pastingIntoScreens() {
    struct Case {
        Tool tool;
        const char* title;
        std::string (*make)(std::size_t);
    };
    const Case cases[] = {
        {Tool::json, "JSON formatter", pretty},
        {Tool::jsonPatch, "JSON Compare", pretty},
        {Tool::jsonFlatten, "JSON Flatten", pretty},
        {Tool::jsonMerge, "JSON Merge", pretty},
        {Tool::jsonSchema, "JSON Schema Generator", pretty},
        {Tool::jsonSchemaValidate, "JSON Schema Validator", pretty},
        {Tool::jsonStringify, "JSON Stringify", pretty},
        {Tool::jsonLines, "JSON Lines", pretty},
        {Tool::jsonMock, "Mock JSON", pretty},
        {Tool::jsonTypes, "JSON to Types", pretty},
        {Tool::csv, "CSV", csvTable},
        {Tool::yaml, "YAML", yamlRecords},
    };
    // PASTE_SCREENS="JSON Merge,Mock JSON" picks screens by title.
    const QStringList only = qEnvironmentVariable("PASTE_SCREENS").split(u',', Qt::SkipEmptyParts);
    for (const Case& each : cases) {
        if (!only.isEmpty() && !only.contains(QLatin1String(each.title))) continue;
        for (const std::size_t bytes : {1'000'000u, 2'000'000u, 5'000'000u}) {
            const std::string name = std::string(each.title) + ", paste " + std::to_string(bytes / 1'000'000) + " MB";
            pastingIntoScreen(each.tool, name.c_str(), each.make(bytes));
        }
    }
}

// The same pastes into a whole main window, the tool chosen as the sidebar
// chooses it and the clipboard pasted into its first editable input, as
// Ctrl+V does there: the window's own reactions to the new input (the
// toolbar, the title, the history) count too. Each tool's input is emptied
// through its state afterwards, and the window has two quiet seconds before
// the next paste.
void pastingIntoWindow() {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    const OwnedAppModel owned = makeAppModel(
        AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString())});
    AppModel& model = *owned;
    MainWindowSetup setup;
    setup.shared = &model;
    setup.defaults = &defaults;
    auto window = std::make_unique<MainWindow>(setup);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window->show();
    spinFor(500);
    struct Case {
        Tool tool;
        const char* title;
    };
    const Case cases[] = {
        {Tool::json, "JSON formatter"},
        {Tool::jsonPatch, "JSON Compare"},
        {Tool::jsonFlatten, "JSON Flatten"},
        {Tool::jsonMerge, "JSON Merge"},
        {Tool::jsonSchema, "JSON Schema Generator"},
        {Tool::jsonSchemaValidate, "JSON Schema Validator"},
        {Tool::jsonStringify, "JSON Stringify"},
        {Tool::jsonLines, "JSON Lines"},
        {Tool::jsonMock, "Mock JSON"},
    };
    const QStringList only = qEnvironmentVariable("PASTE_SCREENS").split(u',', Qt::SkipEmptyParts);
    for (const Case& each : cases) {
        if (!only.isEmpty() && !only.contains(QLatin1String(each.title))) continue;
        for (const std::size_t bytes : {1'100'000u, 5'000'000u}) {
            window->select(each.tool);
            spinFor(600);
            EditorTextView* view = nullptr;
            if (QWidget* screen = window->detail()->currentScreen()) {
                for (EditorTextView* candidate : screen->findChildren<EditorTextView*>()) {
                    if (candidate->isVisible() && !candidate->isReadOnly()) {
                        view = candidate;
                        break;
                    }
                }
            }
            const std::string name = std::string(each.title) + ", window, paste " +
                                     (bytes < 2'000'000 ? std::string("1.1") : std::to_string(bytes / 1'000'000)) +
                                     " MB";
            if (!view) {
                std::printf("%-40s no editable input\n", name.c_str());
                continue;
            }
            const std::string document = pretty(bytes);
            offerOnClipboard(QString::fromStdString(document));
            view->setFocus();
            spinFor(300);
            AppBenchSupport::StallProbe probe;
            probe.reset();
            QElapsedTimer t;
            t.start();
            view->paste();
            const double handled = milliseconds(t.nsecsElapsed());
            spinFor(3000);
            const double stall = probe.longest();
            std::printf("%-40s %9zu bytes  paste handled in %7.1f ms  longest GUI stall %8.1f ms%s\n", name.c_str(),
                        document.size(), handled, stall,
                        ToolInputRegistry::read(model, each.tool) == QString::fromStdString(document)
                            ? ""
                            : " (the input does not hold the paste)");
            probe.reset();
            ToolInputRegistry::write(model, each.tool, QString());
            spinFor(2000);
            std::printf("%-40s %9s        longest GUI stall once the input is emptied %8.1f ms\n", "", "",
                        probe.longest());
            std::fflush(stdout);
        }
    }
    window.reset();
    LiveComputePool::shared().waitForDone();
    waitForBackgroundReleases();
}

void settingLong(const char* name, const QString& text) {
    LongLineTextView view;
    view.resize(900, 600);
    view.show();
    spinFor(50);
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        // A fresh string each time, as a file read or a binding hands over.
        const QString given = QString(text.constData(), text.size());
        view.setText(QString());
        spinFor(20);
        QElapsedTimer t;
        t.start();
        view.setText(given);
        view.repaint();
        times.push_back(milliseconds(t.nsecsElapsed()));
        spinFor(200);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s %9lld units  GUI time for the text and its first paint: median %6.2f ms, max %6.2f ms\n", name,
                static_cast<long long>(text.size()), times[times.size() / 2], times.back());
    std::fflush(stdout);

    spinFor(500);
    view.setSelection(text.size() / 2, text.size() / 2);
    view.ensureVisible(text.size() / 2);
    std::vector<double> keys;
    for (int key = 0; key < 40; ++key) {
        QElapsedTimer t;
        t.start();
        view.insertText(QStringLiteral("x"));
        view.repaint();
        keys.push_back(milliseconds(t.nsecsElapsed()));
        spinFor(10);
    }
    // The first key copies the text the caller still holds.
    keys.erase(keys.begin());
    std::sort(keys.begin(), keys.end());
    std::printf("%-28s %9s        GUI time per typed key: median %6.2f ms, max %6.2f ms\n", name, "",
                keys[keys.size() / 2], keys.back());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList parts = QCoreApplication::arguments().mid(1);
    const auto wanted = [&](const char* name) { return parts.isEmpty() || parts.contains(QLatin1String(name)); };
    if (wanted("open-nums100k")) opening("100 KB number array", numbers(50'000), 600000);
    if (wanted("open-nums200k")) opening("200 KB number array", numbers(100'000), 600000);
    if (wanted("open-brackets")) opening("200 KB nested brackets", std::string(200'000, '['), 600000);
    if (wanted("open-minified10m")) opening("10 MB minified JSON", minified(10'000'000), 600000);
    if (wanted("open-pretty64m")) opening("64 MB pretty JSON", pretty(64'000'000), 600000);
    if (wanted("open-file64m")) openingFile("64 MB pretty JSON file", pretty(64'000'000), 600000);
    if (wanted("typing")) typing("typing 5 MB (text view)", QString::fromStdString(pretty(5'000'000)), false);
    if (wanted("typing-tree")) typing("typing 5 MB (tree view)", QString::fromStdString(pretty(5'000'000)), true);
    if (wanted("typing-minified10m"))
        typing("typing 10 MB one line", QString::fromStdString(minified(10'000'000)), false);
    if (wanted("typing-tree-minified10m"))
        typing("typing 10 MB one line (tree)", QString::fromStdString(minified(10'000'000)), true);
    if (wanted("typing-pretty64m"))
        typing("typing 63 MB (text view)", QString::fromStdString(pretty(63'000'000)), false);
    if (wanted("paste")) pasting();
    if (wanted("paste-clipboard1m")) pastingThroughClipboard("paste 1.1 MB (clipboard)", 1'100'000);
    if (wanted("paste-clipboard5m")) pastingThroughClipboard("paste 5 MB (clipboard)", 5'000'000);
    if (wanted("paste-screens")) pastingIntoScreens();
    if (wanted("paste-window")) pastingIntoWindow();
    if (wanted("set-long10m")) {
        settingLong("long-line view, one line", QString::fromStdString(minified(10'000'000)));
        settingLong("long-line view, many lines",
                    QStringLiteral("\"ab\",\n").repeated(1'666'667) + QString(LongLineTextView::longLineLimit + 1, u'7'));
    }
    return 0;
}
