#pragma once
// The JWT engine: decoding a compact token, checking its signature against a
// secret or a key, signing new tokens, and the two small JSON editors that
// keep the header's "alg" and a payload date claim in step with the screen.
// Everything is a pure function over values and may run on any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Certificates/DecodedJWT.h"
#include "TinkerdeskKit/Certificates/JWTAlgorithm.h"
#include "TinkerdeskKit/Certificates/JWTCryptoError.h"
#include "TinkerdeskKit/Certificates/JWTKey.h"
#include "TinkerdeskKit/Certificates/JWTVerification.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::JWTTool {

// RSA, RSA-PSS, ECDSA and EdDSA are all available here.
inline constexpr bool supportsAsymmetric = true;

// The token's parts, its date claims and "alg". Surrounding white space and
// a "Bearer " prefix (any letter case) are dropped; the structure is checked,
// the signature is not.
Expected<DecodedJWT, JWTError> decode(std::string_view token);

// The three segments of a token, prepared as decode prepares it; nothing
// unless there are exactly three.
std::optional<std::array<std::string_view, 3>> segments(std::string_view token);

// The HMAC secret a key field holds for the algorithm: the "k" of an "oct"
// JWK whatever the encoding, otherwise the text read by the encoding (UTF-8
// exactly as typed, Base64 and hex trimmed). A PEM key or certificate, or a
// JWK of another kind, is no secret: it is refused with the algorithm's
// incompatibility message (or the key parser's, when the PEM is unreadable).
Expected<Bytes, JWTCryptoError> secretBytes(std::string_view keyText, SecretEncoding encoding,
                                            JWTAlgorithm algorithm);

// Whether the signature matches, against a secret (HS*) or a key.
JWTVerification verify(std::string_view token, std::string_view keyText, SecretEncoding secretEncoding);

// The signature check for a parsed key; HMAC is not checked here.
Expected<bool, JWTCryptoError> verifySignature(JWTAlgorithm algorithm, const JWTKey& key, ByteView signingInput,
                                               ByteView signature);

// A compact token of the header and payload JSON signed with the key field's
// secret or private key; "alg" is set in the header.
Expected<std::string, JWTCryptoError> sign(std::string_view header, std::string_view payload, JWTAlgorithm algorithm,
                                           std::string_view keyText, SecretEncoding secretEncoding);

// The signature bytes for a parsed private key.
Expected<Bytes, JWTCryptoError> signature(JWTAlgorithm algorithm, const JWTKey& key, ByteView signingInput);

// The payload with the claim set to the integer (in place, or appended),
// written pretty; a blank payload counts as "{}".
Expected<std::string, JWTCryptoError> settingClaim(std::string_view claim, std::int64_t value,
                                                   std::string_view payload);

// The header with "alg" set (in place, or inserted first), written pretty;
// nothing when the header is not a JSON object.
std::optional<std::string> settingAlgorithm(JWTAlgorithm algorithm, std::string_view header);

}  // namespace tinkerdesk::JWTTool
