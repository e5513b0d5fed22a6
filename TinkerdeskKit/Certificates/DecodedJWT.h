#pragma once
// A JSON Web Token taken apart: the parsed header and payload, their pretty
// text, the untouched signature segment, the header's "alg" and the
// registered date claims, with the two validity tests against an instant.
// The decoding error says which segment failed and why.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// Seconds since 1970-01-01T00:00:00Z with their fraction, as date claims
// carry them.
using JWTInstant = std::chrono::time_point<std::chrono::system_clock, std::chrono::duration<double>>;

inline JWTInstant jwtInstant(double secondsSince1970) {
    return JWTInstant(std::chrono::duration<double>(secondsSince1970));
}

struct JWTClaimDate {
    std::string claim;  // "iat", "nbf" or "exp"; also the id
    std::string label;  // "Issued At", "Not Before", "Expires"
    JWTInstant date;

    const std::string& id() const noexcept { return claim; }
    friend bool operator==(const JWTClaimDate&, const JWTClaimDate&) = default;
};

struct DecodedJWT {
    JSONValue header;   // any JSON value, not only objects
    JSONValue payload;  // any JSON value
    std::string headerJSON;   // pretty, two-space indent, members in document order
    std::string payloadJSON;
    std::string signature;    // the third segment as it stood, never decoded here
    std::optional<std::string> algorithm;  // the header's string "alg", unvalidated
    std::vector<JWTClaimDate> dates;       // in the order iat, nbf, exp
    std::optional<JWTInstant> expiresAt;
    std::optional<JWTInstant> notBefore;
    std::optional<JWTInstant> issuedAt;

    // At or after "exp": a token whose "exp" is now has expired. No leeway.
    bool isExpired(JWTInstant now) const noexcept { return expiresAt && now >= *expiresAt; }
    // Strictly before "nbf".
    bool isNotYetValid(JWTInstant now) const noexcept { return notBefore && now < *notBefore; }

    friend bool operator==(const DecodedJWT&, const DecodedJWT&) = default;
};

struct JWTError {
    enum class Kind : unsigned char { wrongSegmentCount, invalidBase64, invalidJSON };

    Kind kind = Kind::wrongSegmentCount;
    std::int64_t segmentCount = 0;  // wrongSegmentCount: how many were found
    std::string segment;            // "header" or "payload"
    std::string message;            // invalidJSON: the parser's description

    static JWTError wrongSegmentCount(std::int64_t found) { return {Kind::wrongSegmentCount, found, {}, {}}; }
    static JWTError invalidBase64(std::string segment) { return {Kind::invalidBase64, 0, std::move(segment), {}}; }
    static JWTError invalidJSON(std::string segment, std::string message) {
        return {Kind::invalidJSON, 0, std::move(segment), std::move(message)};
    }

    std::string errorDescription() const;

    friend bool operator==(const JWTError&, const JWTError&) = default;
};

}  // namespace tinkerdesk
