/*
 * Checks the highlighter's language scanners by listing, for short snippets, the coloured pieces
 * they should give. expectSpans runs the highlighter and turns its UTF-16 ranges back into text,
 * so the tables show kind and covered text in order. Text that gets no colour is simply absent
 * from a row, which makes an empty list a real expectation. The last two tests read raw tokens
 * instead, to check a very long line and the general rules on order and bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "SyntaxTestSupport.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {
namespace {

using test::expectSpans;
using test::Spans;
using test::spans;
using test::SpanCase;

TEST(SyntaxHighlighterScanners, KeywordSetSizes) {
    // These sizes guard the sets against accidental edits; a keyword added on purpose needs its
    // count raised here.
    EXPECT_EQ(SyntaxHighlighter::javascriptKeywords().size(), 43u);
    EXPECT_EQ(SyntaxHighlighter::swiftKeywords().size(), 35u);
    EXPECT_EQ(SyntaxHighlighter::pythonKeywords().size(), 28u);
}

TEST(SyntaxHighlighterScanners, SQL) {
    // This scanner is simpler than the SQL tokenizer: a doubled quote ends one string and starts
    // the next, so 'it''s' gives two string spans that touch. In v::int the colons don't make int
    // a variable; it is coloured as a keyword. Keywords match in either case, and even with a long
    // s.
    expectSpans(SyntaxLanguage::sql,
                {
                    {"select x from t -- note", {{"keyword", "select"}, {"keyword", "from"}, {"comment", "-- note"}}},
                    {"WHERE id = :id AND v::int > @max",
                     {{"keyword", "WHERE"}, {"variable", ":id"}, {"keyword", "AND"}, {"keyword", "int"},
                      {"variable", "@max"}}},
                    {"/* a */ 'it''s' 42 \xC5\xBF" "elect",
                     {{"comment", "/* a */"}, {"string", "'it'"}, {"string", "'s'"}, {"number", "42"},
                      {"keyword", "\xC5\xBF" "elect"}}},
                    {"# not a comment", {{"keyword", "not"}}},
                });
}

TEST(SyntaxHighlighterScanners, JavaScriptAndSwift) {
    // A template literal may run over a line break, but a double-quoted string stops there, so the
    // closing quote on the next line opens a string of its own. Keywords are case-sensitive here,
    // which is why "Return" gives nothing.
    expectSpans(SyntaxLanguage::javascript,
                {
                    {"const s = `a\nb`;", {{"keyword", "const"}, {"string", "`a\nb`"}}},
                    {"let t = \"a\nb\"", {{"keyword", "let"}, {"string", "\"a"}, {"string", "\""}}},
                    {"/*/", {{"comment", "/*/"}}},
                    {"a / b // c\nreturn", {{"comment", "// c"}, {"keyword", "return"}}},
                    {"x = {a: 1}", {{"number", "1"}}},  // ":" signs colour nothing outside SQL
                    {"Return", {}},
                });
    expectSpans(SyntaxLanguage::swift,
                {
                    {"let n = 0x1F_FF // hex", {{"keyword", "let"}, {"number", "0x1F_FF"}, {"comment", "// hex"}}},
                    {"guard self.x else { return nil }",
                     {{"keyword", "guard"}, {"keyword", "self"}, {"keyword", "else"}, {"keyword", "return"},
                      {"keyword", "nil"}}},
                });
}

TEST(SyntaxHighlighterScanners, Python) {
    expectSpans(SyntaxLanguage::python,
                {
                    {"# c", {{"comment", "# c"}}},
                    {"True true", {{"keyword", "True"}}},
                    {"@property", {}},
                    {"/* x */", {}},
                    {"def f(): pass  # done", {{"keyword", "def"}, {"keyword", "pass"}, {"comment", "# done"}}},
                });
}

TEST(SyntaxHighlighterScanners, Markup) {
    // A tag is coloured in parts: "<a" with its name, then each attribute and value, then the
    // closing bracket as a separate token. The text between tags and the equals signs get nothing.
    // A comment that never closes runs to the end of the text.
    expectSpans(SyntaxLanguage::xml,
                {
                    {"<a href='x' b>t</a>",
                     {{"tag", "<a"}, {"attribute", "href"}, {"string", "'x'"}, {"attribute", "b"}, {"tag", ">"},
                      {"tag", "</a"}, {"tag", ">"}}},
                    {"<?xml version=\"1.0\"?><!-- c --><x:y/>",
                     {{"tag", "<?xml"}, {"attribute", "version"}, {"string", "\"1.0\""}, {"tag", "?>"},
                      {"comment", "<!-- c -->"}, {"tag", "<x:y"}, {"tag", "/>"}}},
                    {"<!-- open", {{"comment", "<!-- open"}}},
                    {"</>", {{"tag", "</"}, {"tag", ">"}}},  // no overlap with the name
                });
    // An entity needs its semicolon and has a length limit: the name with 11 letters is coloured
    // and the one with 12 is not. An attribute value without its closing quote is coloured to the
    // end.
    expectSpans(SyntaxLanguage::html,
                {
                    {"<br/>", {{"tag", "<br"}, {"tag", "/>"}}},
                    {"a &amp; b &#x27; &nosemicolon", {{"literal", "&amp;"}, {"literal", "&#x27;"}}},
                    {"&abcdefghijk; &abcdefghijkl;", {{"literal", "&abcdefghijk;"}}},
                    {"<!DOCTYPE html>", {{"tag", "<!DOCTYPE"}, {"attribute", "html"}, {"tag", ">"}}},
                    {"<p class=\"open", {{"tag", "<p"}, {"attribute", "class"}, {"string", "\"open"}}},
                });
}

TEST(SyntaxHighlighterScanners, CSS) {
    // What a name means depends on the braces around it. Outside them it is a selector; inside, a
    // name followed by a colon is a key, even with a space before the colon, as in "-webkit-x :".
    // That is why #main within the @media block is coloured as a number, like #fff. Surplus
    // closing braces don't upset this: after "} }" the a is still a selector. A lone # gives no
    // token.
    expectSpans(SyntaxLanguage::css,
                {
                    {".a { color: #fff; margin: 0 }",
                     {{"tag", ".a"}, {"key", "color"}, {"number", "#fff"}, {"key", "margin"}, {"number", "0"}}},
                    {"@media (max-width: 50%) { #main div.btn-primary { -webkit-x : 1.5em; font: 'a' } }",
                     // Inside the block's braces selectors read as values.
                     {{"keyword", "@media"}, {"tag", "max-width"}, {"number", "#main"}, {"key", "-webkit-x"},
                      {"number", "1.5em"}, {"key", "font"}, {"string", "'a'"}}},
                    {"} } a { b: c } /* x */", {{"tag", "a"}, {"key", "b"}, {"comment", "/* x */"}}},
                    {"p { x: 50%", {{"tag", "p"}, {"key", "x"}, {"number", "50%"}}},
                    {"p { #", {{"tag", "p"}}},
                });
}

TEST(SyntaxHighlighterScanners, Markdown) {
    // Fenced code yields one token for each line that has text, so the blank line before the
    // closing fence gives none. An indented fence works too, and inside it "# in code" isn't a
    // heading. "[x]" without a following parenthesis is no link, while "[y](open" is coloured as
    // far as it goes.
    expectSpans(SyntaxLanguage::markdown,
                {
                    {"# Title", {{"heading", "# Title"}}},
                    {"> quoted", {{"comment", "> quoted"}}},
                    {"see [docs](x.md) and `word`", {{"attribute", "[docs](x.md)"}, {"code", "`word`"}}},
                    {"**bold** text", {{"keyword", "**bold**"}}},
                    {"a ** b", {}},
                    {"[x] [y](open", {{"attribute", "[y](open"}}},
                    {"intro\n```swift\nlet x = 1\n\n```\nafter `c",
                     {{"code", "```swift"}, {"code", "let x = 1"}, {"code", "```"}, {"code", "`c"}}},
                    {"  ```\n  # in code", {{"code", "  ```"}, {"code", "  # in code"}}},
                });
}

// Each "[" looks for the first "]" after it; a line of many "[" must not
// search the rest of the line once per "[" (at the size limit that took
// minutes), and the link after them is still found.
TEST(SyntaxHighlighterScanners, MarkdownLineOfManyBracketsIsOnePass) {
    // The tail after the brackets has 12 characters, so the line ends 8 units below the limit; a
    // longer line would give no tokens and test nothing. The first "]" is followed by x, so none
    // of the leading brackets makes a link, and "[c" has no closing bracket. That leaves [a](b) as
    // the one token.
    const std::string line = std::string(SyntaxHighlighter::maxLength - 20, '[') + "]x [a](b) [c";
    // Token positions count UTF-16 units, so the piece must be cut from the UTF-16 form and
    // converted back.
    const std::u16string units = Unicode::toUTF16(line);
    const std::vector<SyntaxToken> tokens = SyntaxHighlighter::tokens(line, SyntaxLanguage::markdown);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(Unicode::fromUTF16(std::u16string_view(units).substr(tokens[0].location, tokens[0].length)), "[a](b)");
    EXPECT_EQ(tokens[0].kind, SyntaxKind::attribute);
}

// Every language on awkward input: tokens stay inside the text, in order,
// never empty and never overlapping.
TEST(SyntaxHighlighterScanners, TokensAreOrderedAndInBounds) {
    // Mostly openers without their closing part and texts that end in a backslash, where a scanner
    // could step past the end. The emoji take two units each, which exposes positions counted in
    // characters.
    const std::vector<std::string> samples = {
        "\"", "'", "`", "<", "&", "/*", "<!--", "[", "**", "---", "- ", "#", "@", ":", "0x", "{", "}", "\\",
        "a: \"x\\", "<a b='\\", "p { 'x\\", "```", "- - - ", "\xF0\x9F\x98\x80<\xF0\x9F\x98\x80>",
    };
    for (const SyntaxLanguage language : allSyntaxLanguages) {
        for (const std::string& sample : samples) {
            // The second form puts the sample right after itself and again at the start of a new
            // line, since several scanners treat a line start differently.
            for (const std::string& text : {sample, sample + sample + "\n" + sample}) {
                const std::size_t units = Unicode::utf16Length(text);
                std::int64_t end = 0;
                for (const SyntaxToken& t : SyntaxHighlighter::tokens(text, language)) {
                    EXPECT_GT(t.length, 0);
                    // Comparing with the end of the previous token checks order and overlap at
                    // once. YAML has one permitted overlap, so a sample like "a: >'x'" would fail
                    // here: its scalar ends at 7 and the string inside starts at 4.
                    EXPECT_GE(t.location, end) << rawValue(language) << " " << testing::PrintToString(text);
                    EXPECT_LE(static_cast<std::size_t>(t.location + t.length), units);
                    end = t.location + t.length;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
