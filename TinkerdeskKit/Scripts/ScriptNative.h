#pragma once
// The native bridge of user scripts: the application's own engines (Base64,
// HTML entities, YAML, hashes and HMAC, case conversion, XML, CSS, SQL and
// JSON formatting, CSV) called by operation name with one input text and one
// argument text.

#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Scripts/ScriptTypes.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ScriptNative {

Expected<std::string, ScriptError> call(std::string_view operation, std::string_view input,
                                        std::string_view argument);

// Letters replaced from a table of 28 (ß → ss, Ł → L, Æ → Ae, …), every other
// character with its combining marks removed.
std::string deburr(std::string_view text);

// RFC 2104 over the plain hasher of the algorithm.
Bytes hmac(ByteView key, ByteView message, HashAlgorithm algorithm);

// "tab" → 0, "" → 4, a decimal integer (optional sign) clamped to 0...8,
// anything else 4.
int indentStep(std::string_view argument);

}  // namespace tinkerdesk::ScriptNative
