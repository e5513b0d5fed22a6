#pragma once
// The library's one JSON printer. Compact output has no blanks; pretty output
// puts every member and element on its own line, one indentation unit per
// level, with ": " after keys. Numbers are printed from their stored text and
// members in stored order (unless keys are sorted), so a parse followed by a
// write gives back the document's own numbers and member order. Writing never
// recurses, so values of any depth print without using call stack.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct JSONParseError;

// The indentation choice of pretty output, stored in settings by raw value.
enum class JSONIndent : std::uint8_t { twoSpaces, fourSpaces, tab };

inline constexpr std::array<JSONIndent, 3> allJSONIndents = {JSONIndent::twoSpaces, JSONIndent::fourSpaces,
                                                             JSONIndent::tab};

// "2 spaces", "4 spaces", "Tab": the raw value, which is also the id and title.
std::string_view rawValue(JSONIndent indent) noexcept;
// The indent whose raw value is exactly text; nothing for any other text.
std::optional<JSONIndent> jsonIndent(std::string_view rawValue) noexcept;
// The text of one level: two spaces, four spaces or one tab character.
std::string_view indentUnit(JSONIndent indent) noexcept;

namespace JSONTool {

// A whole value (no byte limit) whose text is expected to be at least this
// long, and whose outermost container has sixteen children or more, is
// written by a few threads at once, each a range of those children; the text
// is the same byte for byte as one thread writes.
#ifdef TINKERDESK_FUZZ_BUILD
// As parallelReadBytes: small, so the fuzzers reach the threads.
inline constexpr std::size_t parallelWriteBytes = 4096;
#else
inline constexpr std::size_t parallelWriteBytes = std::size_t{4} << 20;
#endif

// Passed as byteLimit: write the whole value.
inline constexpr std::int64_t noByteLimit = std::numeric_limits<std::int64_t>::max();

// Appends the text of value to out. indentUnit is ignored unless pretty; depth
// is the nesting level the value starts at (its closing bracket is indented by
// depth units). With a byteLimit the writer stops once out has reached that
// many bytes (checked before each member, element and closing bracket, so it
// may run past by one step and leaves the text unbalanced), and cuts any string
// longer than byteLimit bytes to its first byteLimit characters. Gives true
// when the text was cut short, false when the whole value was written.
bool write(const JSONValue& value, std::string& out, bool pretty, std::string_view indentUnit,
           std::int64_t depth = 0, bool sortKeys = false, std::int64_t byteLimit = noByteLimit);

// The exact number of bytes write (without a byte limit or sorting) appends
// for value, so a caller printing several values can reserve once.
std::size_t writtenSize(const JSONValue& value, bool pretty, std::string_view indentUnit, std::int64_t depth = 0);

// The whole value as JSON text, compact or pretty with the unit of indent.
std::string serialize(const JSONValue& value, bool pretty, JSONIndent indent = JSONIndent::twoSpaces,
                      bool sortKeys = false);

// Strict parse (nesting limit 100) followed by a pretty or compact write.
Expected<std::string, JSONParseError> prettyPrint(std::string_view text, JSONIndent indent, bool sortKeys = false);
Expected<std::string, JSONParseError> minify(std::string_view text, bool sortKeys = false);

// A JSON string literal of text: quote, backslash and bytes below 0x20 are
// escaped (\b \t \n \f \r, otherwise \u00xx in lower-case hex); the slash,
// DEL, U+2028, U+2029 and all other non-ASCII text are copied as they are.
std::string quote(std::string_view text);
// The same literal appended to out, without a temporary.
void appendQuoted(std::string& out, std::string_view text);

// A one-line compact text of at most maxLength characters (grapheme
// clusters), followed by "…" when the value did not fit. Stops printing after
// about four bytes per wanted character, so huge values preview cheaply.
// maxLength must be small (the library passes 11, 40 and 60).
std::string compactPreview(const JSONValue& value, std::int64_t maxLength);
inline std::string preview(const JSONValue& value, std::int64_t maxLength) { return compactPreview(value, maxLength); }

}  // namespace JSONTool

}  // namespace tinkerdesk
