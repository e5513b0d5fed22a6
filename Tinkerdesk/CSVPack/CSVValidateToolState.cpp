/*
 * Holds the latest lint result of the CSV validation tool together with the filter, selection and
 * grid jump, and words that result for the screen. The static compute builds a result and its
 * output without touching members, and apply then stores both and emits changed, on which the view
 * redraws. The free functions below derive tab titles, issue rows, placeholder and status text
 * from a result passed in, so they keep no state of their own. Issue ids double as positions in
 * the result's issue list, which ties a selection to the result it was made in.
 */
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"

#include <QLocale>
#include <QStringList>

#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Chrome/ErrorPlace.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// One shared empty result stands in whenever there is no lint to show, so result_ is never null
// and result() can dereference it unchecked.
std::shared_ptr<const CSVValidationResult> emptyResult() {
    static const auto result = std::make_shared<const CSVValidationResult>(CSVValidationResult::empty());
    return result;
}

// The number arrives already formatted, so callers choose grouped or plain digits; count only
// decides the ending. Zero takes the plural: "0 rows", "1 row".
QString plural(std::int64_t count, const QString& number, const char* word) {
    return number + QLatin1Char(' ') + QString::fromLatin1(word) + (count == 1 ? QString() : QStringLiteral("s"));
}

QString grouped(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

}  // namespace

CSVValidateToolState::CSVValidateToolState() : doc_(this), result_(emptyResult()) {}

CSVValidateToolState::CSVValidateToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod)
    : doc_(pool, quietPeriod, this), result_(emptyResult()) {}

// Leaves the result and its revision alone: the view answers changed with a redraw, not with a new
// lint.
void CSVValidateToolState::setFilter(Filter filter) {
    if (!StateFields::assign(filter_, filter)) return;
    emit changed();
}

void CSVValidateToolState::apply(Computed computed) {
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    replaceHeld(output_, std::move(computed.output));
    // The view compares this number with the one it last showed to decide whether to reload the
    // grid and the issue list.
    ++outputRevision_;
    // An id indexes the old issue list and could name a different issue in the new one, so it goes
    // before changed is emitted.
    selectedIssue_.reset();
    emit changed();
}

// Passing nothing clears the selection but keeps the last jump. An id outside the list is still
// stored and announced, only without a jump.
void CSVValidateToolState::selectIssue(std::optional<std::int64_t> id) {
    if (!StateFields::assign(selectedIssue_, id)) return;
    if (id && *id >= 0 && *id < static_cast<std::int64_t>(result_->issues.size())) {
        const CSVValidationIssue& issue = result_->issues[static_cast<std::size_t>(*id)];
        if (issue.row) {
            jumpRow_ = issue.row;
            // Counted apart from the row, so that selecting a second issue on row 3 after a first
            // one there still registers as a new jump.
            ++jumpRequest_;
        }
    }
    emit changed();
}

CSVValidateToolState::Computed CSVValidateToolState::compute(std::string_view text, const CSVPackParseOptions& options,
                                                             const CancellationToken& token) {
    Computed computed;
    auto result = makeCSVPackShared<CSVValidationResult>(CSVValidateTool::run(text, options, token));
    // The output has to be built before the move on the next line, which leaves the local pointer
    // null.
    computed.output = CSVPackOutput::fromResult(result, CSVPackOutputDelimiter::same);
    computed.result = std::move(result);
    return computed;
}

QString rawValue(CSVValidateToolState::Filter filter) {
    switch (filter) {
        case CSVValidateToolState::Filter::all: return QStringLiteral("All");
        case CSVValidateToolState::Filter::errors: return QStringLiteral("Errors");
        case CSVValidateToolState::Filter::warnings: return QStringLiteral("Warnings");
    }
    return {};
}

// The match is exact, including case: "Errors" gives the errors filter, while "errors" gives
// nothing.
std::optional<CSVValidateToolState::Filter> csvValidateFilter(const QString& text) {
    for (auto filter : CSVValidateToolState::allFilters)
        if (rawValue(filter) == text) return filter;
    return std::nullopt;
}

namespace CSVValidateText {

using Filter = CSVValidateToolState::Filter;
using Severity = CSVValidationIssue::Severity;

QString tabTitle(Filter filter, const CSVValidationResult& result) {
    switch (filter) {
        case Filter::all: return QStringLiteral("All %1").arg(result.issues.size());
        case Filter::errors: return QStringLiteral("Errors %1").arg(result.errors());
        case Filter::warnings: return QStringLiteral("Warnings %1").arg(result.warnings());
    }
    return {};
}

// The pointers lead into result.issues, so the result must outlive them; the view hands its shared
// pointer to the list model along with them.
std::vector<const CSVValidationIssue*> visibleIssues(const CSVValidationResult& result, Filter filter) {
    std::vector<const CSVValidationIssue*> shown;
    for (const CSVValidationIssue& issue : result.issues) {
        if (filter == Filter::errors && issue.severity != Severity::error) continue;
        if (filter == Filter::warnings && issue.severity != Severity::warning) continue;
        shown.push_back(&issue);
    }
    return shown;
}

std::optional<Placeholder> placeholder(bool textEmpty, const CSVValidationResult& result, Filter filter) {
    // Tested first because the lint runs behind the text: just after the text is cleared, the
    // result may still list the issues of the earlier text.
    if (textEmpty) return Placeholder{QStringLiteral("checkmark.rectangle"), QStringLiteral("Problems in the CSV appear here")};
    if (!visibleIssues(result, filter).empty()) return std::nullopt;
    return Placeholder{QStringLiteral("checkmark.circle"),
                       result.isValid() ? QStringLiteral("No problems found") : QStringLiteral("Nothing in this filter")};
}

std::optional<SourceError> editorError(const CSVValidationResult& result) {
    for (const CSVValidationIssue& issue : result.issues)
        if (issue.severity == Severity::error) return SourceError{issue.message, issue.line, 1};
    return std::nullopt;
}

std::optional<QString> profile(const CSVValidationResult& result) {
    if (result.columnTypes.empty()) return std::nullopt;
    QStringList entries;
    // The smallest of the three bounds both lookups below: 8 header cells and 6 types give 5
    // entries, 3 header cells and 6 types give 3.
    const std::size_t count = std::min({result.table.header.size(), result.columnTypes.size(), std::size_t{5}});
    for (std::size_t c = 0; c < count; ++c) {
        QString word = QString::fromUtf8(rawValue(result.columnTypes[c])).toLower();
        entries << QString::fromStdString(result.table.header[c]) + QLatin1Char(' ') + word;
    }
    return entries.join(QStringLiteral(" · "));
}

// Values stay at their defaults for empty text or a result without records. Otherwise either the
// ok or the error text is set, and the column profile trails both.
StatusLineValues statusValues(bool textEmpty, const CSVValidationResult& result) {
    StatusLineValues values;
    if (textEmpty || result.records == 0) return values;
    const std::int64_t rows = result.table.rowCount();
    if (result.isValid()) {
        const std::int64_t columns = result.table.columnCount();
        values.ok = QStringLiteral("Valid CSV — ") + plural(rows, grouped(rows), "row") + QStringLiteral(" · ") +
                    plural(columns, QString::number(columns), "column");
    } else {
        QString text = plural(result.errors(), QString::number(result.errors()), "error") + QStringLiteral(", ") +
                       plural(result.warnings(), QString::number(result.warnings()), "warning");
        // With 1 error, 2 warnings, 1500 omitted and 40 rows, an English locale reads "1 error, 2
        // warnings (+1,500 more not listed) in 40 rows"; with none omitted the bracket is left
        // out.
        if (result.omitted >= 1) text += QStringLiteral(" (+%1 more not listed)").arg(grouped(result.omitted));
        text += QStringLiteral(" in ") + plural(rows, grouped(rows), "row");
        values.errorText = text;
    }
    values.trailing = profile(result);
    return values;
}

QString location(const CSVValidationIssue& issue, const std::vector<std::string>& header) {
    // The size refusal is about the whole input, not a place in it.
    if (isSizeRefusal(issue.message)) return {};
    return QString::fromStdString(issue.location(header));
}

QString severitySymbol(CSVValidationIssue::Severity severity) {
    return severity == CSVValidationIssue::Severity::error ? QStringLiteral("xmark.octagon.fill")
                                                           : QStringLiteral("exclamationmark.triangle.fill");
}

QString issueHelp(const CSVValidationIssue& issue) {
    return issue.row ? QStringLiteral("Click to show the row") : QString::fromStdString(issue.message);
}

QString issueAccessibleLabel(const CSVValidationIssue& issue, const std::vector<std::string>& header) {
    return QString::fromUtf8(rawValue(issue.severity)) + QStringLiteral(", ") + QString::fromUtf8(rawValue(issue.kind)) +
           QStringLiteral(", ") + location(issue, header) + QStringLiteral(": ") + QString::fromStdString(issue.message);
}

}  // namespace CSVValidateText

}  // namespace tinkerdesk

#include "moc_CSVValidateToolState.cpp"
