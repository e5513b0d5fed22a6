/*
 * Finds the one detection a search query stands for and wraps it with a title. The trimmed query
 * is first ranked as a whole, and only a strong result is taken. Failing that, its words are
 * ranked one by one, longest first, and the words that cannot be data themselves may back a weaker
 * result through the tool search. Both routes pass the same filter for prose-like kinds and end in
 * the same title builder. A refused query and an exception both come back as no match.
 */
#include "TinkerdeskKit/Detection/DataQueryMatch.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk::ToolSearch {

namespace {

using K = DetectionKind;

// The bar a detection must reach on its own, whether it came from the whole query or from one
// word. A confidence of exactly 0.55 passes.
constexpr double strongConfidence = 0.55;
// The lower bar for a single word, enough only when the other words lead the tool search to the
// same tool. It is not used for the whole query, which has no words left over to back it.
constexpr double vouchedConfidence = 0.25;
// The longest a shortened value gets in a title, with the ellipsis counted in.
constexpr std::size_t snippetCharacters = 28;

// Shapes that ordinary prose takes too often to name a tool from a query.
bool isExcluded(K kind) noexcept {
    switch (kind) {
    case K::markdown:
    case K::csv:
    case K::yaml:
    case K::escaped:
    case K::invisibles:
    case K::javascript:
    case K::css: return true;
    default: return false;
    }
}

// Takes the first ranked detection whose kind is not excluded, so a leading markdown result does
// not hide a usable one behind it.
std::optional<Detection> bestAdmissible(std::string_view text, std::chrono::system_clock::time_point now) {
    for (auto& detection : ToolDetector::rank(text, now, 3))
        if (!isExcluded(detection.kind)) return std::move(detection);
    return std::nullopt;
}

std::string snippet(std::string_view text) {
    // The first non-empty line, by characters whose first scalar breaks lines.
    std::vector<std::string_view> characters = Unicode::characters(text);
    std::size_t start = 0;
    while (start < characters.size() && Unicode::isNewline(Unicode::decodeScalar(characters[start], 0).scalar)) ++start;
    std::size_t end = start;
    while (end < characters.size() && !Unicode::isNewline(Unicode::decodeScalar(characters[end], 0).scalar)) ++end;
    // Reached when the text is empty or holds nothing but line breaks; the whole text is then used
    // in place of a line.
    if (start == end) {
        start = 0;
        end = characters.size();
    }
    const std::size_t length = end - start;
    // The ellipsis marks any loss, not just a long line. A 40-character line gives 27 characters
    // plus the ellipsis, and a 5-character first line with more lines after it gives those 5 plus
    // the ellipsis. A lone line of exactly 28 characters stays whole.
    if (length > snippetCharacters || length < characters.size()) {
        std::string out;
        for (std::size_t i = start; i < std::min(end, start + snippetCharacters - 1); ++i) out += characters[i];
        return out + "\u2026";
    }
    std::string out;
    for (std::size_t i = start; i < end; ++i) out += characters[i];
    return out;
}

DataQueryMatch makeMatch(Detection detection) {
    // The title has to be built before the detection is moved into the result, because the snippet
    // reads its text.
    std::string title = std::string(dataMatchVerb(detection.kind)) + " " + snippet(detection.text) + " with " +
                        std::string(tinkerdesk::title(detection.tool));
    return DataQueryMatch{std::move(detection), std::move(title)};
}

// True for empty text as well. One digit or punctuation mark makes it false: "hello world" is
// plain words, "abc1" is not.
bool onlyLettersAndWhitespace(std::string_view text) {
    bool only = true;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (!Unicode::isLetter(c) && !Unicode::isWhitespace(c)) only = false;
    });
    return only;
}

// Splits at Unicode whitespace without copying: the views point into the text and must not outlive
// it. Runs of whitespace yield no empty words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = std::string_view::npos;
    std::size_t offset = 0;
    while (offset < text.size()) {
        auto d = Unicode::decodeScalar(text, offset);
        // Stepping by at least one byte keeps the loop moving even if a decode reports length
        // zero.
        const std::size_t length = std::max<std::size_t>(d.length, 1);
        if (Unicode::isWhitespace(d.scalar)) {
            if (start != std::string_view::npos) out.push_back(text.substr(start, offset - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = offset;
        }
        offset += length;
    }
    if (start != std::string_view::npos) out.push_back(text.substr(start));
    return out;
}

}  // namespace

std::string_view dataMatchVerb(DetectionKind kind) noexcept {
    switch (kind) {
    case K::certificate: case K::jwt: case K::base64Image: case K::gzip: case K::url: case K::percentEncoded:
    case K::base64: case K::hexText: case K::htmlEntities: case K::uniqueID: case K::plist: case K::phpSerialized:
    case K::jsonString: case K::opensslEncrypted: case K::punycode: case K::morse: case K::binaryText:
        return "Decode";
    case K::json: case K::xml: case K::htmlDocument: case K::sql: return "Format";
    case K::cron: return "Explain";
    case K::bcrypt: return "Verify";
    case K::cidr: case K::userAgent: case K::semver: case K::jsonLD: return "Inspect";
    case K::cssGradient: case K::cubicBezier: case K::boxShadow: return "Edit";
    // A kind without a case of its own gets this verb, so a newly added kind reads "Convert" until
    // it is listed above.
    default: return "Convert";
    }
}

std::optional<DataQueryMatch> dataMatch(std::string_view query, std::chrono::system_clock::time_point now) {
    try {
        std::string_view text = Unicode::trimmed(query);
        if (text.size() > dataQueryLimit || text.empty() || onlyLettersAndWhitespace(text)) return std::nullopt;
        // Cutting to two characters first means a long query is not counted to its end just to
        // learn that it has more than one.
        if (Unicode::characterCount(Unicode::prefixCharacters(text, 2)) < 2) return std::nullopt;

        if (auto whole = bestAdmissible(text, now); whole && whole->confidence >= strongConfidence)
            return makeMatch(std::move(*whole));

        std::vector<std::string_view> all = words(text);
        // A single word was already judged as the whole text, so there is nothing new to ask.
        if (all.size() < 2) return std::nullopt;
        std::vector<std::string_view> candidates;
        for (std::string_view word : all)
            if (!onlyLettersAndWhitespace(word) && Unicode::characterCount(Unicode::prefixCharacters(word, 2)) >= 2)
                candidates.push_back(word);
        // Lengths are counted once here so that the sort does not recount them at each comparison.
        // The sort is stable: words of equal length keep their order in the query.
        std::vector<std::pair<std::size_t, std::string_view>> counted;
        counted.reserve(candidates.size());
        for (std::string_view word : candidates) counted.emplace_back(Unicode::characterCount(word), word);
        std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < counted.size(); ++i) candidates[i] = counted[i].second;

        const std::unordered_set<std::string_view> candidateSet(candidates.begin(), candidates.end());
        // Collects the words that are not candidates, that is letter-only or one-character words.
        // For "timestamp 1700000000" the candidate is the number and the rest is "timestamp".
        std::string rest;
        for (std::string_view word : all) {
            if (candidateSet.contains(word)) continue;
            if (!rest.empty()) rest += " ";
            rest += word;
        }
        // The tool search over the other words only matters for a weak
        // detection, and costs most for long queries: run it on first need.
        bool hinted = false;
        // Stays empty when the search finds nothing, which is why a separate flag records that it
        // has run.
        std::optional<Tool> hintedTool;
        auto hint = [&]() -> std::optional<Tool> {
            if (!hinted) {
                hinted = true;
                if (!rest.empty()) {
                    auto hits = toolIndex().search(rest);
                    if (!hits.empty()) hintedTool = hits.front().id;
                }
            }
            return hintedTool;
        };
        // A word that was refused once is refused again: ask about each distinct word once.
        std::unordered_set<std::string_view> refused;
        for (std::string_view candidate : candidates) {
            if (!refused.insert(candidate).second) continue;
            auto detection = bestAdmissible(candidate, now);
            if (!detection) continue;
            // The order of the tests keeps the search lazy: 0.6 passes without it, 0.4 asks for
            // the hint, and 0.2 is refused without it. An empty hint equals no tool, so it cannot
            // back anything.
            if (detection->confidence >= strongConfidence ||
                (detection->confidence >= vouchedConfidence && hint() == detection->tool))
                return makeMatch(std::move(*detection));
        }
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace tinkerdesk::ToolSearch
