/*
 * Checks the entry points that take a language: minify() and beautify() handle blank and oversized
 * input first, then pass the text to the HTML, CSS or JavaScript engine, and guessLanguage() picks
 * a language from the text alone. HTML in turn sends the contents of style and script elements
 * through the other engines and keeps what they cannot read. Several inputs are very long, so that
 * work growing faster than the text would show up as a slow test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::WebTool;

namespace {

constexpr WebLanguage allLanguages[] = {WebLanguage::html, WebLanguage::css, WebLanguage::javascript};

}  // namespace

TEST(WebToolFront, LanguageRawValues) {
    EXPECT_EQ(rawValue(WebLanguage::javascript), "JavaScript");
    EXPECT_EQ(webLanguageFromRawValue("JavaScript"), WebLanguage::javascript);
    // The lookup is exact, case included, so a stored name must be written just as rawValue()
    // gives it.
    EXPECT_EQ(webLanguageFromRawValue("javascript"), std::nullopt);
    EXPECT_EQ(webLanguageFromRawValue("HTML"), WebLanguage::html);
}

TEST(WebToolFront, BlankInputAndSizeGuard) {
    // Blank input is recognised before its size is checked: these 2,500,004 characters are over
    // the limit and still give an empty outcome without an error.
    std::string blank(2'500'000, ' ');
    blank += "\n\t\r\n";
    for (const WebLanguage language : allLanguages) {
        EXPECT_EQ(minify(blank, language), LocatedOutcome{});
        EXPECT_EQ(beautify(blank, language, 2), LocatedOutcome{});
    }
    // The limit is inclusive: exactly 2,000,000 characters are converted, and one more is refused.
    // A single long word has nothing to strip, so it comes back unchanged.
    std::string exact(2'000'000, 'a');
    EXPECT_EQ(minify(exact, WebLanguage::css).output, exact);
    exact += 'a';
    for (const WebLanguage language : allLanguages) {
        const LocatedOutcome m = minify(exact, language);
        EXPECT_EQ(m.output, "");
        ASSERT_TRUE(m.error);
        EXPECT_EQ(m.error->line, 1);
        EXPECT_EQ(m.error->column, 1);
        EXPECT_TRUE(m.error->message.starts_with("Input is ")) << m.error->message;
        EXPECT_TRUE(m.error->message.ends_with(" — the limit for live conversion is 2 MB.")) << m.error->message;
        // Both directions must refuse with the same outcome, message included.
        EXPECT_EQ(beautify(exact, language, 2), m);
    }
}

TEST(WebToolFront, DispatchesByLanguage) {
    EXPECT_EQ(minify("a { b : c ; }", WebLanguage::css).output, "a{b:c}");
    EXPECT_EQ(minify("var a = 1 ;\nb()", WebLanguage::javascript).output, "var a=1;b()");
    // The column is that of the opening quote, the fifth character, not of the end of the text
    // where the string is found to be open.
    EXPECT_EQ(minify("x = 'a", WebLanguage::javascript).error, (SourceError{"Unterminated string", 1, 5}));
    // A width of 0 asks for a tab per level; other widths are numbers of blanks.
    EXPECT_EQ(beautify("a{b:c}", WebLanguage::css, 0).output, "a {\n\tb: c;\n}");
    EXPECT_EQ(beautify("a{b:c}", WebLanguage::css, 4).output, "a {\n    b: c;\n}");
    EXPECT_EQ(beautify("if(a){b()}", WebLanguage::javascript, 4).output, "if (a) {\n    b()\n}");
    // The closing tag lacks its ">", which is an error in HTML, and no partial output is returned.
    const LocatedOutcome bad = minify("<p>a</p", WebLanguage::html);
    EXPECT_EQ(bad.output, "");
    EXPECT_TRUE(bad.error);
}

// A long script is written as its lines are one by one, however its tokens
// fall into the batches the passes read them in: a "/" after a head, a
// comment or a ")" still reads as it does alone, and a lexical error at the
// very end still gives no output.
TEST(WebToolFront, LongScriptsReadLikeTheirLines) {
    // Holds two source lines and ends in "]" without a semicolon, so the break before the next
    // copy's "if" has to survive minifying.
    const std::string line =
        "if (a) /x/.test(s); // c\ny = a / b; (function () { return `t${1}` })(); /* k */ z = [1, 2]\n";
    std::string text;
    for (int k = 0; k < 3000; ++k) text += line;
    const struct {
        std::string name;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        LocatedOutcome (*run)(std::string_view);
    } passes[] = {
        {"minify", [](std::string_view t) { return minify(t, WebLanguage::javascript); }},
        {"beautify", [](std::string_view t) { return beautify(t, WebLanguage::javascript, 2); }},
    };
    for (const auto& pass : passes) {
        // The result for one copy is the reference: 3000 copies must give it 3000 times, joined by
        // single line feeds.
        const std::string one = pass.run(line).output;
        std::string expected;
        for (int k = 0; k < 3000; ++k) expected += (k ? "\n" : "") + one;
        EXPECT_EQ(pass.run(text).output, expected) << pass.name;
        const LocatedOutcome cut = pass.run(text + "x = 'open");
        EXPECT_EQ(cut.output, "") << pass.name;
        EXPECT_EQ(cut.error, (SourceError{"Unterminated string", 6001, 5})) << pass.name;
    }
}

TEST(WebToolFront, HTMLCarriesStyleAndScriptThroughTheirEngines) {
    const std::string page =
        "<html><head><style>\n  a , b { color : red ; }\n</style>"
        "<script>\n  var x = 1 ;\n  f( x )\n</script></head><body><p>Hi</p></body></html>";
    EXPECT_EQ(minify(page, WebLanguage::html).output,
              "<html><head><style>a,b{color:red}</style><script>var x=1;f(x)</script></head><body><p>Hi</p></body>"
              "</html>");
    const std::string pretty = beautify(page, WebLanguage::html, 2).output;
    // Looks for fragments instead of the full text, so the indentation of the HTML around them is
    // left open.
    EXPECT_NE(pretty.find("a,\n"), std::string::npos) << pretty;
    EXPECT_NE(pretty.find("color: red;"), std::string::npos) << pretty;
    EXPECT_NE(pretty.find("var x = 1;"), std::string::npos) << pretty;

    // A script the tokenizer rejects is kept as written by both writers.
    const std::string broken = "<div><script>var s = 'unterminated;\n</script></div>";
    const LocatedOutcome m = minify(broken, WebLanguage::html);
    EXPECT_EQ(m.error, std::nullopt);
    EXPECT_NE(m.output.find("var s = 'unterminated;"), std::string::npos) << m.output;
    const LocatedOutcome b = beautify(broken, WebLanguage::html, 2);
    EXPECT_EQ(b.error, std::nullopt);
    EXPECT_NE(b.output.find("var s = 'unterminated;"), std::string::npos) << b.output;
    // The element name selects the engine. When that engine reports an error the source is
    // returned as it came, so an unreadable script does not make the page fail.
    EXPECT_EQ(formatEmbedded("script", "`open", "  "), "`open");
    EXPECT_EQ(formatEmbedded("style", "a{b:c}", "  "), "a {\n  b: c;\n}");
    // After "=" the slash opens a regular expression, which has no end here, so this text too
    // comes back untouched.
    EXPECT_EQ(minifyEmbedded("script", "x = /unclosed"), "x = /unclosed");
}

TEST(WebToolFront, GuessesLanguage) {
    // A script hint outweighs a CSS rule, as the row with const after a rule shows. The CSS shape
    // needs a selector without ";" and a colon inside the first block: "a { b { c: d } }" fails
    // because a second brace comes before the colon, and "{ c: d }" because nothing precedes the
    // brace. U+2028 counts as blank.
    const struct {
        std::string_view text;
        std::optional<WebLanguage> language;
    } cases[] = {
        {"", std::nullopt},
        {" \n\t\u2028 ", std::nullopt},
        {"\n\n<!DOCTYPE HTML><p>x", WebLanguage::html},
        {"<HTML lang=en>", WebLanguage::html},
        {"<anything at all>", WebLanguage::html},
        {"a { color: red }", WebLanguage::css},
        {"a { color: red }\nconst x = 1", WebLanguage::javascript},
        {"x = 1", std::nullopt},
        {"const x = 1", WebLanguage::javascript},
        {"a => a", WebLanguage::javascript},
        {"a,\nb\n{\ncolor: red\n}", WebLanguage::css},
        {"a { b { c: d } }", std::nullopt},
        {"a; b { c: d }", std::nullopt},
        {"{ c: d }", std::nullopt},
        {"a { b }", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(guessLanguage(c.text), c.language) << c.text;
    // An unclosed block with many colons is read once, not once per colon.
    std::string unclosed = "a {";
    for (int k = 0; k < 200'000; ++k) unclosed += " b:";
    EXPECT_EQ(guessLanguage(unclosed), std::nullopt);
}

// The shapes that make a backtracking pattern of the CSS test retry at every
// position: long runs of white space, of letters and digits, and of line
// feeds, with and without a rule after them. The scan reads each once.
TEST(WebToolFront, GuessesLanguageOfLongRuns) {
    std::string alphanumerics;
    // Cycles through ten characters, so letters and digits alternate over the whole million.
    for (std::size_t k = 0; alphanumerics.size() < 1'000'000; ++k) alphanumerics += "a1b2c3d4e5"[k % 10];
    const std::string spaces(1'000'000, ' ');
    const std::string feeds(200'000, '\n');
    // The runs stand before, inside and after a rule, since a scan may cope with one place and
    // slow down in another.
    const struct {
        std::string name;
        std::string text;
        std::optional<WebLanguage> language;
    } cases[] = {
        {"spaces", spaces, std::nullopt},
        {"spaces inside", "a" + spaces + "b", std::nullopt},
        {"spaces before a rule", "a" + spaces + "{ color: red }", WebLanguage::css},
        {"spaces inside a rule", "a {" + spaces + "color:" + spaces + "red }", WebLanguage::css},
        {"alphanumerics", alphanumerics, std::nullopt},
        {"alphanumerics before a rule", alphanumerics + " { c: d }", WebLanguage::css},
        {"alphanumerics and an open brace", alphanumerics + "{" + alphanumerics + ":", std::nullopt},
        {"line feeds", "x" + feeds + "y", std::nullopt},
        {"line feeds before a rule", "x" + feeds + "{\ny: z\n}", WebLanguage::css},
        {"line feeds and a script hint", "x" + feeds + "{ y: z }" + feeds + "const q = 1", WebLanguage::javascript},
    };
    // Prints the name instead of the text, which can be over two million characters long.
    for (const auto& c : cases) EXPECT_EQ(guessLanguage(c.text), c.language) << c.name;
}
