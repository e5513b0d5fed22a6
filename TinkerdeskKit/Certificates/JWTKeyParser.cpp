/*
 * Turns pasted key text into a JWTKey. parse picks the route from the trimmed text: a leading
 * brace goes to the JWK readers, a BEGIN marker to pemKey, and the rest is tried as bare Base64
 * DER. The PEM and bare routes meet in key, which picks a DER reader by label; a certificate is
 * reduced to its SubjectPublicKeyInfo and read as a public key. The readers check the structure
 * and build the bytes that JWTKey stores. Failures travel back as an Expected holding a sentence
 * for the user.
 */
#include "TinkerdeskKit/Certificates/JWTKeyParser.h"

#include <array>

#include "TinkerdeskKit/Certificates/DERReader.h"
#include "TinkerdeskKit/Certificates/DERBuilder.h"
#include "TinkerdeskKit/Certificates/ECCurve.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::JWTKeyParser {
namespace {

using Element = CertificateTool::Element;
using Elements = std::vector<Element>;

constexpr Byte tagInteger = CertificateTool::DERTag::integer;
constexpr Byte tagBitString = CertificateTool::DERTag::bitString;
constexpr Byte tagOctetString = CertificateTool::DERTag::octetString;
constexpr Byte tagOID = CertificateTool::DERTag::objectIdentifier;
constexpr Byte tagSequence = CertificateTool::DERTag::sequence;
constexpr Byte tagContext0 = 0xA0;  // [0], constructed: a version or the curve parameters

constexpr std::string_view oidRSA = "1.2.840.113549.1.1.1";
constexpr std::string_view oidRSAPSS = "1.2.840.113549.1.1.10";
constexpr std::string_view oidECPublicKey = "1.2.840.10045.2.1";
constexpr std::string_view oidEd25519 = "1.3.101.112";
constexpr std::string_view oidEd448 = "1.3.101.113";

constexpr std::string_view notAKey = "Not a key. Paste a PEM public key, certificate, private key or JWK.";
constexpr std::string_view expectedSequence = "Could not read the key: expected a DER SEQUENCE.";
constexpr std::string_view unsupportedCurve = "Unsupported elliptic curve (use P-256, P-384 or P-521).";

Unexpected<JWTCryptoError> refuse(std::string_view message) { return Unexpected(JWTCryptoError(std::string(message))); }

// A failure of the element reader, said the way the key parser says it.
Unexpected<JWTCryptoError> unreadable(const CertificateTool::CertificateError& error) {
    return Unexpected(JWTCryptoError("Could not read the key: " + error.message + "."));
}

// The element at the start of the bytes; anything after it is ignored.
Expected<Element, JWTCryptoError> topElement(ByteView der) {
    auto element = CertificateTool::readElement(0, static_cast<std::int64_t>(der.size()), der);
    if (!element) return unreadable(element.error());
    return *element;
}

// An Element holds offsets, not bytes, so der must be the same view that parent was read from.
Expected<Elements, JWTCryptoError> children(const Element& parent, ByteView der) {
    auto list = CertificateTool::readElements(parent.start, parent.end, der);
    if (!list) return unreadable(list.error());
    return std::move(*list);
}

ByteView content(const Element& element, ByteView der) { return element.content(der); }

// Copies the content out, for a key that has to outlive the view.
Bytes contentBytes(const Element& element, ByteView der) {
    const ByteView view = element.content(der);
    return {view.begin(), view.end()};
}

std::string oidText(const Element& element, ByteView der) { return CertificateTool::oidString(content(element, der)); }

// A key marked for RSA-PSS holds the same RSA structure inside, so both identifiers lead to the
// same reader, and JWTKey does not record which one it was.
bool isRSA(std::string_view oid) { return oid == oidRSA || oid == oidRSAPSS; }

// The bytes themselves when their first element is a SEQUENCE.
Expected<Bytes, JWTCryptoError> sequenceBytes(ByteView der) {
    auto top = topElement(der);
    if (!top) return Unexpected(std::move(top).error());
    if (top->tag != tagSequence) return refuse(expectedSequence);
    return Bytes(der.begin(), der.end());
}

struct AlgorithmIdentifier {
    std::string oid;
    std::optional<std::string> parameters;  // a curve's identifier; absent or NULL gives none
};

Expected<AlgorithmIdentifier, JWTCryptoError> algorithmIdentifier(const Element& sequence, ByteView der) {
    auto parts = children(sequence, der);
    if (!parts) return Unexpected(std::move(parts).error());
    if (parts->empty() || (*parts)[0].tag != tagOID) return refuse("Could not read the key algorithm.");
    AlgorithmIdentifier identifier{oidText((*parts)[0], der), std::nullopt};
    // Parameters with another tag, such as the NULL that goes with RSA, are passed over rather
    // than refused. For an EC key the identifier here names the curve.
    if (parts->size() > 1 && (*parts)[1].tag == tagOID) identifier.parameters = oidText((*parts)[1], der);
    return identifier;
}

std::optional<ECCurve> curveNamed(const std::optional<std::string>& oid) {
    return oid ? ecCurveFromOID(*oid) : std::nullopt;
}

// The scalar or coordinate at exactly the curve's length: leading zeros
// dropped, then zeros put back in front up to the length.
Expected<Bytes, JWTCryptoError> padded(ByteView bytes, std::size_t length) {
    std::size_t first = 0;
    while (first < bytes.size() && bytes[first] == 0) ++first;
    const std::size_t significant = bytes.size() - first;
    // Counted after the zeros are dropped, so a sign byte does no harm: for P-256, 33 bytes
    // starting with 00 fit the length of 32, while 33 bytes starting with 01 do not.
    if (significant > length) return refuse("The key has the wrong length for its curve.");
    // The zeros missing in front: a P-256 value of 31 significant bytes gets one.
    Bytes out(length - significant, 0);
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end());
    return out;
}

// ---------------------------------------------------------------------------
// DER structures

Expected<JWTKey, JWTCryptoError> publicKeyFromSPKI(ByteView der) {
    auto top = topElement(der);
    if (!top) return Unexpected(std::move(top).error());
    if (top->tag != tagSequence) return refuse("Not a SubjectPublicKeyInfo public key.");
    auto parts = children(*top, der);
    if (!parts) return Unexpected(std::move(parts).error());
    if (parts->size() != 2 || (*parts)[0].tag != tagSequence || (*parts)[1].tag != tagBitString)
        return refuse("Not a SubjectPublicKeyInfo public key.");
    auto algorithm = algorithmIdentifier((*parts)[0], der);
    if (!algorithm) return Unexpected(std::move(algorithm).error());
    const ByteView bits = content((*parts)[1], der);
    // The first byte of a BIT STRING counts the unused bits at its end. Keys are whole bytes, so
    // it must be 0, and the key itself starts after it.
    if (bits.empty() || bits[0] != 0) return refuse("Malformed public key bit string.");
    const ByteView keyBytes = bits.subspan(1);

    // The bits already hold the RSAPublicKey SEQUENCE that JWTKey stores, so it is taken over
    // without decoding its integers.
    if (isRSA(algorithm->oid)) {
        auto sequence = sequenceBytes(keyBytes);
        if (!sequence) return Unexpected(std::move(sequence).error());
        return JWTKey::rsaPublic(std::move(*sequence));
    }
    if (algorithm->oid == oidECPublicKey) {
        const std::optional<ECCurve> curve = curveNamed(algorithm->parameters);
        if (!curve) return refuse(unsupportedCurve);
        // An uncompressed P-256 point has 1 + 2 * 32 = 65 bytes, a compressed one 33. The size is
        // tested first, so keyBytes[0] is read only when there is a byte to read.
        if (keyBytes.size() != uncompressedPointLength(*curve) || keyBytes[0] != 0x04)
            return refuse("Compressed EC public keys aren't supported.");
        return JWTKey::ecPublic(*curve, Bytes(keyBytes.begin(), keyBytes.end()));
    }
    if (algorithm->oid == oidEd25519) {
        if (keyBytes.size() != 32) return refuse("Malformed Ed25519 public key.");
        return JWTKey::ed25519Public(Bytes(keyBytes.begin(), keyBytes.end()));
    }
    if (algorithm->oid == oidEd448) return refuse("Ed448 keys aren't supported (EdDSA here means Ed25519).");
    return refuse("Unsupported key type (OID " + algorithm->oid + ").");
}

// The certificate's SubjectPublicKeyInfo, whole, found by position in the
// TBSCertificate without decoding the rest.
Expected<Bytes, JWTCryptoError> spkiFromCertificate(ByteView der) {
    auto top = topElement(der);
    if (!top) return Unexpected(std::move(top).error());
    if (top->tag != tagSequence) return refuse("Not an X.509 certificate.");
    auto parts = children(*top, der);
    if (!parts) return Unexpected(std::move(parts).error());
    // A certificate has three parts: the TBSCertificate, the signature algorithm and the
    // signature. Only the first is opened.
    if (parts->size() <= 2 || (*parts)[0].tag != tagSequence) return refuse("Not an X.509 certificate.");
    auto fields = children((*parts)[0], der);
    if (!fields) return Unexpected(std::move(fields).error());
    // After the optional version: serial, signature algorithm, issuer,
    // validity, subject, then the key.
    std::size_t first = !fields->empty() && (*fields)[0].tag == tagContext0 ? 1 : 0;
    // With a version, first is 1 and the key sits at index 6, so at least seven fields are needed;
    // without one it sits at index 5 and six are enough. An empty list leaves first at 0, so the
    // subtraction cannot wrap.
    if (fields->size() - first <= 5 || (*fields)[first + 5].tag != tagSequence)
        return refuse("The certificate has no public key.");
    const Element& spki = (*fields)[first + 5];
    // The element is taken with its tag and length, because publicKeyFromSPKI starts reading at
    // the outer SEQUENCE.
    const ByteView whole = spki.encoded(der);
    return Bytes(whole.begin(), whole.end());
}

// Reads the SEC 1 form: a version, the scalar, then an optional [0] with the curve and an optional
// [1] with the public key. The curve argument comes from an enclosing PKCS #8 wrapper; for a plain
// EC PRIVATE KEY block it is empty and the key must name its own.
Expected<JWTKey, JWTCryptoError> ecPrivateKey(ByteView der, std::optional<ECCurve> curve) {
    auto top = topElement(der);
    if (!top) return Unexpected(std::move(top).error());
    if (top->tag != tagSequence) return refuse("Not an EC private key.");
    auto parts = children(*top, der);
    if (!parts) return Unexpected(std::move(parts).error());
    if (parts->size() < 2 || (*parts)[1].tag != tagOctetString) return refuse("Not an EC private key.");
    // The optional fields are told apart by tag, not by position. A curve named inside the key
    // replaces the one passed in; an identifier that is not recognised leaves it as it was.
    for (std::size_t i = 2; i < parts->size(); ++i) {
        if ((*parts)[i].tag != tagContext0) continue;
        auto parameters = children((*parts)[i], der);
        if (!parameters) return Unexpected(std::move(parameters).error());
        if (!parameters->empty() && (*parameters)[0].tag == tagOID)
            if (const auto named = ecCurveFromOID(oidText((*parameters)[0], der))) curve = named;
    }
    if (!curve) return refuse(unsupportedCurve);
    // This has to wait for the curve, which sets the length: a P-521 scalar written in 65 bytes is
    // stored in 66.
    auto scalar = padded(content((*parts)[1], der), coordinateBytes(*curve));
    if (!scalar) return Unexpected(std::move(scalar).error());
    return JWTKey::ecPrivate(*curve, std::move(*scalar));
}

Expected<JWTKey, JWTCryptoError> privateKeyFromPKCS8(ByteView der) {
    auto top = topElement(der);
    if (!top) return Unexpected(std::move(top).error());
    if (top->tag != tagSequence) return refuse("Not a PKCS#8 private key.");
    auto parts = children(*top, der);
    if (!parts) return Unexpected(std::move(parts).error());
    // Only the first three parts are looked at, so the optional attributes that may follow them do
    // not matter.
    if (parts->size() <= 2 || (*parts)[0].tag != tagInteger || (*parts)[1].tag != tagSequence ||
        (*parts)[2].tag != tagOctetString)
        return refuse("Not a PKCS#8 private key.");
    auto algorithm = algorithmIdentifier((*parts)[1], der);
    if (!algorithm) return Unexpected(std::move(algorithm).error());
    // The OCTET STRING wraps another DER structure in the algorithm's own format. Elements read
    // from inner count their offsets from its start, so they must be resolved against inner and
    // not der.
    const ByteView inner = content((*parts)[2], der);

    if (isRSA(algorithm->oid)) {
        auto sequence = sequenceBytes(inner);
        if (!sequence) return Unexpected(std::move(sequence).error());
        return JWTKey::rsaPrivate(std::move(*sequence));
    }
    if (algorithm->oid == oidECPublicKey) return ecPrivateKey(inner, curveNamed(algorithm->parameters));
    if (algorithm->oid == oidEd25519) {
        // Ed25519 nests a second OCTET STRING: the 34 bytes 04 20 and the seed, of which only the
        // 32 seed bytes are kept.
        auto seed = topElement(inner);
        if (!seed) return Unexpected(std::move(seed).error());
        if (seed->tag != tagOctetString || seed->length() != 32)
            return refuse("Malformed Ed25519 private key.");
        return JWTKey::ed25519Private(contentBytes(*seed, inner));
    }
    return refuse("Unsupported private key type (OID " + algorithm->oid + ").");
}

// An RSAPrivateKey of two primes: version 0 and eight INTEGERs. Bare Base64
// carries no label, and without this test such a key would pass for a public
// key that the platform then refuses.
bool isPKCS1PrivateKey(ByteView der) {
    auto top = topElement(der);
    // A read failure is simply a no here, as the caller still has another form to try.
    if (!top || top->tag != tagSequence) return false;
    auto parts = children(*top, der);
    if (!parts || parts->size() != 9) return false;
    for (const Element& part : *parts)
        if (part.tag != tagInteger) return false;
    const ByteView version = content((*parts)[0], der);
    return version.size() == 1 && version[0] == 0;
}

// ---------------------------------------------------------------------------
// JSON Web Keys

Expected<Bytes, JWTCryptoError> base64URLMember(std::string_view name, const JSONValue& jwk) {
    const JSONValue* member = jwk.find(name);
    // A member that is absent, is not a string or does not decode ends in the same refusal.
    const auto text = member ? member->stringValue() : std::nullopt;
    auto bytes = text ? Base64Tool::base64URLDecode(*text) : Expected<Bytes, Base64Error>(Unexpected(Base64Error()));
    if (!bytes) return refuse("The JWK is missing “" + std::string(name) + "” (Base64URL).");
    return std::move(*bytes);
}

Expected<JWTKey, JWTCryptoError> rsaJWK(const JSONValue& jwk, bool isPrivate) {
    auto n = base64URLMember("n", jwk);
    if (!n) return Unexpected(std::move(n).error());
    auto e = base64URLMember("e", jwk);
    if (!e) return Unexpected(std::move(e).error());
    // The separate JWK numbers are put together as the PKCS #1 SEQUENCE, so a key from a JWK is
    // stored in the same form as one from PEM.
    if (!isPrivate) return JWTKey::rsaPublic(derSequence({derIntegerBytes(*n), derIntegerBytes(*e)}));

    // This is the order in which RSAPrivateKey lists its values after the public exponent, and the
    // loop below appends them as they stand here, so it must not be rearranged.
    static constexpr std::array<std::string_view, 6> privateMembers{"d", "p", "q", "dp", "dq", "qi"};
    // Presence is checked for all six before one is decoded, so a key with only d gets the
    // sentence that names the full set. A member that is there but does not decode is named by
    // base64URLMember instead.
    for (const std::string_view name : privateMembers)
        if (!jwk.find(name)) return refuse("Private RSA JWKs need d, p, q, dp, dq and qi.");
    // The version goes first, ahead of the modulus; JWTKey::rsaModulusBits counts on this by
    // reading the modulus at index 1 of a private key.
    std::vector<Bytes> integers{derIntegerBytes({}), derIntegerBytes(*n), derIntegerBytes(*e)};
    for (const std::string_view name : privateMembers) {
        auto value = base64URLMember(name, jwk);
        if (!value) return Unexpected(std::move(value).error());
        integers.push_back(derIntegerBytes(*value));
    }
    return JWTKey::rsaPrivate(derSequence(integers));
}

Expected<JWTKey, JWTCryptoError> ecJWK(const JSONValue& jwk, bool isPrivate) {
    const JSONValue* crv = jwk.find("crv");
    const auto name = crv ? crv->stringValue() : std::nullopt;
    const std::optional<ECCurve> curve = name ? ecCurveFromRawValue(*name) : std::nullopt;
    if (!curve) return refuse("Unsupported JWK curve (use P-256, P-384 or P-521).");
    const std::size_t length = coordinateBytes(*curve);
    // For a private key only d is read; x and y are not looked at.
    if (isPrivate) {
        auto d = base64URLMember("d", jwk);
        if (!d) return Unexpected(std::move(d).error());
        auto scalar = padded(*d, length);
        if (!scalar) return Unexpected(std::move(scalar).error());
        return JWTKey::ecPrivate(*curve, std::move(*scalar));
    }
    // The point is split by position, so each coordinate must fill its full length: for P-256, X
    // takes bytes 1 to 32 and Y bytes 33 to 64. Without the padding a coordinate that lost a
    // leading zero would shift the rest.
    Bytes point{0x04};
    for (const std::string_view coordinate : {"x", "y"}) {
        auto raw = base64URLMember(coordinate, jwk);
        if (!raw) return Unexpected(std::move(raw).error());
        auto fixed = padded(*raw, length);
        if (!fixed) return Unexpected(std::move(fixed).error());
        point.insert(point.end(), fixed->begin(), fixed->end());
    }
    return JWTKey::ecPublic(*curve, std::move(point));
}

Expected<JWTKey, JWTCryptoError> okpJWK(const JSONValue& jwk, bool isPrivate) {
    const JSONValue* crv = jwk.find("crv");
    if (!crv || crv->stringValue() != std::optional<std::string_view>("Ed25519"))
        return refuse("Only Ed25519 OKP keys are supported.");
    auto raw = base64URLMember(isPrivate ? "d" : "x", jwk);
    if (!raw) return Unexpected(std::move(raw).error());
    // Unlike an EC scalar, an Ed25519 value is a fixed string of 32 bytes and not a number, so a
    // short one is refused and not padded.
    if (raw->size() != 32) return refuse("Malformed Ed25519 JWK.");
    return isPrivate ? JWTKey::ed25519Private(std::move(*raw)) : JWTKey::ed25519Public(std::move(*raw));
}

// Returns a pointer into root, which must outlive it; null means that failure has been set.
// Without a "keys" array the whole document is taken as a single JWK.
const JSONValue* chosenJWK(const JSONValue& root, const std::optional<std::string>& kid,
                           Expected<void, JWTCryptoError>& failure) {
    const JSONValue* keys = root.isObject() ? root.find("keys") : nullptr;
    if (!keys || !keys->isArray()) return &root;
    const auto elements = keys->elements();
    if (elements.empty()) {
        failure = refuse("The JWK Set has no keys.");
        return nullptr;
    }
    // Elements that are not objects, or whose "kid" is not a string, are passed over, and the
    // first exact match wins.
    if (kid) {
        for (const JSONValue& element : elements) {
            if (!element.isObject()) continue;
            const JSONValue* id = element.find("kid");
            if (id && id->stringValue() == std::optional<std::string_view>(*kid)) return &element;
        }
    }
    // Reached without a kid, or when no element carries it: the set's first element is used.
    return &elements[0];
}

Expected<JWTKey, JWTCryptoError> jwkKey(std::string_view text, const std::optional<std::string>& kid) {
    auto root = JSONTool::parse(text);
    if (!root) return refuse("The JWK is not valid JSON.");
    Expected<void, JWTCryptoError> failure;
    const JSONValue* jwk = chosenJWK(*root, kid, failure);
    if (!jwk) return Unexpected(failure.error());
    const JSONValue* kty = jwk->isObject() ? jwk->find("kty") : nullptr;
    const auto type = kty ? kty->stringValue() : std::nullopt;
    // The mere presence of "d" makes the key private, whatever its value, so a "d" that does not
    // decode is refused and the key is not read as a public one.
    const bool isPrivate = jwk->isObject() && jwk->find("d") != nullptr;
    // A JWK that is not an object, or has no string "kty", leaves type empty; that equals none of
    // the names and falls through to the last refusal.
    if (type == std::optional<std::string_view>("RSA")) return rsaJWK(*jwk, isPrivate);
    if (type == std::optional<std::string_view>("EC")) return ecJWK(*jwk, isPrivate);
    if (type == std::optional<std::string_view>("OKP")) return okpJWK(*jwk, isPrivate);
    if (type == std::optional<std::string_view>("oct")) {
        auto secret = base64URLMember("k", *jwk);
        if (!secret) return Unexpected(std::move(secret).error());
        return JWTKey::symmetric(std::move(*secret));
    }
    return refuse("Unsupported JWK “kty” (use RSA, EC, OKP or oct).");
}

// ---------------------------------------------------------------------------
// Texts

std::string withJSONLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Text copied out of a JSON string has its line breaks as a backslash and an n. The n is
        // itself a Base64 letter, so the pair has to go before the body is decoded. A backslash at
        // the very end is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Tries the blocks in text order and returns the first that gives a key, so a file may hold others
// besides. When none does, the failure of the first block tried is the one reported.
Expected<JWTKey, JWTCryptoError> pemKey(std::string_view text) {
    const std::vector<PEMBlock> blocks = pemBlocks(text);
    if (blocks.empty()) return refuse("The PEM block is incomplete or not valid Base64.");
    std::optional<JWTCryptoError> firstError;
    for (const PEMBlock& block : blocks) {
        // OpenSSL can write this block ahead of an EC PRIVATE KEY. Skipping it keeps its label
        // from becoming the first error; text with nothing else ends in the last refusal.
        if (block.label == "EC PARAMETERS") continue;
        auto parsed = key(block);
        if (parsed) return parsed;
        if (!firstError) firstError = std::move(parsed).error();
    }
    if (firstError) return Unexpected(std::move(*firstError));
    return refuse("No key found in the PEM text.");
}

Expected<JWTKey, JWTCryptoError> bareDERKey(std::string_view text) {
    // The decoder passes over white space wherever it stands, so wrapped
    // Base64 needs no clean-up first.
    auto der = Base64Tool::base64URLDecode(text);
    // Ordinary words can decode as Base64 too, so short results are turned away before DER is
    // tried. An Ed25519 public key already takes 44 bytes in its SubjectPublicKeyInfo.
    if (!der || der->size() <= 16) return refuse(notAKey);
    // There is no label to go by, so these readers are tried in turn and their errors dropped in
    // favour of the general sentence. Each attempt gets a copy, as the bytes are needed again
    // below.
    for (const char* label : {"PUBLIC KEY", "PRIVATE KEY", "CERTIFICATE"})
        if (auto parsed = key(PEMBlock{label, *der})) return parsed;
    if (isPKCS1PrivateKey(*der)) return JWTKey::rsaPrivate(std::move(*der));
    // The loosest test comes last: for this label key asks only for a leading SEQUENCE, which the
    // forms above begin with as well.
    if (auto parsed = key(PEMBlock{"RSA PUBLIC KEY", *der})) return parsed;
    return refuse(notAKey);
}

}  // namespace

// Collects the complete blocks in text order and ignores what stands around them. A block whose
// body does not decode is left out, and one without an END marker stops the search, so an empty
// result means that nothing usable was found.
std::vector<PEMBlock> pemBlocks(std::string_view input) {
    const std::string text = withJSONLineBreaks(input);
    std::vector<PEMBlock> blocks;
    std::size_t position = 0;
    while (true) {
        const std::size_t begin = text.find("-----BEGIN ", position);
        if (begin == std::string::npos) break;
        // 11 is the length of the BEGIN marker with its space; the 5 below is that of the dashes
        // that close the label.
        const std::size_t labelStart = begin + 11;
        const std::size_t labelEnd = text.find("-----", labelStart);
        if (labelEnd == std::string::npos) break;
        const std::size_t bodyStart = labelEnd + 5;
        const std::size_t end = text.find("-----END", bodyStart);
        if (end == std::string::npos) break;
        const std::string_view body = std::string_view(text).substr(bodyStart, end - bodyStart);
        // The older OpenSSL encryption keeps the usual label and announces itself in header lines
        // inside the body. Such a block is relabelled so that key answers with the sentence on
        // encrypted keys; its DER stays empty, as that branch does not read it.
        if (body.find("Proc-Type:") != std::string_view::npos && body.find("ENCRYPTED") != std::string_view::npos) {
            blocks.push_back({"ENCRYPTED PRIVATE KEY", {}});
        } else if (auto der = Base64Tool::base64URLDecode(body)) {
            blocks.push_back({text.substr(labelStart, labelEnd - labelStart), std::move(*der)});
        }
        const std::size_t afterEnd = end + 8;
        const std::size_t closing = text.find("-----", afterEnd);
        // The search goes on behind the dashes that close the END line, or right behind the 8
        // characters of the marker when there are none. The label on the END line is not compared
        // with the first.
        position = closing == std::string::npos ? afterEnd : closing + 5;
    }
    return blocks;
}

Expected<JWTKey, JWTCryptoError> key(const PEMBlock& block) {
    const std::string& label = block.label;
    const ByteView der = block.der;
    if (label == "PUBLIC KEY") return publicKeyFromSPKI(der);
    // These bytes are already in the PKCS #1 form that JWTKey stores, so only the outer SEQUENCE
    // is checked.
    if (label == "RSA PUBLIC KEY") {
        auto sequence = sequenceBytes(der);
        if (!sequence) return Unexpected(std::move(sequence).error());
        return JWTKey::rsaPublic(std::move(*sequence));
    }
    // OpenSSL's trusted form adds its own data after the certificate. topElement ignores what
    // follows the first element, so one reader serves both labels.
    if (label == "CERTIFICATE" || label == "TRUSTED CERTIFICATE") {
        auto spki = spkiFromCertificate(der);
        if (!spki) return Unexpected(std::move(spki).error());
        return publicKeyFromSPKI(*spki);
    }
    if (label == "PRIVATE KEY") return privateKeyFromPKCS8(der);
    if (label == "RSA PRIVATE KEY") {
        auto sequence = sequenceBytes(der);
        if (!sequence) return Unexpected(std::move(sequence).error());
        return JWTKey::rsaPrivate(std::move(*sequence));
    }
    if (label == "EC PRIVATE KEY") return ecPrivateKey(der, std::nullopt);
    if (label == "ENCRYPTED PRIVATE KEY")
        return refuse("Encrypted private keys aren't supported. Decrypt it first: openssl pkcs8 -in key.pem -out "
                      "plain.pem");
    if (label == "OPENSSH PRIVATE KEY")
        return refuse("OpenSSH keys aren't supported. Convert it: ssh-keygen -p -m PKCS8 -f key");
    // The label comes from the pasted text, so the message quotes an excerpt of it.
    return refuse("Unsupported PEM block “" + MessageQuote::excerpt(label) + "”.");
}

Expected<JWTKey, JWTCryptoError> parse(std::string_view input, const std::optional<std::string>& kid) {
    const std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return refuse("Paste a key.");
    // The brace is tested before the marker, so JSON that carries PEM text in one of its strings
    // is still read as JSON. The kid matters on this route only, to choose from a JWK Set.
    if (text.front() == '{') return jwkKey(text, kid);
    if (text.find("-----BEGIN") != std::string_view::npos) return pemKey(text);
    return bareDERKey(text);
}

}  // namespace tinkerdesk::JWTKeyParser
