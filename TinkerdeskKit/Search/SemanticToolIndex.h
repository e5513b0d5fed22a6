#pragma once
// Finds tools by meaning: one sentence vector per tool, compared with the
// vector of a query by cosine similarity. The tool search asks it only when
// its lexical result is weak, so a request worded unlike any tool's own words
// can still reach the tool.

#include "TinkerdeskKit/Catalog/Tool.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tinkerdesk {

// A sentence vector. Meaning vectors over a large concept space are almost all
// zeros, so only the non-zero components are kept: (feature, weight) pairs,
// best given in ascending feature order with each feature once (the index
// sorts and merges any other order before comparing). `dimension` names the
// space; two vectors compare only when their dimensions agree.
struct EmbeddingVector {
    std::size_t dimension = 0;
    std::vector<std::pair<std::uint32_t, double>> components;

    friend bool operator==(const EmbeddingVector&, const EmbeddingVector&) = default;
};

// The dot product of two vectors of the same space, each in ascending
// feature order with each feature once.
double dot(const EmbeddingVector& a, const EmbeddingVector& b) noexcept;
// The Euclidean length: the square root of the sum of the squared components.
double euclideanNorm(const EmbeddingVector& vector) noexcept;

// An English sentence embedding. `vector` yields nothing when the text cannot
// be represented (no word the embedding knows). Implementations may cache, so
// calls are not assumed to be safe from several threads at once: the index
// serialises them.
class SentenceEmbedding {
public:
    virtual ~SentenceEmbedding() = default;
    virtual std::optional<EmbeddingVector> vector(std::string_view text) = 0;
};

class SemanticToolIndex {
public:
    // The process-wide index over the WordNet database at its standard place,
    // built by the first caller; concurrent first callers wait for that build.
    static SemanticToolIndex& shared();

    // An index over the WordNet database in `wordNetFolder`; unavailable when
    // the folder is missing or its files cannot be read.
    explicit SemanticToolIndex(const std::filesystem::path& wordNetFolder);
    // An index over any embedding; a null embedding leaves it unavailable.
    explicit SemanticToolIndex(std::unique_ptr<SentenceEmbedding> embedding);

    SemanticToolIndex(const SemanticToolIndex&) = delete;
    SemanticToolIndex& operator=(const SemanticToolIndex&) = delete;

    // True when there is an embedding and at least one tool got a vector.
    bool isAvailable() const noexcept;

    // At most `limit` tools whose cosine similarity to `text` is at least
    // `minimum`, the most similar first on ties by identifier; empty when the
    // index is unavailable or the text cannot be embedded.
    std::unordered_map<Tool, double> similarities(std::string_view text, std::size_t limit, double minimum) const;

    // The sentence a tool is known by: its title, ". ", its subtitle, ". ",
    // then its first four intent phrases joined by ", ".
    static std::string sentence(Tool tool);

private:
    struct Record {
        Tool tool;
        EmbeddingVector vector;
        double norm = 0;
    };

    void build();

    mutable std::mutex lock;
    std::unique_ptr<SentenceEmbedding> embedding;
    std::vector<Record> vectors;
    // The same vectors turned around: for each feature, the records that have
    // it and their weight, records in order. A query then touches only the
    // features it has instead of merging with every record.
    std::unordered_map<std::uint32_t, std::vector<std::pair<std::uint32_t, double>>> postings;
};

}  // namespace tinkerdesk
