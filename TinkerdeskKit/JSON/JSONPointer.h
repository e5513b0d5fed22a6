#pragma once
// JSON Pointer (RFC 6901): pointer text to reference tokens and back, and the
// resolution of a token list against a value. Tokens are held unescaped; the
// empty list addresses the whole document. Text is read as characters, so a
// "/" or "~" that forms one character with a following combining mark is an
// ordinary character, and keys match under canonical equivalence.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPatchError.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

using JSONPointerTokens = std::vector<std::string>;

namespace JSONPatch {

// "~" becomes "~0", then "/" becomes "~1".
std::string escape(std::string_view token);

// "/" and the escaped token for each token; the empty list gives "".
std::string pointer(const JSONPointerTokens& tokens);

// "" gives no tokens; otherwise the text must start with "/" and every "~"
// must be followed by "0" or "1". Errors carry no operation.
Expected<JSONPointerTokens, JSONPatchError> parsePointer(std::string_view text);

// The value the tokens address; "Path “<prefix>” doesn't exist" names the
// tokens up to the first that cannot be followed.
Expected<JSONValue, JSONPatchError> get(const JSONPointerTokens& tokens, const JSONValue& document);

// A token that names an array position: ASCII digits only, no leading zero,
// within the signed 64-bit range.
std::optional<std::int64_t> arrayIndex(std::string_view token);

// One step of get: an array element by index (below the count), or the last
// object member whose key equals the token; nullptr when the step fails.
const JSONValue* follow(const JSONValue& container, std::string_view token);

// Equality of keys and tokens: canonical equivalence.
bool keysEqual(std::string_view a, std::string_view b);

}  // namespace JSONPatch

}  // namespace tinkerdesk
