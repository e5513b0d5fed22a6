#pragma once
// The TOML ↔ JSON converter of the Data pack: forward reads TOML into pretty
// JSON, reverse writes a JSON object as TOML (plain keys before tables, full
// dotted header paths, arrays of tables, short arrays inline). TOML has no
// null, so nulls are dropped and counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct TOMLJSONOptions {
    // Indentation of the JSON output (TOML → JSON only).
    JSONIndent indent = JSONIndent::twoSpaces;
    friend bool operator==(const TOMLJSONOptions&, const TOMLJSONOptions&) = default;
};

// What the writer counts while it writes.
struct TOMLWriteCounters {
    std::int64_t nullsDropped = 0;
    std::int64_t headersWritten = 0;
};

struct TOMLWrittenDocument {
    std::string text;
    std::int64_t nullsDropped = 0;
    std::int64_t headersWritten = 0;
};

namespace TOMLJSONConverter {

inline constexpr std::int64_t maxDepth = 200;

// Forward: TOML → pretty JSON with the options' indent, summary "N keys · M
// tables". Reverse: JSON → TOML, summary "N tables", detail the nulls dropped.
// Never throws; the forward direction polls the token.
DataConversion convert(std::string_view input, DataDirection direction, const TOMLJSONOptions& options = {},
                       const CancellationToken* token = nullptr);

// A key of ASCII letters, digits, "_" and "-" (and not empty) is written bare;
// every other key goes through quoted.
bool isBareKey(std::string_view key) noexcept;
// The text as a one-line TOML basic string, quotes included.
std::string quoted(std::string_view text);

// The writer; every function throws SourceError (at line 1, column 1).
TOMLWrittenDocument writeDocument(const JSONValue& value);
// Writes the members of one object under an optional header at the end of out.
void writeTable(const JSONValue& object, const std::vector<std::string>& path, const std::optional<std::string>& header,
                std::string& out, TOMLWriteCounters& counters, std::int64_t depth);
// The inline text of one value; keyPath names the key that holds it in
// failure messages.
std::string writeValue(const JSONValue& value, TOMLWriteCounters& counters, std::int64_t depth,
                       std::string_view keyPath);
// A string value as TOML: multi-line when it holds a line feed and is longer
// than one byte, else one-line.
std::string writeString(std::string_view text);

}  // namespace TOMLJSONConverter

}  // namespace tinkerdesk
