// The JavaScript tokenizer and minifier. The tokenizer delimits words,
// numbers, strings, template literals, regular expressions, punctuators and
// comments, and refuses only what it cannot delimit. The minifier writes the
// tokens back with the fewest separators that keep the program's meaning,
// the line breaks that automatic semicolon insertion reads included.

#include <algorithm>
#include <array>

#include "TinkerdeskKit/WebDocs/WebCharacters.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk::WebTool {

namespace {

using WebCharacters::CharacterArray;

// An operand has to follow each of these words, so a "/" after one opens a regular expression.
// After other words a "/" divides: `return /x/` holds a regex, `total /x/ 2` two divisions.
constexpr std::array<std::string_view, 14> regexKeywords = {"return", "typeof", "instanceof", "in",   "of",
                                                             "new",    "delete", "void",       "throw", "case",
                                                             "do",     "else",   "yield",      "await"};

// Contains all of regexKeywords and also words that are keywords only in some places, such as
// `from`, `of`, `get` and `set`. A variable with such a name is therefore treated as a keyword
// too.
constexpr std::array<std::string_view, 38> jsKeywords = {
    "if",     "for",   "while",  "switch",  "catch",  "function", "return", "typeof",     "new",     "delete",
    "void",   "throw", "case",   "else",    "do",     "try",      "finally", "var",       "let",     "const",
    "class",  "extends", "import", "export", "from",  "await",    "async",  "yield",      "in",      "of",
    "instanceof", "default", "break", "continue", "with", "static", "get", "set"};

// The first match wins, so a punctuator must stand before those that are its prefixes: with ">>"
// ahead of ">>>=", the latter would be split. The backslash in "?\?=" keeps the compiler from
// reading a trigraph.
constexpr std::array<std::string_view, 33> punctuators = {
    ">>>=", "...", "===", "!==", "**=", "<<=", ">>=", ">>>", "&&=", "||=", "?\?=", "=>", "==", "!=", "<=", ">=", "&&",
    "||",   "??",  "?.",  "++",  "--",  "+=",  "-=",  "*=",  "/=",  "%=",  "&=",  "|=", "^=", "**", "<<", ">>"};

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Keywords are words here and so count as values. Two tokens of these kinds side by side need
// something between them in the output.
bool isValueKind(JSTokenKind k) noexcept {
    return k == JSTokenKind::word || k == JSTokenKind::number || k == JSTokenKind::string ||
           k == JSTokenKind::templateLiteral || k == JSTokenKind::regex;
}

bool isAnyOf(std::string_view text, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Offsets in the lexer count characters of the CharacterArray. They are turned into a line and
// column only here, when an error is really reported.
Unexpected<SourceError> errorAt(std::string_view source, std::size_t characterOffset, std::string message) {
    const SourceLocation at = SourceError::location(source, static_cast<std::int64_t>(characterOffset));
    return Unexpected(SourceError{std::move(message), at.line, at.column});
}

// "#" and "@" are accepted at the start only, so `#count` and `@name` each stay one word, while
// the loop that continues a word stops at either sign.
bool isASCIIWordStart(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c == '#' || c == '@';
}

}  // namespace

bool isRegexKeyword(std::string_view word) { return inList(regexKeywords, word); }
bool isJSKeyword(std::string_view word) { return inList(jsKeywords, word); }

// Walks back over trailing comments, since they do not change what a "/" means. An empty list, or
// one with only comments, allows a regex because the program may begin with one.
bool regexAllowed(const std::vector<JSTokenView>& tokensSoFar) {
    for (std::size_t k = tokensSoFar.size(); k-- > 0;) {
        const JSTokenView& t = tokensSoFar[k];
        if (t.kind == JSTokenKind::lineComment || t.kind == JSTokenKind::blockComment) continue;
        return regexAllowedAfter(&t);
    }
    return true;
}

// Decides by one token alone, with null standing for the start of the source. A closing bracket
// counts as the end of a value, so `(a) / 2` divides; produce handles the `if (a) /x/` exception
// through afterHead.
bool regexAllowedAfter(const JSTokenView* lastSignificant) {
    if (lastSignificant) {
        const JSTokenView& t = *lastSignificant;
        switch (t.kind) {
        case JSTokenKind::lineComment:
        case JSTokenKind::blockComment: break;
        case JSTokenKind::number:
        case JSTokenKind::string:
        case JSTokenKind::templateLiteral:
        case JSTokenKind::regex: return false;
        case JSTokenKind::punct: return !isAnyOf(t.text, {")", "]", "}", "++", "--"});
        case JSTokenKind::word: return isRegexKeyword(t.text);
        }
    }
    return true;
}

// Everything that has to survive between two calls of produce, so that lexing can stop after some
// tokens and resume at the same character with the same context.
struct JSLexer::State {
    explicit State(std::string_view text) : source(text), chars(text), n(chars.size()) {}
    std::string_view source;
    CharacterArray chars;
    std::size_t n;
    std::size_t i = 0;
    // Line breaks seen since the last token of any kind, comments included. Breaks inside a
    // comment or a template literal are part of that token and are not counted here.
    std::int64_t newlines = 0;
    // Nesting inside the template literal being read: a backquote entry means template text, a "{"
    // entry means code within `${ }`. It is filled afresh for each literal.
    std::vector<char> stack;
    // For each open "(", whether it follows if, for, while or with; and
    // whether the last ")" closed such a head. A "/" right after a statement
    // head can only start a regular expression (`if (a) /x/.test(s)`).
    std::vector<bool> heads;
    bool afterHead = false;
    // The last token that is not a comment: what a "(" or a "/" looks back to.
    std::optional<JSTokenView> significant;
};

JSLexer::JSLexer(std::string_view source) : state_(std::make_unique<State>(source)) {}
JSLexer::~JSLexer() = default;

std::size_t JSLexer::characterCount() const noexcept { return state_->n; }

// Lexes everything in one call, so the returned flag is of no interest. The tokens hold views and
// outlive the lexer, which means the caller must keep source alive as long as they are used. The
// reservation guesses about three characters a token.
Expected<std::vector<JSTokenView>, SourceError> tokenizeJSViews(std::string_view source) {
    JSLexer lexer(source);
    std::vector<JSTokenView> tokens;
    tokens.reserve(lexer.characterCount() / 3 + 1);
    Expected<bool, SourceError> lexed = lexer.produce(tokens, SIZE_MAX);
    if (!lexed) return Unexpected(std::move(lexed).error());
    return tokens;
}

// Appends to tokens until the vector holds `until` entries in total, which is not the number to
// add, or until the source ends. True means characters remain, though they may be only whitespace.
// On an error the tokens found before it stay in the vector.
Expected<bool, SourceError> JSLexer::produce(std::vector<JSTokenView>& tokens, std::size_t until) {
    const std::string_view source = state_->source;
    const CharacterArray& chars = state_->chars;
    const std::size_t n = state_->n;
    std::int64_t& newlines = state_->newlines;
    std::vector<char>& stack = state_->stack;
    std::vector<bool>& heads = state_->heads;
    bool& afterHead = state_->afterHead;
    std::optional<JSTokenView>& significant = state_->significant;
    // Every token goes through here so that the parenthesis bookkeeping, the line break count and
    // the last significant token stay in step.
    const auto push = [&](JSTokenKind kind, std::size_t from, std::size_t to) {
        if (kind == JSTokenKind::punct) {
            const std::string_view text = chars.slice(from, to);
            if (text == "(") {
                // `significant` still holds the token before the "(" because it is updated only
                // further down.
                const JSTokenView* previous = significant ? &*significant : nullptr;
                heads.push_back(previous && previous->kind == JSTokenKind::word &&
                                isAnyOf(previous->text, {"if", "for", "while", "with"}));
            }
            // Must be read before the pop below. In `if (f(a)) /x/` heads grows to true, false;
            // the first ")" pops the false and leaves afterHead false, the second finds true, and
            // the "/" then starts a regex. Comments leave the flag alone, so one may stand in
            // between.
            afterHead = text == ")" && !heads.empty() && heads.back();
            if (text == ")" && !heads.empty()) heads.pop_back();
        } else if (kind != JSTokenKind::lineComment && kind != JSTokenKind::blockComment) {
            afterHead = false;
        }
        tokens.push_back(JSTokenView{kind, chars.slice(from, to), newlines, static_cast<std::int64_t>(from)});
        // Holds a copy instead of a pointer into tokens, which belongs to the caller and may move
        // its elements as it grows.
        if (kind != JSTokenKind::lineComment && kind != JSTokenKind::blockComment) significant = tokens.back();
        newlines = 0;
    };
    const auto isQuote = [&](std::size_t k) { return chars.is(k, '"') || chars.is(k, '\''); };
    std::size_t& i = state_->i;
    while (i < n && tokens.size() < until) {
        const std::string_view c = chars[i];
        const char lead = c[0];
        // A character may take several bytes. The branches that compare `lead` first make sure it
        // is a whole ASCII character and not the first byte of a longer one.
        const bool ascii = c.size() == 1 && static_cast<unsigned char>(lead) < 0x80;
        if (WebCharacters::isWhitespace(c)) {
            if (WebCharacters::isLineBreak(c)) ++newlines;
            ++i;
            continue;
        }
        if (ascii && lead == '/' && chars.is(i + 1, '/')) {
            std::size_t k = i + 2;
            while (k < n && !WebCharacters::isLineBreak(chars[k])) ++k;
            // The comment ends before its line break, which the whitespace branch then counts for
            // the next token.
            push(JSTokenKind::lineComment, i, k);
            i = k;
            continue;
        }
        if (ascii && lead == '/' && chars.is(i + 1, '*')) {
            std::size_t k = i + 2;
            while (k + 1 < n && !(chars.is(k, '*') && chars.is(k + 1, '/'))) ++k;
            if (k + 1 >= n) return errorAt(source, i, "Unterminated /* comment");
            push(JSTokenKind::blockComment, i, k + 2);
            i = k + 2;
            continue;
        }
        if (ascii && (lead == '"' || lead == '\'')) {
            std::size_t k = i + 1;
            for (;;) {
                // An escape moves k by two, which can carry it past the end, hence ">=". The same
                // jump steps over an escaped line break, so only a bare one ends the string with
                // an error.
                if (k >= n || WebCharacters::isLineBreak(chars[k])) return errorAt(source, i, "Unterminated string");
                if (chars.is(k, lead)) break;
                k += chars.is(k, '\\') ? 2 : 1;
            }
            push(JSTokenKind::string, i, k + 1);
            i = k + 1;
            continue;
        }
        if (ascii && lead == '`') {
            // The whole literal becomes one token, substitutions included. For "`a${ {b:`c`} }d`"
            // the stack grows to four entries, backquote, "{", "{", backquote, and the literal
            // ends when the outer backquote empties it.
            stack.assign(1, '`');
            std::size_t k = i + 1;
            while (!stack.empty()) {
                // The limit is tested on each pass, so the stack cannot exceed it by more than one
                // entry.
                if (stack.size() > templateStackLimit) return errorAt(source, i, "Template literal nested too deeply");
                if (k >= n) return errorAt(source, i, "Unterminated template literal");
                if (stack.back() == '`') {
                    if (chars.is(k, '\\')) {
                        k += 2;
                    } else if (chars.is(k, '`')) {
                        stack.pop_back();
                        ++k;
                    } else if (chars.is(k, '$') && chars.is(k + 1, '{')) {
                        stack.push_back('{');
                        k += 2;
                    } else {
                        ++k;
                    }
                } else if (chars.is(k, '{')) {
                    stack.push_back('{');
                    ++k;
                } else if (chars.is(k, '}')) {
                    stack.pop_back();
                    ++k;
                } else if (chars.is(k, '`')) {
                    stack.push_back('`');
                    ++k;
                } else if (isQuote(k)) {
                    // Quoted text within a substitution is skipped as a whole, so the brace in
                    // `${"}"}` does not close it. If the quote never closes, k reaches the end and
                    // the next pass reports the template as unterminated.
                    const char quote = chars.lead(k);
                    ++k;
                    while (k < n && !chars.is(k, quote)) k += chars.is(k, '\\') ? 2 : 1;
                    if (k < n) ++k;
                } else {
                    ++k;
                }
            }
            push(JSTokenKind::templateLiteral, i, k);
            i = k;
            continue;
        }
        // Both comment forms were taken out above, so the "/" is either a regex or a division.
        // When neither condition holds it falls through to the punctuators and becomes "/" or
        // "/=".
        if (ascii && lead == '/' && (afterHead || regexAllowedAfter(significant ? &*significant : nullptr))) {
            std::size_t k = i + 1;
            bool inClass = false;
            for (;;) {
                if (k >= n || WebCharacters::isLineBreak(chars[k]))
                    return errorAt(source, i, "Unterminated regular expression");
                if (chars.is(k, '\\')) {
                    k += 2;
                    continue;
                }
                // A slash inside a character class does not end the expression: `/[/]/` is one
                // token.
                if (chars.is(k, '[')) inClass = true;
                else if (chars.is(k, ']')) inClass = false;
                else if (chars.is(k, '/') && !inClass) break;
                ++k;
            }
            // Steps over the closing slash. Letters directly behind it are flags and belong to the
            // same token.
            ++k;
            while (k < n && WebCharacters::isLetter(chars[k])) ++k;
            push(JSTokenKind::regex, i, k);
            i = k;
            continue;
        }
        if (WebCharacters::isNumber(c) || (ascii && lead == '.' && i + 1 < n && WebCharacters::isNumber(chars[i + 1]))) {
            // In `1e+5` the sign is part of the number, but in `0xe+1` the "e" is a hex digit and
            // the "+" an operator. The flag tells the two apart.
            const bool hex = chars.is(i, '0') && (chars.is(i + 1, 'x') || chars.is(i + 1, 'X'));
            std::size_t k = i + 1;
            while (k < n) {
                const std::string_view d = chars[k];
                // Deliberately loose: hex digits, suffixes, separators and dots are all taken in,
                // and a malformed number is delimited, not refused.
                if (WebCharacters::isLetter(d) || WebCharacters::isNumber(d) || d == "." || d == "_") {
                    ++k;
                } else if ((d == "+" || d == "-") && !hex && (chars.is(k - 1, 'e') || chars.is(k - 1, 'E'))) {
                    ++k;
                } else {
                    break;
                }
            }
            push(JSTokenKind::number, i, k);
            i = k;
            continue;
        }
        // Any character outside ASCII that is not whitespace or a number can start a word, so
        // names in other scripts need no table here.
        if ((ascii && isASCIIWordStart(lead)) || !ascii || WebCharacters::isLetter(c)) {
            std::size_t k = i + 1;
            while (k < n) {
                const std::string_view d = chars[k];
                if (d.size() == 1 && static_cast<unsigned char>(d[0]) < 0x80) {
                    const char b = d[0];
                    if (!((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
                          b == '$'))
                        break;
                } else if (WebCharacters::isWhitespace(d)) {
                    break;
                }
                ++k;
            }
            push(JSTokenKind::word, i, k);
            i = k;
            continue;
        }
        // An unlisted character becomes a punctuator of length one instead of an error. For `>>>1`
        // the first entry, ">>>=", does not match and ">>>" later does, giving a length of three.
        std::size_t length = 1;
        for (std::string_view p : punctuators) {
            if (i + p.size() <= n && chars.slice(i, i + p.size()) == p) {
                length = p.size();
                break;
            }
        }
        push(JSTokenKind::punct, i, i + length);
        i += length;
    }
    return i < n;
}

// Copies each token's text into its own string, so this result, unlike the views, does not depend
// on source staying alive.
Expected<std::vector<JSToken>, SourceError> tokenizeJS(std::string_view source) {
    auto views = tokenizeJSViews(source);
    if (!views) return Unexpected(views.error());
    std::vector<JSToken> out;
    out.reserve(views->size());
    for (const JSTokenView& t : *views) out.push_back(JSToken{t.kind, std::string(t.text), t.newlinesBefore, t.offset});
    return out;
}

// Each token is written after comparing it with the one before it: a line break where semicolon
// insertion may need one, a space where the two would fuse, otherwise nothing.
LocatedOutcome minifyJS(std::string_view source) {
    JSTokenStream tokens(source);
    std::string out;
    out.reserve(source.size());
    // A copy: the stream lets go of tokens behind the one being written.
    JSTokenView previousToken;
    const JSTokenView* previous = nullptr;
    // Records that a comment between two tokens stood for a line break. Dropping the comment must
    // not drop the break, as `return // x` followed by `y` on the next line returns nothing.
    bool lineBreak = false;
    const auto endsStatement = [](const JSTokenView& t) {
        return isValueKind(t.kind) || (t.kind == JSTokenKind::punct && isAnyOf(t.text, {")", "]", "}", "++", "--"}));
    };
    // A break is kept only between a token that can end a statement and one that can start the
    // next. It goes before ".", "&&" or ")", which only continue one, and stays between `a` and
    // `++b`, which joined would read as `a++` and then `b`.
    const auto startsStatement = [](const JSTokenView& t) {
        return isValueKind(t.kind) ||
               (t.kind == JSTokenKind::punct &&
                isAnyOf(t.text, {"(", "[", "{", "++", "--", "!", "~", "+", "-", "`", "/", "<", "..."}));
    };
    for (std::size_t k = 0; tokens.has(k); ++k) {
        tokens.release(k);
        const JSTokenView& t = tokens[k];
        if (t.kind == JSTokenKind::lineComment) {
            lineBreak = true;
            continue;
        }
        if (t.kind == JSTokenKind::blockComment) {
            if (t.text.starts_with("/*!")) {
                if (!out.empty() && out.back() == '/') out += ' ';  // "//*!" would be a line comment
                out += t.text;
            }
            // A block comment that spans lines counts as a line break in JavaScript. The text is
            // UTF-8 bytes, so separators outside ASCII are searched for as strings.
            if (t.text.find_first_of("\n\r\v\f") != std::string_view::npos ||
                t.text.find("\u2028") != std::string_view::npos || t.text.find("\u2029") != std::string_view::npos ||
                t.text.find("\u0085") != std::string_view::npos)
                lineBreak = true;
            continue;
        }
        if (previous) {
            const JSTokenView& p = *previous;
            // Tested first because a line break also keeps the tokens apart, which makes the space
            // rules below unnecessary.
            if ((t.newlinesBefore >= 1 || lineBreak) && endsStatement(p) && startsStatement(t)) {
                out += '\n';
            } else if ((isValueKind(p.kind) && isValueKind(t.kind)) ||
                       (p.kind == JSTokenKind::number && t.text.starts_with('.')) ||
                       (p.kind == JSTokenKind::punct && t.kind == JSTokenKind::punct &&
                        ((p.text.ends_with('+') && t.text.starts_with('+')) ||
                         (p.text.ends_with('-') && t.text.starts_with('-'))))) {
                // Without the space `return x` would become one word, `1 .toString()` would read
                // the dot as a decimal point, and `a + +b` would turn into `a++b`.
                out += ' ';
            } else if (!out.empty() && ((out.back() == '/' && (t.text.starts_with('/') || t.text.starts_with('*'))) ||
                                        (out.ends_with("<!") && t.text.starts_with("--")) ||
                                        (out.back() == '<' && t.text.starts_with("!--")))) {
                // Joined, these would open a comment: `a / /b/` is not `a //b/`.
                out += ' ';
            }
        }
        out += t.text;
        previousToken = t;
        previous = &previousToken;
        // The break belongs to one gap only; left set, it would add line breaks further along.
        lineBreak = false;
    }
    // The loop also ends when lexing fails, so the error has to be asked for afterwards. The part
    // already written is then thrown away.
    if (tokens.error()) return LocatedOutcome{"", *tokens.error()};
    return LocatedOutcome{std::move(out), std::nullopt};
}

}  // namespace tinkerdesk::WebTool
