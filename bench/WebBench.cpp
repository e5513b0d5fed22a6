// The web engines: Markdown to HTML of 2 MB of ordinary Markdown, of 2 MB
// of prose and of texts built to make the inline patterns and code spans
// backtrack, the Markdown test over a hostile line, HTML to JSX of 2 MB of ordinary HTML,
// of 2 MB of nested pre elements and of open divs followed by stray end
// tags, and HTML entity decoding and encoding of 20 MB.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;

namespace {

// Each section holds one of every common block, so all parts of the converter get work. Whole
// sections are added, so the text ends slightly above the target.
std::string generateMarkdown(std::size_t targetBytes) {
    std::string out;
    for (int k = 0; out.size() < targetBytes; ++k) {
        out += "## Section " + std::to_string(k) + "\n\n";
        out += "Some **bold** text, some *emphasis*, a `code span`, a [link](https://example.test/" +
               std::to_string(k) + " \"Title\") and snake_case_words with a < b & c.\n";
        // The two spaces before the newline are Markdown's hard line break and must survive any
        // reformatting of this string.
        out += "A second line of the paragraph with ~~struck~~ words and an escaped \\* star.  \n";
        out += "After a hard break.\n\n";
        out += "- item one\n  continued\n- item two\n  - nested [x](y)\n1. ordered\n- [x] task done\n\n";
        out += "> a quote with *em*\n> more of it\n\n";
        out += "| a | b |\n|:-:|--:|\n| 1 | **2** |\n| 3 | 4 |\n\n";
        out += "```swift\nlet x = 1 < 2\n```\n\n";
    }
    return out;
}

std::string repeated(std::string_view unit, std::size_t targetBytes) {
    std::string out;
    // The last unit may pass the target, so reserving one unit more keeps the string from
    // regrowing.
    out.reserve(targetBytes + unit.size());
    while (out.size() < targetBytes) out += unit;
    return out;
}

// Long paragraphs of words with a little inline markup, between headings,
// lists, quotes and code.
std::string generateProse(std::size_t targetBytes) {
    static constexpr std::string_view words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur",
                                                 "adipiscing", "elit", "sed", "do", "eiusmod", "tempor"};
    // The seed is local and fixed, so every run converts the same text.
    std::uint32_t seed = 3;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps; the lowest one simply
        // alternates. Dropping eight of them keeps the remainders taken below from falling into a
        // pattern.
        return seed >> 8;
    };
    const auto sentence = [&] {
        std::string out = "Sentence";
        // Gives 8 to 19 words after the opening "Sentence".
        const std::uint32_t count = 8 + next() % 12;
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::string word(words[next() % std::size(words)]);
            // Four of the twenty values add markup, so about one word in five is marked, and each
            // kind appears about once in twenty words.
            switch (next() % 20) {
                case 0: out += " **" + word + "**"; break;
                case 1: out += " *" + word + "*"; break;
                case 2: out += " [" + word + "](https://example.test/" + word + ")"; break;
                case 3: out += " `" + word + "()`"; break;
                default: out += " " + word;
            }
        }
        return out + ".";
    };
    std::string out;
    for (int k = 0; out.size() < targetBytes; ++k) {
        out += "# Chapter " + std::to_string(k) + "\n\n";
        for (int p = 0; p < 3; ++p) {
            for (int line = 0; line < 3; ++line) out += sentence() + " " + sentence() + " " + sentence() + "\n";
            out += "\n";
        }
        for (int item = 0; item < 3; ++item) out += "- " + sentence() + "\n";
        out += "\n> " + sentence() + "\n> " + sentence() + "\n\n```\ncode line one\ncode line two\n```\n\n";
    }
    return out;
}

void BM_MarkdownProseToHTML(benchmark::State& state) {
    static const std::string markdown = generateProse(2'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markdown.size()));
}
BENCHMARK(BM_MarkdownProseToHTML)->Unit(benchmark::kMillisecond);

void BM_MarkdownToHTML(benchmark::State& state) {
    // Static, so the text is built on the first call and reused when the library calls the
    // function again with more iterations.
    static const std::string markdown = generateMarkdown(2'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markdown.size()));
}
BENCHMARK(BM_MarkdownToHTML)->Unit(benchmark::kMillisecond);

// One 20,000-unit paragraph that the strong and emphasis patterns would
// backtrack over quadratically.
void BM_MarkdownHostileStrong(benchmark::State& state) {
    // 4,999 openers of four bytes make exactly 19,996 bytes. Each ** has a letter after it and,
    // except for the first, a space before it, so it can open strong text but none is placed to
    // close it.
    static const std::string markdown = repeated("**a ", 19'996);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
}
BENCHMARK(BM_MarkdownHostileStrong)->Unit(benchmark::kMillisecond);

void BM_MarkdownHostileEmphasis(benchmark::State& state) {
    // The eight-byte unit mixes three kinds of delimiter, so 2,499 repeats leave openers of each
    // kind waiting among the others.
    static const std::string markdown = repeated("*a _b ~~", 19'992);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
}
BENCHMARK(BM_MarkdownHostileEmphasis)->Unit(benchmark::kMillisecond);

// 2 MB of such paragraphs of 1,000 units, each just under the work budget
// of a run: the document's time limit holds them.
void BM_MarkdownHostileDocument(benchmark::State& state) {
    // A paragraph is 249 units, 996 bytes, and a blank line that ends it. With 998 bytes each,
    // 2,005 paragraphs are needed to pass 2,000,000 bytes.
    static const std::string markdown = repeated(repeated("**a ", 996) + "\n\n", 2'000'000);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
}
BENCHMARK(BM_MarkdownHostileDocument)->Unit(benchmark::kMillisecond);

// A run of backticks that no run of its length closes.
void BM_MarkdownUnclosedBackticks(benchmark::State& state) {
    static const std::string markdown = std::string(1'000'000, '`') + std::string(1'000'000, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::html(markdown));
}
BENCHMARK(BM_MarkdownUnclosedBackticks)->Unit(benchmark::kMillisecond);

void BM_LooksLikeMarkdownHostile(benchmark::State& state) {
    // A real heading and a real link stand next to runs of two million opening characters. A test
    // that started afresh at every character of a run would take quadratic time.
    static const std::string text = "# Title\n" + std::string(2'000'000, '[') + "]x[a](b)\n" +
                                    std::string(2'000'000, '*') + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownTool::looksLikeMarkdown(text));
}
BENCHMARK(BM_LooksLikeMarkdownHostile)->Unit(benchmark::kMillisecond);

std::string generateHTML(std::size_t targetBytes) {
    std::string out = "<!DOCTYPE html><html><head><title>t</title><style>body { margin: 0 }</style></head><body>";
    for (int k = 0; out.size() < targetBytes; ++k) {
        // Each row collects what JSX writes differently: class and for attributes, a style string,
        // an onclick handler, braces in text, void elements without an end slash, a comment, and
        // pre and script content where blanks or "<" matter.
        out += "<div class=\"row\" id=\"r" + std::to_string(k) +
               "\" style=\"color: red; margin-top: 10px; z-index: 2\"><p>Some <b>bold</b> and <a href=\"/x?a=1&amp;b=2\" "
               "onclick=\"go()\">linked</a> text {x} &amp; more.</p><br><img src=\"i.png\" alt=\"\"><label for=\"f\">L</label>"
               "<input type=\"checkbox\" checked value=\"1\"><!-- note --><pre>a\nb</pre><script>if (a < b) { run(" +
               std::to_string(k) + "); }</script></div>\n";
    }
    return out + "</body></html>\n";
}

void BM_HTMLToJSX(benchmark::State& state) {
    // The target stays 10,000 bytes below 2,000,000 so that the last row, which may pass it, and
    // the closing tags still fit under that size.
    static const std::string html = generateHTML(1'990'000);
    for (auto _ : state) {
        const JSXOutcome outcome = HTMLToJSX::convert(html);
        // A failed conversion is shown as an error in the report, so a quick failure can't pass
        // for a good time.
        if (outcome.error) state.SkipWithError(outcome.error->message.c_str());
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_HTMLToJSX)->Unit(benchmark::kMillisecond);

void BM_HTMLToJSXNestedPre(benchmark::State& state) {
    // 399,998 elements are opened and none is closed, with a line break only in the innermost one.
    // Work that grows with the depth for each element would show here as quadratic time.
    static const std::string html = repeated("<pre>", 1'999'990) + "x\ny";
    for (auto _ : state) benchmark::DoNotOptimize(HTMLToJSX::convert(html));
}
BENCHMARK(BM_HTMLToJSXNestedPre)->Unit(benchmark::kMillisecond);

void BM_HTMLToJSXStrayEndTags(benchmark::State& state) {
    // No span is ever open, so each of the 142,856 end tags looks for a partner that doesn't
    // exist. Searching all 200,000 open divs each time would take over 28 billion steps.
    static const std::string html = repeated("<div>", 1'000'000) + repeated("</span>", 999'990);
    for (auto _ : state) benchmark::DoNotOptimize(HTMLToJSX::convert(html));
}
BENCHMARK(BM_HTMLToJSXStrayEndTags)->Unit(benchmark::kMillisecond);

std::string entityText() {
    // Named, decimal and hexadecimal references are mixed with raw UTF-8 and a long stretch
    // without any, so the decoder has to switch between replacing and plain copying.
    return repeated("Tom &amp; Jerry &lt;b&gt; caf&eacute; &#233; &#x1F600; na\xC3\xAFve \xE2\x82\xAC plain words here, "
                    "and more plain words without references at all to keep it a real text. ",
                    20'000'000);
}

void BM_EntityDecode(benchmark::State& state) {
    static const std::string text = entityText();
    for (auto _ : state) benchmark::DoNotOptimize(HTMLEntityTool::decode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EntityDecode)->Unit(benchmark::kMillisecond);

void BM_EntityEncode(benchmark::State& state) {
    // The encoder gets the decoded text, so it meets real angle brackets, ampersands and accented
    // letters instead of finished references. The throughput is counted on this shorter text.
    static const std::string text = HTMLEntityTool::decode(entityText());
    // The benchmark argument is an index into the list of modes, so the Arg values registered
    // below must stay within that list. The label then shows the mode's name instead of a bare
    // number.
    const HTMLEncodeMode mode = allHTMLEncodeModes[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(HTMLEntityTool::encode(text, mode));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::string(rawValue(mode)));
}
BENCHMARK(BM_EntityEncode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
