#pragma once
// The CSV statistics tool's state: its own document, the options (how many
// frequent values per column, the output delimiter) and the last computed
// profile with its table output. Options live in memory only. GUI thread.

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSVPack/CSVStatsTool.h"

namespace tinkerdesk {

class CSVStatsToolState final : public QObject {
    Q_OBJECT

public:
    // What the status line sums up, counted where the profile is made: a
    // pasted table can have millions of columns.
    struct Totals {
        std::int64_t numeric = 0;
        std::int64_t blanks = 0;
        static Totals of(const std::vector<CSVStatsColumn>& stats);
    };
    struct Computed {
        std::vector<CSVStatsColumn> stats;
        Totals totals;
        CSVPackOutput output;
    };

    CSVStatsToolState();

    CSVPackDocument& doc() { return doc_; }
    const CSVPackDocument& doc() const { return doc_; }

    std::int64_t topCount() const { return topCount_; }
    void setTopCount(std::int64_t count);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);

    const std::vector<CSVStatsColumn>& stats() const { return stats_; }
    const Totals& totals() const { return totals_; }
    const CSVPackOutput& output() const { return output_; }
    void apply(Computed computed);
    // Raised by every apply(), so a screen shows each output once.
    std::uint64_t outputRevision() const { return outputRevision_; }

    // The engine run over a captured table (pool thread, pure).
    static Computed compute(const std::shared_ptr<const CSVPackTable>& table, std::int64_t topCount,
                            CSVPackOutputDelimiter delimiter, const CancellationToken& token);

signals:
    void changed();

private:
    CSVPackDocument doc_;
    std::int64_t topCount_ = 5;
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::comma;
    std::vector<CSVStatsColumn> stats_;
    Totals totals_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
};

namespace CSVStatsText {

inline constexpr const char* emptyTitle = "Paste, open or drop a CSV file";
inline constexpr const char* note = "std dev = sample (n − 1) · blanks excluded";

// "1,204 rows · 6 columns · 2 numeric · 17 blank cells"; nothing for an
// empty table.
std::optional<QString> summary(const CSVPackTable& table, const CSVStatsToolState::Totals& totals);
std::optional<QString> summary(const CSVPackTable& table, const std::vector<CSVStatsColumn>& stats);
// The status line: the summary and the note, the parse error with its place.
StatusLineValues statusValues(const CSVPackParsed& parsed, const CSVStatsToolState::Totals& totals);

}  // namespace CSVStatsText

}  // namespace tinkerdesk
