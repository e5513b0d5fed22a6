/*
 * Tests how a finished HTTP response is turned into display values, and how the fetch sheet's
 * model leads a request from input to result. The first half feeds hand-made responses to
 * JSONFetchReceived::make and needs no network. The second half runs the model against a local
 * server from the fixture: send() may stop at a question about a new host, then at one about an
 * insecure command, before the phase moves from idle to sending and on to received or failed.
 * Answers arrive through the event loop, so the tests wait with eventually() before they read a
 * result. Confirmed hosts live in the fixture's defaults, which a test fills in advance when it
 * wants no host question.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "JSONFetchTestSupport.h"

namespace tinkerdesk {
namespace {

using testing::eventually;
using testing::ScriptedResponse;
using Phase = JSONFetchSheetModel::Phase;

// Without a content type no header is added at all, so the header list is empty rather than
// holding an empty value. The fixed URL matters to the redirect test, which resolves a relative
// Location against it.
HTTPFetchResponse responseWith(int status, std::string body, std::optional<std::string> contentType) {
    HTTPFetchResponse response;
    response.status = status;
    if (contentType) response.headers.emplace_back("Content-Type", *contentType);
    response.body = std::move(body);
    response.url = *URL::parse("https://api.example.com/v1/items");
    return response;
}

// --- The received response ------------------------------------------------

struct ReceivedCase {
    const char* name;
    std::string body;
    std::optional<std::string> contentType;
    bool isJSON;
    // Stays empty for a binary body, since there is no text to show.
    std::string preview;
    bool offersOpen;
    // Not the opposite of offersOpen: for an empty or a binary body both are false, as there is no
    // text to call "not JSON".
    bool notesNotJSON;
};

// An object or array that parses counts as JSON whatever the declared type. One that fails to
// parse counts only when it was declared as JSON, and a bare number or null does not count even
// then.
TEST(JSONFetchReceived, DecidesWhatIsJSONAndWhatThePreviewShows) {
    // The binary body is given with its length, 6, and starts with a byte that cannot begin a
    // UTF-8 character, so it does not decode as text.
    const std::vector<ReceivedCase> cases = {
        {"undeclared JSON after white space is validated and pretty-printed", " \n[1,{\"a\":2}]", "text/plain", true,
         "[\n  1,\n  {\n    \"a\": 2\n  }\n]", true, false},
        {"declared JSON", "{\"k\":true}", "application/json; charset=utf-8", true, "{\n  \"k\": true\n}", true, false},
        {"a number served as JSON is not JSON", "42", "application/json", false, "42", false, true},
        {"null served as JSON is not JSON", "null", "application/json", false, "null", false, true},
        {"a truncated object declared as JSON stays JSON, shown as received", "{\"a\":", "application/json", true,
         "{\"a\":", true, false},
        {"a truncated object not declared is text", "{\"a\":", "text/plain", false, "{\"a\":", false, true},
        {"text", "hello", std::nullopt, false, "hello", false, true},
        {"an empty body", "", "application/json", false, "", false, false},
        {"a binary body", std::string("\x89PNG\r\n", 6), "image/png", false, "", false, false},
    };
    for (const ReceivedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JSONFetchReceived received = JSONFetchReceived::make(responseWith(200, c.body, c.contentType));
        EXPECT_EQ(received.isJSON, c.isJSON);
        EXPECT_EQ(received.preview, c.preview);
        EXPECT_EQ(received.offersOpen(), c.offersOpen);
        EXPECT_EQ(received.notesNotJSON(), c.notesNotJSON);
    }
}

TEST(JSONFetchReceived, BodyPlaceholdersAndCopyText) {
    const JSONFetchReceived empty = JSONFetchReceived::make(responseWith(204, "", std::nullopt));
    EXPECT_EQ(empty.bodyKind(), JSONFetchReceived::BodyKind::empty);
    EXPECT_EQ(empty.bodyPlaceholder(), "Empty response body");
    EXPECT_EQ(empty.copyText(), "");

    // The byte 0xFF never occurs in UTF-8, so the body has no text. Sizes use decimal units:
    // 1,500,000 bytes read as 1.5 MB.
    const JSONFetchReceived image =
        JSONFetchReceived::make(responseWith(200, std::string(1'500'000, '\xFF'), "image/png"));
    EXPECT_EQ(image.bodyKind(), JSONFetchReceived::BodyKind::binary);
    EXPECT_FALSE(image.text.has_value());
    EXPECT_EQ(image.bodyPlaceholder(), "Binary response (1.5 MB)");
    EXPECT_EQ(image.copyText(), "");
    // The one header is the Content-Type that responseWith added; a binary body does not hide the
    // headers.
    EXPECT_EQ(image.headersButtonTitle(), "Headers (1)");

    const JSONFetchReceived text = JSONFetchReceived::make(responseWith(200, "words", "text/plain"));
    EXPECT_EQ(text.bodyKind(), JSONFetchReceived::BodyKind::editor);
    EXPECT_EQ(text.bodyPlaceholder(), "");
}

TEST(JSONFetchReceived, ALongPreviewIsCutButTheTextStaysWhole) {
    const JSONFetchReceived text = JSONFetchReceived::make(responseWith(200, std::string(250'000, 'a'), "text/plain"));
    // The cut keeps 200,000 characters and marks the loss with an ellipsis on a line of its own.
    EXPECT_EQ(text.preview, std::string(200'000, 'a') + "\n\u2026");
    EXPECT_EQ(text.copyText().size(), 250'000u);

    // Characters, not bytes: 200,000 "é" are kept whole.
    std::string accents;
    // Each round adds one visible character made of two code points and three bytes. Counting code
    // points would cut after 100,000 of them, counting bytes even sooner.
    for (int i = 0; i < 200'001; ++i) accents += "e\u0301";
    const JSONFetchReceived accented = JSONFetchReceived::make(responseWith(200, accents, "text/plain"));
    // 200,001 characters take 600,003 bytes; dropping the last one removes 3 bytes and leaves
    // exactly 200,000 characters before the mark.
    EXPECT_EQ(accented.preview, accents.substr(0, accents.size() - 3) + "\n\u2026");
}

TEST(JSONFetchReceived, JSONOverTwoMegabytesIsShownUnformattedButStillAsJSON) {
    // The loop stops just past the limit on a trailing comma, and the closing "1]" then makes the
    // array valid. The missing formatting is therefore due to size and not to a parse error.
    std::string body = "[";
    while (body.size() <= JSONFetchReceived::formatByteLimit) body += "1,";
    body += "1]";
    const JSONFetchReceived received = JSONFetchReceived::make(responseWith(200, body, "application/json"));
    EXPECT_TRUE(received.isJSON);
    EXPECT_TRUE(received.offersOpen());
    // A formatted array would have a line break right after the bracket, so these six characters
    // show that the body was left as received.
    EXPECT_EQ(received.preview.substr(0, 6), "[1,1,1");
    // The size is in bytes: 200,000 ASCII characters, one line feed and three bytes for the
    // ellipsis make 200,004.
    EXPECT_EQ(received.preview.size(), 200'000u + std::string("\n\u2026").size());
    EXPECT_EQ(*received.text, body);
}

TEST(JSONFetchReceived, StatusRowTexts) {
    // 299 and 399 pin the upper ends of the success and redirect ranges. A 1xx status counts as a
    // failure, just like 4xx and 5xx.
    const std::vector<std::pair<int, JSONFetchReceived::StatusTone>> tones = {
        {200, JSONFetchReceived::StatusTone::success}, {299, JSONFetchReceived::StatusTone::success},
        {304, JSONFetchReceived::StatusTone::redirect}, {399, JSONFetchReceived::StatusTone::redirect},
        {101, JSONFetchReceived::StatusTone::failure}, {404, JSONFetchReceived::StatusTone::failure},
        {500, JSONFetchReceived::StatusTone::failure}};
    for (const auto& [status, tone] : tones) {
        SCOPED_TRACE(status);
        EXPECT_EQ(JSONFetchReceived::make(responseWith(status, "", std::nullopt)).statusTone(), tone);
    }
    HTTPFetchResponse response = responseWith(404, std::string(1'500'000, 'x'), "text/plain");
    // In seconds, so 0.25 is shown as 250 ms.
    response.elapsed = 0.25;
    const JSONFetchReceived received = JSONFetchReceived::make(response);
    EXPECT_EQ(received.statusLine(), "404 Not Found");
    EXPECT_EQ(received.timingAndSize(), "250 ms \u00B7 1.5 MB");
    EXPECT_EQ(JSONFetchReceived::headersButtonHelp(true), "Hide response headers");
    EXPECT_EQ(JSONFetchReceived::headersButtonHelp(false), "Show response headers");
}

TEST(JSONFetchReceived, ARelativeRedirectIsShownAsItsAbsoluteTarget) {
    HTTPFetchResponse response = responseWith(301, "", std::nullopt);
    // Resolved against /v1/items: the last segment drops off, ".." leaves /v1, and the result is
    // /v2/items?page=2 on the same host.
    response.headers.emplace_back("Location", "../v2/items?page=2");
    const JSONFetchReceived received = JSONFetchReceived::make(response);
    EXPECT_EQ(received.redirectText().value_or("<none>"), "Redirects to https://api.example.com/v2/items?page=2");
    EXPECT_EQ(received.followHelp().value_or("<none>"), "Send a GET request to api.example.com");
    EXPECT_FALSE(JSONFetchReceived::make(responseWith(200, "", std::nullopt)).redirectText().has_value());
}

// --- The sheet ------------------------------------------------------------

class JSONFetchSheetModelTest : public testing::JSONFetchFixture {
protected:
    // The callback and the raw defaults pointer both belong to the fixture, so a model must not
    // outlive the test. Each test holds its model in a local variable, which is destroyed before
    // the fixture.
    std::unique_ptr<JSONFetchSheetModel> sheet(const QString& input = {}, bool sendOnAppear = false) {
        return std::make_unique<JSONFetchSheetModel>(
            input, sendOnAppear, [this](const QString& text) { opened.push_back(text); }, defaults.get());
    }

    // A sheet whose request has reached a server that never answers.
    std::unique_ptr<JSONFetchSheetModel> sendingToASilentServer() {
        routeSilent("/silent");
        // With the host confirmed beforehand, send() goes straight to the server instead of
        // stopping at the host question.
        confirm();
        auto model = sheet(server.url("/silent"));
        model->send();
        // Waits until the request is really under way, so that a later stop acts on a running
        // transfer. EXPECT is used because ASSERT cannot appear in a function that returns a
        // value.
        EXPECT_TRUE(eventually([&] { return !server.requests().empty(); }));
        return model;
    }
};

TEST_F(JSONFetchSheetModelTest, TheHintShowsTheNeutralSentenceTheErrorOrTheRequestSummary) {
    auto model = sheet();
    for (const testing::JSONFetchHintCase& c : testing::fetchHintCases()) {
        SCOPED_TRACE(c.name);
        // One model serves all the cases, so each new input must replace the hint of the case
        // before it completely.
        model->setInput(c.input);
        const JSONFetchHint hint = model->hint();
        EXPECT_EQ(hint.kind, c.kind);
        EXPECT_EQ(hint.text, c.text);
        EXPECT_EQ(hint.insecure, c.insecure);
        EXPECT_EQ(hint.notes.empty(), !c.notes);
        EXPECT_EQ(model->canSend(), c.kind == JSONFetchHint::Kind::plan);
    }
    HTTPFetchPlan post{*URL::parse("https://api.example.com/x"), "POST", {{"A", "1"}, {"B", "2"}},
                       std::string(1234, 'x'), false, false, {}};
    EXPECT_EQ(JSONFetchSheetModel::summary(post), "POST \u00B7 api.example.com \u00B7 2 headers \u00B7 body 1 KB");
    // An empty body is still a body and is listed with 0 bytes, whereas an empty header list drops
    // out of the summary.
    post.body = std::string();
    post.headers.clear();
    EXPECT_EQ(JSONFetchSheetModel::summary(post), "POST \u00B7 api.example.com \u00B7 body 0 bytes");
}

TEST_F(JSONFetchSheetModelTest, ANewHostIsConfirmedOnceAndMovesToTheFrontOfTheStoredList) {
    server.route("/", ScriptedResponse::json(R"({"ok":true})"));
    // An older entry is stored first, so that the order of the list can be checked after the new
    // host is added.
    testing::storeConfirmedHosts(*defaults, {"older.example"});
    auto model = sheet(server.url("/"));
    // This first send only raises the question: the phase stays idle until the host is confirmed.
    model->send();
    EXPECT_EQ(model->hostToConfirm().value_or("<none>"), host());
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_EQ(JSONFetchSheetModel::hostAlertTitle(*model->hostToConfirm()), "Send requests to " + host() + "?");

    // Confirming does three things in one call: it clears the question, stores the host at the
    // front of the list and starts the waiting request.
    model->confirmHost();
    EXPECT_FALSE(model->hostToConfirm().has_value());
    EXPECT_EQ(model->phase(), Phase::sending);
    EXPECT_EQ(model->closeButtonTitle(), "Stop");
    EXPECT_FALSE(model->canSend());
    const std::vector<std::string> stored = {host(), "older.example"};
    EXPECT_EQ(model->confirmedHosts(), stored);
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    EXPECT_TRUE(model->offersOpen());
    EXPECT_EQ(model->closeButtonTitle(), "Close");

    model->send();
    EXPECT_FALSE(model->hostToConfirm().has_value()) << "a confirmed host sends at once";
    EXPECT_EQ(model->phase(), Phase::sending);
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    // One request for each completed send; raising the question has not sent anything by itself.
    EXPECT_EQ(server.requests().size(), 2u);

    // Another port of the same host is another server.
    model->setInput(QString::fromStdString("http://127.0.0.1:1/"));
    // Nothing needs to listen on port 1, because the request is declined before it goes out.
    model->send();
    EXPECT_EQ(model->hostToConfirm().value_or("<none>"), "127.0.0.1:1");
    // Declining it keeps the response shown before.
    const JSONFetchReceived* shown = model->received();
    model->cancelHost();
    EXPECT_EQ(model->phase(), Phase::received);
    // Comparing pointers shows that the very same response object is still held, not an equal one
    // built again.
    EXPECT_EQ(model->received(), shown);
    EXPECT_TRUE(model->offersOpen());
}

TEST_F(JSONFetchSheetModelTest, DecliningAnAlertLeavesThePhaseAndSendsNothing) {
    server.route("/", ScriptedResponse::json("{}"));
    auto model = sheet(server.url("/"));
    model->send();
    model->cancelHost();
    EXPECT_FALSE(model->hostToConfirm().has_value());
    // The waiting plan must go along with the question, or a later confirmation could send a
    // request the user had declined.
    EXPECT_FALSE(model->pendingPlan().has_value());
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->confirmedHosts().empty());

    // Confirming the host up front leaves the -k question as the only one in the second half.
    confirm();
    model->setInput("curl -k " + server.url("/"));
    model->send();
    EXPECT_FALSE(model->confirmInsecure()) << "the -k alert waits for the next turn";
    ASSERT_TRUE(eventually([&] { return model->confirmInsecure(); }));
    model->cancelInsecure();
    EXPECT_FALSE(model->confirmInsecure());
    EXPECT_FALSE(model->pendingPlan().has_value());
    EXPECT_EQ(model->phase(), Phase::idle);
    processEventsFor(50);  // time for a wrong request to reach the server
    // The log covers both halves of the test: neither the declined host nor the declined -k let a
    // request through.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(JSONFetchSheetModelTest, AnInsecureCommandToANewHostAsksForTheHostThenForMinusK) {
    server.route("/", ScriptedResponse::json("{}"));
    auto model = sheet("curl -k " + server.url("/"));
    model->send();
    EXPECT_TRUE(model->hostToConfirm().has_value());
    model->confirmHost();
    // For a plain request confirmHost() starts sending at once; with -k the phase stays idle,
    // because the second question is still to come.
    EXPECT_EQ(model->phase(), Phase::idle);
    ASSERT_TRUE(eventually([&] { return model->confirmInsecure(); }));
    // The plan is kept between the two questions, so that connectAnyway() has something to send.
    EXPECT_TRUE(model->pendingPlan().has_value());
    model->connectAnyway();
    EXPECT_FALSE(model->confirmInsecure());
    EXPECT_EQ(model->phase(), Phase::sending);
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));

    // The host is remembered, -k is asked again at every send.
    model->send();
    EXPECT_FALSE(model->hostToConfirm().has_value());
    ASSERT_TRUE(eventually([&] { return model->confirmInsecure(); }));
}

TEST_F(JSONFetchSheetModelTest, StopCancelsTheSendAndTheNextCloseDismisses) {
    auto model = sendingToASilentServer();
    // Counts the requests to close the sheet, which tells a stop from a dismissal.
    QSignalSpy dismissed(model.get(), &JSONFetchSheetModel::dismissRequested);
    // Editing the request names the new host at once; the running request
    // stays as it was.
    model->setInput("https://other.example/x");
    EXPECT_EQ(model->waitingText(), "Waiting for other.example\u2026");
    // While a request runs, this call cancels it and does not close the sheet. The failed phase
    // arrives later through the event loop, hence the wait.
    model->closeOrStop();
    EXPECT_EQ(dismissed.count(), 0);
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::failed; }));
    EXPECT_EQ(model->failureText(), "Cancelled");
    // With nothing running any more, the same call now asks for dismissal.
    model->closeOrStop();
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(JSONFetchSheetModelTest, FailuresArriveAsTheirSentence) {
    routeSilent("/silent");
    quint16 closedPort = 0;
    {
        // A server is started just to obtain a free port and is destroyed at the end of this
        // scope, so connecting to that port is refused.
        testing::LocalHTTPServer gone;
        closedPort = gone.port();
    }
    const std::string closed = "127.0.0.1:" + std::to_string(closedPort);
    // Both hosts are confirmed, so that each send reaches the network instead of stopping at a
    // question.
    testing::storeConfirmedHosts(*defaults, {host(), closed});
    const std::vector<std::pair<QString, std::string>> cases = {
        {server.url("/silent"), "The request timed out after 30 s"},
        {QString::fromStdString("http://" + closed + "/"), "Couldn't connect to the server"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(message);
        auto model = sheet(input);
        // The idle time-out shortened; the message names the real one.
        model->setTimeouts({std::chrono::milliseconds(200), std::chrono::seconds(20)});
        model->send();
        ASSERT_TRUE(eventually([&] { return model->phase() == Phase::failed; }));
        EXPECT_EQ(model->failureText(), message);
        EXPECT_TRUE(model->canSend()) << "the user may send again";
    }
}

TEST_F(JSONFetchSheetModelTest, FollowSendsAPlainGETToTheRedirectTarget) {
    server.route("/old", ScriptedResponse::redirect(302, "/new"));
    server.route("/new", ScriptedResponse::json(R"({"moved":true})"));
    confirm();
    // A POST with a body, so that the follow-up has both a method and a body to drop.
    auto model = sheet("curl -X POST -d 'x=1' " + server.url("/old"));
    model->send();
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    ASSERT_NE(model->received(), nullptr);
    // The 302 itself is the result: the model does not go on to the target until follow() is
    // called.
    EXPECT_EQ(model->received()->response.status, 302);
    EXPECT_FALSE(model->offersOpen());
    // Puts the absolute target into the input field and sends it without a separate send(). The
    // target is on the confirmed host, so no question comes between.
    model->follow();
    EXPECT_EQ(model->input(), server.url("/new"));
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    EXPECT_EQ(model->received()->response.status, 200);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].method, "GET");
    EXPECT_TRUE(server.requests()[1].body.isEmpty());
}

TEST_F(JSONFetchSheetModelTest, OpenHandsOverTheFullTextAndDismisses) {
    // 60,000 items of 9 bytes plus 3 more make 540,003 bytes, far beyond the preview's limit of
    // 200,000 characters, so opening the preview instead of the text would be noticed.
    std::string big = "[";
    for (int i = 0; i < 60'000; ++i) big += "\"abcdef\",";
    big += "0]";
    ScriptedResponse response = ScriptedResponse::json(QByteArray::fromStdString(big));
    server.route("/big", response);
    server.route("/text", ScriptedResponse::json("plain"));
    confirm();
    auto model = sheet(server.url("/big"));
    QSignalSpy dismissed(model.get(), &JSONFetchSheetModel::dismissRequested);
    model->send();
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    ASSERT_TRUE(model->offersOpen());
    EXPECT_EQ(model->received()->preview.size(), 200'000u + std::string("\n\u2026").size()) << "the preview is cut";
    model->openInFormatter();
    ASSERT_EQ(opened.size(), 1u);
    // The text is handed over exactly as received, neither cut nor pretty-printed.
    EXPECT_EQ(opened[0].toStdString(), big);
    EXPECT_EQ(dismissed.count(), 1);

    model->setInput(server.url("/text"));
    model->send();
    ASSERT_TRUE(eventually([&] { return model->phase() == Phase::received; }));
    EXPECT_TRUE(model->notesNotJSON());
    // Called although opening is not offered; it must do nothing, so the count stays at 1.
    model->openInFormatter();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(JSONFetchSheetModelTest, OpenedToSendAtOnceItAsksForANewHostImmediately) {
    server.route("/", ScriptedResponse::json("{}"));
    auto model = sheet("curl " + server.url("/"), true);
    // The constructor only notes the wish to send. The attempt starts here, and the host question
    // is there without waiting for the event loop.
    model->appear();
    EXPECT_EQ(model->hostToConfirm().value_or("<none>"), host());
}

TEST_F(JSONFetchSheetModelTest, DisappearingStopsTheSend) {
    auto model = sendingToASilentServer();
    model->disappear();
    // The server sees its connection close, which shows that the transfer was really ended and not
    // merely ignored.
    ASSERT_TRUE(eventually([&] { return server.closedConnectionCount() > 0; }));
    processEventsFor(50);  // time for a wrong phase change to arrive
    // This differs from closeOrStop(), which moves the phase to failed with the text "Cancelled".
    EXPECT_EQ(model->phase(), Phase::sending) << "a sheet that went away shows nothing more";
}

}  // namespace
}  // namespace tinkerdesk
