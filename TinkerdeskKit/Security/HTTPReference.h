#pragma once
// The HTTP reference behind the HTTP Status Codes screen: status codes with
// their reason phrase, class and meaning, and header fields with the
// direction they travel in and their meaning, with a search over each.
//
// The shape is ours:
// - HTTPReference::statusCodes() is the whole status table in code order:
//   the codes of the IANA HTTP Status Code Registry (RFC 9110 and the RFCs
//   that add codes) marked registered, and the unofficial codes met in
//   practice (418 aside, which is reserved in the registry: nginx's 444 and
//   499, Cloudflare's 52x, 509, 440 of IIS, ...) marked not registered, each
//   naming who uses it.
// - HTTPReference::headers() is the header table in name order, each with
//   its direction: request, response, or both (a representation header such
//   as Content-Type travels either way).
// - searchStatusCodes(query, includeUnofficial) and searchHeaders(query,
//   direction) filter those tables for the screen's two tabs. The query is
//   trimmed and compared without case. An empty query gives every row. A
//   status query of digits matches the codes that start with it ("4" gives
//   the 4xx codes, "40" 400-409, "404" one code); "4xx" or "4x" (either
//   case) gives that class; any other text matches the phrase, the class name or
//   the description. A header query matches the name or the description,
//   rows whose name matches coming first. The direction filter keeps a
//   header when it travels in that direction, so "both" headers appear
//   under request and response alike; no filter keeps every header.
// - status(code) and header(name) find one row (a header by its name in any
//   case).
//
// The texts are ours, written for the screen; the phrases are the
// registry's.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tinkerdesk {

enum class HTTPStatusClass : std::uint8_t { informational, success, redirection, clientError, serverError };

// "Informational", "Success", "Redirection", "Client Error", "Server Error".
std::string_view displayName(HTTPStatusClass statusClass) noexcept;

struct HTTPStatusCode {
    int code = 0;
    std::string_view phrase;  // "Not Found"
    HTTPStatusClass statusClass = HTTPStatusClass::informational;
    std::string_view description;
    bool registered = true;  // false for the unofficial codes
};

enum class HTTPHeaderDirection : std::uint8_t { request, response, both };

// "Request", "Response", "Both".
std::string_view displayName(HTTPHeaderDirection direction) noexcept;

struct HTTPHeaderInfo {
    std::string_view name;  // as it is usually written: "Content-Type"
    HTTPHeaderDirection direction = HTTPHeaderDirection::both;
    std::string_view description;
};

namespace HTTPReference {

std::span<const HTTPStatusCode> statusCodes() noexcept;
std::span<const HTTPHeaderInfo> headers() noexcept;

const HTTPStatusCode* status(int code) noexcept;
const HTTPHeaderInfo* header(std::string_view name) noexcept;

std::vector<const HTTPStatusCode*> searchStatusCodes(std::string_view query, bool includeUnofficial = true);
std::vector<const HTTPHeaderInfo*> searchHeaders(std::string_view query,
                                                 std::optional<HTTPHeaderDirection> direction = std::nullopt);

}  // namespace HTTPReference

}  // namespace tinkerdesk
