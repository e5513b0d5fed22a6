// The web document code engines on large inputs: WebTool.minify of 2 MB of
// JavaScript and of CSS and the JavaScript beautifier on 2 MB (set against
// esbuild --minify-whitespace and js-beautify by bench/webdocs_compare.sh),
// the style-sheet beautifier on 8 MB, how long a running style-sheet
// beautify takes to stop once cancelled, and the language guess on long runs.
//
// With TINKERDESK_WEB_JS_FILE or TINKERDESK_WEB_CSS_FILE set, the JavaScript
// or CSS figures use that file instead of the generated text; with
// TINKERDESK_WEB_SAMPLE_DIR set, BM_WriteSamples writes the generated texts
// there (sample.js, sample.css).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;

namespace {

std::string fileOr(const char* variable, std::string fallback) {
    const char* path = std::getenv(variable);
    if (!path || !*path) return fallback;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string generateJS(std::size_t targetBytes) {
    std::string out = "'use strict';\n";
    for (int k = 0; out.size() < targetBytes - 400; ++k) {
        const std::string n = std::to_string(k);
        out += "function handler" + n + "(event, options) {\n  // Reads the options and the event.\n  const value = "
               "options.value || " + n + ";\n  if (event.type === 'click' && value > 10) {\n    return "
               "event.target.closest('.item-" + n + "');\n  } else {\n    let list = [1, 2, 3].map((x) => x * value "
               "/ 2);\n    return { id: `row-${value}`, list: list, re: /ab+c/gi.test(event.key) };\n  }\n}\n";
    }
    return out;
}

std::string generateCSS(std::size_t targetBytes) {
    std::string out = "@charset \"utf-8\";\n";
    for (int k = 0; out.size() < targetBytes - 400; ++k) {
        const std::string n = std::to_string(k);
        out += "/* Block " + n + " */\n.card-" + n + " > .title, .card-" + n + " ~ .note {\n  color: #333;\n  margin: 0 "
               "auto 4px;\n  width: calc(100% - 2 * 8px);\n  font-family: \"Segoe UI\", sans-serif;\n}\n@media "
               "(max-width: 600px) {\n  .card-" + n + " a:hover { text-decoration: underline; }\n}\n";
    }
    return out;
}

std::string generateSCSS(std::size_t targetBytes) {
    std::string out = "$base: 4px;\n$map: (small: 1, medium: 2, large: 3);\n";
    for (int k = 0; out.size() < targetBytes - 400; ++k) {
        const std::string n = std::to_string(k);
        out += ".block-" + n + "{padding:$base*2;&:hover{color:darken(#333,10%);}\n// note\n.child-" + n +
               "{margin:#{$base} 0;@include shadow(1px);}}\n";
    }
    return out;
}

const std::string& sampleJS() {
    static const std::string text = fileOr("TINKERDESK_WEB_JS_FILE", generateJS(1'990'000));
    return text;
}
const std::string& sampleCSS() {
    static const std::string text = fileOr("TINKERDESK_WEB_CSS_FILE", generateCSS(1'990'000));
    return text;
}
const std::string& sampleSCSS() {
    static const std::string text = generateSCSS(7'990'000);
    return text;
}

void BM_WriteSamples(benchmark::State& state) {
    const char* dir = std::getenv("TINKERDESK_WEB_SAMPLE_DIR");
    for (auto _ : state) {
        if (!dir) continue;
        std::ofstream(std::string(dir) + "/sample.js", std::ios::binary) << sampleJS();
        std::ofstream(std::string(dir) + "/sample.css", std::ios::binary) << sampleCSS();
    }
}
BENCHMARK(BM_WriteSamples)->Iterations(1);

void BM_MinifyJS(benchmark::State& state) {
    for (auto _ : state) {
        LocatedOutcome out = WebTool::minify(sampleJS(), WebLanguage::javascript);
        if (out.error) state.SkipWithError(out.error->description().c_str());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleJS().size()));
}
BENCHMARK(BM_MinifyJS)->Unit(benchmark::kMillisecond);

void BM_MinifyCSS(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WebTool::minify(sampleCSS(), WebLanguage::css));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleCSS().size()));
}
BENCHMARK(BM_MinifyCSS)->Unit(benchmark::kMillisecond);

void BM_BeautifyJS(benchmark::State& state) {
    for (auto _ : state) {
        LocatedOutcome out = WebTool::beautify(sampleJS(), WebLanguage::javascript, 2);
        if (out.error) state.SkipWithError(out.error->description().c_str());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleJS().size()));
}
BENCHMARK(BM_BeautifyJS)->Unit(benchmark::kMillisecond);

void BM_BeautifySCSS8MB(benchmark::State& state) {
    for (auto _ : state) {
        SCSSFormatResult out = SCSSFormatter::beautify(sampleSCSS());
        if (out.error) state.SkipWithError(out.error->description().c_str());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleSCSS().size()));
}
BENCHMARK(BM_BeautifySCSS8MB)->Unit(benchmark::kMillisecond);

// The language guess runs inside the detector on text nobody chose: the runs
// that would make a backtracking CSS pattern retry at every position.
std::string guessFixture(std::int64_t which) {
    switch (which) {
    case 0: return "a" + std::string(1'000'000, ' ') + "b";
    case 1: {
        std::string run;
        for (std::size_t k = 0; run.size() < 1'000'000; ++k) run += "a1b2c3d4e5"[k % 10];
        return run;
    }
    default: return "x" + std::string(200'000, '\n') + "y";
    }
}

void BM_GuessLanguageLongRuns(benchmark::State& state) {
    const std::string text = guessFixture(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(WebTool::guessLanguage(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// 0: a run of spaces, 1: letters and digits without a line break, 2: line feeds.
BENCHMARK(BM_GuessLanguageLongRuns)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Time from cancel() to the beautifier's return, cancelled at several points
// of its run; the figure is the mean over the iterations.
void BM_CancelSCSSBeautify(benchmark::State& state) {
    const std::string& text = sampleSCSS();
    int round = 0;
    double slowest = 0;
    for (auto _ : state) {
        CancellationToken token;
        std::atomic<bool> done{false};
        std::chrono::steady_clock::time_point stopped;
        std::thread worker([&] {
            benchmark::DoNotOptimize(SCSSFormatter::beautify(text, {}, &token));
            stopped = std::chrono::steady_clock::now();
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 60 * (round++ % 8)));
        const auto cancelled = std::chrono::steady_clock::now();
        token.cancel();
        worker.join();
        const double seconds =
            stopped > cancelled ? std::chrono::duration<double>(stopped - cancelled).count() : 0.0;
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_CancelSCSSBeautify)->UseManualTime()->Iterations(16)->Unit(benchmark::kMillisecond);

}  // namespace
