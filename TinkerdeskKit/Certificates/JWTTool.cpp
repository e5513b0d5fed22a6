/*
 * Takes a compact JWT apart without judging its signature, and words the errors that can come of
 * it. Both segments and decode pass the token through preparedToken, so they cut it at the same
 * places. Header and payload then go through decodeSegment (Base64URL, UTF-8, JSON, in that
 * order), while the signature is carried along as text. The first failure ends decoding, header
 * before payload. No state is kept between calls, but the views that segments returns point into
 * the caller's token, which has to outlive them.
 */
#include "TinkerdeskKit/Certificates/JWTTool.h"

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

std::string JWTError::errorDescription() const {
    switch (kind) {
    case Kind::wrongSegmentCount:
        return "A JWT has 3 dot-separated parts; found " + std::to_string(segmentCount) + ".";
    case Kind::invalidBase64: return "The " + segment + " is not valid Base64URL.";
    case Kind::invalidJSON: return "The " + segment + " is not valid JSON: " + message;
    }
    return {};
}

namespace JWTTool {
namespace {

// The token text as both decoding and verification see it: trimmed, and
// without an authorisation scheme pasted along with it. Only a space makes
// "Bearer" a prefix; a tab or line break after it leaves the word in place.
std::string_view preparedToken(std::string_view token) noexcept {
    // The outer trim runs first so that leading blanks can't hide the prefix: "  Bearer  a.b.c"
    // becomes "Bearer  a.b.c", loses 7 characters, and the second trim drops the space that is
    // left.
    std::string_view text = Unicode::trimmed(token);
    if (ASCII::startsWithIgnoringCase(text, "bearer ")) text = ASCII::trimmed(text.substr(7), ASCII::spacesAndTabs);
    return text;
}

Expected<JSONValue, JWTError> decodeSegment(std::string_view segment, const char* name) {
    if (segment.empty()) return Unexpected(JWTError::invalidBase64(name));
    auto bytes = Base64Tool::base64URLDecode(segment);
    if (!bytes) return Unexpected(JWTError::invalidBase64(name));
    const std::string_view text = textOf(*bytes);
    // Bytes that decode but are not UTF-8 are reported as a Base64 error too, so the parser sees
    // valid UTF-8 only. The text is a view into bytes, which must stay alive until parsing is
    // done.
    if (!Unicode::isValidUTF8(text)) return Unexpected(JWTError::invalidBase64(name));
    auto value = JSONTool::parse(text);
    if (!value) return Unexpected(JWTError::invalidJSON(name, value.error().description()));
    return std::move(*value);
}

// A date claim is a JSON number of seconds since 1970, fractions and
// negative values included; a string of digits is not a date.
std::optional<JWTInstant> claimDate(const JSONValue& payload, std::string_view claim) {
    if (!payload.isObject()) return std::nullopt;
    const JSONValue* value = payload.find(claim);
    if (!value || !value->isNumber()) return std::nullopt;
    const std::optional<double> seconds = value->doubleValue();
    if (!seconds) return std::nullopt;
    return jwtInstant(*seconds);
}

}  // namespace

// For "a.b.c" the dots are at 1 and 3, which gives "a", "b" and "c". Parts may be empty: "a.b."
// still has three, the last one an empty signature.
std::optional<std::array<std::string_view, 3>> segments(std::string_view token) {
    const std::string_view text = preparedToken(token);
    const std::size_t first = text.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find('.', first + 1);
    if (second == std::string_view::npos || text.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    return std::array<std::string_view, 3>{text.substr(0, first), text.substr(first + 1, second - first - 1),
                                           text.substr(second + 1)};
}

Expected<DecodedJWT, JWTError> decode(std::string_view token) {
    const auto parts = segments(token);
    if (!parts) {
        const std::string_view text = preparedToken(token);
        // Parts are dots plus one: "a.b" reports 2, and a text with no dot at all reports 1.
        std::int64_t count = 1;
        for (const char c : text) count += c == '.';
        return Unexpected(JWTError::wrongSegmentCount(count));
    }
    auto header = decodeSegment((*parts)[0], "header");
    if (!header) return Unexpected(std::move(header).error());
    auto payload = decodeSegment((*parts)[1], "payload");
    if (!payload) return Unexpected(std::move(payload).error());

    DecodedJWT decoded;
    decoded.header = std::move(*header);
    decoded.payload = std::move(*payload);
    // Still Base64URL text here; verify decodes the segment itself.
    decoded.signature = std::string((*parts)[2]);
    decoded.issuedAt = claimDate(decoded.payload, "iat");
    decoded.notBefore = claimDate(decoded.payload, "nbf");
    decoded.expiresAt = claimDate(decoded.payload, "exp");
    if (decoded.issuedAt) decoded.dates.push_back({"iat", "Issued At", *decoded.issuedAt});
    if (decoded.notBefore) decoded.dates.push_back({"nbf", "Not Before", *decoded.notBefore});
    if (decoded.expiresAt) decoded.dates.push_back({"exp", "Expires", *decoded.expiresAt});
    decoded.headerJSON = JSONTool::serialize(decoded.header, true, JSONIndent::twoSpaces, false);
    decoded.payloadJSON = JSONTool::serialize(decoded.payload, true, JSONIndent::twoSpaces, false);
    // The header may be any JSON value, an array for instance. The algorithm then stays unset, as
    // it does for an "alg" that is not a string.
    if (decoded.header.isObject()) {
        if (const JSONValue* alg = decoded.header.find("alg"))
            if (const auto text = alg->stringValue()) decoded.algorithm = std::string(*text);
    }
    return decoded;
}

}  // namespace JWTTool
}  // namespace tinkerdesk
