/*
 * Embeds one sentence per tool and ranks the tools against a query by cosine similarity.
 * Construction does all the preparation: build stores each vector in ascending feature order with
 * its length, then inverts the vectors into postings. A query is embedded, put in the same order,
 * and scored by adding up products through the postings. Records and postings do not change after
 * construction, so a query holds the lock just while it calls the embedding.
 */
#include "TinkerdeskKit/Search/SemanticToolIndex.h"

#include "TinkerdeskKit/Search/WordNetEmbedding.h"

#include <algorithm>
#include <cmath>

namespace tinkerdesk {

namespace {

// Limits the phrases in a tool's sentence; vocabularyText uses all of them, and the keywords too.
constexpr std::size_t sentencePhraseCount = 4;

// Everything the catalogue says of a tool, from which the WordNet embedding
// learns what the developer words it does not know go with.
std::string vocabularyText(Tool tool) {
    std::string text(title(tool));
    text += ". ";
    text += subtitle(tool);
    text += ". ";
    for (const std::string& keyword : keywords(tool)) {
        text += keyword;
        text += ", ";
    }
    for (const std::string& phrase : intentPhrases(tool)) {
        text += phrase;
        text += ", ";
    }
    return text;
}

std::vector<std::string> catalogueVocabulary() {
    std::vector<std::string> texts;
    for (const Tool tool : allTools()) texts.push_back(vocabularyText(tool));
    return texts;
}

// Components sorted by feature with each feature once, as the merge in `dot`
// needs, whatever order the embedding gave them in.
void makeCanonical(EmbeddingVector& vector) {
    auto& components = vector.components;
    // Comparing with >= catches repeated features as well as descending ones, so a list that is
    // already strictly ascending returns after one pass.
    const auto outOfOrder = std::adjacent_find(components.begin(), components.end(),
                                               [](const auto& a, const auto& b) { return a.first >= b.first; });
    if (outOfOrder == components.end()) return;
    std::sort(components.begin(), components.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Weights of a repeated feature are added: (7,1), (3,2), (7,4) sorts to 3, 7, 7 and ends
        // as (3,2), (7,5). kept never runs ahead of i, so no unread component is overwritten.
        if (kept > 0 && components[kept - 1].first == components[i].first)
            components[kept - 1].second += components[i].second;
        else
            components[kept++] = components[i];
    }
    components.resize(kept);
}

}  // namespace

double dot(const EmbeddingVector& a, const EmbeddingVector& b) noexcept {
    // Both component lists are sorted by feature: one merge pass.
    double sum = 0;
    auto left = a.components.begin();
    auto right = b.components.begin();
    while (left != a.components.end() && right != b.components.end()) {
        // Both lists ascend, so the smaller feature cannot appear later in the other list and adds
        // nothing. With (1,2), (4,3) against (4,5), (9,1) only feature 4 meets, giving 15.
        if (left->first < right->first) {
            ++left;
        } else if (right->first < left->first) {
            ++right;
        } else {
            sum += left->second * right->second;
            ++left;
            ++right;
        }
    }
    return sum;
}

double euclideanNorm(const EmbeddingVector& vector) noexcept {
    double sum = 0;
    for (const auto& component : vector.components) sum += component.second * component.second;
    return std::sqrt(sum);
}

SemanticToolIndex& SemanticToolIndex::shared() {
    static SemanticToolIndex index{std::filesystem::path(defaultWordNetFolder)};
    return index;
}

SemanticToolIndex::SemanticToolIndex(const std::filesystem::path& wordNetFolder)
    : SemanticToolIndex(std::unique_ptr<SentenceEmbedding>(WordNetEmbedding::open(wordNetFolder, catalogueVocabulary()))) {}

// Inside this constructor the name embedding means the parameter, which is empty after the move.
// build is a separate method and so sees the member.
SemanticToolIndex::SemanticToolIndex(std::unique_ptr<SentenceEmbedding> embedding) : embedding(std::move(embedding)) {
    build();
}

std::string SemanticToolIndex::sentence(Tool tool) {
    std::string text(title(tool));
    text += ". ";
    text += subtitle(tool);
    text += ". ";
    const auto phrases = intentPhrases(tool);
    const std::size_t count = std::min(phrases.size(), sentencePhraseCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += phrases[i];
    }
    return text;
}

void SemanticToolIndex::build() {
    if (!embedding) return;
    for (const Tool tool : allTools()) {
        auto vector = embedding->vector(sentence(tool));
        // A tool without a vector gets no record, so record numbers are not catalogue positions
        // and each record names its own tool.
        if (!vector) continue;
        makeCanonical(*vector);
        // Must follow the merge: (7,1), (7,4) has length 5 once merged, but about 4.12 before.
        const double norm = euclideanNorm(*vector);
        vectors.push_back({tool, std::move(*vector), norm});
    }
    // Postings refer to records by position, so vectors must not be reordered or shortened after
    // this.
    for (std::size_t i = 0; i < vectors.size(); ++i)
        for (const auto& [feature, weight] : vectors[i].vector.components)
            postings[feature].emplace_back(static_cast<std::uint32_t>(i), weight);
}

bool SemanticToolIndex::isAvailable() const noexcept { return embedding != nullptr && !vectors.empty(); }

std::unordered_map<Tool, double> SemanticToolIndex::similarities(std::string_view text, std::size_t limit,
                                                                 double minimum) const {
    std::unordered_map<Tool, double> result;
    if (!isAvailable() || limit == 0) return result;
    std::optional<EmbeddingVector> query;
    {
        const std::lock_guard guard(lock);
        query = embedding->vector(text);
    }
    if (!query || query->components.empty()) return result;
    makeCanonical(*query);
    double squares = 0;
    for (const auto& component : query->components) squares += component.second * component.second;
    // Written as a negation so that NaN is turned away along with zero, before the division below.
    if (!(squares > 0)) return result;
    const double queryNorm = std::sqrt(squares);

    // Every record's dot product with the query. The query's features come in
    // ascending order, so each sum adds its terms in the order `dot` would.
    std::vector<double> dots(vectors.size(), 0.0);
    for (const auto& [feature, weight] : query->components) {
        const auto found = postings.find(feature);
        // A feature that no tool has adds nothing to the sums but still counts in queryNorm, so it
        // lowers every positive similarity.
        if (found == postings.end()) continue;
        for (const auto& [record, recordWeight] : found->second) dots[record] += recordWeight * weight;
    }
    std::vector<std::pair<double, Tool>> scored;
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const Record& record = vectors[i];
        // Sums for a record of another dimension are meaningless, and a zero length would divide
        // by zero.
        if (record.vector.dimension != query->dimension || !(record.norm > 0)) continue;
        // A sum of 6 with lengths 3 and 4 gives 0.5. A record that shares no feature scores 0,
        // which still qualifies when the minimum is 0 or less.
        const double similarity = dots[i] / (record.norm * queryNorm);
        // A comparison with NaN is false, so a similarity that is not a number never qualifies.
        if (similarity >= minimum) scored.emplace_back(similarity, record.tool);
    }
    // Equal scores fall back to the identifier, so the cut at the limit does not depend on how the
    // sort arranges ties.
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return rawValue(a.second) < rawValue(b.second);
    });
    // The order only decides which tools fit within the limit; the returned map has none, so a
    // caller that needs a ranking must sort by the score.
    for (std::size_t i = 0; i < scored.size() && i < limit; ++i) result.emplace(scored[i].second, scored[i].first);
    return result;
}

}  // namespace tinkerdesk
