/*
 * Keeps the filter and sort choices of one screen together with the last result computed from
 * them. The setters change the options and emit changed() only for a real change. compute() works
 * on captured arguments alone, and apply() later stores what it returned and raises a revision by
 * which a view can tell that there is new output to show. followParse() moves the stored column
 * numbers along when a parse brings a different header. The text helpers at the end word the
 * counts for the screen.
 */
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"

#include <QLocale>

#include <algorithm>
#include <exception>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// One shared empty result stands in whenever there is none, so result_ is never null and result()
// can dereference it without a test.
std::shared_ptr<const CSVSortFilterResult> emptyResult() {
    static const auto result = std::make_shared<const CSVSortFilterResult>(CSVSortFilterResult::empty());
    return result;
}

const CSVPackRowLabels& noLabels() {
    static const CSVPackRowLabels labels = std::make_shared<const std::vector<std::int64_t>>();
    return labels;
}

QString grouped(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

// The column's position in the new header by its name in the old one.
std::optional<std::int64_t> follow(std::int64_t column, const std::vector<std::string>& from,
                                   const std::vector<std::string>& to) {
    // A stored column can lie outside the header, since addSort() stores 0 even for a table
    // without columns. Such a number has no name to follow.
    if (column < 0 || column >= static_cast<std::int64_t>(from.size())) return std::nullopt;
    return remapColumn(column, from, to);
}

}  // namespace

CSVSortFilterToolState::CSVSortFilterToolState() : doc_(this), result_(emptyResult()), labels_(noLabels()) {}

void CSVSortFilterToolState::setMatchAll(bool on) {
    if (!StateFields::assign(options_.matchAll, on)) return;
    emit changed();
}

void CSVSortFilterToolState::setCaseSensitive(bool on) {
    if (!StateFields::assign(options_.caseSensitive, on)) return;
    emit changed();
}

void CSVSortFilterToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (!StateFields::assign(outputDelimiter_, delimiter)) return;
    emit changed();
}

void CSVSortFilterToolState::addCondition() {
    // The counter starts at 1 and is raised before use, so the first item gets id 2 and 0 is never
    // handed out. Conditions and sort keys draw from the same counter, so no id occurs in both
    // lists.
    ++nextID_;
    options_.conditions.emplace_back(CSVFilterCondition::anyColumn, CSVFilterOperator::contains, std::string(), nextID_);
    emit changed();
}

void CSVSortFilterToolState::addSort() {
    const auto columns = static_cast<std::int64_t>(doc_.table()->header.size());
    // With keys on columns 0 and 2 the loop stops at 1. When every column is taken, or the header
    // is empty, the column stays 0.
    std::int64_t column = 0;
    for (std::int64_t c = 0; c < columns; ++c) {
        const bool used = std::any_of(options_.sorts.begin(), options_.sorts.end(),
                                      [c](const CSVSortKey& key) { return key.column == c; });
        if (!used) {
            column = c;
            break;
        }
    }
    ++nextID_;
    options_.sorts.emplace_back(column, true, nextID_);
    emit changed();
}

// The id finds the item, and the new value goes into the same place in the list. An edit that
// changes nothing ends without a signal, and one whose id has been removed falls through without
// effect.
void CSVSortFilterToolState::setCondition(const CSVFilterCondition& condition) {
    for (CSVFilterCondition& existing : options_.conditions) {
        if (existing.id != condition.id) continue;
        if (!StateFields::assign(existing, condition)) return;
        emit changed();
        return;
    }
}

// Works as setCondition() does; keeping the place matters more here, because the first key in the
// list is the most significant.
void CSVSortFilterToolState::setSort(const CSVSortKey& sort) {
    for (CSVSortKey& existing : options_.sorts) {
        if (existing.id != sort.id) continue;
        if (!StateFields::assign(existing, sort)) return;
        emit changed();
        return;
    }
}

void CSVSortFilterToolState::removeCondition(std::int64_t id) {
    if (std::erase_if(options_.conditions, [id](const CSVFilterCondition& c) { return c.id == id; }) > 0) emit changed();
}

void CSVSortFilterToolState::removeSort(std::int64_t id) {
    if (std::erase_if(options_.sorts, [id](const CSVSortKey& key) { return key.id == id; }) > 0) emit changed();
}

// Match mode, case sensitivity and output delimiter stay as they are.
void CSVSortFilterToolState::clear() {
    if (isClear()) return;
    options_.conditions.clear();
    options_.sorts.clear();
    emit changed();
}

// Missing parts become the shared empties, so the getters stay valid after a failed run. The
// revision rises even if the output equals the last one, and the signal comes last so that
// listeners find result, labels and output belonging together.
void CSVSortFilterToolState::apply(Computed computed) {
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    labels_ = computed.labels ? std::move(computed.labels) : noLabels();
    replaceHeld(output_, std::move(computed.output));
    ++outputRevision_;
    emit changed();
}

void CSVSortFilterToolState::followParse() {
    // A parse that failed is no new header: conditions and keys wait for the
    // next table.
    if (doc_.parsed().error) return;
    // The last header moves on before the returns below, so the next parse is compared with this
    // one even when nothing needs remapping here.
    const CSVPackHeader previous = std::exchange(lastHeader_, csvPackHeader(doc_.table()));
    const std::vector<std::string>& header = *lastHeader_;
    // An empty previous header has no names to follow, so the items keep their column numbers.
    if (previous->empty() || sameCSVPackHeader(previous, lastHeader_)) return;
    // When the header a, b, c becomes c, a, a key on column 2 moves to 0. An item whose column
    // finds no new position is dropped, while a condition on any column passes through unchanged.
    std::vector<CSVFilterCondition> conditions;
    for (CSVFilterCondition condition : options_.conditions) {
        if (condition.column != CSVFilterCondition::anyColumn) {
            const auto column = follow(condition.column, *previous, header);
            if (!column) continue;
            condition.column = *column;
        }
        conditions.push_back(std::move(condition));
    }
    std::vector<CSVSortKey> sorts;
    for (CSVSortKey key : options_.sorts) {
        const auto column = follow(key.column, *previous, header);
        if (!column) continue;
        key.column = *column;
        sorts.push_back(key);
    }
    if (conditions == options_.conditions && sorts == options_.sorts) return;
    options_.conditions = std::move(conditions);
    options_.sorts = std::move(sorts);
    emit changed();
}

CSVSortFilterToolState::Computed CSVSortFilterToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                                 const CSVSortFilterOptions& options,
                                                                 CSVPackOutputDelimiter delimiter,
                                                                 const CancellationToken& token) {
    Computed computed;
    // All parts stay null here; apply() replaces the result and labels with the shared empties.
    if (!table || table->isEmpty()) return computed;
    try {
        auto run = CSVSortFilterTool::run(*table, options, token, CSVSortFilterTool::screenRegexSeconds);
        if (!run) {
            computed.output = CSVPackOutput::fromMessage(run.error().message);
            return computed;
        }
        auto result = makeCSVPackShared<const CSVSortFilterResult>(std::move(run).value());
        // The output shares the result's table instead of copying it.
        computed.output = CSVPackOutput::fromResult(result, delimiter);
        // A source line number per row of a pasted table is megabytes: they go
        // off the GUI thread whichever of the state, pane and grid lets go last.
        auto labels = makeCSVPackShared<std::vector<std::int64_t>>(result->sourceRows);
        // The labels are a copy raised by one: source row 0 is shown as 1, while the result's own
        // sourceRows keep counting from 0.
        for (std::int64_t& row : *labels) ++row;
        computed.labels = std::move(labels);
        computed.result = std::move(result);
    } catch (...) {
        // The exception may come after the output was filled, so everything is reset before the
        // error is stored.
        computed = Computed();
        computed.output = CSVPackOutput::fromError(std::current_exception());
    }
    return computed;
}

namespace CSVSortFilterText {

std::optional<QString> editorDetail(const std::vector<CSVFilterCondition>& conditions,
                                    const std::vector<CSVSortKey>& sorts) {
    if (conditions.empty() && sorts.empty()) return std::nullopt;
    return QStringLiteral("%1 filter%2 · %3 sort")
        .arg(conditions.size())
        .arg(conditions.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(sorts.size());
}

std::optional<QString> statusOk(const CSVPackTable& parsed, const CSVSortFilterResult& result,
                                const std::vector<CSVFilterCondition>& conditions,
                                const std::vector<CSVSortKey>& sorts) {
    if (parsed.isEmpty()) return std::nullopt;
    QString text = grouped(result.table.rowCount()) + QStringLiteral(" of ") + csvPackRowsText(result.inputRows);
    const auto active = std::count_if(conditions.begin(), conditions.end(),
                                      [](const CSVFilterCondition& condition) { return condition.isActive(); });
    if (active > 0) text += QStringLiteral(" · %1 filter%2").arg(active).arg(active == 1 ? QString() : QStringLiteral("s"));
    if (!sorts.empty())
        text += QStringLiteral(" · sorted by %1 column%2")
                    .arg(sorts.size())
                    .arg(sorts.size() == 1 ? QString() : QStringLiteral("s"));
    return text;
}

std::optional<QString> trailing(const CSVPackTable& parsed) {
    if (parsed.isEmpty()) return std::nullopt;
    return QStringLiteral("# = row in the input");
}

QString sortLead(bool first) { return first ? QStringLiteral("Sort by") : QStringLiteral("then by"); }

QString valuePlaceholder(CSVFilterOperator op) {
    return op == CSVFilterOperator::regex ? QStringLiteral("Pattern") : QStringLiteral("Value");
}

}  // namespace CSVSortFilterText

}  // namespace tinkerdesk

#include "moc_CSVSortFilterToolState.cpp"
