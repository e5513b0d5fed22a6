#pragma once
// The image pack's screen factory: the router asks it, sixth among the pack
// factories, for the screen of the selected tool. It answers for the image
// tools whose screens exist and declines every other tool, so the router
// asks on (and shows the placeholder when nobody answers).
//
// Each tool's state object sits in the window's PackStates under
// "<raw value>.<state class>" and lives as long as the registry, so leaving a
// tool and coming back keeps its images, options and results; each window
// has its own. The file-open flow reaches the same entries through
// imagePackBatch(), so whichever side comes first creates the state and the
// other finds it.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class ImageBatchState;

// The tool's screen over the registry, owned by the caller; null for a tool
// that is not an image tool with a screen, and then no entry is touched.
// GUI thread only.
QWidget* imagePackView(Tool tool, PackStates& states, QWidget* parent = nullptr);

// The batch of one of the six batch tools (converter, resizer, compressor,
// EXIF viewer, palette, icon generator): the tool's state object found or
// created under the factory's key, and its batch. Null for any other tool
// and for a tool whose state does not exist yet, touching no entry.
ImageBatchState* imagePackBatch(Tool tool, PackStates& states);

// The six tools whose screens hold a batch and whose list header answers
// Ctrl+O.
bool isImageBatchTool(Tool tool);

}  // namespace tinkerdesk
