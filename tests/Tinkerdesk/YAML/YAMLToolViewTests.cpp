/*
 * Drives the YAML screen as a user would, through the router, the shared model and the real
 * widgets. Input is written to the model's YAMLState, the screen converts it, and the tests read
 * the panes, pickers, status line and swap button. Results do not arrive within the setter call,
 * so a test waits with settleLive(), or polls working() for longer inputs, before it reads them.
 * The task's generation number tells how many conversions were started, even before a result is
 * in.
 */
#include "Tinkerdesk/YAML/YAMLToolView.h"

#include <QComboBox>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// A YAML list of exactly `bytes` bytes ("- 1\n" repeated), over the size
// that waits for a quiet period.
QString longList(int bytes, char digit = '1') {
    // Each item is four bytes, a dash, a space, the digit and a line feed, so 40,000 bytes make
    // 10,000 items. The size is exact for multiples of four, since the division drops a remainder.
    // The digit lets a test tell two equally long lists apart in the output.
    QString item = QStringLiteral("- ") + QLatin1Char(digit) + QLatin1Char('\n');
    return item.repeated(bytes / 4);
}

TEST(YAMLToolView, TheRouterShowsItOverTheModelsStateAndSwapConvertsBack) {
    RoutedScreen<YAMLToolView> f(Tool::yaml);
    // Fatal, because the next line dereferences the screen.
    ASSERT_NE(f.screen, nullptr);
    YAMLToolView& screen = *f.screen;
    // Compares addresses: the screen must use the model's own state object. The rest of the test
    // writes through the model and would not reach a private copy.
    EXPECT_EQ(&screen.state(), &stateOf<YAMLState>(*f.model, Tool::yaml));
    EXPECT_EQ(screen.inputPane()->title(), QStringLiteral("YAML"));
    EXPECT_EQ(screen.outputPane()->title(), QStringLiteral("JSON"));
    EXPECT_EQ(screen.modeTabs()->selectedIndex(), 0);
    // isHidden() reads the widget's own flag, whereas isVisible() would also be false while a
    // parent window is not shown.
    EXPECT_FALSE(screen.jsonIndentPicker()->isHidden());
    EXPECT_TRUE(screen.yamlIndentPicker()->isHidden());
    EXPECT_EQ(screen.jsonIndentPicker()->currentText(), QStringLiteral("2 spaces"));
    EXPECT_FALSE(screen.swapButton()->isEnabled());
    EXPECT_EQ(screen.statusLine()->content().kind, StatusLineContent::Kind::none);
    EXPECT_EQ(screen.statusLine()->values().trailing,
              QStringLiteral("anchors, aliases & << merges \u00B7 one document per input"));

    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("name: demo"));
    settleLive();
    EXPECT_EQ(screen.outputPane()->text(), QStringLiteral("{\n  \"name\": \"demo\"\n}"));
    EXPECT_EQ(screen.statusLine()->content().text, QStringLiteral("3 lines"));
    ASSERT_TRUE(screen.swapButton()->isEnabled());

    // The click puts the JSON output into the input and turns the direction, and the screen then
    // converts again. The checks below cover the state, the mode tab, both panes and the pickers,
    // which must move together.
    screen.swapButton()->click();
    settleLive();
    EXPECT_EQ(stateOf<YAMLState>(*f.model, Tool::yaml).direction(), YAMLDirection::jsonToYAML);
    EXPECT_EQ(screen.modeTabs()->selectedIndex(), 1);
    EXPECT_EQ(stateOf<YAMLState>(*f.model, Tool::yaml).input(), QStringLiteral("{\n  \"name\": \"demo\"\n}"));
    EXPECT_EQ(screen.outputPane()->text(), QStringLiteral("name: demo\n"));
    EXPECT_EQ(screen.inputPane()->title(), QStringLiteral("JSON"));
    EXPECT_EQ(screen.outputPane()->title(), QStringLiteral("YAML"));
    EXPECT_TRUE(screen.jsonIndentPicker()->isHidden()) << "the picker now sets the YAML indent";
    EXPECT_FALSE(screen.yamlIndentPicker()->isHidden());
    EXPECT_EQ(screen.yamlIndentPicker()->currentText(), QStringLiteral("2 Spaces"));

    // setCurrentIndex() does not emit activated(), which QComboBox keeps for user choices, so the
    // signal is emitted by hand to act as a pick of the second entry.
    screen.yamlIndentPicker()->setCurrentIndex(1);
    emit screen.yamlIndentPicker()->activated(1);
    EXPECT_EQ(stateOf<YAMLState>(*f.model, Tool::yaml).yamlIndent(), 4);
    // Nested input is needed here, because "name: demo" has no indented line and would look the
    // same at any width.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("{\"a\": {\"b\": 1}}"));
    settleLive();
    EXPECT_EQ(screen.outputPane()->text(), QStringLiteral("a:\n    b: 1\n"));
}

TEST(YAMLToolView, BrokenInputShowsItsLocatedErrorInTheStatusLineAndNoOutput) {
    RoutedScreen<YAMLToolView> f(Tool::yaml);
    YAMLToolView& screen = *f.screen;
    // Starts from a good conversion, so the empty output pane further down proves that the error
    // cleared an earlier result.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("ok: 1"));
    settleLive();
    ASSERT_FALSE(screen.outputPane()->text().isEmpty());

    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("ok: 1\nlist: [1, 2\n"));
    settleLive();
    const StatusLineContent& status = screen.statusLine()->content();
    EXPECT_EQ(status.kind, StatusLineContent::Kind::error);
    EXPECT_TRUE(status.text.startsWith(QStringLiteral("Line 2: "))) << status.text.toStdString();
    EXPECT_TRUE(screen.outputPane()->text().isEmpty());
    EXPECT_FALSE(screen.outputPane()->error()) << "errors go to the status line";
    EXPECT_FALSE(screen.swapButton()->isEnabled());

    // One byte over the live limit. settleLive() may return before such a large input is finished,
    // so working() is polled before the message is read.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("x").repeated(2'000'001));
    settleLive();
    QTRY_VERIFY(!screen.working());
    EXPECT_EQ(screen.statusLine()->content().text,
              QStringLiteral("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."));
}

// Long inputs are held back for a quiet period and do not convert at once. The screen must enter
// its working state as soon as the text changes, and it must stay there until the result of the
// newest text is in.
TEST(YAMLToolView, ALongInputShowsWorkingUntilTheLastInputsResultArrives) {
    RoutedScreen<YAMLToolView> f(Tool::yaml);
    YAMLToolView& screen = *f.screen;
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("a: 1"));
    settleLive();
    ASSERT_TRUE(screen.swapButton()->isEnabled());

    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(longList(40'000, '1'));
    EXPECT_TRUE(screen.working());
    EXPECT_FALSE(screen.workingLabel()->isHidden());
    // Swapping now would take the JSON of "a: 1" as input although the state already holds the
    // long list.
    EXPECT_FALSE(screen.swapButton()->isEnabled()) << "the output shown is about to be replaced";
    // Typed again within the quiet period: only this input's result shows.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(longList(40'000, '2'));
    QTRY_VERIFY(!screen.working());
    EXPECT_TRUE(screen.workingLabel()->isHidden());
    // Both lists have the same length and shape, so the leading 2 is what shows that the first
    // list's result did not end up in the pane.
    EXPECT_TRUE(screen.outputPane()->text().startsWith(QStringLiteral("[\n  2,"))) << "the last input's JSON";
    EXPECT_TRUE(screen.swapButton()->isEnabled());
}

// The generation number goes up by one for each conversion started, so comparing it with the saved
// value counts runs without waiting for them.
TEST(YAMLToolView, ConvertsOnEveryShowAndOnlyWhenTheSnapshotChanges) {
    RoutedScreen<YAMLToolView> f(Tool::yaml);
    YAMLToolView& screen = *f.screen;
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("a: 1"));
    settleLive();
    const quint64 runs = screen.compute().task().generation();
    // Setting the same text and the default indent again leaves the snapshot equal, so no run may
    // start. Storing an outcome must not start one either, or each result would set off the next
    // conversion.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(QStringLiteral("a: 1"));
    stateOf<YAMLState>(*f.model, Tool::yaml).setJSONIndent(JSONIndent::twoSpaces);
    stateOf<YAMLState>(*f.model, Tool::yaml).setOutcome(TextOutcome{"stale"});  // a result changes no input
    EXPECT_EQ(screen.compute().task().generation(), runs);

    stateOf<YAMLState>(*f.model, Tool::yaml).setYAMLIndent(4);  // part of the snapshot whatever the direction
    EXPECT_EQ(screen.compute().task().generation(), runs + 1);
    // Showing starts a run though the inputs are unchanged. That run also replaces the "stale"
    // outcome stored above, which the output check below confirms.
    f.widget->show();
    EXPECT_EQ(screen.compute().task().generation(), runs + 2);
    settleLive();
    EXPECT_EQ(screen.outputPane()->text(), QStringLiteral("{\n  \"a\": 1\n}")) << "shown again, converted again";
    // Hiding starts nothing: the pair of calls adds one run, and the show accounts for it.
    f.widget->hide();
    f.widget->show();
    EXPECT_EQ(screen.compute().task().generation(), runs + 3);
}

TEST(YAMLToolView, Snapshots) {
    RoutedScreen<YAMLToolView> f(Tool::yaml);
    // The flow mapping opened after "labels:" has no closing brace, so the pictures show the error
    // state under a realistic multi-line input.
    stateOf<YAMLState>(*f.model, Tool::yaml).setInput(
        QStringLiteral("service: api\nreplicas: 3\nports:\n  - 8080\n  - 8443\nlabels: {tier: backend, team: core\n"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("yaml-error"));
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::error);
}

}  // namespace
}  // namespace tinkerdesk
