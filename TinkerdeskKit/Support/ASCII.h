#pragma once
// ASCII-only character rules: trimming, case and prefix tests for fixed tokens
// of formats (prefixes such as "data:" or "urn:uuid:", hexadecimal headers,
// header names), where Unicode rules would be wrong: "ſ" must not match "s"
// in a scheme, and U+00A0 is no separator in a protocol line.
//
// Every trimming function names the set it trims, because formats disagree
// on what white space is. The Unicode forms (White_Space, the space
// separators) live in Platform/Unicode.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace tinkerdesk::ASCII {

// Character sets to trim, named for what they hold.
inline constexpr std::string_view spaces = " ";
inline constexpr std::string_view spacesAndTabs = " \t";
// Space, tab and CR: the blanks of a line cut at LF, so that a CR LF file
// reads like the same file with LF.
inline constexpr std::string_view spacesTabsAndCarriageReturns = " \t\r";
// Space, tab, CR and LF: the blanks of line-based formats.
inline constexpr std::string_view spacesTabsAndLineBreaks = " \t\r\n";
// What isspace() accepts in the C locale: space, tab, LF, VT, FF and CR.
inline constexpr std::string_view whitespace = " \t\n\v\f\r";

constexpr char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isAlphanumeric(char c) noexcept { return isDigit(c) || isAlpha(c); }
constexpr bool isHexDigit(char c) noexcept {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool isIn(char c, std::string_view set) noexcept { return set.find(c) != std::string_view::npos; }

// The first position at or after `from` of a byte of a set of a few bytes
// written in place, or npos: find_first_of searches its set once per byte of
// the text, a call each time, which line readers feel on large files.
template <std::size_t N>
constexpr std::size_t findAny(std::string_view text, const char (&set)[N], std::size_t from = 0) noexcept {
    for (std::size_t k = from; k < text.size(); ++k)
        for (std::size_t s = 0; s + 1 < N; ++s)
            if (text[k] == set[s]) return k;
    return std::string_view::npos;
}

// The text without the set's characters at its start, its end, or both.
constexpr std::string_view trimmedStart(std::string_view text, std::string_view set) noexcept {
    std::size_t start = 0;
    while (start < text.size() && isIn(text[start], set)) ++start;
    return text.substr(start);
}
constexpr std::string_view trimmedEnd(std::string_view text, std::string_view set) noexcept {
    std::size_t end = text.size();
    while (end > 0 && isIn(text[end - 1], set)) --end;
    return text.substr(0, end);
}
constexpr std::string_view trimmed(std::string_view text, std::string_view set) noexcept {
    return trimmedEnd(trimmedStart(text, set), set);
}

// Case mapping of A-Z and a-z only; every other byte, UTF-8 included, stays.
inline std::string lowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}
inline std::string uppercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Whether text starts with the prefix, which is given in lower case.
constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) noexcept {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (lower(text[i]) != lowerPrefix[i]) return false;
    return true;
}

// Whether text ends with the suffix, which is given in lower case.
constexpr bool endsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix) noexcept {
    return text.size() >= lowerSuffix.size() &&
           startsWithIgnoringCase(text.substr(text.size() - lowerSuffix.size()), lowerSuffix);
}

// Whether text holds the needle, which is given in lower case.
constexpr bool containsIgnoringCase(std::string_view text, std::string_view lowerNeedle) noexcept {
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i)
        if (startsWithIgnoringCase(text.substr(i), lowerNeedle)) return true;
    return false;
}

}  // namespace tinkerdesk::ASCII
