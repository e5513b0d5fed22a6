/*
 * Keeps the choices and the last outcome of a de-duplication run, and announces changes through
 * changed(). Each setter stays silent when StateFields::assign returns false, so setting the value
 * already held starts no new round of work. compute() takes all it needs as arguments and touches
 * no member, which lets it run away from the object; its outcome comes back through apply(). The
 * CSVDedupeText functions turn modes, groups and counts into the words shown on screen.
 */
#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"

#include <QLocale>
#include <QStringList>

#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// One shared instance stands in wherever there is no real result. It keeps result_ non-null, which
// result() relies on when it dereferences the pointer.
std::shared_ptr<const CSVDedupeResult> emptyResult() {
    static const auto result = std::make_shared<const CSVDedupeResult>(CSVDedupeResult::empty());
    return result;
}

QString grouped(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

}  // namespace

CSVDedupeToolState::CSVDedupeToolState() : doc_(this), result_(emptyResult()) {}

void CSVDedupeToolState::setKeyColumns(std::vector<std::int64_t> columns) {
    if (!StateFields::assign(options_.keyColumns, std::move(columns))) return;
    emit changed();
}

void CSVDedupeToolState::setIgnoreCase(bool on) {
    if (!StateFields::assign(options_.ignoreCase, on)) return;
    emit changed();
}

void CSVDedupeToolState::setTrimWhitespace(bool on) {
    if (!StateFields::assign(options_.trimWhitespace, on)) return;
    emit changed();
}

void CSVDedupeToolState::setKeep(CSVDedupeKeep keep) {
    if (!StateFields::assign(options_.keep, keep)) return;
    emit changed();
}

void CSVDedupeToolState::setOutputMode(CSVDedupeOutput mode) {
    if (!StateFields::assign(options_.output, mode)) return;
    emit changed();
}

void CSVDedupeToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (!StateFields::assign(outputDelimiter_, delimiter)) return;
    emit changed();
}

// A null result arrives when there was no table or the run threw, and the empty one replaces it.
// The revision rises before changed() goes out, so a listener comparing revisions finds the new
// output already in place.
void CSVDedupeToolState::apply(Computed computed) {
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    replaceHeld(output_, std::move(computed.output));
    ++outputRevision_;
    emit changed();
}

void CSVDedupeToolState::followParse() {
    // A parse that failed is no new header: the keys wait for the next table.
    if (doc_.parsed().error) return;
    // The old header is needed to carry the keys over, so lastHeader_ is replaced only after
    // remapColumns has read it. With key {1} over "id,email", a new header "email,id" gives {0}.
    // setKeyColumns comes last, so its signal finds the new header stored, and it emits nothing if
    // the indexes came out the same.
    CSVPackHeader header = csvPackHeader(doc_.table());
    auto keys = remapColumns(options_.keyColumns, *lastHeader_, *header);
    lastHeader_ = std::move(header);
    setKeyColumns(std::move(keys));
}

CSVDedupeToolState::Computed CSVDedupeToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                         const CSVDedupeOptions& options,
                                                         CSVPackOutputDelimiter delimiter,
                                                         const CancellationToken& token) {
    Computed computed;
    if (!table) return computed;
    try {
        auto result = makeCSVPackShared<CSVDedupeResult>(CSVDedupeTool::run(*table, options, token));
        // The output is built before computed.result is set. If building it throws, the result
        // stays null and an error is never paired with groups.
        computed.output = CSVPackOutput::fromResult(result, delimiter);
        computed.result = std::move(result);
    } catch (...) {
        computed.output = CSVPackOutput::fromError(std::current_exception());
    }
    return computed;
}

namespace CSVDedupeText {

QString modeTitle(CSVDedupeOutput mode) {
    switch (mode) {
        case CSVDedupeOutput::unique: return QStringLiteral("Unique");
        case CSVDedupeOutput::removed: return QStringLiteral("Removed");
        case CSVDedupeOutput::duplicates: return QStringLiteral("Duplicates");
    }
    return {};
}

QString fileStem(CSVDedupeOutput mode) {
    return mode == CSVDedupeOutput::unique ? QStringLiteral("unique") : QStringLiteral("duplicates");
}

QString keyText(const CSVDedupeGroup& group) {
    QStringList values;
    for (const std::string& value : group.key)
        values << (value.empty() ? QStringLiteral("(blank)") : QString::fromStdString(value));
    return values.join(QStringLiteral(" · "));
}

QString rowsText(const CSVDedupeGroup& group) {
    QStringList rows;
    // Rows are stored from 0 and shown from 1, four at most. Rows {2, 7, 11, 39, 50} with kept 50
    // read "rows 3, 8, 12, 40… · keeps 51": the kept row is named even when the cut hides it.
    for (std::size_t k = 0; k < group.rows.size() && k < 4; ++k) rows << QString::number(group.rows[k] + 1);
    return QStringLiteral("rows ") + rows.join(QStringLiteral(", ")) +
           (group.rows.size() >= 5 ? QStringLiteral("…") : QString()) +
           QStringLiteral(" · keeps %1").arg(group.kept + 1);
}

std::optional<QString> statusOk(const CSVPackTable& parsed, const CSVDedupeResult& result) {
    if (parsed.isEmpty()) return std::nullopt;
    if (result.groups.empty()) return QStringLiteral("No duplicates in ") + csvPackRowsText(result.inputRows);
    // For 10 input rows with 3 duplicates in 2 groups, this begins "3 duplicates in 2 groups" and
    // passes 10 - 3 = 7 to csvPackRowsText for the unique part.
    const std::int64_t duplicates = result.duplicateRows;
    const auto groups = static_cast<std::int64_t>(result.groups.size());
    return grouped(duplicates) + (duplicates == 1 ? QStringLiteral(" duplicate") : QStringLiteral(" duplicates")) +
           QStringLiteral(" in ") + grouped(groups) + (groups == 1 ? QStringLiteral(" group") : QStringLiteral(" groups")) +
           QStringLiteral(" · ") + csvPackRowsText(result.inputRows - duplicates) + QStringLiteral(" unique");
}

QString placeholderTitle(const CSVPackTable& parsed) {
    return parsed.isEmpty() ? QStringLiteral("Duplicate groups appear here") : QStringLiteral("No duplicate rows");
}

}  // namespace CSVDedupeText

}  // namespace tinkerdesk

#include "moc_CSVDedupeToolState.cpp"
