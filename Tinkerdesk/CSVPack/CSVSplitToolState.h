#pragma once
// The Split tool's state: its document, how the table is cut (every N rows
// or by a column's values), the file name prefix, the output delimiter, the
// parts of the last split with the selected one and its preview, and
// whether an export is writing. The chosen column follows each new header by
// name, else the engine's suggestion; a parse that ends in an error leaves it
// and the last header alone. GUI thread.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVSplitTool.h"

namespace tinkerdesk {

class CSVSplitToolState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { rows, column };

    struct Computed {
        std::shared_ptr<const CSVSplitResult> result;
        std::optional<std::string> error;
    };

    inline static constexpr std::int64_t minimumRows = 1;
    inline static constexpr std::int64_t maximumRows = 10'000'000;
    inline static constexpr std::int64_t rowsStep = 100;

    CSVSplitToolState();
    // A document that parses on another pool with another quiet period (benchmarks).
    CSVSplitToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod);

    CSVPackDocument& doc() { return doc_; }

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    std::int64_t rowsPerFile() const { return rowsPerFile_; }
    void setRowsPerFile(std::int64_t rows);
    std::optional<std::int64_t> column() const { return column_; }
    void setColumn(std::optional<std::int64_t> column);
    const QString& baseName() const { return baseName_; }
    void setBaseName(const QString& baseName);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);
    // The engine's mode for the current options; an unset column is -1.
    CSVSplitMode splitMode() const;

    const CSVSplitResult& result() const { return *result_; }
    const std::shared_ptr<const CSVSplitResult>& sharedResult() const { return result_; }
    const std::optional<std::string>& error() const { return error_; }
    std::uint64_t resultRevision() const { return resultRevision_; }
    void apply(Computed computed);

    const std::optional<std::string>& selectedPart() const { return selectedPart_; }
    void setSelectedPart(std::optional<std::string> fileName);
    // The selected part, else the first; -1 without parts.
    std::int64_t currentPartIndex() const;
    const CSVSplitPart* currentPart() const;
    const CSVPackOutput& partOutput() const { return partOutput_; }
    void setPartOutput(CSVPackOutput output);
    std::uint64_t partOutputRevision() const { return partOutputRevision_; }

    bool exporting() const { return exporting_; }
    void setExporting(bool exporting);

    // Carries the column over to a newly published parse.
    void followParse();
    const std::vector<std::string>& lastHeader() const { return *lastHeader_; }

    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, const CSVSplitMode& mode,
                            const std::string& baseName, const CancellationToken& token);

signals:
    void changed();

private:
    CSVPackDocument doc_;
    Mode mode_ = Mode::rows;
    std::int64_t rowsPerFile_ = 1000;
    std::optional<std::int64_t> column_;
    QString baseName_ = QStringLiteral("part");
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    std::shared_ptr<const CSVSplitResult> result_;
    std::optional<std::string> error_;
    std::uint64_t resultRevision_ = 0;
    std::optional<std::string> selectedPart_;
    CSVPackOutput partOutput_;
    std::uint64_t partOutputRevision_ = 0;
    bool exporting_ = false;
    CSVPackHeader lastHeader_ = csvPackHeader(nullptr);
};

namespace CSVSplitText {

// "Every N Rows", "By Column": the mode tabs.
QString modeTitle(CSVSplitToolState::Mode mode);
// "File names: orders-001.csv, orders-002.csv…"
QString fileNamesHelp(const QString& baseName);
// "12 files from 11,500 rows"; nothing without parts.
std::optional<QString> statusOk(const CSVSplitResult& result, const CSVPackTable& parsed);
// "header row repeated in every file" for a table with a header row (the
// empty table counts), else how the table was read.
std::optional<QString> trailing(const CSVPackDocument& doc);
// The preview's title and saved file stem: the part's file name ("Part",
// "part" without a part).
QString previewTitle(const CSVSplitPart* part);
QString previewStem(const CSVSplitPart* part);
// The rows field's text and what a typed text means (nothing when it is no
// integer).
QString rowsText(std::int64_t rows);
std::optional<std::int64_t> rowsValue(const QString& text);

}  // namespace CSVSplitText

}  // namespace tinkerdesk
