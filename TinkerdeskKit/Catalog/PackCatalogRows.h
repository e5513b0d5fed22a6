#pragma once
// What every pack catalogue builds its table from: one row per tool, each
// holding the tool's spec, looked up by tool.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

struct PackRow {
    Tool tool;
    ToolPackSpec spec;
};

inline ToolPackSpec makePackSpec(std::string title, std::string subtitle, std::string symbol, ToolCategory category,
                                 std::vector<std::string> keywords, std::vector<std::string> phrases,
                                 std::optional<ToolSample> sample, bool hasInput) {
    return ToolPackSpec{
        .title = std::move(title),
        .subtitle = std::move(subtitle),
        .symbol = std::move(symbol),
        .category = category,
        .keywords = std::move(keywords),
        .phrases = std::move(phrases),
        .sample = std::move(sample),
        .hasInput = hasInput,
    };
}

inline std::optional<ToolPackSpec> findPackSpec(const std::vector<PackRow>& rows, Tool tool) {
    for (const PackRow& row : rows)
        if (row.tool == tool) return row.spec;
    return std::nullopt;
}

}  // namespace tinkerdesk
