#pragma once
// The command bar's words.

#include <QString>

#include <array>

namespace tinkerdesk::CommandBarText {

inline const QString placeholder = QStringLiteral("Search Tools, Actions and Recipes");
inline const QString searchName = QStringLiteral("Command search");
inline const QString noMatches = QStringLiteral("No Matches");
inline const QString escapeKey = QStringLiteral("Esc");

struct FooterHint {
    QString keys;
    QString label;
};
// "↑↓" move, "Return" run, "Alt+Return" new window, "Esc" close.
const std::array<FooterHint, 4>& footerHints();

// "1 result" for one row, else the count and " results" (0 included).
QString countText(qsizetype count);

// The accessible name of a row: its title, then its subtitle and its key
// hint when it has them, separated by commas.
QString rowAccessibleName(const QString& title, const QString& subtitle, const QString& keys);

}  // namespace tinkerdesk::CommandBarText
