#pragma once
// Decisions taken about a file before it becomes editor text: whether its size
// allows opening it, which encoding its bytes are in, and, for bytes that are
// not text, what they look like. Pure functions over a size or a byte list;
// reading the file is FileLoader's business.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk::FileImport {

// Byte counts, decimal.
inline constexpr std::int64_t confirmBytes = 50'000'000;   // larger files are opened only after asking
inline constexpr std::int64_t maximumBytes = 256'000'000;  // larger files are refused by the editors
inline constexpr std::int64_t hexBytes = 1'000'000;        // the largest file turned into hex text
inline constexpr std::int64_t base64Bytes = 10'000'000;    // the largest file turned into Base64, PEM or a data URI

enum class Encoding : std::uint8_t {
    utf8,
    utf16LittleEndian,
    utf16BigEndian,
    utf32LittleEndian,
    utf32BigEndian,
    windows1252,
};

inline constexpr std::array<EnumRow<Encoding>, 6> encodingTable{{
    {Encoding::utf8, "UTF-8"},
    {Encoding::utf16LittleEndian, "UTF-16 LE"},
    {Encoding::utf16BigEndian, "UTF-16 BE"},
    {Encoding::utf32LittleEndian, "UTF-32 LE"},
    {Encoding::utf32BigEndian, "UTF-32 BE"},
    {Encoding::windows1252, "Windows-1252"},
}};

// The display name ("UTF-16 LE").
constexpr std::string_view rawValue(Encoding encoding) noexcept { return enumRawValue(encodingTable, encoding); }
// Exactly one of the six display names.
constexpr std::optional<Encoding> encodingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(encodingTable, text);
}

// What bytes that are not text look like. Two kinds are equal when their
// cases are, and two images when their MIME types are.
class BinaryKind {
public:
    enum class Case : std::uint8_t { image, gzip, certificate, propertyList, other };

    static BinaryKind image(std::string mimeType) { return BinaryKind(Case::image, std::move(mimeType)); }
    static BinaryKind gzip() { return BinaryKind(Case::gzip); }
    static BinaryKind certificate() { return BinaryKind(Case::certificate); }
    static BinaryKind propertyList() { return BinaryKind(Case::propertyList); }
    static BinaryKind other() { return BinaryKind(Case::other); }

    Case kind() const noexcept { return case_; }
    bool isImage() const noexcept { return case_ == Case::image; }
    // The image's MIME type (a PDF document counts as an image:
    // "application/pdf"); empty for every other case.
    const std::string& mimeType() const noexcept { return mimeType_; }

    friend bool operator==(const BinaryKind&, const BinaryKind&) = default;

private:
    explicit BinaryKind(Case c, std::string mimeType = {}) : case_(c), mimeType_(std::move(mimeType)) {}
    Case case_;
    std::string mimeType_;
};

struct TextContent {
    std::string text;  // UTF-8, without a byte-order mark
    Encoding encoding = Encoding::utf8;
    friend bool operator==(const TextContent&, const TextContent&) = default;
};

// A file read as text in an encoding, or recognised as a binary kind.
using Content = std::variant<TextContent, BinaryKind>;

struct ConfirmVerdict {
    std::string message;  // shown when asking the user
    friend bool operator==(const ConfirmVerdict&, const ConfirmVerdict&) = default;
};
struct TooLargeVerdict {
    std::string message;  // shown when refusing
    friend bool operator==(const TooLargeVerdict&, const TooLargeVerdict&) = default;
};
struct OkVerdict {
    friend bool operator==(const OkVerdict&, const OkVerdict&) = default;
};
using SizeVerdict = std::variant<ConfirmVerdict, TooLargeVerdict, OkVerdict>;

// A byte count for people, through the one byte-count formatter; a negative
// count reads as "0 bytes".
std::string sizeString(std::int64_t bytes);

// "File is 300 MB — the limit is 256 MB."; to the byte when the two would
// read alike ("File is 2,000,001 bytes — the limit is 2,000,000 bytes.").
std::string tooLargeMessage(std::int64_t bytes, std::int64_t limit);

// Above the limit: too large; at most the threshold: ok; between: confirm.
// Callers that never ask pass the largest integer as the threshold.
SizeVerdict verdict(std::int64_t size, std::int64_t confirmAbove, std::int64_t limit);

// The bytes as text in the encoding a byte-order mark names or the contents
// suggest, or the binary kind they look like. Never fails; there is no size
// limit here, the caller tests the size first.
Content decode(ByteView bytes, std::string_view pathExtension);

// A NUL byte, or more than one byte in ten being a control character other
// than tab, line feed, form feed, carriage return and escape, within the first
// 8,192 bytes.
bool looksBinary(ByteView bytes) noexcept;

// One sentence for the user about what the bytes look like.
std::string describe(const BinaryKind& kind);

}  // namespace tinkerdesk::FileImport
