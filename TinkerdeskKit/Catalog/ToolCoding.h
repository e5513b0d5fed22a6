#pragma once
// The encoded forms of tool and category identifiers: each is one JSON
// string holding its raw value. Strict decoding refuses any other text;
// readers of stored lists that must survive identifiers from other versions
// decode plain strings and convert them with toolFromRawValue themselves.

#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// Why a stored value could not be read back.
struct CatalogDecodingError {
    enum class Kind {
        notJSON,        // the text is no JSON document
        typeMismatch,   // a JSON value of another kind than the form wants
        dataCorrupted,  // the right kind, but a value outside the vocabulary
    };
    Kind kind = Kind::dataCorrupted;
    std::string message;
    friend bool operator==(const CatalogDecodingError&, const CatalogDecodingError&) = default;
};

JSONValue toJSON(Tool tool);
JSONValue toJSON(ToolCategory category);
// The JSON text of the encoded form: the quoted raw value.
std::string encodeJSON(Tool tool);
std::string encodeJSON(ToolCategory category);

// A JSON string that is exactly one of the 122 identifiers (case-sensitive).
Expected<Tool, CatalogDecodingError> toolFromJSON(const JSONValue& value);
Expected<Tool, CatalogDecodingError> decodeTool(std::string_view jsonText);
// A JSON string that is exactly one of the 15 category titles.
Expected<ToolCategory, CatalogDecodingError> toolCategoryFromJSON(const JSONValue& value);
Expected<ToolCategory, CatalogDecodingError> decodeToolCategory(std::string_view jsonText);

}  // namespace tinkerdesk
