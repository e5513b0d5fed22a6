#pragma once
// The Sort and filter tool's state: its own document, the filter conditions
// and sort keys the user builds (each with an id of its own), the match mode,
// case sensitivity, the output delimiter and the last result. Conditions and
// keys follow each new header by name; a parse that ends in an error leaves
// them and the last header alone. GUI thread.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/CSVPack/CSVPackTableView.h"
#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

namespace tinkerdesk {

class CSVSortFilterToolState final : public QObject {
    Q_OBJECT

public:
    struct Computed {
        std::shared_ptr<const CSVSortFilterResult> result;
        CSVPackRowLabels labels;  // made with the result, off the GUI thread
        CSVPackOutput output;
    };

    CSVSortFilterToolState();

    CSVPackDocument& doc() { return doc_; }

    // Every choice at once, in the engine's form.
    const CSVSortFilterOptions& options() const { return options_; }
    const std::vector<CSVFilterCondition>& conditions() const { return options_.conditions; }
    const std::vector<CSVSortKey>& sorts() const { return options_.sorts; }
    void setMatchAll(bool on);
    void setCaseSensitive(bool on);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);

    // A condition on any column that contains "" (inactive until edited).
    void addCondition();
    // A key on the first column no key sorts by yet (0 when all are taken).
    void addSort();
    // Replaces the item with the same id; nothing when there is none.
    void setCondition(const CSVFilterCondition& condition);
    void setSort(const CSVSortKey& sort);
    void removeCondition(std::int64_t id);
    void removeSort(std::int64_t id);
    // Empties both lists; ids keep counting.
    void clear();
    bool isClear() const { return options_.conditions.empty() && options_.sorts.empty(); }
    std::int64_t nextID() const { return nextID_; }

    const CSVSortFilterResult& result() const { return *result_; }
    // The grid's labels: each result row's 1-based row in the input.
    const CSVPackRowLabels& rowLabels() const { return labels_; }
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(Computed computed);

    // Carries conditions and keys over to a newly published header.
    void followParse();
    const std::vector<std::string>& lastHeader() const { return *lastHeader_; }

    // The engine over a captured table (pool thread, pure).
    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, const CSVSortFilterOptions& options,
                            CSVPackOutputDelimiter delimiter, const CancellationToken& token);

signals:
    void changed();

private:
    CSVPackDocument doc_;
    CSVSortFilterOptions options_;
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    std::shared_ptr<const CSVSortFilterResult> result_;
    CSVPackRowLabels labels_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    std::int64_t nextID_ = 1;
    CSVPackHeader lastHeader_ = csvPackHeader(nullptr);
};

namespace CSVSortFilterText {

// "2 filters · 1 sort"; nothing while both lists are empty.
std::optional<QString> editorDetail(const std::vector<CSVFilterCondition>& conditions,
                                    const std::vector<CSVSortKey>& sorts);
// "3 of 1,200 rows · 2 filters · sorted by 1 column"; nothing while the
// parsed table is empty.
std::optional<QString> statusOk(const CSVPackTable& parsed, const CSVSortFilterResult& result,
                                const std::vector<CSVFilterCondition>& conditions,
                                const std::vector<CSVSortKey>& sorts);
// "# = row in the input" while the parsed table is not empty.
std::optional<QString> trailing(const CSVPackTable& parsed);
// "Sort by" for the most significant key, else "then by".
QString sortLead(bool first);
// "Pattern" for a regular expression, else "Value".
QString valuePlaceholder(CSVFilterOperator op);

}  // namespace CSVSortFilterText

}  // namespace tinkerdesk
