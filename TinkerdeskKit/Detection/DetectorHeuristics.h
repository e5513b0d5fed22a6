#pragma once
// The detector's judgements that no single reader makes: whether a text is an
// SQL statement (a leading keyword with its companion, then a clean
// tokenisation), one or more CIDR blocks, a .env file, or JSON Lines. Each
// bounds the text it looks at first, since the detector sees text nobody chose.
//
// The public forms are declared in ToolDetector.h; these take the character
// count the detector has already started, so that a megabyte is counted once.
// Internal to the detector.

#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Detection/DetectorScan.h"

namespace tinkerdesk::ToolDetector {

bool looksLikeSQL(std::string_view text, const CharacterCount& characters);
std::optional<std::string> cidrReason(std::string_view text, const CharacterCount& characters);
std::optional<std::string> dotenvReason(std::string_view text, const CharacterCount& characters);

}  // namespace tinkerdesk::ToolDetector
