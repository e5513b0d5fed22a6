/*
 * Splits a text into grapheme clusters and sorts single clusters into classes. Plain ASCII text is
 * indexed by byte, other text through a table of boundaries. The class tests look at the first
 * byte and ask the Unicode tables only when it is not ASCII. The array keeps a view, so the text
 * must outlive it.
 */
#include "TinkerdeskKit/WebDocs/WebCharacters.h"

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::WebCharacters {

CharacterArray::CharacterArray(std::string_view text) : text_(text) {
    bool ascii = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii && text.find("\r\n") == std::string_view::npos) {
        count_ = text.size();
        return;
    }
    // The boundaries include the end of the text, hence one more entry than characters: "a" and CR
    // LF give 0, 1, 3 and a count of 2.
    plain_ = false;
    bounds_ = Unicode::characterBoundaries(text);
    count_ = bounds_.size() - 1;
}

bool isWhitespace(std::string_view c) {
    if (c.empty()) return false;
    const auto b = static_cast<unsigned char>(c[0]);
    if (b < 0x80) return b == ' ' || (b >= 0x09 && b <= 0x0D);
    return Unicode::isWhitespace(c);
}

bool isLineBreak(std::string_view c) {
    if (c.empty()) return false;
    const auto b = static_cast<unsigned char>(c[0]);
    if (b < 0x80) return b >= 0x0A && b <= 0x0D;
    return Unicode::isNewline(c);
}

bool isLetter(std::string_view c) {
    if (c.empty()) return false;
    const auto b = static_cast<unsigned char>(c[0]);
    if (b < 0x80) return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
    return Unicode::isLetter(c);
}

bool isNumber(std::string_view c) {
    if (c.empty()) return false;
    const auto b = static_cast<unsigned char>(c[0]);
    if (b < 0x80) return b >= '0' && b <= '9';
    return Unicode::isNumber(c);
}

}  // namespace tinkerdesk::WebCharacters
