/*
 * Holds an integer of a fixed bit width as two 64-bit halves, renders it as numbers, bytes and
 * floats, and parses text into it. The constructor cuts its input to the width, and the other
 * methods count on that, reading the halves without masking again. Numeric output goes through
 * 32-bit limbs handed to NumberBaseTool, while byte output goes through one loop that sets the
 * byte order. Parsing runs the other way, from limbs to halves, and reports values that did not
 * fit instead of refusing them.
 */
#include "TinkerdeskKit/Encoding/BitPatternTool.h"

#include <bit>
#include <cstring>

namespace tinkerdesk {

namespace {

constexpr std::string_view lowerHex = "0123456789abcdef";
constexpr std::string_view upperHex = "0123456789ABCDEF";

void appendHexByte(std::string& out, Byte b, bool uppercase) {
    const std::string_view digits = uppercase ? upperHex : lowerHex;
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
}

}  // namespace

BitPattern::BitPattern(BitWidth width, std::uint64_t hi, std::uint64_t lo) noexcept : width_(width) {
    const int bits = bitCount(width);
    if (bits >= 128) {
        hi_ = hi;
        lo_ = lo;
    } else if (bits == 64) {
        lo_ = lo;
    } else {
        // Reached only below 64 bits, because shifting a 64-bit one by 64 is undefined. At 32
        // bits, 0x1FFFFFFFF keeps 0xFFFFFFFF.
        lo_ = lo & ((std::uint64_t{1} << bits) - 1);
    }
}

bool BitPattern::bit(int n) const noexcept {
    if (n < 0 || n >= bitCount(width_)) return false;
    return n < 64 ? ((lo_ >> n) & 1) != 0 : ((hi_ >> (n - 64)) & 1) != 0;
}

BitPattern BitPattern::toggling(int n) const noexcept {
    if (n < 0 || n >= bitCount(width_)) return *this;
    BitPattern copy = *this;
    if (n < 64) copy.lo_ ^= std::uint64_t{1} << n;
    else copy.hi_ ^= std::uint64_t{1} << (n - 64);
    return copy;
}

int BitPattern::setBitCount() const noexcept { return std::popcount(hi_) + std::popcount(lo_); }

BitPattern BitPattern::negated() const noexcept {
    const std::uint64_t lo = ~lo_ + 1;
    // Inverting and adding one carries into the high half only when the low half was zero, since
    // ~0 + 1 wraps to 0.
    const std::uint64_t hi = ~hi_ + (lo_ == 0 ? 1 : 0);
    return BitPattern(width_, hi, lo);
}

// Least significant limb first, with zero limbs dropped from the top, so zero gives an empty
// magnitude.
NumberBaseTool::Magnitude BitPattern::limbs() const {
    NumberBaseTool::Magnitude limbs{static_cast<std::uint32_t>(lo_), static_cast<std::uint32_t>(lo_ >> 32),
                                    static_cast<std::uint32_t>(hi_), static_cast<std::uint32_t>(hi_ >> 32)};
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    return limbs;
}

std::string BitPattern::unsignedDecimal() const { return NumberBaseTool::digits(limbs(), 10, false); }

std::string BitPattern::signedDecimal() const {
    if (!signBit()) return unsignedDecimal();
    // The lowest value needs no special case: 32-bit 0x80000000 negates to itself, and its
    // unsigned reading gives -2147483648.
    return "-" + negated().unsignedDecimal();
}

std::string BitPattern::string(int radix, bool uppercase) const {
    return NumberBaseTool::digits(limbs(), radix, uppercase);
}

Bytes BitPattern::bytes(ByteOrder order) const {
    const auto count = static_cast<std::size_t>(byteCount(width_));
    Bytes out(count);
    for (std::size_t k = 0; k < count; ++k) {
        // k counts from the least significant byte.
        const Byte b = static_cast<Byte>(k < 8 ? lo_ >> (8 * k) : hi_ >> (8 * (k - 8)));
        // For 32-bit 0x12345678, k = 0 picks 0x78, which lands first in little order and last in
        // big order.
        out[order == ByteOrder::little ? k : count - 1 - k] = b;
    }
    return out;
}

std::string BitPattern::hex(bool uppercase) const {
    std::string out;
    for (const Byte b : bytes(ByteOrder::big)) appendHexByte(out, b, uppercase);
    return out;
}

std::string BitPattern::binaryGrouped() const {
    const int bits = bitCount(width_);
    std::string out;
    out.reserve(static_cast<std::size_t>(bits + bits / 4));
    for (int n = bits - 1; n >= 0; --n) {
        out.push_back(bit(n) ? '1' : '0');
        // Groups are counted from bit 0, so the last one gets no trailing space.
        if (n % 4 == 0 && n != 0) out.push_back(' ');
    }
    return out;
}

std::optional<float> BitPattern::float32() const noexcept {
    if (width_ != BitWidth::w32) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(lo_));
}

std::optional<double> BitPattern::float64() const noexcept {
    if (width_ != BitWidth::w64) return std::nullopt;
    return std::bit_cast<double>(lo_);
}

std::string BitPattern::byteString(ByteOrder order, bool uppercase) const {
    std::string out;
    for (const Byte b : bytes(order)) {
        if (!out.empty()) out.push_back(' ');
        appendHexByte(out, b, uppercase);
    }
    return out;
}

std::string BitPattern::cArray(ByteOrder order, bool uppercase) const {
    std::string out = "{";
    bool first = true;
    for (const Byte b : bytes(order)) {
        if (!first) out += ", ";
        first = false;
        out += "0x";
        appendHexByte(out, b, uppercase);
    }
    out += "}";
    return out;
}

std::string BitPattern::inputString(NumberBase base, bool isSigned, bool uppercase) const {
    // Only signed decimal shows a minus sign; the other bases spell out the raw pattern even when
    // isSigned is set.
    if (base == NumberBase::decimal && isSigned) return signedDecimal();
    return string(radix(base), uppercase);
}

namespace BitPatternTool {

Expected<BitPatternResult, NumberBaseError> pattern(std::string_view text, NumberBase base, BitWidth width) {
    auto parsed = NumberBaseTool::parse(text, base);
    if (!parsed) return Unexpected(std::move(parsed).error());
    const NumberBaseTool::Magnitude& m = parsed->magnitude;
    // Limbs past the end read as zero. Those beyond the fourth never reach the pattern but still
    // count in bitLength, so they are reported as overflow.
    const auto limb = [&](std::size_t k) -> std::uint64_t { return k < m.size() ? m[k] : 0; };
    const std::uint64_t lo = limb(0) | (limb(1) << 32);
    const std::uint64_t hi = limb(2) | (limb(3) << 32);
    const std::int64_t bitLength =
        m.empty() ? 0 : 32 * static_cast<std::int64_t>(m.size() - 1) + std::bit_width(m.back());
    const int bits = bitCount(width);
    const BitPattern cut(width, hi, lo);

    BitPatternResult result;
    if (!parsed->negative) {
        result.pattern = cut;
        // A positive number may use the sign bit: 4294967295 fits 32 bits, while 4294967296 has 33
        // and leaves a pattern of zero.
        result.overflowed = bitLength > bits;
        return result;
    }
    // The one full-length magnitude a negative number of the width reaches
    // is 2^(width - 1): exactly the sign bit.
    const bool onlySignBit = cut.signBit() && cut.setBitCount() == 1;
    // At 32 bits, -2147483648 fits because its magnitude is the sign bit alone; -2147483649 is
    // also 32 bits long but has a second bit set, so it overflows.
    result.overflowed = bitLength > bits || (bitLength == bits && !onlySignBit);
    result.pattern = cut.negated();
    result.negativeInput = true;
    return result;
}

std::optional<BitWidth> fittingWidth(std::string_view text, NumberBase base) {
    for (const BitWidthRow& row : bitWidthTable) {
        // Text that does not parse fails at each width, so it ends in nullopt just like a number
        // too large for the whole table.
        const auto result = pattern(text, base, row.value);
        if (result && !result->overflowed) return row.value;
    }
    return std::nullopt;
}

}  // namespace BitPatternTool

}  // namespace tinkerdesk
