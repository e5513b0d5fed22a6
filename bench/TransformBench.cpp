// Every transform over a generated input of its kind of 2,000,000 bytes (the
// live limit), through TransformRunner::apply as pipelines call it; then the
// figures the transform goals name: sortLines of 100,000 lines, regexExtract
// of \b\d+\b with 100,000 matches, a catastrophic pattern's time to fail, and
// the pipeline runner's overhead over five steps called directly.
//
// bench/transform_compare.sh runs the system tools on the same bytes. The
// inputs it shares are read from files when these variables name them:
//   TINKERDESK_TRANSFORM_BENCH_TEXT   2,000,000 bytes for sha256 / base64Encode
//   TINKERDESK_TRANSFORM_BENCH_BASE64 its Base64, for base64Decode
//   TINKERDESK_TRANSFORM_BENCH_LINES  100,000 lines for sortLines
//   TINKERDESK_TRANSFORM_BENCH_PEM    a PEM bundle for certificateReport (skipped without)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"

namespace {

using namespace tinkerdesk;
using T = TransformID;

// The input size is also the base for the sizes worked out further down, such as three quarters of
// it for Base64, so a new value must stay divisible by 4 for that sum to come out exact.
constexpr std::size_t targetBytes = 2'000'000;
// A fixed instant is passed to every apply and run call, so a transform that looks at the clock
// would see the same time on each run.
const std::chrono::system_clock::time_point benchNow = std::chrono::system_clock::time_point{} +
                                                       std::chrono::seconds(1'700'000'000);

// The modulus in word() is written as the literal 16 and must match the number of entries here.
// None of the words holds a digit, which the count of matches in the regex benchmark relies on.
const char* const words[] = {"alpha", "beta",  "gamma", "delta",  "epsilon", "zeta",   "eta",  "theta",
                             "iota",  "kappa", "lambda", "mu",    "nu",      "xi",     "omicron", "pi"};

std::string word(std::uint32_t& seed) { return words[BenchSupport::nextRandom(seed) % 16]; }

// Appends piece(i) for i = 0, 1, … while the text stays within the target,
// then pads with `pad` to exactly the target (when pad is not 0).
template <class Piece>
std::string filled(std::string head, Piece piece, std::string_view tail = {}, char pad = 0) {
    // The piece callback must not return empty text forever, since the loop stops only when the
    // next piece would not fit.
    std::string text = std::move(head);
    for (std::size_t i = 0;; ++i) {
        // The second argument marks the first piece. JSON generators use it to put the comma
        // before every record but the first, because they can't know beforehand which record will
        // be the last.
        std::string next = piece(i, i == 0);
        // The tail is counted before the piece is added, so the closing bracket or tag still fits
        // and no record is cut in half. With "[" and "]" the records may take up to 1,999,998
        // bytes.
        if (text.size() + next.size() + tail.size() > targetBytes) break;
        text += next;
    }
    text += tail;
    // Padding goes after the tail, where JSON and XML allow blanks, and brings the text to exactly
    // 2,000,000 bytes. Without a pad character the result ends short of the target by less than
    // one more piece.
    if (pad != 0 && text.size() < targetBytes) text.append(targetBytes - text.size(), pad);
    return text;
}

// The seed starts at 7 on every call, so separate callers don't influence each other's text. The
// running number makes each line different, which means dedupeLines has to keep them all.
std::string proseLines() {
    std::uint32_t seed = 7;
    return filled("", [&](std::size_t i, bool) {
        std::string line = word(seed) + " " + word(seed) + " " + std::to_string(i) + ", " + word(seed) + ".\n";
        if (i % 5 == 0) line.insert(0, "  ");
        return line;
    });
}

// The keys are deliberately out of alphabetical order, in the child object too, so sorting them is
// real work. Record 123 has the score 23.5 (123 % 100) and a child "y" of 4 (123 % 7).
std::string jsonArray() {
    return filled("[", [](std::size_t i, bool first) {
        return std::string(first ? "" : ",") + "{\"id\":" + std::to_string(i) + ",\"name\":\"item " +
               std::to_string(i) + "\",\"tags\":[\"a\",\"b\"],\"score\":" + std::to_string(i % 100) +
               ".5,\"ok\":true,\"child\":{\"z\":null,\"y\":" + std::to_string(i % 7) + "}}";
    }, "]", ' ');
}

// The root is an object because a TOML document is itself a table and can't have an array at the
// top. Each member becomes a table of its own, named t0, t1 and so on.
std::string jsonObjectOfTables() {
    return filled("{", [](std::size_t i, bool first) {
        return std::string(first ? "" : ",") + "\"t" + std::to_string(i) + "\":{\"a\":" + std::to_string(i) +
               ",\"b\":\"x y\",\"c\":[1,2]}";
    }, "}", ' ');
}

// All items sit inside one root element, as well-formed XML requires, and the blanks used as
// padding may follow its end tag.
std::string xmlDocument() {
    return filled("<root>", [](std::size_t i, bool) {
        return "<item id=\"" + std::to_string(i) + "\"><name>item " + std::to_string(i) + "</name><ok/></item>";
    }, "</root>", ' ');
}

// Only whole units are added and nothing is padded, so the result can fall short of the target by
// less than one unit. The unit must not be empty, or the loop in filled() would not end.
std::string repeated(std::string_view unit, std::string_view head = {}, std::string_view tail = {}) {
    return filled(std::string(head), [&](std::size_t, bool) { return std::string(unit); }, tail);
}

// Makes the input for a decoder by running its encoder first. A failed encoder gives an empty
// string, which runTransform() later reports as a missing input.
std::string transformed(TransformID transform, std::string_view input) {
    const auto output = TransformRunner::apply(PipelineStep(UUID(), transform), input, benchNow);
    return output ? *output : std::string();
}

// The text shared with the system tools, or generated prose.
const std::string& sharedText() {
    // The file is read once, on first use, and the reference stays valid for the rest of the
    // program. An empty result from readFile selects the generated prose.
    static const std::string text = [] {
        std::string given = BenchSupport::readFile("TINKERDESK_TRANSFORM_BENCH_TEXT");
        return given.empty() ? proseLines() : given;
    }();
    return text;
}

// The two arguments go into the PipelineStep unchanged; their meaning depends on the transform,
// for example a pattern and its replacement. An empty input means that the transform can't be
// measured.
struct BenchInput {
    std::string argument;
    std::string argument2;
    std::string input;
};

// The switch has no default, so compilers that check enum switches can point out a transform that
// was added without an input. Such a value would reach the empty result at the end and be skipped
// with an error.
BenchInput inputFor(TransformID transform) {
    switch (transform) {
        case T::jsonPretty: case T::jsonMinify: case T::jsonSortKeys: case T::jsonToYAML: case T::jsonToSwift:
        case T::jsonToTypeScript: case T::jsonToCSV: case T::jsonToXML: case T::jsonToTOON: case T::jsonFlatten:
            return {"", "", jsonArray()};
        case T::jsonPath: return {"$[*].name", "", jsonArray()};
        case T::jq: return {".[] | .name", "-c", jsonArray()};
        case T::jsonToTOML: return {"", "", jsonObjectOfTables()};
        case T::yamlToJSON:
            return {"", "", filled("", [](std::size_t i, bool) {
                        return "- id: " + std::to_string(i) + "\n  name: item " + std::to_string(i) +
                               "\n  tags: [a, b]\n";
                    })};
        case T::csvToJSON: case T::csvToMarkdownTable:
            return {"", "", filled("id,name,score\n", [](std::size_t i, bool) {
                        return std::to_string(i) + ",item " + std::to_string(i) + "," + std::to_string(i % 97) + "\n";
                    })};
        case T::base64Decode: {
            std::string given = BenchSupport::readFile("TINKERDESK_TRANSFORM_BENCH_BASE64");
            // Base64 writes four characters for every three bytes, so 2,000,000 / 4 * 3 =
            // 1,500,000 bytes of text become 2,000,000 characters of input.
            return {"", "", given.empty() ? Base64Tool::encode(sharedText().substr(0, targetBytes / 4 * 3)) : given};
        }
        // An escaped byte takes three characters, so the prose is cut to 700,000 bytes before it
        // is encoded to leave room for that growth.
        case T::urlDecode: return {"", "", transformed(T::urlEncode, proseLines().substr(0, 700'000))};
        case T::htmlDecode: return {"", "", repeated("&lt;p&gt;a &amp; b &eacute; &#x41;&lt;/p&gt;\n")};
        case T::unescapeBackslash: return {"", "", repeated("line\\tone \\\"q\\\" \\u00e9\\n")};
        // 666,666 bytes leave room for three characters each, 1,999,998 in all, which covers two
        // hex digits and a separator.
        case T::hexDecode: return {"", "", transformed(T::hexEncode, proseLines().substr(0, 666'666))};
        // The input here is the compressed form, so the bytes per second reported for this
        // transform count compressed bytes and not the prose that comes out.
        case T::gunzipBase64: return {"", "", transformed(T::gzipBase64, proseLines())};
        case T::jwtPayload: case T::jwtHeader: {
            // The cut at 1,400,000 bytes allows for Base64 growing the payload by a third, to
            // about 1,870,000 characters, and usually falls in the middle of a record.
            const std::string payload = jsonArray().substr(0, 1'400'000);
            // Repairs the cut: the text is kept up to the last boundary between two records,
            // including the closing brace, and the array is closed again. From
            // [{"a":1},{"b":2},{"c this makes [{"a":1},{"b":2}].
            std::string fitted = payload.substr(0, payload.rfind("},{") + 1) + "]";
            // The array is wrapped in an object because the claims of a JWT are a JSON object.
            // Both JWT transforms get the same token, so jwtHeader is also measured with a large
            // payload behind the header.
            return {"", "",
                    "eyJhbGciOiJIUzI1NiJ9." + Base64Tool::encode(std::string_view("{\"data\":" + fitted + "}"), true, false) +
                        ".c2ln"};
        }
        case T::sortLines: case T::sortLinesDescending: case T::dedupeLines: case T::reverseLines:
        case T::trimLines: case T::removeEmptyLines: case T::numberLines: case T::camel: case T::snake:
        case T::kebab: case T::constant: case T::pascal: case T::title: case T::upper: case T::lower:
        case T::slugify: case T::rot13: case T::reverseText: case T::cleanWhitespace: case T::stripPunctuation:
        case T::unwrapText: case T::textToMorse: case T::base32Encode: case T::escapeBackslash:
        case T::escapeUnicode: case T::urlEncode: case T::htmlEncode: case T::hexEncode:
        case T::gzipBase64: case T::markdownToHTML:
            return {"", "", proseLines()};
        // These use the shared text and not fresh prose, so that sha256 and base64Encode work on
        // the same bytes as the system tools they are compared with.
        case T::base64Encode: case T::base64URLEncode: case T::md5: case T::sha1: case T::sha256: case T::sha512:
            return {"", "", sharedText()};
        case T::prefixLines: return {"> ", "", proseLines()};
        case T::linesNotInList: case T::linesInList: return {"alpha beta 0, beta, gamma", "", proseLines()};
        case T::sqlFormat: case T::sqlMinify:
            return {"", "", repeated("select a, b, count(*) from t join u on t.id = u.id where x = 'y' group by a;\n")};
        case T::xmlFormat: case T::xmlMinify: case T::xmlToJSON: return {"", "", xmlDocument()};
        case T::htmlBeautify: case T::htmlMinify: case T::htmlToMarkdown:
            return {"", "", repeated("<div class=\"c\"><p>Some <b>bold</b> text and <a href=\"/x\">a link</a>.</p></div>\n",
                                     "<html><body>", "</body></html>")};
        case T::cssBeautify: case T::cssMinify:
            return {"", "", repeated(".card > .title:hover { color: #336699; margin: 0 auto; padding: 2px 4px; }\n")};
        case T::jsBeautify: case T::jsMinify:
            return {"", "", repeated("function f(a, b) { if (a > b) { return a - b; } return /x+/.test(b) ? 1 : 0; }\n")};
        case T::curlToSwift: case T::curlToFetch: case T::curlToPython:
            // The body is 100 bytes short of the target to leave room for the command around it,
            // which takes 72 bytes with its closing quote.
            return {"", "", "curl -X POST https://example.com/api -H 'Content-Type: text/plain' -d '" +
                                std::string(targetBytes - 100, 'd') + "'"};
        // 999,995 spaces, ten digits and 999,995 newlines add up to 2,000,000 bytes. The number
        // sits in the middle, so blanks have to be passed over on both sides to find it.
        case T::timestampToISO: return {"", "", std::string(999'995, ' ') + "1700000000" + std::string(999'995, '\n')};
        // No bundle is generated as a substitute, so without the file the input is empty and the
        // benchmark is skipped.
        case T::certificateReport: return {"", "", BenchSupport::readFile("TINKERDESK_TRANSFORM_BENCH_PEM")};
        case T::removeInvisibles: return {"", "", repeated("zero\u200Bwidth\u00ADsoft\uFEFF text\n")};
        case T::regexReplace: return {"\\d+", "#", proseLines()};
        case T::regexExtract: return {"\\b\\d+\\b", "", proseLines()};
        // In a line such as "alpha beta 0, gamma." the pattern matches "beta 0", and the template
        // names the groups in reverse order, which gives "0:beta".
        case T::regexList: return {"(\\w+) (\\d+)", "$2:$1", proseLines()};
        case T::replaceText: return {"alpha", "ALPHA", proseLines()};
        case T::tomlToJSON:
            return {"", "", filled("", [](std::size_t i, bool) {
                        return "[t" + std::to_string(i) + "]\nname = \"item\"\nn = " + std::to_string(i) + "\n";
                    })};
        case T::phpUnserialize: {
            // a:N:{i:0;s:4:"item";…}: the count must be known first, so size it once.
            std::string body;
            std::size_t count = 0;
            // An entry takes at most 20 bytes while its index has six digits, so 40 is ample for
            // the next one. The other 20 bytes are kept for the "a:N:{" in front and the closing
            // brace.
            while (body.size() + 40 < targetBytes - 20) {
                // The 4 is the byte length of "item" and must change with it. Two entries give
                // a:2:{i:0;s:4:"item";i:1;s:4:"item";}.
                body += "i:" + std::to_string(count) + ";s:4:\"item\";";
                ++count;
            }
            return {"", "", "a:" + std::to_string(count) + ":{" + body + "}"};
        }
        case T::jsonLinesToArray:
            return {"", "", filled("", [](std::size_t i, bool) {
                        return "{\"id\":" + std::to_string(i) + ",\"name\":\"item\"}\n";
                    })};
        // Base32 writes eight characters for every five bytes, so 1,250,000 bytes become 2,000,000
        // characters.
        case T::base32Decode: return {"", "", transformed(T::base32Encode, proseLines().substr(0, 1'250'000))};
        // Base58 is quadratic and refuses more than 16,384 bytes; its figures are for that size.
        case T::base58Encode: return {"", "", proseLines().substr(0, 16'384)};
        case T::base58Decode: return {"", "", transformed(T::base58Encode, proseLines().substr(0, 16'384))};
        case T::punycodeEncode:
            return {"", "", filled("", [](std::size_t i, bool) {
                        return "m\u00fcnchen-" + std::to_string(i) + ".b\u00fccher.example\n";
                    })};
        case T::punycodeDecode:
            return {"", "", filled("", [](std::size_t i, bool) {
                        return "xn--mnchen-" + std::to_string(i) + "-thb.xn--bcher-kva.example\n";
                    })};
        // Scripts have no input here and fall through to the empty result; the registration below
        // leaves them out as well.
        case T::script: break;
    }
    return {};
}

void runTransform(benchmark::State& state, TransformID transform) {
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so each input is built once and kept. The map has no lock, so these benchmarks have
    // to stay single-threaded.
    static std::map<TransformID, BenchInput> cache;
    auto found = cache.find(transform);
    if (found == cache.end()) found = cache.emplace(transform, inputFor(transform)).first;
    const BenchInput& bench = found->second;
    // Besides a missing PEM file, an encoder that failed while preparing a decoder's input also
    // leads here. The return comes before the timing loop, so no time is reported for empty work.
    if (bench.input.empty()) {
        state.SkipWithError("no input (certificateReport needs TINKERDESK_TRANSFORM_BENCH_PEM)");
        return;
    }
    const PipelineStep step(UUID(), transform, bench.argument, bench.argument2);
    std::string label;
    for (auto _ : state) {
        auto output = TransformRunner::apply(step, bench.input, benchNow);
        // A transform that refuses its input is still timed, and the label tells the reader that
        // the figure is the time to fail. The message is cut to 60 characters to keep the report
        // readable.
        if (!output) label = "fails: " + output.error().message.substr(0, 60);
        benchmark::DoNotOptimize(output);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.input.size()));
    state.counters["input_bytes"] = static_cast<double>(bench.input.size());
    if (!label.empty()) state.SetLabel(label);
}

// Initialising this constant registers the benchmarks before main() starts, so they are known when
// the library applies its filter. Inputs are not built here but on the first run of each
// benchmark, so a filtered run doesn't pay for the rest.
const bool registered = [] {
    for (TransformID transform : allTransforms()) {
        if (transform == T::script) continue;
        // The transform is captured by value because the lambda runs long after this loop has
        // ended.
        benchmark::RegisterBenchmark(("BM_Transform/" + std::string(rawValue(transform))).c_str(),
                                     [transform](benchmark::State& state) { runTransform(state, transform); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The strict parse alone over jsonPretty's input: what the JSON transforms
// cost before they write anything.
void BM_JSONParseOnly(benchmark::State& state) {
    // Built on the first call and before the timing loop, so generating the text is not part of
    // the figure.
    static const std::string json = jsonArray();
    for (auto _ : state) benchmark::DoNotOptimize(JSONParser::parse(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_JSONParseOnly)->Unit(benchmark::kMillisecond);

// 100,000 lines of words and numbers, or the file the compare script sorts.
void BM_SortLines100k(benchmark::State& state) {
    static const std::string lines = [] {
        std::string given = BenchSupport::readFile("TINKERDESK_TRANSFORM_BENCH_LINES");
        if (!given.empty()) return given;
        std::uint32_t seed = 11;
        std::string text;
        for (int i = 0; i < 100'000; ++i) {
            // A line looks like "alpha 123456 beta". Sorting is mostly decided by the first word,
            // and with 16 words for 100,000 lines many comparisons have to read on into the
            // number.
            text += word(seed) + " " + std::to_string(BenchSupport::nextRandom(seed) % 1'000'000) + " " + word(seed) + "\n";
        }
        return text;
    }();
    const PipelineStep step(UUID(), T::sortLines);
    for (auto _ : state) benchmark::DoNotOptimize(TransformRunner::apply(step, lines, benchNow));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_SortLines100k)->Unit(benchmark::kMillisecond);

void BM_RegexExtract100kMatches(benchmark::State& state) {
    static const std::string text = [] {
        std::uint32_t seed = 5;
        std::string out;
        // Each round adds one number between words without digits, so the pattern has exactly one
        // match per round. The whole text is a single line.
        for (int i = 0; i < 100'000; ++i) out += word(seed) + " " + std::to_string(i) + " ";
        return out;
    }();
    const PipelineStep step(UUID(), T::regexExtract, std::string("\\b\\d+\\b"));
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto output = TransformRunner::apply(step, text, benchNow);
        // Matches are separated by newlines with none after the last, so "0\n1\n2" has two
        // newlines and counts as three. A failed run counts as 0.
        lines = output ? static_cast<std::size_t>(std::count(output->begin(), output->end(), '\n')) + 1 : 0;
    }
    // The cap keeps 10,000 of the 100,000 matches.
    state.counters["kept_matches"] = static_cast<double>(lines);
}
BENCHMARK(BM_RegexExtract100kMatches)->Unit(benchmark::kMillisecond);

void BM_CatastrophicPatternFails(benchmark::State& state) {
    // The pattern can split 64 letters into groups in 2^63 ways, and the final "!" keeps $ from
    // matching after the run, so a backtracking engine would try them all before giving up.
    const std::string input = std::string(64, 'a') + "!";
    const PipelineStep step(UUID(), T::regexExtract, std::string("(a+)+$"));
    bool timedOut = false;
    for (auto _ : state) {
        const auto output = TransformRunner::apply(step, input, benchNow);
        // The exact message is compared, so rewording it in the regex code changes the label to
        // "did not time out" even if the limit still works.
        timedOut = !output && output.error().message == "Pattern timed out (catastrophic backtracking?)";
    }
    state.SetLabel(timedOut ? "timed out" : "did not time out");
}
// The iteration count is fixed at three because each iteration is expected to last until the
// pattern's time limit.
BENCHMARK(BM_CatastrophicPatternFails)->Unit(benchmark::kMillisecond)->Iterations(3);

// Five steps over 2,000,000 bytes, through the runner and as five direct
// calls: the difference is what the runner itself costs.
const std::vector<PipelineStep>& fiveSteps() {
    // The three recipe benchmarks share this list. They have to run the same steps on the same
    // text, or the difference between them no longer shows the cost of the runner.
    static const std::vector<PipelineStep> steps = {
        PipelineStep(UUID(), T::trimLines), PipelineStep(UUID(), T::upper), PipelineStep(UUID(), T::reverseLines),
        PipelineStep(UUID(), T::lower), PipelineStep(UUID(), T::sortLines)};
    return steps;
}

// overhead_percent is the run's wall time beyond the time its steps report,
// as a share of the whole: the runner's own work (size checks, clocks,
// outcomes, the final copy).
void BM_FiveStepRecipe_Runner(benchmark::State& state) {
    const std::string& text = sharedText();
    double total = 0;
    double steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const PipelineRun run = PipelineRunner::run(fiveSteps(), text, benchNow, ToolLimits::liveInputBytes);
        // Taken in milliseconds, as the step outcomes are, so that the two sums can be subtracted
        // below.
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (const StepOutcome& outcome : run.steps) steps += outcome.milliseconds;
        benchmark::DoNotOptimize(run);
        if (!run.isComplete()) state.SkipWithError("the recipe did not complete");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // With 200 ms in total and 190 ms reported by the steps, the overhead is 5 percent. The check
    // avoids a division by zero when nothing was timed.
    state.counters["overhead_percent"] = total > 0 ? (total - steps) / total * 100 : 0;
}
BENCHMARK(BM_FiveStepRecipe_Runner)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FiveStepRecipe_DirectCalls(benchmark::State& state) {
    const std::string& text = sharedText();
    for (auto _ : state) {
        std::string current = text;
        for (const PipelineStep& step : fiveSteps()) {
            auto output = TransformRunner::apply(step, current, benchNow);
            // Each result replaces the one before, so only the current text is held and no step's
            // output is kept, unlike in the variant below.
            current = std::move(*output);
        }
        benchmark::DoNotOptimize(current);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FiveStepRecipe_DirectCalls)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same direct calls keeping every step's output, as a run does.
void BM_FiveStepRecipe_DirectCallsKeepingOutputs(benchmark::State& state) {
    const std::string& text = sharedText();
    for (auto _ : state) {
        std::vector<std::string> outputs;
        // Room for all outputs is taken at once, so the vector doesn't regrow while it is being
        // timed.
        outputs.reserve(fiveSteps().size());
        std::string_view current = text;
        for (const PipelineStep& step : fiveSteps()) {
            outputs.push_back(std::move(*TransformRunner::apply(step, current, benchNow)));
            // The view points into the vector's last string. It stays valid while the next step
            // reads it, because the next output is stored only after that step has returned.
            current = outputs.back();
        }
        benchmark::DoNotOptimize(outputs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FiveStepRecipe_DirectCallsKeepingOutputs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
