/*
 * Generates RSA, EC and Ed25519 key pairs and writes a pair out as PKCS #8 and
 * SubjectPublicKeyInfo PEM, OpenSSH public and private text, a SHA-256 fingerprint and a short
 * summary. The generator asks the platform for raw key bytes and wraps them in a material object,
 * which wipes its private bytes on assignment and destruction. The encoder checks the material's
 * shape first and, for RSA, parses the PKCS #1 key into borrowed views, so those views must not
 * outlive the material. The helpers below rely on both checks having passed. The public key blob
 * is built once and feeds the public line, the private file and the fingerprint alike.
 */
#include "TinkerdeskKit/Security/KeyPair.h"

#include <cstddef>
#include <vector>

#include "TinkerdeskKit/Certificates/DERBuilder.h"
#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/CryptoDigest.h"
#include "TinkerdeskKit/Platform/KeyGeneration.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Material

KeyPairMaterial KeyPairMaterial::rsa(Bytes pkcs1) {
    // Only the private part is filled in: publicKey stays empty for RSA, and readRSA takes n and e
    // back out of the PKCS #1 bytes when they are needed.
    KeyPairMaterial material;
    material.kind = Kind::rsa;
    material.privateKey = std::move(pkcs1);
    return material;
}

// The lengths are not checked here; shapeError does that when the material is encoded.
KeyPairMaterial KeyPairMaterial::ec(ECCurve curve, Bytes scalar, Bytes point) {
    KeyPairMaterial material;
    material.kind = Kind::ec;
    material.curve = curve;
    material.privateKey = std::move(scalar);
    material.publicKey = std::move(point);
    return material;
}

KeyPairMaterial KeyPairMaterial::ed25519(Bytes seed, Bytes publicKey) {
    KeyPairMaterial material;
    material.kind = Kind::ed25519;
    material.privateKey = std::move(seed);
    material.publicKey = std::move(publicKey);
    return material;
}

KeyPairMaterial& KeyPairMaterial::operator=(const KeyPairMaterial& other) {
    if (this != &other) {
        // The old key is wiped before the copy, since assigning may free or replace its buffer.
        // The self-assignment test above matters for the same reason: without it the key would be
        // wiped and then copied from itself.
        secureWipe(privateKey);
        kind = other.kind;
        curve = other.curve;
        privateKey = other.privateKey;
        publicKey = other.publicKey;
    }
    return *this;
}

KeyPairMaterial& KeyPairMaterial::operator=(KeyPairMaterial&& other) noexcept {
    if (this != &other) {
        // A plain move would let go of the old buffer with the key still in it, so it is wiped
        // first here too.
        secureWipe(privateKey);
        kind = other.kind;
        curve = other.curve;
        privateKey = std::move(other.privateKey);
        publicKey = std::move(other.publicKey);
    }
    return *this;
}

KeyPairMaterial::~KeyPairMaterial() { secureWipe(privateKey); }

namespace {

// ---------------------------------------------------------------------------
// Generation

PlatformCurve platformCurve(ECCurve curve) noexcept {
    switch (curve) {
    case ECCurve::p256: return PlatformCurve::p256;
    case ECCurve::p384: return PlatformCurve::p384;
    case ECCurve::p521: return PlatformCurve::p521;
    }
    // Reached only by a value outside the enumeration; the function still has to return something.
    return PlatformCurve::p256;
}

std::string reason(const std::string& platformText) { return platformText.empty() ? "unknown error" : platformText; }

// RSA failures are told apart by step, generating or exporting the key, while the other kinds
// share one message. An empty platform text becomes "unknown error".
KeyPairError generationError(const PlatformKeyGenerationError& error, bool isRSA) {
    if (!isRSA) return {"Key generation failed: " + reason(error.message)};
    const bool exporting = error.step == PlatformKeyGenerationError::Step::exportKey;
    return {std::string(exporting ? "Couldn't export the RSA key: " : "RSA key generation failed: ") +
            reason(error.message)};
}

Expected<KeyPairMaterial, KeyPairError> generateRSA(std::size_t bits) {
    auto der = PlatformKeyGeneration::rsa(bits);
    if (!der) return Unexpected(generationError(der.error(), true));
    return KeyPairMaterial::rsa(std::move(*der));
}

Expected<KeyPairMaterial, KeyPairError> generateEC(ECCurve curve) {
    auto pair = PlatformKeyGeneration::ec(platformCurve(curve));
    if (!pair) return Unexpected(generationError(pair.error(), false));
    return KeyPairMaterial::ec(curve, std::move(pair->scalar), std::move(pair->point));
}

// ---------------------------------------------------------------------------
// Reading the RSA private key

struct RSAParts {
    // Big-endian magnitudes without leading zero bytes, borrowed from the DER.
    ByteView n, e, d, p, q, qInverse;
    // Length of n in bits, used for the minimum size check and the summary text.
    std::size_t modulusBits = 0;
};

// An all-zero input gives an empty view, which the callers use as their test for zero. The result
// points into the input and copies nothing.
ByteView stripZeros(ByteView magnitude) noexcept {
    std::size_t first = 0;
    while (first < magnitude.size() && magnitude[first] == 0) ++first;
    return magnitude.subspan(first);
}

// Expects a magnitude without leading zeros: each byte after the first counts 8 bits, and the
// first counts up to its highest set bit. For 01 00 01 that is 2 * 8 + 1 = 17.
std::size_t bitLength(ByteView magnitude) noexcept {
    if (magnitude.empty()) return 0;
    std::size_t bits = (magnitude.size() - 1) * 8;
    for (Byte top = magnitude[0]; top; top >>= 1) ++bits;
    return bits;
}

// One message covers each way the parse can fail.
const KeyPairError malformedRSA{"The RSA key is not a PKCS#1 RSAPrivateKey with two primes."};

// RSAPrivateKey ::= SEQUENCE { version 0, n, e, d, p, q, dP, dQ, qInv }
Expected<RSAParts, KeyPairError> readRSA(ByteView der) {
    namespace CT = CertificateTool;
    // The returned views point into der, so the caller must keep those bytes alive and unchanged
    // while it uses the parts.
    const auto top = CT::readElement(0, static_cast<std::int64_t>(der.size()), der);
    if (!top || top->tag != CT::DERTag::sequence) return Unexpected(malformedRSA);
    const auto fields = CT::readElements(top->start, top->end, der);
    // Nine fields is the two-prime form: the version and eight numbers. A multi-prime key carries
    // a further field and is refused here.
    if (!fields || fields->size() != 9) return Unexpected(malformedRSA);
    std::vector<ByteView> values;
    for (const CT::Element& field : *fields) {
        const ByteView content = field.content(der);
        // Every field is a positive INTEGER.
        if (field.tag != CT::DERTag::integer || content.empty() || (content[0] & 0x80) != 0)
            return Unexpected(malformedRSA);
        // Stripping drops the zero byte DER puts before a number whose top bit is set, so
        // bitLength and the SSH writers see the bare magnitude.
        values.push_back(stripZeros(content));
    }
    // Version 0 is the single byte 00, which stripZeros has turned into an empty view.
    if (!values[0].empty()) return Unexpected(malformedRSA);  // version 0: two primes
    // Indexes 6 and 7, dP and dQ, are skipped: they pass the INTEGER check above, but no output
    // needs them on their own.
    RSAParts parts{values[1], values[2], values[3], values[4], values[5], values[8], bitLength(values[1])};
    if (parts.modulusBits < 512 || parts.e.empty() || parts.d.empty() || parts.p.empty() || parts.q.empty() ||
        parts.qInverse.empty())
        return Unexpected(malformedRSA);
    return parts;
}

// ---------------------------------------------------------------------------
// DER pieces the builders do not cover

Bytes derElement(Byte tag, ByteView content) {
    // Tag, length, content: 32 bytes under tag 0x04 become 04 20 and then the 32 bytes. The exact
    // reserve means the buffer never grows while content, which may be a private key, is copied
    // in.
    const Bytes length = derLengthBytes(content.size());
    Bytes out;
    out.reserve(1 + length.size() + content.size());
    out.push_back(tag);
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

Bytes derBitString(ByteView content) {
    Bytes withUnusedBits;
    withUnusedBits.reserve(content.size() + 1);
    // The first content byte of a BIT STRING tells how many bits of the last byte are unused. Keys
    // here are whole bytes, so it is 0.
    withUnusedBits.push_back(0x00);
    withUnusedBits.insert(withUnusedBits.end(), content.begin(), content.end());
    return derElement(0x03, withUnusedBits);
}

Bytes derOctetString(ByteView content) { return derElement(0x04, content); }

// The object identifiers, already encoded.
const Bytes oidRSAEncryption{0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};
const Bytes oidECPublicKey{0x06, 0x07, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x02, 0x01};
const Bytes oidEd25519{0x06, 0x03, 0x2B, 0x65, 0x70};
const Bytes derNull{0x05, 0x00};
const Bytes derVersion0{0x02, 0x01, 0x00};

Bytes curveOID(ECCurve curve) {
    switch (curve) {
    case ECCurve::p256: return {0x06, 0x08, 0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x03, 0x01, 0x07};
    case ECCurve::p384: return {0x06, 0x05, 0x2B, 0x81, 0x04, 0x00, 0x22};
    case ECCurve::p521: return {0x06, 0x05, 0x2B, 0x81, 0x04, 0x00, 0x23};
    }
    return {};
}

// The parameters differ by kind: RSA carries an explicit NULL, EC names its curve, and Ed25519
// must have none at all.
Bytes algorithmIdentifier(const KeyPairMaterial& material) {
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa: return derSequence({oidRSAEncryption, derNull});
    case KeyPairMaterial::Kind::ec: return derSequence({oidECPublicKey, curveOID(material.curve)});
    case KeyPairMaterial::Kind::ed25519: return derSequence({oidEd25519});
    }
    return {};
}

// The private key in PKCS #8's OCTET STRING: the RSAPrivateKey itself, an
// ECPrivateKey with its public key (the curve is in the algorithm
// identifier), or the Ed25519 seed as a CurvePrivateKey (RFC 8410).
WipedBytes innerPrivateKey(const KeyPairMaterial& material) {
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa: return WipedBytes(material.privateKey);
    case KeyPairMaterial::Kind::ec: {
        // The scalar keeps its full fixed width here, leading zeros included, unlike the mpint in
        // the OpenSSH file.
        WipedBytes scalar(derOctetString(material.privateKey));
        // 0xA1 is the constructed context tag [1], which marks the optional public key in an
        // ECPrivateKey.
        const Bytes publicKey = derElement(0xA1, derBitString(material.publicKey));
        // The leading 02 01 01 is the ECPrivateKey version, 1, not the version 0 of the PKCS #8
        // wrapper.
        WipedBytes sequence(derSequence({{0x02, 0x01, 0x01}, scalar.bytes(), publicKey}));
        return sequence;
    }
    // encode wraps this in another OCTET STRING, so the seed ends up nested twice: 04 22 04 20 and
    // then its 32 bytes.
    case KeyPairMaterial::Kind::ed25519: return WipedBytes(derOctetString(material.privateKey));
    }
    return {};
}

// For RSA material rsa must not be null: publicKey is empty there, and the key would come out
// empty. The RSA key is a SEQUENCE of n and e; the other kinds put their raw public bytes straight
// into the BIT STRING.
Bytes subjectPublicKeyInfo(const KeyPairMaterial& material, const RSAParts* rsa) {
    Bytes key;
    if (rsa) key = derSequence({derIntegerBytes(rsa->n), derIntegerBytes(rsa->e)});
    else key = material.publicKey;
    return derSequence({algorithmIdentifier(material), derBitString(key)});
}

// The width must not be zero, as it is both a divisor and the loop step.
std::string pem(std::string_view label, ByteView der, std::size_t width) {
    std::string body = Base64Tool::encode(der);
    std::string out = "-----BEGIN " + std::string(label) + "-----\n";
    // The 40 extra bytes cover the END line and the line break of a short last line: 34 + 1 bytes
    // for the longest label used here. The text therefore does not reallocate and leave copies of
    // a private key behind.
    out.reserve(out.size() + body.size() + body.size() / width + 40);
    for (std::size_t at = 0; at < body.size(); at += width) {
        // append stops at the end of body, so the last line may be shorter: 100 characters at
        // width 64 give lines of 64 and 36.
        out.append(body, at, width);
        out += '\n';
    }
    out += "-----END " + std::string(label) + "-----\n";
    // For a private key this Base64 text is as secret as the key itself.
    secureWipe(body);
    return out;
}

// ---------------------------------------------------------------------------
// The SSH wire format (RFC 4251): uint32 big-endian, string = uint32 length
// and bytes, mpint = string of the minimal two's-complement value.

void putUInt32(Bytes& out, std::uint32_t value) {
    // Highest byte first: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
}

void putString(Bytes& out, ByteView bytes) {
    putUInt32(out, static_cast<std::uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void putString(Bytes& out, std::string_view text) { putString(out, bytesOf(text)); }

// A set top bit would read as a negative number, so a zero byte goes in front and is counted in
// the length: 80 becomes 00 00 00 02 00 80. Zero is written as length 0 with no bytes.
void putMPInt(Bytes& out, ByteView magnitude) {
    const ByteView value = stripZeros(magnitude);
    const bool pad = !value.empty() && (value[0] & 0x80) != 0;
    putUInt32(out, static_cast<std::uint32_t>(value.size() + (pad ? 1 : 0)));
    if (pad) out.push_back(0x00);
    out.insert(out.end(), value.begin(), value.end());
}

std::string_view curveName(ECCurve curve) noexcept {
    switch (curve) {
    case ECCurve::p256: return "nistp256";
    case ECCurve::p384: return "nistp384";
    case ECCurve::p521: return "nistp521";
    }
    return "nistp256";
}

// The public key blob: the key type, then e and n for RSA, the curve name
// and point for ECDSA, the key for Ed25519.
Bytes publicBlob(const KeyPairMaterial& material, const RSAParts* rsa) {
    // For RSA, rsa must not be null. The fingerprint hashes these bytes, so any change in field
    // order changes it.
    Bytes blob;
    putString(blob, KeyPairEncoder::sshKeyType(material));
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa:
        putMPInt(blob, rsa->e);
        putMPInt(blob, rsa->n);
        break;
    case KeyPairMaterial::Kind::ec:
        putString(blob, curveName(material.curve));
        putString(blob, material.publicKey);
        break;
    case KeyPairMaterial::Kind::ed25519: putString(blob, material.publicKey); break;
    }
    return blob;
}

// The unencrypted key of OpenSSH's own format (PROTOCOL.key): the magic,
// cipher and KDF "none", one public key, then the private section: the
// check integer twice, the key type and private fields, the comment, and
// padding 1, 2, 3 … to the 8-byte block of the "none" cipher.
WipedBytes openSSHPrivateKey(const KeyPairMaterial& material, const RSAParts* rsa, ByteView blob,
                             std::string_view comment, std::uint32_t checkInt) {
    WipedBytes section;
    Bytes& s = section.bytes();
    // A reader compares the two copies to tell whether the section was decrypted properly, so they
    // must be equal.
    putUInt32(s, checkInt);
    putUInt32(s, checkInt);
    putString(s, KeyPairEncoder::sshKeyType(material));
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa:
        // The private section puts n before e, the reverse of the public blob.
        putMPInt(s, rsa->n);
        putMPInt(s, rsa->e);
        putMPInt(s, rsa->d);
        putMPInt(s, rsa->qInverse);
        putMPInt(s, rsa->p);
        putMPInt(s, rsa->q);
        break;
    case KeyPairMaterial::Kind::ec:
        putString(s, curveName(material.curve));
        putString(s, material.publicKey);
        putMPInt(s, material.privateKey);
        break;
    case KeyPairMaterial::Kind::ed25519: {
        putString(s, material.publicKey);
        // The "private key" of OpenSSH's Ed25519 is the seed followed by the public key.
        WipedBytes both(material.privateKey);
        both.bytes().insert(both.bytes().end(), material.publicKey.begin(), material.publicKey.end());
        putString(s, both.view());
        break;
    }
    }
    putString(s, comment);
    // The padding counts from the start of the section, which is why it is built in its own
    // buffer. A section of 13 bytes gets 1, 2, 3 to reach 16; one already on a multiple of 8 gets
    // nothing.
    for (Byte pad = 1; s.size() % 8 != 0; ++pad) s.push_back(pad);

    // "openssh-key-v1" and its terminating zero byte.
    static constexpr char magic[] = "openssh-key-v1";
    // sizeof counts the terminating zero, so 15 bytes are copied.
    WipedBytes file(Bytes(magic, magic + sizeof magic));
    Bytes& f = file.bytes();
    putString(f, "none");  // cipher
    putString(f, "none");  // KDF
    putString(f, "");      // KDF options
    putUInt32(f, 1);       // number of keys
    putString(f, blob);
    putString(f, section.view());
    return file;
}

// The comment ends a one-line public key, so a line break inside it would split the key's line.
// Breaks become spaces before trimming, so those at either end go too: "\n me\r\n" gives "me". A
// blank comment gives an empty string.
std::string normalisedComment(std::string_view comment) {
    std::string text(comment);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && isSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::uint32_t randomCheckInt() {
    SystemRandomGenerator random;
    return static_cast<std::uint32_t>(random.next());
}

// The refusal of material whose lengths do not fit its kind, if any.
std::optional<KeyPairError> shapeError(const KeyPairMaterial& material) {
    // RSA passes without a test because readRSA checks its structure right after.
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa: return std::nullopt;
    case KeyPairMaterial::Kind::ec:
        // The size tests come first, so publicKey[0] is read only once the length is known to fit.
        // 0x04 marks an uncompressed point, and a scalar of all zeros is refused as it is no valid
        // private key.
        if (material.privateKey.size() != coordinateBytes(material.curve) ||
            material.publicKey.size() != uncompressedPointLength(material.curve) || material.publicKey[0] != 0x04 ||
            stripZeros(material.privateKey).empty())
            return KeyPairError{"The EC key has the wrong length for its curve."};
        return std::nullopt;
    case KeyPairMaterial::Kind::ed25519:
        if (material.privateKey.size() != 32 || material.publicKey.size() != 32)
            return KeyPairError{"An Ed25519 key needs a 32-byte seed and a 32-byte public key."};
        return std::nullopt;
    }
    return KeyPairError{"Unknown key kind."};
}

std::string summary(const KeyPairMaterial& material, const RSAParts* rsa) {
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa: return "RSA " + std::to_string(rsa->modulusBits) + "-bit";
    case KeyPairMaterial::Kind::ec: return std::string(rawValue(material.curve));
    case KeyPairMaterial::Kind::ed25519: return "Ed25519";
    }
    return {};
}

}  // namespace

namespace KeyPairGenerator {

// P-521 cannot be chosen here, though the encoder handles it. Ed25519 leaves the switch and is
// generated below it.
Expected<KeyPairMaterial, KeyPairError> generate(KeyPairType type) {
    switch (type) {
    case KeyPairType::rsa2048: return generateRSA(2048);
    case KeyPairType::rsa3072: return generateRSA(3072);
    case KeyPairType::rsa4096: return generateRSA(4096);
    case KeyPairType::p256: return generateEC(ECCurve::p256);
    case KeyPairType::p384: return generateEC(ECCurve::p384);
    case KeyPairType::ed25519: break;
    }
    auto pair = PlatformKeyGeneration::ed25519();
    if (!pair) return Unexpected(generationError(pair.error(), false));
    return KeyPairMaterial::ed25519(std::move(pair->seed), std::move(pair->publicKey));
}

}  // namespace KeyPairGenerator

namespace KeyPairEncoder {

// This name opens the public line and is also the first string inside the blob, and the two must
// agree.
std::string sshKeyType(const KeyPairMaterial& material) {
    switch (material.kind) {
    case KeyPairMaterial::Kind::rsa: return "ssh-rsa";
    case KeyPairMaterial::Kind::ec: return "ecdsa-sha2-" + std::string(curveName(material.curve));
    case KeyPairMaterial::Kind::ed25519: break;
    }
    return "ssh-ed25519";
}

Expected<KeyPairOutput, KeyPairError> encode(const KeyPairMaterial& material, std::string_view comment,
                                             std::optional<std::uint32_t> checkInt) {
    // Must run before anything is built, since the functions below index and copy the key bytes
    // without checking them again.
    if (auto error = shapeError(material)) return Unexpected(std::move(*error));
    std::optional<RSAParts> rsa;
    if (material.kind == KeyPairMaterial::Kind::rsa) {
        auto parts = readRSA(material.privateKey);
        if (!parts) return Unexpected(parts.error());
        rsa = *parts;
    }
    // Non-null exactly when the material is RSA, which is what the helpers taking this pointer
    // depend on.
    const RSAParts* rsaParts = rsa ? &*rsa : nullptr;
    const std::string cleanComment = normalisedComment(comment);

    KeyPairOutput output;
    {
        // The inner block ends the lifetime of the raw private buffers as soon as their PEM text
        // exists; the OpenSSH file below is handled the same way.
        const WipedBytes inner = innerPrivateKey(material);
        const WipedBytes pkcs8(derSequence({derVersion0, algorithmIdentifier(material), derOctetString(inner.view())}));
        output.privatePEM = pem("PRIVATE KEY", pkcs8.view(), 64);
    }
    output.publicPEM = pem("PUBLIC KEY", subjectPublicKeyInfo(material, rsaParts), 64);

    const Bytes blob = publicBlob(material, rsaParts);
    output.openSSHPublic = sshKeyType(material) + " " + Base64Tool::encode(blob);
    // With no comment the line ends after the Base64 text, without a trailing space.
    if (!cleanComment.empty()) output.openSSHPublic += " " + cleanComment;
    {
        // A caller that passes checkInt gets the same private file for the same key and comment;
        // otherwise the random value makes each file differ.
        const WipedBytes file =
            openSSHPrivateKey(material, rsaParts, blob, cleanComment, checkInt ? *checkInt : randomCheckInt());
        output.openSSHPrivate = pem("OPENSSH PRIVATE KEY", file.view(), 70);
    }
    PlatformDigest sha256(PlatformDigestAlgorithm::sha256);
    // The hash covers the raw blob, not its Base64 text and not the comment, so changing the
    // comment leaves the fingerprint as it was.
    sha256.update(blob);
    output.fingerprint = "SHA256:" + Base64Tool::encode(sha256.finalize(), false, false);
    output.summary = summary(material, rsaParts);
    return output;
}

}  // namespace KeyPairEncoder

}  // namespace tinkerdesk
