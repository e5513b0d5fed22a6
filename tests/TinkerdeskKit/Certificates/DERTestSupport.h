#pragma once
// Small DER writers for building certificates field by field in tests, and
// the certificate fixtures made by tests/fixtures/certificates/make-fixtures.sh.

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::dertest {

inline Bytes tlv(Byte tag, const Bytes& content) {
    Bytes out{tag};
    const std::size_t n = content.size();
    if (n < 0x80) {
        out.push_back(static_cast<Byte>(n));
    } else if (n <= 0xFF) {
        out.insert(out.end(), {0x81, static_cast<Byte>(n)});
    } else if (n <= 0xFFFF) {
        out.insert(out.end(), {0x82, static_cast<Byte>(n >> 8), static_cast<Byte>(n)});
    } else {
        out.insert(out.end(), {0x83, static_cast<Byte>(n >> 16), static_cast<Byte>(n >> 8), static_cast<Byte>(n)});
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline Bytes seq(std::initializer_list<Bytes> parts) { return tlv(0x30, concat(parts)); }
inline Bytes set(std::initializer_list<Bytes> parts) { return tlv(0x31, concat(parts)); }
inline Bytes text(Byte tag, std::string_view value) { return tlv(tag, toBytes(value)); }

// OID content from dotted text with small arcs (each below 2^28).
inline Bytes oid(std::string_view dotted) {
    std::vector<unsigned long> arcs;
    std::size_t pos = 0;
    while (pos <= dotted.size()) {
        const std::size_t dot = dotted.find('.', pos);
        arcs.push_back(std::stoul(std::string(dotted.substr(pos, dot == std::string_view::npos ? dotted.npos : dot - pos))));
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    Bytes content;
    const auto put = [&](unsigned long value) {
        Bytes groups{static_cast<Byte>(value & 0x7F)};
        while (value >>= 7) groups.insert(groups.begin(), static_cast<Byte>(0x80 | (value & 0x7F)));
        content.insert(content.end(), groups.begin(), groups.end());
    };
    put(arcs[0] * 40 + arcs[1]);
    for (std::size_t i = 2; i < arcs.size(); ++i) put(arcs[i]);
    return tlv(0x06, content);
}

// One attribute per relative distinguished name, PrintableString values.
inline Bytes name(std::initializer_list<std::pair<std::string_view, std::string_view>> attributes) {
    Bytes content;
    for (const auto& [type, value] : attributes) {
        const Bytes rdn = set({seq({oid(type), text(0x13, value)})});
        content.insert(content.end(), rdn.begin(), rdn.end());
    }
    return tlv(0x30, content);
}

// The parts of a certificate a test may replace; the defaults make a
// version 3 certificate with an RSA key of 2048 bits and no extensions.
struct CertificateParts {
    Bytes version = tlv(0xA0, tlv(0x02, {0x02}));
    Bytes serial = tlv(0x02, {0x01, 0x02});
    Bytes innerSignature = seq({oid("1.2.840.113549.1.1.11"), tlv(0x05, {})});
    Bytes issuer = name({{"2.5.4.6", "NL"}, {"2.5.4.10", "Test"}, {"2.5.4.3", "Test Root"}});
    Bytes validity = seq({text(0x17, "250101000000Z"), text(0x17, "260101000000Z")});
    Bytes subject = name({{"2.5.4.6", "NL"}, {"2.5.4.10", "Test"}, {"2.5.4.3", "Test Root"}});
    Bytes publicKey = rsaKey(2048, true);
    Bytes extensions;  // the whole [3] element, or nothing
    Bytes signatureAlgorithm = seq({oid("1.2.840.113549.1.1.11"), tlv(0x05, {})});
    Bytes signature = tlv(0x03, {0x00, 0xAB, 0xCD});

    static Bytes rsaKey(int bits, bool leadingZero) {
        Bytes modulus(static_cast<std::size_t>(bits / 8), 0x5A);
        modulus[0] = 0xC3;
        if (leadingZero) modulus.insert(modulus.begin(), 0x00);
        const Bytes rsaPublicKey = seq({tlv(0x02, modulus), tlv(0x02, {0x01, 0x00, 0x01})});
        Bytes bitString{0x00};
        bitString.insert(bitString.end(), rsaPublicKey.begin(), rsaPublicKey.end());
        return seq({seq({oid("1.2.840.113549.1.1.1"), tlv(0x05, {})}), tlv(0x03, bitString)});
    }
    static Bytes ecKey(std::string_view curve) {
        return seq({seq({oid("1.2.840.10045.2.1"), oid(curve)}), tlv(0x03, {0x00, 0x04, 0x01, 0x02})});
    }

    Bytes tbs() const {
        return seq({version, serial, innerSignature, issuer, validity, subject, publicKey, extensions});
    }
    Bytes der() const { return seq({tbs(), signatureAlgorithm, signature}); }
};

// The [3] wrapper around Extension sequences.
inline Bytes extensions(std::initializer_list<Bytes> list) { return tlv(0xA3, seq(list)); }
inline Bytes extension(std::string_view extensionOID, const Bytes& value, bool critical = false) {
    if (critical) return seq({oid(extensionOID), tlv(0x01, {0xFF}), tlv(0x04, value)});
    return seq({oid(extensionOID), tlv(0x04, value)});
}

inline std::string fixture(std::string_view name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/certificates/" + std::string(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace tinkerdesk::dertest
