/*
 * Drives the regex screen through its widgets and through the RegexState it shares with the model.
 * A test changes the state or sends keys, lets the event loop turn with settleLive or qWaitFor
 * where a computed result is needed, and then reads the widgets; typed and pasted text travels the
 * other way into the state. Two threads run through the cases: the template row and result pane
 * are made on first use and then kept, and the test string moves between a highlighting editor and
 * a large-text view by its size and line length. The clipboard and the budget probe outlive a
 * single fixture.
 */
#include "Tinkerdesk/Regex/RegexToolView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Regex/RegexMatchList.h"
#include "Tinkerdesk/Regex/RegexText.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// Returns the first entry for the target, or with wraps set the first one that puts a plain pair
// of parentheses around the selection. It gives null when there is none, so callers check before
// they dereference.
const RegexCheatSheet::Entry* findEntry(RegexCheatSheet::Target target, bool wraps) {
    for (const auto& section : RegexCheatSheet::sections()) {
        for (const auto& entry : section.entries) {
            if (entry.target != target) continue;
            if (!wraps || (entry.before == "(" && entry.after == ")")) return &entry;
        }
    }
    return nullptr;
}

TEST(RegexToolView, TheFirstScreenShowsTheSampleMatches) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses: the screen works on the model's own state, which is why the tests can
    // steer it through stateOf.
    EXPECT_EQ(&f.screen->state(), &stateOf<RegexState>(*f.model, Tool::regex));
    ASSERT_EQ(f.screen->matchList()->matchModel()->rowCount(), 2);
    EXPECT_EQ(f.screen->matchList()->matchModel()->matches()[0].groups.size(), 2u);
    // isHidden reports whether this widget itself was hidden. isVisible would be false for a child
    // of a window that isn't shown, whatever the screen had decided.
    EXPECT_TRUE(f.screen->matchesHint()->isHidden());
    EXPECT_EQ(f.screen->testStringEditor()->paintedHighlights().size(), 2u);
    EXPECT_EQ(f.screen->templateRow(), nullptr) << "Match shows no template, and a switch makes none";
    // The router hands the screen its window's model: the step has a pipeline to go to.
    EXPECT_FALSE(f.screen->pipelineButton()->isHidden());
    EXPECT_TRUE(f.screen->pipelineButton()->isEnabled());
    EXPECT_EQ(statusLineContent(RegexText::statusValues(stateOf<RegexState>(*f.model, Tool::regex))).text, QStringLiteral("2 matches"));
}

// The template row is made by the first mode that shows it: under the
// pattern, holding the state's template, between the pattern's controls
// and the test string in the Tab order, and kept for the next such mode.
TEST(RegexToolView, TheTemplateRowComesWithTheFirstModeThatShowsIt) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    ASSERT_EQ(f.screen->templateRow(), nullptr);
    // Set while the row doesn't exist yet, so the new row has to read the template from the state
    // when it is made.
    state.setTemplateText(QStringLiteral("[$1]"));
    state.setMode(RegexMode::list);
    settleLive();
    ASSERT_NE(f.screen->templateRow(), nullptr);
    QWidget* row = f.screen->templateRow();
    EXPECT_FALSE(row->isHidden());
    EXPECT_EQ(f.screen->templateField()->text(), QStringLiteral("[$1]"));
    EXPECT_EQ(f.screen->templateField()->accessibleName(), RegexText::templateAccessibleLabel(RegexMode::list));
    EXPECT_EQ(f.screen->templateField()->placeholderText(), RegexText::templatePlaceholder(RegexMode::list));
    // The parent is the frame around the field. Equal style sheets mean that the new row looks
    // like the calm pattern row.
    EXPECT_EQ(f.screen->templateField()->parentWidget()->styleSheet(),
              f.screen->patternField()->parentWidget()->styleSheet());
    const QLayout* area = row->parentWidget()->layout();
    EXPECT_EQ(area->indexOf(row), area->count() - 1) << "under the pattern";
    std::vector<QWidget*> chain;
    // Qt puts a newly made widget at the end of the focus chain, so a row made late needs to be
    // moved into place. The walk stops at the test string, which means the template field is
    // collected only if Tab reaches it first.
    for (QWidget* w = f.screen->patternField(); w && chain.size() < 200; w = w->nextInFocusChain()) {
        if (w == f.screen->templateField() || w == f.screen->testStringEditor()) chain.push_back(w);
        if (w == f.screen->testStringEditor()) break;
    }
    EXPECT_EQ(chain, (std::vector<QWidget*>{f.screen->templateField(), f.screen->testStringEditor()}));

    state.setMode(RegexMode::match);
    settleLive();
    EXPECT_TRUE(row->isHidden());
    state.setMode(RegexMode::replace);
    settleLive();
    // The same pointer as before: the row was hidden in match mode, not deleted and built again.
    EXPECT_EQ(f.screen->templateRow(), row);
    EXPECT_FALSE(row->isHidden());
    EXPECT_EQ(f.screen->templateField()->accessibleName(), RegexText::templateAccessibleLabel(RegexMode::replace));
}

// The result pane is made by the first mode that shows one: Match lists
// the matches and makes none. Made, it holds the mode's result at once and
// stands after the test string in the Tab order, not after the window's
// other parts.
TEST(RegexToolView, TheResultPaneComesWithTheFirstModeThatShowsIt) {
    // Declared before the fixture so that it is destroyed after it. The layout makes the window
    // the parent of the fixture's widget; if the window went first, it would delete a widget that
    // the fixture still owns.
    QWidget window;
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(f.widget.get());
    // Stands for the rest of the window. A result pane left at the end of the focus chain would
    // come after this field.
    auto* after = new QLineEdit;
    layout->addWidget(after);
    window.resize(1000, 760);
    // The window has to be shown, because the checks below use isVisible.
    testing::showWithFirstFrameParts(&window);
    EXPECT_EQ(f.screen->outputPane(), nullptr);
    EXPECT_EQ(f.screen->outputHint(), nullptr);

    state.setPattern(QStringLiteral("(\\w+)@"));
    state.setTemplateText(QStringLiteral("<$1>"));
    state.setMode(RegexMode::replace);
    settleLive();
    ASSERT_NE(f.screen->outputPane(), nullptr);
    EXPECT_TRUE(f.screen->outputPane()->isVisible());
    EXPECT_FALSE(f.screen->matchList()->isVisible());
    // The match takes in the @ sign but the template puts back group 1 alone, so anna@ becomes
    // <anna> and the text around it stays.
    EXPECT_EQ(f.screen->outputPane()->text(),
              QStringLiteral("Write to <anna>example.com or <ben>tinkerdesk.com for an invitation."));
    EXPECT_TRUE(f.screen->outputHint()->isHidden());
    QWidget* reached = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the test string. It stops
    // at the first Tab stop that is either the field after the screen or a part of the pane,
    // whichever comes first.
    for (QWidget* w = f.screen->testStringEditor()->nextInFocusChain(); w != f.screen->testStringEditor();
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && (w == after || f.screen->outputPane()->isAncestorOf(w))) {
            reached = w;
            break;
        }
    }
    EXPECT_NE(reached, after);
    EXPECT_TRUE(f.screen->outputPane()->isAncestorOf(reached));

    // Kept for the next mode that shows it.
    OutputPane* pane = f.screen->outputPane();
    state.setMode(RegexMode::match);
    settleLive();
    EXPECT_FALSE(pane->isVisible());
    state.setMode(RegexMode::list);
    settleLive();
    EXPECT_EQ(f.screen->outputPane(), pane);
    EXPECT_TRUE(pane->isVisible());
}

TEST(RegexToolView, ModesHintsAndErrors) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    // A null string counts as an empty pattern and brings up the hint for one.
    state.setPattern(QString());
    settleLive();
    EXPECT_FALSE(f.screen->matchesHint()->isHidden());
    EXPECT_EQ(f.screen->matchesHint()->text(), QStringLiteral("Type a pattern"));

    state.setPattern(QStringLiteral("(\\w+)@"));
    state.setMode(RegexMode::replace);
    state.setTemplateText(QStringLiteral("[$1]"));
    settleLive();
    EXPECT_FALSE(f.screen->templateRow()->isHidden());
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Result"));
    EXPECT_EQ(f.screen->outputPane()->text(),
              QStringLiteral("Write to [anna]example.com or [ben]tinkerdesk.com for an invitation."));
    EXPECT_TRUE(f.screen->outputHint()->isHidden());

    // With the pattern still valid, the empty test string is what the hint names, and there is
    // nothing left to clear.
    state.setSubject(QString());
    settleLive();
    EXPECT_FALSE(f.screen->outputHint()->isHidden());
    EXPECT_EQ(f.screen->outputHint()->text(), QStringLiteral("Add a test string"));
    EXPECT_FALSE(f.screen->clearButton()->isEnabled());

    state.setSubject(QStringLiteral("a@b"));
    state.setPattern(QStringLiteral("("));
    settleLive();
    EXPECT_EQ(state.output().patternError, "Invalid regular expression");
    // The mode is still Replace, so the template field exists to compare with. Both frames share
    // one style sheet while calm, so a difference means that the error has marked the pattern
    // alone.
    EXPECT_NE(f.screen->patternField()->parentWidget()->styleSheet(),
              f.screen->templateField()->parentWidget()->styleSheet())
        << "only the pattern field turns red";
}

// A test string of megabytes: the search runs on the live computation's
// pool, never on the GUI thread, and a time limit it reaches is the text's,
// so the pattern field stays as it was.
TEST(RegexToolView, ALargeTestStringIsSearchedOffTheGUIThreadAndStopsWithoutBlamingThePattern) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    // Taken before the search, to compare with after the time-out.
    const QString calm = f.screen->patternField()->parentWidget()->styleSheet();
    QThread* gui = QThread::currentThread();
    // Atomic because the probe counts on a pool thread while the test reads on the GUI thread.
    std::atomic<int> runs{0};
    std::atomic<int> runsOnGui{0};
    // The probe refers to locals of this test, so it has to be gone before they are. It is removed
    // below once the screen has stopped working, when no run can still be calling it.
    RegexState::setBudgetProbe([&](double) {
        ++runs;
        if (QThread::currentThread() == gui) ++runsOnGui;
        return 0.001;
    });
    const QString large = QStringLiteral("word ").repeated(3'360'000);
    state.setSubject(large);
    // The subject's size tells the large text's result from the sample's, without comparing
    // megabytes at each poll. The wait is an EXPECT, so a time-out still goes on to remove the
    // probe.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.output().subject.size() == large.size() && !f.screen->working(); },
                                60000));
    RegexState::setBudgetProbe({});
    // Without a run at all, the count of zero on the GUI thread would prove nothing.
    EXPECT_GT(runs.load(), 0);
    EXPECT_EQ(runsOnGui.load(), 0) << "the search ran on the GUI thread";
    EXPECT_TRUE(state.output().timedOut);
    EXPECT_EQ(statusLineContent(RegexText::statusValues(state)).text,
              QStringLiteral("Stopped after 1 ms on 16.8 MB of text"));
    EXPECT_EQ(f.screen->patternField()->parentWidget()->styleSheet(), calm) << "the pattern is not at fault";
}

// A test string too large to paint goes to the code editor's large-text
// view: the highlighting editor's document never holds it.
TEST(RegexToolView, ALargeTestStringIsEditedInTheLargeTextViewAndStillSearched) {
    struct Case {
        const char* name;
        QString subject;
    };
    // Two separate reasons for the large-text view: 16,800,000 units in all, and 8000 words of 5
    // units that make one line of 40,000.
    const Case cases[] = {
        {"16 MB on one line", QStringLiteral("word ").repeated(3'360'000)},
        {"a long line under the highlight limit", QStringLiteral("word ").repeated(8000)},
    };
    for (const Case& c : cases) {
        RoutedScreen<RegexToolView> f(Tool::regex);
        RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
        state.setPattern(QStringLiteral("wo"));
        state.setSubject(c.subject);
        // Checked without a wait: the change of editor happens within setSubject and doesn't
        // depend on the search.
        ASSERT_TRUE(f.screen->showsLargeTestString()) << c.name;
        CodeEditor* editor = f.screen->largeTestStringEditor();
        EXPECT_TRUE(editor->showsLongLineView()) << c.name;
        // The editor can be visible only if the screen is, so the check counts just when the
        // screen is shown.
        EXPECT_TRUE(editor->isVisible() || !f.widget->isVisible()) << c.name;
        EXPECT_TRUE(f.screen->testStringEditor()->document()->isEmpty()) << c.name;
        EXPECT_EQ(editor->textView()->plainText(), c.subject) << c.name;

        ASSERT_TRUE(QTest::qWaitFor([&] { return state.output().subject.size() == c.subject.size() && !f.screen->working(); },
                                    60000)) << c.name;
        EXPECT_EQ(statusLineContent(RegexText::statusValues(state)).text, QStringLiteral("1000+ matches")) << c.name;
        // The trailing words say that highlighting is off, although the matches themselves were
        // found.
        EXPECT_EQ(RegexText::statusValues(state).trailing, RegexText::largeTextTrailing) << c.name;

        // Typing into the pattern runs the search again.
        QTest::keyClick(f.screen->patternField(), Qt::Key_End);
        QTest::keyClicks(f.screen->patternField(), QStringLiteral("r"));
        EXPECT_EQ(state.pattern(), QStringLiteral("wor")) << c.name;
        // A range of 3 units proves that the matches come from "wor". The earlier output for "wo"
        // has ranges of 2 and would otherwise satisfy the wait at once.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !f.screen->working() && !state.output().matches.empty() &&
                   state.output().matches.front().range.length() == 3;
        }, 60000)) << c.name;

        // The second match, because its position isn't 0: "wor" in the second word runs from 5 to
        // 8. The large view reports it as start and length, {5, 3}.
        const RegexTool::RegexMatch match = state.output().matches[1];
        f.screen->selectMatch(match);
        EXPECT_EQ(editor->textView()->findSelection(),
                  (FindRange{qsizetype(match.range.start), qsizetype(match.range.length())})) << c.name;

        // An edit in the large view reaches the state whole.
        QTest::keyClick(editor->textView(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor->textView(), QStringLiteral("!"));
        EXPECT_EQ(state.subject(), c.subject + u'!') << c.name;

        // A short text goes back to the highlighting editor.
        state.setSubject(QStringLiteral("a word, a world"));
        EXPECT_FALSE(f.screen->showsLargeTestString()) << c.name;
        EXPECT_EQ(f.screen->testStringEditor()->toPlainText(), state.subject()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.screen->testStringEditor()->paintedHighlights().size() == 2u; },
                                    10000)) << c.name;
    }
}

// At the highlight limit the test string stays in one editor while it is
// edited: the highlighting editor keeps it a margin past the limit (painted
// up to it), and the large-text view keeps it down to the limit, so a key
// either side of it never changes editors twice.
TEST(RegexToolView, ATestStringAtTheHighlightLimitStaysInOneEditorWhileEdited) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    state.setPattern(QStringLiteral("b"));
    // Builds a text of exactly the given length: whole lines of 3 units, then as many letters as
    // are missing, so 10 becomes three lines and one "a". The short lines leave the total length
    // as the one thing that can change the editor.
    const auto text = [](qsizetype length) {
        QString made = QStringLiteral("ab\n").repeated(length / 3);
        return made + QString(length - made.size(), QLatin1Char('a'));
    };
    constexpr qsizetype limit = RegexText::highlightLimit;
    // One unit past the limit the text loses its painting but not its editor.
    const struct {
        qsizetype length;
        bool painted;
    } fresh[] = {{limit - 1, true}, {limit, true}, {limit + 1, false}};
    // The cases start in the highlighting editor and stay there. The same lengths can end up in
    // the other view if the text was there before, as shown further down.
    for (const auto& c : fresh) {
        SCOPED_TRACE(c.length);
        state.setSubject(text(c.length));
        EXPECT_FALSE(f.screen->showsLargeTestString());
        // A text document counts one character more than its text, for the end of its last
        // paragraph.
        EXPECT_EQ(f.screen->testStringEditor()->document()->characterCount() - 1, c.length);
        EXPECT_EQ(RegexText::highlightsOff(state.subject()), !c.painted);
    }

    // Typing across the limit in the highlighting editor.
    state.setSubject(text(limit - 1));
    CaretTextEditor* small = f.screen->testStringEditor();
    small->setFocus();
    QTest::keyClick(small, Qt::Key_End, Qt::ControlModifier);
    // Each key adds one unit, from limit - 1 to the limit and then past it.
    for (const qsizetype length : {limit, limit + 1}) {
        QTest::keyClicks(small, QStringLiteral("a"));
        EXPECT_EQ(state.subject().size(), length);
        EXPECT_FALSE(f.screen->showsLargeTestString()) << length;
    }
    // Back from limit + 1 to the limit, again without leaving the editor.
    QTest::keyClick(small, Qt::Key_Backspace);
    EXPECT_EQ(state.subject().size(), limit);
    EXPECT_FALSE(f.screen->showsLargeTestString());

    // Past the margin it goes to the large-text view, which keeps it down
    // to the limit; there it comes back, and stays back.
    state.setSubject(text(RegexText::largeEditorLimit + 1));
    ASSERT_TRUE(f.screen->showsLargeTestString());
    // This very length stayed in the highlighting editor above. Here the large-text view keeps it,
    // because the text comes down from a larger size.
    state.setSubject(text(limit + 1));
    ASSERT_TRUE(f.screen->showsLargeTestString());
    EditorTextView* large = f.screen->largeTestStringEditor()->textView();
    large->setFocus();
    QTest::keyClick(large, Qt::Key_End, Qt::ControlModifier);
    // One unit fewer reaches the limit itself, and that is where the large-text view hands the
    // text back.
    QTest::keyClick(large, Qt::Key_Backspace);
    EXPECT_EQ(state.subject().size(), limit);
    EXPECT_FALSE(f.screen->showsLargeTestString());
    // The highlighting editor must have received the whole text, not just what was changed last.
    EXPECT_EQ(f.screen->testStringEditor()->document()->characterCount() - 1, limit);
    // Growing by one unit again must not send it back; the way over leads past largeEditorLimit.
    state.setSubject(state.subject() + u'a');
    EXPECT_FALSE(f.screen->showsLargeTestString());
}

TEST(RegexToolView, ALargePasteIntoTheTestStringGoesToTheLargeTextView) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    RegexState& state = stateOf<RegexState>(*f.model, Tool::regex);
    state.setSubject(QStringLiteral("ab"));
    CaretTextEditor* small = f.screen->testStringEditor();
    QTextCursor cursor = small->textCursor();
    // The caret goes between the two letters, so the paste has text to keep on both sides.
    cursor.setPosition(1);
    small->setTextCursor(cursor);
    const QString pasted = QStringLiteral("word ").repeated(3'360'000);
    QGuiApplication::clipboard()->setText(pasted);
    small->paste();
    // Joined to the text off the GUI thread, it goes in once the loop turns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.screen->showsLargeTestString(); }, 30'000));
    // The paste lands at the caret: "a" before it and "b" behind it.
    const QString whole = u'a' + pasted + u'b';
    EXPECT_EQ(state.subject(), whole);
    // The highlighting editor has given up its text as well, so no second copy stays behind in its
    // document.
    EXPECT_TRUE(small->document()->isEmpty());
    EXPECT_EQ(f.screen->largeTestStringEditor()->textView()->plainText(), whole);
}

TEST(RegexToolView, SelectingAMatchSelectsItInTheTestString) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    f.widget->show();
    // The matches are read next, so the search has to be finished first.
    settleLive();
    const RegexTool::RegexMatch match = stateOf<RegexState>(*f.model, Tool::regex).output().matches[1];
    f.screen->selectMatch(match);
    const QTextCursor cursor = f.screen->testStringEditor()->textCursor();
    // The match's range is used directly as positions in the document. QTextCursor counts in int,
    // hence the casts.
    EXPECT_EQ(cursor.selectionStart(), static_cast<int>(match.range.start));
    EXPECT_EQ(cursor.selectionEnd(), static_cast<int>(match.range.end));
}

TEST(RegexToolView, TheCheatSheetListsItsSectionsAndInsertsAroundTheSelection) {
    RoutedScreen<RegexToolView> f(Tool::regex);
    f.widget->show();
    settleLive();
    // Match mode is still on, so the sheet leaves out the template section.
    f.screen->toggleCheatSheet();
    ASSERT_NE(f.screen->cheatSheet(), nullptr);
    EXPECT_FALSE(f.screen->cheatSheet()->sectionTitles().contains(QStringLiteral("Replacement template")));
    // Closed, with the loop turned once, so that the next toggle begins from a closed sheet and
    // lists the sections of the new mode.
    f.screen->cheatSheet()->close();
    QCoreApplication::processEvents();

    stateOf<RegexState>(*f.model, Tool::regex).setMode(RegexMode::list);
    settleLive();
    f.screen->toggleCheatSheet();
    ASSERT_NE(f.screen->cheatSheet(), nullptr);
    EXPECT_TRUE(f.screen->cheatSheet()->sectionTitles().contains(QStringLiteral("Replacement template")));
    f.screen->cheatSheet()->close();
    QCoreApplication::processEvents();

    // With abc selected, a group entry wraps it and leaves the caret after it.
    const RegexCheatSheet::Entry* group = findEntry(RegexCheatSheet::Target::pattern, true);
    ASSERT_NE(group, nullptr);
    stateOf<RegexState>(*f.model, Tool::regex).setPattern(QStringLiteral("abc"));
    // The field has to hold "abc" before a selection can be made in it.
    settleLive();
    f.screen->patternField()->setSelection({0, 3});
    f.screen->insertCheatSheetEntry(*group);
    // The entry's two parts go around the selection, "(" before and ")" after, and the state has
    // the new pattern without another settle.
    EXPECT_EQ(stateOf<RegexState>(*f.model, Tool::regex).pattern(), QStringLiteral("(abc)"));
    // An entry can be inserted with no sheet open, and doing so doesn't bring one up.
    EXPECT_EQ(f.screen->cheatSheet(), nullptr);

    // A template entry goes to the template field and leaves the pattern.
    const RegexCheatSheet::Entry* templateEntry = findEntry(RegexCheatSheet::Target::replacementTemplate, false);
    ASSERT_NE(templateEntry, nullptr);
    // Emptied first, so that any text found afterwards must come from the entry. The mode is still
    // List, so the template field is there to receive it.
    stateOf<RegexState>(*f.model, Tool::regex).setTemplateText(QString());
    settleLive();
    f.screen->insertCheatSheetEntry(*templateEntry);
    EXPECT_FALSE(stateOf<RegexState>(*f.model, Tool::regex).templateText().isEmpty());
    EXPECT_EQ(stateOf<RegexState>(*f.model, Tool::regex).pattern(), QStringLiteral("(abc)"));
}

// Ctrl+/ belongs to the window's tool search; the sheet opens on
// Ctrl+Shift+/, however the layout reports the shifted slash.
TEST(RegexToolView, CtrlShiftSlashOpensTheCheatSheet) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::Key_Slash, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        RoutedScreen<RegexToolView> f(Tool::regex);
        f.widget->show();
        // Qt matches shortcuts against the active window, so a key sent before activation might
        // open nothing and fail the case for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget.get()));
        f.screen->patternField()->setFocus();
        QTest::keyClick(f.screen->patternField(), c.key, c.modifiers);
        QCoreApplication::processEvents();
        // The pointer is checked first because in the last case no sheet has been made.
        const bool open = f.screen->cheatSheet() != nullptr && f.screen->cheatSheet()->isVisible();
        EXPECT_EQ(open, c.opens) << QKeySequence(c.key | c.modifiers).toString().toStdString();
        if (f.screen->cheatSheet()) f.screen->cheatSheet()->close();
    }
    // The sheet's button names the key it answers to.
    RoutedScreen<RegexToolView> f(Tool::regex);
    QStringList tips;
    // Collecting each matching tool tip, not just the first, also proves that exactly one widget
    // carries it.
    for (const QWidget* child : f.widget->findChildren<QWidget*>())
        if (child->toolTip().startsWith(QStringLiteral("Cheat Sheet"))) tips << child->toolTip();
    EXPECT_EQ(tips, QStringList{QStringLiteral("Cheat Sheet (Ctrl+Shift+/)")});
}

// Each picture has its own scope and fixture, so a mode or template set for one can't show up in
// the next.
TEST(RegexToolView, Snapshots) {
    {
        RoutedScreen<RegexToolView> f(Tool::regex);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("regex-match"));
    }
    {
        RoutedScreen<RegexToolView> f(Tool::regex);
        stateOf<RegexState>(*f.model, Tool::regex).setMode(RegexMode::replace);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("regex-replace"));
    }
    {
        RoutedScreen<RegexToolView> f(Tool::regex);
        stateOf<RegexState>(*f.model, Tool::regex).setMode(RegexMode::list);
        // Turns the sample's groups round, so that the list reads "example: anna" and "tinkerdesk:
        // ben".
        stateOf<RegexState>(*f.model, Tool::regex).setTemplateText(QStringLiteral("$2: $1"));
        testing::snapshotBoth(f.widget.get(), QStringLiteral("regex-list"));
    }
    {
        RoutedScreen<RegexToolView> f(Tool::regex);
        // The first argument asks for the template section too. The callback does nothing, because
        // no entry is chosen while the picture is taken.
        RegexCheatSheetPopup popup(true, [](const RegexCheatSheet::Entry&) {});
        // Takes away the popup window type, so that the sheet is drawn like an ordinary widget.
        popup.setWindowFlags(Qt::Widget);
        testing::snapshotBoth(&popup, QStringLiteral("regex-cheat-sheet"),
                              QSize(RegexCheatSheetPopup::popupWidth, RegexCheatSheetPopup::popupHeight));
    }
}

}  // namespace
}  // namespace tinkerdesk
