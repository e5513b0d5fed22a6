// The colour reader over arbitrary text, and the writers over arbitrary
// field values: nothing crashes, parsed colours are in range, every written
// format the reader understands reads back, and hex text reads back exactly.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "TinkerdeskKit/Color/ColorTool.h"

using namespace tinkerdesk;

namespace {

// Calls abort rather than assert, so a broken rule still stops the fuzzer in a build that defines
// NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

// NaN fails both comparisons, so it counts as out of range, as the infinities do.
bool inRange(double x) { return x >= 0 && x <= 1; }

// Takes parsed colours and raw field values alike, so the format and code writers must give some
// text even for NaN, infinite or out-of-range fields.
void writeEverything(const RGBAColor& color) {
    for (const auto& row : colorFormatTable) check(!ColorTool::format(color, row.value, false).empty());
    for (const auto& row : colorCodePresetTable) check(!ColorTool::code(color, row.value).empty());
    (void)ColorTool::cssName(color);
    (void)ColorTool::nearestTailwind(color);
    (void)ColorTool::bestTextContrast(color);
    for (const auto& row : colorVisionDeficiencyTable) (void)ColorTool::simulate(color, row.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto parsed = ColorTool::parse(text);
    // This holds one way only: text the literal test accepts must parse, but text that parses may
    // still be turned down by that test.
    if (ColorTool::looksLikeColorLiteral(text)) check(parsed.has_value());
    if (parsed) {
        const RGBAColor& c = *parsed;
        check(inRange(c.red) && inRange(c.green) && inRange(c.blue) && inRange(c.alpha));
        writeEverything(c);
        for (const ColorFormat format : {ColorFormat::hex, ColorFormat::rgb, ColorFormat::hsl, ColorFormat::hsb}) {
            const std::string written = ColorTool::format(c, format, true);
            const auto again = ColorTool::parse(written);
            check(again.has_value());
            // Hex is compared as text, not field by field, because the first writing may already
            // have rounded the fields. The other formats need only be readable again.
            if (format == ColorFormat::hex) check(ColorTool::format(*again, format, true) == written);
        }
        for (const ColorCodePreset preset : {ColorCodePreset::cssOKLCH, ColorCodePreset::cssDisplayP3})
            check(ColorTool::parse(ColorTool::code(c, preset)).has_value());
    } else {
        check(description(parsed.error()) == "Not a recognised colour.");
    }

    // Any 32 bytes as four doubles: the fields callers may set directly.
    if (size >= 32) {
        RGBAColor raw;
        // Copying bytes avoids reading doubles through a pointer that may not be aligned for them.
        // Red takes bytes 0 to 7 and alpha bytes 24 to 31.
        std::memcpy(&raw.red, data, 8);
        std::memcpy(&raw.green, data + 8, 8);
        std::memcpy(&raw.blue, data + 16, 8);
        std::memcpy(&raw.alpha, data + 24, 8);
        writeEverything(raw);
        // The same raw numbers now serve as conversion arguments, so even NaN has to come out
        // between 0 and 1.
        const RGBAColor fromHSL = RGBAColor::fromHSL(raw.red, raw.green, raw.blue, raw.alpha);
        check(inRange(fromHSL.red) && inRange(fromHSL.green) && inRange(fromHSL.blue) && inRange(fromHSL.alpha));
        const RGBAColor fromOKLCH = ColorSpaces::oklch(raw.red, raw.green, raw.blue, raw.alpha);
        check(inRange(fromOKLCH.red) && inRange(fromOKLCH.green) && inRange(fromOKLCH.blue));
    }
    return 0;
}
