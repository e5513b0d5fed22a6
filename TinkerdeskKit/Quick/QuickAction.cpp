/*
 * Keeps the quick actions in one compile-time table and answers the lookups from it: the list in
 * panel order, the title, the tool and the way back from a title. Lookups by action index straight
 * into the table, which works only while the rows follow the enum's order; a static_assert holds
 * them to it. The data is constant, so the views and spans handed out stay valid for the whole
 * run.
 */
#include "TinkerdeskKit/Quick/QuickAction.h"

namespace tinkerdesk {

namespace {

struct ActionRow {
    QuickAction value;
    std::string_view rawValue;
    std::optional<Tool> tool;
};

using A = QuickAction;

// A new action needs an enumerator, a higher quickActionCount and a row at the same position. A
// forgotten row is zero-filled, reads as autoDetect and fails the check below.
constexpr std::array<ActionRow, quickActionCount> actionRows{{
    {A::autoDetect, "Auto-detect", std::nullopt},
    {A::jsonPretty, "Format JSON", Tool::json},
    {A::jsonMinify, "Minify JSON", Tool::json},
    {A::base64Encode, "Base64 Encode", Tool::base64},
    {A::base64Decode, "Base64 Decode", Tool::base64},
    {A::urlEncode, "URL Encode", Tool::url},
    {A::urlDecode, "URL Decode", Tool::url},
    {A::htmlEncode, "HTML Encode", Tool::html},
    {A::htmlDecode, "HTML Decode", Tool::html},
    {A::sha256, "SHA-256", Tool::hash},
    {A::md5, "MD5", Tool::hash},
    {A::camel, "camelCase", Tool::textCase},
    {A::snake, "snake_case", Tool::textCase},
    {A::kebab, "kebab-case", Tool::textCase},
    {A::constant, "CONSTANT_CASE", Tool::textCase},
    {A::title, "Title Case", Tool::textCase},
    {A::upper, "UPPERCASE", Tool::textCase},
    {A::lower, "lowercase", Tool::textCase},
    {A::sortLines, "Sort Lines", Tool::lines},
    {A::dedupeLines, "Remove Duplicate Lines", Tool::lines},
    {A::reverseLines, "Reverse Lines", Tool::lines},
    {A::trimLines, "Trim Lines", Tool::lines},
    {A::yamlToJSON, "YAML → JSON", Tool::yaml},
    {A::jsonToYAML, "JSON → YAML", Tool::yaml},
    {A::jsonToSwift, "JSON → Swift Types", Tool::jsonTypes},
    {A::jsonToTypeScript, "JSON → TypeScript Types", Tool::jsonTypes},
}};

// The rows are in declaration order, so a case's row is at its own index.
static_assert([] {
    // For example jsonPretty has value 1 and must be row 1; swapped with jsonMinify, the row would
    // hold 2 and the build would stop.
    for (std::size_t i = 0; i < actionRows.size(); ++i)
        if (static_cast<std::size_t>(actionRows[i].value) != i) return false;
    return true;
}());

// Derived from the rows, so the list cannot drift from the table.
constexpr std::array<QuickAction, quickActionCount> allActions = [] {
    std::array<QuickAction, quickActionCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = actionRows[i].value;
    return out;
}();

// The enum's underlying type can hold values past the last action, so the index is checked: 26 and
// above give null.
const ActionRow* rowOf(QuickAction action) noexcept {
    const auto index = static_cast<std::size_t>(action);
    return index < actionRows.size() ? &actionRows[index] : nullptr;
}

}  // namespace

std::span<const QuickAction> allQuickActions() noexcept { return allActions; }

std::string_view rawValue(QuickAction action) noexcept {
    const ActionRow* row = rowOf(action);
    return row ? row->rawValue : std::string_view{};
}

// Compares whole titles byte for byte, so "format json" does not match "Format JSON".
std::optional<QuickAction> quickActionFromRawValue(std::string_view title) noexcept {
    for (const ActionRow& row : actionRows)
        if (row.rawValue == title) return row.value;
    return std::nullopt;
}

// Empty for auto-detect and also for a value outside the table.
std::optional<Tool> tool(QuickAction action) noexcept {
    const ActionRow* row = rowOf(action);
    return row ? row->tool : std::nullopt;
}

}  // namespace tinkerdesk
