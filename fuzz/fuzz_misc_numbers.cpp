// The Misc pack's number engines over arbitrary text. Roman numerals: nothing
// crashes; a conversion's numeral reads back to its value, its parts add up
// to it, and a refusal's position lies within the input's characters.
//
// Input: a leading byte that will pick the engine once the pack has more of
// them (Roman numerals are the only one yet); the rest is the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Misc/RomanNumerals.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkRoman(std::string_view text) {
    const Expected<RomanNumeralResult, RomanNumeralError> r = RomanNumerals::convert(text);
    if (!r) {
        check(!r.error().message.empty());
        if (r.error().position) check(*r.error().position >= 1 && *r.error().position <= static_cast<std::int64_t>(text.size()));
        return;
    }
    check(r->value >= 1 && r->value <= RomanNumerals::vinculumMax);
    const Expected<std::int64_t, RomanNumeralError> back = RomanNumerals::fromRoman(r->roman);
    check(back.has_value() && *back == r->value);
    std::int64_t sum = 0;
    for (const RomanNumeralPart& part : r->parts) sum += part.value;
    check(sum == r->value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    checkRoman(text);
    return 0;
}
