#pragma once
// Is the copied text one of thirteen well-known shapes, and which tool opens
// it? Thirteen tests in a fixed order, first acceptance wins; no scoring. The
// shape tests are public because the ranking detector asks them one by one.
//
// Pure functions of their arguments: no state, callable from any thread.
// Nothing here throws; a failing decoder only means a test refuses.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::ClipboardDetector {

using Instant = std::chrono::system_clock::time_point;

// Texts of more UTF-8 bytes than this are never examined.
inline constexpr std::size_t maxLength = 1'000'000;

std::optional<ClipboardSuggestion> detect(std::string_view text, Instant now);

// The single tests, each on an already trimmed text.
bool looksLikeJWT(std::string_view text);
bool looksLikeJSON(std::string_view text);
bool looksLikeUnixTimestamp(std::string_view text, Instant now);
bool looksLikeHexNumber(std::string_view text);
bool looksLikeBinaryNumber(std::string_view text);
bool looksLikeURL(std::string_view text);
bool looksPercentEncoded(std::string_view text);
bool looksLikeDateString(std::string_view text);
bool looksLikeBase64(std::string_view text);
bool looksLikeHTMLEntities(std::string_view text);
bool looksLikeYAML(std::string_view text);

// The last step of the YAML test: whether the value parsed from the text
// has an accepted shape (a list of mappings, or a mapping of the kind the
// test takes).
bool acceptsYAMLValue(const JSONValue& value, std::string_view text);

}  // namespace tinkerdesk::ClipboardDetector
