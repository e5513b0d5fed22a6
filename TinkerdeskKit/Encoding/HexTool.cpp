/*
 * Writes bytes as hexadecimal text, reads such text back, lays out a dump and judges whether a
 * text is worth treating as hex. Both writers copy ready-made digit pairs from tables built once
 * and shared. The reader makes one pass, collecting digits into groups, and holds back its
 * complaint about an odd group until the whole text has proved free of foreign characters. The
 * detector puts its cheap tests first and then runs that same reader, so whatever it accepts also
 * decodes.
 */
#include "TinkerdeskKit/Encoding/HexTool.h"

#include <charconv>
#include <cstring>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::HexTool {

namespace {

constexpr std::string_view lowerDigits = "0123456789abcdef";
constexpr std::string_view upperDigits = "0123456789ABCDEF";

struct PairTable {
    std::array<std::array<char, 2>, 256> pairs{};
};

// The high nibble picks the first digit and the low nibble the second: 0xAF takes digits[10] and
// digits[15], giving "af". The digits argument must therefore hold sixteen characters.
PairTable makePairTable(std::string_view digits) {
    PairTable table;
    for (std::size_t b = 0; b < 256; ++b) table.pairs[b] = {digits[b >> 4], digits[b & 15]};
    return table;
}

// Both tables are built on the first call, whichever case is asked for, and live until the program
// ends, so callers may keep the reference.
const PairTable& pairTable(bool uppercase) {
    static const PairTable lower = makePairTable(lowerDigits);
    static const PairTable upper = makePairTable(upperDigits);
    return uppercase ? upper : lower;
}

constexpr int nibble(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool isSeparator(unsigned char c) noexcept {
    switch (c) {
    case ' ': case '\t': case '\n': case '\r': case ',': case ':': case ';': case '-':
    case '{': case '}': case '[': case ']':
        return true;
    default:
        return false;
    }
}

void appendDecimal(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::string encode(ByteView bytes, HexFormat format, bool uppercase) {
    if (bytes.empty()) return {};
    // Empty pieces still point at a literal, so copying none of their bytes
    // never hands memcpy a null pointer.
    std::string_view prefix = "";
    std::string_view separator = "";
    switch (format) {
    case HexFormat::spaced: separator = " "; break;
    case HexFormat::compact: break;
    case HexFormat::cArray: prefix = "0x"; separator = ", "; break;
    case HexFormat::escaped: prefix = "\\x"; break;
    case HexFormat::colon: separator = ":"; break;
    }
    // Every byte takes a full unit except that the last has no separator: three bytes as a C array
    // need 3 * 6 - 2 = 16 characters. Empty input has to return earlier, because the subtraction
    // would wrap around for layouts with a separator.
    const std::size_t unit = prefix.size() + 2 + separator.size();
    std::string out(bytes.size() * unit - separator.size(), '\0');
    const auto& pairs = pairTable(uppercase).pairs;
    char* o = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            std::memcpy(o, separator.data(), separator.size());
            o += separator.size();
        }
        std::memcpy(o, prefix.data(), prefix.size());
        o += prefix.size();
        std::memcpy(o, pairs[bytes[i]].data(), 2);
        o += 2;
    }
    return out;
}

std::string encode(std::string_view text, HexFormat format, bool uppercase) {
    return encode(bytesOf(text), format, uppercase);
}

Expected<Bytes, HexError> decodeBytes(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    Bytes out;
    out.reserve(n / 2);
    std::size_t groupDigits = 0;
    int high = 0;                   // the first nibble of a pair in progress
    bool marked = false;            // a separator or prefix has been seen
    bool oddGroup = false;          // reported only once every byte is known to be a digit or mark

    // Ends the current run of digits. "a b" gives 0A 0B because the space marks the text as
    // grouped, a bare "a" is odd, and "abc" is odd even between separators.
    const auto closeGroup = [&] {
        if (groupDigits % 2 != 0) {
            // A lone digit stands for one byte only in text that is visibly
            // laid out in groups; by the time a group closes, any mark that
            // could make it so has been read.
            if (groupDigits == 1 && marked) out.push_back(static_cast<Byte>(high));
            else oddGroup = true;
        }
        groupDigits = 0;
    };

    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        const int value = nibble(c);
        if (value >= 0) {
            // A "0x" counts as a prefix only where a group starts. In "de0xad" the 0 is taken as a
            // digit and the x is then refused.
            if (groupDigits == 0 && c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
                marked = true;
                ++i;
                continue;
            }
            if (groupDigits % 2 == 0) high = value;
            else out.push_back(static_cast<Byte>((high << 4) | value));
            ++groupDigits;
        } else if (isSeparator(c)) {
            // The mark has to be set before the group closes, or the first lone digit of "a b"
            // would count as odd.
            marked = true;
            closeGroup();
        } else if (c == '\\' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            marked = true;
            closeGroup();
            ++i;
        } else {
            std::string message = "Not a hex digit: \u201C";
            // A byte from 0x80 up is only a piece of a character, so U+FFFD stands in for it and
            // the message stays valid UTF-8. The position counts bytes from 1.
            if (c < 0x80) message.push_back(static_cast<char>(c));
            else Unicode::appendUTF8(message, Unicode::replacementCharacter);
            message += "\u201D at position ";
            appendDecimal(message, i + 1);
            return Unexpected(HexError{std::move(message)});
        }
    }
    // The last group has no separator after it to close it.
    closeGroup();
    if (oddGroup) return Unexpected(HexError{"Odd number of hex digits"});
    return out;
}

Expected<std::string, HexError> decode(std::string_view text) {
    auto bytes = decodeBytes(text);
    if (!bytes) return Unexpected(std::move(bytes).error());
    return Unicode::validUTF8(textOf(*bytes));
}

std::string dump(ByteView bytes, std::int64_t maxBytes) {
    if (bytes.empty()) return {};
    // The sign is tested before the cast, since a negative limit would turn into a huge size. With
    // a limit of zero or less only the "more bytes" row is written.
    const std::size_t shown = maxBytes <= 0 ? 0 : std::min(bytes.size(), static_cast<std::size_t>(maxBytes));
    // Sixteen bytes make 32 digits plus a space after each of the eight pairs, 40 in all.
    constexpr std::size_t hexColumn = 40;
    std::string out;
    out.reserve((shown + 15) / 16 * (10 + hexColumn + 1 + 16 + 1) + 32);
    const auto& pairs = pairTable(false).pairs;
    for (std::size_t row = 0; row < shown; row += 16) {
        if (row != 0) out.push_back('\n');
        char offset[24];
        const auto end = std::to_chars(offset, offset + sizeof offset, static_cast<std::uint64_t>(row), 16).ptr;
        const std::size_t digits = static_cast<std::size_t>(end - offset);
        if (digits < 8) out.append(8 - digits, '0');
        out.append(offset, end);
        out += ": ";
        const std::size_t count = std::min<std::size_t>(16, shown - row);
        const std::size_t columnStart = out.size();
        for (std::size_t k = 0; k < count; ++k) {
            out.append(pairs[bytes[row + k]].data(), 2);
            if (k % 2 == 1) out.push_back(' ');
        }
        // Fills a short last row so that its ASCII part lines up: three bytes write "dead be", 7
        // characters, and get 33 spaces.
        out.append(hexColumn - (out.size() - columnStart), ' ');
        out.push_back(' ');
        for (std::size_t k = 0; k < count; ++k) {
            const Byte b = bytes[row + k];
            out.push_back(b >= 32 && b <= 126 ? static_cast<char>(b) : '.');
        }
    }
    if (bytes.size() > shown) {
        if (shown != 0) out.push_back('\n');
        out += "\u2026 ";
        appendDecimal(out, bytes.size() - shown);
        out += " more bytes";
    }
    return out;
}

bool looksLikeHexText(std::string_view text) {
    constexpr std::size_t minCharacters = 8;
    constexpr std::size_t maxCharacters = hexTextMaxCharacters;
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.size() < minCharacters) return false;

    // Every scalar left after dropping white space and ":" must be an ASCII
    // hex digit, so any other scalar ends the question early.
    std::size_t digits = 0;
    bool anyDecimal = false;
    for (std::size_t i = 0; i < trimmed.size();) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(trimmed, i);
        i += d.length;
        if (d.malformed) return false;
        if (d.scalar == ':' || Unicode::isWhitespace(d.scalar)) continue;
        if (d.scalar >= 0x80 || nibble(static_cast<unsigned char>(d.scalar)) < 0) return false;
        anyDecimal = anyDecimal || (d.scalar >= '0' && d.scalar <= '9');
        ++digits;
    }
    // A text of letters only, such as "deadbeef", may be a word, so at least one decimal digit is
    // required.
    if (digits % 2 != 0 || !anyDecimal) return false;

    std::size_t characters = 0;
    Unicode::forEachCharacter(trimmed, [&](std::string_view, std::size_t) { return ++characters <= maxCharacters; });
    if (characters < minCharacters || characters > maxCharacters) return false;

    // Only an unbroken run can pass for a bare digest; 64 digits parted by spaces or colons go on
    // to the next test.
    if (trimmed.find_first_of(" :") == std::string_view::npos) {
        switch (digits) {
        case 32: case 40: case 56: case 64: case 96: case 128:
            return false;  // the length of a common message digest
        default:
            break;
        }
    }

    // An even total can still hide odd groups: "123 45678" has eight digits, but groups of three
    // and five, and is turned down here.
    const auto bytes = decodeBytes(trimmed);
    if (!bytes) return false;
    const std::string_view decoded = textOf(*bytes);
    if (!Unicode::isValidUTF8(decoded)) return false;

    std::size_t scalars = 0;
    std::size_t readable = 0;
    Unicode::forEachScalar(decoded, [&](char32_t scalar, std::size_t, std::size_t) {
        ++scalars;
        readable += scalar == '\t' || scalar == '\n' || scalar >= 32;
    });
    // Whole-number form of "at least 95 percent": 19 readable scalars of 20 pass, 18 of 19 do not.
    return scalars != 0 && readable * 100 >= scalars * 95;
}

}  // namespace tinkerdesk::HexTool
