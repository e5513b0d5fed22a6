/*
 * Pins down how search text becomes comparable words. Text is split at anything that is not a
 * letter or digit, and the token path also lower-cases it, can drop stop words and can map each
 * word to one shared form. The fixed tables behind those last two steps are checked for size and
 * consistency, because the expected tokens depend on them.
 */
#include "TinkerdeskKit/Search/SearchText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Words = std::vector<std::string>;

struct TokenCase {
    const char* text;
    // False drops stop words, so "Decode the JWTs" loses "the"; a text made only of them, such as
    // "tools", gives an empty list.
    bool keepStopWords;
    // True also maps groups and plurals, turning "jwts" into "jwt". Lower-casing happens either
    // way.
    bool normalized;
    // Order and repeats count: "Pretty" and "Print" each become "format", so that word is expected
    // twice.
    Words expected;
};

TEST(SearchTextTests, TokensOfTypicalTexts) {
    const TokenCase cases[] = {
        {"", false, true, {}},
        {"", true, false, {}},
        {" --- ... !? ", false, true, {}},
        {" --- ... !? ", true, false, {}},
        {"Pretty-Print JSON", false, true, {"format", "format", "json"}},
        {"Decode the JWTs", false, true, {"decode", "jwt"}},
        {"Decode the JWTs", true, false, {"decode", "the", "jwts"}},
        {"How do I convert a Unix timestamp to a date?", false, true, {"convert", "unix", "time", "time"}},
        {"tools", false, true, {}},
        {"tools", true, true, {"tool"}},
        {"JS \u2192 TS", false, true, {"javascript", "ts"}},
        {"x509 certs", false, true, {"certificate", "certificate"}},
        {"don't", false, true, {"don", "t"}},
        {"base64 sha256 utf8", false, true, {"base64", "sha256", "utf8"}},
        {"camelCase snake_case", false, false, {"camelcase", "snake", "case"}},
        {"md5 md", false, true, {"md5", "markdown"}},
        {"caf\u00e9 cafe", false, true, {"caf\u00e9", "cafe"}},
        // Line breaks, slashes, dots and emoji separate words too.
        {"a/b.c\nd\U0001F600e", true, false, {"a", "b", "c", "d", "e"}},
        // Canonically equivalent spellings give one word.
        {"Cafe\u0301", true, false, {"caf\u00e9"}},
        // Full lower-casing before the split.
        {"STRASSE \u00C9T\u00C9", true, false, {"strasse", "\u00e9t\u00e9"}},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(SearchText::tokens(c.text, c.keepStopWords, c.normalized), c.expected)
            << "text: " << c.text << " keep: " << c.keepStopWords << " normalized: " << c.normalized;
    }
}

// Plural endings are cut by rule, not by dictionary: "ies" becomes "y", which makes "series" into
// "sery". Words of three characters, such as "gas", keep their s.
TEST(SearchTextTests, NormalizeMapsGroupsAndPlurals) {
    const std::pair<const char*, const char*> cases[] = {
        {"duplicates", "dedupe"}, {"differences", "compare"}, {"changes", "compare"},
        {"libraries", "library"}, {"series", "sery"},         {"class", "class"},
        {"status", "status"},     {"analysis", "analysis"},   {"formats", "format"},
        {"jwts", "jwt"},          {"formatters", "format"},   {"colours", "color"},
        {"yes", "yes"},           {"bus", "bus"},             {"gas", "gas"},
        {"dies", "dy"},           {"md5", "md5"},             {"md", "markdown"},
        {"js", "javascript"},     {"ts", "ts"},               {"links", "url"},
        // Ending in "is" keeps the s, even where the singular is a group word.
        {"uris", "uris"},
        // Four characters, counted as characters rather than bytes.
        {"\u00e9tes", "\u00e9te"},
        {"\u00e9s", "\u00e9s"},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(SearchText::normalize(word), expected) << word;
}

TEST(SearchTextTests, TablesHaveTheirFixedShape) {
    // The table sizes are exact, so adding or removing an entry means changing the number here
    // too.
    EXPECT_EQ(SearchText::stopWords().size(), 69u);
    EXPECT_TRUE(SearchText::stopWords().contains("tool"));
    EXPECT_TRUE(SearchText::stopWords().contains("tools"));
    EXPECT_EQ(SearchText::wordGroups().size(), 28u);
    EXPECT_EQ(SearchText::canonicalWords().size(), 157u);

    std::set<std::string_view> seen;
    for (const auto& group : SearchText::wordGroups()) {
        for (const std::string_view word : group) {
            // A word in two groups would have two competing canonical forms.
            EXPECT_TRUE(seen.insert(word).second) << word << " is in two groups";
            EXPECT_FALSE(SearchText::stopWords().contains(std::string(word))) << word << " is a stop word";
            // The first word of a group is its canonical form, so reordering a group changes what
            // its words map to.
            EXPECT_EQ(SearchText::canonicalWords().at(std::string(word)), group.front());
        }
    }
}

TEST(SearchTextTests, WordsSplitWithoutCaseMapping) {
    // The results are views, which cannot hold altered text, so the capital C stays. Runs of
    // separators leave no empty words.
    EXPECT_EQ(SearchText::words("a--b  C\u00e9"), (std::vector<std::string_view>{"a", "b", "C\u00e9"}));
    EXPECT_TRUE(SearchText::words("  \u2014 ").empty());
}

}  // namespace
}  // namespace tinkerdesk
