#include "TinkerdeskKit/Search/SemanticToolIndex.h"

#include "TinkerdeskKit/Search/WordNetEmbedding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tinkerdesk {
namespace {

// An embedding that knows a few texts by heart: the query "query" is the
// first axis, and each chosen tool's sentence is a vector at a chosen cosine
// to it. Every other text has no vector.
class FixedEmbedding final : public SentenceEmbedding {
public:
    void set(std::string text, EmbeddingVector vector) { vectors[std::move(text)] = std::move(vector); }
    void setTool(Tool tool, EmbeddingVector vector) { set(SemanticToolIndex::sentence(tool), std::move(vector)); }

    std::optional<EmbeddingVector> vector(std::string_view text) override {
        ++calls;
        const auto found = vectors.find(std::string(text));
        if (found == vectors.end()) return std::nullopt;
        return found->second;
    }

    int calls = 0;

private:
    std::map<std::string, EmbeddingVector> vectors;
};

constexpr std::size_t space = 1000;

EmbeddingVector queryAxis() { return {space, {{0, 1.0}}}; }

// A vector at the given cosine to the query axis, its other part on an axis
// of its own.
EmbeddingVector atCosine(double cosine, std::uint32_t ownAxis) {
    return {space, {{0, cosine}, {ownAxis, std::sqrt(1 - cosine * cosine)}}};
}

TEST(SemanticToolIndex, SentenceIsTitleSubtitleAndFirstFourPhrases) {
    EXPECT_EQ(SemanticToolIndex::sentence(Tool::json),
              "JSON Formatter. Format, minify and validate JSON. prettify json, pretty print json, indent json, json lint");
    // Fewer than four phrases: all of them.
    EXPECT_EQ(SemanticToolIndex::sentence(Tool::qrCode),
              "QR Code. Generate QR codes and export PNG. qr code, make qr, scan code");
}

TEST(SemanticToolIndex, RanksBySimilarityThenIdentifierAndKeepsTheBest) {
    auto embedding = std::make_unique<FixedEmbedding>();
    embedding->set("query", queryAxis());
    embedding->setTool(Tool::jwt, atCosine(0.9, 1));
    embedding->setTool(Tool::url, atCosine(0.5, 2));
    embedding->setTool(Tool::base64, atCosine(0.5, 3));
    embedding->setTool(Tool::hash, atCosine(0.5, 4));
    embedding->setTool(Tool::regex, atCosine(0.29, 5));
    const SemanticToolIndex index(std::move(embedding));
    ASSERT_TRUE(index.isAvailable());

    const auto best = index.similarities("query", 3, 0.3);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_NEAR(best.at(Tool::jwt), 0.9, 1e-12);
    // Of the three at 0.5, the identifiers "base64" and "hash" sort before "url".
    EXPECT_NEAR(best.at(Tool::base64), 0.5, 1e-12);
    EXPECT_NEAR(best.at(Tool::hash), 0.5, 1e-12);

    // The one below the minimum never qualifies, however large the limit.
    const auto all = index.similarities("query", 100, 0.3);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_FALSE(all.contains(Tool::regex));
    EXPECT_TRUE(index.similarities("query", 100, 0.0).contains(Tool::regex));

    EXPECT_TRUE(index.similarities("query", 0, 0.3).empty());
    // A text the embedding cannot represent.
    EXPECT_TRUE(index.similarities("no vector for this", 3, 0.0).empty());
    // A tool whose sentence had no vector is never a result.
    EXPECT_FALSE(index.similarities("query", 200, -1.0).contains(Tool::json));
}

TEST(SemanticToolIndex, SkipsRecordsThatCannotBeCompared) {
    auto embedding = std::make_unique<FixedEmbedding>();
    embedding->set("query", queryAxis());
    embedding->set("zero query", {space, {{0, 0.0}}});
    embedding->set("nan query", {space, {{0, std::numeric_limits<double>::quiet_NaN()}}});
    embedding->setTool(Tool::jwt, atCosine(0.8, 1));
    embedding->setTool(Tool::url, {space + 1, {{0, 1.0}}});  // another space
    embedding->setTool(Tool::hash, {space, {}});             // zero length
    // Out of order and with a repeated feature: still compared correctly.
    embedding->setTool(Tool::base64, {space, {{7, 0.6}, {0, 0.3}, {0, 0.3}, {7, 0.2}}});
    const SemanticToolIndex index(std::move(embedding));

    const auto result = index.similarities("query", 10, -1.0);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_TRUE(result.contains(Tool::jwt));
    EXPECT_NEAR(result.at(Tool::base64), 0.6, 1e-12);  // (0.6, 0.8) after merging

    EXPECT_TRUE(index.similarities("zero query", 10, -1.0).empty());
    EXPECT_TRUE(index.similarities("nan query", 10, -1.0).empty());
}

TEST(SemanticToolIndex, WithoutAnEmbeddingIsUnavailableAndEmpty) {
    const SemanticToolIndex none(std::unique_ptr<SentenceEmbedding>{});
    EXPECT_FALSE(none.isAvailable());
    EXPECT_TRUE(none.similarities("make my photo smaller", 3, 0.3).empty());

    // An embedding that represents no sentence leaves no record either.
    auto silent = std::make_unique<FixedEmbedding>();
    silent->set("query", queryAxis());
    const SemanticToolIndex empty(std::move(silent));
    EXPECT_FALSE(empty.isAvailable());
    EXPECT_TRUE(empty.similarities("query", 3, 0.0).empty());

    // A WordNet folder that is missing, or that lacks the database files.
    const SemanticToolIndex missing(std::filesystem::path("no-such-wordnet-folder"));
    EXPECT_FALSE(missing.isAvailable());
    EXPECT_TRUE(missing.similarities("make my photo smaller", 3, 0.3).empty());
    const SemanticToolIndex notADatabase(std::filesystem::temp_directory_path());
    EXPECT_FALSE(notADatabase.isAvailable());
}

bool haveWordNet() { return WordNetDatabase::open(std::filesystem::path(defaultWordNetFolder)) != nullptr; }

const SemanticToolIndex& wordNetIndex() {
    static const SemanticToolIndex index{std::filesystem::path(defaultWordNetFolder)};
    return index;
}

struct Request {
    const char* text;
    std::vector<Tool> anyOf;  // at least one of these must be among the results
};

// Requests worded unlike the tools' own titles, subtitles and phrases, asked
// the way tool search asks: the three most similar tools at 0.3 or more.
TEST(SemanticToolIndex, RequestsInOtherWordsReachTheirTool) {
    if (!haveWordNet()) GTEST_SKIP() << "the WordNet database (Debian's wordnet-base) is not installed";
    const SemanticToolIndex& index = wordNetIndex();
    ASSERT_TRUE(index.isAvailable());

    const std::vector<Request> requests{
        {"make my photo smaller", {Tool::imageResize, Tool::imageCompress}},
        {"turn a spreadsheet into json", {Tool::csv}},
        {"when does this token expire", {Tool::jwt}},
        {"check two texts for changes", {Tool::diff}},
        {"change the size of a picture", {Tool::imageResize}},
        {"count how many words are in my essay", {Tool::wordCounter}},
        {"what day of the week is christmas", {Tool::dateCalc}},
        {"scramble the order of lines", {Tool::shuffleLines}},
        {"remove repeated rows from a table", {Tool::csvDedupe}},
        {"choose a winner at random from a list", {Tool::randomPicker}},
        {"tidy up a messy database query", {Tool::sql}},
        {"which version number is newer", {Tool::semver}},
        {"how many bytes in a gigabyte", {Tool::dataSize}},
        {"make an icon for my website", {Tool::appIcon}},
        {"main colours of a photograph", {Tool::imagePalette}},
        {"secret writing with a shift of letters", {Tool::ciphers}},
        {"mirror the letters of a sentence backwards", {Tool::reverseText}},
        {"make a unique identifier for a record", {Tool::uuid}},
        {"items missing from the second list", {Tool::listCompare}},
        {"barcode for a phone to scan", {Tool::qrCode}},
        {"check when an ssl certificate runs out", {Tool::certificate}},
        {"show a readme as formatted text", {Tool::markdown}},
    };
    for (const Request& request : requests) {
        const auto found = index.similarities(request.text, 3, 0.3);
        std::string got;
        for (const auto& [tool, similarity] : found) got += std::string(rawValue(tool)) + " " + std::to_string(similarity) + "; ";
        bool reached = false;
        for (const Tool tool : request.anyOf) reached = reached || found.contains(tool);
        EXPECT_TRUE(reached) << '"' << request.text << "\" found " << got;
    }
}

// The embedding caches as it goes; concurrent searches take turns in it and
// see the same answers as one search at a time.
TEST(SemanticToolIndex, ConcurrentSearchesAgree) {
    if (!haveWordNet()) GTEST_SKIP() << "the WordNet database (Debian's wordnet-base) is not installed";
    const SemanticToolIndex index{std::filesystem::path(defaultWordNetFolder)};
    const std::vector<std::string> texts{"shrink a picture for the web", "decode a secret token",
                                         "sort names alphabetically", "translate a date into seconds"};
    std::vector<std::vector<std::unordered_map<Tool, double>>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (const std::string& text : texts) seen[t].push_back(index.similarities(text, 3, 0.3));
        });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(seen[0][i], index.similarities(texts[i], 3, 0.3));
}

TEST(SemanticToolIndex, RequestsAboutOtherThingsReachNoTool) {
    if (!haveWordNet()) GTEST_SKIP() << "the WordNet database (Debian's wordnet-base) is not installed";
    for (const char* text : {"bake a chocolate cake", "walk the dog in the park", "what is the capital of france",
                             "how tall is mount everest", "plant tomatoes in the garden"})
        EXPECT_TRUE(wordNetIndex().similarities(text, 3, 0.3).empty()) << text;
    // Nothing but function words: no vector at all.
    EXPECT_TRUE(wordNetIndex().similarities("what is it and where is it", 3, -1.0).empty());
}

}  // namespace
}  // namespace tinkerdesk
