#pragma once
// The Manage Tools window's words and row lists, without widgets.

#include <QString>

#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace tinkerdesk::ManageToolsText {

inline const QString windowTitle = QStringLiteral("Manage Tools");
inline const QString windowIdentifier = QStringLiteral("manage-tools");
inline const QString frequentlyUsed = QStringLiteral("Frequently Used");
inline const QString resetLayout = QStringLiteral("Reset Layout");
// Hidden tools are promised nothing: a typed query in the command bar never
// lists them.
inline const QString help = QStringLiteral("Drag to reorder.");
inline const QString pinnedSymbol = QStringLiteral("pin.fill");
inline const QString unpinnedSymbol = QStringLiteral("pin");

// "118 of 122 visible".
QString countDetail(int visible, int total);
// "Show JSON Formatter": the row's check box.
QString showLabel(Tool tool);
// The pin button's tooltip: "Unpin" or "Pin to top".
QString pinHelp(bool pinned);
// The pin button's accessible name: "Unpin JSON Formatter", "Pin JSON Formatter".
QString pinLabel(Tool tool, bool pinned);
QString pinSymbol(bool pinned);

// A category's rows: its visible tools in sidebar order, then its hidden
// tools in catalogue order. Every tool of the category, each once.
std::vector<Tool> rows(const SidebarLayout& layout, ToolCategory category);

}  // namespace tinkerdesk::ManageToolsText
