/*
 * Turns the reference's entries and the screen's choices into the words shown, and keeps no state
 * of its own. Names and phrases come from the reference as UTF-8 and pass through qt(); the other
 * words are fixed literals. The table, toolbar, card and status line all ask here.
 */
#include "Tinkerdesk/SecurityPack/SecurityHTTPText.h"

#include <string_view>

namespace tinkerdesk::SecurityHTTPText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString directionLabel(std::optional<HTTPHeaderDirection> direction) {
    // No direction means no filter, which is the picker's first item.
    if (!direction) return QStringLiteral("All");
    return qt(displayName(*direction));
}

QString searchPrompt(SecurityHTTPTab tab) {
    return tab == SecurityHTTPTab::status ? QStringLiteral("Code, class (4xx) or words")
                                          : QStringLiteral("Header name or words");
}

// The number of titles is also the table's column count: 3 for status codes, 2 for headers. A
// title added here needs a matching case in SecurityHTTPTableModel::data(), or its cells stay
// blank.
QStringList columns(SecurityHTTPTab tab) {
    if (tab == SecurityHTTPTab::status) return {QStringLiteral("Code"), QStringLiteral("Phrase"), classLabel};
    return {QStringLiteral("Header"), directionTitle};
}

QString classText(const HTTPStatusCode& status) {
    QString text = qt(displayName(status.statusClass));
    if (!status.registered) text += QStringLiteral(" \u00b7 unofficial");
    return text;
}

QString statusTitle(const HTTPStatusCode& status) {
    return QString::number(status.code) + QLatin1Char(' ') + qt(status.phrase);
}

QString directionText(HTTPHeaderDirection direction) { return qt(displayName(direction)); }

QString registryText(const HTTPStatusCode& status) {
    return status.registered ? QStringLiteral("IANA registered") : QStringLiteral("Unofficial");
}

QString countText(SecurityHTTPTab tab, std::size_t count) {
    // Only exactly 1 is singular, so an empty result reads "0 codes".
    const bool one = count == 1;
    const QString noun = tab == SecurityHTTPTab::status ? (one ? QStringLiteral(" code") : QStringLiteral(" codes"))
                                                        : (one ? QStringLiteral(" header") : QStringLiteral(" headers"));
    return QString::number(count) + noun;
}

QString emptyTitle(SecurityHTTPTab tab) {
    return tab == SecurityHTTPTab::status ? QStringLiteral("No status code matches")
                                          : QStringLiteral("No header matches");
}

}  // namespace tinkerdesk::SecurityHTTPText
