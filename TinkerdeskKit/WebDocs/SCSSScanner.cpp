// The front end of the style-sheet formatter: the dialect guess, the indented
// Sass test, the byte scanner and the statement builder.
//
// The dialect guess counts what a handful of multi-line patterns would match.
// It runs on every keystroke before anything else, so instead of a regex
// engine (whose "^\s*" and "\([^)]*\)" backtrack over long runs of blank lines
// and unclosed parentheses) each pattern is matched by a hand-written scan
// that finds the same non-overlapping matches in one forward pass.

#include <algorithm>
#include <cstring>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"

namespace tinkerdesk::SCSSFormatter {

namespace {

// ---------------------------------------------------------------------------
// Pattern scanning for the dialect guess

constexpr bool isASCIIWord(unsigned char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A cursor-free reader over borrowed text: methods take a byte offset and return a new offset or a
// length, so the pattern lambdas can chain them. Offsets handed to the word and space tests must
// sit at the start of a scalar. The view has to outlive the object, and since closeFrom writes
// mutable fields under const, one instance must not be shared between threads.
class PatternScan {
public:
    explicit PatternScan(std::string_view text) : s_(text) {}

    bool isWord(std::size_t p) const noexcept {
        if (p >= s_.size()) return false;
        const auto c = static_cast<unsigned char>(s_[p]);
        if (c < 0x80) return isASCIIWord(c);
        return Unicode::isRegexWordScalar(Unicode::decodeScalar(s_, p).scalar);
    }
    // Word boundaries as the regex engine reads them: combining marks and
    // format characters are passed over, and there is no boundary in front
    // of one.
    static bool passedOver(char32_t c) noexcept { return Unicode::isGraphemeExtend(c) || Unicode::isFormat(c); }
    // Walks backwards over marks and format characters until a scalar that decides. With "e", a
    // combining accent and then "when", the accent is stepped over and "e" answers true, so no
    // word starts at the "w". Reaching the start of the text answers false.
    bool wordBefore(std::size_t p) const noexcept {
        while (p > 0) {
            const auto c = static_cast<unsigned char>(s_[p - 1]);
            if (c < 0x80) return isASCIIWord(c);
            const auto d = Unicode::decodeScalarBefore(s_, p);
            if (!passedOver(d.scalar)) return Unicode::isRegexWordScalar(d.scalar);
            p -= d.length;
        }
        return false;
    }
    // A boundary at p, just after a word character.
    bool boundaryAfterWord(std::size_t p) const noexcept {
        // The end of the text counts as a boundary, so a keyword that is the last thing typed is
        // still matched.
        if (p >= s_.size()) return true;
        const auto c = static_cast<unsigned char>(s_[p]);
        if (c < 0x80) return !isASCIIWord(c);
        const char32_t scalar = Unicode::decodeScalar(s_, p).scalar;
        return !passedOver(scalar) && !Unicode::isRegexWordScalar(scalar);
    }
    // Length of the \s scalar at p, 0 when there is none.
    std::size_t spaceAt(std::size_t p) const noexcept {
        if (p >= s_.size()) return 0;
        const auto c = static_cast<unsigned char>(s_[p]);
        if (c < 0x80) return (c == ' ' || (c >= 0x09 && c <= 0x0D)) ? 1 : 0;
        const auto d = Unicode::decodeScalar(s_, p);
        return Unicode::isRegexSpaceScalar(d.scalar) ? static_cast<std::size_t>(d.length) : 0;
    }
    // Ends at the text size at the latest, because spaceAt gives 0 there; callers must check the
    // bounds before reading at the result.
    std::size_t skipSpace(std::size_t p) const noexcept {
        while (const std::size_t n = spaceAt(p)) p += n;
        return p;
    }
    // [\w-]+ from p; p itself when nothing matches.
    std::size_t skipWordDash(std::size_t p) const noexcept {
        while (p < s_.size()) {
            if (s_[p] == '-') {
                ++p;
            } else if (isWord(p)) {
                // Steps by whole scalars, so the next isWord call does not decode from the middle
                // of a multi-byte sequence.
                p += static_cast<unsigned char>(s_[p]) < 0x80 ? 1 : Unicode::decodeScalar(s_, p).length;
            } else {
                break;
            }
        }
        return p;
    }
    // Length of the line terminator at p (CR LF is one), 0 when none.
    std::size_t terminatorAt(std::size_t p) const noexcept {
        if (p >= s_.size()) return 0;
        const auto c = static_cast<unsigned char>(s_[p]);
        if (c == '\r') return p + 1 < s_.size() && s_[p + 1] == '\n' ? 2 : 1;
        if (c == '\n' || c == 0x0B || c == 0x0C) return 1;
        // The multi-byte terminators are compared as raw UTF-8: C2 85 is U+0085, and E2 80 A8 and
        // E2 80 A9 are U+2028 and U+2029.
        if (c == 0xC2 && p + 1 < s_.size() && static_cast<unsigned char>(s_[p + 1]) == 0x85) return 2;
        if (c == 0xE2 && p + 2 < s_.size() && static_cast<unsigned char>(s_[p + 1]) == 0x80 &&
            (static_cast<unsigned char>(s_[p + 2]) == 0xA8 || static_cast<unsigned char>(s_[p + 2]) == 0xA9))
            return 3;
        return 0;
    }
    // The first line start at or after p (the text size when none is left).
    std::size_t lineStartFrom(std::size_t p) const noexcept {
        if (p == 0) return 0;
        // p right after a terminator (but not between CR and LF) starts a line.
        for (std::size_t back = 1; back <= 3 && back <= p; ++back) {
            // The length must equal the distance back, so the terminator ends exactly at p. For p
            // = 1 in "\r\n" the CR reports 2, not 1, so p is no line start and the forward loop
            // answers 2 instead.
            const std::size_t len = terminatorAt(p - back);
            if (len == back) return p;
        }
        for (std::size_t q = p; q < s_.size(); ++q) {
            if (const std::size_t len = terminatorAt(q)) return q + len;
        }
        return s_.size();
    }
    bool startsWith(std::size_t p, std::string_view what) const noexcept { return s_.substr(p, what.size()) == what; }
    // Past the end this gives NUL, which equals none of the characters the patterns ask for, so
    // callers may probe beyond the text.
    char at(std::size_t p) const noexcept { return p < s_.size() ? s_[p] : '\0'; }
    std::size_t size() const noexcept { return s_.size(); }

    // Matches of a pattern "^\s*" + tail, where tail(q) gives the match's
    // end or nothing. Each run of leading white space is read once: every
    // line start inside it reaches the same point q and the same answer.
    template <class Tail>
    std::size_t countLineStarts(Tail tail) const {
        std::size_t count = 0;
        std::size_t p = 0;
        while (p < s_.size()) {
            // The leading white space may span several lines; q is where the tail of the pattern
            // has to begin. At the end of the text q equals the size, so a tail must cope with
            // that offset.
            const std::size_t q = skipSpace(p);
            if (const std::optional<std::size_t> end = tail(q)) {
                ++count;
                // Resuming at the next line start keeps matches from overlapping: "$a: 1; $b: 2;"
                // on one line counts once, since the second variable does not begin a line.
                p = lineStartFrom(*end);
            } else {
                // Line starts inside the run reach the same q and fail alike.
                p = lineStartFrom(q + 1);
            }
        }
        return count;
    }

    // The first ")" at or after p, remembered so that increasing queries
    // cost one pass in all.
    std::size_t closeFrom(std::size_t p) const noexcept {
        // The cached hit is valid for a p between the earlier query and the hit, because no ")"
        // lies in that range. A query before closeQuery_ searches again.
        if (closeQuery_ <= p && p <= closeCache_ && closeCache_ != npos) return closeCache_;
        const void* hit = p < s_.size() ? std::memchr(s_.data() + p, ')', s_.size() - p) : nullptr;
        closeQuery_ = p;
        // A miss is stored as the text size, so a run of unclosed parentheses is searched to the
        // end once rather than once per line. Callers read a result equal to the size as "not
        // found".
        closeCache_ = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - s_.data()) : s_.size();
        return closeCache_;
    }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::string_view s_;
    // npos means that nothing has been searched yet, which differs from the text size, the mark of
    // a search that found nothing.
    mutable std::size_t closeCache_ = npos;
    mutable std::size_t closeQuery_ = 0;
};

std::size_t countOccurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    // Continues after the whole match, so matches do not overlap. `what` must not be empty, or the
    // search would stay at the same place for ever.
    for (std::size_t p = text.find(what); p != std::string_view::npos; p = text.find(what, p + what.size())) ++count;
    return count;
}

// "@" followed by one of `words` (tried in order) and a word boundary.
std::size_t countAtKeywords(const PatternScan& scan, std::string_view text,
                            std::initializer_list<std::string_view> words) {
    std::size_t count = 0;
    for (std::size_t p = text.find('@'); p != std::string_view::npos; p = text.find('@', p + 1)) {
        for (std::string_view w : words) {
            // The boundary test rejects longer names: "@mixins" does not count as "@mixin". A
            // hyphen is a boundary, though, so "@mixin-x" does count.
            if (scan.startsWith(p + 1, w) && scan.boundaryAfterWord(p + 1 + w.size())) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Fills the slots in the order that detectSample weighs by index, so adding or moving a pattern
// means changing both functions and the array size.
std::array<std::int64_t, 11> countMatches(std::string_view s) {
    const PatternScan scan(s);
    std::array<std::int64_t, 11> m{};

    // ^\s*\$[\w-]+\s*:   and   ^\s*@[\w-]+\s*:
    const auto variableLine = [&](char sigil) {
        return scan.countLineStarts([&](std::size_t q) -> std::optional<std::size_t> {
            if (scan.at(q) != sigil || q >= scan.size()) return std::nullopt;
            // For "$gap : 4px" with q = 0, the name ends at 4, the colon is found at 5 and the
            // match ends at 6. A sigil with no name after it is refused on the next line.
            const std::size_t w = scan.skipWordDash(q + 1);
            if (w == q + 1) return std::nullopt;
            const std::size_t c = scan.skipSpace(w);
            if (scan.at(c) != ':' || c >= scan.size()) return std::nullopt;
            return c + 1;
        });
    };
    m[0] = static_cast<std::int64_t>(variableLine('$'));
    m[1] = static_cast<std::int64_t>(countAtKeywords(
                    scan, s, {"use", "forward", "include", "mixin", "extend", "function", "return", "each", "if",
                              "else", "for", "while", "debug", "warn", "error"}));
    m[2] = static_cast<std::int64_t>(countOccurrences(s, "#{"));
    // %[\w-]+\s*\{
    for (std::size_t p = s.find('%'); p != std::string_view::npos; p = s.find('%', p + 1)) {
        const std::size_t w = scan.skipWordDash(p + 1);
        // A percent sign with no name right behind it is no placeholder, which keeps keyframe
        // stops such as "50% {" out of the count.
        if (w == p + 1) continue;
        const std::size_t b = scan.skipSpace(w);
        if (b < s.size() && s[b] == '{') ++m[3];
    }

    m[4] = static_cast<std::int64_t>(variableLine('@'));
    // @\{[\w-]+\}
    for (std::size_t p = s.find("@{"); p != std::string_view::npos; p = s.find("@{", p + 1)) {
        const std::size_t w = scan.skipWordDash(p + 2);
        if (w > p + 2 && scan.at(w) == '}' && w < s.size()) ++m[5];
    }
    // \bwhen\s*\(
    for (std::size_t p = s.find("when"); p != std::string_view::npos; p = s.find("when", p + 1)) {
        // Rejects a "when" that is merely the tail of a longer word. The far side needs no such
        // test, as only white space may stand before the parenthesis.
        if (scan.wordBefore(p)) continue;
        const std::size_t b = scan.skipSpace(p + 4);
        if (b < s.size() && s[b] == '(') ++m[6];
    }
    // ^\s*[.#][\w-]+\s*\([^)]*\)\s*;
    m[7] = static_cast<std::int64_t>(scan.countLineStarts([&](std::size_t q) -> std::optional<std::size_t> {
        if (q >= scan.size() || (scan.at(q) != '.' && scan.at(q) != '#')) return std::nullopt;
        const std::size_t w = scan.skipWordDash(q + 1);
        if (w == q + 1) return std::nullopt;
        const std::size_t o = scan.skipSpace(w);
        if (o >= scan.size() || scan.at(o) != '(') return std::nullopt;
        // Takes the first ")", not the matching one, just as [^)]* does. In ".m(darken(@c, 5%));"
        // the first ")" is followed by another ")" instead of ";", so that call is not counted.
        const std::size_t c = scan.closeFrom(o + 1);
        if (c >= scan.size()) return std::nullopt;
        const std::size_t semi = scan.skipSpace(c + 1);
        if (semi >= scan.size() || scan.at(semi) != ';') return std::nullopt;
        return semi + 1;
    }));
    // ~\s*["']
    for (std::size_t p = s.find('~'); p != std::string_view::npos; p = s.find('~', p + 1)) {
        // The quote is what tells a Less escaped string from the sibling combinator, as in "a ~
        // b".
        const std::size_t q = scan.skipSpace(p + 1);
        if (q < s.size() && (s[q] == '"' || s[q] == '\'')) ++m[8];
    }
    // \b(e|escape|percentage|fade|spin|lighten|darken)\(
    for (std::size_t p = 0; p < s.size(); ++p) {
        const char c = s[p];
        // A cheap filter by first letter, ahead of the costlier word test. It must list the
        // initial of each word in the loop below; a new function name with another initial would
        // otherwise not be found.
        if (c != 'e' && c != 'p' && c != 'f' && c != 's' && c != 'l' && c != 'd') continue;
        if (scan.wordBefore(p)) continue;
        for (std::string_view w : {"e", "escape", "percentage", "fade", "spin", "lighten", "darken"}) {
            // The parenthesis must follow directly, so "e" does not match the start of "escape("
            // and the order of the words does not matter.
            if (scan.startsWith(p, w) && scan.at(p + w.size()) == '(' && p + w.size() < s.size()) {
                ++m[9];
                break;
            }
        }
    }
    // @import\s*\((reference|less|css|inline|optional)
    for (std::size_t p = s.find("@import"); p != std::string_view::npos; p = s.find("@import", p + 1)) {
        const std::size_t o = scan.skipSpace(p + 7);
        if (o >= s.size() || s[o] != '(') continue;
        for (std::string_view w : {"reference", "less", "css", "inline", "optional"}) {
            if (scan.startsWith(o + 1, w)) {
                ++m[10];
                break;
            }
        }
    }

    return m;
}

// Weighs the counts into two scores. One "$a:" line and one "@a:" line give 3 against 3, and the
// strict comparison settles a tie as SCSS. With no evidence on either side the text is plain CSS.
SCSSDialect detectSample(std::string_view s) {
    const std::array<std::int64_t, 11> m = countMatches(s);
    const std::int64_t scss = 3 * m[0] + 3 * m[1] + 2 * m[2] + m[3];
    // The function count is halved in integers because names such as lighten and darken exist in
    // Sass too: one call adds 0, two or three add 1. A lone call therefore leaves a style sheet as
    // CSS.
    const std::int64_t less = 3 * m[4] + 3 * m[5] + 3 * m[6] + 2 * m[7] + 2 * m[8] + m[9] / 2 + 3 * m[10];
    if (scss == 0 && less == 0) return SCSSDialect::css;
    return less > scss ? SCSSDialect::less : SCSSDialect::scss;
}

// Narrower than the \s of the dialect guess: the vertical tab and non-ASCII spaces are left out,
// so the tokenizer keeps them as text.
bool isSpaceByte(unsigned char c) noexcept { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Bytes from 0x80 up count as part of a name, so a non-ASCII letter in front of "url(" is
// recognised without decoding it.
bool continuesName(unsigned char c) noexcept { return isASCIIWord(c) || c == '-' || c == '_' || c >= 0x80; }

Unexpected<ScanFailure> scanError(std::string_view bytes, std::size_t offset, std::string message) {
    const SourceLocation at = lineColumn(bytes, static_cast<std::int64_t>(offset));
    return Unexpected(ScanFailure{SourceError{std::move(message), at.line, at.column}, false});
}

}  // namespace

std::array<std::int64_t, 11> detectionMatches(std::string_view sample) { return countMatches(sample); }

SCSSDialect detect(std::string_view text) {
    // The limit is in bytes but the cut is in characters: 300,000 ASCII bytes are scanned whole,
    // while 500,000 are cut to the first 200,000 characters. The guess then rests on the head of
    // the text alone.
    if (text.size() <= 400'000) return detectSample(text);
    return detectSample(Unicode::prefixCharacters(text, 200'000));
}

bool looksLikeIndentedSass(std::string_view text) {
    const std::string_view head = Unicode::prefixCharacters(text, 50'000);
    // Indented Sass has no block braces, so a single "{" in the head settles the answer, even one
    // that belongs to "#{".
    if (head.find('{') != std::string_view::npos) return false;
    // A semicolon is tolerated only when some line is indented by two spaces; otherwise the text
    // is taken for loose declarations.
    if (head.find(';') != std::string_view::npos && head.find("\n  ") == std::string_view::npos) return false;
    std::size_t lines = 0;
    bool indentedWithColon = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        // A line feed right after a carriage return belongs to one character
        // and does not end a line.
        const bool split = i == head.size() || (head[i] == '\n' && (i == 0 || head[i - 1] != '\r'));
        if (!split) continue;
        const std::string_view line = head.substr(start, i - start);
        start = i + 1;
        if (line.empty()) continue;
        ++lines;
        if ((line.starts_with("  ") || line.starts_with('\t')) && line.find(':') != std::string_view::npos)
            indentedWithColon = true;
    }
    // "a\n  color: red" passes: two non-empty lines, the second indented and holding a colon. A
    // single indented declaration does not, since it has no parent line.
    return indentedWithColon && lines >= 2;
}

// Splits the input into tokens that lie end to end, so their ranges cover every byte once:
// "a{b:c}" gives text 0-1, open 1-2, text 2-5 and close 5-6. Special forms are tried first, and
// whatever none of them claims extends the pending text run. The first error ends the scan without
// a token list.
Expected<std::vector<Token>, ScanFailure> tokenize(std::string_view bytes, const CancellationToken* token) {
    const std::size_t n = bytes.size();
    std::vector<Token> tokens;
    tokens.reserve(n / 3);
    std::size_t i = 0;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t pending = none;  // start of the text run being collected
    int depth = 0;
    // Has to run before another token is pushed and while i still marks the end of the run;
    // otherwise tokens would be out of order or the text would reach too far.
    const auto flush = [&] {
        if (pending != none) {
            tokens.push_back(Token{Kind::text, pending, i, 0});
            pending = none;
        }
    };
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        // Zero is a multiple too, so a scan of non-empty input that was cancelled beforehand stops
        // at once. The error returned here is a blank filler, hence callers must test `cancelled`
        // before using it.
        if (token && i % 65'536 == 0 && token->isCancelled())
            return Unexpected(ScanFailure{SourceError{"", 1, 1}, true});
        const unsigned char c = byte(i);
        const bool last = i + 1 == n;
        const unsigned char next = last ? 0 : byte(i + 1);
        if (c == '"' || c == '\'') {
            flush();
            std::size_t k = i + 1;
            for (;;) {
                // Reported at the opening quote, which is where the mistake can be found, not at
                // the line end where it was noticed.
                if (k >= n || bytes[k] == '\n') return scanError(bytes, i, "Unterminated string.");
                if (byte(k) == c) break;
                // A backslash takes the next byte with it, so an escaped quote does not close the
                // string and an escaped line feed does not end it. A backslash as the last byte
                // moves k past n, which the check above catches.
                k += bytes[k] == '\\' ? 2 : 1;
            }
            tokens.push_back(Token{Kind::string, i, k + 1, 0});
            i = k + 1;
            continue;
        }
        if (!last && c == '/' && next == '/') {
            flush();
            std::size_t k = i + 2;
            while (k < n && bytes[k] != '\n' && bytes[k] != '\r') ++k;
            // The line break stays outside the comment and goes into the following space token,
            // whose line feed count tells the builder about blank lines and trailing comments.
            tokens.push_back(Token{Kind::lineComment, i, k, 0});
            i = k;
            continue;
        }
        if (!last && c == '/' && next == '*') {
            flush();
            const std::size_t close = i + 2 < n ? bytes.find("*/", i + 2) : std::string_view::npos;
            if (close == std::string_view::npos) return scanError(bytes, i, "Unterminated /* comment.");
            tokens.push_back(Token{Kind::blockComment, i, close + 2, 0});
            i = close + 2;
            continue;
        }
        // Must come before the brace test below, or the "{" of an interpolation would open a
        // block. Nested braces are counted, so "#{a{b}}" is one token; quotes inside are not
        // considered.
        if (!last && (c == '#' || c == '@') && next == '{') {
            flush();
            std::size_t count = 0, k = i;
            for (; k < n; ++k) {
                if (bytes[k] == '{') {
                    ++count;
                } else if (bytes[k] == '}') {
                    if (--count == 0) break;
                }
            }
            if (k >= n) {
                return scanError(bytes, i, std::string("Unclosed interpolation ") + static_cast<char>(c) + "{.");
            }
            tokens.push_back(Token{Kind::interpolation, i, k + 1, 0});
            i = k + 1;
            continue;
        }
        // An unquoted url is swallowed whole into the text run, since a "//" or ";" inside it
        // would otherwise start a comment or end the statement. The name test in front excludes
        // words such as "myurl(".
        if ((c == 'u' || c == 'U') && i + 3 < n && (byte(i + 1) == 'r' || byte(i + 1) == 'R') &&
            (byte(i + 2) == 'l' || byte(i + 2) == 'L') && bytes[i + 3] == '(' && (i == 0 || !continuesName(byte(i - 1)))) {
            std::size_t k = i + 4;
            while (k < n && (bytes[k] == ' ' || bytes[k] == '\t')) ++k;
            // A quoted argument falls through: "u" becomes ordinary text, "(" raises the depth and
            // the string gets its own token. The unquoted branch consumes both parentheses itself,
            // so depth stays as it was.
            if (k < n && bytes[k] != '"' && bytes[k] != '\'') {
                if (pending == none) pending = i;
                while (k < n && bytes[k] != ')' && bytes[k] != '\n') ++k;
                if (k >= n || bytes[k] == '\n') return scanError(bytes, i, "Unclosed url(.");
                i = k + 1;
                continue;
            }
        }
        bool plainText = false;
        // A ")" without an open partner stays text and leaves the depth at 0. A negative depth
        // would keep later semicolons and braces from being recognised.
        if (c == ')') {
            if (depth == 0) plainText = true;
            else --depth;
        } else if (c == '(') {
            ++depth;
        }
        if (isSpaceByte(c)) {
            flush();
            std::size_t k = i, lines = 0;
            while (k < n && isSpaceByte(byte(k))) {
                if (bytes[k] == '\n') ++lines;
                ++k;
            }
            tokens.push_back(Token{Kind::space, i, k, lines});
            i = k;
            continue;
        }
        // Inside parentheses these characters are text, so the ";" that separates arguments in the
        // Less call ".m(1; 2);" does not cut the statement in two.
        if (depth == 0 && !plainText && (c == ';' || c == '{' || c == '}')) {
            flush();
            tokens.push_back(Token{c == ';' ? Kind::semicolon : c == '{' ? Kind::open : Kind::close, i, i + 1, 0});
            ++i;
            continue;
        }
        if (pending == none) pending = i;
        ++i;
    }
    flush();
    return tokens;
}

// Collects text in one buffer and turns it into a statement when a semicolon or brace arrives:
// "a{b:c}" gives selector "a", declaration "b:c" and a close. The tokens must come from these same
// bytes, as their offsets are used to slice them and to locate errors.
Expected<std::vector<Statement>, SourceError> statements(std::string_view bytes, const std::vector<Token>& tokens,
                                                         const CancellationToken* cancel) {
    std::vector<Statement> out;
    std::string pendingText;
    std::size_t pendingStart = 0;
    std::vector<std::size_t> blocks;
    bool blank = false;
    std::size_t lastNewlines = 0;
    const auto locate = [&](std::size_t offset, std::string message) {
        const SourceLocation at = lineColumn(bytes, static_cast<std::int64_t>(offset));
        return Unexpected(SourceError{std::move(message), at.line, at.column});
    };
    const auto takePending = [&] {
        std::string t(Unicode::trimmedHorizontal(pendingText));
        pendingText.clear();
        return t;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // Cancellation looks like success with an empty list, so a caller must ask its token
        // before treating the result as an empty document.
        if (cancel && k % 65'536 == 0 && cancel->isCancelled()) return std::vector<Statement>{};
        const Token& token = tokens[k];
        const std::string_view text = bytes.substr(token.start, token.end - token.start);
        std::size_t newlinesHere = 0;
        switch (token.kind) {
        case Kind::text:
        case Kind::string:
        case Kind::interpolation:
            // Remembers where the statement began, for the location of an unclosed block. Leading
            // white space is not buffered, so this is the first visible byte.
            if (pendingText.empty()) pendingStart = token.start;
            pendingText += text;
            break;
        case Kind::space:
            // Any run of white space, line breaks included, shrinks to one space, which puts a
            // statement spread over several lines on one line.
            if (!pendingText.empty() && pendingText.back() != ' ') pendingText += ' ';
            // Two line feeds mean an empty line between them. It is noted only between statements
            // and held until the next one takes it.
            if (pendingText.empty() && token.newlines >= 2) blank = true;
            newlinesHere = token.newlines;
            break;
        case Kind::lineComment:
        case Kind::blockComment:
            if (Unicode::trimmedHorizontal(pendingText).empty()) {
                // Trailing means on the same line as the statement before it: in "a: b; // x" the
                // token ahead of the comment is a space without a line feed. A comment that opens
                // the text or follows a block comment does not qualify.
                const bool trailing = lastNewlines == 0 && !out.empty() && out.back().kind != StatementKind::comment;
                out.push_back(Statement{token.kind == Kind::lineComment ? StatementKind::lineComment
                                                                         : StatementKind::comment,
                                        std::string(text), blank, trailing});
                blank = false;
            } else if (token.kind == Kind::blockComment) {
                pendingText += text;
            } else {
                // A line comment in the middle of a statement has to become a block comment,
                // because the statement is joined onto one line and "//" would swallow the rest of
                // it.
                std::string body(Unicode::trimmedHorizontal(text.substr(2)));
                for (std::size_t p = body.find("*/"); p != std::string::npos; p = body.find("*/", p + 3))
                    body.replace(p, 2, "* /");
                pendingText += "/* ";
                pendingText += body;
                pendingText += " */";
            }
            break;
        case Kind::semicolon: {
            std::string t = takePending();
            // Stray semicolons such as ";;" yield no statement, and a noted blank line is kept for
            // the next real one.
            if (!t.empty()) {
                out.push_back(Statement{StatementKind::declaration, std::move(t), blank, false});
                blank = false;
            }
            break;
        }
        case Kind::open: {
            // Must read the buffer before takePending empties it. The block is located at its
            // selector, or at the brace when there is none; the selector statement is still added
            // with empty text, so opens and closes stay paired.
            blocks.push_back(pendingText.empty() ? token.start : pendingStart);
            out.push_back(Statement{StatementKind::selector, takePending(), blank, false});
            blank = false;
            break;
        }
        case Kind::close: {
            if (blocks.empty()) return locate(token.start, "Unexpected “}” — no block is open.");
            blocks.pop_back();
            // The last declaration of a block may lack its semicolon; it is emitted here, ahead of
            // the close.
            std::string t = takePending();
            if (!t.empty()) {
                out.push_back(Statement{StatementKind::declaration, std::move(t), blank, false});
                blank = false;
            }
            out.push_back(Statement{StatementKind::close, "}", false, false});
            // Drops a blank line noted just before "}", so it does not carry over to the statement
            // after the block.
            blank = false;
            break;
        }
        }
        // Set to 0 by any token but a space, so it describes the token directly before the next
        // one.
        lastNewlines = newlinesHere;
    }
    // The top of the stack is the innermost open block, so that is the one reported when several
    // are open.
    if (!blocks.empty()) return locate(blocks.back(), "Unclosed block — “{” has no matching “}”.");
    std::string t = takePending();
    // Text left at the end without a semicolon, such as a final import line, is kept as a
    // declaration.
    if (!t.empty()) out.push_back(Statement{StatementKind::declaration, std::move(t), blank, false});
    return out;
}

// Turns a byte offset into a line and column, both from 1, with only line feeds counted as breaks.
// Offsets of 0 or less give 1:1, which also keeps a negative value from becoming a huge unsigned
// one; offsets past the end are clamped.
SourceLocation lineColumn(std::string_view bytes, std::int64_t offset) {
    if (offset <= 0) return {1, 1};
    const std::size_t end = std::min(static_cast<std::size_t>(offset), bytes.size());
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + end - p)));) {
        ++line;
        ++p;
        lineStart = static_cast<std::size_t>(p - bytes.data());
        if (lineStart >= end) break;
    }
    std::int64_t column = 1;
    for (std::size_t k = lineStart; k < end; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (b < 0x80 || b > 0xBF) ++column;
    }
    return {line, column};
}

}  // namespace tinkerdesk::SCSSFormatter
