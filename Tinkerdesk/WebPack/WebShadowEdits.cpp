/*
 * Edits a shadow's layer list in place and returns the index to select next, and converts between
 * field values and stored ones. isSelected doubles as the bounds check before a layer is
 * duplicated, moved or deleted.
 */
#include "Tinkerdesk/WebPack/WebShadowEdits.h"

#include <algorithm>
#include <cmath>

namespace tinkerdesk::WebShadowEdits {

BoxShadowLayer newLayer() {
    BoxShadowLayer layer;
    layer.y = 4;
    layer.blur = 12;
    layer.color = RGBAColor(0, 0, 0, 0.15);
    return layer;
}

bool canAdd(const BoxShadow& shadow) { return shadow.layers.size() < layerLimit; }

bool isSelected(const BoxShadow& shadow, int selected) {
    return selected >= 0 && std::size_t(selected) < shadow.layers.size();
}

std::optional<int> addLayer(BoxShadow& shadow) {
    shadow.layers.push_back(newLayer());
    return int(shadow.layers.size()) - 1;
}

// The copy goes right after its source and becomes the selection: duplicating 2 returns 3.
std::optional<int> duplicateLayer(BoxShadow& shadow, int index) {
    if (!isSelected(shadow, index) || !canAdd(shadow)) return std::nullopt;
    const BoxShadowLayer copy = shadow.layers[std::size_t(index)];
    shadow.layers.insert(shadow.layers.begin() + index + 1, copy);
    return index + 1;
}

std::optional<int> moveLayer(BoxShadow& shadow, int index, int by) {
    // Both ends must exist, so moving layer 0 by -1 is refused.
    if (!isSelected(shadow, index) || !isSelected(shadow, index + by)) return std::nullopt;
    std::swap(shadow.layers[std::size_t(index)], shadow.layers[std::size_t(index + by)]);
    return index + by;
}

std::optional<int> deleteLayer(BoxShadow& shadow, int index, int selected) {
    if (!isSelected(shadow, index)) return std::nullopt;
    shadow.layers.erase(shadow.layers.begin() + index);
    // With three layers and the last one selected, deleting it moves the selection from 2 to 1.
    return clampSelection(selected, shadow.layers.size());
}

int clampSelection(int selected, std::size_t count) {
    // An empty list gives 0, an index isSelected still rejects.
    const int last = count == 0 ? 0 : int(std::min<std::size_t>(count - 1, std::size_t(INT32_MAX)));
    return std::max(0, std::min(last, selected));
}

// Infinity passes through unchanged.
double storedBlur(double value) { return std::isnan(value) || value < 0 ? 0 : value; }

int opacityPercent(const RGBAColor& color) {
    // The fields are writable unclamped, so a stray alpha must not reach the
    // integer conversion.
    if (!std::isfinite(color.alpha)) return 0;
    // Rounds to whole percents: 0.15 shows as 15, and 1.7 as 100.
    return int(std::round(std::min(1.0, std::max(0.0, color.alpha)) * 100));
}

double alphaForPercent(double percent) {
    if (std::isnan(percent)) return 0;
    // 250 stores 1 and -5 stores 0.
    return std::min(1.0, std::max(0.0, percent / 100));
}

}  // namespace tinkerdesk::WebShadowEdits
