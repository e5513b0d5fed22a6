// ULID text: 26 Crockford Base32 characters over the 128-bit value with two
// zero bits in front.

#include <array>

#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::IDGenerator {

namespace {

constexpr std::size_t ulidLength = 26;

// Value of each ASCII byte in the ULID alphabet, -1 outside it.
constexpr std::array<signed char, 256> makeDigitValues() {
    std::array<signed char, 256> values{};
    for (auto& v : values) v = -1;
    for (std::size_t i = 0; i < ulidAlphabet.size(); ++i)
        values[static_cast<unsigned char>(ulidAlphabet[i])] = static_cast<signed char>(i);
    return values;
}
constexpr std::array<signed char, 256> digitValues = makeDigitValues();

// The text upper-cased as Unicode does it (a long s becomes "S"), when the
// result could still be 26 alphabet characters; nothing otherwise.
std::optional<std::string> upperULIDCandidate(std::string_view text) {
    std::string upper;
    if (Unicode::isASCII(text)) {
        if (text.size() != ulidLength) return std::nullopt;
        upper.assign(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    } else {
        // Only a few scalars upper-case into ASCII; anything left non-ASCII
        // is outside the alphabet anyway, so a byte count decides.
        if (text.size() > ulidLength * 4) return std::nullopt;
        upper = Unicode::uppercased(text);
        if (upper.size() != ulidLength || !Unicode::isASCII(upper)) return std::nullopt;
    }
    return upper;
}

}  // namespace

std::string ulidText(ByteView bytes) {
    std::array<Byte, 16> value{};
    for (std::size_t i = 0; i < value.size() && i < bytes.size(); ++i) value[i] = bytes[i];
    // Bit k of the 130-bit number, counted from the most significant end;
    // the first two are the zero bits in front.
    const auto bit = [&](std::size_t k) -> unsigned {
        if (k < 2) return 0;
        const std::size_t b = k - 2;
        return (value[b / 8] >> (7 - b % 8)) & 1u;
    };
    std::string text(ulidLength, '0');
    for (std::size_t i = 0; i < ulidLength; ++i) {
        unsigned digit = 0;
        for (std::size_t k = 0; k < 5; ++k) digit = (digit << 1) | bit(i * 5 + k);
        text[i] = ulidAlphabet[digit];
    }
    return text;
}

std::optional<Bytes> ulidBytes(std::string_view text) {
    std::optional<std::string> upper = upperULIDCandidate(text);
    if (!upper) return std::nullopt;
    Bytes bytes;
    bytes.reserve(16);
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (std::size_t i = 0; i < ulidLength; ++i) {
        char c = (*upper)[i];
        if (c == 'I' || c == 'L') c = '1';
        else if (c == 'O') c = '0';
        const int digit = digitValues[static_cast<unsigned char>(c)];
        if (digit < 0) return std::nullopt;
        if (i == 0) {
            if (digit > 7) return std::nullopt;
            pending = static_cast<std::uint32_t>(digit);
            pendingBits = 3;
            continue;
        }
        pending = (pending << 5) | static_cast<std::uint32_t>(digit);
        pendingBits += 5;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes.push_back(static_cast<Byte>(pending >> pendingBits));
            pending &= (1u << pendingBits) - 1;
        }
    }
    return bytes;
}

std::optional<IDTimePoint> ulidDate(std::string_view text) {
    std::optional<std::string> upper = upperULIDCandidate(text);
    if (!upper) return std::nullopt;
    std::uint64_t ms = 0;
    for (std::size_t i = 0; i < ulidLength; ++i) {
        const int digit = digitValues[static_cast<unsigned char>((*upper)[i])];
        if (digit < 0) return std::nullopt;
        if (i < 10) ms = (ms << 5) | static_cast<unsigned>(digit);
    }
    if (ms >> 48) return std::nullopt;
    return IDTimePoint(std::chrono::duration_cast<IDTicks>(std::chrono::milliseconds(static_cast<std::int64_t>(ms))));
}

}  // namespace tinkerdesk::IDGenerator
