// Fuzzes what the fetch box makes of pasted text: the curl reader, the fetch
// plan and the rules applied to a response. The input is the pasted text,
// then optionally a NUL byte and a redirect target (a Location header); the
// target is also read as a response's content type.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/Web/HTTPFetch.h"
#include "TinkerdeskKit/Web/URL.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool isHTTPScheme(const std::string& scheme) { return Unicode::lowercased(scheme) == "http" || Unicode::lowercased(scheme) == "https"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);
    const std::string_view other = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    if (const auto words = CurlTool::shellWords(text); !words) check(!words.error().message.empty());
    if (const auto request = CurlTool::parse(text); request) {
        check(!request->method.empty());
    } else {
        check(!request.error().message.empty());
    }

    const auto planned = HTTPFetch::plan(text);
    if (!planned) {
        check(!planned.error().errorDescription().empty());
        return 0;
    }
    const HTTPFetchPlan& plan = *planned;
    check(isHTTPScheme(plan.url.scheme()));
    check(plan.url.host() && !plan.url.host()->empty());
    check(!plan.host().empty());
    // The URL goes on the request line as it is.
    for (const char c : plan.url.text()) check(static_cast<unsigned char>(c) > 0x20 && c != 0x7F);
    // Nothing of the method or the headers can break the request's framing.
    check(!plan.method.empty());
    for (const char c : plan.method) check(static_cast<unsigned char>(c) > 0x20 && c != 0x7F);
    for (const auto& [name, value] : plan.headers) {
        check(!name.empty());
        for (const char c : name) check(static_cast<unsigned char>(c) > 0x20 && c != ':' && c != 0x7F);
        check(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    }

    // Masking for display keeps every header and its name.
    const auto masked = HTTPFetch::redactedHeaders(plan.headers);
    check(masked.size() == plan.headers.size());
    for (std::size_t i = 0; i < masked.size(); ++i) check(masked[i].first == plan.headers[i].first);

    const auto confirmed = HTTPFetch::confirming(plan.host(), {});
    check(!confirmed.empty() && !HTTPFetch::needsConfirmation(plan, confirmed));

    // A redirect never leads down from https to http, and never follows to
    // another host without asking.
    if (const auto target = URL::resolve(other, plan.url)) {
        for (const bool follow : {false, true}) {
            const HTTPFetchRedirect redirect = HTTPFetch::redirect(plan.url, *target, follow);
            if (redirect.kind == HTTPFetchRedirectKind::follow) {
                check(follow);
                check(isHTTPScheme(target->scheme()));
                check(!(Unicode::lowercased(plan.url.scheme()) == "https" && Unicode::lowercased(target->scheme()) != "https"));
                check(HTTPFetch::normalizedHost(*target) == HTTPFetch::normalizedHost(plan.url));
            }
        }
    }

    HTTPFetchResponse response;
    response.status = 302;
    response.url = plan.url;
    response.headers = {{"Location", std::string(other)}, {"Content-Type", std::string(other)}};
    response.body = std::string(text);
    check(!response.summary().empty());
    (void)response.text();
    (void)response.redirectLocation();
    return 0;
}
