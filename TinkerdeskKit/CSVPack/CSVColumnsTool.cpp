#include "TinkerdeskKit/CSVPack/CSVColumnsTool.h"

#include <unordered_map>
#include <unordered_set>


namespace tinkerdesk::CSVColumnsTool {

std::vector<CSVColumnsSpec> defaultSpecs(const CSVPackTable& table) {
    std::vector<CSVColumnsSpec> specs;
    specs.reserve(table.header.size());
    for (std::size_t k = 0; k < table.header.size(); ++k)
        specs.emplace_back(static_cast<std::int64_t>(k), table.header[k]);
    return specs;
}

bool isDefault(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table) noexcept {
    if (specs.size() != table.header.size()) return false;
    for (std::size_t k = 0; k < specs.size(); ++k) {
        const CSVColumnsSpec& spec = specs[k];
        if (spec.source != static_cast<std::int64_t>(k) || !spec.included || spec.original != table.header[k] ||
            spec.name != spec.original)
            return false;
    }
    return true;
}

std::vector<CSVColumnsSpec> reconcile(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table) {
    std::unordered_map<std::string, std::int64_t, CSVPackText::Hash, CSVPackText::Equal> positions;
    positions.reserve(table.header.size());
    for (std::size_t k = 0; k < table.header.size(); ++k)
        positions.try_emplace(table.header[k], static_cast<std::int64_t>(k));

    std::vector<CSVColumnsSpec> result;
    result.reserve(specs.size() + table.header.size());
    std::unordered_set<std::string, CSVPackText::Hash, CSVPackText::Equal> covered;
    for (const CSVColumnsSpec& spec : specs) {
        const auto found = positions.find(spec.original);
        if (found == positions.end() || !covered.insert(spec.original).second) continue;
        CSVColumnsSpec kept = spec;
        kept.source = found->second;
        result.push_back(std::move(kept));
    }
    for (std::size_t k = 0; k < table.header.size(); ++k)
        if (covered.insert(table.header[k]).second) result.emplace_back(static_cast<std::int64_t>(k), table.header[k]);
    return result;
}

CSVPackTable apply(const CSVPackTable& table, const std::vector<CSVColumnsSpec>& specs) {
    std::vector<std::size_t> sources;
    std::vector<std::string> header;
    bool renamed = false;
    for (const CSVColumnsSpec& spec : specs) {
        if (!spec.included || spec.source < 0 || spec.source >= table.columnCount()) continue;
        sources.push_back(static_cast<std::size_t>(spec.source));
        const bool named = !CSVPackText::isBlankName(spec.name);
        header.push_back(named ? spec.name : spec.original);
        if (named && spec.name != spec.original) renamed = true;
    }

    CSVPackTable output;
    output.header = std::move(header);
    output.rows.reserve(table.rows.size());
    CSVPackRowBuilder cells;
    cells.reserve(sources.size());
    for (const CSVPackTable::Row& row : table.rows) {
        for (const std::size_t source : sources) cells.add(source < row.size() ? row[source] : std::string_view());
        output.rows.push_back(cells.take());
    }
    output.hasHeader = table.hasHeader || renamed;
    output.delimiter = table.delimiter;
    output.raggedRows = 0;
    return output;
}

}  // namespace tinkerdesk::CSVColumnsTool
