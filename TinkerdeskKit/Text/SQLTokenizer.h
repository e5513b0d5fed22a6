#pragma once
// The SQL tool's lexical layer: splits SQL text into typed tokens that keep
// their exact source text, their position (in characters, i.e. grapheme
// clusters) and whether white space or a line break preceded them. Quoted
// identifiers of every dialect ("x", `x`, [x]), dollar-quoted bodies, escape
// strings (E'…') and named, numbered and positional parameters are accepted
// side by side. Also the SQL vocabulary shared by the formatter and the
// syntax highlighter: the keyword set and the common function names.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Text/SyntaxWordSet.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk::SQLTool {

enum class TokenKind : std::uint8_t {
    word,
    quotedIdentifier,
    string,
    number,
    lineComment,
    blockComment,
    op,
    open,
    close,
    comma,
    semicolon,
    dot,
    parameter,
};
inline constexpr std::array<TokenKind, 13> allTokenKinds = {
    TokenKind::word,  TokenKind::quotedIdentifier, TokenKind::string, TokenKind::number,   TokenKind::lineComment,
    TokenKind::blockComment, TokenKind::op,        TokenKind::open,   TokenKind::close,    TokenKind::comma,
    TokenKind::semicolon,    TokenKind::dot,       TokenKind::parameter};
// The case's name ("word", "quotedIdentifier", …).
std::string_view rawValue(TokenKind kind) noexcept;

struct Token {
    TokenKind kind = TokenKind::word;
    // Exactly as written: quotes, prefix letters, dollar-quote delimiters and
    // comment markers included; keywords keep their letter case.
    std::string text;
    // Characters (grapheme clusters) from the start of the text; CR LF is one.
    std::int64_t offset = 0;
    bool newlineBefore = false;
    bool spaceBefore = false;
    friend bool operator==(const Token&, const Token&) = default;
};

// A token whose text is a view into the tokenized input: what the formatter,
// the minifier and other readers of the same text use, since it costs no
// allocation per token. Valid only as long as the input text.
struct TokenView {
    TokenKind kind = TokenKind::word;
    std::string_view text;
    std::int64_t offset = 0;
    bool newlineBefore = false;
    bool spaceBefore = false;
};

// The tokens in source order, or the first lexical error ("Unterminated /*
// comment", "Unterminated string literal", "Unterminated quoted identifier",
// "Unterminated dollar-quoted string") located at the start of the unfinished
// token. White space makes no token; comments do.
Expected<std::vector<Token>, SourceError> tokenize(std::string_view sql);
Expected<std::vector<TokenView>, SourceError> tokenizeViews(std::string_view sql);

// The same tokens a batch at a time, for a reader that moves through them
// once and need not hold them all (a text of two million operators is two
// million tokens). Valid only as long as the input text.
class Lexer {
public:
    explicit Lexer(std::string_view sql);
    ~Lexer();
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    // Characters (grapheme clusters) in the text.
    std::size_t characterCount() const noexcept;
    // Appends the next tokens to out until it holds `until` tokens or the
    // text ends; answers whether any text is left, or the lexical error
    // tokenizeViews gives.
    Expected<bool, SourceError> produce(std::vector<TokenView>& out, std::size_t until);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The 137 keywords (statement words and type names), upper case.
const SyntaxWordSet& keywords();
// The 40 common function names, upper case; six are keywords as well.
const SyntaxWordSet& functionNames();

// Upper-cases with full Unicode case mapping ("ſelect" → "SELECT"), then looks
// the word up.
bool isKeyword(std::string_view word);
bool isFunctionName(std::string_view word);

// Full Unicode upper-casing, without ICU for ASCII words.
std::string uppercasedWord(std::string_view word);

// Characters of the text that are line breaks: those whose first scalar is
// U+000A to U+000D, U+0085, U+2028 or U+2029 (CR LF counts once).
std::int64_t lineBreakCount(std::string_view text);

}  // namespace tinkerdesk::SQLTool
