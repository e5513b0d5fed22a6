#pragma once
// The CSV validation tool's state: its own document (the reading choices of
// the parse menu, and the parse whose UTF-8 text the lint reads), the issue filter, the last lint result with the table as
// read, the issue selected in the list and the grid row it jumped to.
// Options live in memory only. GUI thread.

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"

namespace tinkerdesk {

class CSVValidateToolState final : public QObject {
    Q_OBJECT

public:
    enum class Filter : std::uint8_t { all, errors, warnings };
    static constexpr std::array<Filter, 3> allFilters{Filter::all, Filter::errors, Filter::warnings};

    struct Computed {
        std::shared_ptr<const CSVValidationResult> result;
        CSVPackOutput output;
    };

    CSVValidateToolState();
    // A document that parses on another pool with another quiet period (benchmarks).
    CSVValidateToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod);

    CSVPackDocument& doc() { return doc_; }

    Filter filter() const { return filter_; }
    void setFilter(Filter filter);
    const CSVValidationResult& result() const { return *result_; }
    const std::shared_ptr<const CSVValidationResult>& sharedResult() const { return result_; }
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    // Stores a run's result and clears the selected issue (the jump stays).
    void apply(Computed computed);

    std::optional<std::int64_t> selectedIssue() const { return selectedIssue_; }
    // Selecting an issue that has a row jumps the grid to it.
    void selectIssue(std::optional<std::int64_t> id);
    std::optional<std::int64_t> jumpRow() const { return jumpRow_; }
    std::int64_t jumpRequest() const { return jumpRequest_; }

    // The lint of the UTF-8 text (pool thread, pure). The screen hands it
    // the bytes its document's parse converted, so the text is converted once.
    static Computed compute(std::string_view text, const CSVPackParseOptions& options, const CancellationToken& token);

signals:
    void changed();

private:
    CSVPackDocument doc_;
    Filter filter_ = Filter::all;
    std::shared_ptr<const CSVValidationResult> result_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    std::optional<std::int64_t> selectedIssue_;
    std::optional<std::int64_t> jumpRow_;
    std::int64_t jumpRequest_ = 0;
};

QString rawValue(CSVValidateToolState::Filter filter);
std::optional<CSVValidateToolState::Filter> csvValidateFilter(const QString& rawValue);

namespace CSVValidateText {

// "All 4", "Errors 1", "Warnings 3" (plain digits).
QString tabTitle(CSVValidateToolState::Filter filter, const CSVValidationResult& result);
// The issues the filter lets through, in result order.
std::vector<const CSVValidationIssue*> visibleIssues(const CSVValidationResult& result,
                                                     CSVValidateToolState::Filter filter);
// The issue list's placeholder when it shows no rows, else nothing.
struct Placeholder {
    QString symbol;
    QString title;
    friend bool operator==(const Placeholder&, const Placeholder&) = default;
};
std::optional<Placeholder> placeholder(bool textEmpty, const CSVValidationResult& result,
                                       CSVValidateToolState::Filter filter);
// The first error as the editor marks it (column 1); warnings never mark.
std::optional<SourceError> editorError(const CSVValidationResult& result);
// "id integer · name text · …", at most five columns; nothing without types.
std::optional<QString> profile(const CSVValidationResult& result);
StatusLineValues statusValues(bool textEmpty, const CSVValidationResult& result);
// "Row 3 · Col 2 (email) · Ln 4" and the like; empty for an issue about the
// whole input (the size refusal).
QString location(const CSVValidationIssue& issue, const std::vector<std::string>& header);
// The symbol an issue's row marks its severity with.
QString severitySymbol(CSVValidationIssue::Severity severity);
// "Click to show the row" for an issue with a row, else its message.
QString issueHelp(const CSVValidationIssue& issue);
// What assistive technology reads of a row: "Error, Ragged Row, Row 2 · Ln 3: …".
QString issueAccessibleLabel(const CSVValidationIssue& issue, const std::vector<std::string>& header);

}  // namespace CSVValidateText

}  // namespace tinkerdesk
