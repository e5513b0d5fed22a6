/*
 * Tests HTML to Markdown in stages: parseHTML builds a tree of nodes, a writer turns the tree into
 * inline text and blocks, and convert joins the two and adds summary, detail or error. The helpers
 * tree and shape print the parsed tree, so a reading mistake shows up apart from a writing one,
 * while markdown runs the whole forward path. Reader and writer have separate nesting limits with
 * different messages. The reverse direction is compared with the output of MarkdownTool.
 */
#include "TinkerdeskKit/DataPack/HTMLMarkdownConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;

namespace {

// A compact picture of a tree: tag(children) with text nodes quoted.
std::string shape(const HTMLMDNode& node) {
    if (node.isText()) return "'" + std::string(node.text()) + "'";
    std::string out(node.tag());
    // Attributes follow the tag, and one without a value prints an empty right side: [checked=].
    for (const auto& [k, v] : node.attrs()) out += "[" + std::string(k) + "=" + std::string(v) + "]";
    if (!node.children().empty()) {
        out += "(";
        for (std::size_t k = 0; k < node.children().size(); ++k) {
            if (k) out += " ";
            out += shape(*node.children()[k]);
        }
        out += ")";
    }
    return out;
}

// Leaves out the root and prints its children, separated by spaces, so input without content gives
// an empty string.
std::string tree(std::string_view html) {
    const auto root = HTMLMarkdownConverter::parseHTML(html);
    std::string out;
    for (std::size_t k = 0; k < root->children().size(); ++k) {
        if (k) out += " ";
        out += shape(*root->children()[k]);
    }
    return out;
}

// Expects success and reports the HTML with the error message if there is one. It still returns
// the output, so the caller's comparison runs as well.
std::string markdown(std::string_view html, HTMLMarkdownOptions options = {}) {
    const DataConversion r = HTMLMarkdownConverter::convert(html, DataDirection::forward, options);
    EXPECT_FALSE(r.error.has_value()) << html << ": " << (r.error ? r.error->message : "");
    return r.output;
}

// nested("b", 2, "x") is <b><b>x</b></b>. The count is the number of elements around the inner
// text, which the limit tests rely on.
std::string nested(const std::string& tag, int count, const std::string& inner) {
    std::string out;
    for (int k = 0; k < count; ++k) out += "<" + tag + ">";
    out += inner;
    for (int k = 0; k < count; ++k) out += "</" + tag + ">";
    return out;
}

}  // namespace

TEST(HTMLMarkdownReader, Trees) {
    // Tag names are lowered but attribute values keep their case, and the last of two equal
    // attributes wins. CDATA is taken literally, with its entities undecoded. A new p, li, cell,
    // row or option closes the one before it, but a list inside an li keeps the outer li open. A
    // slash closes even a div, whereas in href=/x/ it belongs to the value. Script and title lose
    // their content, while textarea keeps it as decoded text.
    const std::pair<std::string, std::string> cases[] = {
        {"a < b", "'a < b'"},
        {"Tom &amp; Jerry", "'Tom & Jerry'"},
        {"<![CDATA[x &amp; y]]>", "'x &amp; y'"},
        {"<![CDATA[]]>", "''"},
        {"<P CLASS=Lead>Hi</P>", "p[class=Lead]('Hi')"},
        {"<input type=checkbox checked>", "input[type=checkbox][checked=]"},
        {"<a href=/x/>t", "a[href=/x/]('t')"},
        {"<a href='1' href=\"2\" =x>", "a[href=2][x=]"},
        {"<p>one<p>two", "p('one') p('two')"},
        {"<div><p>one</div>two", "div(p('one')) 'two'"},
        {"<ul><li>a<li>b</ul>", "ul(li('a') li('b'))"},
        {"<li>a<ul><li>b</ul>", "li('a' ul(li('b')))"},
        {"<table><tr><td>1<td>2<tr><td>3</table>", "table(tr(td('1') td('2')) tr(td('3')))"},
        {"<dl><dt>a<dd>b<dt>c</dl>", "dl(dt('a') dd('b') dt('c'))"},
        {"<select><option>a<option>b</select>", "select(option('a') option('b'))"},
        {"x</p>y</br>", "'x' p 'y' br"},
        {"<script>if (a </b) x</SCRIPT>after", "script 'after'"},
        {"<textarea>a &lt; b</textarea>", "textarea('a < b')"},
        {"<title>T</title>", "title"},
        {"a<!-- never closed", "'a'"},
        {"<!DOCTYPE html><?xml version='1.0'?>", ""},
        {"<div/>x", "div 'x'"},
        {"<br/><img src=a.png><hr>", "br img[src=a.png] hr"},
        {"<b>x<", "b('x<')"},
        {"\xFF<i>\xC3</i>", "'\xEF\xBF\xBD' i('\xEF\xBF\xBD')"},
    };
    for (const auto& [html, picture] : cases) EXPECT_EQ(tree(html), picture) << html;
}

TEST(HTMLMarkdownReader, NestingAndCancellation) {
    EXPECT_NO_THROW(HTMLMarkdownConverter::parseHTML(nested("div", 200, "x")));
    std::string deep;
    for (int k = 0; k < 200; ++k) deep += "<div>";
    deep += "\n<div>";
    try {
        HTMLMarkdownConverter::parseHTML(deep);
        FAIL();
    } catch (const SourceError& e) {
        EXPECT_EQ(e, (SourceError{"Elements are nested deeper than 200 levels", 2, 6}));
    }
    // Void elements have no content and add no depth: 600 of them in one div stay far from the
    // limit.
    std::string voids = "<div>";
    for (int k = 0; k < 300; ++k) voids += "<br><img src=x>";
    EXPECT_NO_THROW(HTMLMarkdownConverter::parseHTML(voids));

    CancellationToken token;
    token.cancel();
    // The token is already cancelled, yet the short text is parsed without a throw. The 5000
    // characters below are long enough to meet a check, and convert turns the cancellation into an
    // error at 1:1.
    EXPECT_NO_THROW(HTMLMarkdownConverter::parseHTML("<p>short</p>", &token));
    const DataConversion r = HTMLMarkdownConverter::convert(std::string(5000, 'x'), DataDirection::forward, {}, &token);
    EXPECT_EQ(r.error, (SourceError{"DataPackCancelled()", 1, 1}));
}

TEST(HTMLMarkdownWriter, Inline) {
    // Marks are escaped where they could take effect: the underscores around _x_ but not the one
    // in snake_case, "- x" at the start but not "-x" within a line. Code that holds a backtick
    // gets two around it, plus padding spaces if it begins with one. A link whose text equals its
    // target, or is empty, uses the short angle form. A target with a space is put in angle
    // brackets, and a javascript target is dropped in whichever case it is written, leaving the
    // text.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>bold</b> and <i>it</i>", "**bold** and *it*"},
        {"<del>old</del>", "~~old~~"},
        {"a<b> x</b>", "a**x**"},
        {"<b>x </b>y", "**x** y"},
        {"a<b> </b>b", "ab"},
        {"snake_case and _x_", "snake_case and \\_x\\_"},
        {"2*3 [a] &lt;b&gt;", "2\\*3 \\[a\\] \\<b>"},
        {"<code>a`b</code>", "``a`b``"},
        {"<code>`x</code>", "`` `x ``"},
        {"<code></code>", "``"},
        {"<code>a<br>b</code>", "`a b`"},
        {"<a href='file:///tmp/a.txt'>file:///tmp/a.txt</a>", "<file:///tmp/a.txt>"},
        {"<a href='#top'></a>", "<#top>"},
        {"<a href='/docs/a b.html'>See</a>", "[See](</docs/a b.html>)"},
        {"<a href='/d' title='say \"hi\"'>See</a>", "[See](/d \"say \\\"hi\\\"\")"},
        {"<a href='JavaScript:void(0)'>x</a>", "x"},
        {"<a>text</a>", "text"},
        {"<img src='a b.png' alt='*star*'>", "![\\*star\\*](<a b.png>)"},
        {"<img alt=x>", ""},
        {"<input type=checkbox checked> Done", "[x] Done"},
        {"<input type=CHECKBOX> Todo", "[ ] Todo"},
        {"<input type=text>x", "x"},
        {"<q>hi</q>", "\u201Chi\u201D"},
        {"line one<br>line two", "line one  \nline two"},
        {"<br>x<br><br>", "x"},
        {"# not a heading", "\\# not a heading"},
        {"1. not a list", "1\\. not a list"},
        {"2)", "2\\)"},
        {"- x", "\\- x"},
        {"===", "\\==="},
        {"--- -x +1 3.14", "--- -x +1 3.14"},
        {"<span>a</span><kbd>K</kbd>", "a`K`"},
        {"a\xC2\xA0 b", "a\xC2\xA0 b"},
        {"<p>x<script>1</script></p>", "x"},
    };
    for (const auto& [html, md] : cases) {
        // Output that is not empty ends with one line feed. It is added here to keep the table
        // readable; empty output stays empty.
        std::string expected = md.empty() ? "" : md + "\n";
        EXPECT_EQ(markdown(html), expected) << html;
    }
    // The character 1 marks a line break inside inline text. With the flag set it becomes <br>,
    // the form also seen in the table cell below; a paragraph gets two spaces and a line feed
    // instead.
    EXPECT_EQ(HTMLMarkdownConverter::finishInline("line one\x01line two", true), "line one<br>line two");
}

TEST(HTMLMarkdownWriter, InlineNestingLimit) {
    // The limit fits a count that includes the paragraph and the text itself: 1 + 198 + 1 = 200.
    // One more span goes over it, and the error is then placed at 1:1.
    EXPECT_EQ(markdown("<p>" + nested("span", 198, "x") + "</p>"), "x\n");
    const DataConversion r =
        HTMLMarkdownConverter::convert("<p>" + nested("span", 199, "x") + "</p>", DataDirection::forward, {});
    EXPECT_EQ(r.error, (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
}

TEST(HTMLMarkdownWriter, Blocks) {
    HTMLMarkdownOptions star;
    star.bullet = "*";
    // Content under a list item is indented by the width of its marker: two columns under "- ",
    // four under "10. ". A list placed directly in an ol joins the item before it. A code fence is
    // one backtick longer than the run inside, and its language is the first class word without
    // the prefix. The first table row becomes the header even when it has plain cells. Columns are
    // at least three wide, and colspan=3 adds two empty cells: 1 + 3 = 4 columns.
    const std::tuple<std::string, HTMLMarkdownOptions, std::string> cases[] = {
        {"<h2>Title <em>here</em></h2><p>Text</p>", {}, "## Title *here*\n\nText\n"},
        {"<h1>a<br>b</h1>", {}, "# a b\n"},
        {"a<div>b</div>c", {}, "a\n\nb\n\nc\n"},
        {"<blockquote><p>one</p><p>two</p></blockquote>", {}, "> one\n>\n> two\n"},
        {"<ul><li>a</li><li>b<ul><li>c</li></ul></li></ul>", {}, "- a\n- b\n  - c\n"},
        {"<ul><li>a</li></ul>", star, "* a\n"},
        {"<ol start=9><li>x</li><li>y<p>z</p></li></ol>", {}, "9. x\n10. y\n\n    z\n"},
        {"<ul><li><p>one</p><p>two</p></li></ul>", {}, "- one\n\n  two\n"},
        {"<ul><li></li></ul><ul></ul>", {}, "-\n"},
        {"<ol><li>a</li><ul><li>b</li></ul><li>c</li></ol>", {}, "1. a\n  - b\n2. c\n"},
        {"<ol><ul><li>b</li></ul><li>c</li></ol>", {}, "1. c\n"},
        {"<pre><code class='language-sql x'>SELECT 1;</code></pre>", {}, "```sql\nSELECT 1;\n```\n"},
        {"<pre class='lang-js'>a</pre>", {}, "```js\na\n```\n"},
        {"<pre>x```y</pre>", {}, "````\nx```y\n````\n"},
        {"<pre>\nx\n\n</pre>", {}, "```\nx\n```\n"},
        {"<pre>a &lt; b<br>c</pre>", {}, "```\na < b\nc\n```\n"},
        {"<table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td colspan=3>2</td></tr></table>", {},
         "| A   | B   |     |     |\n| --- | --- | --- | --- |\n| 1   | 2   |     |     |\n"},
        {"<table><tr><th>Name</th><th align=right>Qty</th></tr><tr><td>Apple</td><td>3</td></tr></table>", {},
         "| Name  | Qty |\n| ----- | --: |\n| Apple |   3 |\n"},
        {"<table><tr><td style='TEXT-ALIGN: center'>a|b</td></tr><tr><td>x<br>y</td></tr></table>", {},
         "|  a\\|b  |\n| :----: |\n| x<br>y |\n"},
        {"<table><caption>Cap</caption><tr><td>a</td></tr></table>", {}, "Cap\n\n| a   |\n| --- |\n"},
        {"<table><caption>Only</caption></table><table><tr></tr></table>", {}, ""},
        {"<dl><dt>Term</dt><dd>Def</dd></dl>", {}, "**Term**\n\nDef\n"},
        {"<p>a</p><hr><p>b</p>", {}, "a\n\n---\n\nb\n"},
        {"<div><li>x</li></div>", {}, "- x\n"},
    };
    for (const auto& [html, options, md] : cases) EXPECT_EQ(markdown(html, options), md) << html;
}

TEST(HTMLMarkdownWriter, BlockNestingLimit) {
    EXPECT_EQ(markdown(nested("div", 199, "x")), "x\n");
    // The reader accepts 200 divs, as shown above, so this message comes from the writer, which is
    // one level deeper at the text.
    const DataConversion r = HTMLMarkdownConverter::convert(nested("div", 200, "x"), DataDirection::forward, {});
    EXPECT_EQ(r.error, (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
}

TEST(HTMLMarkdownConverter, Entry) {
    DataConversion r = HTMLMarkdownConverter::convert("<p>Hello</p>", DataDirection::forward, {});
    // The empty rest after the final line feed counts as a line, so "Hello" and its line feed make
    // 2. The heading and paragraph below make 4 in the same way, with the blank line between them.
    EXPECT_EQ(r, DataConversion("Hello\n", std::nullopt, std::string("1 element \u2192 2 lines"), std::nullopt));
    r = HTMLMarkdownConverter::convert("<h1>T</h1><p>a <b>b</b></p>", DataDirection::forward, {});
    EXPECT_EQ(r.output, "# T\n\na **b**\n");
    EXPECT_EQ(r.summary, "3 elements \u2192 4 lines");
    r = HTMLMarkdownConverter::convert("<script>x()</script><style>p{}</style><p>Hi</p>", DataDirection::forward, {});
    EXPECT_EQ(r.output, "Hi\n");
    // Dropped blocks are mentioned in the detail and leave nothing in the output.
    EXPECT_EQ(r.detail, "2 script/style blocks dropped");
    // A script in the head or directly inside a ul is not counted, so there is no detail at all;
    // the one in a div below is.
    r = HTMLMarkdownConverter::convert("<head><script>x()</script></head><ul><script></script><li>a</li></ul>",
                                       DataDirection::forward, {});
    EXPECT_EQ(r.detail, std::nullopt);
    r = HTMLMarkdownConverter::convert("<div><script></script></div>", DataDirection::forward, {});
    EXPECT_EQ(r.detail, "1 script/style block dropped");
    r = HTMLMarkdownConverter::convert("<!-- only -->", DataDirection::forward, {});
    // Empty output counts as 0 lines, not as one empty line. The summary is set, which sets this
    // apart from blank input: that gives the empty result without a summary.
    EXPECT_EQ(r, DataConversion("", std::nullopt, std::string("0 elements \u2192 0 lines"), std::nullopt));
    HTMLMarkdownOptions plus;
    plus.bullet = "+";
    EXPECT_EQ(HTMLMarkdownConverter::convert("<ul><li>a</li></ul>", DataDirection::forward, plus).output, "+ a\n");

    r = HTMLMarkdownConverter::convert("# Title", DataDirection::reverse, {});
    // The expected HTML is taken from MarkdownTool, so the test fixes the delegation and not the
    // markup.
    EXPECT_EQ(r.output, MarkdownTool::html("# Title"));
    EXPECT_EQ(r.summary, "1 block");
    HTMLMarkdownOptions page;
    // A full page needs a title, and the converter passes the fixed text "Document".
    page.fullDocument = true;
    EXPECT_EQ(HTMLMarkdownConverter::convert("# Title", DataDirection::reverse, page).output,
              MarkdownTool::document("# Title", "Document"));
    EXPECT_EQ(HTMLMarkdownConverter::convert(" \n ", DataDirection::forward, {}), DataConversion::empty());
    EXPECT_EQ(HTMLMarkdownConverter::convert(" \n ", DataDirection::reverse, {}), DataConversion::empty());
    EXPECT_NE(plus, HTMLMarkdownOptions());
    // Fixes the defaults and the order of the fields: no full document, and a hyphen as the
    // bullet.
    EXPECT_EQ(HTMLMarkdownOptions(), (HTMLMarkdownOptions{false, "-"}));
}
