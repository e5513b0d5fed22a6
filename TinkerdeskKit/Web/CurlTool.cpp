#include "TinkerdeskKit/Web/CurlTool.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

bool headerNameEquals(std::string_view a, std::string_view b) {
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ASCII::lower(x) == ASCII::lower(y); });
    }
    return Unicode::lowercased(a) == Unicode::lowercased(b);
}

std::optional<std::string> firstHeader(const std::vector<HeaderPair>& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (headerNameEquals(key, name)) return value;
    return std::nullopt;
}

std::optional<std::string> CurlRequest::header(std::string_view name) const { return firstHeader(headers, name); }

namespace CurlTool {

namespace {

bool isLineBreakScalar(char32_t c) noexcept { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool startsWithLineBreak(std::string_view character) {
    return !character.empty() && isLineBreakScalar(Unicode::decodeScalar(character, 0).scalar);
}

bool isWhitespaceCharacter(std::string_view character) { return Unicode::isWhitespace(character); }

}  // namespace

Expected<std::vector<std::string>, ParseError> shellWords(std::string_view text) {
    const std::vector<std::string_view> chars = Unicode::characters(text);
    std::vector<std::string> words;
    std::string word;
    bool started = false;
    const std::size_t n = chars.size();
    std::size_t i = 0;
    const auto is = [&](std::size_t k, std::string_view c) { return k < n && chars[k] == c; };
    while (i < n) {
        const std::string_view c = chars[i];
        if (c == "\\" && (is(i + 1, "\n") || is(i + 1, "\r\n"))) {
            i += 2;
            continue;
        }
        if ((c == "^" || c == "`") && i + 1 < n && startsWithLineBreak(chars[i + 1]) && word.empty()) {
            i += 2;
            continue;
        }
        if (isWhitespaceCharacter(c)) {
            if (started) words.push_back(std::move(word));
            word.clear();
            started = false;
            ++i;
            continue;
        }
        if (c == "'") {
            std::size_t k = i + 1;
            while (k < n && chars[k] != "'") word += chars[k++];
            if (k >= n) return Unexpected(ParseError{"Unterminated single quote"});
            started = true;
            i = k + 1;
            continue;
        }
        if (c == "$" && is(i + 1, "'")) {
            std::size_t k = i + 2;
            for (;;) {
                if (k >= n) return Unexpected(ParseError{"Unterminated $'\u2026' string"});
                const std::string_view d = chars[k];
                if (d == "'") break;
                if (d == "\\") {
                    if (k + 1 >= n) return Unexpected(ParseError{"Unterminated $'\u2026' string"});
                    const std::string_view e = chars[k + 1];
                    if (e == "n") word += '\n';
                    else if (e == "t") word += '\t';
                    else if (e == "r") word += '\r';
                    else if (e == "'" || e == "\"" || e == "\\") word += e;
                    else if (e == "0") word += '\0';
                    else {
                        word += d;
                        word += e;
                    }
                    k += 2;
                    continue;
                }
                word += d;
                ++k;
            }
            started = true;
            i = k + 1;
            continue;
        }
        if (c == "\"") {
            std::size_t k = i + 1;
            for (;;) {
                if (k >= n) return Unexpected(ParseError{"Unterminated double quote"});
                const std::string_view d = chars[k];
                if (d == "\"") break;
                if (d == "\\") {
                    if (k + 1 >= n) return Unexpected(ParseError{"Unterminated double quote"});
                    const std::string_view e = chars[k + 1];
                    if (e == "\"" || e == "\\" || e == "$" || e == "`") {
                        word += e;
                        k += 2;
                    } else if (e == "\n") {
                        k += 2;
                    } else {
                        word += d;
                        ++k;
                    }
                    continue;
                }
                word += d;
                ++k;
            }
            started = true;
            i = k + 1;
            continue;
        }
        if (c == "\\") {
            if (i + 1 < n) {
                word += chars[i + 1];
                i += 2;
            } else {
                word += c;
                ++i;
            }
            started = true;
            continue;
        }
        word += c;
        started = true;
        ++i;
    }
    if (started) words.push_back(std::move(word));
    return words;
}

namespace {

enum class Option {
    method, header, data, dataRaw, dataBinary, dataURLEncode, json, form, user, userAgent, referer, cookie,
    get, head, location, insecure, compressed, url, ignoredWithValue, dropped,
};

struct OptionRow {
    std::string_view word;
    Option option;
};

constexpr std::array optionTable = {
    OptionRow{"-X", Option::method}, OptionRow{"--request", Option::method},
    OptionRow{"-H", Option::header}, OptionRow{"--header", Option::header},
    OptionRow{"-d", Option::data}, OptionRow{"--data", Option::data}, OptionRow{"--data-ascii", Option::data},
    OptionRow{"--data-raw", Option::dataRaw}, OptionRow{"--data-binary", Option::dataBinary},
    OptionRow{"--data-urlencode", Option::dataURLEncode}, OptionRow{"--json", Option::json},
    OptionRow{"-F", Option::form}, OptionRow{"--form", Option::form}, OptionRow{"--form-string", Option::form},
    OptionRow{"-u", Option::user}, OptionRow{"--user", Option::user},
    OptionRow{"-A", Option::userAgent}, OptionRow{"--user-agent", Option::userAgent},
    OptionRow{"-e", Option::referer}, OptionRow{"--referer", Option::referer},
    OptionRow{"-b", Option::cookie}, OptionRow{"--cookie", Option::cookie},
    OptionRow{"-G", Option::get}, OptionRow{"--get", Option::get},
    OptionRow{"-I", Option::head}, OptionRow{"--head", Option::head},
    OptionRow{"-L", Option::location}, OptionRow{"--location", Option::location},
    OptionRow{"-k", Option::insecure}, OptionRow{"--insecure", Option::insecure},
    OptionRow{"--compressed", Option::compressed}, OptionRow{"--url", Option::url},
    OptionRow{"-o", Option::ignoredWithValue}, OptionRow{"--output", Option::ignoredWithValue},
    OptionRow{"-w", Option::ignoredWithValue}, OptionRow{"--write-out", Option::ignoredWithValue},
    OptionRow{"-m", Option::ignoredWithValue}, OptionRow{"--max-time", Option::ignoredWithValue},
    OptionRow{"--connect-timeout", Option::ignoredWithValue}, OptionRow{"--retry", Option::ignoredWithValue},
    OptionRow{"-x", Option::ignoredWithValue}, OptionRow{"--proxy", Option::ignoredWithValue},
    OptionRow{"--cacert", Option::ignoredWithValue}, OptionRow{"--cert", Option::ignoredWithValue},
    OptionRow{"--key", Option::ignoredWithValue}, OptionRow{"-c", Option::ignoredWithValue},
    OptionRow{"--cookie-jar", Option::ignoredWithValue}, OptionRow{"--resolve", Option::ignoredWithValue},
    OptionRow{"--limit-rate", Option::ignoredWithValue}, OptionRow{"-T", Option::ignoredWithValue},
    OptionRow{"--upload-file", Option::ignoredWithValue},
    OptionRow{"-s", Option::dropped}, OptionRow{"--silent", Option::dropped}, OptionRow{"-S", Option::dropped},
    OptionRow{"--show-error", Option::dropped}, OptionRow{"-v", Option::dropped}, OptionRow{"--verbose", Option::dropped},
    OptionRow{"-i", Option::dropped}, OptionRow{"--include", Option::dropped}, OptionRow{"-f", Option::dropped},
    OptionRow{"--fail", Option::dropped}, OptionRow{"--http1.1", Option::dropped}, OptionRow{"--http2", Option::dropped},
    OptionRow{"-#", Option::dropped}, OptionRow{"--progress-bar", Option::dropped}, OptionRow{"-N", Option::dropped},
    OptionRow{"--no-buffer", Option::dropped},
};

std::optional<Option> option(std::string_view word) {
    for (const OptionRow& row : optionTable)
        if (row.word == word) return row.option;
    return std::nullopt;
}

bool takesValue(Option option) {
    switch (option) {
    case Option::get:
    case Option::head:
    case Option::location:
    case Option::insecure:
    case Option::compressed:
    case Option::dropped: return false;
    default: return true;
    }
}

std::string trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

}  // namespace

Expected<CurlRequest, ParseError> parse(std::string_view command) {
    auto split = shellWords(Unicode::trimmed(command));
    if (!split) return Unexpected(std::move(split.error()));
    std::vector<std::string> words = std::move(*split);
    const auto isCurl = [](std::string_view word) {
        return word == "curl" || word == "curl.exe" || (word.size() >= 5 && word.substr(word.size() - 5) == "/curl");
    };
    if (words.empty() || !isCurl(words[0])) return Unexpected(ParseError{"The command must start with curl"});
    words.erase(words.begin());

    CurlRequest request;
    bool urlSet = false;
    bool queryMode = false;
    std::optional<std::string> methodOverride;
    std::vector<std::string> dataParts;
    bool hasData = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        if (word.size() >= 2 && word.compare(0, 2, "--") == 0) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) {
                words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, word.substr(equals + 1));
                word.resize(equals);
                words[i] = word;
            }
        }
        const auto found = option(word);
        if (!found) {
            if (word.size() >= 2 && word[0] == '-' && word[1] != '-' && Unicode::characterCount(word) >= 3) {
                const std::string_view letters = "XHduAebF";
                if (letters.find(word[1]) != std::string_view::npos) {
                    words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, word.substr(2));
                    words[i] = word.substr(0, 2);
                    --i;
                    continue;
                }
                for (std::size_t k = 1; k < word.size(); ++k) {
                    switch (word[k]) {
                    case 'L': request.followRedirects = true; break;
                    case 'k': request.insecure = true; break;
                    case 'G': queryMode = true; break;
                    case 'I': methodOverride = "HEAD"; break;
                    default: break;
                    }
                }
                continue;
            }
            if (!word.empty() && word[0] == '-') {
                request.ignored.push_back(word);
            } else if (!urlSet) {
                request.url = word;
                urlSet = true;
            }
            continue;
        }
        std::string value;
        if (takesValue(*found)) {
            if (i + 1 >= words.size()) return Unexpected(ParseError{"Missing value for " + word});
            value = words[++i];
        }
        const auto fileReference = [&] {
            request.ignored.push_back(word + " " + value + " (file contents not read)");
            dataParts.emplace_back();
            hasData = true;
        };
        switch (*found) {
        case Option::method:
            // As curl reads it: an empty -X puts the method back to what the
            // rest of the command implies.
            if (value.empty())
                methodOverride.reset();
            else
                methodOverride = Unicode::uppercased(value);
            break;
        case Option::header: {
            const std::size_t colon = value.find(':');
            if (colon != std::string::npos)
                request.headers.emplace_back(trimBlanks(std::string_view(value).substr(0, colon)),
                                             trimBlanks(std::string_view(value).substr(colon + 1)));
            break;
        }
        case Option::data:
            if (!value.empty() && value[0] == '@') fileReference();
            else {
                dataParts.push_back(withoutLineBreaks(value));
                hasData = true;
            }
            break;
        case Option::dataBinary:
            if (!value.empty() && value[0] == '@') fileReference();
            else {
                dataParts.push_back(value);
                hasData = true;
            }
            break;
        case Option::dataRaw:
            dataParts.push_back(value);
            hasData = true;
            break;
        case Option::dataURLEncode: {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) dataParts.push_back(URLTool::encode(value, false));
            else dataParts.push_back(value.substr(0, equals) + "=" + URLTool::encode(value.substr(equals + 1), false));
            hasData = true;
            break;
        }
        case Option::json:
            dataParts.push_back(value);
            hasData = true;
            if (!request.header("Content-Type")) request.headers.emplace_back("Content-Type", "application/json");
            if (!request.header("Accept")) request.headers.emplace_back("Accept", "application/json");
            break;
        case Option::form: {
            const std::size_t equals = value.find('=');
            if (equals != std::string::npos) request.form.emplace_back(value.substr(0, equals), value.substr(equals + 1));
            break;
        }
        case Option::user: request.user = value; break;
        case Option::userAgent: request.headers.emplace_back("User-Agent", value); break;
        case Option::referer: request.headers.emplace_back("Referer", value); break;
        case Option::cookie: request.headers.emplace_back("Cookie", value); break;
        case Option::get: queryMode = true; break;
        case Option::head: methodOverride = "HEAD"; break;
        case Option::location: request.followRedirects = true; break;
        case Option::insecure: request.insecure = true; break;
        case Option::compressed: request.compressed = true; break;
        case Option::url:
            request.url = value;
            urlSet = true;
            break;
        case Option::ignoredWithValue: request.ignored.push_back(word + " " + value); break;
        case Option::dropped: break;
        }
    }
    if (!urlSet) return Unexpected(ParseError{"No URL found in the command"});
    if (request.url.find("://") == std::string::npos) request.url = "http://" + request.url;
    if (hasData) {
        std::string joined;
        for (std::size_t k = 0; k < dataParts.size(); ++k) {
            if (k > 0) joined += '&';
            joined += dataParts[k];
        }
        if (queryMode) {
            request.url += request.url.find('?') != std::string::npos ? "&" : "?";
            request.url += joined;
        } else {
            request.body = std::move(joined);
            if (!request.header("Content-Type"))
                request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        }
    }
    if (methodOverride) request.method = *methodOverride;
    else if (queryMode) request.method = "GET";
    else if (request.body || !request.form.empty()) request.method = "POST";
    else request.method = "GET";
    return request;
}

bool looksLikeCurl(std::string_view text) {
    const std::string_view t = Unicode::trimmed(text);
    if (t.substr(0, 5) != "curl " && t.substr(0, 9) != "curl.exe ") return false;
    return parse(t).has_value();
}

}  // namespace CurlTool

}  // namespace tinkerdesk
