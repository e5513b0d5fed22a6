#pragma once
// Text written as a row of numbers, one per UTF-8 byte, UTF-16 code unit or
// Unicode scalar, in binary, octal, decimal or hexadecimal; the row read back
// into text; and a guess whether a text holds binary or hexadecimal numbers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

enum class TextBinaryFormat : std::uint8_t { binary, octal, decimal, hex };
enum class TextBinaryUnit : std::uint8_t { utf8, utf16, codePoints };
enum class TextBinarySeparator : std::uint8_t { space, none, comma, newline };

struct TextBinaryFormatRow {
    TextBinaryFormat value;
    std::string_view rawValue;
    unsigned radix;
    std::string_view prefix;
    std::size_t byteWidth;   // digits of 255
    std::size_t unitWidth;   // digits of 65535
    std::string_view name;   // in messages
};

inline constexpr std::array<TextBinaryFormatRow, 4> textBinaryFormatTable{{
    {TextBinaryFormat::binary, "Binary", 2, "0b", 8, 16, "binary"},
    {TextBinaryFormat::octal, "Octal", 8, "0o", 3, 6, "octal"},
    {TextBinaryFormat::decimal, "Decimal", 10, "", 3, 5, "decimal"},
    {TextBinaryFormat::hex, "Hex", 16, "0x", 2, 4, "hex"},
}};

struct TextBinaryUnitRow {
    TextBinaryUnit value;
    std::string_view rawValue;
    std::uint32_t largest;  // the largest value decoding accepts
};

inline constexpr std::array<TextBinaryUnitRow, 3> textBinaryUnitTable{{
    {TextBinaryUnit::utf8, "UTF-8 Bytes", 255},
    {TextBinaryUnit::utf16, "UTF-16 Units", 65535},
    {TextBinaryUnit::codePoints, "Code Points", 0x10FFFF},
}};

struct TextBinarySeparatorRow {
    TextBinarySeparator value;
    std::string_view rawValue;
    std::string_view text;
};

inline constexpr std::array<TextBinarySeparatorRow, 4> textBinarySeparatorTable{{
    {TextBinarySeparator::space, "Space", " "},
    {TextBinarySeparator::none, "None", ""},
    {TextBinarySeparator::comma, "Comma", ", "},
    {TextBinarySeparator::newline, "New Line", "\n"},
}};

inline constexpr std::string_view rawValue(TextBinaryFormat v) noexcept { return enumRawValue(textBinaryFormatTable, v); }
inline constexpr std::string_view rawValue(TextBinaryUnit v) noexcept { return enumRawValue(textBinaryUnitTable, v); }
inline constexpr std::string_view rawValue(TextBinarySeparator v) noexcept {
    return enumRawValue(textBinarySeparatorTable, v);
}
inline constexpr std::optional<TextBinaryFormat> textBinaryFormatFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(textBinaryFormatTable, t);
}
inline constexpr std::optional<TextBinaryUnit> textBinaryUnitFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(textBinaryUnitTable, t);
}
inline constexpr std::optional<TextBinarySeparator> textBinarySeparatorFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(textBinarySeparatorTable, t);
}
// "utf-8 byte", "utf-16 unit", "code point": the raw value lower-cased, its
// last character dropped.
std::string messageName(TextBinaryUnit unit);

struct TextBinaryOptions {
    TextBinaryFormat format = TextBinaryFormat::binary;
    TextBinaryUnit unit = TextBinaryUnit::utf8;
    TextBinarySeparator separator = TextBinarySeparator::space;
    bool pad = true;
    bool prefixes = false;
    bool uppercase = true;

    // The keys format, unit, separator, pad, prefixes, uppercase, in order.
    JSONValue toJSON() const;
    // Nothing unless all six keys are present with values of their types.
    static std::optional<TextBinaryOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const TextBinaryOptions&, const TextBinaryOptions&) = default;
};

namespace TextBinary {

// Never fails; the empty text gives "".
std::string encode(std::string_view text, const TextBinaryOptions& options);

// Reads only format and unit; the separators, prefixes and letter cases it
// accepts are fixed. Fails with one of six messages, and nothing partial.
Expected<std::string, TextPackError> decode(std::string_view text, const TextBinaryOptions& options);

// binary, hex or nothing (never octal or decimal).
std::optional<TextBinaryFormat> detect(std::string_view text);

}  // namespace TextBinary

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::TextBinaryOptions> {
    std::size_t operator()(const tinkerdesk::TextBinaryOptions& o) const noexcept;
};
