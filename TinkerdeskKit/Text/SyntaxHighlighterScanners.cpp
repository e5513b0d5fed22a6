// The keyword-language, markup, CSS and Markdown scanners.

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Text/SyntaxHighlighterScanning.h"

namespace tinkerdesk::SyntaxHighlighter {

using namespace scanning;

namespace {

// Whether units [from, to) are a keyword. Words are copied into a stack
// buffer for the lookup; only a non-ASCII word under upper-casing (SQL's
// "ſelect" reads as SELECT) goes through the Unicode case mapping.
bool isKeywordRun(std::u16string_view u, std::size_t from, std::size_t to, const SyntaxWordSet& keywords,
                  bool uppercase) {
    const std::size_t length = to - from;
    bool ascii = true;
    for (std::size_t i = from; i < to && ascii; ++i) ascii = u[i] < 128;
    if (ascii) {
        char buffer[64];
        // Rejects long words before any copying. The first test is the quick way out; the second
        // protects the buffer, whatever the longest keyword in the set may be.
        if (length > keywords.longest() || length > sizeof buffer) return false;
        for (std::size_t i = 0; i < length; ++i) {
            char c = static_cast<char>(u[from + i]);
            // Upper and lower case ASCII letters lie 32 apart, so "select" is looked up as
            // "SELECT".
            if (uppercase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            buffer[i] = c;
        }
        return keywords.contains(std::string_view(buffer, length));
    }
    // Upper-casing never shortens a word below its count of scalars, and a
    // scalar takes at most two units: longer runs cannot be keywords.
    if (!uppercase || length > 2 * keywords.longest()) return false;
    const std::string word = Unicode::uppercased(Unicode::fromUTF16(u.substr(from, length)));
    return keywords.contains(word);
}

}  // namespace

// One scanner for several languages, steered by its flags. The order of the tests matters: a
// comment or string is consumed whole, so a quote inside a comment opens no string and "//" inside
// a string opens no comment. Units that no test claims are passed over singly without a token.
std::vector<SyntaxToken> keywordTokens(std::u16string_view u, const SyntaxWordSet& keywords, bool uppercase,
                                       LineCommentMarker lineComment, bool hashComments, bool blockComments) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 10 + 1);
    std::size_t p = 0;
    while (p < n) {
        const char16_t c = u[p];
        if ((lineComment.present() && c == lineComment.first && p + 1 < n && u[p + 1] == lineComment.second) ||
            (hashComments && c == u'#')) {
            const std::size_t end = lineEnd(u, p);
            add(out, p, end, SyntaxKind::comment);
            p = end;
            continue;
        }
        if (c == u'"' || c == u'\'' || c == u'`') {
            // Template literals may span lines; other quotes end at the line.
            const std::size_t end = quotedEnd(u, p, c == u'`');
            add(out, p, end, SyntaxKind::string);
            p = end;
            continue;
        }
        if (blockComments && c == u'/' && p + 1 < n && u[p + 1] == u'*') {
            const std::size_t close = findPair(u, u'*', u'/', p + 2, n);
            const std::size_t end = close == std::u16string_view::npos ? n : close + 2;
            add(out, p, end, SyntaxKind::comment);
            p = end;
            continue;
        }
        if (isDigit(c)) {
            const std::size_t end = numberEnd(u, p);
            add(out, p, end, SyntaxKind::number);
            p = end;
            continue;
        }
        if (isIdentifierStart(c)) {
            const std::size_t end = identifierEnd(u, p + 1);
            // The whole identifier is skipped even if it is no keyword. Otherwise "x12" would
            // yield a number, and the scan could find a keyword in the middle of a longer word.
            if (isKeywordRun(u, p, end, keywords, uppercase)) add(out, p, end, SyntaxKind::keyword);
            p = end;
            continue;
        }
        // The look back at the previous unit keeps the cast in "a::int" from reading as a
        // variable: the first ":" has no name after it, the second has a ":" before it, so "int"
        // is scanned as an ordinary word.
        if ((c == u'@' || c == u':') && p + 1 < n && isIdentifierStart(u[p + 1]) && !(p > 0 && u[p - 1] == u':')) {
            const std::size_t end = identifierEnd(u, p + 1);
            if (uppercase) add(out, p, end, SyntaxKind::variable);
            p = end;
            continue;
        }
        ++p;
    }
    return out;
}

// Alternates between two modes: the outer loop looks for entities and "<" in the text, the inner
// loop reads a tag's interior up to its ">" or the end of the text. Entities are therefore looked
// for only outside tags.
std::vector<SyntaxToken> markupTokens(std::u16string_view u) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 8 + 1);
    // Caps the look-ahead after "&", so a long run of name characters without ";" is given up
    // early.
    constexpr std::size_t longestEntityName = 11;
    std::size_t p = 0;
    while (p < n) {
        const char16_t c = u[p];
        if (c == u'&') {
            std::size_t k = p + 1;
            while (k < n && k - (p + 1) <= longestEntityName && (isIdentifierCharacter(u[k]) || u[k] == u'#')) ++k;
            // "&amp;" has its ";" at 4, three units after the "&", and becomes one token of five.
            // In "a & b" the space ends the run at once and only the "&" is skipped.
            if (k - (p + 1) <= longestEntityName && k < n && u[k] == u';') {
                add(out, p, k + 1, SyntaxKind::literal);
                p = k + 1;
            } else {
                ++p;
            }
            continue;
        }
        if (c != u'<') {
            ++p;
            continue;
        }
        // Has to precede the tag case, which accepts "!" as well and would read the comment as a
        // tag.
        if (p + 3 < n && u[p + 1] == u'!' && u[p + 2] == u'-' && u[p + 3] == u'-') {
            const std::size_t close = u.find(u"-->", p + 4);
            const std::size_t end = close == std::u16string_view::npos ? n : close + 3;
            add(out, p, end, SyntaxKind::comment);
            p = end;
            continue;
        }
        std::size_t i = p + 1;
        // Takes the one optional mark and the name into the opening token: "</div" or "<?xml". The
        // closing ">" is coloured by the inner loop.
        if (i < n && (u[i] == u'/' || u[i] == u'?' || u[i] == u'!')) ++i;
        while (i < n && (isIdentifierCharacter(u[i]) || u[i] == u'-' || u[i] == u'.' || u[i] == u':')) ++i;
        add(out, p, i, SyntaxKind::tag);
        // The name's units are taken: a ">" right after "</" or "<?" is
        // coloured alone, so tokens never overlap.
        const std::size_t interior = i;
        p = i;
        while (p < n) {
            const char16_t t = u[p];
            if (t == u'"' || t == u'\'') {
                // The true argument lets an attribute value continue over line breaks. A ">"
                // inside the quotes does not end the tag, because the string is consumed whole.
                const std::size_t end = quotedEnd(u, p, true);
                add(out, p, end, SyntaxKind::string);
                p = end;
            } else if (isIdentifierStart(t)) {
                std::size_t k = p + 1;
                while (k < n && (isIdentifierCharacter(u[k]) || u[k] == u':' || u[k] == u'-')) ++k;
                add(out, p, k, SyntaxKind::attribute);
                p = k;
            } else if (t == u'>') {
                // In "<br/>" interior is 3 and the ">" is at 4 with "/" before it, so the token
                // covers both units. In "</>" the ">" is at 2, equal to interior, and the "/"
                // already belongs to the opening token.
                const bool paired = p > interior && (u[p - 1] == u'/' || u[p - 1] == u'?');
                add(out, paired ? p - 1 : p, p + 1, SyntaxKind::tag);
                ++p;
                break;
            } else {
                ++p;
            }
        }
    }
    return out;
}

// The brace depth decides what a name means: at depth 0 it is part of a selector, inside braces a
// possible property. Strings and comments are tested before names and consumed whole, so braces
// within them do not change the depth.
std::vector<SyntaxToken> cssTokens(std::u16string_view u) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 8 + 1);
    std::size_t depth = 0;
    std::size_t p = 0;
    auto runOver = [&](std::size_t from, auto accepts) {
        std::size_t k = from;
        while (k < n && accepts(u[k])) ++k;
        return k;
    };
    auto nameUnit = [](char16_t x) { return isIdentifierCharacter(x) || x == u'-'; };
    while (p < n) {
        const char16_t c = u[p];
        if (c == u'{') {
            ++depth;
            ++p;
        } else if (c == u'}') {
            // An unmatched "}" must not take the unsigned depth below zero: it would wrap to a
            // huge value and later selectors would be read as properties.
            if (depth > 0) --depth;
            ++p;
        } else if (c == u'"' || c == u'\'') {
            const std::size_t end = quotedEnd(u, p);
            add(out, p, end, SyntaxKind::string);
            p = end;
        } else if (c == u'/' && p + 1 < n && u[p + 1] == u'*') {
            const std::size_t close = findPair(u, u'*', u'/', p + 2, n);
            const std::size_t end = close == std::u16string_view::npos ? n : close + 2;
            add(out, p, end, SyntaxKind::comment);
            p = end;
        } else if (c == u'@') {
            const std::size_t end = runOver(p + 1, nameUnit);
            add(out, p, end, SyntaxKind::keyword);
            p = end;
        } else if (depth == 0 && (c == u'#' || c == u'.' || isIdentifierStart(c))) {
            // At this depth "#main" and ".card" are selectors. The same "#" inside braces falls
            // through to the number case, where "#fff" is coloured as a value.
            const std::size_t end = runOver(p + 1, nameUnit);
            add(out, p, end, SyntaxKind::tag);
            p = end;
        } else if (depth > 0 && (isIdentifierStart(c) || c == u'-')) {
            const std::size_t end = runOver(p + 1, nameUnit);
            std::size_t k = end;
            while (k < n && u[k] == u' ') ++k;
            // Only a name with ":" after it is a property. In "color: red;" the first word becomes
            // a key, while "red" is followed by ";" and is skipped without a token.
            if (k < n && u[k] == u':') add(out, p, end, SyntaxKind::key);
            p = end;
        } else if (depth > 0 && (isDigit(c) || (c == u'#' && p + 1 < n))) {
            // The unit stays with its number, so "10px", "1.5em" and "50%" are one token each.
            const std::size_t end =
                runOver(p + 1, [](char16_t x) { return isIdentifierCharacter(x) || x == u'.' || x == u'%'; });
            add(out, p, end, SyntaxKind::number);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Works line by line, with inFence as the only state that crosses lines. Fences, headings and
// quotes colour the full line with one token, and inline marks are looked for only in the
// remaining lines, so tokens do not overlap.
std::vector<SyntaxToken> markdownTokens(std::u16string_view u) {
    std::vector<SyntaxToken> out;
    const std::size_t n = u.size();
    out.reserve(n / 40 + 1);
    bool inFence = false;
    std::size_t ls = 0;
    while (ls < n) {
        const std::size_t le = lineEnd(u, ls);
        std::size_t j = ls;
        while (j < le && u[j] == u' ') ++j;
        // The length test comes first so that the three reads stay inside the line.
        const bool fence = le - j >= 3 && u[j] == u'`' && u[j + 1] == u'`' && u[j + 2] == u'`';
        if (fence || inFence) {
            add(out, ls, le, SyntaxKind::code);
            // Flipped after colouring, so the opening and closing lines are coloured as code too.
            // A fence that is not closed colours everything to the end of the text.
            if (fence) inFence = !inFence;
        } else if (j < le) {
            if (u[j] == u'#') {
                add(out, ls, le, SyntaxKind::heading);
            } else if (u[j] == u'>') {
                add(out, ls, le, SyntaxKind::comment);
            } else {
                // The first "]" after a "[" is the same for every "[" before
                // it, so it is searched for again only once passed: a line of
                // many "[" stays one pass.
                std::size_t close = 0;
                // Tells "not searched yet" from "searched, nothing there". In "[[[[" the first "["
                // looks through the line, and the other three reuse its failed result.
                bool closeKnown = false;
                std::size_t p = j;
                while (p < le) {
                    const char16_t c = u[p];
                    if (c == u'[') {
                        // In "[a](b) [c](d)" the first search gives 2 and the link ends at 6. At
                        // the second "[", position 7, the stored 2 lies behind, so a new search
                        // finds 9.
                        if (!closeKnown || (close != std::u16string_view::npos && close <= p)) {
                            close = find(u, u']', p + 1, le);
                            closeKnown = true;
                        }
                        if (close != std::u16string_view::npos && close + 1 < le && u[close + 1] == u'(') {
                            const std::size_t paren = find(u, u')', close + 2, le);
                            // A link whose ")" is not typed yet is coloured to the end of the
                            // line.
                            const std::size_t end = paren == std::u16string_view::npos ? le : paren + 1;
                            add(out, p, end, SyntaxKind::attribute);
                            p = end;
                        } else {
                            ++p;
                        }
                    } else if (c == u'`') {
                        // This close hides the outer one on purpose of scope: the remembered "]"
                        // stays valid after a code span.
                        const std::size_t close = find(u, u'`', p + 1, le);
                        const std::size_t end = close == std::u16string_view::npos ? le : close + 1;
                        add(out, p, end, SyntaxKind::code);
                        p = end;
                    } else if (c == u'*' && p + 1 < le && u[p + 1] == u'*') {
                        const std::size_t close = findPair(u, u'*', u'*', p + 2, le);
                        // Without a closing pair the rest of the line stays uncoloured, and the
                        // failed search is not repeated for later asterisks.
                        if (close == std::u16string_view::npos) break;
                        // For "**hi**" the closing pair is found at 4, so the token covers all six
                        // units, marks included.
                        add(out, p, close + 2, SyntaxKind::keyword);
                        p = close + 2;
                    } else {
                        ++p;
                    }
                }
            }
        }
        ls = le + 1;
    }
    return out;
}

}  // namespace tinkerdesk::SyntaxHighlighter
