#pragma once
// Classical ciphers over a whole text: ROT13, ROT47, Caesar, Atbash and
// Vigenère, and every Caesar shift at once for breaking one by eye.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

enum class CipherKind : std::uint8_t { rot13, rot47, caesar, atbash, vigenere };

struct CipherKindRow {
    CipherKind value;
    std::string_view rawValue;
    bool isSymmetric;
    std::string_view help;
};

inline constexpr std::array<CipherKindRow, 5> cipherKindTable{{
    {CipherKind::rot13, "ROT13", true, "Rotates A\u2013Z by 13; applying it twice gives the original"},
    {CipherKind::rot47, "ROT47", true, "Rotates printable ASCII (! to ~) by 47, so digits and punctuation change too"},
    {CipherKind::caesar, "Caesar", false, "Shifts A\u2013Z by a fixed amount"},
    {CipherKind::atbash, "Atbash", true, "Mirrors the alphabet: A \u2194 Z, B \u2194 Y\u2026"},
    {CipherKind::vigenere, "Vigen\u00E8re", false, "Shifts each letter by the matching letter of a repeating key"},
}};
inline constexpr std::array<CipherKind, 5> allCipherKinds = {CipherKind::rot13, CipherKind::rot47, CipherKind::caesar,
                                                            CipherKind::atbash, CipherKind::vigenere};

inline constexpr std::string_view rawValue(CipherKind v) noexcept { return enumRawValue(cipherKindTable, v); }
inline constexpr std::string_view help(CipherKind v) noexcept { return enumEntry(cipherKindTable, v).help; }
inline constexpr bool isSymmetric(CipherKind v) noexcept { return enumEntry(cipherKindTable, v).isSymmetric; }
inline constexpr std::optional<CipherKind> cipherKindFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(cipherKindTable, t);
}

struct CipherOptions {
    CipherKind kind = CipherKind::rot13;
    bool decode = false;       // Caesar and Vigenère only
    std::int64_t shift = 3;    // Caesar only; any value, reduced modulo 26
    std::string key = "TULIP"; // Vigenère only; its ASCII letters are the key

    // The keys kind, decode, shift, key, in order.
    JSONValue toJSON() const;
    // Nothing unless all four keys are present with values of their types.
    static std::optional<CipherOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const CipherOptions&, const CipherOptions&) = default;
};

struct CaesarShift {
    std::int64_t shift;
    std::string text;
    friend bool operator==(const CaesarShift&, const CaesarShift&) = default;
};

namespace Ciphers {

// Only the Vigenère kind can fail: a key without letters.
Expected<std::string, TextPackError> apply(std::string_view text, const CipherOptions& options);

std::string caesar(std::string_view text, std::int64_t shift);
std::string rot47(std::string_view text);
std::string atbash(std::string_view text);
Expected<std::string, TextPackError> vigenere(std::string_view text, std::string_view key, bool decode);

// Shifts 1 to 25, each entry the text moved back by its shift (what Caesar
// decoding with that shift gives).
std::vector<CaesarShift> allShifts(std::string_view text);

// Walks the scalars; each ASCII letter goes to rule(base, offset), with base
// 65 or 97 and offset 0–25, and is replaced by the scalar it answers; every
// other scalar is copied.
std::string mapLetters(std::string_view text, const std::function<char32_t(char32_t base, int offset)>& rule);

}  // namespace Ciphers

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::CipherOptions> {
    std::size_t operator()(const tinkerdesk::CipherOptions& o) const noexcept;
};
