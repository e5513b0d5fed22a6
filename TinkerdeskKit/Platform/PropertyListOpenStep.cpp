/*
 * Reads OpenStep property-list text by recursive descent, with one cursor moving over the caller's
 * text. value looks at the next byte to choose a reader, and dictionaries and arrays call back
 * into value one level deeper. Any violation of the grammar throws Malformed, which unwinds the
 * whole parse, and readOpenStep turns it into an empty result. Partial results are never returned.
 */
#include <cstddef>

#include "TinkerdeskKit/Platform/PropertyList.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::PropertyList {

namespace {

// Bounds the recursion, so deeply nested text is refused before it can use up the stack.
constexpr int maxDepth = 512;

struct Malformed {};

// The slash is a bare byte, so "a//b" is one string, while "//" at the start of a token has
// already been skipped as a comment.
bool isBareByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// Gives -1 for a byte that is no hexadecimal digit; callers test the sign.
int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class OpenStepReader {
public:
    explicit OpenStepReader(std::string_view text) : t_(text) {}

    // Tries the text as a single value and, if something follows it, starts over as pairs. For "a
    // = 1; b = 2;" the first attempt reads just "a", finds "=" next, and the second reads both
    // members. Text holding only blanks and comments is refused.
    PropertyListObject document() {
        skip();
        if (atEnd()) throw Malformed{};
        const std::size_t start = i_;
        PropertyListObject top = value(0);
        skip();
        if (atEnd()) return top;
        // Not one value: perhaps the strings-file form, pairs without braces.
        i_ = start;
        PropertyListObject::Dictionary members;
        while (true) {
            skip();
            if (atEnd()) break;
            pair(members, 0);
        }
        return {std::move(members)};
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }
    // The 0 at the end matches no token, so most callers need no separate end test: a missing "="
    // or ";" fails the same way as a wrong byte.
    unsigned char peek() const { return atEnd() ? 0 : static_cast<unsigned char>(t_[i_]); }

    // White space and both comment forms.
    void skip() {
        while (!atEnd()) {
            const unsigned char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (!atEnd() && peek() != '\n' && peek() != '\r') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                const std::size_t end = t_.find("*/", i_ + 2);
                if (end == std::string_view::npos) throw Malformed{};
                i_ = end + 2;
            } else {
                return;
            }
        }
    }

    PropertyListObject value(int depth) {
        if (depth > maxDepth) throw Malformed{};
        skip();
        const unsigned char c = peek();
        if (c == '{') return dictionary(depth);
        if (c == '(') return array(depth);
        if (c == '<') return data();
        if (c == '"' || c == '\'') return {quoted()};
        if (isBareByte(c)) return {bare()};
        throw Malformed{};
    }

    std::string key() {
        skip();
        const unsigned char c = peek();
        if (c == '"' || c == '\'') return quoted();
        if (isBareByte(c)) return bare();
        throw Malformed{};
    }

    // Reads one "key = value;" for both dictionaries and the strings-file form. The semicolon is
    // required even after the last pair.
    void pair(PropertyListObject::Dictionary& members, int depth) {
        std::string name = key();
        skip();
        if (peek() != '=') throw Malformed{};
        ++i_;
        PropertyListObject member = value(depth + 1);
        skip();
        if (peek() != ';') throw Malformed{};
        ++i_;
        // A repeated key keeps its first place and takes the last value.
        for (auto& existing : members) {
            // The linear search keeps keys unique without an index, at a cost that grows with the
            // square of the member count. {a = 1; b = 2; a = 3;} gives a = 3, then b = 2.
            if (existing.first == name) {
                existing.second = std::move(member);
                return;
            }
        }
        members.emplace_back(std::move(name), std::move(member));
    }

    PropertyListObject dictionary(int depth) {
        // Steps over the opening brace, which value has only looked at; array and data begin the
        // same way.
        ++i_;
        PropertyListObject::Dictionary members;
        while (true) {
            skip();
            if (atEnd()) throw Malformed{};
            if (peek() == '}') {
                ++i_;
                return {std::move(members)};
            }
            pair(members, depth);
        }
    }

    PropertyListObject array(int depth) {
        ++i_;
        PropertyListObject::Array elements;
        skip();
        // The empty array needs its own test, since the loop below begins by demanding a value.
        if (peek() == ')') {
            ++i_;
            return {std::move(elements)};
        }
        while (true) {
            elements.push_back(value(depth + 1));
            skip();
            if (peek() == ',') {
                ++i_;
                skip();
                // One trailing comma is allowed, so (a, b,) has two elements, while (a,,b) fails
                // when value meets the second comma.
                if (peek() == ')') {
                    ++i_;
                    return {std::move(elements)};
                }
                continue;
            }
            if (peek() == ')') {
                ++i_;
                return {std::move(elements)};
            }
            throw Malformed{};
        }
    }

    PropertyListObject data() {
        ++i_;
        Bytes bytes;
        // Holds the first digit of a byte until its partner arrives; -1 means none is waiting.
        int high = -1;
        while (true) {
            if (atEnd()) throw Malformed{};
            const unsigned char c = peek();
            ++i_;
            if (c == '>') break;
            // Blanks may fall anywhere, even inside a byte: <0fb d77> gives the bytes 0F BD 77.
            // Comments are not recognised here.
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            const int digit = hexValue(c);
            if (digit < 0) throw Malformed{};
            if (high < 0) {
                high = digit;
            } else {
                bytes.push_back(static_cast<Byte>(high << 4 | digit));
                high = -1;
            }
        }
        // An odd number of digits leaves half a byte over, and the data is refused.
        if (high >= 0) throw Malformed{};
        return {PropertyListObject::Data{std::move(bytes)}};
    }

    // Both callers have already seen a bare byte at the cursor, so the result is never empty.
    std::string bare() {
        const std::size_t start = i_;
        while (!atEnd() && isBareByte(peek())) ++i_;
        return std::string(t_.substr(start, i_ - start));
    }

    // Starts on the opening quote and ends at the same kind, so the other kind may appear inside
    // unescaped.
    std::string quoted() {
        const char quote = t_[i_++];
        std::string out;
        while (true) {
            if (atEnd()) throw Malformed{};
            const char c = t_[i_++];
            if (c == quote) break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) throw Malformed{};
            const char e = t_[i_++];
            switch (e) {
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'v': out += '\v'; break;
                case 'U':
                case 'u': {
                    char32_t scalar = 0;
                    int digits = 0;
                    while (digits < 4 && !atEnd() && hexValue(peek()) >= 0) {
                        scalar = scalar * 16 + static_cast<char32_t>(hexValue(peek()));
                        ++i_;
                        ++digits;
                    }
                    if (digits == 0) throw Malformed{};
                    Unicode::appendUTF8(out, scalar);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        unsigned value = static_cast<unsigned>(e - '0');
                        // Up to two more octal digits follow the first: \101 is 1 * 64 + 0 * 8 + 1
                        // = 65, "A". Three digits can reach 511, so the mask below keeps the low
                        // eight bits, and the result is appended as a code point, not as a raw
                        // byte.
                        for (int k = 0; k < 2 && !atEnd() && peek() >= '0' && peek() <= '7'; ++k)
                            value = value * 8 + static_cast<unsigned>(t_[i_++] - '0');
                        Unicode::appendUTF8(out, static_cast<char32_t>(value & 0xFF));
                    } else {
                        out += e;  // \" \' \\ and any other character stand for themselves
                    }
            }
        }
        // Bytes were copied one at a time without regard to multi-byte sequences, so the check has
        // to wait for the whole string. Bare strings need none, being ASCII by construction.
        return Unicode::validUTF8(out);
    }

    // A view of the caller's text, which must outlive the reader. The objects produced hold copies
    // and do not depend on it.
    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

std::optional<PropertyListObject> readOpenStep(std::string_view text) {
    try {
        return OpenStepReader(text).document();
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

}  // namespace tinkerdesk::PropertyList
