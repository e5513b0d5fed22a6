// The input editor's view for texts with very long lines: its line-start
// index kept in step with edits, the editing keys over multi-byte text, line
// breaks of two units and the ends of the text, undo, the clipboard, the
// find target, and the code editor switching to it and back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorFindSearch.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

TEST(LineStartIndex, FollowsEditsAsAFreshIndexOfTheResultWould) {
    struct Case {
        const char16_t* text;
        qsizetype from;
        qsizetype removed;
        const char16_t* inserted;
    };
    const Case cases[] = {
        {u"", 0, 0, u"a\nb"},
        {u"abc", 1, 1, u"\n\n"},
        {u"a\nb\nc", 1, 3, u""},          // joins three lines
        {u"a\nb\nc", 0, 5, u"x"},         // everything
        {u"a\r\nb", 1, 2, u"\r\n\r\n"},   // line breaks of two units
        {u"\n\n\n", 1, 1, u"y"},          // empty lines
        {u"ab\ncd", 5, 0, u"\n"},         // at the end
        {u"ab\ncd", 3, 0, u"\n"},         // just after a line feed
        {u"\U0001F600\n\U0001F600", 3, 2, u"\u00e9"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf16(c.text);
        LineStartIndex index(text);
        const QString inserted = QString::fromUtf16(c.inserted);
        text.replace(c.from, c.removed, inserted);
        index.replace(c.from, c.removed, inserted);
        EXPECT_EQ(index.starts(), LineStartIndex(text).starts()) << text.toStdString();
    }
}

TEST(LineStartIndex, EndsLinesBeforeTheirBreakAndMeasuresTheLongest) {
    const QString text = QStringLiteral("ab\r\n\r\nabcd\nx\r");
    const LineStartIndex index(text);
    ASSERT_EQ(index.lineCount(), 4);
    const qsizetype ends[] = {2, 4, 10, 13};
    for (qsizetype line = 0; line < 4; ++line) EXPECT_EQ(index.lineEnd(text, line), ends[line]) << line;
    // A carriage return ending the text is part of its last line.
    EXPECT_EQ(index.longest(text), 4);
    EXPECT_EQ(index.lineAt(3), 0);
    EXPECT_EQ(index.lineAt(4), 1);
    EXPECT_EQ(index.lineAt(13), 3);
}

TEST(SplicedText, HoldsEveryPieceInOrderWhereverTheCopyRangesEnd) {
    // Large enough to be copied in ranges at once; pieces of odd lengths put
    // a piece's edge inside a range and a range's edge inside a piece.
    const QString big = []() {
        QString text((qsizetype(1) << 23) + 5, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(char16_t(u'a' + i % 23));
        return text;
    }();
    const QStringView whole(big);
    const struct {
        const char* what;
        QStringView text;
        qsizetype from;
        qsizetype removed;
        QStringView inserted;
    } cases[] = {
        {"nothing", {}, 0, 0, {}},
        {"small pieces", whole.first(5), 3, 0, QStringView(u"\u00E9")},
        {"a small part replaced", whole.first(9), 2, 4, QStringView(u"xy")},
        {"one large piece", whole, 0, 0, {}},
        {"a large text cut where it is pasted into", whole, 1'000'003, 0, QStringView(u"pasted")},
        {"a large paste into a short text", whole.first(11), 2, 0, whole.sliced(11)},
        {"most of a large text replaced", whole, 7, whole.size() - 20, whole.first(3'000'001)},
    };
    for (const auto& c : cases) {
        QString expected = c.text.first(c.from).toString();
        expected.append(c.inserted).append(c.text.sliced(c.from + c.removed));
        const QString got = splicedText(c.text, c.from, c.removed, c.inserted);
        EXPECT_TRUE(got == expected) << c.what << ": " << got.size() << " units against " << expected.size();
    }
}

TEST(LongLineTextView, FindsTextsWithALineOverTheLimit) {
    const qsizetype limit = LongLineTextView::longLineLimit;
    EXPECT_FALSE(LongLineTextView::hasLongLine(QString(limit, u'a')));
    EXPECT_TRUE(LongLineTextView::hasLongLine(QString(limit + 1, u'a')));
    EXPECT_FALSE(LongLineTextView::hasLongLine((QString(limit, u'a') + u'\n').repeated(3)));
    EXPECT_TRUE(LongLineTextView::hasLongLine(QStringLiteral("a\n\n") + QString(limit + 1, u'b') + QStringLiteral("\nc")));
    struct Case {
        QString text;
        qsizetype limit;
        bool longer;
    };
    const Case cases[] = {
        {QString(), 0, false},
        {QStringLiteral("\n\n"), 0, false},
        {QStringLiteral("a"), 0, true},
        {QStringLiteral("abc\nabcd\nab"), 4, false},
        {QStringLiteral("abc\nabcde\nab"), 4, true},
        {QStringLiteral("abcde"), 4, true},
        {QStringLiteral("ab\nabcde"), 4, true},
        // The carriage return of a CR LF is no part of the line.
        {QStringLiteral("abcd\r\nabcd\r\n"), 4, false},
        {QStringLiteral("abcd\r"), 4, true},
        {QStringLiteral("abcd\rx\n"), 4, true},
        {QStringLiteral("x\n").repeated(1000) + QString(9, u'y') + QStringLiteral("\nz"), 8, true},
        {QStringLiteral("x\n").repeated(1000) + QString(8, u'y'), 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorTextView::hasLineLongerThan(c.text, c.limit), c.longer) << c.text.left(20).toStdString() << " " << c.limit;
}

struct ShownLongView {
    LongLineTextView view;
    ShownLongView() {
        view.resize(400, 200);
        view.show();
    }
    void show(const QString& text, qsizetype anchor, qsizetype position) {
        view.adoptLineBreaks(text);
        view.setText(text);
        view.setSelection(anchor, position);
    }
};

TEST(LongLineTextView, AViewAtTheTextsEndKeepsItInSightWhenItsRoomShrinks) {
    // A horizontal bar comes a turn after the ranges that need it; a view
    // scrolled elsewhere keeps its place, one at the end keeps the end.
    struct Case {
        const char* name;
        bool atEnd;
    };
    for (const Case c : {Case{"at the end", true}, Case{"in the middle", false}}) {
        ShownLongView shown;
        const QString text = QStringLiteral("line\n").repeated(500);
        shown.show(text, text.size(), text.size());
        QScrollBar* vertical = shown.view.verticalScrollBar();
        ASSERT_GT(vertical->maximum(), 100) << c.name;
        vertical->setValue(c.atEnd ? vertical->maximum() : vertical->maximum() / 2);
        const int before = vertical->value();
        shown.view.resize(400, 170);
        QCoreApplication::processEvents();
        if (c.atEnd)
            EXPECT_EQ(vertical->value(), vertical->maximum()) << c.name;
        else
            EXPECT_EQ(vertical->value(), before) << c.name;
    }
}

TEST(LongLineTextView, EditingKeysTreatCharactersAndLineBreaksAsUnits) {
    struct Case {
        const char* name;
        const char16_t* text;
        qsizetype anchor;
        qsizetype position;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* expected;
        qsizetype expectedAnchor;
        qsizetype expectedPosition;
    };
    const Case cases[] = {
        {"backspace a surrogate pair", u"a\U0001F600b", 3, 3, Qt::Key_Backspace, {}, u"ab", 1, 1},
        {"delete a surrogate pair", u"a\U0001F600b", 1, 1, Qt::Key_Delete, {}, u"ab", 1, 1},
        {"backspace a CR LF", u"ab\r\ncd", 4, 4, Qt::Key_Backspace, {}, u"abcd", 2, 2},
        {"delete a CR LF", u"ab\r\ncd", 2, 2, Qt::Key_Delete, {}, u"abcd", 2, 2},
        {"backspace at the start", u"ab", 0, 0, Qt::Key_Backspace, {}, u"ab", 0, 0},
        {"delete at the end", u"ab", 2, 2, Qt::Key_Delete, {}, u"ab", 2, 2},
        {"backspace a selection", u"abcdef", 4, 1, Qt::Key_Backspace, {}, u"aef", 1, 1},
        {"typing replaces a selection", u"abcdef", 1, 4, Qt::Key_X, {}, u"axef", 2, 2},
        {"return keeps CR LF", u"a\r\nb", 1, 1, Qt::Key_Return, {}, u"a\r\n\r\nb", 3, 3},
        {"return in LF text", u"ab", 1, 1, Qt::Key_Return, {}, u"a\nb", 2, 2},
        {"right over a pair", u"\U0001F600x", 0, 0, Qt::Key_Right, {}, u"\U0001F600x", 2, 2},
        {"left over a CR LF", u"a\r\nb", 3, 3, Qt::Key_Left, {}, u"a\r\nb", 1, 1},
        {"shift right extends", u"abc", 1, 1, Qt::Key_Right, Qt::ShiftModifier, u"abc", 1, 2},
        {"left collapses a selection", u"abcd", 1, 3, Qt::Key_Left, {}, u"abcd", 1, 1},
        {"end stops before CR LF", u"ab\r\ncd", 0, 0, Qt::Key_End, {}, u"ab\r\ncd", 2, 2},
        {"home of the second line", u"ab\r\ncd", 5, 5, Qt::Key_Home, {}, u"ab\r\ncd", 4, 4},
        {"ctrl end", u"ab\ncd", 0, 0, Qt::Key_End, Qt::ControlModifier, u"ab\ncd", 5, 5},
        {"shift ctrl home", u"ab\ncd", 4, 4, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, u"ab\ncd", 4, 0},
        {"down to an empty line", u"abc\n\nd", 2, 2, Qt::Key_Down, {}, u"abc\n\nd", 4, 4},
        {"down from the last line", u"ab\ncd", 3, 3, Qt::Key_Down, {}, u"ab\ncd", 5, 5},
        {"up from the first line", u"ab\ncd", 1, 1, Qt::Key_Up, {}, u"ab\ncd", 0, 0},
    };
    for (const Case& c : cases) {
        ShownLongView shown;
        shown.show(QString::fromUtf16(c.text), c.anchor, c.position);
        QTest::keyClick(&shown.view, c.key, c.modifiers);
        EXPECT_EQ(shown.view.text(), QString::fromUtf16(c.expected)) << c.name;
        EXPECT_EQ(shown.view.anchor(), c.expectedAnchor) << c.name;
        EXPECT_EQ(shown.view.position(), c.expectedPosition) << c.name;
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(shown.view.text()).starts()) << c.name;
        EXPECT_EQ(shown.view.longestLine(), LineStartIndex(shown.view.text()).longest(shown.view.text())) << c.name;
    }
}

TEST(LongLineTextView, KnowsTheLongestLineThroughEditsUndoAndRedo) {
    // Each step replaces [from, to) by the text; the longest line is then
    // what a fresh count of the whole text gives.
    struct Step {
        const char* name;
        qsizetype from;
        qsizetype to;
        const char16_t* inserted;
    };
    const Step steps[] = {
        {"lengthen a short line past the longest", 5, 5, u"xxxxx"},  // xxxxxbb
        {"lengthen another to as long", 0, 0, u"yyy"},              // yyyaaaa
        {"shorten one of two longest", 8, 13, u""},                  // bb
        {"join two lines", 7, 8, u""},                               // yyyaaaabb
        {"split the only longest", 3, 3, u"\r\n"},                   // yyy, aaaabb
        {"remove everything", 0, -1, u""},
        {"type into nothing", 0, 0, u"zz"},
    };
    ShownLongView shown;
    shown.show(QStringLiteral("aaaa\nbb\ncccc\nd\r\nee"), 0, 0);
    const auto check = [&](const char* name) {
        const QString& text = shown.view.text();
        EXPECT_EQ(shown.view.longestLine(), LineStartIndex(text).longest(text)) << name << " " << text.toStdString();
    };
    for (const Step& step : steps) {
        const qsizetype to = step.to < 0 ? shown.view.text().size() : step.to;
        shown.view.setSelection(step.from, to);
        shown.view.insertText(QString::fromUtf16(step.inserted));
        check(step.name);
    }
    while (shown.view.canUndo()) {
        shown.view.undo();
        check("undo");
    }
    EXPECT_EQ(shown.view.text(), QStringLiteral("aaaa\nbb\ncccc\nd\r\nee"));
    while (shown.view.canRedo()) {
        shown.view.redo();
        check("redo");
    }
}

TEST(LongLineTextView, ShowingAndMovingThroughATextSharesItWithoutACopy) {
    // The text is megabytes, held by the binding too: drawing it or moving
    // the caret must not make the view's string a copy of its own.
    ShownLongView shown;
    const QString text = QStringLiteral("x\U0001F600\r\n").repeated(3) + QString(LongLineTextView::longLineLimit + 1, u'y');
    shown.show(text, 0, 0);
    shown.view.repaint();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Left})
        QTest::keyClick(&shown.view, key, Qt::ShiftModifier);
    QTest::mouseDClick(shown.view.viewport(), Qt::LeftButton, {}, QPoint(20, 12));
    shown.view.repaint();
    EXPECT_EQ(shown.view.text().constData(), text.constData());
}

TEST(LongLineTextView, AnEditOfALargeSharedTextLeavesTheSharedCopyAsItWas) {
    // From a few million units the view builds an edited copy of a text it
    // shares in ranges at once: every piece must land where one replace
    // would put it, at the text's ends and across the ranges' edges.
    const QString text = QStringLiteral("ab\r\n\U0001F600\n").repeated(700'000);  // 4.9M units
    struct Case {
        const char* name;
        qsizetype anchor;
        qsizetype position;
        QString typed;
    };
    const qsizetype size = text.size();
    const Case cases[] = {
        {"at the start", 0, 0, QStringLiteral("x")},
        {"at the end", size, size, QStringLiteral("yy")},
        {"a selection across a quarter", size / 4 - 3, size / 4 + 5, QStringLiteral("z")},
        {"a selection of most of the text", 2, size - 2, QStringLiteral("w")},
    };
    for (const Case& c : cases) {
        ShownLongView shown;
        shown.show(text, c.anchor, c.position);
        QTest::keyClicks(&shown.view, c.typed);
        const qsizetype from = std::min(c.anchor, c.position);
        const QString expected = QString(text).replace(from, std::abs(c.position - c.anchor), c.typed);
        EXPECT_TRUE(shown.view.text() == expected) << c.name;
        EXPECT_EQ(text.size(), size) << c.name;
        EXPECT_TRUE(text.startsWith(QStringLiteral("ab\r\n\U0001F600\nab"))) << c.name;
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(shown.view.text()).starts()) << c.name;
    }
}

TEST(LongLineTextView, KeepsItsScrollPositionWhenResized) {
    // The base class sets the scroll ranges from its own, empty, document
    // when the view is resized (as when the line numbers widen for an error
    // mark): the view must still show the lines it showed.
    ShownLongView shown;
    const QString lines = QStringLiteral("line\n").repeated(2500);
    const QString text = lines + QString(LongLineTextView::longLineLimit + 1, u'y') + u'\n' + lines;
    const qsizetype longLineEnd = lines.size() + LongLineTextView::longLineLimit + 1;
    shown.show(text, longLineEnd, longLineEnd);
    shown.view.ensureVisible(longLineEnd);
    QScrollBar* vertical = shown.view.verticalScrollBar();
    QScrollBar* horizontal = shown.view.horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    ASSERT_GT(top, 1000);
    ASSERT_GT(left, 1000);
    for (const QSize size : {QSize(380, 200), QSize(400, 180), QSize(420, 220)}) {
        shown.view.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(vertical->value(), top) << size.width() << "x" << size.height();
        EXPECT_NEAR(horizontal->value(), left, 40) << size.width() << "x" << size.height();
    }
}

TEST(LongLineTextView, UndoesTypingAsOneStepAndRedoes) {
    ShownLongView shown;
    const QString line(LongLineTextView::longLineLimit + 10, u'1');
    shown.show(line, 5, 5);
    QSignalSpy changed(&shown.view, &QPlainTextEdit::textChanged);
    QTest::keyClicks(&shown.view, QStringLiteral("abc"));
    QTest::keyClick(&shown.view, Qt::Key_Backspace);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(shown.view.text().mid(3, 6), QStringLiteral("11ab11"));
    QTest::keyClick(&shown.view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown.view.text().mid(3, 6), QStringLiteral("11abc1"));
    QTest::keyClick(&shown.view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown.view.text(), line);
    EXPECT_EQ(shown.view.position(), 5);
    EXPECT_FALSE(shown.view.canUndo());
    QTest::keyClick(&shown.view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown.view.text().mid(3, 6), QStringLiteral("11abc1"));
    // A new edit drops what could be redone.
    QTest::keyClicks(&shown.view, QStringLiteral("d"));
    EXPECT_FALSE(shown.view.canRedo());
}

// A text over the clear limit, of short lines: its index has an entry a line.
QString largeText() {
    QString text;
    while (text.size() <= EditorTextView::clearUndoLimit) text += QString(99, u'a') + u'\n';
    return text;
}

// A clear of a large text by the user stays undoable as one step until the
// next edit, which lets it go; a text from outside keeps no step at all.
TEST(LongLineTextView, AClearOfALargeTextIsKeptAloneUntilTheNextEdit) {
    enum class Kept { untilTheNextEdit, no, asAnyStep };
    const struct {
        const char* name;
        std::function<void(LongLineTextView&)> edit;
        Kept kept;
    } cases[] = {
        {"select all, delete",
         [](LongLineTextView& view) {
             view.selectAll();
             QTest::keyClick(&view, Qt::Key_Delete);
         },
         Kept::untilTheNextEdit},
        {"select all, type over",
         [](LongLineTextView& view) {
             view.selectAll();
             QTest::keyClicks(&view, QStringLiteral("x"));
         },
         Kept::untilTheNextEdit},
        {"a new text from outside", [](LongLineTextView& view) { view.setText(QStringLiteral("x")); }, Kept::no},
        {"a cut of a few lines stays undoable",
         [](LongLineTextView& view) {
             view.setSelection(0, 1000);
             QTest::keyClick(&view, Qt::Key_Delete);
         },
         Kept::asAnyStep},
    };
    const QString large = largeText();
    for (const auto& c : cases) {
        ShownLongView shown;
        shown.show(large, 0, 0);
        // An earlier step, which a clear takes with it.
        QTest::keyClicks(&shown.view, QStringLiteral("b"));
        ASSERT_TRUE(shown.view.canUndo()) << c.name;
        c.edit(shown.view);
        waitForBackgroundReleases();
        EXPECT_EQ(shown.view.canUndo(), c.kept != Kept::no) << c.name;
        EXPECT_EQ(shown.view.holdsLargeRemoval(), c.kept == Kept::untilTheNextEdit) << c.name;
        if (c.kept == Kept::asAnyStep) continue;
        if (c.kept == Kept::untilTheNextEdit) {
            EXPECT_EQ(shown.view.undoDepth(), 1) << c.name << ": the earlier step went with it";
            // The next edit lets it go: Undo takes that edit back, no more.
            QTest::keyClicks(&shown.view, QStringLiteral("z"));
            waitForBackgroundReleases();
            EXPECT_FALSE(shown.view.holdsLargeRemoval()) << c.name;
            EXPECT_EQ(shown.view.undoDepth(), 1) << c.name;
        }
        EXPECT_LT(shown.view.text().capacity(), 1024) << c.name;
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(shown.view.text()).starts()) << c.name;
        EXPECT_LT(shown.view.index().starts().capacity(), std::size_t(64)) << c.name;
        if (c.kept == Kept::untilTheNextEdit) {
            shown.view.undo();
            EXPECT_LT(shown.view.text().size(), 16) << c.name;
            EXPECT_FALSE(shown.view.canUndo()) << c.name;
        }
    }
}

// The pool that indexes a large text, whose task holds a share of it.
struct IndexWork : IndexedTextView {
    using IndexedTextView::indexPool;
};

// A view let go with a large text, or with the undo step of a large clear,
// frees it off the GUI thread: a screen lets its large-text view go when a
// clear leaves the text short.
TEST(LongLineTextView, AViewLetGoFreesItsLargeTextAndUndoStepOffTheGUIThread) {
    const auto large = [] {
        QString text;
        while (std::size_t(text.size()) * sizeof(QChar) < 2 * largeReleaseBytes) text += QString(99, u'a') + u'\n';
        return text;
    };
    const struct {
        const char* name;
        bool cleared;
    } cases[] = {{"holding the text", false}, {"holding a clear's undo step", true}};
    for (const auto& c : cases) {
        // Shares its buffer with the view's text alone, so it shows who lets
        // go last.
        QString probe = large();
        auto shown = std::make_unique<ShownLongView>();
        shown->show(probe, 0, 0);
        if (c.cleared) {
            shown->view.selectAll();
            QTest::keyClick(&shown->view, Qt::Key_Delete);
            ASSERT_TRUE(shown->view.holdsLargeRemoval()) << c.name;
        }
        // Nothing but the view still holds the text: the index is made.
        IndexWork::indexPool().waitForDone();
        QCoreApplication::processEvents();
        waitForBackgroundReleases();
        ASSERT_FALSE(probe.isDetached()) << c.name << ": the view holds no share of the text";
        // The release thread waits at a gate, so what it was handed is
        // still held when the view has gone.
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        releaseInBackground([opened] { opened.wait(); });
        shown.reset();
        EXPECT_FALSE(probe.isDetached()) << c.name << ": freed on the GUI thread";
        gate.set_value();
        waitForBackgroundReleases();
        EXPECT_TRUE(probe.isDetached()) << c.name;
    }
}

TEST(LongLineTextView, CutCopyPasteAndSelectAllGoThroughTheClipboard) {
    ShownLongView shown;
    shown.show(QStringLiteral("one\r\ntwo"), 0, 3);
    shown.view.cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one"));
    EXPECT_EQ(shown.view.text(), QStringLiteral("\r\ntwo"));
    // The clipboard's text goes in as it is, its line feed too.
    QApplication::clipboard()->setText(QStringLiteral("a\nb"));
    shown.view.setSelection(5, 5);
    shown.view.runHeldCommand(EditorTextView::EditCommand::paste);
    EXPECT_EQ(shown.view.text(), QStringLiteral("\r\ntwoa\nb"));
    EXPECT_EQ(shown.view.position(), 8);
    shown.view.runHeldCommand(EditorTextView::EditCommand::selectAll);
    EXPECT_EQ(shown.view.selectedText(), shown.view.text());
    shown.view.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), shown.view.text());

    // A read-only view copies but never edits.
    shown.view.setReadOnly(true);
    EXPECT_FALSE(shown.view.heldCommandEnabled(EditorTextView::EditCommand::paste));
    EXPECT_TRUE(shown.view.heldCommandEnabled(EditorTextView::EditCommand::copy));
    shown.view.paste();
    QTest::keyClicks(&shown.view, QStringLiteral("zz"));
    EXPECT_EQ(shown.view.text(), QStringLiteral("\r\ntwoa\nb"));
}

TEST(LongLineTextView, IsAFindTargetThatFollowsEdits) {
    ShownLongView shown;
    const QString text = QString(LongLineTextView::longLineLimit * 2, u'x') + QStringLiteral("needle");
    shown.show(text, 0, 0);
    const FindSnapshot before = shown.view.findSnapshot();
    EXPECT_EQ(before.text, text);
    shown.view.selectFindRange({text.size() - 6, 6});
    EXPECT_EQ(shown.view.selectedText(), QStringLiteral("needle"));
    // The view scrolled to the match: the part in view holds it, and is
    // far shorter than the line.
    const FindRange visible = shown.view.visibleFindRange();
    EXPECT_LE(visible.start, text.size() - 6);
    EXPECT_GE(visible.end(), text.size());
    EXPECT_LT(visible.length, 4096);
    QTest::keyClicks(&shown.view, QStringLiteral("!"));
    EXPECT_NE(shown.view.findGeneration(), before.generation);
    EXPECT_EQ(shown.view.findSnapshot().text, text.first(text.size() - 6) + u'!');
}

// Many short lines running past the part indexed at once, then a long
// line: what a large pretty-printed text with one long value looks like.
QString pastThePreview() {
    return QStringLiteral("ab\n").repeated(LongLineTextView::previewUnits / 3 + 1000) +
           QString(LongLineTextView::longLineLimit + 7, u'z') + QStringLiteral("\nend");
}

TEST(LongLineTextView, DrawsTheFirstLinesOfALongTextAtOnceAndIndexesTheRestOnAWorker) {
    ShownLongView shown;
    const QString text = pastThePreview();
    const LineStartIndex whole(text);
    QSignalSpy indexed(&shown.view, &LongLineTextView::indexed);
    shown.show(text, 0, 0);
    ASSERT_TRUE(shown.view.indexing());
    // Lines starting early are there, each where the whole index has it.
    const std::vector<qsizetype>& early = shown.view.index().starts();
    ASSERT_GT(early.size(), 100u);
    ASSERT_LT(early.size(), whole.starts().size());
    EXPECT_TRUE(std::equal(early.begin(), early.end(), whole.starts().begin()));
    EXPECT_LT(shown.view.longestLine(), LongLineTextView::longLineLimit);
    // No blank while the rest is indexed: the first row holds ink.
    const QImage drawn = shown.view.viewport()->grab().toImage();
    const QRgb background = drawn.pixel(drawn.width() - 2, drawn.height() - 2);
    bool ink = false;
    for (int y = 0; y < 20 && !ink; ++y)
        for (int x = 0; x < 60 && !ink; ++x) ink = drawn.pixel(x, y) != background;
    EXPECT_TRUE(ink);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.view.indexing(); }, 5000));
    EXPECT_EQ(indexed.count(), 1);
    EXPECT_EQ(shown.view.index().starts(), whole.starts());
    EXPECT_EQ(shown.view.longestLine(), LongLineTextView::longLineLimit + 7);
    EXPECT_EQ(shown.view.rowCount(), whole.lineCount());
}

TEST(LongLineTextView, AnEditOrAMoveWhileIndexingUsesTheWholeIndexAndALateOneIsDropped) {
    const QString text = pastThePreview();
    struct Case {
        const char* name;
        std::function<void(LongLineTextView&)> act;
        QString expected;
        qsizetype position;
        bool scrolledToTheEnd;
    };
    const Case cases[] = {
        {"typing", [](LongLineTextView& view) {
             QTest::keyClicks(&view, QStringLiteral("q"));
             QTest::keyClick(&view, Qt::Key_Return);
         },
         QStringLiteral("q\n") + text, 2, false},
        {"ctrl end", [](LongLineTextView& view) { QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier); }, text,
         text.size(), true},
        {"selecting the end", [&](LongLineTextView& view) { view.selectFindRange({text.size() - 3, 3}); }, text,
         text.size(), true},
    };
    for (const Case& c : cases) {
        ShownLongView shown;
        shown.show(text, 0, 0);
        ASSERT_TRUE(shown.view.indexing()) << c.name;
        c.act(shown.view);
        EXPECT_FALSE(shown.view.indexing()) << c.name;
        EXPECT_EQ(shown.view.text(), c.expected) << c.name;
        EXPECT_EQ(shown.view.position(), c.position) << c.name;
        // The caret's row is in view.
        const QScrollBar* vertical = shown.view.verticalScrollBar();
        EXPECT_GT(vertical->maximum(), 0) << c.name;
        EXPECT_EQ(vertical->value(), c.scrolledToTheEnd ? vertical->maximum() : 0) << c.name;
        // The worker's index of the text as it was comes late and is not
        // taken.
        processEventsFor(100);
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(c.expected).starts()) << c.name;
    }
    // Of two texts given in a row, the later one's index is the one kept.
    ShownLongView shown;
    shown.show(text, 0, 0);
    const QString later = QStringLiteral("\n\n") + text;
    shown.show(later, 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.view.indexing(); }, 5000));
    processEventsFor(50);  // time for the earlier text's index to arrive
    EXPECT_EQ(shown.view.index().starts(), LineStartIndex(later).starts());
}

TEST(LongLineTextView, APasteOverTheWholeTextTakesTheClipboardsTextWithoutACopy) {
    // A paste of tens of megabytes into an empty or all-selected view: a
    // copy of it is most of what the paste would cost.
    const QString pasted = QStringLiteral("p\r\n") + QString(LongLineTextView::longLineLimit + 3, u'q');
    const QString before = QStringLiteral("old\n") + QString(LongLineTextView::longLineLimit + 1, u'o');
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {{"an empty view", QString()}, {"all selected", before}};
    for (const Case& c : cases) {
        ShownLongView shown;
        shown.show(c.text, 0, c.text.size());
        QApplication::clipboard()->setText(pasted);
        const QString offered = QApplication::clipboard()->text();
        shown.view.paste();
        ASSERT_TRUE(shown.view.text() == pasted) << c.name;
        EXPECT_EQ(shown.view.text().constData(), offered.constData()) << c.name;
        EXPECT_EQ(shown.view.position(), pasted.size()) << c.name;
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(pasted).starts()) << c.name;
        // Undo and redo go between the two texts; typing then edits a
        // copy, never the clipboard's text.
        shown.view.undo();
        EXPECT_TRUE(shown.view.text() == c.text) << c.name;
        shown.view.redo();
        EXPECT_TRUE(shown.view.text() == pasted) << c.name;
        QTest::keyClicks(&shown.view, QStringLiteral("!"));
        EXPECT_TRUE(shown.view.text() == pasted + u'!') << c.name;
        EXPECT_TRUE(offered == pasted) << c.name;
        EXPECT_EQ(shown.view.index().starts(), LineStartIndex(pasted + u'!').starts()) << c.name;
    }
}

// Editors over a fresh shared settings instance, with a string as the
// bound text.
class LongLineEditorTest : public ::testing::Test {
protected:
    void SetUp() override { EditorSettings::resetSharedForTesting(); }
    void TearDown() override {
        editor_.reset();
        EditorFindSearch::pool().waitForDone();
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
        EditorSettings::resetSharedForTesting();
    }
    CodeEditor& make(const QString& text) {
        text_ = text;
        TextBinding binding{[this] { return text_; }, [this](const QString& value) { text_ = value; }};
        editor_ = std::make_unique<CodeEditor>(std::move(binding), CodeEditorConfig{});
        editor_->resize(500, 300);
        editor_->show();
        return *editor_;
    }
    static QString longLine() { return QString(LongLineTextView::longLineLimit + 1, u'7'); }
    QString text_;
    std::unique_ptr<CodeEditor> editor_;
};

TEST_F(LongLineEditorTest, SwitchesToTheLongLineViewAndBackThroughTheBinding) {
    CodeEditor& editor = make(QStringLiteral("[") + longLine() + QStringLiteral("]"));
    ASSERT_TRUE(editor.showsLongLineView());
    EXPECT_EQ(editor.textView(), editor.longLineView());
    // The document is never handed the long line.
    EXPECT_TRUE(editor.longLineView()->document()->isEmpty());
    EXPECT_EQ(editor.textView()->toPlainText(), text_);

    // It never wraps: a long line scrolls sideways, whatever the setting.
    editor.setWrap(true);
    EXPECT_EQ(editor.textView()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_GT(editor.textView()->horizontalScrollBar()->maximum(), 0);

    QSignalSpy changed(&editor, &CodeEditor::viewTextChanged);
    QTest::keyClick(editor.textView(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor.textView(), QStringLiteral(" "));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(text_.endsWith(QStringLiteral("] ")));

    // A short text from outside goes back to the document's view.
    text_ = QStringLiteral("[1,\n2]");
    editor.refresh();
    EXPECT_FALSE(editor.showsLongLineView());
    EXPECT_EQ(editor.textView()->toPlainText(), QStringLiteral("[1,\n2]"));
    EXPECT_TRUE(editor.longLineView()->text().isEmpty());

    // And a long one from outside comes back to it.
    text_ = longLine();
    editor.refresh();
    EXPECT_TRUE(editor.showsLongLineView());
    EXPECT_TRUE(editor.textView()->document()->isEmpty());
}

// A clear of a large text in the document's view stays undoable until the
// next edit, which lets its step go; a cut of a few lines stays as any.
TEST_F(LongLineEditorTest, AClearOfALargeTextInTheDocumentKeepsItsStepUntilTheNextEdit) {
    const struct {
        const char* name;
        qsizetype from;
        qsizetype to;
        bool keptAfterTheNextEdit;
    } cases[] = {
        {"the whole text", 0, -1, false},
        {"a few lines", 0, 1000, true},
    };
    const QString large = largeText();
    for (const auto& c : cases) {
        CodeEditor& editor = make(QString());
        EditorTextView* view = editor.textView();
        view->insertPlainText(large);
        ASSERT_FALSE(editor.showsLongLineView()) << c.name;
        ASSERT_TRUE(view->document()->isUndoAvailable()) << c.name;
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(int(c.from));
        cursor.setPosition(c.to < 0 ? view->document()->characterCount() - 1 : int(c.to), QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        QTest::keyClick(view, Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->document()->isUndoAvailable()) << c.name;
        EXPECT_EQ(text_.size(), large.size() - (c.to < 0 ? large.size() : c.to - c.from)) << c.name;
        QTest::keyClick(view, Qt::Key_X);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->document()->isUndoAvailable(), c.keptAfterTheNextEdit) << c.name;
    }
}

TEST_F(LongLineEditorTest, LeavesTheLongLineViewOnceTheEditsShortenEveryLine) {
    const QString text = QStringLiteral("a\r\n") + longLine() + QStringLiteral("\r\nb");
    CodeEditor& editor = make(text);
    ASSERT_TRUE(editor.showsLongLineView());
    LongLineTextView* view = editor.longLineView();
    // Selects the long line and types over it.
    view->setSelection(3, 3 + LongLineTextView::longLineLimit + 1);
    QTest::keyClicks(view, QStringLiteral("c"));
    EXPECT_EQ(text_, QStringLiteral("a\r\nc\r\nb"));
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.showsLongLineView(); }, 5000));
    // The text keeps its CR LF form and the caret its place after the c.
    EXPECT_EQ(editor.textView()->plainText(), QStringLiteral("a\r\nc\r\nb"));
    EXPECT_EQ(editor.textView()->textCursor().position(), 3);
    QTest::keyClicks(editor.textView(), QStringLiteral("d"));
    EXPECT_EQ(text_, QStringLiteral("a\r\ncd\r\nb"));
}

TEST_F(LongLineEditorTest, StaysInTheLongLineViewWhileALongLineBeyondTheFirstScreenIsIndexed) {
    // Only the whole index shows the long line: until it comes the view
    // knows a shorter longest line, which must not send the text back.
    // From the binding, and opened into the document's view as a file is.
    for (const bool opened : {false, true}) {
        CodeEditor& editor = make(opened ? QStringLiteral("short") : pastThePreview());
        if (opened) editor.textView()->replaceAllText(pastThePreview());
        ASSERT_TRUE(editor.showsLongLineView()) << opened;
        ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.longLineView()->indexing(); }, 5000)) << opened;
        processEventsFor(20);  // time for a wrong switch back
        EXPECT_TRUE(editor.showsLongLineView()) << opened;
        EXPECT_EQ(text_, pastThePreview()) << opened;
        EXPECT_EQ(editor.textView()->toPlainText(), text_) << opened;
    }
}

TEST_F(LongLineEditorTest, AnEditThatGrowsALinePastTheLimitMovesToTheLongLineViewKeepingTheCaret) {
    const qsizetype limit = LongLineTextView::longLineLimit;
    const QString atLimit(limit, u'7');
    struct Case {
        const char* name;
        QString text;
        int caret;  // in the document, one unit per line break
        Qt::Key key;
        QString expected;
        qsizetype expectedCaret;  // in the text
        bool switches;
    };
    const Case cases[] = {
        {"typing at a line's end", QStringLiteral("a\n") + atLimit + QStringLiteral("\nb"), int(2 + limit), Qt::Key_X,
         QStringLiteral("a\n") + atLimit + QStringLiteral("x\nb"), 3 + limit, true},
        {"typing in CR LF text", QStringLiteral("a\r\n") + atLimit + QStringLiteral("\r\nb"), int(2 + limit), Qt::Key_X,
         QStringLiteral("a\r\n") + atLimit + QStringLiteral("x\r\nb"), 4 + limit, true},
        {"typing at a line's start", atLimit, 0, Qt::Key_X, QStringLiteral("x") + atLimit, 1, true},
        {"delete joining two lines", QStringLiteral("ab\n") + atLimit.first(limit - 1), 2, Qt::Key_Delete,
         QStringLiteral("ab") + atLimit.first(limit - 1), 2, true},
        {"up to the limit stays", atLimit.first(limit - 1), int(limit - 1), Qt::Key_X,
         atLimit.first(limit - 1) + u'x', limit, false},
    };
    for (const Case& c : cases) {
        CodeEditor& editor = make(c.text);
        ASSERT_FALSE(editor.showsLongLineView()) << c.name;
        QTextCursor cursor = editor.textView()->textCursor();
        cursor.setPosition(c.caret);
        editor.textView()->setTextCursor(cursor);
        QTest::keyClick(editor.textView(), c.key);
        EXPECT_EQ(QTest::qWaitFor([&editor] { return editor.showsLongLineView(); }, c.switches ? 5000 : 50), c.switches)
            << c.name;
        EXPECT_EQ(text_, c.expected) << c.name;
        EXPECT_EQ(editor.textView()->plainText(), c.expected) << c.name;
        if (!c.switches) continue;
        EXPECT_TRUE(editor.textView()->document()->isEmpty()) << c.name;
        EXPECT_EQ(editor.longLineView()->position(), c.expectedCaret) << c.name;
        EXPECT_EQ(editor.longLineView()->anchor(), c.expectedCaret) << c.name;
        // Typing goes on where it was.
        QTest::keyClicks(editor.textView(), QStringLiteral("y"));
        EXPECT_EQ(text_, QString(c.expected).insert(c.expectedCaret, u'y')) << c.name;
    }
}

TEST_F(LongLineEditorTest, APasteThatMakesALongLineGoesToTheLongLineView) {
    CodeEditor& editor = make(QStringLiteral("ab\ncd"));
    ASSERT_FALSE(editor.showsLongLineView());
    QTextCursor cursor = editor.textView()->textCursor();
    cursor.setPosition(1);
    editor.textView()->setTextCursor(cursor);
    QApplication::clipboard()->setText(longLine());
    editor.textView()->paste();
    ASSERT_TRUE(editor.showsLongLineView());
    EXPECT_EQ(text_, QStringLiteral("a") + longLine() + QStringLiteral("b\ncd"));
    EXPECT_EQ(editor.longLineView()->position(), 1 + longLine().size());
    // A short paste stays in the document.
    text_ = QStringLiteral("xy");
    editor.refresh();
    QApplication::clipboard()->setText(QStringLiteral("123"));
    editor.textView()->paste();
    EXPECT_FALSE(editor.showsLongLineView());
    EXPECT_EQ(text_.size(), 5);
}

TEST_F(LongLineEditorTest, ALargePasteIntoAnEmptyEditorShowsAtOnceAndTheCaretOnceIndexed) {
    // The pasted text is taken as it is (no copy) and drawn from the lines
    // indexed at once; the caret at its end is scrolled to when the whole
    // index arrives, and the line-break style is the whole text's: Enter
    // before then breaks as the text does.
    const QString crlfLines = QStringLiteral("ab\r\n").repeated(LongLineTextView::previewUnits / 4 + 100);
    struct Case {
        const char* name;
        QString pasted;
        bool crlf;
    };
    const Case cases[] = {
        {"line feeds", pastThePreview(), false},
        {"CR LF up to a line feed past the first screen", crlfLines + QStringLiteral("x\n") + longLine(), false},
        {"CR LF after a first line of a screen and more",
         QString(LongLineTextView::previewUnits + 5, u'w') + QStringLiteral("\r\n") + crlfLines, true},
    };
    for (const Case& c : cases) {
        CodeEditor& editor = make(QString());
        QApplication::clipboard()->setText(c.pasted);
        const QString offered = QApplication::clipboard()->text();
        editor.textView()->setFocus();
        editor.textView()->paste();
        ASSERT_TRUE(editor.showsLongLineView()) << c.name;
        LongLineTextView* view = editor.longLineView();
        EXPECT_TRUE(view->indexing()) << c.name;
        EXPECT_TRUE(text_ == c.pasted) << c.name;
        EXPECT_EQ(view->text().constData(), offered.constData()) << c.name;
        EXPECT_EQ(view->position(), c.pasted.size()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->indexing(); }, 5000)) << c.name;
        EXPECT_EQ(view->rowCount(), LineStartIndex(c.pasted).lineCount()) << c.name;
        EXPECT_EQ(view->usesCRLF(), c.crlf) << c.name;
        const QScrollBar* vertical = view->verticalScrollBar();
        EXPECT_GT(vertical->maximum(), 0) << c.name;
        EXPECT_EQ(vertical->value(), vertical->maximum()) << c.name;

        // Again, with Enter while the index is being made; undo and redo.
        make(QString());
        editor_->textView()->paste();
        view = editor_->longLineView();
        ASSERT_TRUE(view->indexing()) << c.name;
        QTest::keyClick(view, Qt::Key_Return);
        const QString broken = c.pasted + (c.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        EXPECT_TRUE(text_ == broken) << c.name;
        EXPECT_EQ(view->position(), broken.size()) << c.name;
        view->undo();
        EXPECT_TRUE(text_ == c.pasted) << c.name;
        EXPECT_EQ(view->position(), c.pasted.size()) << c.name;
        view->redo();
        EXPECT_TRUE(text_ == broken) << c.name;
        EXPECT_EQ(view->rowCount(), LineStartIndex(broken).lineCount()) << c.name;
    }
}

TEST_F(LongLineEditorTest, TheFindBarSearchesTheViewShown) {
    CodeEditor& editor = make(QStringLiteral("short needle"));
    ASSERT_NE(editor.openFindBar(), nullptr);
    text_ = longLine() + QStringLiteral(" needle");
    editor.refresh();
    ASSERT_TRUE(editor.showsLongLineView());
    // The bar was made again for the view now shown, still open.
    ASSERT_NE(editor.findBar(), nullptr);
    EXPECT_FALSE(editor.findBar()->isHidden());
    EditorFindBar* bar = editor.findBar();
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    ASSERT_TRUE(QTest::qWaitFor([bar] { return !bar->isSearching(); }, 10000));
    EXPECT_EQ(bar->matches(), (std::vector<qsizetype>{LongLineTextView::longLineLimit + 2}));
    bar->findNext();
    EXPECT_EQ(editor.longLineView()->selectedText(), QStringLiteral("needle"));
    EXPECT_EQ(editor.longLineView()->findSelection().start, LongLineTextView::longLineLimit + 2);
}

TEST_F(LongLineEditorTest, TheEditMenuActsOnTheLongLineView) {
    QWidget window;
    auto* commands = new EditorEditCommands(&window);
    text_ = QStringLiteral("a") + longLine();
    auto* layout = new QVBoxLayout(&window);
    auto* owned = new CodeEditor(TextBinding{[this] { return text_; }, [this](const QString& value) { text_ = value; }},
                                 CodeEditorConfig{}, &window);
    layout->addWidget(owned);
    CodeEditor& editor = *owned;
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LongLineTextView* view = editor.longLineView();
    view->setFocus();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(QStringLiteral("p"));
    commands->refresh();
    // Nothing selected or done yet: paste, select all and find only.
    EXPECT_FALSE(commands->copyAction()->isEnabled());
    EXPECT_FALSE(commands->undoAction()->isEnabled());
    EXPECT_TRUE(commands->pasteAction()->isEnabled());
    view->setSelection(0, 1);
    EXPECT_TRUE(commands->copyAction()->isEnabled());
    EXPECT_TRUE(commands->cutAction()->isEnabled());
    commands->cutAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    EXPECT_EQ(text_, longLine());
    EXPECT_TRUE(commands->undoAction()->isEnabled());
    commands->undoAction()->trigger();
    EXPECT_EQ(text_, QStringLiteral("a") + longLine());
    commands->selectAllAction()->trigger();
    EXPECT_EQ(view->selectedText(), text_);
    // The clipboard holds what was cut.
    commands->pasteAction()->trigger();
    EXPECT_EQ(text_, QStringLiteral("a"));
}

// Editors with a large-text limit small enough to build texts past it
// quickly, yet more than twice a long line, so that a long line and a large
// text can be told apart on either side of the lower bound for leaving.
class LargeTextEditorTest : public LongLineEditorTest {
protected:
    static constexpr qsizetype limit = 4 * LongLineTextView::longLineLimit;
    void SetUp() override {
        LongLineEditorTest::SetUp();
        CodeEditor::setLargeTextThresholdForTesting(limit);
    }
    void TearDown() override {
        LongLineEditorTest::TearDown();
        CodeEditor::setLargeTextThresholdForTesting(0);
    }
    // Exactly units units of short lines, with the given line break.
    static QString shortLines(qsizetype units, const QString& lineBreak = QStringLiteral("\n")) {
        const QString line = QStringLiteral("[1234567]") + lineBreak;
        QString text;
        text.reserve(units + line.size());
        while (text.size() < units) text += line;
        text.truncate(units);
        return text;
    }
};

TEST_F(LargeTextEditorTest, TheLimitInForceIsTheDocumentedOneUnlessATestSetsOne) {
    CodeEditor::setLargeTextThresholdForTesting(0);
    EXPECT_EQ(CodeEditor::largeTextThreshold(), CodeEditor::largeTextLimit);
    // Ordinary files and progressively filled texts stay in the document.
    EXPECT_GT(CodeEditor::largeTextLimit, 2 * CodeEditor::outsideFillLimit);
    // The five megabytes of pretty JSON typing is measured on go to the
    // long-line view at once; a megabyte stays.
    EXPECT_TRUE(CodeEditor::wantsLongLineView(shortLines(5'000'000), false));
    EXPECT_FALSE(CodeEditor::wantsLongLineView(shortLines(1'000'000), false));
    CodeEditor::setLargeTextThresholdForTesting(limit);
    EXPECT_EQ(CodeEditor::largeTextThreshold(), limit);
}

TEST_F(LargeTextEditorTest, ALargeTextSwitchesViewsThroughTheBindingWithALowerBoundForLeaving) {
    struct Case {
        const char* name;
        QString first;  // the text the editor is made with
        QString next;   // then handed in from outside
        bool firstLong;
        bool nextLong;
    };
    const Case cases[] = {
        {"up to the limit stays", shortLines(limit), shortLines(limit - 1), false, false},
        {"past the limit switches", shortLines(10), shortLines(limit + 1), false, true},
        {"made past the limit", shortLines(limit + 1), shortLines(limit + 2), true, true},
        {"at half the limit stays there", shortLines(limit + 1), shortLines(limit / 2), true, true},
        {"under half the limit goes back", shortLines(limit + 1), shortLines(limit / 2 - 1), true, false},
        {"under half with a long line stays", shortLines(limit + 1), QStringLiteral("a\n") + longLine(), true, true},
        {"CR LF past the limit", shortLines(3), shortLines(limit + 1, QStringLiteral("\r\n")), false, true},
        {"CR LF back under half", shortLines(limit + 1, QStringLiteral("\r\n")),
         shortLines(limit / 2 - 1, QStringLiteral("\r\n")), true, false},
    };
    for (const Case& c : cases) {
        CodeEditor& editor = make(c.first);
        EXPECT_EQ(editor.showsLongLineView(), c.firstLong) << c.name;
        EXPECT_EQ(editor.textView()->plainText(), c.first) << c.name;
        text_ = c.next;
        editor.refresh();
        ASSERT_EQ(editor.showsLongLineView(), c.nextLong) << c.name;
        EXPECT_EQ(editor.textView()->plainText(), c.next) << c.name;
        // The hidden view holds nothing.
        if (c.nextLong)
            EXPECT_TRUE(editor.textView()->document()->isEmpty()) << c.name;
        else
            EXPECT_TRUE(editor.longLineView() == nullptr || editor.longLineView()->text().isEmpty()) << c.name;
        // Edits reach the binding from the view shown.
        QTest::keyClick(editor.textView(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor.textView(), QStringLiteral("z"));
        EXPECT_EQ(text_, c.next + u'z') << c.name;
    }
}

TEST_F(LargeTextEditorTest, APasteThatMakesTheTextLargeGoesToTheLongLineView) {
    struct Case {
        const char* name;
        QString text;
        int caret;  // in the document
        QString pasted;
        bool switches;
        QString expected;
        qsizetype expectedCaret;  // in the text
    };
    const QString base = shortLines(limit - 4);
    const QString crlf = shortLines(limit - 4, QStringLiteral("\r\n"));
    // The text's own units count: a pasted CR LF is two, as pasted.
    const QString crlfPasted = QStringLiteral("x\r\nyq");
    const Case cases[] = {
        {"past the limit", base, 1, QStringLiteral("abcde"), true, QString(base).insert(1, QStringLiteral("abcde")), 6},
        {"up to the limit stays", base, 1, QStringLiteral("abcd"), false,
         QString(base).insert(1, QStringLiteral("abcd")), 5},
        {"CR LF text", crlf, 10, crlfPasted, true, QString(crlf).insert(11, crlfPasted), 11 + crlfPasted.size()},
        {"CR LF text up to the limit stays", crlf, 10, QStringLiteral("x\r\ny"), false,
         QString(crlf).insert(11, QStringLiteral("x\r\ny")), 15},
    };
    for (const Case& c : cases) {
        CodeEditor& editor = make(c.text);
        ASSERT_FALSE(editor.showsLongLineView()) << c.name;
        QTextCursor cursor = editor.textView()->textCursor();
        cursor.setPosition(c.caret);
        editor.textView()->setTextCursor(cursor);
        QApplication::clipboard()->setText(c.pasted);
        editor.textView()->paste();
        ASSERT_EQ(editor.showsLongLineView(), c.switches) << c.name;
        EXPECT_EQ(text_, c.expected) << c.name;
        EXPECT_EQ(editor.textView()->plainText(), c.expected) << c.name;
        if (!c.switches) continue;
        EXPECT_TRUE(editor.textView()->document()->isEmpty()) << c.name;
        EXPECT_EQ(editor.longLineView()->position(), c.expectedCaret) << c.name;
    }
}

TEST_F(LargeTextEditorTest, TypingPastTheLimitMovesToTheLongLineViewKeepingTheSelection) {
    struct Case {
        const char* name;
        QString text;
        int anchor;  // in the document, one unit per line break
        int caret;
        QString typed;
        bool switches;
        QString expected;
        qsizetype expectedCaret;  // in the text
    };
    const QString atLimit = shortLines(limit);
    // The text's own units count, two per line break.
    const QString crlfAtLimit = shortLines(limit, QStringLiteral("\r\n"));
    const Case cases[] = {
        {"typing at the end", atLimit, int(limit), int(limit), QStringLiteral("x"), true, atLimit + u'x', limit + 1},
        {"typing at the start", atLimit, 0, 0, QStringLiteral("x"), true, u'x' + atLimit, 1},
        {"typing over a selection stays", atLimit, 3, 5, QStringLiteral("x"), false,
         QString(atLimit).replace(3, 2, QStringLiteral("x")), 4},
        {"a line break in CR LF text", crlfAtLimit, 10, 10, QStringLiteral("\r"), true,
         QString(crlfAtLimit).insert(11, QStringLiteral("\r\n")), 13},
    };
    for (const Case& c : cases) {
        CodeEditor& editor = make(c.text);
        ASSERT_FALSE(editor.showsLongLineView()) << c.name;
        QTextCursor cursor = editor.textView()->textCursor();
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.caret, QTextCursor::KeepAnchor);
        editor.textView()->setTextCursor(cursor);
        if (c.typed == QStringLiteral("\r"))
            QTest::keyClick(editor.textView(), Qt::Key_Return);
        else
            QTest::keyClicks(editor.textView(), c.typed);
        EXPECT_EQ(QTest::qWaitFor([&editor] { return editor.showsLongLineView(); }, c.switches ? 5000 : 50), c.switches)
            << c.name;
        EXPECT_EQ(text_, c.expected) << c.name;
        EXPECT_EQ(editor.textView()->plainText(), c.expected) << c.name;
        if (!c.switches) continue;
        EXPECT_TRUE(editor.textView()->document()->isEmpty()) << c.name;
        EXPECT_EQ(editor.longLineView()->position(), c.expectedCaret) << c.name;
        EXPECT_EQ(editor.longLineView()->anchor(), c.expectedCaret) << c.name;
        // Typing goes on where it was.
        QTest::keyClicks(editor.textView(), QStringLiteral("y"));
        EXPECT_EQ(text_, QString(c.expected).insert(c.expectedCaret, u'y')) << c.name;
    }
}

TEST_F(LargeTextEditorTest, EditsLeaveTheLongLineViewOnlyUnderHalfTheLimit) {
    // Whole lines in the middle, cut out at once.
    const QString middle = shortLines(11 * (limit / 2 / 11 + 2), QStringLiteral("\r\n"));
    const QString text =
        QStringLiteral("a\r\nb\r\n") + middle + shortLines(limit / 2 - 6, QStringLiteral("\r\n"));
    ASSERT_GT(text.size(), limit);
    CodeEditor& editor = make(text);
    ASSERT_TRUE(editor.showsLongLineView());
    LongLineTextView* view = editor.longLineView();
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->indexing(); }, 5000));
    // Cut down to half the limit: still large enough to stay.
    view->setSelection(6, 6 + middle.size());
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(text_.size(), limit / 2);
    processEventsFor(20);  // time for a wrong switch to the document
    ASSERT_TRUE(editor.showsLongLineView());
    // Typing and deleting one unit at the edge does not switch either way.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(view, QStringLiteral("k"));
        QTest::keyClick(view, Qt::Key_Backspace);
    }
    processEventsFor(20);  // time for a wrong switch to the document
    ASSERT_TRUE(editor.showsLongLineView());
    EXPECT_EQ(editor.textView(), view);
    // One unit under half: back to the document, CR LF and the caret kept.
    view->setSelection(3, 4);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor.showsLongLineView(); }, 5000));
    EXPECT_EQ(text_.size(), limit / 2 - 1);
    EXPECT_TRUE(text_.startsWith(QStringLiteral("a\r\n\r\n")));
    EXPECT_EQ(editor.textView()->plainText(), text_);
    EXPECT_TRUE(view->text().isEmpty());
    // Position 3 of the text is 2 of the document (one unit per line break).
    EXPECT_EQ(editor.textView()->textCursor().position(), 2);
    QTest::keyClicks(editor.textView(), QStringLiteral("c"));
    EXPECT_TRUE(text_.startsWith(QStringLiteral("a\r\nc\r\n"))) << text_.first(10).toStdString();
}

}  // namespace
}  // namespace tinkerdesk
