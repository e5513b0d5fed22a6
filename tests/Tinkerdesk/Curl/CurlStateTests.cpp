/*
 * Checks the curl converter beneath its screen: CurlState, which holds the command and the target,
 * and CurlText, which words the results. Conversions go through computed(), which calls the static
 * CurlState::compute directly, so no screen or event loop takes part. One run gives two results,
 * the outcome (code or an error message) and the parsed request, which is absent when there is
 * nothing to send. The CurlText cases parse their commands with request() instead.
 */
#include "Tinkerdesk/Curl/CurlState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/Curl/CurlText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<CurlState>, "the curl state is a live tool");

namespace Text = CurlText;

CurlOutput computed(const QString& command, CurlTarget target = CurlTarget::swift) {
    return CurlState::compute({command, target});
}

TEST(CurlState, StartsWithASampleThatConverts) {
    CurlState state;
    EXPECT_EQ(state.input(), CurlState::sampleCommand);
    EXPECT_EQ(state.target(), CurlTarget::swift);
    // Construction converts nothing: the output stays empty until something runs compute, although
    // input and target are already set.
    EXPECT_EQ(state.output(), CurlOutput::empty());

    const CurlOutput first = computed(state.input());
    ASSERT_TRUE(first.request) << "the first run fills both the code and the request";
    EXPECT_FALSE(first.outcome.output.empty());
    EXPECT_FALSE(first.outcome.error);
    EXPECT_EQ(first.request->method, "POST");
    EXPECT_TRUE(first.request->url.starts_with("https://"));
    EXPECT_EQ(first.request->header("content-type"), "application/json");
    const auto authorization = first.request->header("Authorization");
    ASSERT_TRUE(authorization);
    EXPECT_TRUE(authorization->starts_with("Bearer ")) << *authorization;
    ASSERT_TRUE(first.request->body);
    EXPECT_NE(first.request->body->find("\"admin\": true"), std::string::npos) << *first.request->body;
    EXPECT_TRUE(first.request->ignored.empty());
}

TEST(CurlState, ComputesTheCodeOfTheTargetAndTheRequest) {
    const QString command = QStringLiteral("curl -H 'Accept: text/plain' https://h/x");
    for (const CurlTarget target : allCurlTargets) {
        const CurlOutput output = computed(command, target);
        EXPECT_EQ(output.outcome, CurlTool::run(LiveUTF8::utf8(command), target)) << rawValue(target);
        ASSERT_TRUE(output.request);
        EXPECT_EQ(*output.request, *CurlTool::parse("curl -H 'Accept: text/plain' https://h/x"));
    }
    // The loop compares with CurlTool::run itself, so it would also pass if run gave the same code
    // for two targets. This line rules that out for Swift and Python.
    EXPECT_NE(computed(command, CurlTarget::swift).outcome, computed(command, CurlTarget::python).outcome);
}

TEST(CurlState, FailuresGiveAMessageAndNoRequest) {
    const struct {
        QString command;
        std::optional<std::string> error;
    } cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("  \n\t"), std::nullopt},
        {QStringLiteral("wget https://h"), "The command must start with curl"},
        {QStringLiteral("$ curl https://h"), "The command must start with curl"},
        {QStringLiteral("curl -s"), "No URL found in the command"},
        {QStringLiteral("curl 'https://h"), "Unterminated single quote"},
        {QStringLiteral("curl https://h -H"), "Missing value for -H"},
    };
    // Empty and blank input are no error: output, error and request are all absent. The other rows
    // pair a message with no output and no request. A leading shell prompt is not stripped, so "$
    // curl" fails just as wget does.
    for (const auto& c : cases) {
        const CurlOutput output = computed(c.command);
        EXPECT_EQ(output.outcome.error, c.error) << c.command.toStdString();
        EXPECT_TRUE(output.outcome.output.empty()) << c.command.toStdString();
        EXPECT_FALSE(output.request) << c.command.toStdString();
    }
}

TEST(CurlState, TheSizeLimitComesBeforeReading) {
    QString command = QStringLiteral("curl https://h -d ");
    // The prefix is 18 characters, so 1,999,983 letters are added to reach 2,000,001. The text is
    // ASCII, which makes its QString length equal to its UTF-8 size.
    command += QString(2'000'001 - command.size(), QLatin1Char('a'));
    ASSERT_EQ(LiveUTF8::utf8Size(command), 2'000'001u);
    const CurlOutput over = computed(command);
    // The live tools' one message, whatever its wording of the size.
    EXPECT_EQ(over.outcome.error, ToolLimits::tooLargeMessage(LiveUTF8::utf8(command), 2'000'000));
    // The comparison above would also hold if both sides were empty, so the message is required
    // here before it is dereferenced.
    ASSERT_TRUE(over.outcome.error);
    EXPECT_TRUE(over.outcome.error->starts_with("Input is ")) << *over.outcome.error;
    EXPECT_FALSE(over.request);
    // One letter less gives 2,000,000 bytes: the limit itself is accepted and the first byte past
    // it is refused.
    command.chop(1);
    const CurlOutput at = computed(command);
    EXPECT_FALSE(at.outcome.error) << "exactly the limit converts";
    EXPECT_TRUE(at.request);
}

TEST(CurlState, AFileReferenceIsNotedAndNeverRead) {
    // The file exists nowhere; reading it would fail or hang, noting it does neither.
    const CurlOutput output = computed(QStringLiteral("curl -d @/nonexistent/payload.json https://h"));
    ASSERT_TRUE(output.request);
    // The body is present but empty. An empty optional does not equal a value, so a missing body
    // would fail here too.
    EXPECT_EQ(output.request->body, "");
    EXPECT_EQ(output.request->ignored,
              std::vector<std::string>{"-d @/nonexistent/payload.json (file contents not read)"});
    EXPECT_FALSE(output.outcome.error);
}

TEST(CurlState, AnOptionsValueIsNoAddress) {
    // The option takes a value, so the parser has to consume the 3 with it even though the option
    // is not translated. Otherwise 3 would be the first bare word and pass for the address.
    const CurlOutput output = computed(QStringLiteral("curl --max-redirs 3 https://h"));
    ASSERT_TRUE(output.request);
    EXPECT_EQ(output.request->url, "https://h");
    EXPECT_NE(output.outcome.output.find("https://h"), std::string::npos);
    EXPECT_EQ(output.outcome.output.find("http://3"), std::string::npos);
    EXPECT_EQ(Text::summaryCounts(*output.request), QStringLiteral("0 headers"));
    EXPECT_EQ(Text::notesHelp(*output.request), QStringLiteral("Not translated: --max-redirs 3"));
}

TEST(CurlState, TheTargetIsAnInputAndSettersAnnounceOnlyChanges) {
    CurlState state;
    int changes = 0;
    QObject::connect(&state, &CurlState::changed, [&] { ++changes; });
    const CurlState::Inputs before = state.inputs();
    // Both setters get the value the state already holds, so the signal must not fire; the count
    // stays 0 until the target really becomes Python.
    state.setTarget(CurlTarget::swift);
    state.setInput(CurlState::sampleCommand);
    EXPECT_EQ(changes, 0);
    state.setTarget(CurlTarget::python);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(state.inputs(), before);
    EXPECT_EQ(state.inputs().input, before.input) << "switching the target keeps the command";
    EXPECT_EQ(state.inputSize(), static_cast<std::size_t>(LiveUTF8::utf8Size(CurlState::sampleCommand)));
}

TEST(CurlText, TargetsTitlesAndColouring) {
    const struct {
        CurlTarget target;
        QString title;
        SyntaxLanguage language;
    } cases[] = {
        {CurlTarget::swift, QStringLiteral("Swift URLSession"), SyntaxLanguage::swift},
        {CurlTarget::fetch, QStringLiteral("JavaScript fetch"), SyntaxLanguage::javascript},
        {CurlTarget::python, QStringLiteral("Python requests"), SyntaxLanguage::python},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::targetTitle(c.target), c.title);
        EXPECT_EQ(Text::outputLanguage(c.target), c.language);
    }
    EXPECT_EQ(Text::runHelp, QStringLiteral("Send this request and show the response (Ctrl+Return)"));
}

// Parses a command that is expected to be valid. A failure is recorded with EXPECT and a default
// request is returned, because ASSERT returns without a value and does not compile in a function
// that returns one.
CurlRequest request(const char* command) {
    auto parsed = CurlTool::parse(command);
    EXPECT_TRUE(parsed) << command;
    return parsed ? *parsed : CurlRequest{};
}

TEST(CurlText, SummaryCounts) {
    const struct {
        const char* command;
        QString counts;
    } cases[] = {
        {"curl https://h", QStringLiteral("0 headers")},
        {"curl -H 'A: 1' https://h", QStringLiteral("1 header")},
        {"curl -H 'Content-Type: x' -H 'B: 2' --data-raw '' https://h", QStringLiteral("2 headers \u00B7 body 0 bytes")},
        {"curl -H 'Content-Type: x' -d a https://h", QStringLiteral("1 header \u00B7 body 1 byte")},
        {"curl -H 'Content-Type: x' --data-raw '" "\u00E9\u00E9" "' https://h", QStringLiteral("1 header \u00B7 body 4 bytes")},
        {"curl -F n=1 https://h", QStringLiteral("0 headers \u00B7 1 form fields")},
        {"curl -F n=1 -F file=@a.png https://h", QStringLiteral("0 headers \u00B7 2 form fields")},
        // -d gives a body and its Content-Type header.
        {"curl -d a=1 https://h", QStringLiteral("1 header \u00B7 body 3 bytes")},
        {"curl -G -d a=1 https://h", QStringLiteral("0 headers")},
    };
    // An empty body still counts, as "body 0 bytes", while no body leaves that part out. An
    // explicit Content-Type takes the place of the one -d adds, so there is one header and not
    // two. Sizes are UTF-8 bytes: two é at 2 bytes each give 4. With -G the data is no body, so
    // its header goes as well.
    for (const auto& c : cases) EXPECT_EQ(Text::summaryCounts(request(c.command)), c.counts) << c.command;

    CurlRequest large = request("curl https://h");
    // The body is set after parsing, so no Content-Type was added and the header count stays 0.
    large.body = std::string(1'500, 'x');
    EXPECT_EQ(Text::summaryCounts(large), QStringLiteral("0 headers \u00B7 body 2 KB")) << "the file-count style";
}

TEST(CurlText, NotesListTheLeftOutOptionsInCommandOrder) {
    EXPECT_TRUE(Text::notesHelp(request("curl -sSL -k https://h")).isEmpty());
    // -v is dropped without a note, like -sSL and -k above, while -o and --max-time are listed
    // with their values. The unknown --frobnicate is listed alone: it does not swallow the address
    // after it, or parsing would find no URL.
    EXPECT_EQ(Text::notesHelp(request("curl -v -o out.json --max-time 5 --frobnicate https://h")),
              QStringLiteral("Not translated: -o out.json, --max-time 5, --frobnicate"));
    EXPECT_EQ(Text::summaryAccessibilityLabel(request("curl -o x -H 'A: 1' https://h")),
              QStringLiteral("GET https://h, 1 header, Not translated: -o x"));
}

}  // namespace
}  // namespace tinkerdesk
