#pragma once
// The JSONPath screen's words, without widgets: the count of matches and its
// note, the examples, the labels of the fields, buttons and rows.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "Tinkerdesk/JSONPath/JSONPathState.h"

namespace tinkerdesk::JSONPathText {

struct Example {
    QString title;
    QString expression;
};

// The examples menu, in its order; each works on the sample bookstore.
const std::array<Example, 8>& examples();

// "2 matches", "1 match", "0 matches", "1000+ matches" for a truncated result.
QString countText(const JSONPathResult& result);
// Green for some matches, the secondary colour for none.
bool countIsPositive(const JSONPathResult& result);
// "(showing the first 1000)" after a truncated result; nothing otherwise.
std::optional<QString> truncationNote(const JSONPathResult& result);

// "#1" for the row of id 0.
QString rowNumber(const JSONPathRow& row);
// What the path's copy button is named after "Copy": "path " and the path.
QString pathCopyName(const JSONPathRow& row);
// "Copy value of match 1" for the row of id 0.
QString valueCopyLabel(const JSONPathRow& row);
// The row as assistive technologies read it: number, path and preview.
QString rowAccessibleText(const JSONPathRow& row);
// The value as the row's copy puts it on the clipboard: pretty JSON, two
// spaces, members in their document order (a string comes quoted).
QString valueJSON(const JSONPathRow& row);

inline const QString expressionPlaceholder = QStringLiteral("JSONPath, e.g. $.store.book[*].title");
inline const QString expressionAccessibleLabel = QStringLiteral("JSONPath expression");
inline const QString expressionCopyName = QStringLiteral("expression");
inline const QString examplesTitle = QStringLiteral("Examples");
inline const QString examplesHelp =
    QStringLiteral("Insert an example expression (they work on the sample bookstore document)");
inline const QString copyValuesTitle = QStringLiteral("Copy Values");
inline const QString copyValuesSymbol = QStringLiteral("doc.on.doc");
inline const QString copyValuesHelp = QStringLiteral("Copy all matched values as a JSON array");
inline const QString copyPathsTitle = QStringLiteral("Copy Paths");
inline const QString copyPathsSymbol = QStringLiteral("list.bullet.indent");
inline const QString copyPathsHelp = QStringLiteral("Copy the normalised paths of all matches, one per line");
inline const QString documentTitle = QStringLiteral("JSON");
inline const QString documentAccessibleLabel = QStringLiteral("JSON document");
inline const QString matchesTitle = QStringLiteral("Matches");
inline const QString matchesAccessibleLabel = QStringLiteral("JSONPath matches");
inline const QString valueCopySymbol = QStringLiteral("curlybraces");
inline const QString valueCopyHelp = QStringLiteral("Copy this value as JSON");
inline const QString pathCopySymbol = QStringLiteral("doc.on.doc");
inline const QString pathCopyHelp = QStringLiteral("Copy to clipboard");
inline const QString copiedSymbol = QStringLiteral("checkmark");
inline const QString copyPathMenuTitle = QStringLiteral("Copy Path");
inline const QString copyValueMenuTitle = QStringLiteral("Copy Value");

}  // namespace tinkerdesk::JSONPathText
