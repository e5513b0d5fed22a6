#include "TinkerdeskKit/Search/SearchIndex.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/SearchText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Index = SearchIndex<int>;
using Document = SearchDocument<int>;
using LexicalScore = SearchIndexCore::LexicalScore;

const double ln3 = std::log(3.0);

// The two documents of the lexical worked example.
std::vector<Document> exampleDocuments() {
    return {
        {0, "JSON Formatter", {"json format", "pretty print"}, {}, "Format JSON"},
        {1, "YAML Validator", {"yaml"}, {"check yaml"}, "Validate YAML files"},
    };
}

// The query terms as a search makes them: words, then each corrected.
std::vector<std::optional<LexicalScore>> lexical(const Index& index, std::string_view query) {
    std::vector<std::string> terms = SearchText::tokens(query);
    for (std::string& term : terms) term = index.core().corrected(term);
    return index.core().lexicalScores(terms);
}

std::vector<std::uint32_t> codes(std::string_view word) {
    std::vector<std::uint32_t> result;
    for (const char32_t c : Unicode::Scalars(word)) result.push_back(c);
    return result;
}

TEST(SearchIndexTests, BuildsTheExampleStructures) {
    const Index index(exampleDocuments());
    const auto entries = index.entries();
    ASSERT_EQ(entries.size(), 2u);
    using Word = SearchIndexEntry::Word;
    EXPECT_EQ(entries[0].vocabulary, (std::vector<Word>{{"format", 1.0}, {"json", 1.0}}));
    EXPECT_EQ(entries[1].vocabulary, (std::vector<Word>{{"file", 0.5}, {"validate", 1.0}, {"yaml", 1.0}}));
    // "pretty print" reduces to the one word "format" and forms no phrase.
    EXPECT_EQ(entries[0].phrases, (std::vector<std::vector<std::string>>{{"format", "json"}}));
    EXPECT_EQ(entries[1].phrases, (std::vector<std::vector<std::string>>{{"validate", "yaml"}}));
    EXPECT_EQ(entries[0].keywords.size(), 2u);

    const std::vector<std::string> sorted(index.core().sortedWords().begin(), index.core().sortedWords().end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"file", "format", "json", "validate", "yaml"}));
    for (const std::string& word : sorted) EXPECT_DOUBLE_EQ(*index.core().idf(word), ln3) << word;
    EXPECT_FALSE(index.core().idf("pretty").has_value());

    const auto yaml = index.core().postings("yaml");
    ASSERT_EQ(yaml.size(), 1u);
    EXPECT_EQ(yaml[0].entry, 1u);
    EXPECT_DOUBLE_EQ(yaml[0].weight, 1.0);

    // Raw words of 4 or more characters, and every member of a group whose
    // canonical word is indexed, whatever its length; sorted.
    std::vector<std::string> spellings;
    for (const auto& spelling : index.core().spellings()) spellings.push_back(spelling.text);
    EXPECT_TRUE(std::is_sorted(spellings.begin(), spellings.end()));
    for (const char* word : {"formatter", "files", "check", "json", "yml", "tidy", "lint"})
        EXPECT_TRUE(std::binary_search(spellings.begin(), spellings.end(), word)) << word;
    for (const char* word : {"md", "markdown", "file"})
        EXPECT_FALSE(std::binary_search(spellings.begin(), spellings.end(), word)) << word;
}

TEST(SearchIndexTests, LexicalSignalWorkedExample) {
    const Index index(exampleDocuments());
    struct Case {
        const char* query;
        std::optional<LexicalScore> first;
        std::optional<LexicalScore> second;
        double rounded;  // the example's figure for the first scored document
    };
    const Case cases[] = {
        {"json format", LexicalScore{2 * ln3 + 1.5, 1.0}, std::nullopt, 3.6972},
        {"format yaml", LexicalScore{0.7 * ln3, 0.5}, LexicalScore{0.7 * ln3, 0.5}, 0.7690},
        {"form", LexicalScore{0.75 * ln3, 1.0}, std::nullopt, 0.8240},
        {"fromat", LexicalScore{ln3, 1.0}, std::nullopt, 1.0986},
    };
    for (const Case& c : cases) {
        const auto scores = lexical(index, c.query);
        ASSERT_EQ(scores.size(), 2u);
        const std::optional<LexicalScore> expected[] = {c.first, c.second};
        for (std::size_t e = 0; e < 2; ++e) {
            ASSERT_EQ(scores[e].has_value(), expected[e].has_value()) << c.query << " entry " << e;
            if (!expected[e]) continue;
            EXPECT_NEAR(scores[e]->score, expected[e]->score, 1e-12) << c.query << " entry " << e;
            EXPECT_DOUBLE_EQ(scores[e]->coverage, expected[e]->coverage) << c.query << " entry " << e;
        }
        EXPECT_NEAR(scores[0]->score, c.rounded, 5e-5) << c.query;
    }
}

TEST(SearchIndexTests, LexicalSignalDetails) {
    const Index index(exampleDocuments());
    // A 3-letter word reaches longer words at three quarters; a 2-letter one does not.
    const auto yam = lexical(index, "yam");
    ASSERT_TRUE(yam[1].has_value());
    EXPECT_NEAR(yam[1]->score, 0.75 * ln3, 1e-12);
    EXPECT_FALSE(lexical(index, "js")[0].has_value());
    EXPECT_FALSE(lexical(index, "ya")[1].has_value());

    // A word typed twice counts twice, in the total and in the coverage.
    const auto repeated = lexical(index, "yaml yaml json");
    ASSERT_TRUE(repeated[1].has_value());
    EXPECT_NEAR(repeated[1]->coverage, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(repeated[1]->score, (0.4 + 0.6 * 2.0 / 3.0) * 2 * ln3, 1e-12);

    // Several qualifying phrases still give one bonus.
    const Index phrases(std::vector<Document>{{7, "Alpha", {"red green", "green red", "red green blue"}, {}, ""}});
    const auto both = lexical(phrases, "red green blue");
    ASSERT_TRUE(both[0].has_value());
    const double ln2 = std::log(2.0);
    EXPECT_NEAR(both[0]->score, 3 * ln2 + 1.5, 1e-12);
    EXPECT_TRUE(phrases.core().lexicalScores({}).front() == std::nullopt);
}

TEST(SearchIndexTests, TypoCorrection) {
    const Index index(std::vector<Document>{
        {0, "JSON Formatter", {"json format", "pretty print"}, {}, "Format JSON"},
        {1, "YAML Validator", {"yaml"}, {"check yaml"}, "Validate YAML files"},
        {2, "Hash", {"sha256"}, {}, ""},
    });
    const std::pair<const char*, const char*> cases[] = {
        {"fromat", "format"},      // exchanged letters
        {"formt", "format"},       // a missing letter
        {"formaat", "format"},     // an extra letter
        {"valdate", "validate"},   // a raw word of a document
        {"beautfy", "format"},     // a group member, normalised to its indexed word
        {"jsno", "jsno"},          // 4 letters are never corrected
        {"sha265", "sha265"},      // nor words with digits
        {"format", "format"},      // indexed words stay
        {"qwertyuiop", "qwertyuiop"},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(index.core().corrected(word), expected) << word;
}

TEST(SearchIndexTests, BoundedEditDistance) {
    struct Case {
        const char* a;
        const char* b;
        int limit;
        int expected;
    };
    const Case cases[] = {
        {"format", "fromat", 1, 1}, {"format", "format", 1, 0}, {"abc", "abd", 1, 1},  {"abc", "", 5, 3},
        {"", "ab", 5, 2},           {"abcdef", "ghijkl", 1, 2}, {"abc", "abcde", 1, 2}, {"ca", "abc", 5, 3},
        {"abcd", "badc", 2, 2},     {"kitten", "sitting", 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchIndexCore::editDistance(codes(c.a), codes(c.b), c.limit), c.expected) << c.a << " / " << c.b;
}

TEST(SearchIndexTests, PrefixStart) {
    const Index index(exampleDocuments());
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0}, {"a", 0}, {"file", 0}, {"fo", 1}, {"json", 2}, {"k", 3}, {"yaml", 4}, {"z", 5},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(index.core().prefixStart(word), expected) << word;
    EXPECT_EQ(Index().core().prefixStart("x"), 0u);
}

TEST(SearchIndexTests, BlankQueriesAndEmptyIndexes) {
    const Index index(exampleDocuments());
    for (const char* blank : {"", "  \n\t "}) {
        const auto hits = index.search(blank, std::map<int, double>{{1, 0.9}});
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0], (Index::Hit{0, 0, 0}));
        EXPECT_EQ(hits[1], (Index::Hit{1, 0, 0}));
    }
    const Index empty;
    EXPECT_TRUE(empty.search("json").empty());
    EXPECT_TRUE(empty.search("").empty());

    const Index single(std::vector<Document>{{5, "Only", {"word"}, {}, ""}});
    EXPECT_DOUBLE_EQ(*single.core().idf("word"), std::log(2.0));
}

TEST(SearchIndexTests, CombinedScores) {
    const Index index(exampleDocuments());
    const auto entries = index.entries();

    // One word: lexical × 30 plus the whole fuzzy value.
    const auto json = index.search("json");
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json[0].id, 0);
    EXPECT_NEAR(json[0].score, 30 * ln3 + static_cast<double>(*entries[0].fuzzyScore(FuzzyMatcher::Query("json"))),
                1e-9);
    EXPECT_DOUBLE_EQ(json[0].coverage, 1.0);

    // "to json" leaves one term but is multi-word: the fuzzy value counts a quarter.
    const auto toJSON = index.search("to json");
    ASSERT_FALSE(toJSON.empty());
    const auto fuzzy = entries[0].fuzzyScore(FuzzyMatcher::Query("to json"));
    const double fuzzyPart = fuzzy ? 0.25 * static_cast<double>(*fuzzy) : 0.0;
    EXPECT_EQ(toJSON[0].id, 0);
    EXPECT_NEAR(toJSON[0].score, 30 * ln3 + fuzzyPart, 1e-9);

    // Stop words only: no terms, so hits come from the fuzzy signal with coverage 0.
    for (const auto& hit : index.search("the")) EXPECT_EQ(hit.coverage, 0.0);
}

TEST(SearchIndexTests, SemanticScoresAndTheMultiWordCut) {
    std::vector<Document> documents = exampleDocuments();
    documents.push_back({2, "Third", {}, {}, ""});
    documents.push_back({3, "Fourth", {}, {}, ""});
    const Index index(documents);

    // A query nothing matches lexically or fuzzily.
    const std::map<int, double> semantic{{1, 0.3}, {2, 1.0}, {3, 0.29}, {9, 1.0}, {0, 0.0}};
    const auto hits = index.search("zzq qqz", semantic);
    // 60 × 1.0, then 60 × 0.3 = exactly 0.3 of the best, kept; 60 × 0.29 dropped;
    // a semantic value of 0 alone, and an identifier the index lacks, give nothing.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], (Index::Hit{2, 60.0, 0.0}));
    EXPECT_EQ(hits[1], (Index::Hit{1, 60 * 0.3, 0.0}));

    // One word: no cut.
    EXPECT_EQ(index.search("zzq", semantic).size(), 3u);

    // Values that are not finite numbers count as none.
    const std::map<int, double> broken{{0, std::nan("")}, {1, HUGE_VAL}, {2, 0.5}};
    EXPECT_EQ(index.search("zzq", broken), (std::vector<Index::Hit>{{2, 30.0, 0.0}}));
    const auto json = index.search("json", broken);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0].id, 0);
    EXPECT_EQ(json[1], (Index::Hit{2, 30.0, 0.0}));
}

TEST(SearchIndexTests, EqualScoresKeepDocumentOrder) {
    const Index index(std::vector<Document>{
        {30, "Gamma Tool", {"shared"}, {}, ""},
        {10, "Alpha Tool", {"shared"}, {}, ""},
        {20, "Beta Tool", {"shared"}, {}, ""},
    });
    const auto hits = index.search("shared");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].id, 30);
    EXPECT_EQ(hits[1].id, 10);
    EXPECT_EQ(hits[2].id, 20);
    EXPECT_EQ(hits[0].score, hits[2].score);
}

}  // namespace
}  // namespace tinkerdesk
