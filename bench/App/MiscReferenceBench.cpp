// The Misc pack's reference screens (the ASCII table and Unicode browser,
// .gitignore files and licence texts), measured as the user meets them
// (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in the Unicode search until its result is in the grid and
//   drawn, with the GUI thread's own share as a counter;
// - the Private Use Area's 4,096 cells arriving in the grid and drawn;
// - a .gitignore template ticked or unticked until the screen is drawn;
// - the licence switched to GPL-3.0 until its text is drawn;
// - a switch of a main window to each screen until its first frame is
//   drawn (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QListView>

#include <chrono>
#include <memory>

#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/MiscPack/MiscASCIITableView.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreView.h"
#include "Tinkerdesk/MiscPack/MiscLicenseGenView.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

struct UnicodeScreen {
    AppBenchSupport::ScratchSettings store;
    MiscASCIIState ui;
    std::unique_ptr<MiscASCIITableView> view;

    UnicodeScreen() {
        store.defaults.setValue(MiscPackKeys::asciiTableMode, QStringLiteral("Unicode"));
        view = std::make_unique<MiscASCIITableView>(ui, store.defaults);
        view->resize(900, 640);
        view->show();
        settle();
    }
    // Until the newest run has delivered.
    bool settle() {
        const bool done = AppBenchSupport::spinUntil([this] { return !view->runner().task().isPending(); },
                                                     std::chrono::seconds(10));
        QCoreApplication::processEvents();
        return done;
    }
};

void BM_UnicodeSearchKeystroke(benchmark::State& bench) {
    UnicodeScreen s;
    QueryField* field = s.view->queryField();
    field->setFocus();
    double gui = 0;
    for (auto _ : bench) {
        s.ui.setQuery(QStringLiteral("arro"));
        field->end(false);
        s.settle();
        s.view->repaint();
        const auto start = Clock::now();
        AppBenchSupport::typeKey(field, Qt::Key_W, QStringLiteral("w"));
        s.view->repaint();
        gui += AppBenchSupport::msSince(start);
        const bool delivered = s.settle();
        s.view->grid()->viewport()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // The result lands on the GUI thread too.
        if (!delivered || s.ui.characters().empty() || !s.view->runner().key() ||
            s.view->runner().key()->query != QStringLiteral("arrow"))
            bench.SkipWithError("the search did not reach the grid");
    }
    bench.counters["gui_ms"] = benchmark::Counter(gui / static_cast<double>(bench.iterations()));
}

void BM_PrivateUseAreaPaint(benchmark::State& bench) {
    UnicodeScreen s;
    UnicodeBlockInfo area;
    for (const UnicodeBlockInfo& block : ASCIITable::blocks())
        if (block.name.find("Private Use") != std::string_view::npos) area = block;
    const std::vector<UnicodeCharRow> cells = ASCIITable::characters(area, 4096);
    if (cells.size() != 4096) bench.SkipWithError("the Private Use Area does not give 4,096 cells");
    s.ui.chooseBlock(area);
    s.settle();
    for (auto _ : bench) {
        s.ui.setCharacters({});
        QCoreApplication::processEvents();
        s.view->repaint();
        const auto start = Clock::now();
        s.ui.setCharacters(cells);
        s.view->grid()->doItemsLayout();
        s.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

void BM_GitignoreToggle(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, store.defaults);
    view.resize(900, 640);
    view.show();
    QCoreApplication::processEvents();
    bool on = true;
    for (auto _ : bench) {
        const QModelIndex index = view.templateModel()->indexOf(QStringLiteral("node"));
        const auto start = Clock::now();
        view.templateModel()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        on = !on;
    }
}

void BM_LicenseSwitchToGPL3(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings store;
    MiscLicenseState ui;
    MiscLicenseGenView view(ui, store.defaults, QStringLiteral("Ada Lovelace"), 2026);
    view.resize(900, 640);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        view.setKind(LicenseKind::mit);
        view.repaint();
        const auto start = Clock::now();
        view.setKind(LicenseKind::gpl3);
        view.repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (view.shownText().size() < 20000)  // the full GPL is some 35 KB
            bench.SkipWithError("the GPL text is not shown");
    }
}

void switchFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, target);
}

void BM_ASCIITableScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::asciiTable); }
void BM_GitignoreScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::gitignore); }
void BM_LicenseScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::licenseGen); }

BENCHMARK(BM_UnicodeSearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PrivateUseAreaPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GitignoreToggle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_LicenseSwitchToGPL3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ASCIITableScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_GitignoreScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_LicenseScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
