/*
 * Runs the URL screen as the router builds it and reads the result from its widgets. Each step
 * changes the state held by the model, lets settleLive bring the computed output to the screen,
 * and then checks panes, component rows and the query table. A change of mode is the exception, as
 * the details must follow it without waiting. The last two tests also show the widget, because
 * shortened text and a rendered picture depend on its real size.
 */
#include "Tinkerdesk/URL/URLToolView.h"

#include <QCheckBox>
#include <QSplitter>
#include <QTableView>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(URLToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<URLToolView> f(Tool::url);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not values: the screen must work on the model's own state, or the
    // changes made below would never reach it.
    EXPECT_EQ(&f.screen->state(), &stateOf<URLState>(*f.model, Tool::url));
    URLState& state = stateOf<URLState>(*f.model, Tool::url);

    // Encoding: the Query header without detail over the hint, no components.
    state.setInput(QStringLiteral("https://example.com/?a=1"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("https%3A%2F%2Fexample.com%2F%3Fa%3D1"));
    // isHidden reads the widget's own flag, so the answer doesn't depend on whether the window
    // around it is shown.
    EXPECT_TRUE(f.screen->componentsHeader()->isHidden());
    EXPECT_FALSE(f.screen->queryHeader()->detail());
    EXPECT_FALSE(f.screen->queryHint()->isHidden());
    EXPECT_EQ(f.screen->queryHint()->text(), QStringLiteral("Switch to Decode to inspect a query string"));
    EXPECT_FALSE(f.screen->plusAsSpaceToggle()->isHidden());

    // Decoding a URL: its parts, and one row per parameter.
    state.setMode(CodecMode::decode);
    state.setInput(QStringLiteral("https://example.com/search?q=offline%20tools&flag&page=2"));
    settleLive();
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("URL-encoded input"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("https://example.com/search?q=offline tools&flag&page=2"));
    ASSERT_FALSE(f.screen->componentsHeader()->isHidden());
    EXPECT_EQ(f.screen->componentLabel(0)->text(), QStringLiteral("Scheme"));
    EXPECT_EQ(f.screen->componentValue(1)->value(), QStringLiteral("example.com"));
    EXPECT_EQ(f.screen->componentLabel(3)->text(), QStringLiteral("Query"));
    // The fifth row exists but is hidden. Rows beyond the number of parts stay in place and are
    // not removed.
    EXPECT_TRUE(f.screen->componentLabel(4)->isHidden()) << "four parts, four rows";
    EXPECT_EQ(f.screen->queryHeader()->detail(), QStringLiteral("3 parameters"));
    EXPECT_TRUE(f.screen->queryHint()->isHidden());
    // Has to hold before the cells are read. A row that doesn't exist also reads as empty text, so
    // the check of the empty value would pass without it.
    ASSERT_EQ(f.screen->queryModel()->rowCount(), 3);
    // Column 0 holds the name and column 1 the value.
    const auto cell = [&](int row, int column) { return f.screen->queryModel()->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 1), QStringLiteral("offline tools"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("flag"));
    EXPECT_TRUE(cell(1, 1).isEmpty()) << "a parameter without \"=\" has an empty value";

    // A URL without a query: its parts, and the hint.
    state.setInput(QStringLiteral("https://example.com/docs"));
    settleLive();
    EXPECT_FALSE(f.screen->componentsHeader()->isHidden());
    EXPECT_FALSE(f.screen->queryHeader()->detail());
    // The hint depends on the mode: Decode asks for a URL or query string, where Encode pointed to
    // the other mode.
    EXPECT_EQ(f.screen->queryHint()->text(), QStringLiteral("Paste a URL or query string to see its parameters"));
    EXPECT_EQ(f.screen->queryModel()->rowCount(), 0);

    // A bad escape: the message in the output pane; the parameters still show.
    state.setInput(QStringLiteral("a=100%&b=2"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->error(), QStringLiteral("Input contains malformed percent-encoding."));
    EXPECT_TRUE(f.screen->componentsHeader()->isHidden()) << "a bare query string is no URL";
    // The failed text doesn't clear the table. Both a and b keep their rows next to the error.
    EXPECT_EQ(f.screen->queryModel()->rowCount(), 2);

    // Back to Encode: the details empty at once, before the new output arrives.
    state.setMode(CodecMode::encode);
    // There is deliberately no settleLive before this check. The output at hand is still the
    // decoded one with two items, so the rows can only vanish because the mode decides what is
    // shown.
    EXPECT_EQ(f.screen->queryModel()->rowCount(), 0);
    EXPECT_FALSE(f.screen->queryHint()->isHidden());
}

TEST(URLToolView, ALongComponentStaysOnOneLineShortenedInTheMiddle) {
    RoutedScreen<URLToolView> f(Tool::url);
    stateOf<URLState>(*f.model, Tool::url).setMode(CodecMode::decode);
    // The path has 1 + 80 * 8 + 3 = 644 characters, far too many for one line in a window 700
    // pixels wide.
    const QString path = QStringLiteral("/") + QStringLiteral("segment/").repeated(80) + QStringLiteral("end");
    stateOf<URLState>(*f.model, Tool::url).setInput(QStringLiteral("https://example.com") + path);
    f.widget->resize(700, 600);
    // The text is shortened to the width the layout gives it, so the widget has to be shown at its
    // size first.
    testing::showWithFirstFrameParts(f.widget.get());
    settleLive();
    MiddleElidedValue* value = f.screen->componentValue(2);
    // Confirms that row 2 is the path, after scheme and host, so that the checks below look at the
    // right value.
    ASSERT_EQ(f.screen->componentLabel(2)->text(), QStringLiteral("Path"));
    EXPECT_EQ(value->value(), path);
    // Only the drawn text is shortened. The value and the tooltip keep the full path.
    EXPECT_EQ(value->toolTip(), path);
    EXPECT_TRUE(value->shownText().contains(QStringLiteral("\u2026")));
    // The beginning and the end both survive, so the cut must lie in the middle.
    EXPECT_TRUE(value->shownText().startsWith(QStringLiteral("/segment")));
    EXPECT_TRUE(value->shownText().endsWith(QStringLiteral("end")));
    // Twice the font height leaves room for margins around one line, while a wrapped path would
    // need far more.
    EXPECT_LE(value->height(), 2 * value->fontMetrics().height());
}

TEST(URLToolView, SnapshotDecoding) {
    RoutedScreen<URLToolView> f(Tool::url);
    stateOf<URLState>(*f.model, Tool::url).setMode(CodecMode::decode);
    // Adds the parts that the other URLs here lack, a user, a port and a fragment, as well as an
    // escaped comma inside a value.
    stateOf<URLState>(*f.model, Tool::url).setInput(
        QStringLiteral("https://ada@www.example.com:8443/search/results?q=offline%20tools&lang=en&page=2&tags=json%2Ccli#top"));
    const QString folder = testing::snapshotFolder();
    // A fixed size keeps the content from stretching the widget, and the same size is passed on
    // for the rendering.
    const QSize size(900, 640);
    f.widget->setFixedSize(size);
    testing::showWithFirstFrameParts(f.widget.get());
    // The picture is taken only after the decoded output has arrived. Otherwise it could show the
    // screen before its details are filled in.
    settleLive();
    testing::renderBothChecked(f.widget.get(), size, QStringLiteral("url-decoding"), folder);
}

}  // namespace
}  // namespace tinkerdesk
