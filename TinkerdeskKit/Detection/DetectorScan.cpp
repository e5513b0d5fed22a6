/*
 * Supplies the text scans the rules share: character counting, line breaks, lowercasing and
 * splitting into lines. Most take a fast path for ASCII bytes and decode UTF-8 only where a byte
 * calls for it. CharacterCount keeps its full count after the first request, so rules that share
 * one object do not count again.
 */
#include "TinkerdeskKit/Detection/DetectorScan.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ToolDetector {

namespace {

// The character count of ASCII text: every byte is a character of its own
// except the LF of a CR LF pair. Counted without branching.
std::size_t asciiCharacterCount(std::string_view text) noexcept {
    // "a", CR, LF, "b" is four bytes with one pair, so three characters. Writing i + 1 < size()
    // rather than size() - 1 keeps an empty text from wrapping round.
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) pairs += static_cast<std::size_t>(text[i] == '\r') & static_cast<std::size_t>(text[i + 1] == '\n');
    return text.size() - pairs;
}

}  // namespace

std::string plural(std::size_t n, std::string_view noun) {
    std::string out = std::to_string(n) + " " + std::string(noun);
    if (n != 1) out += "s";
    return out;
}

bool hasLineBreak(std::string_view text) noexcept {
    auto flagged = [](unsigned char b) {
        // The cast makes bytes below 0x0A wrap to large values, so one comparison covers LF, VT,
        // FF and CR. 0xC2 and 0xE2 only may begin U+0085, U+2028 or U+2029.
        return (static_cast<unsigned char>(b - 0x0A) < 4) | (b == 0xC2) | (b == 0xE2);
    };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    // The block scan gives candidates and the walk confirms them: "£" is C2 A3, so it is flagged
    // but is not a break.
    for (std::size_t i = firstFlaggedBlock(text, 0, flagged); i < text.size(); ++i) {
        const unsigned char b = s[i];
        if (static_cast<unsigned char>(b - 0x0A) < 4) return true;
        if (b == 0xC2 && i + 1 < text.size() && s[i + 1] == 0x85) return true;
        if (b == 0xE2 && i + 2 < text.size() && s[i + 1] == 0x80 && (s[i + 2] == 0xA8 || s[i + 2] == 0xA9))
            return true;
    }
    return false;
}

std::size_t CharacterCount::get() const {
    if (!count_) count_ = Unicode::isASCII(text_) ? asciiCharacterCount(text_) : Unicode::characterCount(text_);
    return *count_;
}

std::string lowercasedText(std::string_view text) {
    // Beyond ASCII, lowercasing can change the byte length, so offsets in the result need not fit
    // the original text.
    if (!Unicode::isASCII(text)) return Unicode::lowercased(text);
    std::string out(text);
    // Without a branch per byte, so that the loop runs as vector code.
    for (char& c : out) c = static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
    return out;
}

void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& visit) {
    // The bytes that may begin a line break: the ASCII breaks and every lead
    // byte beyond ASCII, which is decoded to see.
    static constexpr std::array<bool, 256> mayBreak = [] {
        std::array<bool, 256> table{};
        for (int b = 0x0A; b <= 0x0D; ++b) table[b] = true;
        for (int b = 0x80; b < 0x100; ++b) table[b] = true;
        return table;
    }();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t start = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        while (offset < text.size() && !mayBreak[s[offset]]) ++offset;
        if (offset >= text.size()) break;
        unsigned char b = s[offset];
        std::size_t breakLength = 0;
        if (b == '\n' || b == 0x0B || b == 0x0C) breakLength = 1;
        else if (b == '\r') breakLength = (offset + 1 < text.size() && text[offset + 1] == '\n') ? 2 : 1;
        else if (b >= 0x80) {
            auto d = Unicode::decodeScalar(text, offset);
            if (Unicode::isNewline(d.scalar)) breakLength = d.length;
            else {
                // Skips the whole character, so its continuation bytes are not examined as
                // possible breaks.
                offset += std::max<std::size_t>(d.length, 1);
                continue;
            }
        }
        if (breakLength == 0) {
            ++offset;
            continue;
        }
        // Empty lines are not visited, and a visitor that returns false ends the walk.
        if (offset > start && !visit(text.substr(start, offset - start))) return;
        offset += breakLength;
        start = offset;
    }
    // The last line has no break after it and is handed over here; the visitor's answer no longer
    // matters.
    if (text.size() > start) visit(text.substr(start));
}

bool hasNonWhitespace(std::string_view text) {
    bool found = false;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (!Unicode::isWhitespace(c)) found = true;
    });
    return found;
}

}  // namespace tinkerdesk::ToolDetector
