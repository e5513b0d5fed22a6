// The readers of the CSS design generators over arbitrary text: nothing
// crashes or hangs, every failure is one sentence, and a builder's written
// text, read back and written again, comes out the same (after the first
// writing has rounded the numbers to what the text can hold).
//
// Input: one byte choosing the reader, then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A reader's value, or nothing once its failure is checked to carry a
// message. An exception leaving a reader is a fault: nothing here catches it.
template <class T>
std::optional<T> valueOf(Expected<T, WebPackError> result) {
    // The value is moved out of the result, so nothing may read the result after this line.
    if (result) return *std::move(result);
    check(!result.error().message.empty());
    return std::nullopt;
}

// The remainder picks the reader: byte 17 gives 8, which lands in the default case. A new case
// needs a larger modulus, and changing the modulus also changes which reader saved inputs reach.
void read(std::uint8_t choice, std::string_view text) {
    switch (choice % 9) {
    case 0:
        for (const auto& rule : WebCSS::rules(text))
            for (const auto& d : rule.declarations) check(!d.property.empty() && d.property.find(' ') == std::string::npos);
        break;
    case 1: {
        const auto shadow = valueOf(BoxShadowBuilder::parse(text));
        if (!shadow) break;
        (void)BoxShadowBuilder::swiftUI(*shadow);
        (void)BoxShadowBuilder::tailwind(*shadow);
        // The first writing may round numbers, so the shadow read from the text is not compared
        // with this one. The stable pair is the writing of this value and the writing of what that
        // text reads back as. A failed re-read ends the case once its message has been checked.
        const auto once = valueOf(BoxShadowBuilder::parse(BoxShadowBuilder::css(*shadow)));
        if (!once) break;
        const auto twice = valueOf(BoxShadowBuilder::parse(BoxShadowBuilder::css(*once)));
        if (twice) check(BoxShadowBuilder::css(*twice) == BoxShadowBuilder::css(*once));
        break;
    }
    case 2: {
        const auto gradient = valueOf(CSSGradientBuilder::parse(text));
        if (!gradient) break;
        // Every gradient the reader accepts must have two stops or more, so a single colour has to
        // be refused with a message or expanded.
        check(gradient->stops.size() >= 2);
        (void)CSSGradientBuilder::renderStops(*gradient);
        const auto once = valueOf(CSSGradientBuilder::parse(CSSGradientBuilder::value(*gradient)));
        if (!once) break;
        const std::string value = CSSGradientBuilder::value(*once);
        const auto twice = valueOf(CSSGradientBuilder::parse(value));
        if (twice) check(CSSGradientBuilder::value(*twice) == value);
        break;
    }
    case 3: {
        const auto curve = valueOf(CubicBezierEasing::parse(text));
        if (!curve) break;
        (void)curve->valueAt(0.5);
        const auto once = valueOf(CubicBezierEasing::parse(CubicBezierEasing::css(*curve)));
        if (!once) break;
        const std::string css = CubicBezierEasing::css(*once);
        const auto twice = valueOf(CubicBezierEasing::parse(css));
        if (twice) check(CubicBezierEasing::css(*twice) == css);
        break;
    }
    case 4: {
        const auto layout = valueOf(CSSGridBuilder::parse(text));
        if (!layout) break;
        (void)CSSGridBuilder::sizes(layout->columns, 800, 8, 40);
        // The writer needs a selector, and the same one is used for each writing, since a
        // different name would make the texts differ by itself.
        const auto once = valueOf(CSSGridBuilder::parse(CSSGridBuilder::css(*layout, ".grid")));
        if (!once) break;
        const std::string css = CSSGridBuilder::css(*once, ".grid");
        const auto twice = valueOf(CSSGridBuilder::parse(css));
        if (twice) check(CSSGridBuilder::css(*twice, ".grid") == css);
        break;
    }
    case 5: {
        const auto layout = valueOf(FlexboxBuilder::parse(text, 4));
        if (!layout) break;
        // The item count also sets the length of the size list built below, one 40 by 30 entry per
        // item, so the upper bound keeps that list small.
        check(!layout->items.empty() && layout->items.size() <= static_cast<std::size_t>(FlexLayout::maxItems));
        (void)FlexboxBuilder::layout(*layout, 300, 200,
                                     std::vector<FlexboxBuilder::Size>(layout->items.size(), {40, 30}));
        // Holds the selectors in one place so that both compared writings use the same names.
        const auto write = [](const FlexLayout& l) { return FlexboxBuilder::css(l, ".container", ".item-"); };
        const auto once = valueOf(FlexboxBuilder::parse(write(*layout), 4));
        if (!once) break;
        const std::string css = write(*once);
        const auto twice = valueOf(FlexboxBuilder::parse(css, 4));
        if (twice) check(write(*twice) == css);
        break;
    }
    case 6: {
        const bool single = CSSUnitsConverter::isSingleLength(text);
        const auto length = valueOf(CSSUnitsConverter::parseLength(text));
        // The implication runs one way: text recognised as a single length must parse, but text
        // that parses need not have been recognised.
        if (single) check(length.has_value());
        break;
    }
    case 7: {
        const auto base = valueOf(ColorShadesPalette::parseBase(text));
        if (!base) break;
        // An accepted base colour must be fully opaque. The comparison is exact, so a value merely
        // close to 1 fails.
        check(base->alpha == 1);
        for (const auto& s : ColorShadesPalette::scale(*base, 500)) check(s.color.red >= 0 && s.color.red <= 1);
        break;
    }
    default: {
        const auto result = valueOf(CSSUnitsConverter::pxToRem(text, 16));
        if (!result) break;
        // Both counts must stay at zero or above, even for text that holds no lengths at all.
        check(result->converted >= 0 && result->kept >= 0);
        // Covers the four ways of casing the two letters. Without any of them there is nothing to
        // convert, so text such as "margin: 2em" must come back byte for byte.
        if (text.find("px") == std::string_view::npos && text.find("pX") == std::string_view::npos &&
            text.find("Px") == std::string_view::npos && text.find("PX") == std::string_view::npos)
            check(result->output == text);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The lower bound protects the read of the choice byte and keeps size - 1 from wrapping round
    // to a huge length.
    if (size < 1 || size > 65536) return 0;
    // The view carries its own length because the input need not end in NUL. A one-byte input
    // gives the chosen reader empty text.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    read(data[0], text);
    return 0;
}
