#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "TinkerdeskKit/Web/MarkdownInline.h"

using namespace tinkerdesk;

namespace {

// A compact picture of the runs: each run's text in brackets with its
// styles before it (s strong, e emphasis, x strikethrough, c code, l link).
std::string describe(const std::vector<MarkdownRun>& runs) {
    std::string out;
    for (const MarkdownRun& run : runs) {
        std::string flags;
        if (run.strong) flags += 's';
        if (run.emphasis) flags += 'e';
        if (run.strikethrough) flags += 'x';
        if (run.code) flags += 'c';
        if (run.link) flags += "l=" + *run.link;
        out += flags + "[" + run.text + "]";
    }
    return out;
}

TEST(MarkdownInline, StyledRuns) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"plain text", "[plain text]"},
        {"**bold** and *em* and ~~gone~~", "s[bold][ and ]e[em][ and ]x[gone]"},
        {"__b__ _e_", "s[b][ ]e[e]"},
        {"***both***", "se[both]"},
        {"*a **b** c*", "e[a ]se[b]e[ c]"},
        {"`a*b*` and ``a ` b``", "c[a*b*][ and ]c[a ` b]"},
        {"`` x ``", "c[x]"},
        {"[guide](https://example.com/g) now", "l=https://example.com/g[guide][ now]"},
        {"[**big** link](http://e.test)", "sl=http://e.test[big]l=http://e.test[ link]"},
        {"[mail](MAILTO:a@b.test)", "l=MAILTO:a@b.test[mail]"},
        {"<https://e.test/x>", "l=https://e.test/x[https://e.test/x]"},
        {"[x](https://e.test \"Title\")", "l=https://e.test[x]"},
        {"[x](<https://e.test/a b>)", "[x]"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(MarkdownInline::runs(c.input)), c.expected) << c.input;
}

TEST(MarkdownInline, EverythingElseStaysLiteral) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"snake_case_name", "[snake_case_name]"},
        {"2 * 3 * 4", "[2 * 3 * 4]"},
        {"a ` b", "[a ` b]"},
        {"**unclosed", "[**unclosed]"},
        {"~single~", "[~single~]"},
        {"\\*not em\\*", "[*not em*]"},
        {"\\q stays", "[\\q stays]"},
        {"line one\nline two  \n  indented", "[line one\nline two  \n  indented]"},
        {"<b>bold</b> <img src=x onerror=alert(1)>", "[<b>bold</b> <img src=x onerror=alert(1)>]"},
        {"![logo](/etc/passwd) and ![](https://e.test/p.png)", "[![logo](/etc/passwd) and ![](https://e.test/p.png)]"},
        {"<script>alert(1)</script>", "[<script>alert(1)</script>]"},
        {"[text] (no link)", "[[text] (no link)]"},
        {"&amp; &lt;", "[&amp; &lt;]"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(MarkdownInline::runs(c.input)), c.expected) << c.input;
}

TEST(MarkdownInline, OnlyOpenableLinksKeepTheirAddress) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"[x](javascript:alert(1))", "[x]"},
        {"[x](JavaScript:alert(1))", "[x]"},
        {"[x](data:text/html,hi)", "[x]"},
        {"[x](file:///etc/passwd)", "[x]"},
        {"[x](/relative/path)", "[x]"},
        {"[x](ftp://e.test)", "[x]"},
        {"<javascript:alert(1)>", "[<javascript:alert(1)>]"},
        {"<file:///etc/passwd>", "[<file:///etc/passwd>]"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(MarkdownInline::runs(c.input)), c.expected) << c.input;

    EXPECT_EQ(MarkdownInline::openableLink("https://e.test/a?b=1"), "https://e.test/a?b=1");
    EXPECT_EQ(MarkdownInline::openableLink("mailto:a@b.test"), "mailto:a@b.test");
    EXPECT_FALSE(MarkdownInline::openableLink(" https://e.test")) << "leading space";
    EXPECT_FALSE(MarkdownInline::openableLink("https://e.test/\nx")) << "a line break inside";
    EXPECT_FALSE(MarkdownInline::openableLink("javascript:https://e.test"));
}

TEST(MarkdownInline, TheVisibleTextLosesOnlyTheMarkers) {
    const std::vector<MarkdownRun> runs =
        MarkdownInline::runs("Use **`--quiet`** with [the *guide*](https://e.test) <3");
    EXPECT_EQ(MarkdownInline::plainText(runs), "Use --quiet with the guide <3");
    ASSERT_GE(runs.size(), 2u);
    EXPECT_TRUE(runs[1].strong && runs[1].code) << "a code span inside strong text keeps both";
}

TEST(MarkdownInline, UnmatchedMarkersOfAHugeTextCostOnePass) {
    // Half a million openers with no closer: a search per opener would
    // take minutes. The result is the text itself.
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "*a _b [c ~~d <e ";
    const std::vector<MarkdownRun> runs = MarkdownInline::runs(text);
    EXPECT_EQ(MarkdownInline::plainText(runs), text);
    std::string nested(50'000, '[');
    nested += std::string(50'000, ']');
    EXPECT_EQ(MarkdownInline::plainText(MarkdownInline::runs(nested)), nested);
}

TEST(MarkdownInline, DeepNestingStopsAtTheLimit) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 2 ? "_" : "*";
    text += "x";
    for (int i = 39; i >= 0; --i) text += i % 2 ? "_" : "*";
    const std::vector<MarkdownRun> runs = MarkdownInline::runs(text);
    EXPECT_NE(MarkdownInline::plainText(runs).find('x'), std::string::npos);
}

}  // namespace
