#pragma once
// JSON Pointer (RFC 6901) for the JSON pack: escaping reference tokens,
// resolving a pointer (also in its URI-fragment form "#/...", as local "$ref"
// references are written) against a parsed value, and finding where the value
// a pointer names begins in the text the user typed, so that a screen can take
// the user to it. Nothing here fails loudly: a pointer that names nothing gives
// no value and no location.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::JSONPackPointer {

// A place in a text: 1-based line (lines end at line feeds only; a carriage
// return is an ordinary character) and 1-based column in Unicode scalars.
struct Location {
    std::int64_t line = 1;
    std::int64_t column = 1;
    friend bool operator==(const Location&, const Location&) = default;
};

// "~" → "~0", then "/" → "~1": "a/b~c" gives "a~1b~0c".
std::string escape(std::string_view token);
// "~1" → "/", then "~0" → "~": "~01" gives "~1".
std::string unescape(std::string_view token);

// The value the pointer names in root. "" and "#" name the root; after "#"
// the rest is percent-decoded before it is split. At an array a token must be
// a non-negative decimal index below the count ("01" and "+1" are 1; "-" names
// nothing); at an object the first member with the key is taken.
std::optional<JSONValue> resolve(std::string_view pointer, const JSONValue& root);

// Where the value the pointer names starts in text, found by scanning the text
// as typed (comments, single-quoted and bare keys, a byte-order mark allowed)
// rather than the parsed document. Only the plain form ("", "/a/0") is read.
std::optional<Location> location(std::string_view pointer, std::string_view text);

}  // namespace tinkerdesk::JSONPackPointer
