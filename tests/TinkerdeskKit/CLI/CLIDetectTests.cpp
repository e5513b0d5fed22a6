/*
 * Checks the detect command from number formatting up to the whole command. Confidences are
 * formatted in one way for text and in another for JSON, detectOutput() builds the full result
 * from a list of detections, and detectCommand() reads the input, calls a ranker and prints what
 * it returns. Input, clock and ranker are passed in, so the command runs here without a real stdin
 * or real detection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"

namespace tinkerdesk {
namespace {

using namespace TinkerdeskCLI;

// Text keeps two decimals, while JSON drops trailing zeros: 0.996 becomes "1.00" and "1". 0.125 is
// exact in binary and so a true tie, which is why the two rules part there.
TEST(CLIDetectTests, Confidences) {
    const std::vector<std::tuple<double, std::string, std::string>> cases = {
        {0.976, "0.98", "0.98"}, {1, "1.00", "1"}, {0.5, "0.50", "0.5"}, {0, "0.00", "0"},
        {0.125, "0.12", "0.13"},  // the text rounds the stored binary value; JSON rounds halves away from zero
        {0.9, "0.90", "0.9"},     {0.994, "0.99", "0.99"}, {0.996, "1.00", "1"},
    };
    for (const auto& [confidence, text, json] : cases) {
        EXPECT_EQ(confidenceText(confidence), text) << confidence;
        EXPECT_EQ(confidenceJSON(confidence), json) << confidence;
    }
}

// Both detections have the kind "json" and differ in their tool. The text form leaves the tool
// out, and the JSON form lists it. JSON keys are in alphabetical order, and quotes in a reason are
// escaped while slashes are not.
TEST(CLIDetectTests, Output) {
    const std::vector<Detection> detections = {
        Detection(DetectionKind::json, Tool::json, 0.976, "Starts with { and parses as JSON", "{}"),
        Detection(DetectionKind::json, Tool::jsonPath, 1, "a/b \"quoted\"", "{}"),
    };
    EXPECT_EQ(detectOutput(detections, false),
              (CLIOutput{"json 0.98 Starts with { and parses as JSON\njson 1.00 a/b \"quoted\"\n", "", 0}));
    EXPECT_EQ(detectOutput(detections, true),
              (CLIOutput{"[\n"
                         "  {\n"
                         "    \"confidence\" : 0.98,\n"
                         "    \"kind\" : \"json\",\n"
                         "    \"reason\" : \"Starts with { and parses as JSON\",\n"
                         "    \"tool\" : \"json\"\n"
                         "  },\n"
                         "  {\n"
                         "    \"confidence\" : 1,\n"
                         "    \"kind\" : \"json\",\n"
                         "    \"reason\" : \"a/b \\\"quoted\\\"\",\n"
                         "    \"tool\" : \"jsonPath\"\n"
                         "  }\n"
                         "]\n",
                         "", 0}));
    // Finding nothing is a failure with a message in text mode. In JSON mode it succeeds and still
    // prints an array, so a script can parse the output either way.
    EXPECT_EQ(detectOutput({}, false), (CLIOutput{"", "tinkerdesk: nothing recognised\n", 1}));
    EXPECT_EQ(detectOutput({}, true).exitCode, 0);
    EXPECT_EQ(detectOutput({}, true).stdoutText.front(), '[');
}

TEST(CLIDetectTests, CommandHandsTheInputToTheRanker) {
    CLIEnvironment environment;
    environment.readStdin = [] { return std::optional<std::string>("{}\n"); };
    environment.now = std::chrono::system_clock::time_point(std::chrono::seconds(5));
    std::string seen;
    std::int64_t limit = 0;
    // Records its arguments for the checks below. If the command never called it, the text would
    // stay empty and the limit 0, and both checks would fail.
    const DetectionRanker rank = [&](std::string_view text, std::chrono::system_clock::time_point now,
                                     std::int64_t most) {
        seen = std::string(text);
        limit = most;
        EXPECT_EQ(now, environment.now);
        return std::vector<Detection>{Detection(DetectionKind::json, Tool::json, 0.9, "JSON", "{}")};
    };
    const std::vector<std::string> arguments = {"detect", "--json"};
    // The cursor starts at 1, past the command name.
    ArgumentCursor cursor{arguments, 1};
    EXPECT_EQ(detectCommand(cursor, environment, rank).exitCode, 0);
    // The line feed that ended the piped input is gone before ranking. The limit of 5 below comes
    // from the command and has nothing to do with the clock value of 5 seconds.
    EXPECT_EQ(seen, "{}");
    EXPECT_EQ(limit, 5);
    const std::vector<std::string> bad = {"detect", "--jsn"};
    ArgumentCursor badCursor{bad, 1};
    // A misspelt option is refused by name with exit code 64 and nothing on standard output.
    EXPECT_EQ(detectCommand(badCursor, environment, rank),
              (CLIOutput{"", "tinkerdesk: unknown option \u201C--jsn\u201D\n", 64}));
}

}  // namespace
}  // namespace tinkerdesk
