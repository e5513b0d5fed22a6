// The CSS design generators on their largest inputs: the px-to-rem rewrite
// of an 8 MB stylesheet, each builder reading a 200 KB paste and writing its
// model back (the builder screens do both per keystroke, on the main
// thread), and the eleven-step shades scale.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"
#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"
#include "TinkerdeskKit/CSS/ColorShadesPalette.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"

namespace {

using namespace tinkerdesk;

// Repeats `unit` until adding it once more would pass `limit` bytes.
std::string filled(std::string_view head, std::string_view unit, std::string_view tail, std::size_t limit) {
    // The loop counts the tail before adding a unit, so the result stays within limit as long as
    // head and tail alone fit. With an empty head, a 10-byte unit, a 5-byte tail and a limit of
    // 30, units go in at lengths 0 and 10; at 20 the total would be 35, so the result is 25 bytes.
    std::string text(head);
    while (text.size() + unit.size() + tail.size() <= limit) text += unit;
    return text + std::string(tail);
}

// Reads and writes once per iteration; a failed read stops the benchmark
// with its message rather than timing the failure.
template <class Read, class Write>
void readAndWrite(benchmark::State& state, Read read, Write write) {
    for (auto _ : state) {
        // The model is read afresh in each pass, so its construction and destruction are timed
        // along with the write.
        const auto model = read();
        if (!model) {
            state.SkipWithError(model.error().message.c_str());
            // SkipWithError does not leave the loop by itself, and without the break the code
            // below would dereference a result that holds no model.
            break;
        }
        benchmark::DoNotOptimize(write(*model));
    }
}

const std::string& stylesheet8MB() {
    // The unit puts px not only in plain declarations but also inside a string, a media query, a
    // url and a comment, so the rewrite meets each of these contexts throughout the text. The
    // limit is 8,000,000 decimal bytes, and the text ends less than one unit short of it.
    static const std::string text = filled(
        "", ".card-12 { padding: 24px 32px; margin: -16px 0 1px; border: 1px solid #E5E7EB; content: '8px'; }\n"
            "@media (min-width: 768px) { .a { width: 320px; background: url(icon-16px.png) } } /* 12px */\n",
        "", 8'000'000);
    return text;
}

// Unrelated rules around the builder's own declarations, as a paste of a
// whole stylesheet looks.
const std::string filler = ".x-1 { color: #333; margin: 0 auto; font: 14px/1.5 system-ui; }\n";

void BM_PxToRem8MB(benchmark::State& state) {
    const std::string& text = stylesheet8MB();
    // The write step returns only the length of the finished output, so nearly all the time
    // measured is the rewrite itself.
    readAndWrite(
        state, [&] { return CSSUnitsConverter::pxToRem(text, 16); },
        [](const CSSUnitBatchResult& result) { return result.output.size(); });
    // The rate is based on the input's length, not on that of the rewritten text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_BoxShadowParseWrite200KB(benchmark::State& state) {
    // One declaration holds the whole list: the head gives the first shadow, each unit starts with
    // its own comma, and the tail closes it. The value is therefore well formed however many units
    // fit. Taking the size from builderInputLimit keeps the input at the limit if that constant
    // changes.
    const std::string text = filled("box-shadow: 0 1px 3px rgba(0, 0, 0, 0.1)", ", inset 0 8px 24px -4px #3B82F6", ";",
                                    WebCSS::builderInputLimit);
    readAndWrite(
        state, [&] { return BoxShadowBuilder::parse(text); },
        [](const BoxShadow& shadow) { return BoxShadowBuilder::css(shadow); });
}

void BM_GradientParseWrite200KB(benchmark::State& state) {
    // The repeated stops all sit at 50%, between the first at 0% and the last at 100%, so the
    // positions never decrease however many are added.
    const std::string text = filled("background: linear-gradient(135deg, #F97316 0%", ", rgba(236, 72, 153, 0.5) 50%",
                                    ", #8B5CF6 100%);", WebCSS::builderInputLimit);
    readAndWrite(
        state, [&] { return CSSGradientBuilder::parse(text); },
        [](const CSSGradient& g) { return CSSGradientBuilder::css(g, true); });
}

void BM_EasingParseWrite200KB(benchmark::State& state) {
    // The one rule with a cubic-bezier comes after all the filler, so a reader working from the
    // front passes nearly the whole text before it. The second value, 1.56, is valid CSS: the x
    // coordinates must lie from 0 to 1, but y may go beyond.
    const std::string text = filled("", filler, ".a { transition: all 600ms cubic-bezier(0.34, 1.56, 0.64, 1); }",
                                    WebCSS::builderInputLimit);
    readAndWrite(
        state, [&] { return CubicBezierEasing::parse(text); },
        [](const CubicBezierCurve& c) { return CubicBezierEasing::css(c); });
}

void BM_GridParseWrite200KB(benchmark::State& state) {
    // The template has to agree with itself: three area strings for the three row tracks, three
    // names in each for the three columns, and each name covering a rectangle. Change these
    // together, or the areas no longer fit the grid.
    const std::string text = filled(
        "", filler,
        ".grid { display: grid; grid-template-columns: 200px 1fr 1fr; grid-template-rows: auto 1fr auto; gap: 16px;\n"
        "  grid-template-areas: \"header header header\" \"sidebar main main\" \"footer footer footer\"; }",
        WebCSS::builderInputLimit);
    readAndWrite(
        state, [&] { return CSSGridBuilder::parse(text); },
        [](const CSSGridLayout& g) { return CSSGridBuilder::css(g, ".grid"); });
}

void BM_FlexParseWrite200KB(benchmark::State& state) {
    // Here the repeated unit is no unrelated filler but another .container rule, so the same two
    // properties are declared for the same selector again and again. The item rules follow at the
    // very end.
    const std::string text = filled(".container { display: flex; flex-wrap: wrap; gap: 12px; }\n",
                                    ".container { justify-content: space-between; align-items: center; }\n",
                                    ".item-1 { flex: 0 1 160px; } .item-3 { flex: 0 1 auto; align-self: flex-end; }",
                                    WebCSS::builderInputLimit);
    readAndWrite(
        state, [&] { return FlexboxBuilder::parse(text, 4); },
        [](const FlexLayout& l) { return FlexboxBuilder::css(l, ".container", ".item-"); });
}

void BM_ShadesScale(benchmark::State& state) {
    // The color is #3B82F6, or 59, 130, 246 in decimal, built once outside the timed loop.
    const RGBAColor base = RGBAColor::fromBytes(0x3B, 0x82, 0xF6);
    for (auto _ : state) benchmark::DoNotOptimize(ColorShadesPalette::scale(base, 500));
}

}  // namespace

BENCHMARK(BM_PxToRem8MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxShadowParseWrite200KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientParseWrite200KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EasingParseWrite200KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridParseWrite200KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlexParseWrite200KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadesScale)->Unit(benchmark::kMicrosecond);
