// The SCSS / LESS formatter screen: its words in tables, the options bound to
// the settings store, the runs superseded and cleared through the live task
// (on a pool of the test's own, with a quiet period no test outlasts where a
// run must stay waiting), the errors at their place, the router's screen, and
// snapshots in both themes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <chrono>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebSCSSText.h"
#include "Tinkerdesk/WebPack/WebSCSSView.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

namespace Text = WebSCSSText;

// --- Words.

TEST(WebSCSSText, SavingIsTruncatedAndALargerOutputReadsPlus) {
    struct Case {
        std::int64_t input;
        std::int64_t output;
        const char* text;
    };
    // The percentage drops its fraction: 12,000 to 8,000 saves 33.3 percent and reads 33. The sign
    // comes from comparing the sizes, so equal sizes still read as a saving of 0, and an output of
    // 104 from 100 reads +4%.
    const Case cases[] = {
        {12'000, 8'000, "12 KB \u2192 8 KB (\u221233%)"},
        {1'000, 999, "1 KB \u2192 999 bytes (\u22120%)"},   // 0.1% truncates to 0
        {100, 1, "100 bytes \u2192 1 byte (\u221299%)"},     // 99% stays below 100
        {100, 104, "100 bytes \u2192 104 bytes (+4%)"},      // a minified sheet that grew
        {3, 2, "3 bytes \u2192 2 bytes (\u221233%)"},
        {0, 0, "0 bytes \u2192 0 bytes (\u22120%)"},
        {2'500'000, 1'000'000, "2.5 MB \u2192 1 MB (\u221260%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::savingText(c.input, c.output), QString::fromUtf8(c.text));
    }
    // An empty input has nothing to take a percentage of, so the answer is 0 whatever the output
    // size; a plain division would be by zero.
    EXPECT_EQ(Text::savingPercent(0, 5), 0);
    // 8 MB times 100 does not overflow the arithmetic.
    EXPECT_EQ(Text::savingPercent(8'000'000, 2'000'000), 75);
}

TEST(WebSCSSText, LineCountsAndIndentChoices) {
    // The count is the line breaks plus one, except that an empty output has 0 lines. A trailing
    // break therefore opens one more line: "a\n" counts 2.
    const std::pair<const char*, int> lines[] = {{"", 0}, {"a{}", 1}, {"a\n", 2}, {"a\nb\nc", 3}, {"\n\n", 3}};
    for (const auto& [output, count] : lines) {
        SCOPED_TRACE(output);
        EXPECT_EQ(Text::lineCount(output), count);
    }
    // 2, 4 and 0 are the choices the picker offers, 0 being the tab. Any other stored number,
    // negative or huge, reads as 2.
    const std::pair<std::int64_t, int> indents[] = {{2, 2}, {4, 4}, {0, 0}, {3, 2}, {-1, 2}, {1'000'000, 2}};
    for (const auto& [stored, used] : indents) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(Text::validIndent(stored), used);
    }
    EXPECT_EQ(Text::indentLabel(2), QStringLiteral("2 Spaces"));
    EXPECT_EQ(Text::indentLabel(4), QStringLiteral("4 Spaces"));
    EXPECT_EQ(Text::indentLabel(0), QStringLiteral("Tab"));
    EXPECT_EQ(Text::dialectLabel(SCSSDialect::scss), QStringLiteral("SCSS"));
    EXPECT_EQ(Text::dialectLabel(SCSSDialect::less), QStringLiteral("LESS"));
    EXPECT_EQ(Text::dialectLabel(SCSSDialect::css), QStringLiteral("CSS"));
}

TEST(WebSCSSText, StatusLine) {
    const QString beautifyTrailing = QStringLiteral("// and /* */ comments, #{} and @{} interpolation kept");
    const QString minifyTrailing = QStringLiteral("// comments dropped \u00B7 strings kept verbatim");
    const SourceError error("Unterminated string.", 3, 7);
    struct Case {
        const char* name;
        std::optional<SCSSFormatResult> result;
        bool minify;
        std::int64_t inputBytes;
        int lines;
        StatusLineValues expected;
    };
    // An empty output without an error shows the placeholder even though 12 bytes went in. An
    // error stands alone, without a trailing hint. The "lines" case pairs the output "x" with 42
    // lines to show that the count passed in is used and not worked out again from the text.
    const Case cases[] = {
        {"no result", std::nullopt, false, 0, 0, {std::nullopt, std::nullopt, std::nullopt, Text::placeholder}},
        {"blank output", SCSSFormatResult{"", SCSSDialect::css}, true, 12, 0,
         {std::nullopt, std::nullopt, std::nullopt, Text::placeholder}},
        {"error only", SCSSFormatResult{"", SCSSDialect::scss, error}, false, 40, 0,
         {std::nullopt, error, std::nullopt, std::nullopt}},
        {"one line", SCSSFormatResult{"a{}", SCSSDialect::css}, false, 3, 1,
         {QStringLiteral("1 lines"), std::nullopt, std::nullopt, beautifyTrailing}},
        {"lines", SCSSFormatResult{"x", SCSSDialect::scss}, false, 3, 42,
         {QStringLiteral("42 lines"), std::nullopt, std::nullopt, beautifyTrailing}},
        {"saving", SCSSFormatResult{std::string(8'000, 'x'), SCSSDialect::less}, true, 12'000, 1,
         {QStringLiteral("12 KB \u2192 8 KB (\u221233%)"), std::nullopt, std::nullopt, minifyTrailing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::statusValues(c.result, c.minify, c.inputBytes, c.lines), c.expected);
    }
}

// --- The screen.

struct SCSSScreen {
    // The view is declared last and so destroyed first, while the store, pool and input state it
    // was given are still alive.
    testing::ModelEnvironment environment;
    LiveComputePool pool;
    PackToolState io;
    std::unique_ptr<WebSCSSView> view;

    // The quiet period holds back large texts. With 0 they run without a real wait; with an hour
    // they stay waiting for the whole test, so the waiting state can be checked without any
    // timing.
    explicit SCSSScreen(std::chrono::milliseconds quiet = std::chrono::milliseconds(0)) {
        view = std::make_unique<WebSCSSView>(io, *environment.defaults, pool, quiet);
        view->resize(1100, 700);
    }
    // Lets every run started so far finish and hand back what it made.
    void settle() {
        // Handing over a finished run can post or start further work, so waiting for the pool and
        // delivering events are repeated. A text still in its quiet period is not on the pool and
        // is not waited for.
        for (int i = 0; i < 3; ++i) {
            pool.waitForDone();
            deliverPostedEvents();
        }
    }
    void type(const QString& text) {
        io.setInput(text);
        settle();
    }
    // The text as drawn in the status line; values() on the same widget gives the parts it was
    // made from.
    QString status() const { return view->statusLine()->content().text; }
};

// A sheet above the size that waits before it runs.
QString largeSheet() {
    // Each rule is 19 characters, so the loop ends after 2,106 rules at 40,014 characters, just
    // past 40,000.
    QString text;
    while (text.size() <= 40'000) text += QStringLiteral(".a { color: red; }\n");
    return text;
}

TEST(WebSCSSView, EmptyInputShowsThePlaceholderAndNothingElse) {
    SCSSScreen f;
    f.settle();
    // Both modes are tried because the pane title changes with the mode while the placeholder must
    // not.
    for (bool minify : {false, true}) {
        SCOPED_TRACE(minify);
        f.view->setMinify(minify);
        f.settle();
        EXPECT_FALSE(f.view->result());
        EXPECT_FALSE(f.view->working());
        // The window is never shown in this test, so isVisible() would be false for each child
        // whatever the view did. isHidden() tells whether the view itself hid the chip.
        EXPECT_TRUE(f.view->dialectChip()->isHidden());
        EXPECT_TRUE(f.view->workingLabel()->isHidden());
        EXPECT_TRUE(f.view->outputPane()->text().isEmpty());
        EXPECT_EQ(f.view->outputPane()->title(), minify ? QStringLiteral("Minified") : QStringLiteral("Formatted"));
        EXPECT_EQ(f.view->statusLine()->values().trailing, Text::placeholder);
        EXPECT_FALSE(f.view->statusLine()->values().ok);
    }
    // White space alone runs nothing and shows the same.
    f.type(QStringLiteral("  \n\t "));
    EXPECT_FALSE(f.view->result());
    EXPECT_EQ(f.view->statusLine()->values().trailing, Text::placeholder);
}

TEST(WebSCSSView, BeautifiesWithTheDialectChipAndLineCount) {
    SCSSScreen f;
    f.type(QStringLiteral("$c: red;\n.a{color:$c;.b{margin:0}}"));
    ASSERT_TRUE(f.view->result());
    EXPECT_FALSE(f.view->result()->error);
    EXPECT_FALSE(f.view->dialectChip()->isHidden());
    EXPECT_EQ(f.view->dialectChip()->text(), QStringLiteral("SCSS"));
    EXPECT_EQ(f.view->dialectChip()->toolTip(), Text::dialectHelp);
    const QString output = f.view->outputPane()->text();
    // Two spaces of indent is what an empty settings store gives.
    EXPECT_TRUE(output.contains(QStringLiteral("\n  color: $c;"))) << output.toStdString();
    // The count made by the run must agree with the text in the pane, or the status line would
    // describe another output.
    EXPECT_EQ(f.view->lineCount(), output.count(QLatin1Char('\n')) + 1);
    EXPECT_EQ(f.status(), QString::number(f.view->lineCount()) + QStringLiteral(" lines"));
}

TEST(WebSCSSView, MinifySwapsThePickerTheMenuAndThePaneTitle) {
    SCSSScreen f;
    f.view->show();
    // The checks below use isVisible(), which needs a window that is really on screen.
    ASSERT_TRUE(waitUntilShown(f.view.get()));
    f.type(QStringLiteral("/*! keep */\n.a {\n  color: red;\n}\n"));
    EXPECT_TRUE(f.view->indentPicker()->isVisible());
    EXPECT_TRUE(f.view->beautifyOptions()->isVisible());
    EXPECT_FALSE(f.view->minifyOptions()->isVisible());
    // An entry's text starts with "[x]" when it is ticked; both options are on in a fresh store.
    EXPECT_EQ(f.view->beautifyOptions()->entries(),
              (QStringList{QStringLiteral("[x] Blank Line Between Rules"), QStringLiteral("[x] One Map Entry Per Line")}));

    // The click goes through the tabs and not setMinify(), so the way from the control to the
    // stored setting is covered as well.
    f.view->modeTabs()->control()->segment(1)->click();
    f.settle();
    EXPECT_TRUE(f.view->minify());
    EXPECT_EQ(f.environment.defaults->value(QStringLiteral("scssFormat.minify")).toBool(), true);
    // The indent and the beautify options mean nothing to the minifier, so their controls leave
    // and the minify menu takes their place.
    EXPECT_FALSE(f.view->indentPicker()->isVisible());
    EXPECT_FALSE(f.view->beautifyOptions()->isVisible());
    EXPECT_TRUE(f.view->minifyOptions()->isVisible());
    EXPECT_EQ(f.view->minifyOptions()->entries(), QStringList{QStringLiteral("[x] Keep /*! Comments")});
    EXPECT_EQ(f.view->outputPane()->title(), QStringLiteral("Minified"));
    EXPECT_EQ(f.view->outputPane()->name(), QStringLiteral("Minified stylesheet"));
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral("/*! keep */.a{color:red}"));
    const qint64 input = utf8Length(f.io.input());
    // 24 is the minified size: 11 bytes of comment and 13 of rule. The input has 33 bytes, so the
    // saving reads 27 percent.
    EXPECT_EQ(f.status(), Text::savingText(input, 24));
    EXPECT_EQ(f.view->statusLine()->values().trailing, Text::trailing(true));

    // With the option off the marked comment goes as well, and only the 13 bytes of the rule are
    // left.
    f.view->setKeepBang(false);
    f.settle();
    EXPECT_EQ(f.view->outputPane()->text(), QStringLiteral(".a{color:red}"));
}

// The saving is the shown result's over the text it was made from, counted
// in UTF-8 by its run: a text pasted over it that still waits its quiet
// period is neither counted on the GUI thread nor compared with the old
// result.
TEST(WebSCSSView, TheSavingIsOverTheTextTheResultWasMadeFrom) {
    SCSSScreen f(std::chrono::hours(1));
    f.view->setMinify(true);
    // The accented letter is one character but two bytes in UTF-8, so counting characters would
    // give a smaller input size than the status line must show.
    const QString sheet = QStringLiteral("/*! caf\u00e9 */\n.a {\n  color: red;\n}\n");
    // Even with an hour of quiet this short sheet runs at once, which gives the first result to
    // compare with.
    f.type(sheet);
    ASSERT_TRUE(f.view->result());
    const QString saving = Text::savingText(sheet.toUtf8().size(), f.view->outputPane()->text().toUtf8().size());
    EXPECT_EQ(f.status(), saving);

    f.io.setInput(largeSheet());
    f.settle();
    // Shows that the large text really is still waiting; otherwise the unchanged saving below
    // would prove nothing.
    ASSERT_TRUE(f.view->working());
    EXPECT_EQ(f.status(), saving);
}

TEST(WebSCSSView, TheTabChoicePassesZeroAndAStrayStoredIndentReadsAsTwo) {
    SCSSScreen f;
    f.type(QStringLiteral(".a{color:red}"));
    QComboBox* picker = f.view->indentPicker();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(2), QStringLiteral("Tab"));
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    picker->setCurrentIndex(2);
    emit picker->activated(2);
    f.settle();
    EXPECT_EQ(f.environment.defaults->value(QStringLiteral("scssFormat.indent")).toInt(), 0);
    // 0 is a real choice, the tab, and must not be taken for a missing value and turned into 2.
    EXPECT_EQ(f.view->key().indent, 0);
    EXPECT_TRUE(f.view->outputPane()->text().contains(QStringLiteral("\n\tcolor: red;")));

    // 7 is not on offer. It is written straight to the store, and the open view must follow: the
    // run uses 2, the picker goes back to its first item, and the output is indented with spaces
    // again.
    f.environment.defaults->setValue(QStringLiteral("scssFormat.indent"), 7);
    f.settle();
    EXPECT_EQ(f.view->key().indent, 2);
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_TRUE(f.view->outputPane()->text().contains(QStringLiteral("\n  color: red;")));
}

TEST(WebSCSSView, FailuresShowAtTheirPlaceWithAnEmptyOutput) {
    const QString sass = QStringLiteral("$c: red\n.a\n  color: $c\n");
    struct Case {
        const char* name;
        QString text;
        bool minify;
        const char* message;
    };
    // Strings and comments left open, braces missing on either side, and indented Sass each have a
    // message of their own. The comment case runs minified, so errors from that path are covered
    // too.
    const Case cases[] = {
        {"string", QStringLiteral(".a {\n  content: \"open;\n}"), false, "Unterminated string."},
        {"comment", QStringLiteral(".a { color: red; }\n/* open"), true, "Unterminated /* comment."},
        {"block", QStringLiteral(".a {\n  color: red;\n"), false, "Unclosed block \u2014 \u201C{\u201D has no matching \u201C}\u201D."},
        {"close", QStringLiteral("}\n"), false, "Unexpected \u201C}\u201D \u2014 no block is open."},
        {"sass", sass, false, "Indented Sass syntax (.sass) isn't supported \u2014 use SCSS braces and semicolons."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so an error or output left from the case before cannot pass
        // for this one's.
        SCSSScreen f;
        f.view->setMinify(c.minify);
        f.type(c.text);
        ASSERT_TRUE(f.view->result());
        ASSERT_TRUE(f.view->result()->error);
        EXPECT_EQ(f.view->result()->error->message, c.message);
        // One error is shown in two places: the input pane marks where it is and the status line
        // says what it is. Both must hold the very error of the result, position included.
        EXPECT_EQ(f.view->inputPane()->error(), f.view->result()->error);
        EXPECT_EQ(f.view->statusLine()->values().error, f.view->result()->error);
        EXPECT_FALSE(f.view->statusLine()->values().trailing);
        EXPECT_TRUE(f.view->outputPane()->text().isEmpty());
    }
    // Minify does not look for indented Sass: the text goes to the minifier.
    SCSSScreen f;
    f.view->setMinify(true);
    f.type(sass);
    ASSERT_TRUE(f.view->result());
    // The same text that beautifying refuses must give an output here and no error.
    EXPECT_FALSE(f.view->result()->error);
    EXPECT_FALSE(f.view->outputPane()->text().isEmpty());
}

TEST(WebSCSSView, OverTheLimitIsRefusedInBothModes) {
    SCSSScreen f;
    // One character more than 8,000,000, each a single byte, so this is the smallest text that
    // must be refused.
    const QString text = QString(8'000'001, QLatin1Char('a'));
    for (bool minify : {false, true}) {
        SCOPED_TRACE(minify);
        f.view->setMinify(minify);
        f.type(text);
        ASSERT_TRUE(f.view->result());
        ASSERT_TRUE(f.view->result()->error);
        // The size is a fault of the whole text, so the error points at its very start.
        EXPECT_EQ(f.view->result()->error->line, 1);
        EXPECT_EQ(f.view->result()->error->column, 1);
        EXPECT_TRUE(QString::fromStdString(f.view->result()->error->message).endsWith(QStringLiteral(" \u2014 the limit is 8 MB.")));
    }
}

TEST(WebSCSSView, ALargeRunWaitsAndClearingItDropsTheWorkingFlagAtOnce) {
    SCSSScreen f(std::chrono::hours(1));
    f.type(QStringLiteral(".a{color:red}"));
    ASSERT_TRUE(f.view->result());
    // A copy, since the view's own result is replaced by later runs and could not serve as the
    // value to compare with.
    const SCSSFormatResult small = *f.view->result();

    f.io.setInput(largeSheet());
    // Checked before any event is delivered: the working flag goes up within the setInput() call
    // itself.
    EXPECT_TRUE(f.view->working());
    EXPECT_TRUE(f.view->task().isPending());
    f.settle();
    // Still waiting; the last applied result stays on show meanwhile.
    EXPECT_TRUE(f.view->working());
    EXPECT_FALSE(f.view->workingLabel()->isHidden());
    // The old output is kept while a new text waits, so the pane does not go blank between two
    // runs.
    EXPECT_EQ(f.view->result(), small);

    f.io.setInput(QString());
    // Nothing is settled after the clear. The waiting run, the flag, the old result and the output
    // must all be gone by the time setInput() returns, or they would stand beside an empty input.
    EXPECT_FALSE(f.view->working());
    EXPECT_TRUE(f.view->workingLabel()->isHidden());
    EXPECT_FALSE(f.view->task().isPending());
    EXPECT_FALSE(f.view->result());
    EXPECT_TRUE(f.view->outputPane()->text().isEmpty());
    EXPECT_EQ(f.view->statusLine()->values().trailing, Text::placeholder);
}

TEST(WebSCSSView, OnlyTheNewestRunApplies) {
    SCSSScreen f(std::chrono::hours(1));
    f.io.setInput(largeSheet());
    // The generation rises with each run started, so it tells a superseded run from the current
    // one.
    const quint64 waiting = f.view->task().generation();
    // A small text supersedes the waiting run and clears its working flag.
    f.io.setInput(QStringLiteral("@w: 1px;\n.m(){}\n.a{.m();width:@w}"));
    EXPECT_GT(f.view->task().generation(), waiting);
    // The small text does not wait, so the flag raised for the large one must go down now and not
    // when a result arrives.
    EXPECT_FALSE(f.view->working());
    f.settle();
    ASSERT_TRUE(f.view->result());
    // The large sheet is plain CSS while the small one uses LESS variables and a mixin call, so
    // the dialect shows which text the applied result came from.
    EXPECT_EQ(f.view->result()->dialect, SCSSDialect::less);
    EXPECT_FALSE(f.view->task().isPending());

    // Settings to the same values start nothing; a new value starts one run.
    const quint64 runs = f.view->task().generation();
    // Both values are the defaults already in force, so no run may start.
    f.view->setBlankLines(true);
    f.view->setMinify(false);
    EXPECT_EQ(f.view->task().generation(), runs);
    f.view->setExpandMaps(false);
    // Exactly one more: a setting that started two runs for one change would fail here.
    EXPECT_EQ(f.view->task().generation(), runs + 1);
}

TEST(WebSCSSView, AComputationCancelledMidwayIsNotApplied) {
    // A cancelled token at the start: the formatter stops, and the run
    // that carries such a token never delivers (the task drops it).
    CancellationToken token;
    // Cancelled before compute() is called, so the outcome does not depend on timing.
    token.cancel();
    WebSCSSView::Key key;
    key.text = largeSheet();
    // compute() needs neither view nor pool and is called directly on the test's thread. The key
    // holds a large sheet, so an empty outcome comes from the token and not from a lack of input.
    const WebSCSSView::Outcome outcome = WebSCSSView::compute(key, token);
    EXPECT_TRUE(outcome.output.isEmpty());
    EXPECT_EQ(outcome.lineCount, 0);
}

TEST(WebSCSSView, SettingsAreSharedByEveryScreen) {
    SCSSScreen f;
    f.view->setMinify(true);
    f.view->setKeepBang(false);
    // The second screen shares only the input state, the store and the pool with the first;
    // whatever it knows of the settings it read from the store. It is declared after the fixture
    // and so goes before it.
    WebSCSSView second(f.io, *f.environment.defaults, f.pool, std::chrono::milliseconds(0));
    EXPECT_TRUE(second.minify());
    EXPECT_FALSE(second.keepBang());
    // The two settings that were not touched keep their default of on.
    EXPECT_TRUE(second.blankLines());
    EXPECT_TRUE(second.expandMaps());
    EXPECT_EQ(second.outputPane()->title(), QStringLiteral("Minified"));
    // Lets the runs of both screens end while both are still there.
    f.settle();
}

TEST(WebSCSSView, RouterBuildsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::scssFormat, context));
    auto* view = qobject_cast<WebSCSSView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->inputPane()->title(), QStringLiteral("SCSS / LESS"));
    // The router was given no pool, so this screen works on the shared one. The screen is deleted
    // first, then the pool is drained and posted results are delivered, all while the model still
    // exists. Otherwise a late result could arrive during another test.
    screen.reset();
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(WebSCSSView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 700);
    // Variables, a map, a mixin and nested rules on few lines, so the picture shows what the
    // formatter does with each, and the dialect chip reads SCSS.
    const QString sheet = QStringLiteral(
        "$brand: #3b82f6;\n$sizes: (small: 4px, medium: 8px, large: 16px);\n@mixin card($pad) { padding: $pad; "
        "border-radius: 8px; }\n.card { @include card(map-get($sizes, medium)); color: $brand;\n"
        "  &:hover { color: darken($brand, 10%); }\n  .title { font-weight: 600; } }\n");
    {
        SCSSScreen f;
        f.view->setFixedSize(size);
        f.type(sheet);
        // The chip's text also shows that the run has been applied, so the picture is not taken of
        // an empty output.
        ASSERT_EQ(f.view->dialectChip()->text(), QStringLiteral("SCSS"));
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-scss-beautified"), folder);
    }
    {
        SCSSScreen f;
        f.view->setFixedSize(size);
        f.view->setMinify(true);
        f.type(sheet);
        // The ok text is the saving, which is there only once a minified result has arrived.
        ASSERT_TRUE(f.view->statusLine()->values().ok);
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-scss-minified"), folder);
    }
    {
        SCSSScreen f;
        f.view->setFixedSize(size);
        f.type(QStringLiteral(".card {\n  content: \"open;\n  color: red;\n}\n"));
        // Makes sure the open string was reported, so the picture really shows the error state.
        ASSERT_TRUE(f.view->inputPane()->error());
        tinkerdesk::testing::renderBothChecked(f.view.get(), size, QStringLiteral("web-scss-error"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
