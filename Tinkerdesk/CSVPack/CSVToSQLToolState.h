#pragma once
// The CSV-to-SQL tool's state: its own document, the generator's options
// (dialect, table name, identifier quoting, blanks as NULL, rows per INSERT,
// CREATE TABLE, DROP TABLE IF EXISTS, transaction) and the last script or
// its error. Options live in memory only. GUI thread.

#include <QObject>
#include <QString>

#include <optional>
#include <string>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"

namespace tinkerdesk {

class CSVToSQLToolState final : public QObject {
    Q_OBJECT

public:
    struct Computed {
        CSVSQLResult result;
        // The script as the output pane shows it, converted where it was
        // made: a pasted table's script is tens of megabytes.
        QString text;
        std::optional<std::string> error;
    };

    CSVToSQLToolState();

    CSVPackDocument& doc() { return doc_; }

    // Every option at once, in the generator's form.
    const CSVSQLOptions& options() const { return options_; }
    void setDialect(CSVSQLDialect dialect);
    void setTableName(const std::string& name);
    void setQuoting(CSVSQLOptions::Quoting quoting);
    void setNullForBlanks(bool on);
    void setBatchSize(std::int64_t size);
    void setCreateTable(bool on);
    void setDropExisting(bool on);
    void setTransaction(bool on);

    const CSVSQLResult& result() const { return result_; }
    // result().sql as text.
    const QString& text() const { return text_; }
    const std::optional<std::string>& error() const { return error_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(Computed computed);

    // The generator over a captured table (pool thread, pure).
    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, const CSVSQLOptions& options,
                            const CancellationToken& token);

signals:
    void changed();

private:
    template <class Value>
    void set(Value CSVSQLOptions::*field, Value value) {
        if (StateFields::assign(options_.*field, std::move(value))) emit changed();
    }

    CSVPackDocument doc_;
    CSVSQLOptions options_{CSVSQLDialect::sqlite, "data", CSVSQLOptions::Quoting::asNeeded, true, 500, true, false, false};
    CSVSQLResult result_;
    QString text_;
    std::optional<std::string> error_;
    std::uint64_t outputRevision_ = 0;
};

namespace CSVToSQLText {

// "3 statements · 1,204 rows · 6 columns"; nothing without SQL.
std::optional<QString> summary(const CSVSQLResult& result, const CSVPackTable& table);
// "id INTEGER, name TEXT, …": the first four columns and their SQL types.
std::optional<QString> columnPreview(const CSVSQLResult& result);
StatusLineValues statusValues(const CSVSQLResult& result, const CSVPackParsed& parsed);

}  // namespace CSVToSQLText

}  // namespace tinkerdesk
