// The sidebar's tool list drawn again whole, as a tool switch that scrolls it
// by more than a page draws it (wall-clock, GUI thread; run with
// QT_QPA_PLATFORM=offscreen): the rows of a 260 x 1000 list, each an icon
// and a cut title, one of them selected. The figure is per list drawn; the
// counter rows_per_draw says how many rows each draw took.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QImage>
#include <QPainter>
#include <QTreeView>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "Tinkerdesk/Shell/Sidebar.h"

namespace {

using namespace tinkerdesk;

void BM_SidebarWholeListDraw(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    sidebarLayoutOf(scratch.model).setLayout(SidebarLayout::defaultLayout());
    WindowRoute route;
    Sidebar sidebar(scratch.model, route, scratch.defaults);
    sidebar.resize(260, 1000);
    sidebar.show();
    QCoreApplication::sendPostedEvents();
    route.setSelection(Tool::base64);
    QWidget* viewport = sidebar.list()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    // The first draw cuts the titles, as the list's first frame does.
    viewport->render(&image);
    const int rowsBefore = sidebar.rowsPainted();
    int draws = 0;
    for (auto _ : bench) {
        QElapsedTimer timer;
        timer.start();
        viewport->render(&image);
        bench.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        ++draws;
    }
    bench.counters["rows_per_draw"] = draws ? double(sidebar.rowsPainted() - rowsBefore) / draws : 0;
}

}  // namespace

BENCHMARK(BM_SidebarWholeListDraw)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
