/*
 * Checks the stylesheet formatter stage by stage: guessing the dialect, cutting text into tokens,
 * building statements from them, and printing those in long or short form. The helpers flatten
 * results and errors into plain strings, so most tests are tables of input and expected text.
 * Tokens must come from the same text that is passed to statements. Further tests cover size
 * limits, cancellation and the small text functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"

using namespace tinkerdesk;
using namespace tinkerdesk::SCSSFormatter;

namespace {

// Writes an error as "line:column message", so one string comparison checks the position and the
// wording together.
std::string errorText(const std::optional<SourceError>& e) {
    return e ? std::to_string(e->line) + ":" + std::to_string(e->column) + " " + e->message : "none";
}

// Runs the two scanning stages and reports the first error. The tokenizer wraps its SourceError in
// a struct that also carries a cancelled flag, hence the extra .error; the statement builder
// returns the SourceError directly.
std::string scanError(std::string_view text) {
    auto tokens = tokenize(text);
    if (!tokens) return errorText(tokens.error().error);
    auto list = statements(text, *tokens);
    return list ? "ok" : errorText(list.error());
}

// The "error " prefix keeps a failed run from being mistaken for formatted output.
std::string pretty(std::string_view text, SCSSFormatOptions options = {}) {
    const SCSSFormatResult r = beautify(text, options);
    return r.error ? "error " + errorText(r.error) : r.output;
}

std::string tight(std::string_view text, bool keep = false) {
    const SCSSFormatResult r = minify(text, keep);
    return r.error ? "error " + errorText(r.error) : r.output;
}

// Returns an empty list after recording a failure. Callers that index into the list should check
// its size with ASSERT_EQ first, since the EXPECT checks here do not stop the test.
std::vector<Statement> statementsOf(std::string_view text) {
    auto tokens = tokenize(text);
    EXPECT_TRUE(tokens) << text;
    if (!tokens) return {};
    auto list = statements(text, *tokens);
    EXPECT_TRUE(list) << text;
    return list ? *list : std::vector<Statement>{};
}

}  // namespace

TEST(SCSSFormatter, DialectRawValues) {
    EXPECT_EQ(rawValue(SCSSDialect::less), "LESS");
    EXPECT_EQ(scssDialectFromRawValue("SCSS"), SCSSDialect::scss);
    // Raw values are matched with their exact case.
    EXPECT_EQ(scssDialectFromRawValue("scss"), std::nullopt);
}

TEST(SCSSFormatter, DetectsDialects) {
    // Dialect signs are weighed against each other. A function call such as fade is a weak sign:
    // one is not enough to leave plain CSS, five are.
    const struct {
        std::string_view text;
        SCSSDialect dialect;
    } cases[] = {
        {"", SCSSDialect::css},
        {"a { color: red; }\n.b > c { margin: 0 }", SCSSDialect::css},
        {"$a: 1;\n@a: 1;", SCSSDialect::scss},  // a tie goes to SCSS
        {"a { b: fade(x); c: fade(y); d: fade(z); e: fade(u); f: fade(v); }", SCSSDialect::less},
        {"a { b: fade(x); }", SCSSDialect::css},  // one call halves to nothing
        {"@primary: blue;\n.a { color: @primary; }", SCSSDialect::less},
        {"  \n\n   $x : 1;", SCSSDialect::scss},
        {".mixin() when (@a > 0) { }", SCSSDialect::less},
        {".a { .bordered(4px); }\n  .b(1px) ;", SCSSDialect::less},
        {"@import (reference) \"foo\";", SCSSDialect::less},
        {"@include foo;", SCSSDialect::scss},
        {"@format x;", SCSSDialect::css},  // "@for" needs a word boundary
        {"a { b: c }\n%placeholder { x: y }", SCSSDialect::scss},
        {"a { width: #{$w}; }", SCSSDialect::scss},
        {"a { b: ~\"calc(1px)\"; }", SCSSDialect::less},
        {"x: @{name}", SCSSDialect::less},
    };
    for (const auto& c : cases) EXPECT_EQ(detect(c.text), c.dialect) << c.text;
}

TEST(SCSSFormatter, DetectionStaysLinearOnPathologicalInput) {
    // Long runs of blank lines and many unclosed parentheses: the line-start
    // patterns must not retry the whole run from every line.
    std::string blanks(300'000, '\n');
    blanks += "$a: 1;";
    EXPECT_EQ(detect(blanks), SCSSDialect::scss);
    std::string parens;
    for (int k = 0; k < 60'000; ++k) parens += ".a(\n";
    // None of the 60,000 calls is closed, so there is no Less mixin call to count and the answer
    // stays CSS.
    EXPECT_EQ(detect(parens), SCSSDialect::css);
    std::string closed = parens + ");";
    // Only the last line's call closes; earlier line starts reach the same ")"
    // but their matches would overlap the first one, so one match counts.
    EXPECT_EQ(detect(closed), SCSSDialect::less);
}

TEST(SCSSFormatter, IndentedSassTest) {
    // Two blanks or a tab at a line start count as indentation, a single blank does not. An
    // opening brace makes the answer false even if the lines are indented.
    const struct {
        std::string_view text;
        bool sass;
    } cases[] = {
        {"a\n  color: red", true},
        {"a\r\n  color: red", false},  // CR LF does not split: one line
        {"a {\n  color: red", false},
        {"a\n color: red", false},
        {"  color: red", false},
        {"a\n\tcolor: red;", false},  // semicolons without a line feed and two spaces
        {"a\n\tcolor: red", true},
    };
    for (const auto& c : cases) EXPECT_EQ(looksLikeIndentedSass(c.text), c.sass) << c.text;
}

TEST(SCSSFormatter, ScannerErrorsAreLocated) {
    const struct {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {"a { b: \"x\n }", "1:8 Unterminated string."},
        {"é \"abc", "1:3 Unterminated string."},  // columns count code points
        {"a { /* x", "1:5 Unterminated /* comment."},
        {"a /*/ b", "1:3 Unterminated /* comment."},
        {"a { b: #{x", "1:8 Unclosed interpolation #{."},
        {"a { b: #{x }", "1:1 Unclosed block — “{” has no matching “}”."},  // the interpolation took the brace
        {"x @{y", "1:3 Unclosed interpolation @{."},
        {"a { b: url(x\n) }", "1:8 Unclosed url(."},
        {"a { /* c */", "1:1 Unclosed block — “{” has no matching “}”."},
        {"a {}\nb {}\n}", "3:1 Unexpected “}” — no block is open."},
        {"a { b { c: d }", "1:1 Unclosed block — “{” has no matching “}”."},
        {"a {} b { c { }", "1:6 Unclosed block — “{” has no matching “}”."},
        {"'", "1:1 Unterminated string."},
    };
    for (const auto& c : cases) EXPECT_EQ(scanError(c.text), c.error) << c.text;
}

TEST(SCSSFormatter, UnquotedURLAndStringsStayWhole) {
    auto list = statementsOf("a { b: url(data:image/png;base64,AAA=); c: url( \"a;b\" ) }");
    // Selector, two declarations and the closing brace make four. The ";" inside the data URL
    // would make it five if it ended a statement.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].text, "b: url(data:image/png;base64,AAA=)");
    EXPECT_EQ(list[2].text, "c: url( \"a;b\" )");
    // Inside parentheses braces and semicolons are text.
    list = statementsOf("@include x(a; b {c});");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "@include x(a; b {c})");
}

TEST(SCSSFormatter, StatementsCarryBlanksAndTrailingComments) {
    auto list = statementsOf("a { b: c }");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (Statement{StatementKind::selector, "a", false, false}));
    EXPECT_EQ(list[1], (Statement{StatementKind::declaration, "b: c", false, false}));
    EXPECT_EQ(list[2], (Statement{StatementKind::close, "}", false, false}));

    list = statementsOf("a {\n  color: red // note\n  ;\n}");
    ASSERT_EQ(list.size(), 3u);
    // The comment stands before the semicolon, so it becomes part of the declaration. It is
    // rewritten as a block comment because a line comment would swallow whatever is printed after
    // it on the same line.
    EXPECT_EQ(list[1].text, "color: red /* note */");

    list = statementsOf("a { b: c; /* x */\n\n  d: e; }");
    ASSERT_EQ(list.size(), 5u);
    // After the semicolon the comment is a statement of its own, and the last flag marks that it
    // follows code on the same line.
    EXPECT_EQ(list[2], (Statement{StatementKind::comment, "/* x */", false, true}));
    EXPECT_TRUE(list[3].blankBefore);

    // A line comment holding "*/" cannot close the block comment it becomes.
    list = statementsOf("a { b: c // x */ y\n}");
    EXPECT_EQ(list[1].text, "b: c /* x * / y */");
}

TEST(SCSSFormatter, BeautifiesStatements) {
    // Selector lists break after each comma, but the commas of an @media rule do not. A map is
    // opened up when it has several entries with colons; a single entry or a short plain list
    // stays on one line. Runs of blank lines shrink to one and vanish next to braces. Inside a
    // block comment the CR LF is kept, while line ends written by the formatter are plain line
    // feeds.
    const struct {
        std::string_view text;
        std::string_view output;
    } cases[] = {
        {"a{color:red}", "a {\n  color: red;\n}"},
        {"a{}b{}", "a {\n}\n\nb {\n}"},
        {"a, b {}", "a,\nb {\n}"},
        {"@media (a), (b) {}", "@media (a), (b) {\n}"},
        {"{ x: y }", "{\n  x: y;\n}"},
        {"$m: (a: 1, b: 2) !default;", "$m: (\n  a: 1,\n  b: 2\n) !default;"},
        {"$l: (1, 2);", "$l: (1, 2);"},
        {"$m: (a: 1);", "$m: (a: 1);"},
        {"a { b: c; /* x */ }", "a {\n  b: c; /* x */\n}"},
        {"a {\n  b: c;\n\n\n\n  d: e;\n}", "a {\n  b: c;\n\n  d: e;\n}"},
        {"a {\n\n  b: c;\n\n}", "a {\n  b: c;\n}"},
        {"a {\n    /* one\n       * two\n     */\n}", "a {\n  /* one\n   * two\n   */\n}"},
        {"a {\r\n    /* one\r\n   */\r\n}", "a {\n  /* one\r\n   */\n}"},
        {"a { b { c: d } }", "a {\n  b {\n    c: d;\n  }\n}"},
        {"x: 1;\na { }", "x: 1;\n\na {\n}"},
        {"a { &:hover { b: c } }", "a {\n  &:hover {\n    b: c;\n  }\n}"},
        {"a { b: c !important }", "a {\n  b: c !important;\n}"},
    };
    for (const auto& c : cases) EXPECT_EQ(pretty(c.text), c.output) << c.text;

    SCSSFormatOptions noBlank;
    noBlank.blankLineBetweenRules = false;
    EXPECT_EQ(pretty("a{}b{}", noBlank), "a {\n}\nb {\n}");
    SCSSFormatOptions tabs;
    // An indent of 0 does not mean flat output: it selects one tab per level.
    tabs.indent = 0;
    EXPECT_EQ(pretty("a{b{c:d}}", tabs), "a {\n\tb {\n\t\tc: d;\n\t}\n}");
    SCSSFormatOptions flat;
    flat.expandMaps = false;
    EXPECT_EQ(pretty("$m: (a: 1, b: 2);", flat), "$m: (a: 1, b: 2);");
    // A long list without colons is expanded too.
    EXPECT_EQ(pretty("$l: (aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb);"),
              "$l: (\n  aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,\n  bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n);");
}

TEST(SCSSFormatter, IndentationStopsAtSixtyFourLevels) {
    std::string text;
    for (int k = 0; k < 70; ++k) text += "a{";
    text += "b:c;";
    for (int k = 0; k < 70; ++k) text += "}";
    const std::string out = pretty(text);
    // The declaration sits 70 levels deep and would need 140 blanks. The cap of 64 levels at two
    // blanks each gives 128.
    const std::string deepest = std::string(128, ' ') + "b: c;";
    EXPECT_NE(out.find("\n" + deepest + "\n"), std::string::npos);
    // A run of 130 blanks would be level 65, so its absence shows that no line goes past the cap.
    EXPECT_EQ(out.find(std::string(130, ' ')), std::string::npos);
}

TEST(SCSSFormatter, Minifies) {
    const struct {
        std::string_view text;
        std::string_view output;
    } cases[] = {
        {"a > b , c ~ d { color : red ; }", "a>b,c~d{color:red}"},
        {"a + b{}", "a + b{}"},
        {"a { margin: 0 , 1px }", "a{margin:0,1px}"},
        {"@media screen and (max-width: 100px) { a { b: c } }", "@media screen and (max-width: 100px){a{b:c}}"},
        {"// x\na { b: c; }", "a{b:c}"},
        {"/*! keep */ a{}", "a{}"},
        {"a/* x */b { c: d }", "a b{c:d}"},
        // Quoted text keeps its " > " and " ~ ".
        {"[title=\"a > b\"] > c, [x='y ~ z'] ~ d {}", "[title=\"a > b\"]>c,[x='y ~ z']~d{}"},
        {"a { content: \"x , y\" }", "a{content:\"x , y\"}"},
        {"a\n  color: red", "a color: red"},  // indented Sass is only refused by the beautifier
        {"$x: 1;", "$x:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(tight(c.text), c.output) << c.text;
    EXPECT_EQ(tight("/*! keep */ a{}", true), "/*! keep */a{}");
}

TEST(SCSSFormatter, CommonStepsAndLimits) {
    const std::string spaces(8'000'001, ' ');
    // Input made of blanks alone gives an empty result without an error, even at one byte over the
    // limit.
    EXPECT_EQ(beautify(spaces), (SCSSFormatResult{"", SCSSDialect::css, std::nullopt}));
    EXPECT_EQ(minify(spaces), (SCSSFormatResult{"", SCSSDialect::css, std::nullopt}));
    std::string big(8'000'001, 'a');
    const SourceError tooBig{"Input is 8.0 MB — the limit is 8 MB.", 1, 1};
    EXPECT_EQ(beautify(big).error, tooBig);
    EXPECT_EQ(minify(big).error, tooBig);

    const SCSSFormatResult sass = beautify("@x: 1\na\n  color: red");
    // The refusal reports SCSS even though the first line looks like a Less variable.
    EXPECT_EQ(sass.dialect, SCSSDialect::scss);
    EXPECT_EQ(errorText(sass.error),
              "1:1 Indented Sass syntax (.sass) isn't supported — use SCSS braces and semicolons.");
    const SCSSFormatResult broken = minify("@a: 1;\nb { \"x");
    // The detected dialect is still reported when scanning fails, but the output is empty, so no
    // half-formatted text can reach the caller.
    EXPECT_EQ(broken.dialect, SCSSDialect::less);
    EXPECT_EQ(broken.output, "");
    EXPECT_EQ(errorText(broken.error), "2:5 Unterminated string.");
}

TEST(SCSSFormatter, CancellationGivesAnEmptyResult) {
    CancellationToken token;
    token.cancel();
    const SCSSFormatResult r = beautify("$a: 1;\na { b: c }", {}, &token);
    // A cancelled run still names the dialect and sets no error. Empty output alone therefore does
    // not tell cancellation from blank input; the caller has to ask its token.
    EXPECT_EQ(r, (SCSSFormatResult{"", SCSSDialect::scss, std::nullopt}));
    EXPECT_EQ(minify("a { b: c }", false, &token), (SCSSFormatResult{"", SCSSDialect::css, std::nullopt}));
    auto tokens = tokenize("a", &token);
    ASSERT_FALSE(tokens);
    EXPECT_TRUE(tokens.error().cancelled);
    // The statement builder stops too (with nothing), so a cancelled run
    // does not build the whole list first.
    const std::string_view text = "a { b: c }";
    // The tokens are made without the cancelled token, since tokenize would otherwise fail and the
    // statement builder would not be reached.
    auto uncancelled = tokenize(text);
    ASSERT_TRUE(uncancelled);
    auto list = statements(text, *uncancelled, &token);
    // Unlike tokenize, the statement builder reports cancellation as a success with an empty list.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST(SCSSFormatter, SupportingOperations) {
    // The colon at index 3 is inside the parentheses and is passed over; the one at index 6 is the
    // first outside. Interpolation braces and quotes hide colons in the same way.
    EXPECT_EQ(topLevelColon("a(b:c):d"), 6u);
    EXPECT_EQ(topLevelColon("#{a:b}:c"), 6u);
    EXPECT_EQ(topLevelColon("'a:b'"), std::nullopt);
    EXPECT_TRUE(isDeclaration("@var: 1"));
    EXPECT_FALSE(isDeclaration("@media (a: b)"));
    EXPECT_FALSE(isDeclaration("&:hover"));
    // The blank before the colon makes "a b" a selector and not a property name.
    EXPECT_FALSE(isDeclaration("a b:c"));
    EXPECT_TRUE(isDeclaration("color:red"));
    EXPECT_EQ(splitDeclaration(" color : red "), (Declaration{"color", "red"}));
    // The quoted ")" at index 6 does not count, so the outer parenthesis closes at index 8.
    EXPECT_EQ(matchingParen("(a(b)')')x"), 8u);
    EXPECT_EQ(matchingParen("(a"), std::nullopt);
    EXPECT_EQ(compact("a ,  b, 'c , d' ,e"), "a,b,'c , d',e");
    // If a piece between commas is empty, the selector comes back whole and no piece is dropped.
    EXPECT_EQ(splitSelector("a, , b"), std::vector<std::string>{"a, , b"});
    // The offset counts bytes and the column counts code points. Byte 7 is "d": "é" takes bytes 4
    // and 5 but one column, which gives column 4. A negative offset is treated as the start of the
    // text.
    EXPECT_EQ(lineColumn("ab\ncé d", 7), (SourceLocation{2, 4}));
    EXPECT_EQ(lineColumn("ab", -3), (SourceLocation{1, 1}));
}
