#include "TinkerdeskKit/Support/MessageQuote.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"

namespace tinkerdesk::MessageQuote {

namespace {

constexpr std::string_view ellipsis = "\u2026";

// The published prefixes of credentials (GitHub, AWS, Slack, Stripe, Google,
// the generic "sk-" keys, a JWT's encoded header). A message that quotes one
// shows the prefix and a few characters: enough to recognise what was pasted,
// never the secret, whatever its length.
constexpr std::array<std::string_view, 18> credentialPrefixes = {
    "ghp_",  "gho_",  "ghu_",  "ghs_",  "ghr_", "github_pat_", "AKIA",     "ASIA",     "xoxa-",
    "xoxb-", "xoxp-", "xoxr-", "xoxs-", "AIza", "sk-",         "sk_live_", "rk_live_", "eyJ",
};
constexpr std::size_t credentialCharactersShown = 4;

bool isWordByte(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

constexpr bool isControl(char32_t scalar) noexcept { return scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F); }

// Format characters (Cf) are invisible: the bidi embeddings, overrides and
// isolates would reorder the rest of the line around a quoted name, and the
// zero-width ones would hide what was really typed.
bool isShownAsEscape(char32_t scalar) noexcept {
    return isControl(scalar) || (scalar >= 0xAD && Unicode::isFormat(scalar));
}

// How many characters the scalar adds to what a reader sees: an escape its
// six to eight, a mark or other extender that joins the character before it
// none, anything else one.
std::size_t shownWidth(char32_t scalar) noexcept {
    if (isShownAsEscape(scalar)) return scalar > 0xFFFF ? (scalar > 0xFFFFF ? 8 : 7) : 6;
    return Unicode::isGraphemeExtend(scalar) ? 0 : 1;
}

void appendScalar(std::string& out, char32_t scalar) {
    if (isShownAsEscape(scalar)) {
        char escape[12];
        std::snprintf(escape, sizeof escape, "U+%04X", static_cast<unsigned>(scalar));
        out += escape;
    } else {
        Unicode::appendUTF8(out, scalar);
    }
}

// How many scalars of text a message may quote: mostCharacters, or fewer
// when a credential starts among them.
std::size_t quotableCharacters(std::string_view text) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < mostCharacters && at < text.size();) {
        if (at == 0 || !isWordByte(text[at - 1])) {
            for (const std::string_view prefix : credentialPrefixes) {
                if (text.substr(at).starts_with(prefix)) {
                    return std::min(mostCharacters, count + prefix.size() + credentialCharactersShown);
                }
            }
        }
        const Unicode::DecodedScalar decoded = Unicode::decodeScalar(text, at);
        if (decoded.malformed || shownWidth(decoded.scalar) > 0) ++count;
        at += std::max<std::size_t>(decoded.length, 1);
    }
    return mostCharacters;
}

}  // namespace

std::string excerpt(std::string_view text) {
    // Cut by what is shown: an escape counts as the characters it writes, so
    // twenty thousand emoji joined by U+200D show no more than any other text.
    const std::size_t most = quotableCharacters(text);
    std::string out;
    std::size_t shown = 0;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size();) {
        const Unicode::DecodedScalar decoded = Unicode::decodeScalar(text, at);
        const char32_t scalar = decoded.malformed ? Unicode::replacementCharacter : decoded.scalar;
        const std::size_t width = shownWidth(scalar);
        if ((width > 0 && count == most) || shown + width > mostCharacters) {
            out += ellipsis;
            break;
        }
        appendScalar(out, scalar);
        shown += width;
        if (width > 0) ++count;
        at += decoded.length;
    }
    return out;
}

std::string excerpt(std::u16string_view text) {
    // One shown scalar past the most shown is enough for excerpt to know it
    // cuts; the marks that join a character add none.
    std::string head;
    std::size_t at = 0;
    for (std::size_t count = 0; count <= mostCharacters && at < text.size();) {
        const char16_t unit = text[at];
        char32_t scalar = unit;
        std::size_t length = 1;
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            scalar = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            length = 2;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            scalar = Unicode::replacementCharacter;
        }
        Unicode::appendUTF8(head, scalar);
        at += length;
        if (shownWidth(scalar) > 0) ++count;
    }
    return excerpt(head);
}

std::string escapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const Unicode::DecodedScalar decoded = Unicode::decodeScalar(text, at);
        appendScalar(out, decoded.malformed ? Unicode::replacementCharacter : decoded.scalar);
        at += decoded.length;
    }
    return out;
}

}  // namespace tinkerdesk::MessageQuote
