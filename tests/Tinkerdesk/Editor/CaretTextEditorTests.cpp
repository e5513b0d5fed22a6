/*
 * Puts a CaretTextEditor in a small window and checks how its text, its selection and its focus
 * follow keys, pastes and calls from outside. The editor reads and writes a string through a
 * binding and is reached through a CaretTextProxy, so most tests compare both the widget and that
 * string or proxy after a step. Text changed from outside reaches the editor when refresh() is
 * called, or later if a composition is under way. Large pastes are the exception to this direct
 * style: they finish after the event loop has turned, and the test has to wait for them.
 */
#include "Tinkerdesk/Editor/CaretTextEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/LongLineTextView.h"

namespace tinkerdesk {
namespace {

// A screen with a text of its own, a proxy in its state and a field after
// the editor for the focus to move to.
struct Screen {
    // The order of the members matters. They are destroyed from last to first, so the window goes
    // before the proxy and the text and takes the editor, its child, with it. The editor can
    // therefore still use its binding and its proxy while it is being destroyed.
    QString text;
    CaretTextProxy proxy;
    QWidget window;
    CaretTextEditor* editor = nullptr;
    QLineEdit* next = nullptr;

    explicit Screen(bool singleLine, QString initial = {}) : text(std::move(initial)) {
        auto* layout = new QVBoxLayout(&window);
        // The binding captures this screen, so a read by the editor sees the current string and an
        // edit is written straight back to it. A test can also change the string directly and call
        // refresh().
        editor = new CaretTextEditor(TextBinding{[this] { return text; }, [this](const QString& t) { text = t; }},
                                     &proxy, CaretTextEditorOptions{QStringLiteral("Pattern"), singleLine}, &window);
        next = new QLineEdit(&window);
        layout->addWidget(editor);
        layout->addWidget(next);
        window.resize(400, singleLine ? 80 : 300);
        window.show();
        // Focus takes effect only in an active window, and the tests that move it between the
        // editor and the next field depend on that.
        QApplication::setActiveWindow(&window);
        editor->setFocus();
    }

    void paste(const QString& clip) {
        auto data = std::make_unique<QMimeData>();
        data->setText(clip);
        // The clipboard takes ownership of the data, hence release(): a pointer that kept it would
        // delete it a second time.
        QApplication::clipboard()->setMimeData(data.release());
        editor->paste();
    }
    // The anchor goes to the first position and the caret to the second. Equal positions leave a
    // bare caret without a selection.
    void select(int from, int to) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }
};

TEST(CaretTextEditor, ASingleLineFieldJoinsPastedLinesIgnoresReturnAndTabsOn) {
    struct Case {
        const char* name;
        QString initial;
        int from;
        int to;
        QString clip;
        QString expected;
    };
    // Line breaks are dropped without a space in their place, so "x\ny" pasted between a and b
    // gives "axyb". A clip that is only a break still replaces the selection, with nothing: "abcd"
    // loses "bc" and becomes "ad".
    const std::vector<Case> cases = {
        {"two lines", QStringLiteral("ab"), 1, 1, QStringLiteral("x\ny"), QStringLiteral("axyb")},
        {"CR LF and the Unicode separators", QString(), 0, 0, QStringLiteral("1\r\n2\u20283\u20294\u00855"),
         QStringLiteral("12345")},
        {"a lone line break over a selection", QStringLiteral("abcd"), 1, 3, QStringLiteral("\n"),
         QStringLiteral("ad")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(true, c.initial);
        screen.select(c.from, c.to);
        screen.paste(c.clip);
        EXPECT_EQ(screen.editor->text(), c.expected);
        EXPECT_EQ(screen.text, c.expected);
    }

    Screen screen(true, QStringLiteral("abc"));
    // Return and Shift+Enter must type nothing in a single-line field, while Tab moves the focus
    // on as it does in an ordinary form.
    QTest::keyClick(screen.editor, Qt::Key_Return);
    QTest::keyClick(screen.editor, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(screen.text, QStringLiteral("abc"));
    QTest::keyClick(screen.editor, Qt::Key_Tab);
    EXPECT_TRUE(screen.next->hasFocus());
    EXPECT_EQ(screen.text, QStringLiteral("abc"));
}

// Tab types a tab in the editor of several lines, so Ctrl+Tab and
// Ctrl+Shift+Tab are the keys that leave it, typing nothing (a keyboard
// alone would be held in the editor otherwise), in the field as well.
TEST(CaretTextEditor, AMultiLineEditorKeepsLineBreaksAndTabsAndCtrlTabLeavesIt) {
    Screen screen(false, QStringLiteral("a"));
    screen.select(1, 1);
    screen.paste(QStringLiteral("\nb"));
    // The paste leaves the caret after the "b", so the line break and the tab are added at the end
    // of the text.
    QTest::keyClick(screen.editor, Qt::Key_Return);
    QTest::keyClick(screen.editor, Qt::Key_Tab);
    EXPECT_EQ(screen.text, QStringLiteral("a\nb\n\t"));
    EXPECT_TRUE(screen.editor->hasFocus());

    // Shift+Tab may arrive either as Backtab or as Tab with Shift held, so the way back is tried
    // in both forms. The window has only two fields to focus, so going back from the editor also
    // ends in the next one.
    const QKeyCombination leaving[] = {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_Tab};
    for (const bool singleLine : {false, true}) {
        Screen shown(singleLine, QStringLiteral("a"));
        for (const QKeyCombination key : leaving) {
            SCOPED_TRACE((singleLine ? "field, " : "editor, ") + QKeySequence(key).toString().toStdString());
            // The key before has moved the focus away, so it is brought back for each combination.
            shown.editor->setFocus();
            ASSERT_TRUE(shown.editor->hasFocus());
            QTest::keyClick(shown.editor, key.key(), key.keyboardModifiers());
            EXPECT_TRUE(shown.next->hasFocus());
            EXPECT_EQ(shown.text, QStringLiteral("a"));
        }
    }
}

// A screen that sends large pastes elsewhere sees the text the paste would
// leave; a paste over everything hands on the clipboard's own text, since a
// copy of tens of megabytes cost more than the rest of the paste.
TEST(CaretTextEditor, APasteFilterSeesTheTextThePasteWouldLeave) {
    struct Case {
        const char* name;
        QString initial;
        int from;
        int to;
        QString expected;
        bool clipboardsOwn;
    };
    const std::vector<Case> cases = {
        {"into an empty editor", QString(), 0, 0, QStringLiteral("PASTE"), true},
        {"over the whole text", QStringLiteral("old"), 0, 3, QStringLiteral("PASTE"), true},
        {"at the caret", QStringLiteral("ab"), 1, 1, QStringLiteral("aPASTEb"), false},
        {"over part of the text", QStringLiteral("abcd"), 1, 3, QStringLiteral("aPASTEd"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(false, c.initial);
        QString seen;
        screen.editor->setPasteFilter([&](const QString& result) {
            seen = result;
            // Returning true tells the editor that the filter has taken the paste, so nothing is
            // inserted.
            return true;
        });
        screen.select(c.from, c.to);
        screen.paste(QStringLiteral("PASTE"));
        EXPECT_EQ(seen, c.expected);
        // Strings that share their data have the same data pointer, so equal addresses prove that
        // no copy was made. A paste beside remaining text has to build a new string, and the
        // addresses must then differ.
        EXPECT_EQ(seen.constData() == QApplication::clipboard()->mimeData()->text().constData(), c.clipboardsOwn);
        // The filter took the paste: the editor keeps its text.
        EXPECT_EQ(screen.editor->text(), c.initial);
    }
}

// A paste that leaves a text of megabytes is joined to the text off the GUI
// thread: the filter sees it once the event loop has turned, and an edit or
// a caret moved meanwhile is kept, the paste going in where the caret is
// then.
TEST(CaretTextEditor, ALargePasteIsJoinedOffTheGUIThreadAndGoesInWhereTheCaretIsThen) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> meanwhile;
        QString before;
        QString after;
    };
    // The caret starts after "ab". Typing z moves the place of insertion to after "abz", and
    // moving the caret to 4 splits the text into "abcd" and "ef"; the paste must land between the
    // two parts in each case.
    const std::vector<Case> cases = {
        {"nothing meanwhile", [](Screen&) {}, QStringLiteral("ab"), QStringLiteral("cdef")},
        {"a letter typed meanwhile", [](Screen& screen) { QTest::keyClicks(screen.editor, QStringLiteral("z")); },
         QStringLiteral("abz"), QStringLiteral("cdef")},
        {"the caret moved meanwhile", [](Screen& screen) { screen.select(4, 4); }, QStringLiteral("abcd"),
         QStringLiteral("ef")},
    };
    // The pasted text alone reaches the length from which joining is done on other threads,
    // whatever the editor already holds.
    const QString pasted(splicedOnThreadsFrom, u'p');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(false, QStringLiteral("abcdef"));
        // Optional, so that a filter not yet called can be told from one that was handed an empty
        // text.
        std::optional<QString> seen;
        screen.editor->setPasteFilter([&](const QString& result) {
            seen = result;
            return true;
        });
        screen.select(2, 2);
        screen.paste(pasted);
        EXPECT_FALSE(seen.has_value()) << "joined on the GUI thread";
        c.meanwhile(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.has_value(); }, 30'000));
        EXPECT_EQ(seen->size(), c.before.size() + pasted.size() + c.after.size());
        // Compared inside EXPECT_TRUE, so a mismatch does not print texts of this size; the sizes
        // checked before it give the readable hint.
        EXPECT_TRUE(*seen == c.before + pasted + c.after);
    }
}

TEST(CaretTextEditor, TheProxyFollowsTheSelectionAndInsertsASnippetAroundIt) {
    Screen screen(false, QStringLiteral("x abc y"));
    screen.select(2, 5);
    // A range is a start and a length, so the selection from 2 to 5 reads as 2 and 3.
    EXPECT_EQ(screen.proxy.selection(), (CaretTextRange{2, 3}));
    // Takes the focus away first, so that the check below shows insert() bringing it back to the
    // editor.
    screen.next->setFocus();

    const RegexCheatSheet::Entry named{"(?<name>…)", "Named group", "(?<name>", ")", std::string("name"),
                                       RegexCheatSheet::Target::pattern};
    screen.proxy.insert(named);
    EXPECT_EQ(screen.text, QStringLiteral("x (?<name>abc) y"));
    EXPECT_TRUE(screen.editor->hasFocus());
    // The placeholder is selected.
    const QTextCursor cursor = screen.editor->textCursor();
    // The snippet's start goes in at 2 and its name follows the three characters "(?<", so the
    // placeholder begins at 5 and is 4 long, ready to be typed over.
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("name"));
    EXPECT_EQ(screen.proxy.selection(), (CaretTextRange{5, 4}));
    // One undo step takes it all back.
    screen.editor->undo();
    EXPECT_EQ(screen.text, QStringLiteral("x abc y"));

    // Without an editor nothing happens.
    CaretTextProxy alone;
    alone.insert(named);
    alone.select({0, 1});
    EXPECT_EQ(alone.textView(), nullptr);
}

TEST(CaretTextEditor, SelectClipsToTheEndAndMarksOnlyANonEmptyRange) {
    struct Case {
        const char* name;
        CaretTextRange range;
        std::optional<CaretTextRange> selected;  // none: nothing happens
        bool marked;
    };
    // The text "hello" has five characters. A range from 3 of length 50 is cut to length 2, and
    // one that starts at 5 becomes a caret at the end with no mark. A start past the end or below
    // zero is refused as a whole and not clipped.
    const std::vector<Case> cases = {
        {"inside", {1, 2}, CaretTextRange{1, 2}, true},
        {"past the end", {3, 50}, CaretTextRange{3, 2}, true},
        {"a caret", {2, 0}, CaretTextRange{2, 0}, false},
        {"at the end", {5, 3}, CaretTextRange{5, 0}, false},
        {"beyond the end", {6, 1}, std::nullopt, false},
        {"not found", {-1, 2}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(false, QStringLiteral("hello"));
        // Starts with the caret at 0 and the focus elsewhere, so a refused range can be recognised
        // by both staying as they are.
        screen.select(0, 0);
        screen.next->setFocus();
        screen.proxy.select(c.range);
        EXPECT_EQ(screen.editor->findIndicator().has_value(), c.marked);
        if (c.selected) {
            EXPECT_EQ(screen.proxy.selection(), *c.selected);
            EXPECT_TRUE(screen.editor->hasFocus());
        } else {
            EXPECT_EQ(screen.proxy.selection(), (CaretTextRange{0, 0}));
            EXPECT_TRUE(screen.next->hasFocus());
        }
    }
}

TEST(CaretTextEditor, HighlightsAlternateByIndexAndRepaintOnlyWhenTheyChange) {
    Screen screen(false, QStringLiteral("0123456789"));
    const bool dark = false;
    // Reads the colours back from the editor's extra selections in order, so skipped ranges show
    // up as missing entries.
    auto colours = [&] {
        std::vector<QColor> result;
        for (const QTextEdit::ExtraSelection& s : screen.editor->extraSelections())
            result.push_back(s.format.background().color());
        return result;
    };
    const QColor yellow = CaretTextEditor::highlightColor(0, dark);
    const QColor teal = CaretTextEditor::highlightColor(1, dark);

    screen.editor->setHighlights(std::vector<CaretTextRange>{{0, 1}, {2, 1}, {4, 1}, {6, 1}});
    EXPECT_EQ(colours(), (std::vector<QColor>{yellow, teal, yellow, teal}));

    // A skipped range (empty, or past the text) still takes its turn.
    screen.editor->setHighlights(std::vector<CaretTextRange>{{0, 0}, {2, 1}, {8, 5}, {6, 1}});
    EXPECT_EQ(colours(), (std::vector<QColor>{teal, teal}));

    const int passes = screen.editor->highlightPasses();
    // The same list again must not cause another pass, which the unchanged count shows.
    screen.editor->setHighlights(std::vector<CaretTextRange>{{0, 0}, {2, 1}, {8, 5}, {6, 1}});
    EXPECT_EQ(screen.editor->highlightPasses(), passes);
    // None leaves them; an empty list clears them.
    screen.editor->setHighlights(std::nullopt);
    EXPECT_EQ(colours().size(), 2u);
    screen.editor->setHighlights(std::vector<CaretTextRange>{});
    EXPECT_TRUE(colours().empty());
    // Highlights are no part of the text.
    EXPECT_EQ(screen.text, QStringLiteral("0123456789"));
    EXPECT_FALSE(screen.editor->document()->isUndoAvailable());
}

TEST(CaretTextEditor, TakesTheBoundTextKeepingASelectionThatFitsAndWaitsForAComposition) {
    Screen screen(false, QStringLiteral("abcdef"));
    // The caret of a new editor stands at the start, so the letter typed goes in front of the text
    // and through the binding into the string.
    QTest::keyClicks(screen.editor, QStringLiteral("Z"));
    EXPECT_EQ(screen.text, QStringLiteral("Zabcdef"));

    struct Case {
        int from;
        int to;
        QString replacement;
        bool kept;
    };
    // The selection from 1 to 3 fits the six new characters and must survive. The one from 2 to 6
    // reaches past the three characters of "xyz", so only the text is checked there.
    for (const Case& c : {Case{1, 3, QStringLiteral("123456"), true}, Case{2, 6, QStringLiteral("xyz"), false}}) {
        SCOPED_TRACE(c.replacement.toStdString());
        screen.select(c.from, c.to);
        screen.text = c.replacement;
        screen.editor->refresh();
        EXPECT_EQ(screen.editor->text(), c.replacement);
        const QTextCursor cursor = screen.editor->textCursor();
        if (c.kept) {
            EXPECT_EQ(cursor.anchor(), c.from);
            EXPECT_EQ(cursor.position(), c.to);
        }
    }

    // Under a composition the outside text waits for its end.
    screen.select(3, 3);
    // Text being composed is shown at the caret but is not yet part of the document, so text()
    // goes on giving "xyz" until something is committed.
    QInputMethodEvent compose(QStringLiteral("ka"), {});
    QApplication::sendEvent(screen.editor, &compose);
    ASSERT_TRUE(screen.editor->isComposing());
    screen.text = QStringLiteral("outside");
    screen.editor->refresh();
    EXPECT_EQ(screen.editor->text(), QStringLiteral("xyz"));
    // The composition is abandoned; nothing was typed.
    QInputMethodEvent abandon;
    // An event with neither composed nor committed text ends the composition. The waiting outside
    // text must then come in by itself, without another call of refresh().
    QApplication::sendEvent(screen.editor, &abandon);
    EXPECT_FALSE(screen.editor->isComposing());
    EXPECT_EQ(screen.editor->text(), QStringLiteral("outside"));
}

TEST(CaretTextEditor, AttachesToTheProxyHandedOverLastAndCarriesItsLabel) {
    Screen screen(true, QStringLiteral("abc"));
    EXPECT_EQ(screen.proxy.textView(), screen.editor);
    EXPECT_EQ(screen.editor->accessibleName(), QStringLiteral("Pattern"));
    CaretTextProxy replacement;
    // The editor now reports to the second proxy, which must know it at once without any change of
    // text or selection.
    screen.editor->setProxy(&replacement);
    EXPECT_EQ(replacement.textView(), screen.editor);
    screen.editor->setAccessibleLabel(QStringLiteral("Template"));
    EXPECT_EQ(screen.editor->accessibleName(), QStringLiteral("Template"));
    // A proxy outlives its editor and lets go of it.
    delete screen.editor;
    EXPECT_EQ(replacement.textView(), nullptr);
}

}  // namespace
}  // namespace tinkerdesk
