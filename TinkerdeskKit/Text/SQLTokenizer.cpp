/*
 * Turns SQL text into tokens and answers whether a word is a keyword or a common function name.
 * CharacterArray first splits the text into grapheme clusters, so a position in the lexer is a
 * character index and becomes a byte offset when text is sliced. Lexer::produce tries the token
 * forms in a fixed order at the current index and keeps its position and pending white-space flags
 * in State, so a later call goes on where the last one stopped. tokenizeViews runs it once to the
 * end, and tokenize copies those views into tokens that own their text.
 */
#include "TinkerdeskKit/Text/SQLTokenizer.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk::SQLTool {

namespace {

// A new TokenKind needs a row here as well as an entry in allTokenKinds, and both array sizes are
// written out as 13.
constexpr std::array<EnumRow<TokenKind>, 13> tokenKindTable = {{
    {TokenKind::word, "word"},
    {TokenKind::quotedIdentifier, "quotedIdentifier"},
    {TokenKind::string, "string"},
    {TokenKind::number, "number"},
    {TokenKind::lineComment, "lineComment"},
    {TokenKind::blockComment, "blockComment"},
    {TokenKind::op, "op"},
    {TokenKind::open, "open"},
    {TokenKind::close, "close"},
    {TokenKind::comma, "comma"},
    {TokenKind::semicolon, "semicolon"},
    {TokenKind::dot, "dot"},
    {TokenKind::parameter, "parameter"},
}};

// Used by both the lexer's newline flag and lineBreakCount, so the two agree on which scalars
// break a line.
bool isLineBreakScalar(char32_t s) noexcept {
    return (s >= 0x0A && s <= 0x0D) || s == 0x85 || s == 0x2028 || s == 0x2029;
}

bool isASCIIWord(std::string_view word) noexcept {
    for (const char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Upper-cases an ASCII word into buffer; false when it does not fit.
template <std::size_t N>
bool asciiUpper(std::string_view word, char (&buffer)[N]) noexcept {
    // Checked before the loop because the copy has no bound of its own. No terminator is written,
    // so the caller must pair the buffer with the word's length.
    if (word.size() > N) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        buffer[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return true;
}

// Case-insensitive lookup that allocates nothing for ASCII words. The set's entries must be upper
// case, since the word is upper-cased before it is looked up.
bool inSet(const SyntaxWordSet& set, std::string_view word) {
    if (isASCIIWord(word)) {
        // A set entry longer than these 32 characters would not be found through an ASCII word,
        // because asciiUpper refuses it. The longest keyword now, CURRENT_TIMESTAMP, has 17.
        char buffer[32];
        if (word.size() > set.longest() || !asciiUpper(word, buffer)) return false;
        return set.contains(std::string_view(buffer, word.size()));
    }
    // No length check on this path, because upper-casing can change the byte length: "ſ" takes two
    // bytes and its upper case "S" one.
    return set.contains(Unicode::uppercased(word));
}

// The input as an array of characters (grapheme clusters), addressed by
// index; the properties of a character are those of its first scalar.
class CharacterArray {
public:
    explicit CharacterArray(std::string_view text) : text_(text) {
        const std::size_t n = text.size();
        auto ascii = [&](std::size_t k) { return static_cast<unsigned char>(text[k]) < 0x80; };
        // ASCII without CR LF, the common case: every byte is a character.
        identity_ = Unicode::isASCII(text) && text.find("\r\n") == std::string_view::npos;
        if (identity_) {
            count_ = n;
            return;
        }
        // A character has at least one byte, so n + 1 boundaries are the most there can be and the
        // vector does not grow again.
        bounds_.reserve(n + 1);
        // bounds_ starts with 0 and gains the end of each character, so it holds one entry more
        // than there are characters and character i spans bounds_[i] to bounds_[i + 1]. "a\r\nb"
        // gives 0, 1, 3, 4, which is three characters.
        bounds_.push_back(0);
        std::size_t k = 0;
        while (k < n) {
            // Two ASCII characters in a row always have a boundary between
            // them, but for CR LF; only stretches holding other scalars (and
            // the ASCII character before them, which marks may extend) need
            // the grapheme rules.
            if (ascii(k) && (k + 1 >= n || ascii(k + 1))) {
                // CR LF is one grapheme cluster, so it moves on by two bytes but adds a single
                // boundary.
                k += (text[k] == '\r' && k + 1 < n && text[k + 1] == '\n') ? 2 : 1;
                bounds_.push_back(k);
                continue;
            }
            // The stretch grows until two ASCII bytes other than CR LF stand side by side, where a
            // boundary is certain. For "é" written as e plus U+0301, followed by "xy", it covers
            // the e, the two bytes of the mark and the x, and stops before the y.
            std::size_t end = k + 1;
            while (end < n && !(ascii(end - 1) && ascii(end) && !(text[end - 1] == '\r' && text[end] == '\n'))) ++end;
            const std::string_view stretch = text.substr(k, end - k);
            Unicode::Characters walker(stretch);
            while (walker.next()) bounds_.push_back(k + walker.offset());
            k = end;
        }
        count_ = bounds_.size() - 1;
    }

    std::size_t count() const noexcept { return count_; }
    // Also valid for i equal to count(), where it gives the end of the text. slice relies on that
    // for a token that reaches the end.
    std::size_t byteOffset(std::size_t i) const noexcept { return identity_ ? i : bounds_[i]; }
    std::size_t byteLength(std::size_t i) const noexcept { return identity_ ? 1 : bounds_[i + 1] - bounds_[i]; }
    std::string_view slice(std::size_t from, std::size_t to) const noexcept {
        return text_.substr(byteOffset(from), byteOffset(to) - byteOffset(from));
    }
    std::string_view at(std::size_t i) const noexcept { return slice(i, i + 1); }

    // Character i is exactly the one ASCII character c (not c with marks).
    bool is(std::size_t i, char c) const noexcept {
        // The range check comes first so that the lexer can look one or two characters ahead
        // without testing for the end. The length check means that a quote carrying a combining
        // mark does not open or close a string.
        return i < count_ && byteLength(i) == 1 && text_[byteOffset(i)] == c;
    }
    // Has no range check, so i must be below count(). isLetter, isNumeric and isHexDigit test that
    // themselves, while isWhitespace and isLineBreak leave it to the caller.
    char32_t scalar(std::size_t i) const noexcept {
        const auto b = static_cast<unsigned char>(text_[byteOffset(i)]);
        return b < 0x80 ? b : Unicode::decodeScalar(text_, byteOffset(i)).scalar;
    }
    bool isLetter(std::size_t i) const noexcept {
        if (i >= count()) return false;
        const char32_t s = scalar(i);
        if (s < 0x80) return (s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z');
        return Unicode::isLetter(s);
    }
    bool isNumeric(std::size_t i) const noexcept {
        if (i >= count()) return false;
        const char32_t s = scalar(i);
        if (s < 0x80) return s >= '0' && s <= '9';
        return Unicode::isNumber(s);
    }
    bool isWhitespace(std::size_t i) const noexcept {
        const char32_t s = scalar(i);
        if (s < 0x80) return s == ' ' || (s >= '\t' && s <= '\r');
        return Unicode::isWhitespace(s);
    }
    bool isLineBreak(std::size_t i) const noexcept { return isLineBreakScalar(scalar(i)); }
    // 0-9, a-f, A-F or their fullwidth forms, as a character of one scalar.
    bool isHexDigit(std::size_t i) const noexcept {
        if (i >= count()) return false;
        const char32_t s = scalar(i);
        // A digit followed by a combining mark decodes to a scalar shorter than its character and
        // is refused: "3" with U+0301 has a scalar of one byte in a character of three.
        if (Unicode::decodeScalar(text_, byteOffset(i)).length != byteLength(i)) return false;
        return (s >= '0' && s <= '9') || (s >= 'a' && s <= 'f') || (s >= 'A' && s <= 'F') ||
               (s >= 0xFF10 && s <= 0xFF19) || (s >= 0xFF21 && s <= 0xFF26) || (s >= 0xFF41 && s <= 0xFF46);
    }

private:
    std::string_view text_;
    std::vector<std::size_t> bounds_;  // unused when identity_
    std::size_t count_ = 0;
    bool identity_ = false;
};

// Matched against exactly two characters. The three-character "->>" is tested before this list is
// used.
constexpr std::array<std::string_view, 14> twoCharacterOperators = {"<=", ">=", "<>", "!=", "||", "::", "->",
                                                                     "=>", "@>", "<@", "==", "&&", "<<", ">>"};

}  // namespace

std::string_view rawValue(TokenKind kind) noexcept { return enumRawValue(tokenKindTable, kind); }

// Built on the first call and shared from then on; initialization of a local static is
// thread-safe. Entries stay in upper case to match what inSet looks up.
const SyntaxWordSet& keywords() {
    static const SyntaxWordSet set = {
        "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST",
        "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS", "CURRENT_DATE",
        "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DO", "DROP",
        "ELSE", "END", "ESCAPE", "EXCEPT", "EXISTS", "EXPLAIN", "FALSE", "FETCH", "FIRST", "FOR", "FOREIGN",
        "FROM", "FULL", "GRANT", "GROUP", "HAVING", "IF", "ILIKE", "IN", "INDEX", "INNER", "INSERT", "INTERSECT",
        "INTO", "IS", "JOIN", "KEY", "LATERAL", "LEFT", "LIKE", "LIMIT", "NATURAL", "NEXT", "NOT", "NOTHING",
        "NULL", "NULLS", "OFFSET", "ON", "ONLY", "OR", "ORDER", "OUTER", "OVER", "PARTITION", "PRIMARY",
        "RECURSIVE", "REFERENCES", "REPLACE", "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "SELECT", "SET",
        "TABLE", "THEN", "TO", "TOP", "TRANSACTION", "TRUE", "TRUNCATE", "UNION", "UNIQUE", "UPDATE", "USING",
        "VALUES", "VIEW", "WHEN", "WHERE", "WINDOW", "WITH", "AUTOINCREMENT", "SERIAL", "INTEGER", "INT",
        "BIGINT", "SMALLINT", "TEXT", "VARCHAR", "CHAR", "BOOLEAN", "BOOL", "DATE", "TIMESTAMP", "TIMESTAMPTZ",
        "NUMERIC", "DECIMAL", "REAL", "FLOAT", "DOUBLE", "PRECISION", "BLOB", "JSON", "JSONB", "UUID", "INTERVAL",
        "VACUUM", "ANALYZE", "PRAGMA", "TEMP", "TEMPORARY", "RETURNS", "FUNCTION", "TRIGGER",
    };
    return set;
}

const SyntaxWordSet& functionNames() {
    static const SyntaxWordSet set = {
        "COUNT", "SUM", "AVG", "MIN", "MAX", "COALESCE", "NULLIF", "LOWER", "UPPER", "LENGTH", "SUBSTRING",
        "SUBSTR", "TRIM", "ROUND", "ABS", "NOW", "DATE_TRUNC", "EXTRACT", "ROW_NUMBER", "RANK", "DENSE_RANK",
        "LAG", "LEAD", "STRING_AGG", "ARRAY_AGG", "JSON_AGG", "GROUP_CONCAT", "CONCAT", "IFNULL", "ISNULL",
        "GREATEST", "LEAST", "TO_CHAR", "DATE", "STRFTIME", "VARCHAR", "CHAR", "DECIMAL", "NUMERIC", "FLOAT",
    };
    return set;
}

bool isKeyword(std::string_view word) { return inSet(keywords(), word); }
bool isFunctionName(std::string_view word) { return inSet(functionNames(), word); }

std::string uppercasedWord(std::string_view word) {
    if (!isASCIIWord(word)) return Unicode::uppercased(word);
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::int64_t lineBreakCount(std::string_view text) {
    std::int64_t count = 0;
    const std::size_t n = text.size();
    for (std::size_t k = 0; k < n;) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < 0x80) {
            // Covers LF, VT, FF and CR. In "a\r\n\nb" the CR LF counts once and the second LF
            // once, which gives 2.
            if (b >= 0x0A && b <= 0x0D) {
                ++count;
                if (b == '\r' && k + 1 < n && text[k + 1] == '\n') ++k;  // one character
            }
            ++k;
            continue;
        }
        // A non-ASCII scalar that is not itself a break never starts a
        // break character; one that is a break starts its own character.
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k);
        if (isLineBreakScalar(d.scalar)) ++count;
        k += d.length;
    }
    return count;
}

// Everything that must survive between two calls of produce. It holds views and offsets into the
// input, not a copy, so the input must outlive it.
struct Lexer::State {
    explicit State(std::string_view sql) : text(sql), cs(sql), m(cs.count()) {}
    std::string_view text;
    CharacterArray cs;
    // Initialized from cs, so it has to stay declared after it: members are initialized in order
    // of declaration.
    std::size_t m;
    std::size_t i = 0;
    // Both flags describe the white space seen since the last token and are handed to the next
    // one. They live here because a batch may end between the white space and the token it
    // precedes.
    bool lineBreakPending = false;
    bool spacePending = false;
};

Lexer::Lexer(std::string_view sql) : state_(std::make_unique<State>(sql)) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
Lexer::~Lexer() = default;

std::size_t Lexer::characterCount() const noexcept { return state_->m; }

// The limit `until` is compared with the size of the whole vector, not with the tokens added by
// this call. A caller that reads in batches must therefore clear the vector or raise the limit, or
// the next call adds nothing.
Expected<bool, SourceError> Lexer::produce(std::vector<TokenView>& tokens, std::size_t until) {
    const std::string_view text = state_->text;
    const CharacterArray& cs = state_->cs;
    const std::size_t m = state_->m;
    bool& lineBreakPending = state_->lineBreakPending;
    bool& spacePending = state_->spacePending;
    std::size_t& i = state_->i;

    // The one place where a token is stored and the position moves past it. Clearing the flags
    // here keeps white space from being reported for a second token.
    auto append = [&](TokenKind kind, std::size_t start, std::size_t end) {
        tokens.push_back(TokenView{kind, cs.slice(start, end), static_cast<std::int64_t>(start), lineBreakPending,
                                   spacePending});
        lineBreakPending = false;
        spacePending = false;
        i = end;
    };
    // Leaves the position and the flags as they are, so another call would meet the same error
    // again. Tokens found before it stay in the vector.
    auto failure = [&](std::string_view message, std::size_t start) {
        const SourceLocation at = SourceError::location(text, static_cast<std::int64_t>(start));
        return Unexpected(SourceError{std::string(message), at.line, at.column});
    };
    // Leaves out "$" so that the scan of a dollar-quote tag stops at the "$" that ends the tag.
    // The word branch accepts "$" and "#" on its own.
    auto isWordPart = [&](std::size_t k) {
        return cs.isLetter(k) || cs.isNumeric(k) || cs.is(k, '_');
    };

    while (i < m && tokens.size() < until) {
        if (cs.isWhitespace(i)) {
            spacePending = true;
            // A line break sets both flags, so a token with newlineBefore also has spaceBefore.
            if (cs.isLineBreak(i)) lineBreakPending = true;
            ++i;
            continue;
        }
        const std::size_t start = i;

        // Comments are tested before operators, otherwise "--" would become two minus signs. The
        // line break itself is not part of the comment; it is read as white space next and marks
        // the following token with newlineBefore.
        if (cs.is(i, '-') && cs.is(i + 1, '-')) {
            std::size_t j = i + 2;
            while (j < m && !cs.isLineBreak(j)) ++j;
            append(TokenKind::lineComment, start, j);
            continue;
        }

        if (cs.is(i, '/') && cs.is(i + 1, '*')) {
            std::size_t j = i + 2;
            while (j < m && !(cs.is(j, '*') && cs.is(j + 1, '/'))) ++j;
            if (j >= m) return failure("Unterminated /* comment", start);
            append(TokenKind::blockComment, start, j + 2);
            continue;
        }

        // Must come before the word branch, which would otherwise take the letter as a word and
        // leave the string without its prefix. The quote has to follow directly.
        const bool prefixed = (cs.is(i, 'E') || cs.is(i, 'e') || cs.is(i, 'N') || cs.is(i, 'n') || cs.is(i, 'X') ||
                               cs.is(i, 'x')) &&
                              cs.is(i + 1, '\'');
        if (prefixed || cs.is(i, '\'')) {
            // A backslash escapes in E strings alone. In the others 'a\' is a complete string.
            const bool backslashEscapes = cs.is(i, 'E') || cs.is(i, 'e');
            std::size_t j = prefixed ? i + 2 : i + 1;
            for (;;) {
                if (j >= m) return failure("Unterminated string literal", start);
                if (backslashEscapes && cs.is(j, '\\')) {
                    // Skips the escaped character, so the quote in E'it\'s' does not end the
                    // string. A backslash at the very end moves j beyond m, which the check at the
                    // top of the loop reports as unterminated.
                    j += 2;
                } else if (cs.is(j, '\'')) {
                    // A doubled quote stands for a quote inside the string. 'a''b' is one token of
                    // six characters: j goes from 2 to 4 at the pair, and the quote at 5 ends it.
                    if (cs.is(j + 1, '\'')) {
                        j += 2;
                    } else {
                        ++j;
                        break;
                    }
                } else {
                    ++j;
                }
            }
            append(TokenKind::string, start, j);
            continue;
        }

        if (cs.is(i, '"') || cs.is(i, '`') || cs.is(i, '[')) {
            const bool bracket = cs.is(i, '[');
            const char closing = bracket ? ']' : text[cs.byteOffset(i)];
            std::size_t j = i + 1;
            for (;;) {
                if (j >= m) return failure("Unterminated quoted identifier", start);
                if (cs.is(j, closing)) {
                    // Doubling the closing character keeps the identifier open for " and `, but
                    // not for brackets, which end at the first "]".
                    if (!bracket && cs.is(j + 1, closing)) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            append(TokenKind::quotedIdentifier, start, j);
            continue;
        }

        if (cs.is(i, '$')) {
            if (cs.is(i + 1, '$') || cs.isLetter(i + 1) || cs.is(i + 1, '_')) {
                std::size_t k = i + 1;
                while (k < m && isWordPart(k)) ++k;
                // A name without a second "$" is a parameter such as $name. With one it is an
                // opening delimiter, $$ or $tag$.
                if (!cs.is(k, '$')) {
                    append(TokenKind::parameter, start, k);
                    continue;
                }
                // Counts both dollar signs: for $fn$ at index 0, k is 3 and the length is 4. The
                // body starts at k + 1.
                const std::size_t delimiterLength = k + 1 - i;
                std::size_t j = k + 1;
                bool closed = false;
                // The bound leaves room for a whole closing delimiter, which keeps cs.at(j + q) in
                // range. The comparison is exact, so $Fn$ does not close $fn$, and a different tag
                // inside the body is plain text.
                for (; j + delimiterLength <= m; ++j) {
                    if (!cs.is(j, '$')) continue;
                    std::size_t q = 1;
                    while (q < delimiterLength && cs.at(j + q) == cs.at(i + q)) ++q;
                    if (q == delimiterLength) {
                        closed = true;
                        break;
                    }
                }
                if (!closed) return failure("Unterminated dollar-quoted string", start);
                append(TokenKind::string, start, j + delimiterLength);
                continue;
            }
            // Numbered parameters such as $1. A quote tag cannot begin with a digit, because the
            // branch above asks for a letter, "_" or "$".
            if (cs.isNumeric(i + 1)) {
                std::size_t j = i + 1;
                while (cs.isNumeric(j)) ++j;
                append(TokenKind::parameter, start, j);
                continue;
            }
            // A lone "$" is an operator, below.
        }

        if (cs.is(i, '?')) {
            append(TokenKind::parameter, start, i + 1);
            continue;
        }

        // The character after the sign must begin a name, so "::" and "@>" fall through to the
        // operators. In a::int both colons are consumed as one operator and int is read as a word.
        if ((cs.is(i, ':') || cs.is(i, '@')) && (cs.isLetter(i + 1) || cs.is(i + 1, '_'))) {
            std::size_t j = i + 1;
            while (j < m && isWordPart(j)) ++j;
            append(TokenKind::parameter, start, j);
            continue;
        }

        // Tested before the dot below so that .5 is one number, while the dot in a.b stays a token
        // of its own.
        if (cs.isNumeric(i) || (cs.is(i, '.') && cs.isNumeric(i + 1))) {
            std::size_t j;
            if (cs.is(i, '0') && (cs.is(i + 1, 'x') || cs.is(i + 1, 'X'))) {
                j = i + 2;
                while (cs.isHexDigit(j)) ++j;
            } else {
                // Accepts any run of digits and dots without checking its form, so 1.2.3 is a
                // single number token.
                j = i;
                while (cs.isNumeric(j) || cs.is(j, '.')) ++j;
                if (cs.is(j, 'e') || cs.is(j, 'E')) {
                    std::size_t k = j + 1;
                    if (cs.is(k, '+') || cs.is(k, '-')) ++k;
                    // The exponent is taken if a digit follows the optional sign. In 1e-7 k
                    // reaches 3 and the token covers all four characters; in 2em the number is 2
                    // and em becomes a word.
                    if (cs.isNumeric(k)) {
                        j = k;
                        while (cs.isNumeric(j)) ++j;
                    }
                }
            }
            append(TokenKind::number, start, j);
            continue;
        }

        if (cs.isLetter(i) || cs.is(i, '_') || cs.is(i, '#')) {
            std::size_t j = i + 1;
            while (j < m && (isWordPart(j) || cs.is(j, '$') || cs.is(j, '#'))) ++j;
            append(TokenKind::word, start, j);
            continue;
        }

        if (cs.is(i, '(')) { append(TokenKind::open, start, i + 1); continue; }
        if (cs.is(i, ')')) { append(TokenKind::close, start, i + 1); continue; }
        if (cs.is(i, ',')) { append(TokenKind::comma, start, i + 1); continue; }
        if (cs.is(i, ';')) { append(TokenKind::semicolon, start, i + 1); continue; }
        if (cs.is(i, '.')) { append(TokenKind::dot, start, i + 1); continue; }

        // Tested before the pairs, since "->" would match first and leave a ">" behind.
        if (cs.is(i, '-') && cs.is(i + 1, '>') && cs.is(i + 2, '>')) {
            append(TokenKind::op, start, i + 3);
            continue;
        }
        // Whatever no other branch took becomes an operator of at least one character, so the loop
        // moves forward on unknown input too.
        std::size_t length = 1;
        // Without a second character, slice(i, i + 2) would read beyond the last boundary.
        if (i + 1 < m) {
            const std::string_view pair = cs.slice(i, i + 2);
            for (const std::string_view candidate : twoCharacterOperators) {
                if (pair == candidate) {
                    length = 2;
                    break;
                }
            }
        }
        append(TokenKind::op, start, i + length);
    }
    // True can mean that just white space is left; the next call then adds no token and answers
    // false.
    return i < m;
}

Expected<std::vector<TokenView>, SourceError> tokenizeViews(std::string_view text) {
    std::vector<TokenView> tokens;
    if (text.empty()) return tokens;
    Lexer lexer(text);
    // A guess of one token for about five characters, to save reallocations. A denser text still
    // works, as the vector grows.
    tokens.reserve(lexer.characterCount() / 5 + 4);
    // SIZE_MAX sets no limit, so one call reaches the end of the text and the returned flag needs
    // no look. The views point into text and not into the lexer, so they stay valid after it is
    // destroyed.
    Expected<bool, SourceError> lexed = lexer.produce(tokens, SIZE_MAX);
    if (!lexed) return Unexpected(std::move(lexed).error());
    return tokens;
}

Expected<std::vector<Token>, SourceError> tokenize(std::string_view sql) {
    auto views = tokenizeViews(sql);
    if (!views) return Unexpected(std::move(views).error());
    std::vector<Token> tokens;
    tokens.reserve(views->size());
    // Copies each text, so these tokens may outlive the input, unlike the views.
    for (const TokenView& v : *views)
        tokens.push_back(Token{v.kind, std::string(v.text), v.offset, v.newlineBefore, v.spaceBefore});
    return tokens;
}

}  // namespace tinkerdesk::SQLTool
