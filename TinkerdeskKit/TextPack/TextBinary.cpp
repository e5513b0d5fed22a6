/*
 * Encoding turns a text into bytes, UTF-16 units or scalars and writes each as a number, taking
 * radix, digit widths and prefix from the format's table row. Decoding runs the other way: split
 * into tokens, strip prefixes, parse and range-check the numbers, then rebuild UTF-8 and reject
 * sequences that don't form text. The first problem ends decoding with a message that mostly gives
 * a position counted from 1. Detection reuses the same splitting and parsing helpers but only
 * answers which format fits. The tokens are views into the caller's text, so that text must
 * outlive them.
 */
#include "TinkerdeskKit/TextPack/TextBinary.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"

namespace tinkerdesk {

// Relies on each raw value being a plural in "s"; a unit whose title ends otherwise would read
// wrongly in decode's messages.
std::string messageName(TextBinaryUnit unit) {
    std::string name = Unicode::lowercased(rawValue(unit));
    if (!name.empty()) name.pop_back();
    return name;
}

// The enums are written as their table titles, and fromJSON looks up those same titles, so
// rewording a title makes records saved earlier unreadable.
JSONValue TextBinaryOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"format", JSONValue::string(rawValue(format))});
    members.push_back({"unit", JSONValue::string(rawValue(unit))});
    members.push_back({"separator", JSONValue::string(rawValue(separator))});
    members.push_back({"pad", JSONValue::boolean(pad)});
    members.push_back({"prefixes", JSONValue::boolean(prefixes)});
    members.push_back({"uppercase", JSONValue::boolean(uppercase)});
    return JSONValue::object(std::move(members));
}

std::optional<TextBinaryOptions> TextBinaryOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    if (!value.isObject()) return std::nullopt;
    const auto formatText = stringOf(value.find("format"));
    const auto unitText = stringOf(value.find("unit"));
    const auto separatorText = stringOf(value.find("separator"));
    // A title that isn't in the table gives nothing here, just as a missing key does, and so
    // rejects the whole record below.
    const auto format = formatText ? textBinaryFormatFromRawValue(*formatText) : std::nullopt;
    const auto unit = unitText ? textBinaryUnitFromRawValue(*unitText) : std::nullopt;
    const auto separator = separatorText ? textBinarySeparatorFromRawValue(*separatorText) : std::nullopt;
    const auto pad = boolOf(value.find("pad"));
    const auto prefixes = boolOf(value.find("prefixes"));
    const auto uppercase = boolOf(value.find("uppercase"));
    // These test whether a value was read, not what it is: a stored false for pad is present and
    // passes.
    if (!format || !unit || !separator || !pad || !prefixes || !uppercase) return std::nullopt;
    // The values are matched by position, so their order must follow the declaration order of the
    // fields; the three bools could be swapped without a compile error.
    return TextBinaryOptions{*format, *unit, *separator, *pad, *prefixes, *uppercase};
}

namespace {

// Counts by repeated division, starting at 1 so that zero still takes one digit. For 255 in radix
// 16, one division leaves 15, which is below 16, so the answer is 2.
std::size_t digitCount(std::uint32_t value, unsigned radix) noexcept {
    std::size_t digits = 1;
    while (value >= radix) {
        value /= radix;
        ++digits;
    }
    return digits;
}

// The width counts digits only, and the zeros go between prefix and digits: 5 in radix 2 with
// width 8 and prefix "0b" gives "0b00000101". A number longer than the width is written whole,
// never cut.
void appendNumber(std::string& out, std::uint32_t value, unsigned radix, std::size_t width, std::string_view prefix,
                  bool uppercase) {
    // A 32-bit value needs at most 32 digits, in radix 2, so to_chars can't run out of room and
    // its error code needs no check.
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, static_cast<int>(radix)).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    // to_chars writes letters in lower case. Only the digits are changed, so the prefix keeps its
    // "x" small, as in "0xFF".
    if (uppercase)
        for (char* c = digits; c != end; ++c)
            if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    out.append(prefix);
    if (count < width) out.append(width - count, '0');
    out.append(digits, count);
}

TextPackError error(std::string message) { return TextPackError{std::move(message)}; }

// An unsigned 32-bit number in the radix: digits of the radix only, an
// optional "+", a "-" only in front of zero.
std::optional<std::uint32_t> readNumber(std::string_view token, unsigned radix) {
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    // Catches the empty token and a lone sign, which would otherwise read as zero.
    if (token.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : token) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        // Letters up to "z" are given values first and the radix decides here: "g" is 16 and fails
        // in hex, "8" fails in octal.
        if (digit >= radix) return std::nullopt;
        // Computed in 64 bits so that overflow shows before narrowing: 0xFFFFFFFF followed by
        // another hex digit passes the limit and is refused instead of wrapping round.
        const std::uint64_t next = std::uint64_t{value} * radix + digit;
        if (next > 0xFFFFFFFFull) return std::nullopt;
        value = static_cast<std::uint32_t>(next);
    }
    if (negative && value != 0) return std::nullopt;
    return value;
}

// The token without its HTML reference marks or its number prefix. In hex,
// "0b" and "0B" are also digits: they are taken as a prefix only when
// binary digits follow, so "0B" stays the byte 0x0B and "0BA4" the unit
// 0x0BA4 instead of losing their first two digits.
std::string_view cleanToken(std::string_view token, bool hex = false) {
    if (token.starts_with("&#")) {
        token.remove_prefix(2);
        if (token.ends_with(";")) token.remove_suffix(1);
        // The "x" is dropped but doesn't choose the radix; the caller reads the digits in its own.
        if (token.starts_with("x") || token.starts_with("X")) token.remove_prefix(1);
        return token;
    }
    static constexpr std::string_view prefixes[] = {"0b", "0B", "0o", "0O", "0x", "0X", "\\x", "U+", "u+", "\\u"};
    for (std::string_view prefix : prefixes) {
        if (!token.starts_with(prefix)) continue;
        const std::string_view rest = token.substr(prefix.size());
        const bool binaryPrefix = prefix == "0b" || prefix == "0B";
        if (hex && binaryPrefix && (rest.empty() || rest.find_first_not_of("01") != std::string_view::npos)) return token;
        // Only one prefix is taken off, so "0x0b" leaves "0b", which in hex reads as 11.
        return rest;
    }
    return token;
}

// Splits at every scalar for which isSeparator holds; no empty pieces.
template <class Predicate>
std::vector<std::string_view> splitTokens(std::string_view text, Predicate isSeparator) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        if (isSeparator(d.scalar)) {
            // Neighbouring separators give no empty piece: in "72, 101" the comma ends "72" and
            // moves start to the space, where offset equals start and nothing is added.
            if (offset > start) tokens.push_back(text.substr(start, offset - start));
            start = offset + d.length;
        }
        offset += d.length;
    }
    if (offset > start) tokens.push_back(text.substr(start));
    return tokens;
}

std::string hexUpper(std::uint32_t value) {
    std::string out;
    appendNumber(out, value, 16, 0, "", true);
    return out;
}

}  // namespace

std::string TextBinary::encode(std::string_view text, const TextBinaryOptions& options) {
    if (text.empty()) return {};
    const TextBinaryFormatRow& format = enumEntry(textBinaryFormatTable, options.format);
    const std::string_view separator = enumEntry(textBinarySeparatorTable, options.separator).text;
    // Without a separator only a fixed width shows where a value ends, so padding is forced: bytes
    // 1 and 2 in hex give "0102", not "12".
    const bool padding = options.pad || options.separator == TextBinarySeparator::none;
    const std::string_view prefix = options.prefixes ? format.prefix : std::string_view();
    const bool uppercase = options.uppercase && options.format == TextBinaryFormat::hex;
    std::string out;

    if (options.unit == TextBinaryUnit::utf8) {
        // Every byte value is formatted once and looked up.
        const std::size_t width = padding ? format.byteWidth : 0;
        std::array<std::string, 256> texts;
        for (unsigned b = 0; b < 256; ++b) appendNumber(texts[b], b, format.radix, width, prefix, uppercase);
        // An estimate that saves regrowth; unpadded binary can exceed it, and the string then
        // simply grows.
        out.reserve(text.size() * (std::max<std::size_t>(width, 3) + prefix.size() + separator.size()));
        bool first = true;
        // The bytes must be read as unsigned, since a negative char would index outside the table.
        // They are copied as they stand, with no check that they form valid UTF-8.
        for (unsigned char b : text) {
            if (!first) out.append(separator);
            first = false;
            out.append(texts[b]);
        }
        return out;
    }

    std::vector<std::uint32_t> values;
    if (options.unit == TextBinaryUnit::utf16) {
        for (char16_t u : Unicode::toUTF16(text)) values.push_back(u);
    } else {
        for (char32_t c : Unicode::toScalars(text)) values.push_back(static_cast<std::uint32_t>(c));
    }
    std::size_t width = 0;
    if (padding) {
        if (options.unit == TextBinaryUnit::utf16) {
            width = format.unitWidth;
        } else {
            // Code points have no fixed width, so the widest value in this text sets it: 0x41
            // beside 0x20AC gives "0041 20AC" in hex. The empty check keeps max_element's end
            // iterator from being dereferenced.
            const std::uint32_t widest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
            width = values.empty() ? 0 : digitCount(widest, format.radix);
        }
    }
    out.reserve(values.size() * (std::max<std::size_t>(width, 4) + prefix.size() + separator.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.append(separator);
        appendNumber(out, values[i], format.radix, width, prefix, uppercase);
    }
    return out;
}

Expected<std::string, TextPackError> TextBinary::decode(std::string_view text, const TextBinaryOptions& options) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return std::string();
    const TextBinaryFormatRow& format = enumEntry(textBinaryFormatTable, options.format);
    const TextBinaryUnitRow& unit = enumEntry(textBinaryUnitTable, options.unit);

    // The same separators are accepted whatever options.separator says. A text of nothing but
    // commas leaves no tokens and decodes to the empty text.
    std::vector<std::string_view> tokens = splitTokens(
        trimmed, [](char32_t c) { return c == U',' || c == U';' || Unicode::isWhitespace(c); });
    const bool hex = options.format == TextBinaryFormat::hex;
    for (std::string_view& token : tokens) token = cleanToken(token, hex);

    // A lone token may be a run of values written without separators, so it is cut into groups of
    // the format's full width: hex "4869" as UTF-8 bytes becomes "48" and "69", which is "Hi".
    // Decimal and code point input isn't cut; a lone token there is one number.
    if (tokens.size() == 1 && options.format != TextBinaryFormat::decimal &&
        options.unit != TextBinaryUnit::codePoints) {
        const std::size_t group = options.unit == TextBinaryUnit::utf8 ? format.byteWidth : format.unitWidth;
        const std::vector<std::string_view> characters = Unicode::characters(tokens[0]);
        // A token no longer than one group stays whole, so a short "7" is still accepted as a
        // single value.
        if (characters.size() > group) {
            if (characters.size() % group != 0)
                return Unexpected(error(std::to_string(characters.size()) + " digits don't split into " +
                                        std::to_string(group) + "-digit groups \u2014 add separators between values"));
            // Copied before the clear, which destroys tokens[0]; the characters' text itself
            // belongs to the caller and stays valid.
            const std::string_view whole = tokens[0];
            tokens.clear();
            for (std::size_t i = 0; i < characters.size(); i += group) {
                // Offsets come from pointer differences, which works because the characters are
                // views into the same token.
                const std::size_t from = static_cast<std::size_t>(characters[i].data() - whole.data());
                const std::string_view last = characters[i + group - 1];
                const std::size_t to = static_cast<std::size_t>(last.data() + last.size() - whole.data());
                tokens.push_back(whole.substr(from, to - from));
            }
        }
    }

    std::vector<std::uint32_t> values;
    values.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::optional<std::uint32_t> value = readNumber(tokens[i], format.radix);
        // Long tokens are cut to 24 characters so that a message stays short.
        const std::string_view shown = Unicode::prefixCharacters(tokens[i], 24);
        if (!value)
            return Unexpected(error("\u201C" + std::string(shown) + "\u201D (value " + number + ") isn't a valid " +
                                    std::string(format.name) + " number"));
        // This check lets the later steps narrow values without loss: bytes are at most 255 and
        // units at most 65535.
        if (*value > unit.largest)
            return Unexpected(error("Value " + number + " (" + std::string(shown) + ") is larger than a " +
                                    messageName(options.unit) + " can hold"));
        values.push_back(*value);
    }

    std::string out;
    switch (options.unit) {
        case TextBinaryUnit::utf8: {
            out.reserve(values.size());
            for (std::uint32_t v : values) out.push_back(static_cast<char>(v));
            // Checked only once all bytes are joined, because one character can span several
            // values: E2, 82 and AC are each incomplete but together make one scalar.
            std::size_t offset = 0;
            while (offset < out.size()) {
                const Unicode::DecodedScalar d = Unicode::decodeScalar(out, offset);
                if (d.malformed)
                    return Unexpected(error("The bytes aren't valid UTF-8 (first bad sequence at byte " +
                                            std::to_string(offset + 1) + ")"));
                offset += d.length;
            }
            return out;
        }
        case TextBinaryUnit::utf16: {
            for (std::size_t i = 0; i < values.size(); ++i) {
                const std::uint32_t u = values[i];
                char32_t scalar = u;
                if (u >= 0xD800 && u <= 0xDBFF) {
                    if (i + 1 >= values.size() || values[i + 1] < 0xDC00 || values[i + 1] > 0xDFFF)
                        return Unexpected(error("The UTF-16 units contain an unpaired surrogate (unit " +
                                                std::to_string(i + 1) + ")"));
                    // Each half of a pair carries ten bits above 0x10000. For D83D and DE00 that
                    // is 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i then passes over
                    // the low half.
                    scalar = 0x10000 + ((u - 0xD800) << 10) + (values[i + 1] - 0xDC00);
                    ++i;
                } else if (u >= 0xDC00 && u <= 0xDFFF) {
                    // A low half that belongs to a pair was already skipped, so one met here has
                    // no high half before it.
                    return Unexpected(error("The UTF-16 units contain an unpaired surrogate (unit " +
                                            std::to_string(i + 1) + ")"));
                }
                Unicode::appendUTF8(out, scalar);
            }
            return out;
        }
        case TextBinaryUnit::codePoints: {
            for (std::size_t i = 0; i < values.size(); ++i)
                if (values[i] >= 0xD800 && values[i] <= 0xDFFF)
                    return Unexpected(error("Value " + std::to_string(i + 1) + " (U+" + hexUpper(values[i]) +
                                            ") isn't a valid code point"));
            for (std::uint32_t v : values) Unicode::appendUTF8(out, v);
            return out;
        }
    }
    return out;
}

// A cautious guess: under 8 characters there is no answer, so "48 65" gives nothing while "48 65
// 6C" gives hex. Decimal pairs such as "10 20 30" are also taken for hex.
std::optional<TextBinaryFormat> TextBinary::detect(std::string_view text) {
    const std::vector<std::string_view> tokens =
        splitTokens(text, [](char32_t c) { return c == U',' || Unicode::isWhitespace(c); });
    if (tokens.empty()) return std::nullopt;
    if (Unicode::characterCount(text) < 8) return std::nullopt;
    const bool binary = std::all_of(tokens.begin(), tokens.end(), [](std::string_view t) {
        // Seven digits are enough, so letters written without padding, such as 1001000 for "H",
        // still count as binary.
        return t.size() >= 7 && t.find_first_not_of("01") == std::string_view::npos;
    });
    if (binary) return TextBinaryFormat::binary;
    // Hex needs at least two tokens, each either two characters long or marked with "0x", so an
    // ordinary word or a single long number isn't taken for it.
    if (tokens.size() >= 2 && std::all_of(tokens.begin(), tokens.end(), [](std::string_view t) {
            if (!t.starts_with("0x") && Unicode::characterCount(t) != 2) return false;
            const std::string_view cleaned = cleanToken(t);
            return !cleaned.empty() && readNumber(cleaned, 16).has_value();
        }))
        return TextBinaryFormat::hex;
    return std::nullopt;
}

}  // namespace tinkerdesk

// Covers the same six fields that the defaulted operator== compares, so equal options hash
// equally; a field hashed here but not compared there would break that.
std::size_t std::hash<tinkerdesk::TextBinaryOptions>::operator()(const tinkerdesk::TextBinaryOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.format)));
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.unit)));
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.separator)));
    tinkerdesk::hashCombine(seed, o.pad);
    tinkerdesk::hashCombine(seed, o.prefixes);
    tinkerdesk::hashCombine(seed, o.uppercase);
    return seed;
}
