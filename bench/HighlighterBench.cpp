// Highlighter speed at its size limit: 400,000 UTF-16 units each of
// generated JSON, YAML, SQL and HTML (and the other languages for
// comparison), through the UTF-8 entry point the core uses and the UTF-16
// one the editors use. Goal: ≤ 50 ms each.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace {

using tinkerdesk::SeededGenerator;
using tinkerdesk::SyntaxLanguage;
namespace RandomPick = tinkerdesk::RandomPick;
namespace SyntaxHighlighter = tinkerdesk::SyntaxHighlighter;

// Builds one synthetic text per language from a seeded generator and times the highlighter's
// tokens call on it. A record function returns one short snippet with random numbers in it, textOf
// repeats the snippet up to the length limit, and a static per language keeps the result. The
// seeds are fixed, so a build measures the same text on every run. run passes the UTF-8 text
// straight in, while runUTF16 converts it first and times the UTF-16 overload.
std::string n(SeededGenerator& g, std::int64_t bound) { return std::to_string(RandomPick::index(bound, g)); }

// Mixes escaped quotes inside a string, a two-byte character, a signed number with fraction and
// exponent, literals and a nested object. Records follow each other with commas but no enclosing
// array, so the whole text is not one valid JSON document.
std::string jsonRecord(SeededGenerator& g) {
    return "  {\"id\": " + n(g, 100000) + ", \"name\": \"Customer " + n(g, 999) +
           " \\\"VIP\\\"\", \"city\": \"Z\xC3\xBCrich\", \"active\": true, \"score\": -" + n(g, 99) + "." + n(g, 99) +
           "e+2, \"tags\": [\"a\", \"b\", null], \"address\": {\"street\": \"Main St " + n(g, 200) +
           "\", \"zip\": \"" + n(g, 99999) + "\"}},\n";
}

// The block scalar after "script: |" runs over the two deeper lines and ends where the next
// record's dash returns to column zero. The anchor and its alias stand in the same record.
std::string yamlRecord(SeededGenerator& g) {
    return "- name: service-" + n(g, 999) + "  # generated\n  image: \"registry.example.com/app:" + n(g, 9) +
           ".0\"\n  replicas: " + n(g, 12) + "\n  enabled: true\n  ratio: 0." + n(g, 99) +
           "\n  labels: &labels\n    tier: backend\n    owner: 'team-" + n(g, 40) +
           "'\n  defaults: *labels\n  script: |\n    echo start\n    run --fast\n";
}

// Puts a named parameter (:status) close to a cast (::numeric), so a single and a double colon
// both occur. The line comment ends at the line break before FROM.
std::string sqlRecord(SeededGenerator& g) {
    return "SELECT o.id, o.total, c.name AS customer -- report " + n(g, 99) +
           "\nFROM orders o JOIN customers c ON c.id = o.customer_id\nWHERE o.created_at > '2024-01-0" + n(g, 9) +
           "' AND o.status = :status AND o.total::numeric > @min_total\n/* grouped */ GROUP BY o.id ORDER BY o.total DESC LIMIT " +
           n(g, 100) + ";\n";
}

// Covers the three ways to write an attribute value (double quotes, single quotes, none) as well
// as named and numeric character references.
std::string htmlRecord(SeededGenerator& g) {
    return "<div class=\"card\" id=\"card-" + n(g, 9999) +
           "\">\n  <!-- card body -->\n  <h2 data-x='1'>Title &amp; more " + n(g, 99) +
           "</h2>\n  <p>Some <b>bold</b> text, caf\xC3\xA9 &#x27;quoted&#x27;.</p><br/>\n  <a href=\"/items/" +
           n(g, 999) + "\" target=_blank>Open</a>\n</div>\n";
}

// The hash sign appears both in a selector (#main) and in a colour (#fff), and the media rule
// nests one block in another.
std::string cssRecord(SeededGenerator& g) {
    return ".btn-" + n(g, 999) + ", #main > li:hover {\n  color: #fff;\n  margin: 0 " + n(g, 20) +
           "px;\n  font-family: 'Helvetica', sans-serif; /* fallback */\n}\n@media (max-width: 600px) { .x { width: 50%; } }\n";
}

// The slashes of the path lie inside a template literal that also holds a substitution, and a real
// line comment follows on the same line.
std::string jsRecord(SeededGenerator& g) {
    return "export async function load" + n(g, 999) + "(id) {\n  const res = await fetch(`/api/items/${id}`); // fetch\n"
           "  if (!res.ok) throw new Error(\"failed \" + res.status);\n  return res.json().then(x => x * 0x1F + " +
           n(g, 99) + ");\n}\n/* helper */\n";
}

// The code fence is opened and closed within the record, so the next heading starts outside it.
std::string markdownRecord(SeededGenerator& g) {
    return "## Section " + n(g, 99) + "\n\nSome text with **bold** words, `code` and a [link](https://example.com/" +
           n(g, 999) + ").\n> a quote\n\n```swift\nlet x = 1\n```\n";
}

// Exactly `units` UTF-16 units of repeated records (the text is cut at a
// scalar boundary, so it stays valid).
template <class Record>
std::string textOf(std::uint64_t seed, Record record, std::size_t units = SyntaxHighlighter::maxLength) {
    SeededGenerator g(seed);
    std::string s;
    while (tinkerdesk::Unicode::utf16Length(s) < units + 64) s += record(g);
    // The loop leaves at least units + 64 units, so the resize below only cuts and never pads with
    // zero units. The cut may fall inside a record, leaving a string or comment open at the end.
    std::u16string u = tinkerdesk::Unicode::toUTF16(s);
    u.resize(units);
    // A high surrogate in last place has lost its other half to the cut. A space takes its place
    // rather than being removed, so the length stays exactly units. The accented letters in these
    // records are one unit each.
    if (u.back() >= 0xD800 && u.back() <= 0xDBFF) u.back() = u' ';
    return tinkerdesk::Unicode::fromUTF16(u);
}

void run(benchmark::State& state, const std::string& text, SyntaxLanguage language) {
    std::size_t count = 0;
    for (auto _ : state) {
        auto tokens = SyntaxHighlighter::tokens(text, language);
        // Kept outside the loop so that the count of the last pass can be reported as a counter
        // once timing has ended.
        count = tokens.size();
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = static_cast<double>(count);
    // The rate is in UTF-8 bytes, which are more than the UTF-16 units wherever a text has
    // accented letters.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void runUTF16(benchmark::State& state, const std::string& text, SyntaxLanguage language) {
    // Converted once before the loop, so only the highlighting is timed. No rate or token count is
    // reported here, just the time.
    const std::u16string units = tinkerdesk::Unicode::toUTF16(text);
    for (auto _ : state) {
        auto tokens = SyntaxHighlighter::tokens(std::u16string_view(units), language);
        benchmark::DoNotOptimize(tokens);
    }
}

// Built on the first call, which happens while run's arguments are evaluated and so before the
// timed loop. Later calls return the same string.
const std::string& json() { static const std::string t = textOf(1, jsonRecord); return t; }
const std::string& yaml() { static const std::string t = textOf(2, yamlRecord); return t; }
const std::string& sql() { static const std::string t = textOf(3, sqlRecord); return t; }
const std::string& html() { static const std::string t = textOf(4, htmlRecord); return t; }
const std::string& css() { static const std::string t = textOf(5, cssRecord); return t; }
const std::string& javascript() { static const std::string t = textOf(6, jsRecord); return t; }
const std::string& markdown() { static const std::string t = textOf(7, markdownRecord); return t; }

void BM_HighlightJSON(benchmark::State& s) { run(s, json(), SyntaxLanguage::json); }
void BM_HighlightYAML(benchmark::State& s) { run(s, yaml(), SyntaxLanguage::yaml); }
void BM_HighlightSQL(benchmark::State& s) { run(s, sql(), SyntaxLanguage::sql); }
void BM_HighlightHTML(benchmark::State& s) { run(s, html(), SyntaxLanguage::html); }
void BM_HighlightCSS(benchmark::State& s) { run(s, css(), SyntaxLanguage::css); }
void BM_HighlightJavaScript(benchmark::State& s) { run(s, javascript(), SyntaxLanguage::javascript); }
void BM_HighlightMarkdown(benchmark::State& s) { run(s, markdown(), SyntaxLanguage::markdown); }
// Uses the same static text as the UTF-8 benchmark of this language, so the two times can be
// compared directly.
void BM_HighlightJSONFromUTF16(benchmark::State& s) { runUTF16(s, json(), SyntaxLanguage::json); }
void BM_HighlightHTMLFromUTF16(benchmark::State& s) { runUTF16(s, html(), SyntaxLanguage::html); }

BENCHMARK(BM_HighlightJSON)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightYAML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightSQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightHTML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightCSS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightJavaScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightMarkdown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightJSONFromUTF16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightHTMLFromUTF16)->Unit(benchmark::kMillisecond);

}  // namespace
