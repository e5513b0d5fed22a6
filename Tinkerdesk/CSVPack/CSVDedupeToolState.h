#pragma once
// The Dedupe tool's state: its own document, the options (key columns,
// case and space folding, which row is kept, which rows are output), the
// output delimiter and the last result. Key columns follow each new header
// by name; a parse that ends in an error leaves them and the last header
// alone. GUI thread.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"

namespace tinkerdesk {

class CSVDedupeToolState final : public QObject {
    Q_OBJECT

public:
    struct Computed {
        std::shared_ptr<const CSVDedupeResult> result;
        CSVPackOutput output;
    };

    CSVDedupeToolState();

    CSVPackDocument& doc() { return doc_; }

    const CSVDedupeOptions& options() const { return options_; }
    void setKeyColumns(std::vector<std::int64_t> columns);
    void setIgnoreCase(bool on);
    void setTrimWhitespace(bool on);
    void setKeep(CSVDedupeKeep keep);
    void setOutputMode(CSVDedupeOutput mode);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);

    const CSVDedupeResult& result() const { return *result_; }
    const std::shared_ptr<const CSVDedupeResult>& sharedResult() const { return result_; }
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(Computed computed);

    // Carries the key columns over to a newly published header.
    void followParse();
    const std::vector<std::string>& lastHeader() const { return *lastHeader_; }

    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, const CSVDedupeOptions& options,
                            CSVPackOutputDelimiter delimiter, const CancellationToken& token);

signals:
    void changed();

private:
    CSVPackDocument doc_;
    CSVDedupeOptions options_{{}, false, true, CSVDedupeKeep::first, CSVDedupeOutput::unique};
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    std::shared_ptr<const CSVDedupeResult> result_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    CSVPackHeader lastHeader_ = csvPackHeader(nullptr);
};

namespace CSVDedupeText {

inline constexpr std::size_t shownGroups = 2000;

QString modeTitle(CSVDedupeOutput mode);
QString fileStem(CSVDedupeOutput mode);
// "a · (blank) · c": the key values, empty ones as "(blank)".
QString keyText(const CSVDedupeGroup& group);
// "rows 3, 8, 12, 40… · keeps 3" (1-based).
QString rowsText(const CSVDedupeGroup& group);
std::optional<QString> statusOk(const CSVPackTable& parsed, const CSVDedupeResult& result);
QString placeholderTitle(const CSVPackTable& parsed);

}  // namespace CSVDedupeText

}  // namespace tinkerdesk
