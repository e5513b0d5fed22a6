/*
 * Converts tools and categories to and from JSON strings. Encoding wraps the raw value, while
 * decoding runs in two stages: decodeText parses the text, then decodeIdentifier checks that the
 * value is a string and looks it up in the vocabulary. Each stage reports its own error kind, and
 * both identifier types share the two templates.
 */
#include "TinkerdeskKit/Catalog/ToolCoding.h"

#include <optional>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

namespace {

// The names carry their article because they are spliced into a sentence, as in "Expected a string
// for Tool but found a number."
std::string_view kindName(JSONValueKind kind) {
    switch (kind) {
        case JSONValueKind::object: return "an object";
        case JSONValueKind::array: return "an array";
        case JSONValueKind::string: return "a string";
        case JSONValueKind::number: return "a number";
        case JSONValueKind::boolean: return "a boolean";
        case JSONValueKind::null: return "null";
    }
    // Reached only if the kind matches none of the cases above.
    return "a value";
}

// Reads a string of the vocabulary through parse; typeName names the type in
// the error message.
template <class T, class Parse>
Expected<T, CatalogDecodingError> decodeIdentifier(const JSONValue& value, std::string_view typeName, Parse parse) {
    const std::optional<std::string_view> text = value.stringValue();
    if (!text) {
        // A value of the wrong kind is reported before any lookup, so the number 42 is a
        // typeMismatch, while the string "Json" gets as far as parse and becomes dataCorrupted.
        return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::typeMismatch,
                                               "Expected a string for " + std::string(typeName) + " but found " +
                                                   std::string(kindName(value.kind())) + "."});
    }
    if (const std::optional<T> decoded = parse(*text)) return *decoded;
    return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::dataCorrupted,
                                           "Cannot initialize " + std::string(typeName) + " from invalid String value " +
                                               std::string(*text)});
}

// T cannot be deduced from the arguments, so callers name it.
template <class T, class FromJSON>
Expected<T, CatalogDecodingError> decodeText(std::string_view jsonText, FromJSON fromJSON) {
    auto parsed = JSONTool::parse(jsonText);
    if (!parsed) {
        return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::notJSON, parsed.error().description()});
    }
    // The parsed document lives until this call has returned, and the result holds an enumeration
    // value or an owned message, so it does not depend on the document.
    return fromJSON(*parsed);
}

}  // namespace

JSONValue toJSON(Tool tool) { return JSONValue::string(rawValue(tool)); }
JSONValue toJSON(ToolCategory category) { return JSONValue::string(rawValue(category)); }
// Quotes the raw value directly without building a JSONValue; Tool::hash becomes "hash" with its
// quotes, the form decodeTool reads back.
std::string encodeJSON(Tool tool) { return JSONTool::quote(rawValue(tool)); }
std::string encodeJSON(ToolCategory category) { return JSONTool::quote(rawValue(category)); }

Expected<Tool, CatalogDecodingError> toolFromJSON(const JSONValue& value) {
    return decodeIdentifier<Tool>(value, "Tool", [](std::string_view text) { return toolFromRawValue(text); });
}

Expected<Tool, CatalogDecodingError> decodeTool(std::string_view jsonText) {
    return decodeText<Tool>(jsonText, [](const JSONValue& value) { return toolFromJSON(value); });
}

Expected<ToolCategory, CatalogDecodingError> toolCategoryFromJSON(const JSONValue& value) {
    return decodeIdentifier<ToolCategory>(value, "ToolCategory",
                                          [](std::string_view text) { return toolCategoryFromRawValue(text); });
}

Expected<ToolCategory, CatalogDecodingError> decodeToolCategory(std::string_view jsonText) {
    return decodeText<ToolCategory>(jsonText, [](const JSONValue& value) { return toolCategoryFromJSON(value); });
}

}  // namespace tinkerdesk
