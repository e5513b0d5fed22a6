// The editor's text view: the ruler narrows the wrap width, wrapping maps to
// the view's wrap mode, a whole-text replacement is one undo step, and a very
// large one fills progressively, read-only until the whole text is in.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"

namespace tinkerdesk {
namespace {

TEST(EditorTextView, ShowingLineNumbersNarrowsTheWrapWidth) {
    EditorTextView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setWrapsLines(true);
    const int full = view.viewport()->width();
    EXPECT_FALSE(view.showsLineNumbers());

    view.setShowsLineNumbers(true);
    ASSERT_TRUE(view.showsLineNumbers());
    ASSERT_NE(view.lineNumberRuler(), nullptr);
    EXPECT_EQ(view.viewport()->width(), full - view.lineNumberRuler()->thickness());
    EXPECT_EQ(view.viewport()->x(), view.lineNumberRuler()->thickness());

    view.setShowsLineNumbers(false);
    EXPECT_FALSE(view.showsLineNumbers());
    EXPECT_NE(view.lineNumberRuler(), nullptr);
    EXPECT_EQ(view.viewport()->width(), full);
}

TEST(EditorTextView, WrappingCountsAsAppliedOnlyAfterTheFirstCall) {
    EditorTextView view;
    EXPECT_TRUE(view.wrapsLines());
    EXPECT_FALSE(view.wrapConfigured());
    view.setWrapsLines(false);
    EXPECT_TRUE(view.wrapConfigured());
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    view.setWrapsLines(true);
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(EditorTextView, ReplacingAllTextIsOneUndoStepWithTheCaretAtTheStart) {
    EditorTextView view;
    view.resize(300, 80);
    QTest::keyClicks(&view, QStringLiteral("first"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, QStringLiteral("second"));
    QString many;
    for (int i = 0; i < 200; ++i) many += QStringLiteral("line %1\n").arg(i);
    QSignalSpy changed(&view, &QPlainTextEdit::textChanged);
    view.replaceAllText(many);

    EXPECT_EQ(view.toPlainText(), many);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(view.textCursor().position(), 0);
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);

    view.undo();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("first\nsecond"));
    view.redo();
    EXPECT_EQ(view.toPlainText(), many);
}

TEST(EditorTextView, AReadOnlyViewRefusesAWholeTextReplacement) {
    EditorTextView view;
    view.setPlainText(QStringLiteral("output"));
    view.setReadOnly(true);
    QSignalSpy changed(&view, &QPlainTextEdit::textChanged);
    view.replaceAllText(QStringLiteral("loaded"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("output"));
    EXPECT_EQ(changed.count(), 0);
}

TEST(EditorTextView, AReplacementAboveTheUndoLimitIsNotKeptForUndo) {
    EditorTextView view;
    view.setPlainText(QStringLiteral("small"));
    QTest::keyClicks(&view, QStringLiteral("x"));
    ASSERT_TRUE(view.document()->isUndoAvailable());

    const QString line = QStringLiteral("0123456789abcde\n");
    const QString huge = line.repeated(EditorTextView::undoLimit / line.size() + 1);
    ASSERT_GT(huge.size(), EditorTextView::undoLimit);
    view.replaceAllText(huge);
    QTRY_VERIFY_WITH_TIMEOUT(!view.isFilling(), 60000);
    EXPECT_EQ(view.document()->characterCount() - 1, huge.size());
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_TRUE(view.document()->isUndoRedoEnabled());

    // Replacing the large text is not kept either: the old text is too large.
    view.replaceAllText(QStringLiteral("after"));
    EXPECT_FALSE(view.document()->isUndoAvailable());
    // Ordinary edits are kept again.
    QTest::keyClicks(&view, QStringLiteral("y"));
    EXPECT_TRUE(view.document()->isUndoAvailable());
}

// A text just above the progressive limit, made of the given line.
QString hugeText(const QString& line) {
    return line.repeated(EditorTextView::progressiveLimit / line.size() + 1);
}

bool waitForFill(const EditorTextView& view) {
    return QTest::qWaitFor([&] { return !view.isFilling(); }, 60000);
}

// What the document gives back, read afresh line by line.
QString documentText(const EditorTextView& view) {
    return view.textBetween(0, int(view.document()->characterCount() - 1));
}

// The text handed out after each edit is followed edit by edit rather than
// read from the document again: after every kind of edit it must still be
// exactly what the document holds.
TEST(EditorTextView, TheTextFollowsEveryKindOfEdit) {
    using Edit = std::function<void(EditorTextView&)>;
    const auto at = [](EditorTextView& v, int position, int anchor = -1) {
        QTextCursor cursor(v.document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
        return cursor;
    };
    const Edit typeInMiddle = [&](EditorTextView& v) {
        v.setTextCursor(at(v, int(v.document()->characterCount() / 2)));
        QTest::keyClicks(&v, QStringLiteral("ab"));
    };
    const Edit newline = [](EditorTextView& v) { QTest::keyClick(&v, Qt::Key_Return); };
    const Edit backspace = [](EditorTextView& v) { QTest::keyClick(&v, Qt::Key_Backspace); };
    const Edit joinLines = [&](EditorTextView& v) { at(v, 3, 0).insertText(QString()); };
    const Edit acrossLines = [&](EditorTextView& v) { at(v, 9, 2).insertText(QStringLiteral("x\ny")); };
    const Edit nbspAndSeparator = [&](EditorTextView& v) {
        at(v, 1).insertText(QString(QChar(0x00A0)) + QChar(0x2028) + QStringLiteral("z"));
    };
    const Edit toEnd = [&](EditorTextView& v) {
        QTextCursor cursor = at(v, 0);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\nlast"));
    };
    const Edit selectAllAndType = [](EditorTextView& v) {
        v.selectAll();
        QTest::keyClicks(&v, QStringLiteral("q"));
    };
    const Edit bigPaste = [&](EditorTextView& v) { at(v, 2).insertText(QStringLiteral("0123456789\n").repeated(800)); };
    const Edit undo = [](EditorTextView& v) { v.undo(); };
    const Edit redo = [](EditorTextView& v) { v.redo(); };
    const Edit replaceAll = [](EditorTextView& v) { v.replaceAllText(QStringLiteral("fresh\ntext")); };
    const Edit setPlain = [](EditorTextView& v) { v.setPlainText(QStringLiteral("set\nfrom\noutside")); };
    // Surrogate pairs: the kept UTF-8 count must see a pair made or broken
    // at either end of an edit (4 bytes for a pair, 1 for each lone half).
    const char16_t high = 0xD83D, low = 0xDE00;
    const auto pairAt = [](EditorTextView& v) { return int(documentText(v).indexOf(QChar(0xD83D))); };
    const Edit typeInsidePair = [&](EditorTextView& v) { at(v, pairAt(v) + 1).insertText(QStringLiteral("x")); };
    const Edit deleteLowHalf = [&](EditorTextView& v) {
        const int pair = pairAt(v);
        at(v, pair + 2, pair + 1).insertText(QString());
    };
    const Edit completePair = [&](EditorTextView& v) { at(v, pairAt(v) + 1).insertText(QString(QChar(low))); };
    const Edit typeBeforePair = [&](EditorTextView& v) { at(v, pairAt(v)).insertText(QStringLiteral("\u00E9")); };
    const Edit typeAfterPair = [&](EditorTextView& v) { at(v, pairAt(v) + 2).insertText(QStringLiteral("\u4E2D")); };

    struct Case {
        const char* name;
        QString start;
        std::vector<Edit> edits;
    };
    const Case cases[] = {
        {"typing and deleting", QStringLiteral("{\n  \"a\": 1,\n  \"b\": 2\n}\n"),
         {typeInMiddle, newline, backspace, backspace, joinLines, toEnd, undo, undo, redo}},
        {"edits over line breaks", QStringLiteral("line one\nline two\nline three"),
         {acrossLines, joinLines, nbspAndSeparator, undo, typeInMiddle, selectAllAndType, undo}},
        {"large edits between small ones", QStringLiteral("short\ntext"),
         {typeInMiddle, bigPaste, typeInMiddle, undo, undo, typeInMiddle, replaceAll, typeInMiddle, setPlain,
          typeInMiddle}},
        {"line breaks of a Windows text", QStringLiteral("one\r\ntwo\r\nthree\r\n"),
         {typeInMiddle, newline, acrossLines, undo}},
        {"a text the document changes", QString(QStringLiteral("a")) + QChar(0x00A0) + QStringLiteral("b\rc"),
         {typeInMiddle, toEnd}},
        {"an empty text", QString(), {typeInMiddle, backspace, backspace, newline, undo}},
        {"characters outside the basic plane",
         QStringLiteral("ab") + QChar(high) + QChar(low) + QStringLiteral("cd\n\u00E9t\u00E9\n"),
         {typeBeforePair, typeAfterPair, typeInsidePair, backspace, completePair, deleteLowHalf, completePair, undo,
          redo, typeInMiddle, backspace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTextView view;
        view.resize(400, 300);
        view.replaceAllText(c.start);
        ASSERT_TRUE(waitForFill(view));
        // The UTF-8 count the view keeps for the text it handed out, asked
        // after every step so that it is followed edit by edit.
        const auto expectCounted = [&view] {
            const QString text = view.plainText();
            const std::optional<std::size_t> bytes = view.utf8SizeOf(text);
            // A text with other breaks than line feeds is counted afresh.
            EXPECT_TRUE(bytes || view.usesCRLF() || text.contains(u'\r'));
            if (bytes) {
                EXPECT_EQ(*bytes, std::size_t(text.toUtf8().size()));
            }
            EXPECT_FALSE(view.utf8SizeOf(text + QStringLiteral("x")));
        };
        EXPECT_EQ(view.plainText(), documentText(view));
        expectCounted();
        int step = 0;
        for (const Edit& edit : c.edits) {
            SCOPED_TRACE(step++);
            edit(view);
            EXPECT_EQ(view.plainText(), documentText(view));
            expectCounted();
        }
    }
}

TEST(EditorTextView, LineBreakStyleAndExactnessHoldAtEveryPlaceInTheScan) {
    // The scan reads eight units at a time: each mark is tried at every
    // offset of a block and across a block's edge.
    // Every text comes back exactly, whichever way the scan sends it into
    // the document.
    struct Mark {
        const char16_t* text;
        bool crlf;
    };
    const Mark marks[] = {
        {u"\r\n", true},      {u"\n", false},      {u"\r", false},       {u"\u00A0", false},
        {u"\u2028", false},   {u"\u2029", false},  {u"\r\n\n", false}, {u"\u00E9\u00FF", false},
    };
    for (const Mark& mark : marks) {
        for (int offset = 0; offset < 18; ++offset) {
            const QString text = QString(offset, u'a') + QString::fromUtf16(mark.text) + QString(20, u'b');
            SCOPED_TRACE(text.toStdString());
            EditorTextView view;
            view.adoptLineBreaks(text);
            EXPECT_EQ(view.usesCRLF(), mark.crlf);
            view.replaceAllText(text);
            EXPECT_EQ(view.plainText(), text);
            EXPECT_EQ(documentText(view), text);
        }
    }
}

TEST(EditorTextView, NoBreakSpacesComeBackAsTheUserGaveThem) {
    // A no-break space is a character of its own (French punctuation, number
    // groups, pasted web text); reading it back as a space changes the text.
    const QString nbsp(QChar(0x00A0));
    struct Case {
        const char* name;
        QString start;
        std::function<void(EditorTextView&)> edit;
        QString expected;
    };
    const Case cases[] = {
        {"a text set whole", QStringLiteral("1") + nbsp + QStringLiteral("000 \u20AC\n"), {},
         QStringLiteral("1") + nbsp + QStringLiteral("000 \u20AC\n")},
        {"typed into a text", QStringLiteral("ab"),
         [&](EditorTextView& v) {
             QTextCursor cursor(v.document());
             cursor.setPosition(1);
             cursor.insertText(nbsp + QChar(0x2028));
         },
         QStringLiteral("a") + nbsp + QChar(0x2028) + QStringLiteral("b")},
        {"a Windows text", QStringLiteral("x") + nbsp + QStringLiteral("\r\ny\r\n"), {},
         QStringLiteral("x") + nbsp + QStringLiteral("\r\ny\r\n")},
        {"a huge text", hugeText(QStringLiteral("a") + nbsp + QStringLiteral("b\n")), {},
         hugeText(QStringLiteral("a") + nbsp + QStringLiteral("b\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTextView view;
        view.resize(400, 300);
        view.adoptLineBreaks(c.start);
        view.replaceAllText(c.start);
        ASSERT_TRUE(waitForFill(view));
        if (c.edit) c.edit(view);
        EXPECT_EQ(view.plainText(), c.expected);
        EXPECT_EQ(documentText(view), c.expected);
    }
}

TEST(EditorTextView, AHugeReplacementFillsProgressivelyToExactlyTheText) {
    const QString astral = QString::fromUtf8("a\xF0\x9F\x98\x80");
    struct Case {
        const char* name;
        QString line;
    };
    const Case cases[] = {
        {"line feeds", QStringLiteral("2026-12-19 INFO request served\n")},
        {"CR LF", QStringLiteral("2026-12-19 INFO request served\r\n")},
        // Lone carriage returns, CR LF among line feeds and no-break spaces
        // come back as they were.
        {"mixed", QStringLiteral("a\rb\u00A0c\r\nd\n")},
        // Lines longer than a slice: slices end after line feeds, so no
        // surrogate pair is split.
        {"long lines", astral.repeated(30000) + u'\n'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = hugeText(c.line);
        EditorTextView view;
        view.resize(400, 300);
        QSignalSpy finished(&view, &EditorTextView::fillFinished);
        view.replaceAllText(text);
        ASSERT_TRUE(view.isFilling());
        EXPECT_LT(view.document()->characterCount() - 1, text.size());
        EXPECT_EQ(view.wholeLength(), text.size());
        EXPECT_EQ(view.textCursor().position(), 0);
        // Asked during the fill, the view answers with the whole text.
        const QString duringFill = view.plainText();
        ASSERT_TRUE(waitForFill(view));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(view.plainText(), documentText(view));
        EXPECT_EQ(duringFill, view.plainText());
        EXPECT_EQ(view.plainText(), text);
        // The replacement's own text, not a copy of the document's.
        EXPECT_EQ(view.plainText().constData(), text.constData());
        EXPECT_EQ(view.textCursor().position(), 0);
        EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    }
}

TEST(EditorTextView, AFillSliceEndsAfterALineFeedWithinItsUnitsAndLines) {
    struct Case {
        const char* name;
        QString text;
        qsizetype from, units, lines, end;
    };
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {"one line", QStringLiteral("ab\ncd\nef\n"), 0, 100, 1, 3},
        {"two lines", QStringLiteral("ab\ncd\nef\n"), 0, 100, 2, 6},
        {"more lines asked than left", QStringLiteral("ab\ncd\nef\n"), 0, 100, 10, 9},
        {"lines up to the text's end", QStringLiteral("a\nb\n"), 0, 100, 2, 4},
        {"no line feed left", QStringLiteral("abcdef"), 0, 2, 5, 6},
        {"unterminated last line", QStringLiteral("ab\ncd\nef"), 3, 100, 5, 8},
        {"from a line's start", QStringLiteral("ab\ncd\nef\n"), 3, 100, 1, 6},
        // The units bound ends the slice after the line reaching it.
        {"units before lines", QStringLiteral("aaaa\nbb\ncc\n"), 0, 2, 10, 5},
        {"units reached at a line feed", QStringLiteral("ab\ncd\n"), 0, 3, 10, 3},
        {"a line longer than the units", QString(50, u'x') + u'\n' + u'y', 0, 4, 10, 51},
        // A CR LF pair and a surrogate pair are never cut.
        {"CR LF", QStringLiteral("a\r\nb\r\n"), 0, 1, 5, 3},
        {"surrogate pairs", astral + astral + u'\n' + astral + u'\n', 0, 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorTextView::sliceEnd(c.text, c.from, c.units, c.lines), c.end);
    }
}

TEST(EditorTextView, AFillOfShortLinesGoesInSlicesOfWholeLines) {
    // Lines so short that the first slice's units would hold the whole
    // text: its lines bound it.
    const QString text = QStringLiteral("[\r\n  1,\r\n").repeated(EditorTextView::firstSliceLines * 4);
    ASSERT_LT(text.size(), EditorTextView::firstSliceUnits);
    EditorTextView view;
    view.resize(400, 300);
    // Every slice's edit leaves the document ending after a line break.
    int slices = 0;
    int unfinishedLines = 0;
    QObject::connect(view.document(), &QTextDocument::contentsChanged, &view, [&] {
        ++slices;
        if (view.document()->lastBlock().length() != 1) ++unfinishedLines;
    });
    view.fillAllText(text);
    ASSERT_TRUE(view.isFilling());
    EXPECT_LE(view.document()->blockCount(), EditorTextView::firstSliceLines + 1);
    EXPECT_GT(view.document()->blockCount(), 1);
    ASSERT_TRUE(waitForFill(view));
    EXPECT_GE(slices, 2);
    EXPECT_EQ(unfinishedLines, 0);
    EXPECT_EQ(view.document()->blockCount(), text.count(u'\n') + 1);
    EXPECT_EQ(view.plainText(), text);
    EXPECT_EQ(view.textCursor().position(), 0);
}

TEST(EditorTextView, AFillTakesTheLineBreaksOfTheWholeTextNotOfItsFirstSlice) {
    // Each part holds more lines than the first slice.
    const QString crlf = QStringLiteral("x,\r\n").repeated(EditorTextView::firstSliceLines * 2);
    const QString lf = QStringLiteral("y,\n").repeated(EditorTextView::firstSliceLines * 2);
    // Every break stays as the whole text has it; the breaks typed later
    // take the style of the first slice, whose lines are in first.
    struct Case {
        const char* name;
        QString text;
        bool crlf;
    };
    const Case cases[] = {
        {"CR LF, then LF", crlf + lf, true},
        {"LF, then CR LF", lf + crlf, false},
        {"CR LF throughout", crlf + crlf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTextView view;
        view.resize(400, 300);
        view.fillAllText(c.text);
        ASSERT_TRUE(view.isFilling());
        // Asked during the fill, the view answers for the whole text.
        EXPECT_EQ(view.plainText(), c.text);
        ASSERT_TRUE(waitForFill(view));
        EXPECT_EQ(view.usesCRLF(), c.crlf);
        EXPECT_EQ(view.plainText(), c.text);
        EXPECT_EQ(view.plainText(), documentText(view));
    }
}

TEST(EditorTextView, TheLineBreakStyleAloneIsDecidedAsTheWholeScanDecidesIt) {
    const char16_t* const texts[] = {
        u"", u"a", u"a\nb", u"a\r\nb", u"\r\n", u"\n", u"a\r\nb\nc", u"a\nb\r\nc", u"a\rb", u"a\r\n\r\nb\r",
        u"\r\r\n", u"\n\r\n", u"a\r\nb\r\n",
    };
    for (const char16_t* text : texts) {
        const QString value = QString::fromUtf16(text);
        SCOPED_TRACE(value.toStdString());
        EditorTextView whole;
        EditorTextView alone;
        whole.adoptLineBreaks(value);
        // From the other style, so that a stale answer shows.
        alone.adoptLineBreaks(whole.usesCRLF() ? QStringLiteral("a\nb") : QStringLiteral("a\r\nb"));
        alone.adoptLineBreakStyle(value);
        EXPECT_EQ(alone.usesCRLF(), whole.usesCRLF());
    }
}

TEST(EditorTextView, AFillIsReadOnlyWithoutUndoAndShowsThatItLoads) {
    EditorTextView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::keyClicks(&view, QStringLiteral("typed"));
    ASSERT_TRUE(view.document()->isUndoAvailable());

    view.replaceAllText(hugeText(QStringLiteral("0123456789abcde\n")));
    ASSERT_TRUE(view.isFilling());
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_FALSE(view.document()->isUndoRedoEnabled());
    ASSERT_NE(view.loadingIndicator(), nullptr);
    EXPECT_TRUE(view.loadingIndicator()->isVisible());
    const qsizetype before = view.document()->characterCount();
    QTest::keyClick(&view, Qt::Key_X);
    QTest::keyClick(&view, Qt::Key_Delete);
    // Keys change nothing: the count grows only by the fill's own slices.
    EXPECT_FALSE(view.toPlainText().startsWith(u'x'));
    EXPECT_GE(view.document()->characterCount(), before);

    ASSERT_TRUE(waitForFill(view));
    EXPECT_FALSE(view.isReadOnly());
    EXPECT_EQ(view.textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_TRUE(view.document()->isUndoRedoEnabled());
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_FALSE(view.loadingIndicator()->isVisible());
    QTest::keyClick(&view, Qt::Key_X);
    EXPECT_TRUE(view.toPlainText().startsWith(u'x'));
    EXPECT_TRUE(view.document()->isUndoAvailable());
}

TEST(EditorTextView, ALargePasteFillsInSlicesAsOneUndoStepWithTheCaretAfterIt) {
    struct Case {
        const char* name;
        QString before;
        // The selection the paste replaces.
        int selectionStart;
        int selectionEnd;
        QString pastedLine;
        QString after;
    };
    const Case cases[] = {
        {"into an empty text", QString(), 0, 0, QStringLiteral("{\"id\": 1}\n"), QString()},
        {"in the middle", QStringLiteral("head\ntail\n"), 5, 5, QStringLiteral("line\n"),
         QStringLiteral("head\nline\n")},
        {"over a selection", QStringLiteral("keep [drop] keep\n"), 5, 11, QStringLiteral("new\n"),
         QStringLiteral("keep new\n")},
        // Pasted CR LF lines stay CR LF among the text's line feeds.
        {"CR LF into line feeds", QStringLiteral("a\n"), 2, 2, QStringLiteral("crlf\r\n"), QStringLiteral("a\ncrlf\n")},
        {"lone carriage returns", QStringLiteral("a\n"), 2, 2, QStringLiteral("cr\rlf\n"), QStringLiteral("a\ncr\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTextView view;
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.replaceAllText(c.before);
        QTest::keyClicks(&view, QString());
        QTextCursor select(view.document());
        select.setPosition(c.selectionStart);
        select.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
        view.setTextCursor(select);
        // More lines than one slice holds.
        const int lines = 3 * int(EditorTextView::firstSliceLines);
        const QString pasted = c.pastedLine.repeated(lines);
        QGuiApplication::clipboard()->setText(pasted);
        const QString original = view.toPlainText();
        view.paste();
        EXPECT_TRUE(view.isFilling()) << "the paste does not go into the document in one piece";
        ASSERT_TRUE(waitForFill(view));
        // The document holds a line break as one position.
        QString inserted = pasted;
        inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QString expected = original.left(c.selectionStart) + inserted + original.mid(c.selectionEnd);
        EXPECT_EQ(view.toPlainText(), expected);
        // The text itself keeps the pasted line breaks as they were.
        const QString exact = original.left(c.selectionStart) + pasted + original.mid(c.selectionEnd);
        EXPECT_EQ(view.plainText(), exact);
        EXPECT_EQ(view.textCursor().position(), c.selectionStart + inserted.size());
        EXPECT_FALSE(view.isReadOnly());
        view.undo();
        EXPECT_EQ(view.toPlainText(), original) << "one undo takes the whole paste back";
        view.redo();
        EXPECT_EQ(view.toPlainText(), expected);
        EXPECT_EQ(view.plainText(), exact);
    }
}

TEST(EditorTextView, ANewerTextDuringAFillWins) {
    const QString first = hugeText(QStringLiteral("first 0123456789\n"));
    const QString second = hugeText(QStringLiteral("second 012345678\n"));
    struct Case {
        const char* name;
        std::function<void(EditorTextView&)> replace;
        // None: a '>' before the part filled so far.
        QString expected;
        int finishes = 0;
    };
    const Case cases[] = {
        {"small replacement", [](EditorTextView& v) { v.replaceAllText(QStringLiteral("small")); },
         QStringLiteral("small")},
        {"huge replacement", [&](EditorTextView& v) { v.replaceAllText(second); }, second, 1},
        {"text set from outside", [](EditorTextView& v) { v.setPlainText(QStringLiteral("outside")); },
         QStringLiteral("outside")},
        {"typed from outside",
         [](EditorTextView& v) {
             QTextCursor cursor(v.document());
             cursor.insertText(QStringLiteral(">"));
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTextView view;
        view.resize(400, 300);
        QSignalSpy finished(&view, &EditorTextView::fillFinished);
        view.replaceAllText(first);
        ASSERT_TRUE(view.isFilling());
        // Part of the text lands, and the fill goes on.
        const qsizetype firstSlice = view.toPlainText().size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.toPlainText().size() > firstSlice; }, 5000));
        ASSERT_TRUE(view.isFilling());
        const QString partial = view.toPlainText();
        c.replace(view);
        ASSERT_TRUE(waitForFill(view));
        processEventsFor(30);  // time for a slice of the replaced fill to land
        const QString expected = c.expected.isNull() ? u'>' + partial : c.expected;
        EXPECT_EQ(view.plainText(), expected);
        EXPECT_EQ(view.toPlainText(), expected);
        EXPECT_FALSE(view.isReadOnly());
        EXPECT_TRUE(view.document()->isUndoRedoEnabled());
        // The text that was filling counts whole: never undone to a part.
        if (expected.size() < EditorTextView::undoLimit) {
            view.undo();
            EXPECT_EQ(view.toPlainText(), expected);
        }
        EXPECT_EQ(finished.count(), c.finishes);
    }
}

TEST(EditorTextView, LineBreakStyleWhereverThePairsFall) {
    // The scan reads eight units at a time: pairs and lone line feeds are
    // put at every offset around those boundaries.
    for (int offset = 0; offset < 20; ++offset) {
        SCOPED_TRACE(offset);
        const QString lead(offset, u'a');
        EditorTextView view;
        view.adoptLineBreaks(lead + QStringLiteral("\r\nbcdefghijklmnop\r\n") + lead);
        EXPECT_TRUE(view.usesCRLF());
        view.adoptLineBreaks(QStringLiteral("abcdefghijklmnopq\r\n") + lead + QStringLiteral("\n"));
        EXPECT_FALSE(view.usesCRLF());
        view.adoptLineBreaks(lead + QStringLiteral("\n\r"));
        EXPECT_FALSE(view.usesCRLF());
    }
}

TEST(EditorTextView, LineBreakStyleOfALargeTextWhereverItsScanRangesEnd) {
    // From 4M units the text is scanned in four ranges at once: a pair is
    // put across each range's end, just after it, or a lone line feed at it.
    const qsizetype size = (qsizetype(1) << 22) + 13;
    const qsizetype ends[] = {size / 4, size / 2, size * 3 / 4};
    struct Case {
        const char* name;
        qsizetype returnAt;  // from each range's end
        qsizetype feedAt;
        bool crlf;
    };
    const Case cases[] = {
        {"pairs across the ends", -1, 0, true},
        {"pairs just after the ends", 0, 1, true},
        {"pairs just before the ends", -2, -1, true},
        {"lone feeds at the ends", -3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text(size, u'a');
        for (const qsizetype end : ends) {
            text[end + c.returnAt] = u'\r';
            text[end + c.feedAt] = u'\n';
        }
        EditorTextView view;
        view.adoptLineBreaks(text);
        EXPECT_EQ(view.usesCRLF(), c.crlf);
    }
}

TEST(EditorTextView, DestroyingTheViewDuringAFillIsSafe) {
    auto view = std::make_unique<EditorTextView>();
    view->resize(400, 300);
    view->show();
    view->replaceAllText(hugeText(QStringLiteral("0123456789abcde\n")));
    const qsizetype firstSlice = view->toPlainText().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().size() > firstSlice; }, 5000));
    ASSERT_TRUE(view->isFilling());
    QPointer<EditorTextView> watched(view.get());
    view.reset();
    processEventsFor(40);  // the dead fill's next slices come due and find nothing
    EXPECT_TRUE(watched.isNull());
}

TEST(EditorTextView, TheDropFrameShowsOnlyWhileHighlighted) {
    EditorTextView view;
    view.resize(200, 120);
    const QImage plain = view.grab().toImage();
    view.setDropHighlighted(true);
    EXPECT_TRUE(view.dropHighlighted());
    const QImage framed = view.grab().toImage();
    EXPECT_NE(plain, framed);
    view.setDropHighlighted(false);
    EXPECT_EQ(view.grab().toImage(), plain);
}

}  // namespace
}  // namespace tinkerdesk
