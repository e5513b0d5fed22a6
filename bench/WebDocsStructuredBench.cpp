// The JSON-LD and meta-tag engines at their 5 MB input limit: validating a
// JSON-LD document of many nodes of every checked kind (goal: 150 ms),
// reading a form from the same document, and reading the tags of a page
// whose head is followed by a long body of markup, scripts, styles and
// comments (goal: 200 ms), once all ASCII and once with non-ASCII text.
//
// With TINKERDESK_JSONLD_FILE or TINKERDESK_META_FILE set, the validation or
// the meta-tag benchmark reads that file instead.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t limit = 5'000'000;

// Nodes of every type, one after another in one array, up to just under the limit.
std::string generateJSONLD(std::size_t targetBytes) {
    std::vector<std::string> nodes;
    for (const JSONLDType type : JSONLDType::allCases()) nodes.push_back(JSONLDSchema::generate(JSONLDSchema::sampleForm(type), false));
    nodes.push_back(
        "{\"@context\":\"http://schema.org\",\"@type\":\"Product\",\"name\":\"P\",\"image\":[\"a.png\","
        "\"https://img.example/b.png\"],\"offers\":[{\"@type\":\"Offer\",\"price\":\"12,50\",\"priceCurrency\":\"EUR\","
        "\"availability\":\"InStock\"}],\"review\":{\"@type\":\"Review\"}}");
    nodes.push_back(
        "{\"@context\":\"https://schema.org\",\"@type\":\"Event\",\"name\":\"E\",\"startDate\":\"2026-12-01\","
        "\"endDate\":\"2026-11-30\",\"location\":{\"@type\":\"Place\",\"name\":\"Hall\"}}");
    std::string out = "[";
    std::uint32_t seed = 7;
    for (;;) {
        const std::string& node = nodes[BenchSupport::nextRandom(seed) % nodes.size()];
        if (out.size() + node.size() + 2 > targetBytes) break;
        if (out.size() > 1) out += ",\n";
        out += node;
    }
    return out + "]";
}

std::string generatePage(std::size_t targetBytes, bool nonASCII) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n" +
                      MetaTagsGenerator::html(MetaTagsModel::sample()) +
                      "\n<link rel=\"stylesheet\" href=\"/site.css\"></head>\n<body>\n";
    const std::string word = nonASCII ? "Grüße — café naïve 日本語 " : "Hello brave new world ";
    for (int k = 0; out.size() < targetBytes - 400; ++k) {
        out += "<div class=\"row r" + std::to_string(k) + "\" data-x='1'><p>" + word + word +
               "&amp; more &hellip;</p><a href=\"/p/" + std::to_string(k) + "\">link</a>";
        if (k % 7 == 0) out += "<script>if (a < b) { run(\"</div>\"); }</script>";
        if (k % 11 == 0) out += "<style>.a>b{color:red}</style>";
        if (k % 13 == 0) out += "<!-- <title>not this</title> -->";
        if (k % 17 == 0) out += "<meta property=\"og:title\" content=\"later\">";
        out += "</div>\n";
    }
    out += "</body></html>\n";
    return out;
}

const std::string& jsonLDInput() {
    static const std::string text = [] {
        std::string file = BenchSupport::readFile("TINKERDESK_JSONLD_FILE");
        return file.empty() ? generateJSONLD(limit) : file;
    }();
    return text;
}

void BM_JSONLDValidate5MB(benchmark::State& state) {
    const std::string& text = jsonLDInput();
    for (auto _ : state) {
        const JSONLDReport report = JSONLDSchema::validate(text);
        if (report.types.empty()) state.SkipWithError("no node read");
        benchmark::DoNotOptimize(report);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JSONLDValidate5MB)->Unit(benchmark::kMillisecond);

void BM_JSONLDParseForm5MB(benchmark::State& state) {
    const std::string& text = jsonLDInput();
    for (auto _ : state) {
        auto form = JSONLDSchema::parseForm(text);
        if (!form) state.SkipWithError(form.error().message.c_str());
        benchmark::DoNotOptimize(form);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JSONLDParseForm5MB)->Unit(benchmark::kMillisecond);

void metaTagsParse(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        auto model = MetaTagsGenerator::parse(page);
        if (!model) state.SkipWithError(model.error().message.c_str());
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_MetaTagsParse5MB(benchmark::State& state) {
    static const std::string page = [] {
        std::string file = BenchSupport::readFile("TINKERDESK_META_FILE");
        return file.empty() ? generatePage(limit, false) : file;
    }();
    metaTagsParse(state, page);
}
BENCHMARK(BM_MetaTagsParse5MB)->Unit(benchmark::kMillisecond);

void BM_MetaTagsParse5MBNonASCII(benchmark::State& state) {
    static const std::string page = generatePage(limit, true);
    metaTagsParse(state, page);
}
BENCHMARK(BM_MetaTagsParse5MBNonASCII)->Unit(benchmark::kMillisecond);

}  // namespace
