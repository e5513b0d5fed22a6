#pragma once
// Lists of random secrets from one options record: passwords over character
// classes, passphrases of dictionary words, hex and Base64URL tokens, PINs,
// and strings over a custom alphabet with a prefix and grouping; plus the
// entropy estimate of what a record produces and its rating.
//
// Characters are user-perceived characters (grapheme clusters) throughout: a
// custom alphabet of emoji or accented letters works character by character.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

enum class PasswordMode { password, passphrase, hex, base64url, pin, custom };

// The raw value is also the mode's id and display name.
inline constexpr std::array<EnumRow<PasswordMode>, 6> passwordModeTable{{
    {PasswordMode::password, "Password"},
    {PasswordMode::passphrase, "Passphrase"},
    {PasswordMode::hex, "Hex token"},
    {PasswordMode::base64url, "Base64URL token"},
    {PasswordMode::pin, "PIN"},
    {PasswordMode::custom, "Custom"},
}};

inline constexpr std::string_view rawValue(PasswordMode mode) noexcept { return enumRawValue(passwordModeTable, mode); }
inline constexpr std::optional<PasswordMode> passwordMode(std::string_view rawValue) noexcept {
    return enumFromRawValue(passwordModeTable, rawValue);
}

struct PasswordOptions {
    // The most strings one call produces.
    static constexpr std::int64_t maxCount = 1000;

    PasswordMode mode = PasswordMode::password;
    std::int64_t length = 20;
    bool uppercase = true;
    bool lowercase = true;
    bool digits = true;
    bool symbols = true;
    bool excludeAmbiguous = false;
    std::string customSymbols = "!@#$%^&*()-_=+[]{};:,.?/";
    std::int64_t words = 5;
    std::string separator = "-";
    bool capitalizeWords = false;
    std::int64_t count = 5;
    std::string customAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string prefix;
    std::int64_t groupSize = 0;
    std::string groupSeparator = "-";

    friend bool operator==(const PasswordOptions&, const PasswordOptions&) = default;
};

// The stored form: a JSON object with all sixteen keys, named as the fields.
JSONValue toJSON(const PasswordOptions& options);
std::string encodeJSON(const PasswordOptions& options);

// Reads the stored form tolerantly: a missing or null key takes the field's
// default. A key of the wrong type, a fractional or out-of-range integer, or
// a mode that is none of the six raw values refuses the whole record.
// Integers are taken as stored (they are clamped when used).
std::optional<PasswordOptions> passwordOptions(const JSONValue& json);
std::optional<PasswordOptions> decodePasswordOptions(std::string_view jsonText);

enum class PasswordStrength { weak, fair, strong, excellent };

inline constexpr std::array<EnumRow<PasswordStrength>, 4> passwordStrengthTable{{
    {PasswordStrength::weak, "Weak"},
    {PasswordStrength::fair, "Fair"},
    {PasswordStrength::strong, "Strong"},
    {PasswordStrength::excellent, "Excellent"},
}};

inline constexpr std::string_view rawValue(PasswordStrength strength) noexcept {
    return enumRawValue(passwordStrengthTable, strength);
}
inline constexpr std::optional<PasswordStrength> passwordStrength(std::string_view rawValue) noexcept {
    return enumFromRawValue(passwordStrengthTable, rawValue);
}

enum class RandomAlphabetPreset { alphanumeric, crockford, hex, noLookAlikes, lowercase, digits };

struct RandomAlphabetPresetRow {
    RandomAlphabetPreset value;
    std::string_view rawValue;  // also the id and display name
    std::string_view alphabet;
};

inline constexpr std::array<RandomAlphabetPresetRow, 6> randomAlphabetPresetTable{{
    {RandomAlphabetPreset::alphanumeric, "Alphanumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
    {RandomAlphabetPreset::crockford, "Crockford Base32", "0123456789ABCDEFGHJKMNPQRSTVWXYZ"},
    {RandomAlphabetPreset::hex, "Hex", "0123456789abcdef"},
    {RandomAlphabetPreset::noLookAlikes, "No look-alikes", "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz"},
    {RandomAlphabetPreset::lowercase, "Lowercase + digits", "abcdefghijklmnopqrstuvwxyz0123456789"},
    {RandomAlphabetPreset::digits, "Digits", "0123456789"},
}};

inline constexpr std::string_view rawValue(RandomAlphabetPreset preset) noexcept {
    return enumRawValue(randomAlphabetPresetTable, preset);
}
inline constexpr std::string_view alphabet(RandomAlphabetPreset preset) noexcept {
    return enumEntry(randomAlphabetPresetTable, preset).alphabet;
}
inline constexpr std::optional<RandomAlphabetPreset> randomAlphabetPreset(std::string_view rawValue) noexcept {
    return enumFromRawValue(randomAlphabetPresetTable, rawValue);
}

enum class RandomStringPreset { licenseKey, apiKey, nanoID, slug };

// The prefix of the API-key preset: shaped like a payment service's
// secret-key prefix (eight lower-case letters and underscores), but no real
// provider's, so generated keys never pass for live keys in secret scanners.
inline constexpr std::string_view apiKeyPrefix = "api_key_";

struct RandomStringPresetRow {
    RandomStringPreset value;
    std::string_view rawValue;  // also the id and display name
    std::string_view shape;     // what the preset produces
    std::int64_t length;
    std::string_view customAlphabet;
    std::string_view prefix;
    std::int64_t groupSize;
};

inline constexpr std::array<RandomStringPresetRow, 4> randomStringPresetTable{{
    {RandomStringPreset::licenseKey, "License key", "XXXXX-XXXXX-XXXXX-XXXXX-XXXXX", 25,
     "23456789ABCDEFGHJKLMNPQRSTUVWXYZ", "", 5},
    {RandomStringPreset::apiKey, "API key", "api_key_ + 32 chars", 32,
     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", apiKeyPrefix, 0},
    {RandomStringPreset::nanoID, "Nano ID", "21 URL-safe chars", 21,
     "_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", "", 0},
    {RandomStringPreset::slug, "Slug", "10 lowercase chars", 10, "abcdefghijklmnopqrstuvwxyz0123456789", "", 0},
}};

inline constexpr std::string_view rawValue(RandomStringPreset preset) noexcept {
    return enumRawValue(randomStringPresetTable, preset);
}
inline constexpr std::string_view shape(RandomStringPreset preset) noexcept {
    return enumEntry(randomStringPresetTable, preset).shape;
}
inline constexpr std::optional<RandomStringPreset> randomStringPreset(std::string_view rawValue) noexcept {
    return enumFromRawValue(randomStringPresetTable, rawValue);
}

// A copy of options in custom mode with the preset's length, alphabet,
// prefix and group size, and "-" between groups.
PasswordOptions applied(RandomStringPreset preset, PasswordOptions options);

namespace PasswordTool {

// Up to options.count (clamped to 1 ... maxCount) distinct strings, fewer when
// the mode cannot make that many distinct ones in 20 attempts per string;
// empty when the mode has nothing to draw from. Uses the system's secure
// random source.
std::vector<std::string> generate(const PasswordOptions& options);
// The same with the caller's generator: a seeded one repeats the list.
std::vector<std::string> generate(const PasswordOptions& options, RandomNumberGenerator& generator);

// The password-mode pool, whatever options.mode says.
std::vector<std::string> alphabet(const PasswordOptions& options);
// The custom-mode characters, whatever options.mode says.
std::vector<std::string> customAlphabet(const PasswordOptions& options);

// Estimated entropy of one generated string, in bits.
double entropyBits(const PasswordOptions& options);
PasswordStrength strength(double bits);

// 730 distinct common English words, built once.
const std::vector<std::string>& wordList();

}  // namespace PasswordTool

}  // namespace tinkerdesk
