/*
 * Holds the options and the latest column profile, and turns a parsed table into such a profile.
 * compute() is static and works from its arguments alone, so it can run away from the GUI thread.
 * Its result comes back through apply(), which swaps it in, raises the revision and emits
 * changed(). The text functions at the end build the status line from the current parse and the
 * stored totals.
 */
#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"

#include <QLocale>

#include <utility>
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

// Integer and decimal columns both count as numeric. Blanks add up across columns: 3 in one and 4
// in another give 7.
CSVStatsToolState::Totals CSVStatsToolState::Totals::of(const std::vector<CSVStatsColumn>& stats) {
    Totals totals;
    for (const CSVStatsColumn& column : stats) {
        if (column.type == CSVPackColumnType::integer || column.type == CSVPackColumnType::decimal) ++totals.numeric;
        totals.blanks += column.blanks;
    }
    return totals;
}

CSVStatsToolState::CSVStatsToolState() : doc_(this) {}

void CSVStatsToolState::setTopCount(std::int64_t count) {
    if (!StateFields::assign(topCount_, count)) return;
    emit changed();
}

void CSVStatsToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (!StateFields::assign(outputDelimiter_, delimiter)) return;
    emit changed();
}

void CSVStatsToolState::apply(Computed computed) {
    // What is replaced has an entry and a line per column of what may have
    // been a pasted table: freeing that would hold up the GUI thread.
    releaseOnPool(Computed{std::exchange(stats_, std::move(computed.stats)), totals_,
                           std::exchange(output_, std::move(computed.output))});
    totals_ = computed.totals;
    // Raised before changed() goes out, so a slot that compares revisions already sees the new
    // number.
    ++outputRevision_;
    emit changed();
}

CSVStatsToolState::Computed CSVStatsToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                       std::int64_t topCount, CSVPackOutputDelimiter delimiter,
                                                       const CancellationToken& token) {
    // The empty Computed is applied like any other result, so it clears the profile of the
    // previous table.
    if (!table || (table->isEmpty() && table->rows.empty())) return {};
    Computed computed;
    computed.stats = CSVStatsTool::run(*table, topCount, token);
    computed.totals = Totals::of(computed.stats);
    computed.output = CSVPackOutput::fromTable(CSVStatsTool::table(computed.stats, table->delimiter), delimiter);
    return computed;
}

namespace CSVStatsText {

std::optional<QString> summary(const CSVPackTable& table, const CSVStatsToolState::Totals& totals) {
    if (table.isEmpty() && table.rows.empty()) return std::nullopt;
    // Just a count of 1 takes the singular: 0 gives "0 blank cells", 1 gives "1 blank cell".
    return csvPackSizeText(table) + QStringLiteral(" · %1 numeric · ").arg(totals.numeric) +
           QLocale().toString(static_cast<qlonglong>(totals.blanks)) +
           (totals.blanks == 1 ? QStringLiteral(" blank cell") : QStringLiteral(" blank cells"));
}

std::optional<QString> summary(const CSVPackTable& table, const std::vector<CSVStatsColumn>& stats) {
    return summary(table, CSVStatsToolState::Totals::of(stats));
}

// parsed.table must not be null, as it is dereferenced unchecked. The note appears only beside a
// summary.
StatusLineValues statusValues(const CSVPackParsed& parsed, const CSVStatsToolState::Totals& totals) {
    StatusLineValues values;
    values.ok = summary(*parsed.table, totals);
    values.error = parsed.error;
    if (values.ok) values.trailing = QString::fromUtf8(note);
    return values;
}

}  // namespace CSVStatsText

}  // namespace tinkerdesk

#include "moc_CSVStatsToolState.cpp"
