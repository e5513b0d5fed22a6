/*
 * Checks how filter text is cut into tokens and how bad text is reported. Three tests drive the
 * lexer directly: two turn its token list into one line of text, and one asks the first token how
 * it names itself in a message. The error test goes through JQParser instead, because some of its
 * messages come from parsing the body of an interpolation. Token offsets count from 0 and error
 * positions from 1, both in Unicode scalars rather than bytes.
 */
#include "TinkerdeskKit/JQ/JQLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JQTreeText.h"
#include "TinkerdeskKit/JQ/JQParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

// The tokens of a filter as "kind(payload)@offset", space separated.
std::string tokensText(std::string_view filter) {
    const std::u32string scalars = Unicode::toScalars(filter);
    const std::vector<JQToken> tokens = JQLexer(scalars).tokenize();
    std::string out;
    for (const JQToken& token : tokens) {
        if (!out.empty()) out += ' ';
        // There is no default, so a kind without a case would add only its offset, such as "@3".
        // Field, variable and format payloads come without their sign: .a prints as field(a) and
        // $x as variable(x).
        switch (token.kind) {
        case JQToken::Kind::field: out += "field(" + token.text + ")"; break;
        case JQToken::Kind::ident: out += "ident(" + token.text + ")"; break;
        case JQToken::Kind::variable: out += "variable(" + token.text + ")"; break;
        case JQToken::Kind::number: out += "number(" + token.text + ")"; break;
        // A string token carries parts rather than one text. Filters inside interpolations are
        // printed as parsed trees, so these expectations depend on the parser as well.
        case JQToken::Kind::string: out += "string(" + test::partsText(token.parts) + ")"; break;
        case JQToken::Kind::format: out += "format(" + token.text + ")"; break;
        case JQToken::Kind::op: out += "op(" + token.text + ")"; break;
        case JQToken::Kind::dot: out += "dot"; break;
        case JQToken::Kind::dotdot: out += "dotdot"; break;
        case JQToken::Kind::eof: out += "eof"; break;
        }
        out += "@" + std::to_string(token.offset);
    }
    return out;
}

// The second column holds whatever the test compares: the whole token line, the string token alone
// without its offset, or the wording of foundText().
struct TokenCase {
    std::string_view filter;
    std::string_view tokens;
};

}  // namespace

TEST(JQLexer, Tokens) {
    // The longest operator wins, so ?// is one token. A double colon joins two names only when a
    // name follows: foo::bar is one ident, while a::1 yields two colons. An exponent needs a
    // digit, so 1e+ falls apart into 1, e and +.
    const TokenCase cases[] = {
        {"", "eof@0"},
        {"  # only a comment", "eof@18"},
        {"# one\n.a # two\n", "field(a)@6 eof@15"},
        {"..", "dotdot@0 eof@2"},
        {"...", "dotdot@0 dot@2 eof@3"},
        {".[", "dot@0 op([)@1 eof@2"},
        {". foo", "dot@0 ident(foo)@2 eof@5"},
        {".", "dot@0 eof@1"},
        {".foo_1", "field(foo_1)@0 eof@6"},
        {"$x @csv", "variable(x)@0 format(csv)@3 eof@7"},
        {"foo::bar a:b", "ident(foo::bar)@0 ident(a)@9 op(:)@10 ident(b)@11 eof@12"},
        {"a::1", "ident(a)@0 op(:)@1 op(:)@2 number(1)@3 eof@4"},
        {"a!=b", "ident(a)@0 op(!=)@1 ident(b)@3 eof@4"},
        {"?// //= // |= += -= *= /= %= == <= >=",
         "op(?//)@0 op(//=)@4 op(//)@8 op(|=)@11 op(+=)@14 op(-=)@17 op(*=)@20 op(/=)@23 op(%=)@26 op(==)@29 "
         "op(<=)@32 op(>=)@35 eof@37"},
        {"|,=<>+-*/%()[]{}:;?",
         "op(|)@0 op(,)@1 op(=)@2 op(<)@3 op(>)@4 op(+)@5 op(-)@6 op(*)@7 op(/)@8 op(%)@9 op(()@10 op())@11 "
         "op([)@12 op(])@13 op({)@14 op(})@15 op(:)@16 op(;)@17 op(?)@18 eof@19"},
        // Numbers stay text: a leading or trailing dot gets its zero.
        {".5", "number(0.5)@0 eof@2"},
        {"1.", "number(1.0)@0 eof@2"},
        {"1e", "number(1)@0 ident(e)@1 eof@2"},
        {"1e-3 1.e3 2E+10 1e+", "number(1e-3)@0 number(1.e3)@5 number(2E+10)@10 number(1)@16 ident(e)@17 op(+)@18 eof@19"},
        {"12.50", "number(12.50)@0 eof@5"},
        // Offsets count scalars: the emoji is one.
        {"\"\xF0\x9F\x98\x80\" | .a", "string(\"\xF0\x9F\x98\x80\")@0 op(|)@4 field(a)@6 eof@8"},
        // Unicode white space separates tokens too.
        {"1\xE2\x80\x83+\xC2\xA0" "2", "number(1)@0 op(+)@2 number(2)@4 eof@5"},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(tokensText(c.filter), c.tokens) << c.filter;
}

TEST(JQLexer, StringsAndEscapes) {
    const TokenCase cases[] = {
        {R"j("")j", R"j(string(""))j"},
        {R"j("a\(1)b")j", R"j(string("a", \(1), "b"))j"},
        {R"j("\(1)\(2)")j", R"j(string(\(1), \(2)))j"},
        {R"j("\()")j", R"j(string(\(identity)))j"},
        {R"j("\(")")")j", R"j(string(\(")")))j"},
        {R"j("\(1 + (2))x")j", R"j(string(\(binary(+, 1, 2)), "x"))j"},
        {R"j("\"\/\\\b\f\n\r\t")j", R"j(string("\"/\\\b\f\n\r\t"))j"},
        {R"j("\u0041\u00e9")j", "string(\"A\xC3\xA9\")"},
        {R"j("\ud83d\ude00")j", "string(\"\xF0\x9F\x98\x80\")"},
        {R"j("\ud83d")j", "string(\"\xEF\xBF\xBD\")"},
        {R"j("\ude00")j", "string(\"\xEF\xBF\xBD\")"},
        {R"j("\ud83d\u0041")j", "string(\"\xEF\xBF\xBD" "A\")"},
        // Fullwidth hexadecimal digits count as digits.
        {"\"\\u\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x94\xEF\xBD\x81\"", "string(\"J\")"},
        // Raw line feeds and control characters are kept as they are.
        {"\"a\nb\tc\"", R"j(string("a\nb\tc"))j"},
    };
    for (const TokenCase& c : cases) {
        // Cutting at the last space drops the final eof token, so the cases need not state the
        // filter's length: string("")@0 eof@2 becomes string("")@0. Payloads may contain spaces
        // but eof@N has none, so the last space is the one before it.
        const std::string all = tokensText(c.filter);
        EXPECT_EQ(all.substr(0, all.rfind(' ')), std::string(c.tokens) + "@0") << c.filter;
    }
}

TEST(JQLexer, TokenFoundTexts) {
    const TokenCase cases[] = {
        {".a", ", found “.a”"},          {"a", ", found “a”"},     {"$a", ", found “$a”"},
        {"2.5", ", found 2.5"},          {"\"s\"", ", found a string"}, {"@csv", ", found “@csv”"},
        {"|", ", found “|”"},            {".", ", found “.”"},     {"..", ", found “..”"},
        {"", ", found the end of the filter"},
    };
    for (const TokenCase& c : cases) {
        const std::u32string scalars = Unicode::toScalars(c.filter);
        // Only the first token is read, and for an empty filter that is already eof. The text puts
        // back the sign that the payload lacks, as in “$a”.
        EXPECT_EQ(JQLexer(scalars).nextToken().foundText(), c.tokens) << c.filter;
    }
}

TEST(JQLexer, Errors) {
    struct Case {
        std::string_view filter;
        std::string_view message;
        // Counted from 1 in scalars: in the case of a quoted emoji, a space and a tilde, the tilde
        // has offset 4 and so position 5, although it is the eighth byte.
        int position;
    };
    const Case cases[] = {
        {"@1", "Expected a format name after @", 1},
        {". | @", "Expected a format name after @", 5},
        {"1 + $", "Expected a variable name after $", 5},
        {"!", "Unexpected character “!”", 1},
        {".a & .b", "Unexpected character “&”", 4},
        {"`", "Unexpected character “`”", 1},
        {"'a'", "Unexpected character “'”", 1},
        {"\xF0\x9F\x98\x80~", "Unexpected character “\xF0\x9F\x98\x80”", 1},
        {"\"\xF0\x9F\x98\x80\" ~", "Unexpected character “~”", 5},
        {R"j("abc)j", "Unterminated string", 1},
        {R"j(. + "ab\)j", "Unterminated string", 5},
        {R"j("\("abc)j", "Unterminated string", 4},
        {R"j("\("\(")j", "Unterminated string", 7},
        // The closing quote of "a\(1" opens a string inside the body.
        {R"j("a\(1")j", "Unterminated string", 6},
        {R"j(. + "a\q")j", "Invalid escape \\q in string", 7},
        {R"j("\u12")j", "Invalid \\u escape", 2},
        {R"j("x\u12G4")j", "Invalid \\u escape", 3},
        {R"j("\ud83d\u12")j", "Invalid \\u escape", 8},
        {R"j("a\(1)j", "Unterminated \\( interpolation", 3},
        {R"j("a\((1)j", "Unterminated \\( interpolation", 3},
        // Errors inside an interpolation point into the whole filter.
        {R"j("ab\(1 +)")j", "Unexpected end of the filter", 9},
        {R"j("ab\(1 ! 2)")j", "Unexpected character “!”", 8},
        {R"j("\("\(1 2)")")j", "Unexpected token, found 2", 9},
    };
    for (const Case& c : cases) {
        const auto parsed = JQParser::parse(c.filter);
        // error() may be read only after a failed parse, so an unexpected success has to end the
        // test here.
        ASSERT_FALSE(parsed.has_value()) << c.filter;
        EXPECT_EQ(parsed.error(), JQError(std::string(c.message), c.position)) << c.filter;
    }
}

TEST(JQLexer, ErrorDescription) {
    EXPECT_EQ(JQError("Unterminated string", 7).description(), "Unterminated string (at position 7)");
    // An error built without a position is described without the position suffix.
    EXPECT_EQ(JQError(JQParser::tooLongMessage()).description(), "The filter is too long (over 10,000 characters)");
}
