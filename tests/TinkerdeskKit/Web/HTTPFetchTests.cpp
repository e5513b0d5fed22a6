/*
 * Checks how pasted text becomes a fetch plan and how the answer to it is shown. Text is parsed
 * into a URL or read as a curl command, which yields either a plan or an error message. The plan's
 * host then decides whether the user must confirm it, and each redirect hop is judged against the
 * URL it came from. The last tests cover what is displayed: status lines, masked headers, decoded
 * bodies and summaries. Nothing here touches the network, since responses are built by hand.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Web/HTTPFetch.h"

using namespace tinkerdesk;

namespace {

// A refused text is recorded as a non-fatal failure and a default plan comes back, so the checks
// after it still run. The error is read only when there is no plan.
HTTPFetchPlan planned(std::string_view text) {
    auto plan = HTTPFetch::plan(text);
    EXPECT_TRUE(plan) << text << ": " << (plan ? "" : plan.error().errorDescription());
    return plan ? *plan : HTTPFetchPlan{};
}

// Returns the word "planned" on success, so a text that was wrongly accepted shows up as a
// mismatch with the expected message.
std::string failure(std::string_view text) {
    auto plan = HTTPFetch::plan(text);
    return plan ? "planned" : plan.error().errorDescription();
}

// Falls back to a default URL after recording the failure, so callers can use the result without
// testing it.
URL url(std::string_view text) {
    auto parsed = URL::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? *parsed : URL{};
}

}  // namespace

TEST(URL, ParseAndResolve) {
    // The user name before "@" is not part of the host, and the host keeps its letter case here;
    // lowercasing belongs to normalizedHost.
    const URL u = url("https://User@API.Host.test:8443/a/b?q=1#f");
    EXPECT_EQ(u.scheme(), "https");
    EXPECT_EQ(u.host(), "API.Host.test");
    EXPECT_EQ(u.port(), 8443);
    EXPECT_EQ(u.path(), "/a/b");
    EXPECT_EQ(u.query(), "q=1");
    EXPECT_EQ(u.fragment(), "f");
    EXPECT_EQ(url("http://[::1]:80/").host(), "[::1]");
    // Characters a URL can't hold are escaped byte by byte: the two UTF-8 bytes of é become %C3%A9
    // and the bar becomes %7C. A malformed escape that is already there, such as %zz below, is
    // refused instead.
    EXPECT_EQ(url("https://h/caf\xC3\xA9|").text(), "https://h/caf%C3%A9%7C");
    for (const char* bad : {"no scheme", "host/x", "1http://x", "http://h:port/", "http://h/%zz", "http://h:70000/"})
        EXPECT_FALSE(URL::parse(bad)) << bad;

    // The base's last segment "c" is dropped before joining, so "d" gives /a/b/d. The base query
    // survives only for an empty or fragment-only reference, and surplus ".." steps stop at the
    // root.
    const URL base = url("https://host/a/b/c?x=1");
    const std::pair<const char*, const char*> references[] = {
        {"/next", "https://host/next"},       {"d", "https://host/a/b/d"},    {"../d", "https://host/a/d"},
        {"./", "https://host/a/b/"},           {"?y=2", "https://host/a/b/c?y=2"}, {"", "https://host/a/b/c?x=1"},
        {"//other/p", "https://other/p"},      {"http://x/./y/../z", "http://x/z"}, {"../../../../g", "https://host/g"},
        {"#frag", "https://host/a/b/c?x=1#frag"},
    };
    for (const auto& [reference, expected] : references) {
        const auto resolved = URL::resolve(reference, base);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->text(), expected) << reference;
    }
}

TEST(HTTPFetch, PlansFromText) {
    const HTTPFetchPlan plain = planned("host.test/data.json");
    EXPECT_EQ(plain.url.text(), "https://host.test/data.json");
    EXPECT_EQ(plain.method, "GET");
    // A bare URL gets this Accept header by default. A curl command does not: the Bearer case in
    // PlansFromCurl expects Authorization as its only header.
    EXPECT_EQ(plain.headers, (std::vector<HeaderPair>{{"Accept", "application/json, */*;q=0.5"}}));
    EXPECT_FALSE(plain.body);
    EXPECT_TRUE(plain.followRedirects);
    EXPECT_FALSE(plain.insecure);
    EXPECT_EQ(planned("http://host/x").url.text(), "http://host/x");
    EXPECT_EQ(planned("  https://host/a  ").url.text(), "https://host/a");
    EXPECT_EQ(planned("curl.exe https://host").url.text(), "https://host");
    // The text before the colon could pass for a scheme, yet it is read as host and port and gets
    // https in front. "mailto:x" in the error table is taken as a scheme and refused.
    EXPECT_EQ(planned("localhost:8080/x").url.text(), "https://localhost:8080/x");

    const char* whitespace = "That isn't a URL. Paste a single URL or a command starting with curl";
    // The method is uppercased before it is checked, which is why the message quotes /ADMIN.
    // Control characters are spelled out as U+000D and U+000A, so the message itself stays on one
    // line.
    const std::pair<const char*, std::string> errors[] = {
        {"", "Enter a URL or paste a cURL command"},
        {" \n ", "Enter a URL or paste a cURL command"},
        {"https://host/a b", whitespace},
        {"CURL https://host", whitespace},
        {"curl", "No URL found in the command"},
        {"ftp://host/f", "Only http and https URLs can be opened"},
        {"mailto:x", "Only http and https URLs can be opened"},
        {"https://", "The URL has no host"},
        {"http://h:port/", "\u201Chttp://h:port/\u201D isn't a valid URL"},
        {"curl -F file=@photo.png https://h", "-F file=@photo.png: file uploads aren't sent from Tinkerdesk"},
        // What would change the request line or add headers of its own.
        {"curl -X 'GET /admin HTTP/1.1' https://h", "\u201CGET /ADMIN HTTP/1.1\u201D isn't an HTTP method"},
        {"curl -X $'GET\\r\\nX' https://h", "\u201CGETU+000DU+000AX\u201D isn't an HTTP method"},
        {"curl -H 'Bad Name: 1' https://h", "\u201CBad Name\u201D isn't a valid header name"},
        {"curl -H ': 1' https://h", "\u201C\u201D isn't a valid header name"},
        {"curl -H $'X-A: 1\\r\\nHost: evil' https://h",
         "The header \u201CX-A\u201D holds a line break, which a header can't hold"},
    };
    for (const auto& [text, message] : errors) EXPECT_EQ(failure(text), message) << text;
}

TEST(HTTPFetch, PlansFromCurl) {
    // Without a password the encoded credentials still carry the colon, "alice:". The user's own
    // Accept header is kept and Authorization is appended after it.
    const HTTPFetchPlan user = planned("curl -H 'Accept: x' -u alice https://h");
    ASSERT_EQ(user.headers.size(), 2u);
    EXPECT_EQ(user.headers.back(), (HeaderPair{"Authorization", "Basic " + Base64Tool::encode(std::string_view("alice:"))}));
    // The lookup uses a lowercase name on purpose: header names match regardless of case.
    EXPECT_EQ(planned("curl -u alice:pw https://h").header("authorization"),
              "Basic " + Base64Tool::encode(std::string_view("alice:pw")));
    // An explicit Authorization header wins over -u, and no second one is added.
    EXPECT_EQ(planned("curl -H 'Authorization: Bearer t' -u alice https://h").headers,
              (std::vector<HeaderPair>{{"Authorization", "Bearer t"}}));

    // With -F present, the form replaces both the -d data and the Content-Type given by hand,
    // leaving a single header.
    const HTTPFetchPlan form = planned("curl -H 'Content-Type: text/plain' -d x=1 -F a=1 -F b=2 https://h");
    ASSERT_TRUE(form.body);
    const std::string type = *form.header("Content-Type");
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=----Tinkerdesk", 0), 0u);
    // The boundary is read back from the header instead of being fixed in the test. The first "="
    // is the one after "boundary", as nothing before it holds another.
    const std::string boundary = type.substr(type.find('=') + 1);
    EXPECT_EQ(*form.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--" + boundary +
                              "\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n--" + boundary + "--\r\n");
    EXPECT_EQ(form.headers.size(), 1u);

    // Methods are tokens, so every method curl users write passes; an empty
    // -X leaves the method to the rest of the command.
    EXPECT_EQ(planned("curl -X patch https://h").method, "PATCH");
    EXPECT_EQ(planned("curl -X M-SEARCH https://h").method, "M-SEARCH");
    // The empty -X also cancels the earlier PUT, so -d decides and gives POST.
    EXPECT_EQ(planned("curl -X PUT -X '' -d a https://h").method, "POST");
    EXPECT_EQ(planned("curl -H 'X-Tab:\ta\tb' https://h").header("X-Tab"), "a\tb");

    // -k sets a flag and leaves no note, while the ignored options are noted with their values.
    // Redirects are off for this command, unlike for a bare URL.
    const HTTPFetchPlan notes = planned("curl -o out.json --max-time 5 --compressed -k https://h");
    EXPECT_EQ(notes.notes, (std::vector<std::string>{"Ignored: -o out.json", "Ignored: --max-time 5",
                                                     "Compressed responses are decoded automatically"}));
    EXPECT_TRUE(notes.insecure);
    EXPECT_FALSE(notes.followRedirects);
}

TEST(HTTPFetch, HostsConfirmationAndRedirects) {
    // A port is dropped only when it is the default of the URL's own scheme: 443 goes with https,
    // but 80 under https stays.
    EXPECT_EQ(HTTPFetch::normalizedHost(url("https://API.Host.test:443/x")), "api.host.test");
    EXPECT_EQ(HTTPFetch::normalizedHost(url("http://localhost:8080/")), "localhost:8080");
    EXPECT_EQ(HTTPFetch::normalizedHost(url("https://host:80/")), "host:80");

    const HTTPFetchPlan plan = planned("https://Api.Host/x");
    EXPECT_TRUE(HTTPFetch::needsConfirmation(plan, {"a"}));
    EXPECT_FALSE(HTTPFetch::needsConfirmation(plan, {"a", "api.host"}));
    // A host that is already listed moves to the front without being duplicated, and the others
    // keep their order.
    EXPECT_EQ(HTTPFetch::confirming("API.host", {"a", "api.host", "b"}), (std::vector<std::string>{"api.host", "a", "b"}));
    // The list is capped at 200: adding "new" to h0 to h199 pushes h199 off the end, so h198 is
    // last.
    std::vector<std::string> full;
    for (int i = 0; i < 200; ++i) full.push_back("h" + std::to_string(i));
    const auto confirmed = HTTPFetch::confirming("new", full);
    EXPECT_EQ(confirmed.size(), 200u);
    EXPECT_EQ(confirmed.front(), "new");
    EXPECT_EQ(confirmed.back(), "h198");

    using K = HTTPFetchRedirectKind;
    // A hop to the same host follows or stops as the flag says, even when it goes from http to
    // https. Dropping to http or changing host or port asks instead, and the result carries the
    // host to ask about.
    const struct {
        const char *from, *to;
        bool follow;
        HTTPFetchRedirect expected;
    } hops[] = {
        {"https://a/x", "https://a/y", true, {K::follow, ""}},
        {"https://a/x", "https://a/y", false, {K::stop, ""}},
        {"https://a/x", "http://a/y", true, {K::ask, "a"}},
        {"http://a/", "https://a/", true, {K::follow, ""}},
        {"http://a/", "https://a/", false, {K::stop, ""}},
        {"https://a/", "https://b/", true, {K::ask, "b"}},
        {"https://a/", "https://a:8443/", true, {K::ask, "a:8443"}},
    };
    for (const auto& hop : hops)
        EXPECT_EQ(HTTPFetch::redirect(url(hop.from), url(hop.to), hop.follow), hop.expected) << hop.from << " → " << hop.to;
}

TEST(HTTPFetch, StatusLinesNameTheReasonOfKnownCodes) {
    // The first and last of the table and the phrases easiest to get wrong.
    const std::pair<int, const char*> known[] = {
        {200, "OK"}, {206, "Partial Content"}, {308, "Permanent Redirect"}, {415, "Unsupported Media Type"},
        {422, "Unprocessable Content"}, {504, "Gateway Timeout"},
    };
    for (const auto& [code, phrase] : known) EXPECT_EQ(HTTPFetch::statusLine(code), std::to_string(code) + " " + phrase);
    // Codes without a reason of their own read as the bare number.
    for (const int code : {100, 101, 203, 300, 418, 599}) EXPECT_EQ(HTTPFetch::statusLine(code), std::to_string(code));
}

TEST(HTTPFetch, MaskingStatusAndText) {
    // Masking keeps the scheme word of the two authorization headers and hides other sensitive
    // values whole. The mask has a fixed length, so even the empty X-Api-Key shows four bullets.
    const std::vector<HeaderPair> headers = {{"Authorization", "Bearer abc"}, {"Cookie", "a=b"},
                                             {"X-Client-Secret", "s"},       {"Accept", "*/*"},
                                             {"X-Api-Key", ""},              {"Proxy-Authorization", "  basic x"}};
    EXPECT_EQ(HTTPFetch::redactedHeaders(headers),
              (std::vector<HeaderPair>{{"Authorization", "Bearer \u2022\u2022\u2022\u2022"},
                                       {"Cookie", "\u2022\u2022\u2022\u2022"},
                                       {"X-Client-Secret", "\u2022\u2022\u2022\u2022"},
                                       {"Accept", "*/*"},
                                       {"X-Api-Key", "\u2022\u2022\u2022\u2022"},
                                       {"Proxy-Authorization", "basic \u2022\u2022\u2022\u2022"}}));

    EXPECT_EQ(HTTPFetch::text("", std::string("image/png")), "");
    EXPECT_FALSE(HTTPFetch::text("\x89PNG", std::string("image/png")));
    // The declared text type makes the bad byte a U+FFFD replacement; the same bytes without a
    // type are not text at all. The literal is split because "b" would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(HTTPFetch::text("a\xFF" "b", std::string("application/json; charset=utf-8")), "a\xEF\xBF\xBD" "b");
    EXPECT_FALSE(HTTPFetch::text("a\xFF" "b", std::nullopt));
    EXPECT_EQ(HTTPFetch::text("\xEF\xBB\xBF{}", std::nullopt), "{}");
    EXPECT_EQ(HTTPFetch::text("caf\xE9", std::string("text/plain; charset=ISO-8859-1")), "caf\xC3\xA9");

    // Elapsed time is in seconds, and the fixed URL is the base against which a Location is
    // resolved.
    const auto response = [](int status, double elapsed, std::size_t size, std::vector<HeaderPair> headers = {}) {
        return HTTPFetchResponse{status, std::move(headers), std::string(size, 'x'), elapsed, url("https://host/a/b")};
    };
    EXPECT_EQ(response(200, 0.2504, 0).summary(), "200 OK \u00B7 250 ms \u00B7 0 bytes");
    // The unit is chosen before rounding: 0.9996 s is under a second, so it reads 1000 ms, not
    // 1.00 s.
    EXPECT_EQ(response(200, 0.9996, 1500).summary(), "200 OK \u00B7 1000 ms \u00B7 2 KB");
    EXPECT_EQ(response(201, 1.0, 12).summary(), "201 Created \u00B7 1.00 s \u00B7 12 bytes");
    EXPECT_EQ(response(302, 0.1, 0, {{"location", "/next"}}).redirectLocation()->text(), "https://host/next");
    EXPECT_FALSE(response(200, 0.1, 0, {{"Location", "/next"}}).redirectLocation());
    EXPECT_TRUE(response(204, 0.1, 0).isSuccess());
    EXPECT_FALSE(response(302, 0.1, 0).isSuccess());

    // 52'428'800 is 50 × 1024 × 1024, which ties the limit to a literal so that a changed constant
    // fails here.
    EXPECT_EQ(HTTPFetchError::tooLarge(HTTPFetch::maxBodyBytes).errorDescription(),
              "The response is larger than " + HTTPFetch::byteCount(52'428'800) + " and was stopped");
}
