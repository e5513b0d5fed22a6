/*
 * Runs short texts through the line filter and the duplicate-word remover and compares text,
 * counts and error with written-out results. Most filter rows go through two helpers: rule builds
 * the options, and filter calls LineFilter::apply without a cancellation token. The deadline and
 * cancellation tests call apply directly, since they need their own limit or token. The last test
 * takes the options to JSON and back and feeds in damaged copies.
 */
#include "TinkerdeskKit/TextPack/LineFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

// Leaves trim and caseSensitive at their defaults, which the JSON test below shows to be true and
// false. A test that needs another value changes the returned copy.
LineFilterOptions rule(LineFilterMatch match, std::string query, bool keep = true) {
    LineFilterOptions options;
    options.match = match;
    options.query = std::move(query);
    options.keep = keep;
    return options;
}

// The last argument is the time limit, which the deadline test lowers to 0.25 to force a timeout.
LineFilterResult filter(std::string_view text, const LineFilterOptions& options) {
    return LineFilter::apply(text, options, nullptr, 3);
}

TEST(LineFilter, KeepsAndDropsLines) {
    using M = LineFilterMatch;
    // The expected result lists the output text, the lines kept, the lines dropped and the error,
    // if there is one.
    struct Case {
        std::string text;
        LineFilterOptions options;
        LineFilterResult expected;
    };
    // Trimming affects the comparison and not the output: by default "  abc\t" equals "abc" and is
    // still returned with its spaces and tab. With trimming off, just the bare "abc" line matches.
    LineFilterOptions untrimmed = rule(M::equals, "abc");
    untrimmed.trim = false;
    // By default the query "ABC" finds "abcdef". With this flag it finds nothing, so both lines
    // count as dropped.
    LineFilterOptions sensitive = rule(M::startsWith, "ABC");
    sensitive.caseSensitive = true;
    // In this mode commas split the query into terms and one hit is enough: "food" and "bar" stay,
    // "baz" goes.
    LineFilterOptions anyOf = rule(M::contains, "foo, bar");
    anyOf.anyOf = true;
    // Terms lose their outer spaces, so " x" becomes "x" and also finds "ax". As a single query
    // the space counts, and just "a x" matches.
    LineFilterOptions anyOfSpace = rule(M::contains, " x");
    anyOfSpace.anyOf = true;
    // Nothing but blank terms is no condition at all: both lines are kept, as with an empty query.
    LineFilterOptions emptyTerms = rule(M::contains, ", ,");
    emptyTerms.anyOf = true;
    LineFilterOptions regexSensitive = rule(M::regex, "[A-Z]");
    regexSensitive.caseSensitive = true;
    // A final line break does not start another line, so "a\r\nb\r\nab\r\n" counts as three. The
    // output ends in a break when the input did and some line was kept. A pattern that does not
    // compile reports zero for both counts and sets the error.
    const std::vector<Case> cases = {
        {"a\r\nb\r\nab\r\n", rule(M::contains, "a"), {"a\r\nab\r\n", 2, 1, std::nullopt}},
        {"a\r\nb\r\nab\r\n", rule(M::contains, "a", false), {"b\r\n", 1, 2, std::nullopt}},
        {"a\nab\n", rule(M::contains, "a", false), {"", 0, 2, std::nullopt}},
        {"  abc\t\nabcd", rule(M::equals, "abc"), {"  abc\t", 1, 1, std::nullopt}},
        {"  abc\t\nabc", untrimmed, {"abc", 1, 1, std::nullopt}},
        {"a x\nax", rule(M::contains, " x"), {"a x", 1, 1, std::nullopt}},
        {"a x\nax", anyOfSpace, {"a x\nax", 2, 0, std::nullopt}},
        {"abcdef\nxyz", rule(M::startsWith, "ABC"), {"abcdef", 1, 1, std::nullopt}},
        {"abcdef\nxyz", sensitive, {"", 0, 2, std::nullopt}},
        {"x.txt\ny.md\n", rule(M::endsWith, ".MD"), {"y.md\n", 1, 1, std::nullopt}},
        {"food\nbar\nbaz", anyOf, {"food\nbar", 2, 1, std::nullopt}},
        {"a\n\n \t\nb", rule(M::empty, "", false), {"a\nb", 2, 2, std::nullopt}},
        {"12\nx1\n345", rule(M::regex, "^\\d+$"), {"12\n345", 2, 1, std::nullopt}},
        {"abc\nABC\n1", rule(M::regex, "[A-Z]"), {"abc\nABC", 2, 1, std::nullopt}},
        {"abc\nABC\n1", regexSensitive, {"ABC", 1, 2, std::nullopt}},
        {"x", rule(M::regex, "a("), {"", 0, 0, "Invalid regular expression"}},
        {"caf\u00E9\nb", rule(M::contains, "cafe\u0301"), {"caf\u00E9", 1, 1, std::nullopt}},
        {"a\tb\nab", rule(M::contains, "\\t"), {"a\tb", 1, 1, std::nullopt}},
        {"a\nb", rule(M::contains, ""), {"a\nb", 2, 0, std::nullopt}},
        {"a\nb", emptyTerms, {"a\nb", 2, 0, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(filter(c.text, c.options), c.expected) << c.text << " / " << c.options.query;
    // Walks the table of match kinds, so a kind added there is covered too. Empty text has no
    // lines, and even the kind that looks for empty lines must count none.
    for (const auto& row : lineFilterMatchTable) EXPECT_EQ(filter("", rule(row.value, "a")), LineFilterResult::empty());
}

TEST(LineFilter, RegexDeadlineCoversTheWholeRun) {
    // The closing "!" makes "(a+)+$" fail, and a backtracking engine then tries the many ways to
    // split forty letters between the two plus signs.
    const std::string line = std::string(40, 'a') + "!";
    const LineFilterResult result =
        LineFilter::apply(line + "\n" + line, rule(LineFilterMatch::regex, "(a+)+$"), nullptr, 0.25);
    // A timeout discards the work done so far: no partial text and no counts, just the error.
    EXPECT_EQ(result, (LineFilterResult{"", 0, 0, "Pattern timed out (catastrophic backtracking?)"}));
}

TEST(LineFilter, CancelledRunGivesAnEmptyResult) {
    CancellationToken token;
    // The token is cancelled before apply starts. Each line contains "l", so a run that ignored
    // the token would return the whole text. The plain and the regex match are both tried.
    token.cancel();
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line\n";
    EXPECT_EQ(LineFilter::apply(text, rule(LineFilterMatch::contains, "l"), &token, 3), LineFilterResult::empty());
    EXPECT_EQ(LineFilter::apply(text, rule(LineFilterMatch::regex, "l"), &token, 3), LineFilterResult::empty());
}

TEST(LineFilter, RemoveDuplicateWords) {
    using S = DuplicateWordScope;
    struct Case {
        std::string text;
        S scope;
        bool caseSensitive;
        std::string output;
        std::int64_t removed;
    };
    // Words are compared without their punctuation, so "hello," and "hello!" are equal and the
    // first spelling stays. A lone "-" is no word and does not break a run of repeats. Line breaks
    // and a line's leading spaces survive even when its words all go: in the last row one "a" and
    // both "b"s of the third line are removed, which leaves "  \r\n" there.
    const std::vector<Case> cases = {
        {"the the cat", S::consecutive, false, "the cat", 1},
        {"the cat the", S::consecutive, false, "the cat the", 0},
        {"the cat the", S::all, false, "the cat", 1},
        {"The the THE", S::consecutive, false, "The", 2},
        {"The the THE", S::consecutive, true, "The the THE", 0},
        {"hello, hello!", S::consecutive, false, "hello,", 1},
        {"hello, hello!", S::all, false, "hello,", 1},
        {"hello, hello!", S::perLine, false, "hello,", 1},
        {"a - a", S::consecutive, false, "a -", 1},
        {"x y\nx y", S::perLine, false, "x y\nx y", 0},
        {"x y\nx y", S::all, false, "x y\n", 2},
        {"x y\nx y", S::consecutive, false, "x y\nx y", 0},
        {"  a a  ", S::consecutive, false, "  a", 1},
        {"a a b\r\n\r\n  b b\r\n", S::all, false, "a b\r\n\r\n  \r\n", 3},
    };
    for (const Case& c : cases) {
        const DuplicateWordsResult result = LineFilter::removeDuplicateWords(c.text, c.scope, c.caseSensitive);
        EXPECT_EQ(result.output, c.output) << c.text << " / " << rawValue(c.scope);
        EXPECT_EQ(result.removed, c.removed) << c.text << " / " << rawValue(c.scope);
    }
}

TEST(LineFilterOptions, JSONNeedsEveryKey) {
    LineFilterOptions options = rule(LineFilterMatch::regex, "^a", false);
    options.anyOf = true;
    const JSONValue json = options.toJSON();
    EXPECT_EQ(JSONTool::serialize(json, false),
              R"({"keep":false,"match":"Matching Regex","query":"^a","caseSensitive":false,"anyOf":true,"trim":true})");
    EXPECT_EQ(LineFilterOptions::fromJSON(json), options);
    JSONValue missing = json;
    // Removes the last key, "trim". Reading must fail rather than fall back on the default.
    missing.mutableMembers().pop_back();
    EXPECT_EQ(LineFilterOptions::fromJSON(missing), std::nullopt);
    JSONValue badMatch = json;
    // Member 1 is "match". Its value must be the full stored name, "Matching Regex", so a
    // shortened one is refused.
    badMatch.mutableMembers()[1].value = JSONValue::string("Regex");
    EXPECT_EQ(LineFilterOptions::fromJSON(badMatch), std::nullopt);
    EXPECT_EQ(duplicateWordScopeFromRawValue("Every Repeat"), DuplicateWordScope::all);
}

}  // namespace
}  // namespace tinkerdesk
