#pragma once
// Percent-encoding for URLs: encode and decode text, read the items of a
// query string, and list the labelled parts of a URL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct QueryItem {
    std::int64_t id = 0;  // position among the non-empty pieces of the query
    std::string name;
    std::optional<std::string> value;  // absent without "=", empty after a final "="
    friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

struct URLToolError {
    enum class Kind { malformedPercentEncoding };
    Kind kind = Kind::malformedPercentEncoding;

    static constexpr URLToolError malformedPercentEncoding() noexcept { return {}; }
    std::string errorDescription() const { return "Input contains malformed percent-encoding."; }
    friend bool operator==(const URLToolError&, const URLToolError&) = default;
};

struct URLPart {
    std::string label;
    std::string value;
    friend bool operator==(const URLPart&, const URLPart&) = default;
};

namespace URLTool {

// Every UTF-8 byte outside A-Z a-z 0-9 - . _ ~ as "%XX"; a space as "+"
// when spaceAsPlus is set.
std::string encode(std::string_view text, bool spaceAsPlus = false);

// "%XX" escapes back to bytes, which must form UTF-8; "+" as a space when
// plusAsSpace is set.
Expected<std::string, URLToolError> decode(std::string_view text, bool plusAsSpace = false);

// The items of the query of a URL, or of a bare "name=value&..." text.
// Names and values are decoded with "+" as a space; one that does not
// decode is kept as written.
std::vector<QueryItem> parseQuery(std::string_view text);

// Scheme, User, Host, Port, Path, Query and Fragment of a text with "://",
// each when present; nothing when the text is not an RFC 3986 URL with a
// scheme. The password is never listed.
std::optional<std::vector<URLPart>> components(std::string_view text);

}  // namespace URLTool

}  // namespace tinkerdesk
