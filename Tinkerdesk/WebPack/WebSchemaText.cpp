/*
 * Turns the schema model's fields, list kinds and validation reports into the strings the JSON-LD
 * screen shows and reads out. The functions keep no state: each builds its result from its
 * arguments alone. A report reaches the status line through statusValues, which picks errorSummary
 * or validSummary, while headerDetail gives the joined type names to the pane header. List
 * positions come in counted from zero and are shown counted from one.
 */
#include "Tinkerdesk/WebPack/WebSchemaText.h"

#include <QStringList>

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tinkerdesk::WebSchemaText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString itemLabel(JSONLDListKind kind) { return qt(kind.labels().first); }

// Adds a plain s for every count but 1, so 0 gives "0 errors" and 1 gives "1 error"; it suits only
// words with a regular plural.
QString counted(std::int64_t count, const char* word) {
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(word) + (count == 1 ? QString() : QStringLiteral("s"));
}

// Each type once, where it first appears, with "×" and its count when it
// appears more than once: a feed of 15,000 products reads "Product ×15000",
// not the name 15,000 times.
QString joinedTypes(const JSONLDReport& report) {
    std::vector<std::pair<std::string_view, std::int64_t>> counts;
    // Maps a type to its index in counts, which keeps the order of first appearance that the map
    // itself would lose. The keys are views into report.types, so they hold only while the report
    // does. For Product, Event, Product the third name finds index 0 again, and the result is
    // "Product ×2, Event".
    std::unordered_map<std::string_view, std::size_t> positions;
    for (const std::string& type : report.types) {
        const auto [at, added] = positions.try_emplace(type, counts.size());
        if (added) counts.emplace_back(type, 0);
        ++counts[at->second].second;
    }
    QStringList types;
    for (const auto& [type, count] : counts)
        types << (count == 1 ? qt(type) : qt(type) + QStringLiteral(" \u00D7") + QString::number(count));
    return types.join(QStringLiteral(", "));
}

}  // namespace

QString levelMark(JSONLDField::Level level) {
    switch (level) {
    case JSONLDField::Level::required: return QStringLiteral("●");
    case JSONLDField::Level::recommended: return QStringLiteral("○");
    case JSONLDField::Level::optional: break;
    }
    return QStringLiteral(" ");
}

QString rowHelp(const JSONLDField& field) {
    QString help = qt(field.key);
    if (field.level == JSONLDField::Level::required) help += QStringLiteral(" (required)");
    if (field.level == JSONLDField::Level::recommended) help += QStringLiteral(" (recommended)");
    return help;
}

QString fieldAccessibleLabel(const JSONLDField& field) {
    QString label = qt(field.label);
    if (field.level == JSONLDField::Level::required) label += QStringLiteral(", required");
    if (field.level == JSONLDField::Level::recommended) label += QStringLiteral(", recommended");
    return label;
}

// The field's own placeholder wins over its kind. Without one, a duration field shows "PT30M", and
// text and multiline fields show no prompt.
QString prompt(const JSONLDField& field) {
    if (!field.placeholder.empty()) return qt(field.placeholder);
    switch (field.kind) {
    case JSONLDField::Kind::url: return QStringLiteral("https://…");
    case JSONLDField::Kind::date: return QStringLiteral("2026-11-15");
    case JSONLDField::Kind::duration: return QStringLiteral("PT30M");
    case JSONLDField::Kind::number: return QStringLiteral("0");
    case JSONLDField::Kind::list: return QStringLiteral("comma, separated");
    case JSONLDField::Kind::text:
    case JSONLDField::Kind::multiline: break;
    }
    return {};
}

bool usesMonospace(JSONLDField::Kind kind) {
    return kind == JSONLDField::Kind::url || kind == JSONLDField::Kind::date || kind == JSONLDField::Kind::duration;
}

QString addLabel(JSONLDListKind kind) { return QStringLiteral("Add ") + itemLabel(kind).toLower(); }

QString emptyListHint(JSONLDListKind kind) {
    return QStringLiteral("Add at least one ") + itemLabel(kind).toLower() + QLatin1Char('.');
}

QString nameAccessibleLabel(JSONLDListKind kind, std::size_t position) {
    return itemLabel(kind) + QLatin1Char(' ') + QString::number(position + 1);
}

QString textAccessibleLabel(JSONLDListKind kind, std::size_t position) {
    return qt(kind.labels().second) + QLatin1Char(' ') + QString::number(position + 1);
}

QString removeAccessibleLabel(JSONLDListKind kind, std::size_t position) {
    return QStringLiteral("Remove ") + itemLabel(kind).toLower() + QLatin1Char(' ') + QString::number(position + 1);
}

// A report that found no types gives an empty string, which is not the same as the nullopt of no
// report.
std::optional<QString> headerDetail(const std::optional<JSONLDReport>& report) {
    if (!report) return std::nullopt;
    return joinedTypes(*report);
}

QString severitySymbol(JSONLDIssue::Severity severity) {
    switch (severity) {
    case JSONLDIssue::Severity::error: return QStringLiteral("xmark.octagon.fill");
    case JSONLDIssue::Severity::warning: return QStringLiteral("exclamationmark.triangle.fill");
    case JSONLDIssue::Severity::info: break;
    }
    return QStringLiteral("info.circle");
}

// The path is spoken even for a reading failure, whose row hides it on screen, so that label ends
// in " at $".
QString issueAccessibleLabel(const JSONLDIssue& issue) {
    return qt(JSONLDIssue::rawValue(issue.severity)) + QStringLiteral(": ") + QString::fromStdString(issue.message) +
           QStringLiteral(" at ") + QString::fromStdString(issue.path);
}

// One error at the root is not enough by itself: if any type was found, the text was read and the
// path stays visible.
bool isReadingFailure(const JSONLDReport& report) {
    return report.types.empty() && report.issues.size() == 1 && report.issues.front().path == "$" &&
           report.issues.front().severity == JSONLDIssue::Severity::error;
}

// Quotes the first error, not the first issue: a warning followed by errors A and B gives "2
// errors, 1 warning — A". statusValues calls this only when there is an error to quote.
QString errorSummary(const JSONLDReport& report) {
    const std::int64_t errors = report.errors();
    const std::int64_t warnings = report.warnings();
    QString text = counted(errors, "error");
    if (warnings >= 1) text += QStringLiteral(", ") + counted(warnings, "warning");
    text += QStringLiteral(" — ");
    for (const JSONLDIssue& issue : report.issues) {
        if (issue.severity != JSONLDIssue::Severity::error) continue;
        text += QString::fromStdString(issue.message);
        break;
    }
    return text;
}

QString validSummary(const JSONLDReport& report) {
    QString text = QStringLiteral("Valid ") + joinedTypes(report);
    const std::int64_t warnings = report.warnings();
    if (warnings >= 1) text += QStringLiteral(" · ") + counted(warnings, "warning");
    return text;
}

// Errors rule out the valid summary. A report given together with isWorking is still summed up,
// and only the trailing text tells that work is going on. The parameter is not called working as
// in the header, because that would hide the constant read below.
StatusLineValues statusValues(const std::optional<JSONLDReport>& report, bool isWorking) {
    StatusLineValues values;
    const QString busy = QString::fromUtf8(working);
    if (!report) {
        values.trailing = isWorking ? busy : QString::fromLatin1(supportedTypes);
        return values;
    }
    if (report->errors() >= 1) {
        values.errorText = errorSummary(*report);
        if (isWorking) values.trailing = busy;
        return values;
    }
    values.ok = validSummary(*report);
    values.trailing = isWorking ? busy : QString::fromUtf8(offlineNote);
    return values;
}

}  // namespace tinkerdesk::WebSchemaText
