/*
 * Builds the home screen's sections and answers cell questions against them without changing them.
 * make hands its sections to the constructor, which drops those without tools, and the walking
 * code relies on that: with no empty section, item 0 exists wherever a section index is in range.
 * A position held across a rebuild can point outside the new grid, so move first passes it through
 * clamp, while tool answers with nothing for it.
 */
#include "TinkerdeskKit/Search/HomeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk {

HomeGrid::HomeGrid(std::vector<Section> given) : sections(std::move(given)) {
    // clamp and move take a section's tool count minus 1 as the last item. An empty section would
    // make that -1, below the lower bound 0 that std::clamp requires.
    std::erase_if(sections, [](const Section& section) { return section.tools.empty(); });
}

HomeGrid HomeGrid::make(const SidebarLayout& layout, std::span<const Tool> clipboard, std::string_view query,
                        bool semantic) {
    const std::string_view trimmed = Unicode::trimmed(query);
    std::vector<Section> result;
    if (!trimmed.empty()) {
        const std::vector<Tool> candidates = layout.visibleTools();
        // A search without matches leaves this section empty, so the constructor removes it and
        // the grid has no position at all.
        result.push_back({std::string(resultsID), "Results", ToolSearch::tools(trimmed, candidates, semantic)});
        return HomeGrid(std::move(result));
    }

    Section clipboardSection{"clipboard", "Clipboard", {}};
    for (const Tool tool : clipboard)
        if (!layout.hidden.contains(tool)) clipboardSection.tools.push_back(tool);
    result.push_back(std::move(clipboardSection));
    result.push_back({"pinned", "Pinned", layout.pinned});
    for (const ToolCategory category : allToolCategories()) {
        const std::string name(rawValue(category));
        result.push_back({name, name, layout.tools(category)});
    }
    return HomeGrid(std::move(result));
}

std::optional<HomeGrid::Position> HomeGrid::first() const {
    if (sections.empty()) return std::nullopt;
    return Position{0, 0};
}

std::optional<Tool> HomeGrid::tool(Position position) const {
    if (position.section < 0 || static_cast<std::size_t>(position.section) >= sections.size()) return std::nullopt;
    const std::vector<Tool>& tools = sections[static_cast<std::size_t>(position.section)].tools;
    if (position.item < 0 || static_cast<std::size_t>(position.item) >= tools.size()) return std::nullopt;
    return tools[static_cast<std::size_t>(position.item)];
}

std::optional<HomeGrid::Position> HomeGrid::clamp(std::optional<Position> position) const {
    if (!position) return first();
    if (sections.empty()) return std::nullopt;
    // The section is settled first because the item's range depends on it: with sections of 5 and
    // 2 tools, {7, 4} becomes {1, 1}.
    const int section = std::clamp(position->section, 0, static_cast<int>(sections.size()) - 1);
    const int last = static_cast<int>(sections[static_cast<std::size_t>(section)].tools.size()) - 1;
    return Position{section, std::clamp(position->item, 0, last)};
}

std::optional<HomeGrid::Position> HomeGrid::move(Move direction, std::optional<Position> from, int columns) const {
    if (!from || sections.empty()) return first();
    const int c = std::max(columns, 1);
    const Position at = *clamp(from);
    const int s = at.section;
    const int i = at.item;
    const auto countOf = [this](int section) {
        return static_cast<int>(sections[static_cast<std::size_t>(section)].tools.size());
    };
    const int n = countOf(s);
    const int last = n - 1;
    const int column = i % c;
    const bool hasNext = static_cast<std::size_t>(s) + 1 < sections.size();

    switch (direction) {
    case Move::left:
        if (i > 0) return Position{s, i - 1};
        if (s == 0) return Position{0, 0};
        return Position{s - 1, countOf(s - 1) - 1};
    case Move::right:
        if (i + 1 < n) return Position{s, i + 1};
        if (hasNext) return Position{s + 1, 0};
        return Position{s, i};
    case Move::up: {
        if (i - c >= 0) return Position{s, i - c};
        if (s == 0) return Position{0, i};
        const int previousLast = countOf(s - 1) - 1;
        // Lands in the last row of the section above, in the same column where that row reaches
        // it. With 6 tools in 4 columns that row starts at item 4: column 1 gives 5, and column 3
        // gives 7, limited to 5.
        return Position{s - 1, std::min(previousLast, (previousLast / c) * c + column)};
    }
    case Move::down:
        // Compared as a distance: i + c overflows for the widest column counts.
        if (c < n - i) return Position{s, i + c};
        // A shorter row follows: from item 3 of 6 in 4 columns nothing lies directly below, so the
        // step ends on item 5.
        if (i / c < last / c) return Position{s, last};
        if (hasNext) return Position{s + 1, std::min(column, countOf(s + 1) - 1)};
        return Position{s, i};
    }
    return Position{s, i};
}

int HomeGrid::columns(double width, double minimum, double spacing) {
    // The negated comparisons also turn NaN away.
    if (!(width > 0) || !(minimum > 0)) return 1;
    const double cell = minimum + spacing;
    if (!(cell > 0)) return 1;
    // n cells need n * minimum + (n - 1) * spacing, hence the extra spacing in the dividend. Width
    // 500, minimum 120 and spacing 10 give 510 / 130, so 3 columns.
    const double quotient = std::trunc((width + spacing) / cell);
    if (!std::isfinite(quotient) || quotient < 1) return 1;
    // Converting a double beyond int's range is undefined, so the limit comes before the cast.
    if (quotient > static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(quotient);
}

}  // namespace tinkerdesk
