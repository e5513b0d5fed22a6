/*
 * Examines one text and returns the best tool suggestions for it. rank gathers the shared facts
 * once in an Examined record, lets the base rules and then the pack rules append to one list, and
 * finally sorts and thins that list. The record refers to the input and to locals of this call, so
 * it is good only until rank returns.
 */
#include "TinkerdeskKit/Detection/ToolDetector.h"

#include <algorithm>
#include <utility>

#include "TinkerdeskKit/Detection/DetectorRules.h"
#include "TinkerdeskKit/Detection/DetectorScan.h"
#include "TinkerdeskKit/Detection/PackRanking.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ToolDetector {

std::vector<Detection> rank(std::string_view input, Instant now, std::ptrdiff_t limit) {
    if (limit <= 0 || input.size() > maxLength) return {};
    try {
        Examined e;
        e.text = Unicode::trimmed(input);
        if (e.text.empty()) return {};
        const CharacterCount characters(e.text);
        e.characters = &characters;
        e.lower = lowercasedText(e.text);
        e.singleLine = !contains(e.text, "\n");
        e.lineBreak = hasLineBreak(e.text);
        auto maybeWhitespace = [](unsigned char b) {
            // A byte below tab wraps to a large value and fails the < 5 test, which leaves tab to
            // CR.
            return (b == ' ') | (static_cast<unsigned char>(b - '\t') < 5) | (b >= 0x80);
        };
        // Skips leading blocks without a flagged byte, then decodes exactly and stops at the first
        // whitespace.
        for (std::size_t i = firstFlaggedBlock(e.text, 0, maybeWhitespace); i < e.text.size() && !e.hasWhitespace;) {
            unsigned char b = static_cast<unsigned char>(e.text[i]);
            if (b < 0x80) {
                e.hasWhitespace = b == ' ' || (b >= '\t' && b <= '\r');
                ++i;
                continue;
            }
            auto d = Unicode::decodeScalar(e.text, i);
            e.hasWhitespace = Unicode::isWhitespace(d.scalar);
            i += std::max<std::size_t>(d.length, 1);
        }
        e.first = Unicode::firstCharacter(e.text);
        e.now = now;

        std::vector<Detection> all;
        baseRules(all, e);
        packRules(all, e);

        std::stable_sort(all.begin(), all.end(),
                         [](const Detection& a, const Detection& b) { return a.confidence > b.confidence; });
        std::vector<Detection> kept;
        for (auto& detection : all) {
            if (kept.size() >= static_cast<std::size_t>(limit)) break;
            // The list is sorted by now, so the first detection for a tool is its best.
            bool seen = std::any_of(kept.begin(), kept.end(), [&](const Detection& k) { return k.tool == detection.tool; });
            if (!seen) kept.push_back(std::move(detection));
        }
        return kept;
    } catch (...) {
        // Only memory exhaustion reaches here; an unexamined text suggests nothing.
        return {};
    }
}

}  // namespace tinkerdesk::ToolDetector
