/*
 * Drives the curl screen and checks what its widgets show. The routed tests change the CurlState
 * found in the app model and call settleLive(), so that the conversion has landed before they look
 * at the panes, the summary and the Run controls. The fixture at the end instead puts the screen
 * in a window of its own with a separate state, because its test sends key presses, and a local
 * scripted server answers the request.
 */
#include "Tinkerdesk/Curl/CurlToolView.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include "../JSONFormatter/JSONFetchTestSupport.h"
#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using testing::ScriptedResponse;

TEST(CurlToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<CurlToolView> f(Tool::curl);
    ASSERT_NE(f.screen, nullptr);
    CurlState& state = stateOf<CurlState>(*f.model, Tool::curl);
    // Compared by address: the setters below act on the model's own state, and a screen working on
    // a copy would not show their changes.
    EXPECT_EQ(&f.screen->state(), &state);

    // The sample converted: Swift code, the summary of a JSON POST, Run on.
    EXPECT_EQ(f.screen->targetTabs()->count(), 3);
    EXPECT_EQ(f.screen->targetTabs()->title(0), QStringLiteral("Swift URLSession"));
    EXPECT_EQ(f.screen->targetTabs()->selectedIndex(), 0);
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("curl command"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Swift URLSession"));
    EXPECT_EQ(f.screen->outputPane()->options().language, SyntaxLanguage::swift);
    EXPECT_TRUE(f.screen->outputPane()->text().contains(QStringLiteral("URLSession")));
    EXPECT_FALSE(f.screen->summary()->isHidden());
    EXPECT_EQ(f.screen->summary()->methodPill()->text(), QStringLiteral("POST"));
    // "2 headers" is nine characters, so left(9) cuts off the body part and the test does not
    // depend on the size of the sample's body.
    EXPECT_EQ(f.screen->summary()->countsLabel()->text().left(9), QStringLiteral("2 headers"));
    EXPECT_TRUE(f.screen->summary()->notesSymbol()->isHidden()) << "the sample is translated whole";
    EXPECT_TRUE(f.screen->runButton()->isEnabled());
    EXPECT_TRUE(f.screen->runAction()->isEnabled());
    EXPECT_EQ(f.screen->runButton()->toolTip(), QStringLiteral("Send this request and show the response (Ctrl+Return)"));
    EXPECT_EQ(f.screen->runAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(f.screen->splitter()->orientation(), Qt::Vertical);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());

    // Another target reruns; the summary stays what the command says.
    const quint64 runs = f.screen->findChild<LiveComputeBase*>()->task().generation();
    state.setTarget(CurlTarget::python);
    settleLive();
    EXPECT_EQ(f.screen->targetTabs()->selectedIndex(), 2);
    EXPECT_GT(f.screen->findChild<LiveComputeBase*>()->task().generation(), runs);
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Python requests"));
    EXPECT_EQ(f.screen->outputPane()->options().language, SyntaxLanguage::python);
    EXPECT_TRUE(f.screen->outputPane()->text().contains(QStringLiteral("requests.")));
    EXPECT_EQ(f.screen->summary()->methodPill()->text(), QStringLiteral("POST"));

    // Left-out options: the orange symbol lists them, in command order.
    state.setInput(QStringLiteral("curl -v -o out.json --max-redirs 3 https://h/x"));
    settleLive();
    EXPECT_FALSE(f.screen->summary()->notesSymbol()->isHidden());
    EXPECT_EQ(f.screen->summary()->notesSymbol()->toolTip(),
              QStringLiteral("Not translated: -o out.json, --max-redirs 3"));
    EXPECT_EQ(f.screen->summary()->urlLabel()->fullText(), QStringLiteral("https://h/x"));
    EXPECT_EQ(f.screen->summary()->methodPill()->text(), QStringLiteral("GET"));

    // Commands that do not parse: the message in the output pane, no
    // summary, and Run off.
    const struct {
        QString command;
        QString message;
    } failures[] = {
        {QStringLiteral("wget https://h"), QStringLiteral("The command must start with curl")},
        {QStringLiteral("curl -s -v"), QStringLiteral("No URL found in the command")},
    };
    // The first failure follows a command that converted, so it also shows that the earlier code
    // and summary are cleared and not left beside the message.
    for (const auto& c : failures) {
        state.setInput(c.command);
        settleLive();
        EXPECT_EQ(f.screen->outputPane()->error(), c.message) << c.command.toStdString();
        EXPECT_TRUE(f.screen->outputPane()->text().isEmpty());
        EXPECT_TRUE(f.screen->summary()->isHidden());
        EXPECT_FALSE(f.screen->runButton()->isEnabled());
        EXPECT_FALSE(f.screen->runAction()->isEnabled());
    }
    // Empty: nothing to show, nothing to send.
    state.setInput(QString());
    settleLive();
    EXPECT_FALSE(f.screen->outputPane()->error());
    EXPECT_TRUE(f.screen->summary()->isHidden());
    EXPECT_FALSE(f.screen->runButton()->isEnabled());
    // Called directly, past the disabled button and action, to show that runRequest checks for a
    // request itself.
    f.screen->runRequest();
    EXPECT_FALSE(f.screen->showsRun()) << "nothing is sent without a request";
}

TEST(CurlToolView, TryASampleLoadsTheCataloguesCommand) {
    RoutedScreen<CurlToolView> f(Tool::curl);
    CurlState& state = stateOf<CurlState>(*f.model, Tool::curl);
    // Both values differ from a new state: the command is emptied so that loading the sample is
    // visible, and fetch is not the default target, so a reset to Swift would be noticed.
    state.setInput(QString());
    state.setTarget(CurlTarget::fetch);
    // Qualified because the variable's own name is already in scope in its initialiser and hides
    // the function.
    const auto sample = tinkerdesk::sample(Tool::curl);
    ASSERT_TRUE(sample);
    loadSample(*f.model, Tool::curl);
    EXPECT_EQ(state.input(), QString::fromStdString(sample->input));
    EXPECT_EQ(state.target(), CurlTarget::fetch) << "the target is no option the sample resets";
    settleLive();
    EXPECT_FALSE(f.screen->summary()->isHidden());
    EXPECT_TRUE(f.screen->runButton()->isEnabled());
}

TEST(CurlToolView, AnOversizedCommandShowsTheSizeMessage) {
    RoutedScreen<CurlToolView> f(Tool::curl);
    QString command = QStringLiteral("curl https://h -d ");
    command += QString(2'000'001 - command.size(), QLatin1Char('a'));
    CurlState& state = stateOf<CurlState>(*f.model, Tool::curl);
    state.setInput(command);
    // Waits for the error itself, for up to 20 seconds given the size of the command; settleLive()
    // then lets the screen catch up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.output().outcome.error.has_value(); }, 20000));
    settleLive();
    const auto message = ToolLimits::tooLargeMessage(LiveUTF8::utf8(command), ToolLimits::liveInputBytes);
    ASSERT_TRUE(message);
    EXPECT_EQ(f.screen->outputPane()->error(), QString::fromStdString(*message));
    EXPECT_TRUE(f.screen->summary()->isHidden());
}

// Adds a visible window with the screen in it to the fetch fixture, which provides the server and
// the defaults. The screen works on this fixture's own state, so tests set the command there and
// not through a model.
class CurlToolViewRunTest : public testing::JSONFetchFixture {
protected:
    QWidget window;
    CurlState state;
    CurlToolView* screen = nullptr;

    // The base runs first because defaults is dereferenced right after it. The window must be
    // exposed before a test gives the editor focus and sends it keys.
    void SetUp() override {
        JSONFetchFixture::SetUp();
        screen = new CurlToolView(state, *defaults, &window);
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Lets the shared pool finish its work before gtest destroys the fixture and the state with
    // it.
    void TearDown() override { LiveComputePool::shared().waitForDone(); }
};

TEST_F(CurlToolViewRunTest, CtrlReturnSendsTheCommandToTheLocalServerAndOpensTheResponse) {
    server.route("/items", ScriptedResponse::json(R"({"items":[1,2]})"));
    confirm();
    // An option's value ("3") must not become the address.
    state.setInput(QStringLiteral("curl --max-redirs 3 -H 'X-Probe: yes' ") + server.url("/items"));
    settleLive();
    ASSERT_TRUE(state.output().request);
    EXPECT_EQ(QString::fromStdString(state.output().request->url), server.url("/items"));

    // Return alone belongs to the editor.
    EditorTextView* editor = screen->inputPane()->editor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(screen->showsRun());
    // The editor had the focus and may have taken the Return as a line break, so the command is
    // put back before it is sent.
    state.setInput(QStringLiteral("curl --max-redirs 3 -H 'X-Probe: yes' ") + server.url("/items"));
    settleLive();

    // The key goes to the editor, not to the screen, so this also shows that the shortcut works
    // while the user is in the command.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(screen->showsRun());
    // A QPointer turns null when the sheet is destroyed, which the wait further down relies on; a
    // plain pointer would dangle.
    QPointer<JSONFetchSheet> sheet = screen->fetchSheet();
    EXPECT_EQ(sheet->inputField()->toPlainText(), state.input());
    ASSERT_TRUE(testing::eventually([&] { return sheet->model().phase() == JSONFetchSheetModel::Phase::received; }));
    ASSERT_EQ(server.requests().size(), 1u) << "sent at once, to the real address";
    EXPECT_EQ(server.requests()[0].target, QByteArray("/items"));
    EXPECT_EQ(server.requests()[0].header("X-Probe").value_or("<none>"), QByteArray("yes"));

    // "Open in JSON Formatter" reaches the shared model after the sheet is done.
    JSONState& shared = stateOf<JSONState>(sharedAppModel(), Tool::json);
    // This model is shared, so it is emptied first; text already in it would satisfy the wait for
    // the response below.
    shared.setInput(QString());
    sheet->openButton()->click();
    ASSERT_TRUE(testing::eventually([&] { return sheet.isNull(); }));
    ASSERT_TRUE(testing::eventually([&] { return !shared.input().isEmpty(); }));
    EXPECT_TRUE(shared.input().contains(QStringLiteral("items")));
    EXPECT_FALSE(screen->showsRun()) << "closing the sheet ends the run";
}

// The notes symbol in its orange reaches 3:1 in both themes.
TEST(CurlToolView, Snapshot) {
    RoutedScreen<CurlToolView> f(Tool::curl);
    // -o and --max-redirs are there to bring up the notes symbol, the part whose contrast matters
    // here.
    stateOf<CurlState>(*f.model, Tool::curl).setInput(QStringLiteral(
        "curl -X POST https://api.example.com/v1/users \\\n"
        "  -H \"Content-Type: application/json\" \\\n"
        "  -H \"Authorization: Bearer YOUR_TOKEN\" \\\n"
        "  -o created.json --max-redirs 3 \\\n"
        "  -d '{\"name\": \"Ada Lovelace\", \"admin\": true}'"));
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 620);
    f.widget->setFixedSize(size);
    testing::showWithFirstFrameParts(f.widget.get());
    settleLive();
    // A hidden symbol would not be drawn, and the pictures could then pass without having shown
    // it, so the test stops here if it is missing.
    ASSERT_FALSE(f.screen->summary()->notesSymbol()->isHidden());
    testing::renderBothChecked(f.widget.get(), size, QStringLiteral("curl-post"), folder);
}

}  // namespace
}  // namespace tinkerdesk
