// The readers of the CSS design generators over arbitrary text: nothing
// crashes or hangs, every failure is one sentence, and a builder's written
// text, read back and written again, comes out the same (after the first
// writing has rounded the numbers to what the text can hold).
//
// Input: one byte choosing the reader, then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"
#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"
#include "TinkerdeskKit/CSS/ColorShadesPalette.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void read(std::uint8_t choice, std::string_view text) {
    switch (choice % 9) {
    case 0:
        for (const auto& rule : WebCSS::rules(text))
            for (const auto& d : rule.declarations) check(!d.property.empty() && d.property.find(' ') == std::string::npos);
        break;
    case 1: {
        const BoxShadow shadow = BoxShadowBuilder::parse(text);
        const BoxShadow once = BoxShadowBuilder::parse(BoxShadowBuilder::css(shadow));
        check(BoxShadowBuilder::css(BoxShadowBuilder::parse(BoxShadowBuilder::css(once))) == BoxShadowBuilder::css(once));
        (void)BoxShadowBuilder::swiftUI(shadow);
        (void)BoxShadowBuilder::tailwind(shadow);
        break;
    }
    case 2: {
        const CSSGradient gradient = CSSGradientBuilder::parse(text);
        check(gradient.stops.size() >= 2);
        const CSSGradient once = CSSGradientBuilder::parse(CSSGradientBuilder::value(gradient));
        const std::string value = CSSGradientBuilder::value(once);
        check(CSSGradientBuilder::value(CSSGradientBuilder::parse(value)) == value);
        (void)CSSGradientBuilder::renderStops(gradient);
        break;
    }
    case 3: {
        const CubicBezierCurve curve = CubicBezierEasing::parse(text);
        (void)curve.valueAt(0.5);
        const std::string css = CubicBezierEasing::css(CubicBezierEasing::parse(CubicBezierEasing::css(curve)));
        check(CubicBezierEasing::css(CubicBezierEasing::parse(css)) == css);
        break;
    }
    case 4: {
        const CSSGridLayout layout = CSSGridBuilder::parse(text);
        const std::string css = CSSGridBuilder::css(CSSGridBuilder::parse(CSSGridBuilder::css(layout, ".grid")), ".grid");
        check(CSSGridBuilder::css(CSSGridBuilder::parse(css), ".grid") == css);
        (void)CSSGridBuilder::sizes(layout.columns, 800, 8, 40);
        break;
    }
    case 5: {
        const FlexLayout layout = FlexboxBuilder::parse(text, 4);
        check(!layout.items.empty() && layout.items.size() <= static_cast<std::size_t>(FlexLayout::maxItems));
        const auto write = [](const FlexLayout& l) { return FlexboxBuilder::css(l, ".container", ".item-"); };
        const std::string css = write(FlexboxBuilder::parse(write(layout), 4));
        check(write(FlexboxBuilder::parse(css, 4)) == css);
        (void)FlexboxBuilder::layout(layout, 300, 200, std::vector<FlexboxBuilder::Size>(layout.items.size(), {40, 30}));
        break;
    }
    case 6:
        (void)CSSUnitsConverter::parseLength(text);
        (void)CSSUnitsConverter::isSingleLength(text);
        break;
    case 7: {
        const RGBAColor base = ColorShadesPalette::parseBase(text);
        check(base.alpha == 1);
        for (const auto& s : ColorShadesPalette::scale(base, 500)) check(s.color.red >= 0 && s.color.red <= 1);
        break;
    }
    default: {
        const CSSUnitBatchResult result = CSSUnitsConverter::pxToRem(text, 16);
        check(result.converted >= 0 && result.kept >= 0);
        if (text.find("px") == std::string_view::npos && text.find("pX") == std::string_view::npos &&
            text.find("Px") == std::string_view::npos && text.find("PX") == std::string_view::npos)
            check(result.output == text);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        read(data[0], text);
    } catch (const WebPackError& e) {
        check(!e.message.empty());
    }
    return 0;
}
