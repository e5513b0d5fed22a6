#pragma once
// The Columns tool's state: its own document, the column list in output
// order (kept, dropped, renamed), the output delimiter and the last result.
// The list follows each new parse by column name; a parse that ends in an
// error leaves it alone, so an unclosed quote typed mid-edit does not throw
// the user's order, names and ticks away. A header of more than
// matchedApart names (a pasted one-line text reads as millions) is matched
// on the pool; a change the user makes to the list meanwhile is matched
// again once that run is back, so it is never lost. GUI thread.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSVPack/CSVColumnsTool.h"

namespace tinkerdesk {

class CSVColumnsToolState final : public QObject {
    Q_OBJECT

public:
    enum class MoveTarget : std::uint8_t { up, down, top, bottom };
    // What the screen shows of the list, counted once per list, not per redraw.
    struct Counts {
        std::size_t columns = 0;
        std::int64_t kept = 0;
        bool isDefault = true;  // the parsed table's own order, names and columns
        static Counts of(const std::vector<CSVColumnsSpec>& specs, const CSVPackTable& table);
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    static constexpr std::size_t matchedApart = 4096;

    CSVColumnsToolState();

    CSVPackDocument& doc() { return doc_; }

    const std::vector<CSVColumnsSpec>& specs() const { return *specs_; }
    // The list as one shared, unchanging value: a new one whenever the list
    // changes, so holders compare it by identity and a compute takes it
    // without copying tens of thousands of entries.
    const std::shared_ptr<const std::vector<CSVColumnsSpec>>& sharedSpecs() const { return specs_; }
    void setSpecs(std::vector<CSVColumnsSpec> specs);
    void setIncluded(std::size_t index, bool included);
    void setName(std::size_t index, const std::string& name);
    void restoreName(std::size_t index);
    void keepAll();
    void removeAll();
    // Back to the parsed table's own order, names and columns.
    void reset();
    void move(const std::string& original, MoveTarget target);
    // Moves the column at from to stand before the column now at to (a drop).
    void moveTo(std::size_t from, std::size_t to);

    // Follows a newly published parse (see above).
    void followParse();
    // A wide header is being matched on the pool.
    bool matching() const { return matching_.isPending(); }
    const Counts& counts() const { return counts_; }

    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(CSVPackOutput output);

    // The engine run over captured values (pool thread, pure).
    static CSVPackOutput compute(const std::shared_ptr<const CSVPackTable>& table,
                                 const std::vector<CSVColumnsSpec>& specs, CSVPackOutputDelimiter delimiter,
                                 const CancellationToken& token);

signals:
    void changed();

private:
    // The list replaced by a change made within it (order, ticks, names).
    void replaceSpecs(std::vector<CSVColumnsSpec> specs);
    void installSpecs(std::vector<CSVColumnsSpec> specs);
    void matchApart(std::shared_ptr<const CSVPackTable> table);

    CSVPackDocument doc_;
    LiveComputeTask matching_;
    std::shared_ptr<const std::vector<CSVColumnsSpec>> specs_;
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    std::uint64_t followedRevision_ = 0;
    // The header the list was last matched with by name, while only changes
    // within the list were made since: a new parse under the same header
    // (a typed cell, a changed row) leaves such a list as it is without a
    // look-up of tens of thousands of names on the GUI thread. The header
    // alone is kept, not the table it came with.
    // Freed off the GUI thread, as the list itself is.
    std::shared_ptr<const std::vector<std::string>> matched_;
    Counts counts_;
};

namespace CSVColumnsText {

// A name differing from the original that is not blank once horizontal
// space is trimmed.
bool carriesNewName(const CSVColumnsSpec& spec);
bool keepAllDisabled(const std::vector<CSVColumnsSpec>& specs);
bool removeAllDisabled(const std::vector<CSVColumnsSpec>& specs);
// "drag to reorder · 3 kept"; nothing for an empty list.
std::optional<QString> headerDetail(const std::vector<CSVColumnsSpec>& specs);
std::optional<QString> headerDetail(std::size_t columns, std::int64_t kept);
// "Keeping 3 of 5 columns · 1,204 rows"; nothing while the table is empty.
std::optional<QString> statusOk(const CSVPackTable& parsed, const std::vector<CSVColumnsSpec>& specs,
                                const CSVPackOutput& output);
std::optional<QString> statusOk(const CSVPackTable& parsed, std::size_t columns, std::int64_t kept,
                                const CSVPackOutput& output);
StatusLineValues statusValues(const CSVPackDocument& doc, const CSVColumnsToolState::Counts& counts,
                              const CSVPackOutput& output);

}  // namespace CSVColumnsText

}  // namespace tinkerdesk
