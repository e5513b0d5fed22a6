#pragma once
// Fuzzy matching of a short typed query inside candidate texts: the best
// in-order alignment of the query's scalars, scored by a fixed table of
// bonuses (consecutive letters, word starts, the text start) and penalties
// (gaps, unmatched length), and the tier a query reaches against a title and
// its keywords. Candidates are prepared once and matched many times; a 64-bit
// mask of their scalars rejects most candidates before any alignment.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

namespace FuzzyMatcher {

// One candidate text prepared for matching. `lower`, `boundary` and
// `characterIndex` hold one element per Unicode scalar of `text`, so a
// position means the same scalar in each.
struct Prepared {
    std::string text;
    // Each scalar lower-cased on its own (one scalar to one scalar).
    std::u32string lower;
    // True where a word starts; element 0 is always false.
    std::vector<bool> boundary;
    // The character (grapheme cluster) holding each scalar; absent when every
    // character is one scalar.
    std::optional<std::vector<int>> characterIndex;
    // lowerText split at every character that is neither a letter nor a number.
    std::vector<std::string> words;
    // The whole text lower-cased (full mapping; may change the length).
    std::string lowerText;
    // Bit (v mod 64) for every scalar value v in `lower`.
    std::uint64_t mask = 0;

    Prepared() = default;
    explicit Prepared(std::string_view text);
};

// One query prepared once per search.
struct Query {
    std::string raw;
    std::string lowerText;
    // The query's scalars without white space, each lower-cased on its own: a
    // query of several words is aligned as one run of letters.
    std::u32string scalars;
    bool hasWhitespace = false;
    std::uint64_t mask = 0;

    Query() = default;
    explicit Query(std::string_view text);

    // False when the candidate lacks some scalar of the query.
    bool passes(std::uint64_t candidateMask) const noexcept { return (mask & ~candidateMask) == 0; }
};

struct Match {
    std::int64_t score = 0;
    // One character position of the candidate per query scalar, ascending.
    std::vector<int> indices;
    friend bool operator==(const Match&, const Match&) = default;
};

struct Alignment {
    std::int64_t score = 0;
    // Scalar positions in the candidate, ascending.
    std::vector<int> positions;
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

// The best alignment of the query's scalars in the candidate: greedy from each
// occurrence of the first scalar (at most 8 of them, stopping at the first
// that cannot complete), the highest score winning and ties going to the
// earliest start. An empty query scores 0 everywhere.
std::optional<Alignment> bestAlignment(std::u32string_view query, const Prepared& candidate);
// The same search without keeping the positions.
std::optional<std::int64_t> score(std::u32string_view query, const Prepared& candidate);

// Prepares both texts and aligns them (no mask test); positions are given in
// characters of the candidate.
std::optional<Match> match(std::string_view query, std::string_view candidate);

// The score of a record of a title, keywords and a detail text, as every
// search over tools and index entries ranks it: the title's alignment counts
// double plus 20, a keyword equal to the whole query gains 40, the best of
// them wins; the detail counts 5, and only as a substring, when nothing else
// matched. A query without white space that reaches a tier scores in the
// tier's band: 1000 × tier, plus the clamped score for the two prefix tiers.
std::optional<std::int64_t> recordScore(const Query& query, const Prepared& title, std::span<const Prepared> keywords,
                                        const Prepared& detail);

}  // namespace FuzzyMatcher

// How closely a query meets a title and its keywords; higher is closer.
enum class SearchTier : int {
    fuzzy = 0,          // no tier: only the fuzzy score decides
    keywordPrefix = 1,  // a keyword starts with the query
    wordPrefix = 2,     // a word of the title starts with the query
    exactWord = 3,      // the query is a word of the title or a whole keyword
    leadingWord = 4,    // the query is the title's first word
    exactTitle = 5,     // the query is the whole title
};

constexpr int rawValue(SearchTier tier) noexcept { return static_cast<int>(tier); }
// Accepts 0 to 5.
std::optional<SearchTier> searchTierFromRawValue(int raw) noexcept;

// The tier of a lower-cased query against a title and keywords, or nothing;
// never `fuzzy`. Texts are compared under canonical equivalence; keywords are
// compared whole, only the title is split into words.
std::optional<SearchTier> classify(std::string_view lowerQuery, const FuzzyMatcher::Prepared& title,
                                   std::span<const FuzzyMatcher::Prepared> keywords);

// A tool's record score for a query trimmed of spaces and tabs (never of line
// breaks); an empty query scores 0. The tool's title, keywords and subtitle
// are prepared once for the process.
std::optional<std::int64_t> fuzzyScore(Tool tool, std::string_view query);
// The tools of the list that match the query, best first, ties in list order;
// an empty query returns the list unchanged.
std::vector<Tool> fuzzySearch(std::string_view query, std::span<const Tool> tools);

}  // namespace tinkerdesk
