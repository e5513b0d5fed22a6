// The editors' find bar on large documents, on the offscreen platform: a
// read-only output editor holding a pretty-printed JSON document of 20 MB
// and of 64 MB, the find bar opened on it and a query typed one key at a
// time with a pause of 150 ms after each key, as a user types. For every
// keystroke: the GUI thread's time to handle the key, the longest stretch
// the GUI thread was busy until the counter showed the new count, and the
// time until then. Then the time of stepping to the next match and of
// going round from the first match to the last one.
// Prints median, 90th percentile and maximum wall-clock times.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace {

using namespace tinkerdesk;

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

void print(const char* name, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, std::size_t(q * double(samples.size())))]; };
    std::printf("%-52s n=%-3zu median %8.2f ms   p90 %8.2f ms   max %8.2f ms\n", name, samples.size(), at(0.5),
                at(0.9), samples.back());
}

// Runs the event loop until done() or the time is up; returns the longest
// single stretch the GUI thread was busy.
template <typename Done>
double spinUntil(Done done, int ms) {
    QElapsedTimer total;
    total.start();
    double longest = 0;
    while (total.elapsed() < ms && !done()) {
        QElapsedTimer once;
        once.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, milliseconds(once));
        QThread::usleep(200);
    }
    return longest;
}

QString prettyJSON(qsizetype minimumUnits) {
    std::string text = "[\n";
    for (int i = 0; qsizetype(text.size()) < minimumUnits; ++i)
        text += "  {\n    \"id\": " + std::to_string(i) + ",\n    \"name\": \"item " + std::to_string(i) +
                "\",\n    \"tags\": [\n      \"red\",\n      \"small\"\n    ],\n    \"note\": \"lorem ipsum dolor\"\n  },\n";
    text += "  {}\n]\n";
    return QString::fromStdString(text);
}

void run(qsizetype units, const char* label) {
    QString text = prettyJSON(units);
    CodeEditorConfig config;
    config.isEditable = false;
    CodeEditor editor(TextBinding{[&text] { return text; }, {}}, config);
    editor.resize(800, 600);
    editor.show();
    spinUntil([&] { return !editor.textView()->isFilling(); }, 120000);
    spinUntil([] { return false; }, 300);

    QElapsedTimer timer;
    timer.start();
    EditorFindBar* bar = editor.openFindBar();
    const double opening = milliseconds(timer);

    std::vector<double> keys, stalls, results;
    const QString query = QStringLiteral("Item 1234");
    for (QChar c : query) {
        timer.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(bar->field(), &press);
        keys.push_back(milliseconds(timer));
        double stall = spinUntil([&] { return !bar->isSearching(); }, 60000);
        results.push_back(milliseconds(timer));
        stall = std::max(stall, spinUntil([] { return false; }, 150));
        stalls.push_back(stall);
    }
    timer.restart();
    bar->findNext();
    const double next = milliseconds(timer);
    bar->setQuery(QStringLiteral("lorem"));
    spinUntil([&] { return !bar->isSearching(); }, 60000);
    QTextCursor start = editor.textView()->textCursor();
    start.setPosition(0);
    editor.textView()->setTextCursor(start);
    bar->findNext();
    timer.restart();
    bar->findPrevious();
    const double roundToLast = milliseconds(timer);

    std::printf("%s: %lld units, %s\n", label, static_cast<long long>(text.size()),
                bar->status().toUtf8().constData());
    std::printf("%-52s %8.2f ms\n", "  opening the bar (first snapshot)", opening);
    print("  keystroke: GUI thread handling the key", keys);
    print("  keystroke: longest GUI stall until the count", stalls);
    print("  keystroke: until the count is shown", results);
    std::printf("%-52s %8.2f ms\n", "  next match", next);
    std::printf("%-52s %8.2f ms\n", "  previous from the first match (to the last)", roundToLast);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    run(20'000'000, "20 MB pretty JSON, read-only output");
    run(64'000'000, "64 MB pretty JSON, read-only output");
    return 0;
}
