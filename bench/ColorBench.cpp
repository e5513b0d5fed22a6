// Colour reading and writing as the colour screen and the clipboard detector
// use them: parsing each notation, the six formats, the ten code lines, the
// nearest palette colour, and the literal test over a large clipboard text.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace {

using namespace tinkerdesk;

// The result is not checked, which lets the same loop time texts that parse and texts that do not.
// The view must outlive the loop; the callers below pass string literals, which always do.
void runParse(benchmark::State& state, std::string_view text) {
    for (auto _ : state) benchmark::DoNotOptimize(ColorTool::parse(text));
}

void BM_ParseHex(benchmark::State& s) { runParse(s, "#3a6b9c"); }
void BM_ParseRGB(benchmark::State& s) { runParse(s, "rgba(58, 107, 156, 0.5)"); }
void BM_ParseHSL(benchmark::State& s) { runParse(s, "hsl(210deg 46% 42%)"); }
void BM_ParseOKLCH(benchmark::State& s) { runParse(s, "oklch(49.93% 0.0987 250.43 / 0.5)"); }
void BM_ParseName(benchmark::State& s) { runParse(s, "Light Goldenrod Yellow"); }
// Times the refusal of a text that is no colour.
void BM_ParseUnrecognised(benchmark::State& s) { runParse(s, "not a colour at all"); }

// One iteration goes through the whole table, so the time is for all formats together: 600 ns over
// six rows is 100 ns each. A new row raises the figure without any format being slower.
void BM_FormatAll(benchmark::State& state) {
    const RGBAColor color(0.2, 0.4, 0.6, 0.5);
    for (auto _ : state)
        for (const auto& row : colorFormatTable) benchmark::DoNotOptimize(ColorTool::format(color, row.value, false));
}

void BM_CodeAll(benchmark::State& state) {
    const RGBAColor color(0.2, 0.4, 0.6, 0.5);
    for (auto _ : state)
        for (const auto& row : colorCodePresetTable) benchmark::DoNotOptimize(ColorTool::code(color, row.value));
}

// Full green and blue without red is a colour for which CSS has two names, aqua and cyan.
void BM_CSSName(benchmark::State& state) {
    const RGBAColor color(0, 1, 1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(ColorTool::cssName(color));
}

// The components stand for the bytes 51, 102 and 153, that is #336699.
void BM_NearestTailwind(benchmark::State& state) {
    const RGBAColor color(0.2, 0.4, 0.6, 1);
    for (auto _ : state) benchmark::DoNotOptimize(ColorTool::nearestTailwind(color));
}

void BM_SimulateAll(benchmark::State& state) {
    const RGBAColor color(0.2, 0.4, 0.6, 1);
    for (auto _ : state)
        for (const auto& row : colorVisionDeficiencyTable) benchmark::DoNotOptimize(ColorTool::simulate(color, row.value));
}

// The literal has blanks before it and a line break after it, as copied text often does.
void BM_LooksLikeLiteralShort(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ColorTool::looksLikeColorLiteral("  rgb(58, 107, 156)\n"));
}

// A multi-megabyte clipboard text must be turned down without being copied.
void BM_LooksLikeLiteralLargeText(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the number
    // of iterations.
    static const std::string text = [] {
        // Whole lines are added until the limit is reached. A line is 61 bytes with é as two UTF-8
        // bytes, so 65,574 lines give 4,000,014 bytes. The text opens with a valid hex colour, so
        // its first characters alone do not rule it out.
        std::string out;
        while (out.size() < 4'000'000) out += "#3a6b9c is the colour of the header, caf\u00E9 au lait the rest.\n";
        return out;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(ColorTool::looksLikeColorLiteral(text));
}

}  // namespace

BENCHMARK(BM_ParseHex);
BENCHMARK(BM_ParseRGB);
BENCHMARK(BM_ParseHSL);
BENCHMARK(BM_ParseOKLCH);
BENCHMARK(BM_ParseName);
BENCHMARK(BM_ParseUnrecognised);
BENCHMARK(BM_FormatAll);
BENCHMARK(BM_CodeAll);
BENCHMARK(BM_CSSName);
BENCHMARK(BM_NearestTailwind);
BENCHMARK(BM_SimulateAll);
BENCHMARK(BM_LooksLikeLiteralShort);
// Reported in the same default unit as the short text, so the two times compare directly.
BENCHMARK(BM_LooksLikeLiteralLargeText);
