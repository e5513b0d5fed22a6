/*
 * Turns source text into coloured ranges for a chosen language. The UTF-8 entry point widens the
 * text to UTF-16 and hands it to the UTF-16 one, which picks the scanner; JSON and YAML are
 * scanned here, the rest by scanners that are only called from here. Apart from the keyword sets,
 * which are built on first use, all state lives in local variables, so calls do not affect each
 * other. A scanner walks left to right and appends tokens as it goes, and its loops must move the
 * position forward on every turn or they would not end.
 */
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"
#include "TinkerdeskKit/Text/SyntaxHighlighterScanning.h"

namespace tinkerdesk {

namespace {

// One table serves both directions, case to name and name to case, so the two cannot drift apart.
// A new case needs a row as well as a larger count: raising only the count still compiles and
// leaves a value-initialised row at the end.
constexpr std::array<EnumRow<SyntaxLanguage>, 11> languageTable = {{
    {SyntaxLanguage::plain, "plain"},
    {SyntaxLanguage::json, "json"},
    {SyntaxLanguage::yaml, "yaml"},
    {SyntaxLanguage::sql, "sql"},
    {SyntaxLanguage::xml, "xml"},
    {SyntaxLanguage::html, "html"},
    {SyntaxLanguage::css, "css"},
    {SyntaxLanguage::javascript, "javascript"},
    {SyntaxLanguage::swift, "swift"},
    {SyntaxLanguage::python, "python"},
    {SyntaxLanguage::markdown, "markdown"},
}};

constexpr std::array<EnumRow<SyntaxKind>, 12> kindTable = {{
    {SyntaxKind::key, "key"},
    {SyntaxKind::string, "string"},
    {SyntaxKind::number, "number"},
    {SyntaxKind::keyword, "keyword"},
    {SyntaxKind::literal, "literal"},
    {SyntaxKind::comment, "comment"},
    {SyntaxKind::punctuation, "punctuation"},
    {SyntaxKind::tag, "tag"},
    {SyntaxKind::attribute, "attribute"},
    {SyntaxKind::variable, "variable"},
    {SyntaxKind::heading, "heading"},
    {SyntaxKind::code, "code"},
}};

}  // namespace

std::string_view rawValue(SyntaxLanguage language) noexcept { return enumRawValue(languageTable, language); }
std::optional<SyntaxLanguage> syntaxLanguage(std::string_view text) noexcept {
    return enumFromRawValue(languageTable, text);
}
std::string_view rawValue(SyntaxKind kind) noexcept { return enumRawValue(kindTable, kind); }
std::optional<SyntaxKind> syntaxKind(std::string_view text) noexcept { return enumFromRawValue(kindTable, text); }

namespace SyntaxHighlighter {

using namespace scanning;

namespace {

// The comparison is exact, so yamlLiterals has to list each accepted casing: "TRUE" is in it,
// "tRUE" is not.
bool equalsASCII(std::u16string_view units, std::u16string_view word) noexcept { return units == word; }

// Whether a plain scalar reads as a floating-point number the way the C
// library does (signs, exponents, hexadecimal floats, inf and nan forms).
bool readsAsNumber(std::u16string_view scalar) {
    // Scalars of up to 64 units need no allocation. Exactly 64 still fit, because the length is
    // passed on and no terminator is stored.
    char small[64];
    std::string large;
    char* buffer = small;
    if (scalar.size() > sizeof small) {
        large.resize(scalar.size());
        buffer = large.data();
    }
    for (std::size_t i = 0; i < scalar.size(); ++i) {
        // Must come before the narrowing cast, which could otherwise turn a foreign letter into a
        // digit: U+0131 cut to one byte is 0x31, the character "1".
        if (scalar[i] >= 128) return false;
        buffer[i] = static_cast<char>(scalar[i]);
    }
    return Numbers::parseDouble(std::string_view(buffer, scalar.size())).has_value();
}

// Colours the line [ls, le) in the order indent, marker or comment, list dashes, key, value.
// Nothing is carried between lines, so text under a "|" header is coloured like any other line.
// Because u is the whole text, look-aheads are checked against le and not against its size.
void yamlLine(std::u16string_view u, std::size_t ls, std::size_t le, std::vector<SyntaxToken>& out) {
    std::size_t d = ls;
    while (d < le && u[d] == u' ') ++d;
    if (d >= le) return;

    if (le - d >= 3 && u[d] == u'-' && u[d + 1] == u'-' && u[d + 2] == u'-' && (d + 3 == le || u[d + 3] == u' ')) {
        add(out, d, d + 3, SyntaxKind::keyword);
        return;
    }
    if (u[d] == u'#') {
        add(out, d, le, SyntaxKind::comment);
        return;
    }
    // Lists can open several levels on one line: "- - a" gives two dashes and leaves d at 4, on
    // the "a". The key and value tests then treat the item like a line of its own.
    while (d + 1 < le && u[d] == u'-' && u[d + 1] == u' ') {
        add(out, d, d + 1, SyntaxKind::punctuation);
        d += 2;
    }

    // A key: a quoted part or the text up to the first ":" (or "#" after a
    // space), followed by ":" that ends the line or precedes a space.
    if (d < le) {
        std::size_t e = std::u16string_view::npos;
        if (u[d] == u'"' || u[d] == u'\'') {
            // quotedEnd sees the whole text, so its result is clamped to keep the token inside
            // this line.
            e = std::min(quotedEnd(u, d), le);
        } else {
            for (std::size_t k = d; k < le; ++k) {
                if (u[k] == u':' || (u[k] == u'#' && k > 0 && u[k - 1] == u' ')) {
                    e = k;
                    break;
                }
            }
        }
        if (e < le && u[e] == u':' && (e + 1 == le || u[e + 1] == u' ')) {
            add(out, d, e, SyntaxKind::key);
            d = e + 1;
        }
    }

    std::size_t m = d;
    while (m < le && u[m] == u' ') ++m;
    // Remembers where the value begins. The plain-scalar test at m == v thus runs at most once,
    // and not at all if the value opens with a quoted string or an anchor, since those move m past
    // v first.
    const std::size_t v = m;
    while (m < le) {
        const char16_t c = u[m];
        if (c == u'#' && m > 0 && u[m - 1] == u' ') {
            add(out, m, le, SyntaxKind::comment);
            return;
        }
        if (c == u'"' || c == u'\'') {
            const std::size_t e = std::min(quotedEnd(u, m), le);
            add(out, m, e, SyntaxKind::string);
            m = e;
            continue;
        }
        if ((c == u'&' || c == u'*') && m + 1 < le && isIdentifierStart(u[m + 1])) {
            std::size_t e = m + 1;
            while (e < le && (isIdentifierCharacter(u[e]) || u[e] == u'-')) ++e;
            add(out, m, e, SyntaxKind::variable);
            m = e;
            continue;
        }
        if (m == v) {
            std::size_t end = le;
            // The scalar stops at the space before a "#". For "8080 # web" end is 4, so "8080"
            // becomes a number, and the outer loop colours the comment when it gets there.
            for (std::size_t k = v; k + 1 < le; ++k) {
                if (u[k] == u' ' && u[k + 1] == u'#') {
                    end = k;
                    break;
                }
            }
            std::size_t a = v;
            while (a < end && (u[a] == u' ' || u[a] == u'\t')) ++a;
            std::size_t b = end;
            while (b > a && (u[b - 1] == u' ' || u[b - 1] == u'\t')) --b;
            const std::u16string_view scalar = u.substr(a, b - a);
            if (!scalar.empty()) {
                // The order decides the colour: listed literals first, then numbers, then block
                // headers by their first character. Text that fits none of them, such as "hello",
                // gets no token.
                const bool literal = std::any_of(yamlLiterals.begin(), yamlLiterals.end(),
                                                 [&](std::u16string_view w) { return equalsASCII(scalar, w); });
                if (literal) {
                    add(out, a, b, SyntaxKind::literal);
                } else if (scalar.substr(0, 2) == u"0x" || readsAsNumber(scalar)) {
                    add(out, a, b, SyntaxKind::number);
                } else if (scalar[0] == u'|' || scalar[0] == u'>') {
                    add(out, a, b, SyntaxKind::punctuation);
                }
            }
        }
        // Moves one unit, not to the scalar's end, so that quotes, anchors and a comment further
        // along the value are still found.
        ++m;
    }
}

}  // namespace

const SyntaxWordSet& javascriptKeywords() {
    // Built on the first call and shared by later ones; C++ makes this initialisation thread-safe.
    // Since true, false and null are listed, JavaScript shows them as keywords and not as
    // literals.
    static const SyntaxWordSet set = {
        "const",  "let",    "var",   "function", "return", "if",         "else",   "for",    "while",
        "do",     "switch", "case",  "default",  "break",  "continue",   "new",    "try",    "catch",
        "finally", "throw", "class", "extends",  "import", "export",     "from",   "async",  "await",
        "typeof", "instanceof", "in", "of",      "this",   "true",       "false",  "null",   "undefined",
        "yield",  "delete", "void",  "static",   "get",    "set",        "super",
    };
    return set;
}

const SyntaxWordSet& swiftKeywords() {
    static const SyntaxWordSet set = {
        "import", "let",   "var",     "func",  "return",    "if",       "else",  "guard", "for",
        "in",     "while", "struct",  "class", "enum",      "case",     "switch", "default", "try",
        "await",  "async", "throws",  "true",  "false",     "nil",      "self",  "public", "private",
        "static", "init",  "extension", "protocol", "some", "any",      "do",    "catch",
    };
    return set;
}

const SyntaxWordSet& pythonKeywords() {
    // Python is scanned without upper-casing, so the casing matters: "True" is a keyword, "true"
    // is not.
    static const SyntaxWordSet set = {
        "import", "from",  "def",   "return", "if",   "elif", "else", "for",  "in",     "while",
        "class",  "try",   "except", "finally", "with", "as",  "True", "False", "None", "and",
        "or",     "not",   "print", "lambda", "pass", "raise", "async", "await",
    };
    return set;
}

std::size_t numberEnd(std::u16string_view u, std::size_t from) noexcept {
    const std::size_t n = u.size();
    // Decided before the loop because the letters a to f count only in this mode: "0xFF" ends at
    // 4, but "12ab" at 2.
    const bool hex = from + 1 < n && (u[from + 1] == u'x' || u[from + 1] == u'X');
    std::size_t i = from;
    while (i < n) {
        const char16_t c = u[i];
        if (isDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'_' || c == u'x') {
            ++i;
        } else if ((c == u'+' || c == u'-') && i > from && (u[i - 1] == u'e' || u[i - 1] == u'E')) {
            // A sign counts only after an exponent letter: "1e-5" is read whole, while "3-2" ends
            // at 1.
            ++i;
        } else if (hex && i >= from + 2 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            ++i;
        } else {
            break;
        }
    }
    return i;
}

std::vector<SyntaxToken> jsonTokens(std::u16string_view u) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 6 + 1);
    std::size_t p = 0;
    while (p < n) {
        const char16_t c = u[p];
        if (c == u'"') {
            const std::size_t end = quotedEnd(u, p);
            // Only what follows tells a key from a value, so white space is skipped in search of a
            // ":". p still moves just to end, and the colon gets its own token later.
            std::size_t k = end;
            while (k < n && (u[k] == u' ' || u[k] == u'\t' || u[k] == u'\n' || u[k] == u'\r')) ++k;
            add(out, p, end, (k < n && u[k] == u':') ? SyntaxKind::key : SyntaxKind::string);
            p = end;
        } else if (isDigit(c) || c == u'-') {
            // Starts at p + 1 because numberEnd would stop at once on a leading "-". "-12" spans 0
            // to 3, and a lone "-" still moves p on.
            const std::size_t end = numberEnd(u, p + 1);
            add(out, p, end, SyntaxKind::number);
            p = end;
        } else if (isIdentifierStart(c)) {
            // Any bare word counts, not just true, false and null, so a half-typed "tru" is
            // already coloured.
            const std::size_t end = identifierEnd(u, p + 1);
            add(out, p, end, SyntaxKind::literal);
            p = end;
        } else if (c == u',' || c == u':' || c == u'[' || c == u']' || c == u'{' || c == u'}') {
            add(out, p, p + 1, SyntaxKind::punctuation);
            ++p;
        } else {
            ++p;
        }
    }
    return out;
}

std::vector<SyntaxToken> yamlTokens(std::u16string_view u) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 12 + 1);
    std::size_t ls = 0;
    while (ls < n) {
        const std::size_t lf = lineEnd(u, ls);
        // A CR before the LF belongs to the line break, so files with CR LF
        // endings colour like the rest ("key:" ends its line there too).
        const std::size_t le = (lf > ls && u[lf - 1] == u'\r') ? lf - 1 : lf;
        yamlLine(u, ls, le, out);
        // Stepping over the LF keeps a blank line from stalling the loop.
        ls = lf + 1;
    }
    return out;
}

std::vector<SyntaxToken> tokens(std::u16string_view units, SyntaxLanguage language) {
    if (units.empty() || units.size() > maxLength) return {};
    switch (language) {
        case SyntaxLanguage::plain:
            return {};
        case SyntaxLanguage::json:
            return jsonTokens(units);
        case SyntaxLanguage::yaml:
            return yamlTokens(units);
        case SyntaxLanguage::sql:
            // The true flag lets SQL words match in any case and also makes keywordTokens colour
            // "@name" and ":name".
            return keywordTokens(units, SQLTool::keywords(), true, {u'-', u'-'}, false, true);
        case SyntaxLanguage::javascript:
            return keywordTokens(units, javascriptKeywords(), false, {u'/', u'/'}, false, true);
        case SyntaxLanguage::swift:
            return keywordTokens(units, swiftKeywords(), false, {u'/', u'/'}, false, true);
        case SyntaxLanguage::python:
            // With an empty marker present() is false, so Python's "//" operator opens no comment.
            return keywordTokens(units, pythonKeywords(), false, {}, true, false);
        case SyntaxLanguage::xml:
        case SyntaxLanguage::html:
            return markupTokens(units);
        case SyntaxLanguage::css:
            return cssTokens(units);
        case SyntaxLanguage::markdown:
            return markdownTokens(units);
    }
    return {};
}

std::vector<SyntaxToken> tokens(std::string_view text, SyntaxLanguage language) {
    if (text.empty() || language == SyntaxLanguage::plain) return {};
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so the units are counted only when
    // the bytes exceed the limit. 300,000 two-byte letters are 600,000 bytes but 300,000 units,
    // and are still coloured.
    if (text.size() > maxLength && Unicode::utf16Length(text) > maxLength) return {};
    // Widened here rather than through the general converter: ASCII, most of
    // any source text, needs no decoding. Malformed bytes become U+FFFD, as
    // everywhere else.
    std::u16string units;
    // One unit per byte is always enough: one to three bytes give one unit, four give two. The
    // unused tail is cut off after the loop.
    units.resize(text.size());
    std::size_t out = 0;
    for (std::size_t k = 0; k < text.size();) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < 0x80) {
            units[out++] = b;
            ++k;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k);
        if (d.scalar >= 0x10000) {
            // Splits the scalar into a surrogate pair. For U+1F600 the remainder is 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            units[out++] = static_cast<char16_t>(0xD800 + ((d.scalar - 0x10000) >> 10));
            units[out++] = static_cast<char16_t>(0xDC00 + ((d.scalar - 0x10000) & 0x3FF));
        } else {
            units[out++] = static_cast<char16_t>(d.scalar);
        }
        k += d.length;
    }
    units.resize(out);
    return tokens(std::u16string_view(units), language);
}

}  // namespace SyntaxHighlighter

}  // namespace tinkerdesk
