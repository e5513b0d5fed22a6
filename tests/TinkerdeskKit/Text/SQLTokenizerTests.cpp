/*
 * Checks how SQL text is cut into tokens, how unclosed literals and comments are reported, and
 * which words count as keywords or functions. Most tests feed a table of inputs to
 * SQLTool::tokenize, which yields either a token list or a SourceError, so each test settles which
 * of the two it holds before reading it. Token tables go through a helper that keeps just kind and
 * text; offsets and whitespace flags get a test of their own. The last tests query the word sets
 * and the line break counter directly, without tokenizing.
 */
#include "TinkerdeskKit/Text/SQLTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tinkerdesk {
namespace {

using SQLTool::TokenKind;
using Kinds = std::vector<std::pair<TokenKind, std::string>>;

// Reduces each token to its kind and text so tables stay short. A tokenizer error is recorded with
// ADD_FAILURE, which doesn't stop the test: the empty list goes back and the remaining cases still
// run. A case that expects no tokens therefore can't pass by way of an error.
Kinds kindsAndTexts(std::string_view sql) {
    Kinds out;
    const auto tokens = SQLTool::tokenize(sql);
    if (!tokens) {
        ADD_FAILURE() << "unexpected error " << tokens.error().description() << " for " << testing::PrintToString(std::string(sql));
        return out;
    }
    for (const auto& t : *tokens) out.emplace_back(t.kind, t.text);
    return out;
}

struct TokenCase {
    std::string sql;
    Kinds expected;
};

TEST(SQLTokenizer, SplitsTokensByRule) {
    using K = TokenKind;
    // Longest match decides many rows. In "1e+5" the exponent belongs to the number, but "1e" has
    // no exponent digits, so it splits into the number 1 and the word e. "0x" stays a number even
    // without digits, and "3E-2x" ends the number before x. The operator ":=" comes out as two
    // tokens, while "::" and "->>" stay whole.
    const std::vector<TokenCase> cases = {
        {"", {}},
        {" \n\t ", {}},
        {"SELECT 'it''s'", {{K::word, "SELECT"}, {K::string, "'it''s'"}}},
        {"E'a\\'b'", {{K::string, "E'a\\'b'"}}},
        {"N'x' X'0F' e'\\\\'", {{K::string, "N'x'"}, {K::string, "X'0F'"}, {K::string, "e'\\\\'"}}},
        {"$$a;b$$", {{K::string, "$$a;b$$"}}},
        {"$fn$ x $fn$", {{K::string, "$fn$ x $fn$"}}},
        {"$fn$ $f$ $fn$", {{K::string, "$fn$ $f$ $fn$"}}},  // a shorter tag does not close
        {"$1 $name $", {{K::parameter, "$1"}, {K::parameter, "$name"}, {K::op, "$"}}},
        {"x::int", {{K::word, "x"}, {K::op, "::"}, {K::word, "int"}}},
        {":id @id ? @> :=", {{K::parameter, ":id"}, {K::parameter, "@id"}, {K::parameter, "?"}, {K::op, "@>"},
                             {K::op, ":"}, {K::op, "="}}},
        {"1e", {{K::number, "1"}, {K::word, "e"}}},
        {"1e+5 0x1F 0x 1.2.3 3E-2x", {{K::number, "1e+5"}, {K::number, "0x1F"}, {K::number, "0x"},
                                      {K::number, "1.2.3"}, {K::number, "3E-2"}, {K::word, "x"}}},
        {"0x\xEF\xBC\x91\xEF\xBC\xA6g", {{K::number, "0x\xEF\xBC\x91\xEF\xBC\xA6"}, {K::word, "g"}}},  // fullwidth 1F
        {"a.b .5", {{K::word, "a"}, {K::dot, "."}, {K::word, "b"}, {K::number, ".5"}}},
        {"[a]]", {{K::quotedIdentifier, "[a]"}, {K::op, "]"}}},
        {"\"a\"\"b\" `c``d`", {{K::quotedIdentifier, "\"a\"\"b\""}, {K::quotedIdentifier, "`c``d`"}}},
        {"-- note", {{K::lineComment, "-- note"}}},
        {"a -- x\nb", {{K::word, "a"}, {K::lineComment, "-- x"}, {K::word, "b"}}},
        {"/* a */b", {{K::blockComment, "/* a */"}, {K::word, "b"}}},
        {"#temp a$b#c _x", {{K::word, "#temp"}, {K::word, "a$b#c"}, {K::word, "_x"}}},
        {"a ->> 'k'", {{K::word, "a"}, {K::op, "->>"}, {K::string, "'k'"}}},
        {"a<=b<>c!=d||e", {{K::word, "a"}, {K::op, "<="}, {K::word, "b"}, {K::op, "<>"}, {K::word, "c"},
                           {K::op, "!="}, {K::word, "d"}, {K::op, "||"}, {K::word, "e"}}},
        {"f(a, b);", {{K::word, "f"}, {K::open, "("}, {K::word, "a"}, {K::comma, ","}, {K::word, "b"},
                      {K::close, ")"}, {K::semicolon, ";"}}},
        {"- -1", {{K::op, "-"}, {K::op, "-"}, {K::number, "1"}}},
        {"na\xC3\xAFve \xD9\xA3", {{K::word, "na\xC3\xAFve"}, {K::number, "\xD9\xA3"}}},  // letters, Arabic-Indic 3
        {"'\xCC\x81 x", {{K::op, "'\xCC\x81"}, {K::word, "x"}}},  // an apostrophe with a mark is another character
    };
    for (const auto& c : cases) EXPECT_EQ(kindsAndTexts(c.sql), c.expected) << testing::PrintToString(c.sql);
}

TEST(SQLTokenizer, UnterminatedStringNeedsBackslashEscapePrefix) {
    // Without an E prefix the backslash is an ordinary character, so the quote at column 4 closes
    // the string. Then b is a word, and the quote at column 6 opens a second string that never
    // ends, hence the reported column.
    const auto tokens = SQLTool::tokenize("'a\\'b'");
    ASSERT_FALSE(tokens);
    EXPECT_EQ(tokens.error(), (SourceError{"Unterminated string literal", 1, 6}));
}

TEST(SQLTokenizer, CountsOffsetsInCharactersAndRecordsWhitespace) {
    // CR LF counts as one character: a is at 0, the line break at 1, the two spaces at 2 and 3,
    // and b at 4. The two flags at the end of a Token are newlineBefore and spaceBefore, in that
    // order.
    const auto tokens = SQLTool::tokenize("a\r\n  b");
    ASSERT_TRUE(tokens);
    ASSERT_EQ(tokens->size(), 2u);
    EXPECT_EQ((*tokens)[0], (SQLTool::Token{TokenKind::word, "a", 0, false, false}));
    EXPECT_EQ((*tokens)[1], (SQLTool::Token{TokenKind::word, "b", 4, true, true}));

    const auto call = SQLTool::tokenize("a(b");
    ASSERT_TRUE(call);
    // An open parenthesis directly after a word has both flags false, which is how a(b can be told
    // from a (b.
    EXPECT_EQ((*call)[1], (SQLTool::Token{TokenKind::open, "(", 1, false, false}));

    // "é" written as e and a combining accent is one character.
    const auto accented = SQLTool::tokenize("e\xCC\x81 x\t\xE2\x80\xA8y");
    ASSERT_TRUE(accented);
    EXPECT_EQ((*accented)[0].text, "e\xCC\x81");
    // The accented e is character 0 and the space 1, so x is at 2. The tab is 3 and U+2028 is 4,
    // which puts y at 5. Counting bytes or scalars would give larger offsets.
    EXPECT_EQ((*accented)[1], (SQLTool::Token{TokenKind::word, "x", 2, false, true}));
    EXPECT_EQ((*accented)[2], (SQLTool::Token{TokenKind::word, "y", 5, true, true}));  // U+2028 breaks the line
}

struct ErrorCase {
    std::string sql;
    SourceError expected;
};

TEST(SQLTokenizer, ReportsLexicalErrorsAtTheTokenStart) {
    const std::vector<ErrorCase> cases = {
        {"/* a", {"Unterminated /* comment", 1, 1}},
        {"x /*/", {"Unterminated /* comment", 1, 3}},
        {"x\ny\n    'abc", {"Unterminated string literal", 3, 5}},
        {"E'abc\\'", {"Unterminated string literal", 1, 1}},
        {"SELECT \"abc", {"Unterminated quoted identifier", 1, 8}},
        {"[abc", {"Unterminated quoted identifier", 1, 1}},
        {"`a``", {"Unterminated quoted identifier", 1, 1}},
        {"a\r\n$body$ x $bod$", {"Unterminated dollar-quoted string", 2, 1}},
        {"$$", {"Unterminated dollar-quoted string", 1, 1}},
    };
    for (const auto& c : cases) {
        const auto tokens = SQLTool::tokenize(c.sql);
        // Fatal on purpose: error() may be read only when there is no token list.
        ASSERT_FALSE(tokens) << testing::PrintToString(c.sql);
        EXPECT_EQ(tokens.error(), c.expected) << testing::PrintToString(c.sql);
    }
}

TEST(SQLTokenizer, ViewsMatchOwnedTokens) {
    const std::string sql = "SELECT a.b, 'x' FROM t -- c\nWHERE $1 = :p";
    const auto owned = SQLTool::tokenize(sql);
    const auto views = SQLTool::tokenizeViews(sql);
    // Both results must hold a value before they are dereferenced, and the sizes must agree before
    // the loop below uses one index for both lists.
    ASSERT_TRUE(owned && views);
    ASSERT_EQ(owned->size(), views->size());
    for (std::size_t i = 0; i < owned->size(); ++i) {
        const auto& o = (*owned)[i];
        const auto& v = (*views)[i];
        // Rebuilds an owned Token from the view's fields, copying its text into a std::string, so
        // that one comparison covers kind, text, offset and both flags.
        EXPECT_EQ(o, (SQLTool::Token{v.kind, std::string(v.text), v.offset, v.newlineBefore, v.spaceBefore}));
    }
}

TEST(SQLVocabulary, HoldsTheKeywordAndFunctionSets) {
    // Exact sizes make an accidental addition, loss or merged duplicate show up. Whoever changes a
    // set on purpose must update the count here, and perhaps the overlap below.
    EXPECT_EQ(SQLTool::keywords().size(), 137u);
    EXPECT_EQ(SQLTool::functionNames().size(), 40u);
    std::size_t shared = 0;
    // contains() adds 1 for a function name that is also a keyword, so the sum is the size of the
    // overlap. The sets are meant to share words, so a word found in one may still be in the
    // other.
    for (const auto word : SQLTool::functionNames().words()) shared += SQLTool::keywords().contains(word);
    EXPECT_EQ(shared, 6u);

    EXPECT_TRUE(SQLTool::isKeyword("select"));
    EXPECT_TRUE(SQLTool::isKeyword("Current_Timestamp"));
    EXPECT_TRUE(SQLTool::isKeyword("\xC5\xBF" "elect"));  // long s upper-cases to S
    EXPECT_FALSE(SQLTool::isKeyword("count"));
    EXPECT_FALSE(SQLTool::isKeyword(""));
    EXPECT_TRUE(SQLTool::isFunctionName("count"));
    EXPECT_TRUE(SQLTool::isFunctionName("date"));
    EXPECT_FALSE(SQLTool::isFunctionName("select"));
}

TEST(SQLVocabulary, CountsLineBreakCharacters) {
    EXPECT_EQ(SQLTool::lineBreakCount(""), 0);
    // CR LF counts once, then LF, CR, vertical tab and form feed once each, giving 5. The next
    // check does the same for U+0085, U+2028 and U+2029.
    EXPECT_EQ(SQLTool::lineBreakCount("a\r\nb\nc\rd\v\f"), 5);
    EXPECT_EQ(SQLTool::lineBreakCount("\xC2\x85\xE2\x80\xA8\xE2\x80\xA9"), 3);
}

}  // namespace
}  // namespace tinkerdesk
