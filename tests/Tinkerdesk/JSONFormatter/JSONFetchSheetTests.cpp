/*
 * Drives the request sheet through its own widgets, with key presses and button clicks, and checks
 * three things against each other: the phase of the sheet's model, what the sheet shows, and what
 * reached a test HTTP server. A sheet made by the fixture's helper reports each text it opens into
 * the shared list opened. Answers arrive through the event loop, so a test sets its route first,
 * then sends, then waits with eventually before it reads a result. A host has to be confirmed in
 * the store before a send can go out without a question. The last test renders sheets in a light
 * and a dark scheme and looks at the image files.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "JSONFetchTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using testing::eventually;
using testing::ScriptedResponse;
using Phase = JSONFetchSheetModel::Phase;

// Finds a button by its visible text, since the sheet gives access to the alert but not to its
// buttons. The whole text has to match, so a caption changed in the sheet has to be changed in the
// tests too. Returns null when no button matches.
QAbstractButton* alertButton(QMessageBox* box, const QString& title) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == title) return button;
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so the window and the inherited server and
// defaults store aren't shared between tests.
class JSONFetchSheetTest : public testing::JSONFetchFixture {
protected:
    // The parent of the sheets. A sheet held by a unique_ptr in a test body is destroyed before
    // the fixture, which takes it off the window's list of children, so the window doesn't delete
    // it a second time.
    QWidget window;

    void SetUp() override {
        JSONFetchFixture::SetUp();
        // Larger than the 600 by 480 sheet that opens over it.
        window.resize(800, 600);
        window.show();
    }

    // A sheet on the window, shown as the screens show it.
    std::unique_ptr<JSONFetchSheet> sheet(const QString& input = {}, bool sendOnAppear = false) {
        // The sheet gets a plain pointer to the fixture's store, which outlives it because the
        // test body ends first.
        auto made = std::make_unique<JSONFetchSheet>(input, sendOnAppear, &window, defaults.get());
        // Connected before the sheet is shown, so that no text is missed, not even from a sheet
        // that sends as soon as it appears.
        QObject::connect(made.get(), &JSONFetchSheet::openRequested,
                         [this](const QString& text) { opened.push_back(text); });
        // open() shows the dialog and returns at once. exec() would block here until the dialog
        // closed, and the test could not press anything.
        made->open();
        return made;
    }

    // Tests compare this by pointer. Index 0 is the page shown before a request goes out and index
    // 1 the waiting page; the response and failure pages have accessors of their own.
    static QWidget* page(const JSONFetchSheet& s) { return s.responseArea()->currentWidget(); }

    // A sheet whose request has reached a server that never answers.
    std::unique_ptr<JSONFetchSheet> sendingToASilentServer() {
        routeSilent("/silent");
        // Without this the host question would hold the request back and the wait below would run
        // out.
        confirm();
        auto s = sheet(server.url("/silent"));
        // Ctrl+Return sends. Plain Return opens a received response instead.
        QTest::keyClick(s->inputField(), Qt::Key_Return, Qt::ControlModifier);
        // The request is in flight once the server has seen it, so a test that stops or closes
        // next acts on a live connection. EXPECT is used because ASSERT can't leave a function
        // that returns a value.
        EXPECT_TRUE(eventually([&] { return !server.requests().empty(); }));
        return s;
    }
};

// --- The request field and its hint ---------------------------------------

TEST_F(JSONFetchSheetTest, TheHintShowsTheNeutralSentenceTheErrorOrTheRequest) {
    // One sheet runs through all cases, so a colour, symbol or tool tip left over from the case
    // before would show up as a failure.
    auto s = sheet();
    // The expected colours depend on the scheme the sheet is in, which differs between machines,
    // so it is read from the sheet.
    const bool dark = vantrell::VantrellEnvironment::isDark(s.get());
    for (const testing::JSONFetchHintCase& c : testing::fetchHintCases()) {
        SCOPED_TRACE(c.name);
        s->inputField()->setPlainText(c.input);
        EXPECT_EQ(s->model().input(), c.input);
        EXPECT_EQ(s->hintLabel()->fullText().toStdString(), c.text);
        // Only an error is red. The neutral sentence and the request share the secondary text
        // colour.
        const bool red = c.kind == JSONFetchHint::Kind::error;
        EXPECT_EQ(s->hintColor(), red ? ChromeStyle::systemRed(dark)
                                      : vantrell::VantrellThemeColor::resolve(
                                            vantrell::VantrellThemeToken::textSecondary, s.get()));
        // Only input that makes a plan can be sent; the neutral hint and an error both leave the
        // button off.
        EXPECT_EQ(s->sendButton()->isEnabled(), c.kind == JSONFetchHint::Kind::plan);
        EXPECT_EQ(s->insecureLabel()->isVisible(), c.insecure);
        EXPECT_EQ(s->notesSymbol()->isVisible(), c.notes);
        EXPECT_EQ(s->notesSymbol()->toolTip().isEmpty(), !c.notes);
    }
    s->inputField()->setPlainText(QStringLiteral("api.example.com/v1"));
    EXPECT_EQ(s->hintLabel()->toolTip(), QStringLiteral("https://api.example.com/v1"));
    EXPECT_EQ(s->sendButton()->toolTip(), QStringLiteral("Send the request (Ctrl+Return)"));
    EXPECT_EQ(s->titleLabel()->text(), QStringLiteral("Open URL or cURL"));
    EXPECT_EQ(ChromeAccessibility::presentation(s->titleLabel()), ChromeAccessibility::Presentation::heading);
    EXPECT_EQ(s->size(), QSize(600, 480));
}

TEST_F(JSONFetchSheetTest, TheFieldGrowsToFiveLinesAndShiftReturnBreaksTheLine) {
    auto s = sheet(QStringLiteral("curl https://api.example.com"));
    QPlainTextEdit* field = s->inputField();
    // Taken while the field holds one line, as the base for the height checks below.
    const int oneLine = field->height();
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(field, QStringLiteral("-H 'A: 1'"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("curl https://api.example.com\n-H 'A: 1'"));
    EXPECT_GT(field->height(), oneLine);
    // The header on the second line is counted, so a line break inside a command separates words
    // without needing a backslash.
    EXPECT_EQ(s->hintLabel()->fullText(), QStringLiteral("GET \u00B7 api.example.com \u00B7 1 header"));

    // Return alone breaks nothing when there is nothing to open.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->blockCount(), 2);

    // Five lines are the most the field grows to; the eight lines set next must leave the height
    // as it is.
    field->setPlainText(QStringLiteral("a\nb\nc\nd\ne"));
    const int five = field->height();
    field->setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh"));
    EXPECT_EQ(field->height(), five);
    // From one line to five is four more line spacings. Frame and margins are in both heights and
    // cancel out in the difference.
    EXPECT_EQ(five - oneLine, 4 * QFontMetrics(field->font()).lineSpacing());
}

TEST_F(JSONFetchSheetTest, PresentedFromAScreenItIsModalToItsWindowAndGoesAwayWhenClosed) {
    // A child of the window, so that the parent check below can tell the window from the widget
    // that was passed in. The window deletes it.
    auto* screen = new QWidget(&window);
    // A presented sheet isn't owned by the caller and deletes itself after closing. The QPointer
    // then turns null, which the last line waits for.
    QPointer<JSONFetchSheet> s = JSONFetchSheet::present(screen, *defaults, server.url("/x"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->parentWidget(), &window);
    EXPECT_EQ(s->windowModality(), Qt::WindowModal);
    EXPECT_EQ(s->windowType(), Qt::Dialog);
    EXPECT_TRUE(s->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Masks both flags at once, so either button on its own would fail this.
    EXPECT_FALSE(s->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->inputField()->toPlainText(), server.url("/x"));
    // Nothing is being sent, so Escape closes the sheet instead of stopping a request. The
    // deletion comes later, from the event loop.
    QTest::keyClick(s->inputField(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([&] { return s.isNull(); }));
}

TEST_F(JSONFetchSheetTest, APresentedSheetConsultsAndWritesTheStoreItWasGiven) {
    server.route("/data", ScriptedResponse::json("{}"));
    // Two windows' stores: only the first has confirmed the server.
    confirm();
    const auto other = testing::temporaryDefaults(dir, QStringLiteral("other"));
    const QString key = QString::fromLatin1(JSONFetchSheetModel::confirmedHostsKey);
    // Read beforehand and compared at the end, so the test holds whatever the process-wide store
    // contains and still notices a write to it.
    const QVariant processWide = vantrell::VantrellDefaults::standard().value(key);
    auto* screen = new QWidget(&window);

    QPointer<JSONFetchSheet> trusted = JSONFetchSheet::present(screen, *defaults, server.url("/data"));
    trusted->sendButton()->click();
    EXPECT_FALSE(trusted->hostAlert()) << "the host confirmed in this store sends at once";
    ASSERT_TRUE(eventually([&] { return trusted->model().phase() == Phase::received; }));
    trusted->close();
    ASSERT_TRUE(eventually([&] { return trusted.isNull(); }));

    QPointer<JSONFetchSheet> asking = JSONFetchSheet::present(screen, *other, server.url("/data"));
    asking->sendButton()->click();
    ASSERT_TRUE(asking->hostAlert()) << "a store that has not confirmed the host asks";
    // Accepting the question both sends the request and stores the host, here in the second store.
    alertButton(asking->hostAlert(), QStringLiteral("Send"))->click();
    ASSERT_TRUE(eventually([&] { return asking->model().phase() == Phase::received; }));
    EXPECT_TRUE(other->isStored(key));
    EXPECT_EQ(asking->model().confirmedHosts(), std::vector<std::string>{host()});
    EXPECT_EQ(vantrell::VantrellDefaults::standard().value(key), processWide);
    // One request from each sheet. A sheet that sent while it was still asking would add a third.
    EXPECT_EQ(server.requests().size(), 2u);
    asking->close();
}

// --- Confirmations --------------------------------------------------------

TEST_F(JSONFetchSheetTest, ANewHostIsConfirmedInAnAlertAndAJSONResponseOpensWithReturn) {
    server.route("/data", ScriptedResponse::json(R"({"a":[1,2]})"));
    auto s = sheet(server.url("/data"));
    // Counts how often the dialog ends; opening the text and closing must end it once, not twice.
    QSignalSpy finished(s.get(), &QDialog::finished);
    QTest::keyClick(s->inputField(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(s->hostAlert());
    EXPECT_TRUE(s->hostAlert()->isVisible());
    EXPECT_EQ(s->hostAlert()->text(), QString::fromStdString("Send requests to " + host() + "?"));
    EXPECT_EQ(s->hostAlert()->informativeText(), QString::fromUtf8(JSONFetchSheetModel::hostAlertMessage));
    // While the question is up the sheet stays on its first page, as nothing has been sent.
    EXPECT_EQ(page(*s), s->responseArea()->widget(0));

    alertButton(s->hostAlert(), QStringLiteral("Send"))->click();
    // The accessor gives null as soon as the alert is answered, without a turn of the event loop.
    EXPECT_FALSE(s->hostAlert());
    EXPECT_EQ(s->model().confirmedHosts(), std::vector<std::string>{host()});
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::received; }));
    EXPECT_EQ(page(*s), s->responseView());
    EXPECT_TRUE(s->openButton()->isVisible());
    // As the default button it shows the user what Return will do in the field.
    EXPECT_TRUE(s->openButton()->isDefault());
    EXPECT_FALSE(s->noteLabel()->isVisible());
    EXPECT_EQ(s->closeButton()->text(), QStringLiteral("Close"));

    // Return in the field opens the full text as received, then closes.
    QTest::keyClick(s->inputField(), Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral(R"({"a":[1,2]})")});
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(JSONFetchSheetTest, DecliningTheHostAlertSendsNothingAndKeepsThePhase) {
    auto s = sheet(server.url("/data"));
    s->sendButton()->click();
    ASSERT_TRUE(s->hostAlert());
    // Escape on the alert counts as declining: the waiting plan is dropped and the host isn't
    // stored.
    QTest::keyClick(s->hostAlert(), Qt::Key_Escape);
    EXPECT_FALSE(s->hostAlert());
    EXPECT_EQ(s->model().phase(), Phase::idle);
    EXPECT_FALSE(s->model().pendingPlan());
    EXPECT_TRUE(s->model().confirmedHosts().empty());
    processEventsFor(50);  // time for a wrong request to reach the server
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(s->isVisible());
}

TEST_F(JSONFetchSheetTest, MinusKIsAskedAtEverySendAndDefaultsToCancel) {
    server.route("/data", ScriptedResponse::json("[]"));
    // With the host confirmed, the question about -k is the only one left to come.
    confirm();
    // The address is plain http, so the question follows from -k in the command and not from TLS
    // being in use.
    auto s = sheet(QString::fromStdString("curl -k http://" + host() + "/data"));
    EXPECT_TRUE(s->insecureLabel()->isVisible());
    s->sendButton()->click();
    // This alert is waited for, while the host alert is there as soon as the click returns.
    ASSERT_TRUE(eventually([&] { return s->insecureAlert() != nullptr; }));
    EXPECT_FALSE(s->hostAlert());
    EXPECT_EQ(s->insecureAlert()->text(), QStringLiteral("Connect without checking the certificate?"));
    QAbstractButton* connectAnyway = alertButton(s->insecureAlert(), QStringLiteral("Connect Anyway"));
    ASSERT_TRUE(connectAnyway);
    EXPECT_EQ(s->insecureAlert()->buttonRole(connectAnyway), QMessageBox::DestructiveRole);
    EXPECT_EQ(s->insecureAlert()->defaultButton(), alertButton(s->insecureAlert(), QStringLiteral("Cancel")));

    // Return takes the default: nothing is sent.
    QTest::keyClick(s->insecureAlert(), Qt::Key_Return);
    EXPECT_FALSE(s->insecureAlert());
    EXPECT_EQ(s->model().phase(), Phase::idle);
    processEventsFor(50);  // time for a wrong request to reach the server
    EXPECT_TRUE(server.requests().empty());

    // The same command is sent again and must ask again: neither the confirmed host nor the
    // earlier answer settles the question about -k.
    s->sendButton()->click();
    ASSERT_TRUE(eventually([&] { return s->insecureAlert() != nullptr; }));
    alertButton(s->insecureAlert(), QStringLiteral("Connect Anyway"))->click();
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::received; }));
    // One request over both sends, so the cancelled one really stayed here.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(JSONFetchSheetTest, OpenedToSendAtOnceItAsksForANewHostRightAway) {
    // Nothing is clicked or typed. The host isn't confirmed, so the send that comes with showing
    // the sheet ends at the question.
    auto s = sheet(server.url("/data"), true);
    ASSERT_TRUE(eventually([&] { return s->hostAlert() != nullptr; }));
    EXPECT_TRUE(s->hostAlert()->isVisible());
}

// --- Sending, stopping, responses -----------------------------------------

TEST_F(JSONFetchSheetTest, EscapeStopsARunningRequestThenCloses) {
    auto s = sendingToASilentServer();
    // Page 1 is the waiting page.
    EXPECT_EQ(page(*s), s->responseArea()->widget(1));
    EXPECT_EQ(s->waitingLabel()->text(), QString::fromStdString("Waiting for " + host() + "\u2026"));
    EXPECT_EQ(s->closeButton()->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(s->sendButton()->isEnabled());
    // The field stays editable; the waiting text follows it.
    s->inputField()->setPlainText(QStringLiteral("https://other.example/x"));
    // The host in this text is taken from the field as it is now, not from the request under way,
    // which still waits for the test server.
    EXPECT_EQ(s->waitingLabel()->text(), QStringLiteral("Waiting for other.example\u2026"));

    // The first Escape cancels the request and keeps the sheet open. The cancellation then arrives
    // as a failure, on the failure page.
    QTest::keyClick(s->inputField(), Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible());
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::failed; }));
    EXPECT_EQ(page(*s), s->failurePage());
    auto* failure = s->failurePage()->findChild<JSONEmptyStateView*>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), QStringLiteral("Cancelled"));
    EXPECT_EQ(failure->symbol(), QStringLiteral("exclamationmark.triangle"));
    EXPECT_EQ(s->closeButton()->text(), QStringLiteral("Close"));

    // With nothing left running, the same key closes the sheet.
    QTest::keyClick(s->inputField(), Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(JSONFetchSheetTest, ClosingTheWindowWhileSendingClosesTheSheetAndDropsTheConnection) {
    auto s = sendingToASilentServer();
    // Closing the window goes straight through even while sending, unlike Escape, which would stop
    // the request first.
    EXPECT_TRUE(s->close());
    EXPECT_FALSE(s->isVisible());
    // The server notices the dropped connection in the event loop, so the count has to be waited
    // for.
    EXPECT_TRUE(eventually([&] { return server.closedConnectionCount() == 1; }));
}

TEST_F(JSONFetchSheetTest, ATextResponseIsNotedAsNotJSONAndReturnOpensNothing) {
    ScriptedResponse text;
    text.headers = {{"Content-Type", "text/plain"}};
    text.body = "hello";
    server.route("/text", text);
    confirm();
    auto s = sheet(server.url("/text"));
    s->sendButton()->click();
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::received; }));
    EXPECT_TRUE(s->noteLabel()->isVisible());
    EXPECT_EQ(s->noteLabel()->text(), QStringLiteral("The response isn't JSON"));
    EXPECT_FALSE(s->openButton()->isVisible());
    // With no JSON to open, Return does nothing: no text is passed on and the sheet stays.
    QTest::keyClick(s->inputField(), Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(s->isVisible());
}

TEST_F(JSONFetchSheetTest, FollowPutsTheTargetInTheFieldAndSendsAPlainGET) {
    server.route("/old", ScriptedResponse::redirect(302, "/new"));
    server.route("/new", ScriptedResponse::json("{\"moved\":true}"));
    confirm();
    // curl without -L shows the redirect instead of following it.
    auto s = sheet(QString::fromStdString("curl -X POST -d x http://" + host() + "/old"));
    s->sendButton()->click();
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::received; }));
    ASSERT_TRUE(s->responseView()->redirectRow()->isVisible());
    s->responseView()->followButton()->click();
    // The route names just the path /new, while the field gets the whole address, resolved against
    // the one that was asked.
    EXPECT_EQ(s->inputField()->toPlainText(), server.url("/new"));
    ASSERT_TRUE(eventually([&] { return server.requests().size() == 2; }));
    // The first request was a POST with a body; following starts from the address alone.
    EXPECT_EQ(server.requests()[1].method, "GET");
    // The phase was received after the redirect too, so the Open button is checked with it: it
    // takes an answer that can be opened.
    ASSERT_TRUE(eventually([&] { return s->model().phase() == Phase::received && s->openButton()->isVisible(); }));

    // The headers toggle goes through the sheet's state.
    s->responseView()->headersButton()->click();
    EXPECT_TRUE(s->model().showHeaders());
    EXPECT_TRUE(s->responseView()->headersBox()->isVisible());
}

// --- Snapshots ------------------------------------------------------------

TEST_F(JSONFetchSheetTest, SnapshotsInLightAndDark) {
    QTemporaryDir temporary;
    // Kept for a look when asked: TINKERDESK_KEEP_SNAPSHOTS=1.
    temporary.setAutoRemove(!qEnvironmentVariableIsSet("TINKERDESK_KEEP_SNAPSHOTS"));
    const QString folder = temporary.path();
    // Puts the folder into the test report, so that kept images can be found.
    RecordProperty("snapshots", folder.toStdString());
    const QSize size(JSONFetchSheet::sheetWidth, JSONFetchSheet::sheetHeight);
    // Builds the name under which the renderer leaves each image, for instance
    // json-fetch-sheet-empty-light.png in the folder.
    const auto file = [&](const QString& name, const char* scheme) {
        return folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(scheme) + QStringLiteral(".png");
    };
    // ASSERT leaves only this lambda, so after a missing image the test still goes on to the next
    // sheet.
    const auto check = [&](const QString& name) {
        const QImage light(file(name, "light"));
        const QImage dark(file(name, "dark"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
        // Samples one pixel near the left edge, half-way down, and takes it for the background. A
        // light sheet must be above middle grey and a dark one below it; a grey of exactly 128
        // fails both.
        EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
        EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    };

    {
        // Each sheet lives in a block of its own and has no parent, so it is gone before the next
        // one is made.
        JSONFetchSheet empty(QString(), false, nullptr, defaults.get());
        tinkerdesk::testing::renderBothChecked(&empty, size, QStringLiteral("json-fetch-sheet-empty"),
                                                           folder);
        check(QStringLiteral("json-fetch-sheet-empty"));
    }
    {
        // The host question over the sheet that asks it, as the alert
        // comes down over it.
        JSONFetchSheet asking(QStringLiteral("curl -H 'Accept: application/json' https://api.example.com/v1/items"),
                              false, nullptr, defaults.get());
        // The host isn't confirmed yet, so this raises the question and sends nothing. The
        // confirm() further down must stay after this block, or there would be no alert to draw.
        asking.model().send();
        QMessageBox* alert = asking.hostAlert();
        ASSERT_TRUE(alert);
        alert->hide();
        const QSize alertSize = alert->sizeHint();
        tinkerdesk::testing::renderBothChecked(&asking, size, QStringLiteral("json-fetch-sheet-asking"),
                                                           folder);
        tinkerdesk::testing::renderBothChecked(alert, alertSize,
                                                           QStringLiteral("json-fetch-sheet-host-alert"), folder);
        for (const char* scheme : {"light", "dark"}) {
            // Loaded from the file again, so the picture of the sheet alone stays as rendered; the
            // composed one is saved under a name of its own.
            QImage composed(file(QStringLiteral("json-fetch-sheet-asking"), scheme));
            const QImage over(file(QStringLiteral("json-fetch-sheet-host-alert"), scheme));
            ASSERT_FALSE(composed.isNull());
            ASSERT_FALSE(over.isNull());
            QPainter painter(&composed);
            painter.fillRect(composed.rect(), QColor(0, 0, 0, 60));
            // Centred, 24 pixels below the top edge. A 400 pixel alert on a 600 pixel sheet would
            // start at x = 100.
            const QPoint at((composed.width() - over.width()) / 2, 24);
            // A shadow the size of the alert, 3 pixels lower. The alert is drawn over it next, so
            // that just a strip below it stays visible.
            painter.fillRect(QRect(at + QPoint(0, 3), over.size()), QColor(0, 0, 0, 50));
            painter.drawImage(at, over);
            painter.setPen(QColor(128, 128, 128, 140));
            // drawRect with a one pixel pen reaches one pixel past the width and height; the
            // adjustment keeps the outline on the alert's own edge.
            painter.drawRect(QRect(at, over.size()).adjusted(0, 0, -1, -1));
            // Ends the painting before the image is written to its file.
            painter.end();
            ASSERT_TRUE(composed.save(file(QStringLiteral("json-fetch-sheet-confirm"), scheme)));
        }
        check(QStringLiteral("json-fetch-sheet-asking"));
    }
    {
        server.route("/v1/items",
                     ScriptedResponse::json(R"({"items":[{"id":1,"name":"Kettle","tags":["kitchen","steel"]},)"
                                            R"({"id":2,"name":"Lamp","price":24.5}],"next":null})"));
        // Now the send below goes out without a question.
        confirm();
        JSONFetchSheet answered(server.url("/v1/items"), false, nullptr, defaults.get());
        answered.model().send();
        ASSERT_TRUE(eventually([&] { return answered.model().phase() == Phase::received; }));
        answered.model().setShowHeaders(true);
        tinkerdesk::testing::renderBothChecked(&answered, size,
                                                           QStringLiteral("json-fetch-sheet-response"), folder);
        check(QStringLiteral("json-fetch-sheet-response"));
    }
}

}  // namespace
}  // namespace tinkerdesk
