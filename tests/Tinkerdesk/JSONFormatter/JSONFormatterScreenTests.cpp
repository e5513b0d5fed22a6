// The JSON formatter screen over a state: what the toolbar offers for the
// current result, the output's title, text and language, the empty state
// and sample, the status row with validity, filter errors, repairs and
// "Switch to Lenient", the tree view, the fetch seam and the router's case;
// and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "../SmallestWindow.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"
#include "Tinkerdesk/JSONFormatter/JSONFilterBar.h"
#include "Tinkerdesk/JSONFormatter/JSONFilterRun.h"
#include "Tinkerdesk/JSONFormatter/JSONFormatterScreen.h"
#include "Tinkerdesk/JSONFormatter/JSONRepairsPopover.h"
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/JSONFormatter/JSONTreePane.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using JSONFormatterText::statusValues;
using JSONFormatterText::validitySummary;

// Each test builds one of these and drives the screen through its state. The members are declared
// in the order they depend on each other: the settings file lives in the directory, the state and
// store take the defaults by reference, and the screen takes the state and store. Moving one up
// would hand out a reference to something not yet built.
struct ScreenFixture {
    QTemporaryDir dir;
    // An ini file in the fixture's own temporary directory keeps stored choices out of the user's
    // settings and out of the next test, so a value read back from the defaults was written during
    // this test.
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    JSONState state{*defaults};
    JSONSavedFilterStore store{*defaults};
    std::unique_ptr<JSONFormatterScreen> screen = std::make_unique<JSONFormatterScreen>(state, store);

    // This body runs before any member is destroyed. The screen goes first, then the wait lets
    // work in the shared pool finish while the state, store and defaults still exist.
    ~ScreenFixture() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }

    // Waits until the output is the formatting of the current input and
    // any filter over it has finished.
    void settle() {
        // The expected result is computed afresh from the inputs on every try, so an output left
        // from earlier inputs does not pass unless it happens to equal the new one.
        QTRY_VERIFY(state.output() == JSONState::compute(state.inputs()));
        // The filter is checked second because it runs over the output. Checked first, it could
        // look idle just before the new output sets it going.
        QTRY_VERIFY(!screen->filterRun().isPending());
    }
    // Sets the input on the state rather than sending keys to the input pane, then waits, so
    // callers can read the screen straight away.
    void type(const QString& input) {
        state.setInput(input);
        settle();
    }
    QString title() const { return screen->outputPane()->header()->title(); }
    StatusLineValues status() const { return screen->statusLine()->values(); }
};

// Builds results by hand, without a parser, to check the wording alone. A missing summary, as
// opposed to an empty text, means there is nothing valid to report.
TEST(JSONFormatterText, ValiditySummaryCountsDocumentsAndValues) {
    // The locale is fixed because the grouping of digits in the expected texts depends on it.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    JSONFormatResult scalar;
    scalar.value = JSONValue();
    scalar.nodeCount = 1;
    // A count of one takes the singular "value"; the next case takes the plural.
    EXPECT_EQ(validitySummary(scalar, english), QStringLiteral("Valid JSON \u00B7 1 value"));

    JSONFormatResult large = scalar;
    large.nodeCount = 1234567;
    EXPECT_EQ(validitySummary(large, english), QStringLiteral("Valid JSON \u00B7 1,234,567 values"));

    JSONFormatResult lines = scalar;
    // The document count replaces the words "Valid JSON" and is written without grouping, 1234 and
    // not 1,234, while the value count in the previous case is grouped.
    lines.documentCount = 1234;
    lines.nodeCount = 2;
    EXPECT_EQ(validitySummary(lines, english), QStringLiteral("1234 documents \u00B7 2 values"));

    // The copy still has its value and a count of 1, so this shows that an error alone is enough
    // to suppress the summary.
    JSONFormatResult failed = scalar;
    failed.error = SourceError{};
    EXPECT_EQ(validitySummary(failed, english), std::nullopt);
    EXPECT_EQ(validitySummary(JSONFormatResult::empty(), english), std::nullopt);
}

// Goes from pretty to minify and back through the state, then changes the indent and key sorting
// through the controls, so both directions between state and toolbar are covered.
TEST(JSONFormatterScreen, MinifyHidesTheIndentAndRetitlesTheOutput) {
    ScreenFixture f;
    // The checks on isVisible need a shown window: a child of a hidden window reports false
    // whatever the toolbar decided.
    f.screen->show();
    f.state.setIndent(JSONIndent::fourSpaces);
    f.type(QStringLiteral(R"({"a":[1,2]})"));
    EXPECT_EQ(f.title(), QStringLiteral("Formatted"));
    EXPECT_TRUE(f.screen->indentPicker()->isVisible());
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("{\n    \"a\": [\n        1,\n        2\n    ]\n}"));

    // The mode changes what is computed, so the text is read after settling. The same input loses
    // its line breaks and spaces.
    f.state.setMode(JSONState::Mode::minify);
    f.settle();
    EXPECT_FALSE(f.screen->indentPicker()->isVisible());
    EXPECT_EQ(f.title(), QStringLiteral("Minified"));
    EXPECT_EQ(f.screen->outputPane()->accessibleName(), QStringLiteral("Minified output"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral(R"({"a":[1,2]})"));

    f.state.setMode(JSONState::Mode::pretty);
    // No settling here: the picker has to come back as soon as the mode changes, not when the new
    // output arrives.
    EXPECT_TRUE(f.screen->indentPicker()->isVisible());
    // The four spaces set before minifying survive the time the picker was hidden.
    EXPECT_EQ(f.screen->indentPicker()->currentText(), QStringLiteral("4 spaces"));

    // The picker writes the state.
    f.screen->indentPicker()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it itself. Index 2 is the tab.
    emit f.screen->indentPicker()->activated(2);
    EXPECT_EQ(f.state.indent(), JSONIndent::tab);
    f.screen->sortKeysToggle()->click();
    EXPECT_TRUE(f.state.sortKeys());
}

// A switch to the screen need not make the indent picker's pop-up list, a
// window of its own that most visits never open; its width is still its
// items'.
TEST(JSONFormatterScreen, TheIndentPickerMakesItsListWhenFirstOpened) {
    ScreenFixture f;
    f.screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
    QComboBox* picker = f.screen->indentPicker();
    // Asked through findChild because QComboBox::view() would itself create the list and spoil the
    // check.
    EXPECT_EQ(picker->findChild<QAbstractItemView*>(), nullptr);
    // A plain combo box with the same font and items, sized to its contents, gives the expected
    // width and height without fixing pixel numbers that vary with the style.
    QComboBox reference;
    reference.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    reference.setFont(picker->font());
    for (int i = 0; i < picker->count(); ++i) reference.addItem(picker->itemText(i));
    EXPECT_EQ(picker->sizeHint(), reference.sizeHint());

    QTest::mouseClick(picker, Qt::LeftButton);
    ASSERT_NE(picker->findChild<QAbstractItemView*>(), nullptr);
    // By now the list exists, so calling view() is harmless. It has a row for each indent the
    // program knows.
    EXPECT_EQ(picker->view()->model()->rowCount(), static_cast<int>(allJSONIndents.size()));
    picker->hidePopup();
}

// Follows the tabs through three inputs: one document, where they do not exist yet, two documents,
// where they are created and placed, and one again, where they are hidden but kept.
TEST(JSONFormatterScreen, TheNDJSONTabsWaitForSeveralDocumentsAndFollowTheParsingMenu) {
    ScreenFixture f;
    f.screen->resize(900, 600);
    f.screen->show();
    f.type(QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(f.screen->linesTabs(), nullptr) << "one document offers no NDJSON choice";

    f.type(QStringLiteral("{\"a\":1}\n{\"b\":2}\n"));
    // The pointer is fetched after the second input, as the accessor returned null before it, and
    // is kept to compare with at the end.
    ModeTabs* tabs = f.screen->linesTabs();
    ASSERT_NE(tabs, nullptr);
    QTRY_VERIFY(tabs->isVisible());
    ToolBarFlowLayout* row = f.screen->toolbar()->flowLayout();
    // Tabs created late must still land directly after the parsing menu and before the output view
    // tabs, not at the end of the row. The indexes check the layout's order and the x positions
    // below check what is drawn.
    EXPECT_EQ(row->indexOf(tabs), row->indexOf(f.screen->parsingMenu()) + 1);
    EXPECT_LT(row->indexOf(tabs), row->indexOf(f.screen->outputViewTabs()));
    EXPECT_GT(tabs->x(), f.screen->parsingMenu()->x());
    // Tab goes from the parsing menu into the tabs' segments, then on to
    // what followed the menu before.
    QWidget* next = f.screen->parsingMenu()->nextInFocusChain();
    while (next != f.screen->parsingMenu() && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    // The loop skips widgets that do not take focus by Tab and stops if it comes round to the menu
    // again. In that case next is the menu itself and this check fails instead of looping forever.
    EXPECT_TRUE(tabs->isAncestorOf(next));

    f.type(QStringLiteral("[1]"));
    // The same object is still there: going back to a single document hides the tabs without
    // deleting them, so a held pointer stays usable.
    EXPECT_EQ(f.screen->linesTabs(), tabs);
    EXPECT_FALSE(tabs->isVisible());
}

TEST(JSONFormatterScreen, AFreshScreenLaysItsOutputOutOnlyWithItsWindow) {
    // A part laid out while the screen is built is laid out at no real
    // width, then again when the window shows.
    ScreenFixture f;
    // Qt sets these attributes on a widget when it is given a size or position, as a layout does.
    // Neither being set means that nothing has placed the widget yet.
    const auto placed = [](const QWidget* widget) {
        return widget->testAttribute(Qt::WA_Resized) || widget->testAttribute(Qt::WA_Moved);
    };
    QWidget* emptyPart = f.screen->emptyState()->findChild<QWidget*>();
    ASSERT_NE(emptyPart, nullptr);
    const std::pair<const char*, QWidget*> parts[] = {
        {"the output pane", f.screen->outputPane()},
        {"the empty state's content", emptyPart},
    };
    // This has to come before the resize and show below, which bring about the real layout.
    for (const auto& [name, widget] : parts) EXPECT_FALSE(placed(widget)) << name;
    f.screen->resize(900, 600);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    EXPECT_TRUE(f.screen->emptyState()->isVisible());
    // The empty state covers the whole editor box, so its geometry, given in its parent's
    // coordinates, equals the box's own rectangle starting at 0,0.
    EXPECT_EQ(f.screen->emptyState()->geometry(), f.screen->outputPane()->editorBox()->rect());
    for (const auto& [name, widget] : parts) EXPECT_TRUE(widget->isVisible()) << name;
}

// Looks at the tabs' titles and at how the pane's title, its accessible name and the status follow
// the choice between lines and an array.
TEST(JSONFormatterScreen, JSONLinesOfferTheNDJSONTabs) {
    ScreenFixture f;
    f.screen->show();
    f.type(QStringLiteral("{\"a\":1}\n{\"b\":2}\n"));
    // Guards the rest of the test: without a document count the input was not read as several
    // documents, and the tabs pointer used next could be null.
    ASSERT_TRUE(f.state.output().documentCount.has_value());
    EXPECT_TRUE(f.screen->linesTabs()->isVisible());
    EXPECT_EQ(f.screen->linesTabs()->title(0), QStringLiteral("One per line"));
    EXPECT_EQ(f.screen->linesTabs()->title(1), QStringLiteral("Wrap as array"));
    EXPECT_EQ(f.title(), QStringLiteral("NDJSON"));
    ASSERT_TRUE(f.status().ok.has_value());
    EXPECT_TRUE(f.status().ok->startsWith(QStringLiteral("2 documents \u00B7 ")));

    f.state.setLinesOutput(JSONLinesOutput::array);
    f.settle();
    EXPECT_EQ(f.title(), QStringLiteral("Array"));
    // Wrapping changes the shape of the output, not the count of what was read, so the status
    // still speaks of 2 documents.
    EXPECT_TRUE(f.status().ok->startsWith(QStringLiteral("2 documents \u00B7 ")));
    // The accessible name does not follow the title here: the header says "Array" while the pane
    // is announced as formatted output.
    EXPECT_EQ(f.screen->outputPane()->accessibleName(), QStringLiteral("Formatted output"));

    f.type(QStringLiteral("[1]"));
    EXPECT_FALSE(f.screen->linesTabs()->isVisible());
}

// Separates input with no characters, which brings up the empty state, from input of blanks alone,
// which shows neither the empty state nor a status.
TEST(JSONFormatterScreen, EmptyInputOffersTheSampleAndBlankInputShowsNothing) {
    ScreenFixture f;
    f.screen->resize(900, 600);
    f.screen->show();
    f.settle();
    EXPECT_TRUE(f.screen->emptyState()->isVisible());
    EXPECT_EQ(f.screen->emptyState()->message(), QStringLiteral("Paste JSON on the left to format it"));
    EXPECT_EQ(f.screen->emptyState()->symbol(), QStringLiteral("curlybraces"));
    ASSERT_NE(f.screen->emptyState()->sampleButton(), nullptr);

    f.type(QStringLiteral(" \t\n "));
    EXPECT_FALSE(f.screen->emptyState()->isVisible());
    // A default StatusLineValues has no text in any slot, so blank input is reported neither as
    // valid nor as an error.
    EXPECT_EQ(f.status(), StatusLineValues{});

    f.type(QString());
    EXPECT_TRUE(f.screen->emptyState()->isVisible());
    // The button writes the sample into the state's input, so from here it runs the same path as
    // typed text, and the empty state goes away by itself.
    f.screen->emptyState()->sampleButton()->click();
    f.settle();
    EXPECT_EQ(f.state.input().toStdString(), std::string(JSONFormatter::sample()));
    EXPECT_FALSE(f.screen->emptyState()->isVisible());
    EXPECT_FALSE(f.screen->outputPane()->text().isEmpty());
    ASSERT_TRUE(f.status().ok.has_value());
    EXPECT_TRUE(f.status().ok->startsWith(QStringLiteral("Valid JSON \u00B7 ")));
}

// The formatted output's well is at its shortest at the smallest window;
// the empty state lying over it still shows its message and button whole.
TEST(JSONFormatterScreen, TheEmptyStateFitsTheOutputWellAtTheSmallestWindow) {
    ScreenFixture f;
    // The size is fixed before the window shows, so the first layout already happens at the
    // smallest size and the window cannot grow to suit its content.
    f.screen->setFixedSize(testing::smallestDetail);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    QTRY_VERIFY(f.screen->emptyState()->isVisible());
    EXPECT_TRUE(f.screen->emptyState()->sampleButton()->isVisible());
    testing::expectSoundAtTheSmallestWindow(f.screen.get(), QStringLiteral("json-formatter-empty"));
}

// Runs one input, an array with a trailing comma, first through strict parsing, where it is an
// error, and then through lenient parsing, where the comma is dropped and listed as a repair.
TEST(JSONFormatterScreen, StrictErrorsOfferLenientParsingWhichShowsTheRepairs) {
    ScreenFixture f;
    f.screen->show();
    f.state.setParsing(JSONParsingMode::strict);
    f.type(QStringLiteral("[1, 2,]"));
    ASSERT_TRUE(f.status().error.has_value());
    EXPECT_EQ(f.status().ok, std::nullopt);
    // The input pane gets the very error the state holds, so the mark in the text and the status
    // row describe the same place.
    EXPECT_EQ(f.screen->inputPane()->error(), f.state.output().error);
    // The two buttons are checked as opposites: an error that lenient parsing could mend offers
    // the switch, and repairs already made offer their report.
    EXPECT_TRUE(f.screen->switchToLenientButton()->isVisible());
    EXPECT_EQ(f.screen->switchToLenientButton()->toolTip(), QStringLiteral("Lenient mode can repair this input"));
    EXPECT_FALSE(f.screen->repairsButton()->isVisible());
    EXPECT_EQ(f.screen->parsingMenu()->text(), QStringLiteral("Strict"));
    EXPECT_EQ(f.screen->parsingMenu()->toolTip(), QStringLiteral("Strict: RFC 8259 JSON only"));

    f.screen->switchToLenientButton()->click();
    f.settle();
    EXPECT_EQ(f.state.parsing(), JSONParsingMode::lenient);
    // The click is more than a change for this window: the choice is also written to the defaults.
    EXPECT_EQ(f.defaults->value(QString::fromLatin1(JSONState::parsingKey)).toString(), QStringLiteral("Lenient"));
    EXPECT_FALSE(f.screen->switchToLenientButton()->isVisible());
    EXPECT_EQ(f.status().error, std::nullopt);
    EXPECT_TRUE(f.screen->repairsButton()->isVisible());
    EXPECT_EQ(f.screen->repairsButton()->report(), f.state.output().repairs);
    // The repaired array is laid out with two spaces, the indent in force when a test sets none.
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("[\n  1,\n  2\n]"));
    EXPECT_FALSE(f.screen->inputPane()->error().has_value());
}

// The panes end where they ended before the status row offered its button.
TEST(JSONFormatterScreen, SwitchToLenientAppearsWithoutMovingThePanes) {
    ScreenFixture f;
    f.screen->resize(960, 560);
    f.screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
    f.state.setParsing(JSONParsingMode::strict);
    f.type(QStringLiteral("[1, 2]"));
    // Lets pending layout requests run, so that the positions taken next are final and not those
    // of the previous arrangement.
    QApplication::processEvents();
    ASSERT_FALSE(f.screen->switchToLenientButton()->isVisible());
    // Gives the bottom edge of both panes in the screen's coordinates. A status row that grew for
    // a button would push these values up.
    const auto bottoms = [&] {
        return std::pair{f.screen->inputPane()->mapTo(f.screen.get(), f.screen->inputPane()->rect().bottomLeft()).y(),
                         f.screen->outputPane()->mapTo(f.screen.get(), f.screen->outputPane()->rect().bottomLeft()).y()};
    };
    const auto before = bottoms();

    f.type(QStringLiteral("[1, 2,]"));
    ASSERT_TRUE(f.screen->switchToLenientButton()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(bottoms(), before);
    // The second change swaps one button for the other, so the row has to keep its height for the
    // repairs button too.
    f.screen->switchToLenientButton()->click();
    f.settle();
    ASSERT_TRUE(f.screen->repairsButton()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(bottoms(), before);
}

// The screen is never shown here, since the menu's entries and name can be read without a window.
// The empty string stands for the separator, and the indented entries belong to the one above
// them.
TEST(JSONFormatterScreen, TheParsingMenuOffersNonFiniteStylesOnlyWhileLenient) {
    ScreenFixture f;
    f.state.setParsing(JSONParsingMode::lenient);
    EXPECT_EQ(f.screen->parsingMenu()->entries(),
              (QStringList{QStringLiteral("Lenient \u2014 repairs broken JSON"), QStringLiteral("Strict \u2014 RFC 8259 only"),
                           QString(), QStringLiteral("NaN and Infinity >"), QStringLiteral("  As strings"),
                           QStringLiteral("  As null")}));
    EXPECT_EQ(f.screen->parsingMenu()->accessibleName(), QStringLiteral("Input parsing, Lenient"));
    f.state.setParsing(JSONParsingMode::strict);
    // In strict mode the separator, the heading for NaN and Infinity and its two choices go, which
    // leaves 2 of the 6 entries.
    EXPECT_EQ(f.screen->parsingMenu()->entries().size(), 2);
    EXPECT_EQ(f.screen->parsingMenu()->accessibleName(), QStringLiteral("Input parsing, Strict"));
}

// With a broken filter over a good document the status has two things to say: the filter's error
// takes the main place and the document's validity moves to the trailing one.
TEST(JSONFormatterScreen, FilterErrorsNameTheLanguageOverTheDocumentsValidity) {
    struct Case {
        JSONFilterKind kind;
        const char* expression;
        const char* prefix;
    };
    // Both expressions open a bracket and do not close it, so each fails to parse in its own
    // language whatever the document holds.
    const Case cases[] = {{JSONFilterKind::jq, ".[", "jq: "}, {JSONFilterKind::jsonPath, "$[", "JSONPath: "}};
    for (const Case& c : cases) {
        // A new fixture for each case, so the second one cannot pass on an error or prefix left by
        // the first.
        ScreenFixture f;
        f.type(QStringLiteral(R"({"a":[1,2]})"));
        f.state.setFilterKind(c.kind);
        f.state.setFilterText(QString::fromUtf8(c.expression));
        f.settle();
        ASSERT_TRUE(f.state.filterError().has_value()) << c.expression;
        const StatusLineValues values = f.status();
        EXPECT_EQ(values.ok, std::nullopt);
        ASSERT_TRUE(values.errorText.has_value());
        EXPECT_TRUE(values.errorText->startsWith(QString::fromUtf8(c.prefix))) << values.errorText->toStdString();
        EXPECT_EQ(values.trailing, validitySummary(f.state.output()));
        // The title follows the presence of a filter, not its success.
        EXPECT_EQ(f.title(), QStringLiteral("Filtered"));
    }
}

// Takes one document through a filter, then raw strings, then a blank filter, and checks that the
// text, language and names change together.
TEST(JSONFormatterScreen, AFilterReplacesTheOutputAndRawStringsArePlainText) {
    ScreenFixture f;
    f.type(QStringLiteral(R"({"items":[{"name":"a"},{"name":"b"}]})"));
    f.state.setFilterKind(JSONFilterKind::jq);
    f.state.setFilterText(QStringLiteral(".items[].name"));
    f.settle();
    // The expression yields two results, one for each item, written one per line with their JSON
    // quotes.
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("\"a\"\n\"b\""));
    EXPECT_EQ(f.screen->outputPane()->options().language, SyntaxLanguage::json);
    EXPECT_EQ(f.screen->outputPane()->accessibleName(), QStringLiteral("Filtered output"));
    EXPECT_EQ(f.screen->outputPane()->copyButton()->accessibleName(), QStringLiteral("Copy Filtered output"));
    EXPECT_EQ(f.screen->outputPane()->saveButton()->accessibleName(), QStringLiteral("Save Filtered output"));
    ASSERT_TRUE(f.status().ok.has_value());
    // With a filter that works, the main status text belongs to the filter and the document's
    // summary is trailing, the same place as when a filter fails.
    EXPECT_EQ(f.status().trailing, validitySummary(f.state.output()));

    f.state.setRawOutput(true);
    f.settle();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("a\nb"));
    // Without quotes the lines a and b are no longer JSON, so highlighting them as JSON would be
    // wrong.
    EXPECT_EQ(f.screen->outputPane()->options().language, SyntaxLanguage::plain);

    // Clearing the expression brings the formatted document back.
    f.state.setFilterText(QStringLiteral("  "));
    // Two spaces count as no filter at all, not as an expression that fails.
    f.settle();
    EXPECT_EQ(f.title(), QStringLiteral("Formatted"));
    EXPECT_EQ(f.screen->outputPane()->copyButton()->accessibleName(), QStringLiteral("Copy Formatted output"));
    // Raw output is still switched on in the state. It applies to filter results alone, so the
    // whole document is JSON again.
    EXPECT_EQ(f.screen->outputPane()->options().language, SyntaxLanguage::json);
    EXPECT_EQ(f.screen->outputPane()->text(), QString::fromStdString(f.state.output().output));
}

TEST(JSONFormatterScreen, TheTreeViewShowsTheDocumentOrTheFilterResult) {
    ScreenFixture f;
    f.screen->show();
    // The tree pane is made on the first switch to the tree, so code that reaches for it earlier
    // must expect null.
    EXPECT_EQ(f.screen->treePane(), nullptr);
    f.type(QStringLiteral(R"({"a":[1,2],"b":true})"));
    f.state.setOutputView(JSONState::OutputView::tree);
    ASSERT_NE(f.screen->treePane(), nullptr);
    EXPECT_TRUE(f.screen->treePane()->isVisible());
    EXPECT_FALSE(f.screen->outputPane()->isVisible());
    EXPECT_EQ(f.defaults->value(QString::fromLatin1(JSONState::outputViewKey)).toString(), QStringLiteral("Tree"));
    EXPECT_FALSE(f.screen->treePane()->inputIsEmpty());
    // Copying from the tree gives the formatted text of what the tree shows: the document here,
    // the filter's result further down.
    EXPECT_EQ(f.screen->treePane()->copyText(), QString::fromStdString(f.state.output().output));
    ASSERT_TRUE(f.screen->tree().root().has_value());
    EXPECT_EQ(*f.screen->tree().root(), *f.state.output().value);

    f.state.setFilterText(QStringLiteral(".a"));
    f.settle();
    ASSERT_TRUE(f.screen->tree().root().has_value());
    // The filter .a picks [1,2] out of the object, so the tree's root changes from an object to an
    // array.
    EXPECT_TRUE(f.screen->tree().root()->isArray());
    EXPECT_EQ(f.screen->treePane()->copyText(), QString::fromStdString(f.state.filtered()->output));
    // The filter bar stays under the tree.
    EXPECT_TRUE(f.screen->filterBar()->isVisible());

    f.state.setOutputView(JSONState::OutputView::text);
    EXPECT_TRUE(f.screen->outputPane()->isVisible());
}

// Opens the sheet twice, by button and by key. The first is dismissed and must leave the state
// alone; the second delivers text and must change both mode and input.
TEST(JSONFormatterScreen, FetchingSwitchesBackToFormattedOutput) {
    ScreenFixture f;
    f.screen->show();
    f.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
    EXPECT_EQ(f.screen->fetchButton()->toolTip(), QStringLiteral("Open URL or cURL\u2026 (Ctrl+U)"));
    EXPECT_EQ(f.screen->fetchButton()->accessibleName(), QStringLiteral("Open JSON from a URL or cURL command"));
    QSignalSpy requested(f.screen.get(), &JSONFormatterScreen::fetchRequested);
    // Minify is set so that the change to pretty at the end can be seen. Nothing here waits for
    // output, because the checks on the dismissed sheet read the state directly.
    f.state.setMode(JSONState::Mode::minify);
    f.state.setInput(QStringLiteral("[1]"));

    // The button opens the sheet; dismissing it changes nothing.
    f.screen->fetchButton()->click();
    EXPECT_EQ(requested.count(), 1);
    QPointer<JSONFetchSheet> sheet = f.screen->fetchSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->inputField()->toPlainText(), QString());
    sheet->reject();
    // The QPointer turns null when the sheet is deleted, so this waits for its real end. The sheet
    // fetched after Ctrl+U is then a new one.
    QTRY_VERIFY(sheet.isNull());
    EXPECT_EQ(f.state.input(), QStringLiteral("[1]"));
    EXPECT_EQ(f.state.mode(), JSONState::Mode::minify);

    // Ctrl+U from anywhere in the screen opens it too; its Open sets pretty
    // output, then the fetched text. The closed sheet took the window's
    // activation with it.
    f.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    // Focus sits in a text field on purpose: the shortcut has to reach the screen even while an
    // editor is taking keys.
    f.screen->filterBar()->field()->setFocus();
    QTRY_VERIFY(f.screen->filterBar()->field()->hasFocus());
    QTest::keyClick(f.screen->filterBar()->field(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(requested.count(), 2);
    sheet = f.screen->fetchSheet();
    ASSERT_NE(sheet, nullptr);
    // The signal is emitted by hand with ready text, so the test covers what the screen does with
    // a result and needs no network.
    emit sheet->openRequested(QStringLiteral(R"({"fetched":1})"));
    sheet->close();
    f.settle();
    EXPECT_EQ(f.state.mode(), JSONState::Mode::pretty);
    EXPECT_EQ(f.title(), QStringLiteral("Formatted"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("{\n  \"fetched\": 1\n}"));
}

TEST(JSONFormatterScreen, TheRouterShowsItForTheJSONTool) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    // The test owns the screen the router returns. It is declared after the model, so it is also
    // destroyed first if an assertion leaves the test early.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::json, context));
    auto* json = qobject_cast<JSONFormatterScreen*>(screen.get());
    ASSERT_NE(json, nullptr);
    // Compares addresses: the screen must work on the model's own state for the tool, not on an
    // equal copy.
    EXPECT_EQ(&json->state(), &stateOf<JSONState>(*model, Tool::json));
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(JSONFormatterScreen, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(960, 560);
    // Shows the screen at a fixed size, renders it in both appearances and reads the files back.
    // An ASSERT in here leaves the lambda alone, and the test goes on with the next picture.
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, name, folder);
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // One pixel near the left edge at half height, 4 by 280, tells the appearances apart: its
        // grey is above 128 in light and below it in dark. This catches two pictures drawn in the
        // same appearance.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };
    // The sample is passed with its length, so the conversion does not depend on a terminating
    // zero.
    const QString document = QString::fromUtf8(JSONFormatter::sample().data(),
                                               static_cast<qsizetype>(JSONFormatter::sample().size()));
    {
        ScreenFixture f;
        f.state.setParsing(JSONParsingMode::lenient);
        // Holds a comment, single quotes and trailing commas, so that the picture includes a
        // status row with repairs.
        f.type(QStringLiteral("{\n  // the owner\n  'name': 'Ada',\n  \"tags\": [\"x\", \"y\",],\n}"));
        snap(f, QStringLiteral("json-formatter-text"));
    }
    {
        ScreenFixture f;
        f.type(document);
        f.state.setOutputView(JSONState::OutputView::tree);
        f.settle();
        snap(f, QStringLiteral("json-formatter-tree"));
    }
    {
        ScreenFixture f;
        f.type(document);
        f.state.setFilterKind(JSONFilterKind::jq);
        f.state.setFilterText(QStringLiteral(".[] | keys"));
        // Saves the same expression that is in the filter bar, so the picture shows the bar with a
        // stored filter that matches it.
        f.store.setFilters({{JSONFilterKind::jq, ".[] | keys"}});
        f.settle();
        snap(f, QStringLiteral("json-formatter-filter"));
    }
    {
        ScreenFixture f;
        f.state.setParsing(JSONParsingMode::strict);
        // The comma before the closing bracket is the one mistake, so the picture shows a strict
        // error that lenient parsing could repair.
        f.type(QStringLiteral("{\n  \"name\": \"Ada\",\n  \"tags\": [\"x\", \"y\",]\n}"));
        snap(f, QStringLiteral("json-formatter-strict-error"));
    }
}

}  // namespace
}  // namespace tinkerdesk
