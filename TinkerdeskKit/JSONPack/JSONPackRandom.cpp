/*
 * Draws text from the seeded SplitMix64 state the struct carries. The string builders take one
 * step per character in output order, and uuid and dateText build on hex and integer, so changing
 * the steps in one of them shifts whatever is drawn afterwards. freshSeed alone leaves the state
 * untouched.
 */
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

#include <cstdio>

namespace tinkerdesk {

std::uint64_t JSONPackRandom::freshSeed() {
    SystemRandomGenerator system;
    return static_cast<std::uint64_t>(RandomPick::index(999'999'999, system)) + 1;
}

std::string JSONPackRandom::hex(std::int64_t count) {
    static constexpr char alphabet[] = "0123456789abcdef";
    std::string out;
    // Returning here keeps a negative count from becoming a huge size in reserve, and takes no
    // step.
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) out.push_back(alphabet[next() & 15]);
    return out;
}

std::string JSONPackRandom::digits(std::int64_t count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) out.push_back(static_cast<char>('0' + next() % 10));
    return out;
}

std::string JSONPackRandom::letters(std::int64_t count, bool uppercase) {
    std::string out;
    if (count <= 0) return out;
    const char first = uppercase ? 'A' : 'a';
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) out.push_back(static_cast<char>(first + next() % 26));
    return out;
}

std::string JSONPackRandom::uuid() {
    std::string digits = hex(32);
    // Overwrites a digit already drawn, so the step count stays 32 before the variant digit takes
    // one more.
    digits[12] = '4';
    digits[16] = "89ab"[next() & 3];
    std::string out;
    out.reserve(36);
    out.append(digits, 0, 8).append(1, '-');
    out.append(digits, 8, 4).append(1, '-');
    out.append(digits, 12, 4).append(1, '-');
    out.append(digits, 16, 4).append(1, '-');
    out.append(digits, 20, 12);
    return out;
}

std::string JSONPackRandom::dateText(std::int64_t from, std::int64_t to) {
    // Separate statements fix the draw order as year, month, day. A month step of 14 gives 14 % 12
    // + 1 = 3, written "03".
    const std::int64_t year = integer(from, to);
    const std::uint64_t month = next() % 12 + 1;
    const std::uint64_t day = next() % 28 + 1;
    char buffer[48];
    // Integer conversions do not depend on the C locale.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02llu-%02llu", static_cast<long long>(year),
                  static_cast<unsigned long long>(month), static_cast<unsigned long long>(day));
    return buffer;
}

}  // namespace tinkerdesk
