#pragma once
// The colour shades screen's words and derivations: the palette kinds, the
// reading of the typed base colour, the swatch list of a kind, the status
// line, the tile texts and the export pane's titles. Pure functions, so the
// screen only lays them out.

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSS/ColorShadesPalette.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

// The screen's settings, in the settings store.
namespace WebShadesSettings {
inline const QString set = QStringLiteral("colorShades.set");
inline const QString steps = QStringLiteral("colorShades.steps");
inline const QString harmony = QStringLiteral("colorShades.harmony");
inline const QString pin500 = QStringLiteral("colorShades.pin500");
inline const QString exportFormat = QStringLiteral("colorShades.export");
inline const QString name = QStringLiteral("colorShades.name");
inline constexpr int defaultSteps = 9;
inline const QString defaultName = QStringLiteral("brand");
}  // namespace WebShadesSettings

namespace WebShades {

// Which palette is derived; the raw value is both the stored text and the
// title on screen.
enum class ShadeSet { scale, tints, shades, tones, harmony };
inline constexpr std::array<EnumRow<ShadeSet>, 5> shadeSetTable{{
    {ShadeSet::scale, "50\u2013950"},
    {ShadeSet::tints, "Tints"},
    {ShadeSet::shades, "Shades"},
    {ShadeSet::tones, "Tones"},
    {ShadeSet::harmony, "Harmony"},
}};
constexpr std::string_view rawValue(ShadeSet v) noexcept { return enumRawValue(shadeSetTable, v); }

// The typed base colour: nothing typed, a colour, or the sentence saying why
// the text is not one.
struct ParsedBase {
    enum class Kind { none, colour, failure };
    Kind kind = Kind::none;
    RGBAColor colour;
    QString message;

    std::optional<RGBAColor> base() const {
        return kind == Kind::colour ? std::optional<RGBAColor>(colour) : std::nullopt;
    }
};

// Longer trimmed texts are first read from a prefix of this many UTF-16
// units: a pasted text of megabytes is "not a single colour" without
// counting all of its characters.
inline constexpr qsizetype prefixUnits = 4096;

ParsedBase parseBase(const QString& input);

struct PaletteOptions {
    ShadeSet set = ShadeSet::scale;
    int steps = WebShadesSettings::defaultSteps;
    ColorShadesHarmony harmony = ColorShadesHarmony::complementary;
    bool pin500 = false;
};

// Empty without a base colour.
std::vector<ColorShadesSwatch> swatches(const std::optional<RGBAColor>& base, const PaletteOptions& options);

StatusLineValues status(const ParsedBase& parsed, std::size_t swatchCount, const PaletteOptions& options);
QString idleHint();

// Upper-case hex, with alpha digits only when not opaque.
QString hexText(const RGBAColor& colour);
// Whether the swatch's hex text equals the base colour's.
bool isBase(const ColorShadesSwatch& swatch, const std::optional<RGBAColor>& base);
// Dark text above this relative luminance, white at or below it.
inline constexpr double darkTextAbove = 0.4;
bool tileTextIsDark(double luminance);
QString tileHelp(const QString& hex);
QString tileAccessibleName(const QString& name, const QString& hex, bool isBase);
QString copiedText();

QString inputPlaceholder();
QString wellTitle();
inline const RGBAColor fallbackWellColour{59 / 255.0, 130 / 255.0, 246 / 255.0, 1};
// What the well writes for a picked colour: upper-case hex without alpha.
QString pickedText(const RGBAColor& picked);

QString swatchesTitle();
std::optional<QString> swatchesDetail(std::size_t count);
QString emptyTitle(bool failure);
inline const std::array<QString, 3> samples{QStringLiteral("#3B82F6"), QStringLiteral("oklch(70% 0.15 150)"),
                                            QStringLiteral("tomato")};

QString exportTitle(ColorShadesExport format);
QString exportAccessibleName(ColorShadesExport format);
SyntaxLanguage exportLanguage(ColorShadesExport format);
// Empty for an empty palette.
QString exportText(const std::vector<ColorShadesSwatch>& swatches, const QString& name, ColorShadesExport format);

}  // namespace WebShades

}  // namespace tinkerdesk
