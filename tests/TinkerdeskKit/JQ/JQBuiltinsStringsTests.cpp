/*
 * Checks the string builtins with rows of filter, JSON input and expected text. The rows go
 * through expectCases, where several outputs share one string with " ; " between them and a
 * failure reads "error: " plus its message. The inputs are JSON inside C++ literals, so quotes and
 * backslashes are often escaped twice. The last test calls jq directly because it needs limits of
 * its own.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// A string passes through tostring unchanged, while tojson quotes it again. Numbers keep their
// spelling (1.0, 1.50) and objects keep their key order, so neither may be normalised on the way
// to text.
TEST(JQBuiltinsStrings, ToStringAndToJSON) {
    expectCases({
        {"tostring", "\"abc\"", "\"abc\""},
        {"tostring", "[1,\"a\"]", R"("[1,\"a\"]")"},
        {"tostring", "1.0", "\"1.0\""},
        {"tostring", "{\"a\":null}", R"("{\"a\":null}")"},
        {"tostring, tojson", "true", "\"true\" ; \"true\""},
        {"tojson", "\"a\\\"b\"", R"("\"a\\\"b\"")"},
        {"tojson", "[1.50,{\"b\":1,\"a\":2}]", R"("[1.50,{\"b\":1,\"a\":2}]")"},
        {"tojson | fromjson", "{\"a\":[1,\"x\"]}", R"({"a":[1,"x"]})"},
    });
}

// Blanks around the number are dropped, including a tab and a no-break space, but a line break is
// refused and shown as U+000A in the message. The spelling survives where it is valid JSON, as in
// 1.50 and 1e3; otherwise the value is rewritten, so +5, .5 and 007 become 5, 0.5 and 7. 1e400 is
// refused because it exceeds the range of a double.
TEST(JQBuiltinsStrings, ToNumber) {
    expectCases({
        {"tonumber", "\" 42 \"", "42"},
        {"tonumber", "\"\\t7\\u00a0\"", "7"},
        {"tonumber", "\"4\\n\"", "error: Cannot parse '4U+000A' as a number"},
        {"tonumber", "\"\\n4\"", "error: Cannot parse 'U+000A4' as a number"},
        {"tonumber", "\"\"", "error: Cannot parse '' as a number"},
        {"tonumber", "\"  \"", "error: Cannot parse '  ' as a number"},
        {"tonumber", "\"nan\"", "error: Cannot parse 'nan' as a number"},
        {"tonumber", "\"inf\"", "error: Cannot parse 'inf' as a number"},
        {"tonumber", "\"1e400\"", "error: Cannot parse '1e400' as a number"},
        {"tonumber", "\" 1x\"", "error: Cannot parse ' 1x' as a number"},
        {"tonumber", "\"0x10\"", "16"},
        {"tonumber", "\"1.50\"", "1.50"},
        {"tonumber", "\"1e3\"", "1e3"},
        {"tonumber", "\"-0\"", "-0"},
        {"tonumber", "\"+5\"", "5"},
        {"tonumber", "\".5\"", "0.5"},
        {"tonumber", "\"007\"", "7"},
        {"tonumber", "1.0", "1.0"},
        {"tonumber", "true", "error: boolean (true) cannot be parsed as a number"},
        {"tonumber", "[\"1\"]", "error: array ([\"1\"]) cannot be parsed as a number"},
        {"tonumber + 1", "\"41\"", "42"},
    });
}

TEST(JQBuiltinsStrings, FromJSON) {
    expectCases({
        {"fromjson", R"("[1,2")", "error: [1,2 (while parsing '[1,2') is not valid JSON"},
        {"fromjson", "5", "error: number (5) cannot be parsed as JSON, as it is not a string"},
        {"first(fromjson | .[])", R"("[1,2]")", "1"},
        {"fromjson", R"(" {\"a\": 1.50} ")", R"({"a":1.50})"},
        {"fromjson", R"("")", "error:  (while parsing '') is not valid JSON"},
        {"fromjson", R"("nan")", "error: nan (while parsing 'nan') is not valid JSON"},
        // The quoted part is cut after 40 characters; the whole text leads.
        {"fromjson", R"("[\"abcdefghijklmnopqrstuvwxyz0123456789ABCDEF")",
         "error: [\"abcdefghijklmnopqrstuvwxyz0123456789ABCDEF (while parsing "
         "'[\"abcdefghijklmnopqrstuvwxyz0123456789AB') is not valid JSON"},
        {"fromjson | .a", R"("{\"a\":1}")", "1"},
        {"try fromjson catch \"bad\"", R"("{")", "\"bad\""},
    });
}

// Only A to Z and a to z change. The characters @, [, ` and { sit directly beside those two ranges
// in ASCII, so a bound that is off by one would show up here.
TEST(JQBuiltinsStrings, LetterCase) {
    expectCases({
        {"ascii_upcase", "\"Stra\u00dfe\"", "\"STRA\u00dfE\""},
        {"ascii_downcase", "\"\u00c0BC-xyz 9\"", "\"\u00c0bc-xyz 9\""},
        {"ascii_upcase", "\"@[`{\"", "\"@[`{\""},
        {"ascii_downcase", "1", "error: number (1) cannot be case-converted, as it is not a string"},
        {"ascii_upcase", "null", "error: null (null) cannot be case-converted, as it is not a string"},
    });
}

// The two directions treat bad code points differently. implode always produces a character: -5
// becomes U+0000, the surrogate 55296 becomes U+FFFD and 1114112 is lowered to U+10FFFF. ascii
// also raises -3 to zero, but gives an empty string for a surrogate or a number above 1114111.
// Fractions are cut off, so 104.9 is read as 104, the letter h.
TEST(JQBuiltinsStrings, CodePoints) {
    expectCases({
        {"explode", "\"a\u00e9\"", "[97,233]"},
        {"explode", "\"\U0001F600\"", "[128512]"},
        {"explode", "\"\"", "[]"},
        {"explode", "1", "error: number (1) cannot be exploded, as it is not a string"},
        {"implode", "[97,-5,55296,1114112]", "\"a\\u0000\uFFFD\U0010FFFF\""},
        {"implode", "[104.9,105]", "\"hi\""},
        {"implode", "[]", "\"\""},
        {"implode", "[\"a\"]", "error: string (\"a\") can't be imploded, unicode codepoint needs to be numeric"},
        {"implode", "[65,null]", "error: null (null) can't be imploded, unicode codepoint needs to be numeric"},
        {"implode", "\"a\"", "error: string (\"a\") cannot be imploded, as it is not an array"},
        {"explode | implode", "\"x\u00e9\U0001F600\"", "\"x\u00e9\U0001F600\""},
        {"ascii", "65", "\"A\""},
        {"ascii", "65.9", "\"A\""},
        {"ascii", "-3", "\"\\u0000\""},
        {"ascii", "55296", "\"\""},
        {"ascii", "1114111", "\"\U0010FFFF\""},
        {"ascii", "1114112", "\"\""},
        {"ascii", "1e300", "\"\""},
        {"ascii", "\"a\"", "error: string (\"a\") is not a code point"},
    });
}

// Trimming removes line breaks and wide Unicode spaces as well, so it accepts more than tonumber
// does. Spaces between words stay.
TEST(JQBuiltinsStrings, Trimming) {
    expectCases({
        {"trim", "\" \u00a0x\\n\"", "\"x\""},
        {"ltrim", "\" \u00a0x\\n\"", "\"x\\n\""},
        {"rtrim", "\" \u00a0x\\n\"", "\" \u00a0x\""},
        {"trim", "\"\u2003a b\u3000\"", "\"a b\""},
        {"trim, ltrim, rtrim", "\"\"", "\"\" ; \"\" ; \"\""},
        {"trim", "\" \\t \"", "\"\""},
        {"trim", "1", "error: number (1) cannot be trimmed, as it is not a string"},
        {"ltrim", "[]", "error: array ([]) cannot be trimmed, as it is not a string"},
    });
}

// Matches are taken from the left and do not overlap: "aaa" split at "aa" uses the first two
// letters and leaves an empty piece and "a". The comma inside the argument is the jq operator, so
// two separators give two results, and an argument with no output gives none.
TEST(JQBuiltinsStrings, Split) {
    expectCases({
        {"split(\", \")", "\"a, b, \"", R"(["a","b",""])"},
        {"split(\"\")", "\"ab\"", R"(["a","b"])"},
        {"split(\"\")", "\"e\u0301x\"", "[\"e\u0301\",\"x\"]"},
        {"split(\"x\")", "\"\"", "[]"},
        {"split(\",\")", "\",a,,b,\"", R"(["","a","","b",""])"},
        {"split(\"aa\")", "\"aaa\"", R"(["","a"])"},
        {"split(\"-\")", "\"abc\"", R"(["abc"])"},
        {"[split(\",\", \";\")]", "\"a,b;c\"", R"([["a","b;c"],["a,b","c"]])"},
        {"split(1)", "\"a1b\"", "error: split input and separator must be strings"},
        {"split(\",\")", "1", "error: split input and separator must be strings"},
        {"[split(empty)]", "\"a\"", "[]"},
    });
}

// A null adds no text but keeps its separators, hence the two dashes in a-1--true. An object is
// joined by its values, and a repeated key holds its last value at its first place, giving z,y.
// The separator is checked before the input, so join(1) on 5 complains about the 1.
TEST(JQBuiltinsStrings, Join) {
    expectCases({
        {"join(\"-\")", R"(["a",1,null,true])", "\"a-1--true\""},
        {"join(\",\")", "[]", "\"\""},
        {"join(\",\")", "[null]", "\"\""},
        {"join(\",\")", "[1.50,false]", "\"1.50,false\""},
        {"join(\",\")", R"({"a":"x","b":"y","a":"z"})", "\"z,y\""},
        {"join(\",\")", "[[1]]", "error: Cannot join with array"},
        {"join(\",\")", "[\"a\",{}]", "error: Cannot join with object"},
        {"join(1)", "[\"a\"]", "error: number (1) cannot be used as a separator"},
        {"join(1)", "5", "error: number (1) cannot be used as a separator"},
        {"join(\",\")", "5", "error: Cannot iterate over number (5)"},
        {"[join(\",\", \"; \")]", R"(["a","b"])", R"(["a,b","a; b"])"},
    });
}

TEST(JQBuiltinsStrings, JoinStopsTheRunWhenItsTextGrowsTooLarge) {
    JQLimits limits = testLimits();
    limits.maxStringBytes = 5;
    // The limit is inclusive: ab-cd is exactly 5 bytes.
    EXPECT_EQ(jq("join(\"-\")", R"(["ab","cd"])", limits), "\"ab-cd\"");
    // Adding -e would make 7 bytes. The error is fatal, so the catch does not turn it into a
    // value.
    EXPECT_EQ(jq("try join(\"-\") catch \"caught\"", R"(["ab","cd","e"])", limits),
              "error: A string grew too large");
    EXPECT_EQ(jq("join(\"\")", R"(["abc","def"])", limits), "error: A string grew too large");
}

}  // namespace
}  // namespace tinkerdesk::test
