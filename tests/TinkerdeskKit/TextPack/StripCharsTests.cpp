/*
 * Checks StripChars on two levels: the whole apply call, with its output and its count per kind,
 * and the markup scanner on its own. The scanner is compared with three regular expressions run
 * one after another, on chosen inputs and on random ones from a fixed seed, so expected results
 * for those need not be written by hand. Further tests cover the JSON form of the options, a large
 * input full of unclosed blocks, and calls whose token is already cancelled.
 */
#include "TinkerdeskKit/TextPack/StripChars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {
namespace {

using Kind = StripCharsKind;
using Counts = std::map<StripCharsKind, std::int64_t>;

// The parameter order differs from the field order, kinds, custom, tidySpaces, that the braces
// fill, so a change to the struct's fields must be carried over here.
StripCharsOptions options(std::set<Kind> kinds, bool tidy = true, std::string custom = "") {
    return StripCharsOptions{std::move(kinds), std::move(custom), tidy};
}

TEST(StripChars, Cases) {
    struct Case {
        std::string input;
        StripCharsOptions options;
        std::string output;
        // Holds an entry for each selected kind, zero included, so a kind that found nothing
        // differs from one that was not selected.
        Counts counts;
    };
    // Counts are of user-visible characters or whole constructs, not bytes. CR LF is one line
    // break, so "a\r\nb\nc" counts 2. The emoji case counts 4: a thumb with skin tone, a flag, a
    // keycap and a joined family. The HTML case also counts 4: one script block, one comment and
    // two p tags. Accents are folded before non-ASCII removal, so the i with diaeresis in "naive"
    // survives as i and counts only as a diacritic. Custom \n leaves CR LF alone, as that is a
    // different character.
    const std::vector<Case> cases = {
        {"Hello, world!  (really?)", StripCharsOptions(), "Hello world really", {{Kind::punctuation, 5}}},
        {"$5 + 3 = 8 \u00B0", options({Kind::symbols}), "5 3 8", {{Kind::symbols, 4}}},
        {"a\r\nb\nc", options({Kind::lineBreaks, Kind::invisible}), "a b c", {{Kind::lineBreaks, 2}, {Kind::invisible, 0}}},
        {"a\tb\x01", options({Kind::invisible}, false), "a\tb", {{Kind::invisible, 1}}},
        {"a\tb", options({Kind::invisible}), "a b", {{Kind::invisible, 0}}},
        {"<p>Hi<!-- x --><script>a<b</script></p>", options({Kind::htmlTags}), "Hi", {{Kind::htmlTags, 4}}},
        {"Cr\u00E8me br\u00FBl\u00E9e, \u0141\u00F3d\u017A", options({Kind::diacritics}),
         "Creme brulee, Lodz", {{Kind::diacritics, 6}}},
        {"na\u00EFve \u65E5\u672C", options({Kind::diacritics, Kind::nonASCII}), "naive",
         {{Kind::diacritics, 1}, {Kind::nonASCII, 2}}},
        {"\u20AC \u00E9", options({Kind::nonASCII}, false), " ", {{Kind::nonASCII, 2}}},
        {"a\U0001F44D\U0001F3FD\U0001F1EB\U0001F1F71\uFE0F\u20E3\U0001F468\u200D\U0001F469\u200D\U0001F467b",
         options({Kind::emoji}), "ab", {{Kind::emoji, 4}}},
        {"\u2764\uFE0F", options({Kind::diacritics}), "\u2764", {{Kind::diacritics, 1}}},
        {"xay\nz\r\n", options({Kind::custom}, false, "xy\\n"), "az\r\n", {{Kind::custom, 3}}},
        {"xyz", options({Kind::custom}, false, ""), "xyz", {{Kind::custom, 0}}},
        {"4\u0663 x", options({Kind::digits}), "x", {{Kind::digits, 2}}},
        {"a\u200Bb\u200F", options({Kind::invisible}), "ab", {{Kind::invisible, 2}}},
        {"\u00DF \u2014", options({Kind::diacritics}), "ss -", {{Kind::diacritics, 2}}},
        {"\u00AB\u00BFq\u00BB", options({Kind::punctuation}), "q", {{Kind::punctuation, 3}}},
        // An ASCII letter with a combining mark is one character, not a letter and a mark.
        {"e\u0301!a\u0301", options({Kind::diacritics, Kind::punctuation}), "ea",
         {{Kind::diacritics, 2}, {Kind::punctuation, 1}}},
        {"a\u0301.", options({Kind::punctuation, Kind::nonASCII}), "", {{Kind::punctuation, 1}, {Kind::nonASCII, 1}}},
        // Nothing selected, or an empty text: unchanged and untidied.
        {"  a  b ", options({}), "  a  b ", {}},
        {"", options({Kind::punctuation}), "", {{Kind::punctuation, 0}}},
        // Tidying keeps the line breaks and the final one.
        {"  a,  b \r\n\t c;\r\n", StripCharsOptions(), "a b\r\nc\r\n", {{Kind::punctuation, 2}}},
    };
    for (const Case& c : cases) {
        const StripCharsResult result = StripChars::apply(c.input, c.options);
        EXPECT_EQ(result.output, c.output) << c.input;
        EXPECT_EQ(result.counts, c.counts) << c.input;
    }
}

TEST(StripChars, KindTableAndCoding) {
    EXPECT_EQ(help(Kind::punctuation), ". , ; : ! ? ' \" ( ) [ ] { } - \u2013 \u2014 \u2026 and other punctuation");
    // Raw values are the display labels and match exactly, so a label in other letter case gives
    // no kind.
    EXPECT_EQ(stripCharsKindFromRawValue("Accents (Diacritics)"), Kind::diacritics);
    EXPECT_EQ(stripCharsKindFromRawValue("html tags"), std::nullopt);
    // The kinds sit in a std::set, so JSON lists them in enum order, not in the order given here.
    // The custom text is stored still escaped, as backslash and t.
    const StripCharsOptions o = options({Kind::lineBreaks, Kind::htmlTags}, false, "\\t");
    EXPECT_EQ(JSONTool::serialize(o.toJSON(), false),
              R"({"kinds":["HTML Tags","Line Breaks"],"custom":"\\t","tidySpaces":false})");
    EXPECT_EQ(StripCharsOptions::fromJSON(o.toJSON()), o);
    // Rejected in turn for a missing tidySpaces, a label in the wrong case, and a string where the
    // array of kinds belongs.
    for (const std::string json : {R"({"kinds":["Emoji"],"custom":""})",
                                   R"({"kinds":["emoji"],"custom":"","tidySpaces":true})",
                                   R"({"kinds":"Emoji","custom":"","tidySpaces":true})"}) {
        const auto value = JSONParser::parse(json);
        // Proves the text is well-formed JSON, so the null result below comes from fromJSON and
        // not from the parser.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(StripCharsOptions::fromJSON(*value), std::nullopt) << json;
    }
    const StripCharsResult result = StripChars::apply("a, b.", StripCharsOptions());
    EXPECT_EQ(result.total(), 2);
    EXPECT_EQ(StripCharsResult::empty().total(), 0);
}

// The three patterns the scanner stands for, run through the regex engine.
MarkupRemoval removeWithPatterns(std::string_view text) {
    MarkupRemoval removal;
    std::string current(text);
    // Entry i receives the number of replacements made by pattern i, so this array and the
    // patterns must stay in the same order.
    std::int64_t* counts[3] = {&removal.blocks, &removal.comments, &removal.tags};
    const char* patterns[3] = {R"((?is)<(script|style)\b[^>]*>.*?</\1\s*>)", R"((?s)<!--.*?-->)",
                               R"(<[A-Za-z!/?][^<>]*>)"};
    // Each pattern works on the text the previous one left, and the order matters. For
    // "<script>a<b</script>" the block pattern removes everything; with tags first, "a<b" would
    // remain as text.
    for (int i = 0; i < 3; ++i) {
        const auto regex = Regex::compile(patterns[i]);
        // Fatal ASSERT macros need a function returning void, and this one returns a value, so
        // EXPECT is used.
        EXPECT_TRUE(regex.has_value());
        const RegexReplaceResult replaced = regex->replace(current, "");
        EXPECT_EQ(replaced.status, RegexStatus::completed);
        *counts[i] = static_cast<std::int64_t>(replaced.replacements);
        current = replaced.text;
    }
    removal.output = current;
    return removal;
}

// Compares the three counts apart as well as the output, so markup removed under the wrong
// category is caught even when the remaining text is right.
void expectSameAsPatterns(const std::string& text) {
    const MarkupRemoval expected = removeWithPatterns(text);
    const MarkupRemoval scanned = StripChars::removeMarkup(text);
    EXPECT_EQ(scanned.output, expected.output) << text;
    EXPECT_EQ(scanned.blocks, expected.blocks) << text;
    EXPECT_EQ(scanned.comments, expected.comments) << text;
    EXPECT_EQ(scanned.tags, expected.tags) << text;
    EXPECT_FALSE(scanned.cancelled);
}

TEST(StripCharsMarkup, MatchesThePatternsOnChosenInputs) {
    // Chosen for the edges of the patterns: names that run on, as in "scripts" or "script_";
    // unusual spaces before the closing bracket; letters such as U+017F and U+FB06 that case
    // folding relates to s and st; and unclosed openings. In "<!---->a<!-->b-->c<!--" two comments
    // go and "ac<!--" is left, because "<!-->" only opens a comment.
    const std::vector<std::string> inputs = {
        "<p>Hi<!-- x --><script>a<b</script></p>",
        "<SCRIPT type=x>a</script >b<style>c</STYLE\n>",
        "<script>never closed <b>bold</b>",
        "<scripts>x</scripts>",
        "<script\u0301>x</script>",
        "<script\u00A0>x</script>",
        "<script_>x</script>",
        "<script>x</script\u000B>",
        "<script>x</script\u2028>",
        "<script>x</script\u0085>",
        "<\u017Fcript>x</\u017FCRIPT>",
        "<\uFB06yle>x</style>",
        "<style>x</\uFB06yle>",
        "<styl\u00E9>x</style>",
        "<!---->a<!-->b-->c<!--",
        "<!-- <script> -->x</script>",
        "a < b > c <1> <a<b> <?xml?> </> <!x>",
        "<script",
        "<",
        "",
        "<style>a</style><script>b</script><script>c",
        "<script>a<!--</script>-->",
    };
    for (const std::string& input : inputs) expectSameAsPatterns(input);
}

TEST(StripCharsMarkup, MatchesThePatternsOnRandomInputs) {
    // Fragments of tags and comments, so that random joins often form complete, broken or nested
    // markup, mixed with the odd spaces and letters that test name boundaries and case folding.
    const std::vector<std::string> pieces = {"<", ">", "/", "!", "--", "-", "script", "SCRIPT", "style", "Style",
                                             " ", "\n", "a", "<!--", "-->", "</script>", "<script>", "</style >",
                                             "<style", "\u017F", "?", "\t", "e", "\u000B", "\u0085", "\u0301", "\uFB06", "_", "\u200D", "1"};
    // The fixed seed makes each run produce the same texts, so a failure can be repeated.
    SeededGenerator generator(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto length = RandomPick::inRange(0, 14, generator);
        for (std::int64_t i = 0; i < length; ++i)
            text += pieces[static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(pieces.size()), generator))];
        expectSameAsPatterns(text);
        // Stops at the first text that differs, which keeps the log to one failing input.
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(StripCharsMarkup, ManyUnclosedBlocksStayLinearAndCancelled) {
    std::string text;
    // Builds 340,000 bytes with 20,000 script openings and as many comment openings but no closing
    // bracket, so nothing can match. A scanner that searched to the end again from each opening
    // would take quadratic time; that would show as a slow run, as no time is measured here.
    for (int i = 0; i < 20000; ++i) text += "<script x <!-- y ";
    const MarkupRemoval removal = StripChars::removeMarkup(text);
    EXPECT_EQ(removal.matches(), 0);
    EXPECT_EQ(removal.output, text);
    CancellationToken token;
    token.cancel();
    const StripCharsResult result = StripChars::apply(text, options({Kind::htmlTags, Kind::punctuation}), &token);
    EXPECT_EQ(result.output, text);
    // A cancelled call still lists both selected kinds, each at zero.
    EXPECT_EQ(result.counts, (Counts{{Kind::htmlTags, 0}, {Kind::punctuation, 0}}));
}

TEST(StripChars, CancelledWalkReturnsTheInput) {
    // With the default options each of these full stops would be removed, so unchanged output and
    // a zero count show that a cancelled call hands back no partial work.
    const std::string text(200000, '.');
    CancellationToken token;
    token.cancel();
    const StripCharsResult result = StripChars::apply(text, StripCharsOptions(), &token);
    EXPECT_EQ(result.output, text);
    EXPECT_EQ(result.counts, (Counts{{Kind::punctuation, 0}}));
}

}  // namespace
}  // namespace tinkerdesk
