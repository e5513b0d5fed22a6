#include "TinkerdeskKit/Detection/ClipboardDetector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tinkerdesk {
namespace {

using Kind = ClipboardSuggestion::Kind;

// 2026-01-01 00:00:00 UTC.
const ClipboardDetector::Instant now{std::chrono::seconds(1'767'225'600)};

const std::string jwt =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";

std::optional<Kind> kindOf(std::string_view text) {
    auto suggestion = ClipboardDetector::detect(text, now);
    if (!suggestion) return std::nullopt;
    return suggestion->kind;
}

TEST(ClipboardDetector, FirstAcceptingTestWins) {
    // Base64 of a 180-character sentence, wrapped at 76 with CR LF.
    const std::string wrapped =
        "VGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcyBvdmVyIHRoZSBsYXp5IGRvZy4gVGhlIHF1aWNrIGJy\r\n"
        "b3duIGZveCBqdW1wcyBvdmVyIHRoZSBsYXp5IGRvZy4gVGhlIHF1aWNrIGJyb3duIGZveCBqdW1w\r\n"
        "cyBvdmVyIHRoZSBsYXp5IGRvZy4gVGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcyBvdmVyIHRoZSBs\r\n"
        "YXp5IGRvZy4g";
    const struct {
        std::string text;
        std::optional<Kind> kind;
    } rows[] = {
        {jwt, Kind::jwt},
        {"Bearer " + jwt, Kind::jwt},
        {"bEaReR \t" + jwt, Kind::jwt},
        // A header of {"x":1}: decodes, but neither "alg" nor "typ".
        {"eyJ4IjoxfQ.eyJzdWIiOiIxIn0.c2ln", std::nullopt},
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln", Kind::jwt},
        {"eyJhbGciOi.eyJzdWIiOiIxIn0.c2ln", std::nullopt},  // the header part with 10 characters, undecodable
        {R"({"a": [1, 2]})", Kind::json},
        {"{'a': 1}", std::nullopt},
        {"[1, 2,]", std::nullopt},
        {"#ff8800", Kind::color},
        {"*/15 * * * *", Kind::cron},
        {"1700000000", Kind::unixTimestamp},
        {"1700000000000", Kind::unixTimestamp},
        {"123456789", std::nullopt},
        {"3500000000", std::nullopt},  // 2080: more than 50 years after now
        {"0x", std::nullopt},
        {"0XDEAD_beef", Kind::hexNumber},
        {"0xg1", std::nullopt},
        {"0b1010_0101", Kind::binaryNumber},
        {"https://example.com/a?b=c", Kind::url},
        {"https://example.com/a?b", std::nullopt},
        {"https://example.com/a b?c=d", std::nullopt},
        {"https://example.com/a\u3000b?c=d", std::nullopt},  // white space beyond ASCII
        {"caf%C3%A9\u00A0au", std::nullopt},
        {"50%", std::nullopt},
        {"caf%C3%A9", Kind::percentEncoded},
        {"100%-off%20now", std::nullopt},  // an escape, but a bare "%" does not decode
        {"%41", Kind::percentEncoded},
        {"abc%2", std::nullopt},  // too near the end for two digits
        {"2024-03-01T12:00:00Z", Kind::dateString},
        {"SGVsbG8sIHdvcmxkIQ==", Kind::base64},
        {"SGVsbG8sIHdv\r\ncmxkIQ==", Kind::base64},
        {"0123456789ab", std::nullopt},  // hexadecimal digits only
        // Longer than one 64-byte block: CR LF breaks, a character outside the
        // alphabet or the only non-letters in a later block decide.
        {wrapped, Kind::base64},
        {wrapped.substr(0, 150) + " " + wrapped.substr(150), std::nullopt},
        {wrapped + "\x01", std::nullopt},
        // Letters only, then the same with "IQ==" at the end.
        {"YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh", std::nullopt},
        {"YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhIQ==", Kind::base64},
        {"abcdefghijkl", std::nullopt},  // letters only
        {"AAECAwQFBgcICQoL", std::nullopt},  // control bytes
        {"&lt;b&gt;", Kind::htmlEntities},
        {"&amp;", std::nullopt},
        {"name: a\nkind: b", std::nullopt},
        {"name: a\nkind: b\nsize: c", Kind::yaml},
        {"---\nname: a\nkind: b", Kind::yaml},
        {"- a: 1\n- b: 2", Kind::yaml},
        {"- a\n- b", std::nullopt},
        {"full name: a\nkind: b\nsize: c", std::nullopt},
        {"{'a': 1,\n 'b': 2, 'c': 3}", Kind::yaml},
        // Members made by flow mappings alone, without any ":".
        {"- {a, b}\n- {c}", Kind::yaml},
        {"[{a},\n {b}]", Kind::yaml},
        {"{a, b,\n c}", Kind::yaml},
        // Lists, sequences and explicit keys without a member are refused.
        {"- a\n- [b, c]", std::nullopt},
        {"[a,\n b]", std::nullopt},
        {"? a\n? b", std::nullopt},
        {"-----BEGIN X-----\nQUJD\n-----END X-----", std::nullopt},
        {" \t\r\n ", std::nullopt},
        {"hello there", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(kindOf(row.text), row.kind) << row.text;
}

TEST(ClipboardDetector, TrimmedTextToolAndSizeGate) {
    auto suggestion = ClipboardDetector::detect("  Bearer " + jwt + "\n", now);
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->text, "Bearer " + jwt);
    EXPECT_EQ(suggestion->tool, Tool::jwt);

    auto date = ClipboardDetector::detect("2024-03-01", now);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->tool, Tool::timestamp);

    std::string exact = "[" + std::string(1'000'000 - 3, ' ') + "1]";
    EXPECT_EQ(kindOf(exact), Kind::json);
    EXPECT_EQ(kindOf(exact + " "), std::nullopt);
}

TEST(ClipboardSuggestion, DescriptionAndMessage) {
    ClipboardSuggestion url{Kind::url, Tool::url, "https://x?y=1"};
    EXPECT_EQ(url.description(), "a URL with a query string");
    EXPECT_EQ(url.message(), "Clipboard looks like a URL with a query string — open URL Encoder");
    ClipboardSuggestion yaml{Kind::yaml, Tool::yaml, "a: 1"};
    EXPECT_EQ(yaml.message(), "Clipboard looks like YAML — open YAML ↔ JSON");
}

}  // namespace
}  // namespace tinkerdesk
