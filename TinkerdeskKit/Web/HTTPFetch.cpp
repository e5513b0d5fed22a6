/*
 * Turns pasted text or a parsed curl command into an HTTPFetchPlan, or into an error worded for
 * the user. The text form of plan hands curl commands to CurlTool and passes the result to the
 * other plan; both run the address through validatedURL, so a finished plan has an http or https
 * scheme and a non-empty host. normalizedHost yields the key that needsConfirmation and redirect
 * compare, so a confirmed host has to be stored in that same form to be recognised. For a
 * response, the functions further down mask headers for display, word the status, time and size,
 * and decide whether the body can be read as text.
 */
#include "TinkerdeskKit/Web/HTTPFetch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

Expected<URL, HTTPFetchError> validatedURL(std::string_view text) {
    const auto url = URL::parse(text);
    if (!url)
        return Unexpected(HTTPFetchError::invalid("\u201C" + MessageQuote::excerpt(text) + "\u201D isn't a valid URL"));
    const std::string scheme = ASCII::lowercased(url->scheme());
    if (scheme != "http" && scheme != "https")
        return Unexpected(HTTPFetchError::invalid("Only http and https URLs can be opened"));
    if (!url->host() || url->host()->empty()) return Unexpected(HTTPFetchError::invalid("The URL has no host"));
    return *url;
}

// "mailto:x" names a scheme of its own; "localhost:8080/x" is a host and a
// port, which gets "https://" like any other bare host.
bool hasOtherScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(text[0])) return false;
    // A character no scheme may contain means the colon belongs to something else, such as a path
    // or a query.
    for (const char c : text.substr(0, colon))
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    // Digits that run from the colon to the end of the text or to "/", "?" or "#" are read as a
    // port. For "localhost:8080/x" the loop stops at "/", so the answer is false; for "mailto:x"
    // it stops at once on "x", so the answer is true.
    std::size_t end = colon + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return !(end == text.size() || text[end] == '/' || text[end] == '?' || text[end] == '#');
}

std::string hex(std::uint64_t value) {
    // A 64-bit value takes at most 16 hex digits. std::to_chars writes no terminating zero, so the
    // string is built from the end pointer it returns.
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    return std::string(buffer, end);
}

// An HTTP token (RFC 9110): what a method or a header name consists of.
bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Bytes of 0x80 and above are in neither the ranges nor this set, so a name with non-ASCII
        // letters is refused, as is one with a space or a colon.
        if (!alphanumeric && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

// The same key needsConfirmation looks up, including the port when it isn't the scheme's default.
std::string HTTPFetchPlan::host() const { return HTTPFetch::normalizedHost(url); }

std::string HTTPFetchError::errorDescription() const {
    // Only an invalid error carries its own text; for tooLarge the message is empty and the
    // sentence is built from limit.
    if (kind == Kind::invalid) return message;
    return "The response is larger than " + HTTPFetch::byteCount(limit) + " and was stopped";
}

namespace HTTPFetch {

// Order matters here: a curl command contains spaces, so it has to be recognised before the
// whitespace check below turns such text away.
Expected<HTTPFetchPlan, HTTPFetchError> plan(std::string_view input) {
    const std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return Unexpected(HTTPFetchError::invalid("Enter a URL or paste a cURL command"));
    if (text.starts_with("curl ") || text.starts_with("curl.exe ") || text.starts_with("curl\n") || text == "curl") {
        auto request = CurlTool::parse(text);
        if (!request) return Unexpected(HTTPFetchError::invalid(request.error().message));
        return plan(*request);
    }
    bool hasWhitespace = false;
    // Goes by whole characters, so Unicode whitespace counts as well as ASCII. Two URLs pasted
    // with a space or a line break between them end up here.
    for (const std::string_view character : Unicode::characters(text))
        hasWhitespace = hasWhitespace || Unicode::isWhitespace(character);
    if (hasWhitespace)
        return Unexpected(
            HTTPFetchError::invalid("That isn't a URL. Paste a single URL or a command starting with curl"));
    std::string urlText(text);
    if (urlText.find("://") == std::string::npos && !hasOtherScheme(urlText)) urlText = "https://" + urlText;
    auto url = validatedURL(urlText);
    if (!url) return Unexpected(std::move(url.error()));
    // A bare URL becomes a GET without a body, with insecure off and redirects followed.
    return HTTPFetchPlan{std::move(*url), "GET", {{"Accept", "application/json, */*;q=0.5"}}, std::nullopt, false,
                         true, {}};
}

Expected<HTTPFetchPlan, HTTPFetchError> plan(const CurlRequest& request) {
    auto url = validatedURL(request.url);
    if (!url) return Unexpected(std::move(url.error()));
    // The method and the headers go onto the wire as they are: a space or a
    // line break in them would make a different request from the one shown.
    if (!isToken(request.method))
        return Unexpected(
            HTTPFetchError::invalid("\u201C" + MessageQuote::excerpt(request.method) + "\u201D isn't an HTTP method"));
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name))
            return Unexpected(
                HTTPFetchError::invalid("\u201C" + MessageQuote::excerpt(name) + "\u201D isn't a valid header name"));
        // The explicit length of 3 is needed: built from the literal alone, the view would end
        // before the zero byte and that byte would go unchecked.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return Unexpected(HTTPFetchError::invalid("The header \u201C" + MessageQuote::excerpt(name) +
                                                      "\u201D holds a line break, which a header can't hold"));
    }
    HTTPFetchPlan result{std::move(*url), request.method, request.headers, request.body, request.insecure,
                         request.followRedirects, {}};
    // An Authorization header given in the command takes precedence over the user option, so the
    // plan never gains a second one.
    if (request.user && !firstHeader(result.headers, "Authorization")) {
        std::string credentials = *request.user;
        // Basic credentials are a user name and a password joined by a colon, so "alice" alone is
        // sent as "alice:", with an empty password.
        if (credentials.find(':') == std::string::npos) credentials += ':';
        result.headers.emplace_back("Authorization", "Basic " + Base64Tool::encode(std::string_view(credentials)));
    }
    // Form fields replace whatever body the request had. Each part opens with "--" and the
    // boundary, and the last line adds a closing "--", which tells the receiver that no part
    // follows.
    if (!request.form.empty()) {
        SystemRandomGenerator random;
        std::uint64_t draw = 0;
        while (draw == 0) draw = random.next();
        const std::string boundary = "----Tinkerdesk" + hex(draw);
        std::string body;
        for (const auto& [name, value] : request.form) {
            if (value.starts_with("@") || value.starts_with("<"))
                return Unexpected(HTTPFetchError::invalid("-F " + name + "=" + value +
                                                          ": file uploads aren't sent from Tinkerdesk"));
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
                    "\r\n";
        }
        body += "--" + boundary + "--\r\n";
        result.body = std::move(body);
        // An earlier Content-Type has to go, because the receiver can only split the body with the
        // boundary named in the header added next.
        std::erase_if(result.headers, [](const HeaderPair& h) { return headerNameEquals(h.first, "Content-Type"); });
        result.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    }
    for (const std::string& entry : request.ignored) result.notes.push_back("Ignored: " + entry);
    if (request.compressed) result.notes.push_back("Compressed responses are decoded automatically");
    return result;
}

std::string normalizedHost(const URL& url) {
    std::string host = url.host() ? Unicode::lowercased(*url.host()) : std::string();
    if (const auto port = url.port()) {
        const std::string scheme = ASCII::lowercased(url.scheme());
        if (!((*port == 443 && scheme == "https") || (*port == 80 && scheme == "http")))
            host += ":" + std::to_string(*port);
    }
    return host;
}

bool needsConfirmation(const HTTPFetchPlan& plan, const std::vector<std::string>& confirmedHosts) {
    // An exact string comparison: an entry for "example.com" doesn't cover "example.com:8443" or a
    // subdomain.
    return std::find(confirmedHosts.begin(), confirmedHosts.end(), normalizedHost(plan.url)) == confirmedHosts.end();
}

std::vector<std::string> confirming(std::string_view host, const std::vector<std::string>& confirmedHosts) {
    const std::string lowered = Unicode::lowercased(host);
    // Putting the new host first means the limit drops entries from the tail. With 200 other hosts
    // already in the list, the first 199 of them stay. A host confirmed again moves to the front
    // without being listed twice.
    std::vector<std::string> result{lowered};
    for (const std::string& entry : confirmedHosts) {
        if (result.size() >= 200) break;
        if (entry != lowered) result.push_back(entry);
    }
    return result;
}

HTTPFetchRedirect redirect(const URL& from, const URL& to, bool follow) {
    const std::string target = ASCII::lowercased(to.scheme());
    // Going from https to http sends the request on unencrypted, so it needs the user's consent
    // even when the host stays the same.
    const bool downgrade = ASCII::lowercased(from.scheme()) == "https" && target != "https";
    const bool sameHost = normalizedHost(from) == normalizedHost(to);
    // The same host under another scheme (ftp://, say) is no place a fetch
    // can go, so it is never followed; the redirect is the answer.
    const bool web = target == "http" || target == "https";
    if (sameHost && !downgrade)
        return {follow && web ? HTTPFetchRedirectKind::follow : HTTPFetchRedirectKind::stop, {}};
    // Reached for another host, or another port of the same one, whatever follow says; the name
    // returned is in the form the confirmed list uses.
    return {HTTPFetchRedirectKind::ask, normalizedHost(to)};
}

std::vector<HeaderPair> redactedHeaders(const std::vector<HeaderPair>& headers) {
    static constexpr std::array<std::string_view, 8> sensitive = {
        "authorization", "proxy-authorization", "cookie", "x-api-key", "api-key", "x-auth-token", "x-access-token",
        "private-token"};
    std::vector<HeaderPair> out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers) {
        const std::string lowered = Unicode::lowercased(name);
        // The substring tests go beyond the fixed list, so "X-CSRF-Token" is masked too. They rely
        // on the lower-cased name.
        const bool isSensitive = std::find(sensitive.begin(), sensitive.end(), lowered) != sensitive.end() ||
                                 lowered.find("token") != std::string::npos ||
                                 lowered.find("secret") != std::string::npos ||
                                 lowered.find("api-key") != std::string::npos;
        if (!isSensitive) {
            out.emplace_back(name, value);
            continue;
        }
        std::string_view rest = value;
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Without a space, find returns npos and the word is the whole value.
        const std::string_view word = rest.substr(0, rest.find(' '));
        const std::string scheme = Unicode::lowercased(word);
        const bool keepsScheme = scheme == "bearer" || scheme == "basic" || scheme == "token" || scheme == "digest";
        // "Bearer abc" shows as "Bearer ••••", while a cookie "a=1; b=2" shows as the dots alone,
        // since "a=1;" is no known scheme. The number of dots is fixed, so it doesn't give away
        // the secret's length.
        out.emplace_back(name, keepsScheme ? std::string(word) + " \u2022\u2022\u2022\u2022"
                                           : std::string("\u2022\u2022\u2022\u2022"));
    }
    return out;
}

std::string statusLine(int status) {
    static constexpr std::pair<int, std::string_view> phrases[] = {
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {204, "No Content"}, {206, "Partial Content"},
        {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"}, {304, "Not Modified"},
        {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"},
        {403, "Forbidden"}, {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
        {409, "Conflict"}, {410, "Gone"}, {415, "Unsupported Media Type"}, {422, "Unprocessable Content"},
        {429, "Too Many Requests"}, {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
        {503, "Service Unavailable"}, {504, "Gateway Timeout"},
    };
    for (const auto& [code, phrase] : phrases)
        if (code == status) return std::to_string(status) + " " + std::string(phrase);
    // A status that isn't in the table is shown as its bare number.
    return std::to_string(status);
}

std::string byteCount(std::int64_t bytes) { return bytes == 0 ? "0 bytes" : ByteCount::format(bytes); }

std::optional<std::string> text(std::string_view body, const std::optional<std::string>& contentType) {
    // An empty body is empty text under any content type; nullopt is kept for bytes that can't be
    // shown as text.
    if (body.empty()) return std::string();
    const std::string ct = contentType ? Unicode::lowercased(*contentType) : std::string();
    for (const std::string_view binary : {"image/", "audio/", "video/", "application/octet-stream", "application/pdf",
                                          "application/zip"})
        if (ct.starts_with(binary)) return std::nullopt;
    if (ct.find("charset=iso-8859-1") != std::string::npos || ct.find("charset=latin1") != std::string::npos) {
        std::string out;
        out.reserve(body.size() * 2);
        // Latin-1 bytes equal their code points, so 0xE9 becomes U+00E9, two bytes in UTF-8, hence
        // the doubled reserve. The cast keeps bytes from 0x80 up from turning negative where char
        // is signed.
        for (const char c : body) Unicode::appendUTF8(out, static_cast<unsigned char>(c));
        return out;
    }
    std::string_view rest = body;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    if (Unicode::isValidUTF8(rest)) return std::string(rest);
    // Malformed UTF-8 is still shown when the server calls it text or JSON; under other types it
    // is taken for binary.
    if (ct.starts_with("text/") || ct.find("json") != std::string::npos) return Unicode::validUTF8(rest);
    return std::nullopt;
}

}  // namespace HTTPFetch

std::string HTTPFetchResponse::summary() const {
    std::string time;
    if (elapsed < 1.0) {
        time = std::to_string(static_cast<long long>(std::round(elapsed * 1000))) + " ms";
    } else {
        // Splitting whole hundredths needs the two-digit padding: 1.05 seconds is 105, which
        // prints as "1.05 s" and would read "1.5 s" without it.
        const long long hundredths = std::llround(elapsed * 100);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld s", hundredths / 100, hundredths % 100);
        time = buffer;
    }
    return HTTPFetch::statusLine(status) + " \u00B7 " + time + " \u00B7 " +
           HTTPFetch::byteCount(static_cast<std::int64_t>(body.size()));
}

std::optional<std::string> HTTPFetchResponse::text() const { return HTTPFetch::text(body, header("Content-Type")); }

std::optional<URL> HTTPFetchResponse::redirectLocation() const {
    if (status < 300 || status > 399) return std::nullopt;
    const auto location = header("Location");
    if (!location) return std::nullopt;
    // Location may be relative, so it is resolved against the URL of this response. The result
    // isn't checked for scheme or host here; redirect decides what happens with it.
    return URL::resolve(*location, url);
}

}  // namespace tinkerdesk
