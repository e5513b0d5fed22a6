/*
 * Answers what a parsed key can do and how to name it, mostly by switching on its kind.
 * incompatibility builds its refusals from summary, which in turn asks rsaModulusBits for the size
 * of an RSA key by walking the stored DER. An RSA structure that cannot be read therefore only
 * shortens the text; it does not make the key unfit for an RSA algorithm.
 */
#include "TinkerdeskKit/Certificates/JWTKey.h"

#include <bit>

#include "TinkerdeskKit/Certificates/DERReader.h"

namespace tinkerdesk {

bool JWTKey::isPrivate() const noexcept {
    // The switch names each kind and has no default, so a compiler that warns about unhandled
    // enumerators points here when a kind is added.
    switch (kind_) {
    case Kind::rsaPrivate:
    case Kind::ecPrivate:
    case Kind::ed25519Private:
    case Kind::symmetric: return true;
    case Kind::rsaPublic:
    case Kind::ecPublic:
    case Kind::ed25519Public: return false;
    }
    return false;
}

std::optional<std::size_t> JWTKey::rsaModulusBits() const {
    if (kind_ != Kind::rsaPublic && kind_ != Kind::rsaPrivate) return std::nullopt;
    const ByteView der = bytes_;
    const auto top = CertificateTool::readElement(0, static_cast<std::int64_t>(der.size()), der);
    if (!top) return std::nullopt;
    const auto parts = CertificateTool::readElements(top->start, top->end, der);
    // The modulus comes first in a public key, after the version in a private one.
    const std::size_t index = kind_ == Kind::rsaPublic ? 0 : 1;
    if (!parts || parts->size() <= index || (*parts)[index].tag != 0x02) return std::nullopt;
    const auto& modulus = (*parts)[index];
    // DER puts a zero byte before a magnitude whose top bit is set; that byte is no part of the
    // modulus length and is skipped.
    auto first = static_cast<std::size_t>(modulus.start);
    const auto end = static_cast<std::size_t>(modulus.end);
    while (first < end && der[first] == 0) ++first;
    // An empty or all-zero modulus has no leading byte to measure.
    if (first == end) return std::nullopt;
    // Whole bytes after the first, plus the used bits of the first: 00 followed by 256 bytes that
    // start with C1 gives 8 * 255 + 8 = 2048.
    return 8 * (end - first - 1) + static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(der[first])));
}

std::string JWTKey::summary() const {
    switch (kind_) {
    case Kind::rsaPublic:
    case Kind::rsaPrivate: {
        const char* half = kind_ == Kind::rsaPublic ? "public key" : "private key";
        if (const auto bits = rsaModulusBits()) return "RSA " + std::to_string(*bits) + "-bit " + half;
        return std::string("RSA ") + half;
    }
    case Kind::ecPublic: return std::string(rawValue(curve_)) + " public key";
    case Kind::ecPrivate: return std::string(rawValue(curve_)) + " private key";
    case Kind::ed25519Public: return "Ed25519 public key";
    case Kind::ed25519Private: return "Ed25519 private key";
    case Kind::symmetric: return std::to_string(bytes_.size() * 8) + "-bit secret";
    }
    return {};
}

std::optional<std::string> JWTKey::incompatibility(JWTAlgorithm algorithm) const {
    const std::string alg(rawValue(algorithm));
    const auto otherType = [&](std::string_view needs) {
        return alg + " needs " + std::string(needs) + ", but this is a key of another type (" + summary() + ").";
    };
    switch (family(algorithm)) {
    case JWTAlgorithmFamily::hmac:
        if (kind_ == Kind::symmetric) return std::nullopt;
        return otherType("a shared secret");
    case JWTAlgorithmFamily::rsa:
    case JWTAlgorithmFamily::rsaPSS:
        if (kind_ == Kind::rsaPublic || kind_ == Kind::rsaPrivate) return std::nullopt;
        return otherType("an RSA key");
    case JWTAlgorithmFamily::ecdsa: {
        // The optional is never empty here, since the three ecdsa rows all name a curve. The
        // qualified name is needed because the member curve() hides the free function.
        const std::string needed(rawValue(*tinkerdesk::curve(algorithm)));
        if (!isEC()) return otherType("a " + needed + " key");
        if (curve_ == *tinkerdesk::curve(algorithm)) return std::nullopt;
        return alg + " needs a " + needed + " key, but this is a " + std::string(rawValue(curve_)) + " key.";
    }
    case JWTAlgorithmFamily::eddsa:
        if (kind_ == Kind::ed25519Public || kind_ == Kind::ed25519Private) return std::nullopt;
        return otherType("an Ed25519 key");
    }
    return std::nullopt;
}

}  // namespace tinkerdesk
