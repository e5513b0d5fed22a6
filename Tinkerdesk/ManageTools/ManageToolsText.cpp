/*
 * Builds the window's strings from counts, tools and pin state, and merges a category's sidebar
 * order with its catalogue order into one row list.
 */
#include "Tinkerdesk/ManageTools/ManageToolsText.h"

#include <algorithm>

namespace tinkerdesk::ManageToolsText {

namespace {
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

QString countDetail(int visible, int total) {
    return QString::number(visible) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" visible");
}

QString showLabel(Tool tool) { return QStringLiteral("Show ") + qt(title(tool)); }

QString pinHelp(bool pinned) { return pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to top"); }

QString pinLabel(Tool tool, bool pinned) {
    return (pinned ? QStringLiteral("Unpin ") : QStringLiteral("Pin ")) + qt(title(tool));
}

QString pinSymbol(bool pinned) { return pinned ? pinnedSymbol : unpinnedSymbol; }

std::vector<Tool> rows(const SidebarLayout& layout, ToolCategory category) {
    std::vector<Tool> result = layout.tools(category);
    // Appends what the layout left out: if it lists B, A and the catalogue lists A, B, C, only C
    // is missing and the result is B, A, C.
    for (Tool tool : tools(category))
        if (std::find(result.begin(), result.end(), tool) == result.end()) result.push_back(tool);
    return result;
}

}  // namespace tinkerdesk::ManageToolsText
