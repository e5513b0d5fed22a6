/*
 * Rewrites the ASCII letters of a text, or for rot47 its printable ASCII bytes, and leaves other
 * valid text as it is. The letter ciphers share one walk that hands each letter's case base and
 * alphabet position to a rule, and differ only in that rule. apply picks the cipher from stored
 * options, which are kept as a JSON object of four keys.
 */
#include "TinkerdeskKit/TextPack/Ciphers.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"

namespace tinkerdesk {

JSONValue CipherOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"kind", JSONValue::string(rawValue(kind))});
    members.push_back({"decode", JSONValue::boolean(decode)});
    members.push_back({"shift", JSONValue::number(shift)});
    members.push_back({"key", JSONValue::string(key)});
    return JSONValue::object(std::move(members));
}

std::optional<CipherOptions> CipherOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    if (!value.isObject()) return std::nullopt;
    const auto kindText = stringOf(value.find("kind"));
    // An unknown name ends as an empty optional just like a missing or mistyped kind, so one check
    // below covers them all.
    const auto kind = kindText ? cipherKindFromRawValue(*kindText) : std::nullopt;
    const auto decode = boolOf(value.find("decode"));
    const auto shift = integerOf<std::int64_t>(value.find("shift"));
    const auto key = stringOf(value.find("key"));
    if (!kind || !decode || !shift || !key) return std::nullopt;
    // The values are matched to members by position and must follow the declaration order of
    // CipherOptions.
    return CipherOptions{*kind, *decode, *shift, std::string(*key)};
}

namespace {

// A shift of any size as 0–25; the remainder is taken before any negation,
// so the most negative shift is safe.
int reducedShift(std::int64_t shift) noexcept {
    // The remainder takes the sign of the shift, so a negative one is lifted once: -29 gives -3,
    // then 23.
    int s = static_cast<int>(shift % 26);
    if (s < 0) s += 26;
    return s;
}

// Taking the rule by its own type lets the ciphers here pass their lambdas directly, without a
// std::function call for each letter.
template <class Rule>
std::string mapLettersWith(std::string_view text, Rule&& rule) {
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[offset]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') Unicode::appendUTF8(out, rule(65, b - 65));
            else if (b >= 'a' && b <= 'z') Unicode::appendUTF8(out, rule(97, b - 97));
            else out.push_back(static_cast<char>(b));
            ++offset;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        Unicode::appendUTF8(out, d.scalar);
        offset += d.length;
    }
    return out;
}

TextPackError keyError() { return TextPackError{"The Vigen\u00E8re key needs at least one letter A\u2013Z"}; }

}  // namespace

std::string Ciphers::mapLetters(std::string_view text, const std::function<char32_t(char32_t, int)>& rule) {
    return mapLettersWith(text, rule);
}

std::string Ciphers::caesar(std::string_view text, std::int64_t shift) {
    const int s = reducedShift(shift);
    // Y shifted by 3 is 24 + 3 = 27, which wraps to 1 and gives B; the base keeps the letter's
    // case.
    return mapLettersWith(text, [s](char32_t base, int offset) { return base + static_cast<char32_t>((offset + s) % 26); });
}

std::string Ciphers::rot47(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // The 94 printable characters split into halves of 47 that swap places: ! (33) becomes P
        // (80) and P becomes ! again, so a second pass restores the text.
        if (b >= 33 && b <= 126) out.push_back(static_cast<char>(b < 80 ? b + 47 : b - 47));
        else out.push_back(c);
    }
    // Only ASCII bytes change, so a multi-byte sequence passes through whole;
    // malformed bytes read as U+FFFD like every other cipher reads them.
    return Unicode::validUTF8(out);
}

std::string Ciphers::atbash(std::string_view text) {
    // C at 2 becomes X at 23; since 25 - (25 - n) is n, the cipher undoes itself.
    return mapLettersWith(text, [](char32_t base, int offset) { return base + static_cast<char32_t>(25 - offset); });
}

Expected<std::string, TextPackError> Ciphers::vigenere(std::string_view text, std::string_view key, bool decode) {
    std::vector<int> shifts;
    Unicode::forEachScalar(key, [&](char32_t c, std::size_t, std::size_t) {
        if (c >= U'A' && c <= U'Z') shifts.push_back(static_cast<int>(c - U'A'));
        else if (c >= U'a' && c <= U'z') shifts.push_back(static_cast<int>(c - U'a'));
    });
    // Must come before the walk, which takes the key position modulo the number of shifts.
    if (shifts.empty()) return Unexpected(keyError());
    std::size_t i = 0;
    // The walk calls the rule only for letters and in text order, so other characters use up no
    // key letter: with key BC, "A-A" becomes "B-C".
    return mapLettersWith(text, [&](char32_t base, int offset) {
        const int k = shifts[i++ % shifts.size()];
        // Adding 26 keeps the decoding difference from going negative: offset 0 less 2 becomes 24.
        return base + static_cast<char32_t>(decode ? (offset - k + 26) % 26 : (offset + k) % 26);
    });
}

Expected<std::string, TextPackError> Ciphers::apply(std::string_view text, const CipherOptions& options) {
    // decode is read only for Caesar and Vigenère; the other three undo themselves.
    switch (options.kind) {
        case CipherKind::rot13: return caesar(text, 13);
        case CipherKind::rot47: return rot47(text);
        case CipherKind::caesar: {
            int s = reducedShift(options.shift);
            // Moving back by s is moving on by 26 - s, so 3 becomes 23; the outer remainder turns
            // the 26 from a zero shift back into 0.
            if (options.decode) s = (26 - s) % 26;
            return caesar(text, s);
        }
        case CipherKind::atbash: return atbash(text);
        case CipherKind::vigenere: return vigenere(text, options.key, options.decode);
    }
    return std::string(text);
}

std::vector<CaesarShift> Ciphers::allShifts(std::string_view text) {
    std::vector<CaesarShift> shifts;
    shifts.reserve(25);
    // Shift 3 is undone by moving on 23, so D (3 + 23 = 26) wraps to A. Shift 0 is left out, as it
    // would only move nothing.
    for (std::int64_t k = 1; k <= 25; ++k) shifts.push_back({k, caesar(text, 26 - k)});
    return shifts;
}

}  // namespace tinkerdesk

// Mixes in the same four fields that equality compares, so equal options hash alike.
std::size_t std::hash<tinkerdesk::CipherOptions>::operator()(const tinkerdesk::CipherOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.kind)));
    tinkerdesk::hashCombine(seed, o.decode);
    tinkerdesk::hashCombine(seed, o.shift);
    tinkerdesk::hashCombine(seed, o.key);
    return seed;
}
