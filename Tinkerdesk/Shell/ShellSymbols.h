#pragma once
// The icon a tool shows in the shell. The kit's symbol table does not map
// every symbol the catalogue names yet; until it does, a tool whose symbol
// is unmapped shows its category's symbol, and a category whose symbol is
// unmapped one mapped glyph chosen for it here, so no row goes blank.

#include <QString>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::ShellSymbols {

QString forTool(Tool tool);
QString forCategory(ToolCategory category);

}  // namespace tinkerdesk::ShellSymbols
