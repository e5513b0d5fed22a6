#pragma once
// bcrypt password hashes (Provos and Mazières' EksBlowfish), our own code:
// hashing with a fresh salt, hashing with a given salt, verifying a password
// against a hash, and reading a hash text. The shape is ours.
//
// - Hash text: "$2a$", "$2b$" or "$2y$", the cost as two digits (04 to 31),
//   "$", then 22 characters of salt and 31 of hash in bcrypt's own Base64
//   alphabet ("./A-Za-z0-9"), 60 characters in all. The three forms compute
//   the same hash here: $2b$ is the current name, $2y$ PHP's name for the
//   same thing, and $2a$ is read as every current implementation but
//   OpenBSD's reads it (OpenBSD keeps an old 8-bit length wrap-around for
//   $2a$ passwords of 255 bytes or more; that is not reproduced).
// - The password is its bytes as given followed by a zero byte, and only
//   the first 72 bytes of that count: longer passwords are accepted and
//   hashed, and the result says the rest was ignored (passwordTruncated) so
//   the screen can say so.
// - The cost c means 2^c rounds of the expensive key schedule. Each round
//   looks at the cancellation token first (a round at cost 16 is tens of
//   microseconds) and then reports progress as (rounds done, 2^c).
// - Salts of hash() come from the system's secure random source.
// - verify() recomputes the hash text with the hash's own form, cost and
//   salt and compares the two texts in constant time (constantTimeEquals),
//   so a hash whose salt or hash characters carry stray low bits does not
//   match, as in other implementations.
// - Every failure is a BcryptError whose message is a full sentence.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

enum class BcryptVariant : std::uint8_t { a, b, y };

// "$2a$", "$2b$", "$2y$".
std::string_view prefix(BcryptVariant variant) noexcept;

struct BcryptError {
    enum class Kind {
        malformedHash,  // not a bcrypt hash text
        invalidCost,    // outside 4 ... 31
        invalidSalt,    // not 16 bytes
        cancelled,
    };
    Kind kind = Kind::malformedHash;
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const BcryptError&, const BcryptError&) = default;
};

// A hash text read into its parts.
struct BcryptHash {
    BcryptVariant variant = BcryptVariant::b;
    int cost = 10;
    Bytes salt;      // 16 bytes
    Bytes checksum;  // 23 bytes

    friend bool operator==(const BcryptHash&, const BcryptHash&) = default;
};

struct BcryptHashResult {
    std::string hash;
    bool passwordTruncated = false;  // the password had more than 72 bytes
};

struct BcryptVerifyResult {
    bool matches = false;
    bool passwordTruncated = false;
};

namespace Bcrypt {

inline constexpr int minCost = 4;
inline constexpr int maxCost = 31;
inline constexpr int defaultCost = 10;
inline constexpr std::size_t saltLength = 16;
inline constexpr std::size_t maxPasswordBytes = 72;
inline constexpr std::string_view truncationNotice =
    "Only the first 72 bytes of the password count: bcrypt ignores the rest.";

// Called after each round with the rounds done and 2^cost.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Whether bcrypt ignores part of the password.
inline bool exceedsPasswordLimit(std::string_view password) noexcept { return password.size() > maxPasswordBytes; }

// The parts of a hash text; white space around it is ignored.
Expected<BcryptHash, BcryptError> parse(std::string_view text);

// The hash text of the parts (salt and checksum encoded canonically).
std::string format(const BcryptHash& hash);

// A fresh 16-byte salt from the system's secure random source.
Bytes randomSalt();

Expected<BcryptHashResult, BcryptError> hash(std::string_view password, int cost = defaultCost,
                                             BcryptVariant variant = BcryptVariant::b,
                                             const CancellationToken& token = CancellationToken::never(),
                                             const Progress& progress = {});

Expected<BcryptHashResult, BcryptError> hashWithSalt(std::string_view password, int cost, BcryptVariant variant,
                                                     ByteView salt,
                                                     const CancellationToken& token = CancellationToken::never(),
                                                     const Progress& progress = {});

// A malformed hash is an error, not a mismatch.
Expected<BcryptVerifyResult, BcryptError> verify(std::string_view password, std::string_view hashText,
                                                 const CancellationToken& token = CancellationToken::never(),
                                                 const Progress& progress = {});

}  // namespace Bcrypt

}  // namespace tinkerdesk
