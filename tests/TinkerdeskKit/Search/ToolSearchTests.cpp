#include "TinkerdeskKit/Search/ToolSearch.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/SemanticToolIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tinkerdesk {
namespace {

using Tools = std::vector<Tool>;

Tools allOfThem() { return Tools(allTools().begin(), allTools().end()); }

// A stand-in embedding: the sentence of each tool in `similar` and any query
// holding "pancake" share one direction; the other tools' sentences and the
// other queries point in two more, and texts holding "unembeddable" cannot be
// embedded at all. It counts the queries made of it after the index is built.
class PancakeEmbedding : public SentenceEmbedding {
public:
    PancakeEmbedding(Tools similar, std::shared_ptr<int> queries) : similar_(std::move(similar)), queries_(std::move(queries)) {}

    std::optional<EmbeddingVector> vector(std::string_view text) override {
        const bool isToolSentence = std::any_of(allTools().begin(), allTools().end(), [&](Tool tool) {
            return text == SemanticToolIndex::sentence(tool);
        });
        if (isToolSentence) {
            const bool near = std::any_of(similar_.begin(), similar_.end(),
                                          [&](Tool tool) { return text == SemanticToolIndex::sentence(tool); });
            return EmbeddingVector{3, {{near ? 1u : 0u, 1.0}}};
        }
        ++*queries_;
        if (text.find("unembeddable") != std::string_view::npos) return std::nullopt;
        const bool near = text.find("pancake") != std::string_view::npos;
        return EmbeddingVector{3, {{near ? 1u : 2u, 1.0}}};
    }

private:
    Tools similar_;
    std::shared_ptr<int> queries_;
};

struct Semantic {
    std::shared_ptr<int> queries = std::make_shared<int>(0);
    std::unique_ptr<SemanticToolIndex> index;
    explicit Semantic(Tools similar)
        : index(std::make_unique<SemanticToolIndex>(std::make_unique<PancakeEmbedding>(std::move(similar), queries))) {}
};

// What a user types, and the tool that must come first.
TEST(ToolSearchTests, TypicalQueriesFindTheirToolFirst) {
    const std::pair<const char*, Tool> cases[] = {
        {"json", Tool::json},
        {"format json", Tool::json},
        {"pretty print json", Tool::json},
        {"fromat json", Tool::json},
        {"base64", Tool::base64},
        {"decode jwt", Tool::jwt},
        {"unix timestamp", Tool::timestamp},
        {"epoch", Tool::timestamp},
        {"guid", Tool::uuid},
        {"compare two texts", Tool::diff},
        {"yaml to json", Tool::yaml},
        {"sha256", Tool::hash},
        {"md5", Tool::hash},
        {"qr code", Tool::qrCode},
        {"colour converter", Tool::color},
        {"url encode", Tool::url},
        {"lorem ipsum", Tool::lorem},
        {"sql format", Tool::sql},
        {"chmod", Tool::permissions},
        {"word count", Tool::wordCounter},
        {"count words", Tool::wordCounter},
        {"strong password", Tool::password},
        {"prettify xml", Tool::xml},
        {"markdown table", Tool::markdownTable},
        {"toml", Tool::tomlJson},
        {"flatten json", Tool::jsonFlatten},
        {"base58", Tool::baseN},
        {"subnet", Tool::cidr},
        {"user agent", Tool::userAgent},
        {"time zone", Tool::timezone},
        {"roman numerals", Tool::romanNumerals},
        {"  Cron\n", Tool::cron},
    };
    for (const auto& [query, expected] : cases) {
        const Tools found = ToolSearch::tools(query, allOfThem(), false);
        ASSERT_FALSE(found.empty()) << query;
        EXPECT_EQ(found.front(), expected) << query << " found " << rawValue(found.front());
    }
}

TEST(ToolSearchTests, PreparingQueries) {
    EXPECT_EQ(ToolSearch::prepareQuery("  json \n"), "json");
    EXPECT_EQ(ToolSearch::prepareQuery(" \n\t "), "");
    const std::string longQuery = std::string(150, 'a') + " " + std::string(99, 'b');
    EXPECT_EQ(ToolSearch::prepareQuery(longQuery), longQuery.substr(0, 200));
    // Characters, not bytes: an accented letter counts once.
    std::string accented;
    for (int i = 0; i < 250; ++i) accented += "e\u0301";
    EXPECT_EQ(Unicode::characterCount(ToolSearch::prepareQuery(accented)), 200u);
}

TEST(ToolSearchTests, BlankQueryReturnsTheListUnchanged) {
    const Tools list{Tool::yaml, Tool::json, Tool::yaml};
    EXPECT_EQ(ToolSearch::tools(" \n ", list, true), list);
    EXPECT_EQ(ToolSearch::tools("", list, false), list);
}

TEST(ToolSearchTests, OnlyListedToolsComeBackOnce) {
    const Tools found = ToolSearch::tools("json", Tools{Tool::yaml, Tool::hash, Tool::jsonPath, Tool::yaml}, false);
    EXPECT_EQ(std::find(found.begin(), found.end(), Tool::json), found.end());
    EXPECT_EQ(std::count(found.begin(), found.end(), Tool::yaml), 1);
    EXPECT_NE(std::find(found.begin(), found.end(), Tool::jsonPath), found.end());
    // Tools that match nothing are absent.
    EXPECT_EQ(std::find(found.begin(), found.end(), Tool::hash), found.end());
}

TEST(ToolSearchTests, LongQueriesAreSearchedByTheirFirst200Characters) {
    const std::string head = "convert yaml " + std::string(187, 'q');
    ASSERT_EQ(head.size(), 200u);
    const std::string query = head + " json base64 hash" + std::string(33, 'z');
    EXPECT_EQ(ToolSearch::tools(query, allOfThem(), false), ToolSearch::tools(head, allOfThem(), false));
}

TEST(ToolSearchTests, MeaningHelpsOnlyWeakQueriesOfTwoOrMoreWords) {
    Semantic semantic({Tool::cron});
    const Tools all = allOfThem();

    // Two content words and no lexical match: the similar tool is found.
    EXPECT_EQ(ToolSearch::tools("pancake breakfast", all, *semantic.index), (Tools{Tool::cron}));
    EXPECT_EQ(*semantic.queries, 1);
    EXPECT_TRUE(ToolSearch::tools("pancake breakfast", all, false).empty());

    // One content word, alone or among stop words: never asked.
    EXPECT_TRUE(ToolSearch::tools("pancake", all, *semantic.index).empty());
    EXPECT_TRUE(ToolSearch::tools("the pancake", all, *semantic.index).empty());
    EXPECT_EQ(*semantic.queries, 1);

    // The best lexical hit covers half of the words: not re-ranked.
    const Tools lexical = ToolSearch::tools("pancake yaml", all, false);
    EXPECT_EQ(ToolSearch::tools("pancake yaml", all, *semantic.index), lexical);
    EXPECT_EQ(*semantic.queries, 1);

    // Nothing similar enough, or a text the embedding cannot take: lexical results.
    EXPECT_TRUE(ToolSearch::tools("griddle iron", all, *semantic.index).empty());
    EXPECT_TRUE(ToolSearch::tools("unembeddable griddle", all, *semantic.index).empty());
    EXPECT_EQ(*semantic.queries, 3);
}

TEST(ToolSearchTests, SemanticHitsJoinWeakLexicalOnes) {
    Semantic semantic({Tool::lorem});
    // "yaml" covers one of three words, so the result is weak and asks.
    const Tools lexical = ToolSearch::tools("pancake syrup yaml", allOfThem(), false);
    const Tools helped = ToolSearch::tools("pancake syrup yaml", allOfThem(), *semantic.index);
    ASSERT_FALSE(lexical.empty());
    EXPECT_EQ(*semantic.queries, 1);
    EXPECT_EQ(std::find(lexical.begin(), lexical.end(), Tool::lorem), lexical.end());
    EXPECT_NE(std::find(helped.begin(), helped.end(), Tool::lorem), helped.end());
}

TEST(ToolSearchTests, EqualScoresFollowTheCallersOrder) {
    // Both tools are equally similar and match no word: equal scores.
    Semantic semantic({Tool::cron, Tool::lorem});
    const char* query = "pancake breakfast";
    EXPECT_EQ(ToolSearch::tools(query, Tools{Tool::lorem, Tool::cron}, *semantic.index),
              (Tools{Tool::lorem, Tool::cron}));
    EXPECT_EQ(ToolSearch::tools(query, Tools{Tool::cron, Tool::lorem}, *semantic.index),
              (Tools{Tool::cron, Tool::lorem}));
    // A tool listed twice ranks by its first place.
    EXPECT_EQ(ToolSearch::tools(query, Tools{Tool::lorem, Tool::yaml, Tool::cron, Tool::lorem}, *semantic.index),
              (Tools{Tool::lorem, Tool::cron}));
}

TEST(ToolSearchTests, PrewarmIsSafeFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([] { ToolSearch::prewarm(); });
    for (std::thread& thread : threads) thread.join();
    ToolSearch::prewarm();
    EXPECT_TRUE(ToolSearch::isPrewarmed());
    EXPECT_EQ(ToolSearch::toolIndex().entries().size(), toolCount);
    EXPECT_EQ(ToolSearch::toolIndex().ids()[0], Tool::json);
}

}  // namespace
}  // namespace tinkerdesk
