/*
 * Checks FindReplace by running lists of rules over short texts and comparing the output, the
 * count and error kept for each rule, and the highlight ranges in the final text. Rules run in
 * order, each on the output of the one before, so earlier highlights have to move along with later
 * edits. The helpers literal and regex build enabled rules, and run applies them without a
 * cancellation token. The remaining tests cover limits on time and highlights, parsing rules from
 * text, their JSON form, and the escaping that turns plain text into a pattern.
 */
#include "TinkerdeskKit/TextPack/FindReplace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Regex.h"

namespace tinkerdesk {
namespace {

using Ranges = std::vector<RegexTool::RegexRange>;

// The parameters are not in the order of the rule's fields, which are id, find, replace, isRegex,
// caseSensitive, wholeWord, enabled and preserveCase. Several neighbouring fields are bools, so a
// swap would compile unnoticed. Each call draws a new random id.
FindReplaceRule literal(std::string find, std::string replace, bool preserve = false, bool wholeWord = false,
                        bool caseSensitive = false) {
    return FindReplaceRule{UUID::random(), std::move(find), std::move(replace), false, caseSensitive, wholeWord, true,
                           preserve};
}

FindReplaceRule regex(std::string find, std::string replace) {
    return FindReplaceRule{UUID::random(), std::move(find), std::move(replace), true, false, false, true, false};
}

FindReplaceResult run(std::string_view text, const std::vector<FindReplaceRule>& rules, double seconds = 5) {
    return FindReplace::apply(text, rules, nullptr, seconds);
}

// A disabled rule and one with an empty find text change nothing, but they still take a place in
// counts and errors, so both lists can be indexed by the rule's position.
TEST(FindReplace, NothingToDoLeavesTheInput) {
    FindReplaceRule disabled = literal("a", "b");
    disabled.enabled = false;
    for (const auto& rules : {std::vector<FindReplaceRule>{}, {disabled}, {literal("", "x")}}) {
        const FindReplaceResult result = run("abc", rules);
        EXPECT_EQ(result.output, "abc");
        EXPECT_EQ(result.total(), 0);
        EXPECT_TRUE(result.highlights.empty());
        for (const auto& error : result.errors) EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(result.counts.size(), rules.size());
    }
}

// In literal rules the dot and $1 mean themselves, but \t in the find text stands for a tab, while
// \E stays a backslash and an E. Matches are taken from the left without overlap, so "aaa" with
// "aa" gives "ba". For whole words, underscores and accented letters count as part of the word.
TEST(FindReplace, LiteralRules) {
    struct Case {
        std::string text;
        FindReplaceRule rule;
        std::string output;
        std::int64_t count;
    };
    // Preserving case can lengthen the replacement: sharp s has no single capital in this mapping,
    // so "ßx" becomes "SSX" for the match "AB" and "SSx" for "Ab", where only the first letter is
    // raised.
    const std::vector<Case> cases = {
        {"colour Colour COLOUR", literal("colour", "color", true), "color Color COLOR", 3},
        {"caf\u00E9 colour \u00C9t\u00E9 COLOUR", literal("colour", "color", true),
         "caf\u00E9 color \u00C9t\u00E9 COLOR", 2},
        {"I ran", literal("I", "me", true), "Me ran", 1},
        {"cat concat cat_1 cat.", literal("cat", "dog", false, true), "dog concat cat_1 dog.", 2},
        {"\u00E9cat cat\u00E9 cat", literal("cat", "dog", false, true), "\u00E9cat cat\u00E9 dog", 1},
        {"a.b axb", literal("a.b", "$1"), "$1 axb", 1},
        {"a\tb", literal("\\t", " "), "a b", 1},
        {"Aa aA", literal("a", "b", false, false, true), "Ab bA", 2},
        {"x\\Ey x\\Ey", literal("\\E", "!"), "x!y x!y", 2},
        {"(a+b) [c]", literal("(a+b)", "sum"), "sum [c]", 1},
        {"aaa", literal("aa", "b"), "ba", 1},
        {"Stra\u00DFe", literal("stra\u00DFe", "street", true), "Street", 1},
        {"ab", literal("ab", "\u00DF", true), "\u00DF", 1},
        {"AB", literal("ab", "\u00DFx", true), "SSX", 1},
        {"Ab", literal("ab", "\u00DFx", true), "SSx", 1},
        {"x colour x", literal("colour", ""), "x  x", 1},
    };
    for (const Case& c : cases) {
        const FindReplaceResult result = run(c.text, {c.rule});
        EXPECT_EQ(result.output, c.output) << c.text;
        EXPECT_EQ(result.counts, std::vector<std::int64_t>{c.count}) << c.text;
        EXPECT_EQ(result.errors[0], std::nullopt) << c.text;
    }
}

// Literal rules searched bytewise must find what the regex engine finds for
// the escaped text, whatever surrounds the matches.
TEST(FindReplace, LiteralRulesAgreeWithTheRegexEngine) {
    const std::vector<std::string> texts = {
        "colour Colour COLOUR colours",
        "caf\u00E9 colour \u00E9colour colour\u00E9 \U0001F600colour",
        "the \u212Aelvin sign and kelvin",                // K folds to k
        "\uFB00 ff FF \u017Fs ss \u00DF \u1E9E",         // ligature, long s, sharp s
        "x_cat cat1 \u0663cat cat\u2160 \u0301cat cat",  // digits, numerals, marks around the word
        "a.b a.b.",
    };
    const std::vector<std::string> finds = {"colour", "k", "kelvin", "ff", "ss", "s", "cat", "a.b", "."};
    for (const std::string& text : texts) {
        for (const std::string& find : finds) {
            // The three low bits switch the three options, so the eight values cover their
            // combinations: 6 texts, 9 find strings and 8 settings make 432 comparisons.
            for (int flags = 0; flags < 8; ++flags) {
                const bool preserve = flags & 1, wholeWord = flags & 2, caseSensitive = flags & 4;
                // "Xy" holds no $ or backslash, so it means the same as plain text and as a regex
                // template. Its mixed case also makes a change by preserveCase visible.
                FindReplaceRule plain = literal(find, "Xy", preserve, wholeWord, caseSensitive);
                // Copying the rule keeps every option equal, so only the way of searching differs
                // between the two runs.
                FindReplaceRule pattern = plain;
                pattern.isRegex = true;
                pattern.find = Regex::escapedPattern(find);
                const FindReplaceResult a = run(text, {plain});
                const FindReplaceResult b = run(text, {pattern});
                EXPECT_EQ(a.output, b.output) << text << " / " << find << " / " << flags;
                EXPECT_EQ(a.counts, b.counts) << text << " / " << find << " / " << flags;
                EXPECT_EQ(a.highlights, b.highlights) << text << " / " << find << " / " << flags;
            }
        }
    }
}

TEST(FindReplace, PreserveCaseShapes) {
    // The order is replacement, matched text, expected result. A lone capital such as "I" counts
    // as a capitalised word, not as all capitals, so "me" becomes "Me". Lowercase, mixed-case and
    // letterless matches leave the replacement as written.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"color", "COLOUR", "COLOR"}, {"color", "Colour", "Color"}, {"color", "colour", "color"},
        {"Color", "colour", "Color"}, {"me", "I", "Me"},            {"x", "123", "x"},
        {"", "Abc", ""},              {"\u00E9t\u00E9", "\u00C9T\u00C9", "\u00C9T\u00C9"},
        {"cOLOR", "cOLOUR", "cOLOR"},
    };
    for (const auto& [r, m, expected] : cases) EXPECT_EQ(FindReplace::preserveCase(r, m), expected) << m;
}

TEST(FindReplace, RegexRules) {
    EXPECT_EQ(run("hello-world", {regex("(\\w+)-(\\w+)", "$2-$1")}).output, "world-hello");
    // A template naming a group that the pattern lacks fails the rule as a whole: the text stays
    // as it was and the count is 0.
    const FindReplaceResult bad = run("hello-world", {regex("(\\w+)-(\\w+)", "$3")});
    EXPECT_EQ(bad.output, "hello-world");
    EXPECT_EQ(bad.counts[0], 0);
    EXPECT_EQ(bad.errors[0], "Template refers to group 3, but the pattern has 2 groups");
    EXPECT_EQ(run("x", {regex("a(", "b")}).errors[0], "Invalid regular expression");

    // ^ matches at the start of each line, but not after the final line break, so there are two
    // insertions. The second starts at 4, after "> a" and its break.
    const FindReplaceResult prefixed = run("a\nb\n", {regex("^", "> ")});
    EXPECT_EQ(prefixed.output, "> a\n> b\n");
    EXPECT_EQ(prefixed.highlights, (Ranges{{0, 2}, {4, 6}}));

    EXPECT_EQ(run("AbC", {regex("b", "x")}).output, "AxC");  // case-insensitive unless asked
    FindReplaceRule sensitive = regex("b", "x");
    sensitive.caseSensitive = true;
    EXPECT_EQ(run("AbCB", {sensitive}).output, "AxCB");
    // The word boundaries must hold for the whole alternation. If they bound only to its outer
    // ends, "ab" would match at the start of "abc" and "c" at its end, but "abc" has to stay.
    FindReplaceRule whole = regex("ab|c", "_");
    whole.wholeWord = true;
    EXPECT_EQ(run("ab abc c", {whole}).output, "_ abc _");
}

TEST(FindReplace, HighlightsFollowTheEdits) {
    const FindReplaceResult colours = run("colour Colour COLOUR", {literal("colour", "color", true)});
    EXPECT_EQ(colours.highlights, (Ranges{{0, 5}, {6, 11}, {12, 17}}));

    // The second rule works on "bb", the output of the first, and its two touching results are
    // reported as one range.
    const FindReplaceResult chained = run("a", {literal("a", "bb"), literal("b", "c")});
    EXPECT_EQ(chained.output, "cc");
    EXPECT_EQ(chained.highlights, (Ranges{{0, 2}}));

    // A later rule shifts earlier highlights it does not touch, in UTF-16 units.
    const FindReplaceResult shifted = run("\U0001F600 x y", {literal("y", "YY"), literal("x", "")});
    EXPECT_EQ(shifted.output, "\U0001F600  YY");
    // The emoji takes two units, so y stands at 5 and "YY" first covers 5 to 7. Deleting x at 3
    // moves that range back by one.
    EXPECT_EQ(shifted.highlights, (Ranges{{4, 6}}));

    // Touching replacements merge.
    EXPECT_EQ(run("aaa", {literal("a", "b")}).highlights, (Ranges{{0, 3}}));
    // Deletions leave nothing to highlight.
    EXPECT_TRUE(run("abc", {literal("b", "")}).highlights.empty());

    // Invalid UTF-8 in a replacement or the text becomes U+FFFD first, so an
    // incomplete sequence cannot merge with what follows it and push the
    // highlights past the end of the output.
    const FindReplaceResult invalid = run("ab\xE1", {regex("^|b", "x\xED")});
    EXPECT_EQ(invalid.output, "x\uFFFDax\uFFFD\uFFFD");
    // U+FFFD is one UTF-16 unit, so each replacement is 2 long and the kept "a" sits between them
    // at 2. The last U+FFFD comes from the text and is not highlighted.
    EXPECT_EQ(invalid.highlights, (Ranges{{0, 2}, {3, 5}}));
}

TEST(FindReplace, HighlightsAreCapped) {
    std::string text;
    for (int i = 0; i < 25'000; ++i) text += "a ";
    // Only the highlights are limited; all 25,000 replacements are made and counted.
    const FindReplaceResult result = run(text, {literal("a", "b")});
    EXPECT_EQ(result.counts[0], 25'000);
    ASSERT_EQ(result.highlights.size(), FindReplace::highlightLimit);
    EXPECT_EQ(result.highlights.front(), (RegexTool::RegexRange{0, 1}));
    // Matches start 2 apart, so the last range starting at 39,998 is number 20,000, counted from
    // one.
    EXPECT_EQ(result.highlights.back(), (RegexTool::RegexRange{39'998, 39'999}));

    // Past what is carried between rules, later rules still give exact first ranges.
    std::string many;
    for (int i = 0; i < 50'000; ++i) many += "a ";
    // After both rules each item is "cc " and 3 units long, so item 1 starts at 3 and item 19,999
    // at 59,997.
    const FindReplaceResult twice = run(many, {literal("a", "b"), literal("b", "cc")});
    ASSERT_EQ(twice.highlights.size(), FindReplace::highlightLimit);
    EXPECT_EQ(twice.highlights[1], (RegexTool::RegexRange{3, 5}));
    EXPECT_EQ(twice.highlights.back(), (RegexTool::RegexRange{59'997, 59'999}));
}

// a* matches the empty string before each b and once more at the end, giving 300,001 matches and
// 300,000 + 300,001 characters. A search that did not step forward after an empty match would not
// finish.
TEST(FindReplace, EmptyMatchesEverywhereStayBounded) {
    const std::string text(300'000, 'b');
    const FindReplaceResult result = run(text, {regex("a*", "x")}, 60);
    EXPECT_EQ(result.counts[0], 300'001);
    EXPECT_EQ(result.output.size(), 600'001u);
    EXPECT_EQ(result.highlights.size(), FindReplace::highlightLimit);
    // The output begins "xbxb", so the second x is at 2.
    EXPECT_EQ(result.highlights[1], (RegexTool::RegexRange{2, 3}));
}

TEST(FindReplace, TimeOutsAndCancellation) {
    // The nested + can divide the 40 letters in exponentially many ways, and the final ! makes
    // each of them fail, so the engine backtracks until its time runs out.
    const std::string evil = std::string(40, 'a') + "!";
    const FindReplaceResult timedOut = run(evil, {regex("(a+)+$", "x"), literal("!", "?")}, 0.25);
    EXPECT_EQ(timedOut.errors[0], "Pattern timed out (catastrophic backtracking?)");
    // A time-out fails only its own rule: the text goes on unchanged, and the next rule still
    // replaces the "!".
    EXPECT_EQ(timedOut.counts, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(timedOut.output, std::string(40, 'a') + "?");

    // A zero budget times every rule out, literal ones included.
    EXPECT_EQ(run("abc", {literal("b", "x")}, 0).errors[0], "Pattern timed out (catastrophic backtracking?)");
    EXPECT_EQ(run("\u00E9b", {literal("b", "x")}, -1).errors[0], "Pattern timed out (catastrophic backtracking?)");

    CancellationToken token;
    token.cancel();
    // Cancellation is reported by its own flag, and here the text comes back as it went in.
    const FindReplaceResult cancelled = FindReplace::apply("abc", {literal("b", "x")}, &token, 5);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.output, "abc");
}

// A line is split at its first arrow, so "x → y → z" looks for "x" and inserts "y → z", without
// the carriage return. Slashes around the find text make a regex, but a single slash is literal.
// The line with "//", the blank one and the one without an arrow give no rule, leaving four out of
// seven.
TEST(FindReplace, ParseRules) {
    const std::vector<FindReplaceRule> rules =
        FindReplace::parseRules("grey -> gray\n/a+/ \u2192 b\n/ \u2192 x\n//\u2192x\n\nno separator\nx \u2192 y \u2192 z\r\n");
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].find, "grey");
    EXPECT_EQ(rules[0].replace, "gray");
    EXPECT_FALSE(rules[0].isRegex);
    // Parsed literal rules preserve case and regex rules do not, unlike the literal helper above,
    // where it is off unless asked for.
    EXPECT_TRUE(rules[0].preserveCase);
    EXPECT_EQ(rules[1].find, "a+");
    EXPECT_TRUE(rules[1].isRegex);
    EXPECT_FALSE(rules[1].preserveCase);
    EXPECT_EQ(rules[2].find, "/");
    EXPECT_FALSE(rules[2].isRegex);
    EXPECT_EQ(rules[3].find, "x");
    EXPECT_EQ(rules[3].replace, "y \u2192 z");
    for (const FindReplaceRule& rule : rules) {
        EXPECT_TRUE(rule.enabled);
        EXPECT_FALSE(rule.caseSensitive || rule.wholeWord);
    }
    EXPECT_NE(rules[0].id, rules[1].id);
    EXPECT_TRUE(FindReplace::parseRules("no arrows here").empty());
}

// Meant for well-formed JSON only, so that a refusal in the tests below comes from fromJSON and
// not from the parser.
JSONValue parsed(std::string_view json) { return JSONTool::parse(json).value(); }

TEST(FindReplaceRule, JSONRoundTripAndTolerantReading) {
    // The id is fixed because the serialized text is compared in full, including the order of the
    // keys.
    const FindReplaceRule rule{*UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), "a", "b", true, true, false, false,
                               true};
    const JSONValue json = rule.toJSON();
    EXPECT_EQ(JSONTool::serialize(json, false),
              R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","find":"a","replace":"b","isRegex":true,)"
              R"("caseSensitive":true,"wholeWord":false,"enabled":false,"preserveCase":true})");
    EXPECT_EQ(FindReplaceRule::fromJSON(json).value(), rule);

    // Reading is lenient about absence: missing keys and null take defaults, unknown keys are
    // ignored, and enabled defaults to true, so a sparse rule is active.
    const FindReplaceRule sparse = FindReplaceRule::fromJSON(parsed(R"({"find":"x","replace":null,"other":1})")).value();
    EXPECT_EQ(sparse.find, "x");
    EXPECT_EQ(sparse.replace, "");
    EXPECT_TRUE(sparse.enabled);
    EXPECT_FALSE(sparse.isRegex || sparse.caseSensitive || sparse.wholeWord || sparse.preserveCase);
    // A rule without an id gets a new one at each reading, so reading the same text twice gives
    // unequal rules.
    EXPECT_NE(sparse.id, FindReplaceRule::fromJSON(parsed(R"({"find":"x"})")).value().id);

    // A value of the wrong type is refused rather than replaced by its default, as is a malformed
    // id.
    for (const char* bad : {R"({"find":1})", R"({"id":"nope"})", R"({"enabled":"yes"})", R"([])"}) {
        EXPECT_FALSE(FindReplaceRule::fromJSON(parsed(bad))) << bad;
    }
    const auto list = findReplaceRulesFromJSON(findReplaceRulesToJSON({rule, rule}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    // One bad entry makes the whole list fail; the good rule before it is not returned alone.
    EXPECT_FALSE(findReplaceRulesFromJSON(parsed(R"([{"find":"a"},{"find":false}])")));
}

TEST(RegexEscaper, EveryMetacharacterIsLiteral) {
    // The text contains \E itself, so simply wrapping it in \Q and \E would end the quoting early
    // and leave the rest as pattern syntax.
    const std::string tricky = "\\Q.*+?^$|()[]{}#-\\E x";
    const Regex compiled = Regex::compile(Regex::escapedPattern(tricky)).value();
    const RegexFirstResult found = compiled.firstMatch("say " + tricky + "!");
    ASSERT_TRUE(found.match);
    // "say " takes 4 bytes, so the match has to start right after it and cover the whole text, not
    // just a part.
    EXPECT_EQ(found.match->range().byteStart, 4u);
    EXPECT_EQ(found.match->range().byteLength(), tricky.size());
}

}  // namespace
}  // namespace tinkerdesk
