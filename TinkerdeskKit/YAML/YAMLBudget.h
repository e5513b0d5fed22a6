#pragma once
// What one YAML parse has read so far, shared by the block and the flow
// readers: the anchors, and the counters that bound what alias expansions
// may produce (an alias bomb fails after a bounded amount of work).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

struct YAMLAnchor {
    JSONValue value;
    std::int64_t height = 0;  // levels of nesting below the anchored node
    std::int64_t nodes = 0;
    std::int64_t bytes = 0;
};

struct YAMLBudget {
    static constexpr int maxDepth = 64;
    static constexpr std::int64_t maxAliasNodes = 100'000;
    static constexpr std::int64_t maxAliasBytes = 10'000'000;

    std::unordered_map<std::string, YAMLAnchor> anchors;  // by the name's canonical form
    std::int64_t nodes = 0;
    std::int64_t bytes = 0;
    std::int64_t aliasNodes = 0;
    std::int64_t aliasBytes = 0;
    std::int64_t deepest = 0;

    // The JSON text a value adds by itself; its children count as their own nodes.
    static std::int64_t cost(const JSONValue& value) noexcept;

    // Anchor names (and mapping keys) are equal when canonically equivalent.
    static std::string canonicalName(std::string_view name);
    const YAMLAnchor* anchor(std::string_view name) const;
    void define(std::string_view name, YAMLAnchor anchor);
    // Counts an alias of the anchor read at depth; the refusal when that
    // passes the nesting limit or the expansion budget.
    std::optional<std::string_view> expand(const YAMLAnchor& anchor, int depth);
};

}  // namespace tinkerdesk
