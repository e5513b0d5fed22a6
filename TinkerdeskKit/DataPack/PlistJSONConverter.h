#pragma once
// The property-list ⇄ JSON converter of the Data pack. Forward reads XML
// property lists, Base64 of binary ones ("bplist00") and OpenStep text;
// reverse writes XML or the Base64 of a binary property list. Property lists
// have no null, so nulls are dropped and counted.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataXMLElement.h"
#include "TinkerdeskKit/DataPack/PlistDates.h"
#include "TinkerdeskKit/DataPack/PlistXML.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/PropertyList.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// The form written in the reverse direction.
enum class PlistOutputFormat : std::uint8_t { xml, binaryBase64 };

inline constexpr std::array<PlistOutputFormat, 2> allPlistOutputFormats = {PlistOutputFormat::xml,
                                                                           PlistOutputFormat::binaryBase64};

// "XML", "Binary (Base64)": the raw value, which is also the id.
std::string_view rawValue(PlistOutputFormat format) noexcept;
// Exactly one of the raw values (case-sensitive); nothing for any other text.
std::optional<PlistOutputFormat> plistOutputFormat(std::string_view rawValue) noexcept;

struct PlistJSONOptions {
    JSONIndent indent = JSONIndent::twoSpaces;          // forward: the JSON's indentation
    bool detectDates = true;                            // reverse: date-like strings become dates
    PlistOutputFormat output = PlistOutputFormat::xml;  // reverse: the form written
    friend bool operator==(const PlistJSONOptions&, const PlistJSONOptions&) = default;
};

struct PlistParsed {
    JSONValue value;
    std::string format;  // "XML", "Binary" or "OpenStep"
};

namespace PlistJSONConverter {

// Never throws: every failure is the result's error.
DataConversion convert(std::string_view input, DataDirection direction, const PlistJSONOptions& options = {},
                       const CancellationToken* token = nullptr);

// Any accepted form to JSON; throws SourceError (or DataPackCancelled from
// the XML reader).
PlistParsed parse(std::string_view text, const CancellationToken* token = nullptr);

// An XML property-list document (or a bare value element as the whole
// document) to JSON; failures are located at the offending element.
JSONValue readXML(std::string_view text, const CancellationToken* token = nullptr);
JSONValue readXMLValue(const DataXMLElement& element, std::int64_t depth, std::string_view source);

// The converter's input for a file's bytes: Base64 in 76-character lines for
// a binary property list, else the bytes as UTF-8 text (invalid sequences
// replaced).
std::string inputText(ByteView fileBytes);

// A property-list object as JSON: dictionaries with their keys in code-point
// order of their canonical forms, data as Base64, dates as date text.
JSONValue jsonValue(const PropertyListObject& object, std::int64_t depth);

// "512 bytes" up to 1023, then "%.1f KB" of the count over 1024.
std::string byteSizeText(std::int64_t count);

}  // namespace PlistJSONConverter

}  // namespace tinkerdesk
