#pragma once
// Small text rules shared by the line-oriented Data pack readers and writers
// (INI, .env, .properties, query strings).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::DataPackText {

// find_first_of for a set of a few bytes written in place: the standard one
// searches the set once per byte of the text, a call each time.
template <std::size_t N>
constexpr std::size_t findAny(std::string_view text, const char (&set)[N], std::size_t from = 0) noexcept {
    for (std::size_t k = from; k < text.size(); ++k)
        for (std::size_t s = 0; s + 1 < N; ++s)
            if (text[k] == set[s]) return k;
    return std::string_view::npos;
}

// Unicode space separators (general category Zs) and the tab.
constexpr bool isSpaceOrTab(char32_t c) noexcept {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The text without spaces and tabs (in the sense above) at either end.
inline std::string_view trimBlanks(std::string_view text) noexcept {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end) {
        const auto b = static_cast<unsigned char>(text[start]);
        if (b == ' ' || b == '\t') {
            ++start;
            continue;
        }
        if (b < 0x80) break;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, start);
        if (d.malformed || !isSpaceOrTab(d.scalar)) break;
        start += d.length;
    }
    while (end > start) {
        const auto b = static_cast<unsigned char>(text[end - 1]);
        if (b == ' ' || b == '\t') {
            --end;
            continue;
        }
        if (b < 0x80) break;
        std::size_t lead = end - 1;
        while (lead > start && Unicode::isContinuation(static_cast<unsigned char>(text[lead]))) --lead;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, lead);
        if (d.malformed || lead + d.length != end || !isSpaceOrTab(d.scalar)) break;
        end = lead;
    }
    return text.substr(start, end - start);
}

// Whether the first or the last scalar is a space or a tab.
inline bool hasSurroundingBlank(std::string_view text) noexcept { return trimBlanks(text).size() != text.size(); }

}  // namespace tinkerdesk::DataPackText

namespace tinkerdesk::DataPackText {

// Positions of names in an ordered list of names, for the key trees the
// readers fill: open addressing over the names' hashes, so a lookup costs
// one hash of the view and, mostly, one probe, with no text copied.
class NameIndex {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    // The position of name in names, or none. A few names are scanned (most
    // groups in configuration files are small, and a table for each would
    // cost more than its names); the table is built once there are more.
    std::uint32_t find(std::string_view name, const std::vector<std::string>& names) const noexcept {
        if (slots_.empty()) {
            for (std::uint32_t k = 0; k < count_; ++k)
                if (names[k] == name) return k;
            return none;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t k = hashOf(name) & mask;; k = (k + 1) & mask) {
            const std::uint32_t at = slots_[k];
            if (at == none) return none;
            if (names[at] == name) return at;
        }
    }

    // Records that names[position] is new (the caller appended it).
    void add(std::uint32_t position, const std::vector<std::string>& names) {
        ++count_;
        if (slots_.empty() && count_ <= scanned) return;
        if (count_ * 4 > slots_.size() * 3) grow(names);
        else place(position, names[position]);
    }

private:
    static std::size_t hashOf(std::string_view name) noexcept { return std::hash<std::string_view>{}(name); }

    void place(std::uint32_t position, std::string_view name) noexcept {
        const std::size_t mask = slots_.size() - 1;
        std::size_t k = hashOf(name) & mask;
        while (slots_[k] != none) k = (k + 1) & mask;
        slots_[k] = position;
    }

    static constexpr std::uint32_t scanned = 8;

    // Places every name counted so far, the newest included.
    void grow(const std::vector<std::string>& names) {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, none);
        for (std::uint32_t k = 0; k < count_; ++k) place(k, names[k]);
    }

    std::vector<std::uint32_t> slots_;
    std::uint32_t count_ = 0;
};

}  // namespace tinkerdesk::DataPackText
