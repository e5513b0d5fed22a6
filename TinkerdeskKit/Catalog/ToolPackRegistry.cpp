// The pack spec registry: one pass over the catalogue, built on first use.

#include <array>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

namespace {

struct Registry {
    std::array<std::optional<ToolPackSpec>, toolCount> specs;
    std::vector<Tool> packTools;  // catalogue order
};

using Catalogue = std::optional<ToolPackSpec> (*)(Tool);

// The order in which the pack catalogues are asked; the first answer wins.
constexpr std::array<Catalogue, 8> catalogues{
    ToolPacks::textPackSpec, ToolPacks::dataSpec, ToolPacks::jsonPackSpec, ToolPacks::csvSpec,
    ToolPacks::webSpec,      ToolPacks::imageSpec, ToolPacks::securitySpec, ToolPacks::miscSpec,
};

// A function-local static: initialised exactly once even when several threads
// reach it first at the same time, read without locks afterwards.
const Registry& registry() {
    static const Registry built = [] {
        Registry r;
        for (const Tool tool : allTools()) {
            for (const Catalogue catalogue : catalogues) {
                if (std::optional<ToolPackSpec> spec = catalogue(tool)) {
                    r.specs[static_cast<std::size_t>(tool)] = std::move(spec);
                    r.packTools.push_back(tool);
                    break;
                }
            }
        }
        return r;
    }();
    return built;
}

}  // namespace

std::span<const Tool> ToolPacks::tools() { return registry().packTools; }

const ToolPackSpec* packSpec(Tool tool) {
    const auto index = static_cast<std::size_t>(tool);
    if (index >= toolCount) return nullptr;
    const std::optional<ToolPackSpec>& spec = registry().specs[index];
    return spec ? &*spec : nullptr;
}

bool isPackTool(Tool tool) { return packSpec(tool) != nullptr; }

}  // namespace tinkerdesk
