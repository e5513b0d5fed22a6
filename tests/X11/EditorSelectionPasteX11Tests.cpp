// The X11 selection in the input editor, in both of its views: a middle
// click pastes the selection's text exactly where it is clicked, and
// selecting all offers exactly the text, as plain text alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "ShownEditor.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"

namespace tinkerdesk {
namespace {

// Puts three awkward texts through the X11 primary selection in both directions and expects them
// back character for character. The first test plays another application's selection into the
// editor with a middle click, once per view, and compares the resulting text with one spliced
// together by hand. The second selects all with Ctrl+A and reads what the clipboard then offers.
// The texts mix CRLF, lone CR and LF line ends with a no-break space and a line separator,
// characters a trip through a rich text document can change.
const QString selectionTexts[] = {
    QStringLiteral("one\r\ntwo\r\nthree\nfour"),
    QStringLiteral("x y\r\nz\rw"),
    QString::fromUtf16(u"1\u00A0000 a\u2028b"),
};

using Editor = ShownEditor;

TEST(EditorSelectionPasteX11, AMiddleClickPastesTheSelectionExactlyInBothViews) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    // Longer than the limit, so this one line is enough to bring up the long-line view; the ASSERT
    // on showsLongLineView confirms it.
    const QString longLine(LongLineTextView::longLineLimit + 100, u'x');
    for (const bool longView : {false, true}) {
        for (const QString& selected : selectionTexts) {
            SCOPED_TRACE(std::string(longView ? "long-line view: " : "document view: ") + selected.toStdString());
            const QString start = longView ? QStringLiteral("<>\r\n") + longLine : QStringLiteral("<>\r\nend");
            Editor shown(start);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
            ASSERT_EQ(shown.editor->showsLongLineView(), longView);
            clipboard->setText(selected, QClipboard::Selection);
            // The selection is a server-side resource, so the click waits until it reads back as
            // set.
            ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text(QClipboard::Selection) == selected; }));
            // Past the text's first character, on its first line.
            const QPoint point(EditorTextView::textInset + 14, EditorTextView::textInset + 2);
            const qsizetype at = longView ? shown.editor->longLineView()->offsetAt(point)
                                          : shown.view()->cursorForPosition(point).position();
            // The click must land after "<" or after ">". Both places precede the first line end,
            // so a document position and a text offset count the same there.
            ASSERT_GT(at, 0);
            ASSERT_LE(at, 2);
            QTest::mouseClick(shown.view()->viewport(), Qt::MiddleButton, Qt::NoModifier, point);
            // With at = 1 and "x y\r\nz\rw" selected, the short text must become "<x
            // y\r\nz\rw>\r\nend".
            EXPECT_EQ(shown.text, start.left(at) + selected + start.mid(at));
        }
    }
}

TEST(EditorSelectionPasteX11, SelectingAllOffersExactlyTheTextAsPlainText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    for (const QString& text : selectionTexts) {
        SCOPED_TRACE(text.toStdString());
        Editor shown(text);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        // Drops the selection left from the round before, so what is read below comes from this
        // Ctrl+A.
        clipboard->clear(QClipboard::Selection);
        shown.view()->setFocus();
        QTest::keyClick(shown.view(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->mimeData(QClipboard::Selection) != nullptr; }));
        const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
        EXPECT_EQ(data->text(), text);
        // Exactly one format: an added HTML or rich text flavour would fail here even with the
        // right text.
        EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    }
}

}  // namespace
}  // namespace tinkerdesk
