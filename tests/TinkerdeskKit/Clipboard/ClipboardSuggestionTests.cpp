#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

using Kind = ClipboardSuggestion::Kind;

TEST(ClipboardSuggestionKind, RawValuesAndPhrases) {
    const struct {
        Kind kind;
        std::string_view rawValue;
        std::string_view phrase;
    } rows[] = {
        {Kind::jwt, "jwt", "a JWT"},
        {Kind::json, "json", "JSON"},
        {Kind::unixTimestamp, "unixTimestamp", "a Unix timestamp"},
        {Kind::dateString, "dateString", "a date"},
        {Kind::url, "url", "a URL with a query string"},
        {Kind::percentEncoded, "percentEncoded", "URL-encoded text"},
        {Kind::base64, "base64", "Base64"},
        {Kind::hexNumber, "hexNumber", "a hex number"},
        {Kind::binaryNumber, "binaryNumber", "a binary number"},
        {Kind::color, "color", "a color"},
        {Kind::cron, "cron", "a cron expression"},
        {Kind::htmlEntities, "htmlEntities", "HTML-escaped text"},
        {Kind::yaml, "yaml", "YAML"},
    };
    const std::span<const Kind> kinds = allClipboardSuggestionKinds();
    ASSERT_EQ(kinds.size(), std::size(rows));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(rows[i].rawValue);
        EXPECT_EQ(kinds[i], rows[i].kind);
        EXPECT_EQ(rawValue(rows[i].kind), rows[i].rawValue);
        EXPECT_EQ(clipboardSuggestionKindFromRawValue(rows[i].rawValue), rows[i].kind);
        EXPECT_EQ(phrase(rows[i].kind), rows[i].phrase);
    }
    for (const std::string_view text : {"JWT", "", "hex", "a JWT"})
        EXPECT_EQ(clipboardSuggestionKindFromRawValue(text), std::nullopt) << text;
}

TEST(ClipboardSuggestion, EqualWhenKindToolAndTextAre) {
    const ClipboardSuggestion base{Kind::url, Tool::url, "https://example.com/?q=1"};
    EXPECT_EQ(base, (ClipboardSuggestion{Kind::url, Tool::url, "https://example.com/?q=1"}));
    EXPECT_NE(base, (ClipboardSuggestion{Kind::percentEncoded, Tool::url, "https://example.com/?q=1"}));
    EXPECT_NE(base, (ClipboardSuggestion{Kind::url, Tool::web, "https://example.com/?q=1"}));
    EXPECT_NE(base, (ClipboardSuggestion{Kind::url, Tool::url, "https://example.com/?q=2"}));
    EXPECT_EQ((ClipboardSuggestion{Kind::yaml, Tool::yaml, "caf\u00E9: 1"}),
              (ClipboardSuggestion{Kind::yaml, Tool::yaml, "cafe\u0301: 1"}));
}

}  // namespace
}  // namespace tinkerdesk
