/*
 * Checks the CSS side of WebTool from tokens up to finished style sheets. The tokenizer cuts the
 * text into chunks, strings, comments, punctuation and blanks; the minifier drops the blanks that
 * carry no meaning, and the beautifier lays the same content out in indented lines. The helpers
 * for selectors, declarations and joining are tested on their own at the end. Broken input, such
 * as an open block or string, still yields output, as these functions report no errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::WebTool;
using K = CSSTokenKind;

TEST(WebToolCSS, Tokenizes) {
    // Only chunks, strings and comments carry text. A run of white space makes a single space
    // token, and a colon stays inside its chunk, so "b:" is one token.
    const std::vector<CSSToken> expected = {
        {K::space, ""},   {K::chunk, "a"},          {K::open, ""},        {K::comment, "/* c */"},
        {K::chunk, "b:"}, {K::string, "'x\\'y'"},   {K::semicolon, ""},   {K::space, ""},
        {K::close, ""},
    };
    EXPECT_EQ(tokenizeCSS(" \n a{/* c */b:'x\\'y'; \t}"), expected);
    // A string ends at a line break, the break included, and the next line
    // is read normally.
    EXPECT_EQ(tokenizeCSS("'ab\nc;"),
              (std::vector<CSSToken>{{K::string, "'ab\n"}, {K::chunk, "c"}, {K::semicolon, ""}}));
    // A backslash before the line break does not carry the string over to the next line: it ends
    // there just the same, and b starts a chunk.
    EXPECT_EQ(tokenizeCSS("\"a\\\nb"), (std::vector<CSSToken>{{K::string, "\"a\\\n"}, {K::chunk, "b"}}));
    // "/*/" does not close itself; without "*/" the comment runs to the end.
    EXPECT_EQ(tokenizeCSS("a/*/ b"), (std::vector<CSSToken>{{K::chunk, "a"}, {K::comment, "/*/ b"}}));
    EXPECT_EQ(tokenizeCSS("/**/x"), (std::vector<CSSToken>{{K::comment, "/**/"}, {K::chunk, "x"}}));
    EXPECT_EQ(tokenizeCSS("a/b"), (std::vector<CSSToken>{{K::chunk, "a/b"}}));
}

TEST(WebToolCSS, Minifies) {
    const struct {
        std::string_view css;
        std::string_view output;
    } cases[] = {
        {"a , b > c { color : red ; }", "a,b>c{color:red}"},
        {"a b { x: y; }", "a b{x:y}"},
        {"/*! keep */ a { /* drop */ b: c }", "/*! keep */ a{b:c}"},
        {"a { width: calc(100% - 2 * 3px) }", "a{width:calc(100% - 2 * 3px)}"},
        {"a { content: \"  x ;  \" }", "a{content:\"  x ;  \"}"},
        {"a { b: c; }\n\n d { e: f }", "a{b:c}d{e:f}"},
        // A blank before ":" in a selector is a descendant combinator.
        {"a :hover { x: y }", "a :hover{x:y}"},
        {"div ::before, p :not(.x) {}", "div ::before,p :not(.x){}"},
        {"@media screen and (max-width : 10px) { a :first-child { b : c } }",
         "@media screen and (max-width : 10px){a :first-child{b:c}}"},
        // Openings are counted before closings: ")(" leaves the depth at 0.
        {"a)( :b;", "a)(:b;"},
        {"x + y ~ z {}", "x+y~z{}"},
        {"@import url(a.css) ;", "@import url(a.css);"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(minifyCSS(c.css), c.output) << c.css;
}

TEST(WebToolCSS, Beautifies) {
    // A comma breaks the line only in a selector and outside parentheses, so the lists in @media
    // and :not() stay whole. Unfinished input is not completed: "a { b: c" gets neither a
    // semicolon nor a closing brace, and a lone "}" is kept.
    const struct {
        std::string_view css;
        std::string_view output;
    } cases[] = {
        {"a{b:c}d{e:f}", "a {\n  b: c;\n}\n\nd {\n  e: f;\n}"},
        {"a,b{c:d;}", "a,\nb {\n  c: d;\n}"},
        {"@media (a), (b) { x { y: z } }", "@media (a), (b) {\n  x {\n    y: z;\n  }\n}"},
        {"a { b c: d }", "a {\n  b c: d;\n}"},
        {"@import 'x';\na{}", "@import 'x';\na {\n}"},
        {"}", "}"},
        {"} a{}", "}\n\na {\n}"},
        {"a { ;; b: c }", "a {\n  b: c;\n}"},
        {"/* top */\na { /* in */ b: c /* after */ }", "/* top */\na {\n  /* in */\n  b: c /* after */;\n}"},
        {"a { b: c", "a {\n  b: c"},
        {"{}", "{\n}"},
        {"a:not(b, c), d { }", "a:not(b, c),\nd {\n}"},
    };
    for (const auto& c : cases) EXPECT_EQ(beautifyCSSImpl(c.css, "  "), c.output) << c.css;

    // Comments joining one long pending selector are not joined again each.
    std::string comments = "a";
    // With no brace or semicolon the 1.2 million characters stay one pending selector, and the
    // output must equal the input.
    for (int k = 0; k < 200'000; ++k) comments += " /*c*/";
    EXPECT_EQ(beautifyCSSImpl(comments, "  "), comments);

    std::string deep;
    // Indentation stops growing at 64 levels: 70 open blocks still put b:c behind 64 tabs. The
    // line feed in the expected ending rules out a longer indent.
    for (int k = 0; k < 70; ++k) deep += "a{";
    deep += "b:c";
    const std::string out = beautifyCSSImpl(deep, "\t");
    EXPECT_TRUE(out.ends_with("\n" + std::string(64, '\t') + "b:c")) << out.substr(out.size() - 80);
}

TEST(WebToolCSS, Helpers) {
    // Commas inside strings, brackets or parentheses do not split, and empty parts are dropped, so
    // ",, " adds nothing.
    EXPECT_EQ(splitSelectors(" a , [x=','] , :is(b, c) ,, "), (std::vector<std::string>{"a", "[x=',']", ":is(b, c)"}));
    EXPECT_EQ(formatDeclaration("color:red"), "color: red");
    EXPECT_EQ(formatDeclaration("  margin :  0 auto "), "margin: 0 auto");
    // The text before the colon is taken for a property name only if it is not empty and holds no
    // blank, so this one and ":c" pass through unchanged.
    EXPECT_EQ(formatDeclaration("a b:c"), "a b:c");
    EXPECT_EQ(formatDeclaration(":c"), ":c");
    EXPECT_EQ(formatDeclaration("plain"), "plain");
    // Space tokens at both ends vanish and two in a row become one blank. The open token has no
    // text of its own, so it adds nothing.
    EXPECT_EQ(joinCSSTokens({{K::space, ""}, {K::chunk, "a"}, {K::space, ""}, {K::space, ""}, {K::open, ""},
                             {K::string, "'b'"}, {K::space, ""}}),
              "a 'b'");
}
