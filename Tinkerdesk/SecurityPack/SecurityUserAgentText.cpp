/*
 * Builds the screen's strings from parsed rows, turning the parser's UTF-8 std::string fields into
 * QString; it holds no state, so a result depends on the arguments alone.
 */
#include "Tinkerdesk/SecurityPack/SecurityUserAgentText.h"

namespace tinkerdesk::SecurityPackText::UserAgent {

namespace {
QString qt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

std::optional<QString> summary(const std::vector<UserAgentInfo>& rows) {
    if (rows.empty()) return std::nullopt;
    if (rows.size() == 1) return rows.front().isBot ? QStringLiteral("Bot / HTTP client") : qt(rows.front().deviceType);
    std::size_t bots = 0;
    for (const UserAgentInfo& row : rows)
        if (row.isBot) ++bots;
    QString text = QString::number(rows.size()) + QStringLiteral(" parsed \u00b7 ") + QString::number(bots) +
                   QStringLiteral(" bot");
    // Only a count of exactly one stays singular: 0 gives "0 bots", 1 gives "1 bot".
    if (bots != 1) text += QLatin1Char('s');
    // Only the row count is tested, so an input of exactly maxRows headers carries the suffix as
    // well.
    if (rows.size() >= UserAgentParser::maxRows)
        text += QStringLiteral(" \u00b7 first ") + QString::number(UserAgentParser::maxRows);
    return text;
}

QString hint(std::size_t rows) {
    if (rows < 2) return QStringLiteral("One User-Agent per line for batch mode");
    return QStringLiteral("Batch \u00b7 %1 User-Agents").arg(rows);
}

QString deviceCell(const UserAgentInfo& row) {
    const QString type = qt(row.deviceType);
    const QString device = qt(row.deviceText());
    // Returning early keeps the separator out when one part is missing; with both empty the result
    // is empty.
    if (type.isEmpty()) return device;
    if (device.isEmpty()) return type;
    return type + QStringLiteral(" \u00b7 ") + device;
}

QString botLabel(const UserAgentInfo& row) { return qt(row.botName) + QStringLiteral(" \u2014 bot or HTTP client"); }

QString clientLabel(const UserAgentInfo& row) { return row.isBot ? QStringLiteral("Client") : QStringLiteral("Browser"); }

QString rawLines(const std::vector<const UserAgentInfo*>& rows) {
    QString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The line feed goes before each row but the first, so the text ends without one.
        if (i > 0) text += QLatin1Char('\n');
        text += qt(rows[i]->raw);
    }
    return text;
}

}  // namespace tinkerdesk::SecurityPackText::UserAgent
