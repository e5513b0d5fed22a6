/*
 * Turns documents into sorted words, rarities, postings and correction spellings, then ranks
 * entries against a query. add gathers words and counts per document, and finish converts them
 * into the lookup tables and discards the counts, so it has to run once, after the last add. A
 * search splits the query into terms, corrects mistyped ones, scores them lexically, and adds the
 * fuzzy and semantic parts before sorting. Entries are known by their position in entries_, while
 * rarities and postings share positions with sortedWords_.
 */
#include "TinkerdeskKit/Search/SearchIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/SearchText.h"

namespace tinkerdesk {

namespace {

constexpr double titleWeight = 1.0;
constexpr double keywordWeight = 1.0;
constexpr double synonymWeight = 0.9;
constexpr double detailWeight = 0.5;

// A query word needs 5 characters to be corrected and one edit is allowed, so document words of 4
// characters are the shortest that can be reached.
constexpr std::size_t minimumCorrectableLength = 4;
constexpr std::size_t minimumCorrectedQueryLength = 5;
constexpr int correctionLimit = 1;
constexpr std::size_t minimumPrefixLength = 3;
constexpr double prefixFactor = 0.75;
constexpr double phraseBonus = 1.5;

// An entry's score is 60 times its similarity plus 30 times its lexical score plus the fuzzy
// score, which is quartered for queries of several words.
constexpr double semanticFactor = 60;
constexpr double lexicalFactor = 30;
constexpr double multiWordFuzzyFactor = 0.25;
constexpr double multiWordCut = 0.3;

// Codes above every scalar stand for clusters of several scalars.
constexpr std::uint32_t firstClusterCode = 0x110000;
// internedCodes counts upwards from firstClusterCode, far below this value, so a query cluster
// coded this way differs from the characters of the stored spellings.
constexpr std::uint32_t unknownClusterCode = 0xFFFFFFFF;

std::size_t characterCount(std::string_view word) {
    return Unicode::isASCII(word) ? word.size() : Unicode::characterCount(word);
}

// Words in a one-document weight map keep the highest weight of any field.
void addTerms(std::string_view text, double weight, std::map<std::string, double>& weights) {
    for (std::string& word : SearchText::tokens(text)) {
        auto [at, inserted] = weights.try_emplace(std::move(word), weight);
        if (!inserted && at->second < weight) at->second = weight;
    }
}

// Gives the sorted, distinct words because lexicalScores compares them with std::includes, which
// needs both ranges sorted. Text that comes down to fewer than two different words is no phrase
// and earns no bonus.
std::optional<std::vector<std::string>> phrase(std::string_view text) {
    std::vector<std::string> words = SearchText::tokens(text);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.size() < 2) return std::nullopt;
    return words;
}

template <class F>
void forEachCharacterOf(std::string_view word, F&& f) {
    if (Unicode::isASCII(word)) {
        for (std::size_t i = 0; i < word.size(); ++i) f(word.substr(i, 1));
        return;
    }
    Unicode::forEachCharacter(word, [&](std::string_view character, std::size_t) { f(character); });
}

bool isSingleScalar(std::string_view character) {
    return Unicode::decodeScalar(character, 0).length == character.size();
}

}  // namespace

void SearchIndexCore::add(std::string_view title, std::span<const std::string> keywords,
                          std::span<const std::string> synonyms, std::string_view detail) {
    // These words are taken with other token options than the weighted ones below, so corrected
    // normalises the spelling it picks before it is used as a term.
    const auto collectCorrectable = [this](std::string_view text) {
        for (std::string& word : SearchText::tokens(text, true, false))
            if (characterCount(word) >= minimumCorrectableLength) correctableWords_.push_back(std::move(word));
    };
    collectCorrectable(title);
    collectCorrectable(detail);
    for (const std::string& keyword : keywords) collectCorrectable(keyword);
    for (const std::string& synonym : synonyms) collectCorrectable(synonym);

    std::map<std::string, double> weights;
    addTerms(title, titleWeight, weights);
    for (const std::string& keyword : keywords) addTerms(keyword, keywordWeight, weights);
    for (const std::string& synonym : synonyms) addTerms(synonym, synonymWeight, weights);
    addTerms(detail, detailWeight, weights);
    // The map holds a word once however many fields repeat it, so this counts documents rather
    // than occurrences. finish divides by that count.
    for (const auto& [word, weight] : weights) ++documentCounts_[word];

    SearchIndexEntry entry;
    for (const std::string& keyword : keywords)
        if (auto words = phrase(keyword)) entry.phrases.push_back(std::move(*words));
    for (const std::string& synonym : synonyms)
        if (auto words = phrase(synonym)) entry.phrases.push_back(std::move(*words));
    entry.title = FuzzyMatcher::Prepared(title);
    entry.keywords.reserve(keywords.size());
    for (const std::string& keyword : keywords) entry.keywords.emplace_back(keyword);
    entry.detail = FuzzyMatcher::Prepared(detail);
    entry.vocabulary.reserve(weights.size());
    // The map iterates in key order, which gives the vocabulary its ascending order.
    for (auto& [word, weight] : weights) entry.vocabulary.push_back({word, weight});
    entries_.push_back(std::move(entry));
}

void SearchIndexCore::finish() {
    const double documentTotal = entries_.empty() ? 1.0 : static_cast<double>(entries_.size());

    sortedWords_.clear();
    sortedWords_.reserve(documentCounts_.size());
    for (const auto& [word, count] : documentCounts_) sortedWords_.push_back(word);
    // Words are in composed form, so byte order is scalar order.
    std::sort(sortedWords_.begin(), sortedWords_.end());

    idf_.assign(sortedWords_.size(), 0.0);
    postings_.assign(sortedWords_.size(), {});
    for (std::size_t i = 0; i < sortedWords_.size(); ++i) {
        const auto df = static_cast<double>(documentCounts_.at(sortedWords_[i]));
        // Adding 1 keeps the rarity above zero even for a word in all documents. Among 10
        // documents, a word found in one gets ln 11, about 2.40, and a word found in all gets ln
        // 2, about 0.69. lexicalScores needs this, since it reads a best value of 0 as not yet
        // matched.
        idf_[i] = std::log(documentTotal / df + 1.0);
    }
    // Going through the entries in order leaves each posting list ascending by entry. The lookup
    // finds its word because add counted the same words it stored in the vocabulary, and
    // sortedWords_ is already sorted here.
    for (std::size_t e = 0; e < entries_.size(); ++e)
        for (const SearchIndexEntry::Word& word : entries_[e].vocabulary)
            postings_[*wordPosition(word.text)].push_back({e, word.weight});

    // The set removes duplicates and sorts, and corrected depends on that order to settle ties.
    std::set<std::string> spellings(correctableWords_.begin(), correctableWords_.end());
    for (const auto& group : SearchText::wordGroups()) {
        // A word group takes part when some document holds its first member. All its members then
        // become correction targets, including ones no document contains.
        if (!documentCounts_.contains(std::string(group.front()))) continue;
        for (const std::string_view member : group) spellings.emplace(member);
    }
    spellings_.clear();
    spellings_.reserve(spellings.size());
    for (const std::string& text : spellings) spellings_.push_back({internedCodes(text), text});

    documentCounts_.clear();
    correctableWords_.clear();
    correctableWords_.shrink_to_fit();
}

std::vector<std::uint32_t> SearchIndexCore::internedCodes(std::string_view word) {
    std::vector<std::uint32_t> codes;
    forEachCharacterOf(word, [&](std::string_view character) {
        if (isSingleScalar(character)) {
            codes.push_back(Unicode::decodeScalar(character, 0).scalar);
            return;
        }
        const auto next = static_cast<std::uint32_t>(firstClusterCode + clusterCodes_.size());
        // try_emplace keeps the code of a cluster seen before. The first new cluster gets 0x110000
        // and the second 0x110001, and meeting the first again returns 0x110000.
        codes.push_back(clusterCodes_.try_emplace(std::string(character), next).first->second);
    });
    return codes;
}

// Reads the cluster table without adding to it, so searches on several threads can share the
// index.
std::vector<std::uint32_t> SearchIndexCore::lookupCodes(std::string_view word) const {
    std::vector<std::uint32_t> codes;
    forEachCharacterOf(word, [&](std::string_view character) {
        if (isSingleScalar(character)) {
            codes.push_back(Unicode::decodeScalar(character, 0).scalar);
            return;
        }
        const auto found = clusterCodes_.find(std::string(character));
        codes.push_back(found == clusterCodes_.end() ? unknownClusterCode : found->second);
    });
    return codes;
}

// Words that begin with the given text form one unbroken run in sorted order, and the run starts
// here. lexicalScores walks it until a word no longer has the prefix.
std::size_t SearchIndexCore::prefixStart(std::string_view word) const {
    return static_cast<std::size_t>(std::lower_bound(sortedWords_.begin(), sortedWords_.end(), word) -
                                    sortedWords_.begin());
}

std::optional<std::size_t> SearchIndexCore::wordPosition(std::string_view word) const {
    const std::size_t at = prefixStart(word);
    if (at < sortedWords_.size() && sortedWords_[at] == word) return at;
    return std::nullopt;
}

std::optional<double> SearchIndexCore::idf(std::string_view word) const {
    if (const auto at = wordPosition(word)) return idf_[*at];
    return std::nullopt;
}

std::span<const SearchIndexCore::Posting> SearchIndexCore::postings(std::string_view word) const {
    if (const auto at = wordPosition(word)) return postings_[*at];
    return {};
}

int SearchIndexCore::editDistance(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, int limit) {
    const auto n = static_cast<int>(a.size());
    const auto m = static_cast<int>(b.size());
    // Each edit changes the length by at most one, so the length difference alone is a lower bound
    // on the distance.
    if (std::abs(n - m) > limit) return limit + 1;
    if (n == 0) return m;
    if (m == 0) return n;

    // Three rows are enough: an adjacent exchange looks two rows back, the other edits one row at
    // most.
    std::vector<int> beforePrevious(static_cast<std::size_t>(m) + 1, 0);
    std::vector<int> previous(static_cast<std::size_t>(m) + 1);
    std::vector<int> current(static_cast<std::size_t>(m) + 1);
    for (int j = 0; j <= m; ++j) previous[static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= n; ++i) {
        current[0] = i;
        int rowMinimum = i;
        for (int j = 1; j <= m; ++j) {
            const auto J = static_cast<std::size_t>(j);
            const int substitution = a[static_cast<std::size_t>(i - 1)] == b[J - 1] ? 0 : 1;
            int value = std::min({previous[J] + 1, current[J - 1] + 1, previous[J - 1] + substitution});
            // The last two characters are exchanged. For "jsno" against "json" this takes the 0
            // reached after "js" and adds 1, where substitutions alone would cost 2.
            if (i >= 2 && j >= 2 && a[static_cast<std::size_t>(i - 1)] == b[J - 2] &&
                a[static_cast<std::size_t>(i - 2)] == b[J - 1])
                value = std::min(value, beforePrevious[J - 2] + 1);
            current[J] = value;
            rowMinimum = std::min(rowMinimum, value);
        }
        // Later rows cannot come back under the limit. A row's minimum exceeds the one before by
        // at most 1, so the previous row is already at the limit or above, and an exchange
        // starting from it costs one more.
        if (rowMinimum > limit) return limit + 1;
        // After both swaps the newest row is in previous, and current holds the oldest one, ready
        // to be overwritten. That is why the result is read from previous after the loop.
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
    }
    return previous[static_cast<std::size_t>(m)];
}

std::string SearchIndexCore::corrected(const std::string& word) const {
    if (wordPosition(word)) return word;
    const std::vector<std::uint32_t> codes = lookupCodes(word);
    // Length is counted in characters, not bytes, so accented words meet the same minimum.
    if (codes.size() < minimumCorrectedQueryLength) return word;
    bool hasNumber = false;
    forEachCharacterOf(word, [&](std::string_view character) { hasNumber = hasNumber || Unicode::isNumber(character); });
    if (hasNumber) return word;

    const Spelling* best = nullptr;
    // Starting one above the limit means that only distances 0 and 1 can be accepted.
    int bestDistance = correctionLimit + 1;
    for (const Spelling& spelling : spellings_) {
        const std::size_t length = spelling.chars.size();
        // A length gap of two or more rules out a single edit, so a 6-character word is compared
        // with spellings of 5 to 7 characters.
        if (length + 1 < codes.size() || length > codes.size() + 1) continue;
        const int distance = editDistance(codes, spelling.chars, correctionLimit);
        // Spellings are sorted, so the first of equal distances sorts first.
        if (distance < bestDistance) {
            best = &spelling;
            bestDistance = distance;
            // Distance 0 can occur although no document has the word, for example when it is a
            // member of a word group.
            if (distance == 0) break;
        }
    }
    if (!best) return word;
    return SearchText::normalize(best->text);
}

std::vector<std::optional<SearchIndexCore::LexicalScore>> SearchIndexCore::lexicalScores(
    std::span<const std::string> terms) const {
    std::vector<std::optional<LexicalScore>> result(entries_.size());
    if (terms.empty()) return result;

    // The set serves the phrase test alone. Scoring goes through terms itself, where a repeated
    // word counts again.
    std::vector<std::string> termSet(terms.begin(), terms.end());
    std::sort(termSet.begin(), termSet.end());
    termSet.erase(std::unique(termSet.begin(), termSet.end()), termSet.end());

    std::vector<double> totals(entries_.size(), 0.0);
    std::vector<int> matched(entries_.size(), 0);
    std::vector<double> best(entries_.size(), 0.0);
    std::vector<std::size_t> touched;
    // Keeps the best value of the current term for an entry, so a term that matches several of its
    // words counts once, with the strongest. The touched list spares a pass over all entries after
    // each term.
    const auto touch = [&](std::size_t entry, double value) {
        if (best[entry] == 0) touched.push_back(entry);
        best[entry] = std::max(best[entry], value);
    };

    for (const std::string& term : terms) {
        const std::optional<std::size_t> exact = wordPosition(term);
        if (exact)
            for (const Posting& posting : postings_[*exact]) touch(posting.entry, posting.weight * idf_[*exact]);
        if (characterCount(term) >= minimumPrefixLength) {
            for (std::size_t at = prefixStart(term); at < sortedWords_.size() && sortedWords_[at].starts_with(term);
                 ++at) {
                if (sortedWords_[at] == term) continue;
                // When the typed word exists itself, longer words borrow its rarity so that a rare
                // one does not overtake the exact match. Among 10 documents, let "text" be in 5
                // and "textile" in 1, both with weight 1: the exact match scores 1.10, and
                // "textile" gets 0.82 instead of 1.80.
                const double rarity = exact ? idf_[*exact] : idf_[at];
                for (const Posting& posting : postings_[at])
                    touch(posting.entry, prefixFactor * posting.weight * rarity);
            }
        }
        for (const std::size_t entry : touched) {
            if (best[entry] > 0) {
                totals[entry] += best[entry];
                ++matched[entry];
                // The reset has to happen before the next term, which would otherwise inherit this
                // term's value.
                best[entry] = 0;
            }
        }
        touched.clear();
    }

    const auto termCount = static_cast<double>(terms.size());
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        if (matched[e] == 0) continue;
        const double coverage = matched[e] / termCount;
        // Partial matches are damped, not dropped. With one of two terms matched and a total of
        // 2.0, the factor is 0.7 and the score 1.4; with both matched the total counts in full.
        double score = (0.4 + 0.6 * coverage) * totals[e];
        const bool phraseMatched =
            std::any_of(entries_[e].phrases.begin(), entries_[e].phrases.end(), [&](const auto& words) {
                return words.size() <= termSet.size() &&
                       std::includes(termSet.begin(), termSet.end(), words.begin(), words.end());
            });
        // The bonus is added once per entry, however many of its phrases are present, and word
        // order plays no part.
        if (phraseMatched) score += phraseBonus;
        result[e] = LexicalScore{score, coverage};
    }
    return result;
}

std::vector<SearchIndexCore::RankedEntry> SearchIndexCore::search(std::string_view query,
                                                                  std::span<const double> semantic) const {
    std::vector<RankedEntry> ranked;
    const std::string_view trimmed = Unicode::trimmed(query);
    if (trimmed.empty()) {
        ranked.reserve(entries_.size());
        for (std::size_t e = 0; e < entries_.size(); ++e) ranked.push_back({e, 0, 0});
        return ranked;
    }

    std::vector<std::string> terms = SearchText::tokens(trimmed);
    for (std::string& term : terms) term = corrected(term);
    bool multiWord = terms.size() >= 2;
    // A query can contain a space and still yield fewer than two terms; it is treated as several
    // words all the same.
    if (!multiWord)
        for (const char32_t c : Unicode::Scalars(trimmed))
            if (Unicode::isWhitespace(c)) {
                multiWord = true;
                break;
            }

    const std::vector<std::optional<LexicalScore>> lexical = lexicalScores(terms);
    // The fuzzy match uses the text as typed, not the corrected terms.
    const FuzzyMatcher::Query fuzzyQuery(trimmed);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const std::optional<std::int64_t> fuzzy = entries_[e].fuzzyScore(fuzzyQuery);
        const double lex = lexical[e] ? lexical[e]->score : 0;
        const double coverage = lexical[e] ? lexical[e]->coverage : 0;
        // A similarity that is not a finite number would break the ordering
        // of the hits; it counts as none.
        const double given = e < semantic.size() ? semantic[e] : 0;
        const double sem = std::isfinite(given) ? given : 0;
        // One positive lexical or semantic signal, or a fuzzy match, is enough to be listed. A
        // negative similarity admits nothing but still lowers the score of an entry admitted
        // otherwise.
        if (!fuzzy && !(lex > 0) && !(sem > 0)) continue;
        double fuzzyPart = 0;
        if (fuzzy) fuzzyPart = multiWord ? multiWordFuzzyFactor * static_cast<double>(*fuzzy) : static_cast<double>(*fuzzy);
        ranked.push_back({e, semanticFactor * sem + lexicalFactor * lex + fuzzyPart, coverage});
    }
    // The stable sort keeps entries with equal scores in document order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedEntry& a, const RankedEntry& b) { return a.score > b.score; });
    // Weak hits are cut relative to the best: with a top score of 100, those below 30 go. The
    // check for a positive top score matters because negative similarities can push it under zero;
    // at -10 the floor would be -3 and the best hit itself would be removed.
    if (multiWord && !ranked.empty() && ranked.front().score > 0) {
        const double floor = multiWordCut * ranked.front().score;
        std::erase_if(ranked, [floor](const RankedEntry& r) { return r.score < floor; });
    }
    return ranked;
}

}  // namespace tinkerdesk
