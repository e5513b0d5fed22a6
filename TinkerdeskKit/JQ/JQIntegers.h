#pragma once
// Plain integers in jq arithmetic. Most numbers of real documents are plain
// integer texts ("42", "-7"), and so are all array positions; their sums and
// differences are exact in 64-bit integers and give the same text as the
// arithmetic of doubles does, so they skip reading and writing doubles.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::JQ {

// A plain integer text ("-42") of at most 15 digits, read exactly; false for
// anything else.
inline bool plainInteger(std::string_view text, std::int64_t& out) noexcept {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 15) return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]) - '0';
        if (c > 9) return false;
        value = value * 10 + c;
    }
    out = negative ? -value : value;
    return true;
}

// The same for a number value. An inline text of at most eight digits is
// read with word arithmetic from the value's own 16 bytes, instead of digit
// by digit.
inline bool plainInteger(const JSONValue& number, std::int64_t& out) noexcept {
    if (!number.isNumber()) return false;
    const std::string_view text = number.text();
    if constexpr (std::endian::native == std::endian::little) {
        const char* p = text.data();
        const bool negative = !text.empty() && p[0] == '-';
        const std::size_t digits = text.size() - (negative ? 1 : 0);
        if (p == reinterpret_cast<const char*>(&number) && digits - 1 < 8) {
            std::uint64_t word;
            std::memcpy(&word, p + (negative ? 1 : 0), 8);  // within the value's 16 bytes
            const unsigned unused = 64 - static_cast<unsigned>(digits) * 8;
            // Byte values 0-9 for digits; anything else shows a high bit here
            // (a borrow reaches only bytes after one that fails anyway).
            word = (word - 0x3030303030303030ULL) << unused;
            if (((word + 0x7676767676767676ULL) | word) & 0x8080808080808080ULL) return false;
            // The digits now end the word, after zeros for the missing
            // leading ones; pairs, quads and all eight are combined by
            // multiplication.
            word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFULL;
            word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFULL;
            word = (word * 10000 + (word >> 32)) & 0xFFFFFFFFULL;
            const auto value = static_cast<std::int64_t>(word);
            out = negative ? -value : value;
            return true;
        }
    }
    return plainInteger(text, out);
}

// l + r and l - r of two numbers whose texts are plain integers: the exact
// result as integer digits, which is what the arithmetic of doubles gives
// and writes for operands below 10^15. False, with out untouched, for other
// operators and operands.
inline bool integerArithmetic(JQBinaryOp op, const JSONValue& left, const JSONValue& right, JSONValue& out) {
    if (op != JQBinaryOp::add && op != JQBinaryOp::subtract) return false;
    std::int64_t a;
    std::int64_t b;
    if (!plainInteger(left, a) || !plainInteger(right, b)) return false;
    out = JSONValue::number(op == JQBinaryOp::add ? a + b : a - b);
    return true;
}

}  // namespace tinkerdesk::JQ
