#pragma once
// The XML tool's engine: validate, pretty-print and minify XML, and tell
// whether a text looks like an XML document. The markup tokenizer and its
// structure checks run first; the platform's parser has the last word on
// well-formedness (entities, character references, duplicate attributes).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk::XMLTool {

inline constexpr std::int64_t formatLimitBytes = 2'000'000;
inline constexpr std::size_t detectionLimitBytes = 1'000'000;

std::optional<SourceError> validate(std::string_view text);
// indent ≤ 0 indents with a tab.
LocatedOutcome format(std::string_view text, int indent);
LocatedOutcome minify(std::string_view text, bool keepComments);
bool looksLikeXML(std::string_view text);

std::optional<SourceError> systemParserError(std::string_view text);
// A reference to an entity declared with SYSTEM or PUBLIC: nothing is read.
inline constexpr std::string_view externalEntityMessage = "External entities are not loaded (nothing is read)";
// The check stopped where the entity text it had substituted passed its limit.
std::string expansionLimitMessage();
// A short message for a parser error code (libxml2's numbering).
std::string message(int parserErrorCode);

}  // namespace tinkerdesk::XMLTool
