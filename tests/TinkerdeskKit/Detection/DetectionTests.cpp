#include "TinkerdeskKit/Detection/Detection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tinkerdesk {
namespace {

using Legacy = ClipboardSuggestion::Kind;

TEST(DetectionKind, TableOfRawValuesLabelsAndLegacyKinds) {
    const struct {
        DetectionKind kind;
        std::string_view rawValue;
        std::string_view label;
        std::optional<Legacy> legacy;
    } rows[] = {
    {DetectionKind::certificate, "certificate", "X.509 certificate", std::nullopt},
    {DetectionKind::curl, "curl", "cURL command", std::nullopt},
    {DetectionKind::jwt, "jwt", "JWT", Legacy::jwt},
    {DetectionKind::base64Image, "base64Image", "Base64 image", std::nullopt},
    {DetectionKind::gzip, "gzip", "gzip data", std::nullopt},
    {DetectionKind::json, "json", "JSON", Legacy::json},
    {DetectionKind::jsonTable, "jsonTable", "JSON array", std::nullopt},
    {DetectionKind::color, "color", "Colour", Legacy::color},
    {DetectionKind::cron, "cron", "Cron schedule", Legacy::cron},
    {DetectionKind::unixTimestamp, "unixTimestamp", "Unix timestamp", Legacy::unixTimestamp},
    {DetectionKind::hexNumber, "hexNumber", "Hex number", Legacy::hexNumber},
    {DetectionKind::binaryNumber, "binaryNumber", "Binary number", Legacy::binaryNumber},
    {DetectionKind::url, "url", "URL", Legacy::url},
    {DetectionKind::xml, "xml", "XML", std::nullopt},
    {DetectionKind::htmlDocument, "htmlDocument", "HTML", std::nullopt},
    {DetectionKind::permissions, "permissions", "File mode", std::nullopt},
    {DetectionKind::percentEncoded, "percentEncoded", "URL-encoded", Legacy::percentEncoded},
    {DetectionKind::dateString, "dateString", "Date", Legacy::dateString},
    {DetectionKind::sql, "sql", "SQL", std::nullopt},
    {DetectionKind::invisibles, "invisibles", "Hidden characters", std::nullopt},
    {DetectionKind::base64, "base64", "Base64", Legacy::base64},
    {DetectionKind::hexText, "hexText", "Hex bytes", std::nullopt},
    {DetectionKind::htmlEntities, "htmlEntities", "HTML entities", Legacy::htmlEntities},
    {DetectionKind::yaml, "yaml", "YAML", Legacy::yaml},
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
    };
    const std::span<const DetectionKind> kinds = allDetectionKinds();
    ASSERT_EQ(kinds.size(), std::size(rows));
    EXPECT_EQ(kinds.front(), DetectionKind::certificate);
    EXPECT_EQ(kinds.back(), DetectionKind::svg);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(rows[i].rawValue);
        EXPECT_EQ(kinds[i], rows[i].kind);
        EXPECT_EQ(rawValue(rows[i].kind), rows[i].rawValue);
        EXPECT_EQ(detectionKindFromRawValue(rows[i].rawValue), rows[i].kind);
        EXPECT_EQ(label(rows[i].kind), rows[i].label);
        EXPECT_EQ(legacy(rows[i].kind), rows[i].legacy);
        // The older model's kind carries the same name.
        if (rows[i].legacy) {
            EXPECT_EQ(rawValue(*rows[i].legacy), rows[i].rawValue);
        }
    }
}

TEST(DetectionKind, RawValuesAreExact) {
    for (const std::string_view text : {"Certificate", "", "CERTIFICATE", "certificate ", "svg2", "Colour"})
        EXPECT_EQ(detectionKindFromRawValue(text), std::nullopt) << text;
    EXPECT_EQ(detectionKindFromRawValue("certificate"), DetectionKind::certificate);
}

TEST(Detection, IdJoinsKindAndTool) {
    EXPECT_EQ(Detection(DetectionKind::json, Tool::jsonPath, 0.5, "r", "{}").id(), "json-jsonPath");
    EXPECT_EQ(Detection(DetectionKind::htmlDocument, Tool::htmlPreview, 0.5, "r", "<p>").id(),
              "htmlDocument-htmlPreview");
}

TEST(Detection, SuggestionOnlyForKindsTheOlderModelKnows) {
    const Detection token(DetectionKind::jwt, Tool::jwt, 0.97, "A signed token — decode it", "eyJ.a.b");
    const std::optional<ClipboardSuggestion> suggestion = token.suggestion();
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(*suggestion, (ClipboardSuggestion{Legacy::jwt, Tool::jwt, "eyJ.a.b"}));
    // The tool comes from the detection, not from the kind.
    EXPECT_EQ(Detection(DetectionKind::json, Tool::jsonTable, 0.9, "r", "[]").suggestion()->tool, Tool::jsonTable);
    for (const DetectionKind kind : {DetectionKind::certificate, DetectionKind::curl, DetectionKind::xml,
                                     DetectionKind::jsonString, DetectionKind::svg})
        EXPECT_FALSE(Detection(kind, Tool::json, 0.5, "r", "t").suggestion()) << rawValue(kind);
    int withSuggestion = 0;
    for (const DetectionKind kind : allDetectionKinds())
        if (Detection(kind, Tool::json, 0.5, "r", "t").suggestion()) ++withSuggestion;
    EXPECT_EQ(withSuggestion, 13);
}

TEST(Detection, EqualityComparesAllFiveFields) {
    const Detection base(DetectionKind::color, Tool::color, 0.9, "Hex colour — convert it", "#fff");
    Detection other = base;
    EXPECT_EQ(base, other);
    other.confidence = 0.8;
    EXPECT_NE(base, other);
    EXPECT_EQ(base.id(), other.id());
    other = base;
    other.reason = "Hex colour";
    EXPECT_NE(base, other);
    other = base;
    other.tool = Tool::colorShades;
    EXPECT_NE(base, other);
    // Texts are equal under canonical equivalence.
    const Detection composed(DetectionKind::yaml, Tool::yaml, 0.5, "caf\u00E9", "caf\u00E9");
    const Detection decomposed(DetectionKind::yaml, Tool::yaml, 0.5, "cafe\u0301", "cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    const Detection notANumber(DetectionKind::yaml, Tool::yaml, std::numeric_limits<double>::quiet_NaN(), "r", "t");
    EXPECT_NE(notANumber, notANumber);
}

}  // namespace
}  // namespace tinkerdesk
