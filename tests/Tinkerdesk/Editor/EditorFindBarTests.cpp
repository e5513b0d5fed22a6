// The editors' find bar over a real code editor: searching as the query is
// typed, the counter, stepping with wrap-around, case, the keys of the
// field and of the editor, highlights limited to the visible text, edits of
// the text, long texts searched off the GUI thread, and its snapshots.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTextCursor>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {
namespace {

class EditorFindBarTest : public ::testing::Test {
protected:
    void SetUp() override { EditorSettings::resetSharedForTesting(); }
    void TearDown() override {
        editor_.reset();
        EditorFindSearch::pool().waitForDone();
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
    }
    CodeEditor& make(const QString& text, bool editable = true) {
        text_ = text;
        CodeEditorConfig config;
        config.isEditable = editable;
        editor_ = std::make_unique<CodeEditor>(
            TextBinding{[this] { return text_; }, [this](const QString& value) { text_ = value; }}, config);
        editor_->resize(520, 320);
        editor_->show();
        editor_->activateWindow();
        editor_->textView()->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
        // A long text handed in from outside fills in slices; the tests search the whole of it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !editor_->textView()->isFilling(); }, 10000));
        return *editor_;
    }
    EditorTextView& view() { return *editor_->textView(); }
    EditorFindBar& bar() { return *editor_->findBar(); }
    FindRange selection() { return view().findSelection(); }
    void type(const QString& text) { QTest::keyClicks(bar().field(), text); }
    void waitForResult() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !bar().isSearching(); }, 10000));
    }
    void place(int position) {
        QTextCursor cursor = view().textCursor();
        cursor.setPosition(position);
        view().setTextCursor(cursor);
    }

    QString text_;
    std::unique_ptr<CodeEditor> editor_;
};

TEST_F(EditorFindBarTest, CtrlFOpensTheBarAndTypingSelectsTheFirstMatchFromTheCaret) {
    make(QStringLiteral("red green\nred blue\nred"));
    place(5);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(editor_->findBar(), nullptr);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_TRUE(bar().field()->hasFocus());
    EXPECT_FALSE(bar().counter()->isVisible());
    type(QStringLiteral("re"));
    // From the caret on: "gREen" comes before the second "red".
    EXPECT_EQ(selection(), (FindRange{5, 2}));
    EXPECT_EQ(bar().status(), QStringLiteral("2 of 4"));
    type(QStringLiteral("d"));
    EXPECT_EQ(selection(), (FindRange{10, 3}));
    EXPECT_EQ(bar().status(), QStringLiteral("2 of 3"));
    EXPECT_TRUE(bar().counter()->isVisible());
    EXPECT_FALSE(bar().counterIsWarning());
    type(QStringLiteral("x"));
    EXPECT_EQ(bar().status(), QStringLiteral("No matches"));
    EXPECT_TRUE(bar().counterIsWarning());
    EXPECT_FALSE(bar().nextButton()->isEnabled());
    // Clearing the field hides the counter and counts as no query at all.
    bar().field()->clear();
    bar().setQuery(QString());
    EXPECT_FALSE(bar().counter()->isVisible());
    EXPECT_FALSE(bar().counterIsWarning());
}

TEST_F(EditorFindBarTest, ReturnAndShiftReturnStepAndWrapAround) {
    make(QStringLiteral("a1 a2 a3"));
    editor_->openFindBar();
    type(QStringLiteral("a"));
    EXPECT_EQ(selection().start, 0);
    const struct {
        Qt::KeyboardModifiers modifiers;
        qsizetype start;
        const char* status;
    } steps[] = {{Qt::NoModifier, 3, "2 of 3"},   {Qt::NoModifier, 6, "3 of 3"},
                 {Qt::NoModifier, 0, "1 of 3"},   {Qt::ShiftModifier, 6, "3 of 3"},
                 {Qt::ShiftModifier, 3, "2 of 3"}, {Qt::KeypadModifier, 6, "3 of 3"}};
    for (const auto& s : steps) {
        QTest::keyClick(bar().field(), s.modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return,
                        s.modifiers);
        EXPECT_EQ(selection(), (FindRange{s.start, 1})) << s.status;
        EXPECT_EQ(bar().status(), QString::fromUtf8(s.status));
    }
    // The buttons step the same way; the highlights follow the current one.
    bar().nextButton()->click();
    EXPECT_EQ(selection().start, 0);
    bar().previousButton()->click();
    EXPECT_EQ(selection().start, 6);
    ASSERT_EQ(view().findSelections().size(), 3);
    EXPECT_EQ(view().findSelections().last().cursor.selectionStart(), 6);
}

TEST_F(EditorFindBarTest, StepsAfterTheCaretMovedStartFromTheCaret) {
    make(QStringLiteral("x.x.x.x"));
    editor_->openFindBar();
    type(QStringLiteral("x"));
    place(3);
    bar().findNext();
    EXPECT_EQ(selection().start, 4);
    place(3);
    bar().findPrevious();
    EXPECT_EQ(selection().start, 2);
}

TEST_F(EditorFindBarTest, CaseSensitivityIsSwitchedByTheButtonAndAltC) {
    make(QStringLiteral("Word word WORD"));
    editor_->openFindBar();
    type(QStringLiteral("word"));
    EXPECT_EQ(bar().matches().size(), 3u);
    bar().caseButton()->click();
    EXPECT_TRUE(bar().caseSensitive());
    EXPECT_EQ(bar().matches(), (std::vector<qsizetype>{5}));
    EXPECT_EQ(selection(), (FindRange{5, 4}));
    QTest::keyClick(bar().field(), Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(bar().caseSensitive());
    EXPECT_FALSE(bar().caseButton()->isChecked());
    EXPECT_EQ(bar().matches().size(), 3u);
    EXPECT_EQ(bar().field()->text(), QStringLiteral("word"));
}

TEST_F(EditorFindBarTest, EscapeClosesClearsTheHighlightsAndGivesTheFocusBack) {
    make(QStringLiteral("one two one"));
    editor_->openFindBar();
    type(QStringLiteral("one"));
    EXPECT_FALSE(view().findSelections().isEmpty());
    QSignalSpy closed(&bar(), &EditorFindBar::closed);
    QTest::keyClick(bar().field(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(view().findSelections().isEmpty());
    EXPECT_TRUE(view().hasFocus());
    // The match stays selected, and Ctrl+G from the text opens the bar again
    // and goes on from it.
    EXPECT_EQ(selection(), (FindRange{0, 3}));
    QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(selection(), (FindRange{8, 3}));
    QTest::keyClick(bar().field(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (FindRange{0, 3}));
}

TEST_F(EditorFindBarTest, AShortSelectionOnOneLineBecomesTheQuery) {
    make(QStringLiteral("alpha beta\nalpha"));
    QTextCursor cursor = view().textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    view().setTextCursor(cursor);
    editor_->openFindBar();
    EXPECT_EQ(bar().field()->text(), QStringLiteral("alpha"));
    EXPECT_EQ(bar().field()->selectedText(), QStringLiteral("alpha"));
    EXPECT_EQ(bar().status(), QStringLiteral("1 of 2"));
    // A selection over a line break leaves the query as it was.
    bar().close();
    cursor.setPosition(6);
    cursor.setPosition(13, QTextCursor::KeepAnchor);
    view().setTextCursor(cursor);
    editor_->openFindBar();
    EXPECT_EQ(bar().field()->text(), QStringLiteral("alpha"));
}

TEST_F(EditorFindBarTest, ReadOnlyOutputsAreSearchedAlike) {
    make(QStringLiteral("{\"a\": 1, \"b\": 1}"), false);
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(editor_->findBar(), nullptr);
    type(QStringLiteral("1"));
    EXPECT_EQ(bar().status(), QStringLiteral("1 of 2"));
    QTest::keyClick(bar().field(), Qt::Key_Return);
    EXPECT_EQ(selection(), (FindRange{14, 1}));
}

TEST_F(EditorFindBarTest, AnEditOfTheTextSearchesAgainAfterAPause) {
    make(QStringLiteral("cat dog"));
    editor_->openFindBar();
    type(QStringLiteral("cat"));
    EXPECT_EQ(bar().matches().size(), 1u);
    place(7);
    view().insertPlainText(QStringLiteral(" cat"));
    EXPECT_TRUE(bar().isSearching());
    waitForResult();
    EXPECT_EQ(bar().matches(), (std::vector<qsizetype>{0, 8}));
    // The caret is not on a match: the counter counts without a position.
    EXPECT_EQ(bar().status(), QStringLiteral("2 matches"));
    // Return right after an edit waits for the new matches, then steps.
    view().insertPlainText(QStringLiteral(" cat"));
    QTest::keyClick(bar().field(), Qt::Key_Return);
    waitForResult();
    EXPECT_EQ(selection(), (FindRange{0, 3}));
}

TEST_F(EditorFindBarTest, OnlyTheVisibleMatchesAreHighlighted) {
    QString text;
    for (int line = 0; line < 2000; ++line) text += QStringLiteral("line %1 needle\n").arg(line);
    make(text);
    editor_->openFindBar();
    type(QStringLiteral("needle"));
    EXPECT_EQ(bar().status(), QStringLiteral("1 of 2000"));
    const qsizetype shown = view().findSelections().size();
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 100);
    // Going round to the last match brings its neighbours into view.
    bar().findPrevious();
    EXPECT_EQ(bar().status(), QStringLiteral("2000 of 2000"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !bar().highlights().isEmpty() && bar().highlights().last().start == bar().matches().back();
    }, 1000));
    const QList<FindRange>& highlights = bar().highlights();
    ASSERT_FALSE(highlights.isEmpty());
    EXPECT_EQ(highlights.last().start, bar().matches().back());
    EXPECT_LT(highlights.size(), 100);
}

TEST_F(EditorFindBarTest, ALongTextIsSearchedOffTheGuiThreadAndTypingSupersedesIt) {
    // 4 MB of short lines with the word near the end.
    QString text = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\n").repeated(64 * 1024);
    text.replace(text.size() - 100, 6, QStringLiteral("target"));
    make(text);
    editor_->openFindBar();
    type(QStringLiteral("targ"));
    EXPECT_TRUE(bar().isSearching());
    EXPECT_EQ(bar().status(), QStringLiteral("Searching…"));
    EXPECT_FALSE(bar().counterIsWarning());
    type(QStringLiteral("et"));
    waitForResult();
    EXPECT_EQ(bar().query().text, QStringLiteral("target"));
    EXPECT_EQ(bar().matches(), (std::vector<qsizetype>{text.size() - 100}));
    EXPECT_EQ(selection(), (FindRange{text.size() - 100, 6}));
}

TEST_F(EditorFindBarTest, AQueryLongerThanTheTextFindsNothing) {
    make(QStringLiteral("ab"));
    editor_->openFindBar();
    type(QStringLiteral("abc"));
    EXPECT_EQ(bar().status(), QStringLiteral("No matches"));
    // The selection stays on what "ab" found; stepping has nothing to go to.
    bar().findNext();
    bar().findPrevious();
    EXPECT_EQ(selection(), (FindRange{0, 2}));
    EXPECT_TRUE(view().findSelections().isEmpty());
}

TEST_F(EditorFindBarTest, AQueryWithALineBreakMatchesAcrossLines) {
    make(QStringLiteral("a\nb a\nb"));
    editor_->openFindBar();
    // Pasted with the text's own break style or CR LF: both mean one break.
    bar().setQuery(QStringLiteral("a\r\nb"));
    EXPECT_EQ(bar().matches(), (std::vector<qsizetype>{0, 4}));
    EXPECT_EQ(selection(), (FindRange{0, 3}));
}

TEST_F(EditorFindBarTest, ALoneCarriageReturnIsALineBreakToTheSearch) {
    // The text keeps its carriage return; the document shows a break there.
    make(QStringLiteral("a\rb a\nb"));
    editor_->openFindBar();
    bar().setQuery(QStringLiteral("a\nb"));
    EXPECT_EQ(bar().matches(), (std::vector<qsizetype>{0, 4}));
    EXPECT_EQ(text_, QStringLiteral("a\rb a\nb"));
}

TEST_F(EditorFindBarTest, FindHighlightsAndTheErrorMarkKeepEachOther) {
    make(QStringLiteral("[1,\n2,,]"));
    editor_->setErrorLocation(SourceError{"unexpected", 2, 3});
    const qsizetype errorMarks = view().errorSelections().size();
    ASSERT_GT(errorMarks, 0);
    editor_->openFindBar();
    type(QStringLiteral(","));
    EXPECT_EQ(view().extraSelections().size(), errorMarks + 3);
    editor_->setErrorLocation(SourceError{"unexpected", 1, 1});
    EXPECT_EQ(view().findSelections().size(), 3);
    EXPECT_EQ(view().extraSelections().size(), view().errorSelections().size() + 3);
    bar().close();
    EXPECT_EQ(view().extraSelections().size(), view().errorSelections().size());
}

TEST_F(EditorFindBarTest, TheSnapshotSharesTheBoundTextAndCountsAsTheDocumentDoes) {
    make(QStringLiteral("one\r\ntwo\r\n"));
    FindSnapshot snapshot = view().findSnapshot();
    // CR LF is one break in the document, and one unit in the snapshot.
    EXPECT_EQ(snapshot.text, QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(snapshot.text, view().toPlainText());
    EXPECT_EQ(view().findSnapshot().text.constData(), snapshot.text.constData());
    // A text from outside is shared, not copied.
    text_ = QStringLiteral("shared text");
    editor_->refresh();
    snapshot = view().findSnapshot();
    EXPECT_EQ(snapshot.text.constData(), text_.constData());
    // An edit moves the generation on; the new snapshot holds the edit.
    const std::uint64_t before = view().findGeneration();
    view().moveCursor(QTextCursor::End);
    view().insertPlainText(QStringLiteral("!"));
    EXPECT_GT(view().findGeneration(), before);
    EXPECT_EQ(view().findSnapshot().text, QStringLiteral("shared text!"));
    EXPECT_EQ(view().findSnapshot().generation, view().findGeneration());
}

TEST_F(EditorFindBarTest, SnapshotsInLightAndDark) {
    make(QStringLiteral("{\n  \"name\": \"Tinkerdesk\",\n  \"tags\": [\"json\", \"name\"]\n}"));
    editor_->openFindBar();
    type(QStringLiteral("name"));
    const QString folder = testing::snapshotFolder();
    const QSize size(480, 32);
    bar().setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&bar(), size, QStringLiteral("editor-find-bar"), folder);
    const QImage light(folder + QStringLiteral("/editor-find-bar-light.png"));
    const QImage dark(folder + QStringLiteral("/editor-find-bar-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    EXPECT_GT(qGray(light.pixel(size.width() / 2, size.height() / 2)), 128);
    EXPECT_LT(qGray(dark.pixel(size.width() / 2, size.height() / 2)), 128);
}

}  // namespace
}  // namespace tinkerdesk
