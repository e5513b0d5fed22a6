#pragma once
// One-time passwords: HOTP (RFC 4226) and TOTP (RFC 6238) over our HMAC, and
// the otpauth:// links authenticator apps exchange (Key Uri Format).
//
// Shapes we chose: times are seconds since 1970 as a double (a clock value,
// so the caller decides what "now" is and tests pin it; far-future times of
// the RFC vectors stay representable); parse and parseURI give Expected with
// a TOTPError instead of throwing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

enum class TOTPAlgorithm : std::uint8_t { sha1, sha256, sha512 };

inline constexpr std::array<TOTPAlgorithm, 3> allTOTPAlgorithms{TOTPAlgorithm::sha1, TOTPAlgorithm::sha256,
                                                                TOTPAlgorithm::sha512};

// "SHA1", "SHA256", "SHA512": the names otpauth:// links use.
std::string_view linkName(TOTPAlgorithm algorithm) noexcept;

struct TOTPConfig {
    enum class Kind : std::uint8_t { totp, hotp };

    Kind kind = Kind::totp;
    Bytes secret;
    std::string issuer;
    std::string account;
    TOTPAlgorithm algorithm = TOTPAlgorithm::sha1;
    int digits = 6;
    int period = 30;
    std::uint64_t counter = 0;

    friend bool operator==(const TOTPConfig&, const TOTPConfig&) = default;
};

struct TOTPError {
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const TOTPError&, const TOTPError&) = default;
};

namespace TOTP {

// A bare Base32 secret or an otpauth:// link.
Expected<TOTPConfig, TOTPError> parse(std::string_view text);
// An otpauth:// link only; any other text is refused.
Expected<TOTPConfig, TOTPError> parseURI(std::string_view text);

// The otpauth:// link of the configuration.
std::string uri(const TOTPConfig& config);

// The RFC 4226 code of the counter, left-filled with "0" to digits characters.
std::string hotp(ByteView secret, std::uint64_t counter, int digits, TOTPAlgorithm algorithm);

// The time step holding the moment (before 1970 counted as 1970; a period
// below 1 counted as 1).
std::uint64_t counter(double secondsSince1970, int period);
// The whole seconds left in that step: 1 ... period.
int secondsRemaining(double secondsSince1970, int period);

// "123456" → "123 456"; codes of fewer than 6 characters unchanged.
std::string grouped(std::string_view code);

// Bytes from the system's secure random source.
Bytes randomSecret(std::size_t bytes);

}  // namespace TOTP

}  // namespace tinkerdesk
