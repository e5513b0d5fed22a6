#pragma once
// The User-Agent Parser screen's words: the status summary, the hint at the
// head of the screen, the batch table's cells and the fixed labels. Pure
// functions, no widgets.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Security/UserAgentParser.h"

namespace tinkerdesk::SecurityPackText::UserAgent {

// Nothing for no rows; the device type (or "Bot / HTTP client") for one;
// "12 parsed · 1 bot" for more, with " · first 10000" once the cap is met.
std::optional<QString> summary(const std::vector<UserAgentInfo>& rows);
// "One User-Agent per line for batch mode" below two rows, else
// "Batch · 12 User-Agents".
QString hint(std::size_t rows);
// The device type and the vendor and model, whichever are not empty,
// joined with " · ".
QString deviceCell(const UserAgentInfo& row);
// The bot label of the card: "Googlebot — bot or HTTP client".
QString botLabel(const UserAgentInfo& row);
// The card's first row label: "Client" for a bot, else "Browser".
QString clientLabel(const UserAgentInfo& row);
// The raw lines of the given rows, in their order, joined by line feeds.
QString rawLines(const std::vector<const UserAgentInfo*>& rows);

inline const QString inputTitle = QStringLiteral("User-Agent");
inline const QString inputLabel = QStringLiteral("User-Agent strings, one per line");
inline const QString emptySymbol = QStringLiteral("desktopcomputer");
inline const QString emptyTitle = QStringLiteral("Paste a User-Agent header to see browser, OS and device");
inline const QString botSymbol = QStringLiteral("ant");
inline const QString botAccessibleLabel = QStringLiteral("Bot");
inline const QString exportTitle = QStringLiteral("Export TSV\u2026");
inline const QString exportSymbol = QStringLiteral("square.and.arrow.down");
inline const QString exportHelp = QStringLiteral("Save the table as tab-separated values");
inline const QString exportName = QStringLiteral("user-agents.tsv");
inline const QString copyName = QStringLiteral("table as TSV");
inline const QString copyHelp = QStringLiteral("Copy the table as TSV (Ctrl+Shift+C)");
inline const QString copyRowTitle = QStringLiteral("Copy User-Agent");
inline const QString trailingHint = QStringLiteral("User-Agents are hints: browsers freeze and spoof them");
inline constexpr double cardLabelWidth = 96;

// The card's rows after the first, in order.
inline const std::array<QString, 4> cardLabels{QStringLiteral("Engine"), QStringLiteral("OS"),
                                               QStringLiteral("Device Type"), QStringLiteral("Device")};
inline const std::array<QString, 5> columns{QStringLiteral("Browser"), QStringLiteral("Engine"), QStringLiteral("OS"),
                                            QStringLiteral("Device"), QStringLiteral("User-Agent")};

}  // namespace tinkerdesk::SecurityPackText::UserAgent
