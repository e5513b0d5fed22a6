/*
 * Turns a tool or a category into the name of the glyph to draw. Both lookups take the catalogue's
 * symbol and test it with VantrellSymbols::has; a tool that fails goes on to forCategory, which
 * runs the same test before it turns to the local table. The table's answer is returned untested,
 * so its names must be ones the kit maps.
 */
#include "Tinkerdesk/Foundation/ShellSymbols.h"

#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk::ShellSymbols {

namespace {

// The size is passed along because a string_view need not end in a null.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Glyphs the kit maps, one per category, in category order.
const char* categoryFallback(ToolCategory category) {
    switch (category) {
        case ToolCategory::format: return "textformat";
        case ToolCategory::data: return "curlybraces";
        case ToolCategory::csv: return "list.bullet";
        case ToolCategory::convert: return "arrow.left.arrow.right";
        case ToolCategory::encode: return "lock";
        case ToolCategory::text: return "doc.text";
        case ToolCategory::lines: return "line.3.horizontal.decrease";
        case ToolCategory::inspect: return "magnifyingglass";
        case ToolCategory::numbers: return "number";
        case ToolCategory::generate: return "sparkles";
        case ToolCategory::security: return "shield";
        case ToolCategory::network: return "globe";
        case ToolCategory::web: return "paintpalette";
        case ToolCategory::image: return "photo";
        case ToolCategory::automate: return "bolt";
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    return "circle.dashed";
}

}  // namespace

QString forCategory(ToolCategory category) {
    const QString own = qt(symbol(category));
    return vantrell::VantrellSymbols::has(own) ? own : QString::fromLatin1(categoryFallback(category));
}

QString forTool(Tool tool) {
    const QString own = qt(symbol(tool));
    return vantrell::VantrellSymbols::has(own) ? own : forCategory(tinkerdesk::category(tool));
}

}  // namespace tinkerdesk::ShellSymbols
