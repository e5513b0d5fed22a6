#include "Tinkerdesk/ImagePack/ImagePackScreens.h"

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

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
    default: return nullptr;
    }
}

ImageBatchState* imagePackBatch(Tool tool, PackStates& states) {
    // The same entries as imagePackView, one case per batch tool:
    // case Tool::imageConvert: return &states.custom<ImageConvertState>(tool).batch();
    (void)states;
    switch (tool) {
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
