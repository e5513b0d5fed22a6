#pragma once
// The layer operations of the box shadow screen and the rules of its field
// bindings, as plain functions over the shadow and the selection, so the
// guards can be checked without widgets.

#include <optional>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

namespace tinkerdesk::WebShadowEdits {

// The controls never make more layers than this; text and presets may.
inline constexpr std::size_t layerLimit = 8;
// What Add Layer appends: 0 4px 12px rgba(0, 0, 0, 0.15).
BoxShadowLayer newLayer();

// Whether Add Layer and the Duplicate commands are enabled.
bool canAdd(const BoxShadow& shadow);
bool isSelected(const BoxShadow& shadow, int selected);

// Each operation changes the shadow and gives the new selection, or gives
// none and leaves the shadow as it was when its guard refuses.
std::optional<int> addLayer(BoxShadow& shadow);
std::optional<int> duplicateLayer(BoxShadow& shadow, int index);
std::optional<int> moveLayer(BoxShadow& shadow, int index, int by);
std::optional<int> deleteLayer(BoxShadow& shadow, int index, int selected);

// The selection after the number of layers changed to count.
int clampSelection(int selected, std::size_t count);

// The editor's bindings: what a field shows for the selected layer (the new
// layer's value when none is selected) and what a written value stores.
double storedBlur(double value);
int opacityPercent(const RGBAColor& color);
double alphaForPercent(double percent);

}  // namespace tinkerdesk::WebShadowEdits
