/*
 * Pins the exact text, message and position XMLTool gives when it formats, minifies, validates and
 * recognises XML. Most errors pass through described, so one string states line, column and
 * message together. Positions count from 1, and many point just past the offending text instead of
 * at its start. The entity test builds documents from two sizes, sends each through validate, and
 * expects the refused ones to fail the same way in format and minify. The parser table calls
 * systemParserError directly, which fixes that layer's wording apart from validate's.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/XML/XMLTool.h"

using namespace tinkerdesk;

namespace {

// Maps no error to "ok", so success and failure can be compared with the same string check and no
// test has to dereference an empty optional.
std::string described(const std::optional<SourceError>& error) { return error ? error->description() : "ok"; }

}  // namespace

TEST(XMLTool, FormatAndMinify) {
    // Input of nothing but whitespace is the empty outcome, not an error about a missing root.
    EXPECT_EQ(XMLTool::format("   \n", 2), LocatedOutcome::empty());
    EXPECT_EQ(XMLTool::format("<a><b>x</b></a>", 2), (LocatedOutcome{"<a>\n  <b>x</b>\n</a>", std::nullopt}));
    // A width of 0 selects a tab for each level instead of removing the indentation.
    EXPECT_EQ(XMLTool::format("<a><b>x</b></a>", 0).output, "<a>\n\t<b>x</b>\n</a>");
    // A mismatch does not discard the work: the text is still laid out and the error comes with
    // it. Column 7 is where </a> starts, after the three characters each of <a> and <b>.
    const LocatedOutcome mismatched = XMLTool::format("<a><b></a>", 2);
    EXPECT_EQ(mismatched.output, "<a>\n  <b>\n</a>");
    EXPECT_EQ(described(mismatched.error), "Line 1, column 7: End tag </a> does not match <b>");
    // The unknown entity is copied through unchanged. It fills columns 4 to 9, and the reported
    // column 10 is the one after its semicolon.
    const LocatedOutcome entity = XMLTool::format("<a>&nbsp;</a>", 2);
    EXPECT_EQ(entity.output, "<a>&nbsp;</a>");
    EXPECT_EQ(described(entity.error), "Line 1, column 10: Undeclared entity (escape & as &amp;)");
    // The flag decides whether comments stay. Whitespace between tags goes in both cases.
    EXPECT_EQ(XMLTool::minify("<a>\n  <!-- c -->\n  <b/>\n</a>", false).output, "<a><b/></a>");
    EXPECT_EQ(XMLTool::minify("<a>\n  <!-- c -->\n  <b/>\n</a>", true).output, "<a><!-- c --><b/></a>");
    // A start tag that never closes yields an error at the tag's own first column and, unlike the
    // mismatch above, no partial output.
    EXPECT_EQ(described(XMLTool::format("<a", 2).error), "Line 1, column 1: Unterminated start tag");
    EXPECT_EQ(XMLTool::format("<a", 2).output, "");

    const std::string huge = "<a>" + std::string(2'000'000, 'x') + "</a>";
    const LocatedOutcome refused = XMLTool::format(huge, 2);
    EXPECT_EQ(refused.output, "");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->line, 1);
    EXPECT_EQ(refused.error->column, 1);
    EXPECT_EQ(refused.error->message.rfind("Input is", 0), 0u);
    // The size that formatting refuses is accepted here, and text without spare whitespace comes
    // back byte for byte.
    EXPECT_EQ(XMLTool::minify(huge, false).output, huge);
}

TEST(XMLTool, Validate) {
    EXPECT_EQ(described(XMLTool::validate(" \n")), "ok");
    // Column 5 is the start of the second root. For the same text systemParserError has a
    // different wording, pinned in the table further down, so validate's own message must take
    // precedence.
    EXPECT_EQ(described(XMLTool::validate("<a/><b/>")), "Line 1, column 5: More than one root element (<b/>)");
    EXPECT_EQ(described(XMLTool::validate("<a b='1' b='2'/>")), "Line 1, column 15: Attribute defined twice");
    // An element prefix without a declaration passes: p is declared, q is used, and the result is
    // still "ok".
    EXPECT_EQ(described(XMLTool::validate("<a xmlns:p='u'><q:c/></a>")), "ok");
    // An external entity is never fetched or read.
    EXPECT_EQ(described(XMLTool::validate("<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><a>&e;</a>")),
              "Line 1, column 63: External entities are not loaded (nothing is read)");
    // The PUBLIC form must be refused like SYSTEM. Column 70 is just past &e; in the body, so the
    // use is reported and not the declaration.
    EXPECT_EQ(described(XMLTool::validate("<!DOCTYPE a [<!ENTITY e PUBLIC '-//x' 'http://example.com/e'>]><a>&e;</a>")),
              "Line 1, column 70: External entities are not loaded (nothing is read)");
    // Declaring an external entity does not excuse an undeclared one.
    EXPECT_EQ(described(XMLTool::validate("<!DOCTYPE a [<!ENTITY e SYSTEM 'x'>]><a>&f;</a>")),
              "Line 1, column 44: Undeclared entity (escape & as &amp;)");
}

// One entity referenced many times is substituted at every reference; the
// check stops once the substituted text passes its limit, so a document
// under the size limit cannot keep the parser busy for minutes.
TEST(XMLTool, EntityExpansionIsBounded) {
    // The text holds the entity once and three bytes per reference, so it stays small while the
    // expansion is entityBytes times references. With 3,000 and 3,000 that is about 12 KB of
    // document for 9 MB of entity text.
    const auto document = [](std::size_t entityBytes, std::size_t references, const std::string& element = "r") {
        std::string text = "<!DOCTYPE " + element + " [<!ENTITY a \"" + std::string(entityBytes, 'x') + "\">]><" + element + ">";
        for (std::size_t i = 0; i < references; ++i) text += "&a;";
        return text + "</" + element + ">";
    };
    const std::string refusal = XMLTool::expansionLimitMessage();
    EXPECT_EQ(refusal, "Entity references expand to more than 10 times the document's size (checked no further)");
    // The ratio alone does not decide. 100 x 9,000 expands 27 KB to 900 KB, about 33 times, and
    // still passes because the total is small. A change to the floor or the factor has to keep
    // both groups of rows on their side.
    const struct {
        std::size_t entityBytes, references;
        bool refused;
    } cases[] = {
        {3, 10, false},
        {100, 9'000, false},       // 900 KB of entity text: under the floor
        {50'000, 300, true},       // 15 MB from 65 KB
        {3'000, 3'000, true},      // the fuzz target's seed
        {1'000'000, 20, true},     // 20 MB from 1 MB
        {1'000'000, 300'000, true},
    };
    for (const auto& c : cases) {
        const std::string text = document(c.entityBytes, c.references);
        const auto error = XMLTool::validate(text);
        const std::string label = std::to_string(c.entityBytes) + " x " + std::to_string(c.references);
        if (!c.refused) {
            EXPECT_EQ(described(error), "ok") << label;
            continue;
        }
        // A fatal assertion, because the lines below dereference the error.
        ASSERT_TRUE(error) << label;
        EXPECT_EQ(error->message, refusal) << label;
        EXPECT_EQ(error->line, 1) << label;
        // The whole document is one line and the entity's text alone takes entityBytes columns, so
        // a larger column proves the error lies beyond that text.
        EXPECT_GT(error->column, static_cast<std::int64_t>(c.entityBytes)) << label;  // at a reference in the body
        const LocatedOutcome formatted = XMLTool::format(text, 2);
        ASSERT_TRUE(formatted.error) << label;
        EXPECT_EQ(formatted.error->message, refusal) << label;
        EXPECT_LT(formatted.output.size(), text.size() + 100) << label;  // references are kept, not expanded
        // Compares line, column and message at once, so minify must stop at the same reference as
        // format.
        EXPECT_EQ(XMLTool::minify(text, false).error, formatted.error) << label;
    }
}

// What libxml2 2.9.14 reports for documents that provoke each mapped code.
TEST(XMLTool, ParserErrorsAndTheirPlaces) {
    // Columns follow the parser's stopping point, which differs by error. In <a>&#x1G;</a> column
    // 8 is the bad G itself, while in <a>&#0;</a> column 8 is the one after the semicolon. The
    // last row shows the general message, which carries the parser's error number.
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
    // The same declaration that is refused after a leading newline is accepted at the very start.
    EXPECT_EQ(described(XMLTool::systemParserError("<?xml version='1.0'?>\n<a/>")), "ok");
}

TEST(XMLTool, LooksLikeXML) {
    // Being well-formed is not enough: the second text parses, yet an html root is turned away.
    // The later ones fail for having no markup, an open element, a wrong end tag or no content.
    for (const char* text : {"<!DOCTYPE html><html></html>", "<html><body></body></html>", "hello", "<a>x", "<a></b>", ""})
        EXPECT_FALSE(XMLTool::looksLikeXML(text)) << text;
    for (const char* text : {"<?xml version='1.0'?><a/>", "  <root><x/></root>  "}) EXPECT_TRUE(XMLTool::looksLikeXML(text)) << text;
    // Well-formed, but at 1,000,007 bytes it is too large to be recognised.
    EXPECT_FALSE(XMLTool::looksLikeXML("<a>" + std::string(1'000'000, 'x') + "</a>"));
}
