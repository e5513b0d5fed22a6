/*
 * Follows one markup conversion screen from the router through both modes and an error, then takes
 * a picture of it. The tests write to the state held by the model, settle the live run and read
 * the panes, the picker and the status line. The encoding picker is the exception: it changes the
 * shown URI from the result already at hand, so nothing is awaited after it.
 */
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"

#include <QComboBox>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using Mode = MarkupCodeState::Mode;

TEST(MarkupCodeToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<MarkupCodeToolView> f(Tool::markupToCode);
    ASSERT_NE(f.screen, nullptr);
    MarkupCodeState& state = stateOf<MarkupCodeState>(*f.model, Tool::markupToCode);
    // Compares addresses, so the screen must use the model's state itself. The rest of the test
    // relies on it, setting values on the state and reading them from the widgets.
    EXPECT_EQ(&f.screen->state(), &state);
    // Fresh: the JSX tab and titles, no picker, an empty status line.
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(f.screen->modeTabs()->title(0), QStringLiteral("HTML \u2192 JSX"));
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("HTML"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("JSX"));
    EXPECT_TRUE(f.screen->encodingPicker()->isHidden());
    EXPECT_EQ(f.screen->statusLine()->values(), StatusLineValues{});

    state.setInput(QStringLiteral("<label for=\"email\" class=\"field\">Email</label>"));
    // The conversion is not finished when setInput returns, so the output and the status line are
    // read after settling.
    settleLive();
    EXPECT_TRUE(f.screen->outputPane()->text().contains(QStringLiteral("htmlFor")));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QStringLiteral("Converted to JSX"));

    // SVG to CSS: the picker, the new titles, and the URI the picker chose.
    state.setMode(Mode::svgToCSS);
    // The mode and the text both change before one settling, so the checks below see the result
    // for the new pair.
    state.setInput(QStringLiteral("<svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>"));
    settleLive();
    EXPECT_FALSE(f.screen->encodingPicker()->isHidden());
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("SVG"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("CSS"));
    EXPECT_TRUE(f.screen->outputPane()->text().startsWith(QStringLiteral("background-image: url(\"data:image/svg+xml,")));
    const StatusLineValues sizes = f.screen->statusLine()->values();
    // Read once the SVG run is over. The same number after the picker changes shows that the
    // encoding started no run.
    const quint64 runs = f.screen->findChild<LiveComputeBase*>()->task().generation();
    f.screen->encodingPicker()->setCurrentIndex(1);
    // QComboBox sends activated for a choice by the user, not for setCurrentIndex, so the test
    // sends the signal itself after moving the index.
    emit f.screen->encodingPicker()->activated(1);
    EXPECT_EQ(state.encoding(), SVGCSSEncoding::base64);
    EXPECT_TRUE(f.screen->outputPane()->text().startsWith(QStringLiteral("background-image: url(\"data:image/svg+xml;base64,")))
        << "the other URI at once, with no new run";
    EXPECT_EQ(f.screen->statusLine()->values(), sizes) << "both sizes, whichever URI is shown";
    EXPECT_EQ(f.screen->findChild<LiveComputeBase*>()->task().generation(), runs) << "the encoding reran nothing";

    // A rejected SVG: the error in the status line and at its place in the editor.
    state.setInput(QStringLiteral("hello"));
    settleLive();
    EXPECT_FALSE(f.screen->statusLine()->values().ok);
    // The two assertions end the test when an error is missing, before the pane's error is
    // dereferenced below.
    ASSERT_TRUE(f.screen->statusLine()->values().error);
    ASSERT_TRUE(f.screen->inputPane()->error());
    EXPECT_EQ(f.screen->inputPane()->error()->message, "No <svg> element found");
    // The CSS of the SVG converted before must not remain beside the error.
    EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
}

TEST(MarkupCodeToolView, SnapshotJSX) {
    RoutedScreen<MarkupCodeToolView> f(Tool::markupToCode);
    // Mixes what JSX writes differently from HTML: class and for, a style string, an inline
    // handler, a comment, an attribute without a value, an input with no closing slash and a
    // paragraph that is never closed.
    stateOf<MarkupCodeState>(*f.model, Tool::markupToCode).setInput(QStringLiteral(
        "<div class=\"card\" style=\"margin-top: 8px; background-color: #fafafa\">\n"
        "  <label for=\"email\">Email</label>\n"
        "  <input type=\"email\" id=\"email\" value=\"ada@example.com\">\n"
        "  <!-- the form's one button -->\n"
        "  <button onclick=\"send()\" disabled>Send</button>\n"
        "  <p>Unclosed paragraph\n"
        "</div>"));
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 560);
    // The size is fixed before the first showing, so the layout is made once for the picture's
    // size. Settling comes before rendering, or the picture could lack the converted output.
    f.widget->setFixedSize(size);
    testing::showWithFirstFrameParts(f.widget.get());
    settleLive();
    testing::renderBothChecked(f.widget.get(), size, QStringLiteral("markup-code-jsx"), folder);
}

}  // namespace
}  // namespace tinkerdesk
