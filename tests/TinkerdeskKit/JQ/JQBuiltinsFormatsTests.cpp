#include <gtest/gtest.h>

#include <string>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQContext.h"

namespace tinkerdesk::test {
namespace {

// Results are printed as compact JSON, so a formatted text shows up quoted,
// with its quotes and backslashes escaped once more.

TEST(JQBuiltinsFormats, TextJSONAndHTML) {
    expectCases({
        {"@text", R"~("x")~", R"~("x")~"},
        {"@json", R"~("x")~", R"~("\"x\"")~"},
        {"@text, @json", "1.50", R"~("1.50" ; "1.50")~"},
        {"@text", R"~({"a":[1,null]})~", R"~("{\"a\":[1,null]}")~"},
        {"@html", R"~("<a href='x'>")~", R"~("&lt;a href=&#39;x&#39;&gt;")~"},
        {"@html", R"~([1,"x"])~", R"~("[1,&quot;x&quot;]")~"},
        {"@html", R"~("Tom & Jerry, café")~", R"~("Tom &amp; Jerry, café")~"},
    });
}

TEST(JQBuiltinsFormats, URI) {
    expectCases({
        {"@uri", R"~("ü a")~", R"~("%C3%BC%20a")~"},
        {"@uri", R"~("-_.~")~", R"~("-_.~")~"},
        {"@uri", R"~("a/b?c=d&e")~", R"~("a%2Fb%3Fc%3Dd%26e")~"},
        {"@uri", "[1]", R"~("%5B1%5D")~"},
    });
}

TEST(JQBuiltinsFormats, CSVAndTSV) {
    expectCases({
        {"[@csv, @tsv, @sh]", "[]", R"~(["","",""])~"},
        {"@csv", R"~([1.50, "a\"b", null, true])~", R"~("1.50,\"a\"\"b\",,true")~"},
        {"@tsv", R"~([1.50, "a\"b", null, false])~", R"~("1.50\ta\"b\t\tfalse")~"},
        {"@tsv", R"~(["a\tb\\c"])~", R"~("a\\tb\\\\c")~"},
        {"@tsv", R"~(["l1\nl2\r"])~", R"~("l1\\nl2\\r")~"},
        {"@csv", R"~({"a":1})~", R"~(error: object ({"a":1}) cannot be csv-formatted, only an array can be)~"},
        {"@tsv", R"~("x")~", R"~(error: string ("x") cannot be tsv-formatted, only an array can be)~"},
        {"@csv", "[1,[2]]", "error: array ([2]) is not valid in a csv row"},
        {"@tsv", "[{}]", "error: object ({}) is not valid in a tsv row"},
    });
}

TEST(JQBuiltinsFormats, Shell) {
    expectCases({
        {"@sh", R"~("'")~", R"~("''\\'''")~"},
        {"@sh", R"~([1, "it's", null])~", R"~("1 'it'\\''s' null")~"},
        {"@sh", R"~("a b")~", R"~("'a b'")~"},
        {"@sh", "false", R"~("false")~"},
        {"@sh", "[[1]]", "error: array ([1]) can not be escaped for shell"},
        {"@sh", R"~({"a":1})~", R"~(error: object ({"a":1}) can not be escaped for shell)~"},
    });
}

TEST(JQBuiltinsFormats, Base64) {
    expectCases({
        {"@base64", R"~("hi")~", R"~("aGk=")~"},
        {"@base64", "[1]", R"~("WzFd")~"},
        {"@base64", R"~("")~", R"~("")~"},
        {"@base64d", R"~("aGk")~", R"~("hi")~"},
        {"@base64d", R"~("aG k=\n")~", R"~("hi")~"},
        {"@base64d", R"~("Pz8-")~", R"~("??>")~"},
        // The byte 0xFF is not UTF-8 and reads as U+FFFD.
        {"@base64d", R"~("/w==")~", R"~("�")~"},
        {"@base64d", R"~("*")~", R"~(error: string ("*") is not valid base64 data)~"},
        {"@base64 | @base64d", R"~("ünïcödé")~", R"~("ünïcödé")~"},
    });
}

TEST(JQBuiltinsFormats, FormattedStringsFormatOnlyTheInterpolations) {
    expectCases({
        {R"~(@html "<p>\(.x)</p>")~", R"~({"x":"a<b"})~", R"~("<p>a&lt;b</p>")~"},
        {R"~(@sh "rm \(.file)")~", R"~({"file":"it's"})~", R"~("rm 'it'\\''s'")~"},
        {R"~(@csv "row: \(.)")~", R"~([1,"a"])~", R"~("row: 1,\"a\"")~"},
        {R"~(@json "v=\(.)")~", R"~("x")~", R"~("v=\"x\"")~"},
        {R"~(@uri "q=\(.[])")~", R"~(["a b","c"])~", R"~("q=a%20b" ; "q=c")~"},
    });
}

TEST(JQBuiltinsFormats, FailuresAreCatchable) {
    expectCases({
        {"try @csv catch .", "1", R"~("number (1) cannot be csv-formatted, only an array can be")~"},
        {R"~(try @sh "x \(.)" catch .)~", "[[1]]", R"~("array ([1]) can not be escaped for shell")~"},
        {"[.[] | try @base64d catch \"bad\"]", R"~(["aGk=","%"])~", R"~(["hi","bad"])~"},
    });
}

TEST(JQBuiltinsFormats, UnknownFormatNames) {
    // The parser refuses unknown names; applyFormat itself also refuses them.
    EXPECT_EQ(jq("@base32", R"~("x")~"), "error: Unknown format @base32 (at position 1)");
    JQContext context(testLimits(), nullptr);
    std::string out;
    const JQStatus status = JQ::applyFormat("Text", JSONValue::string("x"), context, out);
    ASSERT_TRUE(status.isThrown());
    EXPECT_EQ(JQ::thrownMessage(context.thrownValue), "Text is not a valid format");
}

}  // namespace
}  // namespace tinkerdesk::test
