/*
 * Checks the regex builtins: matching, splitting, replacing, their messages and their limits.
 * Ordinary cases are rows for expectCases, while cases that need their own limits or a
 * cancellation token call jq directly and compare its text. Mistakes in a pattern, its flags or a
 * value's type can be caught by try, but reaching a time, memory or string limit, or being
 * cancelled, ends the run even inside try. The ~ delimiter in the raw strings is needed because jq
 * text such as "\(.d)" contains the )" that would close a plain one.
 */
#include <gtest/gtest.h>

#include <string>

#include "JQTestSupport.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::test {
namespace {

// Each output of the pattern or flags gives a result of its own, and null flags mean none: "A"
// with (null, "i") gives false, then true. The flags g, n, l and p are accepted even where they
// don't alter the answer. The doubled backslash in \\p is undone by the jq string, since a raw C++
// string leaves it alone.
TEST(JQBuiltinsRegex, Test) {
    expectCases({
        {R"~(test("B"; "i"))~", R"~("abc")~", "true"},
        {R"~(test("B"))~", R"~("abc")~", "false"},
        {R"~(test("B"; null))~", R"~("abc")~", "false"},
        {R"~([test("a", "z")])~", R"~("abc")~", "[true,false]"},
        {R"~([test("A"; null, "i")])~", R"~("abc")~", "[false,true]"},
        {R"~(test(""))~", R"~("")~", "true"},
        // ^ and $ hold only at the ends of the whole text; "s" lets . match a line break.
        {R"~(test("^b"), test("a.b"), test("a.b"; "s"))~", R"~("a\nb")~", "false ; false ; true"},
        {R"~(test("a b c"; "x"), test("a b c"))~", R"~("abc")~", "true ; false"},
        {R"~(test("a"; "gnlp"))~", R"~("a")~", "true"},
        {R"~(test("\\p{Lu}"))~", R"~("éÉ")~", "true"},
    });
}

// Separators at the edges leave empty strings, so "banana" split at a ends in "", and an empty
// text gives one empty piece. All matches separate without a g flag. Several patterns are applied
// one after another to the whole text: on "ban", "a" gives b and n, then "n" gives ba and "".
TEST(JQBuiltinsRegex, SplitAndSplits) {
    expectCases({
        {R"~([splits("[0-9]+")])~", R"~("a1b22c")~", R"~(["a","b","c"])~"},
        {R"~(split(","; null))~", R"~("a,b")~", R"~(["a","b"])~"},
        {R"~(split("x"; null))~", R"~("")~", R"~([""])~"},
        {R"~(split(", *"; null))~", R"~("a, b,c,")~", R"~(["a","b","c",""])~"},
        {R"~(split("A"; "i"))~", R"~("banana")~", R"~(["b","n","n",""])~"},
        {R"~([splits("x")])~", R"~("😀x😀")~", R"~(["😀","😀"])~"},
        {R"~([splits("a", "n")])~", R"~("ban")~", R"~(["b","n","ba",""])~"},
        {R"~([splits("b"; "i", null)])~", R"~("aBc")~", R"~(["a","c","aBc"])~"},
    });
}

// An empty pattern matches at every boundary, the end included, so "abc" takes four dashes. The
// replacement runs once a match is found, which is why error("boom") does nothing when "z" is
// absent. No output from the flags means no flags, but no output from the pattern means no result.
TEST(JQBuiltinsRegex, SubAndGsub) {
    expectCases({
        {R"~(sub("a"; "b"))~", R"~("aaa")~", R"~("baa")~"},
        {R"~(sub("a"; "b"; "g"), gsub("a"; "b"))~", R"~("aaa")~", R"~("bbb" ; "bbb")~"},
        {R"~(gsub("a"; "b"; "i"), sub("a"; "b"; "gi"))~", R"~("aAa")~", R"~("bbb" ; "bbb")~"},
        {R"~(sub("x"; "y"))~", R"~("abc")~", R"~("abc")~"},
        {R"~(gsub(""; "-"))~", R"~("abc")~", R"~("-a-b-c-")~"},
        {R"~(gsub("a"; "ä"))~", R"~("éaé")~", R"~("éäé")~"},
        {R"~(sub("(?<adj>\\w+) (?<noun>\\w+)"; "\(.noun), \(.adj)"))~", R"~("red apple")~", R"~("apple, red")~"},
        // The capture object: named groups only, null for one that took no part.
        {R"~(sub("(?<x>a)?(b)"; "\(.)"))~", R"~("b")~", R"~("{\"x\":null}")~"},
        {R"~(sub("a"; "\(.)"))~", R"~("a")~", R"~("{}")~"},
        {R"~(gsub("(?<d>[0-9])"; "<\(.d)>"))~", R"~("a1b2")~", R"~("a<1>b<2>")~"},
        // The replacement's first output takes the match's place; with none
        // the match is left out.
        {R"~(sub("a"; "x", "y"))~", R"~("a")~", R"~("x")~"},
        {R"~(sub("b"; empty))~", R"~("abc")~", R"~("ac")~"},
        {R"~(gsub("[0-9]"; if . == {} then empty else "?" end))~", R"~("a1b2c")~", R"~("abc")~"},
        // The pattern and the flags are the first outputs of their filters.
        {R"~(sub("a", "b"; "x"))~", R"~("ab")~", R"~("xb")~"},
        {R"~(sub("A"; "x"; "i", null))~", R"~("a")~", R"~("x")~"},
        {R"~(sub("a"; "x"; empty))~", R"~("a")~", R"~("x")~"},
        {R"~([sub(empty; "y")])~", R"~("x")~", "[]"},
        {R"~(sub("a"; error("boom")))~", R"~("a")~", "error: boom"},
        {R"~([sub("z"; error("boom"))])~", R"~("a")~", R"~(["a"])~"},
    });
}

// Inside a replacement the input is the capture object, so a bare . is reported as object ({}) and
// not as the text being searched. Numbers are not converted to text, neither as the input nor as
// the pattern, and both share one message. The last two rows show that these errors can be caught.
TEST(JQBuiltinsRegex, Messages) {
    expectCases({
        {R"~(gsub("b"; 1))~", R"~("abc")~", "error: number (1) cannot be added to a string"},
        {R"~(sub("b"; .))~", R"~("abc")~", "error: object ({}) cannot be added to a string"},
        {R"~(test("("))~", R"~("abc")~", "error: ( (at offset 0) is not a valid regex"},
        {R"~(split("[a"; null))~", R"~("abc")~", "error: [a (at offset 0) is not a valid regex"},
        {R"~(test("a"; "q"))~", R"~("abc")~", "error: q is not a valid modifier string"},
        {R"~(test("a"; "g i"))~", R"~("abc")~", "error: g i is not a valid modifier string"},
        {R"~(test("a"; 1))~", R"~("abc")~", "error: number (1) is not a string"},
        {R"~(test(1))~", R"~("abc")~", "error: number (1) cannot be matched, as it is not a string"},
        {R"~(test("1"))~", "123", "error: number (123) cannot be matched, as it is not a string"},
        {R"~(split("a"; null))~", "[1]", "error: array ([1]) cannot be matched, as it is not a string"},
        {R"~([splits("a")])~", "null", "error: null (null) cannot be matched, as it is not a string"},
        {R"~(sub("a"; "b"))~", "{}", "error: object ({}) cannot be matched, as it is not a string"},
        {R"~(gsub(1; "b"))~", R"~("a")~", "error: number (1) cannot be matched, as it is not a string"},
        {R"~(gsub("a"; "b"; true))~", R"~("a")~", "error: boolean (true) is not a string"},
        {R"~(try test("(") catch .)~", R"~("a")~", R"~("( (at offset 0) is not a valid regex")~"},
        {R"~([.[] | try sub("a"; "b") catch "no"])~", R"~(["a",1])~", R"~(["b","no"])~"},
    });
}

TEST(JQBuiltinsRegex, UnsupportedRegexBuiltinsAreUnknownNames) {
    for (const char* program : {R"~(match("a"))~", R"~(capture("a"))~", R"~(scan("a"))~"}) {
        try {
            // The name is looked up while compiling, so no input is needed to get the error.
            JQ::compile(program);
            // Reached only when compile accepts the program, which is a failure here.
            ADD_FAILURE() << program;
        } catch (const JQError& error) {
            // With a C string first, the second argument is a length, so this keeps the text
            // before the parenthesis: match("a") gives match.
            const std::string name(program, std::string(program).find('('));
            EXPECT_EQ(error.message, name + "/1 isn't a known function");
        }
    }
}

// In the first row 100,000 of the 100,001 commas separate, which gives 100,001 pieces, the last
// being the comma that was never looked at. In the second, the slice from 99999 shows the last
// replaced character next to the first one left alone.
TEST(JQBuiltinsRegex, MatchLimits) {
    // split and gsub look for at most 100,000 matches; the rest of the text
    // is left as it is.
    expectCases({
        {R"~(("," * 100001) | split(","; null) | length, .[-1])~", "null", R"~(100001 ; ",")~"},
        {R"~(("a" * 100001) | gsub("a"; "b") | .[99999:])~", "null", R"~("ba")~"},
        {R"~(("a" * 100001) | [splits("a")] | length)~", "null", "100001"},
    });
}

TEST(JQBuiltinsRegex, ReplacementsCountAgainstTheStringCap) {
    JQLimits limits = testLimits();
    // Three matches make 9 bytes, and "aaab" makes exactly 10, which is still allowed. Four
    // matches would make 12.
    limits.maxStringBytes = 10;
    EXPECT_EQ(jq(R"~(gsub("a"; "xxx"))~", R"~("aaa")~", limits), R"~("xxxxxxxxx")~");
    EXPECT_EQ(jq(R"~(gsub("a"; "xxx"))~", R"~("aaab")~", limits), R"~("xxxxxxxxxb")~");
    EXPECT_EQ(jq(R"~(gsub("a"; "xxx"))~", R"~("aaaa")~", limits), "error: A string grew too large");
    EXPECT_EQ(jq(R"~(try gsub("a"; "xxx") catch "caught")~", R"~("aaaa")~", limits), "error: A string grew too large");
}

TEST(JQBuiltinsRegex, CatastrophicPatternsStopAtTheRunsTimeLimit) {
    JQLimits limits = testLimits();
    limits.timeLimit = 0.2;
    const std::string timedOut = "error: The filter took longer than 0.2 s and was stopped";
    // The closing ! makes the $ patterns fail only after the run of a's has been divided up in a
    // huge number of ways. The third pattern does the same by looking for a b that isn't there.
    const std::string input = "\"" + std::string(40, 'a') + "!\"";
    // The clock has to be watched during the search itself, as one test call is a single step of
    // the filter.
    EXPECT_EQ(jq(R"~(test("^(a+)+$"))~", input, limits), timedOut);
    EXPECT_EQ(jq(R"~(try gsub("(a|aa)+$"; "") catch "caught")~", input, limits), timedOut);
    EXPECT_EQ(jq(R"~([splits("(a*)*b")])~", input, limits), timedOut);
}

TEST(JQBuiltinsRegex, AnEngineThatGivesUpEndsTheRun) {
    // The engine's backtracking memory runs out long before the time limit:
    // the matches found so far are not an answer.
    const std::string outOfMemory = "error: The match needs more memory than is allowed";
    // The repeated text is four million characters long and has no c, so the group runs to the end
    // and must then back out.
    EXPECT_EQ(jq(R"~(("ab" * 2000000) | test("^(?:a|b)*c"))~"), outOfMemory);
    EXPECT_EQ(jq(R"~(try (("ab" * 2000000) | gsub("(a|b)*$"; "")) catch "caught")~"), outOfMemory);
}

TEST(JQBuiltinsRegex, CancellationStopsMatching) {
    CancellationToken token;
    // Cancelled before the run starts, so the outcome doesn't depend on timing.
    token.cancel();
    // Far fewer than 256 evaluation steps: the search itself notices.
    EXPECT_EQ(jq(R"~(test("a"))~", R"~("a")~", testLimits(), &token), "error: Cancelled");
    EXPECT_EQ(jq(R"~(try sub("a"; "b") catch "caught")~", R"~("a")~", testLimits(), &token), "error: Cancelled");
}

}  // namespace
}  // namespace tinkerdesk::test
