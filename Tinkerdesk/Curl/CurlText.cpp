/*
 * Builds the words the curl screen shows for a target and a parsed request. The accessible label
 * is put together from the same counts and notes functions as the visible row, so the two can't
 * disagree.
 */
#include "Tinkerdesk/Curl/CurlText.h"

#include <QStringList>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Web/HTTPFetch.h"

namespace tinkerdesk::CurlText {

using LiveUTF8::qt;

QString targetTitle(CurlTarget target) { return qt(rawValue(target)); }

SyntaxLanguage outputLanguage(CurlTarget target) {
    switch (target) {
    case CurlTarget::swift: return SyntaxLanguage::swift;
    case CurlTarget::fetch: return SyntaxLanguage::javascript;
    case CurlTarget::python: return SyntaxLanguage::python;
    }
    // Reached only by a value outside the three enumerators. With no default label, a compiler can
    // warn when a new target has no case.
    return SyntaxLanguage::plain;
}

QString summaryCounts(const CurlRequest& request) {
    const auto headers = request.headers.size();
    QString text = QString::number(headers) + QStringLiteral(" header");
    if (headers != 1) text += QLatin1Char('s');
    // Tests presence, not length, so an empty body that is present still shows its size. One
    // header, a 54-byte body and no form give "1 header · body 54 bytes".
    if (request.body)
        text += QStringLiteral(" \u00B7 body ") +
                qt(HTTPFetch::byteCount(static_cast<std::int64_t>(request.body->size())));
    // The word stays plural for one field.
    if (!request.form.empty()) text += QStringLiteral(" \u00B7 ") + QString::number(request.form.size()) + QStringLiteral(" form fields");
    return text;
}

QString notesHelp(const CurlRequest& request) {
    // Empty also means "nothing to show": the summary row hides its symbol on it and the
    // accessible label adds no trailing comma.
    if (request.ignored.empty()) return {};
    QStringList notes;
    notes.reserve(static_cast<qsizetype>(request.ignored.size()));
    for (const std::string& note : request.ignored) notes << qt(note);
    return QStringLiteral("Not translated: ") + notes.join(QStringLiteral(", "));
}

QString summaryAccessibilityLabel(const CurlRequest& request) {
    QString label = qt(request.method) + QLatin1Char(' ') + qt(request.url) + QStringLiteral(", ") + summaryCounts(request);
    if (const QString notes = notesHelp(request); !notes.isEmpty()) label += QStringLiteral(", ") + notes;
    return label;
}

}  // namespace tinkerdesk::CurlText
