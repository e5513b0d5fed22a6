// The SQL, XML and web formatter screens through the router: what the
// toolbar offers in each mode, the panes' titles and texts, the marked
// errors and the status line; the shell's rows for the three tools; and
// snapshots in light and dark.

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "../ModelEnvironment.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/DetectionStrip.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/CodeFormat/SQLToolView.h"
#include "Tinkerdesk/CodeFormat/WebToolView.h"
#include "Tinkerdesk/CodeFormat/XMLToolView.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// Puts the formatter screens on a model's states and checks the traffic both ways: a change to a
// state has to reach the panes, pickers and status line, and a widget's signal has to reach the
// state. RoutedScreen supplies the model, the widget and the typed screen; settleLive stands
// between a change and its expectations, because the output is computed after the setter returns.
// Within a test the steps build on each other, so a mode or language set early still holds later.
// The shell test works on the model without screens, the tab order test calls the router itself,
// and the last test takes snapshots.
QString q(const char* text) { return QString::fromUtf8(text); }

TEST(SQLToolView, FormatsAsTheUserTypesAndHidesThePickersWhileMinifying) {
    RoutedScreen<SQLToolView> f(Tool::sql);
    ASSERT_NE(f.screen, nullptr) << "the router makes the SQL screen";
    // Compares addresses: the screen has to work on the model's own state object, since the rest
    // of the test changes that object and expects the screen to follow.
    EXPECT_EQ(&f.screen->state(), &stateOf<SQLState>(*f.model, Tool::sql));
    f.widget->resize(900, 600);
    testing::showWithFirstFrameParts(f.widget.get());
    EXPECT_EQ(f.screen->modeTabs()->title(0), q("Format"));
    EXPECT_EQ(f.screen->keywordsPicker()->currentText(), q("UPPER"));
    EXPECT_EQ(f.screen->indentPicker()->currentText(), q("2 Spaces"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, std::nullopt);

    // Typed into the input editor, as a user does.
    EditorTextView* editor = f.screen->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, q("select a, b from t"));
    // Lets the run started by the typing finish and its result reach the screen; the expectations
    // below read the finished output.
    settleLive();
    EXPECT_EQ(stateOf<SQLState>(*f.model, Tool::sql).input(), q("select a, b from t"));
    const QString formatted = f.screen->outputPane()->text();
    EXPECT_TRUE(formatted.startsWith(q("SELECT"))) << formatted.toStdString();
    // The expected count is taken from the output itself, so the test does not depend on where the
    // formatter breaks its lines.
    const auto lines = CodeFormatText::nonEmptyLineCount(formatted.toStdString());
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::number(lines) + q(" lines"));

    // The keyword case is still UPPER, yet the minified text keeps its lower-case "select": that
    // option has no effect in this mode, which is why its picker goes away.
    stateOf<SQLState>(*f.model, Tool::sql).setMinify(true);
    settleLive();
    EXPECT_TRUE(f.screen->keywordsPicker()->isHidden());
    EXPECT_TRUE(f.screen->indentPicker()->isHidden());
    EXPECT_EQ(f.screen->outputPane()->title(), q("Minified"));
    EXPECT_EQ(f.screen->outputPane()->name(), q("Minified SQL"));
    EXPECT_EQ(f.screen->outputPane()->text().toStdString(), "select a,b from t") << "the minifier keeps the case as typed";
    EXPECT_EQ(f.screen->statusLine()->values().ok, q("1 lines"));

    stateOf<SQLState>(*f.model, Tool::sql).setInput(q("SELECT 1;\nSELECT 'open"));
    settleLive();
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(f.screen->inputPane()->error().has_value()) << "the error is marked at its place";
    EXPECT_EQ(f.screen->inputPane()->error()->line, 2);
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::locatedError);
}

TEST(SQLToolView, APickedOptionReachesTheState) {
    RoutedScreen<SQLToolView> f(Tool::sql);
    QComboBox* keywords = f.screen->keywordsPicker();
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the test emits
    // the signal itself.
    keywords->setCurrentIndex(1);
    emit keywords->activated(1);
    EXPECT_EQ(stateOf<SQLState>(*f.model, Tool::sql).keywordCase(), SQLKeywordCase::lower);
    // The current index is left alone here: the row has to come from the signal's argument, and
    // row 1 gives an indent of 4.
    emit f.screen->indentPicker()->activated(1);
    EXPECT_EQ(stateOf<SQLState>(*f.model, Tool::sql).indent(), 4);
}

// Goes from well-formed to malformed input and then to minifying on the same screen, so each step
// also checks that what the step before showed has been replaced.
TEST(XMLToolView, ReportsWellFormednessAndSwapsTheIndentForTheCommentsToggle) {
    RoutedScreen<XMLToolView> f(Tool::xml);
    ASSERT_NE(f.screen, nullptr) << "the router makes the XML screen";
    f.widget->resize(900, 600);
    testing::showWithFirstFrameParts(f.widget.get());
    EXPECT_FALSE(f.screen->indentPicker()->isHidden());
    EXPECT_TRUE(f.screen->keepCommentsToggle()->isHidden());
    EXPECT_EQ(f.screen->indentPicker()->count(), 3);

    stateOf<XMLState>(*f.model, Tool::xml).setInput(q("<a><b>x</b></a>"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), q("<a>\n  <b>x</b>\n</a>"));
    EXPECT_EQ(f.screen->statusLine()->values().ok, q("Well-formed"));
    EXPECT_EQ(f.screen->inputPane()->error(), std::nullopt);

    stateOf<XMLState>(*f.model, Tool::xml).setInput(q("<a>\n  <b>x</c>\n</a>"));
    settleLive();
    EXPECT_EQ(f.screen->statusLine()->values().ok, std::nullopt) << "no \"Well-formed\" with an error";
    ASSERT_TRUE(f.screen->statusLine()->values().error.has_value());
    ASSERT_TRUE(f.screen->inputPane()->error().has_value());
    EXPECT_EQ(f.screen->inputPane()->error()->line, 2);
    // The caption is independent of the result and has to stay beside an error.
    EXPECT_EQ(f.screen->statusLine()->values().trailing, CodeFormatText::xmlTrailing());

    // The input is still the malformed one: which controls show depends on the mode, not on
    // whether the run succeeded.
    stateOf<XMLState>(*f.model, Tool::xml).setMinify(true);
    settleLive();
    EXPECT_TRUE(f.screen->indentPicker()->isHidden());
    EXPECT_FALSE(f.screen->keepCommentsToggle()->isHidden());
    EXPECT_TRUE(f.screen->keepCommentsToggle()->isChecked()) << "comments are kept at first";
    // click() toggles the box and emits its signals as a user's click would, so unlike the combo
    // boxes it needs no separate emit.
    f.screen->keepCommentsToggle()->click();
    EXPECT_FALSE(stateOf<XMLState>(*f.model, Tool::xml).keepComments());
}

// Starts with automatic detection, then chooses JavaScript and minifies. The choice and the mode
// carry over to the final step with the broken string.
TEST(WebToolView, DetectsTheLanguageAndShowsItUntilOneIsChosen) {
    RoutedScreen<WebToolView> f(Tool::web);
    ASSERT_NE(f.screen, nullptr) << "the router makes the web screen";
    f.widget->resize(900, 600);
    testing::showWithFirstFrameParts(f.widget.get());
    // Checked before the pane is used, because this screen creates it later than its other parts;
    // showWithFirstFrameParts has to come first.
    ASSERT_NE(f.screen->outputPane(), nullptr) << "the output pane is made after the first frame";
    EXPECT_TRUE(f.screen->detectionPill()->isHidden()) << "no pill without text";
    EXPECT_EQ(f.screen->statusLine()->values().ok, std::nullopt);
    EXPECT_EQ(f.screen->languagePicker()->currentText(), q("Auto"));

    stateOf<WebState>(*f.model, Tool::web).setInput(q("a{color:red}"));
    settleLive();
    EXPECT_FALSE(f.screen->detectionPill()->isHidden());
    EXPECT_EQ(f.screen->detectionPill()->label(), q("CSS"));
    EXPECT_EQ(f.screen->inputPane()->title(), q("CSS"));
    EXPECT_EQ(f.screen->outputPane()->title(), q("Beautified"));
    EXPECT_EQ(f.screen->outputPane()->name(), q("Formatted code"));
    EXPECT_EQ(f.screen->outputPane()->text(), q("a {\n  color: red;\n}"));
    // "a{color:red}" has 12 bytes and the beautified text 4 + 14 + 1 = 19, line breaks included;
    // 19 / 12 is 1.583, shown as 158%.
    EXPECT_EQ(f.screen->statusLine()->values().ok, q("12 bytes \u2192 19 bytes (158%)"));

    // The row is asked for rather than written as a number, because the picker's rows also hold
    // "Auto" and a divider.
    const int javascript = WebToolView::languageRow(WebLanguage::javascript);
    f.screen->languagePicker()->setCurrentIndex(javascript);
    emit f.screen->languagePicker()->activated(javascript);
    // The mode and the text change before a single settleLive, so the expectations below see the
    // result for both together.
    stateOf<WebState>(*f.model, Tool::web).setMinify(true);
    stateOf<WebState>(*f.model, Tool::web).setInput(q("let a = 1\nlet b = 2"));
    settleLive();
    EXPECT_TRUE(f.screen->detectionPill()->isHidden()) << "a chosen language shows no pill";
    EXPECT_EQ(f.screen->inputPane()->title(), q("JavaScript"));
    // Minifying has no use for an indent, but the language still decides how the text is read, so
    // only the first picker goes.
    EXPECT_TRUE(f.screen->indentPicker()->isHidden());
    EXPECT_FALSE(f.screen->languagePicker()->isHidden());
    EXPECT_EQ(f.screen->statusLine()->values().trailing, q("newlines kept where ASI needs them"));

    // The string is still open where its line ends, which JavaScript does not allow.
    stateOf<WebState>(*f.model, Tool::web).setInput(q("const s = 'open\n"));
    settleLive();
    ASSERT_TRUE(f.screen->inputPane()->error().has_value());
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::locatedError);
}

// Checks the paths by which text reaches the three states without a screen: the general setInput,
// an applied detection and a loaded sample.
TEST(CodeFormatShell, TheToolsInputsDetectionsAndSamples) {
    testing::ModelEnvironment env;
    auto model = env.makeModel();
    const struct {
        Tool tool;
        std::function<QString(AppModel&)> held;
    } inputs[] = {
        {Tool::sql, [](AppModel& m) { return stateOf<SQLState>(m, Tool::sql).input(); }},
        {Tool::xml, [](AppModel& m) { return stateOf<XMLState>(m, Tool::xml).input(); }},
        {Tool::web, [](AppModel& m) { return stateOf<WebState>(m, Tool::web).input(); }},
    };
    for (const auto& c : inputs) {
        EXPECT_TRUE(ToolInputRegistry::hasInput(c.tool)) << rawValue(c.tool);
        // Written through the general call and read back twice, from the tool's own state and
        // through the model. The state's type differs per tool and stateOf needs it as a template
        // argument, hence a lambda in each row.
        model->setInput(q("written"), c.tool);
        EXPECT_EQ(c.held(*model), q("written")) << rawValue(c.tool);
        EXPECT_EQ(model->input(c.tool), q("written")) << rawValue(c.tool);
    }

    // A detected page, stylesheet or script opens the web tool in its language.
    const struct {
        DetectionKind kind;
        WebLanguage language;
        const char* text;
    } detected[] = {
        {DetectionKind::htmlDocument, WebLanguage::html, "<!DOCTYPE html><p>x</p>"},
        {DetectionKind::css, WebLanguage::css, "a { color: red; }"},
        {DetectionKind::javascript, WebLanguage::javascript, "const a = 1;"},
    };
    for (const auto& c : detected) {
        // The cases share one model, so each has to replace the language and text left by the one
        // before: CSS must win over the HTML just applied.
        model->apply(Detection(c.kind, Tool::web, 0.9, "because", c.text));
        EXPECT_EQ(stateOf<WebState>(*model, Tool::web).language(), c.language) << c.text;
        EXPECT_EQ(stateOf<WebState>(*model, Tool::web).input(), q(c.text));
        EXPECT_EQ(model->selection(), Tool::web);
    }

    // The page sample is HTML even after another language was chosen.
    stateOf<WebState>(*model, Tool::web).setLanguage(WebLanguage::css);
    loadSample(*model, Tool::web);
    EXPECT_EQ(stateOf<WebState>(*model, Tool::web).language(), WebLanguage::html);
    EXPECT_EQ(stateOf<WebState>(*model, Tool::web).input().toStdString(), sample(Tool::web)->input);
    loadSample(*model, Tool::sql);
    EXPECT_EQ(stateOf<SQLState>(*model, Tool::sql).input().toStdString(), sample(Tool::sql)->input);
}

// The toolbar and what it holds are made in the screen: Tab still runs
// through the toolbar, then the input pane, then what follows, and the parts
// take the palette of the window the screen is made in.
TEST(CodeFormatScreens, PartsTabInTheirPlacesOrderAndTakeTheWindowsPalette) {
    // Each tool gets a fresh model and host, so neither focus order nor palette can carry over
    // from the screen before.
    for (const Tool tool : {Tool::sql, Tool::xml, Tool::web}) {
        const std::string what(rawValue(tool));
        testing::ModelEnvironment environment;
        OwnedAppModel model = environment.makeOwnedModel();
        QWidget host;
        QPalette dark = host.palette();
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        // Set before the screen is made; the parts are then checked against the colours of the
        // host they were created in.
        host.setPalette(dark);
        auto* column = new QVBoxLayout(&host);
        ToolScreenContext context;
        context.states = model.get();
        QWidget* screen = ToolRouter::makeToolScreen(tool, context, &host);
        column->addWidget(screen);
        auto* view = qobject_cast<CodeFormatView*>(screen);
        ASSERT_NE(view, nullptr) << what;
        host.resize(900, 700);
        host.show();
        QCoreApplication::processEvents();

        // The toolbar is reached as the parent of the mode tabs, so the tabs have to stay its
        // direct children for the ranks below to be right.
        const QWidget* toolbar = view->modeTabs()->parentWidget();
        // Maps a widget to its expected place: 0 in the toolbar, 1 in the input pane, 2 for the
        // rest of the screen.
        const auto rank = [&](const QWidget* widget) {
            if (toolbar->isAncestorOf(widget)) return 0;
            if (view->inputPane()->isAncestorOf(widget)) return 1;
            return 2;
        };
        std::vector<int> ranks;
        // The focus chain is a ring, so the walk ends when it is back at the host. Widgets that
        // Tab cannot reach, hidden ones and those outside the screen are left out.
        for (QWidget* at = host.nextInFocusChain(); at != &host; at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && view->isAncestorOf(at)) ranks.push_back(rank(at));
        // Ranks such as 0, 0, 1, 2 pass; 0, 1, 0 would mean that Tab returns to the toolbar after
        // the input pane.
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << what;
        // The web screen's output pane comes a frame later.
        for (const int part : {0, 1, 2})
            if (part < 2 || tool != Tool::web) {
                // An empty list counts as sorted, so each part must also have contributed a
                // widget. The web tool is excused for part 2, whose pane is not there yet.
                EXPECT_GT(std::count(ranks.begin(), ranks.end(), part), 0) << what << " " << part;
            }

        const std::vector<const QWidget*> parts = {toolbar, view->modeTabs(), view->split(), view->statusLine()};
        for (const QWidget* part : parts)
            EXPECT_EQ(part->palette().color(QPalette::Window), dark.color(QPalette::Window)) << what;

        // Deleted by hand, which also removes it from the host's children, so that pending work
        // settles with the screen gone and the model still alive.
        delete screen;
        settleLive();
    }
}

// Each block has its own screen, so the model and widget of one snapshot are destroyed before the
// next is set up. Text and mode are set before the first showing.
TEST(CodeFormatScreens, Snapshots) {
    {
        RoutedScreen<SQLToolView> f(Tool::sql);
        stateOf<SQLState>(*f.model, Tool::sql).setMinify(true);
        stateOf<SQLState>(*f.model, Tool::sql).setInput(
            q("-- active users and their orders\nselect u.id, u.name, count(o.id) as orders\n  from users u\n"
              "  left join orders o on o.user_id = u.id\n where u.active = true\n group by u.id, u.name\n"
              " order by orders desc\n limit 10;"));
        testing::showWithFirstFrameParts(f.widget.get());
        testing::snapshotBoth(f.widget.get(), q("sql-minified"));
    }
    {
        RoutedScreen<XMLToolView> f(Tool::xml);
        stateOf<XMLState>(*f.model, Tool::xml).setInput(q("<?xml version=\"1.0\"?>\n<catalog>\n  <book id=\"bk101\">\n"
                                  "    <title>Salt &amp; Pepper</title>\n    <price>12.50</prices>\n  </book>\n"
                                  "</catalog>\n"));
        testing::showWithFirstFrameParts(f.widget.get());
        testing::snapshotBoth(f.widget.get(), q("xml-marked-error"));
    }
    {
        RoutedScreen<WebToolView> f(Tool::web);
        // No language is chosen, so the screen has to detect CSS and show the pill that this
        // snapshot is about.
        stateOf<WebState>(*f.model, Tool::web).setInput(q(".card{display:flex;gap:8px;padding:12px 16px}"
                                  ".card:hover{box-shadow:0 2px 8px rgba(0,0,0,.2)}"
                                  "@media (max-width:600px){.card{flex-direction:column}}"));
        testing::showWithFirstFrameParts(f.widget.get());
        testing::snapshotBoth(f.widget.get(), q("web-css-pill"));
    }
}

}  // namespace
}  // namespace tinkerdesk
