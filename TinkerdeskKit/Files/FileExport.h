#pragma once
// The file name offered when an editor's text is saved: "input." or
// "output." and an extension that follows the title's last format word, else
// the editor's language, else the tool.

#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk::FileExport {

// An extension without the dot; "txt" when nothing more specific is known.
std::string suggestedExtension(std::string_view title, SyntaxLanguage language, std::optional<Tool> tool);

// "input.json", "output.txt"; the title only chooses the extension.
std::string suggestedFilename(std::string_view title, SyntaxLanguage language, std::optional<Tool> tool, bool isInput);

}  // namespace tinkerdesk::FileExport
