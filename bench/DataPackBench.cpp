// The Data pack converters over generated 20 MB inputs (the front end's
// bound): the readers (XML → JSON, TOON → JSON, Markdown table → JSON,
// HTML → Markdown, XML property list → JSON) and the writers (JSON → XML, JSON → TOON, CSV → Markdown
// table), each as MB/s with its peak heap as a multiple of the input;
// direction detection of a 20 MB input; and locating an error at the end of
// a 20 MB one-line input.
//
// Peak memory is measured by replacing the global allocation functions with
// counting ones: "peak_x_input" is the most heap live at once during one
// call, the input included, as a multiple of the input's size.
//
// With TINKERDESK_DATAPACK_XML_FILE set, BM_XMLFileToJSON converts that file
// (bench/datapack_xml_compare.sh times it against xmllint --noout), and with
// TINKERDESK_DATAPACK_XML_OUT set, BM_WriteXMLSample writes the generated
// XML document there.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"

#include "TinkerdeskKit/DataPack/DataPackConverter.h"
#include "TinkerdeskKit/DataPack/DataPackDetect.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

using BenchSupport::HeapWatch;
using BenchSupport::nextRandom;
using BenchSupport::readFile;

constexpr std::size_t inputBytes = 19'500'000;  // under the 20 MB bound with room for a closing line

std::string jsonRecordsOf(std::size_t bytes) {
    std::string out = "{\"records\": [";
    std::uint32_t seed = 7;
    static const char* cities[] = {"Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"};
    for (int k = 0; out.size() < bytes; ++k) {
        if (k) out += ",";
        out += "{\"id\": " + std::to_string(k) + ", \"name\": \"User " +
               std::to_string(nextRandom(seed) % 100000) + "\", \"city\": \"" + cities[nextRandom(seed) % 8] +
               "\", \"active\": " + (nextRandom(seed) % 2 ? "true" : "false") + ", \"score\": " +
               std::to_string(nextRandom(seed) % 1000) + "." + std::to_string(nextRandom(seed) % 100) +
               ", \"note\": \"a & b < c, \\\"quoted\\\"\"}";
    }
    out += "], \"meta\": {\"tags\": [\"a\", \"b\"], \"nested\": {\"x\": [{\"y\": 1}, [2, 3]]}}}";
    return out;
}

const std::string& jsonRecords() {
    static const std::string text = jsonRecordsOf(inputBytes);
    return text;
}

// An XML property list of the records, sized to the bound like the others.
const std::string& plistDocument() {
    static const std::string text = [] {
        const auto written = [](std::size_t jsonBytes) {
            return DataPackConverter::convert(Tool::plistJson, DataDirection::reverse, jsonRecordsOf(jsonBytes),
                                              DataPackSettings::standard())
                .output;
        };
        const std::size_t sample = 1'000'000;
        const double scale = static_cast<double>(inputBytes) / static_cast<double>(written(sample).size());
        return written(static_cast<std::size_t>(static_cast<double>(sample) * scale));
    }();
    return text;
}

const std::string& xmlDocument() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns:x=\"urn:x\" date=\"2024-01-01\">\n";
        std::uint32_t seed = 11;
        for (int k = 0; out.size() < inputBytes; ++k) {
            out += "  <book id=\"b" + std::to_string(k) + "\" available=\"" +
                   (nextRandom(seed) % 2 ? "true" : "false") + "\">\n    <title>Title " +
                   std::to_string(nextRandom(seed) % 100000) +
                   " &amp; more</title>\n    <price currency=\"EUR\">" + std::to_string(nextRandom(seed) % 100) +
                   ".95</price>\n    <tags><tag>a</tag><tag>b</tag></tags>\n    <x:note><![CDATA[<&>]]></x:note>\n"
                   "    <!-- comment -->\n  </book>\n";
        }
        out += "</catalog>\n";
        return out;
    }();
    return text;
}

std::string csvTableOf(std::size_t bytes) {
    std::string out = "id,name,city,score,note\n";
    std::uint32_t seed = 13;
    for (int k = 0; out.size() < bytes; ++k)
            out += std::to_string(k) + ",User " + std::to_string(nextRandom(seed) % 100000) + ",Oslo," +
               std::to_string(nextRandom(seed) % 1000) + ".5,\"a, b | c\"\n";
    return out;
}

const std::string& csvTable() {
    static const std::string text = csvTableOf(inputBytes);
    return text;
}

const std::string& htmlDocument() {
    static const std::string text = [] {
        std::string out = "<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head><body>\n";
        std::uint32_t seed = 17;
        for (int k = 0; out.size() < inputBytes; ++k)
            out += "<h2>Section " + std::to_string(k) + "</h2>\n<p>Some <b>bold</b> and <em>em</em> text with a "
                   "<a href=\"https://example.com/" + std::to_string(nextRandom(seed) % 1000) +
                   "\" title=\"t\">link</a> &amp; <code>code_span</code>.<br>Next line</p>\n"
                   "<ul><li>one</li><li>two<ul><li>three</li></ul></li></ul>\n<pre><code class=\"language-sql\">"
                   "SELECT 1;</code></pre>\n<table><tr><th>A</th><th align=right>B</th></tr><tr><td>1</td><td>2</td>"
                   "</tr></table>\n";
        out += "</body></html>\n";
        return out;
    }();
    return text;
}

const std::string& toonDocument() {
    static const std::string text =
        DataPackConverter::convert(Tool::jsonToon, DataDirection::forward, jsonRecords(), DataPackSettings::standard()).output;
    return text;
}

const std::string& markdownTable() {
    static const std::string text =
        // Padded Markdown is about a third longer than its CSV; stay under the bound.
        DataPackConverter::convert(Tool::markdownTable, DataDirection::forward, csvTableOf(inputBytes * 3 / 4),
                                   DataPackSettings::standard())
            .output;
    return text;
}

void convert(benchmark::State& state, Tool tool, DataDirection direction, const std::string& input) {
    double peak = 0;
    for (auto _ : state) {
        HeapWatch watch;
        DataConversion result = DataPackConverter::convert(tool, direction, input, DataPackSettings::standard());
        peak = std::max(peak, HeapWatch::peak());
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    BenchSupport::reportPeak(state, peak, input.size());
}

// Readers.
void BM_ReadXML(benchmark::State& s) { convert(s, Tool::xmlJson, DataDirection::forward, xmlDocument()); }
void BM_ReadTOON(benchmark::State& s) { convert(s, Tool::jsonToon, DataDirection::reverse, toonDocument()); }
void BM_ReadMarkdownTable(benchmark::State& s) { convert(s, Tool::markdownTable, DataDirection::reverse, markdownTable()); }
void BM_ReadHTML(benchmark::State& s) { convert(s, Tool::htmlMarkdown, DataDirection::forward, htmlDocument()); }
// One element with 20,000 differently named children, then the usual small
// items at the same depth: the names' index of the first must not cost every
// element after it.
const std::string& xmlManyNamesDocument() {
    static const std::string text = [] {
        std::string out = "<r><first>";
        for (int k = 0; k < 20000; ++k) out += "<n" + std::to_string(k) + "/>";
        out += "</first>";
        for (int k = 0; out.size() < inputBytes; ++k) out += "<item><a>" + std::to_string(k) + "</a><b/></item>";
        out += "</r>";
        return out;
    }();
    return text;
}
void BM_ReadXMLManyNames(benchmark::State& s) {
    convert(s, Tool::xmlJson, DataDirection::forward, xmlManyNamesDocument());
}
void BM_ReadPlistXML(benchmark::State& s) { convert(s, Tool::plistJson, DataDirection::forward, plistDocument()); }
// Writers (the JSON read included).
void BM_WriteXML(benchmark::State& s) { convert(s, Tool::xmlJson, DataDirection::reverse, jsonRecords()); }
void BM_WriteTOON(benchmark::State& s) { convert(s, Tool::jsonToon, DataDirection::forward, jsonRecords()); }
void BM_WriteMarkdownTable(benchmark::State& s) { convert(s, Tool::markdownTable, DataDirection::forward, csvTable()); }
BENCHMARK(BM_ReadXML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadTOON)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadMarkdownTable)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadHTML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadXMLManyNames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadPlistXML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteXML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteTOON)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteMarkdownTable)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Direction detection of 20 MB inputs, every tool.
void BM_Detect20MB(benchmark::State& state) {
    const std::string* inputs[] = {&xmlDocument(), &jsonRecords(), &csvTable(), &htmlDocument(), &toonDocument()};
    for (auto _ : state) {
        for (const std::string* input : inputs)
            for (Tool tool : DataPackConverter::tools) benchmark::DoNotOptimize(DataPackDetect::direction(tool, *input));
    }
    state.counters["per_guess_us"] =
        benchmark::Counter(static_cast<double>(std::size(inputs) * DataPackConverter::tools.size()) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Detect20MB)->Unit(benchmark::kMillisecond);

// An error at the very end of a 20 MB one-line XML document (text after the
// root), with non-ASCII text so that columns are counted in characters.
void BM_XMLErrorAtEndOfOneLine(benchmark::State& state) {
    std::string xml = "<r>";
    while (xml.size() < inputBytes) xml += "<i a=\"\u00E9\">caf\u00E9 x</i>";
    xml += "</r>&";
    for (auto _ : state) {
        DataConversion result = DataPackConverter::convert(Tool::xmlJson, DataDirection::forward, xml, DataPackSettings::standard());
        if (!result.error || result.error->line != 1) state.SkipWithError("expected an error on line 1");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_XMLErrorAtEndOfOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// Locating alone: line and column of the last byte of that line.
void BM_LocateEndOfOneLine(benchmark::State& state) {
    std::string line;
    while (line.size() < inputBytes) line += "<i a=\"\u00E9\">caf\u00E9 x</i>";
    const DataScanner scanner(line);
    for (auto _ : state) benchmark::DoNotOptimize(scanner.lineAndColumn(scanner.count()));
}
BENCHMARK(BM_LocateEndOfOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for TOON: a 20 MB inline array whose closing quote is missing.
void BM_TOONErrorAtEndOfOneLine(benchmark::State& state) {
    std::string toon = "a[3000000]: ";
    while (toon.size() < inputBytes) toon += "word,";
    toon += "\"open";
    for (auto _ : state) {
        DataConversion result = DataPackConverter::convert(Tool::jsonToon, DataDirection::reverse, toon, DataPackSettings::standard());
        if (!result.error) state.SkipWithError("expected an error");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TOONErrorAtEndOfOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_XMLFileToJSON(benchmark::State& state) {
    const std::string xml = readFile("TINKERDESK_DATAPACK_XML_FILE");
    if (xml.empty()) {
        state.SkipWithError("TINKERDESK_DATAPACK_XML_FILE is not set");
        return;
    }
    for (auto _ : state) {
        DataConversion result = XMLJSONConverter::convert(xml, DataDirection::forward, {});
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XMLFileToJSON)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteXMLSample(benchmark::State& state) {
    for (auto _ : state) {
        if (const char* path = std::getenv("TINKERDESK_DATAPACK_XML_OUT")) std::ofstream(path, std::ios::binary) << xmlDocument();
    }
}
BENCHMARK(BM_WriteXMLSample)->Iterations(1);

}  // namespace
