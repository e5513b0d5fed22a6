/*
 * Ranks tools for a typed query: a word search over the whole catalogue runs first, a second
 * search fed with similar tools replaces it when the first is weak, and the hits are then narrowed
 * to the caller's candidates. Both tools overloads run through rankedTools and differ only in the
 * semantic index they hand it. The word index is a function-local static, built by the first
 * caller and only read afterwards. prewarm forces the indexes into being early, then raises a flag
 * that isPrewarmed reads without waiting.
 */
#include "TinkerdeskKit/Search/ToolSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <unordered_map>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/SearchText.h"
#include "TinkerdeskKit/Search/SemanticToolIndex.h"

namespace tinkerdesk::ToolSearch {

namespace {

// Set only as the last step of prewarm and never cleared.
std::atomic<bool> prewarmed{false};

std::vector<SearchDocument<Tool>> toolDocuments() {
    std::vector<SearchDocument<Tool>> documents;
    documents.reserve(toolCount);
    for (const Tool tool : allTools()) {
        const auto toolKeywords = keywords(tool);
        const auto phrases = intentPhrases(tool);
        documents.push_back({tool, std::string(title(tool)), {toolKeywords.begin(), toolKeywords.end()},
                             {phrases.begin(), phrases.end()}, std::string(subtitle(tool))});
    }
    return documents;
}

// `semanticIndex` gives the meaning-based index (or null for none); it is
// asked only when a weak result needs it, so a lexical search never waits for
// the shared index to be built.
template <class SemanticIndexProvider>
std::vector<Tool> rankedTools(std::string_view query, std::span<const Tool> candidates,
                              SemanticIndexProvider&& semanticIndex) {
    const std::string_view prepared = prepareQuery(query);
    if (prepared.empty()) return {candidates.begin(), candidates.end()};

    const SearchIndex<Tool>& index = toolIndex();
    std::vector<SearchIndex<Tool>::Hit> hits = index.search(prepared);
    // Weakness is judged before the candidates narrow the hits, so a strong first hit on a tool
    // outside the list still keeps the semantic index out. A coverage of 0.4 is weak, exactly 0.5
    // is not.
    const bool weak = hits.empty() || hits.front().coverage < weakCoverage;
    if (weak && SearchText::tokens(prepared).size() >= 2) {
        if (const SemanticToolIndex* semantic = semanticIndex()) {
            const std::unordered_map<Tool, double> similar =
                semantic->similarities(prepared, semanticLimit, semanticMinimum);
            // The second search replaces the first hits instead of adding to them; with nothing
            // similar enough the first hits stand.
            if (!similar.empty()) hits = index.search(prepared, similar);
        }
    }

    // Positions in the caller's list; a tool listed twice keeps its first.
    constexpr std::size_t absent = toolCount;
    std::array<std::size_t, toolCount> position;
    position.fill(absent);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::size_t& slot = position[catalogIndex(candidates[i])];
        if (slot == absent) slot = i;
    }

    struct Ranked {
        double score;
        std::size_t position;
        Tool tool;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(hits.size());
    for (const auto& hit : hits) {
        const std::size_t at = position[catalogIndex(hit.id)];
        if (at != absent) ranked.push_back({hit.score, at, hit.id});
    }
    // Different tools have different positions, so ties are fully decided and the sort need not be
    // stable: scores 2, 3, 2 at positions 5, 9, 1 come out as 9, 1, 5.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.position < b.position;
    });
    std::vector<Tool> result;
    result.reserve(ranked.size());
    for (const Ranked& r : ranked) result.push_back(r.tool);
    return result;
}

}  // namespace

std::string_view prepareQuery(std::string_view query) {
    return Unicode::prefixCharacters(Unicode::trimmed(query), maximumQueryCharacters);
}

const SearchIndex<Tool>& toolIndex() {
    static const SearchIndex<Tool> index(toolDocuments());
    return index;
}

std::vector<Tool> tools(std::string_view query, std::span<const Tool> candidates, bool semantic) {
    // The lambda puts off shared(), which may have to build the index, until rankedTools asks for
    // it.
    return rankedTools(query, candidates, [semantic]() -> const SemanticToolIndex* {
        return semantic ? &SemanticToolIndex::shared() : nullptr;
    });
}

std::vector<Tool> tools(std::string_view query, std::span<const Tool> candidates,
                        const SemanticToolIndex& semanticIndex) {
    return rankedTools(query, candidates, [&semanticIndex] { return &semanticIndex; });
}

void prewarm() {
    (void)toolIndex();
    (void)transformIndex();
    (void)SemanticToolIndex::shared();
    // The release store pairs with the acquire load in isPrewarmed, so a thread that reads true
    // also sees the finished indexes.
    prewarmed.store(true, std::memory_order_release);
}

bool isPrewarmed() noexcept { return prewarmed.load(std::memory_order_acquire); }

}  // namespace tinkerdesk::ToolSearch
