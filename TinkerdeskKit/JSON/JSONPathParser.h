#pragma once
// Reads one JSONPath expression into a JSONPathQuery, or reports the first
// fault with its message and 1-based position in Unicode scalars.
//
// The dialect: "$" (or a leading "." / "[") then segments; ".name", ".*",
// "..name", "..*", "..[…]" and bracketed lists of quoted names, indexes,
// slices, "*" and "?" filters. Filters combine "||", "&&", "!" and
// parentheses over existence tests and comparisons ("==", "!=", "<", "<=",
// ">", ">=") of literals and "@"/"$" queries. Member names may begin with a
// digit and contain "$" and "-"; only spaces and tabs may separate segments.

#include <string_view>

#include "TinkerdeskKit/JSON/JSONPathQuery.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::JSONPathParser {

// Unary filter terms nest at most this deep, counting every "(", "!" and every
// filter inside a filter's query; the 65th level is refused.
inline constexpr int maxFilterNesting = 64;

// The whole text must be one expression (blanks around it are allowed). The
// result is always absolute: an expression may only start at the root.
Expected<JSONPathQuery, JSONPathError> parse(std::string_view expression);

}  // namespace tinkerdesk::JSONPathParser
