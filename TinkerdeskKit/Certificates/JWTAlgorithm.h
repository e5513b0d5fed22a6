/*
 * Keeps one constexpr table row per signing algorithm and answers questions about an algorithm
 * from it. Text from a token header becomes an enumerator through jwtAlgorithmFromRawValue, and
 * from there family, hash, curve and keyDescription read the matching row, so a name and its
 * properties are changed in one place. JWTKey::incompatibility branches on the family to decide
 * whether a shared secret or a key is expected, and only the ECDSA family carries a curve.
 */
#pragma once
// The thirteen JWS algorithms tokens are signed and verified with, their
// families, hashes and curves, and how the JWT screen describes the key each
// one takes. "none" is deliberately not among them.

#include <array>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Certificates/ECCurve.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class JWTAlgorithm : unsigned char {
    hs256, hs384, hs512, rs256, rs384, rs512, ps256, ps384, ps512, es256, es384, es512, edDSA,
};

// rsa and rsaPSS take the same RSA keys and differ in the signature padding, so a key check may
// treat them alike while signing and verifying must tell them apart.
enum class JWTAlgorithmFamily : unsigned char { hmac, rsa, rsaPSS, ecdsa, eddsa };

struct JWTAlgorithmRow {
    JWTAlgorithm value;
    std::string_view rawValue;  // the header's "alg", also the id
    JWTAlgorithmFamily family;
    HashAlgorithm hash;  // EdDSA reports SHA-512, the hash inside Ed25519
    // Set only on the ecdsa rows. Ed25519 is not an ECCurve, so the EdDSA row leaves it empty, as
    // the HMAC and RSA rows do.
    std::optional<ECCurve> curve;
    std::string_view keyDescription;
};

inline constexpr std::string_view jwtRSAKeyDescription = "RSA key (PEM, certificate or JWK)";

// The size is written out: a fourteenth row fails to compile until it is raised, while a row too
// few would leave a value-initialised one, hs256 with an empty name. The digits in a name give the
// hash, not the curve: ES512 pairs SHA-512 with P-521.
inline constexpr std::array<JWTAlgorithmRow, 13> jwtAlgorithmTable{{
    {JWTAlgorithm::hs256, "HS256", JWTAlgorithmFamily::hmac, HashAlgorithm::sha256, std::nullopt, "Shared secret"},
    {JWTAlgorithm::hs384, "HS384", JWTAlgorithmFamily::hmac, HashAlgorithm::sha384, std::nullopt, "Shared secret"},
    {JWTAlgorithm::hs512, "HS512", JWTAlgorithmFamily::hmac, HashAlgorithm::sha512, std::nullopt, "Shared secret"},
    {JWTAlgorithm::rs256, "RS256", JWTAlgorithmFamily::rsa, HashAlgorithm::sha256, std::nullopt, jwtRSAKeyDescription},
    {JWTAlgorithm::rs384, "RS384", JWTAlgorithmFamily::rsa, HashAlgorithm::sha384, std::nullopt, jwtRSAKeyDescription},
    {JWTAlgorithm::rs512, "RS512", JWTAlgorithmFamily::rsa, HashAlgorithm::sha512, std::nullopt, jwtRSAKeyDescription},
    {JWTAlgorithm::ps256, "PS256", JWTAlgorithmFamily::rsaPSS, HashAlgorithm::sha256, std::nullopt,
     jwtRSAKeyDescription},
    {JWTAlgorithm::ps384, "PS384", JWTAlgorithmFamily::rsaPSS, HashAlgorithm::sha384, std::nullopt,
     jwtRSAKeyDescription},
    {JWTAlgorithm::ps512, "PS512", JWTAlgorithmFamily::rsaPSS, HashAlgorithm::sha512, std::nullopt,
     jwtRSAKeyDescription},
    {JWTAlgorithm::es256, "ES256", JWTAlgorithmFamily::ecdsa, HashAlgorithm::sha256, ECCurve::p256,
     "P-256 key (PEM, certificate or JWK)"},
    {JWTAlgorithm::es384, "ES384", JWTAlgorithmFamily::ecdsa, HashAlgorithm::sha384, ECCurve::p384,
     "P-384 key (PEM, certificate or JWK)"},
    {JWTAlgorithm::es512, "ES512", JWTAlgorithmFamily::ecdsa, HashAlgorithm::sha512, ECCurve::p521,
     "P-521 key (PEM, certificate or JWK)"},
    {JWTAlgorithm::edDSA, "EdDSA", JWTAlgorithmFamily::eddsa, HashAlgorithm::sha512, std::nullopt,
     "Ed25519 key (PEM or JWK)"},
}};

// Filled from the table at compile time, so the list follows the row order, from hs256 to edDSA,
// and needs no upkeep of its own.
inline constexpr std::array<JWTAlgorithm, 13> allJWTAlgorithms = [] {
    std::array<JWTAlgorithm, 13> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = jwtAlgorithmTable[i].value;
    return all;
}();

inline constexpr std::string_view rawValue(JWTAlgorithm a) noexcept { return enumEntry(jwtAlgorithmTable, a).rawValue; }
inline constexpr std::string_view id(JWTAlgorithm a) noexcept { return rawValue(a); }
// Exactly one of the thirteen names, case-sensitively: "hs256" and "none" give nothing.
inline constexpr std::optional<JWTAlgorithm> jwtAlgorithmFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(jwtAlgorithmTable, text);
}
inline constexpr JWTAlgorithmFamily family(JWTAlgorithm a) noexcept { return enumEntry(jwtAlgorithmTable, a).family; }
inline constexpr HashAlgorithm hash(JWTAlgorithm a) noexcept { return enumEntry(jwtAlgorithmTable, a).hash; }
inline constexpr std::optional<ECCurve> curve(JWTAlgorithm a) noexcept { return enumEntry(jwtAlgorithmTable, a).curve; }
// The HMAC algorithms take a shared secret; every other one a key.
inline constexpr bool usesSecret(JWTAlgorithm a) noexcept { return family(a) == JWTAlgorithmFamily::hmac; }
inline constexpr std::string_view keyDescription(JWTAlgorithm a) noexcept {
    return enumEntry(jwtAlgorithmTable, a).keyDescription;
}

}  // namespace tinkerdesk
