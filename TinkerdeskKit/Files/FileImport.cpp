/*
 * Sorts a file's size into accept, ask or refuse, and turns its bytes into UTF-8 text or a guess
 * at their binary kind. decode tests in a fixed order: byte-order mark, leading signature, binary
 * look with unmarked UTF-16 as the exception, then UTF-8, Windows-1252 and Latin-1. The order
 * matters because the last readings accept nearly everything and would hide a better match. A
 * strict decoder returns nothing on bad input, which sends decode on to its next choice. No state
 * is kept between calls.
 */
#include "TinkerdeskKit/Files/FileImport.h"

#include <algorithm>

#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::FileImport {

namespace {

constexpr std::size_t binarySampleLength = 8'192;
// Even, so that a full sample ends on a whole UTF-16 unit; unmarkedUTF16 gives up on an odd one.
constexpr std::size_t utf16SampleLength = 4'096;

// Only the first length entries of bytes belong to the mark. The rest is padding that
// byteOrderMark does not compare.
struct ByteOrderMark {
    std::array<Byte, 4> bytes;
    std::size_t length;
    Encoding encoding;
};

// The UTF-32 marks come before the UTF-16 marks that they begin with.
constexpr std::array<ByteOrderMark, 5> byteOrderMarks{{
    {{0xFF, 0xFE, 0x00, 0x00}, 4, Encoding::utf32LittleEndian},
    {{0x00, 0x00, 0xFE, 0xFF}, 4, Encoding::utf32BigEndian},
    {{0xEF, 0xBB, 0xBF, 0x00}, 3, Encoding::utf8},
    {{0xFF, 0xFE, 0x00, 0x00}, 2, Encoding::utf16LittleEndian},
    {{0xFE, 0xFF, 0x00, 0x00}, 2, Encoding::utf16BigEndian},
}};

bool beginsWith(ByteView bytes, std::string_view prefix) noexcept {
    // Plain char may be signed, so without the cast '\x8B' could be negative and never equal the
    // byte 0x8B.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(), [](char a, Byte b) {
               return static_cast<Byte>(a) == b;
           });
}

// The first matching row wins: FF FE 00 00 is UTF-32 LE, while FF FE 41 00 fails that row and
// matches the two-byte UTF-16 LE mark.
const ByteOrderMark* byteOrderMark(ByteView bytes) noexcept {
    for (const ByteOrderMark& mark : byteOrderMarks)
        if (bytes.size() >= mark.length && std::equal(mark.bytes.begin(), mark.bytes.begin() + static_cast<std::ptrdiff_t>(mark.length), bytes.begin()))
            return &mark;
    return nullptr;
}

// Nothing means undecided here, not that the bytes are text.
std::optional<BinaryKind> leadingSignature(ByteView bytes, std::string_view pathExtension) {
    if (beginsWith(bytes, "\x1F\x8B")) return BinaryKind::gzip();
    // The mark alone is not enough, one more byte must follow. A file of just these four bytes
    // ends up in decode as the Windows-1252 text "‰PNG".
    if (bytes.size() >= 5 && beginsWith(bytes, "\x89PNG")) return BinaryKind::image("image/png");
    if (beginsWith(bytes, "\xFF\xD8\xFF")) return BinaryKind::image("image/jpeg");
    if (beginsWith(bytes, "GIF8")) return BinaryKind::image("image/gif");
    if (beginsWith(bytes, "%PDF-")) return BinaryKind::image("application/pdf");
    // The prefix test alone would let "certs" pass for "cert"; equal sizes make it a comparison of
    // the whole extension.
    const auto extensionIs = [&](std::string_view name) {
        return pathExtension.size() == name.size() && ASCII::startsWithIgnoringCase(pathExtension, name);
    };
    // 0x30 is also the ASCII digit 0, so this single byte counts only together with a certificate
    // extension. A PEM file named .crt begins with "-" and goes on to be read as text.
    if ((extensionIs("der") || extensionIs("cer") || extensionIs("crt") || extensionIs("cert")) && !bytes.empty() &&
        bytes[0] == 0x30)
        return BinaryKind::certificate();
    if (beginsWith(bytes, "bplist0")) return BinaryKind::propertyList();
    return std::nullopt;
}

// For bytes that decode has given up reading as text. The signatures are asked here too, because a
// failed decoding after a byte-order mark arrives without having tried them.
BinaryKind binaryClassification(ByteView bytes, std::string_view pathExtension) {
    if (auto kind = leadingSignature(bytes, pathExtension)) return *kind;
    const ImageInfo info = Base64ImageTool::info(bytes.first(std::min(bytes.size(), Base64ImageTool::sniffWindow)));
    if (info.mimeType.starts_with("image/")) return BinaryKind::image(info.mimeType);
    // A DER sequence with a long-form length.
    if (bytes.size() >= 2 && bytes[0] == 0x30 && (bytes[1] == 0x81 || bytes[1] == 0x82)) return BinaryKind::certificate();
    return BinaryKind::other();
}

// Strict decoders: any unit that is not a scalar (an unpaired surrogate, a
// value past U+10FFFF, a trailing partial unit) fails the whole decoding.
std::optional<std::string> decodeUTF16(ByteView bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string text;
    text.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1])
                         : static_cast<char32_t>(bytes[i + 1] << 8 | bytes[i]);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The low unit needs two more bytes, so a high surrogate at the very end fails before
            // unit(i + 2) could read past the input.
            if (i + 4 > bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step of two then
            // skips the low unit, which the next round would otherwise reject as unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        } else if (c < 0x80) {
            text.push_back(static_cast<char>(c));
            continue;
        }
        Unicode::appendUTF8(text, c);
    }
    return text;
}

std::optional<std::string> decodeUTF32(ByteView bytes, bool bigEndian) {
    if (bytes.size() % 4 != 0) return std::nullopt;
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Byte promotes to int, where a shift by 24 can reach the sign bit; widening to char32_t
        // first keeps the value unsigned.
        const char32_t c = bigEndian ? static_cast<char32_t>(bytes[i]) << 24 | static_cast<char32_t>(bytes[i + 1]) << 16 |
                                           static_cast<char32_t>(bytes[i + 2]) << 8 | bytes[i + 3]
                                     : static_cast<char32_t>(bytes[i + 3]) << 24 | static_cast<char32_t>(bytes[i + 2]) << 16 |
                                           static_cast<char32_t>(bytes[i + 1]) << 8 | bytes[i];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        Unicode::appendUTF8(text, c);
    }
    return text;
}

std::optional<std::string> decodeUTF8(ByteView bytes) {
    const std::string_view text = textOf(bytes);
    if (!Unicode::isValidUTF8(text)) return std::nullopt;
    return std::string(text);
}

// The length of the run of ASCII bytes that starts at from.
std::size_t asciiRun(ByteView bytes, std::size_t from) noexcept {
    std::size_t end = from;
    while (end < bytes.size() && bytes[end] < 0x80) ++end;
    return end - from;
}

// The code page's 80-9F row; 0 marks the five values it leaves undefined.
constexpr std::array<char16_t, 32> windows1252High{{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
}};

// Undefined bytes fail here, so that they reach the Latin-1 reading as the C1
// controls of the same value rather than being guessed at.
std::optional<std::string> decodeWindows1252(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size();) {
        // ASCII bytes are the same in UTF-8, so whole runs are copied at once and only bytes from
        // 0x80 up are converted.
        const std::size_t ascii = asciiRun(bytes, i);
        text.append(reinterpret_cast<const char*>(bytes.data()) + i, ascii);
        i += ascii;
        // Text that ends in ASCII leaves no byte to convert.
        if (i == bytes.size()) break;
        const Byte b = bytes[i++];
        if (b <= 0x9F) {
            // After the run b is at least 0x80, so the index stays within 0 to 31. Byte 80 gives
            // U+20AC, while 81 finds a 0 and fails the whole decoding.
            const char16_t c = windows1252High[b - 0x80];
            if (c == 0) return std::nullopt;
            Unicode::appendUTF8(text, c);
        } else {
            // From A0 up the code page agrees with Unicode: E9 is U+00E9.
            Unicode::appendUTF8(text, b);
        }
    }
    return text;
}

// Cannot fail, as each byte is the code point of the same number: 81 becomes U+0081, stored as C2
// 81.
std::string decodeLatin1(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t ascii = asciiRun(bytes, i);
        text.append(reinterpret_cast<const char*>(bytes.data()) + i, ascii);
        i += ascii;
        if (i < bytes.size()) Unicode::appendUTF8(text, bytes[i++]);
    }
    return text;
}

std::optional<std::string> decodeIn(ByteView bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::utf8: return decodeUTF8(bytes);
        case Encoding::utf16LittleEndian: return decodeUTF16(bytes, false);
        case Encoding::utf16BigEndian: return decodeUTF16(bytes, true);
        case Encoding::utf32LittleEndian: return decodeUTF32(bytes, false);
        case Encoding::utf32BigEndian: return decodeUTF32(bytes, true);
        case Encoding::windows1252: return decodeWindows1252(bytes);
    }
    return std::nullopt;
}

// Text saved as UTF-16 without a mark: at least nine in ten of one byte
// order's high bytes are zero and none of the other order's bytes is.
std::optional<Content> unmarkedUTF16(ByteView bytes) {
    const ByteView sample = bytes.first(std::min(bytes.size(), utf16SampleLength));
    if (sample.size() < 4 || sample.size() % 2 != 0 || bytes.size() % 2 != 0) return std::nullopt;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < sample.size(); ++i)
        if (sample[i] == 0) ++(i % 2 == 0 ? evenZeros : oddZeros);
    // Half of the sample's bytes are high bytes. Scaling both sides by ten keeps the nine-tenths
    // test in whole numbers: 4,096 bytes give a threshold of 18,432, so 1,844 zeros pass and 1,843
    // do not.
    const std::size_t threshold = sample.size() / 2 * 9;
    // Little-endian text has its high bytes at odd positions: "Hi" is 48 00 69 00, with two odd
    // zeros, and 20 reaches the threshold of 18.
    if (oddZeros * 10 >= threshold && evenZeros == 0) {
        // The sample only picks the byte order. All the bytes are decoded, so an unpaired
        // surrogate beyond the sample still leads to nothing.
        if (auto text = decodeUTF16(bytes, false)) return TextContent{std::move(*text), Encoding::utf16LittleEndian};
    } else if (evenZeros * 10 >= threshold && oddZeros == 0) {
        if (auto text = decodeUTF16(bytes, true)) return TextContent{std::move(*text), Encoding::utf16BigEndian};
    }
    return std::nullopt;
}

}  // namespace

std::string sizeString(std::int64_t bytes) { return ByteCount::format(std::max<std::int64_t>(bytes, 0)); }

std::string tooLargeMessage(std::int64_t bytes, std::int64_t limit) {
    const auto [size, most] = ByteCount::formatApart(std::max<std::int64_t>(bytes, 0), std::max<std::int64_t>(limit, 0));
    return "File is " + size + " \u2014 the limit is " + most + ".";
}

SizeVerdict verdict(std::int64_t size, std::int64_t confirmAbove, std::int64_t limit) {
    // Tested first, so that a threshold above the limit cannot let a file through. With 50,000,000
    // and 256,000,000, a size of 50,000,000 is ok, 50,000,001 asks, 256,000,000 still asks and
    // 256,000,001 is refused.
    if (size > limit) return TooLargeVerdict{tooLargeMessage(size, limit)};
    if (size <= confirmAbove) return OkVerdict{};
    return ConfirmVerdict{"This file is " + sizeString(size) + ". Large files can make the editor slow."};
}

bool looksBinary(ByteView bytes) noexcept {
    const ByteView sample = bytes.first(std::min(bytes.size(), binarySampleLength));
    if (sample.empty()) return false;
    std::size_t suspicious = 0;
    for (const Byte b : sample) {
        if (b == 0) return true;
        if (b < 32 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1B) ++suspicious;
    }
    // Strictly more than a tenth: in a full sample 820 such bytes make it binary and 819 do not.
    return suspicious * 10 > sample.size();
}

Content decode(ByteView bytes, std::string_view pathExtension) {
    // A mark settles the encoding: if the rest does not decode in it, no other text reading is
    // tried. A file holding only a UTF-16 mark becomes empty text.
    if (const ByteOrderMark* mark = byteOrderMark(bytes)) {
        if (auto text = decodeIn(bytes.subspan(mark->length), mark->encoding))
            return TextContent{std::move(*text), mark->encoding};
        return binaryClassification(bytes, pathExtension);
    }
    // Before any text test: a text file that happens to begin like a PDF or a
    // property list is taken for one.
    if (auto kind = leadingSignature(bytes, pathExtension)) return *kind;
    // Has to precede the UTF-8 test, because NUL is valid UTF-8 and unmarked UTF-16 of ASCII text
    // would pass as text full of NULs.
    if (looksBinary(bytes)) {
        if (auto text = unmarkedUTF16(bytes)) return *text;
        return binaryClassification(bytes, pathExtension);
    }
    // Has to precede Windows-1252, which accepts nearly any bytes and would read C3 A9 as two
    // characters instead of "é".
    if (auto text = decodeUTF8(bytes)) return TextContent{std::move(*text), Encoding::utf8};
    if (auto text = decodeWindows1252(bytes)) return TextContent{std::move(*text), Encoding::windows1252};
    // Latin-1 reads every byte, so no text that got this far ends as binary.
    return TextContent{decodeLatin1(bytes), Encoding::windows1252};
}

std::string describe(const BinaryKind& kind) {
    switch (kind.kind()) {
        case BinaryKind::Case::gzip: return "It looks like gzip-compressed data.";
        case BinaryKind::Case::certificate: return "It looks like a DER certificate.";
        case BinaryKind::Case::propertyList: return "It looks like a binary property list.";
        case BinaryKind::Case::other: return "Its bytes can be shown as hex (files up to " + sizeString(hexBytes) + ").";
        case BinaryKind::Case::image: {
            // Filled with nothing but the MIME type, just to get the format's name from
            // formatName.
            ImageInfo info;
            info.mimeType = kind.mimeType();
            return "It looks like a " + info.formatName() + " file.";
        }
    }
    return {};
}

}  // namespace tinkerdesk::FileImport
