#pragma once
// A curl command line, as pasted, read into a request: URL, method,
// headers, body, form fields, credentials and the options not applied.
// Words are split by POSIX shell quoting (with $'…' strings, and a caret or
// backquote before a line break as a continuation); nothing is executed,
// expanded or read from disk.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

using HeaderPair = std::pair<std::string, std::string>;

struct CurlRequest {
    std::string url;
    std::string method = "GET";
    std::vector<HeaderPair> headers;
    std::optional<std::string> body;
    std::vector<HeaderPair> form;
    std::optional<std::string> user;
    bool followRedirects = false;
    bool insecure = false;
    bool compressed = false;
    std::vector<std::string> ignored;

    // The first header of that name, ignoring case.
    std::optional<std::string> header(std::string_view name) const;

    friend bool operator==(const CurlRequest&, const CurlRequest&) = default;
};

namespace CurlTool {

struct ParseError {
    std::string message;
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

Expected<std::vector<std::string>, ParseError> shellWords(std::string_view text);
Expected<CurlRequest, ParseError> parse(std::string_view command);
// Starts with "curl " or "curl.exe " once trimmed, and parses.
bool looksLikeCurl(std::string_view text);

}  // namespace CurlTool

// Header names compare ignoring case.
bool headerNameEquals(std::string_view a, std::string_view b);
std::optional<std::string> firstHeader(const std::vector<HeaderPair>& headers, std::string_view name);

}  // namespace tinkerdesk
