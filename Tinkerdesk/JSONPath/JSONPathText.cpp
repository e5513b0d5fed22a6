/*
 * Makes the screen's words from a result or a row; the functions keep no state apart from the
 * fixed table of examples.
 */
#include "Tinkerdesk/JSONPath/JSONPathText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::JSONPathText {

// The 8 is part of the return type, so a ninth example changes the declaration in the header as
// well as both places here.
const std::array<Example, 8>& examples() {
    static const std::array<Example, 8> list = {{
        {QStringLiteral("All book titles"), QStringLiteral("$.store.book[*].title")},
        {QStringLiteral("All authors (any depth)"), QStringLiteral("$..author")},
        {QStringLiteral("Books under 10"), QStringLiteral("$.store.book[?(@.price < 10)]")},
        {QStringLiteral("Books with an ISBN"), QStringLiteral("$.store.book[?(@.isbn)].title")},
        {QStringLiteral("Fiction and under 15"),
         QStringLiteral("$.store.book[?(@.category == 'fiction' && @.price < 15)].title")},
        {QStringLiteral("Last book"), QStringLiteral("$.store.book[-1]")},
        {QStringLiteral("First two books"), QStringLiteral("$.store.book[0:2]")},
        {QStringLiteral("Every price"), QStringLiteral("$..price")},
    }};
    return list;
}

// The plural follows the number of matches held, not the plus sign: 1 gives "1 match", 0 gives "0
// matches", and a truncated 1000 gives "1000+ matches".
QString countText(const JSONPathResult& result) {
    const auto count = static_cast<qint64>(result.matches.size());
    QString text = QString::number(count);
    if (result.truncated) text += QLatin1Char('+');
    text += QStringLiteral(" match");
    if (count != 1) text += QStringLiteral("es");
    return text;
}

bool countIsPositive(const JSONPathResult& result) { return !result.matches.empty(); }

std::optional<QString> truncationNote(const JSONPathResult& result) {
    if (!result.truncated) return std::nullopt;
    return QStringLiteral("(showing the first ") + QString::number(static_cast<qint64>(result.matches.size())) +
           QLatin1Char(')');
}

// Ids count from 0 and the reader's numbers from 1; valueCopyLabel adds the same 1, so the two
// must stay in step.
QString rowNumber(const JSONPathRow& row) { return QLatin1Char('#') + QString::number(row.id + 1); }

QString pathCopyName(const JSONPathRow& row) { return QStringLiteral("path ") + row.path; }

QString valueCopyLabel(const JSONPathRow& row) {
    return QStringLiteral("Copy value of match ") + QString::number(row.id + 1);
}

QString rowAccessibleText(const JSONPathRow& row) {
    return rowNumber(row) + QLatin1Char(' ') + row.path + QStringLiteral(": ") + row.preview;
}

// Works from the whole value, not from the preview, which may be cut.
QString valueJSON(const JSONPathRow& row) {
    return LiveUTF8::qt(JSONTool::serialize(row.value, true, JSONIndent::twoSpaces, false));
}

}  // namespace tinkerdesk::JSONPathText
