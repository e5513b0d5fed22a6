#pragma once
// The XML property-list writer, and the Base64 forms the property-list paths
// share: strict decoding (the standard alphabet padded to a multiple of four,
// nothing else) and encoding in one line or in lines of 76 characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::PlistJSONConverter {

// Appends the elements of value, each line indented by depth tabs; false
// (and nothing written) for a null, which dropped counts.
bool writeXML(const JSONValue& value, std::int64_t depth, bool detectDates, std::int64_t& dropped, std::string& into);

// Standard Base64 without any tolerance: "A"–"Z", "a"–"z", "0"–"9", "+", "/",
// "=" only as the padding of the last group, the length a multiple of four.
std::optional<Bytes> decodeBase64Strictly(std::string_view text);
// Lines of 76 characters joined by line feeds, none after the last.
std::string base64Lines(ByteView bytes);

}  // namespace tinkerdesk::PlistJSONConverter
