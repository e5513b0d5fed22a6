#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;

TEST(MarkdownHTML, Inline) {
    const std::pair<std::string, std::string> cases[] = {
        {"**bold** and *em* and ~~gone~~", "<strong>bold</strong> and <em>em</em> and <del>gone</del>"},
        {"__b__", "<strong>b</strong>"},
        {"_em_ here", "<em>em</em> here"},
        {"snake_case_name", "snake_case_name"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"`a*b*`", "<code>a*b*</code>"},
        {"``a ` b``", "<code>a ` b</code>"},
        {"`` x ``", "<code>x</code>"},
        {"a ` b", "a ` b"},
        {"```a`", "``<code>a</code>"},
        {"`<&>`", "<code>&lt;&amp;&gt;</code>"},
        {"\\*not em\\*", "*not em*"},
        {"\\q", "\\q"},
        {"\\<b\\>", "&lt;b&gt;"},
        {"trailing \\", "trailing \\"},
        {"a < b & c", "a &lt; b &amp; c"},
        {"it's \"q\"", "it's &quot;q&quot;"},
        {"[x](javascript:void)", "<a href=\"#\">x</a>"},
        {"[x](https://e.test/a?b=1&c=2)", "<a href=\"https://e.test/a?b=1&amp;c=2\">x</a>"},
        {"[x](u \"T\")", "<a href=\"u\" title=\"T\">x</a>"},
        {"![logo](pic.png \"Logo\")", "<img src=\"pic.png\" alt=\"logo\" title=\"Logo\">"},
        {"![](data:text/html,x)", "<img src=\"#\" alt=\"\">"},
        {"<https://e.test/x>", "<a href=\"https://e.test/x\">https://e.test/x</a>"},
        {"<mailto:a@b.test>", "<a href=\"mailto:a@b.test\">mailto:a@b.test</a>"},
        {"<ftp://e.test/x>", "&lt;ftp://e.test/x&gt;"},
        {"one\ntwo", "one<br>\ntwo"},
        {"**a\nb**", "**a<br>\nb**"},
        {"\\*`c`", "*<code>c</code>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MarkdownTool::inlineHTML(text), expected) << text;
}

TEST(MarkdownHTML, StashTokensInTheInput) {
    const std::string token0 = "\xEE\x80\x80" "0\xEE\x80\x81";
    const std::string token9 = "\xEE\x80\x80" "9\xEE\x80\x81";
    // Without escapes or code spans the input's own tokens stay.
    EXPECT_EQ(MarkdownTool::inlineHTML("a" + token0), "a" + token0);
    // With one, they are read as stash entries, or removed when out of range.
    EXPECT_EQ(MarkdownTool::inlineHTML("\\*" + token0 + token9), "**");
}

// A token's digits are any decimal digits; only ASCII ones can name a stash
// entry, so a token with others reads as out of range and is removed.
TEST(MarkdownHTML, StashTokensOfEveryForm) {
    const std::string open = "\xEE\x80\x80";
    const std::string close = "\xEE\x80\x81";
    const std::pair<std::string, std::string> cases[] = {
        {"\\*" + open + "00" + close, "**"},
        {"\\*" + open + "\u0661" + close, "*"},
        {"\\*" + open + "0\u0661" + close, "*"},
        {"\\*" + open + "\uFF10" + close + open + "0" + close, "**"},
        {"\\*" + open + "99999999999999999999999" + close, "*"},
        {"\\*" + open + close, "*" + open + close},
        {"\\*" + open + "0x" + close, "*" + open + "0x" + close},
        {"\\*" + open + open + "0" + close, "*" + open + "*"},
        {"\\*" + open + "0" + open + "0" + close, "*" + open + "0*"},
        {"\\*\xFF" + open + "0" + close + "\xFF", "*\xFF*\xFF"},
        {"`a`" + open + "0" + close + open, "<code>a</code><code>a</code>" + open},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MarkdownTool::inlineHTML(text), expected) << text;
}

TEST(MarkdownHTML, LongTextsSkipThePatterns) {
    const std::string filler(20'000, 'x');
    const std::string text = "**b** `c` \\* [l](u)" + filler;
    const std::string rendered = MarkdownTool::inlineHTML(text);
    EXPECT_EQ(rendered, "**b** <code>c</code> * [l](u)" + filler);
    EXPECT_TRUE(MarkdownTool::inlineHTML("**b**" + std::string(19'990, 'x')).starts_with("<strong>b</strong>x"));
}

// safeURL reads the scheme as a browser does: C0 controls and spaces at the
// ends are dropped and tabs and line breaks inside ignored.
TEST(MarkdownHTML, SafeURL) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://e.test", "https://e.test"},
        {"JavaScript:alert(1)", "#"},
        {"  javascript:x", "#"},
        {"vbscript:x", "#"},
        {"DATA:text/html;base64,xx", "#"},
        {"data:image/png;base64,xx", "data:image/png;base64,xx"},
        {"\x01javascript:alert(1)", "#"},
        {"\x1f\x01 javascript:alert(1)\x02", "#"},
        {"java\tscript:alert(1)", "#"},
        {"java\nscr\ript:alert(1)", "#"},
        {"\u00A0javascript:x", "#"},
        {"/relative javascript:x", "/relative javascript:x"},
        {"javascript", "javascript"},
        {"data:tex", "data:tex"},
        {"data:text", "#"},
        {" \t\r\n VbScRiPt:x", "#"},
        {"j\ta\nv\ra script:x", "j\ta\nv\ra script:x"},
        {"javascript:\u00E9", "#"},
        {"\u00E9javascript:x", "\u00E9javascript:x"},
    };
    for (const auto& [address, expected] : cases) EXPECT_EQ(MarkdownTool::safeURL(address), expected) << address;
    EXPECT_EQ(MarkdownTool::inlineHTML("[x](\x01javascript:alert`1`)"), "<a href=\"#\">x</a>");
}

TEST(MarkdownHTML, Fragments) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"  \n\n", ""},
        {"# Title", "<h1>Title</h1>"},
        {"---", "<hr>"},
        {"one\\\ntwo", "<p>one<br>\ntwo</p>"},
        {"- a\n  - b\n- c", "<ul>\n<li>a\n  <ul>\n  <li>b\n  </li></ul>\n</li>\n<li>c\n</li></ul>"},
        {"- a\n1. b", "<ul>\n<li>a\n</li></ul>\n<ol>\n<li>b\n</li></ol>"},
        {"3. c", "<ol start=\"3\">\n<li>c\n</li></ol>"},
        {"- [x] done", "<ul>\n<li><input type=\"checkbox\" disabled checked> done\n</li></ul>"},
        {"- [ ] open", "<ul>\n<li><input type=\"checkbox\" disabled> open\n</li></ul>"},
        {"    - deep first", "<pre><code>- deep first</code></pre>"},
        {"- a\n      - jumps", "<ul>\n<li>a\n  <ul>\n  <li>jumps\n  </li></ul>\n</li></ul>"},
        {"> > deep\n\ntext", "<blockquote>\n<blockquote>\n<p>deep</p>\n</blockquote>\n</blockquote>\n<p>text</p>"},
        {"> a\n>> b\n> c", "<blockquote>\n<p>a</p>\n<blockquote>\n<p>b</p>\n</blockquote>\n<p>c</p>\n</blockquote>"},
        {"- a\n> q", "<ul>\n<li>a\n</li></ul>\n<blockquote>\n<p>q</p>\n</blockquote>"},
        {"```js x\na < b\n```", "<pre><code class=\"language-js x\">a &lt; b</code></pre>"},
        {"<div>*raw*</div>", "<div>*raw*</div>"},
        {"a | b\n:-: | -\nx\n", "<table>\n<thead><tr><th style=\"text-align: center\">a</th><th>b</th></tr></thead>\n"
                               "<tbody>\n</tbody></table>\n<p>x</p>"},
        {"a | b\n-: | -\nx | y | z\n1", "<table>\n<thead><tr><th style=\"text-align: right\">a</th><th>b</th></tr></thead>\n"
                                       "<tbody>\n<tr><td style=\"text-align: right\">x</td><td>y</td></tr>\n"
                                       "</tbody></table>\n<p>1</p>"},
        {"a | b\n- | -\n|only|", "<table>\n<thead><tr><th>a</th><th>b</th></tr></thead>\n<tbody>\n"
                                 "<tr><td>only</td><td></td></tr>\n</tbody></table>"},
    };
    for (const auto& [markdown, expected] : cases) EXPECT_EQ(MarkdownTool::html(markdown), expected) << markdown;
}

TEST(MarkdownHTML, Document) {
    const std::string page = MarkdownTool::document("", "A & B");
    EXPECT_NE(page.find("<title>A &amp; B</title>"), std::string::npos);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"));
    EXPECT_TRUE(page.ends_with("</style>\n</head>\n<body>\n\n</body>\n</html>"));
    EXPECT_NE(page.find("\nblockquote { border-left: 3px solid #5636E6; margin: 0; padding-left: 1rem; color: #555; }\n"),
              std::string::npos);
    const std::string withBody = MarkdownTool::document("# Hi", "Document");
    EXPECT_TRUE(withBody.ends_with("<body>\n<h1>Hi</h1>\n</body>\n</html>"));
}

// Texts built to make strong and emphasis backtrack (every opening tries
// every later delimiter on its line) keep their text where no span closes,
// and what closes on the next line still renders (the time is measured in
// the benchmarks).
TEST(MarkdownHTML, BacktrackingTextsKeepWhatDoesNotClose) {
    std::string hostile;
    while (hostile.size() < 19'990) hostile += "**a ";
    EXPECT_TRUE(MarkdownTool::inlineHTML(hostile) == hostile);
    EXPECT_TRUE(MarkdownTool::inlineHTML(hostile + "\n**b**") == hostile + "<br>\n<strong>b</strong>");
    EXPECT_EQ(MarkdownTool::inlineHTML("**a **a\n**b**"), "**a **a<br>\n<strong>b</strong>");
    std::string emphasis;
    while (emphasis.size() < 19'990) emphasis += "*a *";
    EXPECT_EQ(MarkdownTool::inlineHTML(emphasis).size(), emphasis.size());
    // Ordinary emphasis in a long text still renders.
    std::string prose;
    while (prose.size() < 19'000) prose += "some **bold** and *em* words ";
    const std::string proseHTML = MarkdownTool::inlineHTML(prose);
    EXPECT_EQ(proseHTML.find("**"), std::string::npos);
    EXPECT_NE(proseHTML.find("<strong>bold</strong> and <em>em</em>"), std::string::npos);
}

// A run of backticks with no closing run of its length used to make every
// backtick search the rest of the text again.
TEST(MarkdownHTML, UnclosedBacktickRuns) {
    const std::string text = std::string(100'000, '`') + std::string(100'000, 'x');
    EXPECT_EQ(MarkdownTool::inlineHTML(text), text);
    EXPECT_EQ(MarkdownTool::inlineHTML("``` a `` b ```"), "<code>a `` b</code>");
    EXPECT_EQ(MarkdownTool::inlineHTML("`` a ` b"), "`<code>a</code> b");
}

// Each step of the inline renderer reads what the steps before it wrote: a
// tag already written is never read as Markdown again, and spans close in
// the reverse order they opened.
TEST(MarkdownHTML, WrittenTagsAreNotReadAgain) {
    const std::pair<std::string, std::string> cases[] = {
        // An image's alt is the plain text of its label, escaped.
        {"![a [b](/c)](/d)", "<img src=\"/d\" alt=\"a b\">"},
        {"![*e* and `c` & \\*](/x)", "<img src=\"/x\" alt=\"e and c &amp; *\">"},
        {"![a ![b](/i) c](/d)", "<img src=\"/d\" alt=\"a b c\">"},
        {"![a\nb](/i)", "<img src=\"/i\" alt=\"a\nb\">"},
        {"![a [b](/c)", "<img src=\"/c\" alt=\"a [b\">"},
        {"*x ![a*](/y)", "*x <img src=\"/y\" alt=\"a*\">"},
        // Delimiters and markup inside an address or a title stay there as text.
        {"[x](/_u_)", "<a href=\"/_u_\">x</a>"},
        {"*a [x](/*) b*", "<em>a <a href=\"/*\">x</a> b</em>"},
        {"[x](/u \"*t*\") *e*", "<a href=\"/u\" title=\"*t*\">x</a> <em>e</em>"},
        {"[x](u \"![i](p)\")", "<a href=\"u\" title=\"![i](p)\">x</a>"},
        {"[a](`c`)", "<a href=\"c\">a</a>"},
        {"[x](/u \"line\none\")", "<a href=\"/u\" title=\"line\none\">x</a>"},
        {"<https://e.test/*x*>", "<a href=\"https://e.test/*x*\">https://e.test/*x*</a>"},
        {"**see <https://e.test/a__b__>**",
         "<strong>see <a href=\"https://e.test/a__b__\">https://e.test/a__b__</a></strong>"},
        // A destination takes balanced parentheses; an unbalanced one is cut as before.
        {"[w](https://en.wikipedia.org/wiki/Foo_(bar))", "<a href=\"https://en.wikipedia.org/wiki/Foo_(bar)\">w</a>"},
        {"![p](/a(1).png \"T\")", "<img src=\"/a(1).png\" alt=\"p\" title=\"T\">"},
        {"[a](b(c)", "<a href=\"b(c\">a</a>"},
        {"[a](b)c)", "<a href=\"b\">a</a>c)"},
        // Emphasis closes in the reverse order it opened; a span cut by an
        // outer one's end opens again after it.
        {"***foo***", "<strong><em>foo</em></strong>"},
        {"___foo___", "<strong><em>foo</em></strong>"},
        {"***foo****", "<strong><em>foo</em></strong><em>*</em>"},
        {"*a **b* c**", "<em>a <strong>b</strong></em><strong> c</strong>"},
        {"**a *b** c*", "<strong>a <em>b</em></strong><em> c</em>"},
        {"~~a **b~~ c**", "<del>a <strong>b</strong></del><strong> c</strong>"},
        {"*a [b*](/c)", "<em>a <a href=\"/c\">b</a></em>"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MarkdownTool::inlineHTML(text), expected) << text;
}

namespace {

bool isVoidElement(std::string_view name) {
    return name == "img" || name == "br" || name == "hr" || name == "input" || name == "meta";
}

// The first nesting fault of an HTML fragment, read strictly: every element
// closes in the reverse order it opened, and no "<" stands inside a quoted
// attribute value. Empty when there is none.
std::string nestingFault(std::string_view html) {
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        std::size_t at = i + (closing ? 2 : 1);
        const std::size_t nameStart = at;
        while (at < html.size() && (std::isalnum(static_cast<unsigned char>(html[at])) != 0)) ++at;
        const std::string name(html.substr(nameStart, at - nameStart));
        if (name.empty()) return "a \"<\" that starts no tag at " + std::to_string(i);
        char quote = 0;
        for (; at < html.size(); ++at) {
            const char c = html[at];
            if (quote != 0) {
                if (c == quote) quote = 0;
                else if (c == '<') return "an element inside an attribute of <" + name + ">";
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (at >= html.size()) return "<" + name + " is never closed";
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
            open.pop_back();
        } else if (!isVoidElement(name)) {
            open.push_back(name);
        }
        i = at + 1;
    }
    if (!open.empty()) return "<" + open.back() + "> is left open";
    return {};
}

// What libxml2's HTML parser finds wrong in a fragment. It knows only the
// elements of HTML 4, so an element it does not know is no fault here, nor
// is a control character the Markdown itself holds.
std::vector<std::string> parserErrors(const std::string& html) {
    std::vector<std::string> errors;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (context == nullptr) return {"no parser"};
    xmlSetStructuredErrorFunc(&errors, [](void* found, xmlErrorPtr error) {
        if (error == nullptr || error->code == XML_HTML_UNKNOWN_TAG || error->code == XML_ERR_INVALID_CHAR) return;
        static_cast<std::vector<std::string>*>(found)->push_back(error->message ? error->message : "?");
    });
    xmlDocPtr document = htmlCtxtReadMemory(context, html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                            HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (document != nullptr) xmlFreeDoc(document);
    htmlFreeParserCtxt(context);
    return errors;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The Markdown the fuzz target starts from and the tool's sample render to
// HTML that parses without a nesting fault, element by element.
TEST(MarkdownHTML, FixturesRenderWellFormedHTML) {
    std::vector<std::pair<std::string, std::string>> fixtures;
    for (const char* folder : {"fuzz_markdown", "fuzz_datapack_markdown_table"}) {
        const std::filesystem::path seeds = std::filesystem::path(TINKERDESK_FUZZ_SEEDS) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(seeds))
            if (entry.path().extension() == ".md") fixtures.emplace_back(entry.path().filename().string(), fileText(entry.path()));
    }
    ASSERT_GE(fixtures.size(), 3u);
    fixtures.emplace_back("the tool's sample", sample(Tool::markdown)->input);
    for (const auto& [name, markdown] : fixtures) {
        const std::string html = MarkdownTool::html(markdown);
        EXPECT_EQ(nestingFault(html), "") << name << "\n" << html;
        const std::vector<std::string> errors = parserErrors("<!DOCTYPE html><html><body>" + html + "</body></html>");
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front()) << "\n" << html;
    }
}

// The cases above, and inline texts that mix every kind of span, all render
// well-formed.
TEST(MarkdownHTML, MixedSpansRenderWellFormedHTML) {
    const std::string_view pieces[] = {"*", "**", "***", "_", "__", "~~", "foo", " ", "[", "](/u)", "![", "(x)",
                                       "<https://e.test/_a_>", "\"", "`c`", "\n"};
    std::vector<std::string> texts = {"![a [b](/c)](/d)", "***foo***", "[w](https://en.wikipedia.org/wiki/Foo_(bar))"};
    for (const std::string_view a : pieces)
        for (const std::string_view b : pieces)
            for (const std::string_view c : pieces) texts.push_back(std::string(a) + "foo" + std::string(b) + "bar" + std::string(c));
    for (const std::string& text : texts) {
        const std::string html = MarkdownTool::inlineHTML(text);
        ASSERT_EQ(nestingFault(html), "") << text << "\n" << html;
    }
}
