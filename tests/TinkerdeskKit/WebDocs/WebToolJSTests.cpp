/*
 * Checks the JavaScript side of WebTool: the tokenizer, the choice between division and regular
 * expression, and the minifier and beautifier that write tokens back out. Small helpers turn each
 * result, or its error, into one string, so that the tables can list source and expected text side
 * by side. Much of it concerns blanks and line breaks that must stay, because without them two
 * tokens would merge or a statement would read differently. Lexical errors give a position and no
 * output.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::WebTool;
using K = JSTokenKind;

namespace {

// Writes tokens as kind[text], followed by ^n when n line breaks come before: "a\n\n// c" becomes
// "w[a] lc[// c]^2". A tokenizer error replaces the whole list with its description.
std::string kinds(std::string_view source) {
    auto tokens = tokenizeJS(source);
    if (!tokens) return tokens.error().description();
    std::string out;
    for (const JSToken& t : *tokens) {
        // Indexed by the numeric value of JSTokenKind, so the order must follow that enum; a kind
        // added or moved there needs the same change here.
        static constexpr std::string_view names[] = {"w", "n", "s", "t", "r", "p", "lc", "bc"};
        if (!out.empty()) out += ' ';
        out += names[static_cast<int>(t.kind)];
        out += '[';
        out += t.text;
        out += ']';
        if (t.newlinesBefore) out += "^" + std::to_string(t.newlinesBefore);
    }
    return out;
}

// Returns the error text in place of the output, so a row that fails to tokenize shows the reason
// in the comparison.
std::string minified(std::string_view source) {
    const LocatedOutcome r = minifyJS(source);
    return r.error ? r.error->description() : r.output;
}

std::string pretty(std::string_view source) {
    const LocatedOutcome r = beautifyJSImpl(source, "  ");
    return r.error ? r.error->description() : r.output;
}

}  // namespace

TEST(WebToolJS, TokenizesKinds) {
    // In 0x1e+1 the e is a hex digit, so the plus is an operator, while 1e+5 is a single number. A
    // CRLF counts as one line break. In the nested template the quoted "}" is part of a string and
    // must not close the substitution around it.
    const struct {
        std::string_view source;
        std::string_view tokens;
    } cases[] = {
        {"a = b / c", "w[a] p[=] w[b] p[/] w[c]"},
        {"x = /[/]+/gi.test(y)", "w[x] p[=] r[/[/]+/gi] p[.] w[test] p[(] w[y] p[)]"},
        {"return /a/", "w[return] r[/a/]"},
        {"(a) / 2", "p[(] w[a] p[)] p[/] n[2]"},
        // After a statement head a "/" can only open a regular expression.
        {"if (f(a)) /x/g", "w[if] p[(] w[f] p[(] w[a] p[)] p[)] r[/x/g]"},
        {"while (a) /* c */ /x/", "w[while] p[(] w[a] p[)] bc[/* c */] r[/x/]"},
        {"g(a) / 2", "w[g] p[(] w[a] p[)] p[/] n[2]"},
        {"a = /* c */ /x/", "w[a] p[=] bc[/* c */] r[/x/]"},
        {"0x1e+1", "n[0x1e] p[+] n[1]"},
        {"1e+5 .5 1_000n 1.2.3", "n[1e+5] n[.5] n[1_000n] n[1.2.3]"},
        {"#priv @dec $x _y é1", "w[#priv] w[@dec] w[$x] w[_y] w[é1]"},
        {"a >>>= b ?? c ?. d ... e", "w[a] p[>>>=] w[b] p[??] w[c] p[?.] w[d] p[...] w[e]"},
        {"a\n\n// c\r\nb", "w[a] lc[// c]^2 w[b]^1"},
        {"'a\\\nb' `x${`y${'}'}`}z`", "s['a\\\nb'] t[`x${`y${'}'}`}z`]"},
        {" \n /* only */ ", "bc[/* only */]^1"},
        {"a ++b", "w[a] p[++] w[b]"},
        // Stray bytes that are not UTF-8 are read as word characters, never
        // as punctuators, so the minifier cannot join them into other tokens.
        {"x\xe4 \x9e\xd7+", "w[x\xe4] w[\x9e\xd7] p[+]"},
    };
    for (const auto& c : cases) EXPECT_EQ(kinds(c.source), c.tokens) << c.source;

    auto tokens = tokenizeJS("ab\n  cd");
    ASSERT_TRUE(tokens);
    // The last field is the offset into the source: "ab", the line feed and two blanks put cd at
    // 5.
    EXPECT_EQ((*tokens)[1], (JSToken{K::word, "cd", 1, 5}));
}

TEST(WebToolJS, TokenizerErrorsAreLocated) {
    // Errors point at the start of the open token, not at the place where the scan gave up. A
    // slash inside a character class does not end a regular expression, so "/[/" is still open.
    const struct {
        std::string_view source;
        std::string_view error;
    } cases[] = {
        {"a\n  /* x", "Line 2, column 3: Unterminated /* comment"},
        {"x = 'abc\n'", "Line 1, column 5: Unterminated string"},
        {"x = \"abc", "Line 1, column 5: Unterminated string"},
        {"a;\n`abc ${x", "Line 2, column 1: Unterminated template literal"},
        {"x = /ab\n/", "Line 1, column 5: Unterminated regular expression"},
        {"x = /[/", "Line 1, column 5: Unterminated regular expression"},
    };
    for (const auto& c : cases) EXPECT_EQ(kinds(c.source), c.error) << c.source;
}

TEST(WebToolJS, TemplateStackIsBounded) {
    // The opening backtick plus 511 "${" hold 512 entries: accepted.
    std::string ok = "`";
    for (int k = 0; k < 511; ++k) ok += "${";
    for (int k = 0; k < 511; ++k) ok += "}";
    ok += "`";
    EXPECT_EQ(kinds(ok), "t[" + ok + "]");
    std::string deep = "x;\n`";
    for (int k = 0; k < 512; ++k) deep += "${";
    for (int k = 0; k < 512; ++k) deep += "}";
    deep += "`";
    EXPECT_EQ(kinds(deep), "Line 2, column 1: Template literal nested too deeply");
    // Without a closing backtick this would also be unterminated; the depth error shows that the
    // bound stops the scan before the text ends.
    std::string unclosed = "`";
    for (int k = 0; k < 100'000; ++k) unclosed += "${{";
    EXPECT_EQ(kinds(unclosed), "Line 1, column 1: Template literal nested too deeply");
}

TEST(WebToolJS, Minifies) {
    // A line break stays where dropping it could join or alter statements, as in "a\n(b)", and
    // goes after an operator or a semicolon. A removed comment that spans lines still counts as a
    // break. Blanks remain where tokens would merge: "+ +b" would become "++b", and "1.toString"
    // would read the dot as a decimal point.
    const struct {
        std::string_view source;
        std::string_view output;
    } cases[] = {
        {"a\nb", "a\nb"},
        {"a\n(b)", "a\n(b)"},
        {"a +\nb", "a+b"},
        {"a + +b; a - -b; a + -b", "a+ +b;a- -b;a+-b"},
        {"1 .toString()", "1 .toString()"},
        {"return 'x'; return (y)", "return 'x';return(y)"},
        {"a // c\nb", "a\nb"},
        {"a /* c\n */ b", "a\nb"},
        {"a /* c */ b", "a b"},
        {"/*! keep */\nvar a = 1 ;", "/*! keep */var a=1;"},
        {"  // only\n /* comments */ ", ""},
        {"if (a) {\n  b()\n}\nelse c()", "if(a){b()}\nelse c()"},
        {"x = `a ${ b } c`", "x=`a ${ b } c`"},
        // Adjacent tokens never open a comment.
        {"a = b / /c/g", "a=b/ /c/g"},
        {"x = /a/ / 2", "x=/a/ /2"},
        {"a < ! --b", "a<! --b"},
        {"a = b /\n/*! k */ c", "a=b/ /*! k */c"},
        {"i++\n++j", "i++\n++j"},
    };
    for (const auto& c : cases) EXPECT_EQ(minified(c.source), c.output) << c.source;
    EXPECT_EQ(minifyJS("x = 'oops"), (LocatedOutcome{"", SourceError{"Unterminated string", 1, 5}}));
}

TEST(WebToolJS, RegexDecision) {
    // Treats the source as the tokens standing before a "/" and asks whether that slash would open
    // a regular expression. A source that fails to tokenize returns false, which EXPECT_FALSE
    // would accept, so the inner check reports it separately.
    const auto allowedAfter = [](std::string_view source) {
        auto tokens = tokenizeJSViews(source);
        EXPECT_TRUE(tokens) << source;
        return tokens && regexAllowed(*tokens);
    };
    EXPECT_TRUE(allowedAfter(""));
    EXPECT_TRUE(allowedAfter("/* c */"));
    // Comments are skipped, so the "=" before this one decides.
    EXPECT_TRUE(allowedAfter("x = // c\n"));
    EXPECT_TRUE(allowedAfter("typeof"));
    EXPECT_FALSE(allowedAfter("x"));
    EXPECT_FALSE(allowedAfter("f()"));
    // Being punctuation is not enough: after "i++" a value has ended and a slash divides, while
    // after "a +" an operand must follow.
    EXPECT_FALSE(allowedAfter("i++"));
    EXPECT_FALSE(allowedAfter("'s'"));
    EXPECT_TRUE(allowedAfter("a +"));
}

TEST(WebToolJS, Beautifies) {
    // A plain object literal gets one property per line, but one passed as a call argument keeps
    // its commas on one line. Runs of empty lines shrink to one between statements and vanish
    // inside an object. No semicolons are added, and "default" is a label only inside a switch,
    // not after a dot or export.
    const struct {
        std::string_view source;
        std::string_view output;
    } cases[] = {
        {"function f(a){return a+1}", "function f(a) {\n  return a + 1\n}"},
        {"if(a){b()}else if(c){d()}else{e()}", "if (a) {\n  b()\n} else if (c) {\n  d()\n} else {\n  e()\n}"},
        {"do{a()}while(b)", "do {\n  a()\n} while (b)"},
        {"try{a()}catch(e){b()}finally{c()}", "try {\n  a()\n} catch (e) {\n  b()\n} finally {\n  c()\n}"},
        {"var o={a:1,b:[1,2]};", "var o = {\n  a: 1,\n  b: [1, 2]\n};"},
        {"f({a:1,b:2})", "f({\n  a: 1, b: 2\n})"},
        {"switch(x){case 1:a();break;case 2:default:b()}",
         "switch (x) {\n  case 1:\n    a();\n    break;\n  case 2:\n  default:\n    b()\n}"},
        {"export default x; y.default", "export default x;\ny.default"},
        {"for(let i=0;i<n;i++){}", "for (let i = 0; i < n; i++) {}"},
        {"a?b:c", "a ? b : c"},
        {"x=-1;f(-y,!z)", "x = -1;\nf(-y, !z)"},
        {"++i\nj++", "++i\nj++"},
        {"a\nb", "a\nb"},
        {"a +\n  b", "a + b"},
        {"a;\n\n\n\nb", "a;\n\nb"},
        {"o = {\n\na: 1,\n\nb: 2}", "o = {\n  a: 1,\n  b: 2\n}"},
        {"import {a,b} from 'm'", "import { a, b } from 'm'"},
        {"import('m').then(f)", "import('m').then(f)"},
        {"x = {}", "x = {}"},
        {"a(); // note\nb();", "a();\n// note\nb();"},  // the semicolon already ended the line
        {"a() // note\nb()", "a() // note\nb()"},
        {"a(/* x */ b)", "a( /* x */ b)"},
        {"}}}a", "}\n}\n}\na"},
        // A dot after a decimal integer would be read as its decimal point.
        {"1 .toString(); 1.5.toFixed(); 0x1.a; x.y", "1 .toString();\n1.5.toFixed();\n0x1.a;\nx.y"},
    };
    for (const auto& c : cases) EXPECT_EQ(pretty(c.source), c.output) << c.source;
    EXPECT_EQ(beautifyJSImpl("a;\n`x", "  "),
              (LocatedOutcome{"", SourceError{"Unterminated template literal", 2, 1}}));
    EXPECT_EQ(beautifyJSImpl("if(a){b()}", "\t").output, "if (a) {\n\tb()\n}");

    std::string deep;
    // The indent is capped at 64 levels here too: 70 open braces put x behind 128 blanks, two per
    // level.
    for (int k = 0; k < 70; ++k) deep += "{";
    deep += "x";
    const std::string out = pretty(deep);
    EXPECT_TRUE(out.ends_with("\n" + std::string(128, ' ') + "x")) << out.substr(out.size() - 140);
}
