// The word screens through the router, and in light and dark with their
// tools' samples (set the snapshot folder, see VantrellSnapshot, to keep the
// pictures for review).

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "TextPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellTypography.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/TextPackOptions.h"
#include "Tinkerdesk/TextPack/WordCounterSelection.h"
#include "Tinkerdesk/TextPack/FindReplaceToolView.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"
#include "Tinkerdesk/TextPack/WordCounterToolView.h"
#include "Tinkerdesk/TextPack/WordFrequencyToolView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

// Handed to the routed screen, and each key is then expected to be unstored, so the first counts
// are made with the default options. Three changed options would show as three in the badge; this
// test changes two of them.
const std::vector<QString> wordCounterKeys = {TextPackKeys::wordCounterIgnoreStopWords,
                                              TextPackKeys::wordCounterReadingWPM, TextPackKeys::wordCounterSpeakingWPM};

// Matches the visible title exactly and returns the first hit, or null when no action has it. A
// reworded menu title therefore breaks the callers here.
QAction* menuAction(QMenu* menu, const QString& title) {
    for (QAction* action : menu->actions())
        if (action->text() == title) return action;
    return nullptr;
}

// The editor may not exist yet when the screen is made, so this runs the event loop for up to 3
// seconds until it does. EXPECT only records a timeout and the function still returns null, which
// is why callers assert on the result before using it.
EditorTextView* editorOf(TextPackScreen* view) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->inputPane()->editor() != nullptr; }, 3000));
    return view->inputPane()->editor();
}

// The first setPosition moves anchor and caret together; KeepAnchor then drags only the caret to
// the end. With start equal to end nothing is selected, and the tests use that as a plain caret.
// textCursor() hands out a copy, so the selection takes effect only through setTextCursor.
void selectRange(EditorTextView* editor, int start, int end) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// A tool without a sample gives an empty string, which snapshot() rejects before it builds a view.
QString sampleOf(Tool tool) {
    const auto found = sample(tool);
    return found ? QString::fromStdString(found->input) : QString();
}

// One screen is carried through the whole test, so each step starts from the text, options and
// selection the step before it left.
TEST(TextPackWordScreens, WordCounterCountsTheTextAndFollowsItsOwnEditorsSelection) {
    testing::RoutedTextPackScreen<WordCounterToolView> s(Tool::wordCounter, wordCounterKeys);
    ASSERT_NE(s.view, nullptr);
    // A fresh screen: the empty state, no status, nothing to copy.
    EXPECT_EQ(s.view->modeLabel()->text(), QStringLiteral("Whole Text"));
    EXPECT_TRUE(s.view->emptyState()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Counts appear as you type"));
    EXPECT_FALSE(s.view->figuresBox()->isVisibleTo(s.view));
    EXPECT_EQ(s.status(), StatusLineValues{});
    EXPECT_FALSE(s.view->copyButton()->isEnabled());
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options"));
    for (const QString& key : wordCounterKeys) EXPECT_FALSE(s.view->defaults().isStored(key)) << key.toStdString();

    const QString text = QStringLiteral("The cat sat. The cat ran!\n\nA dog.");
    s.type(text);
    EXPECT_FALSE(s.view->emptyState()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->card(0)->value(), QStringLiteral("8"));
    EXPECT_EQ(s.view->card(3)->value(), QStringLiteral("3"));
    // "The cat sat." and "The cat ran!" are 12 characters each, the space and the two line breaks
    // add 3, and "A dog." adds 6: 33 in all. The text is plain ASCII, so the byte count is the
    // same.
    EXPECT_EQ(s.status().ok, QStringLiteral("8 words \u00B7 33 characters \u00B7 33 bytes"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("Select text to count part of it"));
    EXPECT_EQ(s.view->copyButton()->copyText(), QString::fromStdString(WordCounter::report(s.view->stats())));
    EXPECT_EQ(s.view->keywordsHeader()->detail(), QStringLiteral("stop words skipped"));
    ASSERT_FALSE(s.view->keywordRows().empty());
    // "the" occurs twice, just as "cat" does, but is skipped as a stop word, so "cat" leads the
    // list.
    EXPECT_EQ(s.view->keywordRows().front()->keyword().word, "cat");

    // Selecting "The cat sat." counts the selection; a caret ends it.
    EditorTextView* editor = editorOf(s.view);
    ASSERT_NE(editor, nullptr);
    selectRange(editor, 0, 12);
    EXPECT_EQ(s.view->modeLabel()->text(), QStringLiteral("Selection"));
    EXPECT_EQ(s.view->modeLabel()->accessibleName(), QStringLiteral("Counting the selection"));
    EXPECT_EQ(s.view->resultHeader()->title(), QStringLiteral("Selection"));
    EXPECT_EQ(s.view->card(0)->value(), QStringLiteral("3"));
    EXPECT_EQ(s.status().ok, QStringLiteral("Selection: 3 words \u00B7 12 characters of 8 words"));
    EXPECT_EQ(s.view->copyButton()->copyText(), QString::fromStdString(WordCounter::report(*s.view->selectionStats())));
    // An empty range at position 5 is a caret, not a selection of nothing, so the figures go back
    // to the whole text instead of showing zeros.
    selectRange(editor, 5, 5);
    EXPECT_EQ(s.view->modeLabel()->text(), QStringLiteral("Whole Text"));
    EXPECT_EQ(s.view->resultHeader()->title(), QStringLiteral("Statistics"));

    // Options recount the whole text but leave a counted selection as it was;
    // the time cards' help follows the picker at once.
    selectRange(editor, 0, 12);
    // Taken by value, so the comparison after the options change is against the figures as they
    // were and not against whatever the view holds by then.
    const WordCounterStats selected = *s.view->selectionStats();
    QMenu* menu = s.view->optionsMenu()->menu();
    menuAction(menu, QStringLiteral("Ignore Stop Words in Keywords"))->trigger();
    menuAction(menu, QStringLiteral("300 Words per Minute"))->trigger();
    s.settle();
    // The badge counts options that differ from their defaults: the stop-word toggle and the
    // reading speed make two.
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (2)"));
    EXPECT_EQ(s.view->card(8)->toolTip(), QStringLiteral("At 300 words per minute"));
    EXPECT_EQ(*s.view->selectionStats(), selected);
    EXPECT_EQ(s.view->keywordsHeader()->detail(), std::nullopt);

    // An edit returns to the whole text.
    s.type(text + QStringLiteral(" More."));
    EXPECT_FALSE(s.view->selectionMode());
    EXPECT_EQ(s.view->card(0)->value(), QStringLiteral("9"));
    const auto rows = s.view->keywordRows();
    // "the" can be among the keywords only because stop words were switched back in above, so this
    // also shows that the recount after the edit used the changed option.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto* row) { return row->keyword().word == "the"; }));

    // Another word counter's editor, with the same label, does not drive this
    // screen.
    PackToolState otherState;
    otherState.setInput(text);
    // Both screens share one set of defaults and differ only in their state, so the selection is
    // the one thing that could leak between them. Being declared after s, this view is destroyed
    // before the screen whose defaults it was given.
    WordCounterToolView other(otherState, s.view->defaults());
    EditorTextView* otherEditor = editorOf(&other);
    ASSERT_NE(otherEditor, nullptr);
    selectRange(otherEditor, 0, 7);
    EXPECT_TRUE(other.selectionMode());
    EXPECT_FALSE(s.view->selectionMode());
    // Lets counts still running in the shared pool end before the second view and its state go out
    // of scope.
    LiveComputePool::shared().waitForDone();
}

// The options a word frequency test starts from. The badge and the row order checked below depend
// on all of them being at their defaults.
const std::vector<QString> wordFrequencyKeys = {TextPackKeys::wordFrequencyUnit, TextPackKeys::wordFrequencyCaseFold,
                                                TextPackKeys::wordFrequencyIgnoreStopWords,
                                                TextPackKeys::wordFrequencyMinLength, TextPackKeys::wordFrequencyIncludeDigits};

// Reads the items in the order the view holds its rows, so comparing the result checks the sorting
// as well as the counting.
std::vector<std::string> shownItems(const WordFrequencyToolView& view) {
    std::vector<std::string> out;
    for (const FrequencyRow& row : view.rows()) out.push_back(row.item);
    return out;
}

TEST(TextPackWordScreens, WordFrequencyCountsSortsByHeaderClicksWithoutRecountingAndSwitchesUnits) {
    testing::RoutedTextPackScreen<WordFrequencyToolView> s(Tool::wordFrequency, wordFrequencyKeys);
    ASSERT_NE(s.view, nullptr);
    EXPECT_TRUE(s.view->emptyState()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Frequencies appear as you type"));
    EXPECT_EQ(s.view->resultHeader()->detail(), std::nullopt);
    EXPECT_FALSE(s.view->copyButton()->isEnabled());
    EXPECT_FALSE(s.view->saveButton()->isEnabled());
    EXPECT_EQ(s.status(), StatusLineValues{});

    s.type(QStringLiteral("The cat and the dog"));
    // "the" is counted twice because case is folded, and comes first under the initial order by
    // falling count. The three words with one occurrence each are tied and come in alphabetical
    // order.
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"the", "and", "cat", "dog"}));
    EXPECT_EQ(s.status().ok, QStringLiteral("5 words \u00B7 4 distinct"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("click a column to sort"));
    EXPECT_EQ(s.view->resultHeader()->detail(), QStringLiteral("4 rows"));
    EXPECT_TRUE(s.view->saveButton()->isEnabled());
    EXPECT_EQ(s.view->copyButton()->copyText(), s.view->csv());
    // Two of the five words are "the", which gives 40.00 percent.
    EXPECT_TRUE(s.view->csv().startsWith(QStringLiteral("word,count,percent\nthe,2,40.00\n")));
    EXPECT_EQ(s.view->tableView()->accessibleName(), QStringLiteral("Word frequency table"));
    // Columns start at their ideal widths and stay within their bounds.
    QHeaderView* header = s.view->tableView()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(static_cast<int>(FrequencyColumn::rank)), 40);
    header->resizeSection(static_cast<int>(FrequencyColumn::rank), 200);
    header->resizeSection(static_cast<int>(FrequencyColumn::percent), 10);
    // The request for 200 is held at the upper bound of 64, and the request for 10 at the percent
    // column's lower bound of 48.
    EXPECT_EQ(header->sectionSize(static_cast<int>(FrequencyColumn::rank)), 64);
    EXPECT_EQ(header->sectionSize(static_cast<int>(FrequencyColumn::percent)), 48);

    // A click on "Count" reverses the order without a new count; the order
    // holds while typing, and the copied CSV follows it.
    const quint64 runs = s.view->computeHelper()->runs();
    // Emitting the header's signal stands in for a mouse click. The table is already sorted by
    // count, so clicking that column turns the order round instead of choosing a new one.
    emit s.view->tableView()->horizontalHeader()->sectionClicked(static_cast<int>(FrequencyColumn::count));
    EXPECT_EQ(s.view->computeHelper()->runs(), runs);
    // Only the counts are reversed: the tied words stay alphabetical, and "the" with its 2 moves
    // to the end.
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"and", "cat", "dog", "the"}));
    EXPECT_EQ(s.view->tableView()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // The CSV follows in the next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.view->copyButton()->copyText().startsWith(QStringLiteral("word,count,percent\nand,1,")));
    s.type(QStringLiteral("The cat and the dog and a cat"));
    // The counts are now a 1, dog 1, and 2, cat 2, the 2. Rising counts with alphabetical ties
    // give this order, so the clicked order outlived the new text.
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"a", "dog", "and", "cat", "the"}));

    // The minimum length counts in the badge; numbers are never words.
    QAction* four = nullptr;
    for (QAction* action : s.view->optionsMenu()->menu()->actions())
        if (action->text() == QStringLiteral("4+ Letters")) four = action;
    ASSERT_NE(four, nullptr);
    four->trigger();
    s.settle();
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options (1)"));
    // The longest words in the text have three letters, so a minimum of four leaves no rows, and
    // with them nothing to copy.
    EXPECT_TRUE(s.view->rows().empty());
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("No words found"));
    EXPECT_FALSE(s.view->copyButton()->isEnabled());

    // Letters: the stop-word toggle goes, the titles and the CSV header
    // change at once.
    s.view->unitTabs()->control()->segment(1)->click();
    s.settle();
    EXPECT_EQ(s.view->settings().unit, WordFrequencyUnit::letters);
    EXPECT_FALSE(s.view->stopWordsToggle()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->resultHeader()->title(), QStringLiteral("Letter Frequency"));
    EXPECT_EQ(s.view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Letter"));
    // The minimum length chosen above no longer counts in the badge once the unit is letters.
    EXPECT_EQ(s.view->optionsMenu()->text(), QStringLiteral("Options"));
    EXPECT_TRUE(s.view->csv().startsWith(QStringLiteral("letter,count,percent\n")));
    // Seven words of three letters and the single "a" make 22 letters. The distinct ones are t, h,
    // e, c, a, n, d, o and g.
    EXPECT_EQ(s.status().ok, QStringLiteral("22 letters \u00B7 9 distinct"));
}

TEST(TextPackWordScreens, WordFrequencyResultsComeSortedWithTheirCSVAndFollowTheNewestClickAndText) {
    testing::RoutedTextPackScreen<WordFrequencyToolView> s(Tool::wordFrequency, wordFrequencyKeys);
    ASSERT_NE(s.view, nullptr);
    s.view->clickColumn(FrequencyColumn::item);
    // The baseline is taken after the click, since that click may itself arrange rows on this
    // thread. Only what the next count adds is of interest.
    const int arranged = s.view->arrangedHere();

    // A count arrives in the table's order with its CSV: the GUI thread
    // sorts nothing and writes no CSV for it.
    s.type(QStringLiteral("b a c a b a"));
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"a", "b", "c"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.view->copyButton()->copyText(), s.view->csv());
    EXPECT_TRUE(s.view->csv().startsWith(QStringLiteral("word,count,percent\na,3,")));
    EXPECT_EQ(s.view->arrangedHere(), arranged);
    // So does the largest count, which scales the bars.
    EXPECT_EQ(s.view->model()->top(), 3);

    // A click before the run of a new text ends: the rows follow the click.
    s.view->io().setInput(QStringLiteral("d d e"));
    s.view->clickColumn(FrequencyColumn::item);
    s.settle();
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"e", "d"}));
    // "d" occurs twice. The old text's largest count was 3, so a stale value would show here.
    EXPECT_EQ(s.view->model()->top(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.view->copyButton()->copyText(), s.view->csv());
    EXPECT_EQ(s.status().ok, QStringLiteral("3 words \u00B7 2 distinct"));

    // Texts set in a row: only the newest one's rows ever show.
    s.view->io().setInput(QStringLiteral("x x x"));
    s.view->io().setInput(QStringLiteral("y z"));
    s.settle();
    // "x" must be absent although its text was set first, and the falling order from the earlier
    // click still applies.
    EXPECT_EQ(shownItems(*s.view), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(s.status().ok, QStringLiteral("2 words \u00B7 2 distinct"));
}

TEST(TextPackWordScreens, WordFrequencyTableHoldsABatchOfRowsAndCtrlEndReachesTheLast) {
    testing::RoutedTextPackScreen<WordFrequencyToolView> s(Tool::wordFrequency, wordFrequencyKeys);
    ASSERT_NE(s.view, nullptr);
    // The number of rows and the status text below hold for words only, so the unit is set
    // explicitly.
    TextPackOptions::write(vantrell::VantrellDefaults::standard(), TextPackKeys::wordFrequencyUnit,
                           rawValue(WordFrequencyUnit::words));
    constexpr int batch = WordFrequencyTableModel::rowsAFetch;
    // Two and a half batches, so that one fetch does not reach the end. With a batch of 100 this
    // would be 250 words: 100 rows at first, 200 after one fetch, 250 after Ctrl+End.
    const int distinct = batch * 2 + batch / 2;
    QString text;
    // Each word occurs once, so the word total equals the number of distinct words. The trailing
    // space also keeps the word appended at the end of the test separate from the last one.
    for (int i = 0; i < distinct; ++i) text += QStringLiteral("w%1 ").arg(i);
    s.type(text);
    WordFrequencyTableModel& model = *s.view->model();
    ASSERT_EQ(model.rows().size(), static_cast<std::size_t>(distinct));
    // The table holds a batch; the pane, status and copy still count them all.
    EXPECT_EQ(model.rowCount(), batch);
    EXPECT_EQ(s.view->tableView()->verticalHeader()->count(), batch);
    // Both %1 markers take the same number, formatted by the English locale because the status
    // groups its thousands.
    EXPECT_EQ(s.status().ok, QStringLiteral("%1 words \u00B7 %1 distinct").arg(QLocale(QLocale::English).toString(distinct)));
    QCoreApplication::processEvents();
    // The header and a line a row.
    EXPECT_EQ(s.view->copyButton()->copyText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), distinct + 1);

    // Its rank column fits the last rank inside the cell's padding (or is as
    // wide as it goes).
    const int rankWidth = s.view->tableView()->horizontalHeader()->sectionSize(static_cast<int>(FrequencyColumn::rank));
    const int lastRankWidth =
        QFontMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline)).horizontalAdvance(
            QString::number(distinct));
    // 12 is the cell's padding and 64 the column's upper bound. At that bound the rank may be
    // wider than the column, so the second condition accepts it.
    EXPECT_TRUE(rankWidth >= lastRankWidth + 12 || rankWidth == 64) << rankWidth << " for " << lastRankWidth;

    // The empty index is the table's root, which is what a view passes when it asks for more rows.
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), batch * 2);
    // The last row fetched must be the same entry as in the full result, so a batch extends the
    // table in order without a gap or a repeat.
    EXPECT_EQ(model.index(batch * 2 - 1, static_cast<int>(FrequencyColumn::item)).data().toString(),
              QString::fromStdString(model.rows()[batch * 2 - 1].item));

    // Ctrl+End: every row, and the last one current.
    s.view->tableView()->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(s.view->tableView(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(model.rowCount(), distinct);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(s.view->tableView()->currentIndex().row(), distinct - 1);

    // A new result starts from a batch again.
    s.type(text + QStringLiteral("extra"));
    // The table was fully fetched just before, so this shows that the number of rows held does not
    // carry over to a new result.
    EXPECT_EQ(model.rowCount(), batch);
    EXPECT_EQ(model.rows().size(), static_cast<std::size_t>(distinct + 1));
}

// The rule rows are compared by pointer and by the number ever made. A row rebuilt when results
// arrive would lose the focus and caret of someone typing in it.
TEST(TextPackWordScreens, FindReplaceEditsRulesInPlaceAndShowsCountsErrorsAndReplacements) {
    testing::RoutedTextPackScreen<FindReplaceToolView> s(Tool::findReplace, {FindReplaceRulesState::defaultsKey});
    ASSERT_NE(s.view, nullptr);
    ASSERT_EQ(s.view->rows().size(), 1u);
    EXPECT_EQ(s.view->ruleCountLabel()->text(), QStringLiteral("1 rule, top to bottom"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("type what to find; regex rules use $1 and \\n"));
    EXPECT_FALSE(s.view->clearButton()->isEnabled());
    EXPECT_EQ(s.view->ruleList()->height(), 24);
    EXPECT_EQ(s.view->rows()[0]->countLabel()->text(), QStringLiteral("\u2014"));
    // The row's actions are reached by position: 0 moves the rule up, 1 moves it down and 3
    // deletes it. Reordering that menu means changing these indexes. The only rule cannot be
    // deleted.
    EXPECT_FALSE(s.view->rows()[0]->actionsMenu()->actions().at(3)->isEnabled());

    // Typing a rule: the row stays the same widget and the caret stays put
    // while results arrive.
    s.type(QStringLiteral("colour and flavour, Colour"));
    FindReplaceRuleRow* first = s.view->rows()[0];
    QTest::keyClicks(first->findField(), QStringLiteral("colour"));
    s.settle();
    // "colour" and "Colour" both match, so a new rule ignores case. The replacement is still empty
    // here, and the matches are counted all the same.
    EXPECT_EQ(s.status().ok, QStringLiteral("2 replacements"));
    EXPECT_FALSE(s.status().trailing);
    QTest::keyClicks(first->replaceField(), QStringLiteral("color"));
    first->findField()->setCursorPosition(3);
    s.settle();
    EXPECT_EQ(s.view->rows()[0], first);
    EXPECT_EQ(s.view->rowsMade(), 1);
    // QLineEdit puts the caret at the end when its text is set, so a caret still at 3 shows that
    // the arriving result did not write the field again.
    EXPECT_EQ(first->findField()->cursorPosition(), 3);
    EXPECT_EQ(s.view->resultPane()->text(), QStringLiteral("color and flavour, color"));
    EXPECT_EQ(first->countLabel()->text(), QStringLiteral("2"));
    EXPECT_TRUE(s.view->applyButton()->isEnabled());
    EXPECT_TRUE(s.view->clearButton()->isEnabled());

    // A second rule with a bad pattern: its row and the status say so.
    s.view->addButton()->click();
    s.settle();
    ASSERT_EQ(s.view->rows().size(), 2u);
    FindReplaceRuleRow* second = s.view->rows()[1];
    // Toggle 0 makes the rule a regex, as the placeholder shows. Only then is a lone "(" an error,
    // being a group that is never closed; as plain text it would be a valid search.
    second->flagToggle(0)->click();
    QTest::keyClicks(second->findField(), QStringLiteral("("));
    s.settle();
    EXPECT_EQ(second->findField()->placeholderText(), QStringLiteral("Regex"));
    EXPECT_EQ(s.status().errorText, QStringLiteral("Rule 2: Invalid regular expression"));
    EXPECT_TRUE(second->errorIcon()->isVisibleTo(second));
    EXPECT_EQ(second->errorIcon()->toolTip(), QStringLiteral("Invalid regular expression"));
    EXPECT_EQ(s.view->ruleCountLabel()->text(), QStringLiteral("2 rules, top to bottom"));
    // Twice the 24 of a single row, plus 4.
    EXPECT_EQ(s.view->ruleList()->height(), 52);

    // Moving past the end changes nothing; moving up moves the same rows.
    second->actionsMenu()->actions().at(1)->trigger();
    s.settle();
    EXPECT_EQ(s.view->rows()[1], second);
    second->actionsMenu()->actions().at(0)->trigger();
    s.settle();
    EXPECT_EQ(s.view->rows(), (std::vector<FindReplaceRuleRow*>{second, first}));
    EXPECT_EQ(s.view->rowsMade(), 2);
    EXPECT_EQ(first->findField()->accessibleName(), QStringLiteral("Rule 2 find"));
    // The number in the message is the rule's present position, so the same broken rule is now
    // reported as rule 1.
    EXPECT_EQ(s.status().errorText, QStringLiteral("Rule 1: Invalid regular expression"));

    // A disabled rule is dimmed and replaces nothing.
    first->enabledBox()->click();
    s.settle();
    EXPECT_DOUBLE_EQ(first->opacity(), 0.55);
    // A disabled rule shows a zero, unlike the dash a rule shows before there is anything to find.
    EXPECT_EQ(first->countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(s.status().ok, QStringLiteral("No matches"));
    EXPECT_FALSE(s.view->applyButton()->isEnabled());

    // Deleting down to one rule turns "Delete Rule" off.
    QAction* remove = second->actionsMenu()->actions().at(3);
    EXPECT_TRUE(remove->isEnabled());
    remove->trigger();
    s.settle();
    // The remaining row is still the widget made at the start. The second row must not be touched
    // from here on, as its rule is gone.
    ASSERT_EQ(s.view->rows(), std::vector<FindReplaceRuleRow*>{first});
    EXPECT_FALSE(first->actionsMenu()->actions().at(3)->isEnabled());
    EXPECT_EQ(s.view->rulesState().rules().size(), 1u);
}

// Gives each snapshot options of its own in a temporary ini file, so neither the user's settings
// nor an earlier snapshot changes the picture.
struct Store {
    QTemporaryDir folder;
    // Must stay below the folder: its initializer needs the folder's path, and members are
    // destroyed in reverse order, so the settings are closed before the directory is removed.
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("options.ini")), QSettings::IniFormat));
};

// Builds a view on the tool's sample and renders it in both themes. The options callback runs
// before the view exists, for settings it should open with; the after callback runs once the first
// result is in, for clicks and selections. It returns void because the ASSERT macros need that,
// and a failed one leaves only this function, not the calling test.
template <class View>
void snapshot(Tool tool, const QString& name, const std::function<void(vantrell::VantrellDefaults&)>& options = {},
              const std::function<void(View&)>& after = {}) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    Store store;
    if (options) options(*store.defaults);
    PackToolState io;
    io.setInput(sampleOf(tool));
    ASSERT_FALSE(io.input().isEmpty());
    // The find-and-replace screen's rules live beside the store.
    std::unique_ptr<FindReplaceRulesState> rules;
    // Declared after the state, the store and the rules, so the view is destroyed before
    // everything it was built on.
    std::unique_ptr<View> made;
    // The find-and-replace view takes its rules as an extra constructor argument. The test must be
    // constexpr, because a plain if would have to compile both constructor calls for every view
    // type.
    if constexpr (std::is_same_v<View, FindReplaceToolView>) {
        rules = std::make_unique<FindReplaceRulesState>(*store.defaults);
        made = std::make_unique<View>(io, *rules, *store.defaults);
    } else {
        made = std::make_unique<View>(io, *store.defaults);
    }
    View& view = *made;
    // A fixed locale keeps number formatting the same on every machine, so pictures can be
    // compared.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QSize size(960, 560);
    view.setFixedSize(size);
    view.show();
    // The first result has to be in before the callback runs, and the events processed next let
    // updates queued by that result reach the widgets.
    QTRY_VERIFY(!view.computeHelper()->isPending());
    QCoreApplication::processEvents();
    if (after) after(view);
    // Waits a second time because the callback may have started another run, and the picture
    // should show its outcome.
    ASSERT_TRUE(waitUntilShown(&view) && QTest::qWaitFor([&] { return !view.computeHelper()->isPending(); }, 5000));
    testing::renderBothThemes(&view, size, name, folder);
    LiveComputePool::shared().waitForDone();
}

TEST(TextPackWordSnapshots, WordCounterOnTheWholeTextAndOnASelection) {
    snapshot<WordCounterToolView>(Tool::wordCounter, QStringLiteral("textpack-word-counter"));
    snapshot<WordCounterToolView>(Tool::wordCounter, QStringLiteral("textpack-word-counter-selection"), {},
                                  [](WordCounterToolView& view) {
                                      EditorTextView* editor = editorOf(&view);
                                      ASSERT_NE(editor, nullptr);
                                      // Selects the first 120 characters of the sample, so the
                                      // sample must be at least that long.
                                      selectRange(editor, 0, 120);
                                      EXPECT_TRUE(view.selectionMode());
                                  });
}

TEST(TextPackWordSnapshots, WordFrequencyByWordsAndByLettersSortedByASecondColumn) {
    snapshot<WordFrequencyToolView>(Tool::wordFrequency, QStringLiteral("textpack-word-frequency"), {},
                                    [](WordFrequencyToolView& view) { view.clickColumn(FrequencyColumn::item); });
    snapshot<WordFrequencyToolView>(
        Tool::wordFrequency, QStringLiteral("textpack-word-frequency-letters"),
        [](vantrell::VantrellDefaults& d) {
            // Written to the store before the view is built, so the screen opens on letters
            // without a click on the unit tabs.
            TextPackOptions::write(d, TextPackKeys::wordFrequencyUnit, rawValue(WordFrequencyUnit::letters));
        },
        [](WordFrequencyToolView& view) { view.clickColumn(FrequencyColumn::percent); });
}

TEST(TextPackWordSnapshots, FindReplaceWithFourRulesOneFailing) {
    snapshot<FindReplaceToolView>(Tool::findReplace, QStringLiteral("textpack-find-replace"), {},
                                  [](FindReplaceToolView& view) {
                                      // The sample's rules, the third made a pattern that does not compile.
                                      ASSERT_EQ(view.rulesState().rules().size(), 4u);
                                      // Edits a copy and hands it back through setRule, which is
                                      // given no position. Starting from the existing rule keeps
                                      // the fields that are not changed here.
                                      FindReplaceRule broken = view.rulesState().rules()[2];
                                      broken.isRegex = true;
                                      // The group is opened and never closed, so the pattern fails
                                      // to compile; with isRegex off it would just be text to
                                      // search for.
                                      broken.find = "(colou?r";
                                      view.rulesState().setRule(broken);
                                      // The error arrives with the result of the run that setRule
                                      // caused, so the status line is read only after that run has
                                      // ended and its events are handled.
                                      QTRY_VERIFY(!view.computeHelper()->isPending());
                                      QCoreApplication::processEvents();
                                      EXPECT_TRUE(view.statusLine()->values().errorText);
                                  });
}

}  // namespace
}  // namespace tinkerdesk
