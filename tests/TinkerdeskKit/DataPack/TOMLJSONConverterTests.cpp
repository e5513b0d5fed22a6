/*
 * These tests drive the TOML and JSON conversion from end to end through convert, using one small
 * helper for each direction. Most of them compare the whole DataConversion, or single fields of
 * it, so the wording of summaries, details and errors is pinned along with the output. Failures
 * and cancellation are expected as an error inside the result, not as an exception. The last test
 * gives the written TOML to Python's tomllib and compares what it reads with the JSON that went
 * in; it is skipped where that module cannot be imported.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "tests/TinkerdeskKit/DataPack/PythonOracle.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::repeated;

DataConversion forward(std::string_view input, JSONIndent indent = JSONIndent::twoSpaces) {
    return TOMLJSONConverter::convert(input, DataDirection::forward, TOMLJSONOptions{indent});
}

DataConversion reverse(std::string_view input) { return TOMLJSONConverter::convert(input, DataDirection::reverse); }

TEST(TOMLJSONConverter, BlankInputGivesTheEmptyResult) {
    EXPECT_EQ(forward("  \n\t\n"), DataConversion::empty());
    EXPECT_EQ(reverse("  \n\t\n"), DataConversion::empty());
}

TEST(TOMLJSONConverter, ForwardSummarisesKeysAndTables) {
    const DataConversion one = forward("a = 1");
    EXPECT_EQ(one, DataConversion("{\n  \"a\": 1\n}", std::nullopt, "1 key \u00B7 0 tables", std::nullopt));
    EXPECT_EQ(forward("a = 1", JSONIndent::fourSpaces).output, "{\n    \"a\": 1\n}");
    EXPECT_EQ(forward("a = 1", JSONIndent::tab).output, "{\n\t\"a\": 1\n}");
    EXPECT_EQ(forward("[table]").summary, "0 keys \u00B7 1 table");
    // The keys are x, y and z. Each header line counts as a table, so [a] and the two [[b]] lines
    // make three, although b is a single array.
    EXPECT_EQ(forward("[a]\nx = 1\ny = 2\n[[b]]\n[[b]]\nz = 3").summary, "3 keys \u00B7 3 tables");
}

TEST(TOMLJSONConverter, ForwardRefusesJSONAndPassesReaderErrors) {
    for (const char* json : {"{\"a\": 1}", "  [1, 2]"}) {
        // The error is placed at 1:1 even for the second input, whose bracket comes after two
        // spaces.
        EXPECT_EQ(forward(json),
                  DataConversion::failure(SourceError{"This looks like JSON \u2014 switch to JSON \u2192 TOML", 1, 1}));
    }
    // The second line holds four characters, so the end of input is at column 5.
    EXPECT_EQ(forward("a = 1\nb = ").error, (SourceError{"Expected a value, found end of input", 2, 5}));
    CancellationToken token;
    token.cancel();
    // The token is cancelled before the call, and the 3000 comment lines give the reader enough
    // work to notice it.
    const DataConversion cancelled =
        TOMLJSONConverter::convert(repeated("a.x = 1\n", 1) + repeated("# c\n", 3000), DataDirection::forward, {}, &token);
    EXPECT_EQ(cancelled.error, (SourceError{"DataPackCancelled()", 1, 1}));
}

TEST(TOMLJSONConverter, ReverseSummarisesTablesAndDroppedNulls) {
    // Both the member a and the element inside b count as dropped, which makes two. The array
    // itself stays, now empty.
    EXPECT_EQ(reverse(R"({"a":null,"b":[null]})"),
              DataConversion("b = []\n", std::nullopt, "0 tables", "2 nulls dropped (TOML has no null)"));
    EXPECT_EQ(reverse(R"({"a":null,"t":{"x":1}})").detail, "1 null dropped (TOML has no null)");
    EXPECT_EQ(reverse(R"({"t":{"x":1},"u":{"y":2}})").summary, "2 tables");
    // Only the prefix is compared, so the JSON parser's own wording may change.
    EXPECT_EQ(reverse("a = 1").error->message.rfind("Invalid JSON: ", 0), 0u);
    EXPECT_EQ(reverse("[1]").error,
              (SourceError{"TOML documents are tables: the top level must be a JSON object", 1, 1}));
}

// JSON has no date type: the forward step turns dates into strings, and the reverse step cannot
// tell them from other strings, so it quotes them.
TEST(TOMLJSONConverter, DatesComeBackAsQuotedStrings) {
    const DataConversion json = forward("d = 1979-05-27T07:32:00Z\nt = 07:32:00");
    const DataConversion toml = reverse(json.output);
    EXPECT_EQ(toml.output, "d = \"1979-05-27T07:32:00Z\"\nt = \"07:32:00\"\n");
}

// python3's tomllib reads what the writer writes to the same values.
TEST(TOMLJSONConverter, TomllibReadsOurTOML) {
    if (!test::pythonHas("tomllib")) GTEST_SKIP() << "python3 with tomllib (3.11+) is not installed";
    const std::string documents[] = {
        R"({"title":"TOML \"example\"","owner":{"name":"Tom","dob":"1979-05-27T07:32:00Z"},)"
        R"("database":{"ports":[8000,8001,8002],"limits":[1.5,-2e-3,1E5],"enabled":true,"temp":-0.0},)"
        R"("servers":[{"ip":"10.0.0.1","dc":"eqdc10"},{"ip":"10.0.0.2","meta":{"k v":{"deep":"\u00e9\ud83d\ude00"}}}],)"
        R"("text":"line one\nline two\r\n\ttab \\ back","ctl":"\u0001\u007f","":"empty key","a.b":1,)"
        R"("mixed":[1,"two",[3,{"four":4}],{"five":[5]}],"big":9223372036854775807,"small":-9223372036854775808,)"
        R"("empty":{},"none":[],"long":[")" + std::string(100, 'x') + R"(","y"]})",
    };
    for (const std::string& document : documents) {
        const DataConversion written = reverse(document);
        // Stops here on a failed conversion, because comparing its output would only hide the real
        // message.
        ASSERT_FALSE(written.error) << written.error->message;
        EXPECT_EQ(test::pythonReads("toml", written.output, document), "same") << written.output;
    }
}

}  // namespace
}  // namespace tinkerdesk
