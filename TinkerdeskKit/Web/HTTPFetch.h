#pragma once
// What a user pastes into a fetch box (a URL or a whole curl command) made
// into a checked, ready-to-send request, and the rules that keep such a
// fetch safe and readable: which hosts need the user's confirmation, what
// happens at each redirect, how secrets in headers are masked for display,
// how a response is summed up and turned into text, and the size and time
// limits. No network input or output happens here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/Web/URL.h"

namespace tinkerdesk {

struct HTTPFetchPlan {
    URL url;
    std::string method;
    std::vector<HeaderPair> headers;
    std::optional<std::string> body;  // bytes
    bool insecure = false;
    bool followRedirects = false;
    std::vector<std::string> notes;

    std::string host() const;
    std::optional<std::string> header(std::string_view name) const { return firstHeader(headers, name); }

    friend bool operator==(const HTTPFetchPlan&, const HTTPFetchPlan&) = default;
};

struct HTTPFetchResponse {
    int status = 0;
    std::vector<HeaderPair> headers;
    std::string body;  // bytes
    double elapsed = 0;
    URL url;

    std::optional<std::string> header(std::string_view name) const { return firstHeader(headers, name); }
    bool isSuccess() const noexcept { return status >= 200 && status <= 299; }
    // "200 OK · 250 ms · 1.5 MB"
    std::string summary() const;
    std::optional<std::string> text() const;
    std::optional<URL> redirectLocation() const;
};

struct HTTPFetchError {
    enum class Kind { invalid, tooLarge };
    Kind kind = Kind::invalid;
    std::string message;     // invalid
    std::int64_t limit = 0;  // tooLarge

    static HTTPFetchError invalid(std::string message) { return {Kind::invalid, std::move(message), 0}; }
    static HTTPFetchError tooLarge(std::int64_t limit) { return {Kind::tooLarge, {}, limit}; }
    std::string errorDescription() const;

    friend bool operator==(const HTTPFetchError&, const HTTPFetchError&) = default;
};

enum class HTTPFetchRedirectKind { ask, follow, stop };

struct HTTPFetchRedirect {
    HTTPFetchRedirectKind kind = HTTPFetchRedirectKind::stop;
    std::string host;  // ask: the host the user must confirm

    friend bool operator==(const HTTPFetchRedirect&, const HTTPFetchRedirect&) = default;
};

namespace HTTPFetch {

inline constexpr std::int64_t maxBodyBytes = 52'428'800;
inline constexpr int requestTimeoutSeconds = 30;
inline constexpr int resourceTimeoutSeconds = 120;

Expected<HTTPFetchPlan, HTTPFetchError> plan(std::string_view text);
Expected<HTTPFetchPlan, HTTPFetchError> plan(const CurlRequest& request);

std::string normalizedHost(const URL& url);
bool needsConfirmation(const HTTPFetchPlan& plan, const std::vector<std::string>& confirmedHosts);
// The host first (lower-cased), then the others, at most 200.
std::vector<std::string> confirming(std::string_view host, const std::vector<std::string>& confirmedHosts);
HTTPFetchRedirect redirect(const URL& from, const URL& to, bool follow);

std::vector<HeaderPair> redactedHeaders(const std::vector<HeaderPair>& headers);
std::string statusLine(int status);
std::string byteCount(std::int64_t bytes);
std::optional<std::string> text(std::string_view body, const std::optional<std::string>& contentType);

}  // namespace HTTPFetch

}  // namespace tinkerdesk
