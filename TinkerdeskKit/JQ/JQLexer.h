#pragma once
// The jq lexer: the text of a filter, as Unicode scalars, becomes a list of
// tokens ending with an eof token. Every offset counts scalars from the start
// of the whole filter, so errors point at the same character whatever the
// text's encoding.
//
// A string literal's interpolations "\( … )" are lexed and parsed while the
// string is read, so a string token already carries the syntax tree of each
// interpolated filter. Each interpolation level is one level of nesting; the
// parser's limit of 64 levels covers interpolations and parser rules together.
//
// Errors are thrown as JQError (inside the jq engine only; JQParser::parse is
// the non-throwing entry for everyone else).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQError.h"
#include "TinkerdeskKit/JQ/JQNode.h"

namespace tinkerdesk {

struct JQToken {
    enum class Kind : std::uint8_t {
        field,     // text: the name after "."
        ident,     // text: an identifier or keyword, "::" pairs included
        variable,  // text: the name after "$"
        number,    // text: the literal, with "0" added before a leading "." or after a trailing one
        string,    // parts
        format,    // text: the name after "@"
        op,        // text: the operator or punctuation mark
        dot,
        dotdot,
        eof,
    };

    Kind kind = Kind::eof;
    std::string text;
    std::vector<JQStringPart> parts;
    int offset = 0;  // 0-based, in scalars of the whole filter

    // The 1-based position errors about this token report.
    int position() const noexcept { return offset + 1; }
    bool isOp(std::string_view op) const noexcept { return kind == Kind::op && text == op; }
    bool isIdent(std::string_view name) const noexcept { return kind == Kind::ident && text == name; }

    // The ", found …" tail of the parser's messages: ", found “.name”",
    // ", found 2", ", found a string", ", found the end of the filter", …
    std::string foundText() const;
};

class JQLexer {
public:
    // scalars: the whole filter, or the body of one interpolation, whose first
    // scalar sits at baseOffset in the whole filter; depth: the number of
    // interpolations around the text.
    explicit JQLexer(std::u32string_view scalars, int baseOffset = 0, int depth = 0) noexcept
        : scalars_(scalars), baseOffset_(baseOffset), depth_(depth) {}

    // All tokens up to and including the first eof. Throws JQError.
    std::vector<JQToken> tokenize();
    // Skips white space and comments and reads one token. Throws JQError.
    JQToken nextToken();

private:
    std::string readIdentifier();
    std::string readNumber();
    std::vector<JQStringPart> readString();
    char32_t readHexQuad(std::size_t escapeStart);
    std::size_t skipString(std::size_t from) const;
    JQNodePtr parseInterpolation(std::size_t start, std::size_t end) const;
    bool matches(std::u32string_view op, std::size_t at) const noexcept;
    char32_t at(std::size_t i) const noexcept { return i < scalars_.size() ? scalars_[i] : U'\0'; }
    // Throws message at the scalar with index i of this text.
    [[noreturn]] void fail(std::string message, std::size_t i) const;

    std::u32string_view scalars_;
    int baseOffset_ = 0;
    int depth_ = 0;
    std::size_t index_ = 0;
};

}  // namespace tinkerdesk
