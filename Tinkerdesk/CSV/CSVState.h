#pragma once
// The CSV tool's state: the text, the direction (CSV to a JSON array or JSON
// back to CSV), the delimiter, the three switches and the last result. One
// lives in each AppModel; the text is the tool's input for the rest of the
// application (a CSV detection opens it reading CSV, any other detection
// for the tool reads JSON). Nothing is stored.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

enum class CSVDirection : std::uint8_t { csvToJSON, jsonToCSV };

inline constexpr std::array<EnumRow<CSVDirection>, 2> csvDirectionTable = {{
    {CSVDirection::csvToJSON, "CSV \u2192 JSON"},
    {CSVDirection::jsonToCSV, "JSON \u2192 CSV"},
}};
inline constexpr std::array<CSVDirection, 2> allCSVDirections = {CSVDirection::csvToJSON, CSVDirection::jsonToCSV};

// "CSV → JSON", "JSON → CSV": the tabs' titles and the identity.
constexpr std::string_view rawValue(CSVDirection direction) noexcept {
    return enumRawValue(csvDirectionTable, direction);
}
// Exactly one of the two raw values; nothing for any other text.
constexpr std::optional<CSVDirection> csvDirection(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvDirectionTable, rawValue);
}
constexpr CSVDirection flipped(CSVDirection direction) noexcept {
    return direction == CSVDirection::csvToJSON ? CSVDirection::jsonToCSV : CSVDirection::csvToJSON;
}

class CSVState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        bool toJSON = true;
        CSVDelimiter delimiter = CSVDelimiter::auto_;
        bool hasHeader = true;
        bool inferTypes = true;
        bool flatten = true;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = CSVResult;

    explicit CSVState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);
    CSVDirection direction() const { return direction_; }
    void setDirection(CSVDirection direction);
    CSVDelimiter delimiter() const { return delimiter_; }
    void setDelimiter(CSVDelimiter delimiter);
    bool hasHeader() const { return hasHeader_; }
    void setHasHeader(bool hasHeader);
    bool inferTypes() const { return inferTypes_; }
    void setInferTypes(bool inferTypes);
    bool flatten() const { return flatten_; }
    void setFlatten(bool flatten);

    const CSVResult& output() const { return output_; }
    void setOutput(CSVResult output);

    Inputs inputs() const;
    std::size_t inputSize() const;
    // Runs on the pool: the editor's text is encoded there.
    static CSVResult compute(const Inputs& inputs);

    // Converts the output back: the direction flips first, then the input
    // takes the output text, so the next run reads it the other way. The
    // delimiter and the switches stay as they are.
    void swap();

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    CSVDirection direction_ = CSVDirection::csvToJSON;
    CSVDelimiter delimiter_ = CSVDelimiter::auto_;
    bool hasHeader_ = true;
    bool inferTypes_ = true;
    bool flatten_ = true;
    CSVResult output_;
};

// The CSV screen's words, without widgets.
namespace CSVText {

QString directionTitle(CSVDirection direction);           // the raw value
QString inputTitle(CSVDirection direction);               // "CSV", "JSON"
QString inputAccessibleLabel(CSVDirection direction);     // "CSV input", "JSON input"
QString outputTitle(CSVDirection direction);              // "JSON", "CSV"
QString outputAccessibleLabel(CSVDirection direction);    // "JSON output", "CSV output"
SyntaxLanguage inputLanguage(CSVDirection direction);
SyntaxLanguage outputLanguage(CSVDirection direction);

// "Auto", ",", ";", "Tab", "|".
QString delimiterLabel(CSVDelimiter delimiter);
// What the picker offers: every delimiter reading CSV, the four concrete
// ones writing it (the CSV written always has one).
std::vector<CSVDelimiter> delimiterChoices(CSVDirection direction);
// The entry the picker shows: writing CSV, "Auto" writes commas, so it shows
// "," while the state keeps auto_ for the next CSV → JSON run.
CSVDelimiter shownDelimiter(CSVDirection direction, CSVDelimiter delimiter);

// Reading CSV: "Header row" and "Infer types"; writing it: "Flatten objects".
bool showsReadSwitches(CSVDirection direction);
bool showsFlatten(CSVDirection direction);

// "3 rows × 2 columns" for a result with output text, else none.
std::optional<QString> rowsAndColumns(const CSVResult& result);
// "delimiter “;”", with a tab shown as "⇥"; none without a delimiter.
std::optional<QString> delimiterNote(std::optional<char> delimiter);
StatusLineValues statusValues(const CSVResult& result);
// The table pane's detail: empty without columns, "first 500 of 1200 rows"
// for a cut table, else "12 rows".
QString tableDetail(const DataTable& table);
// The swap needs an output to convert back, and none being computed.
bool swapEnabled(const CSVResult& result, bool working);

inline const QString directionLabel = QStringLiteral("Direction");
inline const QString delimiterTitle = QStringLiteral("Delimiter");
inline const QString headerRowTitle = QStringLiteral("Header row");
inline const QString inferTypesTitle = QStringLiteral("Infer types");
inline const QString inferTypesHelp =
    QStringLiteral("Numbers, true/false and empty cells \u2192 JSON types (ZIP-like 02134 stays text)");
inline const QString flattenTitle = QStringLiteral("Flatten objects");
inline const QString flattenHelp =
    QStringLiteral("user.name columns for nested objects (otherwise nested values are JSON text)");
inline const QString tableTitle = QStringLiteral("Table");
inline const QString tabSymbol = QStringLiteral("\u21E5");

}  // namespace CSVText

}  // namespace tinkerdesk
