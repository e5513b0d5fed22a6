#include "TinkerdeskKit/CSVPack/CSVColumnsTool.h"

#include <algorithm>
#include <string_view>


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

namespace {

// The header's names keyed by the pack's text equality, each to the first
// column that carries it. Open addressing over column numbers: no node and
// no copy of a name per column.
class HeaderPositions {
public:
    explicit HeaderPositions(const std::vector<std::string>& header) : header_(header) {
        std::size_t size = 16;
        while (size < header.size() * 2) size *= 2;
        slots_.assign(size, 0);
        first_.assign(header.size(), 0);
        for (std::size_t k = 0; k < header.size(); ++k) {
            std::size_t& slot = slotFor(header[k]);
            if (slot == 0) {
                slot = k + 1;
                first_[k] = 1;
            }
        }
    }

    // The first column named `name`, or the header's size when none is.
    std::size_t find(std::string_view name) const {
        const std::size_t slot = const_cast<HeaderPositions*>(this)->slotFor(name);
        return slot == 0 ? header_.size() : slot - 1;
    }

    bool isFirst(std::size_t column) const { return first_[column] != 0; }

private:
    std::size_t& slotFor(std::string_view name) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = CSVPackText::hash(name) & mask;; at = (at + 1) & mask) {
            std::size_t& slot = slots_[at];
            if (slot == 0 || CSVPackText::equal(header_[slot - 1], name)) return slot;
        }
    }

    const std::vector<std::string>& header_;
    std::vector<std::size_t> slots_;
    std::vector<char> first_;
};

}  // namespace

std::vector<CSVColumnsSpec> reconcile(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table) {
    // Runs on the GUI thread after every parse, so a header of tens of
    // thousands of names must cost it little. A name equal to an earlier one
    // stands for that earlier column, so what is covered is marked by the
    // first column of each name.
    const std::vector<std::string>& header = table.header;
    const HeaderPositions positions(header);

    // Each entry kept stands for a column of its own, so the header bounds
    // the list: room for the old one would outlive it (a list cleared with
    // its text, kept with the room of a pasted line's columns).
    std::vector<CSVColumnsSpec> result;
    result.reserve(header.size());
    std::vector<char> covered(header.size(), 0);
    for (const CSVColumnsSpec& spec : specs) {
        // The usual case, a spec still at its column, needs no look-up.
        std::size_t at = header.size();
        if (spec.source >= 0 && static_cast<std::size_t>(spec.source) < header.size() &&
            positions.isFirst(static_cast<std::size_t>(spec.source)) &&
            CSVPackText::equal(header[static_cast<std::size_t>(spec.source)], spec.original))
            at = static_cast<std::size_t>(spec.source);
        else
            at = positions.find(spec.original);
        if (at == header.size() || covered[at]) continue;
        covered[at] = 1;
        CSVColumnsSpec& kept = result.emplace_back(spec);
        kept.source = static_cast<std::int64_t>(at);
    }
    for (std::size_t k = 0; k < header.size(); ++k)
        if (positions.isFirst(k) && !covered[k]) result.emplace_back(static_cast<std::int64_t>(k), header[k]);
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
