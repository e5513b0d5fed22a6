#include "Tinkerdesk/ImagePack/ImagePackScreens.h"

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderView.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterView.h"

namespace tinkerdesk {

bool isImageBatchTool(Tool tool) {
    switch (tool) {
    case Tool::imageConvert:
    case Tool::imageResize:
    case Tool::imageCompress:
    case Tool::exif:
    case Tool::imagePalette:
    case Tool::appIcon: return true;
    default: return false;
    }
}

QWidget* imagePackView(Tool tool, PackStates& states, QWidget* parent) {
    // An image tool without its screen yet answers nothing and keeps its
    // placeholder; nothing is added to the registry for it. Each screen adds
    // its case: find or create the state with states.custom<State>(tool) and
    // build the screen on it.
    (void)states;
    (void)parent;
    switch (tool) {
    case Tool::imagePalette: {
        ImagePaletteState& state = states.custom<ImagePaletteState>(tool);
        return new ImagePaletteView(state, state.batch(), parent);
    }
    case Tool::svgRaster:
        return new ImageSVGRasterView(states.state(tool), states.custom<ImageSVGRasterOptions>(tool), parent);
    case Tool::placeholderImage: return new ImagePlaceholderView(states.custom<ImagePlaceholderState>(tool), parent);
    default: return nullptr;
    }
}

ImageBatchState* imagePackBatch(Tool tool, PackStates& states) {
    // The same entries as imagePackView, one case per batch tool:
    // case Tool::imageConvert: return &states.custom<ImageConvertState>(tool).batch();
    (void)states;
    switch (tool) {
    case Tool::imagePalette: return &states.custom<ImagePaletteState>(tool).batch();
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
