#pragma once
// The box shadow screen's words: the status line, the layer rows' labels and
// the tooltips of its controls.

#include <QString>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

namespace tinkerdesk::WebShadowText {

// "No shadow", "1 layer", "2 layers", …
QString summary(std::size_t layerCount);
QString hint();
// A layer's row: its CSS value, and "Layer N: " + value for assistive
// technologies (N counted from 1).
QString layerValue(const BoxShadowLayer& layer);
QString layerAccessibleName(int index, const BoxShadowLayer& layer);
// "Layer N" for the editor of the layer at index.
QString editorTitle(int index);
QString emptyCaption();
QString addLayerToolTip();
QString presetsToolTip();
QString insetToolTip();
QString previewAccessibleName();

}  // namespace tinkerdesk::WebShadowText
