#pragma once
// The data pack's screen factory: the router asks it second among the pack
// factories. It answers for the ten two-way converters with a
// DataPackConverterView over the tool's PackToolState and its DataPackModel,
// kept in the model's PackStates under "<raw value>.DataPackModel", so the
// direction and the options survive switching tools for the model's life;
// every other tool it declines.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// The tool's screen, owned by the caller; null for a tool outside the ten.
// GUI thread only.
QWidget* makeDataPackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);

// Whether the tool is one of the ten converters.
bool isDataPackTool(Tool tool);

}  // namespace tinkerdesk
