// The editor's text view: the ruler narrows the wrap width, wrapping maps to
// the view's wrap mode, and a whole-text replacement is one undo step.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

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
