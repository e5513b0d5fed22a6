#pragma once
// The engine of the Columns tool: pick, order and rename the columns of a
// table through a list of column entries that the screen edits. The
// list is carried over to a newly parsed table by header name, so the user's
// order, names and ticks survive a reparse. Pure and fast; no cancellation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"

namespace tinkerdesk {

struct CSVColumnsSpec {
    std::int64_t source = 0;  // position in the input header
    std::string original;     // the input header name, which identifies the entry
    std::string name;         // wanted output name; blank falls back to original
    bool included = true;

    CSVColumnsSpec() = default;
    // Without a name the output name is the original one.
    CSVColumnsSpec(std::int64_t source, std::string original, std::optional<std::string> name = std::nullopt,
                   bool included = true)
        : source(source), original(std::move(original)), included(included) {
        this->name = name ? std::move(*name) : this->original;
    }

    const std::string& id() const noexcept { return original; }

    friend bool operator==(const CSVColumnsSpec&, const CSVColumnsSpec&) = default;
};

namespace CSVColumnsTool {

// One ticked spec per column, in header order, named as in the header.
std::vector<CSVColumnsSpec> defaultSpecs(const CSVPackTable& table);
// Whether specs equal defaultSpecs(table), without building them: a table
// can have tens of thousands of columns.
bool isDefault(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table) noexcept;

// The list adjusted to a new table: specs whose column is still there keep
// their place, name and tick with the column's new position; vanished and
// repeated columns leave; new columns join at the end, ticked.
std::vector<CSVColumnsSpec> reconcile(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table);

// The table of the ticked specs whose source lies in the table, in list
// order, under their names (a blank name keeps the original). Renaming a
// column gives a table parsed without a header line a header line.
CSVPackTable apply(const CSVPackTable& table, const std::vector<CSVColumnsSpec>& specs);

}  // namespace CSVColumnsTool

}  // namespace tinkerdesk
