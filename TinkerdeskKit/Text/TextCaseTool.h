#pragma once
// Naming-style conversion of identifiers and phrases.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The ten naming styles. The raw value is also the title and the id.
enum class TextCase : std::uint8_t { camel, pascal, snake, kebab, constant, title, sentence, dot, lower, upper };

inline constexpr std::array<EnumRow<TextCase>, 10> textCaseTable{{
    {TextCase::camel, "camelCase"},
    {TextCase::pascal, "PascalCase"},
    {TextCase::snake, "snake_case"},
    {TextCase::kebab, "kebab-case"},
    {TextCase::constant, "CONSTANT_CASE"},
    {TextCase::title, "Title Case"},
    {TextCase::sentence, "Sentence case"},
    {TextCase::dot, "dot.case"},
    {TextCase::lower, "lower case"},
    {TextCase::upper, "UPPER CASE"},
}};
inline constexpr std::array<TextCase, 10> allTextCases = {
    TextCase::camel,    TextCase::pascal, TextCase::snake, TextCase::kebab, TextCase::constant,
    TextCase::title,    TextCase::sentence, TextCase::dot, TextCase::lower, TextCase::upper};

inline constexpr std::string_view rawValue(TextCase textCase) noexcept { return enumRawValue(textCaseTable, textCase); }
// Exactly one of the raw values, letter case included ("camelcase" is none).
inline constexpr std::optional<TextCase> textCaseFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(textCaseTable, text);
}

namespace TextCaseTool {

// Splits text into words the way programmers read identifiers: anything that
// is not a letter or a number separates words and is dropped; inside a run,
// a word also ends at a camel hump ("fooBar" → foo, Bar), at the end of an
// acronym ("XMLParser" → XML, Parser) and after digits that follow lower-case
// text or precede a capitalised word ("version2Update" → version2, Update;
// "V1Beta" → V1, Beta; "A1B2" stays whole). Works on characters (grapheme
// clusters), so accents and other marks stay with their letters.
std::vector<std::string> words(std::string_view text);

// The words rejoined in the style ("XMLParserError" → "xmlParserError",
// "xml_parser_error", "Xml parser error"); no words give "".
std::string convert(std::string_view text, TextCase textCase);

// convert applied to each line: CR LF reads as LF, lines split at LF (a lone
// CR is a separator inside its line), empty lines stay empty, joined with LF.
std::string convertLines(std::string_view text, TextCase textCase);

}  // namespace TextCaseTool

}  // namespace tinkerdesk
