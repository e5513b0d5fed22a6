#pragma once
// The one error of JWT keys, verification set-up and signing: a complete
// sentence shown to the user as it is.

#include <string>
#include <utility>

namespace tinkerdesk {

struct JWTCryptoError {
    std::string message;

    JWTCryptoError() = default;
    explicit JWTCryptoError(std::string text) : message(std::move(text)) {}

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const JWTCryptoError&, const JWTCryptoError&) = default;
};

}  // namespace tinkerdesk
