#pragma once
// An English sentence embedding built from the WordNet lexical database: a
// text becomes a sparse vector over WordNet's concepts (synsets) and its
// words' lemmas, so that texts sharing no word but related in meaning
// ("photo" and "image", "expire" and "expiry", "smaller" and "size") still
// point in similar directions. WordNet predates most of the jargon of
// developer tools ("json", "csv", "jwt"), so the embedding can also learn from
// a vocabulary of domain texts what such words go with. The construction is
// described in the source file.

#include "TinkerdeskKit/Search/SemanticToolIndex.h"
#include "TinkerdeskKit/Search/WordNetDatabase.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tinkerdesk {

// Where Debian's "wordnet-base" package installs the database.
inline constexpr std::string_view defaultWordNetFolder = "/usr/share/wordnet";

class WordNetEmbedding final : public SentenceEmbedding {
public:
    // Features are numbered as the embedding meets them, so vectors compare
    // only with vectors of the same embedding object.
    static constexpr std::size_t dimension = std::size_t{1} << 32;
    // Only a text's first words count, which bounds the cost of any text.
    static constexpr std::size_t maximumTerms = 64;

    // The embedding over the database in the folder, having learnt from the
    // vocabulary texts (one text per subject: a tool's title, subtitle,
    // keywords and phrases); nothing when the database cannot be opened.
    static std::unique_ptr<WordNetEmbedding> open(const std::filesystem::path& folder,
                                                  std::span<const std::string> vocabulary = {});

    WordNetEmbedding(std::unique_ptr<WordNetDatabase> database, std::span<const std::string> vocabulary);
    ~WordNetEmbedding() override;

    // The text's vector; nothing when it holds no content word. Caches what
    // it computes, so it is not for concurrent use.
    std::optional<EmbeddingVector> vector(std::string_view text) override;

    // The terms the text is read as: lower-case words and WordNet phrases
    // ("regular_expression"), function words dropped, in text order.
    std::vector<std::string> terms(std::string_view text);

private:
    // (feature, weight) pairs; features are dense numbers.
    using Sparse = std::vector<std::pair<std::uint32_t, double>>;
    struct Node;
    struct Term;

    Node& node(WordNetSynsetID id);
    int depth(std::uint32_t key);
    std::uint32_t featureOf(std::uint32_t key);
    void addClosure(WordNetSynsetID start, double weight, std::unordered_map<std::uint32_t, double>& concepts);
    void addSense(WordNetSynsetID sense, std::string_view lemma, double weight,
                  std::unordered_map<std::uint32_t, double>& concepts);
    Term& term(const std::string& text);
    const Sparse& features(Term& entry);
    bool startsPhrases(const std::string& word);
    bool isListedPhrase(const std::string& phrase);
    void learn(std::span<const std::string> vocabulary);

    void accumulate(const Sparse& vector, double scale);
    Sparse takeAccumulated();

    std::unique_ptr<WordNetDatabase> database;
    std::unordered_map<std::uint32_t, Node> nodes;
    std::unordered_map<std::string, Term> termCache;
    std::unordered_map<std::string, bool> phraseStarts;
    std::unordered_map<std::string, bool> phraseCache;
    std::unordered_map<std::uint32_t, std::uint32_t> featureNumbers;
    std::vector<Sparse> subjects;  // one summed meaning per vocabulary text
    std::vector<double> sums;
    std::vector<std::uint32_t> touched;
};

}  // namespace tinkerdesk
