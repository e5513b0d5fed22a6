#pragma once
// Syntax colouring for the editors and previews: a text and a language give
// a list of coloured ranges. It is a forgiving scanner, not a parser: it
// never fails and colours only what it recognises, so it can run on every
// edit of half-typed input. Ranges count UTF-16 code units, the units of the
// editor's text, so a token is directly a range there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Text/SyntaxWordSet.h"

namespace tinkerdesk {

enum class SyntaxLanguage : std::uint8_t { plain, json, yaml, sql, xml, html, css, javascript, swift, python, markdown };
inline constexpr std::array<SyntaxLanguage, 11> allSyntaxLanguages = {
    SyntaxLanguage::plain,      SyntaxLanguage::json,  SyntaxLanguage::yaml,  SyntaxLanguage::sql,
    SyntaxLanguage::xml,        SyntaxLanguage::html,  SyntaxLanguage::css,   SyntaxLanguage::javascript,
    SyntaxLanguage::swift,      SyntaxLanguage::python, SyntaxLanguage::markdown};
// The case's name: "plain", "json", …
std::string_view rawValue(SyntaxLanguage language) noexcept;
std::optional<SyntaxLanguage> syntaxLanguage(std::string_view rawValue) noexcept;

enum class SyntaxKind : std::uint8_t {
    key,
    string,
    number,
    keyword,
    literal,
    comment,
    punctuation,
    tag,
    attribute,
    variable,
    heading,
    code,
};
inline constexpr std::array<SyntaxKind, 12> allSyntaxKinds = {
    SyntaxKind::key,     SyntaxKind::string,      SyntaxKind::number, SyntaxKind::keyword,
    SyntaxKind::literal, SyntaxKind::comment,     SyntaxKind::punctuation, SyntaxKind::tag,
    SyntaxKind::attribute, SyntaxKind::variable,  SyntaxKind::heading, SyntaxKind::code};
// The case's name: "key", "string", …
std::string_view rawValue(SyntaxKind kind) noexcept;
std::optional<SyntaxKind> syntaxKind(std::string_view rawValue) noexcept;

// A range of UTF-16 code units and its kind.
struct SyntaxToken {
    std::int32_t location = 0;
    std::int32_t length = 0;
    SyntaxKind kind = SyntaxKind::key;
    friend bool operator==(const SyntaxToken&, const SyntaxToken&) = default;
};

namespace SyntaxHighlighter {

// Longer texts (in UTF-16 code units) get no tokens: they are shown plain.
inline constexpr std::size_t maxLength = 400'000;

// The tokens in increasing location order, none empty. Ranges do not overlap,
// except that a YAML plain scalar coloured as a whole (one beginning "0x",
// "|" or ">") can hold a string or anchor token of its own.
std::vector<SyntaxToken> tokens(std::string_view text, SyntaxLanguage language);
std::vector<SyntaxToken> tokens(std::u16string_view units, SyntaxLanguage language);

// Plain YAML values coloured as literals.
inline constexpr std::array<std::u16string_view, 10> yamlLiterals = {
    u"true", u"false", u"null", u"~", u"True", u"False", u"TRUE", u"FALSE", u"Null", u"NULL"};

// Keyword sets of the keyword scanner, looked up exactly (SQL uses
// SQLTool::keywords() after upper-casing).
const SyntaxWordSet& javascriptKeywords();
const SyntaxWordSet& swiftKeywords();
const SyntaxWordSet& pythonKeywords();

// The scanners, each over the UTF-16 units of a text.
std::vector<SyntaxToken> jsonTokens(std::u16string_view units);
std::vector<SyntaxToken> yamlTokens(std::u16string_view units);

// A comment marker of two units ("--", "//"), or none.
struct LineCommentMarker {
    char16_t first = 0;
    char16_t second = 0;
    bool present() const noexcept { return first != 0; }
};
std::vector<SyntaxToken> keywordTokens(std::u16string_view units, const SyntaxWordSet& keywords, bool uppercase,
                                       LineCommentMarker lineComment, bool hashComments, bool blockComments);
std::vector<SyntaxToken> markupTokens(std::u16string_view units);
std::vector<SyntaxToken> cssTokens(std::u16string_view units);
std::vector<SyntaxToken> markdownTokens(std::u16string_view units);

// Where a number that starts at `from` ends: digits, ".", "e", "E", "_" and
// "x" anywhere; "+" or "-" right after "e"/"E" (not at `from`); hexadecimal
// letters from `from` + 2 on when the unit at `from` + 1 is "x" or "X".
std::size_t numberEnd(std::u16string_view units, std::size_t from) noexcept;

}  // namespace SyntaxHighlighter

}  // namespace tinkerdesk
