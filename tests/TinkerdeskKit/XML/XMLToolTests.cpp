#include <gtest/gtest.h>

#include "TinkerdeskKit/XML/XMLTool.h"

using namespace tinkerdesk;

namespace {

std::string described(const std::optional<SourceError>& error) { return error ? error->description() : "ok"; }

}  // namespace

TEST(XMLTool, FormatAndMinify) {
    EXPECT_EQ(XMLTool::format("   \n", 2), LocatedOutcome::empty());
    EXPECT_EQ(XMLTool::format("<a><b>x</b></a>", 2), (LocatedOutcome{"<a>\n  <b>x</b>\n</a>", std::nullopt}));
    EXPECT_EQ(XMLTool::format("<a><b>x</b></a>", 0).output, "<a>\n\t<b>x</b>\n</a>");
    const LocatedOutcome mismatched = XMLTool::format("<a><b></a>", 2);
    EXPECT_EQ(mismatched.output, "<a>\n  <b>\n</a>");
    EXPECT_EQ(described(mismatched.error), "Line 1, column 7: End tag </a> does not match <b>");
    const LocatedOutcome entity = XMLTool::format("<a>&nbsp;</a>", 2);
    EXPECT_EQ(entity.output, "<a>&nbsp;</a>");
    EXPECT_EQ(described(entity.error), "Line 1, column 10: Undeclared entity (escape & as &amp;)");
    EXPECT_EQ(XMLTool::minify("<a>\n  <!-- c -->\n  <b/>\n</a>", false).output, "<a><b/></a>");
    EXPECT_EQ(XMLTool::minify("<a>\n  <!-- c -->\n  <b/>\n</a>", true).output, "<a><!-- c --><b/></a>");
    EXPECT_EQ(described(XMLTool::format("<a", 2).error), "Line 1, column 1: Unterminated start tag");
    EXPECT_EQ(XMLTool::format("<a", 2).output, "");

    const std::string huge = "<a>" + std::string(2'000'000, 'x') + "</a>";
    const LocatedOutcome refused = XMLTool::format(huge, 2);
    EXPECT_EQ(refused.output, "");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->line, 1);
    EXPECT_EQ(refused.error->column, 1);
    EXPECT_EQ(refused.error->message.rfind("Input is", 0), 0u);
    EXPECT_EQ(XMLTool::minify(huge, false).output, huge);
}

TEST(XMLTool, Validate) {
    EXPECT_EQ(described(XMLTool::validate(" \n")), "ok");
    EXPECT_EQ(described(XMLTool::validate("<a/><b/>")), "Line 1, column 5: More than one root element (<b/>)");
    EXPECT_EQ(described(XMLTool::validate("<a b='1' b='2'/>")), "Line 1, column 15: Attribute defined twice");
    EXPECT_EQ(described(XMLTool::validate("<a xmlns:p='u'><q:c/></a>")), "ok");
    // An external entity is never fetched or read.
    EXPECT_EQ(described(XMLTool::validate("<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><a>&e;</a>")),
              "Line 1, column 63: Undeclared entity (escape & as &amp;)");
}

// What libxml2 2.9.14 reports for documents that provoke each mapped code.
TEST(XMLTool, ParserErrorsAndTheirPlaces) {
    const struct {
        const char* document;
        const char* error;
    } cases[] = {
        {"<!-- x -->", "Line 1, column 11: The document is empty"},
        {"<a/><b/>", "Line 1, column 5: Extra content after the root element"},
        {"<a>&#x1G;</a>", "Line 1, column 8: Invalid character reference"},
        {"<a>&#12a;</a>", "Line 1, column 8: Invalid character reference"},
        {"<a>&#0;</a>", "Line 1, column 8: Invalid character"},
        {"<a>\x01</a>", "Line 1, column 4: Invalid character"},
        {"<a>&amp</a>", "Line 1, column 8: Bad entity reference (escape & as &amp;)"},
        {"<!DOCTYPE a [<!ENTITY % x 'y'> %x]><a/>", "Line 1, column 34: Bad entity reference (escape & as &amp;)"},
        {"<a>&nbsp;</a>", "Line 1, column 10: Undeclared entity (escape & as &amp;)"},
        {"<a b='<'/>", "Line 1, column 7: \u201C<\u201D is not allowed in an attribute value (use &lt;)"},
        {"<a b=c/>", "Line 1, column 6: Attribute value must be quoted"},
        {"<a b='c/>", "Line 1, column 10: Unterminated attribute value"},
        {"<a b/>", "Line 1, column 5: Attribute without a value"},
        {"<a b='1' b='2'/>", "Line 1, column 15: Attribute defined twice"},
        {"<!DOCTYPE a SYSTEM x><a/>", "Line 1, column 20: Unterminated quoted literal"},
        {"<!DOCTYPE a SYSTEM 'x><a/>", "Line 1, column 27: Unterminated quoted literal"},
        {"<a><!-- x </a>", "Line 1, column 15: Unterminated comment"},
        {"<a><? ?></a>", "Line 1, column 6: Malformed processing instruction"},
        {"<?pi x", "Line 1, column 7: Malformed processing instruction"},
        {"<a><![CDATA[x</a>", "Line 1, column 18: Unterminated CDATA section"},
        {"\n<?xml version='1.0'?><a/>", "Line 2, column 6: The XML declaration must be at the very start"},
        {"<a b='1'c='2'/>", "Line 1, column 9: Whitespace required"},
        {"<a>& b</a>", "Line 1, column 5: Name expected"},
        {"<a></a b>", "Line 1, column 8: \u201C>\u201D expected"},
        {"<?xml version '1.0'?><a/>", "Line 1, column 15: \u201C=\u201D expected after an attribute name"},
        {"<a>\n<b></c></a>", "Line 2, column 8: Mismatched end tag"},
        {"<a><b>", "Line 1, column 7: Unexpected end of document (an element is not closed)"},
        {"<a>]]></a>", "Line 1, column 4: The document is not well-formed (libxml2 error 62)"},
    };
    for (const auto& c : cases) EXPECT_EQ(described(XMLTool::systemParserError(c.document)), c.error) << c.document;
    EXPECT_EQ(described(XMLTool::systemParserError("<?xml version='1.0'?>\n<a/>")), "ok");
}

TEST(XMLTool, LooksLikeXML) {
    for (const char* text : {"<!DOCTYPE html><html></html>", "<html><body></body></html>", "hello", "<a>x", "<a></b>", ""})
        EXPECT_FALSE(XMLTool::looksLikeXML(text)) << text;
    for (const char* text : {"<?xml version='1.0'?><a/>", "  <root><x/></root>  "}) EXPECT_TRUE(XMLTool::looksLikeXML(text)) << text;
    EXPECT_FALSE(XMLTool::looksLikeXML("<a>" + std::string(1'000'000, 'x') + "</a>"));
}
