// The CSV pack screens under a table far wider than any screen shows: one
// header line of 23,457 columns (about 200 KB, as a pasted wide export is)
// and one of 50,000. For each screen, the longest stretch the GUI thread
// did not get back to its event loop (a 1 ms timer's gaps) while the table
// is given and shown, and while one typed character at its end is taken in.
//
// Run with QT_QPA_PLATFORM=offscreen; names on the command line pick screens
// by their tool's raw value (all when none is given).

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;

using AppBenchSupport::spinFor;

QString wideHeader(int columns) {
    QString text;
    for (int c = 0; c < columns; ++c) {
        if (c) text += u',';
        text += QStringLiteral("col%1").arg(c);
    }
    return text + u'\n';
}

void measure(Tool tool, const char* label, const QString& text) {
    PackStates states;
    std::unique_ptr<QWidget> screen(ToolRouter::makePackScreen(tool, states));
    if (!screen) return;
    screen->resize(1280, 800);
    screen->show();
    spinFor(200);
    AppBenchSupport::StallProbe probe;
    probe.reset();
    states.state(tool).setInput(text);
    spinFor(2500);
    const double given = probe.longest();
    probe.reset();
    states.state(tool).setInput(text + u'x');
    spinFor(2500);
    const double typed = probe.longest();
    std::printf("%-16s %-22s longest GUI stall: table given %8.1f ms, a character typed %8.1f ms\n",
                std::string(rawValue(tool)).c_str(), label, given, typed);
    std::fflush(stdout);
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> wanted(argv + 1, argv + argc);
    const Tool tools[] = {Tool::csvDedupe, Tool::csvPivot,   Tool::csvMerge, Tool::csvSortFilter, Tool::csvValidate,
                          Tool::csvColumns, Tool::csvSplit, Tool::csvToSQL, Tool::csvStats};
    const QString header23k = wideHeader(23'457);
    const QString header50k = wideHeader(50'000);
    for (const Tool tool : tools) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), std::string(rawValue(tool))) == wanted.end())
            continue;
        measure(tool, "1 x 23,457 columns", header23k);
        measure(tool, "1 x 50,000 columns", header50k);
    }
    return 0;
}
