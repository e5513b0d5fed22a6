#pragma once
// An absolute URL as the fetch engines handle it: parsed by the generic
// syntax (scheme, authority, path, query, fragment), with relative
// references resolved against it. Non-ASCII characters and the few ASCII
// characters a URL may not hold literally (such as "<" or "|") are
// percent-encoded on the way in, as browsers do; a malformed escape, a bad
// scheme or a port that is not a number makes the text no URL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk {

class URL {
public:
    // An absolute URL (one with a scheme), or nothing.
    static std::optional<URL> parse(std::string_view text);
    // A reference (absolute, or relative to base) made absolute.
    static std::optional<URL> resolve(std::string_view reference, const URL& base);

    const std::string& text() const noexcept { return text_; }
    const std::string& scheme() const noexcept { return scheme_; }
    // The host as written (IPv6 literals keep their brackets); nothing
    // without an authority.
    const std::optional<std::string>& host() const noexcept { return host_; }
    std::optional<std::uint16_t> port() const noexcept { return port_; }
    const std::string& path() const noexcept { return path_; }
    const std::optional<std::string>& query() const noexcept { return query_; }
    const std::optional<std::string>& fragment() const noexcept { return fragment_; }

    friend bool operator==(const URL& a, const URL& b) noexcept { return a.text_ == b.text_; }

private:
    struct Reference {
        std::optional<std::string> scheme;
        std::optional<std::string> authority;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };
    static std::optional<Reference> split(std::string_view text);
    static std::optional<URL> make(Reference reference);

    std::string text_;
    std::string scheme_;
    std::optional<std::string> authority_;
    std::optional<std::string> host_;
    std::optional<std::uint16_t> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace tinkerdesk
