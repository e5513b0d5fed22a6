/*
 * Encodes text to percent escapes and back, reads query items and splits a URL into labelled
 * parts. A 256-entry table of character classes, built on first use and constant afterwards, is
 * the one piece of shared state; encode asks it what may stay literal and components asks it what
 * a URL may contain. Both parseQuery and components cut their trimmed input into views first and
 * decode each piece last, so an escaped separator inside a value never acts as a separator.
 * Decoding is strict, but those two fall back to the raw piece where it fails.
 */
#include "TinkerdeskKit/Web/URLTool.h"

#include <array>
#include <charconv>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::URLTool {

namespace {

// Character classes of RFC 3986, one bit each.
enum : std::uint8_t {
    unreservedClass = 1,  // A-Z a-z 0-9 - . _ ~
    subDelimClass = 2,    // ! $ & ' ( ) * + , ; =
    hexClass = 4,
    schemeClass = 8,      // A-Z a-z 0-9 + - .
};

// One entry for each possible byte value, so an unsigned byte indexes it without a bounds check.
// Bytes from 0x80 up are never marked and thus belong to no class, which makes encode escape them
// and isValidComponent refuse them.
struct CharacterClasses {
    std::array<std::uint8_t, 256> bits{};
};

const CharacterClasses& classes() {
    static const CharacterClasses table = [] {
        CharacterClasses t;
        // Bits are added with |=, so a character collects classes over several calls: 'a' ends as
        // 1 + 8 + 4 = 13, and '-' as 1 + 8 = 9. The cast matters because a plain char may be
        // negative and would index outside the array.
        const auto mark = [&](std::string_view chars, std::uint8_t bit) {
            for (const char c : chars) t.bits[static_cast<unsigned char>(c)] |= bit;
        };
        constexpr std::string_view alphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        mark(alphanumerics, unreservedClass | schemeClass);
        mark("-._~", unreservedClass);
        mark("+-.", schemeClass);
        mark("!$&'()*+,;=", subDelimClass);
        mark("0123456789ABCDEFabcdef", hexClass);
        return t;
    }();
    return table;
}

inline bool has(unsigned char c, std::uint8_t bit) { return (classes().bits[c] & bit) != 0; }

int hexValue(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool containsWhitespace(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        if (!d.malformed && Unicode::isWhitespace(d.scalar)) return true;
        i += d.length;
    }
    return false;
}

// Returns the whole piece as written when one escape in it is bad: "100%+x" keeps its "+" too,
// even with plusAsSpace set.
std::string decodedOrRaw(std::string_view text, bool plusAsSpace) {
    auto decoded = decode(text, plusAsSpace);
    return decoded ? std::move(decoded).value() : std::string(text);
}

// True when every character is unreserved, a sub-delimiter, one of extra,
// or a complete "%XX" escape.
bool isValidComponent(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            if (!has(static_cast<unsigned char>(text[i + 1]), hexClass) ||
                !has(static_cast<unsigned char>(text[i + 2]), hexClass))
                return false;
            i += 2;
        } else if (!has(c, unreservedClass | subDelimClass) && extra.find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Works on bytes, so a scalar of two UTF-8 bytes becomes two escapes: "é" gives "%C3%A9". A
// literal "+" turns into "%2B" in both modes, which lets decode with plusAsSpace tell it from an
// encoded space.
std::string encode(std::string_view text, bool spaceAsPlus) {
    static constexpr char upperHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (has(c, unreservedClass)) {
            out.push_back(ch);
        } else if (c == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            const char escape[3] = {'%', upperHex[c >> 4], upperHex[c & 15]};
            out.append(escape, 3);
        }
    }
    return out;
}

// One pass from left to right, and its output is not read again: "%2541" becomes "%41", not "A",
// and "%2B" gives a "+" even with plusAsSpace. The first bad escape fails the whole text.
Expected<std::string, URLToolError> decode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(plusAsSpace ? ' ' : '+');
            ++i;
        } else if (c == '%') {
            if (i + 2 >= n) return Unexpected(URLToolError::malformedPercentEncoding());
            const int high = hexValue(static_cast<unsigned char>(text[i + 1]));
            const int low = hexValue(static_cast<unsigned char>(text[i + 2]));
            if (high < 0 || low < 0) return Unexpected(URLToolError::malformedPercentEncoding());
            out.push_back(static_cast<char>((high << 4) | low));
            i += 3;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    // Checked on the finished bytes, because a scalar may be spread over several escapes: the
    // "%C3" of "%C3%A9" is no UTF-8 by itself. Bytes that were copied unescaped are checked along
    // with them.
    if (!Unicode::isValidUTF8(out)) return Unexpected(URLToolError::malformedPercentEncoding());
    return out;
}

std::vector<QueryItem> parseQuery(std::string_view text) {
    std::string_view query = Unicode::trimmed(text);
    // What follows the first "?" is the query. Without one the text counts as a bare query only if
    // it has a "=", no "://" and no whitespace, so ordinary prose gives no items.
    if (const std::size_t mark = query.find('?'); mark != std::string_view::npos) {
        query.remove_prefix(mark + 1);
    } else if (query.find("://") != std::string_view::npos || query.find('=') == std::string_view::npos ||
               containsWhitespace(query)) {
        return {};
    }
    if (const std::size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);

    std::vector<QueryItem> items;
    std::int64_t id = 0;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (piece.empty()) continue;
        QueryItem item;
        item.id = id++;
        // The first "=" divides the piece, later ones belong to the value: "a=b=c" is "a" with
        // "b=c". Splitting ahead of decoding keeps "%3D" in a name from dividing it.
        const std::size_t equals = piece.find('=');
        item.name = decodedOrRaw(piece.substr(0, equals), true);
        if (equals != std::string_view::npos) item.value = decodedOrRaw(piece.substr(equals + 1), true);
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::vector<URLPart>> components(std::string_view text) {
    std::string_view rest = Unicode::trimmed(text);
    if (rest.find("://") == std::string_view::npos) return std::nullopt;

    // The split of RFC 3986 appendix B, then each part checked against its
    // grammar so that only a well-formed reference counts as a URL.
    const std::size_t schemeEnd = rest.find_first_of(":/?#");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || rest[schemeEnd] != ':') return std::nullopt;
    const std::string_view scheme = rest.substr(0, schemeEnd);
    if (!(scheme[0] >= 'A' && scheme[0] <= 'Z') && !(scheme[0] >= 'a' && scheme[0] <= 'z')) return std::nullopt;
    for (const char c : scheme)
        if (!has(static_cast<unsigned char>(c), schemeClass)) return std::nullopt;
    rest.remove_prefix(schemeEnd + 1);

    std::optional<std::string_view> authority;
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t end = rest.find_first_of("/?#");
        authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    const std::size_t pathEnd = rest.find_first_of("?#");
    const std::string_view path = rest.substr(0, pathEnd);
    rest = pathEnd == std::string_view::npos ? std::string_view{} : rest.substr(pathEnd);
    std::optional<std::string_view> query;
    if (!rest.empty() && rest.front() == '?') {
        const std::size_t end = rest.find('#');
        // end counts from the "?", so the length without it is end - 1: in "?a=1#f" end is 4 and
        // three characters are taken.
        query = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    std::optional<std::string_view> fragment;
    if (!rest.empty() && rest.front() == '#') fragment = rest.substr(1);

    std::optional<std::string_view> user;
    std::string_view host;
    std::optional<std::string> port;
    if (authority) {
        std::string_view hostPort = *authority;
        if (const std::size_t at = hostPort.rfind('@'); at != std::string_view::npos) {
            const std::string_view userInfo = hostPort.substr(0, at);
            if (!isValidComponent(userInfo, ":")) return std::nullopt;
            // The password has been checked as part of userInfo but goes no further: "jo:pw"
            // leaves "jo".
            user = userInfo.substr(0, userInfo.find(':'));
            hostPort.remove_prefix(at + 1);
        }
        std::string_view portText;
        // Brackets are handled apart because the colons within them do not introduce a port:
        // "[a:b]:80" gives the host "[a:b]" and the port text "80".
        if (!hostPort.empty() && hostPort.front() == '[') {
            const std::size_t close = hostPort.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = hostPort.substr(0, close + 1);
            const std::string_view literal = host.substr(1, host.size() - 2);
            if (literal.empty() || !isValidComponent(literal, ":")) return std::nullopt;
            const std::string_view after = hostPort.substr(close + 1);
            if (!after.empty() && after.front() != ':') return std::nullopt;
            if (!after.empty()) portText = after.substr(1);
        } else {
            const std::size_t colon = hostPort.rfind(':');
            host = hostPort.substr(0, colon);
            if (colon != std::string_view::npos) portText = hostPort.substr(colon + 1);
            if (!isValidComponent(host, "")) return std::nullopt;
        }
        if (!portText.empty()) {
            std::int64_t number = 0;
            const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), number);
            // from_chars stops at the first character it cannot use, so end must reach the end of
            // the text to refuse "80a"; it does read a minus sign, which the sign test refuses.
            if (error != std::errc{} || end != portText.data() + portText.size() || portText.front() == '+' ||
                portText.front() == '-')
                return std::nullopt;
            char digits[24];
            port = std::string(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        }
    }
    if (!isValidComponent(path, ":@/")) return std::nullopt;
    if (query && !isValidComponent(*query, ":@/?")) return std::nullopt;
    if (fragment && !isValidComponent(*fragment, ":@/?")) return std::nullopt;

    std::vector<URLPart> parts;
    parts.push_back({"Scheme", std::string(scheme)});
    if (user) parts.push_back({"User", decodedOrRaw(*user, false)});
    if (!host.empty()) parts.push_back({"Host", decodedOrRaw(host, false)});
    if (port) parts.push_back({"Port", *port});
    if (!path.empty()) parts.push_back({"Path", decodedOrRaw(path, false)});
    // Left encoded, unlike the path and the fragment: decoding "a=1%262" would show "a=1&2", where
    // the "&" looks like a separator.
    if (query) parts.push_back({"Query", std::string(*query)});
    if (fragment) parts.push_back({"Fragment", decodedOrRaw(*fragment, false)});
    return parts;
}

}  // namespace tinkerdesk::URLTool
