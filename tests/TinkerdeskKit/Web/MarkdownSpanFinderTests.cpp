// The span finders replace regular expressions the renderer ran before; the
// expressions themselves are the oracle: on hand-picked cases and on many
// random texts over the characters that matter (delimiters, brackets,
// entities, spaces and line breaks of every kind, word characters outside
// ASCII), every finder gives exactly the matches and groups of its pattern.

#include "TinkerdeskKit/Web/MarkdownSpanFinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Regex.h"

namespace tinkerdesk {
namespace {

using MarkdownSpanFinder::Finder;
using MarkdownSpanFinder::Match;
using MarkdownSpanFinder::Span;

struct Oracle {
    Span span;
    const char* name;
    const char* pattern;
};

const Oracle oracles[] = {
    {Span::image, "image",
     R"(!\[(?=[^\]]*\]\([^)\s]+(?:\s+&quot;[^&]*&quot;)?\))((?:[^\[\]]|\[[^\[\]]*\])*|[^\]]*)\]\()"
     R"(((?:[^()\s]|\([^()\s]*\))+|[^)\s]+)(?:\s+&quot;([^&]*)&quot;)?\))"},
    {Span::link, "link", R"(\[([^\]]+)\]\(((?:[^()\s]|\([^()\s]*\))+|[^)\s]+)(?:\s+&quot;([^&]*)&quot;)?\))"},
    {Span::autolink, "autolink", R"(&lt;((?:https?|mailto):[^\s&]+)&gt;)"},
    {Span::strong, "strong", R"((\*\*|__)(?=\S)(.+?)(?<=\S)\1)"},
    {Span::asteriskEmphasis, "asterisk emphasis", R"((?<![\w*])\*(?=\S)(.+?)(?<=\S)\*(?![\w*]))"},
    {Span::underscoreEmphasis, "underscore emphasis", R"((?<![\w_])_(?=\S)(.+?)(?<=\S)_(?![\w_]))"},
    {Span::strike, "strike", R"(~~(?=\S)(.+?)(?<=\S)~~)"},
};

std::string describe(const std::vector<Match>& matches, std::string_view text) {
    std::string out;
    for (const Match& m : matches) {
        out += "[" + std::to_string(m.start) + "," + std::to_string(m.end) + ")";
        for (std::size_t g = 1; g <= 3; ++g) out += " «" + std::string(m.text(text, g)) + "»";
        out += "\n";
    }
    return out;
}

std::vector<Match> byRegex(const Regex& regex, std::string_view text) {
    std::vector<Match> out;
    regex.forEachMatch(text, {}, [&](const RegexMatch& found) {
        Match m;
        m.start = found.range().byteStart;
        m.end = found.range().byteEnd;
        for (std::size_t g = 1; g < found.groups.size() && g <= 3; ++g)
            if (found.groups[g]) {
                m.groupStart[g - 1] = found.groups[g]->byteStart;
                m.groupEnd[g - 1] = found.groups[g]->byteEnd;
            }
        out.push_back(m);
        return true;
    });
    return out;
}

std::vector<Match> byFinder(Span span, std::string_view text) {
    std::vector<Match> out;
    Finder finder(span, text);
    while (std::optional<Match> m = finder.next()) out.push_back(*m);
    return out;
}

void expectSame(const Oracle& oracle, const Regex& regex, std::string_view text) {
    const std::vector<Match> expected = byRegex(regex, text);
    const std::vector<Match> found = byFinder(oracle.span, text);
    EXPECT_EQ(describe(found, text), describe(expected, text)) << oracle.name << " in «" << text << "»";
}

TEST(MarkdownSpanFinder, FindsWhatItsPatternFindsInHandPickedTexts) {
    const std::string cases[] = {
        "",
        "plain",
        "**a** and __b__ and **c __d__ e**",
        "***a***",
        "**a **a **a",
        "*a* b*c* *d *e* f_g_ _h_",
        "x*y* *z*w *é*ü 中*中*中",
        "~~a~~ ~~ b~~ ~~c ~~ ~~~d~~~",
        "**a\nb**",
        "**a\u2028b** **c\u0085d** **e\u00A0**",
        "[a](b) [a](b &quot;t&quot;) [](x) [a]( b) [a](b c) [a](b(c)d) [a](b(c d)) [a](b(c)",
        "[a [b](c)](d) [x]y](z)",
        "![a](b) ![](c) ![a [b](/c)](/d) ![a](b &quot;t&quot;) ![a](b(c)) ![[x]](y)",
        "&lt;https://a.b&gt; &lt;http://x&gt; &lt;mailto:a@b&gt; &lt;ftp://x&gt; &lt;https://a b&gt; &lt;httpsx:y&gt;",
        "[a](b &quot;t&amp;&quot;) [a](b   &quot;t&quot;)",
        "< 0>**x**< 1]>",
        "[[[[[[",
        "![![![![",
        "_a_\u0301 _\u200Cb_ a_b_c _‿_ _٣_",
    };
    for (const Oracle& oracle : oracles) {
        auto regex = Regex::compile(oracle.pattern);
        ASSERT_TRUE(regex) << oracle.name;
        for (const std::string& text : cases) expectSame(oracle, *regex, text);
    }
}

// Texts of random pieces: one alphabet weighted toward emphasis, one toward
// links, images and autolinks, whose patterns backtrack the most.
TEST(MarkdownSpanFinder, FindsWhatItsPatternFindsInRandomTexts) {
    const std::vector<std::vector<std::string>> alphabets = {
        {"*", "**", "_", "__", "~", "~~", "[", "]", "(", ")", "!", "&lt;", "&gt;", "&quot;", "&amp;", " ", "  ", "\n",
         "\t", "\v", "\f", "\r", "a", "b", "1", "é", "\u0301", "\u00A0", "\u2028", "\u0085", "\u200B", "\u200C",
         "ß", "中", "٣", "‿", "< 0>", "< 1]>", "\xEE\x80\x80" "0" "\xEE\x80\x81", ".", "\""},
        {"[", "]", "[", "]", "(", ")", "(", ")", "![", "](", "](", "&quot;", "&quot;", "&amp;", "&", " ", "\n", "\t",
         "\u00A0", "a", "b", "é", "&lt;", "&gt;", "&lt;https:", "&lt;http:", "&lt;mailto:", "x&gt;", "/p"},
    };
    std::mt19937 random(20261228);
    std::vector<std::optional<Regex>> regexes;
    for (const Oracle& oracle : oracles) {
        auto regex = Regex::compile(oracle.pattern);
        ASSERT_TRUE(regex) << oracle.name;
        regexes.emplace_back(std::move(*regex));
    }
    for (const auto& pieces : alphabets)
        for (int round = 0; round < 6000; ++round) {
            std::string text;
            const std::size_t length = random() % 28;
            for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
            for (std::size_t k = 0; k < std::size(oracles); ++k) {
                expectSame(oracles[k], *regexes[k], text);
                if (::testing::Test::HasFailure()) return;
            }
        }
}

}  // namespace
}  // namespace tinkerdesk
