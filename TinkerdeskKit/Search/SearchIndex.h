#pragma once
// In-memory ranked search over a small list of identified documents (the
// tools, the text transforms, the saved recipes, the command bar's items).
// A query is scored by three signals that add up: a lexical score from its
// words (rare words weigh more, words that only start with a query word count
// at a discount, longer mistyped words are corrected, a keyword phrase wholly
// present earns a bonus), a fuzzy character match against each document's
// title and keywords, and an optional meaning-based similarity per document
// that the caller computes elsewhere and passes in.
//
// The costly work happens once, when the index is built: words are
// normalised, weighted and posted, rarities precomputed, the word list kept
// sorted for prefix lookups, and titles and keywords prepared for the fuzzy
// matcher. An index never changes afterwards; it may be built on one thread
// and searched from any number of others.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TinkerdeskKit/Search/FuzzyMatcher.h"

namespace tinkerdesk {

// How a caller describes one item to the index.
template <class ID>
struct SearchDocument {
    ID id;
    std::string title;                  // fuzzy-matched; words weigh 1.0
    std::vector<std::string> keywords;  // fuzzy-matched; words weigh 1.0; several words form a phrase
    std::vector<std::string> synonyms;  // words weigh 0.9; never fuzzy-matched; several words form a phrase
    std::string detail;                 // words weigh 0.5; a substring test when nothing else matched
};

// One document as the index keeps it.
struct SearchIndexEntry {
    struct Word {
        std::string text;
        double weight = 0;
        friend bool operator==(const Word&, const Word&) = default;
    };

    FuzzyMatcher::Prepared title;
    std::vector<FuzzyMatcher::Prepared> keywords;
    FuzzyMatcher::Prepared detail;
    // Every normalised word with its highest field weight, ascending by text.
    std::vector<Word> vocabulary;
    // The word sets (sorted, distinct) of the multi-word keywords and synonyms.
    std::vector<std::vector<std::string>> phrases;

    std::optional<std::int64_t> fuzzyScore(const FuzzyMatcher::Query& query) const {
        return FuzzyMatcher::recordScore(query, title, keywords, detail);
    }
};

// The part of the index that does not depend on the identifier type: entries
// are known by their position.
class SearchIndexCore {
public:
    struct Posting {
        std::size_t entry = 0;
        double weight = 0;
        friend bool operator==(const Posting&, const Posting&) = default;
    };
    // A word a mistyped query word may be corrected into, with its characters
    // as codes: the scalar of a one-scalar character, an interned code above
    // the scalar range for a longer cluster.
    struct Spelling {
        std::vector<std::uint32_t> chars;
        std::string text;
    };
    struct LexicalScore {
        double score = 0;
        double coverage = 0;
        friend bool operator==(const LexicalScore&, const LexicalScore&) = default;
    };
    struct RankedEntry {
        std::size_t entry = 0;
        double score = 0;
        double coverage = 0;
    };

    void add(std::string_view title, std::span<const std::string> keywords, std::span<const std::string> synonyms,
             std::string_view detail);
    // Computes rarities, postings and spellings after the last add.
    void finish();

    std::span<const SearchIndexEntry> entries() const noexcept { return entries_; }
    std::span<const std::string> sortedWords() const noexcept { return sortedWords_; }
    std::span<const Spelling> spellings() const noexcept { return spellings_; }
    std::optional<double> idf(std::string_view word) const;
    // The entries holding the word, ascending, with its weight in each; empty
    // for a word no document has.
    std::span<const Posting> postings(std::string_view word) const;

    // The lowest position in sortedWords whose word is not less than `word`.
    std::size_t prefixStart(std::string_view word) const;
    // A query word of 5 or more characters, without digits, that no document
    // has, corrected to the closest spelling within one edit (normalised);
    // otherwise the word itself.
    std::string corrected(const std::string& word) const;
    // Restricted Damerau-Levenshtein distance (adjacent exchanges cost 1),
    // or limit + 1 as soon as it is certain to exceed the limit.
    static int editDistance(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int limit);
    // The lexical signal per entry for the query terms (duplicates count);
    // nothing for an entry no term matched.
    std::vector<std::optional<LexicalScore>> lexicalScores(std::span<const std::string> terms) const;

    // Entries ranked for the query, best first. `semantic` holds one value per
    // entry, or nothing.
    std::vector<RankedEntry> search(std::string_view query, std::span<const double> semantic) const;

private:
    std::optional<std::size_t> wordPosition(std::string_view word) const;
    std::vector<std::uint32_t> internedCodes(std::string_view word);
    // A cluster never interned gets a code no spelling holds.
    std::vector<std::uint32_t> lookupCodes(std::string_view word) const;

    std::vector<SearchIndexEntry> entries_;
    std::vector<std::string> sortedWords_;
    std::vector<double> idf_;                     // by position in sortedWords_
    std::vector<std::vector<Posting>> postings_;  // by position in sortedWords_
    std::vector<Spelling> spellings_;
    std::unordered_map<std::string, std::uint32_t> clusterCodes_;
    // Building state, released by finish.
    std::unordered_map<std::string, std::size_t> documentCounts_;
    std::vector<std::string> correctableWords_;
};

template <class ID>
class SearchIndex {
public:
    using Entry = SearchIndexEntry;
    struct Hit {
        ID id;
        double score = 0;
        // The fraction of query words (after correction, duplicates counted)
        // that matched lexically; 0 for a fuzzy or semantic hit alone.
        double coverage = 0;
        friend bool operator==(const Hit&, const Hit&) = default;
    };

    SearchIndex() { core_.finish(); }
    explicit SearchIndex(std::span<const SearchDocument<ID>> documents) {
        ids_.reserve(documents.size());
        for (const SearchDocument<ID>& document : documents) {
            ids_.push_back(document.id);
            core_.add(document.title, document.keywords, document.synonyms, document.detail);
        }
        core_.finish();
    }
    explicit SearchIndex(const std::vector<SearchDocument<ID>>& documents)
        : SearchIndex(std::span<const SearchDocument<ID>>(documents)) {}

    // Best first; equal scores in document order. A blank query gives every
    // document with score 0.
    std::vector<Hit> search(std::string_view query) const { return hits(core_.search(query, {})); }

    // With a semantic score per identifier (any map with find and end);
    // identifiers the index does not hold are ignored.
    template <class SemanticMap>
    std::vector<Hit> search(std::string_view query, const SemanticMap& semantic) const {
        if (semantic.empty()) return search(query);
        std::vector<double> values(ids_.size(), 0.0);
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (const auto found = semantic.find(ids_[i]); found != semantic.end()) values[i] = found->second;
        return hits(core_.search(query, values));
    }

    std::span<const ID> ids() const noexcept { return ids_; }
    std::span<const Entry> entries() const noexcept { return core_.entries(); }
    const SearchIndexCore& core() const noexcept { return core_; }

private:
    std::vector<Hit> hits(const std::vector<SearchIndexCore::RankedEntry>& ranked) const {
        std::vector<Hit> result;
        result.reserve(ranked.size());
        for (const auto& r : ranked) result.push_back(Hit{ids_[r.entry], r.score, r.coverage});
        return result;
    }

    std::vector<ID> ids_;
    SearchIndexCore core_;
};

}  // namespace tinkerdesk
