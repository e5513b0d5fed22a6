/*
 * Keeps the wording and the target tool of each suggestion kind in one table, from which the
 * conversions, the kind list and the user-facing message are drawn. The lookups that can miss
 * return an empty text or a default tool instead of failing.
 */
#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

using Kind = ClipboardSuggestion::Kind;

// Adding a kind takes a new enumerator, a row at the same position and a higher
// clipboardSuggestionKindCount. With the count raised but no row added, the last row would be
// filled with zero values and empty texts.
struct KindRow {
    Kind value;
    std::string_view rawValue;
    std::string_view phrase;
    Tool tool;  // the tool that opens a text of this kind
};

constexpr std::array<KindRow, clipboardSuggestionKindCount> kindRows{{
    {Kind::jwt, "jwt", "a JWT", Tool::jwt},
    {Kind::json, "json", "JSON", Tool::json},
    {Kind::unixTimestamp, "unixTimestamp", "a Unix timestamp", Tool::timestamp},
    {Kind::dateString, "dateString", "a date", Tool::timestamp},
    {Kind::url, "url", "a URL with a query string", Tool::url},
    {Kind::percentEncoded, "percentEncoded", "URL-encoded text", Tool::url},
    {Kind::base64, "base64", "Base64", Tool::base64},
    {Kind::hexNumber, "hexNumber", "a hex number", Tool::numberBase},
    {Kind::binaryNumber, "binaryNumber", "a binary number", Tool::numberBase},
    {Kind::color, "color", "a color", Tool::color},
    {Kind::cron, "cron", "a cron expression", Tool::cron},
    {Kind::htmlEntities, "htmlEntities", "HTML-escaped text", Tool::html},
    {Kind::yaml, "yaml", "YAML", Tool::yaml},
}};

static_assert(enumRowsFollowDeclarationOrder(kindRows), "kind rows follow the declaration order");

constexpr std::array<Kind, clipboardSuggestionKindCount> kindsInOrder = enumValues(kindRows);

const KindRow* rowOf(Kind kind) noexcept { return enumRowAt(kindRows, kind); }

}  // namespace

bool operator==(const ClipboardSuggestion& a, const ClipboardSuggestion& b) {
    // Equal suggestions may differ in their bytes: a precomposed "é" equals "e" followed by a
    // combining acute accent. The cheap comparisons run first.
    return a.kind == b.kind && a.tool == b.tool && Unicode::textEquals(a.text, b.text);
}

std::string_view rawValue(ClipboardSuggestion::Kind kind) noexcept {
    const KindRow* row = rowOf(kind);
    return row ? row->rawValue : std::string_view{};
}

std::optional<ClipboardSuggestion::Kind> clipboardSuggestionKindFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(kindRows, text);
}

std::span<const ClipboardSuggestion::Kind> allClipboardSuggestionKinds() noexcept { return kindsInOrder; }

std::string_view phrase(ClipboardSuggestion::Kind kind) noexcept {
    const KindRow* row = rowOf(kind);
    return row ? row->phrase : std::string_view{};
}

Tool toolFor(ClipboardSuggestion::Kind kind) noexcept {
    const KindRow* row = rowOf(kind);
    // Tool has no empty value to return here, so a kind without a row falls back to the same tool
    // a default ClipboardSuggestion holds.
    return row ? row->tool : Tool::json;
}

std::string_view ClipboardSuggestion::description() const noexcept { return phrase(kind); }

std::string ClipboardSuggestion::message() const {
    // Names the tool stored in the suggestion, not toolFor(kind), so the two can differ if a
    // caller set another tool.
    return "Clipboard looks like " + std::string(description()) + " \u2014 open " + std::string(title(tool));
}

}  // namespace tinkerdesk
