/*
 * Runs single fetches against a test HTTP server and checks the outcome, which is either a
 * response, whatever its status, or a failure with a sentence for the user. A URL or curl command
 * is parsed into a plan, the plan is run on the event loop until its completion arrives, and the
 * outcome is turned into text where a failure is expected. Routes have to be set before the fetch
 * that asks for them, and the requests the server recorded are read afterwards. The later tests
 * repeat this over TLS and are skipped where the server can't offer it.
 */
#include "Tinkerdesk/JSONFormatter/JSONFetchTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "JSONFetchTestSupport.h"

namespace tinkerdesk {
namespace {

using testing::eventually;
using testing::LocalHTTPServer;
using testing::ScriptedResponse;
using Outcome = JSONFetchTask::Outcome;


// The sentences are written out here instead of being taken from the task, so a change in wording
// fails a test.
const std::string untrustedMessage =
    "The server's certificate isn't trusted. Add -k to the cURL command to connect anyway.";
// The text says 30 s even in tests that pass far shorter time-outs, so it must not be built from
// the value passed in.
const std::string timedOutMessage = "The request timed out after 30 s";
const std::string tooLargeMessage = "The response is larger than 52.4 MB and was stopped";

// Text that doesn't parse marks the test as failed and gives an empty plan, so the caller still
// gets a value. ASSERT can't be used in a function that returns one.
HTTPFetchPlan planFor(const QString& text) {
    auto plan = HTTPFetch::plan(text.toStdString());
    EXPECT_TRUE(plan.has_value()) << text.toStdString() << ": " << (plan ? "" : plan.error().errorDescription());
    return plan ? *plan : HTTPFetchPlan{};
}

// Runs one fetch to its end on the event loop. during, when given, runs once
// the task has started.
std::optional<Outcome> fetch(const HTTPFetchPlan& plan, bool allowInsecure = false, JSONFetchTimeouts timeouts = {},
                             const std::function<void(JSONFetchTask&)>& during = {}) {
    std::optional<Outcome> outcome;
    // Declared after outcome and so destroyed before it. If the wait below gives up, the context
    // takes the task with it, and a late completion can't write to an outcome that no longer
    // exists.
    QObject context;
    // The task isn't owned here and may be gone once it has finished, hence the QPointer.
    QPointer<JSONFetchTask> task =
        JSONFetchTask::run(plan, allowInsecure, &context, [&](const Outcome& o) { outcome = o; }, timeouts);
    // Called before the wait below. The completion comes from the event loop, not from inside
    // run(), so the task is still there.
    if (during) during(*task);
    EXPECT_TRUE(eventually([&] { return outcome.has_value(); }));
    return outcome;
}

std::string failureOf(const std::optional<Outcome>& outcome) {
    if (!outcome) return "<no outcome>";
    if (outcome->isResponse()) return "<response " + std::to_string(outcome->response().status) + ">";
    return outcome->failureText();
}

// The marker keeps a missing header apart from one that is there with an empty value.
std::string headerValue(const HTTPFetchResponse& response, std::string_view name) {
    return response.header(name).value_or("<none>");
}

class JSONFetchTaskTest : public ::testing::Test {
protected:
    // Every test gets its own server, so request and connection counts start at zero.
    LocalHTTPServer server;

    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can rely
    // on a listening server.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }
};

// --- Responses ---------------------------------------------------------

struct ResponseCase {
    const char* name;
    // What the server sends; the two fields after it are what the outcome must hold.
    ScriptedResponse script;
    int status;
    QByteArray body;
};

// Qt reports statuses such as 401, 404 and 500 as errors of the reply. The task has to tell them
// from transport failures and hand them on as responses, body included.
TEST_F(JSONFetchTaskTest, EveryHTTPAnswerIsAResponseWithItsStatusAndBody) {
    ScriptedResponse chunked = ScriptedResponse::json(R"({"chunked":true})");
    chunked.framing = ScriptedResponse::Framing::chunked;
    ScriptedResponse text;
    text.headers = {{"Content-Type", "text/plain"}};
    text.body = "plain words";
    ScriptedResponse unauthorized;
    unauthorized.status = 401;
    // A challenge makes Qt ask for a user name and password. None are given, and the 401 must then
    // come through as it is.
    unauthorized.headers = {{"WWW-Authenticate", "Basic realm=\"x\""}};
    unauthorized.body = "who are you";
    ScriptedResponse noContent;
    noContent.status = 204;
    const std::vector<ResponseCase> cases = {
        {"json", ScriptedResponse::json(R"({"a":[1,2]})"), 200, R"({"a":[1,2]})"},
        {"chunked", chunked, 200, R"({"chunked":true})"},
        {"not json", text, 200, "plain words"},
        {"not found", ScriptedResponse::json(R"({"error":"missing"})", 404), 404, R"({"error":"missing"})"},
        {"server error", ScriptedResponse::json("oops", 500), 500, "oops"},
        {"bad request", ScriptedResponse::json("bad", 400), 400, "bad"},
        {"authentication asked, none given", unauthorized, 401, "who are you"},
        {"no content", noContent, 204, ""},
    };
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a path of its own on the shared server: "not found" becomes /not-found.
        const QByteArray path = "/" + QByteArray(c.name).replace(' ', '-');
        server.route(path, c.script);
        const auto outcome = fetch(planFor(server.url(QString::fromLatin1(path))));
        ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
        EXPECT_EQ(outcome->response().status, c.status);
        EXPECT_EQ(outcome->response().body, c.body.toStdString());
        EXPECT_EQ(outcome->response().url.text(), server.url(QString::fromLatin1(path)).toStdString());
        // The duration varies from run to run, so only its sign is checked.
        EXPECT_GE(outcome->response().elapsed, 0.0);
    }
}

TEST_F(JSONFetchTaskTest, ResponseHeadersAreSortedByNameIgnoringLetterCase) {
    ScriptedResponse response = ScriptedResponse::json("{}");
    // Given out of order and in mixed case, so neither the sending order nor a plain byte order
    // gives the expected list.
    response.headers = {{"X-Trace", "7"}, {"Content-Type", "application/json"}, {"age", "3"}, {"Date", "today"}};
    server.route("/", response);
    const auto outcome = fetch(planFor(server.url("/")));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    std::vector<std::string> names;
    for (const auto& [name, value] : outcome->response().headers) names.push_back(name);
    // Connection and Content-Length aren't in the script; the server adds them. Sorted by bytes,
    // the lower-case age would come last, after X-Trace, instead of first.
    const std::vector<std::string> expected = {"age", "Connection", "Content-Length", "Content-Type", "Date",
                                               "X-Trace"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(headerValue(outcome->response(), "x-trace"), "7");
}

TEST(JSONFetchTaskHeaders, ValuesThatAreNotUTF8AreReadAsLatin1) {
    // A lone E9 byte isn't valid UTF-8 and is read as Latin-1, while C3 A9 is valid and stays one
    // character. Both values end up as the same word. Reading everything as Latin-1 would turn the
    // second into two odd characters.
    const auto headers = JSONFetchTask::sortedHeaders({{"B", "caf\xE9"}, {"a", "caf\xC3\xA9"}});
    ASSERT_EQ(headers.size(), 2u);
    // The pairs are also sorted here, with a before B although B has the lower byte value.
    EXPECT_EQ(headers[0], (HeaderPair{"a", "caf\u00E9"}));
    EXPECT_EQ(headers[1], (HeaderPair{"B", "caf\u00E9"}));
}

// --- What is sent --------------------------------------------------------

TEST_F(JSONFetchTaskTest, TheRequestCarriesThePlansMethodHeadersBodyAndWrittenCookie) {
    server.route("/post", ScriptedResponse::json("{}"));
    // The -d on its own would make this a POST, so the PUT seen by the server shows that -X wins.
    const QString command = "curl -X PUT -H 'X-Tag: one' -H 'X-Tag: two' -H 'Cookie: session=abc' "
                            "-H 'Content-Type: application/json' -d '{\"n\":1}' " +
                            server.url("/post");
    const auto outcome = fetch(planFor(command));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.body, R"({"n":1})");
    EXPECT_EQ(request.header("Content-Type").value_or("<none>"), "application/json");
    const QList<QByteArray> tags = request.headerValues("X-Tag");
    // The two X-Tag headers are sent as one, with their values joined in the order written.
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0], "one, two");
    // The cookie written in the command goes out unchanged and once, with nothing added from a
    // cookie store.
    EXPECT_EQ(request.headerValues("Cookie"), QList<QByteArray>{"session=abc"});
}

TEST_F(JSONFetchTaskTest, ServerCookiesAreNeitherKeptNorSentOnAFollowedRedirect) {
    ScriptedResponse setting = ScriptedResponse::redirect(302, "/landing");
    // Appended, so that the Location header of the redirect stays. The path / covers /landing, so
    // a client that kept cookies would send this one back on the second request.
    setting.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("tracker=1; Path=/")));
    server.route("/login", setting);
    server.route("/landing", ScriptedResponse::json("{}"));
    const auto outcome = fetch(planFor(server.url("/login")));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    ASSERT_EQ(server.requests().size(), 2u);
    // The count was asserted just above, which makes the second element valid to read.
    EXPECT_FALSE(server.requests()[1].header("Cookie").has_value());
}

// --- Redirects -----------------------------------------------------------

struct RedirectCase {
    const char* name;
    QString command;  // {} stands for the server's origin
    // Each target with the answer the case's server gives for it.
    std::vector<std::pair<QByteArray, ScriptedResponse>> routes;
    int status;
    // The path of the address the outcome reports: the last one reached, or the first one when the
    // redirect isn't followed.
    std::string finalPath;
    std::size_t requests;
    QByteArray lastMethod;
    QByteArray lastBody;
};

// A redirect that isn't followed is no failure: the outcome is the redirect response itself, with
// its status and the address that was asked.
TEST_F(JSONFetchTaskTest, RedirectsAreFollowedOnlyToTheSameHostAndOnlyWhenThePlanFollows) {
    // Never contacted: the name alone makes it another host.
    const QByteArray otherHost = "http://localhost:1/elsewhere";
    const std::vector<RedirectCase> cases = {
        {"same host, followed (a URL plan follows)",
         "{}/a",
         {{"/a", ScriptedResponse::redirect(302, "/b")}, {"/b", ScriptedResponse::json("{}")}},
         200, "/b", 2, "GET", ""},
        {"a chain, followed to its end",
         "curl -L {}/a",
         {{"/a", ScriptedResponse::redirect(301, "/b")},
          {"/b", ScriptedResponse::redirect(308, "/c?x=1")},
          {"/c?x=1", ScriptedResponse::json("[]")}},
         200, "/c?x=1", 3, "GET", ""},
        {"same host, not followed without -L",
         "curl {}/a",
         {{"/a", ScriptedResponse::redirect(302, "/b")}},
         302, "/a", 1, "GET", ""},
        {"another host is not followed",
         "{}/a",
         {{"/a", ScriptedResponse::redirect(302, otherHost)}},
         302, "/a", 1, "GET", ""},
        {"303 after a POST becomes a GET without the body",
         "curl -L -d 'x=1' {}/form",
         {{"/form", ScriptedResponse::redirect(303, "/done")}, {"/done", ScriptedResponse::json("{}")}},
         200, "/done", 2, "GET", ""},
        {"307 repeats the POST with its body",
         "curl -L -d 'x=1' {}/form",
         {{"/form", ScriptedResponse::redirect(307, "/again")}, {"/again", ScriptedResponse::json("{}")}},
         200, "/again", 2, "POST", "x=1"},
        {"304 is an answer, not a redirect",
         "{}/cached",
         {{"/cached", ScriptedResponse::redirect(304, "/b")}},
         304, "/cached", 1, "GET", ""},
    };
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case: several cases give /a a different answer, and the request
        // counts must start at zero.
        LocalHTTPServer local;
        ASSERT_TRUE(local.isListening());
        for (const auto& [target, response] : c.routes) local.route(target, response);
        QString command = c.command;
        // The port is known only now, so the placeholder is filled in here, turning for example
        // curl -L {}/a into a command with a full address.
        command.replace("{}", local.origin());
        const auto outcome = fetch(planFor(command));
        ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
        EXPECT_EQ(outcome->response().status, c.status);
        EXPECT_EQ(outcome->response().url.text(), local.url(QString::fromStdString(c.finalPath)).toStdString());
        // Asserted, because back() below needs at least one request.
        ASSERT_EQ(local.requests().size(), c.requests);
        EXPECT_EQ(local.requests().back().method, c.lastMethod);
        // Shows whether the body went along: a 307 repeats x=1, while after a 303 the last request
        // has no body.
        EXPECT_EQ(local.requests().back().body, c.lastBody);
    }
}

TEST_F(JSONFetchTaskTest, ARedirectToAnotherSchemeOnTheSameHostIsNotFollowed) {
    // Same host and port, so only the scheme keeps the task from taking it.
    const QByteArray location = "ftp://127.0.0.1:" + QByteArray::number(server.port()) + "/file";
    server.route("/a", ScriptedResponse::redirect(302, location));
    const auto outcome = fetch(planFor(QStringLiteral("curl -L ") + server.url(QStringLiteral("/a"))));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    EXPECT_EQ(outcome->response().status, 302);
    EXPECT_EQ(server.requests().size(), 1u);
    // The header stays in the response, so a caller can still show where the redirect points.
    EXPECT_EQ(headerValue(outcome->response(), "Location"), location.toStdString());
}

TEST_F(JSONFetchTaskTest, ARedirectToAnotherHostKeepsItsLocation) {
    const QByteArray location = "http://localhost:" + QByteArray::number(server.port()) + "/elsewhere";
    server.route("/a", ScriptedResponse::redirect(302, location));
    const auto outcome = fetch(planFor(server.url("/a")));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    EXPECT_EQ(headerValue(outcome->response(), "Location"), location.toStdString());
    // The target is also available parsed, not just as the raw header.
    ASSERT_TRUE(outcome->response().redirectLocation().has_value());
    EXPECT_EQ(outcome->response().redirectLocation()->text(), location.toStdString());
}

TEST_F(JSONFetchTaskTest, ARedirectLoopStopsAfterTheLimit) {
    // The path redirects to itself, so nothing but the limit ends the fetch.
    server.route("/loop", ScriptedResponse::redirect(302, "/loop"));
    const auto outcome = fetch(planFor(server.url("/loop")));
    EXPECT_EQ(failureOf(outcome), "The server redirected more than 16 times");
    // The first request plus 16 followed redirects make 17 requests. The answer to the last one is
    // a further redirect, and that one fails the fetch.
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(JSONFetchTask::maxRedirects + 1));
}

// --- The size cap --------------------------------------------------------

TEST_F(JSONFetchTaskTest, ADeclaredLengthOverTheCapIsRefusedBeforeItsBody) {
    ScriptedResponse huge;
    // One byte over the cap, the smallest length that is refused. The script holds a single byte
    // of body, so the failure has to come from the declared length and not from counting what
    // arrives.
    huge.declaredLength = HTTPFetch::maxBodyBytes + 1;
    huge.body = "{";
    server.route("/huge", huge);
    const auto outcome = fetch(planFor(server.url("/huge")));
    EXPECT_EQ(failureOf(outcome), tooLargeMessage);
}

// The answer to a HEAD and a 304 may state the length of a body that isn't sent. Checking the
// header alone would refuse both of them, so the task has to know when no body follows.
TEST_F(JSONFetchTaskTest, ALengthDeclaredWithoutABodyIsNotOverTheCap) {
    struct Case {
        const char* name;
        const char* command;  // before the URL
        int status;
    };
    const std::vector<Case> cases = {
        {"the answer to a HEAD", "curl -I ", 200},
        {"not modified", "curl ", 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedResponse headOnly;
        headOnly.status = c.status;
        headOnly.declaredLength = HTTPFetch::maxBodyBytes + 1;
        // The second case sets the same path again, now with its 304 answer.
        server.route("/large", headOnly);
        const auto outcome = fetch(planFor(QString::fromLatin1(c.command) + server.url("/large")));
        ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
        EXPECT_EQ(outcome->response().status, c.status);
        EXPECT_TRUE(outcome->response().body.empty());
    }
}

TEST_F(JSONFetchTaskTest, ABodyOfExactlyTheCapIsAccepted) {
    ScriptedResponse exact;
    // The cap itself is still allowed. With the cap + 1 refused above, this fixes the limit to the
    // byte.
    exact.generatedBytes = HTTPFetch::maxBodyBytes;
    server.route("/exact", exact);
    const auto outcome = fetch(planFor(server.url("/exact")));
    ASSERT_TRUE(outcome && outcome->isResponse()) << failureOf(outcome);
    // Only the size is compared, which is enough to show that nothing was cut off.
    EXPECT_EQ(outcome->response().body.size(), static_cast<std::size_t>(HTTPFetch::maxBodyBytes));
}

TEST_F(JSONFetchTaskTest, AStreamedBodyWithoutLengthIsStoppedOnceItPassesTheCap) {
    ScriptedResponse endless;
    // Chunked answers carry no length, so the task can only stop this one by counting the bytes
    // that arrive.
    endless.framing = ScriptedResponse::Framing::chunked;
    // Far more than the cap, so the end of the body can't be what stops the fetch.
    endless.generatedBytes = 8 * HTTPFetch::maxBodyBytes;
    server.route("/endless", endless);
    const auto outcome = fetch(planFor(server.url("/endless")));
    EXPECT_EQ(failureOf(outcome), tooLargeMessage);
}

// --- Time-outs -----------------------------------------------------------

TEST_F(JSONFetchTaskTest, ASilentServerTimesOutWithTheRequestTimeOutMessage) {
    ScriptedResponse silent;
    silent.neverAnswer = true;
    server.route("/silent", silent);
    // The first time-out is the idle one, the second covers the whole fetch. With 300 ms against
    // 20 s, the idle one ends this fetch.
    const auto outcome =
        fetch(planFor(server.url("/silent")), false, {std::chrono::milliseconds(300), std::chrono::seconds(20)});
    EXPECT_EQ(failureOf(outcome), timedOutMessage);
}

TEST_F(JSONFetchTaskTest, EveryByteRestartsTheIdleTimeOutButNotTheResourceTimeOut) {
    ScriptedResponse drip = ScriptedResponse::json("[1,2,3,4,5,6,7,8]");
    drip.dripInterval = std::chrono::milliseconds(50);
    // The 17 bytes of the body make eight pieces of 2 and one of 1. With 50 ms between them the
    // last piece comes about 400 ms after the first, later than both short time-outs used here.
    drip.dripBytes = 2;
    server.route("/drip", drip);
    // Nine pieces 50 ms apart outlast a 300 ms idle time-out but never
    // leave it silent that long; a 250 ms resource time-out ends them.
    const auto patient =
        fetch(planFor(server.url("/drip")), false, {std::chrono::milliseconds(300), std::chrono::seconds(20)});
    ASSERT_TRUE(patient && patient->isResponse()) << failureOf(patient);
    EXPECT_EQ(patient->response().body, "[1,2,3,4,5,6,7,8]");

    // The idle time-out is now 20 s, so only the 250 ms for the whole fetch can end it.
    const auto bounded =
        fetch(planFor(server.url("/drip")), false, {std::chrono::seconds(20), std::chrono::milliseconds(250)});
    EXPECT_EQ(failureOf(bounded), timedOutMessage);
}

// --- Cancellation and lifecycle -----------------------------------------

TEST_F(JSONFetchTaskTest, CancellingBeforeTheStartMakesNoConnection) {
    server.route("/", ScriptedResponse::json("{}"));
    QObject context;
    // Built directly and not through run(), which would start it at once and leave no time to
    // cancel before the start. Declared after the context, so it is destroyed first.
    JSONFetchTask task(planFor(server.url("/")), false, &context);
    QSignalSpy changes(&task, &JSONFetchTask::changed);
    std::optional<Outcome> outcome;
    // Cancelling first doesn't lose the completion: the start that follows still reports an
    // outcome, so a caller waiting for one isn't left hanging.
    task.cancel();
    task.start([&](const Outcome& o) { outcome = o; });
    EXPECT_FALSE(outcome.has_value()) << "the completion comes from the event loop";
    EXPECT_TRUE(eventually([&] { return outcome.has_value(); }));
    EXPECT_EQ(failureOf(outcome), "Cancelled");
    EXPECT_EQ(task.state(), JSONFetchTask::State::finished);
    // A single change, from created straight to finished, without passing through started.
    EXPECT_EQ(changes.count(), 1);
    processEventsFor(50);  // time for a wrong connection to reach the server
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(JSONFetchTaskTest, CancellingInFlightYieldsCancelled) {
    ScriptedResponse silent;
    silent.neverAnswer = true;
    server.route("/silent", silent);
    const auto outcome = fetch(planFor(server.url("/silent")), false, {}, [&](JSONFetchTask& task) {
        // Waits until the server has the request, so that the cancel hits a fetch in flight and
        // not one that is still connecting.
        EXPECT_TRUE(eventually([&] { return !server.requests().empty(); }));
        task.cancel();
        // A second cancel must change nothing: the fetch still ends with one plain Cancelled.
        task.cancel();
    });
    EXPECT_EQ(failureOf(outcome), "Cancelled");
}

TEST_F(JSONFetchTaskTest, TheStatesRunFromCreatedToFinishedAndTheCompletionComesOnce) {
    server.route("/", ScriptedResponse::json(R"({"x":1})"));
    JSONFetchTask task(planFor(server.url("/")), false);
    EXPECT_EQ(task.state(), JSONFetchTask::State::created);
    std::vector<JSONFetchTask::State> states;
    // Connected before the start, so that the change to started is recorded as well.
    QObject::connect(&task, &JSONFetchTask::changed, &task, [&] { states.push_back(task.state()); });
    int completions = 0;
    task.start([&](const Outcome&) { ++completions; });
    EXPECT_TRUE(eventually([&] { return completions > 0; }));
    // Both calls come after the end. Neither may signal another state or bring a second
    // completion, so a finished task can't be used again.
    task.cancel();
    task.start([&](const Outcome&) { ++completions; });
    processEventsFor(50);  // time for a second completion to arrive
    EXPECT_EQ(completions, 1);
    // The receiving state appears once, however many pieces the body arrives in.
    const std::vector<JSONFetchTask::State> expected = {JSONFetchTask::State::started, JSONFetchTask::State::receiving,
                                                        JSONFetchTask::State::finished};
    EXPECT_EQ(states, expected);
}

TEST_F(JSONFetchTaskTest, AGoneContextStopsTheFetchAndHearsNothing) {
    ScriptedResponse silent;
    silent.neverAnswer = true;
    server.route("/silent", silent);
    bool completed = false;
    // Held by pointer so that the test can destroy it while the request is running.
    auto context = std::make_unique<QObject>();
    QPointer<JSONFetchTask> task = JSONFetchTask::run(planFor(server.url("/silent")), false, context.get(),
                                                      [&](const Outcome&) { completed = true; });
    EXPECT_TRUE(eventually([&] { return !server.requests().empty(); }));
    context.reset();
    // The task is gone as soon as the context is, with no turn of the event loop between. Code
    // that holds a plain pointer to it would be left with a dangling one.
    EXPECT_TRUE(task.isNull());
    EXPECT_TRUE(eventually([&] { return server.closedConnectionCount() > 0; }));
    EXPECT_EQ(server.closedConnectionCount(), 1);
    // The completion may use things that went away with the context, so it must not be called, not
    // even with Cancelled.
    EXPECT_FALSE(completed);
}

// --- Transport failures --------------------------------------------------

TEST_F(JSONFetchTaskTest, ARefusedConnectionSaysSo) {
    quint16 closedPort = 0;
    {
        // Takes a free port and gives it back at the end of the block, so that nobody listens
        // there when the fetch connects.
        LocalHTTPServer gone;
        closedPort = gone.port();
    }
    const auto outcome = fetch(planFor("http://127.0.0.1:" + QString::number(closedPort) + "/"));
    EXPECT_EQ(failureOf(outcome), "Couldn't connect to the server");
}

TEST_F(JSONFetchTaskTest, AnAnswerThatIsNotHTTPIsAFailure) {
    ScriptedResponse garbage;
    // Sent as it stands in place of an HTTP answer; there is no status line to read.
    garbage.raw = QByteArray("SSH-2.0-OpenSSH_9.2\r\n");
    server.route("/", garbage);
    const auto outcome = fetch(planFor(server.url("/")));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->isResponse());
    // Only checks that there is something to show, not how it is worded.
    EXPECT_FALSE(outcome->failureText().empty());
}

struct MessageCase {
    QNetworkReply::NetworkError error;
    // Separates a handshake that failed over the certificate from one that failed for another
    // reason, as Qt uses the same error code for both.
    bool certificate;
    std::string message;
};

TEST(JSONFetchTaskMessages, TransportErrorsBecomeSentencesForTheUser) {
    const std::vector<MessageCase> cases = {
        {QNetworkReply::TimeoutError, false, timedOutMessage},
        {QNetworkReply::HostNotFoundError, false, "The host couldn't be found"},
        {QNetworkReply::ConnectionRefusedError, false, "Couldn't connect to the server"},
        {QNetworkReply::NetworkSessionFailedError, false, "This computer is offline"},
        {QNetworkReply::TemporaryNetworkFailureError, false, "This computer is offline"},
        {QNetworkReply::SslHandshakeFailedError, true, untrustedMessage},
        {QNetworkReply::SslHandshakeFailedError, false, "Qt's own words"},
        {QNetworkReply::OperationCanceledError, false, "Cancelled"},
        {QNetworkReply::RemoteHostClosedError, false, "Qt's own words"},
        {QNetworkReply::UnknownNetworkError, false, "Qt's own words"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        // The last argument is the fallback. It comes back unchanged just for errors without a
        // sentence of their own, such as a handshake failure that isn't about the certificate.
        EXPECT_EQ(JSONFetchTask::message(c.error, c.certificate, QStringLiteral("Qt's own words")), c.message);
    }
}

// --- TLS -----------------------------------------------------------------

class JSONFetchTaskTLSTest : public ::testing::Test {
protected:
    // Created in SetUp and not as a plain member, because it needs TLS, which is checked first.
    std::unique_ptr<LocalHTTPServer> server;

    void SetUp() override {
        // Skipping in SetUp also skips the test body, so the tests can use server without checking
        // it for null.
        if (const auto reason = testing::tlsUnavailableReason())
            GTEST_SKIP() << "TLS tests skipped: " << reason->toStdString();
        server = std::make_unique<LocalHTTPServer>(LocalHTTPServer::Transport::tls);
        // TLS can be reported as available and still fail to serve the certificate, hence this
        // second check.
        if (!server->isListening())
            GTEST_SKIP() << "TLS tests skipped: the TLS backend could not serve a generated certificate";
        server->route("/", ScriptedResponse::json(R"({"secure":true})"));
    }
};

TEST_F(JSONFetchTaskTLSTest, ASelfSignedCertificateIsRefusedUnlessMinusKIsAllowed) {
    struct Case {
        const char* name;
        QString command;
        bool allowInsecure;
    };
    // Accepting the certificate takes two things: -k in the command and the permission passed to
    // the task. Each case lacks at least one of them.
    const std::vector<Case> refused = {
        {"a URL", server->url("/"), false},
        {"-k in the command, not allowed", "curl -k " + server->url("/"), false},
        {"allowed, but the command has no -k", "curl " + server->url("/"), true},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const HTTPFetchPlan plan = planFor(c.command);
        // Not started, just asked. Its allowInsecure() combines the plan and the argument, so it
        // is false in the last case although true was passed.
        JSONFetchTask probe(plan, c.allowInsecure);
        EXPECT_FALSE(probe.allowInsecure());
        EXPECT_EQ(failureOf(fetch(plan, c.allowInsecure)), untrustedMessage);
    }
    // Both conditions are met here, and the same server's certificate is accepted.
    const auto accepted = fetch(planFor("curl -k " + server->url("/")), true);
    ASSERT_TRUE(accepted && accepted->isResponse()) << failureOf(accepted);
    EXPECT_EQ(accepted->response().status, 200);
    EXPECT_EQ(accepted->response().body, R"({"secure":true})");
}

TEST_F(JSONFetchTaskTLSTest, AnUncheckedCertificateIsAcceptedOnlyForThePlansHost) {
    // An upper-case host and a port, to show below that neither letter case nor port counts in the
    // comparison.
    const HTTPFetchPlan plan = planFor("curl -k https://API.example.com:8443/v1");
    const JSONFetchTask allowed(plan, true);
    const JSONFetchTask notAllowed(plan, false);
    EXPECT_TRUE(allowed.acceptsUncheckedCertificate(QUrl("https://api.example.com:8443/other")));
    // No port here, and still accepted: the permission is for the host, not for host and port.
    EXPECT_TRUE(allowed.acceptsUncheckedCertificate(QUrl("https://Api.Example.Com/")));
    // Neither a parent domain nor a longer name that begins with the plan's host is a match; the
    // whole host name has to be the same.
    EXPECT_FALSE(allowed.acceptsUncheckedCertificate(QUrl("https://example.com/")));
    EXPECT_FALSE(allowed.acceptsUncheckedCertificate(QUrl("https://api.example.com.evil.test/")));
    EXPECT_FALSE(notAllowed.acceptsUncheckedCertificate(QUrl("https://api.example.com:8443/v1")));
}

TEST_F(JSONFetchTaskTLSTest, RedirectsFromHTTPSToPlainHTTPAreNotFollowed) {
    LocalHTTPServer plain;
    ASSERT_TRUE(plain.isListening());
    plain.route("/", ScriptedResponse::json("{}"));
    // The target is a real server that would answer, so a redirect followed by mistake would show
    // up in its connection count.
    server->route("/down", ScriptedResponse::redirect(302, plain.url("/").toUtf8()));
    server->route("/up", ScriptedResponse::redirect(302, "/"));
    // With -k allowed, the self-signed certificate can't end the fetch before the redirect
    // arrives.
    const auto down = fetch(planFor("curl -k -L " + server->url("/down")), true);
    ASSERT_TRUE(down && down->isResponse()) << failureOf(down);
    EXPECT_EQ(down->response().status, 302);
    // The plain server wasn't even connected to, so nothing of the request went out unencrypted.
    EXPECT_EQ(plain.connectionCount(), 0);

    // The counterpart: with the same options, a redirect that stays on https and on the same
    // server is followed.
    const auto same = fetch(planFor("curl -k -L " + server->url("/up")), true);
    ASSERT_TRUE(same && same->isResponse()) << failureOf(same);
    EXPECT_EQ(same->response().status, 200);
    EXPECT_EQ(same->response().url.text(), server->url("/").toStdString());
}

}  // namespace
}  // namespace tinkerdesk
