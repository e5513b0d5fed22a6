#pragma once
// The icon a tool shows in the shell. Should the kit's symbol table lack a
// symbol the catalogue names, the tool shows its category's symbol, and a
// category whose symbol is unmapped one mapped glyph chosen for it here, so
// no row goes blank.

#include <QString>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::ShellSymbols {

QString forTool(Tool tool);
QString forCategory(ToolCategory category);

}  // namespace tinkerdesk::ShellSymbols
