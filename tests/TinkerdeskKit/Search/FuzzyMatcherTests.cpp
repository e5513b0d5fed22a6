#include "TinkerdeskKit/Search/FuzzyMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using FuzzyMatcher::Prepared;
using FuzzyMatcher::Query;

struct MatchCase {
    const char* query;
    std::string candidate;
    std::int64_t score;
    std::vector<int> indices;
};

TEST(FuzzyMatcherTests, AlignmentScores) {
    const MatchCase cases[] = {
        // 35 for j at the start, 10 + 12 for f after the space, -4 for the gap, -(14 - 2) / 4.
        {"jf", "JSON Formatter", 50, {0, 5}},
        // From 0: 43 (b after an upper-case letter is no word start); from 4: 46.
        {"ab", "aXb ab", 46, {4, 5}},
        // The digit after a letter is no word start.
        {"b64", "Base64 Encode", 65, {0, 4, 5}},
        // The y after an underscore starts a word; the gap costs at most 6.
        {"xy", "x" + std::string(12, '_') + "y", 48, {0, 13}},
        // Only the first 8 starts are tried: the consecutive "ab" at the 9th is never seen.
        {"ab", "xaxaxaxaxaxaxaxaxab", 14, {15, 18}},
        // Positions are characters: e with a combining accent is one; the a
        // after the accent starts a word.
        {"ab", "e\u0301ab", 47, {1, 2}},
        {"", "anything", 0, {}},
        {" \t ", "anything", 0, {}},
        {"JSON", "json", 35 + 25 + 25 + 25, {0, 1, 2, 3}},
    };
    for (const MatchCase& c : cases) {
        const auto match = FuzzyMatcher::match(c.query, c.candidate);
        ASSERT_TRUE(match.has_value()) << c.query << " in " << c.candidate;
        EXPECT_EQ(match->score, c.score) << c.query << " in " << c.candidate;
        EXPECT_EQ(match->indices, c.indices) << c.query << " in " << c.candidate;
    }
}

TEST(FuzzyMatcherTests, NoMatchWhenTheQueryDoesNotOccurInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"ba", "ab"},
        {"abc", "ab"},
        // White space is not aligned, but the letters still outnumber the candidate's.
        {"a b c", "ab"},
        {"z", "JSON Formatter"},
        // No normalisation: a precomposed letter does not meet its decomposed form.
        {"\u00e9", "e\u0301"},
    };
    for (const auto& [query, candidate] : cases)
        EXPECT_FALSE(FuzzyMatcher::match(query, candidate).has_value()) << query << " in " << candidate;
}

TEST(FuzzyMatcherTests, PreparedCandidate) {
    const Prepared prepared("camelCase (x)-y2z");
    const std::u32string expectedLower = U"camelcase (x)-y2z";
    EXPECT_EQ(prepared.lower, expectedLower);
    // Word starts: the hump C, x after "(", y after "-", z after the digit.
    std::vector<bool> boundary(expectedLower.size(), false);
    boundary[5] = true;   // C
    boundary[10] = true;  // ( after the space
    boundary[11] = true;  // x
    boundary[14] = true;  // y
    boundary[16] = true;  // z
    EXPECT_EQ(prepared.boundary, boundary);
    EXPECT_EQ(prepared.words, (std::vector<std::string>{"camelcase", "x", "y2z"}));
    EXPECT_FALSE(prepared.characterIndex.has_value());

    // A scalar whose lower-case form is several scalars stays as it is.
    const Prepared dotted("\u0130x");
    EXPECT_EQ(dotted.lower, (std::u32string{U'\u0130', U'x'}));
    EXPECT_EQ(dotted.lowerText, "i\u0307x");

    const Prepared accented("e\u0301t\u00c9");
    EXPECT_EQ(accented.characterIndex, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(accented.lower, (std::u32string{U'e', U'\u0301', U't', U'\u00e9'}));
}

TEST(FuzzyMatcherTests, PreparedQuery) {
    const Query query("JSON  F\n");
    EXPECT_EQ(query.lowerText, "json  f\n");
    EXPECT_EQ(query.scalars, U"jsonf");
    EXPECT_TRUE(query.hasWhitespace);
    EXPECT_FALSE(Query("json").hasWhitespace);
    EXPECT_TRUE(query.passes(Prepared("JSON Formatter").mask));
    EXPECT_FALSE(query.passes(Prepared("JSON").mask));
}

TEST(FuzzyMatcherTests, TierClassification) {
    const Prepared title("JSON Formatter");
    const std::vector<Prepared> keywords{Prepared("pretty print"), Prepared("Beautify")};
    const std::pair<const char*, std::optional<SearchTier>> cases[] = {
        {"json formatter", SearchTier::exactTitle},
        {"json", SearchTier::leadingWord},
        {"formatter", SearchTier::exactWord},
        {"pretty print", SearchTier::exactWord},
        {"beautify", SearchTier::exactWord},
        {"form", SearchTier::wordPrefix},
        {"js", SearchTier::wordPrefix},
        {"pretty", SearchTier::keywordPrefix},
        {"beau", SearchTier::keywordPrefix},
        {"print", std::nullopt},
        {"xml", std::nullopt},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(classify(query, title, keywords), expected) << query;

    // Canonically equivalent texts are equal.
    EXPECT_EQ(classify("cafe\u0301", Prepared("Caf\u00e9 Tool"), {}), SearchTier::leadingWord);

    EXPECT_EQ(rawValue(SearchTier::exactTitle), 5);
    EXPECT_EQ(searchTierFromRawValue(0), SearchTier::fuzzy);
    EXPECT_EQ(searchTierFromRawValue(2), SearchTier::wordPrefix);
    EXPECT_FALSE(searchTierFromRawValue(6).has_value());
    EXPECT_FALSE(searchTierFromRawValue(-1).has_value());
    EXPECT_LT(SearchTier::keywordPrefix, SearchTier::exactTitle);
}

TEST(FuzzyMatcherTests, RecordScores) {
    const Prepared title("JSON Formatter");
    const std::vector<Prepared> keywords{Prepared("sha 256")};
    const Prepared detail("Pretty-prints documents");
    const auto score = [&](const char* text) {
        return FuzzyMatcher::recordScore(Query(text), title, keywords, detail);
    };
    EXPECT_EQ(score("json"), 4000);
    // wordPrefix plus the title's fuzzy value: 2 × 95 + 20.
    EXPECT_EQ(score("form"), 2210);
    // A space means no tier: the plain fuzzy value, 2 × 129 + 20.
    EXPECT_EQ(score("json f"), 278);
    // The keyword equal to the whole query gains 40 over its alignment of 156.
    EXPECT_EQ(score("sha 256"), 196);
    // Only the detail holds it: 5.
    EXPECT_EQ(score("documents"), 5);
    EXPECT_FALSE(score("qqq").has_value());
}

TEST(FuzzyMatcherTests, ToolRecordsTrimOnlySpacesAndTabs) {
    EXPECT_EQ(fuzzyScore(Tool::json, " \t "), 0);
    // Line breaks survive the trim, leave no scalars and no tier: an empty
    // title alignment, doubled plus 20, for every tool.
    const std::vector<Tool> some{Tool::yaml, Tool::json, Tool::hash};
    for (const Tool tool : some) EXPECT_EQ(fuzzyScore(tool, "\n"), 20) << rawValue(tool);
    EXPECT_EQ(fuzzySearch("\n", some), some);
    EXPECT_EQ(fuzzySearch(" \t", some), some);

    const std::vector<Tool> withDuplicate{Tool::yaml, Tool::json, Tool::yaml};
    EXPECT_EQ(fuzzySearch("", withDuplicate), withDuplicate);
    EXPECT_EQ(fuzzyScore(Tool::json, "  json\t"), fuzzyScore(Tool::json, "json"));

    const std::vector<Tool> found = fuzzySearch("json", std::vector<Tool>(allTools().begin(), allTools().end()));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), Tool::json);
}

}  // namespace
}  // namespace tinkerdesk
