// The CSS engines: a forgiving tokenizer, a minifier that drops comments and
// needless blanks, and a beautifier with one selector and one declaration
// per line. They work on a flat token stream, never on CSS grammar.

#include <algorithm>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/WebDocs/WebCharacters.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk::WebTool {

namespace {

using WebCharacters::CharacterArray;

void dropTrailingSpaces(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
}

// A token as a view into the scanned text, valid only while that text lives. Braces, semicolons
// and spaces carry no text.
struct Piece {
    CSSTokenKind kind;
    std::string_view text;
};

// Cuts the text in one pass and never fails. A chunk is whatever lies between the other kinds, so
// `color:red` is one chunk but `color : red` is three with spaces between. Marks are tested with
// is(), which wants a single byte, so a brace joined to a combining mark counts as chunk text.
std::vector<Piece> scan(std::string_view css) {
    const CharacterArray chars(css);
    const std::size_t n = chars.size();
    std::vector<Piece> out;
    out.reserve(n / 4 + 1);
    std::size_t chunkStart = 0;
    bool inChunk = false;
    const auto flush = [&](std::size_t i) {
        // Each branch that emits another kind flushes first, which keeps the pieces in source
        // order. inChunk is set only once a character has been taken, so a chunk is never empty
        // and minifyCSS may read its first character.
        if (inChunk) out.push_back(Piece{CSSTokenKind::chunk, chars.slice(chunkStart, i)});
        inChunk = false;
    };
    for (std::size_t i = 0; i < n;) {
        const char c = chars.lead(i);
        if (chars.is(i, '/') && chars.is(i + 1, '*')) {
            flush(i);
            std::size_t k = i + 2;
            while (k + 1 < n && !(chars.is(k, '*') && chars.is(k + 1, '/'))) ++k;
            const std::size_t end = k + 1 < n ? k + 2 : n;
            out.push_back(Piece{CSSTokenKind::comment, chars.slice(i, end)});
            i = end;
        } else if ((c == '"' || c == '\'') && chars.is(i, c)) {
            flush(i);
            std::size_t k = i + 1;
            // The string takes in its closing quote. A line break ends it as well, so a missing
            // quote spoils one line and not the rest of the sheet. The backslash steps over the
            // next character, which keeps an escaped quote inside.
            while (k < n) {
                const std::string_view ch = chars[k];
                if (WebCharacters::isLineBreak(ch) || chars.is(k, c)) {
                    ++k;
                    break;
                }
                // An escaped line break still ends the string below.
                if (ch == "\\" && k + 1 < n && !WebCharacters::isLineBreak(chars[k + 1])) k += 2;
                else ++k;
            }
            k = std::min(k, n);
            out.push_back(Piece{CSSTokenKind::string, chars.slice(i, k)});
            i = k;
        } else if ((c == '{' || c == '}' || c == ';') && chars.is(i, c)) {
            flush(i);
            out.push_back(Piece{c == '{' ? CSSTokenKind::open : c == '}' ? CSSTokenKind::close : CSSTokenKind::semicolon,
                                {}});
            ++i;
        } else if (WebCharacters::isWhitespace(chars[i])) {
            flush(i);
            if (out.empty() || out.back().kind != CSSTokenKind::space) out.push_back(Piece{CSSTokenKind::space, {}});
            ++i;
        } else {
            if (!inChunk) {
                inChunk = true;
                chunkStart = i;
            }
            ++i;
        }
    }
    flush(n);
    return out;
}

// Joins the pieces of one statement, with at most one space for each gap and none at the ends.
// Braces and semicolons are left out, as the beautifier writes those itself.
std::string joinPieces(const std::vector<Piece>& pieces) {
    std::string out;
    for (const Piece& p : pieces) {
        switch (p.kind) {
        case CSSTokenKind::comment:
        case CSSTokenKind::string:
        case CSSTokenKind::chunk: out += p.text; break;
        case CSSTokenKind::space:
            if (!out.empty() && out.back() != ' ') out += ' ';
            break;
        default: break;
        }
    }
    return std::string(Unicode::trimmedHorizontal(out));
}

constexpr bool contains(std::string_view set, char c) noexcept { return set.find(c) != std::string_view::npos; }

}  // namespace

// Copies the text of each piece, so the tokens do not depend on css staying alive.
std::vector<CSSToken> tokenizeCSS(std::string_view css) {
    std::vector<CSSToken> out;
    for (const Piece& p : scan(css)) out.push_back(CSSToken{p.kind, std::string(p.text)});
    return out;
}

std::string joinCSSTokens(const std::vector<CSSToken>& tokens) {
    std::vector<Piece> pieces;
    pieces.reserve(tokens.size());
    for (const CSSToken& t : tokens) pieces.push_back(Piece{t.kind, t.text});
    return joinPieces(pieces);
}

std::string minifyCSS(std::string_view css) {
    const std::vector<Piece> pieces = scan(css);
    // Whether the statement holding each piece ends with "{" (a selector or
    // an at-rule prelude): there a blank before ":" separates a descendant
    // from its pseudo-class (`a :hover`), so it must stay.
    std::vector<bool> inPrelude(pieces.size(), false);
    bool endsWithOpen = false;
    // Walks backwards because the mark that ends a statement comes after its pieces. In `a
    // :hover{color :red}` the pieces before "{" are marked and those before "}" are not, so the
    // result is `a :hover{color:red}`.
    for (std::size_t k = pieces.size(); k-- > 0;) {
        const CSSTokenKind kind = pieces[k].kind;
        if (kind == CSSTokenKind::open) endsWithOpen = true;
        else if (kind == CSSTokenKind::close || kind == CSSTokenKind::semicolon) endsWithOpen = false;
        inPrelude[k] = endsWithOpen;
    }
    std::string out;
    out.reserve(css.size());
    // Counts open parentheses, not braces. Blanks inside them are kept, since `calc(1px + 2px)` is
    // invalid without the blanks around "+".
    int depth = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        switch (p.kind) {
        case CSSTokenKind::comment:
            if (p.text.starts_with("/*!")) out += p.text;
            break;
        case CSSTokenKind::string: out += p.text; break;
        case CSSTokenKind::chunk: {
            const char first = p.text.front();
            if (depth == 0 && (contains(",>+~", first) || (first == ':' && !inPrelude[k]) || first == ')'))
                dropTrailingSpaces(out);
            const auto opens = std::count(p.text.begin(), p.text.end(), '(');
            const auto closes = std::count(p.text.begin(), p.text.end(), ')');
            // Updated only after the test above, so a chunk is judged by the depth before it. The
            // floor of 0 keeps a stray ")" from upsetting the chunks that follow.
            depth = static_cast<int>(std::max<std::int64_t>(0, depth + opens - closes));
            out += p.text;
            break;
        }
        case CSSTokenKind::open:
            dropTrailingSpaces(out);
            out += '{';
            break;
        case CSSTokenKind::close:
            dropTrailingSpaces(out);
            // The last semicolon of a block is not needed: `a{b:c;}` becomes `a{b:c}`.
            if (!out.empty() && out.back() == ';') out.pop_back();
            out += '}';
            break;
        case CSSTokenKind::semicolon:
            dropTrailingSpaces(out);
            out += ';';
            break;
        case CSSTokenKind::space:
            if (out.empty()) break;
            // A blank after one of these marks is never written, while a blank before one is
            // removed when the mark itself arrives.
            if (depth <= 0 && contains("{};,:>+~(", out.back())) break;
            out += ' ';
            break;
        }
    }
    dropTrailingSpaces(out);
    return out;
}

// Splits only at commas outside brackets, so `a, :is(b, c)` gives "a" and ":is(b, c)". Empty
// parts, as from a trailing comma, are dropped.
std::vector<std::string> splitSelectors(std::string_view selector) {
    std::vector<std::string> out;
    int nesting = 0;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        const std::string_view piece = Unicode::trimmedHorizontal(selector.substr(start, end - start));
        if (!piece.empty()) out.emplace_back(piece);
    };
    for (std::size_t i = 0; i < selector.size(); ++i) {
        const char c = selector[i];
        if (c == '(' || c == '[') ++nesting;
        else if (c == ')' || c == ']') nesting = std::max(0, nesting - 1);
        else if (c == ',' && nesting == 0) {
            take(i);
            start = i + 1;
        }
    }
    take(selector.size());
    return out;
}

// Splits at the first colon and leaves later ones in the value: `a:b:c` becomes `a: b:c`. Text
// without a colon, without a name, or with a blank inside the name is not taken for a declaration
// and comes back unchanged.
std::string formatDeclaration(std::string_view declaration) {
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) return std::string(declaration);
    const std::string_view name = Unicode::trimmedHorizontal(declaration.substr(0, colon));
    const std::string_view value = Unicode::trimmedHorizontal(declaration.substr(colon + 1));
    if (name.empty()) return std::string(declaration);
    for (const char32_t c : Unicode::Scalars(name))
        if (Unicode::isHorizontalSpace(c) || c == '\n' || c == '\r') return std::string(declaration);
    std::string out(name);
    out += ": ";
    out += value;
    return out;
}

// Collects pieces in pending until a brace or semicolon tells what they are: a selector before
// "{", a declaration before "}" or ";". Each of those three marks has to clear pending and
// pendingText together.
std::string beautifyCSSImpl(std::string_view css, std::string_view indent) {
    const std::vector<Piece> pieces = scan(css);
    std::vector<std::string> lines;
    std::vector<Piece> pending;
    // Whether pending holds more than spaces, that is whether its joined text
    // is not empty; kept as a flag so that a long run of comments before any
    // brace does not join the growing list again for each of them.
    bool pendingText = false;
    int depth = 0;
    const auto prefix = [&](int d) {
        std::string s;
        // The depth used for indenting is capped, so deeply nested input cannot blow up the
        // output. depth itself keeps counting, so that closing braces still match.
        for (int k = 0; k < std::min(std::max(d, 0), ToolLimits::maxIndentDepth); ++k) s += indent;
        return s;
    };
    for (const Piece& p : pieces) {
        switch (p.kind) {
        case CSSTokenKind::comment:
            // A comment in the middle of a statement stays in it; any other gets a line of its
            // own.
            if (pendingText) pending.push_back(p);
            else lines.push_back(prefix(depth) + std::string(p.text));
            break;
        case CSSTokenKind::open: {
            const std::string t = joinPieces(pending);
            const std::vector<std::string> selectors =
                t.starts_with('@') ? std::vector<std::string>{t} : splitSelectors(t);
            if (selectors.size() > 1) {
                for (std::size_t k = 0; k < selectors.size(); ++k)
                    lines.push_back(prefix(depth) + selectors[k] + (k + 1 < selectors.size() ? "," : " {"));
            } else {
                lines.push_back(prefix(depth) + (t.empty() ? "{" : t + " {"));
            }
            ++depth;
            pending.clear();
            pendingText = false;
            break;
        }
        case CSSTokenKind::close: {
            const std::string t = joinPieces(pending);
            // The last declaration may lack its semicolon in the source; it gets one here.
            if (!t.empty()) lines.push_back(prefix(depth) + formatDeclaration(t) + ";");
            --depth;
            lines.push_back(prefix(depth) + "}");
            // A blank line follows each top-level block. A stray "}" would take depth to -1, so it
            // is set back to 0.
            if (depth <= 0) {
                lines.emplace_back();
                depth = 0;
            }
            pending.clear();
            pendingText = false;
            break;
        }
        case CSSTokenKind::semicolon: {
            const std::string t = joinPieces(pending);
            // Statements outside any block, such as an @import, skip formatDeclaration, so their
            // colons are left alone. An empty statement gives no line.
            if (!t.empty()) lines.push_back(depth != 0 ? prefix(depth) + formatDeclaration(t) + ";" : t + ";");
            pending.clear();
            pendingText = false;
            break;
        }
        default:
            pending.push_back(p);
            if (p.kind != CSSTokenKind::space) pendingText = true;
            break;
        }
    }
    const std::string rest = joinPieces(pending);
    // Text left after the last mark is still written, so unfinished input is not lost.
    if (!rest.empty()) lines.push_back(prefix(depth) + rest);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k) out += '\n';
        out += lines[k];
    }
    return out;
}

}  // namespace tinkerdesk::WebTool
