// The previewer's code view over the longest code it shows: a 5,000,000-byte
// JSON file of records built as the previewer builds it (pretty text cut at
// its display limit of 1,500,000 UTF-16 units, every token coloured), in the
// preview's window size on the offscreen platform. Goal: at most 16 ms a
// frame for each of
//   PreviewCodeScrollPage: a page down sent as the key, then painted;
//   PreviewCodeFindNext:   the find bar's next match, scrolled to and painted.
// The matches' first search is timed once, outside the frames, and reported
// as the counter "first_search_ms" of the find benchmark; "max_frame_ms" is
// each one's longest frame.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/App/AppBenchSupport.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::msSince;

// The code view as the previewer's window holds it, its text indexed.
struct ShownCode {
    std::unique_ptr<CodeTextView> view;
    qsizetype units = 0;

    ShownCode() {
        const std::string file = AppBenchSupport::jsonRecords(5'000'000);
        const QuickLookPreviewResult built = QuickLookPreview::build(
            bytesOf(file), static_cast<std::int64_t>(file.size()), QuickLookFileKind::json, std::chrono::system_clock::now());
        const auto* code = std::get_if<QuickLookCode>(&built.body);
        if (!code) return;
        const HighlightedCode highlighted = highlightedCode(*code);
        units = highlighted.text.size();
        view = std::make_unique<CodeTextView>(highlighted, QStringLiteral("JSON"));
        view->resize(760, 520);
        view->show();
        AppBenchSupport::spinUntil([&] { return !view->textView()->publishing(); }, std::chrono::seconds(60));
        AppBenchSupport::spinFor(100);
    }
    bool ready() const { return view && !view->textView()->publishing() && units > 1'000'000; }
};

ShownCode& shownCode() {
    static ShownCode code;
    return code;
}

void paint(CodeRunsView* view) {
    QCoreApplication::processEvents();
    view->viewport()->repaint();
}

void BM_PreviewCodeScrollPage(benchmark::State& state) {
    ShownCode& code = shownCode();
    if (!code.ready()) {
        state.SkipWithError("the preview's code was not shown");
        return;
    }
    CodeRunsView* view = code.view->textView();
    QScrollBar* bar = view->verticalScrollBar();
    view->setFocus();
    bar->setValue(0);
    paint(view);
    int pages = 0;
    double longest = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            view->setSelection(0, 0);
            bar->setValue(0);
            paint(view);
        }
        const int before = bar->value();
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &release);
        paint(view);
        const double frame = msSince(start);
        state.SetIterationTime(frame / 1000.0);
        longest = std::max(longest, frame);
        if (bar->value() == before) {
            state.SkipWithError("a page down did not scroll");
            break;
        }
        ++pages;
    }
    state.counters["units"] = static_cast<double>(code.units);
    state.counters["rows"] = static_cast<double>(view->rowCount());
    state.counters["pages"] = pages;
    state.counters["max_frame_ms"] = longest;
}

void BM_PreviewCodeFindNext(benchmark::State& state) {
    ShownCode& code = shownCode();
    if (!code.ready()) {
        state.SkipWithError("the preview's code was not shown");
        return;
    }
    CodeRunsView* view = code.view->textView();
    EditorFindBar* bar = code.view->findBar();
    view->verticalScrollBar()->setValue(0);
    view->setSelection(0, 0);
    bar->open();
    const auto searchStart = std::chrono::steady_clock::now();
    // The ids ending in 99: a match every hundred records, so every step
    // scrolls (the last one back to the top).
    bar->setQuery(QStringLiteral("99,"));
    AppBenchSupport::spinUntil([&] { return !bar->isSearching(); }, std::chrono::seconds(60));
    const double firstSearch = msSince(searchStart);
    if (bar->matches().size() < 50) {
        state.SkipWithError("the query found too few matches");
        return;
    }
    paint(view);
    double longest = 0;
    for (auto _ : state) {
        const auto before = bar->currentMatch();
        const int scrolled = view->verticalScrollBar()->value();
        const auto start = std::chrono::steady_clock::now();
        bar->findNext();
        paint(view);
        const double frame = msSince(start);
        state.SetIterationTime(frame / 1000.0);
        longest = std::max(longest, frame);
        if (bar->currentMatch() == before || view->verticalScrollBar()->value() == scrolled) {
            state.SkipWithError("the next match was not selected and scrolled to");
            break;
        }
    }
    state.counters["units"] = static_cast<double>(code.units);
    state.counters["matches"] = static_cast<double>(bar->matches().size());
    state.counters["first_search_ms"] = firstSearch;
    state.counters["max_frame_ms"] = longest;
    bar->close();
}

}  // namespace

BENCHMARK(BM_PreviewCodeScrollPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PreviewCodeFindNext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
