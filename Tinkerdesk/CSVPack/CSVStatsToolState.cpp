#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"

#include <QLocale>

#include <utility>
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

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
    stats_ = std::move(computed.stats);
    output_ = std::move(computed.output);
    ++outputRevision_;
    emit changed();
}

CSVStatsToolState::Computed CSVStatsToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                       std::int64_t topCount, CSVPackOutputDelimiter delimiter,
                                                       const CancellationToken& token) {
    if (!table || (table->isEmpty() && table->rows.empty())) return {};
    Computed computed;
    computed.stats = CSVStatsTool::run(*table, topCount, token);
    computed.output = CSVPackOutput::fromTable(CSVStatsTool::table(computed.stats, table->delimiter), delimiter);
    return computed;
}

namespace CSVStatsText {

std::optional<QString> summary(const CSVPackTable& table, const std::vector<CSVStatsColumn>& stats) {
    if (table.isEmpty() && table.rows.empty()) return std::nullopt;
    std::int64_t numeric = 0;
    std::int64_t blanks = 0;
    for (const CSVStatsColumn& column : stats) {
        if (column.type == CSVPackColumnType::integer || column.type == CSVPackColumnType::decimal) ++numeric;
        blanks += column.blanks;
    }
    return csvPackSizeText(table) + QStringLiteral(" · %1 numeric · ").arg(numeric) +
           QLocale().toString(static_cast<qlonglong>(blanks)) +
           (blanks == 1 ? QStringLiteral(" blank cell") : QStringLiteral(" blank cells"));
}

StatusLineValues statusValues(const CSVPackParsed& parsed, const std::vector<CSVStatsColumn>& stats) {
    StatusLineValues values;
    values.ok = summary(*parsed.table, stats);
    values.error = parsed.error;
    if (values.ok) values.trailing = QString::fromUtf8(note);
    return values;
}

}  // namespace CSVStatsText

}  // namespace tinkerdesk
