/*
 * Holds two fixed reference tables, HTTP status codes and HTTP header fields, and answers exact
 * lookups and free-text searches over them. Both searches trim and lowercase the query once, then
 * walk a table from top to bottom, so the order of the rows is the order of the results. Lookups
 * and searches hand out pointers to the table rows themselves rather than copies, with nullptr or
 * an empty vector when nothing fits. The display names of the status classes are part of the
 * searched text as well as labels, so changing one changes what a query finds.
 */
#include "TinkerdeskKit/Security/HTTPReference.h"

#include <algorithm>
#include <string>

#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

using C = HTTPStatusClass;
using D = HTTPHeaderDirection;

// One row per code: the number, the reason phrase, the class, the description, and the flag read
// as registered. Rows stand in ascending order of code, and searchStatusCodes relies on that for
// the order of its results, as nothing sorts later. A code must appear once, because status()
// stops at the first hit. Phrases are not unique: 430 and 431 share one, as do 401 and 561, so
// only the number identifies a row. The class must agree with the hundreds digit: a query such as
// "4xx" goes by the number, while "client error" goes by the class.
constexpr HTTPStatusCode statusTable[] = {
    {100, "Continue", C::informational, "The request headers were received; the client may send the body (after Expect: 100-continue).", true},
    {101, "Switching Protocols", C::informational, "The server switches to the protocol the client asked for in Upgrade, such as WebSocket.", true},
    {102, "Processing", C::informational, "WebDAV: the server has accepted the request and is still working on it.", true},
    {103, "Early Hints", C::informational, "Headers sent ahead of the final response, mostly Link headers so the browser can preload resources.", true},
    {200, "OK", C::success, "The request succeeded; the body carries the result.", true},
    {201, "Created", C::success, "A new resource was created; Location usually points at it.", true},
    {202, "Accepted", C::success, "The request was accepted for processing, which has not finished (or may never happen).", true},
    {203, "Non-Authoritative Information", C::success, "The body was changed by a transforming proxy on the way from the origin server.", true},
    {204, "No Content", C::success, "The request succeeded and there is no body to send.", true},
    {205, "Reset Content", C::success, "The request succeeded; the client should reset the document view, such as a form.", true},
    {206, "Partial Content", C::success, "The body holds only the byte ranges the Range header asked for.", true},
    {207, "Multi-Status", C::success, "WebDAV: the body is an XML document with a separate status for each of several resources.", true},
    {208, "Already Reported", C::success, "WebDAV: members of this binding were already listed earlier in the same response.", true},
    {218, "This Is Fine", C::success, "Apache: a response from a server in error mode passed on by a proxy instead of its error.", false},
    {226, "IM Used", C::success, "The server applied instance manipulations (delta encoding) to the current instance.", true},
    {300, "Multiple Choices", C::redirection, "The resource has several representations; the client or user picks one.", true},
    {301, "Moved Permanently", C::redirection, "The resource has a new permanent URL, given in Location; clients may change POST to GET.", true},
    {302, "Found", C::redirection, "The resource is temporarily at the URL in Location; clients may change POST to GET.", true},
    {303, "See Other", C::redirection, "The result is at another URL, to be fetched with GET (the usual answer after a form POST).", true},
    {304, "Not Modified", C::redirection, "The cached copy is still valid (a conditional request with If-None-Match or If-Modified-Since).", true},
    {305, "Use Proxy", C::redirection, "Deprecated: the resource was to be fetched through the proxy in Location.", true},
    {306, "(Unused)", C::redirection, "Reserved; once Switch Proxy, no longer used.", true},
    {307, "Temporary Redirect", C::redirection, "The resource is temporarily at the URL in Location; the method and body stay the same.", true},
    {308, "Permanent Redirect", C::redirection, "The resource has a new permanent URL in Location; the method and body stay the same.", true},
    {400, "Bad Request", C::clientError, "The server cannot read the request: malformed syntax, bad framing or invalid parameters.", true},
    {401, "Unauthorized", C::clientError, "Authentication is required or failed; WWW-Authenticate says how to authenticate.", true},
    {402, "Payment Required", C::clientError, "Reserved for future use; some APIs use it for exhausted quotas or billing problems.", true},
    {403, "Forbidden", C::clientError, "The server understood the request and refuses it; authenticating again will not help.", true},
    {404, "Not Found", C::clientError, "There is nothing at this URL, or the server will not say that there is.", true},
    {405, "Method Not Allowed", C::clientError, "The method is not supported for this resource; Allow lists those that are.", true},
    {406, "Not Acceptable", C::clientError, "No representation matches the Accept headers of the request.", true},
    {407, "Proxy Authentication Required", C::clientError, "The client must authenticate with the proxy (Proxy-Authenticate says how).", true},
    {408, "Request Timeout", C::clientError, "The server gave up waiting for the rest of the request.", true},
    {409, "Conflict", C::clientError, "The request conflicts with the current state of the resource, such as an edit conflict.", true},
    {410, "Gone", C::clientError, "The resource was here and has been removed for good.", true},
    {411, "Length Required", C::clientError, "The server requires a Content-Length header.", true},
    {412, "Precondition Failed", C::clientError, "A condition in the request headers (If-Match, If-Unmodified-Since) did not hold.", true},
    {413, "Content Too Large", C::clientError, "The request body is larger than the server will take (formerly Payload Too Large).", true},
    {414, "URI Too Long", C::clientError, "The request target is longer than the server will read.", true},
    {415, "Unsupported Media Type", C::clientError, "The server does not accept the body's Content-Type or Content-Encoding.", true},
    {416, "Range Not Satisfiable", C::clientError, "The Range header asks for bytes outside the resource.", true},
    {417, "Expectation Failed", C::clientError, "The server cannot meet the Expect header of the request.", true},
    {418, "(Unused)", C::clientError, "Reserved; known as I'm a teapot from the 1998 coffee-pot April Fools' RFC.", true},
    {419, "Page Expired", C::clientError, "Laravel: the CSRF token of the form has expired.", false},
    {420, "Enhance Your Calm", C::clientError, "Old Twitter API: the client is being rate limited.", false},
    {421, "Misdirected Request", C::clientError, "The request reached a server that cannot answer for this host (a reused connection).", true},
    {422, "Unprocessable Content", C::clientError, "The request is well formed but its content fails validation.", true},
    {423, "Locked", C::clientError, "WebDAV: the resource is locked.", true},
    {424, "Failed Dependency", C::clientError, "WebDAV: the request failed because an action it depends on failed.", true},
    {425, "Too Early", C::clientError, "The server will not risk processing a request that could be replayed (TLS early data).", true},
    {426, "Upgrade Required", C::clientError, "The client must switch to the protocol named in Upgrade.", true},
    {428, "Precondition Required", C::clientError, "The server requires a conditional request, to prevent lost updates.", true},
    {429, "Too Many Requests", C::clientError, "The client sent too many requests in a given time; Retry-After may say when to try again.", true},
    {430, "Request Header Fields Too Large", C::clientError, "Shopify: too many requests from the same address (rate limiting).", false},
    {431, "Request Header Fields Too Large", C::clientError, "The request's headers, or one of them, are too large.", true},
    {440, "Login Time-out", C::clientError, "IIS: the session has expired and the client must log in again.", false},
    {444, "No Response", C::clientError, "nginx: the server closed the connection without sending anything (logged only).", false},
    {449, "Retry With", C::clientError, "IIS: the request should be retried after the requested action.", false},
    {450, "Blocked by Windows Parental Controls", C::clientError, "Microsoft: parental controls block access to the page.", false},
    {451, "Unavailable For Legal Reasons", C::clientError, "Access is denied for legal reasons, such as a court order or censorship.", true},
    {460, "Client Closed Connection", C::clientError, "AWS Elastic Load Balancer: the client closed the connection before the idle timeout.", false},
    {463, "Too Many Forwarded Addresses", C::clientError, "AWS Elastic Load Balancer: X-Forwarded-For holds more than 30 addresses.", false},
    {494, "Request Header Too Large", C::clientError, "nginx: the request's headers are too large.", false},
    {495, "SSL Certificate Error", C::clientError, "nginx: the client certificate is invalid.", false},
    {496, "SSL Certificate Required", C::clientError, "nginx: a client certificate was required and not sent.", false},
    {497, "HTTP Request Sent to HTTPS Port", C::clientError, "nginx: a plain HTTP request reached the HTTPS port.", false},
    {498, "Invalid Token", C::clientError, "Esri ArcGIS: the token is expired or invalid.", false},
    {499, "Client Closed Request", C::clientError, "nginx: the client closed the connection before the server answered.", false},
    {500, "Internal Server Error", C::serverError, "The server hit an unexpected condition; the usual answer to an unhandled exception.", true},
    {501, "Not Implemented", C::serverError, "The server does not support the method or functionality needed.", true},
    {502, "Bad Gateway", C::serverError, "A gateway or proxy got an invalid response from the server behind it.", true},
    {503, "Service Unavailable", C::serverError, "The server is overloaded or down for maintenance; Retry-After may say for how long.", true},
    {504, "Gateway Timeout", C::serverError, "A gateway or proxy did not get a response in time from the server behind it.", true},
    {505, "HTTP Version Not Supported", C::serverError, "The server does not support the HTTP version of the request.", true},
    {506, "Variant Also Negotiates", C::serverError, "Content negotiation is misconfigured: the chosen variant negotiates again.", true},
    {507, "Insufficient Storage", C::serverError, "WebDAV: the server cannot store what the request needs.", true},
    {508, "Loop Detected", C::serverError, "WebDAV: the server found an infinite loop while processing the request.", true},
    {509, "Bandwidth Limit Exceeded", C::serverError, "cPanel and Apache: the site has used up its bandwidth allowance.", false},
    {510, "Not Extended", C::serverError, "Obsolete: further extensions to the request are required.", true},
    {511, "Network Authentication Required", C::serverError, "The client must authenticate to the network first, as in a captive portal.", true},
    {520, "Web Server Returned an Unknown Error", C::serverError, "Cloudflare: the origin server returned an empty, unknown or unexpected response.", false},
    {521, "Web Server Is Down", C::serverError, "Cloudflare: the origin server refused the connection.", false},
    {522, "Connection Timed Out", C::serverError, "Cloudflare: the TCP connection to the origin server timed out.", false},
    {523, "Origin Is Unreachable", C::serverError, "Cloudflare: the origin server could not be reached (DNS or routing).", false},
    {524, "A Timeout Occurred", C::serverError, "Cloudflare: the connection was made but the origin did not answer in time.", false},
    {525, "SSL Handshake Failed", C::serverError, "Cloudflare: the TLS handshake with the origin server failed.", false},
    {526, "Invalid SSL Certificate", C::serverError, "Cloudflare: the origin server's certificate could not be validated.", false},
    {527, "Railgun Error", C::serverError, "Cloudflare: the Railgun connection to the origin was interrupted (retired).", false},
    {529, "Site Is Overloaded", C::serverError, "Qualys SSL Labs and others: the service is overloaded.", false},
    {530, "Site Is Frozen", C::serverError, "Pantheon: the site has been frozen for inactivity; Cloudflare sends it with a 1xxx error.", false},
    {561, "Unauthorized", C::serverError, "AWS Elastic Load Balancer: the identity provider refused to authenticate the user.", false},
    {598, "Network Read Timeout Error", C::serverError, "Some proxies: a read timeout behind the proxy.", false},
    {599, "Network Connect Timeout Error", C::serverError, "Some proxies: a connect timeout behind the proxy.", false},
};

// Rows are alphabetical without regard to case, which is why Date comes before DNT and Early-Data
// before ETag. No lookup needs this order, but headers() and searchHeaders show it to the caller,
// so a new row belongs in its alphabetical place. Names carry their usual capitals for display and
// are compared ignoring case, so two rows must not differ in case alone: header() would reach only
// the first. The descriptions are searched too, so a word added to one makes that row turn up for
// more queries.
constexpr HTTPHeaderInfo headerTable[] = {
    {"A-IM", D::request, "The instance manipulations (such as delta encodings) the client accepts."},
    {"Accept", D::request, "The media types the client can handle, with q-values for preference."},
    {"Accept-CH", D::response, "The client hints the server would like the browser to send."},
    {"Accept-Encoding", D::request, "The content codings the client accepts, such as gzip, br or zstd."},
    {"Accept-Language", D::request, "The natural languages the user prefers, such as en-GB, en;q=0.8."},
    {"Accept-Patch", D::response, "The media types the server accepts in a PATCH request."},
    {"Accept-Ranges", D::response, "Whether the server supports range requests, and in which unit (bytes)."},
    {"Access-Control-Allow-Credentials", D::response, "CORS: whether the browser may expose the response when credentials were sent."},
    {"Access-Control-Allow-Headers", D::response, "CORS: the request headers allowed in the actual request (answer to a preflight)."},
    {"Access-Control-Allow-Methods", D::response, "CORS: the methods allowed in the actual request (answer to a preflight)."},
    {"Access-Control-Allow-Origin", D::response, "CORS: the origin allowed to read the response, or * for any."},
    {"Access-Control-Expose-Headers", D::response, "CORS: the response headers scripts of other origins may read."},
    {"Access-Control-Max-Age", D::response, "CORS: how many seconds the preflight result may be cached."},
    {"Access-Control-Request-Headers", D::request, "CORS preflight: the headers the actual request will send."},
    {"Access-Control-Request-Method", D::request, "CORS preflight: the method the actual request will use."},
    {"Age", D::response, "How many seconds the response has been in a cache."},
    {"Allow", D::response, "The methods the resource supports (sent with 405 Method Not Allowed)."},
    {"Alt-Svc", D::response, "Other places and protocols (such as HTTP/3) where the same service is reachable."},
    {"Authorization", D::request, "The client's credentials, such as Basic or Bearer tokens."},
    {"Cache-Control", D::both, "Caching directives: max-age, no-cache, no-store, private, immutable and others."},
    {"Clear-Site-Data", D::response, "Asks the browser to clear cookies, storage or cache of the site."},
    {"Connection", D::both, "Options for this connection only, such as keep-alive or close; not forwarded by proxies."},
    {"Content-Disposition", D::both, "Whether the body is shown inline or downloaded as an attachment, and its file name."},
    {"Content-Encoding", D::both, "The content codings applied to the body, such as gzip or br."},
    {"Content-Language", D::both, "The natural language of the body's audience."},
    {"Content-Length", D::both, "The size of the body in bytes."},
    {"Content-Location", D::both, "The URL of the representation in the body, when it differs from the request's."},
    {"Content-Range", D::both, "Which part of the whole representation a partial body holds."},
    {"Content-Security-Policy", D::response, "The sources the page may load scripts, styles, frames and other resources from."},
    {"Content-Security-Policy-Report-Only", D::response, "A content security policy that is reported on but not enforced."},
    {"Content-Type", D::both, "The media type of the body, such as application/json; charset=utf-8."},
    {"Cookie", D::request, "The cookies the browser stored for this site."},
    {"Cross-Origin-Embedder-Policy", D::response, "Whether the page may load cross-origin resources that do not opt in (COEP)."},
    {"Cross-Origin-Opener-Policy", D::response, "Whether the page shares a browsing context group with cross-origin windows (COOP)."},
    {"Cross-Origin-Resource-Policy", D::response, "Which sites may load this resource (CORP)."},
    {"Date", D::both, "The date and time at which the message was sent."},
    {"DNT", D::request, "Do Not Track: the user's tracking preference (deprecated)."},
    {"Early-Data", D::request, "Set by a proxy when the request came in TLS early data, which could be replayed."},
    {"ETag", D::response, "An opaque identifier of this version of the resource, for caching and conditional requests."},
    {"Expect", D::request, "Expectations the server must meet, such as 100-continue."},
    {"Expect-CT", D::response, "Certificate Transparency enforcement (obsolete)."},
    {"Expires", D::response, "The date after which the response is stale; Cache-Control max-age takes precedence."},
    {"Forwarded", D::request, "The client and proxy addresses and protocol, in the standard form of X-Forwarded-For."},
    {"From", D::request, "An e-mail address of the person or robot behind the request."},
    {"Host", D::request, "The host and port of the server the request is for; required in HTTP/1.1."},
    {"If-Match", D::request, "Perform the request only if the resource's ETag is one of these."},
    {"If-Modified-Since", D::request, "Send the body only if the resource changed after this date (otherwise 304)."},
    {"If-None-Match", D::request, "Send the body only if the ETag differs from these (otherwise 304)."},
    {"If-Range", D::request, "Send the range only if the resource is unchanged, otherwise the whole resource."},
    {"If-Unmodified-Since", D::request, "Perform the request only if the resource has not changed since this date."},
    {"Keep-Alive", D::both, "Parameters of a persistent HTTP/1.1 connection, such as timeout and max."},
    {"Last-Modified", D::response, "The date and time the resource last changed."},
    {"Link", D::both, "Typed links to related resources, such as preload hints or pagination."},
    {"Location", D::response, "The URL to redirect to, or of a newly created resource."},
    {"Max-Forwards", D::request, "How many more proxies may forward a TRACE or OPTIONS request."},
    {"NEL", D::response, "Network Error Logging: asks the browser to report failed requests."},
    {"Origin", D::request, "The origin (scheme, host, port) that caused the request; used by CORS and CSRF checks."},
    {"Permissions-Policy", D::response, "Which browser features (camera, geolocation, ...) the page and its frames may use."},
    {"Pragma", D::both, "HTTP/1.0 caching directive (no-cache); superseded by Cache-Control."},
    {"Prefer", D::request, "Preferences for how the server handles the request, such as return=minimal or respond-async."},
    {"Preference-Applied", D::response, "Which of the Prefer preferences the server honoured."},
    {"Priority", D::both, "The urgency and incremental flag of a response for the server's scheduling."},
    {"Proxy-Authenticate", D::response, "How to authenticate with the proxy (sent with 407)."},
    {"Proxy-Authorization", D::request, "The client's credentials for the proxy."},
    {"Range", D::request, "The parts of the resource the client wants, such as bytes=0-1023."},
    {"Referer", D::request, "The address of the page that linked to or loaded this resource (misspelt in the standard)."},
    {"Referrer-Policy", D::response, "How much referrer information the browser sends with requests from the page."},
    {"Refresh", D::response, "Reload or redirect after a number of seconds (non-standard but widely supported)."},
    {"Report-To", D::response, "Where the browser sends reports (deprecated in favour of Reporting-Endpoints)."},
    {"Reporting-Endpoints", D::response, "Named endpoints the browser sends reports to."},
    {"Retry-After", D::response, "How long to wait before another request (with 503, 429 or a redirect)."},
    {"Sec-CH-UA", D::request, "Client hint: the browser's brands and significant versions."},
    {"Sec-CH-UA-Mobile", D::request, "Client hint: whether the browser is on a mobile device (?1)."},
    {"Sec-CH-UA-Platform", D::request, "Client hint: the operating system, such as \"Windows\"."},
    {"Sec-Fetch-Dest", D::request, "Fetch metadata: what the response will be used for (document, image, script, ...)."},
    {"Sec-Fetch-Mode", D::request, "Fetch metadata: the request mode (navigate, cors, no-cors, same-origin)."},
    {"Sec-Fetch-Site", D::request, "Fetch metadata: how the initiator relates to the target (same-origin, cross-site, ...)."},
    {"Sec-Fetch-User", D::request, "Fetch metadata: the navigation was triggered by the user (?1)."},
    {"Sec-WebSocket-Accept", D::response, "WebSocket handshake: the server's proof that it read Sec-WebSocket-Key."},
    {"Sec-WebSocket-Key", D::request, "WebSocket handshake: a random nonce from the client."},
    {"Sec-WebSocket-Protocol", D::both, "WebSocket handshake: the subprotocols offered, then the one chosen."},
    {"Sec-WebSocket-Version", D::both, "WebSocket handshake: the protocol version (13)."},
    {"Server", D::response, "The software of the origin server."},
    {"Server-Timing", D::response, "Timing metrics of the server for this request, shown in browser developer tools."},
    {"Set-Cookie", D::response, "Stores a cookie, with its Expires, Max-Age, Domain, Path, Secure, HttpOnly and SameSite."},
    {"SourceMap", D::response, "The URL of the source map of a script or stylesheet."},
    {"Strict-Transport-Security", D::response, "HSTS: the browser must use HTTPS for this host for max-age seconds."},
    {"TE", D::request, "The transfer codings the client accepts, and trailers."},
    {"Timing-Allow-Origin", D::response, "The origins allowed to see detailed resource timing."},
    {"Trailer", D::both, "The header fields that follow a chunked body as trailers."},
    {"Transfer-Encoding", D::both, "The transfer coding of an HTTP/1.1 body, such as chunked."},
    {"Upgrade", D::both, "Asks to switch to another protocol on this connection, such as websocket."},
    {"Upgrade-Insecure-Requests", D::request, "The browser prefers an HTTPS response and upgrades insecure subresources."},
    {"User-Agent", D::request, "The client software, its version and platform."},
    {"Vary", D::response, "The request headers that chose this response, so caches keep separate copies."},
    {"Via", D::both, "The proxies the message passed through."},
    {"Warning", D::both, "Extra information about the message's status (obsolete)."},
    {"WWW-Authenticate", D::response, "How to authenticate for the resource (sent with 401)."},
    {"X-Content-Type-Options", D::response, "nosniff: the browser must not guess the media type."},
    {"X-Forwarded-For", D::request, "The client address and the proxies in front of the server (de facto standard)."},
    {"X-Forwarded-Host", D::request, "The host the client asked for, before a proxy (de facto standard)."},
    {"X-Forwarded-Proto", D::request, "The protocol the client used to reach the proxy, http or https (de facto standard)."},
    {"X-Frame-Options", D::response, "Whether the page may be shown in a frame (DENY, SAMEORIGIN); superseded by CSP frame-ancestors."},
    {"X-Powered-By", D::response, "The framework behind the server; often removed to reveal less."},
    {"X-Request-ID", D::both, "An identifier that ties together the logs of one request across services."},
    {"X-Requested-With", D::request, "XMLHttpRequest when sent by script libraries, to tell such requests apart."},
    {"X-XSS-Protection", D::response, "The old browser XSS filter (obsolete; disable it with 0)."},
};

// Substring test shared by both searches. The haystack may be in any case, but the needle has to
// arrive in lower case, which the callers see to once before their loops instead of for every row.
// An empty needle does not get this far, because both searches accept every row for it before they
// call this.
bool contains(std::string_view haystack, std::string_view lowerNeedle) {
    return ASCII::containsIgnoringCase(haystack, lowerNeedle);
}

// Tells a numeric query from a text one. Only the characters 0 to 9 count, so "-1", "4.0" and
// "100-continue" are all text.
bool allDigits(std::string_view text) noexcept {
    // std::all_of is true for an empty range, so without the first test an empty text would pass
    // as a number. Comparing against '0' and '9' directly does not depend on the locale and,
    // unlike std::isdigit, is well defined for a char with a negative value.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The label of a class, which searchStatusCodes also matches against: "redirect" finds every 3xx
// row through "Redirection", whatever the phrase or description of the row says. The returned view
// refers to a string literal, so it stays valid for the whole run of the program.
std::string_view displayName(HTTPStatusClass statusClass) noexcept {
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a class added later without a label here.
    switch (statusClass) {
    case HTTPStatusClass::informational: return "Informational";
    case HTTPStatusClass::success: return "Success";
    case HTTPStatusClass::redirection: return "Redirection";
    case HTTPStatusClass::clientError: return "Client Error";
    case HTTPStatusClass::serverError: return "Server Error";
    }
    // Reached only when the argument holds a value outside the named enumerators, which a cast can
    // produce. Running off the end of a function that returns a value is undefined behaviour, so
    // some label has to be returned.
    return "Informational";
}

// Label for display only. Unlike the class labels, it takes no part in searching: searchHeaders
// filters on the enumerator, and the word "both" typed as a query is looked for in names and
// descriptions like any other text.
std::string_view displayName(HTTPHeaderDirection direction) noexcept {
    switch (direction) {
    case HTTPHeaderDirection::request: return "Request";
    case HTTPHeaderDirection::response: return "Response";
    case HTTPHeaderDirection::both: return "Both";
    }
    // Covers values outside the enumeration, for the same reason as the fallback for status
    // classes above.
    return "Both";
}

// The whole table, unregistered codes included; a caller that wants only the registered ones has
// to test the flag or use searchStatusCodes. The span takes its length from the array type, so
// adding a row needs no count to be updated. It owns nothing and stays valid because the table has
// static storage. As the table is constexpr, it is already filled when the initialisers of other
// static objects run.
std::span<const HTTPStatusCode> HTTPReference::statusCodes() noexcept { return statusTable; }

// The whole table in its alphabetical order, as a view under the same terms as statusCodes().
std::span<const HTTPHeaderInfo> HTTPReference::headers() noexcept { return headerTable; }

// Finds the row of exactly this code. Unregistered codes are found as well, so status(499) gives a
// row although searchStatusCodes leaves it out unless told to include unofficial ones. The pointer
// refers to the table: the caller must not free it, and it equals the pointer a search returns for
// the same code.
const HTTPStatusCode* HTTPReference::status(int code) noexcept {
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local object that is gone once the function returns.
    for (const HTTPStatusCode& row : statusTable)
        if (row.code == code) return &row;
    // Any number without a row ends here, including negative ones and gaps within a class such as
    // 427, so callers have to check before they use the result.
    return nullptr;
}

// Finds a header by its full name, ignoring case and any white space around it: " content-type "
// gives the Content-Type row. White space or punctuation inside the name is kept and has to match,
// so "Content-Type:" with its colon finds nothing. For partial names there is searchHeaders.
const HTTPHeaderInfo* HTTPReference::header(std::string_view name) noexcept {
    // Trimming comes before the comparison because the lengths are compared first; a single
    // trailing line break from pasted text would otherwise rule out every row.
    const std::string_view wanted = ASCII::trimmed(name, ASCII::spacesTabsAndLineBreaks);
    // Equal length together with a matching start amounts to equality ignoring case. The length
    // test is what makes the match exact: without it "Content" would return Content-Disposition,
    // the first row that begins that way. It also comes first in the condition, so the lower-case
    // copy of the wanted name is made only for rows of the right length.
    for (const HTTPHeaderInfo& row : headerTable)
        if (row.name.size() == wanted.size() && ASCII::startsWithIgnoringCase(row.name, ASCII::lowercased(wanted))) return &row;
    // An empty or blank name ends here too, since no row has a name of length zero.
    return nullptr;
}

// Reads the query in one of four ways: empty lists every row, a class pattern such as "4xx"
// selects by hundreds, digits alone select by the start of the code, and anything else is searched
// for as text. A first digit outside 1 to 5, as in "6xx", or a longer pattern such as "1xxx" is no
// class pattern and is treated as text; "1xxx" therefore finds 530, whose description contains it,
// provided unofficial codes are included.
std::vector<const HTTPStatusCode*> HTTPReference::searchStatusCodes(std::string_view query, bool includeUnofficial) {
    // Lowercasing serves the class pattern as well as the text search: "4XX" becomes "4xx" before
    // the test for 'x' below. White space within the query stays, so "not found" has to occur with
    // exactly one space.
    const std::string needle = ASCII::lowercased(ASCII::trimmed(query, ASCII::spacesTabsAndLineBreaks));
    // "4xx" or "4x" names a class.
    const bool classQuery = (needle.size() == 2 || needle.size() == 3) && needle[0] >= '1' && needle[0] <= '5' &&
                            needle.find_first_not_of('x', 1) == std::string::npos;
    // Cannot be true together with classQuery, which needs at least one 'x' after its first digit.
    // A lone "4" is too short for a class pattern and counts as digits, yet gives the same rows as
    // "4xx", since every code beginning with 4 has the hundreds digit 4.
    const bool digits = allDigits(needle);
    std::vector<const HTTPStatusCode*> out;
    // Taken by reference because the addresses of the rows are collected; pointers to a loop copy
    // would dangle after each pass.
    for (const HTTPStatusCode& row : statusTable) {
        // Runs before any matching, so an unregistered code stays hidden even when it is typed in
        // full: "499" gives an empty result unless includeUnofficial is set. The same goes for
        // "nginx", which otherwise finds 444, 494, 495, 496, 497 and 499.
        if (!includeUnofficial && !row.registered) continue;
        // An empty query matches at once, and the !match tests below then skip the other branches.
        bool match = needle.empty();
        // Integer division leaves the hundreds digit: 404 / 100 is 4, and '4' - '0' is 4, so "4xx"
        // takes the row. The digits branch compares text instead, so "40" gives 400 to 409, "404"
        // a single row and "4040" none. Numbers are not looked for in descriptions: "1998" finds
        // nothing, although the description of 418 contains it. Text that merely includes digits
        // does reach the descriptions, so "100-continue" finds 100.
        if (!match && classQuery) match = row.code / 100 == needle[0] - '0';
        else if (!match && digits) match = std::to_string(row.code).starts_with(needle);
        else if (!match)
            match = contains(row.phrase, needle) || contains(displayName(row.statusClass), needle) ||
                    contains(row.description, needle);
        // Each row is visited once and added at most once, however many of its texts match.
        if (match) out.push_back(&row);
    }
    // The result is in ascending order of code, without any ranking of phrase matches above
    // description matches. An empty vector means that nothing matched; there is no separate error.
    return out;
}

// Searches names and descriptions, and puts rows that match by name ahead of those that match only
// by description. For "cookie" the result is Cookie, Set-Cookie, then Clear-Site-Data, although
// Clear-Site-Data stands first in the table. An empty query returns every row the direction lets
// through, in table order. Digits get no special treatment here: "304" finds If-Modified-Since and
// If-None-Match through their descriptions.
std::vector<const HTTPHeaderInfo*> HTTPReference::searchHeaders(std::string_view query,
                                                                std::optional<HTTPHeaderDirection> direction) {
    const std::string needle = ASCII::lowercased(ASCII::trimmed(query, ASCII::spacesTabsAndLineBreaks));
    // Two lists filled in one pass keep table order within each group, with no need for a sort or
    // a score.
    std::vector<const HTTPHeaderInfo*> byName, byDescription;
    for (const HTTPHeaderInfo& row : headerTable) {
        // Without a direction nothing is filtered. Asking for request or response also keeps the
        // rows marked both, since those headers occur in either kind of message: request keeps
        // Cookie and Cache-Control and drops Set-Cookie. Asking for both is narrower than giving
        // no direction, because it keeps only the rows marked both.
        if (direction && row.direction != *direction && row.direction != HTTPHeaderDirection::both) continue;
        // The else below keeps a row out of the second list once its name has matched; Set-Cookie
        // has "cookie" in its name and its description and would otherwise be listed twice. The
        // empty test sends all rows to the first list, which leaves them in plain table order.
        if (needle.empty() || contains(row.name, needle)) byName.push_back(&row);
        else if (contains(row.description, needle)) byDescription.push_back(&row);
    }
    // Appends the weaker matches after the stronger ones. Only pointers are copied, and an empty
    // second list leaves the first unchanged.
    byName.insert(byName.end(), byDescription.begin(), byDescription.end());
    return byName;
}

}  // namespace tinkerdesk
