#pragma once
// The small vocabulary every Data pack converter speaks: the direction of a
// two-way conversion, its one result record, the cancellation error, a byte
// cursor for the hand-written readers, and the shared helpers for JSON input,
// number text, summary counts and XML escaping. Everything here is a plain
// value or a pure function.
//
// Readers and writers report problems by throwing SourceError (located) or
// DataPackCancelled; each converter entry catches at once and turns the error
// into a failure record, so nothing is ever thrown to a converter's caller.

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Direction

// Which way a two-way converter runs; what each way means is fixed per tool
// (forward is XML → JSON for the XML tool but JSON → TOON for the TOON tool).
enum class DataDirection : std::uint8_t { forward, reverse };

inline constexpr std::array<DataDirection, 2> allDataDirections = {DataDirection::forward, DataDirection::reverse};

// "forward", "reverse": the raw value, which is also the id.
std::string_view rawValue(DataDirection direction) noexcept;
// Exactly "forward" or "reverse" (case-sensitive); nothing for any other text.
std::optional<DataDirection> dataDirection(std::string_view rawValue) noexcept;
constexpr DataDirection flipped(DataDirection direction) noexcept {
    return direction == DataDirection::forward ? DataDirection::reverse : DataDirection::forward;
}

// ---------------------------------------------------------------------------
// Errors

// Thrown from a reader's work loop when its token reports cancellation.
struct DataPackCancelled {
    // The default description of a field-less error value.
    static constexpr std::string_view description = "DataPackCancelled()";
};

// Throws DataPackCancelled when a token is given and cancelled.
inline void dataPackCheckCancelled(const CancellationToken* token) {
    if (token && token->isCancelled()) throw DataPackCancelled{};
}

// "Nesting is deeper than 200 levels" at the given place.
SourceError dataPackNestingError(std::int64_t line, std::int64_t column);

// The nesting limit of the nested-format readers and the HTML writer.
inline constexpr std::int64_t dataPackMaxNesting = 200;

// ---------------------------------------------------------------------------
// Result

struct DataConversion {
    std::string output;                  // empty on failure
    std::optional<SourceError> error;    // set when the conversion failed
    std::optional<std::string> summary;  // one short status line (counts)
    std::optional<std::string> detail;   // a second, longer line (warnings, notes)
    std::vector<std::string> columns;    // column names when the output is a table

    DataConversion() = default;
    // Always leaves columns empty; converters that produce a table set it afterwards.
    DataConversion(std::string output, std::optional<SourceError> error, std::optional<std::string> summary,
                   std::optional<std::string> detail)
        : output(std::move(output)), error(std::move(error)), summary(std::move(summary)), detail(std::move(detail)) {}

    // Empty output and nothing else: the answer to empty or blank input.
    static const DataConversion& empty();

    // The failure record of an error: message and position kept, empty output.
    static DataConversion failure(const SourceError& error);
    static DataConversion failure(const JSONParseError& error);
    static DataConversion failure(const DataPackCancelled& error);
    // Any other error: its plain description at line 1, column 1.
    static DataConversion failure(std::string_view message);
    // The record of the exception being handled (call inside a catch block).
    static DataConversion failureFromCurrentException();

    // Strict JSON (depth 100); an error becomes "Invalid JSON: " + the parser's
    // message at the parser's position, thrown as a SourceError.
    static JSONValue parseJSONInput(std::string_view text);

    friend bool operator==(const DataConversion&, const DataConversion&) = default;
};

// Runs body (which returns a DataConversion and may throw) and turns whatever
// it throws into a failure record.
template <class F>
DataConversion dataPackRun(F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return DataConversion::failureFromCurrentException();
    }
}

// ---------------------------------------------------------------------------
// Scanner

// A cursor over the UTF-8 bytes of a converter's input. The bytes are viewed,
// not copied: the text must outlive the scanner. Offsets handed in are never
// negative.
struct DataScanner {
    std::string_view b;
    std::int64_t i = 0;

    explicit DataScanner(std::string_view bytes, std::int64_t at = 0) noexcept : b(bytes), i(at) {}

    std::int64_t count() const noexcept { return static_cast<std::int64_t>(b.size()); }
    bool atEnd() const noexcept { return i >= count(); }
    // The byte at offset, or 0 past the end.
    unsigned char byte(std::int64_t at) const noexcept {
        return at >= 0 && at < count() ? static_cast<unsigned char>(b[static_cast<std::size_t>(at)]) : 0;
    }
    unsigned char peek() const noexcept { return byte(i); }

    // True when the bytes at the offset (the cursor when absent) are exactly
    // those of text; the empty text always matches.
    bool matches(std::string_view text, std::optional<std::int64_t> at = std::nullopt) const noexcept;
    // "end of input", "a newline" or the character between ‘ and ’.
    std::string describeCharacter(std::int64_t at) const;
    // 1-based line (line feeds only) and column (characters) of an offset,
    // clamped into the bytes.
    SourceLocation lineAndColumn(std::int64_t at) const;
    // A SourceError with message at the position of offset.
    SourceError error(std::string message, std::int64_t at) const;
};

// ---------------------------------------------------------------------------
// JSON side

// A string's text, a number's stored text, "true"/"false", "null"; nothing
// for containers.
std::optional<std::string> jsonScalarText(const JSONValue& value);
// A number value with the shortest round-trip text of the double ("1.0",
// "1e-05", "1e+16"); nothing for infinities and not-a-number.
std::optional<JSONValue> jsonNumberValue(double value);
// Exactly one RFC 8259 number of 1 to 399 bytes.
bool isJSONNumberLiteral(std::string_view text) noexcept;
// No ".", "e" or "E" in the number text.
bool looksLikeIntegerText(std::string_view text) noexcept;

namespace DataPackDetect {
// The first non-white-space character is "{" or "[" and the strict parser
// (depth 100) accepts the whole text.
bool startsLikeJSON(std::string_view text);
}  // namespace DataPackDetect

// ---------------------------------------------------------------------------
// Summaries

// "1 key", "0 items", "2 entries": singular for exactly 1, else the plural or
// the singular + "s".
std::string dataPackCount(std::int64_t count, std::string_view singular,
                          std::optional<std::string_view> plural = std::nullopt);
// "N items" for an array, "N keys" for an object, "1 value" for a scalar.
std::string dataPackShapeSummary(const JSONValue& value);

// ---------------------------------------------------------------------------
// XML text

using XMLEntityTable = std::map<std::string, std::string, std::less<>>;
// lt, gt, amp, quot, apos (case-sensitive), built once.
const XMLEntityTable& xmlNamedEntities();

// "&", "<", ">" and CR as references everywhere; in attributes also the
// double quote, tab and line feed; other controls below U+0020 dropped.
std::string xmlEscape(std::string_view text, bool inAttribute);
void appendXMLEscaped(std::string& out, std::string_view text, bool inAttribute);
// Named, decimal and hexadecimal references resolved; anything that does not
// resolve keeps its "&" literally.
std::string xmlUnescape(std::string_view text, const XMLEntityTable& entities);

}  // namespace tinkerdesk
