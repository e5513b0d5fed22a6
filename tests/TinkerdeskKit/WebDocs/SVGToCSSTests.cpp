/*
 * Checks how SVGToCSS turns SVG markup into CSS background images. A conversion yields minified
 * markup, both data URIs carry that markup, and css() wraps the chosen URI in a declaration whose
 * length bytes() reports. Failures come back as a located error with empty output, while blank
 * input counts as no input rather than as a mistake. The percent-encoder is also called directly,
 * to show when the double quotes around attributes may turn into single ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/WebDocs/SVGToCSS.h"

using namespace tinkerdesk;

namespace {

std::string errorText(const SVGCSSOutcome& o) {
    return o.error ? std::to_string(o.error->line) + ":" + std::to_string(o.error->column) + " " + o.error->message
                   : "none";
}

}  // namespace

TEST(SVGToCSS, ConvertsASimpleIcon) {
    const SVGCSSOutcome o = SVGToCSS::convert("  <svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>\n");
    EXPECT_EQ(o.error, std::nullopt);
    EXPECT_EQ(o.minified, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>");
    // The URI ends up inside url("..."), so a bare double quote would end it early. Attribute
    // quotes therefore become single quotes here, which is shorter than writing each as %22.
    EXPECT_EQ(o.urlEncodedURI,
              "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'%3E%3Cpath d='M0 "
              "0'/%3E%3C/svg%3E");
    EXPECT_EQ(o.base64URI,
              "data:image/svg+xml;base64,"
              "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHZpZXdCb3g9IjAgMCAxIDEiPjxwYXRoIGQ9Ik0wIDAiLz48L3N2Zz4=");
    EXPECT_EQ(o.uri(SVGCSSEncoding::base64), o.base64URI);
    EXPECT_EQ(o.css(SVGCSSEncoding::base64), "background-image: url(\"" + o.base64URI + "\");");
    // The size covers the whole declaration, with "background-image: url(" and the closing
    // semicolon, not just the URI.
    EXPECT_EQ(o.bytes(SVGCSSEncoding::urlEncoded), static_cast<std::int64_t>(o.css(SVGCSSEncoding::urlEncoded).size()));
}

TEST(SVGToCSS, Minifies) {
    // Blanks between tags go when nothing can render them, shrink to one when the drawing holds a
    // <text>, and stay as they are under white-space: pre. The default xmlns is added when the
    // root lacks one, even if a prefixed xmlns:svg is there; xmlns:xlink is added only where the
    // xlink prefix is used.
    const struct {
        std::string_view svg;
        std::string_view minified;
    } cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><a/></svg>", "<svg xmlns=\"http://www.w3.org/2000/svg\"><a/></svg>"},
        {"<svg xmlns='x'><use xlink:href=\"#a\"/></svg>",
         "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns='x'><use xlink:href=\"#a\"/></svg>"},
        {"<svg><use xlink:href=\"#a\"/></svg>",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"><use "
         "xlink:href=\"#a\"/></svg>"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<!-- c -->\n<svg xmlns=\"s\">\n  <style><![CDATA[a{}]]></style>\n</svg>",
         "<svg xmlns=\"s\"><style><![CDATA[a{}]]></style></svg>"},
        {"<svg xmlns=\"s\">\n  <text><tspan>a</tspan> <tspan>b</tspan></text>\n</svg>",
         "<svg xmlns=\"s\"> <text><tspan>a</tspan> <tspan>b</tspan></text> </svg>"},
        {"<svg xmlns=\"s\" style=\"white-space: pre\">\n  <g\n   id=\"a\"/>\n</svg>",
         "<svg xmlns=\"s\" style=\"white-space: pre\">\n  <g id=\"a\"/>\n</svg>"},  // the tokenizer's tag text
        {"<svg:svg xmlns:svg=\"s\"/>", "<svg:svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:svg=\"s\"/>"},
        {"<svg\n   width=\"1\"   height=\"2\"/>", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"2\"/>"},
    };
    for (const auto& c : cases) {
        const SVGCSSOutcome o = SVGToCSS::convert(c.svg);
        EXPECT_EQ(errorText(o), "none") << c.svg;
        EXPECT_EQ(o.minified, c.minified) << c.svg;
    }
}

TEST(SVGToCSS, Errors) {
    const struct {
        std::string_view svg;
        std::string_view error;
    } cases[] = {
        {"hello", "1:1 No <svg> element found"},
        {"<!-- a -->\n  <html><svg/></html>", "2:3 The root element is <html>, not <svg>"},
        {"<SVG/>", "1:1 The root element is <SVG>, not <svg>"},
    };
    for (const auto& c : cases) {
        const SVGCSSOutcome o = SVGToCSS::convert(c.svg);
        EXPECT_EQ(errorText(o), c.error) << c.svg;
        EXPECT_EQ(o.minified, "");
        EXPECT_EQ(o.css(SVGCSSEncoding::urlEncoded), "");
        EXPECT_EQ(o.bytes(SVGCSSEncoding::base64), 0);
    }
    EXPECT_TRUE(SVGToCSS::convert("<svg><g></svg>").error);
    // Blank input equals the empty outcome, with no error, unlike "hello" above.
    EXPECT_EQ(SVGToCSS::convert(" \n "), SVGCSSOutcome::empty());
    // The tags add 11 characters to the two million, which puts the text over the size limit.
    std::string big = "<svg>" + std::string(2'000'000, 'a') + "</svg>";
    const SVGCSSOutcome tooBig = SVGToCSS::convert(big);
    ASSERT_TRUE(tooBig.error);
    EXPECT_TRUE(tooBig.error->message.starts_with("Input is "));
    EXPECT_EQ(tooBig.error->line, 1);
}

TEST(SVGToCSS, PercentEncoding) {
    // The apostrophe in the text rules out swapping quotes, so the attribute quotes become %22. A
    // double quote in the text, as in the next check, rules it out too; with neither, the
    // attribute gets single quotes.
    EXPECT_EQ(SVGToCSS::urlEncode("<a b=\"c\">it's é\n#%[]^`{|}\\</a>"),
              "%3Ca b=%22c%22%3Eit's %C3%A9%0A%23%25%5B%5D%5E%60%7B%7C%7D%5C%3C/a%3E");
    EXPECT_EQ(SVGToCSS::urlEncode("<a b=\"c\">\"q\"</a>"), "%3Ca b=%22c%22%3E%22q%22%3C/a%3E");
    EXPECT_EQ(SVGToCSS::urlEncode("<a b=\"c\">d e</a>"), "%3Ca b='c'%3Ed e%3C/a%3E");
    EXPECT_EQ(SVGToCSS::urlEncode("\x7f"), "%7F");
    EXPECT_TRUE(SVGToCSS::canSwapQuotes("<a b=\"c\"/>"));
    EXPECT_FALSE(SVGToCSS::canSwapQuotes("<a b=\"c\"/>\""));
    EXPECT_EQ(rawValue(SVGCSSEncoding::urlEncoded), "URL-encoded");
    EXPECT_EQ(svgCSSEncodingFromRawValue("base64"), std::nullopt);
}
