/*
 * Checks the conversion of HTML to JSX, from whole documents down to the helpers for strings,
 * styles, names and tags. A conversion yields one outcome holding the output, an optional warning
 * about elements it closed itself, and an optional error. The last tests cover deep nesting and
 * the slice tokenizer, whose tokens for part of a text must equal those of the same part tokenized
 * alone.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"

using namespace tinkerdesk;

namespace {

JSXOutcome converted(std::string_view html) { return HTMLToJSX::convert(html); }

struct Case {
    std::string html;
    std::string jsx;
    // Rows that leave this out still assert something: that the conversion gave no warning.
    std::optional<std::string> warning = std::nullopt;
};

}  // namespace

TEST(HTMLToJSX, Conversions) {
    // Form values move to defaultValue and defaultChecked on input and textarea only; a div keeps
    // its attributes. Several top-level nodes are wrapped in a fragment, where a comment counts as
    // a node but a doctype does not. Warnings list the closed elements from the inside out, each
    // name once: "<ul><li>a<li>b</ul>" closes two li elements but names one. Text in pre with line
    // breaks or leading space becomes a string expression, because JSX would otherwise fold its
    // line breaks. End tags that match nothing are dropped.
    const Case cases[] = {
        {"<br>", "<br />"},
        {"<BR/>", "<br />"},
        {"<div/>", "<div />"},
        {"<label for=\"a\" class=\"b\">Name</label>", "<label htmlFor=\"a\" className=\"b\">Name</label>"},
        {"<input type=\"checkbox\" checked value=\"1\">", "<input type=\"checkbox\" defaultChecked defaultValue=\"1\" />"},
        {"<div checked value=\"1\"></div>", "<div checked value=\"1\"></div>"},
        {"<textarea>Hi &amp; bye</textarea>", "<textarea defaultValue=\"Hi & bye\" />"},
        {"<textarea></textarea>", "<textarea />"},
        {"<textarea rows=2>say \"hi\"</textarea>", "<textarea rows=\"2\" defaultValue={\"say \\\"hi\\\"\"} />"},
        {"<p style=\"color: red; margin-top: 10px; z-index: 2;\">x</p>",
         "<p style={{ color: \"red\", marginTop: \"10px\", zIndex: 2 }}>x</p>"},
        {"<p style=\";;\"></p>", "<p style={{  }}></p>"},
        {"<button onclick=\"go()\" data-Id=\"1\" aria-Label=\"x\" one=\"1\">b</button>",
         "<button onClick=\"go()\" data-id=\"1\" aria-label=\"x\" onE=\"1\">b</button>"},
        {"<svg viewBox=\"0 0 1 1\"><path stroke-width=\"2\" xlink:href=\"#a\"/></svg>",
         "<svg viewBox=\"0 0 1 1\"><path strokeWidth=\"2\" xlinkHref=\"#a\" /></svg>"},
        {"<linearGradient gradientUnits=\"u\"></linearGradient>", "<linearGradient gradientUnits=\"u\"></linearGradient>"},
        {"<DIV CLASS=x>y</DIV>", "<div className=\"x\">y</div>"},
        {"<p>{a} > b &amp; c</p>", "<p>{\"{\"}a{\"}\"} {\">\"} b &amp; c</p>"},
        {"<p><p>x", "<p><p>x</p></p>", "Closed <p> automatically"},
        {"<div><span>x</div>", "<div><span>x</span></div>", "Closed <span> automatically"},
        {"<ul><li>a<li>b</ul>", "<ul><li>a<li>b</li></li></ul>", "Closed <li> automatically"},
        {"<ul><li><b>x", "<ul><li><b>x</b></li></ul>", "Closed <b>, <li>, <ul> automatically"},
        {"</div>", ""},
        {"<p>a</p></span>", "<p>a</p>"},
        {"<p>a</p><p>b</p>", "<>\n<p>a</p><p>b</p>\n</>"},
        {"<!-- c --><p>a</p>", "<>\n{/* c */}<p>a</p>\n</>"},
        {"<!DOCTYPE html>\n<p>a</p>", "<p>a</p>"},
        {"  \n<p>a</p>\n", "<p>a</p>"},
        {"<!-- a */ b -->", "{/* a * / b */}"},
        {"<![CDATA[x<y]]>", "x{\"<\"}y"},
        {"<?xml version=\"1.0\"?> <p>a</p>", "<p>a</p>"},
        {"<script>const a = `x` + '\\\\' + `${b}`;</script>",
         "<script>{`const a = \\`x\\` + '\\\\\\\\' + \\`\\${b}\\`;`}</script>"},
        {"<style>p { color: red }</style>", "<style>{`p { color: red }`}</style>"},
        {"<pre>a\nb</pre>", "<pre>{\"a\\nb\"}</pre>"},
        {"<pre> lead</pre>", "<pre>{\" lead\"}</pre>"},
        {"<pre>plain</pre>", "<pre>plain</pre>"},
        {"<pre><b>x\ny</b> z</pre>", "<pre><b>{\"x\\ny\"}</b>{\" z\"}</pre>"},
        {"<pre>&lt;\n</pre>", "<pre>{\"<\\n\"}</pre>"},
        {"<pre><!-- open</pre>", "<pre>{\"<!-- open\"}</pre>"},
        {"<pre><i>a<pre>b\n</pre>", "<pre><i>a<pre>{\"b\\n\"}</pre></i></pre>", "Closed <i>, <pre> automatically"},
        {"<a title='say \"x\"' href=a>l</a>", "<a title={\"say \\\"x\\\"\"} href=\"a\">l</a>"},
        {"<a title=\"&quot;\">l</a>", "<a title=\"&quot;\">l</a>"},
        {"text only", "text only"},
        {"<img src=\"a.png\" alt=\"\">", "<img src=\"a.png\" alt=\"\" />"},
    };
    for (const Case& c : cases) {
        const JSXOutcome outcome = converted(c.html);
        EXPECT_FALSE(outcome.error) << c.html << ": " << (outcome.error ? outcome.error->message : "");
        EXPECT_EQ(outcome.output, c.jsx) << c.html;
        EXPECT_EQ(outcome.warning, c.warning) << c.html;
    }
}

TEST(HTMLToJSX, Failures) {
    EXPECT_EQ(converted(""), JSXOutcome::empty());
    // White space alone counts as empty input, not as an error.
    EXPECT_EQ(converted(" \n\t "), JSXOutcome::empty());
    const JSXOutcome unterminated = converted("<p>\n  <!-- open");
    EXPECT_EQ(unterminated.output, "");
    ASSERT_TRUE(unterminated.error);
    // The position is where the comment opens, counted from 1: second line, after two spaces.
    EXPECT_EQ(*unterminated.error, (SourceError{"Unterminated comment", 2, 3}));
    EXPECT_FALSE(unterminated.warning);

    // One character over the limit; the last line of this test shows that exactly 2,000,000 is
    // still accepted.
    const std::string big(2'000'001, 'a');
    const JSXOutcome tooLarge = converted(big);
    EXPECT_EQ(tooLarge.output, "");
    ASSERT_TRUE(tooLarge.error);
    EXPECT_EQ(tooLarge.error->line, 1);
    EXPECT_EQ(tooLarge.error->column, 1);
    EXPECT_EQ(tooLarge.error->message, ToolLimits::tooLargeMessage(big, 2'000'000));
    EXPECT_FALSE(converted(std::string(2'000'000, 'a')).error);
}

TEST(HTMLToJSX, Helpers) {
    EXPECT_EQ(escapeJSString(""), "\"\"");
    EXPECT_EQ(escapeJSString("a\tb\nc\rd\"e\\f\x1b\x7f\u2028"), "\"a\\tb\\nc\\rd\\\"e\\\\f\\u001b\x7f\u2028\"");

    // Plain numbers are left unquoted, but 010 and 007 are quoted because of their leading zero,
    // and so is 1.2.3. A ";" inside parentheses, quotes or an entity does not end a declaration,
    // and declarations lacking a name or a value are dropped. Custom properties keep their case
    // and are quoted as keys; -ms- gives a small first letter, unlike the other prefixes.
    const std::pair<std::string, std::string> styles[] = {
        {"color: red; margin-top: 10px; z-index: 2;", "color: \"red\", marginTop: \"10px\", zIndex: 2"},
        {"opacity: .5; flex: 0; line-height: 0.5; order: 010; top: -3; x: 007", 
         "opacity: .5, flex: 0, lineHeight: 0.5, order: \"010\", top: -3, x: \"007\""},
        {"background: url(a;b); content: 'x;y'", "background: \"url(a;b)\", content: \"'x;y'\""},
        {"--Main-Color: #fff; -ms-transform: none; -webkit-box-shadow: 0; -moz-appearance: none",
         "\"--Main-Color\": \"#fff\", msTransform: \"none\", WebkitBoxShadow: 0, MozAppearance: \"none\""},
        {"color &amp; x: a&quot;b", "color & x: \"a\\\"b\""},
        {"nocolon; : empty; e:", ""},
        {"BACKGROUND-COLOR: Red", "backgroundColor: \"Red\""},
        {"width: 12\n", "width: 12"},
        {"width: 1.2.3", "width: \"1.2.3\""},
    };
    for (const auto& [css, object] : styles) EXPECT_EQ(HTMLToJSX::styleObject(css), object) << css;

    // The second argument is a set of separator characters. Leading and doubled separators add
    // nothing, so "--a--b-c" is read as a, b, c and gives aBC.
    EXPECT_EQ(HTMLToJSX::camelCased("--a--b-c", "-"), "aBC");
    EXPECT_EQ(HTMLToJSX::camelCased("xml:base", "-:"), "xmlBase");
    EXPECT_EQ(HTMLToJSX::jsxAttributeName("onmouseover"), "onMouseover");
    EXPECT_EQ(HTMLToJSX::jsxAttributeName("on"), "on");
    EXPECT_EQ(HTMLToJSX::jsxAttributeName("on-x"), "onX");
    EXPECT_EQ(HTMLToJSX::jsxAttributeName("TabIndex"), "tabIndex");
    // Surrounding spaces go and the mixed-case name is kept, whereas the all-capitals name below
    // is lowered.
    EXPECT_EQ(HTMLToJSX::jsxTagName(" MyWidget "), "MyWidget");
    EXPECT_EQ(HTMLToJSX::jsxTagName("SVG"), "svg");
    // An attribute without "=" has no value at all, which differs from an empty one, and spaces
    // around "=" are allowed.
    EXPECT_EQ(HTMLToJSX::parseTag("<a b c='1 2' d=\"x\" e=3 f = 4 />"),
              (HTMLToJSX::Tag{"a", {{"b", std::nullopt}, {"c", "1 2"}, {"d", "x"}, {"e", "3"}, {"f", "4"}}}));
    // An unclosed quote runs to the end of the tag, without the closing ">".
    EXPECT_EQ(HTMLToJSX::parseTag("<x a='open>"), (HTMLToJSX::Tag{"x", {{"a", "open"}}}));
}

// Deeply nested pre elements, and open elements followed by end tags that
// close nothing, convert in time linear in their size (measured in the
// benchmarks); here the output is checked on a size the old way managed.
TEST(HTMLToJSX, NestedRawContentAndStrayEndTags) {
    std::string nested;
    std::string expected;
    for (int k = 0; k < 300; ++k) {
        nested += "<pre>";
        expected += "<pre>";
    }
    nested += "x\ny";
    expected += "{\"x\\ny\"}";
    for (int k = 0; k < 300; ++k) expected += "</pre>";
    const JSXOutcome outcome = converted(nested);
    EXPECT_EQ(outcome.output, expected);
    // 300 elements are closed at the end, yet the name appears once.
    EXPECT_EQ(outcome.warning, "Closed <pre> automatically");

    std::string stray;
    for (int k = 0; k < 300; ++k) stray += "<div>";
    for (int k = 0; k < 300; ++k) stray += "</span>";
    std::string closed;
    for (int k = 0; k < 300; ++k) closed += "<div>";
    for (int k = 0; k < 300; ++k) closed += "</div>";
    // The end tags for span match no open element, so they leave no trace in the output and do not
    // close a div.
    EXPECT_EQ(converted(stray).output, closed);
    EXPECT_EQ(converted(stray).warning, "Closed <div> automatically");

    // A textarea in a pre whose content a later level reads again.
    const JSXOutcome mixed = converted("<pre><textarea>a</pre>b");
    // This textarea has no end tag of its own, so its text stays a child instead of moving to
    // defaultValue. The b after the pre is a second top-level node, hence the fragment.
    EXPECT_EQ(mixed.output, "<>\n<pre><textarea>a</textarea></pre>b\n</>");
    EXPECT_EQ(mixed.warning, "Closed <textarea> automatically");
}

// Every slice the tokenizer reads again gives what tokenizing it as a text
// of its own gives.
TEST(HTMLToJSX, SlicesTokenizeAsTheirOwnText) {
    // The texts mix nested raw elements with accented and combining characters, a CRLF, a cut-off
    // end tag, a near miss of an end tag and a ">" inside an attribute.
    const std::string texts[] = {
        "<pre>a<pre>b<!-- c -->d<textarea>e</textarea>f</pre>g",
        "<pre>caf\u00E9 <b>\u00E9\u0301</b><pre>x\r\ny<script>z</scr",
        "<textarea><p>a</textareax>b</textarea>",
        "<pre><a title='x>y'>q</a><pre>",
    };
    for (const std::string& text : texts) {
        const MarkupTool::SliceTokenizer slices(text);
        auto whole = slices.tokens(0, slices.characterCount());
        ASSERT_TRUE(whole) << text;
        // A work list of raw ranges: each one taken off is tokenized both ways, and raw ranges
        // found inside it are added, so nested levels get compared too.
        std::vector<std::pair<std::size_t, std::size_t>> pending;
        for (const auto& piece : *whole)
            if (piece.token.kind.kind == MarkupTool::TokenKindCase::raw) pending.emplace_back(piece.first, piece.last);
        while (!pending.empty()) {
            const auto [first, last] = pending.back();
            pending.pop_back();
            // Copied into a string of its own, so that the plain tokenizer sees nothing of the
            // surrounding text.
            const std::string slice(slices.text(first, last));
            const auto own = MarkupTool::tokenize(slice, MarkupTool::Dialect::html);
            const auto sliced = slices.tokens(first, last);
            // Both ways must agree on success before either result is read. When both fail, their
            // errors must match and there are no tokens to compare.
            ASSERT_EQ(own.has_value(), sliced.has_value()) << slice;
            if (!own) {
                EXPECT_EQ(own.error(), sliced.error()) << slice;
                continue;
            }
            // Has to stop the test on a mismatch, since the loop indexes both lists by the size of
            // one.
            ASSERT_EQ(own->size(), sliced->size()) << slice;
            for (std::size_t k = 0; k < own->size(); ++k) {
                MarkupTool::Token token = (*sliced)[k].token;
                if (token.kind.kind == MarkupTool::TokenKindCase::raw) {
                    // The text of a raw token is filled in from its range before the comparison,
                    // so a wrong range shows up as different text. The change is made on a copy,
                    // leaving the list as it was.
                    token.text = std::string(slices.text((*sliced)[k].first, (*sliced)[k].last));
                    pending.emplace_back((*sliced)[k].first, (*sliced)[k].last);
                }
                EXPECT_EQ(token, (*own)[k]) << slice << " token " << k;
            }
        }
    }
}
