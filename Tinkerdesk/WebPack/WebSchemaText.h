#pragma once
// The JSON-LD screen's words: level marks, prompts and accessibility labels
// of the form's rows, the list editor's labels, the validation pane's header
// and issue rows, and the status line. Pure functions, tested in tables.

#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

namespace tinkerdesk::WebSchemaText {

// The Bool setting: whether generated text is wrapped in a script element.
inline const QString scriptTagSettingKey = QStringLiteral("jsonLD.scriptTag");

inline constexpr const char* legend = "● required   ○ recommended";
inline constexpr const char* parseErrorHelp = "The JSON-LD on the right is validated, but the form can't show it";
inline constexpr const char* emptyTitle = "Fill in the form or paste JSON-LD to validate it.";
inline constexpr const char* cleanTitle = "No problems found — required and recommended properties are present.";
inline constexpr const char* supportedTypes =
    "Article, Product, Organization, LocalBusiness, FAQPage, BreadcrumbList, Event, SoftwareApplication, HowTo, Person";
inline constexpr const char* offlineNote = "checked offline against Google's rich-result rules";
inline constexpr const char* working = "Working…";

// "●", "○" or a single space.
QString levelMark(JSONLDField::Level level);
// The key, then " (required)" or " (recommended)".
QString rowHelp(const JSONLDField& field);
// The label, then ", required" or ", recommended".
QString fieldAccessibleLabel(const JSONLDField& field);
// The placeholder, else the kind's default prompt.
QString prompt(const JSONLDField& field);
// Whether the kind's input uses the small monospaced face.
bool usesMonospace(JSONLDField::Kind kind);

// "Add question"; "Add at least one question."
QString addLabel(JSONLDListKind kind);
QString emptyListHint(JSONLDListKind kind);
// "Question 1", "Answer 1", "Remove question 1" for the entry at a position.
QString nameAccessibleLabel(JSONLDListKind kind, std::size_t position);
QString textAccessibleLabel(JSONLDListKind kind, std::size_t position);
QString removeAccessibleLabel(JSONLDListKind kind, std::size_t position);

// The header detail: the types found joined by ", ", none without a report.
std::optional<QString> headerDetail(const std::optional<JSONLDReport>& report);
QString severitySymbol(JSONLDIssue::Severity severity);
// "error: message at path".
QString issueAccessibleLabel(const JSONLDIssue& issue);
// Whether the report is the one error of a text not read as JSON-LD at all
// (too large, not JSON, no object): its path, the bare root, names no place
// in it, and its row shows the message alone.
bool isReadingFailure(const JSONLDReport& report);
// "2 errors, 1 warning — first message" and the like.
QString errorSummary(const JSONLDReport& report);
// "Valid Product · 1 warning" and the like.
QString validSummary(const JSONLDReport& report);
StatusLineValues statusValues(const std::optional<JSONLDReport>& report, bool working);

}  // namespace tinkerdesk::WebSchemaText
