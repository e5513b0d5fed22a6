// Pastes and copies in the input editor, in both of its views (the text
// document's, and the long-line view), by every route: a paste inserts the
// clipboard's text exactly, a copy or cut puts exactly the selected text on
// the clipboard as plain text alone, and each paste is one undo step.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorFindSearch.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"

// Failures show the texts, not their units.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tinkerdesk {
namespace {

// Texts the document would change on their way in or out.
struct ClipboardText {
    // Goes into each run's trace line, so a failure tells which text was on the clipboard.
    const char* name;
    QString text;
};

// The paste, drop and copy tests run each of these in both views, so a text added here is tried by
// all three. Each holds a character that a QTextDocument rewrites or treats as a break: CR LF, a
// lone CR, U+00A0, U+2028 or U+2029.
const ClipboardText clipboardTexts[] = {
    {"CR LF among line feeds", QStringLiteral("one\r\ntwo\r\nthree\nfour")},
    {"a lone carriage return", QStringLiteral("x y\r\nz\rw")},
    {"no-break spaces", QString::fromUtf16(u"1\u00A0000\u00A0\u20AC")},
    {"a line separator", QString::fromUtf16(u"a\u2028b\nc")},
    {"a paragraph separator and line feeds", QString::fromUtf16(u"p\u2029q\n")},
};

// The view a test expects, not a way to ask for one: the editor picks its view from the text, and
// make() checks the pick against this value. A test that wants longLine has to put longLine()
// somewhere in its text.
enum class Shown { document, longLine };

const char* shownName(Shown shown) { return shown == Shown::document ? "document view" : "long-line view"; }

// A line the document's view does not take.
QString longLine() { return QString(LongLineTextView::longLineLimit + 100, u'x'); }

// The same route into an editor whichever view shows its text.
using Route = std::function<void(CodeEditor&, EditorEditCommands&)>;

// Picks the item of the view's own context menu whose title starts with
// `title`, as a click on it would.
void chooseFromContextMenu(EditorTextView* view, const QString& title) {
    // Written by the timer's lambda through a reference, so the lambda must run before this
    // function returns. It stays false when no menu opened or no title matched, and the last line
    // then reports the failure.
    bool chosen = false;
    // The timer is set before the event is sent, because a menu run by exec() holds sendEvent()
    // below until it closes. The zero timeout fires from inside that menu's own event loop, where
    // the menu is the active popup.
    QTimer::singleShot(0, view, [&chosen, title] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            // Compares the start alone, since Qt's standard edit menus put a tab and the shortcut
            // after the title. The mnemonic's ampersand is part of the text, so a caller passes
            // "Cu&t" and not "Cut".
            if (!action->isSeparator() && action->text().startsWith(title)) {
                chosen = true;
                // The menu is closed before the action runs, so the action does its work with no
                // popup open. Closing does not end the lambda, and the return keeps the loop from
                // going on over the menu's actions afterwards.
                menu->close();
                action->trigger();
                return;
            }
        }
        // With no match the menu still has to be closed, or its event loop would go on waiting for
        // a choice and the test would hang.
        menu->close();
    });
    // A context menu event carries its place twice, in the viewport's coordinates and in the
    // screen's. Both name the same point here, so it does not matter which one a handler uses.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(20, 20), view->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_TRUE(chosen) << "no context menu item " << title.toStdString();
}

// Each test builds its editors with make() and reads the result in two places: text_, which the
// editor writes through its binding, and the view's plainText(). Comparing both catches an edit
// that shows but does not reach the bound text, and the reverse.
class EditorClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are shared by the whole process, so what an earlier test stored would
        // otherwise carry over into this one.
        EditorSettings::resetSharedForTesting();
        commands_ = new EditorEditCommands(&window_);
        // The layout installs itself on window_, which owns it from then on; make() reaches it
        // through window_.layout().
        new QVBoxLayout(&window_);
        window_.resize(500, 300);
    }
    void TearDown() override {
        // The editor's binding points at text_, which is destroyed before window_ as it is
        // declared later. Deleting the editor here, rather than leaving it to window_, means the
        // binding never outlives the string.
        delete editor_;
        // With the editor gone the waits let work still running on the two pools end. The events
        // it posted to this thread are then delivered here, not in the middle of the next test.
        EditorFindSearch::pool().waitForDone();
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
    }

    // An input editor holding `text`, focused, in the view `shown`.
    CodeEditor& make(const QString& text, Shown shown) {
        // Tests call make() in loops, so the last editor goes first; a reference returned by an
        // earlier call is dead from here on. It goes before text_ changes, so the old editor
        // cannot act on the new text.
        delete editor_;
        text_ = text;
        // The first function reads the bound text and the second stores it, so text_ holds what
        // the editor last handed to its owner.
        editor_ = new CodeEditor({[this] { return text_; }, [this](const QString& value) { text_ = value; }}, {},
                                 &window_);
        window_.layout()->addWidget(editor_);
        window_.show();
        window_.activateWindow();
        // QApplication::focusWidget() stays null until the window is active, so the wait for focus
        // below could not succeed without this one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        editor_->textView()->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == editor_->textView(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        // Guards the test's own premise: had the text brought up the other view, the checks that
        // follow would pass or fail for the wrong view.
        EXPECT_EQ(editor_->showsLongLineView(), shown == Shown::longLine);
        return *editor_;
    }
    EditorTextView* view() const { return editor_->textView(); }
    // Null while the document's view shows the text. The helpers below branch on that, as the two
    // views count positions differently.
    LongLineTextView* longView() const { return editor_->showsLongLineView() ? editor_->longLineView() : nullptr; }
    // Puts the caret at a place of the text (before any line break).
    void placeCaret(qsizetype offset) {
        // The long-line view takes offsets into the text itself, and an empty selection is a
        // caret.
        if (LongLineTextView* held = longView()) {
            held->setSelection(offset, offset);
            return;
        }
        // A document position counts a CR LF as one, so it equals the text's offset only ahead of
        // the first one. In "a\r\nb" the b is at offset 3 of the text but at position 2 of the
        // document.
        QTextCursor cursor(view()->document());
        cursor.setPosition(int(offset));
        view()->setTextCursor(cursor);
    }
    // Where a point of the viewport's first line falls in the text.
    qsizetype offsetAt(QPoint point) const {
        if (LongLineTextView* held = longView()) return held->offsetAt(point);
        return view()->cursorForPosition(point).position();
    }

    // Parent of commands_ and of the editors, so it deletes whichever children are left when the
    // fixture goes.
    QWidget window_;
    EditorEditCommands* commands_ = nullptr;
    CodeEditor* editor_ = nullptr;
    QString text_;
};

// Drops a text at a point, as a drag from another application would.
void dropText(EditorTextView* view, QPoint point, const QString& text) {
    // The events keep a bare pointer to this object. It can live on the stack because sendEvent()
    // returns after the event has been handled.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    // A refused enter ends the drag for a widget, so nothing more is sent. The assertion leaves
    // this function alone; the calling test goes on and fails at its own checks of the text.
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
}

// Two views, four routes and five texts make forty runs, each with a fresh editor, so no undo
// history or caret carries over from one to the next.
TEST_F(EditorClipboardTest, APasteInsertsExactlyTheClipboardsTextByEveryRouteAsOneUndoStep) {
    struct Path {
        const char* name;
        Route paste;
    };
    // Each route gets both the editor and the commands and uses the one it needs, which lets the
    // loop below call them all alike.
    const Path paths[] = {
        {"Ctrl+V", [](CodeEditor& editor, EditorEditCommands&) {
             QTest::keyClick(editor.textView(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", [](CodeEditor& editor, EditorEditCommands&) {
             QTest::keyClick(editor.textView(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the Edit menu", [](CodeEditor&, EditorEditCommands& commands) { commands.pasteAction()->trigger(); }},
        {"the context menu",
         [](CodeEditor& editor, EditorEditCommands&) { chooseFromContextMenu(editor.textView(), QStringLiteral("&Paste")); }},
    };
    // A CR LF text with the caret after its first character.
    const QString documentStart = QStringLiteral("<>\r\nend");
    // The same opening as the document's text, followed by a line long enough to bring up the
    // long-line view. The caret's place and the CR LF after it are then equal in both.
    const QString longStart = QStringLiteral("<>\r\n") + longLine();
    for (const Shown shown : {Shown::document, Shown::longLine}) {
        const QString& start = shown == Shown::document ? documentStart : longStart;
        for (const Path& path : paths) {
            for (const ClipboardText& clip : clipboardTexts) {
                SCOPED_TRACE(std::string(shownName(shown)) + ", " + path.name + ", " + clip.name);
                CodeEditor& editor = make(start, shown);
                placeCaret(1);
                QGuiApplication::clipboard()->setText(clip.text);
                path.paste(editor, *commands_);
                // Built from the start text and the clip with no conversion. With "x y\r\nz\rw"
                // pasted into the document's text, it is "<x y\r\nz\rw>\r\nend".
                const QString expected = start.left(1) + clip.text + start.mid(1);
                EXPECT_EQ(text_, expected) << "the bound text";
                EXPECT_EQ(view()->plainText(), expected);
                // The paste has to leave the same view up, as the undo that follows is sent to
                // that view.
                EXPECT_EQ(editor.showsLongLineView(), shown == Shown::longLine);
                QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(text_, start) << "one undo takes the paste back";
            }
        }
    }
}

// A paste that leaves a text of megabytes is joined to the text off the GUI
// thread, in both views, and goes in once joined (the document's text then
// shows in the long-line view); an edit or a caret moved meanwhile is kept,
// the paste going in where the caret is then.
TEST_F(EditorClipboardTest, ALargePasteIsJoinedOffTheGUIThreadAndGoesInWhereTheCaretIsThen) {
    // `before` and `after` are the text on either side of the paste once it is in, so they include
    // what `meanwhile` changed. When the caret moves to 4 they are "abcd" and "\r\nef"; with
    // nothing done they split at the caret's first place, 2.
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        QString before;
        QString after;
    };
    // Typing goes to the widget that shows the text, looked up at the time of the call because the
    // editor is replaced for each case.
    const auto shownView = [this]() -> QWidget* {
        return longView() ? static_cast<QWidget*>(longView()) : static_cast<QWidget*>(view());
    };
    const Case cases[] = {
        {"nothing meanwhile", [] {}, QStringLiteral("ab"), QStringLiteral("cd\r\nef")},
        {"a letter typed meanwhile", [&] { QTest::keyClicks(shownView(), QStringLiteral("z")); },
         QStringLiteral("abz"), QStringLiteral("cd\r\nef")},
        {"the caret moved meanwhile", [this] { placeCaret(4); }, QStringLiteral("abcd"), QStringLiteral("\r\nef")},
    };
    // Its length comes from the constant itself, so the test follows a change of that limit. One
    // letter with no breaks makes it a single line, too long for the document's view once it is
    // in.
    const QString pasted(splicedOnThreadsFrom, u'p');
    for (const Shown shown : {Shown::document, Shown::longLine}) {
        // Makes the start text bring up the long-line view. It stands after the part the cases
        // edit, so their offsets hold in both views.
        const QString tail = shown == Shown::longLine ? u'\n' + longLine() : QString();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shownName(shown)) + ", " + c.name);
            const QString start = QStringLiteral("abcd\r\nef") + tail;
            CodeEditor& editor = make(start, shown);
            placeCaret(2);
            QGuiApplication::clipboard()->setText(pasted);
            if (LongLineTextView* held = longView())
                held->paste();
            else
                view()->paste();
            // The text must still be unchanged when paste() returns; a join done during the call
            // would already show here.
            EXPECT_EQ(text_, start) << "joined on the GUI thread";
            EXPECT_EQ(editor.showsLongLineView(), shown == Shown::longLine);
            c.meanwhile();
            const QString expected = c.before + pasted + c.after + tail;
            // Polls the size alone, which is cheap, and leaves comparing the megabytes to one
            // check afterwards. It is an assertion because the later checks mean nothing until the
            // paste is in.
            ASSERT_TRUE(QTest::qWaitFor([&] { return text_.size() == expected.size(); }, 30'000));
            // A plain truth check, since EXPECT_EQ would print both texts in full on a failure.
            EXPECT_TRUE(text_ == expected);
            ASSERT_TRUE(editor.showsLongLineView());
            // After a typed letter `before` is "abz", so the caret is expected at 3 plus the
            // paste's length.
            EXPECT_EQ(editor.longLineView()->position(), c.before.size() + pasted.size())
                << "the caret follows the paste";
            // Run where one view held the text from start to end. An edit made meanwhile is a step
            // of its own and stays: after the letter, the undo gives "abzcd\r\nef" and the tail,
            // not the start text.
            if (shown == Shown::longLine) {
                // One step takes the paste back, as any paste.
                editor.longLineView()->undo();
                EXPECT_TRUE(text_ == c.before + c.after + tail);
            }
        }
    }
}

TEST_F(EditorClipboardTest, ADroppedTextGoesInExactlyWhereItIsDropped) {
    const QString documentStart = QStringLiteral("<>\r\nend");
    const QString longStart = QStringLiteral("<>\r\n") + longLine();
    for (const Shown shown : {Shown::document, Shown::longLine}) {
        const QString& start = shown == Shown::document ? documentStart : longStart;
        for (const ClipboardText& clip : clipboardTexts) {
            SCOPED_TRACE(std::string(shownName(shown)) + ", " + clip.name);
            make(start, shown);
            // Past the text's first character, on its first line.
            const QPoint point(EditorTextView::textInset + 14, EditorTextView::textInset + 2);
            // The offset under the point depends on the font, so it is asked for rather than
            // assumed. The assertions hold it to 1 or 2, past "<" and no further than the end of
            // the first line, where offsets and document positions agree.
            const qsizetype at = offsetAt(point);
            ASSERT_GT(at, 0);
            ASSERT_LE(at, 2);
            dropText(view(), point, clip.text);
            const QString expected = start.left(at) + clip.text + start.mid(at);
            EXPECT_EQ(text_, expected);
            EXPECT_EQ(view()->plainText(), expected);
            QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(text_, start) << "one undo takes the drop back";
        }
    }
}

// Each run selects the whole text, so what is expected on the clipboard is the bound text itself,
// breaks included.
TEST_F(EditorClipboardTest, ACopyOrCutPutsExactlyTheSelectedTextAsPlainTextAlone) {
    struct Path {
        const char* name;
        bool cuts;
        Route copy;
    };
    const Path paths[] = {
        {"Ctrl+C", false, [](CodeEditor& editor, EditorEditCommands&) {
             QTest::keyClick(editor.textView(), Qt::Key_C, Qt::ControlModifier);
         }},
        {"Ctrl+X", true, [](CodeEditor& editor, EditorEditCommands&) {
             QTest::keyClick(editor.textView(), Qt::Key_X, Qt::ControlModifier);
         }},
        {"the Edit menu's Copy", false,
         [](CodeEditor&, EditorEditCommands& commands) { commands.copyAction()->trigger(); }},
        {"the Edit menu's Cut", true, [](CodeEditor&, EditorEditCommands& commands) { commands.cutAction()->trigger(); }},
        {"the context menu's Copy", false,
         [](CodeEditor& editor, EditorEditCommands&) { chooseFromContextMenu(editor.textView(), QStringLiteral("&Copy")); }},
        {"the context menu's Cut", true,
         [](CodeEditor& editor, EditorEditCommands&) { chooseFromContextMenu(editor.textView(), QStringLiteral("Cu&t")); }},
    };
    for (const Shown shown : {Shown::document, Shown::longLine}) {
        for (const Path& path : paths) {
            for (const ClipboardText& clip : clipboardTexts) {
                SCOPED_TRACE(std::string(shownName(shown)) + ", " + path.name + ", " + clip.name);
                // The long line is appended, so the clip's own characters stay at the front and
                // are still part of what is copied.
                const QString text = shown == Shown::document ? clip.text : clip.text + longLine();
                CodeEditor& editor = make(text, shown);
                // Without this, a route that copied nothing could pass on what the run before had
                // left, as the routes copy the same text in turn.
                QGuiApplication::clipboard()->clear();
                QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
                path.copy(editor, *commands_);
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                ASSERT_NE(data, nullptr);
                EXPECT_EQ(data->text(), text);
                // The list must match in full. A QTextEdit by default also offers its selection as
                // HTML, and that extra format would fail here.
                EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
                EXPECT_EQ(text_, path.cuts ? QString() : text) << "the bound text";
                // A copy leaves the text alone, so there is no step to take back.
                if (!path.cuts) continue;
                QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(text_, text) << "one undo takes the cut back";
            }
        }
    }
}

// Where a position of the document falls in a text it holds: a CR LF is
// one position.
qsizetype offsetOf(const QString& text, int position) {
    qsizetype offset = 0;
    // Walks the text one position at a time. For "a\r\nb" position 2 gives offset 3: one for the
    // a, two for the CR LF. A lone CR or LF counts as one.
    for (int at = 0; at < position; ++at)
        offset += text.mid(offset, 2) == QStringLiteral("\r\n") ? 2 : 1;
    return offset;
}

TEST_F(EditorClipboardTest, APartOfAPastedTextCopiesBackAsItWas) {
    // Lines of several break kinds in one text: a copy of any stretch of it
    // is that stretch of the text.
    const QString text = QString::fromUtf16(u"a\r\nb\rc\nd\u2028e\u00A0f\r\ng");
    // Starts empty, so every break in the document came in with the paste.
    make(QString(), Shown::document);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(text_, text);
    // characterCount() includes the document's closing paragraph separator, which is not part of
    // the text. The text has 15 units and two CR LF pairs, so 13 positions and 91 stretches to
    // copy.
    const int length = int(view()->document()->characterCount() - 1);
    for (int from = 0; from < length; ++from) {
        for (int to = from + 1; to <= length; ++to) {
            QTextCursor cursor(view()->document());
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            view()->setTextCursor(cursor);
            view()->copy();
            // Both ends are turned into offsets. The stretch from 1 to 2 is the first break alone:
            // offsets 1 to 3, so the copy must be "\r\n" and not one character.
            const qsizetype start = offsetOf(text, from);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(start, offsetOf(text, to) - start))
                << from << ".." << to;
        }
    }
}

TEST_F(EditorClipboardTest, APasteAmongBreaksOfOtherKindsKeepsEveryBreak) {
    struct Case {
        const char* name;
        QString start;
        // The document's selection the paste replaces.
        int from, to;
        QString pasted;
        QString expected;
    };
    // Positions count a CR LF as one. In "a\rb\r\nc\nd" the range 1 to 4 covers "\rb\r\n", so "Z"
    // leaves "aZc\nd". In the second case position 3 lies between y and its line feed, so the
    // pasted CR ends up next to that LF, and both must remain.
    const Case cases[] = {
        {"line feeds into the line after a lone carriage return", QStringLiteral("x\ry"), 3, 3,
         QStringLiteral("1\n2"), QStringLiteral("x\ry1\n2")},
        {"a carriage return before a line feed", QStringLiteral("x\r\ny\nz"), 3, 3, QStringLiteral("\r"),
         QStringLiteral("x\r\ny\r\nz")},
        {"over breaks of two kinds", QStringLiteral("a\rb\r\nc\nd"), 1, 4, QStringLiteral("Z"),
         QStringLiteral("aZc\nd")},
        {"a line separator into a CR LF text", QStringLiteral("a\r\nb"), 1, 1, QString::fromUtf16(u"\u2028\r"),
         QString::fromUtf16(u"a\u2028\r\r\nb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.start, Shown::document);
        QTextCursor cursor(view()->document());
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text_, c.expected);
        QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text_, c.start);
        // A redo has to bring back the kinds of the breaks too, not just the characters between
        // them.
        QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(text_, c.expected) << "redone";
    }
}

TEST_F(EditorClipboardTest, TypedLineBreaksAreTheTextsOwnAfterAPaste) {
    // In the CR LF case the paste gives "sa\rb\r\n" with the caret after b. Return then adds the
    // text's own "\r\n" and z follows it, which makes "sa\rb\r\nz\r\n".
    struct Case {
        const char* name;
        QString start;
        // Shift+Return is tried since a QTextEdit enters a line separator, U+2028, for it; the
        // text must get its usual line break instead.
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    // The caret ends after a pasted line that ends in a lone carriage return.
    const Case cases[] = {
        {"Return in a text of line feeds", QStringLiteral("s\n"), Qt::NoModifier, QStringLiteral("sa\rb\nz\n")},
        {"Return in a CR LF text", QStringLiteral("s\r\n"), Qt::NoModifier, QStringLiteral("sa\rb\r\nz\r\n")},
        {"Shift+Return", QStringLiteral("s\n"), Qt::ShiftModifier, QStringLiteral("sa\rb\nz\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.start, Shown::document);
        placeCaret(1);
        // The lone CR ends the line just above the caret, so a break copied from the nearest line
        // would be "\r" and fail the comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("a\rb"));
        QTest::keyClick(view(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(view(), Qt::Key_Return, c.modifiers);
        // The letter shows that the caret moved past the new break, which the break alone would
        // not prove.
        QTest::keyClicks(view(), QStringLiteral("z"));
        EXPECT_EQ(text_, c.expected);
    }
}

}  // namespace
}  // namespace tinkerdesk
