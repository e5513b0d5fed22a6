/*
 * Turns the text of a filter, held as Unicode scalars, into a list of tokens that ends with an eof
 * token. The tokenize loop calls nextToken, which chooses the token's kind from its first
 * character and hands longer tokens to a read method; these share the cursor index_ and leave it
 * just past what they consumed. A string token carries parts instead of text, and each
 * interpolation in it is lexed and parsed on the spot by a nested lexer and parser. The nested
 * pair gets a shifted base offset and a greater depth, so that positions still refer to the whole
 * filter and nesting stays bounded.
 */
#include "TinkerdeskKit/JQ/JQLexer.h"

#include <array>
#include <utility>

#include "TinkerdeskKit/JQ/JQParser.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

constexpr bool isLetter(char32_t c) noexcept { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool isDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
constexpr bool isIdentifierStart(char32_t c) noexcept { return isLetter(c) || c == U'_'; }
constexpr bool isIdentifierPart(char32_t c) noexcept { return isIdentifierStart(c) || isDigit(c); }

// ASCII hex digits and their fullwidth forms; -1 for anything else.
constexpr int hexValue(char32_t c) noexcept {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
    if (c >= 0xFF41 && c <= 0xFF46) return static_cast<int>(c - 0xFF41) + 10;
    if (c >= 0xFF21 && c <= 0xFF26) return static_cast<int>(c - 0xFF21) + 10;
    return -1;
}

constexpr bool isHighSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Longest first: a three-character operator wins over its two-character prefix.
constexpr std::array<std::u32string_view, 2> threeCharacterOps = {U"//=", U"?//"};
constexpr std::array<std::u32string_view, 11> twoCharacterOps = {U"|=", U"+=", U"-=", U"*=", U"/=", U"%=",
                                                                 U"==", U"!=", U"<=", U">=", U"//"};
// There is no "." here because nextToken handles dots before it looks at operators, and no "!"
// because that is accepted only as part of "!=".
constexpr std::u32string_view singleCharacterOps = U"|,=<>+-*/%()[]{}:;?";

// Narrows by a plain cast, so callers may pass only ASCII; here these are matched operators and
// the characters readNumber accepted.
std::string asciiText(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t c : scalars) out.push_back(static_cast<char>(c));
    return out;
}

std::string utf8(char32_t c) {
    std::string out;
    Unicode::appendUTF8(out, c);
    return out;
}

}  // namespace

// A suffix to append to an error message, hence the leading comma. A string is named without its
// content, since that is in parts and not in text.
std::string JQToken::foundText() const {
    switch (kind) {
    case Kind::field: return ", found “." + MessageQuote::excerpt(text) + "”";
    case Kind::ident: return ", found “" + MessageQuote::excerpt(text) + "”";
    case Kind::variable: return ", found “$" + MessageQuote::excerpt(text) + "”";
    case Kind::number: return ", found " + MessageQuote::excerpt(text);
    case Kind::string: return ", found a string";
    case Kind::format: return ", found “@" + MessageQuote::excerpt(text) + "”";
    case Kind::op: return ", found “" + MessageQuote::excerpt(text) + "”";
    case Kind::dot: return ", found “.”";
    case Kind::dotdot: return ", found “..”";
    case Kind::eof: break;
    }
    return ", found the end of the filter";
}

// Always throws. The index is relative to this lexer's own scalars; adding baseOffset_ makes it a
// position in the whole filter, and 1 makes it count from one. In an interpolation body that
// starts at scalar 5, index 2 is reported as 8.
void JQLexer::fail(std::string message, std::size_t i) const {
    throw JQError(std::move(message), static_cast<int>(i) + baseOffset_ + 1);
}

std::vector<JQToken> JQLexer::tokenize() {
    std::vector<JQToken> tokens;
    while (true) {
        tokens.push_back(nextToken());
        if (tokens.back().kind == JQToken::Kind::eof) return tokens;
    }
}

// The bound comes first because substr throws for a start beyond the end, which would terminate
// the program in a noexcept function. At exactly the end, the rest is empty and no operator
// matches.
bool JQLexer::matches(std::u32string_view op, std::size_t i) const noexcept {
    return i <= scalars_.size() && scalars_.substr(i).starts_with(op);
}

JQToken JQLexer::nextToken() {
    const std::size_t n = scalars_.size();
    while (index_ < n) {
        const char32_t c = scalars_[index_];
        if (c == U'#') {
            // The line feed that ends a comment is white space, skipped next.
            while (index_ < n && scalars_[index_] != U'\n') ++index_;
        } else if (Unicode::isWhitespace(c)) {
            ++index_;
        } else {
            break;
        }
    }

    JQToken token;
    // Taken after white space and comments are skipped, so it marks the token itself. Unlike the
    // position in an error, it counts from zero.
    token.offset = static_cast<int>(index_) + baseOffset_;
    if (index_ >= n) return token;  // eof

    const std::size_t start = index_;
    const char32_t c = scalars_[start];
    using Kind = JQToken::Kind;
    // The character after the dot decides: "..", ".name" and ".5" are one token each, and anything
    // else leaves a lone dot. For ".5" the cursor stays on the dot, because readNumber takes it as
    // part of the number.
    if (c == U'.') {
        const char32_t following = at(start + 1);
        if (following == U'.') {
            index_ += 2;
            token.kind = Kind::dotdot;
        } else if (isIdentifierStart(following)) {
            ++index_;
            token.kind = Kind::field;
            token.text = readIdentifier();
        } else if (isDigit(following)) {
            token.kind = Kind::number;
            token.text = readNumber();
        } else {
            ++index_;
            token.kind = Kind::dot;
        }
    } else if (isDigit(c)) {
        token.kind = Kind::number;
        token.text = readNumber();
    } else if (c == U'@' || c == U'$') {
        // Steps over the sign, so text holds the name alone. The name must follow directly; white
        // space in between is an error, reported at the sign.
        ++index_;
        if (!isIdentifierStart(at(index_)))
            fail(c == U'@' ? "Expected a format name after @" : "Expected a variable name after $", start);
        token.kind = c == U'@' ? Kind::format : Kind::variable;
        token.text = readIdentifier();
    } else if (c == U'"') {
        token.kind = Kind::string;
        token.parts = readString();
    } else if (isIdentifierStart(c)) {
        // Keywords get no kind of their own here; they come out as ident like other names.
        token.kind = Kind::ident;
        token.text = readIdentifier();
    } else {
        // Zero means that nothing has matched yet, so shorter operators are tried only when longer
        // ones fail: "//=" is one token rather than "//" and "=".
        std::size_t length = 0;
        for (std::u32string_view op : threeCharacterOps)
            if (matches(op, start)) length = 3;
        if (length == 0)
            for (std::u32string_view op : twoCharacterOps)
                if (matches(op, start)) {
                    length = 2;
                    break;
                }
        if (length == 0 && singleCharacterOps.find(c) != std::u32string_view::npos) length = 1;
        if (length == 0) fail("Unexpected character “" + MessageQuote::excerpt(utf8(c)) + "”", start);
        token.kind = Kind::op;
        token.text = asciiText(scalars_.substr(start, length));
        index_ += length;
    }
    return token;
}

// Checks only that characters may continue a name, so the caller must have seen a valid first one.
// A "::" joins two names only if another name starts right after it: "a::b" is one token, while
// "a::1" stops after "a" and leaves the colons as operators.
std::string JQLexer::readIdentifier() {
    std::string name;
    while (index_ < scalars_.size()) {
        const char32_t c = scalars_[index_];
        if (isIdentifierPart(c)) {
            name.push_back(static_cast<char>(c));
            ++index_;
        } else if (c == U':' && at(index_ + 1) == U':' && isIdentifierStart(at(index_ + 2))) {
            name += "::";
            index_ += 2;
        } else {
            break;
        }
    }
    return name;
}

// Called only at a digit, or at a dot with a digit after it, so the text is never empty. A sign in
// front is not read here; it is an operator token.
std::string JQLexer::readNumber() {
    const std::size_t start = index_;
    const std::size_t n = scalars_.size();
    while (isDigit(at(index_))) ++index_;
    if (index_ < n && scalars_[index_] == U'.') {
        ++index_;
        while (isDigit(at(index_))) ++index_;
    }
    if (at(index_) == U'e' || at(index_) == U'E') {
        std::size_t k = index_ + 1;
        if (at(k) == U'+' || at(k) == U'-') ++k;
        // Without a digit the "e" is left for the next token: 1e is 1 then e.
        if (isDigit(at(k))) {
            index_ = k;
            while (isDigit(at(index_))) ++index_;
        }
    }
    std::string text = asciiText(scalars_.substr(start, index_ - start));
    // Fills in the digit missing beside a leading or trailing dot: ".5" becomes "0.5" and "5."
    // becomes "5.0".
    if (text.front() == '.') text.insert(text.begin(), '0');
    if (text.back() == '.') text.push_back('0');
    return text;
}

// Reads four hex digits at the cursor, which moves only once all four are valid. Errors point at
// the backslash that began the escape.
char32_t JQLexer::readHexQuad(std::size_t escapeStart) {
    if (scalars_.size() - index_ < 4) fail("Invalid \\u escape", escapeStart);
    char32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int digit = hexValue(scalars_[index_ + k]);
        if (digit < 0) fail("Invalid \\u escape", escapeStart);
        value = value * 16 + static_cast<char32_t>(digit);
    }
    index_ += 4;
    return value;
}

// Returns the index just past the closing quote of the string that opens at quote, without moving
// the cursor. It lets readString find the end of an interpolation even when a string inside it
// contains parentheses.
std::size_t JQLexer::skipString(std::size_t quote) const {
    // An explicit stack instead of recursion: strings nested in "\( … )"
    // regions nested in strings, as deep as the text allows.
    struct Frame {
        std::size_t quote;  // a string's opening quote; npos for a "\( … )" region
        int parens;         // open parentheses of a region
    };
    constexpr std::size_t region = std::u32string_view::npos;
    const std::size_t n = scalars_.size();
    std::vector<Frame> frames{{quote, 0}};
    std::size_t k = quote + 1;
    while (true) {
        if (k >= n) {
            // Blames the innermost string still open. The bottom frame is a string and is popped
            // only on return, so this loop always finds one and throws.
            for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
                if (frame->quote != region) fail("Unterminated string", frame->quote);
        }
        Frame& top = frames.back();
        const char32_t c = scalars_[k];
        if (top.quote != region) {
            if (c == U'"') {
                frames.pop_back();
                ++k;
                if (frames.empty()) return k;
            } else if (c == U'\\' && k + 1 < n) {
                // The region starts at 1 for the parenthesis skipped here along with the
                // backslash. Skipping two characters also keeps an escaped quote from ending the
                // string.
                if (scalars_[k + 1] == U'(') frames.push_back({region, 1});
                k += 2;
            } else {
                ++k;
            }
        } else {
            if (c == U'"') {
                frames.push_back({k, 0});
            } else if (c == U'(') {
                ++top.parens;
            } else if (c == U')' && --top.parens < 1) {
                frames.pop_back();
            }
            ++k;
        }
    }
}

// Both the lexer and the parser are given the greater depth, since a string in the body can lead
// back here through readString.
JQNodePtr JQLexer::parseInterpolation(std::size_t start, std::size_t end) const {
    JQLexer body(scalars_.substr(start, end - start), baseOffset_ + static_cast<int>(start), depth_ + 1);
    JQParser parser(body.tokenize(), depth_ + 1);
    return parser.parseProgram();
}

// Expects the cursor on the opening quote and leaves it past the closing one. Text and
// interpolations alternate in source order with empty text left out: "a\(x)" gives a text and an
// interpolation.
std::vector<JQStringPart> JQLexer::readString() {
    const std::size_t open = index_;
    const std::size_t n = scalars_.size();
    ++index_;
    std::vector<JQStringPart> parts;
    std::string buffer;
    auto flush = [&] {
        if (buffer.empty()) return;
        parts.push_back({JQStringPart::Kind::text, std::move(buffer), nullptr});
        // A moved-from string has an unspecified value, so it is cleared before more text is
        // collected.
        buffer.clear();
    };

    while (index_ < n) {
        const char32_t c = scalars_[index_];
        if (c == U'"') {
            ++index_;
            // An empty string still yields one empty text part, so the result is never empty.
            if (!buffer.empty() || parts.empty()) parts.push_back({JQStringPart::Kind::text, std::move(buffer), nullptr});
            return parts;
        }
        if (c != U'\\') {
            Unicode::appendUTF8(buffer, c);
            ++index_;
            continue;
        }

        const std::size_t backslash = index_;
        if (backslash + 1 >= n) fail("Unterminated string", open);
        const char32_t escape = scalars_[backslash + 1];
        index_ = backslash + 2;
        switch (escape) {
        case U'"': buffer.push_back('"'); break;
        case U'/': buffer.push_back('/'); break;
        case U'\\': buffer.push_back('\\'); break;
        case U'b': buffer.push_back('\b'); break;
        case U'f': buffer.push_back('\f'); break;
        case U'n': buffer.push_back('\n'); break;
        case U'r': buffer.push_back('\r'); break;
        case U't': buffer.push_back('\t'); break;
        case U'u': {
            char32_t value = readHexQuad(backslash);
            if (isHighSurrogate(value) && at(index_) == U'\\' && at(index_ + 1) == U'u') {
                const std::size_t second = index_;
                index_ += 2;
                const char32_t low = readHexQuad(second);
                // Joins a surrogate pair into one scalar: D83D and DE00 give 0x10000 + 0x3D *
                // 0x400 + 0x200 = 0x1F600.
                if (isLowSurrogate(low)) value = 0x10000 + (value - 0xD800) * 0x400 + (low - 0xDC00);
                else index_ = second;  // read again on its own
            }
            // appendUTF8 writes U+FFFD for a surrogate left unpaired.
            Unicode::appendUTF8(buffer, value);
            break;
        }
        case U'(': {
            const std::size_t start = backslash + 2;
            std::size_t k = start;
            int parens = 1;
            // Looks for the parenthesis that closes the interpolation. Nested strings are skipped
            // whole, so their parentheses do not count; parens reaches 0 only at the match, where
            // k stays.
            while (k < n) {
                const char32_t d = scalars_[k];
                if (d == U'"') {
                    k = skipString(k);
                    continue;
                }
                if (d == U'(') {
                    ++parens;
                } else if (d == U')' && --parens < 1) {
                    break;
                }
                ++k;
            }
            if (parens != 0) fail("Unterminated \\( interpolation", backslash);
            // Checked before descending, because each nested interpolation runs another lexer and
            // parser on the call stack.
            if (depth_ > JQParser::maxDepth - 1) fail("Filter nested too deeply", start);
            JQNodePtr tree = parseInterpolation(start, k);
            // The text before the interpolation must become a part first, or the order of the
            // parts would be lost.
            flush();
            parts.push_back({JQStringPart::Kind::interpolation, {}, std::move(tree)});
            index_ = k + 1;
            break;
        }
        default: fail("Invalid escape \\" + utf8(escape) + " in string", backslash);
        }
    }
    fail("Unterminated string", open);
}

}  // namespace tinkerdesk
