/*
 * Ranks candidate texts against a typed query. Prepared and Query lower-case both sides scalar by
 * scalar and build masks; search then tries several starting points through alignFrom and keeps
 * the best score. recordScore combines title, keywords and detail, and lets a tier from classify
 * override the plain fuzzy score. The tool functions at the end feed it from a table built once
 * per process, and sort by the result.
 */
#include "TinkerdeskKit/Search/FuzzyMatcher.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/SearchText.h"

namespace tinkerdesk {

namespace FuzzyMatcher {

namespace {

constexpr int maximumStarts = 8;
constexpr std::int64_t matchBonus = 10;
constexpr std::int64_t consecutiveBonus = 15;
constexpr std::int64_t textStartBonus = 25;
constexpr std::int64_t wordStartBonus = 12;
constexpr int maximumGapPenalty = 6;

// One scalar to one scalar, so positions in the lowered sequence are the
// positions in the text: a mapping to several scalars ("İ") is not taken.
char32_t lowerScalar(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 0x20 : c;
    const std::string lowered = Unicode::lowercased(Unicode::encodeUTF8(c));
    const Unicode::DecodedScalar first = Unicode::decodeScalar(lowered, 0);
    // The lowered text must be exactly one scalar long, otherwise the original is kept: "İ" lowers
    // to two scalars, so it stays as it is.
    if (first.length == 0 || first.length != lowered.size()) return c;
    return first.scalar;
}

// Scalars 64 apart share a bit, for example '!' (33) and 'a' (97). A missing bit therefore proves
// that a scalar is absent, while a set bit proves nothing and alignment still has to decide.
std::uint64_t maskBit(char32_t c) noexcept { return std::uint64_t{1} << (static_cast<std::uint32_t>(c) % 64); }

bool isSeparator(char32_t c) noexcept {
    return c == U' ' || c == U'(' || c == U'-' || c == U'.' || c == U'/' || c == U'_';
}

// Needs the scalars in their original case, since the lower-to-upper step in "fooBar" is what
// marks the B. In "2d" the d starts a word because a letter follows a non-letter; in "v2" the 2
// does not.
bool startsWord(char32_t previous, char32_t current) noexcept {
    if (isSeparator(previous)) return true;
    if (Unicode::isLowercase(previous) && Unicode::isUppercase(current)) return true;
    return !Unicode::isLetter(previous) && Unicode::isLetter(current);
}

// Scores the greedy leftmost alignment from `start`; nothing when the
// candidate ends before every query scalar is taken.
std::optional<std::int64_t> alignFrom(std::u32string_view query, const Prepared& candidate, std::size_t start,
                                      std::vector<int>* positions) {
    const std::u32string& lower = candidate.lower;
    const std::size_t n = lower.size();
    std::int64_t total = 0;
    // With -2, a first match at position 0 is not taken as following another match; -1 would
    // wrongly earn it the consecutive bonus.
    std::ptrdiff_t previous = -2;
    std::size_t j = start;
    if (positions) positions->clear();
    for (const char32_t wanted : query) {
        while (j < n && lower[j] != wanted) ++j;
        if (j == n) return std::nullopt;
        const auto p = static_cast<std::ptrdiff_t>(j);
        // Example: "jf" in "json format". The j at 0 earns 10 + 25 = 35. The f at 5 earns 10 + 12
        // for the word start, minus 4 for the gap, giving 53. Nine unmatched scalars then cost 9 /
        // 4 = 2, so the result is 51.
        total += matchBonus;
        if (p == previous + 1) total += consecutiveBonus;
        if (p == 0) {
            total += textStartBonus;
        } else if (candidate.boundary[j]) {
            total += wordStartBonus;
        }
        // Scalars skipped before the first match cost nothing here, and one long gap costs no more
        // than 6.
        if (previous >= 0 && p > previous + 1) total -= std::min<std::ptrdiff_t>(p - previous - 1, maximumGapPenalty);
        previous = p;
        if (positions) positions->push_back(static_cast<int>(j));
        ++j;
    }
    // Each query scalar took its own position, so n is at least query.size() and the unsigned
    // subtraction cannot wrap. Up to three unmatched scalars are free.
    total -= static_cast<std::int64_t>((n - query.size()) / 4);
    return total;
}

template <bool keepPositions>
std::optional<Alignment> search(std::u32string_view query, const Prepared& candidate) {
    // Must come before the loop, which reads query.front().
    if (query.empty()) return Alignment{};
    const std::size_t n = candidate.lower.size();
    if (n < query.size()) return std::nullopt;
    std::optional<Alignment> best;
    std::vector<int> positions;
    int tried = 0;
    for (std::size_t s = 0; s < n && tried < maximumStarts; ++s) {
        if (candidate.lower[s] != query.front()) continue;
        ++tried;
        const std::optional<std::int64_t> value = alignFrom(query, candidate, s, keepPositions ? &positions : nullptr);
        // A later start sees less of the candidate, so it cannot complete either.
        if (!value) break;
        // Strictly greater, so an equal score from a later start does not replace the earlier one.
        // The positions buffer is reused by the next start, hence the copy.
        if (!best || *value > best->score) {
            best = Alignment{*value, {}};
            if constexpr (keepPositions) best->positions = positions;
        }
    }
    return best;
}

// Plain bytes are compared when both texts are ASCII. Otherwise both are brought to NFC first, so
// that a composed é and an e with a combining accent agree.
bool hasPrefix(std::string_view text, std::string_view prefix) {
    if (Unicode::isASCII(text) && Unicode::isASCII(prefix)) return text.starts_with(prefix);
    return std::string_view(Unicode::nfc(text)).starts_with(Unicode::nfc(prefix));
}

bool contains(std::string_view text, std::string_view part) {
    if (Unicode::isASCII(text) && Unicode::isASCII(part)) return text.find(part) != std::string_view::npos;
    return Unicode::nfc(text).find(Unicode::nfc(part)) != std::string::npos;
}

}  // namespace

Prepared::Prepared(std::string_view source) : text(source) {
    const std::u32string scalars = Unicode::toScalars(source);
    lower.reserve(scalars.size());
    boundary.assign(scalars.size(), false);
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const char32_t lowered = lowerScalar(scalars[i]);
        lower.push_back(lowered);
        mask |= maskBit(lowered);
        if (i > 0) boundary[i] = startsWord(scalars[i - 1], scalars[i]);
    }
    if (!Unicode::isASCII(source)) {
        const std::vector<std::string_view> characters = Unicode::characters(source);
        // Every character holds at least one scalar, so equal counts mean one scalar each and no
        // index is needed. For e, a combining accent and x, the index becomes 0, 0, 1.
        if (characters.size() != scalars.size()) {
            std::vector<int> index;
            index.reserve(scalars.size());
            for (std::size_t c = 0; c < characters.size(); ++c)
                index.insert(index.end(), Unicode::scalarCount(characters[c]), static_cast<int>(c));
            characterIndex = std::move(index);
        }
    }
    lowerText = Unicode::lowercased(source);
    for (const std::string_view word : SearchText::words(lowerText)) words.emplace_back(word);
}

// White space is dropped from scalars and mask but stays in lowerText: "json format" aligns as
// "jsonformat", while whole-text and substring comparisons still see the space.
Query::Query(std::string_view text) : raw(text), lowerText(Unicode::lowercased(text)) {
    for (const char32_t c : Unicode::Scalars(text)) {
        if (Unicode::isWhitespace(c)) {
            hasWhitespace = true;
            continue;
        }
        const char32_t lowered = lowerScalar(c);
        scalars.push_back(lowered);
        mask |= maskBit(lowered);
    }
}

std::optional<Alignment> bestAlignment(std::u32string_view query, const Prepared& candidate) {
    return search<true>(query, candidate);
}

std::optional<std::int64_t> score(std::u32string_view query, const Prepared& candidate) {
    const std::optional<Alignment> best = search<false>(query, candidate);
    if (!best) return std::nullopt;
    return best->score;
}

std::optional<Match> match(std::string_view queryText, std::string_view candidateText) {
    const Query query(queryText);
    const Prepared candidate(candidateText);
    std::optional<Alignment> best = bestAlignment(query.scalars, candidate);
    if (!best) return std::nullopt;
    Match result{best->score, std::move(best->positions)};
    // Alignment positions count scalars and are translated to characters here. Two query scalars
    // matched inside one character yield the same index twice.
    if (candidate.characterIndex)
        for (int& index : result.indices) index = (*candidate.characterIndex)[static_cast<std::size_t>(index)];
    return result;
}

std::optional<std::int64_t> recordScore(const Query& query, const Prepared& title, std::span<const Prepared> keywords,
                                        const Prepared& detail) {
    std::optional<std::int64_t> best;
    // The mask test is cheap and comes first. An alignment score of 51 becomes 2 * 51 + 20 = 122,
    // which a keyword must exceed to replace it.
    if (query.passes(title.mask))
        if (const auto s = score(query.scalars, title)) best = 2 * *s + 20;
    for (const Prepared& keyword : keywords) {
        if (!query.passes(keyword.mask)) continue;
        std::optional<std::int64_t> s = score(query.scalars, keyword);
        if (!s) continue;
        if (Unicode::textEquals(keyword.lowerText, query.lowerText)) *s += 40;
        if (!best || *best < *s) best = s;
    }
    bool matched = best.has_value();
    if (!matched && query.passes(detail.mask) && !detail.lowerText.empty() &&
        contains(detail.lowerText, query.lowerText)) {
        best = 5;
        matched = true;
    }
    // The tier is looked up even if nothing matched above, and when found it replaces the fuzzy
    // score. For "jso" and the title "JSON Format" without keywords, the alignment scores 83, best
    // is 186, and the word prefix tier gives 2000 + 186 = 2186.
    if (!query.hasWhitespace) {
        if (const std::optional<SearchTier> tier = classify(query.lowerText, title, keywords)) {
            std::int64_t result = 1000 * static_cast<std::int64_t>(rawValue(*tier));
            // best may only be read when matched is true. The clamp keeps a prefix result inside
            // its band of 1000, so a word prefix stays below the 3000 of an exact word; the higher
            // tiers return their flat value.
            if (matched && (*tier == SearchTier::keywordPrefix || *tier == SearchTier::wordPrefix))
                result += std::clamp<std::int64_t>(*best, 0, 999);
            return result;
        }
    }
    return best;
}

}  // namespace FuzzyMatcher

std::optional<SearchTier> searchTierFromRawValue(int raw) noexcept {
    if (raw < 0 || raw > 5) return std::nullopt;
    return static_cast<SearchTier>(raw);
}

// The checks run from the highest tier down and the first hit returns, so their order decides the
// result: "json" against "JSON Format" is a leading word, although it also equals a word of the
// title. q must already be lower-cased, because it is compared with lowered texts.
std::optional<SearchTier> classify(std::string_view q, const FuzzyMatcher::Prepared& title,
                                   std::span<const FuzzyMatcher::Prepared> keywords) {
    using FuzzyMatcher::hasPrefix;
    if (Unicode::textEquals(q, title.lowerText)) return SearchTier::exactTitle;
    if (!title.words.empty() && Unicode::textEquals(q, title.words.front())) return SearchTier::leadingWord;
    for (const std::string& word : title.words)
        if (Unicode::textEquals(q, word)) return SearchTier::exactWord;
    for (const FuzzyMatcher::Prepared& keyword : keywords)
        if (Unicode::textEquals(q, keyword.lowerText)) return SearchTier::exactWord;
    for (const std::string& word : title.words)
        if (hasPrefix(word, q)) return SearchTier::wordPrefix;
    for (const FuzzyMatcher::Prepared& keyword : keywords)
        if (hasPrefix(keyword.lowerText, q)) return SearchTier::keywordPrefix;
    return std::nullopt;
}

namespace {

struct ToolRecord {
    FuzzyMatcher::Prepared title;
    std::vector<FuzzyMatcher::Prepared> keywords;
    FuzzyMatcher::Prepared detail;
};

// Built on the first call; the language guarantees that a local static is initialised once even
// when threads race. Slots are addressed by catalogIndex, the same index toolRecordScore reads
// with, so the order of allTools does not matter.
const std::array<ToolRecord, toolCount>& toolRecords() {
    static const std::array<ToolRecord, toolCount> records = [] {
        std::array<ToolRecord, toolCount> result;
        for (const Tool tool : allTools()) {
            ToolRecord& record = result[catalogIndex(tool)];
            record.title = FuzzyMatcher::Prepared(title(tool));
            for (const std::string& keyword : keywords(tool)) record.keywords.emplace_back(keyword);
            record.detail = FuzzyMatcher::Prepared(subtitle(tool));
        }
        return result;
    }();
    return records;
}

std::optional<std::int64_t> toolRecordScore(Tool tool, const FuzzyMatcher::Query& query) {
    const ToolRecord& record = toolRecords()[catalogIndex(tool)];
    return FuzzyMatcher::recordScore(query, record.title, record.keywords, record.detail);
}

}  // namespace

std::optional<std::int64_t> fuzzyScore(Tool tool, std::string_view query) {
    const std::string_view trimmed = Unicode::trimmedHorizontal(query);
    if (trimmed.empty()) return 0;
    return toolRecordScore(tool, FuzzyMatcher::Query(trimmed));
}

// The query is prepared once and shared by all tools. Tools without a score are left out, while a
// zero or negative score still keeps a tool in the result.
std::vector<Tool> fuzzySearch(std::string_view queryText, std::span<const Tool> tools) {
    const std::string_view trimmed = Unicode::trimmedHorizontal(queryText);
    if (trimmed.empty()) return {tools.begin(), tools.end()};
    const FuzzyMatcher::Query query(trimmed);
    struct Scored {
        std::int64_t score;
        std::size_t position;
        Tool tool;
    };
    std::vector<Scored> scored;
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (const auto s = toolRecordScore(tools[i], query)) scored.push_back({*s, i, tools[i]});
    // The sort must be stable: the comparison looks at the score alone, and equal tools keep the
    // order in which the loop added them.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<Tool> result;
    result.reserve(scored.size());
    for (const Scored& s : scored) result.push_back(s.tool);
    return result;
}

}  // namespace tinkerdesk
