/*
 * Converts between raw and escaped JSON Pointer tokens, and follows a pointer either through a
 * parsed value or through the source text. resolve walks the JSONValue tree and returns the value
 * it reaches. location builds no tree: it moves one Scanner over the raw text, with enterArray and
 * enterObject advancing the shared pos by one token each, and then turns that byte offset into a
 * line and column. Both split the pointer with tokens, read array positions with arrayIndex and
 * give nothing when a step cannot be followed.
 */
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"

#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk::JSONPackPointer {

namespace {

// Makes one pass from left to right and does not search the inserted text again, so replacing "~"
// with "~0" ends. from must not be empty: an empty match would leave start in place and loop
// forever.
std::string replacingAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // Copies what follows the last match, or the whole text when there was none.
    out.append(text, start);
    return out;
}

// The tokens of a pointer that starts with "/": "/" alone is one empty token,
// "/a//b" is a, "" and b.
std::vector<std::string> tokens(std::string_view pointer) {
    std::vector<std::string> result;
    // Drops the leading slash. The pointer must not be empty, because substr(1) throws on an empty
    // view.
    std::string_view rest = pointer.substr(1);
    for (;;) {
        const std::size_t slash = rest.find('/');
        // Splits first and unescapes afterwards, so an escaped slash stays inside its token:
        // "/a~1b/c" gives "a/b" and "c".
        result.push_back(unescape(rest.substr(0, slash)));
        // Leaves after the push, so the last token is kept even when it is empty.
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return result;
}

// An array index: an optional sign and decimal digits within 64 bits, not
// negative ("01" and "+1" are 1, "-0" is 0).
std::optional<std::uint64_t> arrayIndex(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    // Rejects an empty token and a lone sign, including "-".
    if (i == token.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The signed 64-bit range: up to 2^63 - 1, or 2^63 with a minus sign.
        const std::uint64_t limit = negative ? 9'223'372'036'854'775'808ull : 9'223'372'036'854'775'807ull;
        // Tests before multiplying, so value cannot overflow. With the positive limit,
        // 922337203685477580 may still take the digit 7, but for 8 the bound drops to
        // 922337203685477579 and the token is refused.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative && value != 0) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------
// The scan behind location(of:in:). It walks the text's bytes: every byte it
// stops at or compares is ASCII, and UTF-8 never uses ASCII bytes inside a
// multi-byte scalar, so stepping a byte at a time over other text crosses
// whole scalars. Columns are counted in scalars at the end.

class Scanner {
public:
    // Keeps a view and no copy, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    // Byte offset of the next unread byte, moved directly by the enter functions too. It must stay
    // at or below the text's size.
    std::size_t pos = 0;

    bool atEnd() const noexcept { return pos >= text_.size(); }
    // Requires that atEnd() is false; there is no bounds check here.
    char peek() const noexcept { return text_[pos]; }

    // Passes over white space, byte order marks and both comment styles in any mix, until
    // something else or the end is reached.
    void skipFiller() noexcept {
        while (pos < text_.size()) {
            const char c = text_[pos];
            if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
                ++pos;
            } else if (text_.compare(pos, 3, "\xEF\xBB\xBF") == 0) {
                pos += 3;
            } else if (c == '/' && pos + 1 < text_.size() && text_[pos + 1] == '/') {
                // Stops on the line feed itself, which the next round takes as white space. A
                // comment on the last line runs to the end of the text.
                const std::size_t feed = text_.find('\n', pos + 2);
                pos = feed == std::string_view::npos ? text_.size() : feed;
            } else if (c == '/' && pos + 1 < text_.size() && text_[pos + 1] == '*') {
                const std::size_t close = text_.find("*/", pos + 2);
                pos = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    // A string or key in double or single quotes (the scanner is on the
    // quote), decoded for comparison; nothing when it is not closed or an
    // escape is malformed.
    std::optional<std::string> quoted() {
        // Remembers which quote opened the string, as only the same one closes it: an apostrophe
        // inside double quotes is ordinary text.
        const char quote = text_[pos++];
        if (atEnd()) return std::nullopt;
        std::string out;
        char32_t pendingHigh = 0;  // a high surrogate waiting for its low half, or 0
        auto flushHigh = [&] { pendingHigh = 0; };  // an unpaired surrogate is dropped
        while (!atEnd()) {
            const char c = text_[pos];
            if (c == quote) {
                ++pos;
                return out;
            }
            // A backslash as the very last byte fails this test, is taken as plain text, and the
            // string then counts as unclosed.
            if (c == '\\' && pos + 1 < text_.size()) {
                const char e = text_[pos + 1];
                pos += 2;
                if (e == 'u') {
                    if (text_.size() - pos < 4) return std::nullopt;
                    char32_t unit = 0;
                    for (int k = 0; k < 4; ++k) {
                        const char h = text_[pos + static_cast<std::size_t>(k)];
                        // Each hex digit adds four bits, so "00e9" builds 0xE9.
                        unit <<= 4;
                        if (h >= '0' && h <= '9') unit |= static_cast<char32_t>(h - '0');
                        else if (h >= 'a' && h <= 'f') unit |= static_cast<char32_t>(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F') unit |= static_cast<char32_t>(h - 'A' + 10);
                        else return std::nullopt;
                    }
                    pos += 4;
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        pendingHigh = unit;
                        // Joined only with a low half written right after it.
                        if (text_.compare(pos, 2, "\\u") != 0) flushHigh();
                        continue;
                    }
                    if (unit >= 0xDC00 && unit <= 0xDFFF) {
                        // Joins the halves of a pair: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600. A low half with no high one before it adds nothing.
                        if (pendingHigh != 0)
                            out += Unicode::encodeUTF8(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                        flushHigh();
                        continue;
                    }
                    // A high half followed by an escape that is not a low half is dropped, and the
                    // new character is still added.
                    flushHigh();
                    out += Unicode::encodeUTF8(unit);
                    continue;
                }
                flushHigh();
                switch (e) {
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                // Covers escaped quotes, backslashes and slashes, and turns an unknown escape into
                // the character itself.
                default: out.push_back(e); break;
                }
                continue;
            }
            flushHigh();
            out.push_back(c);
            ++pos;
        }
        return std::nullopt;
    }

    // Moves past one value of any shape, tolerating the lenient syntax.
    bool skipValue() {
        if (atEnd()) return false;
        // Counts both kinds of bracket together and does not check that they pair up. {"a":[1]}
        // takes it through 1, 2, 1 and 0.
        std::int64_t depth = 0;
        for (;;) {
            // Runs on each round so that brackets and quotes inside comments are not counted.
            skipFiller();
            if (atEnd()) return false;
            const char c = text_[pos];
            if (c == '"' || c == '\'') {
                // Strings are passed as a unit, so a bracket inside one leaves the depth alone.
                if (!quoted()) return false;
            } else if (c == '[' || c == '{') {
                ++pos;
                ++depth;
                continue;
            } else if (c == ']' || c == '}') {
                ++pos;
                --depth;
            } else if (depth == 0) {
                // A bare value outside any container, such as a number or true, ends before a
                // comma, a closing bracket or white space, which is left for the caller.
                while (!atEnd()) {
                    const char d = text_[pos];
                    if (d == ',' || d == '}' || d == ']' || d == ' ' || d == '\n' || d == '\r' || d == '\t') break;
                    ++pos;
                }
                return true;
            } else {
                // Inside a container, commas, colons and bare text are crossed byte by byte, as
                // only brackets and strings matter there.
                ++pos;
                continue;
            }
            // Reached after a string or a closing bracket; the value is complete once no container
            // is open.
            if (depth < 1) return true;
        }
    }

    // A key without quotes: everything up to a tab, line feed, space or ":".
    std::string_view bareKey() noexcept {
        // The result is empty when the scanner already stands on a colon; enterObject treats that
        // as a failure.
        const std::size_t start = pos;
        while (!atEnd()) {
            const char c = text_[pos];
            if (c == '\t' || c == '\n' || c == ' ' || c == ':') break;
            ++pos;
        }
        return text_.substr(start, pos - start);
    }

    Location location() const {
        Location result;
        const std::string_view before = text_.substr(0, pos);
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == '\n') {
                ++result.line;
                lineStart = i + 1;
            }
        }
        // Counts scalars since the last line feed, starting at 1. For a value that follows two
        // spaces and "é": with a space after the colon, seven scalars come before it, so the
        // column is 8, although é takes two bytes.
        result.column = 1 + static_cast<std::int64_t>(Unicode::scalarCount(before.substr(lineStart)));
        return result;
    }

private:
    std::string_view text_;
};

// Moves the scanner to the start of element `index` of the array it is on.
bool enterArray(Scanner& s, std::uint64_t index) {
    // Steps over the opening bracket, which the caller has already seen. For index 1 in [10, 20]
    // the loop then skips 10 and the comma and stops on 20.
    ++s.pos;
    for (std::uint64_t element = 0;; ++element) {
        s.skipFiller();
        // Checked before the index is compared, so an empty array, or the gap after a trailing
        // comma, does not count as an element.
        if (s.atEnd() || s.peek() == ']') return false;
        if (element == index) return true;
        if (!s.skipValue()) return false;
        s.skipFiller();
        if (s.atEnd() || s.peek() != ',') return false;
        ++s.pos;
    }
}

// Moves the scanner to the value of the first member named key of the
// object it is on.
bool enterObject(Scanner& s, std::string_view key) {
    ++s.pos;
    for (;;) {
        s.skipFiller();
        if (s.atEnd()) return false;
        const char c = s.peek();
        std::string name;
        if (c == '"' || c == '\'') {
            auto text = s.quoted();
            if (!text) return false;
            name = std::move(*text);
        } else if (c == ',') {
            // Takes the commas between members, and tolerates repeated or trailing ones.
            ++s.pos;
            continue;
        } else if (c == '}') {
            return false;
        } else {
            name = s.bareKey();
            if (name.empty()) return false;
        }
        s.skipFiller();
        if (s.atEnd() || s.peek() != ':') return false;
        ++s.pos;
        s.skipFiller();
        // Compares the decoded name, so a key written with escapes still matches. The filler is
        // skipped beforehand, which leaves the scanner on the value itself.
        if (Unicode::textEquals(name, key)) return true;
        // Skips the whole value, so equal names nested inside it are not mistaken for members of
        // this object.
        if (!s.skipValue()) return false;
    }
}

}  // namespace

// The tilde has to go first. The other way round, the tilde of a fresh "~1" would be escaped
// again, and "/" would end up as "~01".
std::string escape(std::string_view token) { return replacingAll(replacingAll(token, "~", "~0"), "/", "~1"); }

// Undoes escape in the opposite order: "~01" has to become "~1", but decoding "~0" first would
// carry on and turn it into "/".
std::string unescape(std::string_view token) { return replacingAll(replacingAll(token, "~1", "/"), "~0", "~"); }

std::optional<JSONValue> resolve(std::string_view pointer, const JSONValue& root) {
    // Declared outside the branch because pointer becomes a view into it and is used until the end
    // of the function.
    std::string decoded;
    if (!pointer.empty() && pointer.front() == '#') {
        const std::string_view rest = pointer.substr(1);
        auto percentDecoded = URLTool::decode(rest);
        // "#/a%20b" is followed as "/a b". A fragment that cannot be percent-decoded is used as it
        // stands.
        decoded = percentDecoded ? std::move(*percentDecoded) : std::string(rest);
        pointer = decoded;
    }
    // Both "" and "#" mean the whole document.
    if (pointer.empty()) return root;
    if (pointer.front() != '/') return std::nullopt;

    // Walks by address, so the values along the way are not copied; just the one reached is
    // returned as a value.
    const JSONValue* current = &root;
    for (const std::string& token : tokens(pointer)) {
        if (current->isArray()) {
            const auto index = arrayIndex(token);
            const JSONValue::ElementSpan elements = current->elements();
            // The bounds check comes before the element is addressed. An index equal to the size
            // is already outside.
            if (!index || *index >= elements.size()) return std::nullopt;
            current = &elements[*index];
        } else if (current->isObject()) {
            current = current->find(token);
            if (!current) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return *current;
}

std::optional<Location> location(std::string_view pointer, std::string_view text) {
    // The "#" form that resolve accepts gives nothing here.
    if (!pointer.empty() && pointer.front() != '/') return std::nullopt;
    // The empty pointer is handled apart because tokens needs a leading slash; its empty path
    // leaves the scanner on the first value.
    const std::vector<std::string> path = pointer.empty() ? std::vector<std::string>{} : tokens(pointer);

    Scanner s(text);
    s.skipFiller();
    for (const std::string& token : path) {
        if (s.atEnd()) return std::nullopt;
        const char c = s.peek();
        if (c == '[') {
            const auto index = arrayIndex(token);
            if (!index || !enterArray(s, *index)) return std::nullopt;
        } else if (c == '{') {
            if (!enterObject(s, token)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // enterObject succeeds as soon as it has passed the colon, so text that breaks off there has
    // no value to locate. The empty pointer is exempt and gives a position even in blank text.
    if (!path.empty() && s.atEnd()) return std::nullopt;
    return s.location();
}

}  // namespace tinkerdesk::JSONPackPointer
