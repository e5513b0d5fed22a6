#pragma once
// The style-sheet formatter for SCSS, Less and plain CSS: a dialect guess, a
// refusal of indented Sass, a byte scanner with exact error locations, a
// statement builder, and the beautifier and minifier written over that
// statement list. Everything is a pure function of its input; long runs can
// be stopped through a CancellationToken.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class SCSSDialect : std::uint8_t { scss, less, css };

inline constexpr std::array<EnumRow<SCSSDialect>, 3> scssDialectTable{{
    {SCSSDialect::scss, "SCSS"},
    {SCSSDialect::less, "LESS"},
    {SCSSDialect::css, "CSS"},
}};

inline constexpr std::string_view rawValue(SCSSDialect d) noexcept { return enumRawValue(scssDialectTable, d); }
inline constexpr std::optional<SCSSDialect> scssDialectFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(scssDialectTable, text);
}

struct SCSSFormatOptions {
    int indent = 2;  // spaces per level; 0 means one tab
    bool blankLineBetweenRules = true;
    bool expandMaps = true;
    friend bool operator==(const SCSSFormatOptions&, const SCSSFormatOptions&) = default;
};

struct SCSSFormatResult {
    std::string output;
    SCSSDialect dialect = SCSSDialect::css;
    std::optional<SourceError> error = std::nullopt;
    friend bool operator==(const SCSSFormatResult&, const SCSSFormatResult&) = default;
};

namespace SCSSFormatter {

inline constexpr std::int64_t inputLimit = 8'000'000;

enum class Kind : std::uint8_t { text, string, interpolation, lineComment, blockComment, open, close, semicolon, space };

struct Token {
    Kind kind = Kind::text;
    std::size_t start = 0;  // byte offsets, end exclusive
    std::size_t end = 0;
    std::size_t newlines = 0;  // line feeds inside a space token
    friend bool operator==(const Token&, const Token&) = default;
};

enum class StatementKind : std::uint8_t { selector, declaration, close, comment, lineComment };

struct Statement {
    StatementKind kind = StatementKind::declaration;
    std::string text;
    bool blankBefore = false;
    bool trailing = false;
    friend bool operator==(const Statement&, const Statement&) = default;
};

// Why a scan stopped: a located error, or the caller's cancellation.
struct ScanFailure {
    SourceError error{"", 1, 1};
    bool cancelled = false;
};

SCSSDialect detect(std::string_view text);
// How many times each pattern of the guess matches the sample: the four SCSS
// patterns (dollar variable line, SCSS at-rule, "#{", placeholder) then the
// seven Less ones (at-variable line, "@{name}", guard, mixin call, escaped
// string, Less function, import option), before any weighting.
std::array<std::int64_t, 11> detectionMatches(std::string_view sample);
bool looksLikeIndentedSass(std::string_view text);
Expected<std::vector<Token>, ScanFailure> tokenize(std::string_view bytes, const CancellationToken* token = nullptr);
// With a token, the builder also stops (with an empty list) once it is
// cancelled, read every 65,536 tokens, so a cancelled beautify returns soon.
Expected<std::vector<Statement>, SourceError> statements(std::string_view bytes, const std::vector<Token>& tokens,
                                                         const CancellationToken* token = nullptr);
SourceLocation lineColumn(std::string_view bytes, std::int64_t offset);

SCSSFormatResult beautify(std::string_view text, const SCSSFormatOptions& options = {},
                          const CancellationToken* token = nullptr);
SCSSFormatResult minify(std::string_view text, bool keepImportantComments = false,
                        const CancellationToken* token = nullptr);

std::vector<std::string> formatDeclaration(std::string_view text, std::string_view indent, std::string_view unit,
                                           bool expandMaps);
struct Declaration {
    std::string name;
    std::string value;
    friend bool operator==(const Declaration&, const Declaration&) = default;
};
std::optional<Declaration> splitDeclaration(std::string_view text);
bool isDeclaration(std::string_view text);
// Byte offset of the first ":" outside quotes and brackets.
std::optional<std::size_t> topLevelColon(std::string_view text);
std::vector<std::string> splitSelector(std::string_view text);
// Byte offset of the ")" closing the first "(".
std::optional<std::size_t> matchingParen(std::string_view text);
std::string compact(std::string_view text);

}  // namespace SCSSFormatter

}  // namespace tinkerdesk
