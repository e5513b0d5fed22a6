#pragma once
// The JSON-to-types tool: a sample JSON document in, Swift or TypeScript
// declarations out. run is what the screen calls on every change; the
// generate functions serve callers that hold a document already or want the
// parse error itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONTypesModel.h"
#include "TinkerdeskKit/JSON/JSONTypesRender.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::JSONTypesTool {

// Blank text gives an empty outcome; text over limit UTF-8 bytes the size
// message; text that is not JSON "Line 1, column 9: <parser message>";
// otherwise the declarations.
TextOutcome run(std::string_view text, TypeLanguage language, const TypeGenOptions& options, std::int64_t limit);

// The declarations of a strictly parsed document, or the parser's error.
Expected<std::string, JSONParseError> generate(std::string_view text, TypeLanguage language,
                                               const TypeGenOptions& options);

// The declarations of a value; the root is named by rootTypeName(options.rootName).
std::string generate(const JSONValue& value, TypeLanguage language, const TypeGenOptions& options);

}  // namespace tinkerdesk::JSONTypesTool
