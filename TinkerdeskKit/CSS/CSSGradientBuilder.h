#pragma once
// The gradient generator: linear, radial and conic gradients with their CSS,
// Tailwind and preview stops, the colour between stops, the ends of a linear
// gradient's line, the presets and the reader of pasted gradients.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CSSGradientKind { linear, radial, conic };
enum class CSSGradientShape { ellipse, circle };

inline constexpr std::array<EnumRow<CSSGradientKind>, 3> cssGradientKindTable{{
    {CSSGradientKind::linear, "linear"},
    {CSSGradientKind::radial, "radial"},
    {CSSGradientKind::conic, "conic"},
}};
inline constexpr std::array<EnumRow<CSSGradientShape>, 2> cssGradientShapeTable{{
    {CSSGradientShape::ellipse, "ellipse"},
    {CSSGradientShape::circle, "circle"},
}};
constexpr std::string_view rawValue(CSSGradientKind v) noexcept { return enumRawValue(cssGradientKindTable, v); }
constexpr std::string_view rawValue(CSSGradientShape v) noexcept { return enumRawValue(cssGradientShapeTable, v); }
constexpr std::optional<CSSGradientKind> cssGradientKindFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(cssGradientKindTable, t);
}
constexpr std::optional<CSSGradientShape> cssGradientShapeFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(cssGradientShapeTable, t);
}
// "Linear", "Radial", "Conic".
std::string title(CSSGradientKind kind);

struct CSSGradientStop {
    RGBAColor color;
    double position = 0;  // percent along the gradient; outside 0…100 kept
    friend bool operator==(const CSSGradientStop&, const CSSGradientStop&) = default;
};

struct CSSGradient {
    CSSGradientKind kind = CSSGradientKind::linear;
    double angle = 90;  // degrees, 0 up, clockwise
    CSSGradientShape shape = CSSGradientShape::ellipse;
    double centerX = 50;
    double centerY = 50;
    bool repeating = false;
    std::vector<CSSGradientStop> stops;  // in the order the user made them

    static const CSSGradient& defaultGradient();
    // Stable by position.
    std::vector<CSSGradientStop> sortedStops() const;
    friend bool operator==(const CSSGradient&, const CSSGradient&) = default;
};

namespace CSSGradientBuilder {

struct Preset {
    std::string name;
    CSSGradient gradient;
    const std::string& id() const noexcept { return name; }
};

struct UnitPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};
struct LinePoints {
    UnitPoint start;
    UnitPoint end;
};

std::string value(const CSSGradient& gradient);
std::string css(const CSSGradient& gradient, bool fallback);
std::string tailwind(const CSSGradient& gradient);
// Positions as fractions 0…1; a repeating gradient unrolled across the box.
std::vector<CSSGradientStop> renderStops(const CSSGradient& gradient);
RGBAColor colorAt(double t, const std::vector<CSSGradientStop>& stops);
LinePoints linearUnitPoints(double angle, double width, double height);
const std::vector<Preset>& presets();
// A pasted gradient, always with at least two stops; a failure holds the
// sentence for the user.
Expected<CSSGradient, WebPackError> parse(std::string_view text);

}  // namespace CSSGradientBuilder

}  // namespace tinkerdesk
