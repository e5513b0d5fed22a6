// The output panes' own text view: its line index, the rows it lays a text
// out in (words kept whole, as the editors wrap them), publishing a long text from a worker thread (a superseded one never
// shows), selection, copying, line numbers and the find target; and the tab
// stops of the editable view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../../HeapInUse.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

TEST(OutputLineIndex, FindsLineStartsEndsAndTheLongestLine) {
    struct Case {
        const char* text;
        std::vector<qsizetype> starts;
        qsizetype longest;
        // The end of the last line.
        qsizetype lastEnd;
    };
    const Case cases[] = {
        {"", {0}, 0, 0},
        {"abc", {0}, 3, 3},
        {"a\nbcd\n", {0, 2, 6}, 3, 6},
        // A carriage return before the line feed is not part of the line.
        {"ab\r\ncd", {0, 4}, 3, 6},
        {"\n\n", {0, 1, 2}, 0, 2},
    };
    for (const Case& c : cases) {
        const OutputLineIndex index = OutputLineIndex::of(QString::fromUtf8(c.text), 7);
        EXPECT_EQ(index.starts, c.starts) << c.text;
        EXPECT_EQ(index.longest, c.longest) << c.text;
        EXPECT_EQ(index.lineEnd(index.lineCount() - 1), c.lastEnd) << c.text;
        EXPECT_EQ(index.generation, 7u);
    }
    const OutputLineIndex crlf = OutputLineIndex::of(QStringLiteral("ab\r\ncd"), 0);
    EXPECT_EQ(crlf.lineEnd(0), 2);
    EXPECT_EQ(crlf.lineAt(3), 0);
    EXPECT_EQ(crlf.lineAt(4), 1);
}

struct ShownView {
    OutputTextView view;
    ShownView(int width = 400, int height = 300) {
        view.resize(width, height);
        view.show();
        view.setWrapsLines(true);
    }
    void show(const QString& text) {
        view.setText(text);
        QTRY_VERIFY(!view.publishing());
    }
};

TEST(OutputTextView, ALongTextIsIndexedOffTheGUIThreadAndOnlyTheNewestShows) {
    ShownView shown;
    shown.show(QStringLiteral("first\nsecond"));
    QSignalSpy published(&shown.view, &OutputTextView::published);
    const QString older = QString(OutputTextView::syncIndexLimit + 10, u'a');
    const QString newer = QStringLiteral("x\n").repeated(OutputTextView::syncIndexLimit);
    shown.view.setText(older);
    shown.view.setText(newer);
    // Until its index is in, the previous text stays on screen.
    EXPECT_TRUE(shown.view.publishing());
    EXPECT_EQ(shown.view.shown().text, QStringLiteral("first\nsecond"));
    EXPECT_EQ(shown.view.toPlainText(), newer);
    QTRY_VERIFY(!shown.view.publishing());
    EXPECT_EQ(shown.view.shown().text, newer);
    EXPECT_EQ(shown.view.shown().lineCount(), OutputTextView::syncIndexLimit + 1);
    processEventsFor(50);  // time for a second publication to arrive
    EXPECT_EQ(published.count(), 1);
}

TEST(OutputTextView, AShortTextAfterALargeWrappedOneKeepsNothingOfIt) {
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    ShownView shown;
    const QString line = QString(400, u'7').append(u'\n');
    // A few such lines first, and a text long enough to be indexed on a
    // worker: what drawing and indexing them keep for later (glyphs, the
    // worker's arena) is not what is looked for.
    shown.show(line.repeated(10));
    shown.show(QString(OutputTextView::syncIndexLimit + 1, u'x'));
    shown.show(QStringLiteral("x"));
    waitForBackgroundReleases();
    const std::int64_t before = *testing::heapInUse();
    // Lines of many rows each: the view maps its rows, about a megabyte
    // of row starts and breaks.
    shown.show(line.repeated(10000));
    EXPECT_GT(shown.view.rowCount(), 50000);
    shown.show(QStringLiteral("x"));
    waitForBackgroundReleases();
    EXPECT_LT(*testing::heapInUse(), before + 256 * 1024);
}

TEST(OutputTextView, ASupersededLongResultIsFreedOffTheGUIThread) {
    // Its index arrives after a newer text: dropped there, it would free a
    // result of megabytes (the last reference to it) on the GUI thread.
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    struct View : OutputTextView {
        using IndexedTextView::indexPool;
    } view;
    view.resize(400, 300);
    view.show();
    waitForBackgroundReleases();
    // The release thread waits until the GUI thread has dropped the index.
    std::promise<void> go;
    releaseInBackground([held = go.get_future().share()] { held.wait(); });
    const std::int64_t before = *testing::heapInUse();
    const qsizetype units = qsizetype(4) << 20;
    view.setText(QString(units, u'a'));
    view.setText(QStringLiteral("newer"));
    View::indexPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.shown().text, QStringLiteral("newer"));
    EXPECT_GT(*testing::heapInUse(), before + std::int64_t(units));
    go.set_value();
    waitForBackgroundReleases();
    EXPECT_LT(*testing::heapInUse(), before + (std::int64_t(1) << 20));
}

TEST(OutputTextView, GivenTokensStayThroughLanguageChangesAndGoWithTheirText) {
    ShownView shown;
    const std::vector<SyntaxToken> given = {{0, 3, SyntaxKind::key}, {5, 1, SyntaxKind::number}};
    shown.view.setText(QStringLiteral("\"a\": 1"), given);
    QTRY_VERIFY(!shown.view.publishing());
    EXPECT_EQ(shown.view.tokens(), given);
    // The language changing back and forth restyles the same text: the
    // given tokens still colour it, whatever the language.
    for (const SyntaxLanguage language : {SyntaxLanguage::yaml, SyntaxLanguage::json, SyntaxLanguage::plain}) {
        shown.view.setStyling(language, std::nullopt);
        EXPECT_EQ(shown.view.tokens(), given);
    }
    // A later text without tokens is never coloured by them.
    shown.show(QStringLiteral("plain words"));
    EXPECT_NE(shown.view.tokens(), given);
}

TEST(OutputTextView, WrapsALineOfAnyLengthIntoRowsOfTheViewWidth) {
    ShownView shown;
    const QString text = QStringLiteral("head\n") + QString(100000, u'7') + QStringLiteral("\ntail");
    shown.show(text);
    const qreal cell = QFontMetricsF(shown.view.font()).horizontalAdvance(QLatin1Char('0'));
    const qsizetype columns = qsizetype((shown.view.viewport()->width() - 2 * EditorTextView::textInset) / cell);
    ASSERT_GT(columns, 0);
    const qint64 longRows = (100000 + columns - 1) / columns;
    EXPECT_EQ(shown.view.rowCount(), 2 + longRows);
    // The second row of the long line starts one row's width into it.
    EXPECT_EQ(shown.view.rowOfOffset(5 + columns), 2);
    EXPECT_EQ(shown.view.rowOfOffset(text.size()), 1 + longRows);

    // Without wrapping every line is one row.
    shown.view.setWrapsLines(false);
    EXPECT_EQ(shown.view.rowCount(), 3);
    EXPECT_GT(shown.view.horizontalScrollBar()->maximum(), 0);
}

// Where each row of the view begins, read through rowOfOffset().
std::vector<qsizetype> rowBeginnings(const OutputTextView& view) {
    std::vector<qsizetype> beginnings{0};
    const qsizetype length = view.shown().text.size();
    for (qsizetype offset = 1; offset <= length; ++offset)
        if (view.rowOfOffset(offset) != view.rowOfOffset(offset - 1)) beginnings.push_back(offset);
    return beginnings;
}

// The units a row of the view has room for.
qsizetype rowColumns(const OutputTextView& view) {
    const qreal cell = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char('0'));
    return qsizetype((view.viewport()->width() - 2 * EditorTextView::textInset) / cell);
}

TEST(OutputTextView, ALongWrappedTextArrivesWithItsRowsMappedByItsWorker) {
    // Lines of many rows each, past the text indexed at once: a result of
    // tens of megabytes would take the GUI thread a tenth of a second and
    // more to map, at its arrival and again when the scroll bar it brings
    // narrows the view.
    ShownView shown;
    const qsizetype lineUnits = 3000;
    const qsizetype lines = OutputTextView::syncIndexLimit / lineUnits + 10;
    const QString text = (QString(lineUnits, u'7') + u'\n').repeated(lines);
    const auto rowsOfText = [&] {
        const qsizetype columns = rowColumns(shown.view);
        return lines * ((lineUnits + columns - 1) / columns) + 1;
    };
    const int before = OutputTextView::rowMapsMadeHere();
    shown.show(text);
    QTRY_VERIFY(shown.view.verticalScrollBar()->isVisible());
    EXPECT_EQ(shown.view.rowCount(), rowsOfText());
    EXPECT_EQ(OutputTextView::rowMapsMadeHere(), before);
    // A taller view keeps its rows; a narrower one maps them again.
    shown.view.resize(shown.view.width(), shown.view.height() + 40);
    EXPECT_EQ(OutputTextView::rowMapsMadeHere(), before);
    shown.view.resize(shown.view.width() - 60, shown.view.height());
    EXPECT_EQ(OutputTextView::rowMapsMadeHere(), before + 1);
    EXPECT_EQ(shown.view.rowCount(), rowsOfText());
}

TEST(OutputTextView, ARulerWidenedByALongTextsLineCountFindsTheRowsMappedByTheWorker) {
    // Past a hundred lines the numbers need a third digit: the ruler widens
    // once the text is in and the text's room narrows with it, which mapped
    // a wrapped result's rows again on the GUI thread.
    ShownView shown;
    shown.view.setShowsLineNumbers(true);
    const LineNumberRuler* ruler = shown.view.lineNumberRuler();
    ASSERT_NE(ruler, nullptr);
    const int thickness = ruler->thickness();
    const qsizetype lineUnits = 120;
    const qsizetype lines = OutputTextView::syncIndexLimit / lineUnits + 1000;
    const QString text = (QString(lineUnits, u'7') + u'\n').repeated(lines);
    const int before = OutputTextView::rowMapsMadeHere();
    shown.show(text);
    QTRY_VERIFY(ruler->thickness() > thickness);
    QCoreApplication::processEvents();
    const qsizetype columns = rowColumns(shown.view);
    EXPECT_EQ(shown.view.rowCount(), lines * ((lineUnits + columns - 1) / columns) + 1);
    EXPECT_EQ(OutputTextView::rowMapsMadeHere(), before);
}

bool isBreakSpace(QChar unit) { return unit == u' ' || unit == u'\t'; }

TEST(OutputTextView, WrapsProseAfterSpacesAndCutsOnlyAWordLongerThanARow) {
    const QString words = QStringLiteral(
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, "
        "sed do eiusmod tempor incididunt ut labore et "
        "dolore magna aliqua. Ut enim ad minim veniam, quis "
        "nostrud exercitation ullamco laboris nisi ut aliquip "
        "ex ea commodo consequat. Duis aute irure dolor in "
        "reprehenderit in voluptate velit esse cillum dolore eu "
        "fugiat nulla pariatur. ");
    struct Case {
        const char* name;
        QString text;
        // Whether a row may end inside a word: only a word wider than a row.
        bool hasLongWord;
    };
    const Case cases[] = {
        {"one long paragraph", words.repeated(12), false},
        {"runs of spaces and tabs between words",
         QString(words).replace(QStringLiteral(" "), QStringLiteral("  \t ")).repeated(6), false},
        {"paragraphs on lines of their own", (words.repeated(4) + QLatin1Char('\n')).repeated(5), false},
        {"a word wider than a row among words", words + QString(700, u'w') + QLatin1Char(' ') + words, true},
        {"a wide word of surrogate pairs",
         words + QStringLiteral("\U0001F600").repeated(400) + QLatin1Char(' ') + words, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownView shown(420, 300);
        shown.show(c.text);
        const qsizetype columns = rowColumns(shown.view);
        ASSERT_GT(columns, 10);
        const QString& text = c.text;
        const std::vector<qsizetype> beginnings = rowBeginnings(shown.view);
        ASSERT_GT(beginnings.size(), 8u) << "the text wraps";
        EXPECT_EQ(qint64(beginnings.size()), shown.view.rowCount());
        for (std::size_t row = 1; row < beginnings.size(); ++row) {
            const qsizetype at = beginnings[row];
            const qsizetype previous = beginnings[row - 1];
            if (text[at - 1] == u'\n') continue;  // a line's first row
            // Spaces at a break end the row above; none begins a row.
            EXPECT_FALSE(isBreakSpace(text[at])) << "row " << row << " begins with a space at " << at;
            qsizetype drawn = at - previous;
            while (drawn > 0 && isBreakSpace(text[previous + drawn - 1])) --drawn;
            EXPECT_LE(drawn, columns) << "row " << row - 1 << " is wider than the view";
            if (isBreakSpace(text[at - 1])) continue;
            // Inside a word: only a word wider than a row is cut, where the
            // row is full, and never inside a surrogate pair.
            EXPECT_TRUE(c.hasLongWord) << "a word is cut at " << at << ": \"" << text.mid(at - 8, 16).toStdString()
                                       << "\"";
            EXPECT_GE(drawn, columns - 1) << "a long word is cut short at " << at;
            EXPECT_FALSE(text[at].isLowSurrogate()) << "a surrogate pair is cut at " << at;
        }
    }
}

// The screens whose output is prose, through the pane they show it in.
TEST(OutputTextView, ProseScreensWrapTheirOutputAtSpaces) {
    struct Case {
        Tool tool;
        // Fills the screen's input, if it has one.
        std::function<void(AppModel&)> fill;
    };
    const QString paragraph = QStringLiteral(
                                  "Ut enim ad minim veniam, quis nostrud exercitation "
                                  "ullamco laboris nisi ut aliquip ex ea commodo "
                                  "consequat nullam velit labore ")
                                  .repeated(10);
    const Case cases[] = {
        {Tool::lorem, {}},
        {Tool::linePrefix,
         [&](AppModel& model) { ToolInputRegistry::write(model, Tool::linePrefix, paragraph + QLatin1Char('\n') + paragraph); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.tool)));
        testing::RoutedScreen<QWidget> routed(c.tool);
        ASSERT_NE(routed.widget, nullptr);
        if (c.fill) c.fill(*routed.model);
        routed.widget->resize(700, 900);
        testing::showWithFirstFrameParts(routed.widget.get());
        testing::settleLive();
        OutputTextView* view = nullptr;
        for (OutputTextView* candidate : routed.widget->findChildren<OutputTextView*>())
            if (candidate->isVisible() && !candidate->shown().text.isEmpty()) view = candidate;
        ASSERT_NE(view, nullptr) << "no output shown";
        QTRY_VERIFY(!view->publishing());
        ASSERT_TRUE(view->wrapsLines());
        const QString& text = view->shown().text;
        const std::vector<qsizetype> beginnings = rowBeginnings(*view);
        ASSERT_GT(beginnings.size(), std::size_t(view->shown().lineCount())) << "the output wraps";
        for (std::size_t row = 1; row < beginnings.size(); ++row) {
            const qsizetype at = beginnings[row];
            if (text[at - 1] == u'\n') continue;
            EXPECT_TRUE(isBreakSpace(text[at - 1]) && !isBreakSpace(text[at]))
                << "the row breaks inside \"" << text.mid(at - 6, 12).toStdString() << "\"";
        }
    }
}

TEST(OutputTextView, NumbersLinesOnTheirFirstRowOnly) {
    ShownView shown;
    shown.view.setShowsLineNumbers(true);
    shown.show(QStringLiteral("a\n") + QString(2000, u'b') + QStringLiteral("\nc"));
    const std::vector<RulerLine> lines = shown.view.rulerLines(0, shown.view.viewport()->height());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 2);
    // Line 2 wraps; line 3 begins below all of its rows.
    EXPECT_EQ(shown.view.rulerLineCount(), 3);
    QTRY_VERIFY(!shown.view.lineNumberRuler()->paintedNumbers().empty());
    EXPECT_EQ(shown.view.lineNumberRuler()->paintedNumbers().front(), 1);
}

TEST(OutputTextView, SelectsByMouseAndKeysAndCopies) {
    ShownView shown;
    shown.show(QStringLiteral("alpha beta\ngamma"));
    shown.view.setFocus();
    // A double click takes the word.
    const qreal cell = QFontMetricsF(shown.view.font()).horizontalAdvance(QLatin1Char('0'));
    const QPoint inBeta(int(EditorTextView::textInset + cell * 7.5), EditorTextView::textInset + 4);
    QTest::mouseDClick(shown.view.viewport(), Qt::LeftButton, Qt::NoModifier, inBeta);
    EXPECT_EQ(shown.view.selectedText(), QStringLiteral("beta"));

    shown.view.setSelection(0, 0);
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(shown.view.selectedText(), QStringLiteral("al"));
    QTest::keyClick(&shown.view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(shown.view.selectedText(), QStringLiteral("alpha beta\nga"));

    QTest::keyClick(&shown.view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&shown.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha beta\ngamma"));

    // A shorter text keeps only a selection that still fits.
    shown.show(QStringLiteral("ab"));
    EXPECT_EQ(shown.view.anchor(), 0);
    EXPECT_EQ(shown.view.position(), 0);
}

TEST(OutputTextView, IsAFindTargetOverTheShownText) {
    ShownView shown;
    shown.show(QStringLiteral("one\ntwo\nthree"));
    const std::uint64_t generation = shown.view.findGeneration();
    EXPECT_EQ(shown.view.findSnapshot().text, QStringLiteral("one\ntwo\nthree"));
    shown.view.selectFindRange({4, 3});
    EXPECT_EQ(shown.view.selectedText(), QStringLiteral("two"));
    EXPECT_EQ(shown.view.findSelection(), (FindRange{4, 3}));
    EXPECT_EQ(shown.view.visibleFindRange(), (FindRange{0, 13}));
    shown.show(QStringLiteral("four"));
    EXPECT_NE(shown.view.findGeneration(), generation);
}

TEST(OutputTextView, OutputPanesShowTheirTextInIt) {
    OutputPane pane(QStringLiteral("JSON"));
    pane.resize(400, 300);
    pane.show();
    QTRY_VERIFY(pane.codeEditor() != nullptr);
    ASSERT_NE(pane.codeEditor()->outputView(), nullptr);
    EXPECT_EQ(pane.editor(), pane.codeEditor()->outputView());
    pane.setText(QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(pane.editor()->toPlainText(), QStringLiteral("{\"a\": 1}"));
    EXPECT_TRUE(pane.editor()->hasText());
    EXPECT_TRUE(pane.editor()->isReadOnly());
    // The text document stays empty.
    EXPECT_TRUE(pane.editor()->document()->isEmpty());
}

TEST(EditorTextView, TabStopsFollowTheIndentWidthInColumnsOfTheFont) {
    EditorTextView view;
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(13);
    view.setFont(font);
    const qreal space = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_NEAR(view.tabStopDistance(), EditorTextView::tabColumns * space, 0.01);
    font.setPixelSize(26);
    view.setFont(font);
    EXPECT_NEAR(view.tabStopDistance(), EditorTextView::tabColumns * QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' ')),
                0.01);
}

TEST(EditorTextView, ALongLineSwitchesWrappingToBreakAnywhere) {
    EditorTextView view;
    view.adoptLineBreaks(QStringLiteral("short"));
    view.setPlainText(QStringLiteral("short"));
    EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    view.replaceAllText(QString(EditorTextView::longLineUnits + 1, u'1'));
    EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAnywhere);
    view.replaceAllText(QStringLiteral("short again"));
    EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Typing a line long.
    view.textCursor().insertText(QString(EditorTextView::longLineUnits, u'2'));
    EXPECT_EQ(view.wordWrapMode(), QTextOption::WrapAnywhere);
}

}  // namespace
}  // namespace tinkerdesk
