#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TinkerdeskKit/Security/HTTPReference.h"
#include "TinkerdeskKit/Support/ASCII.h"

using namespace tinkerdesk;

namespace {

std::vector<int> codes(const std::vector<const HTTPStatusCode*>& rows) {
    std::vector<int> out;
    for (const HTTPStatusCode* row : rows) out.push_back(row->code);
    return out;
}

std::vector<std::string_view> names(const std::vector<const HTTPHeaderInfo*>& rows) {
    std::vector<std::string_view> out;
    for (const HTTPHeaderInfo* row : rows) out.push_back(row->name);
    return out;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ASCII::lower(c);
    return out;
}

}  // namespace

TEST(HTTPReference, TablesAreOrderedAndComplete) {
    const auto statuses = HTTPReference::statusCodes();
    ASSERT_FALSE(statuses.empty());
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const HTTPStatusCode& s = statuses[i];
        if (i > 0) {
            EXPECT_LT(statuses[i - 1].code, s.code);
        }
        EXPECT_EQ(static_cast<int>(s.statusClass), s.code / 100 - 1) << s.code;
        EXPECT_FALSE(s.phrase.empty()) << s.code;
        EXPECT_FALSE(s.description.empty()) << s.code;
    }
    // Every code of the registry's core set is there and registered.
    for (const int code : {100, 101, 200, 201, 204, 206, 301, 302, 303, 304, 307, 308, 400, 401, 403, 404, 405, 409,
                           410, 413, 415, 418, 422, 429, 500, 501, 502, 503, 504}) {
        const HTTPStatusCode* s = HTTPReference::status(code);
        ASSERT_NE(s, nullptr) << code;
        EXPECT_TRUE(s->registered) << code;
    }
    for (const int code : {444, 499, 520, 509}) EXPECT_FALSE(HTTPReference::status(code)->registered) << code;
    EXPECT_EQ(HTTPReference::status(404)->phrase, "Not Found");
    EXPECT_EQ(HTTPReference::status(413)->phrase, "Content Too Large");
    EXPECT_EQ(HTTPReference::status(299), nullptr);

    const auto headers = HTTPReference::headers();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_TRUE(seen.insert(lowered(headers[i].name)).second) << headers[i].name;
        if (i > 0) {
            EXPECT_LT(lowered(headers[i - 1].name), lowered(headers[i].name));
        }
        EXPECT_FALSE(headers[i].description.empty()) << headers[i].name;
    }
}

TEST(HTTPReference, StatusSearch) {
    EXPECT_EQ(HTTPReference::searchStatusCodes("").size(), HTTPReference::statusCodes().size());
    EXPECT_EQ(codes(HTTPReference::searchStatusCodes(" 404 ")), std::vector<int>{404});
    EXPECT_EQ(codes(HTTPReference::searchStatusCodes("30")),
              (std::vector<int>{300, 301, 302, 303, 304, 305, 306, 307, 308}));
    const auto clientErrors = HTTPReference::searchStatusCodes("4xx");
    EXPECT_EQ(clientErrors, HTTPReference::searchStatusCodes("4X"));
    EXPECT_EQ(clientErrors, HTTPReference::searchStatusCodes("4"));
    EXPECT_TRUE(std::all_of(clientErrors.begin(), clientErrors.end(), [](auto* s) { return s->code / 100 == 4; }));
    EXPECT_EQ(codes(HTTPReference::searchStatusCodes("TEAPOT")), std::vector<int>{418});
    EXPECT_EQ(codes(HTTPReference::searchStatusCodes("payment required")), std::vector<int>{402});
    // The class name counts too.
    EXPECT_EQ(HTTPReference::searchStatusCodes("server error"), HTTPReference::searchStatusCodes("5xx"));
    EXPECT_TRUE(HTTPReference::searchStatusCodes("999").empty());

    const auto nginx = HTTPReference::searchStatusCodes("nginx");
    EXPECT_FALSE(nginx.empty());
    EXPECT_TRUE(HTTPReference::searchStatusCodes("nginx", false).empty());
    const auto registered = HTTPReference::searchStatusCodes("", false);
    EXPECT_TRUE(std::all_of(registered.begin(), registered.end(), [](auto* s) { return s->registered; }));
    EXPECT_LT(registered.size(), HTTPReference::statusCodes().size());
}

TEST(HTTPReference, HeaderLookupAndSearch) {
    ASSERT_NE(HTTPReference::header("content-TYPE"), nullptr);
    EXPECT_EQ(HTTPReference::header("content-type")->name, "Content-Type");
    EXPECT_EQ(HTTPReference::header("Content"), nullptr);
    EXPECT_EQ(HTTPReference::header("Set-Cookie")->direction, HTTPHeaderDirection::response);
    EXPECT_EQ(HTTPReference::header("Cookie")->direction, HTTPHeaderDirection::request);

    EXPECT_EQ(HTTPReference::searchHeaders("").size(), HTTPReference::headers().size());
    // Names first, then the headers whose description mentions the text.
    const auto etag = names(HTTPReference::searchHeaders("etag"));
    ASSERT_GE(etag.size(), 3u);
    EXPECT_EQ(etag.front(), "ETag");
    EXPECT_NE(std::find(etag.begin(), etag.end(), "If-None-Match"), etag.end());

    // A direction keeps the headers that travel that way, "both" ones included.
    const auto requests = HTTPReference::searchHeaders("", HTTPHeaderDirection::request);
    const auto responses = HTTPReference::searchHeaders("", HTTPHeaderDirection::response);
    const auto has = [](const auto& rows, std::string_view name) {
        return std::any_of(rows.begin(), rows.end(), [&](auto* h) { return h->name == name; });
    };
    EXPECT_TRUE(has(requests, "Authorization") && !has(responses, "Authorization"));
    EXPECT_TRUE(has(responses, "Location") && !has(requests, "Location"));
    EXPECT_TRUE(has(requests, "Content-Type") && has(responses, "Content-Type"));
    EXPECT_EQ(names(HTTPReference::searchHeaders("cors preflight", HTTPHeaderDirection::response)),
              std::vector<std::string_view>{});
    EXPECT_EQ(names(HTTPReference::searchHeaders("cors preflight", HTTPHeaderDirection::request)),
              (std::vector<std::string_view>{"Access-Control-Request-Headers", "Access-Control-Request-Method"}));
    EXPECT_EQ(displayName(HTTPHeaderDirection::both), "Both");
    EXPECT_EQ(displayName(HTTPStatusClass::clientError), "Client Error");
}
