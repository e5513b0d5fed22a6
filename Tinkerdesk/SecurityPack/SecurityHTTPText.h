#pragma once
// The HTTP reference screen's words, as pure functions of its rows.

#include <QString>

#include <array>
#include <optional>

#include "Tinkerdesk/SecurityPack/SecurityHTTPModel.h"

namespace tinkerdesk::SecurityHTTPText {

inline const QString statusTabTitle = QStringLiteral("Status Codes");
inline const QString headersTabTitle = QStringLiteral("Headers");
inline const QString tabsLabel = QStringLiteral("Reference");
inline const QString unofficialTitle = QStringLiteral("Unofficial Codes");
inline const QString unofficialHelp = QStringLiteral("List the codes servers use that are not registered");
inline const QString directionTitle = QStringLiteral("Direction");
inline const QString directionHelp = QStringLiteral("Headers sent by clients, by servers, or either");
inline constexpr std::array<std::optional<HTTPHeaderDirection>, 3> directions = {
    std::nullopt, HTTPHeaderDirection::request, HTTPHeaderDirection::response};
// "All", "Request", "Response".
QString directionLabel(std::optional<HTTPHeaderDirection> direction);
inline const QString searchLabel = QStringLiteral("Search");
QString searchPrompt(SecurityHTTPTab tab);

// The table columns of each tab.
QStringList columns(SecurityHTTPTab tab);
// "Client Error", or "Client Error · unofficial".
QString classText(const HTTPStatusCode& status);
// "404 Not Found".
QString statusTitle(const HTTPStatusCode& status);
QString directionText(HTTPHeaderDirection direction);

// The card's rows.
inline const QString classLabel = QStringLiteral("Class");
inline const QString registryLabel = QStringLiteral("Registry");
inline const QString descriptionLabel = QStringLiteral("Meaning");
QString registryText(const HTTPStatusCode& status);

// "63 codes", "1 header".
QString countText(SecurityHTTPTab tab, std::size_t count);
QString emptyTitle(SecurityHTTPTab tab);
inline const QString emptySymbol = QStringLiteral("magnifyingglass");

}  // namespace tinkerdesk::SecurityHTTPText
