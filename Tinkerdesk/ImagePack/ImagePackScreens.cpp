/*
 * Maps a tool to the widget that shows it and to the image batch behind that widget, both drawn
 * from the window's PackStates. The two factories must name the same state class for the same
 * tool, since class and tool together pick the entry. svgRaster and placeholderImage have a screen
 * but no batch, so they appear in the screen switch alone.
 */
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"

#include "Tinkerdesk/ImagePack/ImageAppIconView.h"
#include "Tinkerdesk/ImagePack/ImageCompressState.h"
#include "Tinkerdesk/ImagePack/ImageCompressView.h"
#include "Tinkerdesk/ImagePack/ImageConvertState.h"
#include "Tinkerdesk/ImagePack/ImageConvertView.h"
#include "Tinkerdesk/ImagePack/ImageEXIFView.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderView.h"
#include "Tinkerdesk/ImagePack/ImageResizeState.h"
#include "Tinkerdesk/ImagePack/ImageResizeView.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterView.h"

namespace tinkerdesk {

// Must list exactly the tools for which imagePackBatch returns a batch. The default branch keeps
// the compiler quiet about a new enumerator, so both switches have to be extended by hand.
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
    // Any other tool answers nothing and leaves the registry untouched.
    switch (tool) {
    case Tool::imageConvert: {
        // Fetched once and passed together with its own batch, so the view can't be given a batch
        // from a different state.
        auto& state = states.custom<ImageConvertState>(tool);
        return new ImageConvertView(state, state.batch(), parent);
    }
    case Tool::imageResize: {
        auto& state = states.custom<ImageResizeState>(tool);
        return new ImageResizeView(state, state.batch(), parent);
    }
    case Tool::imageCompress: return new ImageCompressView(states.custom<ImageCompressState>(tool), parent);
    case Tool::exif: return new ImageEXIFView(states.custom<ImageEXIFState>(tool), parent);
    case Tool::appIcon: return new ImageAppIconView(states.custom<ImageAppIconState>(tool), parent);
    case Tool::imagePalette: {
        ImagePaletteState& state = states.custom<ImagePaletteState>(tool);
        return new ImagePaletteView(state, state.batch(), parent);
    }
    // The one screen built over two entries, the tool's general state and an options object;
    // imagePackBatch has no case for it.
    case Tool::svgRaster:
        return new ImageSVGRasterView(states.state(tool), states.custom<ImageSVGRasterOptions>(tool), parent);
    case Tool::placeholderImage: return new ImagePlaceholderView(states.custom<ImagePlaceholderState>(tool), parent);
    default: return nullptr;
    }
}

// The pointer is borrowed: the batch belongs to the state in the registry, so callers must not
// delete it or keep it longer than the registry.
ImageBatchState* imagePackBatch(Tool tool, PackStates& states) {
    // The same entries as imagePackView, so a file opened elsewhere lands
    // in the batch the tool's screen shows, whichever side came first.
    switch (tool) {
    case Tool::imageConvert: return &states.custom<ImageConvertState>(tool).batch();
    case Tool::imageResize: return &states.custom<ImageResizeState>(tool).batch();
    case Tool::imageCompress: return &states.custom<ImageCompressState>(tool).batch();
    case Tool::exif: return &states.custom<ImageEXIFState>(tool).batch();
    case Tool::appIcon: return &states.custom<ImageAppIconState>(tool).batch();
    case Tool::imagePalette: return &states.custom<ImagePaletteState>(tool).batch();
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
