/*
 * Reads the stored text into a set of titles and writes it back: the writer parses the old value
 * with the reader, edits the set, then rebuilds the text.
 */
#include "Tinkerdesk/Shell/SidebarRow.h"

namespace tinkerdesk {

std::set<std::string> collapsedGroups(std::string_view stored) {
    std::set<std::string> titles;
    while (!stored.empty()) {
        const std::size_t comma = stored.find(',');
        const std::string_view piece = stored.substr(0, comma);
        if (!piece.empty()) titles.emplace(piece);
        // Without this break, npos + 1 wraps to 0, nothing is removed and the last piece is read
        // forever.
        if (comma == std::string_view::npos) break;
        stored.remove_prefix(comma + 1);
    }
    return titles;
}

std::string collapsedGroupsValue(std::string_view stored, const std::vector<ToolCategory>& categories,
                                 bool collapsed) {
    std::set<std::string> titles = collapsedGroups(stored);
    for (const ToolCategory category : categories) {
        const std::string groupTitle(title(category));
        if (collapsed) titles.insert(groupTitle);
        else titles.erase(groupTitle);
    }
    std::string value;
    // The set sorts by title, so catalogue order has to come from this walk.
    for (const ToolCategory category : allToolCategories()) {
        const std::string_view groupTitle = title(category);
        if (!titles.contains(std::string(groupTitle))) continue;
        if (!value.empty()) value += ',';
        value += groupTitle;
    }
    return value;
}

}  // namespace tinkerdesk
