#pragma once
// Cubic-Bézier timing curves: evaluation, the CSS keyword curves, the texts
// offered for copying, the reader of pasted easing text and the presets.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"

namespace tinkerdesk {

// From (0, 0) through (x1, y1) and (x2, y2) to (1, 1).
struct CubicBezierCurve {
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    static const CubicBezierCurve ease;
    static const CubicBezierCurve linear;
    static const CubicBezierCurve easeIn;
    static const CubicBezierCurve easeOut;
    static const CubicBezierCurve easeInOut;

    // x clamped to 0…1, y to −1…2, each to 3 decimals.
    CubicBezierCurve normalized() const noexcept;
    // Progress at a time; not clamped, so overshooting curves leave 0…1.
    double valueAt(double time) const noexcept;
    bool overshoots() const noexcept { return y1 < 0 || y1 > 1 || y2 < 0 || y2 > 1; }
    friend bool operator==(const CubicBezierCurve&, const CubicBezierCurve&) = default;
};

inline const CubicBezierCurve CubicBezierCurve::ease{0.25, 0.1, 0.25, 1};
inline const CubicBezierCurve CubicBezierCurve::linear{0, 0, 1, 1};
inline const CubicBezierCurve CubicBezierCurve::easeIn{0.42, 0, 1, 1};
inline const CubicBezierCurve CubicBezierCurve::easeOut{0, 0, 0.58, 1};
inline const CubicBezierCurve CubicBezierCurve::easeInOut{0.42, 0, 0.58, 1};

namespace CubicBezierEasing {

struct Preset {
    std::string group;
    std::string name;
    CubicBezierCurve curve;
    std::string id() const { return group + "." + name; }
};

std::string css(const CubicBezierCurve& curve);
std::optional<std::string> keyword(const CubicBezierCurve& curve);
std::string transition(const CubicBezierCurve& curve, double duration);
std::string swiftUI(const CubicBezierCurve& curve, double duration);
std::string coreAnimation(const CubicBezierCurve& curve);
std::string tailwind(const CubicBezierCurve& curve);
// A pasted cubic-bezier(), keyword or four numbers; a failure holds the
// sentence for the user.
Expected<CubicBezierCurve, WebPackError> parse(std::string_view text);
const std::vector<Preset>& presets();

}  // namespace CubicBezierEasing

}  // namespace tinkerdesk
