// Verification, signing and the header and payload editors of the JWT engine.

#include "TinkerdeskKit/Certificates/JWTKeyParser.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/PublicKeyCrypto.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JWTTool {
namespace {

Unexpected<JWTCryptoError> refuse(std::string message) { return Unexpected(JWTCryptoError(std::move(message))); }

// Keeps the sentences built from it from ending in nothing when the platform gives no message.
std::string platformText(const PlatformCryptoError& error) {
    return error.message.empty() ? "unknown error" : error.message;
}

// SHA-256 also stands in for every hash not named here, so a further digest needs its own case or
// it would be signed and checked as SHA-256.
PlatformDigestAlgorithm platformDigest(JWTAlgorithm algorithm) noexcept {
    switch (hash(algorithm)) {
    case HashAlgorithm::sha384: return PlatformDigestAlgorithm::sha384;
    case HashAlgorithm::sha512: return PlatformDigestAlgorithm::sha512;
    default: return PlatformDigestAlgorithm::sha256;
    }
}

PlatformCurve platformCurve(ECCurve curve) noexcept {
    switch (curve) {
    case ECCurve::p256: return PlatformCurve::p256;
    case ECCurve::p384: return PlatformCurve::p384;
    case ECCurve::p521: return PlatformCurve::p521;
    }
    return PlatformCurve::p256;
}

RSASignaturePadding rsaPadding(JWTAlgorithm algorithm) noexcept {
    return family(algorithm) == JWTAlgorithmFamily::rsaPSS ? RSASignaturePadding::pss : RSASignaturePadding::pkcs1v15;
}

// Every kind but rsaPrivate is imported as a public key, so callers must have made sure that the
// key is RSA. A private key stays private here; verifySignature swaps it for its public half
// itself.
Expected<PlatformKey, JWTCryptoError> rsaPlatformKey(const JWTKey& key) {
    auto imported = key.kind() == JWTKey::Kind::rsaPrivate ? PlatformKey::rsaPrivate(key.bytes())
                                                           : PlatformKey::rsaPublic(key.bytes());
    if (!imported) return refuse("The RSA key was rejected: " + platformText(imported.error()));
    return std::move(*imported);
}

// The key must have a curve, since it is dereferenced unchecked. verifySignature compares the
// curve beforehand, and signature lets only ecPrivate keys through.
Expected<PlatformKey, JWTCryptoError> ecPlatformKey(const JWTKey& key) {
    auto imported = key.kind() == JWTKey::Kind::ecPrivate ? PlatformKey::ecPrivate(platformCurve(*key.curve()), key.bytes())
                                                          : PlatformKey::ecPublic(platformCurve(*key.curve()), key.bytes());
    if (!imported) return refuse(platformText(imported.error()));
    return std::move(*imported);
}

Expected<PlatformKey, JWTCryptoError> ed25519PlatformKey(const JWTKey& key) {
    auto imported = key.kind() == JWTKey::Kind::ed25519Private ? PlatformKey::ed25519Private(key.bytes())
                                                               : PlatformKey::ed25519Public(key.bytes());
    if (!imported) return refuse(platformText(imported.error()));
    return std::move(*imported);
}

// The index of the object's first member named key, under the same key
// equality as JSONValue::find.
std::optional<std::size_t> memberIndex(const JSONValue& object, std::string_view key) {
    const auto members = object.members();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (Unicode::textEquals(members[i].key.view(), key)) return i;
    return std::nullopt;
}

// The object must already be known to be a JSON object; the callers check that before they come
// here. A member that exists keeps its place and only its value changes, so insertFirst matters
// for a new one alone: "alg" goes to the front, a claim to the end.
void setMember(JSONValue& object, std::string_view key, JSONValue value, bool insertFirst) {
    const std::optional<std::size_t> index = memberIndex(object, key);
    auto& members = object.mutableMembers();
    if (index) members[*index].value = std::move(value);
    else if (insertFirst) members.insert(members.begin(), JSONMember{JSONText(key), std::move(value)});
    else members.push_back(JSONMember{JSONText(key), std::move(value)});
}

std::string base64URL(ByteView bytes) { return Base64Tool::encode(bytes, true, false); }

// The size in bits, for the text shown with a verified result: 32 bytes give "256-bit secret". The
// secret itself is not part of it.
std::string secretSize(const Bytes& secret) { return std::to_string(secret.size() * 8) + "-bit secret"; }

Expected<Bytes, JWTCryptoError> mac(JWTAlgorithm algorithm, ByteView secret, ByteView signingInput) {
    auto computed = HashTool::hmac(secret, signingInput, hash(algorithm));
    if (!computed) return refuse(computed.error().message);
    return std::move(*computed);
}

}  // namespace

// The algorithm has to be one that uses a secret, as it is in verify and sign: for a key of
// another kind the incompatibility message is dereferenced without a check.
Expected<Bytes, JWTCryptoError> secretBytes(std::string_view keyText, SecretEncoding encoding,
                                            JWTAlgorithm algorithm) {
    const std::string_view trimmed = Unicode::trimmed(keyText);
    // A key pasted where a secret belongs is refused rather than used as the
    // secret's text: otherwise anyone holding an issuer's public key could
    // sign an HS256 token over its text and have it pass with that key.
    if (!trimmed.empty() && trimmed.front() == '{') {
        if (auto parsed = JWTKeyParser::parse(trimmed)) {
            // The JWK carries its own bytes, so the chosen encoding is not consulted.
            if (parsed->kind() == JWTKey::Kind::symmetric) return parsed->bytes();
            return refuse(*parsed->incompatibility(algorithm));
        }
    } else if (trimmed.find("-----BEGIN") != std::string_view::npos) {
        // Once the PEM marker is found there is no way back to reading the text as a secret: the
        // branch ends in the parser's error or in the refusal.
        auto parsed = JWTKeyParser::parse(trimmed);
        if (!parsed) return Unexpected(std::move(parsed).error());
        return refuse(*parsed->incompatibility(algorithm));
    }
    // Spaces count in a UTF-8 secret: " abc " stays 5 characters long, while " 0a " in hex is read
    // as "0a". Trimming the first would change the key and with it every MAC.
    auto decoded = bytes(encoding, encoding == SecretEncoding::utf8 ? keyText : trimmed);
    if (!decoded) return refuse(decoded.error().message);
    return std::move(*decoded);
}

// The order of the checks decides which result the user sees: structure first, then the algorithm,
// then the key field, and the signature last. An unsigned token is thus reported as such even
// while the key field is blank.
JWTVerification verify(std::string_view token, std::string_view keyText, SecretEncoding secretEncoding) {
    const auto parts = segments(token);
    if (!parts) return JWTVerification::invalidSignature();
    auto decoded = decode(token);
    if (!decoded) return JWTVerification::invalidSignature();

    const std::string alg = decoded->algorithm.value_or(std::string());
    // Compared without regard to case, so "None" and "NONE" are caught as well, before the lookup
    // could report them as merely unsupported.
    if (Unicode::lowercased(alg) == "none") return JWTVerification::algNone();
    const std::optional<JWTAlgorithm> algorithm = jwtAlgorithmFromRawValue(alg);
    // An "alg" that is absent, not a string or empty arrives here as an empty text and is named
    // "missing alg".
    if (!algorithm) return JWTVerification::unsupportedAlgorithm(alg.empty() ? "missing alg" : alg);
    if (Unicode::trimmed(keyText).empty()) return JWTVerification::missingKey();

    Bytes signatureBytes;
    // An empty signature part is not an error of its own: the bytes stay empty and go on to the
    // check like any other signature.
    if (!(*parts)[2].empty()) {
        auto raw = Base64Tool::base64URLDecode((*parts)[2]);
        if (!raw) return JWTVerification::invalidSignature();
        signatureBytes = std::move(*raw);
    }
    // Exactly the text that was signed, line breaks and all: the segments
    // are not re-encoded from the parsed JSON.
    std::string signingInput;
    // Room for both segments and the dot between them.
    signingInput.reserve((*parts)[0].size() + 1 + (*parts)[1].size());
    signingInput.append((*parts)[0]).append(".").append((*parts)[1]);

    if (usesSecret(*algorithm)) {
        // The same secretBytes serves sign, so a key field is read alike on both sides and a token
        // signed with it verifies with it.
        auto secret = secretBytes(keyText, secretEncoding, *algorithm);
        if (!secret) return JWTVerification::keyError(secret.error().message);
        auto expected = mac(*algorithm, *secret, bytesOf(signingInput));
        if (!expected) return JWTVerification::keyError(expected.error().message);
        // The comparison takes the same time wherever the bytes differ, so its duration does not
        // tell how much of a signature was right.
        if (HashTool::constantTimeEquals(*expected, signatureBytes)) return JWTVerification::verified(secretSize(*secret));
        return JWTVerification::invalidSignature();
    }

    // Only a string counts as a "kid"; a number is passed over and the parser is called without a
    // name.
    std::optional<std::string> kid;
    if (decoded->header.isObject())
        if (const JSONValue* value = decoded->header.find("kid"))
            if (const auto text = value->stringValue()) kid = std::string(*text);
    auto key = JWTKeyParser::parse(keyText, kid);
    if (!key) return JWTVerification::keyError(key.error().message);
    // The algorithm comes from the token and the key from the user, so the two must agree before
    // any signature is checked. A mismatch is a key error, not an invalid signature.
    if (auto mismatch = key->incompatibility(*algorithm)) return JWTVerification::keyError(std::move(*mismatch));
    auto valid = verifySignature(*algorithm, *key, bytesOf(signingInput), signatureBytes);
    // An error means that the check could not be carried out, while false means that it was and
    // the signature did not match. The two must stay apart, since they lead to different results.
    if (!valid) return JWTVerification::keyError(valid.error().message);
    return *valid ? JWTVerification::verified(key->summary()) : JWTVerification::invalidSignature();
}

// Checks the key again for each family, because it can be called directly, without the
// incompatibility test that verify makes first. Private keys are accepted as well as public ones.
Expected<bool, JWTCryptoError> verifySignature(JWTAlgorithm algorithm, const JWTKey& key, ByteView signingInput,
                                               ByteView signature) {
    const std::string alg(rawValue(algorithm));
    switch (family(algorithm)) {
    case JWTAlgorithmFamily::hmac: return refuse("HMAC is verified without a key object.");
    case JWTAlgorithmFamily::ecdsa: {
        const ECCurve needed = *curve(algorithm);
        // A key without a curve compares unequal to any curve, so this line also turns away keys
        // that are not EC and makes the dereference in ecPlatformKey valid.
        if (key.curve() != needed) return refuse(alg + " needs a " + std::string(rawValue(needed)) + " key.");
        auto platformKey = ecPlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        return platformKey->verifyECDSA(platformDigest(algorithm), signingInput, signature);
    }
    case JWTAlgorithmFamily::eddsa: {
        if (key.kind() != JWTKey::Kind::ed25519Private && key.kind() != JWTKey::Kind::ed25519Public)
            return refuse("EdDSA needs an Ed25519 key.");
        auto platformKey = ed25519PlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        return platformKey->verifyEd25519(signingInput, signature);
    }
    case JWTAlgorithmFamily::rsa:
    case JWTAlgorithmFamily::rsaPSS: {
        if (key.kind() != JWTKey::Kind::rsaPrivate && key.kind() != JWTKey::Kind::rsaPublic)
            return refuse("This algorithm needs an RSA key.");
        auto platformKey = rsaPlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        // RSA verification runs on the public half, so a pasted private key is replaced by the
        // public key derived from it before the padding is tested.
        if (key.kind() == JWTKey::Kind::rsaPrivate) {
            auto derived = platformKey->publicKey();
            if (!derived) return refuse("Could not derive the RSA public key.");
            *platformKey = std::move(*derived);
        }
        const RSASignaturePadding padding = rsaPadding(algorithm);
        // Asked before the check so that a key unfit for this padding and digest gives a sentence
        // about the key rather than a failed signature.
        if (!platformKey->rsaSupports(padding, platformDigest(algorithm)))
            return refuse("This RSA key can't verify " + alg + ".");
        return platformKey->verifyRSA(padding, platformDigest(algorithm), signingInput, signature);
    }
    }
    // A family that matches no case verifies nothing.
    return false;
}

// Header and payload are checked before the key field, so their errors come first. The segments
// are written compactly from the parsed JSON, so white space typed between members does not reach
// the token.
Expected<std::string, JWTCryptoError> sign(std::string_view header, std::string_view payload, JWTAlgorithm algorithm,
                                           std::string_view keyText, SecretEncoding secretEncoding) {
    auto headerValue = JSONTool::parse(header);
    if (!headerValue) return refuse("The header is not valid JSON.");
    if (!headerValue->isObject()) return refuse("The header must be a JSON object.");
    auto payloadValue = JSONTool::parse(payload);
    if (!payloadValue) return refuse("The payload is not valid JSON: " + payloadValue.error().description() + ".");
    if (!payloadValue->isObject()) return refuse("The payload must be a JSON object (the claims).");

    // Replaces whatever "alg" was typed, and does so before the header is encoded: the signature
    // covers the header, so a later change would invalidate it.
    setMember(*headerValue, "alg", JSONValue::string(rawValue(algorithm)), true);
    std::string signingInput = base64URL(bytesOf(JSONTool::serialize(*headerValue, false)));
    signingInput += '.';
    signingInput += base64URL(bytesOf(JSONTool::serialize(*payloadValue, false)));

    if (Unicode::trimmed(keyText).empty())
        return refuse(usesSecret(algorithm) ? "Enter a secret to sign with." : "Paste a private key to sign with.");

    Bytes signatureBytes;
    if (usesSecret(algorithm)) {
        auto secret = secretBytes(keyText, secretEncoding, algorithm);
        if (!secret) return Unexpected(std::move(secret).error());
        auto computed = mac(algorithm, *secret, bytesOf(signingInput));
        if (!computed) return Unexpected(std::move(computed).error());
        signatureBytes = std::move(*computed);
    } else {
        // No "kid" is passed here, even if the header being signed has one.
        auto key = JWTKeyParser::parse(keyText);
        if (!key) return Unexpected(std::move(key).error());
        // The mismatch is tested before the missing private half, so a public key of the wrong
        // kind is told about the algorithm first.
        if (auto mismatch = key->incompatibility(algorithm)) return refuse(std::move(*mismatch));
        if (!key->isPrivate()) return refuse("Signing needs a private key; this is a " + key->summary() + ".");
        auto created = signature(algorithm, *key, bytesOf(signingInput));
        if (!created) return Unexpected(std::move(created).error());
        signatureBytes = std::move(*created);
    }
    // Up to here the string was exactly the signing input. The signature is appended only after it
    // has been computed over that text.
    signingInput += '.';
    signingInput += base64URL(signatureBytes);
    return signingInput;
}

// Each branch asks for both the family and the matching private kind. Whatever fits none of them,
// HMAC and public keys included, falls through to the refusal at the end.
Expected<Bytes, JWTCryptoError> signature(JWTAlgorithm algorithm, const JWTKey& key, ByteView signingInput) {
    const std::string alg(rawValue(algorithm));
    const JWTAlgorithmFamily kind = family(algorithm);
    if (kind == JWTAlgorithmFamily::ecdsa && key.kind() == JWTKey::Kind::ecPrivate) {
        auto platformKey = ecPlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        auto created = platformKey->signECDSA(platformDigest(algorithm), signingInput);
        if (!created) return refuse("Signing failed: " + platformText(created.error()));
        return std::move(*created);
    }
    if (kind == JWTAlgorithmFamily::eddsa && key.kind() == JWTKey::Kind::ed25519Private) {
        auto platformKey = ed25519PlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        auto created = platformKey->signEd25519(signingInput);
        if (!created) return refuse("Signing failed: " + platformText(created.error()));
        return std::move(*created);
    }
    if ((kind == JWTAlgorithmFamily::rsa || kind == JWTAlgorithmFamily::rsaPSS) &&
        key.kind() == JWTKey::Kind::rsaPrivate) {
        auto platformKey = rsaPlatformKey(key);
        if (!platformKey) return Unexpected(std::move(platformKey).error());
        const RSASignaturePadding padding = rsaPadding(algorithm);
        // The padding and digest are tested against the key up front, as in verifySignature, so
        // the refusal can name the algorithm.
        if (!platformKey->rsaSupports(padding, platformDigest(algorithm)))
            return refuse("This RSA key can't sign " + alg + ".");
        auto created = platformKey->signRSA(padding, platformDigest(algorithm), signingInput);
        if (!created) return refuse("Signing failed: " + platformText(created.error()));
        return std::move(*created);
    }
    return refuse("Signing " + alg + " needs a matching private key.");
}

Expected<std::string, JWTCryptoError> settingClaim(std::string_view claim, std::int64_t value,
                                                   std::string_view payload) {
    // With "exp", 1700000000 and a blank payload, "{}" is parsed and the result is an object
    // holding "exp": 1700000000 alone. Text that is not blank has to parse as an object, or it is
    // refused.
    auto object = JSONTool::parse(Unicode::isBlank(payload) ? std::string_view("{}") : payload);
    if (!object) return refuse("The payload is not valid JSON.");
    if (!object->isObject()) return refuse("The payload must be a JSON object.");
    setMember(*object, claim, JSONValue::number(value), false);
    return JSONTool::serialize(*object, true, JSONIndent::twoSpaces, false);
}

// A blank header is not taken for "{}", unlike the payload in settingClaim. An existing "alg" is
// overwritten where it stands, and the other members keep their order.
std::optional<std::string> settingAlgorithm(JWTAlgorithm algorithm, std::string_view header) {
    auto object = JSONTool::parse(header);
    if (!object || !object->isObject()) return std::nullopt;
    setMember(*object, "alg", JSONValue::string(rawValue(algorithm)), true);
    return JSONTool::serialize(*object, true, JSONIndent::twoSpaces, false);
}

}  // namespace tinkerdesk::JWTTool
