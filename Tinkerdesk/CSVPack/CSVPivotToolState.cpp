/*
 * Holds the pivot choices and turns parsed tables into results. A setter stores its value and
 * emits changed(); followParse() reacts to a new parse by carrying the choices over by name or by
 * asking for a suggestion. The static compute() works only on its arguments, so it can run on
 * another thread, and apply() brings its outcome back into the state. While a large table's
 * suggestion is pending, awaitingSuggestion_ is up, and it must drop before the signal that lets a
 * run start.
 */
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"

#include <QLocale>

#include <algorithm>
#include <exception>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// One shared instance stands in for "no result", so result_ is never null and result() can
// dereference it unchecked. The function-local static is built once, on first use.
std::shared_ptr<const CSVPivotResult> emptyResult() {
    static const auto result = std::make_shared<const CSVPivotResult>(CSVPivotResult::empty());
    return result;
}

// Digits are grouped by the default locale, so 1234567 reads "1,234,567" in US English. The cast
// picks one toString overload where std::int64_t is a different type from qlonglong.
QString grouped(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

}  // namespace

CSVPivotToolState::CSVPivotToolState() : doc_(this), result_(emptyResult()), suggestion_(this) {}

void CSVPivotToolState::setRowFields(std::vector<std::int64_t> fields) {
    // A false from assign ends the setter without a signal; the other setters follow the same
    // pattern.
    if (!StateFields::assign(options_.rowFields, std::move(fields))) return;
    emit changed();
}

void CSVPivotToolState::setColumnField(std::optional<std::int64_t> field) {
    if (!StateFields::assign(options_.columnField, field)) return;
    emit changed();
}

void CSVPivotToolState::setValueField(std::optional<std::int64_t> field) {
    if (!StateFields::assign(options_.valueField, field)) return;
    emit changed();
}

void CSVPivotToolState::setAggregate(CSVPivotAggregate aggregate) {
    if (!StateFields::assign(options_.aggregate, aggregate)) return;
    emit changed();
}

void CSVPivotToolState::setTotals(bool on) {
    if (!StateFields::assign(options_.totals, on)) return;
    emit changed();
}

void CSVPivotToolState::setSortGroups(bool on) {
    if (!StateFields::assign(options_.sortGroups, on)) return;
    emit changed();
}

void CSVPivotToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (!StateFields::assign(outputDelimiter_, delimiter)) return;
    emit changed();
}

void CSVPivotToolState::apply(Computed computed) {
    // compute() leaves the result null for an empty table or a failure, and the shared empty
    // result takes its place here.
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    replaceHeld(output_, std::move(computed.output));
    // Counted up before the signal, so a listener comparing revisions already sees the new one.
    // The first apply() gives 1, which leaves 0 to mean that nothing was applied yet.
    ++outputRevision_;
    emit changed();
}

void CSVPivotToolState::followParse() {
    // A parse that failed is no new header: the choices wait for the next table.
    if (doc_.parsed().error) return;
    const std::shared_ptr<const CSVPackTable>& table = doc_.table();
    // Swapped before the empty check, so an empty table also becomes the last header and the table
    // after it gets a suggestion. The local keeps the old header alive while previous refers to
    // it.
    const CSVPackHeader followed = std::exchange(lastHeader_, csvPackHeader(table));
    // The choices a pending suggestion was to replace are no better a
    // start for this table: it gets a suggestion of its own.
    static const std::vector<std::string> none;
    const std::vector<std::string>& previous = awaitingSuggestion_ ? none : *followed;
    if (table->isEmpty()) {
        // The table the pending suggestion was for has been replaced. Listeners held back by the
        // flag need the signal; without a pending suggestion nothing has changed.
        if (awaitingSuggestion_) {
            suggestion_.cancel();
            awaitingSuggestion_ = false;
            emit changed();
        }
        return;
    }
    // Kept apart from options_ because the next test needs the old and the new rows. With Region,
    // Year becoming Year, Region, row field 1 becomes 0. Losing one of two row columns still
    // carries over; losing both asks for a suggestion, while a choice of no rows is kept.
    auto rows = remapColumns(options_.rowFields, previous, table->header);
    if (previous.empty() || (rows.empty() && !options_.rowFields.empty())) {
        suggest(table);
        return;
    }
    // The copy lets three remapped fields end in at most one signal.
    const CSVPivotOptions before = options_;
    options_.rowFields = std::move(rows);
    options_.columnField = remapColumn(options_.columnField, previous, table->header);
    options_.valueField = remapColumn(options_.valueField, previous, table->header);
    if (options_ != before) emit changed();
}

void CSVPivotToolState::suggest(const std::shared_ptr<const CSVPackTable>& table) {
    // A header without rows counts as a row: a pasted one-line text reads as
    // millions of names, each of which the suggestion looks at.
    const auto cells =
        std::max<std::int64_t>(table->rowCount(), 1) * static_cast<std::int64_t>(table->header.size());
    // 20,000 rows of 10 columns make exactly 200,000 cells and are handled at once; one more row
    // goes to the pool.
    if (cells <= immediateSuggestionCells) {
        suggestion_.cancel();
        // Cleared before applying, because the signal sent from there may be handled immediately
        // and a run is refused while the flag is up.
        awaitingSuggestion_ = false;
        applySuggestion(CSVPivotTool::suggestedOptions(*table));
        return;
    }
    awaitingSuggestion_ = true;
    // The job holds the table by shared pointer, so a newer parse can't free it midway, and it
    // uses no member of this object.
    suggestion_.run(
        0, [table] { return CSVPivotTool::suggestedOptions(*table); },
        [this](CSVPivotOptions suggestion) {
            awaitingSuggestion_ = false;
            applySuggestion(suggestion);
            // The engine waited for this even when nothing changed.
            emit changed();
        });
    emit changed();
}

void CSVPivotToolState::applySuggestion(const CSVPivotOptions& suggestion) {
    const CSVPivotOptions before = options_;
    // Totals and group sorting stay as the user set them.
    options_.rowFields = suggestion.rowFields;
    // The old index may come from the previous header and could name an unrelated column here.
    options_.columnField.reset();
    options_.valueField = suggestion.valueField;
    options_.aggregate = suggestion.aggregate;
    if (options_ != before) emit changed();
}

// An empty table gives a default Computed, a failure gives only an output with its message, and
// success gives both parts.
CSVPivotToolState::Computed CSVPivotToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                       const CSVPivotOptions& options,
                                                       CSVPackOutputDelimiter delimiter,
                                                       const CancellationToken& token) {
    Computed computed;
    if (!table || table->isEmpty()) return computed;
    try {
        auto pivot = CSVPivotTool::run(*table, options, token);
        if (!pivot) {
            computed.output = CSVPackOutput::fromMessage(pivot.error().message);
            return computed;
        }
        auto result = makeCSVPackShared<const CSVPivotResult>(std::move(pivot).value());
        // The output is built before result is moved away. If building it throws, computed.result
        // is still null, so an error is never paired with a result.
        computed.output = CSVPackOutput::fromResult(result, delimiter);
        computed.result = std::move(result);
    } catch (...) {
        computed.output = CSVPackOutput::fromError(std::current_exception());
    }
    return computed;
}

namespace CSVPivotText {

QString aggregateTitle(CSVPivotAggregate aggregate) { return QString::fromUtf8(rawValue(aggregate)); }

QString summary(const CSVPivotResult& result, bool hasColumnField) {
    // Only exactly 1 takes the singular, so zero reads "0 groups". One group without a column
    // field and 1,200 skipped values gives "1 group · 1,200 non-numeric values ignored".
    QString text = grouped(result.rowGroups) + (result.rowGroups == 1 ? QStringLiteral(" group") : QStringLiteral(" groups"));
    if (hasColumnField) text += QStringLiteral(" × ") + grouped(result.columnGroups);
    if (result.skippedValues >= 1)
        text += QStringLiteral(" · ") + grouped(result.skippedValues) +
                (result.skippedValues == 1 ? QStringLiteral(" non-numeric value") : QStringLiteral(" non-numeric values")) +
                QStringLiteral(" ignored");
    return text;
}

std::optional<QString> statusOk(const CSVPackOutput& output, const CSVPivotResult& result, bool hasColumnField) {
    // output.table must point to a table, even if an empty one.
    if (output.table->isEmpty()) return std::nullopt;
    return summary(result, hasColumnField);
}

}  // namespace CSVPivotText

}  // namespace tinkerdesk

#include "moc_CSVPivotToolState.cpp"
