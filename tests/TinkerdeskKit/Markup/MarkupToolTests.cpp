/*
 * Checks the markup pipeline from text to tokens to output, for XML and HTML. tokenize splits a
 * document into tokens with a kind, a name, a text and an offset; the depth and nesting checks
 * read that list together with the source text, which they need to turn offsets into lines and
 * columns. The pretty printer and the compact writer rebuild a document from the tokens alone. The
 * helpers at the top chain these steps, so most tests map one string to another.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Markup/MarkupTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::MarkupTool;
using K = TokenKindCase;

namespace {

// A failed tokenize is recorded and gives an empty list, so the calling test goes on. Index into
// the result only where the input is known to give enough tokens.
std::vector<Token> tokens(std::string_view text, Dialect dialect) {
    auto result = tokenize(text, dialect);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().description());
    return result ? *result : std::vector<Token>{};
}

Token token(K kind, std::string name, std::string text, std::int64_t offset) {
    return Token{TokenKind{kind, std::move(name)}, std::move(text), offset};
}

// Gives the word "tokenized" on success, so one string comparison covers both outcomes and an
// unexpected success shows up clearly in the failure output.
std::string failure(std::string_view text, Dialect dialect) {
    auto result = tokenize(text, dialect);
    return result ? "tokenized" : result.error().description();
}

std::string pretty(std::string_view text, Dialect dialect, std::string_view unit = "  ") {
    return formatTokens(tokens(text, dialect), dialect, unit);
}

std::string compact(std::string_view text, Dialect dialect, bool keepComments = false) {
    return minifyTokens(tokens(text, dialect), dialect, keepComments);
}

// Runs the nesting check alone and in XML. The depth limit is a separate check and plays no part
// in these verdicts.
std::string nesting(std::string_view text) {
    const auto list = tokens(text, Dialect::xml);
    const auto error = checkNesting(list, text);
    return error ? error->description() : "ok";
}

}  // namespace

TEST(MarkupTokenizer, Tokens) {
    EXPECT_TRUE(tokens("", Dialect::xml).empty());
    EXPECT_EQ(tokens("hello", Dialect::xml), (std::vector<Token>{token(K::text, "", "hello", 0)}));
    // The token text is rewritten with tidy spacing, but offsets still refer to the source. The
    // start tag takes 18 characters as written and 14 after tidying, and the text that follows is
    // at 18. The > inside the quoted value does not end the tag.
    EXPECT_EQ(tokens("<a  href = 'x>y' >t</a >", Dialect::xml),
              (std::vector<Token>{token(K::start, "a", "<a href='x>y'>", 0), token(K::text, "", "t", 18),
                                  token(K::end, "a", "</a>", 19)}));
    // HTML lower-cases the name and knows br as a void element, so the token is empty without a
    // slash. The text keeps the case it was written in. XML does neither.
    EXPECT_EQ(tokens("<BR>", Dialect::html), (std::vector<Token>{token(K::empty, "br", "<BR>", 0)}));
    EXPECT_EQ(tokens("<BR>", Dialect::xml), (std::vector<Token>{token(K::start, "BR", "<BR>", 0)}));
    // After an unquoted value XML takes the final slash as the end of an empty element. HTML
    // writes a space before it, as the slash would otherwise read as part of the value.
    EXPECT_EQ(tokens("<img src=x/>", Dialect::xml), (std::vector<Token>{token(K::empty, "img", "<img src=x/>", 0)}));
    EXPECT_EQ(tokens("<img src=x/>", Dialect::html), (std::vector<Token>{token(K::empty, "img", "<img src=x />", 0)}));
    // Only the last slash closes the tag; the earlier ones belong to the value.
    EXPECT_EQ(tokens("<a href=/img/>", Dialect::xml), (std::vector<Token>{token(K::empty, "a", "<a href=/img/>", 0)}));
    // Script content is a single raw token up to its end tag, which is matched without regard to
    // case, so the < inside it opens nothing. The content starts at 8 and is 12 characters long,
    // hence the end tag at 20.
    EXPECT_EQ(tokens("<script>if (a<b) x()</SCRIPT>", Dialect::html),
              (std::vector<Token>{token(K::start, "script", "<script>", 0), token(K::raw, "", "if (a<b) x()", 8),
                                  token(K::end, "script", "</SCRIPT>", 20)}));
    // A lone < becomes a text token of its own, so one stretch of text can arrive as several
    // neighbouring tokens.
    EXPECT_EQ(tokens("<p>a < b</p>", Dialect::html),
              (std::vector<Token>{token(K::start, "p", "<p>", 0), token(K::text, "", "a ", 3), token(K::text, "", "<", 5),
                                  token(K::text, "", " b", 6), token(K::end, "p", "</p>", 8)}));
    // Neither the > in quotes nor the one that ends the inner entity declaration closes the
    // doctype.
    EXPECT_EQ(tokens("<!DOCTYPE x [ <!ENTITY y '>'> ]>", Dialect::xml),
              (std::vector<Token>{token(K::doctype, "", "<!DOCTYPE x [ <!ENTITY y '>'> ]>", 0)}));
    EXPECT_EQ(tokens("<?xml version='1.0'?><!-- c --><![CDATA[<x>]]>", Dialect::xml),
              (std::vector<Token>{token(K::declaration, "", "<?xml version='1.0'?>", 0),
                                  token(K::comment, "", "<!-- c -->", 21), token(K::cdata, "", "<![CDATA[<x>]]>", 31)}));
    // Offsets count characters: "é" and "\r\n" are one each.
    EXPECT_EQ(tokens("e\xCC\x81\r\n<a/>", Dialect::xml)[1].offset, 2);
    EXPECT_EQ(tokens("<textarea>  x </textarea>", Dialect::html)[1], token(K::raw, "", "  x ", 10));
    // Raw content with no end tag runs to the end of the input without an error, and no end token
    // follows it.
    EXPECT_EQ(tokens("<style>a{}", Dialect::html).back(), token(K::raw, "", "a{}", 7));
    EXPECT_EQ(normalizeAttributes("id = 'a  b'   class='x'"), "id='a  b' class='x'");
}

// Texts read in place and tags written anew both survive the list growing
// many times over and being copied; non-ASCII text (kept by character
// bounds) grows the list by characters, not bytes.
TEST(MarkupTokenizer, LongDocumentsKeepEveryTokenText) {
    for (const std::string_view item : {"<i a='1'>x &amp; y</i><!--c-->", "<i a='1'>\xC3\xA9\xC3\xA9</i><!--\xC3\xA9-->"}) {
        // Each item gives four tokens: start tag, text, end tag and comment. With the root's two
        // tags that makes 80,002 in the list.
        std::string document = "<r>";
        for (int k = 0; k < 20'000; ++k) document += item;
        document += "</r>";
        const std::vector<Token> list = tokens(document, Dialect::xml);
        // This must stop the test on a mismatch, because the lines below index into the list.
        ASSERT_EQ(list.size(), 2u + 20'000u * 4u) << item;
        std::string joined;
        // Walks a copy, so a token text that did not survive copying would show up in the joined
        // string. The document comes back exactly because its tags are already in tidy form.
        for (const Token& t : std::vector<Token>(list)) joined += t.text;
        EXPECT_EQ(joined, document) << item;
        // Fourth from the end: after the last text come its end tag, the comment and the root's
        // end tag. It must equal the first text, at index 2. Its offset is taken from the token
        // itself and is therefore not tested here.
        const Token& lastText = list[list.size() - 4];
        EXPECT_EQ(lastText, token(K::text, "", list[2].text.str(), lastText.offset)) << item;
    }
}

TEST(MarkupTokenizer, Failures) {
    const struct {
        const char* text;
        Dialect dialect;
        const char* error;
    } cases[] = {
        {"<p>a < b</p>", Dialect::xml, "Line 1, column 6: Invalid tag name"},
        {"<!-->", Dialect::xml, "Line 1, column 1: Unterminated comment"},
        {"x<![CDATA[y", Dialect::xml, "Line 1, column 2: Unterminated CDATA section"},
        {"<!DOCTYPE", Dialect::xml, "Line 1, column 1: Unterminated <! declaration"},
        {"<!", Dialect::html, "Line 1, column 1: Unterminated <! declaration"},
        {"<?>", Dialect::xml, "Line 1, column 1: Unterminated processing instruction"},
        {"<a></a", Dialect::xml, "Line 1, column 4: Unterminated end tag"},
        {"<a b='>", Dialect::xml, "Line 1, column 1: Unterminated start tag"},
        {"<", Dialect::xml, "Line 1, column 1: Invalid tag name"},
        {"<a>\r\n\r\n  <1/></a>", Dialect::xml, "Line 3, column 3: Invalid tag name"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.text, c.dialect), c.error) << c.text;
    // The same single character is an error in XML, but text in HTML.
    EXPECT_EQ(failure("<", Dialect::html), "tokenized");
}

// The 300 open tags are three characters each, so the tag that opens level 257 starts at column
// 256 * 3 + 1 = 769, and that is where the error points.
TEST(MarkupChecks, DepthAndNesting) {
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<e>";
    const auto list = tokens(deep, Dialect::xml);
    const auto error = checkDepth(list, deep);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "Line 1, column " + std::to_string(256 * 3 + 1) + ": Nesting deeper than 256 elements");
    // The printer does not enforce the depth limit itself, but its indentation stops growing: 300
    // levels never give 65 tabs in a row.
    EXPECT_EQ(pretty(deep, Dialect::xml, "\t").find(std::string(65, '\t')), std::string::npos);

    // A missing end tag is reported at the start tag left open, and a mismatch at the end tag.
    // White space around the root is fine, but a document with nothing else has no root.
    const std::pair<const char*, const char*> cases[] = {
        {"<a/><b/>", "Line 1, column 5: More than one root element (<b/>)"},
        {"<a></a><b></b>", "Line 1, column 8: More than one root element (<b>)"},
        {"<a></b>", "Line 1, column 4: End tag </b> does not match <a>"},
        {"</a>", "Line 1, column 1: Unexpected end tag </a>"},
        {"<a><b>", "Line 1, column 4: <b> is never closed"},
        {"x", "Line 1, column 1: Text outside the root element"},
        {"<![CDATA[x]]><a/>", "Line 1, column 1: CDATA outside the root element"},
        {"<!-- only -->", "Line 1, column 1: No root element"},
        {"  \n ", "Line 1, column 1: No root element"},
        {" \n<a/>\n ", "ok"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(nesting(text), expected) << text;
    // Maps the index of a start tag to that of its end tag. The b element is never closed, so it
    // has no entry, and the a element still finds its end at index 2.
    EXPECT_EQ(closingIndexes(tokens("<a><b></a>", Dialect::xml)), (std::unordered_map<std::size_t, std::size_t>{{0, 2}}));
}

// The verdict without kept tokens agrees with tokenizing and running both
// checks, over lexical failures, nesting faults, the depth limit and
// well-formed documents in both dialects.
TEST(MarkupChecks, StructureVerdictWithoutTokens) {
    // Builds a balanced document, so at 257 levels the depth limit is the one thing that can
    // reject it.
    auto deep = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<e>";
        for (int i = 0; i < levels; ++i) text += "</e>";
        return text;
    };
    // Each row holds the expected verdict for XML and then for HTML. They part where HTML folds
    // case, takes a lone < as text, has void elements or reads script content raw.
    const struct {
        std::string text;
        bool xml;
        bool html;
    } cases[] = {
        {"<a><b x='1'>t</b><c/></a>", true, true},
        {" \n<a/>\n ", true, true},
        {"<?xml version=\"1.0\"?><!-- c --><a><![CDATA[<x>]]></a>", true, true},
        {"<a/><b/>", false, false},
        {"<a></a><b></b>", false, false},
        {"<a></b>", false, false},
        {"<A></a>", false, true},  // HTML names are compared lower-cased
        {"</a>", false, false},
        {"<a><b>", false, false},
        {"x<a/>", false, false},
        {"<a/>x", false, false},
        {"<![CDATA[x]]><a/>", false, false},
        {"<!-- only -->", false, false},
        {"", false, false},
        {"<p>a < b</p>", false, true},  // a lone "<" is text in HTML
        {"<a></a", false, false},
        {"<br><p></p>", false, false},
        {"<div><br></div>", false, true},  // a void element in HTML
        {"<html><script>if (a<b) x();</script></html>", false, true},
        {"<a>\u00A0</a>\u00A0", true, true},  // white space outside the root, beyond ASCII too
        {"<a>x</a>\u3000", true, true},
        {"<a/>\u0301", false, false},
        {deep(256), true, true},
        {deep(257), false, false},
    };
    for (const auto& c : cases) {
        for (const Dialect dialect : {Dialect::xml, Dialect::html}) {
            // The trace is cut to 80 bytes because the deepest case is about 1,800 characters
            // long.
            SCOPED_TRACE(c.text.substr(0, 80) + (dialect == Dialect::xml ? " (XML)" : " (HTML)"));
            const auto list = tokenize(c.text, dialect);
            // The order matters: the list may be read only once tokenizing has succeeded, and the
            // && stops before the checks if it has not.
            const bool checked = list && !checkDepth(*list, c.text) && !checkNesting(*list, c.text);
            // The long way is compared with the table first and the shortcut with the long way, so
            // a failure tells which of the two changed.
            EXPECT_EQ(checked, dialect == Dialect::xml ? c.xml : c.html);
            EXPECT_EQ(isWellStructured(c.text, dialect), checked);
        }
    }
}

TEST(MarkupWriters, PrettyPrinter) {
    EXPECT_EQ(pretty("<root><a>x</a><b/></root>", Dialect::xml, "\t"), "<root>\n\t<a>x</a>\n\t<b/>\n</root>");
    EXPECT_EQ(pretty("<a></a>", Dialect::xml), "<a></a>");
    // This start tag is 112 characters long, too wide to share a line with its end tag, so the
    // empty element is split. A long text, as in the case below, stays on the line with its tags.
    const std::string longTag = "<a title='" + std::string(100, 'x') + "'>";
    EXPECT_EQ(pretty(longTag + "</a>", Dialect::xml), longTag + "\n</a>");
    const std::string longText = std::string(150, 'y');
    EXPECT_EQ(pretty("<a>" + longText + "</a>", Dialect::xml), "<a>" + longText + "</a>");
    EXPECT_EQ(pretty("<p>  Hello   world  </p>", Dialect::xml), "<p>Hello world</p>");
    // In HTML the b element is inline, so the sentence stays on one line. XML has no such
    // knowledge and gives each child a line of its own, as the next case shows.
    EXPECT_EQ(pretty("<p>Hello <b>world</b> !</p>", Dialect::html), "<p>Hello <b>world</b> !</p>");
    EXPECT_EQ(pretty("<p>Hello <b>world</b> !</p>", Dialect::xml), "<p>\n  Hello\n  <b>world</b>\n  !\n</p>");
    // The content of pre is copied untouched, without indentation on its second line, since white
    // space there is visible.
    EXPECT_EQ(pretty("<div><pre>  a\n  b</pre></div>", Dialect::html), "<div>\n  <pre>  a\n  b</pre>\n</div>");
    // The four spaces the script lines share are replaced by the current indentation, and the two
    // extra ones before y stay.
    EXPECT_EQ(pretty("<script>\n    x();\n      y();\n</script>", Dialect::html), "<script>\n  x();\n    y();\n</script>");
    EXPECT_EQ(pretty("<a>\n<!-- c -->\n</a>", Dialect::xml), "<a>\n  <!-- c -->\n</a>");
    // Stands in for a real formatter and shows what it receives: the element name and the raw
    // content. The printer indents what it returns.
    const RawFormatter upper = [](std::string_view element, std::string_view raw) {
        return std::string(element) + ":" + std::string(raw);
    };
    EXPECT_EQ(formatTokens(tokens("<style>a{}</style>", Dialect::html), Dialect::html, "  ", 100, upper),
              "<style>\n  style:a{}\n</style>");
}

TEST(MarkupWriters, CompactWriter) {
    EXPECT_EQ(compact("<a>\n  <b> x   y </b>\n</a>", Dialect::xml), "<a><b>x y</b></a>");
    // Spaces beside inline elements separate words and are kept. In the next case the spaces sit
    // inside a div around a block element and can go.
    EXPECT_EQ(compact("<p>a <b>b</b> c</p>", Dialect::html), "<p>a <b>b</b> c</p>");
    EXPECT_EQ(compact("<div> <p>x</p> </div>", Dialect::html), "<div><p>x</p></div>");
    EXPECT_EQ(compact("<p><b>a</b> <i>b</i></p>", Dialect::html), "<p><b>a</b> <i>b</i></p>");
    // XML names are case-sensitive, so lower-case pre protects its content while the upper-case
    // form is treated like any other element.
    EXPECT_EQ(compact("<a><pre>  x  y </pre></a>", Dialect::xml), "<a><pre>  x  y </pre></a>");
    EXPECT_EQ(compact("<a><PRE>  x  y </PRE></a>", Dialect::xml), "<a><PRE>x y</PRE></a>");
    // Dropping the comment also drops the white space on both sides of it, so no gap is left where
    // it stood.
    EXPECT_EQ(compact("<a>\n  <!-- c -->\n  <b/>\n</a>", Dialect::xml), "<a><b/></a>");
    EXPECT_EQ(compact("<a>\n  <!-- c -->\n  <b/>\n</a>", Dialect::xml, true), "<a><!-- c --><b/></a>");
    // Style and script content goes through the CSS and JavaScript minifiers;
    // a script the JavaScript tokenizer rejects is kept as written.
    EXPECT_EQ(compact("<style> a { } </style>", Dialect::html), "<style>a{}</style>");
    EXPECT_EQ(compact("<script> f ( 1 ) ;\n</script>", Dialect::html), "<script>f(1);</script>");
    EXPECT_EQ(compact("<script> s = 'open\n</script>", Dialect::html), "<script> s = 'open\n</script>");
    // A text that starts with a combining mark keeps a space after the tag
    // before it, or the mark would join the tag's ">" into one character and
    // the output would no longer read as markup.
    for (const char* document : {"<a>\n\u07FDx</a>", "<?p a?>\n\u0301y<b/>", "<a></\n\u0301a>"}) {
        // What matters here is that the output can be tokenized again. The exact spacing is
        // checked for the first document below.
        const std::string written = compact(document, Dialect::xml);
        EXPECT_TRUE(tokenize(written, Dialect::xml).has_value()) << written;
    }
    EXPECT_EQ(compact("<a>\n\u07FDx</a>", Dialect::xml), "<a> \u07FDx</a>");
    // The second call must add nothing, since the text already ends in a space.
    std::string text = "x";
    appendSpaceIfNeeded(text);
    appendSpaceIfNeeded(text);
    EXPECT_EQ(text, "x ");
}

TEST(MarkupWriters, WhiteSpaceIsJudgedByWholeCharacters) {
    // A combining mark after a space belongs to that space, and a space after
    // a prepended mark (U+0600) belongs to the mark: what is white space is
    // decided per character, also at the ends of a text.
    const std::pair<std::string, std::string> cases[] = {
        {"<a> \u0301 </a>", "<a></a>"},
        {"<a>x \u0301</a>", "<a>x</a>"},
        {"<p>x\u0600 <b>y</b></p>", "<p>x\u0600 <b>y</b></p>"},
        {"<p>x \u00A0<b>y</b></p>", "<p>x <b>y</b></p>"},
        {"<p>x\n<b>y</b>\t</p>", "<p>x <b>y</b></p>"},
    };
    // In the first two rows the space and its accent count as one white character and vanish
    // together. In the third the space belongs to the mark before it and stays. A no-break space
    // counts as white too, so the run in the fourth row shrinks to one plain space.
    for (const auto& [text, expected] : cases) EXPECT_EQ(pretty(text, Dialect::html), expected) << text;
    // Lines of raw content keep their common indentation apart, blank ones
    // inside stay empty and blank ones at the ends go.
    EXPECT_EQ(pretty("<div><script>\n\n    a();\n\n      b();\n  \n</script></div>", Dialect::html),
              "<div>\n  <script>\n    a();\n\n      b();\n  </script>\n</div>");
}
