// The markup engine and the XML tool over generated documents: XMLTool.format
// of 2 MB of XML (bench/xml_compare.sh sets it against xmllint --format),
// looksLikeXML of 1 MB and of texts that fail its cheap prefix or suffix
// tests, and tokenizing 2 MB of HTML.
//
// With TINKERDESK_XML_FILE set, BM_FileFormat formats that file instead.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"

using namespace tinkerdesk;

namespace {

// Generates XML and HTML of a chosen size and times the formatter, the XML check and the tokenizer
// on them. Both generators test the size before adding a record, so the result runs past the
// target by up to one record plus the closing tags; the XML callers ask for 10,000 bytes less than
// the round size. The benchmarks keep inputs in static locals, because the library may call a
// function several times while it settles the iteration count. Two benchmarks do their work only
// when an environment variable names a file.
std::string generateXML(std::size_t targetBytes) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog>";
    for (int k = 0; out.size() < targetBytes; ++k) {
        out += "<book id=\"bk" + std::to_string(k) + "\" lang=\"en\"><author>Author " + std::to_string(k % 97) +
               "</author><title>A title &amp; more</title><price currency=\"EUR\">" + std::to_string(k % 50) +
               ".95</price><tags><tag>x</tag><tag>y</tag></tags><description>Some longer text about the book, "
               "with a few words in it.</description><!-- note --></book>\n";
    }
    return out + "</catalog>\n";
}

std::string generateHTML(std::size_t targetBytes) {
    std::string out = "<!DOCTYPE html><html><head><title>t</title><style>body { margin: 0 }</style></head><body>";
    for (int k = 0; out.size() < targetBytes; ++k) {
        // Each row holds cases that plain tag matching gets wrong: a bare & in a link, br and img
        // without closing tags, and a script whose "a < b" must not open a tag.
        out += "<div class=\"row\" id=\"r" + std::to_string(k) +
               "\"><p>Some <b>bold</b> and <a href=\"/x?a=1&b=2\">linked</a> text &amp; more.</p><br><img src=\"i.png\" "
               "alt=\"\"><script>if (a < b) { run(" +
               std::to_string(k) + "); }</script></div>\n";
    }
    return out + "</body></html>\n";
}

void BM_XMLFormat(benchmark::State& state) {
    static const std::string xml = generateXML(1'990'000);
    for (auto _ : state) {
        auto outcome = XMLTool::format(xml, 2);
        if (outcome.error) state.SkipWithError(outcome.error->description().c_str());
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XMLFormat)->Unit(benchmark::kMillisecond);

void BM_LooksLikeXML(benchmark::State& state) {
    static const std::string xml = generateXML(990'000);
    for (auto _ : state) benchmark::DoNotOptimize(XMLTool::looksLikeXML(xml));
}
BENCHMARK(BM_LooksLikeXML)->Unit(benchmark::kMillisecond);

void BM_LooksLikeXMLRefusedEarly(benchmark::State& state) {
    static const std::string prose = std::string(990'000, 'x');
    // The first text does not begin with "<" and so fails at its start. This one begins like a
    // document but ends in "x", so only a look at its end refuses it early.
    static const std::string unclosed = "<a>" + std::string(990'000, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(XMLTool::looksLikeXML(prose));
        benchmark::DoNotOptimize(XMLTool::looksLikeXML(unclosed));
    }
}
BENCHMARK(BM_LooksLikeXMLRefusedEarly)->Unit(benchmark::kMicrosecond);

void BM_TokenizeHTML(benchmark::State& state) {
    static const std::string html = generateHTML(2'000'000);
    for (auto _ : state) {
        auto tokens = MarkupTool::tokenize(html, MarkupTool::Dialect::html);
        if (!tokens) state.SkipWithError(tokens.error().description().c_str());
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_TokenizeHTML)->Unit(benchmark::kMillisecond);

void BM_FileFormat(benchmark::State& state) {
    // The file is read once per process, outside the timed loop. An unset variable, a file that
    // cannot be opened and an empty file all give an empty string, which skips the run.
    static const std::string xml = [] {
        const char* path = std::getenv("TINKERDESK_XML_FILE");
        if (!path) return std::string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    if (xml.empty()) return state.SkipWithError("TINKERDESK_XML_FILE is not set");
    for (auto _ : state) benchmark::DoNotOptimize(XMLTool::format(xml, 2));
}
BENCHMARK(BM_FileFormat)->Unit(benchmark::kMillisecond);

// Writes the generated 2 MB document for the comparison script.
void BM_WriteSample(benchmark::State& state) {
    const char* path = std::getenv("TINKERDESK_XML_SAMPLE_OUT");
    if (!path) return state.SkipWithError("TINKERDESK_XML_SAMPLE_OUT is not set");
    for (auto _ : state) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the benchmark returns.
        std::ofstream(path, std::ios::binary) << generateXML(1'990'000);
    }
}
// One pass is enough to leave the file; without the fixed count the library would rewrite it until
// its minimum time was reached.
BENCHMARK(BM_WriteSample)->Iterations(1);

}  // namespace
