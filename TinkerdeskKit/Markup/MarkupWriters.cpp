// The structure checks and the two writers over a token list.

#include <algorithm>
#include <string>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk::MarkupTool {

namespace {

using K = TokenKindCase;

// Compares names exactly, including letter case, so a name has to be spelled as in the list it is
// checked against. The lists are scanned in sequence, which suits short fixed arrays.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Turns a byte offset into a line and column. The source must be the same text the token offsets
// were taken from, or the position points elsewhere. The checks call this only once they have
// found an error, so valid input does not pay for locating positions.
SourceError located(std::string message, std::string_view source, std::int64_t offset) {
    const SourceLocation location = SourceError::location(source, offset);
    return SourceError{std::move(message), location.line, location.column};
}

// These helpers walk a text once and keep nothing per character or word, so
// that a text token of hundreds of megabytes costs no more than its output.

bool isASCIIWhitespace(unsigned char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls f(word) for each word: a maximal run of characters that are not
// whitespace.
template <class F>
void forEachWord(std::string_view text, F&& f) {
    // In pure ASCII text a byte can be tested on its own, so this branch avoids the character
    // walk. Both branches hand out views into the text, which stay valid only as long as the text
    // does.
    if (Unicode::isASCII(text)) {
        std::size_t i = 0;
        const std::size_t n = text.size();
        while (i < n) {
            while (i < n && isASCIIWhitespace(static_cast<unsigned char>(text[i]))) ++i;
            const std::size_t start = i;
            while (i < n && !isASCIIWhitespace(static_cast<unsigned char>(text[i]))) ++i;
            if (i > start) f(text.substr(start, i - start));
        }
        return;
    }
    // A null start means that no word is open. The end pointer moves past each further character
    // of the word, so the view passed to f covers the word without its trailing white space.
    const char* start = nullptr;
    const char* end = nullptr;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (Unicode::isWhitespace(character)) {
            if (start) f(std::string_view(start, static_cast<std::size_t>(end - start)));
            start = nullptr;
        } else {
            if (!start) start = character.data();
            end = character.data() + character.size();
        }
    });
    // A word that reaches the end of the text has no white space after it to trigger the call
    // above, so it is passed on here.
    if (start) f(std::string_view(start, static_cast<std::size_t>(end - start)));
}

// Appends the words joined by single spaces.
void appendJoinedWords(std::string& out, std::string_view text) {
    bool first = true;
    forEachWord(text, [&](std::string_view word) {
        if (!first) out += ' ';
        first = false;
        out += word;
    });
}

bool hasNonWhitespace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isASCIIWhitespace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return false;
    // A printable ASCII character after ASCII white space starts a character
    // of its own; anything else may join the white space before it (a
    // combining mark after a space), so the walk starts at that space.
    if (static_cast<unsigned char>(text[i]) < 0x80) return true;
    // Example: for a space followed by a combining mark, i stops at the mark and steps back to the
    // space, so both are judged as the one character they form.
    if (i > 0) --i;
    bool found = false;
    Unicode::forEachCharacter(text.substr(i), [&](std::string_view character, std::size_t) {
        found = !Unicode::isWhitespace(character);
        // Returning false ends the walk. Without that, a later white space character would
        // overwrite a positive result.
        return !found;
    });
    return found;
}

bool startsWithWhitespace(std::string_view text) {
    return !text.empty() && Unicode::isWhitespace(Unicode::firstCharacter(text));
}

bool endsWithWhitespace(std::string_view text) {
    if (text.empty()) return false;
    const auto last = static_cast<unsigned char>(text.back());
    // A last ASCII control is a character of its own (or ends CR LF), and
    // another ASCII character ends a character that starts with it or with a
    // prepended mark, neither of them white space. Only a space after
    // non-ASCII text (which may be such a mark) needs the walk.
    if (last < 0x80 && last != ' ') return isASCIIWhitespace(last);
    if (last == ' ' && (text.size() == 1 || static_cast<unsigned char>(text[text.size() - 2]) < 0x80)) return true;
    std::string_view lastCharacter;
    // This callback returns nothing, so the walk runs to the end of the text and the last view
    // stored is the last character. The cost grows with the length of the text, hence the
    // shortcuts above.
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) { lastCharacter = character; });
    return Unicode::isWhitespace(lastCharacter);
}

// Number of whitespace characters a line starts with.
std::size_t leadingWhitespace(std::string_view line) {
    std::size_t lead = 0;
    Unicode::forEachCharacter(line, [&](std::string_view character, std::size_t) {
        if (!Unicode::isWhitespace(character)) return false;
        ++lead;
        return true;
    });
    return lead;
}

// Calls f(line) for each piece of text between line feeds.
template <class F>
void forEachPiece(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('\n', start);
        if (at == std::string_view::npos) {
            // The rest after the last line feed is passed on even when empty, so f runs at least
            // once and "a\n" gives the two pieces "a" and "".
            f(text.substr(start));
            return;
        }
        f(text.substr(start, at - start));
        start = at + 1;
    }
}

bool isTag(const TokenKind& kind) { return kind.kind == K::start || kind.kind == K::empty || kind.kind == K::end; }

}  // namespace

// An empty text stays empty, so no output begins with a space added here, and repeated calls add
// no second space.
void appendSpaceIfNeeded(std::string& text) {
    if (!text.empty() && text.back() != ' ') text += ' ';
}

// Looks at depth alone and ignores names, so it also suits input whose tags do not pair up.
// Exactly maxDepth open elements pass; the start tag that opens one more is reported. Elements of
// kind empty do not count.
std::optional<SourceError> checkDepth(const std::vector<Token>& tokens, std::string_view source) {
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.kind.kind == K::start) {
            if (++depth > maxDepth)
                return located("Nesting deeper than " + std::to_string(maxDepth) + " elements", source, token.offset);
        } else if (token.kind.kind == K::end) {
            // Clamped at zero, so surplus end tags cannot build up negative depth that would let
            // later start tags nest deeper than the limit.
            depth = std::max(0, depth - 1);
        }
    }
    return std::nullopt;
}

// Demands one root element, properly paired tags and nothing but white space as text around the
// root. It returns the first problem met in token order. Other kinds, such as comments, a doctype
// or a declaration, are accepted at any place.
std::optional<SourceError> checkNesting(const std::vector<Token>& tokens, std::string_view source) {
    // The name is a view into the token's string, so the token list must stay unchanged while the
    // stack is in use.
    struct Open {
        std::string_view name;
        std::int64_t offset;
    };
    std::vector<Open> stack;
    bool rootSeen = false;
    for (const Token& token : tokens) {
        const std::string& name = token.kind.name;
        switch (token.kind.kind) {
        case K::start:
            if (stack.empty() && rootSeen)
                return located("More than one root element (<" + name + ">)", source, token.offset);
            rootSeen = true;
            stack.push_back({name, token.offset});
            break;
        case K::empty:
            if (stack.empty() && rootSeen)
                return located("More than one root element (<" + name + "/>)", source, token.offset);
            // An empty element can be the whole document: it counts as the root without being
            // pushed, and a second element at the top level is then refused.
            if (stack.empty()) rootSeen = true;
            break;
        case K::end: {
            if (stack.empty()) return located("Unexpected end tag </" + name + ">", source, token.offset);
            const Open top = stack.back();
            stack.pop_back();
            if (top.name != name)
                return located("End tag </" + name + "> does not match <" + std::string(top.name) + ">", source,
                               token.offset);
            break;
        }
        case K::cdata:
            if (stack.empty()) return located("CDATA outside the root element", source, token.offset);
            break;
        case K::text:
            if (stack.empty() && hasNonWhitespace(token.text))
                return located("Text outside the root element", source, token.offset);
            break;
        default: break;
        }
    }
    // When several elements are left open, the innermost one is reported, at the position of its
    // start tag.
    if (!stack.empty())
        return located("<" + std::string(stack.back().name) + "> is never closed", source, stack.back().offset);
    if (!rootSeen) return SourceError{"No root element", 1, 1};
    return std::nullopt;
}

// Applies the rules of checkDepth and checkNesting to one token at a time, keeping its state in
// members instead of reading a list. Failure is permanent: once failed_ is set, further calls
// return at once. Elements still open after the last token, or a root that never came, are not
// failures within this method, since it cannot know that the input has ended.
void StructureCheck::step(TokenKindCase kind, std::string name, std::string_view text) {
    if (failed_) return;
    switch (kind) {
    case K::start:
        if (++depth_ > maxDepth || (open_.empty() && rootSeen_)) failed_ = true;
        rootSeen_ = true;
        // The name is moved into the stack as an owned string, so the caller need not keep its
        // token alive until the matching end tag arrives.
        open_.push_back(std::move(name));
        break;
    case K::empty:
        if (open_.empty() && rootSeen_) failed_ = true;
        rootSeen_ = true;
        break;
    case K::end:
        depth_ = std::max(0, depth_ - 1);
        if (open_.empty() || open_.back() != name) failed_ = true;
        else open_.pop_back();
        break;
    case K::cdata:
        if (open_.empty()) failed_ = true;
        break;
    case K::text:
        if (open_.empty() && hasNonWhitespace(text)) failed_ = true;
        break;
    default: break;
    }
}

// Maps the index of a start tag to the index of its end tag. An end tag pairs with the nearest
// open element of the same name, and elements opened inside it and left open are dropped without
// an entry. For the tokens <a>, <b>, </a> the result is 0 to 2 and nothing for 1. An end tag with
// no open partner changes nothing.
std::unordered_map<std::size_t, std::size_t> closingIndexes(const std::vector<Token>& tokens) {
    std::unordered_map<std::size_t, std::size_t> map;
    std::vector<std::pair<std::string_view, std::size_t>> stack;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind& kind = tokens[i].kind;
        if (kind.kind == K::start) {
            stack.emplace_back(kind.name, i);
        } else if (kind.kind == K::end) {
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j].first == kind.name) {
                    map.emplace(stack[j].second, i);
                    stack.resize(j);
                    break;
                }
            }
        }
    }
    return map;
}

// Tells whether a token may share a line with its neighbours. Outside HTML only character data and
// raw text qualify, so an XML element with child elements is spread over several lines. Comments,
// declarations and doctypes are not inline in either dialect.
bool isInline(const TokenKind& kind, Dialect dialect, std::string_view parent) {
    switch (kind.kind) {
    case K::text:
    case K::cdata: return true;
    case K::raw: return !contains(preformattedElements, parent);
    case K::start:
    case K::empty:
    case K::end: return dialect == Dialect::html && contains(inlineElements, kind.name);
    default: return false;
    }
}

// Each token begins a new indented line, with two exceptions: short inline elements are kept whole
// on one line, and preformatted content is copied untouched. The stack holds the names of the open
// elements and depth the indentation level; both must change together, because end tags derive the
// new depth from the stack.
std::string formatTokens(const std::vector<Token>& tokens, Dialect dialect, std::string_view indentUnit,
                         std::int64_t lineWidth, const RawFormatter& rawFormatter) {
    // Lines go straight into the output, separated by line feeds; a token's
    // text is copied once, into its place there.
    std::string out;
    std::size_t tokenBytes = 0;
    for (const Token& token : tokens) tokenBytes += token.text.size() + 1;
    out.reserve(tokenBytes);
    bool anyLine = false;
    // The line feed goes in front of a line rather than behind it, so the output ends without one.
    // Indentation stops growing at 64 units, which keeps very deep nesting from filling the output
    // with blanks.
    const auto newLine = [&](int level) {
        if (anyLine) out += '\n';
        anyLine = true;
        const int times = std::min(std::max(level, 0), 64);
        for (int t = 0; t < times; ++t) out += indentUnit;
    };
    std::vector<std::string_view> stack;
    int depth = 0;
    const auto closing = closingIndexes(tokens);
    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token& token = tokens[i];
        switch (token.kind.kind) {
        case K::end: {
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j] == token.kind.name) {
                    // Closes the matching element and everything left open inside it. With ul, li,
                    // b open at depth 3, </li> is found at j = 1, so the depth falls by 3 - 1 = 2
                    // to 1 and only ul stays open. An end tag without a match leaves both values
                    // alone and is written at the current depth.
                    depth = std::max(0, depth - static_cast<int>(stack.size() - j));
                    stack.resize(j);
                    break;
                }
            }
            newLine(depth);
            out += token.text;
            ++i;
            break;
        }
        case K::empty:
        case K::declaration:
        case K::doctype:
        case K::comment:
        case K::cdata:
            newLine(depth);
            out += Unicode::trimmed(token.text);
            ++i;
            break;
        case K::text: {
            if (hasNonWhitespace(token.text)) {
                newLine(depth);
                appendJoinedWords(out, token.text);
            }
            ++i;
            break;
        }
        case K::raw: {
            const std::string_view parent = stack.empty() ? std::string_view() : stack.back();
            if (contains(preformattedElements, parent)) {
                anyLine = true;  // onto the last line, or as the first one
                out += token.text;
                // The end tag is written directly behind the content and skipped with i += 2. Left
                // to the end case it would get a new line, and that line feed would become part of
                // the preformatted text. The depth and stack entry made by the start tag are
                // undone here instead.
                if (i + 1 < tokens.size() && tokens[i + 1].kind.kind == K::end) {
                    out += tokens[i + 1].text;
                    depth = std::max(0, depth - 1);
                    if (!stack.empty()) stack.pop_back();
                    i += 2;
                } else {
                    ++i;
                }
                break;
            }
            std::string formatted;
            if (rawFormatter) formatted = rawFormatter(parent, token.text);
            // The body is a view, so the formatter's result has to live in a variable that
            // outlasts both passes below.
            const std::string_view body = rawFormatter ? std::string_view(formatted) : std::string_view(token.text);
            // One pass finds the blank pieces at both ends and the common
            // indentation of the others, a second writes them.
            std::size_t pieceCount = 0, first = std::string::npos, last = 0;
            std::size_t common = std::string::npos;
            // Example: "\n    a\n      b\n" has four pieces, of which 1 and 2 are not blank. That
            // gives first = 1, last = 3 and common = 4, so "a" and "  b" are written, keeping
            // their relative indentation. If all pieces are blank, first stays npos and nothing is
            // written.
            forEachPiece(body, [&](std::string_view piece) {
                if (hasNonWhitespace(piece)) {
                    if (first == std::string::npos) first = pieceCount;
                    last = pieceCount + 1;
                    common = std::min(common, leadingWhitespace(piece));
                }
                ++pieceCount;
            });
            if (common == std::string::npos) common = 0;
            std::size_t p = 0;
            forEachPiece(body, [&](std::string_view piece) {
                if (first != std::string::npos && p >= first && p < last) {
                    // A blank piece between others is kept as an empty line, without indentation,
                    // so that no trailing blanks appear.
                    if (!hasNonWhitespace(piece)) {
                        if (anyLine) out += '\n';
                        anyLine = true;
                    } else {
                        newLine(depth);
                        // The shared indentation is a number of characters, so it is converted to
                        // a byte offset for each piece separately.
                        out += piece.substr(Unicode::byteOffsetOfCharacter(piece, common));
                    }
                }
                ++p;
            });
            ++i;
            break;
        }
        case K::start: {
            const std::string& name = token.kind.name;
            const auto found = closing.find(i);
            // The distance limit of 64 tokens bounds the work for one start tag. When an outer
            // element does not fit, its inner elements are tried again from their own start tags,
            // and without a bound that repetition could grow with the size of the document.
            bool oneLine = found != closing.end() && found->second - i <= 64 && !contains(preformattedElements, name) &&
                           !contains(rawTextElements, name);
            if (oneLine)
                for (std::size_t j = i + 1; j < found->second && oneLine; ++j)
                    oneLine = isInline(tokens[j].kind, dialect, name);
            if (oneLine) {
                // Written in place, and taken back when it turns out too wide.
                const std::size_t before = out.size();
                const bool hadLine = anyLine;
                newLine(depth);
                const std::size_t lineStart = out.size();
                const std::size_t e = found->second;
                out += token.text;
                // True while the line holds just the start tag. White space at that place is
                // dropped instead of becoming a space.
                const auto onlyTag = [&] { return out.size() - lineStart == token.text.size(); };
                for (std::size_t j = i + 1; j < e; ++j) {
                    const Token& inner = tokens[j];
                    if (inner.kind.kind != K::text) {
                        out += inner.text;
                        continue;
                    }
                    // White space is reduced to one space between contents and removed next to the
                    // outer tags. If b counts as inline, "<p> Hello <b>big</b>  world </p>"
                    // becomes "<p>Hello <b>big</b> world</p>".
                    if (hasNonWhitespace(inner.text)) {
                        if (startsWithWhitespace(inner.text) && !onlyTag() && out.back() != ' ') out += ' ';
                        appendJoinedWords(out, inner.text);
                        if (endsWithWhitespace(inner.text)) out += ' ';
                    } else if (out.back() != ' ' && !onlyTag()) {
                        out += ' ';
                    }
                }
                if (out.size() > lineStart && out.back() == ' ') out.pop_back();
                out += tokens[e].text;
                const std::string_view line = std::string_view(out).substr(lineStart);
                // An element with a single token inside stays on one line whatever its width.
                // Otherwise the byte length is tested first: a line never has more characters than
                // bytes, so the slower character count is needed only when the bytes exceed the
                // limit.
                if (e - i == 2 || static_cast<std::int64_t>(line.size()) <= lineWidth ||
                    static_cast<std::int64_t>(Unicode::characterCount(line)) <= lineWidth) {
                    i = e + 1;
                    break;
                }
                // Restoring anyLine matters as much as cutting the text: if this was the first
                // line, a flag left set would put a line feed at the start of the output.
                out.resize(before);
                anyLine = hadLine;
            }
            newLine(depth);
            out += token.text;
            stack.push_back(name);
            ++depth;
            ++i;
            break;
        }
        }
    }
    return out;
}

// Writes the tokens without line breaks of its own. Runs of white space in text shrink to one
// space, and in HTML a space survives where it can separate words on screen. Outside HTML, white
// space around a text is dropped.
std::string minifyTokens(const std::vector<Token>& tokens, Dialect dialect, bool keepComments) {
    const bool html = dialect == Dialect::html;
    std::string out;
    // At most every token's text and a space after each.
    std::size_t tokenBytes = 0;
    for (const Token& token : tokens) tokenBytes += token.text.size() + 1;
    out.reserve(tokenBytes);
    std::vector<std::string_view> stack;
    std::size_t preserving = 0;  // open elements named pre or textarea
    // Treats text and inline tags as neighbours for which a space between them is visible. An
    // index past the end gives false, so the caller can pass i + 1 unchecked.
    const auto inlineNeighbour = [&](std::size_t j) {
        if (j >= tokens.size()) return false;
        const TokenKind& kind = tokens[j].kind;
        return kind.kind == K::text || (isTag(kind) && contains(inlineElements, kind.name));
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        switch (token.kind.kind) {
        case K::start:
            out += token.text;
            stack.push_back(token.kind.name);
            if (contains(preformattedElements, token.kind.name)) ++preserving;
            break;
        case K::end:
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j] == token.kind.name) {
                    // One end tag may close several elements, so each dropped preformatted element
                    // lowers the counter. Otherwise text after it would go on being copied
                    // verbatim.
                    for (std::size_t r = j; r < stack.size(); ++r)
                        if (contains(preformattedElements, stack[r])) --preserving;
                    stack.resize(j);
                    break;
                }
            }
            out += token.text;
            break;
        case K::empty:
        case K::declaration:
        case K::doctype:
        case K::cdata: out += Unicode::trimmed(token.text); break;
        case K::comment:
            if (keepComments) out += token.text;
            break;
        case K::raw: {
            const std::string_view parent = stack.empty() ? std::string_view() : stack.back();
            if (stack.empty()) out += Unicode::trimmed(token.text);
            else if (contains(preformattedElements, parent)) out += token.text;
            else if (parent == "style" || parent == "script") out += WebTool::minifyEmbedded(parent, token.text);
            else out += Unicode::trimmed(token.text);
            break;
        }
        case K::text: {
            if (preserving > 0) {
                out += token.text;
                break;
            }
            if (hasNonWhitespace(token.text)) {
                // Example in HTML: "  a  b " after "<p>" is written as " a b "; outside HTML it is
                // written as "a b".
                if (html && startsWithWhitespace(token.text)) appendSpaceIfNeeded(out);
                // A text starting with a mark would join the tag's ">" into one character.
                if (!out.empty() && out.back() == '>' && Unicode::extendsPreviousCharacter(Unicode::trimmed(token.text)))
                    out += ' ';
                appendJoinedWords(out, token.text);
                if (html && endsWithWhitespace(token.text)) out += ' ';
            } else if (html && !token.text.empty() && i > 0 && inlineNeighbour(i - 1) && inlineNeighbour(i + 1)) {
                appendSpaceIfNeeded(out);
            }
            break;
        }
        }
    }
    // Trimmed in place: the output is not copied again.
    const std::string_view kept = Unicode::trimmed(out);
    if (kept.size() != out.size()) {
        // The view points into out, so offset and size are read before erase moves the bytes. The
        // front is removed first, and resize then cuts the tail.
        const auto offset = static_cast<std::size_t>(kept.data() - out.data());
        const std::size_t size = kept.size();
        out.erase(0, offset);
        out.resize(size);
    }
    return out;
}

}  // namespace tinkerdesk::MarkupTool
