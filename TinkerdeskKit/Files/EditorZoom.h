#pragma once
// The editor font sizes (points) that the zoom commands step through. A size
// within 0.01 of a step behaves like that step.

#include <array>

namespace tinkerdesk::EditorZoom {

inline constexpr double minimum = 9;
inline constexpr double maximum = 24;
inline constexpr double standard = 12;
inline constexpr std::array<double, 11> steps{9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24};

// A size that is not finite becomes the standard size; then it is held
// within minimum…maximum.
double clamp(double size) noexcept;

// The next step up (24 when there is none).
double bigger(double size) noexcept;

// The next step down (9 when there is none).
double smaller(double size) noexcept;

}  // namespace tinkerdesk::EditorZoom
