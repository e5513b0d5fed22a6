#pragma once
// The outcome of checking a token's signature. Verification never fails;
// every problem is one of these cases.

#include <string>
#include <utility>

namespace tinkerdesk {

class JWTVerification {
public:
    enum class Kind : unsigned char {
        verified,              // text: what verified it (a key summary, or "256-bit secret")
        unsupportedAlgorithm,  // text: the header's "alg", or "missing alg"
        keyError,              // text: why the key or secret could not be used
        invalidSignature,      // malformed token, unreadable or mismatching signature
        algNone,               // "alg" is "none" in any letter case
        missingKey,            // the key field is empty or blank
    };

    static JWTVerification verified(std::string key) { return {Kind::verified, std::move(key)}; }
    static JWTVerification unsupportedAlgorithm(std::string alg) { return {Kind::unsupportedAlgorithm, std::move(alg)}; }
    static JWTVerification keyError(std::string message) { return {Kind::keyError, std::move(message)}; }
    static JWTVerification invalidSignature() { return {Kind::invalidSignature, {}}; }
    static JWTVerification algNone() { return {Kind::algNone, {}}; }
    static JWTVerification missingKey() { return {Kind::missingKey, {}}; }

    Kind kind() const noexcept { return kind_; }
    // The payload of the three cases that carry one; empty for the others.
    const std::string& text() const noexcept { return text_; }
    bool isVerified() const noexcept { return kind_ == Kind::verified; }

    friend bool operator==(const JWTVerification&, const JWTVerification&) = default;

private:
    JWTVerification(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

}  // namespace tinkerdesk
