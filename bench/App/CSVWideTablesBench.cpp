// The CSV pack screens under a table far wider than any screen shows: one
// header line of 23,457 columns (about 200 KB, as a pasted wide export is)
// and one of 50,000. For each screen, the longest stretch the GUI thread
// did not get back to its event loop (a 1 ms timer's gaps) while the table
// is given and shown, and while one typed character at its end is taken in
// (the text given again with the character, as a paste over it is), and a
// key pressed in the input editor at the end of the header line, as a user
// types it (it renames the last column, which every column control and
// CSV Columns' list follow); then, as a user goes on, Sort and filter's
// "add filter" and "add sort" (each row lists every column), and the open
// of the first box listing the columns. A warm-up table goes through the first screen
// before any is measured, so the process's first paint and parse are not
// counted against it.
//
// Run with QT_QPA_PLATFORM=offscreen; names on the command line pick screens
// by their tool's raw value (all when none is given).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellStyle.h"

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
    {
        // The input editor is the one that holds the text.
        const CodeEditor* input = nullptr;
        for (const CodeEditor* editor : screen->findChildren<CodeEditor*>())
            if (!input && editor->isVisibleTo(screen.get())) input = editor;
        EditorTextView* view = nullptr;
        if (input) view = input->longLineView() && input->longLineView()->isVisibleTo(screen.get())
                              ? static_cast<EditorTextView*>(input->longLineView())
                              : input->textView();
        if (!view || view->isFilling()) {
            std::printf("%-16s %-22s no input editor to type in\n", std::string(rawValue(tool)).c_str(), label);
        } else {
            // At the end of the header line, so the last column is renamed
            // and the list reconciled with the new header.
            const qsizetype end = states.state(tool).input().indexOf(u'\n');
            view->setFocus();
            probe.reset();
            if (auto* longView = qobject_cast<LongLineTextView*>(view)) {
                longView->setSelection(end, end);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
                QCoreApplication::sendEvent(view, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
                QCoreApplication::sendEvent(view, &release);
            } else {
                QTextCursor cursor(view->document());
                cursor.setPosition(static_cast<int>(end));
                cursor.insertText(QStringLiteral("y"));
            }
            spinFor(2500);
            const bool taken = states.state(tool).input().endsWith(QStringLiteral("y\nx"));
            std::printf("%-16s %-22s longest GUI stall: a key pressed in the editor %8.1f ms%s\n",
                        std::string(rawValue(tool)).c_str(), label, probe.longest(), taken ? "" : " (not taken in)");
            std::fflush(stdout);
        }
    }
    const std::string name(rawValue(tool));
    auto* sortFilter = qobject_cast<CSVSortFilterToolView*>(screen.get());
    if (!sortFilter) sortFilter = screen->findChild<CSVSortFilterToolView*>();
    if (sortFilter) {
        for (auto [button, what] : {std::pair{sortFilter->addFilterButton(), "a filter added"},
                                    std::pair{sortFilter->addSortButton(), "a sort added"}}) {
            probe.reset();
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            spinFor(1000);
            std::printf("%-16s %-22s longest GUI stall: %-28s %8.1f ms\n", name.c_str(), label, what, probe.longest());
        }
    }
    for (QComboBox* box : screen->findChildren<QComboBox*>()) {
        if (box->count() >= 1000 || box->count() < 2 || !box->isVisibleTo(screen.get())) continue;
        probe.reset();
        QMetaObject::invokeMethod(box, &QComboBox::showPopup, Qt::QueuedConnection);
        spinFor(500);
        std::printf("%-16s %-22s longest GUI stall: %-28s %8.1f ms\n", name.c_str(), label, "a small box opened", probe.longest());
        box->hidePopup();
        break;
    }
    for (QComboBox* box : screen->findChildren<QComboBox*>()) {
        if (box->count() < 1000 || !box->isVisibleTo(screen.get())) continue;
        probe.reset();
        QMetaObject::invokeMethod(box, &QComboBox::showPopup, Qt::QueuedConnection);
        spinFor(500);
        const double opened = probe.longest();
        const bool shown = box->view()->isVisible();
        box->hidePopup();
        std::printf("%-16s %-22s longest GUI stall: %-28s %8.1f ms%s\n", name.c_str(), label,
                    "a column box opened", opened, shown ? "" : " (not shown)");
        break;
    }
    std::fflush(stdout);
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application's own style, as the screens are shown in it.
    vantrell::VantrellStyle::install();
    std::vector<std::string> wanted(argv + 1, argv + argc);
    const Tool tools[] = {Tool::csvDedupe, Tool::csvPivot,   Tool::csvMerge, Tool::csvSortFilter, Tool::csvValidate,
                          Tool::csvColumns, Tool::csvSplit, Tool::csvToSQL, Tool::csvStats};
    {
        // Warm-up: fonts, the editors' first layout, the pool's threads.
        PackStates states;
        std::unique_ptr<QWidget> screen(ToolRouter::makePackScreen(Tool::csvDedupe, states));
        screen->resize(1280, 800);
        screen->show();
        states.state(Tool::csvDedupe).setInput(QStringLiteral("a,b\n1,2\n"));
        spinFor(500);
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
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
