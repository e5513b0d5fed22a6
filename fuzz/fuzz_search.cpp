// Search over arbitrary typed text never crashes, and its answers keep their
// promises: tool and transform results are subsets of what was offered, each
// once; index hits are ordered by score with finite scores and coverages
// between 0 and 1; fuzzy matches name one ascending character position per
// query scalar; words are never empty. A stored sidebar layout of any text
// reads back to a layout whose JSON form reads back to itself, and ranks and
// counts its uses whatever instants and counts it holds.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/FuzzyMatcher.h"
#include "TinkerdeskKit/Search/SearchText.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 12;

template <class Hit>
void checkHits(const std::vector<Hit>& hits) {
    for (std::size_t i = 0; i < hits.size(); ++i) {
        check(std::isfinite(hits[i].score));
        check(hits[i].coverage >= 0 && hits[i].coverage <= 1);
        if (i > 0) check(hits[i - 1].score >= hits[i].score);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string text = Unicode::validUTF8(std::string_view(reinterpret_cast<const char*>(data), size));

    for (const std::string& word : SearchText::tokens(text)) check(!word.empty());
    for (const std::string& word : SearchText::tokens(text, true, false)) check(!word.empty());

    checkHits(ToolSearch::toolIndex().search(text));
    checkHits(ToolSearch::transformIndex().search(text));

    // An offered list of every other tool, one of them twice.
    std::vector<Tool> offered;
    for (std::size_t i = size % 2; i < toolCount; i += 2) offered.push_back(allTools()[i]);
    offered.push_back(offered.front());
    const std::vector<Tool> found = ToolSearch::tools(text, offered, false);
    if (ToolSearch::prepareQuery(text).empty()) {
        check(found == offered);
    } else {
        check(std::set<Tool>(found.begin(), found.end()).size() == found.size());
        for (const Tool tool : found) check(std::find(offered.begin(), offered.end(), tool) != offered.end());
    }
    const std::vector<TransformID> transforms =
        ToolSearch::transforms(text, std::vector<TransformID>(allTransforms().begin(), allTransforms().end()));
    check(std::set<TransformID>(transforms.begin(), transforms.end()).size() == transforms.size());

    // The input split in two: a query and a candidate.
    const std::size_t cut = Unicode::byteOffsetOfCharacter(text, Unicode::characterCount(text) / 3);
    const std::string_view query = std::string_view(text).substr(0, cut);
    const std::string_view candidate = std::string_view(text).substr(cut);
    if (const auto match = FuzzyMatcher::match(query, candidate)) {
        check(match->indices.size() == FuzzyMatcher::Query(query).scalars.size());
        check(std::is_sorted(match->indices.begin(), match->indices.end()));
        if (!match->indices.empty())
            check(match->indices.front() >= 0 &&
                  static_cast<std::size_t>(match->indices.back()) < Unicode::characterCount(candidate));
    }

    if (auto layout = decodeSidebarLayout(text)) {
        const auto again = decodeSidebarLayout(encodeJSON(*layout));
        check(again.has_value());
        check(encodeJSON(*again) == encodeJSON(*layout));
        // Stored instants and counts at the ends of their ranges.
        const auto now = SidebarClock::now();
        for (const Tool tool : layout->frequentlyUsed(8, 0, now)) check(!layout->hidden.contains(tool));
        for (const auto& [tool, usage] : layout->usage) {
            layout->recordUse(tool, now);
            check(layout->usage.at(tool).count >= 1);
        }
    }
    return 0;
}
