/*
 * Reads a whole number in one of four bases into a list of 32-bit limbs and prints it back in
 * other radixes. Parsing gathers digits into chunks that fit one limb and folds each into the
 * magnitude with multiplyAdd; printing peels chunks off again with divide, or reads bits directly
 * when the radix is a power of two. Zero is the empty magnitude throughout, and the loops and the
 * sign handling depend on that. convert and string are thin layers that parse first, pass any
 * error on, and then format.
 */
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"

#include <algorithm>
#include <bit>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

std::string NumberBaseError::errorDescription() const {
    switch (kind) {
    case Kind::invalidDigit: {
        std::string out = "'";
        out += character;
        out += "' is not a valid ";
        // For the character g in base hexadecimal the text reads "'g' is not a valid hexadecimal
        // digit."
        out += Unicode::lowercased(title(base));
        out += " digit.";
        return out;
    }
    case Kind::empty:
        return "Enter a number.";
    case Kind::tooLong:
        break;
    }
    // The figure in this text is written out by hand and has to follow maxDigits if that changes.
    return "Number is too long (max 4096 digits).";
}

// The reference points into this result, so it must not outlive it.
const std::string& NumberBaseResult::value(NumberBase base) const noexcept {
    switch (base) {
    case NumberBase::binary: return binary;
    case NumberBase::octal: return octal;
    case NumberBase::decimal: return decimal;
    case NumberBase::hexadecimal: break;
    }
    return hexadecimal;
}

namespace NumberBaseTool {

namespace {

constexpr std::string_view lowerDigitChars = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view upperDigitChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The value of a character that is one hexadecimal digit, in ASCII or in
// its full-width form.
int hexDigitValue(std::string_view character) noexcept {
    const Unicode::DecodedScalar d = Unicode::decodeScalar(character, 0);
    // The character has to be a single scalar from end to end. A digit followed by a combining
    // mark is one character of two scalars and is refused rather than read as the bare digit.
    if (d.malformed || d.length != character.size()) return -1;
    const char32_t c = d.scalar;
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
    if (c >= 0xFF41 && c <= 0xFF46) return static_cast<int>(c - 0xFF41) + 10;
    if (c >= 0xFF21 && c <= 0xFF26) return static_cast<int>(c - 0xFF21) + 10;
    return -1;
}

// The largest power of radix that fits 32 bits, and its exponent, so that
// parsing and printing work a whole chunk of digits per pass over the limbs.
struct Chunk {
    std::uint32_t power;
    int digits;
};

Chunk chunkFor(std::uint32_t radix) noexcept {
    std::uint64_t power = radix;
    int count = 1;
    // power stays below 2^32 and the radix is at most 36, so the 64-bit product cannot overflow.
    // Radix 10 ends at 10^9 with 9 digits; radix 16 ends at 16^7 with 7, since 16^8 is one more
    // than the limit.
    while (power * radix <= 0xFFFFFFFFull) {
        power *= radix;
        ++count;
    }
    return {static_cast<std::uint32_t>(power), count};
}

}  // namespace

// Schoolbook multiplication from the lowest limb up. An empty magnitude with addend 0 stays empty,
// so leading zeros in the input add no limbs.
void multiplyAdd(Magnitude& magnitude, std::uint32_t multiplier, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : magnitude) {
        // The largest case, (2^32 - 1)^2 plus a carry of 2^32 - 1, still fits 64 bits.
        const std::uint64_t product = std::uint64_t{limb} * multiplier + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) magnitude.push_back(static_cast<std::uint32_t>(carry));
}

// Long division from the top limb down, in place. The remainder is below the divisor at each step,
// so each partial quotient fits one limb. Zero limbs are then dropped from the top, which is what
// lets digits() loop until the magnitude is empty.
std::uint32_t divide(Magnitude& magnitude, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t k = magnitude.size(); k-- > 0;) {
        const std::uint64_t value = (remainder << 32) | magnitude[k];
        magnitude[k] = static_cast<std::uint32_t>(value / divisor);
        remainder = value % divisor;
    }
    while (!magnitude.empty() && magnitude.back() == 0) magnitude.pop_back();
    return static_cast<std::uint32_t>(remainder);
}

std::string digits(const Magnitude& magnitude, int radix, bool uppercase) {
    if (magnitude.empty()) return "0";
    const std::string_view symbols = uppercase ? upperDigitChars : lowerDigitChars;
    const auto r = static_cast<std::uint32_t>(std::clamp(radix, 2, 36));
    // Radixes that are powers of two read their digits straight off the
    // bits, one pass, where division would take a pass per chunk of digits.
    if ((r & (r - 1)) == 0) {
        const int bits = std::countr_zero(r);
        std::string reversed;
        reversed.reserve(magnitude.size() * 32 / static_cast<std::size_t>(bits) + 1);
        const std::size_t totalBits = magnitude.size() * 32;
        for (std::size_t at = 0; at < totalBits; at += static_cast<std::size_t>(bits)) {
            const std::size_t limb = at / 32;
            const std::size_t shift = at % 32;
            std::uint64_t window = magnitude[limb];
            // A digit may straddle two limbs: in octal the one at bit 30 takes bits 30 and 31 from
            // this limb and bit 0 of the next.
            if (limb + 1 < magnitude.size()) window |= std::uint64_t{magnitude[limb + 1]} << 32;
            reversed.push_back(symbols[(window >> shift) & (r - 1)]);
        }
        while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
        return {reversed.rbegin(), reversed.rend()};
    }
    const Chunk chunk = chunkFor(r);
    // divide works in place, so the caller's magnitude is copied first.
    Magnitude rest = magnitude;
    std::string reversed;
    reversed.reserve(magnitude.size() * 32 + 1);
    while (!rest.empty()) {
        // For 5000000007 in decimal the first part is 7 with 5 left over, so 7 is followed by
        // eight zeros; the second part is 5 with nothing left, and it stops after one digit. The
        // digits come out lowest first and are reversed at the end.
        std::uint32_t part = divide(rest, chunk.power);
        // A chunk below the top one keeps its leading zeros.
        for (int k = 0; k < chunk.digits && (part != 0 || !rest.empty()); ++k) {
            reversed.push_back(symbols[part % r]);
            part /= r;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

// The order is fixed: surrounding space, sign, prefix, then digits. "-0xFF" is read, while in
// "0x-FF" the minus is met as a digit and reported as invalid.
Expected<ParsedNumber, NumberBaseError> parse(std::string_view text, NumberBase base) {
    std::string_view rest = Unicode::trimmed(text);
    if (rest.empty()) return Unexpected(NumberBaseError::empty());
    const bool minus = rest.front() == '-';
    if (rest.front() == '-' || rest.front() == '+') rest.remove_prefix(1);
    const std::string_view basePrefix = prefix(base);
    if (!basePrefix.empty() && ASCII::startsWithIgnoringCase(rest, basePrefix)) rest.remove_prefix(basePrefix.size());
    if (base == NumberBase::hexadecimal && !rest.empty() && rest.front() == '#') rest.remove_prefix(1);

    std::string digitText;
    digitText.reserve(rest.size());
    for (const char c : rest)
        if (c != '_' && c != ' ' && c != ',' && c != '\'') digitText.push_back(c);
    // Reached by input such as "-", "0x" or "_", which holds no digits once sign, prefix and
    // separators are gone.
    if (digitText.empty()) return Unexpected(NumberBaseError::empty());
    // Fewer bytes than the limit means fewer characters too.
    if (digitText.size() > maxDigits && Unicode::characterCount(digitText) > maxDigits)
        return Unexpected(NumberBaseError::tooLong());

    const auto r = static_cast<std::uint32_t>(radix(base));
    const Chunk chunk = chunkFor(r);
    ParsedNumber number;
    // A limb holds eight hexadecimal digits and more than eight decimal ones, so this is room
    // enough for each of the four bases.
    number.magnitude.reserve(digitText.size() / 8 + 1);
    std::uint32_t pending = 0;
    std::uint32_t pendingScale = 1;
    int pendingDigits = 0;
    Unicode::Characters characters(digitText);
    while (const std::optional<std::string_view> character = characters.next()) {
        const int value = hexDigitValue(*character);
        if (value < 0 || static_cast<std::uint32_t>(value) >= r)
            return Unexpected(NumberBaseError::invalidDigit(std::string(*character), base));
        // Neither pending nor pendingScale can overflow, because both are flushed after
        // chunk.digits digits and chunk.power fits 32 bits.
        pending = pending * r + static_cast<std::uint32_t>(value);
        pendingScale *= r;
        if (++pendingDigits == chunk.digits) {
            multiplyAdd(number.magnitude, pendingScale, pending);
            pending = 0;
            pendingScale = 1;
            pendingDigits = 0;
        }
    }
    // The last chunk is usually short, and its scale matches the digits it holds: 12 decimal
    // digits are folded in as 9 with scale 10^9, then 3 with scale 1000.
    if (pendingDigits != 0) multiplyAdd(number.magnitude, pendingScale, pending);
    while (!number.magnitude.empty() && number.magnitude.back() == 0) number.magnitude.pop_back();
    // "-0" comes out as plain zero, so equal values compare equal.
    number.negative = minus && !number.magnitude.empty();
    return number;
}

std::string group(std::string_view text, std::size_t size, std::string_view separator) {
    if (text.empty()) return {};
    // A size of 0 would divide by zero below.
    size = std::max<std::size_t>(size, 1);
    const std::vector<std::size_t> bounds = Unicode::characterBoundaries(text);
    const std::size_t length = bounds.size() - 1;
    std::string out;
    out.reserve(text.size() + (length / size + 1) * separator.size());
    for (std::size_t k = 0; k < length; ++k) {
        // The distance to the right end decides: with 7 characters and size 3, separators go
        // before indexes 1 and 4, giving 1,234,567.
        if (k >= 1 && (length - k) % size == 0) out += separator;
        out += text.substr(bounds[k], bounds[k + 1] - bounds[k]);
    }
    return out;
}

Expected<NumberBaseResult, NumberBaseError> convert(std::string_view text, NumberBase base, bool uppercaseHex,
                                                    bool groupDigits) {
    auto parsed = parse(text, base);
    if (!parsed) return Unexpected(std::move(parsed).error());
    const Magnitude& magnitude = parsed->magnitude;
    NumberBaseResult result;
    result.negative = parsed->negative;
    result.binary = digits(magnitude, 2, false);
    result.octal = digits(magnitude, 8, false);
    result.decimal = digits(magnitude, 10, false);
    result.hexadecimal = digits(magnitude, 16, uppercaseHex);
    // Taken before grouping, which would add spaces to the length. Zero needs its own case because
    // its text "0" has one character.
    result.bitCount = magnitude.empty() ? 0 : static_cast<std::int64_t>(result.binary.size());
    if (groupDigits) {
        result.binary = group(result.binary, 4, " ");
        result.decimal = group(result.decimal, 3, ",");
        result.hexadecimal = group(result.hexadecimal, 4, " ");
    }
    // The sign goes in after grouping; otherwise it would count as a character and -123 would
    // become "-,123".
    if (result.negative) {
        for (std::string* field : {&result.binary, &result.octal, &result.decimal, &result.hexadecimal})
            field->insert(0, 1, '-');
    }
    return result;
}

Expected<std::string, NumberBaseError> string(std::string_view text, NumberBase base, int radix, bool uppercase) {
    auto parsed = parse(text, base);
    if (!parsed) return Unexpected(std::move(parsed).error());
    std::string out = parsed->negative ? "-" : "";
    out += digits(parsed->magnitude, std::clamp(radix, 2, 36), uppercase);
    return out;
}

}  // namespace NumberBaseTool

}  // namespace tinkerdesk
