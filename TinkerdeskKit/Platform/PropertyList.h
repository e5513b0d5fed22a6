#pragma once
// Property lists for the whole library. There is no system property-list
// service here, so this is ours: the XML and binary forms go through the
// property-list converter's own readers and writers (shared from here), and
// the OpenStep text form through the small reader below, which yields
// property-list objects the converter maps to JSON.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// One object of a property list as a reader yields it.
struct PropertyListObject {
    struct Data {
        Bytes bytes;
    };
    struct Date {
        std::chrono::sys_seconds instant;
    };
    struct Integer {
        std::int64_t value;
    };
    struct Real {
        double value;
    };
    using Array = std::vector<PropertyListObject>;
    // Members in the order read; keys are unique.
    using Dictionary = std::vector<std::pair<std::string, PropertyListObject>>;

    std::variant<std::string, Data, Date, bool, Integer, Real, Array, Dictionary> value;
};

namespace PropertyList {

enum class Format : std::uint8_t { xml, binary, openStep };

// OpenStep text: quoted ("…", '…') and bare strings, <hex data>, ( arrays ),
// { key = value; } dictionaries, // and /* */ comments, and the strings-file
// form (key = value; pairs without braces). Nothing for anything else.
// Containers nest at most 512 deep; the callers' own limit is lower.
std::optional<PropertyListObject> readOpenStep(std::string_view text);

// XML or binary bytes, or OpenStep text, to JSON, with the converter's
// messages for what is not a property list.
Expected<std::pair<JSONValue, Format>, SourceError> read(ByteView bytes);

// A binary property list of the value; dates written from date-like strings.
Expected<Bytes, SourceError> binaryData(const JSONValue& value);
// An XML property list document of the value, header and closing tag included.
Expected<std::string, SourceError> xmlText(const JSONValue& value);

}  // namespace PropertyList

}  // namespace tinkerdesk
