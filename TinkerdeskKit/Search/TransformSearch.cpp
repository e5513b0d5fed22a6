/*
 * Finds transforms by one word search over an index built on first use, then keeps the hits the
 * caller offered. Unlike the tool search it has no second, meaning-based pass.
 */
#include <array>

#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk::ToolSearch {

namespace {

std::vector<SearchDocument<TransformID>> transformDocuments() {
    std::vector<SearchDocument<TransformID>> documents;
    documents.reserve(transformCount);
    for (const TransformID transform : allTransforms()) {
        const Tool owner = tool(transform);
        std::string detail(group(transform));
        // The spaces keep the last word of one part and the first of the next from running
        // together into one word.
        detail += ' ';
        detail += title(owner);
        for (const std::string& keyword : keywords(owner)) {
            detail += ' ';
            detail += keyword;
        }
        // The identifier text is not indexed: users search by what they read.
        documents.push_back({transform, std::string(title(transform)), {}, {}, std::move(detail)});
    }
    return documents;
}

}  // namespace

const SearchIndex<TransformID>& transformIndex() {
    static const SearchIndex<TransformID> index(transformDocuments());
    return index;
}

std::vector<TransformID> transforms(std::string_view query, std::span<const TransformID> offered) {
    const std::string_view prepared = prepareQuery(query);
    if (prepared.empty()) return {};
    // The offered list serves only as a set of flags, so a transform offered twice still appears
    // once, and the order of the result is that of the hits.
    std::array<bool, transformCount> isOffered{};
    for (const TransformID transform : offered) isOffered[catalogIndex(transform)] = true;
    std::vector<TransformID> result;
    for (const auto& hit : transformIndex().search(prepared))
        if (isOffered[catalogIndex(hit.id)]) result.push_back(hit.id);
    return result;
}

}  // namespace tinkerdesk::ToolSearch
