/*
 * Turns the DER bytes of one X.509 certificate into a CertificateInfo by walking nested elements
 * in a fixed order. Elements are used as absolute offsets into one buffer, so the same byte view
 * travels with them through every helper. decode opens the outer SEQUENCE, takes the fields of its
 * first child by position, and hands names, times, the public key and the extensions to helpers.
 * An element that cannot be read ends the walk with an error through the two macros, while many
 * readable but unexpected shapes are skipped or leave a field unset. Display names from oidNames
 * also steer later choices, so its texts are more than labels.
 */
#include "TinkerdeskKit/Certificates/CertificateDecoder.h"

#include <bit>

#include "TinkerdeskKit/Certificates/CertificateExtensions.h"
#include "TinkerdeskKit/Certificates/CertificateTime.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::CertificateTool {

namespace {

Unexpected<CertificateError> failure(const char* message) { return Unexpected(CertificateError{message}); }

// Propagates a reader failure from an Expected expression.
#define CERT_TRY(name, expression)                                         \
    auto name##Result = (expression);                                      \
    if (!name##Result) return Unexpected(std::move(name##Result).error()); \
    auto& name = *name##Result

// Keeps its result inside the if, so it can be repeated in one scope; CERT_TRY instead adds two
// names to the surrounding scope and cannot serve as the sole statement of an unbraced if.
#define CERT_CHECK(expression)                                     \
    if (auto checked = (expression); !checked) return Unexpected(std::move(checked).error())

// The offsets in the returned elements refer to the whole buffer, not to the parent's content, so
// pass the same `bytes` at every level.
Expected<std::vector<Element>, CertificateError> children(const Element& element, ByteView bytes) {
    return readElements(element.start, element.end, bytes);
}

std::string oidText(const Element& element, ByteView bytes) { return oidString(element.content(bytes)); }

struct PublicKey {
    std::string algorithm;
    std::optional<std::int64_t> bits;
};

// Bit length of an unsigned big-endian number; nothing for zero.
std::optional<std::int64_t> bitLength(ByteView number) {
    std::size_t first = 0;
    while (first < number.size() && number[first] == 0) ++first;
    // Must come before the indexing below: for empty or all-zero input `first` equals the size and
    // there is no leading byte to look at.
    if (first == number.size()) return std::nullopt;
    const auto remaining = static_cast<std::int64_t>(number.size() - first);
    // A modulus stored as 00 followed by 256 bytes, the first of them 0x80 or more, gives 8 * 255
    // + 8 = 2048; with 0x7F as that first byte the result is 2047.
    return 8 * (remaining - 1) + std::bit_width(static_cast<unsigned>(number[first]));
}

// Expects an algorithm identifier followed by the key's BIT STRING. A different number of parts
// yields "Unknown" without failing the certificate, but an unreadable element inside does fail it.
Expected<PublicKey, CertificateError> decodePublicKey(const Element& info, ByteView bytes) {
    CERT_TRY(parts, children(info, bytes));
    if (parts.size() != 2) return PublicKey{"Unknown", std::nullopt};
    CERT_TRY(identifier, children(parts[0], bytes));
    PublicKey key{oidName(identifier.empty() ? std::string() : oidText(identifier[0], bytes)), std::nullopt};
    // These branches compare display names, so changing "EC", "Ed25519" or "RSA" in oidNames
    // silently disables the matching size lookup.
    if (key.algorithm == "EC") {
        // Only a curve given as an OID is named. Other parameters leave plain "EC" with no size,
        // and a curve outside the table shows its dotted OID, also with no size.
        if (identifier.size() >= 2 && identifier[1].tag == DERTag::objectIdentifier) {
            const std::string curve = oidName(oidText(identifier[1], bytes));
            key.algorithm = "EC " + curve;
            if (const auto found = curveBits().find(curve); found != curveBits().end()) key.bits = found->second;
        }
    } else if (key.algorithm == "Ed25519") {
        key.bits = 256;
    } else if (key.algorithm == "RSA" && parts[1].tag == DERTag::bitString) {
        // The BIT STRING holds an RSAPublicKey after its unused-bits octet.
        const Element& bits = parts[1];
        // Needs the unused-bits octet and at least one octet after it, because the read below
        // starts one past the content's start.
        if (bits.length() < 2) return key;
        CERT_TRY(sequence, readElement(bits.start + 1, bits.end, bytes));
        if (sequence.tag != DERTag::sequence) return key;
        CERT_TRY(numbers, children(sequence, bytes));
        // The modulus is the first number of an RSAPublicKey, and its bit length is the key size;
        // the exponent after it is not used.
        if (!numbers.empty()) key.bits = bitLength(numbers[0].content(bytes));
    }
    return key;
}

// The wrapper holds one SEQUENCE whose children are the extensions. An entry of the wrong shape is
// passed over, but an unreadable one, or an error from readExtension, fails the whole decode.
Expected<void, CertificateError> readExtensions(const Element& wrapper, ByteView bytes, CertificateInfo& info) {
    CERT_TRY(outer, children(wrapper, bytes));
    if (outer.empty()) return {};
    CERT_TRY(extensions, children(outer[0], bytes));
    for (const Element& extension : extensions) {
        CERT_TRY(parts, children(extension, bytes));
        // OID, an optional criticality flag that is not shown, then the value.
        if (parts.size() < 2 || parts.front().tag != DERTag::objectIdentifier || parts.back().tag != DERTag::octetString)
            continue;
        const Element& value = parts.back();
        // An empty OCTET STRING has no inner element to read, so it is skipped before readElement
        // could turn it into an error.
        if (value.length() == 0) continue;
        CERT_TRY(inner, readElement(value.start, value.end, bytes));
        CERT_CHECK(readExtension(oidText(parts.front(), bytes), inner, bytes, info));
    }
    return {};
}

// A digest that cannot be computed becomes an empty string here, so decoding carries on.
std::string fingerprint(ByteView der, HashAlgorithm algorithm) {
    const auto digest = HashTool::digest(der, algorithm);
    return digest ? hexString(*digest, ":") : std::string();
}

}  // namespace

// A function-local static is built on first use, with initialization that is thread-safe, and the
// returned reference stays valid until static objects are destroyed. Code elsewhere matches on
// some of these values, such as "CN" and the curve names, so change them together with their
// users.
const std::unordered_map<std::string, std::string>& oidNames() {
    static const std::unordered_map<std::string, std::string> names{
        {"2.5.4.3", "CN"},
        {"2.5.4.6", "C"},
        {"2.5.4.7", "L"},
        {"2.5.4.8", "ST"},
        {"2.5.4.10", "O"},
        {"2.5.4.11", "OU"},
        {"2.5.4.5", "serialNumber"},
        {"2.5.4.9", "street"},
        {"2.5.4.17", "postalCode"},
        {"2.5.4.12", "title"},
        {"2.5.4.42", "GN"},
        {"2.5.4.4", "SN"},
        {"2.5.4.97", "organizationIdentifier"},
        {"2.5.4.15", "businessCategory"},
        {"1.2.840.113549.1.9.1", "emailAddress"},
        {"0.9.2342.19200300.100.1.25", "DC"},
        {"0.9.2342.19200300.100.1.1", "UID"},
        {"1.3.6.1.4.1.311.60.2.1.3", "jurisdictionC"},
        {"1.2.840.113549.1.1.1", "RSA"},
        {"1.2.840.10045.2.1", "EC"},
        {"1.3.101.112", "Ed25519"},
        {"1.3.101.113", "Ed448"},
        {"1.2.840.113549.1.1.5", "SHA-1 with RSA"},
        {"1.2.840.113549.1.1.11", "SHA-256 with RSA"},
        {"1.2.840.113549.1.1.12", "SHA-384 with RSA"},
        {"1.2.840.113549.1.1.13", "SHA-512 with RSA"},
        {"1.2.840.113549.1.1.10", "RSASSA-PSS"},
        {"1.2.840.113549.1.1.4", "MD5 with RSA"},
        {"1.2.840.10045.4.3.2", "ECDSA with SHA-256"},
        {"1.2.840.10045.4.3.3", "ECDSA with SHA-384"},
        {"1.2.840.10045.4.3.4", "ECDSA with SHA-512"},
        {"1.2.840.10045.4.1", "ECDSA with SHA-1"},
        {"1.2.840.10045.3.1.7", "P-256"},
        {"1.3.132.0.34", "P-384"},
        {"1.3.132.0.35", "P-521"},
        {"1.3.132.0.10", "secp256k1"},
        {"1.3.6.1.5.5.7.3.1", "Server authentication"},
        {"1.3.6.1.5.5.7.3.2", "Client authentication"},
        {"1.3.6.1.5.5.7.3.3", "Code signing"},
        {"1.3.6.1.5.5.7.3.4", "Email protection"},
        {"1.3.6.1.5.5.7.3.8", "Time stamping"},
        {"1.3.6.1.5.5.7.3.9", "OCSP signing"},
        {"2.5.29.37.0", "Any"},
    };
    return names;
}

std::string oidName(const std::string& oid) {
    const auto& names = oidNames();
    const auto found = names.find(oid);
    return found == names.end() ? oid : found->second;
}

// Keyed by display name rather than OID: each key must be spelled exactly as in oidNames, or the
// key size goes missing without an error.
const std::unordered_map<std::string, std::int64_t>& curveBits() {
    static const std::unordered_map<std::string, std::int64_t> bits{
        {"P-256", 256}, {"P-384", 384}, {"P-521", 521}, {"secp256k1", 256}};
    return bits;
}

std::string hexString(ByteView bytes, std::string_view separator) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    if (bytes.empty()) return text;
    // Counts one separator per byte, which is one more than is written: three bytes with ":"
    // reserve 9 characters and use 8.
    text.reserve(bytes.size() * (2 + separator.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Writing the separator before every byte but the first leaves none at the end.
        if (i > 0) text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// The caller must pass 0 <= start <= end <= bytes.size(), as the range is cut out of the buffer
// without a check here.
std::string stringValue(std::uint8_t tag, std::int64_t start, std::int64_t end, ByteView bytes) {
    const ByteView content = bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    std::string text;
    switch (tag) {
        case DERTag::teletexString:
            // Latin-1 byte values equal their code points, so 0xE9 is appended as U+00E9 and takes
            // two UTF-8 bytes.
            for (const Byte byte : content) Unicode::appendUTF8(text, byte);
            return text;
        case DERTag::universalString:
            // Adding to `i` rather than subtracting from the unsigned size keeps inputs shorter
            // than four bytes from wrapping around. One to three leftover bytes are ignored.
            for (std::size_t i = 0; i + 4 <= content.size(); i += 4) {
                const char32_t scalar = (char32_t{content[i]} << 24) | (char32_t{content[i + 1]} << 16) |
                                        (char32_t{content[i + 2]} << 8) | char32_t{content[i + 3]};
                if (scalar < 0x110000 && !(scalar >= 0xD800 && scalar <= 0xDFFF)) Unicode::appendUTF8(text, scalar);
            }
            return text;
        case DERTag::bmpString: {
            // Units are gathered before conversion because a character beyond U+FFFF spans two of
            // them: D83D DE00 is the single character U+1F600. An odd last byte is ignored.
            std::u16string units;
            units.reserve(content.size() / 2);
            for (std::size_t i = 0; i + 2 <= content.size(); i += 2)
                units.push_back(static_cast<char16_t>((content[i] << 8) | content[i + 1]));
            return Unicode::fromUTF16(units);
        }
        default:
            return Unicode::validUTF8(textOf(content));
    }
}

// Walks three levels: relative names, the attribute sequences in each, then the OID and value in
// each sequence. The result is flat, so attributes that shared one relative name can no longer be
// told from separate ones.
Expected<std::vector<NameAttribute>, CertificateError> decodeName(std::int64_t start, std::int64_t end,
                                                                  ByteView bytes) {
    std::vector<NameAttribute> attributes;
    CERT_TRY(relativeNames, readElements(start, end, bytes));
    for (const Element& relativeName : relativeNames) {
        CERT_TRY(sequences, children(relativeName, bytes));
        for (const Element& sequence : sequences) {
            CERT_TRY(parts, children(sequence, bytes));
            // A readable attribute without a leading OID and a value is left out; the rest of the
            // name is kept.
            if (parts.size() < 2 || parts[0].tag != DERTag::objectIdentifier) continue;
            attributes.push_back({oidName(oidText(parts[0], bytes)),
                                  stringValue(parts[1].tag, parts[1].start, parts[1].end, bytes)});
        }
    }
    return attributes;
}

Expected<CertificateInfo, CertificateError> decode(ByteView der, std::chrono::system_clock::time_point) {
    CERT_TRY(outer, readElement(0, static_cast<std::int64_t>(der.size()), der));
    if (outer.tag != DERTag::sequence) return failure("Not a DER certificate (expected a SEQUENCE)");
    CERT_TRY(top, children(outer, der));
    // The three expected children are the to-be-signed part, the signature algorithm and the
    // signature itself.
    if (top.size() < 3 || top[0].tag != DERTag::sequence) return failure("Not an X.509 certificate");
    CERT_TRY(tbs, children(top[0], der));
    if (tbs.empty()) return failure("Truncated TBSCertificate");

    CertificateInfo info;
    // The version is optional and wrapped in context tag 0. Without it `info.version` keeps its
    // default of 1.
    if (tbs[0].tag == 0xA0) {
        CERT_TRY(versionParts, children(tbs[0], der));
        // Versions are encoded from zero and only the last content byte is read, so an encoded 2
        // is shown as version 3. Empty content counts as version 1.
        info.version = versionParts.empty() || versionParts[0].length() == 0
                           ? 1
                           : der[static_cast<std::size_t>(versionParts[0].end - 1)] + 1;
        // Dropping the version gives both layouts the same positions: 0 serial, 1 inner algorithm,
        // 2 issuer, 3 validity, 4 subject, 5 public key.
        tbs.erase(tbs.begin());
    }
    // Counted after the erase, so the fixed indexes up to 5 below are in range with or without a
    // version.
    if (tbs.size() < 6) return failure("Truncated TBSCertificate");

    // Removes leading zero bytes, including the one DER adds to keep a number positive: 00 8F 2A
    // is shown as "8F:2A".
    ByteView serial = tbs[0].content(der);
    while (!serial.empty() && serial.front() == 0) serial = serial.subspan(1);
    // A serial of zero is stripped to nothing above; this single byte makes it show as "00" rather
    // than as blank text.
    static constexpr Byte zero[1] = {0};
    info.serialNumber = hexString(serial.empty() ? ByteView(zero) : serial, ":");

    CERT_TRY(signature, children(top[1], der));
    info.signatureAlgorithm = oidName(signature.empty() ? std::string() : oidText(signature[0], der));

    CERT_TRY(issuer, decodeName(tbs[2].start, tbs[2].end, der));
    info.issuer = std::move(issuer);

    CERT_TRY(validity, children(tbs[3], der));
    if (validity.size() != 2) return failure("Bad validity");
    // The tag goes along because certificates use two time types, and the content has to be parsed
    // according to which one it is.
    CERT_TRY(notBefore, decodeTime(validity[0].tag, validity[0].start, validity[0].end, der));
    CERT_TRY(notAfter, decodeTime(validity[1].tag, validity[1].start, validity[1].end, der));
    info.notBefore = notBefore;
    info.notAfter = notAfter;

    CERT_TRY(subject, decodeName(tbs[4].start, tbs[4].end, der));
    info.subject = std::move(subject);

    CERT_TRY(key, decodePublicKey(tbs[5], der));
    info.publicKeyAlgorithm = std::move(key.algorithm);
    info.publicKeyBits = key.bits;

    info.sha1 = fingerprint(der, HashAlgorithm::sha1);
    info.sha256 = fingerprint(der, HashAlgorithm::sha256);
    info.derByteCount = static_cast<std::int64_t>(der.size());

    // Optional fields may follow the public key, so the extensions are found by context tag 3
    // instead of by position. The first match is read and the loop ends.
    for (std::size_t i = 6; i < tbs.size(); ++i) {
        if (tbs[i].tag != 0xA3) continue;
        CERT_CHECK(readExtensions(tbs[i], der, info));
        break;
    }

    // No platform certificate service here gives a one-line summary; the
    // subject's common name is the one line a reader looks for.
    info.systemSummary = info.subjectCommonName();
    return info;
}

}  // namespace tinkerdesk::CertificateTool
