#pragma once
// The file previewer's model: which data files it shows (JSON, JSON Lines,
// GeoJSON, YAML, X.509 certificates, JSON Web Tokens), and for a file's bytes
// either highlighted, reindented code, the decoded certificates, the decoded
// token or a failure text, with a one-line chip of facts ("JSON · 12 KB ·
// 345 nodes").
//
// Pure functions over values: nothing here reads files or keeps state, and
// build never fails. Files up to fullPreviewLimit bytes are parsed and shown
// whole (cut for display at maxDisplayLength UTF-16 units, at a line end);
// larger ones are shown from their first truncatedHeadBytes bytes, unparsed.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DecodedJWT.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

// The previewable kinds, in this order; the raw value is the case's name.
enum class QuickLookFileKind : std::uint8_t { json, jsonLines, geoJSON, yaml, certificate, jwt };

std::span<const QuickLookFileKind> allQuickLookFileKinds() noexcept;
std::string_view rawValue(QuickLookFileKind kind) noexcept;
std::optional<QuickLookFileKind> quickLookFileKindFromRawValue(std::string_view text) noexcept;
// "JSON", "JSON Lines", "GeoJSON", "YAML", "Certificate", "JWT".
std::string_view label(QuickLookFileKind kind) noexcept;
// The tool that opens such a file.
Tool tool(QuickLookFileKind kind) noexcept;
// How its code is highlighted (plain for certificates).
SyntaxLanguage language(QuickLookFileKind kind) noexcept;

// The kind of a file name extension, in any case, with or without one
// leading dot; nothing for any other extension.
std::optional<QuickLookFileKind> quickLookKindForExtension(std::string_view extension);
// The kind by extension, else by the file's MIME type (searched in lower
// case for "geojson", then "jsonl", "ndjson", "json-lines", then "json",
// "yaml", certificate names, "jwt"), else nothing.
std::optional<QuickLookFileKind> detectQuickLookKind(std::string_view extension,
                                                     std::optional<std::string_view> mimeType);

// One highlighted text; token positions count UTF-16 units of text.
struct QuickLookCode {
    std::string text;
    SyntaxLanguage language = SyntaxLanguage::plain;
    std::vector<SyntaxToken> tokens;
    std::optional<std::string> error;  // a parse message shown next to the code

    friend bool operator==(const QuickLookCode&, const QuickLookCode&) = default;
};

struct QuickLookPreviewResult {
    struct Certificates {
        std::vector<CertificateInfo> list;  // in file order, at least one
        friend bool operator==(const Certificates&, const Certificates&) = default;
    };
    struct Token {
        DecodedJWT token;
        QuickLookCode header;
        QuickLookCode payload;
        friend bool operator==(const Token&, const Token&) = default;
    };
    // The file was not readable as its kind; the text says why.
    struct Failure {
        std::string text;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Body = std::variant<QuickLookCode, Certificates, Token, Failure>;

    QuickLookFileKind kind = QuickLookFileKind::json;
    std::string chip;
    Body body;
    bool isTruncated = false;  // the preview does not show the whole file

    friend bool operator==(const QuickLookPreviewResult&, const QuickLookPreviewResult&) = default;
};

namespace QuickLookPreview {

inline constexpr std::int64_t fullPreviewLimit = 5'000'000;    // bytes parsed and shown whole
inline constexpr std::int64_t truncatedHeadBytes = 262'144;    // bytes shown of a larger file
inline constexpr std::int64_t maxDisplayLength = 1'500'000;    // UTF-16 units of shown code

// The preview of a file: data is its bytes, or its leading bytes when
// fileSize (at least data's size) says there is more. now is handed to the
// certificate engine.
QuickLookPreviewResult build(ByteView data, std::int64_t fileSize, QuickLookFileKind kind,
                             std::chrono::system_clock::time_point now);
// The same preview with whole JSON and GeoJSON files read into a tree and
// written from it, where build reads them in one pass without one: the two
// give the same result for every input.
QuickLookPreviewResult buildThroughTree(ByteView data, std::int64_t fileSize, QuickLookFileKind kind,
                                        std::chrono::system_clock::time_point now);

// A size for people: "1 byte", "999 bytes", "12 KB" (up to "1000 KB"),
// "1.3 MB", "2 GB", "1 TB"; one decimal at most, a full stop as its mark.
std::string byteCount(std::int64_t bytes);
// The decimal digits in groups of three separated by no-break spaces
// ("1 234 567"); no locale is consulted.
std::string groupedCount(std::int64_t count);
// The values in a document: the root, every element and every member's value.
std::int64_t nodeCount(const JSONValue& value);
// The length of the "features" array of a GeoJSON FeatureCollection.
std::optional<std::int64_t> featureCount(const JSONValue& value);
// JSON laid out one member or element per line with indent per level, in one
// pass that never parses: text cut off anywhere, or not JSON at all, comes
// out reindented as far as it goes. Empty objects and arrays stay closed up.
std::string reindentJSON(std::string_view text, std::string_view indent);

// Bytes to text: a UTF-8 byte order mark dropped, bad sequences as U+FFFD.
std::string previewText(ByteView bytes);
// The same of the first truncatedHeadBytes bytes, without the replacement
// characters a character cut at the end leaves.
std::string headText(ByteView bytes);

}  // namespace QuickLookPreview

}  // namespace tinkerdesk
