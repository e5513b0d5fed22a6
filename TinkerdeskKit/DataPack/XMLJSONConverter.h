#pragma once
// XML ⇄ JSON. Forward reads XML with the Data pack's reader and maps the
// elements to one JSON document as they are read: attributes as "@name" members or one "_attributes"
// object, character data under "#text", repeated child elements as arrays.
// Reverse writes a JSON document as XML and understands both attribute
// conventions (and "#text", "_text", "$t" for text).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataXMLElement.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

enum class XMLJSONAttributeStyle : std::uint8_t { prefixed, grouped };
inline constexpr std::array<XMLJSONAttributeStyle, 2> allXMLJSONAttributeStyles = {XMLJSONAttributeStyle::prefixed,
                                                                                   XMLJSONAttributeStyle::grouped};
// "@ Prefix", "_attributes Object": the raw value, id and menu title.
std::string_view rawValue(XMLJSONAttributeStyle style) noexcept;

struct XMLJSONOptions {
    XMLJSONAttributeStyle attributeStyle = XMLJSONAttributeStyle::prefixed;  // forward
    bool stripNamespaces = false;                                            // forward
    bool inferTypes = false;                                                 // forward
    std::string rootName = "root";                                           // reverse
    bool pretty = true;                                                      // reverse (forward JSON is always indented)
    JSONIndent indent = JSONIndent::twoSpaces;                               // both

    friend bool operator==(const XMLJSONOptions&, const XMLJSONOptions&) = default;
};

namespace XMLJSONConverter {

// forward: XML → JSON; reverse: JSON → XML. Never throws.
DataConversion convert(std::string_view input, DataDirection direction, const XMLJSONOptions& options,
                       const CancellationToken* token = nullptr);

// One element to JSON; count grows by one per element converted. Throws the
// nesting error for an element at depth 200 or more.
JSONValue jsonValue(const DataXMLElement& element, const XMLJSONOptions& options, std::int64_t depth,
                    std::int64_t& count);
// A whole document read and mapped as jsonValue maps its root element, in one
// pass with no element tree; rootName is set to the root element's name and
// count grows by one per element. Throws what parseDocument throws, then the
// nesting error for an element at depth 200 or more.
JSONValue documentValue(std::string_view text, const XMLJSONOptions& options, const CancellationToken* token,
                        std::int64_t& count, std::string& rootName);
// A string, or with inferTypes exactly "true"/"false" as booleans and JSON
// number literals as numbers (text unchanged).
JSONValue scalarValue(std::string_view text, bool inferTypes);

// The whole XML text of a value; count grows by one per element written.
// Throws a SourceError when one element would get the same attribute twice.
std::string xmlDocument(const JSONValue& value, const XMLJSONOptions& options, std::int64_t& count);
void writeElement(std::string_view name, const JSONValue& value, std::int64_t level, std::int64_t depth,
                  const XMLJSONOptions& options, std::string& out, std::int64_t& count);
// Any text to a usable XML name ("a b" → "a_b", "1st" → "_1st", "xml" → "_xml").
std::string xmlName(std::string_view text);

}  // namespace XMLJSONConverter

}  // namespace tinkerdesk
