#pragma once
// The CSV pack's screen factory: the router asks it, fourth among the pack
// factories, for the screen of the selected tool. It answers for the CSV
// tools whose screens exist and declines every other tool, so the router
// asks on (and shows the placeholder when nobody answers).
//
// Each tool's state object, with its own document, sits in the model's
// PackStates under "<raw value>.<state class>" and lives as long as the
// model, so leaving a tool and coming back keeps its options, reading
// choices and last result. Documents are never shared between tools.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// The tool's screen over the registry, owned by the caller; null for a tool
// that is not a CSV pack tool with a screen. GUI thread only.
QWidget* csvPackView(Tool tool, PackStates& states, QWidget* parent = nullptr);

// Whether the factory has a screen for the tool.
bool isCSVPackScreenTool(Tool tool);

}  // namespace tinkerdesk
