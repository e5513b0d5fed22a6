/*
 * Holds one constant table with a row per detection kind and answers lookups from it: raw value,
 * label and older clipboard kind going out, and the kind coming back from a raw value. The table
 * must list the kinds in declaration order, which is checked at compile time. Detection builds its
 * list id and its older clipboard form on these lookups. All of the table is fixed at compile
 * time, so the lookups share no changing state.
 */
#include "TinkerdeskKit/Detection/Detection.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// One kind with its texts. The views point at string literals, so what the lookups return stays
// valid for the whole run. An empty legacy means the older clipboard model has no such kind.
struct KindRow {
    DetectionKind value;
    std::string_view rawValue;
    std::string_view label;
    std::optional<ClipboardSuggestion::Kind> legacy;
};

// A new kind needs a row at its place in the declaration order and a higher detectionKindCount.
// The raw value is both the key for reading a kind back and the first half of Detection::id, so
// changing one changes both; a label is display text and takes no part in either.
constexpr std::array<KindRow, detectionKindCount> kindRows{{
    {DetectionKind::certificate, "certificate", "X.509 certificate", std::nullopt},
    {DetectionKind::curl, "curl", "cURL command", std::nullopt},
    {DetectionKind::jwt, "jwt", "JWT", ClipboardSuggestion::Kind::jwt},
    {DetectionKind::base64Image, "base64Image", "Base64 image", std::nullopt},
    {DetectionKind::gzip, "gzip", "gzip data", std::nullopt},
    {DetectionKind::json, "json", "JSON", ClipboardSuggestion::Kind::json},
    {DetectionKind::jsonTable, "jsonTable", "JSON array", std::nullopt},
    {DetectionKind::color, "color", "Colour", ClipboardSuggestion::Kind::color},
    {DetectionKind::cron, "cron", "Cron schedule", ClipboardSuggestion::Kind::cron},
    {DetectionKind::unixTimestamp, "unixTimestamp", "Unix timestamp", ClipboardSuggestion::Kind::unixTimestamp},
    {DetectionKind::hexNumber, "hexNumber", "Hex number", ClipboardSuggestion::Kind::hexNumber},
    {DetectionKind::binaryNumber, "binaryNumber", "Binary number", ClipboardSuggestion::Kind::binaryNumber},
    {DetectionKind::url, "url", "URL", ClipboardSuggestion::Kind::url},
    {DetectionKind::xml, "xml", "XML", std::nullopt},
    {DetectionKind::htmlDocument, "htmlDocument", "HTML", std::nullopt},
    {DetectionKind::permissions, "permissions", "File mode", std::nullopt},
    {DetectionKind::percentEncoded, "percentEncoded", "URL-encoded", ClipboardSuggestion::Kind::percentEncoded},
    {DetectionKind::dateString, "dateString", "Date", ClipboardSuggestion::Kind::dateString},
    {DetectionKind::sql, "sql", "SQL", std::nullopt},
    {DetectionKind::invisibles, "invisibles", "Hidden characters", std::nullopt},
    {DetectionKind::base64, "base64", "Base64", ClipboardSuggestion::Kind::base64},
    {DetectionKind::hexText, "hexText", "Hex bytes", std::nullopt},
    {DetectionKind::htmlEntities, "htmlEntities", "HTML entities", ClipboardSuggestion::Kind::htmlEntities},
    {DetectionKind::yaml, "yaml", "YAML", ClipboardSuggestion::Kind::yaml},
    {DetectionKind::csv, "csv", "CSV", std::nullopt},
    {DetectionKind::escaped, "escaped", "Escaped string", std::nullopt},
    {DetectionKind::css, "css", "CSS", std::nullopt},
    {DetectionKind::javascript, "javascript", "JavaScript", std::nullopt},
    {DetectionKind::markdown, "markdown", "Markdown", std::nullopt},
    {DetectionKind::plainNumber, "plainNumber", "Number", std::nullopt},
    {DetectionKind::uniqueID, "uniqueID", "UUID / ULID", std::nullopt},
    {DetectionKind::qrImage, "qrImage", "QR code (image)", std::nullopt},
    {DetectionKind::toml, "toml", "TOML", std::nullopt},
    {DetectionKind::ini, "ini", "INI", std::nullopt},
    {DetectionKind::plist, "plist", "Property list", std::nullopt},
    {DetectionKind::phpSerialized, "phpSerialized", "PHP serialized", std::nullopt},
    {DetectionKind::phpArray, "phpArray", "PHP array", std::nullopt},
    {DetectionKind::dotenv, "dotenv", ".env file", std::nullopt},
    {DetectionKind::toon, "toon", "TOON", std::nullopt},
    {DetectionKind::queryString, "queryString", "Query string", std::nullopt},
    {DetectionKind::ndjson, "ndjson", "JSON Lines", std::nullopt},
    {DetectionKind::jsonString, "jsonString", "Stringified JSON", std::nullopt},
    {DetectionKind::bcrypt, "bcrypt", "bcrypt hash", std::nullopt},
    {DetectionKind::otpauth, "otpauth", "otpauth:// link", std::nullopt},
    {DetectionKind::opensslEncrypted, "opensslEncrypted", "OpenSSL ciphertext", std::nullopt},
    {DetectionKind::cidr, "cidr", "CIDR block", std::nullopt},
    {DetectionKind::punycode, "punycode", "Punycode domain", std::nullopt},
    {DetectionKind::userAgent, "userAgent", "User-Agent", std::nullopt},
    {DetectionKind::isoDuration, "isoDuration", "ISO 8601 duration", std::nullopt},
    {DetectionKind::semver, "semver", "Semantic version", std::nullopt},
    {DetectionKind::romanNumeral, "romanNumeral", "Roman numeral", std::nullopt},
    {DetectionKind::dataSize, "dataSize", "Data size", std::nullopt},
    {DetectionKind::morse, "morse", "Morse code", std::nullopt},
    {DetectionKind::binaryText, "binaryText", "Binary text", std::nullopt},
    {DetectionKind::cssGradient, "cssGradient", "CSS gradient", std::nullopt},
    {DetectionKind::cubicBezier, "cubicBezier", "Timing function", std::nullopt},
    {DetectionKind::boxShadow, "boxShadow", "box-shadow", std::nullopt},
    {DetectionKind::jsonLD, "jsonLD", "JSON-LD", std::nullopt},
    {DetectionKind::svg, "svg", "SVG", std::nullopt},
}};

// Also guards against a forgotten row: the array has a fixed size, so a missing row would leave a
// zeroed last entry, whose kind is certificate, instead of failing by itself. One row too many
// does not compile.
static_assert(enumRowsFollowDeclarationOrder(kindRows), "kind rows follow the declaration order");

// Derived from the table, so the list of kinds cannot drift from the rows.
constexpr std::array<DetectionKind, detectionKindCount> kindsInOrder = enumValues(kindRows);

// The result can be null, as for a number cast to the enum that matches no kind. Each caller below
// tests for that before reading the row.
const KindRow* rowOf(DetectionKind kind) noexcept { return enumRowAt(kindRows, kind); }

}  // namespace

// Gives an empty view when the kind has no row, so callers need no error path but should not take
// an empty result for a real name.
std::string_view rawValue(DetectionKind kind) noexcept {
    const KindRow* row = rowOf(kind);
    return row ? row->rawValue : std::string_view{};
}

// The reverse of rawValue over the same rows: "jwt" gives DetectionKind::jwt, while text that
// matches no row gives nullopt.
std::optional<DetectionKind> detectionKindFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(kindRows, text);
}

// The span refers to a constant with static storage, so it may be kept for as long as the program
// runs. Its order is the declaration order.
std::span<const DetectionKind> allDetectionKinds() noexcept { return kindsInOrder; }

// Falls back to an empty view in the same way as rawValue.
std::string_view label(DetectionKind kind) noexcept {
    const KindRow* row = rowOf(kind);
    return row ? row->label : std::string_view{};
}

// Nullopt has two sources: a kind without a row, and a row without an older counterpart.
// DetectionKind::curl is of the second sort, while DetectionKind::jwt maps to
// ClipboardSuggestion::Kind::jwt.
std::optional<ClipboardSuggestion::Kind> legacy(DetectionKind kind) noexcept {
    const KindRow* row = rowOf(kind);
    return row ? row->legacy : std::nullopt;
}

// Joins the stable raw values rather than the label, so rewording a label leaves ids unchanged. A
// detection of kind jwt gets an id that starts with "jwt-". Text is not part of it either, so two
// values of the same kind and tool have the same id.
std::string Detection::id() const {
    std::string result(rawValue(kind));
    result += '-';
    result += rawValue(tool);
    return result;
}

// The legacy kind decides whether there is a suggestion at all: a json detection gives one, a csv
// detection gives nullopt. Tool and text are passed on unchanged.
std::optional<ClipboardSuggestion> Detection::suggestion() const {
    const std::optional<ClipboardSuggestion::Kind> legacyKind = legacy(kind);
    if (!legacyKind) return std::nullopt;
    return ClipboardSuggestion{*legacyKind, tool, text};
}

// The plain fields are compared first, so the costlier text comparison runs only when kind, tool
// and confidence agree. Because "é" as one scalar equals "e" with a combining accent, equal
// detections may differ in their bytes; a hash over the raw bytes would not agree with this
// operator.
bool operator==(const Detection& a, const Detection& b) {
    return a.kind == b.kind && a.tool == b.tool && a.confidence == b.confidence &&
           Unicode::textEquals(a.reason, b.reason) && Unicode::textEquals(a.text, b.text);
}

}  // namespace tinkerdesk
