// The memory a CSV screen holds for a large table, and what it gives back
// once its input is cleared: CSV Statistics over a 63.9 MB table of 20
// columns, the process's resident set after the table is shown and again
// after the input is emptied and the screen has had three seconds of quiet.
// The input is emptied through the state, or with "keys" on the command
// line as the user does it: Ctrl+A, then Backspace in the focused input.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QThread>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/App/AppBenchSupport.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;

double residentMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return -1;
    return double(fields[1].toLongLong()) * double(getpagesize()) / (1024.0 * 1024.0);
}

using AppBenchSupport::spinFor;

QString table(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 256);
    for (int c = 0; c < 20; ++c) text += (c ? ",col" : "col") + std::to_string(c);
    text += '\n';
    for (int r = 0; text.size() < bytes - 200; ++r) {
        for (int c = 0; c < 20; ++c) {
            if (c) text += ',';
            text += std::to_string(r * 7 + c * 13);
        }
        text += '\n';
    }
    return QString::fromStdString(text);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double start = residentMB();
    PackStates states;
    std::unique_ptr<QWidget> screen(ToolRouter::makePackScreen(Tool::csvStats, states));
    screen->resize(1280, 800);
    screen->show();
    spinFor(200);
    {
        QString input = table(63'900'000);
        states.state(Tool::csvStats).setInput(input);
    }
    spinFor(8000);
    const double shown = residentMB();
    const bool keys = QCoreApplication::arguments().contains(QStringLiteral("keys"));
    double backspaceMs = 0;
    if (keys) {
        EditorTextView* view = nullptr;
        for (EditorTextView* each : screen->findChildren<EditorTextView*>()) {
            if (each->isVisible() && !each->isReadOnly()) {
                view = each;
                break;
            }
        }
        if (!view) {
            std::printf("CSV Statistics: no editable input\n");
            return 1;
        }
        view->setFocus();
        spinFor(100);
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent down(QEvent::KeyPress, key, modifiers);
            QCoreApplication::sendEvent(view, &down);
            QKeyEvent up(QEvent::KeyRelease, key, modifiers);
            QCoreApplication::sendEvent(view, &up);
        };
        press(Qt::Key_A, Qt::ControlModifier);
        QElapsedTimer t;
        t.start();
        press(Qt::Key_Backspace, Qt::NoModifier);
        backspaceMs = double(t.nsecsElapsed()) / 1e6;
        if (!states.state(Tool::csvStats).input().isEmpty()) std::printf("CSV Statistics: the keys left input\n");
    } else {
        states.state(Tool::csvStats).setInput(QString());
    }
    AppBenchSupport::StallProbe probe;
    probe.reset();
    spinFor(3000);
    const double stall = probe.longest();
    const double cleared = residentMB();
    std::printf("CSV Statistics, 63.9 MB: resident %6.0f MB at start, %6.0f MB with the table shown, %6.0f MB 3 s "
                "after the input is cleared%s (longest GUI stall in those 3 s %.1f ms)\n",
                start, shown, cleared, keys ? " with Ctrl+A, Backspace" : "", stall);
    if (keys) std::printf("  the Backspace took the GUI thread %.1f ms\n", backspaceMs);
    screen.reset();
    LiveComputePool::shared().waitForDone();
    return 0;
}
