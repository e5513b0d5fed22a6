#pragma once
// The Fake Data tool's choices and last generated text, and the words its
// screen shows for them. The tool has no input text: the dataset, the
// ticked fields, the row count, the seed, the format, the SQL table name and
// the key style make the whole snapshot. It lives in the model's PackStates
// for the model's life and is never stored: every launch starts from the
// defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

class JSONPackFakeDataState final : public QObject {
    Q_OBJECT

public:
    using Inputs = FakeDataOptions;
    // The generated text, or empty when no field is ticked.
    using Output = QString;

    static constexpr std::int64_t minRows = 1;
    static constexpr std::int64_t maxRows = FakeDataOptions::maxRows;
    // The size measure of a run per row: 266 rows run at once, 267 wait.
    static constexpr std::int64_t bytesPerRow = 120;

    explicit JSONPackFakeDataState(QObject* parent = nullptr);

    FakeDataDataset dataset() const { return dataset_; }
    // A different dataset ticks its default fields; the same one keeps the ticks.
    void setDataset(FakeDataDataset dataset);
    const std::set<std::string>& fields() const { return fields_; }
    void setFields(std::set<std::string> fields);
    void setField(const std::string& id, bool on);
    std::int64_t rows() const { return rows_; }
    void setRows(std::int64_t rows);
    std::uint64_t seed() const { return seed_; }
    void setSeed(std::uint64_t seed);
    FakeDataFormat format() const { return format_; }
    void setFormat(FakeDataFormat format);
    const QString& tableName() const { return tableName_; }
    void setTableName(const QString& name);
    bool camelCase() const { return camelCase_; }
    void setCamelCase(bool camelCase);
    const QString& output() const { return output_; }
    // The UTF-8 size of output, counted once per new text.
    long long outputBytes() const { return outputBytes_; }
    // Stores the text when it differs from the one held.
    void setOutput(QString output);

    // "All" and "Defaults" of the field list.
    void selectAllFields();
    void selectDefaultFields();
    bool allFieldsSelected() const;
    bool defaultFieldsSelected() const;
    // Generate (Ctrl+R): a fresh seed, so the same choices give new records.
    void generate();

    // The snapshot: the ticked fields in the dataset's order.
    Inputs inputs() const;
    // rows × 120, on the row count held within 1 … 10,000.
    std::size_t inputSize() const { return inputSize(inputs()); }
    static std::size_t inputSize(const Inputs& inputs);
    static Output compute(const Inputs& inputs);

signals:
    void changed();

private:
    FakeDataDataset dataset_ = FakeDataDataset::people;
    std::set<std::string> fields_;
    std::int64_t rows_ = 10;
    std::uint64_t seed_ = 42;
    FakeDataFormat format_ = FakeDataFormat::json;
    QString tableName_;
    bool camelCase_ = false;
    QString output_;
    long long outputBytes_ = 0;
};

namespace JSONPackFakeDataText {

QString datasetLabel(FakeDataDataset dataset);   // "People", …, "Log Lines"
QString datasetSymbol(FakeDataDataset dataset);  // "person.2", …
QString formatLabel(FakeDataFormat format);      // "JSON", "CSV", "SQL", "NDJSON"
SyntaxLanguage formatLanguage(FakeDataFormat format);
// "7/12": ticked fields over the dataset's fields.
QString fieldsDetail(const JSONPackFakeDataState& state);
// "first_name", or "firstName" while camel case is on.
QString fieldKey(std::string_view id, bool camelCase);
// 0 to 2: a table name typed, camel-case keys.
int changedCount(const JSONPackFakeDataState& state);
// "10 rows · 7 fields · 1 KB"; nothing while the output is empty.
std::optional<QString> summary(const JSONPackFakeDataState& state, const QLocale& locale);
StatusLineValues statusValues(const JSONPackFakeDataState& state, const QLocale& locale);
// "People · JSON".
QString outputTitle(const JSONPackFakeDataState& state);
// "Generated log lines".
QString outputAccessibleLabel(const JSONPackFakeDataState& state);
// "Use Table Name “people”".
QString useTableNameTitle(FakeDataDataset dataset);
// "seed 42 · same seed, same data".
QString trailing(const JSONPackFakeDataState& state);

inline const QString datasetTitle = QStringLiteral("Dataset");
inline const QString rowsTitle = QStringLiteral("Rows");
inline const QString formatAccessibleLabel = QStringLiteral("Output format");
inline const QString optionsHelp = QStringLiteral("Key style and SQL table");
inline const QString camelCaseTitle = QStringLiteral("camelCase Keys");
inline const QString generateTitle = QStringLiteral("Generate");
inline const QString generateHelp = QStringLiteral("New random data (Ctrl+R)");
inline const QString fieldsTitle = QStringLiteral("Fields");
inline const QString allTitle = QStringLiteral("All");
inline const QString allHelp = QStringLiteral("Select every field");
inline const QString defaultsTitle = QStringLiteral("Defaults");
inline const QString defaultsHelp = QStringLiteral("Back to the default fields");
inline const QString tableTitle = QStringLiteral("Table");
inline const QString tableAccessibleLabel = QStringLiteral("SQL table name");
inline const QString noFieldsText = QStringLiteral("Pick at least one field");

}  // namespace JSONPackFakeDataText

}  // namespace tinkerdesk
