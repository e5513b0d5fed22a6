// The HTML renderer: inline markup of one block text, the fragment of a
// whole text, and the complete page.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/MarkdownCharacters.h"
#include "TinkerdeskKit/Web/MarkdownSpanFinder.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk::MarkdownTool {

namespace {

using namespace MarkdownCharacters;

// The snippets of one inline render (escapes, code spans) stand in the
// working text as U+E000, their index and U+E001.
constexpr std::string_view tokenOpen = "\xEE\x80\x80";
constexpr std::string_view tokenClose = "\xEE\x80\x81";

// The spans' regular expressions, compiled together once per process, when
// the first text the hand-written finders do not read (malformed UTF-8) or
// the first token with other digits than ASCII ones needs them; well-formed
// text never waits for their compilation.
struct InlinePatterns {
    std::optional<Regex> image;
    std::optional<Regex> link;
    std::optional<Regex> autolink;
    std::optional<Regex> strong;
    std::optional<Regex> asteriskEmphasis;
    std::optional<Regex> underscoreEmphasis;
    std::optional<Regex> strike;
    std::optional<Regex> token;
};

std::optional<Regex> compiled(std::string_view pattern) {
    auto regex = Regex::compile(pattern);
    if (!regex) return std::nullopt;
    return std::move(*regex);
}

const InlinePatterns& inlinePatterns() {
    static const InlinePatterns patterns = [] {
        InlinePatterns p;
        // An image's label may hold bracket pairs (a link inside it) where the
        // label up to its first "]" would also have made an image; and an
        // address may hold parenthesis pairs. Either falls back to the plain
        // form when its pairs do not close.
        p.image = compiled(
            R"(!\[(?=[^\]]*\]\([^)\s]+(?:\s+&quot;[^&]*&quot;)?\))((?:[^\[\]]|\[[^\[\]]*\])*|[^\]]*)\]\()"
            R"(((?:[^()\s]|\([^()\s]*\))+|[^)\s]+)(?:\s+&quot;([^&]*)&quot;)?\))");
        p.link = compiled(R"(\[([^\]]+)\]\(((?:[^()\s]|\([^()\s]*\))+|[^)\s]+)(?:\s+&quot;([^&]*)&quot;)?\))");
        p.autolink = compiled(R"(&lt;((?:https?|mailto):[^\s&]+)&gt;)");
        p.strong = compiled(R"((\*\*|__)(?=\S)(.+?)(?<=\S)\1)");
        p.asteriskEmphasis = compiled(R"((?<![\w*])\*(?=\S)(.+?)(?<=\S)\*(?![\w*]))");
        p.underscoreEmphasis = compiled(R"((?<![\w_])_(?=\S)(.+?)(?<=\S)_(?![\w_]))");
        p.strike = compiled(R"(~~(?=\S)(.+?)(?<=\S)~~)");
        p.token = compiled("\xEE\x80\x80(\\d+)\xEE\x80\x81");
        return p;
    }();
    return patterns;
}

// Every match replaced by what build makes of it. A pattern that did not
// compile, and a run that stops early (its work budget spent), leave the
// text as it stood.
template <typename Build>
void replaceAll(std::string& text, const std::optional<Regex>& pattern, Build&& build, const RegexRunLimits& limits) {
    if (!pattern) return;
    std::string out;
    std::size_t copied = 0;
    const std::string_view subject = text;
    const RegexStatus status = pattern->forEachMatch(subject, limits, [&](const RegexMatch& match) {
        const RegexSpan& span = match.range();
        out.append(subject.substr(copied, span.byteStart - copied));
        build(out, subject, match);
        copied = span.byteEnd;
        return true;
    });
    if (status != RegexStatus::completed) return;
    out.append(subject.substr(copied));
    text = std::move(out);
}

// The same with the span finder, which reads exactly the pattern's matches
// in linear time (so it needs no work budget); valid UTF-8 only.
template <typename Build>
void replaceFound(std::string& text, MarkdownSpanFinder::Span span, Build&& build) {
    const std::string_view subject = text;
    MarkdownSpanFinder::Finder finder(span, subject);
    std::optional<MarkdownSpanFinder::Match> match = finder.next();
    if (!match) return;
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t copied = 0;
    for (; match; match = finder.next()) {
        out.append(subject.substr(copied, match->start - copied));
        build(out, subject, *match);
        copied = match->end;
    }
    out.append(subject.substr(copied));
    text = std::move(out);
}

std::string titlePart(std::string_view title) {
    if (title.empty()) return {};
    return " title=\"" + std::string(title) + "\"";
}

// A match's group wrapped in an element, appended to out.
template <typename Match>
void appendWrapped(std::string& out, std::string_view element, std::string_view subject, const Match& match,
                   std::size_t group) {
    const std::string_view content = match.text(subject, group);
    out.reserve(out.size() + content.size() + 2 * element.size() + 5);
    out += '<';
    out += element;
    out += '>';
    out += content;
    out += "</";
    out += element;
    out += '>';
}

bool isEscapable(char c) {
    return std::string_view("\\`*_{}[]()#+-.!|~<>").find(c) != std::string_view::npos;
}

// The runs of backticks of a text, for finding the run that closes a code
// span without searching the rest of the text again from every backtick.
class BacktickRuns {
public:
    explicit BacktickRuns(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (!isBacktick(text, i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && isBacktick(text, end)) ++end;
            byLength_[end - i].push_back(runs_.size());
            runs_.push_back({i, end});
            i = end;
        }
    }

    // The run holding the backtick at offset.
    std::size_t runAt(std::size_t offset) const {
        const auto found = std::upper_bound(runs_.begin(), runs_.end(), offset,
                                            [](std::size_t at, const Run& run) { return at < run.start; });
        return static_cast<std::size_t>(found - runs_.begin()) - 1;
    }
    std::size_t end(std::size_t run) const { return runs_[run].end; }
    std::size_t start(std::size_t run) const { return runs_[run].start; }

    // The first run after the given one that is exactly length long.
    std::optional<std::size_t> closing(std::size_t after, std::size_t length) const {
        const auto found = byLength_.find(length);
        if (found == byLength_.end()) return std::nullopt;
        const auto next = std::upper_bound(found->second.begin(), found->second.end(), after);
        if (next == found->second.end()) return std::nullopt;
        return *next;
    }

    static bool isBacktick(std::string_view text, std::size_t at) {
        return text[at] == '`' && endsCharacter(text, at + 1);
    }

private:
    struct Run {
        std::size_t start;
        std::size_t end;
    };
    std::vector<Run> runs_;
    std::map<std::size_t, std::vector<std::size_t>> byLength_;
};

struct DirectClosing {
    std::size_t contentStart;
    std::size_t closerStart;
    std::size_t closerEnd;
};

// The code span opened by the backticks from offset at to the end of their
// run: the next run (of backticks that each end a character) exactly as
// long, found by reading onward; nothing when there is none.
std::optional<DirectClosing> closingRunAfter(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && BacktickRuns::isBacktick(text, end)) ++end;
    const std::size_t length = end - at;
    std::size_t from = end;
    while ((from = text.find('`', from)) != std::string_view::npos) {
        if (!BacktickRuns::isBacktick(text, from)) {
            ++from;
            continue;
        }
        std::size_t runEnd = from;
        while (runEnd < text.size() && BacktickRuns::isBacktick(text, runEnd)) ++runEnd;
        if (runEnd - from == length) return DirectClosing{end, from, runEnd};
        from = runEnd;
    }
    return std::nullopt;
}

void appendToken(std::string& out, std::size_t index) {
    out += tokenOpen;
    out += std::to_string(index);
    out += tokenClose;
}

std::string_view stashEntry(std::string_view digits, const std::vector<std::string>& stash) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index >= stash.size()) return {};
    return stash[index];
}

// Every token of the text (U+E000, decimal digits, U+E001) replaced by what
// entry makes of its stash entry. The token pattern's digits are any
// Unicode decimal digits, which no stash index is written in: a token with
// other digits reads as an index out of range. Tokens with ASCII digits are
// found by hand; a text where a token might hold other digits goes through
// the pattern itself. Both lead bytes are never continuation bytes, so the
// byte search finds the characters a decoder reads, valid UTF-8 or not.
template <typename Entry>
std::string withTokensReplaced(std::string_view text, const std::vector<std::string>& stash, Entry&& entry) {
    const auto byPattern = [&]() -> std::string {
        const InlinePatterns& patterns = inlinePatterns();
        if (!patterns.token) return std::string(text);
        std::string out;
        std::size_t copied = 0;
        const RegexStatus status = patterns.token->forEachMatch(text, {}, [&](const RegexMatch& match) {
            const RegexSpan& span = match.range();
            out.append(text.substr(copied, span.byteStart - copied));
            out.append(entry(stashEntry(match.text(text, 1), stash)));
            copied = span.byteEnd;
            return true;
        });
        if (status != RegexStatus::completed) return std::string(text);
        out.append(text.substr(copied));
        return out;
    };
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t copied = 0;
    std::size_t at = 0;
    while ((at = text.find(tokenOpen, at)) != std::string_view::npos) {
        const std::size_t digits = at + tokenOpen.size();
        std::size_t end = digits;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        const std::string_view after = text.substr(end);
        if (end > digits && after.starts_with(tokenClose)) {
            out.append(text.substr(copied, at - copied));
            out.append(entry(stashEntry(text.substr(digits, end - digits), stash)));
            at = copied = end + tokenClose.size();
            continue;
        }
        if (!after.empty() && static_cast<unsigned char>(after.front()) >= 0x80 && !after.starts_with(tokenClose))
            return byPattern();
        at = digits;
    }
    out.append(text.substr(copied));
    return out;
}

// Non-zero when any of the eight bytes is c.
std::uint64_t holdsByte(std::uint64_t bytes, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t x = bytes ^ (ones * c);
    return (x - ones) & ~x & highs;
}

std::uint64_t eightBytesAt(std::string_view text, std::size_t offset) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + offset, 8);
    return bytes;
}

// Whether any of the eight bytes is "&", "<", ">" or a double quote.
bool holdsEscapedByte(std::uint64_t bytes) {
    return (holdsByte(bytes, '&') | holdsByte(bytes, '<') | holdsByte(bytes, '>') | holdsByte(bytes, '"')) != 0;
}

}  // namespace

std::string escapeHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Eight bytes at a time while none of them needs escaping.
        while (i + 8 <= text.size() && !holdsEscapedByte(eightBytesAt(text, i))) i += 8;
        if (i >= text.size()) break;
        std::string_view replacement;
        switch (text[i]) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': replacement = "&quot;"; break;
            default: continue;
        }
        out.append(text.substr(copied, i - copied));
        out.append(replacement);
        copied = i + 1;
    }
    out.append(text.substr(copied));
    return out;
}

namespace {

// safeURL's answer for an ASCII address: its first letters, lower-cased,
// with tabs and line breaks left out and the spaces and controls before
// them skipped. Every ASCII character the Unicode trim would take is a
// control or a space, and each refused scheme ends in a letter or ":", so
// what follows them does not matter.
bool refusedASCIIScheme(std::string_view address) {
    char head[11];
    std::size_t length = 0;
    for (const char c : address) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (length == 0 && static_cast<unsigned char>(c) <= 0x20) continue;
        head[length++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (length == sizeof head) break;
    }
    const std::string_view scheme(head, length);
    return scheme.starts_with("javascript:") || scheme.starts_with("vbscript:") || scheme.starts_with("data:text");
}

}  // namespace

std::string safeURL(std::string_view address) {
    if (Unicode::isASCII(address)) return refusedASCIIScheme(address) ? "#" : std::string(address);
    // Browsers drop leading and trailing C0 controls and spaces from an
    // address and ignore tabs and line breaks anywhere in it, so the scheme
    // is read the way they will read it.
    std::string probe;
    probe.reserve(address.size());
    for (const char c : Unicode::lowercased(address))
        if (c != '\t' && c != '\n' && c != '\r') probe.push_back(c);
    std::string_view scheme = probe;
    for (;;) {
        const std::string_view before = scheme;
        while (!scheme.empty() && static_cast<unsigned char>(scheme.front()) <= 0x20) scheme.remove_prefix(1);
        while (!scheme.empty() && static_cast<unsigned char>(scheme.back()) <= 0x20) scheme.remove_suffix(1);
        scheme = Unicode::trimmed(scheme);
        if (scheme == before) break;
    }
    if (scheme.starts_with("javascript:") || scheme.starts_with("vbscript:") || scheme.starts_with("data:text"))
        return "#";
    return std::string(address);
}

namespace {

// The text of rendered inline HTML without its tags; an image reads as its alt.
std::string plainText(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t open = html.find('<', i);
        out.append(html.substr(i, open - i));
        if (open == std::string_view::npos) break;
        const std::size_t close = html.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view tag = html.substr(open, close + 1 - open);
        if (tag.starts_with("<img ")) {
            if (const std::size_t alt = tag.find(" alt=\""); alt != std::string_view::npos) {
                const std::size_t start = alt + 6;
                out.append(tag.substr(start, tag.find('"', start) - start));
            }
        }
        i = close + 1;
    }
    return out;
}

// The stash's tokens in an attribute value, each replaced by the plain text
// of its entry: an attribute holds no elements.
std::string withPlainTokens(std::string_view text, const std::vector<std::string>& stash) {
    if (stash.empty() || text.find(tokenOpen) == std::string_view::npos) return std::string(text);
    return withTokensReplaced(text, stash, [](std::string_view entry) { return plainText(entry); });
}

bool isVoidTag(std::string_view name) { return name == "img" || name == "br"; }

// The tags of inline HTML, in order: every "<" after the escape step is one
// a step wrote, and no attribute value holds a ">".
struct TagPiece {
    std::size_t start;
    std::size_t end;
    std::string_view name;
    bool closing;
};

// The first tag at or after offset i, if any.
std::optional<TagPiece> tagFrom(std::string_view html, std::size_t i) {
    i = html.find('<', i);
    if (i == std::string_view::npos) return std::nullopt;
    const std::size_t close = html.find('>', i);
    if (close == std::string_view::npos) return std::nullopt;
    const bool closing = html[i + 1] == '/';
    const std::size_t nameStart = i + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (html[nameEnd] != ' ' && html[nameEnd] != '>') ++nameEnd;
    return TagPiece{i, close + 1, html.substr(nameStart, nameEnd - nameStart), closing};
}

std::vector<TagPiece> tagPieces(std::string_view html) {
    std::vector<TagPiece> tags;
    for (std::optional<TagPiece> tag = tagFrom(html, 0); tag; tag = tagFrom(html, tag->end)) tags.push_back(*tag);
    return tags;
}

// Whether every element closes in the reverse order it opened, read without
// building the list of tags: the spans of most texts do.
bool isNestedInOrder(std::string_view html) {
    std::array<std::string_view, 16> stack;
    std::size_t depth = 0;
    for (std::optional<TagPiece> tag = tagFrom(html, 0); tag; tag = tagFrom(html, tag->end)) {
        if (isVoidTag(tag->name)) continue;
        if (!tag->closing) {
            if (depth == stack.size()) return false;  // the full reading decides
            stack[depth++] = tag->name;
        } else if (depth > 0 && stack[depth - 1] == tag->name) {
            --depth;
        } else {
            return false;
        }
    }
    return depth == 0;
}

// Emphasis written by one step may close inside a span a later step opened
// ("<strong><em>foo</strong></em>"). Such a span is closed with the one it
// sits in and opened again before the next text, as a browser reads it, so
// that every element closes in the reverse order it opened. Well-nested HTML
// is returned as it is.
std::string nestedInOrder(std::string html) {
    if (isNestedInOrder(html)) return html;
    const std::vector<TagPiece> tags = tagPieces(html);
    std::vector<std::string_view> stack;
    bool nested = true;
    for (const TagPiece& tag : tags) {
        if (isVoidTag(tag.name)) continue;
        if (!tag.closing) stack.push_back(tag.name);
        else if (!stack.empty() && stack.back() == tag.name) stack.pop_back();
        else {
            nested = false;
            break;
        }
    }
    if (nested && stack.empty()) return html;

    const std::string_view text = html;
    struct Open {
        std::string_view name;
        std::string_view tag;
    };
    std::vector<Open> open;
    std::vector<Open> reopen;  // closed with an outer span, to open again before more content
    std::string out;
    out.reserve(html.size() + 64);
    const auto content = [&](std::string_view piece) {
        if (piece.empty()) return;
        for (const Open& again : reopen) {
            out += again.tag;
            open.push_back(again);
        }
        reopen.clear();
        out += piece;
    };
    std::size_t copied = 0;
    for (const TagPiece& tag : tags) {
        content(text.substr(copied, tag.start - copied));
        copied = tag.end;
        const std::string_view piece = text.substr(tag.start, tag.end - tag.start);
        if (isVoidTag(tag.name)) {
            content(piece);
        } else if (!tag.closing) {
            content(piece);
            open.push_back({tag.name, piece});
        } else {
            const auto found = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == tag.name; });
            if (found != open.rend()) {
                const std::size_t at = static_cast<std::size_t>(open.rend() - found) - 1;
                for (std::size_t k = open.size(); k-- > at + 1;) out += "</" + std::string(open[k].name) + ">";
                out += piece;
                std::vector<Open> inner(open.begin() + static_cast<std::ptrdiff_t>(at) + 1, open.end());
                inner.insert(inner.end(), reopen.begin(), reopen.end());
                reopen = std::move(inner);
                open.resize(at);
            } else {
                const auto pending = std::find_if(reopen.begin(), reopen.end(), [&](const Open& o) { return o.name == tag.name; });
                if (pending != reopen.end()) reopen.erase(pending);
            }
        }
    }
    content(text.substr(copied));
    for (std::size_t k = open.size(); k-- > 0;) out += "</" + std::string(open[k].name) + ">";
    return out;
}

// The link, image, emphasis and strike-through replacements of one block
// text. Each reads the text the ones before it wrote, so a tag with
// attributes is held back once written and stands in the text as a marker:
// "< ", its index, then the tag's "]", "&" and line feed when it has them,
// and ">". Delimiters and brackets inside an address, a title or an alt are
// then never read as Markdown, while the marker meets the later patterns'
// character classes and look-arounds as the tag would.
class InlineSpans {
public:
    InlineSpans(const std::vector<std::string>& stash, const RegexRunLimits& limits) : stash_(stash), limits_(limits) {}

    std::string render(std::string text) {
        // Each guard reads the text as the steps before it left it.
        // Malformed UTF-8 (which the finders do not read) goes through the
        // patterns themselves, under their work budget. A finder looks for
        // its opening character first, so it needs no guard of its own.
        const bool valid = Unicode::isValidUTF8(text);
        const auto has = [&](std::string_view guard) { return valid || text.find(guard) != std::string::npos; };
        // The patterns are compiled when the first malformed text needs them.
        const auto run = [&](MarkdownSpanFinder::Span span, std::optional<Regex> InlinePatterns::*pattern,
                             auto&& build) {
            if (valid) replaceFound(text, span, build);
            else replaceAll(text, inlinePatterns().*pattern, build, limits_);
        };
        using MarkdownSpanFinder::Span;
        using Out = std::string;
        const auto strong = [](Out& out, std::string_view s, const auto& m) { appendWrapped(out, "strong", s, m, 2); };
        const auto emphasis = [](Out& out, std::string_view s, const auto& m) { appendWrapped(out, "em", s, m, 1); };
        const auto strike = [](Out& out, std::string_view s, const auto& m) { appendWrapped(out, "del", s, m, 1); };
        const auto image = [this](Out& out, std::string_view s, const auto& m) { out += this->image(s, m); };
        const auto link = [this](Out& out, std::string_view s, const auto& m) { this->link(out, s, m); };
        const auto autolink = [this](Out& out, std::string_view s, const auto& m) { out += this->autolink(s, m); };
        if (has("![") && has("](")) run(Span::image, &InlinePatterns::image, image);
        if (has("](")) run(Span::link, &InlinePatterns::link, link);
        if (has("&lt;")) run(Span::autolink, &InlinePatterns::autolink, autolink);
        if (has("**") || has("__")) run(Span::strong, &InlinePatterns::strong, strong);
        if (has("*")) run(Span::asteriskEmphasis, &InlinePatterns::asteriskEmphasis, emphasis);
        if (has("_")) run(Span::underscoreEmphasis, &InlinePatterns::underscoreEmphasis, emphasis);
        if (has("~~")) run(Span::strike, &InlinePatterns::strike, strike);
        if (!held_.empty()) text = restored(text, false);
        if (text.find("</") == std::string::npos) return text;
        return nestedInOrder(std::move(text));
    }

private:
    struct Held {
        std::string html;
        std::string source;  // the Markdown it was written from
    };

    std::string hold(std::string html, std::string_view source) {
        std::string marker = "< " + std::to_string(held_.size());
        for (const char c : {']', '&', '\n'})
            if (html.find(c) != std::string::npos) marker.push_back(c);
        marker.push_back('>');
        held_.push_back({std::move(html), std::string(source)});
        return marker;
    }

    // The text with its markers replaced by their tags, or by their sources
    // for a text that becomes an attribute value.
    std::string restored(std::string_view text, bool asSource) const {
        std::string out;
        out.reserve(text.size() + 64);
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t at = text.find("< ", i);
            if (at == std::string_view::npos) break;
            std::size_t end = at + 2;
            std::size_t index = 0;
            const auto [digitsEnd, error] = std::from_chars(text.data() + end, text.data() + text.size(), index);
            end = static_cast<std::size_t>(digitsEnd - text.data());
            while (end < text.size() && (text[end] == ']' || text[end] == '&' || text[end] == '\n')) ++end;
            if (error != std::errc() || end >= text.size() || text[end] != '>' || index >= held_.size()) {
                out.append(text.substr(i, at + 2 - i));
                i = at + 2;
                continue;
            }
            out.append(text.substr(i, at - i));
            out += asSource ? held_[index].source : held_[index].html;
            i = end + 1;
        }
        out.append(text.substr(i));
        return out;
    }

    std::string attributeValue(std::string_view text) const {
        return withPlainTokens(held_.empty() ? std::string(text) : restored(text, true), stash_);
    }

    template <typename Match>
    std::string image(std::string_view subject, const Match& match) {
        // The alt is the label's text, whatever markup the label holds.
        std::string alt = withPlainTokens(plainText(InlineSpans(stash_, limits_).render(std::string(match.text(subject, 1)))), stash_);
        return hold("<img src=\"" + safeURL(attributeValue(match.text(subject, 2))) + "\" alt=\"" + alt + "\"" +
                        titlePart(attributeValue(match.text(subject, 3))) + ">",
                    match.text(subject));
    }

    template <typename Match>
    void link(std::string& out, std::string_view subject, const Match& match) {
        std::string open = "<a href=\"";
        open += safeURL(attributeValue(match.text(subject, 2)));
        open += '"';
        open += titlePart(attributeValue(match.text(subject, 3)));
        open += '>';
        out += hold(std::move(open), match.text(subject));
        out += match.text(subject, 1);
        out += "</a>";
    }

    template <typename Match>
    std::string autolink(std::string_view subject, const Match& match) {
        const std::string_view address = match.text(subject, 1);
        return hold("<a href=\"" + attributeValue(address) + "\">" + std::string(address) + "</a>", match.text(subject));
    }

    const std::vector<std::string>& stash_;
    const RegexRunLimits& limits_;
    std::vector<Held> held_;
};

// Whether no step of the inline renderer changes anything in the text: no
// escape or code span, nothing to escape, no character any span or line
// break needs.
bool rendersAsItself(std::string_view text) {
    static constexpr auto special = [] {
        std::array<bool, 256> table{};
        for (const unsigned char c : std::string_view("\\`&<>\"*_~[\n")) table[c] = true;
        return table;
    }();
    return std::none_of(text.begin(), text.end(), [](char c) { return special[static_cast<unsigned char>(c)]; });
}

std::string renderInline(std::string_view text, const RegexRunLimits& limits, bool runPatterns) {
    if (rendersAsItself(text)) return std::string(text);
    std::vector<std::string> stash;
    std::string working;
    working.reserve(text.size());
    std::optional<BacktickRuns> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        // Only a backslash or a backtick starts anything here.
        std::size_t plain = i;
        while (plain + 8 <= text.size()) {
            const std::uint64_t bytes = eightBytesAt(text, plain);
            if ((holdsByte(bytes, '\\') | holdsByte(bytes, '`')) != 0) break;
            plain += 8;
        }
        while (plain < text.size() && text[plain] != '\\' && text[plain] != '`') ++plain;
        working.append(text.substr(i, plain - i));
        i = plain;
        if (i >= text.size()) break;
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && isEscapable(text[i + 1]) && endsCharacter(text, i + 2)) {
            appendToken(working, stash.size());
            stash.push_back(escapeHTML(text.substr(i + 1, 1)));
            i += 2;
            continue;
        }
        if (c == '`' && BacktickRuns::isBacktick(text, i)) {
            const auto codeSpan = [&](std::size_t contentStart, std::size_t contentEnd, std::size_t next) {
                appendToken(working, stash.size());
                stash.push_back("<code>" + escapeHTML(trimmed(text.substr(contentStart, contentEnd - contentStart))) +
                                "</code>");
                i = next;
            };
            if (!runs) {
                // Until a search for a closing run fails, each search reads
                // onward from the opening only as far as its closing run and
                // the scan resumes after it; after a failure, the runs are
                // listed once so that no later search reads the rest again.
                const std::optional<DirectClosing> found = closingRunAfter(text, i);
                if (found) {
                    codeSpan(found->contentStart, found->closerStart, found->closerEnd);
                    continue;
                }
                runs.emplace(text);
            }
            const std::size_t run = runs->runAt(i);
            const std::size_t length = runs->end(run) - i;
            if (const std::optional<std::size_t> closing = runs->closing(run, length)) {
                codeSpan(runs->end(run), runs->start(*closing), runs->end(*closing));
                continue;
            }
        }
        working.push_back(c);
        ++i;
    }

    std::string out = escapeHTML(working);
    // No text has more UTF-16 code units than UTF-8 bytes.
    if (runPatterns && (out.size() <= inlinePatternLimit || Unicode::utf16Length(out) <= inlinePatternLimit)) out = InlineSpans(stash, limits).render(std::move(out));

    // A line feed inside a tag (a title or an alt over two lines) stays as it is.
    if (out.find('\n') != std::string::npos) {
        std::string broken;
        broken.reserve(out.size() + 64);
        bool inTag = false;
        std::size_t copied = 0;
        for (std::size_t k = 0; k < out.size(); ++k) {
            const char ch = out[k];
            if (ch == '<') inTag = true;
            else if (ch == '>') inTag = false;
            else if (ch == '\n' && !inTag) {
                broken.append(out, copied, k - copied);
                broken += "<br>\n";
                copied = k + 1;
            }
        }
        broken.append(out, copied);
        out = std::move(broken);
    }

    if (!stash.empty() && out.find(tokenOpen) != std::string::npos)
        out = withTokensReplaced(out, stash, [](std::string_view entry) { return entry; });
    return out;
}

}  // namespace

std::string inlineHTML(std::string_view text) {
    return renderInline(text, RegexRunLimits::withWorkBudget(inlineWorkBudget), true);
}

namespace {

struct OpenList {
    int depth;
    bool ordered;
};

std::string indentFor(int depth) { return std::string(2 * static_cast<std::size_t>(std::clamp(depth, 0, 64)), ' '); }

std::string_view closingTags(bool ordered) { return ordered ? "</li></ol>" : "</li></ul>"; }

// The CPU time of the calling thread, which a limit can rely on whatever
// else the machine is doing.
std::chrono::nanoseconds threadCPUTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Each block's patterns have their own work budget, and the rendering of
// the whole document a limit on its CPU time.
class Renderer {
public:

    std::string run(std::string_view markdown) {
        out_.reserve(markdown.size() + markdown.size() / 2);
        for (const MarkdownBlock& block : blocks(markdown)) render(block);
        closeLists(-1);
        closeQuotes();
        return std::move(out_);
    }

private:
    void render(const MarkdownBlock& block) {
        const auto* item = block.as<MarkdownBlock::ListItem>();
        if (!item) closeLists(-1);
        if (const auto* quote = block.as<MarkdownBlock::Quote>()) {
            while (quoteLevel_ < quote->depth) {
                line() += "<blockquote>";
                ++quoteLevel_;
            }
            while (quoteLevel_ > quote->depth) {
                line() += "</blockquote>";
                --quoteLevel_;
            }
            paragraph(quote->text);
            return;
        }
        closeQuotes();
        std::visit([this](const auto& b) { renderBlock(b); }, block.value);
    }

    void renderBlock(const MarkdownBlock::Heading& b) {
        const std::string level = std::to_string(b.level);
        line() += "<h";
        out_ += level;
        out_ += '>';
        appendInline(b.text);
        out_ += "</h";
        out_ += level;
        out_ += '>';
    }
    void renderBlock(const MarkdownBlock::Paragraph& b) { paragraph(b.text); }
    void renderBlock(const MarkdownBlock::Code& b) {
        line() += "<pre><code";
        if (!b.language.empty()) out_ += " class=\"language-" + escapeHTML(b.language) + "\"";
        out_ += '>';
        out_ += escapeHTML(b.text);
        out_ += "</code></pre>";
    }
    void renderBlock(const MarkdownBlock::Quote&) {}
    void renderBlock(const MarkdownBlock::HTML& b) { line() += b.text; }
    void renderBlock(const MarkdownBlock::Rule&) { line() += "<hr>"; }

    void renderBlock(const MarkdownBlock::ListItem& b) {
        const int top = lists_.empty() ? -1 : lists_.back().depth;
        const int depth = std::min(top + 1, b.depth);
        closeLists(depth);
        const std::string indent = indentFor(depth);
        bool open = true;
        if (!lists_.empty() && lists_.back().depth == depth) {
            if (lists_.back().ordered == b.ordered) {
                line() += indent;
                out_ += "</li>";
                open = false;
            } else {
                line() += indent;
                out_ += closingTags(lists_.back().ordered);
                lists_.pop_back();
            }
        }
        if (open) {
            line() += indent;
            if (!b.ordered) out_ += "<ul>";
            else if (b.number == 1) out_ += "<ol>";
            else out_ += "<ol start=\"" + std::to_string(b.number) + "\">";
            lists_.push_back({depth, b.ordered});
        }
        line() += indent;
        out_ += "<li>";
        if (b.task) out_ += *b.task ? "<input type=\"checkbox\" disabled checked> " : "<input type=\"checkbox\" disabled> ";
        appendInline(b.text);
    }

    void renderBlock(const MarkdownBlock::Table& b) {
        const auto style = [&b](std::size_t i) -> std::string {
            if (i >= b.alignments.size() || b.alignments[i] == TableAlignment::none) return {};
            return " style=\"text-align: " + std::string(rawValue(b.alignments[i])) + "\"";
        };
        line() += "<table>";
        line() += "<thead><tr>";
        for (std::size_t j = 0; j < b.headers.size(); ++j) {
            out_ += "<th";
            out_ += style(j);
            out_ += '>';
            appendInline(b.headers[j]);
            out_ += "</th>";
        }
        out_ += "</tr></thead>";
        line() += "<tbody>";
        for (const std::vector<std::string>& row : b.rows) {
            line() += "<tr>";
            for (std::size_t k = 0; k < b.headers.size(); ++k) {
                out_ += "<td";
                out_ += style(k);
                out_ += '>';
                if (k < row.size()) appendInline(row[k]);
                out_ += "</td>";
            }
            out_ += "</tr>";
        }
        line() += "</tbody></table>";
    }

    void closeLists(int depth) {
        while (!lists_.empty() && lists_.back().depth > depth) {
            line() += indentFor(lists_.back().depth);
            out_ += closingTags(lists_.back().ordered);
            lists_.pop_back();
        }
    }

    void closeQuotes() {
        for (; quoteLevel_ > 0; --quoteLevel_) line() += "</blockquote>";
    }

    // The output, after the line break that starts a new output line.
    std::string& line() {
        if (lines_++ > 0) out_.push_back('\n');
        return out_;
    }

    void paragraph(std::string_view text) {
        line() += "<p>";
        appendInline(text);
        out_ += "</p>";
    }

    // The clock is read after every 32nd text and whenever the texts since
    // the last reading reach 16 KB (reading it costs a system call); a text
    // costs time in proportion to its length, under its work budget.
    void appendInline(std::string_view text) {
        out_ += renderInline(text, limits_, !overLimit_);
        if (overLimit_) return;
        unclocked_ += text.size();
        if (++rendered_ % 32 == 0 || unclocked_ >= 16 * 1024) {
            overLimit_ = threadCPUTime() - start_ > renderPatternTimeLimit;
            unclocked_ = 0;
        }
    }

    const RegexRunLimits limits_ = RegexRunLimits::withWorkBudget(inlineWorkBudget);
    const std::chrono::nanoseconds start_ = threadCPUTime();
    std::size_t rendered_ = 0;
    std::size_t unclocked_ = 0;  // bytes of text rendered since the clock was read
    bool overLimit_ = false;
    std::string out_;
    std::size_t lines_ = 0;
    std::vector<OpenList> lists_;
    int quoteLevel_ = 0;
};

}  // namespace

std::string html(std::string_view markdown) { return Renderer().run(markdown); }

std::string document(std::string_view markdown, std::string_view title) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    page += escapeHTML(title);
    page +=
        "</title>\n<style>\n"
        "body { font: 16px/1.55 -apple-system, BlinkMacSystemFont, sans-serif; max-width: 760px; margin: 2rem auto; "
        "padding: 0 1rem; color: #1d1d1f; }\n"
        "pre, code { font-family: ui-monospace, SFMono-Regular, Menlo, monospace; }\n"
        "pre { background: #f5f5f7; padding: 12px; border-radius: 6px; overflow: auto; }\n"
        "code { background: #f5f5f7; padding: 0 3px; border-radius: 3px; }\n"
        "blockquote { border-left: 3px solid #5636E6; margin: 0; padding-left: 1rem; color: #555; }\n"
        "table { border-collapse: collapse; } th, td { border: 1px solid #ddd; padding: 4px 8px; }\n"
        "</style>\n</head>\n<body>\n";
    page += html(markdown);
    page += "\n</body>\n</html>";
    return page;
}

}  // namespace tinkerdesk::MarkdownTool
