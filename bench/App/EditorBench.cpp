// The code editor as the user meets it, on the offscreen platform:
//   1. typing into a 2 MB JSON document set to JSON colouring (above the
//      colouring limit, so shown plain) and into a 390,000-unit one that is
//      coloured on the pool: each keystroke until the editor has repainted;
//   2. opening a 50 MB text file: reading and decoding it, putting it into an
//      editor and painting the editor for the first time, then the rest of
//      the progressive fill: when it completes, the longest stretch the GUI
//      thread was busy meanwhile, and page scrolls made during it;
//   3. scrolling a 400,000-unit JSON document (the longest that is coloured)
//      a page at a time, each step repainted.
// Prints median, 90th percentile and maximum wall-clock times.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorHighlighter.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "TinkerdeskKit/Files/FileLoader.h"

namespace {

using namespace tinkerdesk;

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

struct Figures {
    double median = 0, p90 = 0, max = 0;
};

Figures figures(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::min(samples.size() - 1, std::size_t(q * double(samples.size())))]; };
    return {at(0.5), at(0.9), samples.back()};
}

void print(const char* name, const std::vector<double>& samples) {
    const Figures f = figures(samples);
    std::printf("%-44s n=%-4zu median %7.2f ms   p90 %7.2f ms   max %7.2f ms\n", name, samples.size(), f.median,
                f.p90, f.max);
}

// Runs the event loop for the given time; returns the longest single
// stretch the GUI thread was busy in it.
double spin(int ms) {
    QElapsedTimer total;
    total.start();
    double longest = 0;
    while (total.elapsed() < ms) {
        QElapsedTimer once;
        once.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, milliseconds(once));
        QThread::msleep(1);
    }
    return longest;
}

QString json(qsizetype minimumUnits) {
    std::string text = "[\n";
    for (int i = 0; qsizetype(text.size()) < minimumUnits; ++i)
        text += R"(  {"id": )" + std::to_string(i) + R"(, "name": "item )" + std::to_string(i) +
                R"(", "price": )" + std::to_string(i % 997) + R"(.25, "tags": ["red", "small"], "active": )" +
                (i % 3 ? "true" : "false") + "},\n";
    text += "  null\n]\n";
    return QString::fromStdString(text);
}

void waitForColours(CodeEditor& editor) {
    while (editor.stylingPending() || editor.highlighter()->slicing()) spin(20);
}

void typing(qsizetype units, const QString& name) {
    QString text = json(units);
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    config.lineNumbers = true;
    CodeEditor editor({[&] { return text; }, [&](const QString& value) { text = value; }}, config);
    editor.resize(900, 700);
    editor.show();
    spin(200);
    waitForColours(editor);

    EditorTextView* view = editor.textView();
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(int(view->document()->characterCount() / 2));
    view->setTextCursor(cursor);
    view->setFocus();

    std::vector<double> keystrokes;
    double stall = 0;
    for (int i = 0; i < 240; ++i) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(view, &release);
        view->viewport()->repaint();
        if (LineNumberRuler* ruler = view->lineNumberRuler()) ruler->repaint();
        keystrokes.push_back(milliseconds(timer));
        // A typist's pace, with a pause now and then that lets the colours
        // of the new text arrive while the typing goes on.
        stall = std::max(stall, spin(i % 40 == 39 && i != 239 ? 600 : 40));
    }
    print(qPrintable(name + QStringLiteral(": keystroke to repaint")), keystrokes);
    QElapsedTimer last;
    last.start();
    waitForColours(editor);
    std::printf("%-44s %7.2f ms (150 ms quiet period included)\n",
                qPrintable(name + QStringLiteral(": colours after the last key")), milliseconds(last));
    std::printf("%-44s %7.2f ms\n", qPrintable(name + QStringLiteral(": longest GUI-thread stretch")), stall);
}

void opening() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.log"));
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        std::string line;
        for (std::int64_t written = 0, i = 0; written < 50'000'000; ++i) {
            line = "2026-12-19T10:40:" + std::to_string(i % 60) + "Z INFO request " + std::to_string(i) +
                   " served in " + std::to_string(i % 250) + " ms from cache node " + std::to_string(i % 17) + "\n";
            out << line;
            written += std::int64_t(line.size());
        }
    }
    std::vector<double> reads, inserts, paints, totals, fills, stretches, scrolls;
    for (int round = 0; round < 3; ++round) {
        QString text;
        CodeEditorConfig config;
        config.lineNumbers = true;
        CodeEditor editor({[&] { return text; }, [&](const QString& value) { text = value; }}, config);
        editor.resize(900, 700);
        editor.show();
        spin(100);

        QElapsedTimer total;
        total.start();
        auto opening = FileLoader::open(path.toStdString(), FileImport::maximumBytes, FileImport::maximumBytes);
        if (!opening) return;
        auto data = opening->read();
        if (!data) return;
        LoadedFile file = FileLoader::loaded(std::move(*data), path.toStdString());
        const auto* content = std::get_if<FileImport::TextContent>(&file.content);
        if (!content) return;
        const QString decoded = QString::fromStdString(content->text);
        reads.push_back(milliseconds(total));

        EditorTextView* view = editor.textView();
        QElapsedTimer step;
        step.start();
        view->replaceAllText(decoded);
        inserts.push_back(milliseconds(step));
        step.restart();
        view->viewport()->repaint();
        view->lineNumberRuler()->repaint();
        paints.push_back(milliseconds(step));
        totals.push_back(milliseconds(total));

        // The rest fills from the event loop; every stretch of it is timed,
        // and every 50 ms the user scrolls a page, each repainted at once.
        double longest = 0;
        QElapsedTimer sinceScroll;
        sinceScroll.start();
        while (view->isFilling()) {
            QElapsedTimer once;
            once.start();
            QCoreApplication::processEvents();
            longest = std::max(longest, milliseconds(once));
            if (sinceScroll.elapsed() >= 50) {
                sinceScroll.restart();
                QElapsedTimer frame;
                frame.start();
                QScrollBar* bar = view->verticalScrollBar();
                bar->setValue(bar->value() + bar->pageStep());
                view->viewport()->repaint();
                view->lineNumberRuler()->repaint();
                scrolls.push_back(milliseconds(frame));
            }
        }
        fills.push_back(milliseconds(total));
        stretches.push_back(longest);
        if (text.size() != decoded.size()) std::printf("the binding did not get the whole text\n");
    }
    // The largest text that still goes in at once (and stays one undoable
    // step): what a replacement just below the progressive fill costs.
    std::vector<double> atLimit;
    for (int round = 0; round < 3; ++round) {
        QString text;
        CodeEditor editor({[&] { return text; }, [&](const QString& value) { text = value; }}, CodeEditorConfig{});
        editor.resize(900, 700);
        editor.show();
        spin(50);
        const QString line = QStringLiteral("2026-12-19T10:40:00Z INFO request served in 12 ms\n");
        QString limit = line.repeated(EditorTextView::progressiveLimit / line.size());
        limit += QString(EditorTextView::progressiveLimit - limit.size(), u'x');
        QElapsedTimer step;
        step.start();
        editor.textView()->replaceAllText(limit);
        editor.textView()->viewport()->repaint();
        atLimit.push_back(milliseconds(step));
    }
    print("50 MB file: read and decode", reads);
    print("50 MB file: replaceAllText (first slice)", inserts);
    print("50 MB file: first paint", paints);
    print("50 MB file: open to first paint", totals);
    print("50 MB file: open to fill complete", fills);
    print("50 MB file: longest GUI stretch in the fill", stretches);
    print("50 MB file: page scroll frame in the fill", scrolls);
    print("8,000,000 units at once: replace and paint", atLimit);
}

void scrolling(SyntaxLanguage language, const char* name) {
    QString text = json(399'000);
    CodeEditorConfig config;
    config.language = language;
    config.lineNumbers = true;
    CodeEditor editor({[&] { return text; }, [&](const QString& value) { text = value; }}, config);
    editor.resize(900, 700);
    editor.show();
    spin(200);
    waitForColours(editor);
    EditorTextView* view = editor.textView();
    QScrollBar* bar = view->verticalScrollBar();
    std::vector<double> frames, rulers;
    for (int pass = 0; pass < 2; ++pass) {
        bar->setValue(bar->minimum());
        spin(20);
        while (bar->value() < bar->maximum()) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep());
            view->viewport()->repaint();
            QElapsedTimer ruler;
            ruler.start();
            view->lineNumberRuler()->repaint();
            rulers.push_back(milliseconds(ruler));
            frames.push_back(milliseconds(timer));
            QCoreApplication::processEvents();
        }
    }
    print(name, frames);
    print("  of which the ruler", rulers);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Names given on the command line pick parts: typing, opening, scrolling.
    const QStringList parts = QCoreApplication::arguments().mid(1);
    const auto wanted = [&](const QString& name) { return parts.isEmpty() || parts.contains(name); };
    if (wanted(QStringLiteral("typing"))) {
        // 2 MB is above the colouring limit (shown plain); 390,000 units is
        // the largest kind that is coloured, on the pool after each pause.
        typing(2'000'000, QStringLiteral("2 MB JSON"));
        typing(390'000, QStringLiteral("390,000-unit JSON"));
    }
    if (wanted(QStringLiteral("opening"))) opening();
    if (wanted(QStringLiteral("scrolling"))) {
        scrolling(SyntaxLanguage::json, "400,000-unit JSON: page scroll frame");
        scrolling(SyntaxLanguage::plain, "400,000-unit plain text: page scroll frame");
    }
    return 0;
}
