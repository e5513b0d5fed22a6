/*
 * Turns one block's inline Markdown into styled runs in two stages. The Parser constructor scans
 * the text up front, marking escapes and code spans first, since the bracket and marker passes
 * that follow skip every byte already marked. A recursive walk then looks up matches in those
 * tables instead of searching ahead, passes a Style down into each span and appends the visible
 * text to one shared list of runs. Link addresses go through openableLink on the way, and a
 * refused one leaves its text unlinked.
 */
#include "TinkerdeskKit/Web/MarkdownInline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk::MarkdownInline {

namespace {

// The ASCII punctuation ranges, which decide what a backslash can escape. A backslash before
// anything else stays visible: "C:\dir" keeps its own because "d" is a letter.
bool isPunctuation(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}
// Only ASCII whitespace counts. A no-break space in UTF-8 is two bytes above 0x7f, so to the
// marker rules it is text.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Bytes of multi-byte characters count as word characters, so an underscore
// between letters of any script stays a letter.
bool isWordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// What the first passes found at each byte.
enum Kind : std::uint8_t {
    plain,
    escapedCharacter,  // taken literally, whatever it is
    escapingBackslash,  // dropped
    inCode,  // part of a code span, its markers included
};

// The style in force at one level of the walk. Each span copies it and changes the copy, so the
// outer style is back as soon as the inner parse returns. inLink can be true while link is null:
// the text belongs to a link whose address was refused, and links inside it are still not
// recognised.
struct Style {
    bool strong = false;
    bool emphasis = false;
    bool strikethrough = false;
    bool inLink = false;
    const std::string* link = nullptr;
};

// Stored in code_ under the position of the opening run; closer is where the closing run starts,
// so the span ends at closer + markerLength.
struct CodeSpan {
    std::size_t markerLength;
    std::size_t closer;
};

// Positions are offsets into the whole text, and destination is a view into it, still unchecked.
struct Link {
    std::size_t textEnd;  // the "]"
    std::size_t end;      // the ")"
    std::string_view destination;
};

// Holds a view of the text, which must outlive the parser. The runs it returns own their strings.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text), kinds_(text.size(), plain) {
        // This pass must come first: the other two read kinds_ to leave out escaped characters and
        // code.
        findEscapesAndCode();
        findPairs();
        findClosers();
    }

    std::vector<MarkdownRun> run() {
        parse(0, s_.size(), Style{}, 0);
        // Moves the result out, so a parser is good for one call.
        return std::move(runs_);
    }

private:
    void findEscapesAndCode() {
        // Every maximal run of backticks, by length: a code span closes at
        // the next run of exactly its opener's length.
        std::map<std::size_t, std::vector<std::size_t>> ticks;
        for (std::size_t i = 0; i < s_.size();) {
            if (s_[i] != '`') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < s_.size() && s_[j] == '`') ++j;
            ticks[j - i].push_back(i);
            i = j;
        }
        for (std::size_t i = 0; i < s_.size();) {
            const char c = s_[i];
            // The escaped character is marked along with its backslash and both are stepped over,
            // so in "\\*" the second backslash cannot go on to escape the star.
            if (c == '\\' && i + 1 < s_.size() && isPunctuation(s_[i + 1])) {
                kinds_[i] = escapingBackslash;
                kinds_[i + 1] = escapedCharacter;
                i += 2;
                continue;
            }
            if (c != '`') {
                ++i;
                continue;
            }
            std::size_t length = 0;
            while (i + length < s_.size() && s_[i + length] == '`') ++length;
            const auto found = ticks.find(length);
            if (found != ticks.end()) {
                const auto& starts = found->second;
                // The starts were collected in ascending order, so a binary search finds the
                // nearest closer. Many unmatched openers therefore don't each rescan the rest of
                // the text.
                const auto next = std::lower_bound(starts.begin(), starts.end(), i + length);
                if (next != starts.end()) {
                    const std::size_t closer = *next;
                    std::fill(kinds_.begin() + static_cast<std::ptrdiff_t>(i),
                              kinds_.begin() + static_cast<std::ptrdiff_t>(closer + length), inCode);
                    code_.emplace(i, CodeSpan{length, closer});
                    // Jumping past the closer means backslashes inside code are never read as
                    // escapes: "`a\`" is a complete span whose content is "a\".
                    i = closer + length;
                    continue;
                }
            }
            // No closer: the backticks are text.
            for (std::size_t k = 0; k < length; ++k) kinds_[i + k] = escapedCharacter;
            i += length;
        }
    }

    // Pairs each closing bracket with the nearest open one, using a stack for each bracket type.
    // In "[a [b](c)" the "]" at 5 pairs with the "[" at 3; the one at 0 gets no entry, so linkAt
    // turns it down and it stays literal.
    void findPairs() {
        std::vector<std::size_t> brackets;
        std::vector<std::size_t> parens;
        for (std::size_t i = 0; i < s_.size(); ++i) {
            if (kinds_[i] != plain) continue;
            switch (s_[i]) {
                case '[': brackets.push_back(i); break;
                case ']':
                    if (!brackets.empty()) {
                        bracketClose_.emplace(brackets.back(), i);
                        brackets.pop_back();
                    }
                    break;
                case '(': parens.push_back(i); break;
                case ')':
                    if (!parens.empty()) {
                        parenClose_.emplace(parens.back(), i);
                        parens.pop_back();
                    }
                    break;
                default: break;
            }
        }
    }

    // Everything but "*" and "_" maps to 2, so callers must first check that the character is a
    // marker.
    static int markerIndex(char c) { return c == '*' ? 0 : c == '_' ? 1 : 2; }

    void findClosers() {
        for (std::size_t i = 0; i < s_.size();) {
            const char c = s_[i];
            if (kinds_[i] != plain || (c != '*' && c != '_' && c != '~')) {
                ++i;
                continue;
            }
            const std::size_t length = markerRun(i, s_.size());
            const bool afterText = i > 0 && !isSpace(s_[i - 1]);
            const bool wordFollows = i + length < s_.size() && isWordCharacter(s_[i + length]);
            // Runs over three are left out, which also keeps the index within the four slots. An
            // underscore with a word character after it cannot close, so the one in "snake_case"
            // is no marker. Positions are added in ascending order, as the binary search in parse
            // needs.
            if (length <= 3 && afterText && !(c == '_' && wordFollows))
                closers_[markerIndex(c)][length].push_back(i);
            i += length;
        }
    }

    // An escaped character ends the run, as does the end of the range: "**\*" starts with a run of
    // two.
    std::size_t markerRun(std::size_t i, std::size_t end) const {
        std::size_t j = i;
        while (j < end && s_[j] == s_[i] && kinds_[j] == plain) ++j;
        return j - i;
    }

    // Finds a link whose "[" is at open and which lies wholly before end. A link that crosses the
    // end of the enclosing span is refused: in "*a [b*](c)" the emphasis closes at 5, so the
    // bracket inside it stays literal.
    std::optional<Link> linkAt(std::size_t open, std::size_t end) const {
        const auto bracket = bracketClose_.find(open);
        if (bracket == bracketClose_.end()) return std::nullopt;
        const std::size_t textEnd = bracket->second;
        if (textEnd + 1 >= end || s_[textEnd + 1] != '(' || kinds_[textEnd + 1] != plain) return std::nullopt;
        const auto paren = parenClose_.find(textEnd + 1);
        if (paren == parenClose_.end() || paren->second >= end) return std::nullopt;
        // The parentheses were paired by nesting, so a destination such as "a_(b)" keeps its own
        // pair.
        std::string_view inside = s_.substr(textEnd + 2, paren->second - textEnd - 2);
        while (!inside.empty() && isSpace(inside.front())) inside.remove_prefix(1);
        std::string_view destination;
        if (!inside.empty() && inside.front() == '<') {
            const std::size_t close = inside.find('>');
            if (close == std::string_view::npos) return std::nullopt;
            destination = inside.substr(1, close - 1);
        } else {
            std::size_t k = 0;
            while (k < inside.size() && !isSpace(inside[k])) ++k;
            // Whatever follows the first space, such as a title, is dropped. An empty destination
            // still makes a link, but openableLink refuses it, so only the text shows.
            destination = inside.substr(0, k);
        }
        return Link{textEnd, paren->second, destination};
    }

    void emit(std::string_view text, const Style& style, bool code = false) {
        if (text.empty()) return;
        if (!runs_.empty()) {
            MarkdownRun& last = runs_.back();
            // Comparing the pointers as well as the addresses keeps two neighbouring links to the
            // same address as separate runs, since keepLink stores a new string for each. Text of
            // a refused link has a null pointer and merges with its surroundings: "a [b](x) c"
            // becomes the single run "a b c".
            const bool sameLink = (!last.link && !style.link) || (last.link && style.link && last.link == *style.link &&
                                                                  lastLink_ == style.link);
            if (last.strong == style.strong && last.emphasis == style.emphasis &&
                last.strikethrough == style.strikethrough && last.code == code && sameLink) {
                last.text.append(text);
                return;
            }
        }
        MarkdownRun run;
        run.text = std::string(text);
        run.strong = style.strong;
        run.emphasis = style.emphasis;
        run.strikethrough = style.strikethrough;
        run.code = code;
        if (style.link) run.link = *style.link;
        lastLink_ = style.link;
        runs_.push_back(std::move(run));
    }

    // Returns null when the address may not be opened. The pointers stay valid while more links
    // are added because a deque does not move its elements on push_back; a vector could.
    const std::string* keepLink(std::string_view destination) {
        std::optional<std::string> openable = openableLink(destination);
        if (!openable) return nullptr;
        links_.push_back(std::move(*openable));
        return &links_.back();
    }

    // Walks [begin, end) and emits its runs. Bytes from literalStart up to i are literal text not
    // yet emitted, so each recognised span must flush before it and set literalStart after it.
    // Anything unrecognised just advances i and comes out with the next flush.
    void parse(std::size_t begin, std::size_t end, const Style& style, int depth) {
        std::size_t literalStart = begin;
        auto flush = [&](std::size_t upTo) {
            if (upTo > literalStart) emit(s_.substr(literalStart, upTo - literalStart), style);
        };
        std::size_t i = begin;
        while (i < end) {
            const Kind kind = static_cast<Kind>(kinds_[i]);
            if (kind == escapingBackslash) {
                flush(i);
                // The literal restarts at the escaped character, which drops the backslash alone.
                literalStart = ++i;
                continue;
            }
            if (kind == escapedCharacter) {
                ++i;
                continue;
            }
            if (kind == inCode) {
                const auto span = code_.find(i);
                if (span == code_.end() || span->second.closer + span->second.markerLength > end) {
                    ++i;
                    continue;
                }
                flush(i);
                const std::size_t length = span->second.markerLength;
                std::string_view content = s_.substr(i + length, span->second.closer - i - length);
                const bool allSpaces = content.find_first_not_of(' ') == std::string_view::npos;
                // One space is taken off each end, so a span can hold backticks at its edges: "``
                // `a` ``" gives "`a`". Content made only of spaces is kept whole.
                if (content.size() >= 2 && content.front() == ' ' && content.back() == ' ' && !allSpaces)
                    content = content.substr(1, content.size() - 2);
                emit(content, style, true);
                i = span->second.closer + length;
                literalStart = i;
                continue;
            }
            const char c = s_[i];
            if (c == '!' && i + 1 < end && s_[i + 1] == '[' && kinds_[i + 1] == plain) {
                // An image stays its source text: nothing is loaded.
                if (const auto link = linkAt(i + 1, end)) {
                    // No flush here: the whole image stays in the pending literal, backslashes and
                    // markers included.
                    i = link->end + 1;
                    continue;
                }
                ++i;
                continue;
            }
            if (c == '[' && !style.inLink) {
                if (const auto link = linkAt(i, end)) {
                    flush(i);
                    Style inner = style;
                    // Stops links from nesting, so links add at most one level of recursion to
                    // what maximumNesting allows for emphasis.
                    inner.inLink = true;
                    inner.link = keepLink(link->destination);
                    parse(i + 1, link->textEnd, inner, depth + 1);
                    i = link->end + 1;
                    literalStart = i;
                    continue;
                }
                ++i;
                continue;
            }
            if (c == '<' && !style.inLink) {
                std::size_t j = i + 1;
                // The limit bounds the work for each "<", so a text full of them does not scan to
                // its end every time.
                const std::size_t limit = std::min(end, i + 1 + maximumAutolink);
                while (j < limit && s_[j] != '>' && s_[j] != '<' && !isSpace(s_[j])) ++j;
                const std::string_view address = s_.substr(i + 1, j - i - 1);
                if (j < limit && s_[j] == '>' &&
                    (ASCII::startsWithIgnoringCase(address, "http://") || ASCII::startsWithIgnoringCase(address, "https://") ||
                     ASCII::startsWithIgnoringCase(address, "mailto:"))) {
                    flush(i);
                    Style inner = style;
                    inner.link = keepLink(address);
                    // The address is shown even when keepLink refuses it, but then without a link.
                    emit(address, inner);
                    i = j + 1;
                    literalStart = i;
                    continue;
                }
                ++i;
                continue;
            }
            if (c == '*' || c == '_' || c == '~') {
                const std::size_t length = markerRun(i, end);
                const bool textFollows = i + length < end && !isSpace(s_[i + length]);
                const bool wordBefore = i > 0 && isWordCharacter(s_[i - 1]);
                // Strikethrough needs exactly two tildes. The bound of three for the others also
                // keeps the index into closers_ in range.
                const bool fits = c == '~' ? length == 2 : length <= 3;
                if (fits && textFollows && !(c == '_' && wordBefore) && depth < maximumNesting) {
                    const auto& candidates = closers_[markerIndex(c)][length];
                    const auto next = std::lower_bound(candidates.begin(), candidates.end(), i + length + 1);
                    // If the nearest closer of this length ends past the range, later ones do too,
                    // so one lookup settles it.
                    if (next != candidates.end() && *next + length <= end) {
                        flush(i);
                        Style inner = style;
                        if (c == '~') inner.strikethrough = true;
                        else {
                            // One marker gives emphasis, two strong, three both. Flags already set
                            // by an outer span stay set.
                            inner.emphasis = inner.emphasis || length != 2;
                            inner.strong = inner.strong || length >= 2;
                        }
                        parse(i + length, *next, inner, depth + 1);
                        i = *next + length;
                        literalStart = i;
                        continue;
                    }
                }
                // The whole run is skipped as text, so a failed "***" is not retried as "**" or
                // "*".
                i += length;
                continue;
            }
            ++i;
        }
        flush(end);
    }

    std::string_view s_;
    std::vector<std::uint8_t> kinds_;
    std::unordered_map<std::size_t, CodeSpan> code_;
    std::unordered_map<std::size_t, std::size_t> bracketClose_;
    std::unordered_map<std::size_t, std::size_t> parenClose_;
    // Right-hand marker runs by character (*, _, ~) and length (1 to 3).
    std::array<std::array<std::vector<std::size_t>, 4>, 3> closers_;
    std::deque<std::string> links_;
    // The link pointer of the last run in runs_, needed because the run itself holds only a copy
    // of the address.
    const std::string* lastLink_ = nullptr;
    std::vector<MarkdownRun> runs_;
};

}  // namespace

std::vector<MarkdownRun> runs(std::string_view text) {
    if (text.empty()) return {};
    return Parser(text).run();
}

std::optional<std::string> openableLink(std::string_view address) {
    if (!ASCII::startsWithIgnoringCase(address, "http://") && !ASCII::startsWithIgnoringCase(address, "https://") &&
        !ASCII::startsWithIgnoringCase(address, "mailto:"))
        return std::nullopt;
    // Spaces, control characters and DEL anywhere in the address refuse it, before safeURL is
    // asked.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    std::string safe = MarkdownTool::safeURL(address);
    // A result of "#" counts as a refusal. Otherwise the caller gets the string safeURL returned,
    // not the address passed in.
    if (safe == "#") return std::nullopt;
    return safe;
}

std::string plainText(const std::vector<MarkdownRun>& runs) {
    std::string out;
    for (const MarkdownRun& run : runs) out += run.text;
    return out;
}

}  // namespace tinkerdesk::MarkdownInline
