#include "TinkerdeskKit/Web/MarkdownSpanFinder.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::MarkdownSpanFinder {

namespace {

constexpr std::size_t absent = Match::absent;

struct Scalar {
    char32_t c;
    std::size_t length;
};

Scalar scalarAt(std::string_view text, std::size_t offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) return {byte, 1};
    const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
    return {d.scalar, d.length};
}

Scalar scalarBefore(std::string_view text, std::size_t offset) {
    const auto byte = static_cast<unsigned char>(text[offset - 1]);
    if (byte < 0x80) return {byte, 1};
    const Unicode::DecodedScalar d = Unicode::decodeScalarBefore(text, offset);
    return {d.scalar, d.length};
}

bool isSpace(char32_t c) { return Unicode::isWhitespace(c); }

}  // namespace

std::optional<Match> Finder::next() {
    static constexpr char starts[] = {'!', '[', '&', '*', '*', '_', '~'};
    const char start = starts[static_cast<std::size_t>(span_)];
    while (!exhausted_ && position_ < text_.size()) {
        std::size_t p = text_.find(start, position_);
        // Strong opens with either "**" or "__": the nearer of the two.
        if (span_ == Span::strong) {
            if (!underscoreKnown_ || (underscore_ != Match::absent && underscore_ < position_)) {
                underscore_ = text_.find('_', position_);
                underscoreKnown_ = true;
            }
            p = std::min(p, underscore_);
        }
        if (p == std::string_view::npos) break;
        if (std::optional<Match> match = at(p)) {
            position_ = match->end;
            return match;
        }
        position_ = p + 1;
    }
    position_ = text_.size();
    return std::nullopt;
}

bool Finder::startsAt(std::size_t offset, std::string_view literal) const {
    return offset <= text_.size() && text_.substr(offset).starts_with(literal);
}

std::optional<Match> Finder::at(std::size_t p) {
    switch (span_) {
        case Span::image: return image(p);
        case Span::link: return link(p);
        case Span::autolink: return autolink(p);
        case Span::strong:
            if (startsAt(p, "**")) return delimited(p, "**", false, 0);
            if (startsAt(p, "__")) return delimited(p, "__", false, 1);
            return std::nullopt;
        case Span::asteriskEmphasis: return delimited(p, "*", true, 0);
        case Span::underscoreEmphasis: return delimited(p, "_", true, 0);
        case Span::strike: return startsAt(p, "~~") ? delimited(p, "~~", false, 0) : std::nullopt;
    }
    return std::nullopt;
}

// The delimiter, a first character that is no space, the shortest content
// on one line, a last character that is no space and the delimiter again;
// for emphasis, no word character or delimiter just outside either end.
std::optional<Match> Finder::delimited(std::size_t p, std::string_view delimiter, bool flanked, std::size_t slot) {
    const std::size_t n = text_.size();
    const char32_t mark = static_cast<unsigned char>(delimiter.front());
    const auto flanks = [&](char32_t c) { return Unicode::isWordCharacter(c) || c == mark; };
    if (flanked && p > 0 && flanks(scalarBefore(text_, p).c)) return std::nullopt;
    const std::size_t contentStart = p + delimiter.size();
    if (contentStart >= n) return std::nullopt;
    const Scalar first = scalarAt(text_, contentStart);
    if (isSpace(first.c)) return std::nullopt;
    // A closing that fits this opening fits every earlier one on its line,
    // so an opening before the place where an earlier search gave up finds none.
    if (p < failedUntil_[slot]) return std::nullopt;
    std::size_t q = contentStart + first.length;
    for (;;) {
        if (startsAt(q, delimiter) && !isSpace(scalarBefore(text_, q).c) &&
            (!flanked || q + 1 >= n || !flanks(scalarAt(text_, q + 1).c))) {
            Match match;
            match.start = p;
            match.end = q + delimiter.size();
            const std::size_t group = flanked || delimiter == "~~" ? 0 : 1;
            if (group == 1) {
                match.groupStart[0] = p;
                match.groupEnd[0] = contentStart;
            }
            match.groupStart[group] = contentStart;
            match.groupEnd[group] = q;
            return match;
        }
        if (q >= n) break;
        const Scalar s = scalarAt(text_, q);
        if (Unicode::isNewline(s.c)) break;
        q += s.length;
    }
    failedUntil_[slot] = q;
    return std::nullopt;
}

std::optional<Match> Finder::autolink(std::size_t p) {
    if (!startsAt(p, "&lt;")) return std::nullopt;
    const std::size_t s = p + 4;
    std::size_t x = 0;
    if (startsAt(s, "https:")) x = s + 6;
    else if (startsAt(s, "http:")) x = s + 5;
    else if (startsAt(s, "mailto:")) x = s + 7;
    else return std::nullopt;
    std::size_t y = x;
    while (y < text_.size()) {
        const Scalar c = scalarAt(text_, y);
        if (c.c == '&' || isSpace(c.c)) break;
        y += c.length;
    }
    if (y == x || !startsAt(y, "&gt;")) return std::nullopt;
    Match match;
    match.start = p;
    match.end = y + 4;
    match.groupStart[0] = s;
    match.groupEnd[0] = y;
    return match;
}

std::size_t Finder::closingBracketFrom(std::size_t from) {
    if (closingFrom_ == absent || from < closingFrom_ || (closing_ != absent && from > closing_)) {
        closingFrom_ = from;
        closing_ = from < text_.size() ? text_.find(']', from) : absent;
    }
    return closing_;
}

std::optional<Match> Finder::link(std::size_t p) {
    const std::size_t b = closingBracketFrom(p + 1);
    if (b == absent) {
        exhausted_ = true;  // no "]" is left for any later "[" either
        return std::nullopt;
    }
    if (b == p + 1 || !startsAt(b + 1, "(")) return std::nullopt;
    const std::optional<Tail> t = tail(b + 2);
    if (!t) return std::nullopt;
    Match match;
    match.start = p;
    match.end = t->end;
    match.groupStart = {p + 1, t->destinationStart, t->titleStart};
    match.groupEnd = {b, t->destinationEnd, t->titleEnd};
    return match;
}

// After "](": a destination of non-space characters with balanced,
// unnested parentheses, else one of any characters but ")" and spaces;
// then the optional title and ")". Only the longest run of either form can
// be followed by what comes next, so each is tried once.
std::optional<Finder::Tail> Finder::tail(std::size_t s) {
    if (tailAt_ == s) return tail_;
    tailAt_ = s;
    tail_.reset();
    const std::size_t n = text_.size();
    std::size_t x = s;
    while (x < n) {
        const char c = text_[x];
        if (c == ')') break;
        if (c == '(') {
            std::size_t y = x + 1;
            while (y < n) {
                const Scalar k = scalarAt(text_, y);
                if (k.c == '(' || k.c == ')' || isSpace(k.c)) break;
                y += k.length;
            }
            if (y < n && text_[y] == ')') {
                x = y + 1;
                continue;
            }
            break;
        }
        const Scalar k = scalarAt(text_, x);
        if (isSpace(k.c)) break;
        x += k.length;
    }
    if (x > s) tail_ = rest(x, s);
    if (!tail_) {
        std::size_t y = s;
        while (y < n) {
            const Scalar k = scalarAt(text_, y);
            if (k.c == ')' || isSpace(k.c)) break;
            y += k.length;
        }
        if (y > s) tail_ = rest(y, s);
    }
    return tail_;
}

// At the end of a destination: spaces, "&quot;", a title without "&",
// "&quot;" and ")"; or ")" straight away.
std::optional<Finder::Tail> Finder::rest(std::size_t x, std::size_t destinationStart) const {
    if (x >= text_.size()) return std::nullopt;
    const Scalar k = scalarAt(text_, x);
    if (k.c == ')') return Tail{destinationStart, x, absent, absent, x + 1};
    if (!isSpace(k.c)) return std::nullopt;
    std::size_t y = x;
    while (y < text_.size()) {
        const Scalar w = scalarAt(text_, y);
        if (!isSpace(w.c)) break;
        y += w.length;
    }
    if (!startsAt(y, "&quot;")) return std::nullopt;
    const std::size_t title = y + 6;
    const std::size_t amp = text_.find('&', title);
    if (amp == std::string_view::npos || !startsAt(amp, "&quot;") || !startsAt(amp + 6, ")")) return std::nullopt;
    return Tail{destinationStart, x, title, amp, amp + 7};
}

// "![", a label up to the first "]", "(", a run of non-space characters
// but ")", the optional title and ")": the image pattern's look-ahead.
bool Finder::imageLookahead(std::size_t p) {
    const std::size_t label = closingBracketFrom(p + 2);
    if (label == absent) {
        exhausted_ = true;
        return false;
    }
    if (!startsAt(label + 1, "(")) return false;
    const std::size_t s = label + 2;
    std::size_t y = s;
    while (y < text_.size()) {
        const Scalar k = scalarAt(text_, y);
        if (k.c == ')' || isSpace(k.c)) break;
        y += k.length;
    }
    return y > s && rest(y, s).has_value();
}

std::optional<Match> Finder::image(std::size_t p) {
    if (!startsAt(p, "![") || !imageLookahead(p)) return std::nullopt;
    const auto made = [&](std::size_t labelEnd, const Tail& t) {
        Match match;
        match.start = p;
        match.end = t.end;
        match.groupStart = {p + 2, t.destinationStart, t.titleStart};
        match.groupEnd = {labelEnd, t.destinationEnd, t.titleEnd};
        return match;
    };
    // A label whose bracket pairs (a link inside it) are skipped; brackets
    // are ASCII and never inside a multi-byte character, so bytes will do.
    const std::size_t n = text_.size();
    std::size_t x = p + 2;
    while (x < n && text_[x] != ']') {
        if (text_[x] == '[') {
            std::size_t y = x + 1;
            while (y < n && text_[y] != '[' && text_[y] != ']') ++y;
            if (y < n && text_[y] == ']') {
                x = y + 1;
                continue;
            }
            break;
        }
        ++x;
    }
    if (startsAt(x, "](")) {
        if (const std::optional<Tail> t = tail(x + 2)) return made(x, *t);
    }
    // Else the label up to its first "]".
    const std::size_t d = closingBracketFrom(p + 2);
    if (d != absent && startsAt(d, "](")) {
        if (const std::optional<Tail> t = tail(d + 2)) return made(d, *t);
    }
    return std::nullopt;
}

}  // namespace tinkerdesk::MarkdownSpanFinder
