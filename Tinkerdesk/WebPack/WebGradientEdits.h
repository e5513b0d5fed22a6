#pragma once
// The gradient builder's edits of a gradient's stops, as pure operations:
// adding a stop with the colour already shown at its place, removing one
// (never below two), reversing and spreading them, moving and nudging one,
// and keeping the selected index inside the stops. The stop bar, the plus
// button, the Options menu and the stop editor all go through these.

#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

namespace tinkerdesk::WebGradientEdits {

// The colour at p percent over the sorted stops, as the bar draws them
// (locations position / 100 held within 0…1); kind, angle, centre and
// repetition play no part.
RGBAColor sampleColor(const CSSGradient& gradient, double percent);
// p below 0 (or not a number) is 0, otherwise min(p, 100) rounded half away
// from zero.
double wholePercent(double percent);
// Appends a stop of the sampled colour at wholePercent(p) at the end of the
// stored stops (not re-sorted); the new selection, its index.
int addStop(CSSGradient& gradient, double percent);
// Removes the stop at selected when the gradient has three or more and the
// index is inside; the new selection (max(selected − 1, 0)), or selected
// itself when nothing was removed.
int removeStop(CSSGradient& gradient, int selected);
// Sorted stops walked from the last, each at 100 − position.
void reverseStops(CSSGradient& gradient);
// Sorted stops at i / (max(n, 2) − 1) × 100, rounded half away from zero.
void distributeStops(CSSGradient& gradient);
// A dragged handle's new position: rounded half away from zero, then held
// within 0…100 (not a number is 0). Nothing for an index outside the stops.
bool dragStop(CSSGradient& gradient, int index, double percent);
// The position typed or slid in the stop editor, held within 0…100 (not a
// number is 0), not rounded.
bool setStopPosition(CSSGradient& gradient, int index, double percent);
// The assistive increment (+1) or decrement (−1), held within 0…100.
bool nudgeStop(CSSGradient& gradient, int index, int direction);
bool setStopColor(CSSGradient& gradient, int index, const RGBAColor& color);
// min(selected, max(count − 1, 0)).
int clampSelection(int selected, int count);

}  // namespace tinkerdesk::WebGradientEdits
