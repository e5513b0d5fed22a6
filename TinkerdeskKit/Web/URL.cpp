/*
 * Splits text into the parts of a URL, checks them and resolves relative references against a
 * base. split() percent-encodes the text and cuts it into a Reference; make() demands a scheme,
 * checks the port and builds the final text from the parts. parse() is these two in a row, while
 * resolve() fills in what the reference lacks from the base between them. A failure at any stage
 * comes back as an empty optional. Dot segments are removed by resolve() alone, so parse() keeps a
 * path such as "/a/../b" as written.
 */
#include "TinkerdeskKit/Web/URL.h"

#include <charconv>
#include <vector>

namespace tinkerdesk {

namespace {

constexpr bool isAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isHex(char c) noexcept { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters a URL holds as they are: unreserved, reserved and "%".
bool isURLCharacter(unsigned char c) noexcept {
    // Bytes from 0x80 up belong to multi-byte characters and are escaped one by one by
    // normalized().
    if (c >= 0x80 || c <= 0x20 || c == 0x7F) return false;
    return std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
}

// Escapes what may not stand literally; nothing when a "%" starts no escape
// or the text holds a space or control character (never part of a URL).
std::optional<std::string> normalized(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both hex digits must be present, so "%4" at the end of the text fails.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
            // An existing escape is copied as it is. Its "%" is not escaped again, so text that is
            // already encoded passes through unchanged.
            out.append(text.substr(i, 3));
            i += 2;
        } else if (c <= 0x20 || c == 0x7F) {
            return std::nullopt;
        } else if (isURLCharacter(c)) {
            out += static_cast<char>(c);
        } else {
            // The high four bits come first: the byte 0xC3 becomes "%C3".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view path) {
    // The kept segments, used as a stack of views into path: "/a/b/../c" pushes a and b, pops b,
    // pushes c and gives "/a/c".
    std::vector<std::string_view> output;
    bool absolute = !path.empty() && path[0] == '/';
    std::string_view rest = path;
    if (absolute) rest.remove_prefix(1);
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = rest.find('/', start);
        segments.push_back(rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    bool trailingSlash = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string_view segment = segments[i];
        const bool last = i + 1 == segments.size();
        if (segment == ".") {
            // A "." or ".." at the very end names a directory, so the result keeps a slash there:
            // "/a/b/.." gives "/a/".
            trailingSlash = last;
        } else if (segment == "..") {
            // A ".." with nothing left to pop is dropped, so "/../a" gives "/a".
            if (!output.empty()) output.pop_back();
            trailingSlash = last;
        } else {
            output.push_back(segment);
            trailingSlash = false;
        }
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (i > 0) out += '/';
        out += output[i];
    }
    // With no segments left, an absolute path is already "/" and must not gain a second slash.
    if (trailingSlash && !output.empty()) out += '/';
    return out;
}

}  // namespace

// An absent part and an empty one differ: "a?" has an empty query, "a" has none. make() relies on
// this to write the "?" back.
std::optional<URL::Reference> URL::split(std::string_view raw) {
    const auto encoded = normalized(raw);
    if (!encoded) return std::nullopt;
    // A view into encoded, which is why each part is copied into its own string.
    std::string_view text = *encoded;
    Reference reference;
    // A scheme is letters, digits, "+", "-" and "." before the first ":",
    // starting with a letter, when no "/", "?" or "#" comes first.
    const std::size_t colon = text.find(':');
    const std::size_t delimiter = text.find_first_of("/?#");
    // A colon after one of the delimiters belongs to a later part, so "a/b:c" has no scheme and is
    // a path.
    if (colon != std::string_view::npos && colon > 0 && (delimiter == std::string_view::npos || colon < delimiter)) {
        const std::string_view scheme = text.substr(0, colon);
        bool valid = isAlpha(scheme[0]);
        for (const char c : scheme) valid = valid && (isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.');
        // A malformed scheme such as "1a:b" fails the whole text instead of being read as a path.
        if (!valid) return std::nullopt;
        reference.scheme = std::string(scheme);
        text.remove_prefix(colon + 1);
    }
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        // Without a delimiter the search gives npos, and the minimum turns that into the rest of
        // the text.
        const std::size_t end = std::min(text.find_first_of("/?#"), text.size());
        reference.authority = std::string(text.substr(0, end));
        text.remove_prefix(end);
    }
    // The fragment is cut before the query because it may contain a "?" itself: "p#a?b" has the
    // fragment "a?b" and no query.
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        reference.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    const std::size_t question = text.find('?');
    if (question != std::string_view::npos) {
        reference.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    reference.path = std::string(text);
    return reference;
}

// Takes parts that are already encoded and does no escaping itself. A reference without a scheme
// is refused, so a relative text alone never becomes a URL.
std::optional<URL> URL::make(Reference reference) {
    if (!reference.scheme) return std::nullopt;
    URL url;
    url.scheme_ = *reference.scheme;
    if (reference.authority) {
        std::string_view hostPort = *reference.authority;
        const std::size_t at = hostPort.rfind('@');
        // User information up to the last "@" is left out of the host but stays in the authority
        // and the text.
        if (at != std::string_view::npos) hostPort.remove_prefix(at + 1);
        std::string_view host = hostPort;
        std::string_view port;
        // A bracketed IPv6 address contains colons, so the port is looked for after the "]". The
        // host keeps its brackets.
        if (!hostPort.empty() && hostPort[0] == '[') {
            const std::size_t close = hostPort.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = hostPort.substr(0, close + 1);
            const std::string_view after = hostPort.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') return std::nullopt;
                port = after.substr(1);
            }
        } else if (const std::size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
            host = hostPort.substr(0, colon);
            port = hostPort.substr(colon + 1);
        }
        // An empty port, as in "host:", is accepted and sets no port.
        if (!port.empty()) {
            unsigned value = 0;
            const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
            // The number must use up the whole port text. The range is checked before the cast,
            // which would otherwise wrap 65536 to 0.
            if (error != std::errc() || end != port.data() + port.size() || value > 65535) return std::nullopt;
            url.port_ = static_cast<std::uint16_t>(value);
        }
        // host is a view into the reference's authority, so it is copied before the next line
        // moves that string away.
        url.host_ = std::string(host);
        url.authority_ = std::move(reference.authority);
    }
    url.path_ = std::move(reference.path);
    url.query_ = std::move(reference.query);
    url.fragment_ = std::move(reference.fragment);
    url.text_ = url.scheme_ + ":";
    if (url.authority_) url.text_ += "//" + *url.authority_;
    url.text_ += url.path_;
    if (url.query_) url.text_ += "?" + *url.query_;
    if (url.fragment_) url.text_ += "#" + *url.fragment_;
    return url;
}

std::optional<URL> URL::parse(std::string_view text) {
    auto reference = split(text);
    if (!reference) return std::nullopt;
    return make(std::move(*reference));
}

// Follows the reference resolution of RFC 3986. The first part the reference has, in the order
// scheme, authority, path, query, decides how much is taken from the base.
std::optional<URL> URL::resolve(std::string_view text, const URL& base) {
    auto reference = split(text);
    if (!reference) return std::nullopt;
    Reference target;
    if (reference->scheme) {
        target = std::move(*reference);
        target.path = removeDotSegments(target.path);
    } else {
        target.scheme = base.scheme_;
        if (reference->authority) {
            target.authority = std::move(reference->authority);
            target.path = removeDotSegments(reference->path);
            target.query = std::move(reference->query);
        } else {
            target.authority = base.authority_;
            if (reference->path.empty()) {
                target.path = base.path_;
                // With an empty path, "?q" replaces the base's query and "" or "#f" keeps it.
                target.query = reference->query ? std::move(reference->query) : base.query_;
            } else {
                if (reference->path[0] == '/') {
                    target.path = removeDotSegments(reference->path);
                } else {
                    std::string merged;
                    if (base.authority_ && base.path_.empty()) {
                        merged = "/" + reference->path;
                    } else {
                        const std::size_t slash = base.path_.rfind('/');
                        // The base path is cut after its last slash: "/a/b" with "../c" merges to
                        // "/a/../c" and ends as "/c". A base path without a slash is replaced
                        // entirely.
                        merged = (slash == std::string::npos ? std::string() : base.path_.substr(0, slash + 1)) +
                                 reference->path;
                    }
                    target.path = removeDotSegments(merged);
                }
                target.query = std::move(reference->query);
            }
        }
        // The base's fragment is not inherited, even when the reference is empty.
        target.fragment = std::move(reference->fragment);
    }
    return make(std::move(target));
}

}  // namespace tinkerdesk
