#pragma once
// The jq parser: a recursive-descent parser from the lexer's tokens to the
// syntax tree of JQNode.h. It accepts jq without user-defined functions,
// labels, modules and destructuring alternatives, and refuses those with
// messages of their own. At parse time it checks that every call names a
// builtin with that many arguments, that every @name is a known format, that
// comparisons are not chained and that "as" follows a single term.
//
// Hostile filters cannot exhaust the stack: a filter has at most 10,000
// scalars, and every rule that recurses counts one level of nesting (pipes,
// patterns, the right sides of "//" and of assignments, prefix minus, call
// arguments, try, reduce, foreach, if, objects, and string interpolations);
// level 65 is refused.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQError.h"
#include "TinkerdeskKit/JQ/JQLexer.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

class JQParser {
public:
    // The longest filter accepted, in Unicode scalars.
    static constexpr std::size_t maxFilterScalars = 10'000;
    // The deepest nesting accepted.
    static constexpr int maxDepth = 64;

    // Applies the length limit and tokenizes the whole filter. Throws JQError.
    explicit JQParser(std::string_view source);
    // A parser over tokens that end with eof, starting at nesting depth
    // `depth` (the lexer parses interpolation bodies with this).
    JQParser(std::vector<JQToken> tokens, int depth);

    // The whole filter (or interpolation body) as one tree; the empty filter
    // is identity. Throws JQError.
    JQNodePtr parseProgram();

    // Parses source in one step, without throwing.
    static Expected<JQNodePtr, JQError> parse(std::string_view source);

    // "The filter is too long (over 10,000 characters)".
    static std::string tooLongMessage();

private:
    class Nesting;

    JQNodePtr parsePipe(bool allowComma);
    JQNodePtr parseComma();
    JQNodePtr parseAlternative();
    JQNodePtr parseAssignment();
    JQNodePtr parseOr();
    JQNodePtr parseAnd();
    JQNodePtr parseComparison();
    JQNodePtr parseAdditive();
    JQNodePtr parseMultiplicative();
    JQNodePtr parseUnary();
    JQNodePtr parsePostfix();
    JQNodePtr parsePrimary();
    JQNodePtr parseBracketSuffix(JQNodePtr target);
    JQNodePtr parseObject();
    JQNodePtr parseIf();
    JQNodePtr parseFold(bool isForeach);
    JQNodePtr parseCall();
    JQPatternPtr parsePattern();

    const JQToken& current() const noexcept { return tokens_[position_]; }
    const JQToken& next() const noexcept;
    void advance() noexcept;
    void expectOp(std::string_view op, std::string_view context);
    void expectKeyword(std::string_view word, std::string_view context);
    [[noreturn]] void failExpecting(std::string_view text, std::string_view context) const;
    [[noreturn]] static void fail(std::string message, const JQToken& at);

    std::vector<JQToken> tokens_;
    std::size_t position_ = 0;
    int depth_ = 0;
    // For every postfix term parsed so far: the index of its first token maps
    // to the index of the token after it (-1: none started there).
    std::vector<std::ptrdiff_t> termEnds_;
};

}  // namespace tinkerdesk
