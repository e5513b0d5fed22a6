#include "TinkerdeskKit/Security/TOTP.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

// The spelling used for algorithm= in links. parseLink compares against the same three names, so a
// new algorithm has to be added there, here and in hashOf.
std::string_view linkName(TOTPAlgorithm algorithm) noexcept {
    switch (algorithm) {
    case TOTPAlgorithm::sha1: return "SHA1";
    case TOTPAlgorithm::sha256: return "SHA256";
    case TOTPAlgorithm::sha512: return "SHA512";
    }
    return "SHA1";
}

namespace {

Unexpected<TOTPError> fail(std::string message) { return Unexpected(TOTPError{std::move(message)}); }

const char* const malformed = "That otpauth:// link is malformed.";

HashAlgorithm hashOf(TOTPAlgorithm algorithm) {
    switch (algorithm) {
    case TOTPAlgorithm::sha1: return HashAlgorithm::sha1;
    case TOTPAlgorithm::sha256: return HashAlgorithm::sha256;
    case TOTPAlgorithm::sha512: return HashAlgorithm::sha512;
    }
    return HashAlgorithm::sha1;
}

// Drops whitespace and hyphens, so a secret typed in groups works: "ABCD EFGH-IJKL" becomes
// "ABCDEFGHIJKL". Malformed UTF-8 is not dropped but passed on to the Base32 decoder with the
// rest.
Expected<Bytes, TOTPError> decodeSecret(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto d = Unicode::decodeScalar(text, i);
        const std::size_t length = d.length ? d.length : 1;
        const bool dropped = !d.malformed && (d.scalar == U'-' || Unicode::isWhitespace(d.scalar));
        if (!dropped) compact.append(text.substr(i, length));
        i += length;
    }
    if (compact.empty()) return fail("The secret is empty.");
    auto bytes = BaseNCodec::decode(compact, BaseNEncoding::base32);
    if (!bytes) return fail("The secret is not valid Base32: " + bytes.error().message);
    // Text that decodes to no bytes is refused as well, so a config from parse or parseURI always
    // has a secret of at least one byte.
    if (bytes->empty()) return fail("The secret is empty.");
    return std::move(*bytes);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes %XX escapes and gives nothing for a cut-off or non-hex escape. A "+" stays a plus and
// does not become a space.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both hex digits must be present: "%4" fails here, while "%41" passes and becomes "A".
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    // Checked only on the finished text, because one character can be spread over several escapes,
    // as "é" is in "%C3%A9".
    if (!Unicode::isValidUTF8(out)) return std::nullopt;
    return out;
}

template <class Int>
std::optional<Int> integer(std::string_view text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "6x", an empty text and a value too large for Int all
    // give nothing. The sign test also refuses "-0", which from_chars would accept for a signed
    // type. Empty text already fails on ec, so front() is not reached for it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-')
        return std::nullopt;
    return value;
}

// Expects text that startsWithLink has accepted, since the prefix is cut off by length alone.
// Settings the link does not mention keep the defaults of TOTPConfig.
Expected<TOTPConfig, TOTPError> parseLink(std::string_view link) {
    for (const char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return fail(malformed);
    std::string_view rest = link.substr(std::string_view("otpauth://").size());
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const std::size_t hostEnd = rest.find_first_of("/?");
    std::string host(rest.substr(0, hostEnd));
    for (char& c : host) c = ASCII::lower(c);
    TOTPConfig config;
    if (host == "totp") config.kind = TOTPConfig::Kind::totp;
    else if (host == "hotp") config.kind = TOTPConfig::Kind::hotp;
    else return fail("The link type must be totp or hotp (otpauth://totp/…).");
    rest = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);

    const std::size_t question = rest.find('?');
    std::string_view path = rest.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    if (path.starts_with('/')) path.remove_prefix(1);
    // Decoded before the colon is looked for, so "ACME%3Ame" splits into issuer and account just
    // as "ACME:me" does.
    const auto label = percentDecoded(path);
    if (!label) return fail(malformed);
    if (const std::size_t colon = label->find(':'); colon != std::string::npos) {
        config.issuer = std::string(ASCII::trimmed(std::string_view(*label).substr(0, colon), ASCII::spaces));
        config.account = std::string(ASCII::trimmed(std::string_view(*label).substr(colon + 1), ASCII::spaces));
    } else {
        config.account = *label;
    }

    std::optional<std::string> secret, issuer, algorithm, digits, period, counter;
    // Names are compared without case and the last of a repeated name wins. Unknown names are
    // ignored, though a bad escape in one still fails the link. An item without "=" counts as
    // having an empty value, so a bare "secret" ends in the empty-secret error.
    for (std::size_t start = 0; start <= query.size() && !query.empty();) {
        const std::size_t amp = query.find('&', start);
        const std::string_view item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        if (!item.empty()) {
            const std::size_t eq = item.find('=');
            const auto name = percentDecoded(item.substr(0, eq));
            const auto value = percentDecoded(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1));
            if (!name || !value) return fail(malformed);
            std::string lowered = *name;
            for (char& c : lowered) c = ASCII::lower(c);
            if (lowered == "secret") secret = *value;
            else if (lowered == "issuer") issuer = *value;
            else if (lowered == "algorithm") algorithm = *value;
            else if (lowered == "digits") digits = *value;
            else if (lowered == "period") period = *value;
            else if (lowered == "counter") counter = *value;
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }

    if (!secret) return fail("The link has no secret= parameter.");
    auto bytes = decodeSecret(*secret);
    if (!bytes) return Unexpected(std::move(bytes).error());
    config.secret = std::move(*bytes);
    // The issuer= parameter takes precedence over the one in the label; an empty parameter leaves
    // the label's in place.
    if (issuer && !issuer->empty()) config.issuer = *issuer;
    if (algorithm) {
        std::string name;
        // Hyphens are removed and letters raised, so "sha-256" is read as "SHA256".
        for (const char c : *algorithm)
            if (c != '-') name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
        if (name == "SHA1") config.algorithm = TOTPAlgorithm::sha1;
        else if (name == "SHA256") config.algorithm = TOTPAlgorithm::sha256;
        else if (name == "SHA512") config.algorithm = TOTPAlgorithm::sha512;
        else return fail("Unsupported algorithm “" + *algorithm + "” (use SHA1, SHA256 or SHA512).");
    }
    if (digits) {
        const auto value = integer<int>(*digits);
        if (!value || *value < 6 || *value > 8) return fail("digits must be 6, 7 or 8.");
        config.digits = *value;
    }
    // Checked and stored for hotp links too, although only totp uses a period.
    if (period) {
        const auto value = integer<int>(*period);
        if (!value || *value < 1 || *value > 3600) return fail("period must be 1–3600 seconds.");
        config.period = *value;
    }
    if (config.kind == TOTPConfig::Kind::hotp) {
        // A missing counter and a non-numeric one give the same error. In a totp link the counter=
        // value is not looked at.
        const auto value = counter ? integer<std::uint64_t>(*counter) : std::nullopt;
        if (!value) return fail("An hotp link needs a numeric counter= parameter.");
        config.counter = *value;
    }
    return config;
}

bool startsWithLink(std::string_view text) { return ASCII::startsWithIgnoringCase(text, "otpauth://"); }

// The URL path characters without ":/?#&=+", so that a label or issuer
// survives every reader of the link.
std::string percentEncoded(std::string_view text) {
    constexpr std::string_view kept = "!$'()*,-.;@_~";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, so a character outside ASCII becomes one escape per UTF-8 byte, and a
    // space becomes "%20".
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            kept.find(ch) != std::string_view::npos) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::uint64_t wholeSeconds(double seconds) {
    // Written as a negated comparison because every comparison with NaN is false; seconds <= 0
    // would let NaN through to the cast.
    if (!(seconds > 0)) return 0;  // negative and NaN
    // The largest double below 2^64, which is 2^64 - 2048. Casting a double of 2^64 or more to the
    // integer type would be undefined behaviour.
    if (seconds >= 18446744073709549568.0) return UINT64_MAX;
    return static_cast<std::uint64_t>(std::floor(seconds));
}

}  // namespace

namespace TOTP {

Expected<TOTPConfig, TOTPError> parse(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return fail("Enter a Base32 secret or an otpauth:// link.");
    // The order of the tests matters: an otpauth link also contains "://", and a link of another
    // scheme should get its own message instead of a Base32 error.
    if (startsWithLink(trimmed)) return parseLink(trimmed);
    if (trimmed.find("://") != std::string_view::npos) return fail("Only otpauth:// links are supported.");
    auto secret = decodeSecret(trimmed);
    if (!secret) return Unexpected(std::move(secret).error());
    TOTPConfig config;
    config.secret = std::move(*secret);
    return config;
}

Expected<TOTPConfig, TOTPError> parseURI(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (!startsWithLink(trimmed)) return fail("Only otpauth:// links are supported.");
    return parseLink(trimmed);
}

std::string uri(const TOTPConfig& config) {
    std::string link = "otpauth://";
    link += config.kind == TOTPConfig::Kind::totp ? "totp" : "hotp";
    link += '/';
    // The issuer goes into both the label and the issuer= parameter; parseLink reads either and
    // prefers the parameter.
    if (!config.issuer.empty()) link += percentEncoded(config.issuer) + ":";
    link += percentEncoded(config.account);
    link += "?secret=" + BaseNCodec::base32Encode(config.secret, Base32Alphabet::rfc4648, false);
    if (!config.issuer.empty()) link += "&issuer=" + percentEncoded(config.issuer);
    // SHA1, 6 digits and 30 seconds are left out of the link. It reads back the same only while
    // those are the defaults in TOTPConfig, so a change of default there needs a change here.
    if (config.algorithm != TOTPAlgorithm::sha1) link += "&algorithm=" + std::string(linkName(config.algorithm));
    if (config.digits != 6) link += "&digits=" + std::to_string(config.digits);
    // Written even when zero, because parseLink refuses an hotp link without a counter.
    if (config.kind == TOTPConfig::Kind::hotp) link += "&counter=" + std::to_string(config.counter);
    else if (config.period != 30) link += "&period=" + std::to_string(config.period);
    return link;
}

std::string hotp(ByteView secret, std::uint64_t counter, int digits, TOTPAlgorithm algorithm) {
    Byte message[8];
    // The counter enters the HMAC as eight bytes, highest first, whatever the byte order of the
    // machine.
    for (int i = 7; i >= 0; --i) {
        message[i] = static_cast<Byte>(counter);
        counter >>= 8;
    }
    const Bytes mac = HashTool::hmac(secret, message, hashOf(algorithm)).value();
    // The low four bits of the last byte choose where four bytes are read. The offset is at most
    // 15, so the last index is at most 18, within even the 20 bytes of SHA-1. Masking the first
    // byte with 0x7F leaves a 31-bit number.
    const std::size_t offset = mac.back() & 0x0F;
    const std::uint32_t binary = (static_cast<std::uint32_t>(mac[offset] & 0x7F) << 24) |
                                 (static_cast<std::uint32_t>(mac[offset + 1]) << 16) |
                                 (static_cast<std::uint32_t>(mac[offset + 2]) << 8) | mac[offset + 3];
    if (digits <= 0) return {};
    std::uint64_t modulus = 1;
    // Stops once the modulus exceeds the number, so a large digits value cannot overflow it; it
    // gets no further than 10^10. With 6 digits, 1284755224 % 1000000 gives 755224.
    for (int i = 0; i < digits && modulus <= binary; ++i) modulus *= 10;
    std::string code = std::to_string(binary % modulus);
    // Leading zeros belong to the code: a remainder of 42 becomes "000042" with 6 digits.
    if (code.size() < static_cast<std::size_t>(digits)) code.insert(0, static_cast<std::size_t>(digits) - code.size(), '0');
    return code;
}

std::uint64_t counter(double secondsSince1970, int period) {
    // With a period of 30, second 59 is in step 1 and second 60 begins step 2. A period below 1
    // counts as 1, which avoids a division by zero.
    return wholeSeconds(secondsSince1970) / static_cast<std::uint64_t>(period < 1 ? 1 : period);
}

int secondsRemaining(double secondsSince1970, int period) {
    const int p = period < 1 ? 1 : period;
    // Runs from the full period down to 1 and is never 0: with a period of 30, second 59 gives 1
    // and second 60 gives 30. It rounds time as counter does, so both change over at the same
    // second.
    return p - static_cast<int>(wholeSeconds(secondsSince1970) % static_cast<std::uint64_t>(p));
}

std::string grouped(std::string_view code) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < code.size();) {
        starts.push_back(i);
        const auto d = Unicode::decodeScalar(code, i);
        i += d.length ? d.length : 1;
    }
    // Codes of fewer than six characters stay whole. With an odd count the second half is longer:
    // "1234567" becomes "123 4567".
    if (starts.size() < 6) return std::string(code);
    // Taken from the list of character starts, so the space cannot fall inside a multi-byte
    // character.
    const std::size_t half = starts[starts.size() / 2];
    return std::string(code.substr(0, half)) + " " + std::string(code.substr(half));
}

Bytes randomSecret(std::size_t bytes) {
    SystemRandomGenerator generator;
    Bytes out;
    out.reserve(bytes);
    while (out.size() < bytes) {
        std::uint64_t value = generator.next();
        // Each 64-bit draw supplies up to eight bytes, lowest first. A length of 20 takes three
        // draws and uses half of the last.
        for (int k = 0; k < 8 && out.size() < bytes; ++k) {
            out.push_back(static_cast<Byte>(value));
            value >>= 8;
        }
    }
    return out;
}

}  // namespace TOTP

}  // namespace tinkerdesk
