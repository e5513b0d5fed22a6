#pragma once
// Catalogue-wide facts beside the Tool enumeration: the category each tool is
// shown under, each tool's catalogue position and the tools new in this
// version. The tables are built once, on first use from any thread, and are
// read-only afterwards.

#include <array>
#include <optional>
#include <set>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::ToolCatalog {

// The category of every tool, indexed by catalogue position. It is made from
// one fixed list per category and names all 122 tools, so a tool's shown
// category never depends on what its pack spec says.
const std::array<std::optional<ToolCategory>, toolCount>& categoryOverrides();
inline std::optional<ToolCategory> categoryOverride(Tool tool) {
    const auto index = static_cast<std::size_t>(tool);
    return index < toolCount ? categoryOverrides()[index] : std::nullopt;
}

// The position in catalogue order: 0 for json … 121 for licenseGen. The
// enumeration's declaration order is the catalogue order, so no table is kept.
using tinkerdesk::catalogIndex;

// The tools new in this version: every pack tool.
std::set<Tool> newInThisVersion();
// Whether newInThisVersion holds the tool, without building the set.
bool isNewInThisVersion(Tool tool);

}  // namespace tinkerdesk::ToolCatalog
