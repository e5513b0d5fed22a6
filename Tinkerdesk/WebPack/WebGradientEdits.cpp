/*
 * Edits a gradient's stop list in place; callers keep track of the selection themselves. Indices
 * refer to the stored order, which need not be the order along the line. Adding and removing leave
 * that order alone, while reversing and spreading store a sorted list, so an index kept across
 * those two may then name another stop. The functions returning bool give false, with the gradient
 * untouched, for an index outside the stops.
 */
#include "Tinkerdesk/WebPack/WebGradientEdits.h"

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/WebPack/WebListSelection.h"

namespace tinkerdesk::WebGradientEdits {

namespace {
bool inside(const CSSGradient& gradient, int index) {
    return index >= 0 && std::size_t(index) < gradient.stops.size();
}
// NaN is caught first because std::clamp would hand it back: both its comparisons are false.
double held(double percent) { return std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0); }
}  // namespace

RGBAColor sampleColor(const CSSGradient& gradient, double percent) {
    CSSGradient plain = gradient;
    plain.repeating = false;
    return CSSGradientBuilder::colorAt(percent / 100, CSSGradientBuilder::renderStops(plain));
}

double wholePercent(double percent) {
    if (std::isnan(percent) || percent < 0) return 0;
    return std::round(std::min(percent, 100.0));
}

int addStop(CSSGradient& gradient, double percent) {
    const double p = wholePercent(percent);
    // Sampled before the stop is added, so the new stop cannot influence its own colour.
    const RGBAColor color = sampleColor(gradient, p);
    gradient.stops.push_back({color, p});
    return int(gradient.stops.size()) - 1;
}

int removeStop(CSSGradient& gradient, int selected) {
    if (gradient.stops.size() < 3 || !inside(gradient, selected)) return selected;
    gradient.stops.erase(gradient.stops.begin() + selected);
    return std::max(selected - 1, 0);
}

void reverseStops(CSSGradient& gradient) {
    const std::vector<CSSGradientStop> sorted = gradient.sortedStops();
    std::vector<CSSGradientStop> out;
    out.reserve(sorted.size());
    // Walking backwards keeps positions ascending: 0, 30, 100 becomes 0, 70, 100.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) out.push_back({it->color, 100 - it->position});
    gradient.stops = std::move(out);
}

void distributeStops(CSSGradient& gradient) {
    std::vector<CSSGradientStop> sorted = gradient.sortedStops();
    // The floor of 2 keeps the divisor at 1 for a single stop and stops the unsigned subtraction
    // wrapping for none. Four stops land on 0, 33, 67 and 100.
    const double d = double(std::max<std::size_t>(sorted.size(), 2) - 1);
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i].position = std::round(double(i) / d * 100);
    gradient.stops = std::move(sorted);
}

bool dragStop(CSSGradient& gradient, int index, double percent) {
    if (!inside(gradient, index)) return false;
    gradient.stops[std::size_t(index)].position = held(std::round(percent));
    return true;
}

bool setStopPosition(CSSGradient& gradient, int index, double percent) {
    if (!inside(gradient, index)) return false;
    gradient.stops[std::size_t(index)].position = held(percent);
    return true;
}

bool nudgeStop(CSSGradient& gradient, int index, int direction) {
    if (!inside(gradient, index)) return false;
    double& position = gradient.stops[std::size_t(index)].position;
    // A fraction survives the step: 33.4 goes to 34.4, and 99.5 to 100.
    position = held(position + (direction < 0 ? -1 : 1));
    return true;
}

bool setStopColor(CSSGradient& gradient, int index, const RGBAColor& color) {
    if (!inside(gradient, index)) return false;
    gradient.stops[std::size_t(index)].color = color;
    return true;
}

int clampSelection(int selected, int count) { return WebListSelection::clamp(selected, count); }

}  // namespace tinkerdesk::WebGradientEdits
