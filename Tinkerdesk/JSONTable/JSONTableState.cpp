/*
 * Holds the document and the flatten choice, turns them into a table, and words the result for the
 * screen. The two input setters signal only when a value really changes. The compute step is
 * static and works from an Inputs value alone, so it reads no member of the state; a result enters
 * through setOutput().
 */
#include "Tinkerdesk/JSONTable/JSONTableState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

JSONTableState::JSONTableState(QObject* parent) : QObject(parent) {}

void JSONTableState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void JSONTableState::setFlatten(bool flatten) {
    if (!StateFields::assign(flatten_, flatten)) return;
    emit changed();
}

void JSONTableState::setOutput(TableOutput output) {
    // A table of a thousand rows takes a while to free: off the GUI thread.
    releaseOnPool(std::exchange(output_, std::move(output)));
    // Both signals go out even for an equal output, as nothing is compared here. The screen
    // redraws its table on the first and its buttons on the second.
    emit outputChanged();
    emit changed();
}

std::size_t JSONTableState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

TableOutput JSONTableState::compute(const Inputs& inputs) {
    // The engine applies the live size limit and treats blank text as no
    // table, without an error.
    JSONTableRun run = JSONTableTool::run(LiveUTF8::utf8(inputs.input), inputs.flatten);
    TableOutput output;
    // The table is wrapped even when the run failed, so a computed output has a table pointer; a
    // default TableOutput has none and relies on the fallback in shown().
    output.table = std::make_shared<const DataTable>(std::move(run.table));
    output.error = std::move(run.error);
    return output;
}

namespace JSONTableText {

std::optional<QString> tableDetail(const DataTable& table) {
    if (!table.isTruncated()) return std::nullopt;
    return QStringLiteral("first %1 of %2 rows").arg(qsizetype(table.rows.size())).arg(table.totalRows);
}

std::optional<QString> rowsAndColumns(const DataTable& table) {
    if (!hasTable(table)) return std::nullopt;
    // Counts totalRows, not the rows kept: with 1000 rows kept of 4200, this says 4200 and
    // tableDetail() tells the difference.
    return CountedText::counted(table.totalRows, u"row") + QStringLiteral(" \u00D7 ") +
           CountedText::counted(static_cast<long long>(table.columns.size()), u"column");
}

// Columns decide, not rows, so a table with columns but no rows still passes.
bool hasTable(const DataTable& table) { return !table.columns.empty(); }

StatusLineValues statusValues(const TableOutput& output) {
    StatusLineValues values;
    values.ok = rowsAndColumns(output.shown());
    values.error = output.error;
    if (hasTable(output.shown())) values.trailing = columnsNote;
    return values;
}

std::string csvCopy(const DataTable& table) { return table.csv(','); }

std::string markdownCopy(const DataTable& table) { return table.markdown(); }

}  // namespace JSONTableText

}  // namespace tinkerdesk

#include "moc_JSONTableState.cpp"
