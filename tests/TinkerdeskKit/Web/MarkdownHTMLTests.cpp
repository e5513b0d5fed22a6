#include <gtest/gtest.h>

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

// Texts built to make the strong and emphasis patterns backtrack stop at the
// work budget and keep their text; the render still finishes (the time is
// measured in the benchmarks).
TEST(MarkdownHTML, BacktrackingPatternsRunOutOfWork) {
    std::string hostile;
    while (hostile.size() < 19'990) hostile += "**a ";
    EXPECT_EQ(MarkdownTool::inlineHTML(hostile), hostile);
    // A replacement that runs out leaves the whole text as it stood, the
    // match it would have found on the next line included.
    EXPECT_EQ(MarkdownTool::inlineHTML(hostile + "\n**b**"), hostile + "<br>\n**b**");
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
