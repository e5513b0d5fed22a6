#include "TinkerdeskKit/Files/EditorZoom.h"

#include <algorithm>
#include <cmath>

namespace tinkerdesk::EditorZoom {

namespace {
constexpr double tolerance = 0.01;
}

double clamp(double size) noexcept {
    if (!std::isfinite(size)) return standard;
    return std::clamp(size, minimum, maximum);
}

// A NaN size compares false everywhere, so it ends at the far step.
double bigger(double size) noexcept {
    for (const double step : steps)
        if (step > size + tolerance) return step;
    return maximum;
}

double smaller(double size) noexcept {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (*step < size - tolerance) return *step;
    return minimum;
}

}  // namespace tinkerdesk::EditorZoom
