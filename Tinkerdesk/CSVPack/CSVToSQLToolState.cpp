/*
 * Keeps the SQL generator's options and its last script or error, and runs the generator over a
 * parsed table. Setters share one helper that emits changed() when an option really changes.
 * compute() reads just its arguments and reports failure inside Computed rather than by throwing,
 * so apply() takes success and failure the same way. The text functions derive the status line
 * from the stored result and the current parse.
 */
#include "Tinkerdesk/CSVPack/CSVToSQLToolState.h"

#include <QStringList>

#include <exception>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

CSVToSQLToolState::CSVToSQLToolState() : doc_(this) {}

void CSVToSQLToolState::setDialect(CSVSQLDialect dialect) { set(&CSVSQLOptions::dialect, dialect); }
void CSVToSQLToolState::setTableName(const std::string& name) { set(&CSVSQLOptions::tableName, name); }
void CSVToSQLToolState::setQuoting(CSVSQLOptions::Quoting quoting) { set(&CSVSQLOptions::quoting, quoting); }
void CSVToSQLToolState::setNullForBlanks(bool on) { set(&CSVSQLOptions::nullForBlanks, on); }
void CSVToSQLToolState::setBatchSize(std::int64_t size) { set(&CSVSQLOptions::batchSize, size); }
void CSVToSQLToolState::setCreateTable(bool on) { set(&CSVSQLOptions::createTable, on); }
void CSVToSQLToolState::setDropExisting(bool on) { set(&CSVSQLOptions::dropExisting, on); }
void CSVToSQLToolState::setTransaction(bool on) { set(&CSVSQLOptions::transaction, on); }

void CSVToSQLToolState::apply(Computed computed) {
    // Moved out, not assigned over: the empty script of a cleared input
    // assigned over a pasted table's would keep its buffer (several times
    // the input's size) for as long as the screen lives, and freeing it
    // here would hold up the GUI thread.
    replaceHeld(result_, std::move(computed.result));
    replaceHeld(text_, std::move(computed.text));
    error_ = std::move(computed.error);
    // Result, text and error are all in place before the revision rises and changed() is emitted,
    // so a listener never sees a new script beside an old error.
    ++outputRevision_;
    emit changed();
}

CSVToSQLToolState::Computed CSVToSQLToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                       const CSVSQLOptions& options, const CancellationToken& token) {
    Computed computed;
    // Without a table there is neither script nor error, and applying this clears what was shown.
    if (!table) return computed;
    // Failure arrives in two ways: as an error value from generate(), or as an exception from it
    // or from the text conversion. Both end up as a message in computed.error.
    try {
        auto generated = CSVSQLTool::generate(*table, options, token);
        if (generated) {
            computed.result = std::move(generated).value();
            // Converted from computed.result, since generated has been moved from by now.
            computed.text = QString::fromStdString(computed.result.sql);
        } else {
            computed.error = generated.error().message;
        }
    } catch (...) {
        computed.error = CSVPackOutput::fromError(std::current_exception()).error;
    }
    return computed;
}

namespace CSVToSQLText {

std::optional<QString> summary(const CSVSQLResult& result, const CSVPackTable& table) {
    if (result.sql.empty()) return std::nullopt;
    const std::int64_t statements = result.statements;
    // A count of 1 reads "1 statement", while 3 reads "3 statements".
    return QStringLiteral("%1 statement%2 · ").arg(statements).arg(statements == 1 ? "" : "s") +
           csvPackRowsText(table.rowCount()) + QStringLiteral(" · %1 columns").arg(result.columns.size());
}

std::optional<QString> columnPreview(const CSVSQLResult& result) {
    if (result.columns.empty()) return std::nullopt;
    QStringList entries;
    for (std::size_t c = 0; c < result.columns.size() && c < 4; ++c)
        entries << QString::fromStdString(result.columns[c].name + " " + result.columns[c].sqlType);
    QString preview = entries.join(QStringLiteral(", "));
    // Four columns are listed in full; with five, the first four are followed by ", …".
    if (result.columns.size() >= 5) preview += QStringLiteral(", …");
    return preview;
}

// parsed.table must not be null. The error here is the parser's; the generator's own error is kept
// in the state and shown by the output pane.
StatusLineValues statusValues(const CSVSQLResult& result, const CSVPackParsed& parsed) {
    StatusLineValues values;
    values.ok = summary(result, *parsed.table);
    values.error = parsed.error;
    values.trailing = columnPreview(result);
    return values;
}

}  // namespace CSVToSQLText

}  // namespace tinkerdesk

#include "moc_CSVToSQLToolState.cpp"
