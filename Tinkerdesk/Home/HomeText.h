#pragma once
// The home grid's words: the header's count, the section headers, the tool
// cards' subtitles, tooltips and accessibility texts, the pin button's, the
// clipboard marker's tooltip and dot, and the empty states. Pure functions
// over catalogue and detection values, tested in tables without widgets.

#include <QString>

#include <optional>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Search/HomeGrid.h"

namespace tinkerdesk::HomeText {

inline const QString title = QStringLiteral("All Tools");
inline const QString searchPrompt = QStringLiteral("Search Tools");
inline const QString searchLabel = QStringLiteral("Search all tools");
inline const QString gridLabel = QStringLiteral("All tools");
inline const QString clearSearch = QStringLiteral("Clear Search");
inline const QString clipboardDetail = QStringLiteral("Matches your clipboard");
inline const QString open = QStringLiteral("Open");
inline const QString openInNewWindow = QStringLiteral("Open in New Window");
inline const QString newBadge = QStringLiteral("New");
inline const QString allHiddenTitle = QStringLiteral("Every tool is hidden");
inline const QString allHiddenMessage = QStringLiteral("Bring them back in Manage Tools.");
inline const QString manageTools = QStringLiteral("Manage Tools\u2026");
inline const QString resetLayout = QStringLiteral("Reset Layout");

// "122 tools, all on this computer"
QString toolCount(int count);
// "No tools match “<query>”", the query as typed; past 200 characters (all
// the search reads) cut there with an ellipsis.
QString noResults(const QString& query);

// "Matches your clipboard" for the clipboard section, else the number of
// its tools.
QString sectionDetail(const HomeGrid::Section& section);
// The header's symbol: the clipboard, a pin, a magnifying glass for the
// results, a category's own symbol, else a grid.
QString sectionSymbol(std::string_view sectionID);

// The match's reason when the card shows reasons and has a match, else the
// tool's subtitle.
QString cardSubtitle(Tool tool, const std::optional<Detection>& match, bool showsReason);
// "Matches the clipboard: <reason>" with a match in any section, else the
// subtitle; then " (Ctrl+<n>)" for a tool with a shortcut number.
QString cardToolTip(Tool tool, const std::optional<Detection>& match);
// The title, with a match ", matches clipboard (<strength>: <kind>)", and
// ", new" last for a new tool.
QString cardAccessibilityLabel(Tool tool, const std::optional<Detection>& match, bool isNew);
// The subtitle the card shows, then ". Ctrl+<n>" for a tool with a shortcut
// number.
QString cardAccessibilityHint(Tool tool, const std::optional<Detection>& match, bool showsReason);

// "Unpin" or "Pin to Top": the pin button's tooltip, the context menu's and
// the accessibility action's name alike.
QString pinAction(bool isPinned);
// "Unpin <title>" or "Pin <title> to top".
QString pinAccessibilityLabel(Tool tool, bool isPinned);

// "Matches the clipboard: <reason> — <percent>% confident", the percentage
// cut toward zero.
QString markerToolTip(const Detection& match);
// The confidence as a whole percentage, cut toward zero, within 0 … 100.
int confidencePercent(double confidence);
// The confidence dot's opacity: 1 from 0.85, 0.55 from 0.6, else 0.25.
double markerDotOpacity(double confidence);

}  // namespace tinkerdesk::HomeText
