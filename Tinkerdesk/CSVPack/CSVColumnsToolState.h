#pragma once
// The Columns tool's state: its own document, the column list in output
// order (kept, dropped, renamed), the output delimiter and the last result.
// The list follows each new parse by column name; a parse that ends in an
// error leaves it alone, so an unclosed quote typed mid-edit does not throw
// the user's order, names and ticks away. GUI thread.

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

    CSVPackDocument doc_;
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
    std::optional<std::vector<std::string>> matched_;
};

namespace CSVColumnsText {

// A name differing from the original that is not blank once horizontal
// space is trimmed.
bool carriesNewName(const CSVColumnsSpec& spec);
bool keepAllDisabled(const std::vector<CSVColumnsSpec>& specs);
bool removeAllDisabled(const std::vector<CSVColumnsSpec>& specs);
// "drag to reorder · 3 kept"; nothing for an empty list.
std::optional<QString> headerDetail(const std::vector<CSVColumnsSpec>& specs);
// "Keeping 3 of 5 columns · 1,204 rows"; nothing while the table is empty.
std::optional<QString> statusOk(const CSVPackTable& parsed, const std::vector<CSVColumnsSpec>& specs,
                                const CSVPackOutput& output);
StatusLineValues statusValues(const CSVPackDocument& doc, const std::vector<CSVColumnsSpec>& specs,
                              const CSVPackOutput& output);

}  // namespace CSVColumnsText

}  // namespace tinkerdesk
