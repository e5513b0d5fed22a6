// Scripts on the focused editor: the change a result makes (only the
// differing middle, never half a character), writing it into each kind of
// editor view as one named undo step, and the tracker that knows which
// editor the user was in and what the Scripts screen's input has selected.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"

namespace tinkerdesk {
namespace {

// --- The change

struct ChangeCase {
    const char16_t* old;
    const char16_t* now;
    // Location, units removed from the old text, units inserted from the new one, counted in
    // UTF-16 units as QString does.
    ScriptTextChange expected;
};

TEST(ScriptTextChange, ReplacesOnlyTheDifferingMiddleAndNeverHalfAPair) {
    // In "a😀" to "a😁" the shared start is "a" plus the high half, two units; stepping back to 1
    // keeps the pair whole and gives {1, 2, 2}. In "abab" to "ab" the start uses up the new text,
    // so the rest is a removal at 2.
    const ChangeCase cases[] = {
        // Six letters, the third and fourth changed.
        {u"abcdef", u"abXYef", {2, 2, 2}},
        // Three equal letters become four: the suffix has nothing left.
        {u"aaa", u"aaaa", {3, 0, 1}},
        {u"abc", u"abc", {3, 0, 0}},
        {u"", u"xy", {0, 0, 2}},
        {u"xy", u"", {0, 2, 0}},
        {u"abc", u"xyz", {0, 3, 3}},
        {u"abab", u"ab", {2, 2, 0}},
        // 😀 and 😁 share their high half: the pair is replaced whole.
        {u"a\U0001F600", u"a\U0001F601", {1, 2, 2}},
        {u"\U0001F600b", u"\U0001F601b", {0, 2, 2}},
        // A shared low half after differing high halves stays replaced too.
        {u"\U0001F600", u"\U0001F200", {0, 2, 2}},
        // A pair inserted before an equal low half of another.
        {u"x\U0001F600", u"x\U0001F601\U0001F600", {1, 0, 2}},
    };
    for (const ChangeCase& c : cases) {
        const QString old = QString::fromUtf16(c.old);
        const QString now = QString::fromUtf16(c.now);
        EXPECT_EQ(scriptTextChange(old, now), c.expected) << old.toStdString() << " -> " << now.toStdString();
    }
}

// True only between a high half and its own low half. The ends of a text never split anything,
// which also keeps both index reads in range, and a lone half does not count.
bool splitsPair(QStringView text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

TEST(ScriptTextChange, RebuildsTheNewTextFromRandomPairsWithSurrogatesAtTheEdges) {
    // Few distinct units, halves of pairs among them, so that prefixes and
    // suffixes are long and often end inside a pair.
    const char16_t alphabet[] = {u'a', u'b', 0xD83D, 0xDE00, 0xDE01, 0xD83C};
    // The seed is fixed, so with the same standard library a failing round number leads back to
    // the same two texts.
    std::mt19937 random(60104);
    std::uniform_int_distribution<int> unit(0, int(std::size(alphabet)) - 1);
    std::uniform_int_distribution<int> length(0, 9);
    const auto make = [&] {
        QString text;
        const int size = length(random);
        // Units are drawn one at a time, so lone halves turn up as well as whole pairs.
        for (int i = 0; i < size; ++i) text += QChar(alphabet[unit(random)]);
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString old = make();
        // Half the time the new text is an edit of the old one.
        QString now = old;
        // Even rounds insert into the old text. The position is capped at its size because
        // QString::insert() pads with spaces when told to insert past the end.
        if (round % 2) now = make();
        else now.insert(std::min<qsizetype>(length(random), now.size()), make());
        const ScriptTextChange change = scriptTextChange(old, now);
        ASSERT_GE(change.removed, 0);
        ASSERT_GE(change.inserted, 0);
        // What lies outside the change comes from the old text and the middle from the new one.
        // The same location serves both, since everything before it is shared.
        const QString rebuilt = old.left(change.location) + now.mid(change.location, change.inserted) +
                                old.mid(change.location + change.removed);
        ASSERT_EQ(rebuilt, now) << round;
        // Catches a count that runs past the end, which mid() would hide: "ab" to "a" as {1, 5, 0}
        // still rebuilds "a", but 2 - 5 is not 1 - 0.
        ASSERT_EQ(old.size() - change.removed, now.size() - change.inserted);
        // Both ends are checked in both texts, as a position that is fine in one can fall inside a
        // pair of the other.
        for (const qsizetype oldEdge : {change.location, change.location + change.removed})
            ASSERT_FALSE(splitsPair(old, oldEdge)) << round;
        for (const qsizetype newEdge : {change.location, change.location + change.inserted})
            ASSERT_FALSE(splitsPair(now, newEdge)) << round;
        // At most the one unit that keeps a pair whole is given up on
        // either side.
        qsizetype prefix = 0;
        while (prefix < std::min(old.size(), now.size()) && old[prefix] == now[prefix]) ++prefix;
        // Replacing the whole text each time would pass every check above; this bound on the start
        // rules that out.
        ASSERT_GE(change.location, prefix - 1);
        ASSERT_LE(change.location, prefix);
    }
}

TEST(ScriptTextChange, FindsOneEditAnywhereInLongTexts) {
    // Long texts are compared in blocks: edits on and around block edges.
    for (const qsizetype size : {255, 256, 257, 511, 512, 513, 4000}) {
        QString old;
        // Seven letters in turn make neighbours differ, and "#" is not among them, so there is one
        // right position for each edit; in a run of equal letters it would be ambiguous. Seven
        // does not divide 256 either, so comparing with a shifted block would not match by chance.
        for (qsizetype i = 0; i < size; ++i) old += QChar(u'a' + char16_t(i % 7));
        for (const qsizetype at : {qsizetype(0), qsizetype(1), size / 2, qsizetype(255), qsizetype(256), size - 1}) {
            // With 255 units, position 255 is already past the last one and could not be replaced.
            if (at >= size) continue;
            QString replaced = old;
            replaced[at] = u'#';
            EXPECT_EQ(scriptTextChange(old, replaced), (ScriptTextChange{at, 1, 1})) << size << " " << at;
            QString inserted = old;
            inserted.insert(at, u'#');
            EXPECT_EQ(scriptTextChange(old, inserted), (ScriptTextChange{at, 0, 1})) << size << " " << at;
            // The same edit backwards, so the mark is now in the old text and the position must
            // not move.
            EXPECT_EQ(scriptTextChange(replaced, old), (ScriptTextChange{at, 1, 1})) << size << " " << at;
        }
    }
}

// --- Writing a result into each kind of view

// One editable view of each kind in a shown, active window.
struct ViewKind {
    const char* name;
    // `bound` is the string a CaretTextEditor reads and writes in place of a text of its own; the
    // other two kinds leave it alone. It is kept by reference and so has to outlive the view.
    std::function<QWidget*(QWidget* parent, const QString& text, QString& bound)> make;
    // These take a plain QWidget and cast to the exact type, so each entry may only be given views
    // its own `make` returned.
    std::function<void(QWidget*)> undo;
    std::function<void(QWidget*)> redo;
    std::function<void(QWidget*, const QString&)> type;
};

std::vector<ViewKind> viewKinds() {
    return {
        {"EditorTextView",
         [](QWidget* parent, const QString& text, QString&) {
             auto* view = new EditorTextView(parent);
             view->setPlainText(text);
             return view;
         },
         [](QWidget* view) { static_cast<EditorTextView*>(view)->undo(); },
         [](QWidget* view) { static_cast<EditorTextView*>(view)->redo(); },
         [](QWidget* view, const QString& text) { static_cast<EditorTextView*>(view)->insertPlainText(text); }},
        {"LongLineTextView",
         [](QWidget* parent, const QString& text, QString&) {
             auto* view = new LongLineTextView(parent);
             view->setText(text);
             return view;
         },
         [](QWidget* view) { static_cast<LongLineTextView*>(view)->undo(); },
         [](QWidget* view) { static_cast<LongLineTextView*>(view)->redo(); },
         [](QWidget* view, const QString& text) { static_cast<LongLineTextView*>(view)->insertText(text); }},
        {"CaretTextEditor",
         [](QWidget* parent, const QString& text, QString& bound) {
             // Filled before the editor is made, because its getter returns whatever `bound` holds
             // at that moment.
             bound = text;
             auto* view = new CaretTextEditor(
                 {[&bound] { return bound; }, [&bound](const QString& value) { bound = value; }}, nullptr, {}, parent);
             return view;
         },
         [](QWidget* view) { static_cast<CaretTextEditor*>(view)->undo(); },
         [](QWidget* view) { static_cast<CaretTextEditor*>(view)->redo(); },
         [](QWidget* view, const QString& text) { static_cast<CaretTextEditor*>(view)->insertPlainText(text); }},
    };
}

class ApplyScriptResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout installs itself on the window, which then owns it; add() finds it again
        // through window.layout().
        new QVBoxLayout(&window);
        commands = new EditorEditCommands(&window);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* add(const ViewKind& kind, const QString& text) {
        QWidget* view = kind.make(&window, text, bound);
        window.layout()->addWidget(view);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        view->show();
        return view;
    }
    QString undoTitle() {
        commands->refresh();
        return commands->undoAction()->text();
    }

    QWidget window;
    EditorEditCommands* commands = nullptr;
    // Lives in the fixture and not in add(), since the view goes on using it by reference after
    // add() has returned.
    QString bound;
};

TEST_F(ApplyScriptResultTest, MakesOneNamedUndoStepInEveryKindOfView) {
    for (const ViewKind& kind : viewKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget* view = add(kind, QStringLiteral("abcdef"));
        ASSERT_TRUE(applyScriptResult(view, QStringLiteral("abXYef"), {{2, 2}}, QStringLiteral("Upper Case")));
        EXPECT_EQ(scriptEditorText(view), QStringLiteral("abXYef"));
        // Ranges are location and length, counted in the new text: {2, 2} is the "XY" just
        // written.
        EXPECT_EQ(selectedScriptRanges(view), (std::vector<ScriptTextRange>{{2, 2}}));
        // Neither add() nor the test sets the focus, so applying the result is what puts the user
        // back into the view.
        EXPECT_TRUE(view->hasFocus());
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo Upper Case"));

        kind.undo(view);
        EXPECT_EQ(scriptEditorText(view), QStringLiteral("abcdef"));
        // The name belongs to the step, not to the view: undoing takes it off the Undo item, and
        // redoing brings it back.
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo"));
        kind.redo(view);
        EXPECT_EQ(scriptEditorText(view), QStringLiteral("abXYef"));
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo Upper Case"));

        // A newer step, even at the same depth after an undo, ends the name.
        kind.undo(view);
        kind.type(view, QStringLiteral("z"));
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo"));
        delete view;
    }
}

TEST_F(ApplyScriptResultTest, KeepsOnlySelectionsWithinTheNewText) {
    struct Case {
        // Positions in the new text, which is four units long. {2, 3} would end at 5 and is
        // dropped whole, not cut to {2, 2}; {4, 0} sits right at the end and is kept. One bad
        // range does not take the others with it.
        std::vector<ScriptTextRange> selections;
        ScriptTextRange expected;
    };
    // "aaa" -> "aaaa" inserts at 3: with no selection kept the caret stays
    // after the insertion.
    const Case cases[] = {
        {{}, {4, 0}},
        {{{-1, 1}, {2, 3}}, {4, 0}},
        {{{5, 0}, {1, 2}}, {1, 2}},
        {{{4, 0}}, {4, 0}},
        {{{0, 4}}, {0, 4}},
    };
    for (const ViewKind& kind : viewKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.name);
            // A new view for each case, so no caret or undo step is carried over from the one
            // before.
            QWidget* view = add(kind, QStringLiteral("aaa"));
            ASSERT_TRUE(applyScriptResult(view, QStringLiteral("aaaa"), c.selections, QStringLiteral("Dup")));
            EXPECT_EQ(scriptEditorText(view), QStringLiteral("aaaa"));
            EXPECT_EQ(selectedScriptRanges(view), std::vector<ScriptTextRange>{c.expected});
            delete view;
        }
    }
}

TEST_F(ApplyScriptResultTest, AReadOnlyViewRefusesAndAnEqualTextMakesNoStep) {
    for (const ViewKind& kind : viewKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget* view = add(kind, QStringLiteral("keep"));
        // The cast holds only for views derived from QPlainTextEdit, so a kind added to
        // viewKinds() has to be one too.
        static_cast<QPlainTextEdit*>(view)->setReadOnly(true);
        EXPECT_FALSE(applyScriptResult(view, QStringLiteral("changed"), {}, QStringLiteral("X")));
        EXPECT_EQ(scriptEditorText(view), QStringLiteral("keep"));

        static_cast<QPlainTextEdit*>(view)->setReadOnly(false);
        // True means the result was accepted, not that the text changed. The selection is still
        // applied, and an empty step would show up as "Undo Same".
        EXPECT_TRUE(applyScriptResult(view, QStringLiteral("keep"), {{1, 1}}, QStringLiteral("Same")));
        EXPECT_EQ(selectedScriptRanges(view), (std::vector<ScriptTextRange>{{1, 1}}));
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo"));
        delete view;
    }
}

TEST_F(ApplyScriptResultTest, ALargeTextChangedInOnePlaceKeepsOnlyThatChangeForUndo) {
    // The long-line view holds large texts; its undo record is the edit.
    QString text(200'000, u'x');
    // A unit unlike its neighbours, swapped below for another, so the difference is one unit at
    // 100,000 among 200,000.
    text[100'000] = u'y';
    auto* view = new LongLineTextView(&window);
    view->setText(text);
    QString changed = text;
    changed[100'000] = u'z';
    // The view was added after the window was shown and never shown itself, yet the call succeeds:
    // applyScriptResult does not turn down a hidden view.
    ASSERT_TRUE(applyScriptResult(view, changed, {}, QStringLiteral("Swap")));
    EXPECT_EQ(view->text(), changed);
    // The one step is the swap; filling the view with setText() has left none behind.
    EXPECT_EQ(view->undoDepth(), 1);
    view->undo();
    EXPECT_EQ(view->text(), text);
    delete view;
}

// --- The tracker

class ScriptEditorTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        first = new EditorTextView(&window);
        second = new EditorTextView(&window);
        first->setPlainText(QStringLiteral("first text"));
        second->setPlainText(QStringLiteral("second text"));
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Started last, so filling the editors and activating the window happen before the tracker
        // listens.
        tracker.start();
    }
    // `from` is the anchor and `to` the caret, so a larger `from` selects backwards and equal
    // values leave a bare caret. The focus stays where it was.
    static void select(QPlainTextEdit* view, int from, int to) {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    QWidget window;
    EditorTextView* first = nullptr;
    EditorTextView* second = nullptr;
    // A tracker of the test's own instead of the shared one, so nothing it remembers reaches other
    // tests. Declared last, it is destroyed first, while the window and its editors still exist.
    ScriptEditorTracker tracker;
};

TEST_F(ScriptEditorTrackerTest, FollowsTheFocusAndTheSelectionOfEditableShownViews) {
    second->setFocus();
    // Lets events queued by the focus change arrive before the tracker is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(tracker.lastTextView(), second);
    // lastTextView() is the memory of where the user was; targetTextView() gives that view only
    // while it could take a script right now.
    EXPECT_EQ(tracker.targetTextView(), second);
    first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tracker.lastTextView(), first);
    second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tracker.lastTextView(), second);
    // The second editor still has the focus, so here the selection alone makes the first one
    // current.
    select(first, 0, 5);
    EXPECT_EQ(tracker.lastTextView(), first);
    EXPECT_EQ(selectedScriptRanges(first), (std::vector<ScriptTextRange>{{0, 5}}));

    // Read-only and hidden views are passed over.
    second->setReadOnly(true);
    select(second, 1, 2);
    EXPECT_EQ(tracker.lastTextView(), first);
    second->setReadOnly(false);
    second->hide();
    select(second, 1, 3);
    EXPECT_EQ(tracker.lastTextView(), first);

    // No longer editable, or hidden: no target, the script goes to the
    // Scripts screen instead.
    first->setReadOnly(true);
    EXPECT_EQ(tracker.targetTextView(), nullptr);
    // Made editable again before hiding, so the null below can only come from the view being
    // hidden.
    first->setReadOnly(false);
    first->hide();
    EXPECT_EQ(tracker.targetTextView(), nullptr);
}

TEST_F(ScriptEditorTrackerTest, AnEditorInAnotherWindowThanTheActiveOneIsNoTarget) {
    select(first, 0, 1);
    ASSERT_EQ(tracker.targetTextView(), first);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Switching windows does not wipe the memory; it only leaves no target while the other window
    // is active.
    EXPECT_EQ(tracker.lastTextView(), first);
    EXPECT_EQ(tracker.targetTextView(), nullptr);
}

TEST_F(ScriptEditorTrackerTest, PublishesTheScriptInputsSelectionsOnlyWhenTheyChange) {
    // The accessible name is what marks an editor as the Scripts screen's input; the type is the
    // same as any other editor's.
    second->setAccessibleName(scriptInputName);
    QSignalSpy published(&tracker, &ScriptEditorTracker::scriptInputSelectionsChanged);
    select(first, 0, 3);
    EXPECT_EQ(published.count(), 0);
    // Carrying the name is not enough: the second editor becomes the input once it is used.
    EXPECT_EQ(tracker.scriptInput(), nullptr);

    select(second, 2, 6);
    EXPECT_EQ(tracker.scriptInput(), second);
    EXPECT_EQ(tracker.scriptInputSelections(), (std::vector<ScriptTextRange>{{2, 4}}));
    // The later steps compare with this count and not with a fixed number, so they hold however
    // many signals the first selection sent.
    const qsizetype afterSelecting = published.count();
    EXPECT_GE(afterSelecting, 1);
    // Backwards, the same range.
    select(second, 6, 2);
    EXPECT_EQ(published.count(), afterSelecting);

    // Carets are dropped: the first caret publishes an empty list, moving
    // it on publishes nothing.
    select(second, 3, 3);
    EXPECT_TRUE(tracker.scriptInputSelections().empty());
    const qsizetype afterCaret = published.count();
    // Going from one range to none is itself a change and is published once.
    EXPECT_EQ(afterCaret, afterSelecting + 1);
    select(second, 5, 5);
    select(second, 1, 1);
    EXPECT_EQ(published.count(), afterCaret);
}

TEST_F(ScriptEditorTrackerTest, AClosedEditorDropsOutAndItsSelectionsStay) {
    second->setAccessibleName(scriptInputName);
    select(second, 0, 6);
    ASSERT_EQ(tracker.lastTextView(), second);
    // Deleted while the tracker still remembers it, so all three getters have to come back null
    // instead of pointing at a dead view. They do not fall back to the first editor, although it
    // is still open.
    delete second;
    second = nullptr;
    EXPECT_EQ(tracker.lastTextView(), nullptr);
    EXPECT_EQ(tracker.scriptInput(), nullptr);
    EXPECT_EQ(tracker.targetTextView(), nullptr);
    // The ranges are plain numbers held by the tracker, so they survive the view they were read
    // from.
    EXPECT_EQ(tracker.scriptInputSelections(), (std::vector<ScriptTextRange>{{0, 6}}));
}

TEST(ScriptEditorTracker, FollowsNothingBeforeItStarts) {
    ScriptEditorTracker tracker;
    QWidget window;
    auto* view = new EditorTextView(&window);
    view->setPlainText(QStringLiteral("text"));
    window.show();
    // Selected before start(), so the tracker must know nothing of it.
    view->selectAll();
    EXPECT_EQ(tracker.lastTextView(), nullptr);
    tracker.start();
    // A second start() has to be harmless.
    tracker.start();
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(1);
    // Moving a bare caret is enough to make the view current; no selection or focus is needed.
    view->setTextCursor(cursor);
    EXPECT_EQ(tracker.lastTextView(), view);
}

TEST(ScriptEditorTracker, ReadsTheLongLineViewsOwnSelection) {
    QWidget window;
    auto* view = new LongLineTextView(&window);
    view->setText(QStringLiteral("one long line"));
    window.show();
    ScriptEditorTracker tracker;
    tracker.start();
    // Given backwards, from 8 to 4, and read back as location 4 and length 4.
    view->setSelection(8, 4);
    EXPECT_EQ(tracker.lastTextView(), view);
    EXPECT_EQ(selectedScriptRanges(view), (std::vector<ScriptTextRange>{{4, 4}}));
    view->setSelection(2, 2);
    // A bare caret is reported here as an empty range, whereas the tracker's
    // scriptInputSelections() leaves carets out.
    EXPECT_EQ(selectedScriptRanges(view), (std::vector<ScriptTextRange>{{2, 0}}));
}

}  // namespace
}  // namespace tinkerdesk
