#pragma once
// The JSON table tool's state: the document, whether nested objects become
// dotted columns, and the last table. One lives in each AppModel; the
// document is the tool's input for the rest of the application. Nothing is
// stored.

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Data/DataTable.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// What a run gives: the table to show (empty with an error when the text is
// no table). The table is shared, so handing it to the grid and comparing a
// result with the last one copies no rows on the GUI thread.
struct TableOutput {
    std::shared_ptr<const DataTable> table = nullptr;
    std::optional<SourceError> error = std::nullopt;

    // The table, the empty one when there is none.
    const DataTable& shown() const { return table ? *table : DataTable::empty(); }

    friend bool operator==(const TableOutput& a, const TableOutput& b) {
        return a.error == b.error && (a.table == b.table || a.shown() == b.shown());
    }
};

class JSONTableState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool flatten = true;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = TableOutput;

    explicit JSONTableState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    bool flatten() const { return flatten_; }
    void setFlatten(bool flatten);

    const TableOutput& output() const { return output_; }
    void setOutput(TableOutput output);

    Inputs inputs() const { return {input_, flatten_}; }
    std::size_t inputSize() const;
    static TableOutput compute(const Inputs& inputs);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    bool flatten_ = true;
    TableOutput output_;
};

// The screen's words, without widgets.
namespace JSONTableText {

// "first 1000 of 4200 rows" when the table keeps fewer rows than it counts.
std::optional<QString> tableDetail(const DataTable& table);
// "3 rows × 4 columns" for a table with columns.
std::optional<QString> rowsAndColumns(const DataTable& table);
// The copies and the grid are for a table with columns.
bool hasTable(const DataTable& table);
// The status line: the counts, the error and the note on columns.
StatusLineValues statusValues(const TableOutput& output);

// The rows shown, as the copy buttons write them.
std::string csvCopy(const DataTable& table);
std::string markdownCopy(const DataTable& table);

inline const QString flattenTitle = QStringLiteral("Flatten nested objects");
inline const QString copyCSVTitle = QStringLiteral("Copy CSV");
inline const QString copyCSVSymbol = QStringLiteral("tablecells");
inline const QString copyMarkdownTitle = QStringLiteral("Copy Markdown");
inline const QString copyMarkdownSymbol = QStringLiteral("text.badge.checkmark");
inline const QString inputTitle = QStringLiteral("JSON");
inline const QString inputAccessibleLabel = QStringLiteral("JSON array input");
inline const QString tableTitle = QStringLiteral("Table");
inline const QString emptyHint = QStringLiteral("Paste a JSON array of objects");
inline const QString emptySymbol = QStringLiteral("tablecells");
inline const QString columnsNote = QStringLiteral("columns = union of keys, first-seen order");

// The panes lie side by side from this width on.
inline constexpr double sideBySideWidth = 580;

}  // namespace JSONTableText

}  // namespace tinkerdesk
