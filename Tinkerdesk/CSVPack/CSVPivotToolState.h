#pragma once
// The Pivot tool's state: its own document, the pivot's choices (row
// fields, column field, value field, aggregate, totals, group sorting), the
// output delimiter and the last result. The fields follow each new header by
// name, or take the engine's suggestion for a table that arrives after none;
// a parse that ends in an error leaves them and the last header alone. GUI
// thread.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVPivotTool.h"

namespace tinkerdesk {

class CSVPivotToolState final : public QObject {
    Q_OBJECT

public:
    struct Computed {
        std::shared_ptr<const CSVPivotResult> result;
        CSVPackOutput output;
    };

    CSVPivotToolState();

    CSVPackDocument& doc() { return doc_; }

    // The six choices in the engine's form.
    const CSVPivotOptions& options() const { return options_; }
    void setRowFields(std::vector<std::int64_t> fields);
    void setColumnField(std::optional<std::int64_t> field);
    void setValueField(std::optional<std::int64_t> field);
    void setAggregate(CSVPivotAggregate aggregate);
    void setTotals(bool on);
    void setSortGroups(bool on);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);

    const CSVPivotResult& result() const { return *result_; }
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(Computed computed);

    // Carries the choices over to a newly published header, or applies the
    // suggestion when the table follows an empty one or none of the chosen
    // row columns survived. The suggestion reads every cell, so for a large
    // table it is made on the pool and applied when it arrives.
    void followParse();
    const std::vector<std::string>& lastHeader() const { return *lastHeader_; }
    // A suggestion is being made: the engine waits for it instead of running
    // on choices about to be replaced.
    bool awaitingSuggestion() const { return awaitingSuggestion_; }

    // Tables of up to this many cells are suggested for at once.
    static constexpr std::int64_t immediateSuggestionCells = 200'000;

    // The engine over a captured table (pool thread, pure).
    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, const CSVPivotOptions& options,
                            CSVPackOutputDelimiter delimiter, const CancellationToken& token);

signals:
    void changed();

private:
    void suggest(const std::shared_ptr<const CSVPackTable>& table);
    void applySuggestion(const CSVPivotOptions& suggestion);

    CSVPackDocument doc_;
    CSVPivotOptions options_{{}, std::nullopt, std::nullopt, CSVPivotAggregate::count, true, true};
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    std::shared_ptr<const CSVPivotResult> result_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    CSVPackHeader lastHeader_ = csvPackHeader(nullptr);
    LiveComputeTask suggestion_;
    bool awaitingSuggestion_ = false;
};

namespace CSVPivotText {

// "Sum", "Count", "Average", "Min", "Max".
QString aggregateTitle(CSVPivotAggregate aggregate);
// "12 groups × 4 · 1 non-numeric value ignored"; the column part only with
// a column field.
QString summary(const CSVPivotResult& result, bool hasColumnField);
// The summary while the output has a table, else nothing.
std::optional<QString> statusOk(const CSVPackOutput& output, const CSVPivotResult& result, bool hasColumnField);

}  // namespace CSVPivotText

}  // namespace tinkerdesk
