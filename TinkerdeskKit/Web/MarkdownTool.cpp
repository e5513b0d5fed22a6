// The block parser and the Markdown test. Lines are walked once; a line
// that ends a block is looked at once more by the main loop.

#include "TinkerdeskKit/Web/MarkdownTool.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/MarkdownCharacters.h"

namespace tinkerdesk::MarkdownTool {

namespace {

using namespace MarkdownCharacters;

// The width of the leading spaces and tabs (a tab counts 4) and where the
// rest begins.
struct Indent {
    // Columns, used for the code test and the list depth.
    std::size_t width = 0;
    // Bytes, used to cut the line. It differs from the width once a tab occurs: "\t- a" has width
    // 4 and length 1.
    std::size_t length = 0;
};

Indent indentOf(std::string_view line) {
    Indent indent;
    while (indent.length < line.size() && (line[indent.length] == ' ' || line[indent.length] == '\t') &&
           endsCharacter(line, indent.length + 1)) {
        indent.width += line[indent.length] == '\t' ? 4 : 1;
        ++indent.length;
    }
    return indent;
}

// How many characters at the start of text are the ASCII character c.
std::size_t leadingCount(std::string_view text, char c) {
    // Bytes equal to c are counted first; n then steps back until it falls on a character end, so
    // a c that is just the first byte of a longer character is left out.
    std::size_t n = 0;
    while (n < text.size() && text[n] == c) ++n;
    while (n > 0 && !endsCharacter(text, n)) --n;
    return n;
}

// Empty text gives false, where all_of alone would give true.
bool allBytes(std::string_view text, char c) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [c](char x) { return x == c; });
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) out += separator;
        out += parts[k];
    }
    return out;
}

// The quote markers at the start of a trimmed line: their count, the text
// after them, and whether the text ran out while they were read.
struct QuoteMarkers {
    int depth = 0;
    std::string_view text;
    // Marks a line such as ">" or "> >" that holds markers and no text. quote() uses it to end the
    // block being joined.
    bool emptied = false;
};

// Spaces after each marker are dropped, so ">> a" and "> > a" both give depth 2 and the text "a".
QuoteMarkers quoteMarkers(std::string_view t) {
    QuoteMarkers markers;
    std::string_view rest = t;
    while (!rest.empty() && hasPrefix(rest, ">")) {
        ++markers.depth;
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() == ' ' && endsCharacter(rest, 1)) rest.remove_prefix(1);
        if (rest.empty()) markers.emptied = true;
    }
    markers.text = rest;
    return markers;
}

// Holds the split lines, the paragraph lines still waiting in pending_ and the finished blocks. A
// step that starts another block first empties pending_, or runs only when it is empty, so the
// blocks come out in the order of the text.
class BlockParser {
public:
    // The lines are views into the caller's text or into normalized_. The caller's text must
    // therefore outlive the parser, and the parser must not be copied or moved once built.
    explicit BlockParser(std::string_view markdown) {
        // Every "\r\n" and lone "\r" becomes "\n"; the runs between are
        // copied whole, and a text without "\r" is read where it is.
        std::string_view text = markdown;
        if (std::size_t r = markdown.find('\r'); r != std::string_view::npos) {
            normalized_.reserve(markdown.size());
            std::size_t copied = 0;
            for (; r != std::string_view::npos; r = markdown.find('\r', copied)) {
                normalized_.append(markdown.substr(copied, r - copied));
                normalized_.push_back('\n');
                // A "\r\n" pair is skipped as one break. "a\r\nb\rc" finds breaks at 1 and 4,
                // resumes copying at 3 and 5, and becomes "a\nb\nc".
                copied = r + 1 < markdown.size() && markdown[r + 1] == '\n' ? r + 2 : r + 1;
            }
            if (copied < markdown.size()) normalized_.append(markdown.substr(copied));
            text = normalized_;
        }
        std::size_t start = 0;
        // There is always one line more than there are line feeds: "a\n" gives "a" and "", and an
        // empty text gives one empty line.
        for (;;) {
            const std::size_t end = text.find('\n', start);
            lines_.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }

    // Each step answers an index greater than the one it got, which is what ends the loop. The
    // last flush saves a paragraph that runs to the end of the text. The blocks are moved out, so
    // a parser runs once.
    std::vector<MarkdownBlock> run() {
        std::size_t i = 0;
        while (i < lines_.size()) i = step(i);
        flush();
        return std::move(blocks_);
    }

private:
    // Handles line i and answers the next line to look at.
    std::size_t step(std::size_t i) {
        // The trimmed line decides most block kinds. The raw one is kept for what depends on outer
        // spaces: indented code, list depth and hard breaks.
        const std::string_view raw = lines_[i];
        const std::string_view t = trimmed(raw);

        if (t.empty()) {
            flush();
            return i + 1;
        }
        // The tests from here on stand in order of precedence, and the first that accepts the line
        // wins. A line that none accepts becomes paragraph text.
        if (hasPrefix(t, "```") || hasPrefix(t, "~~~")) return fencedCode(i, t);
        if (const std::optional<std::size_t> next = indentedCode(i, raw)) return *next;
        if (t.front() == '#') {
            const std::size_t n = leadingCount(t, '#');
            const std::string_view rest = t.substr(n);
            // "#tag" and a run of seven "#" fail here and go on to the later tests. A lone "#"
            // passes and makes a heading with empty text.
            if (n >= 1 && n <= 6 && (rest.empty() || hasPrefix(rest, " "))) {
                flush();
                std::string_view text = trimmed(rest);
                while (!text.empty() && text.back() == '#') text.remove_suffix(1);
                blocks_.emplace_back(MarkdownBlock::Heading{static_cast<int>(n), std::string(trimmed(text))});
                return i + 1;
            }
        }
        // This has to come before the thematic break. "Title" followed by "---" is a level 2
        // heading, while "---" with nothing pending is a rule. One "=" is enough, but a single "-"
        // is not.
        if (!pending_.empty() && (allBytes(t, '=') || (allBytes(t, '-') && t.size() >= 2))) {
            std::vector<std::string> parts;
            parts.reserve(pending_.size());
            for (const std::string_view line : pending_) parts.emplace_back(trimmed(line));
            // The waiting lines have become the heading's text, so they are cleared here; a flush
            // would repeat them as a paragraph.
            pending_.clear();
            blocks_.emplace_back(MarkdownBlock::Heading{t.front() == '=' ? 1 : 2, joined(parts, " ")});
            return i + 1;
        }
        // Tested before the list marker, since "* * *" would otherwise read as a bullet with the
        // text "* *".
        if (isThematicBreak(t)) {
            flush();
            blocks_.emplace_back(MarkdownBlock::Rule{});
            return i + 1;
        }
        if (hasPrefix(t, ">")) return quote(i, t);
        // Takes the raw line because the marker's depth comes from its indent.
        if (const std::optional<ListMarker> marker = listMarker(raw)) return listItem(i, *marker);
        // A line with "|" is a table header only when the line below it is a delimiter row.
        // Otherwise it falls through and stays text.
        if (t.find('|') != std::string_view::npos && i + 1 < lines_.size()) {
            if (std::optional<std::vector<TableAlignment>> alignments = delimiterAlignments(lines_[i + 1]))
                return table(i, t, std::move(*alignments));
        }
        // Needs a letter, "/" or "!" after the "<", so "<3" stays text. A tag in the middle of a
        // paragraph does not end that paragraph.
        if (pending_.empty() && hasPrefix(t, "<") && t.size() > 1) {
            const std::string_view next = Unicode::firstCharacter(t.substr(1));
            if (next == "/" || next == "!" || Unicode::isLetter(next)) return htmlBlock(i);
        }
        // Stored untrimmed, because flush() reads hard breaks from the end of the line.
        pending_.push_back(raw);
        return i + 1;
    }

    // Takes lines untouched up to the closing fence and answers the line after it. Without a
    // closing fence the block runs to the end of the text.
    std::size_t fencedCode(std::size_t i, std::string_view t) {
        flush();
        // The whole opening run is the fence, so a block opened with four backticks is not closed
        // by a line of three. A longer run closes it, as the test is for a prefix.
        const std::string_view fence = t.substr(0, leadingCount(t, t.front()));
        const std::string language(trimmed(t.substr(fence.size())));
        std::vector<std::string> taken;
        std::size_t k = i + 1;
        for (; k < lines_.size(); ++k) {
            if (hasPrefix(trimmed(lines_[k]), fence)) {
                ++k;
                break;
            }
            taken.emplace_back(lines_[k]);
        }
        blocks_.emplace_back(MarkdownBlock::Code{language, joined(taken, "\n")});
        return k;
    }

    // Blank lines count as code here so that a gap between two indented lines does not split the
    // block.
    static bool takesAsCode(std::string_view line) {
        return trimmed(line).empty() || hasPrefix(line, "    ") || hasPrefix(line, "\t");
    }

    // Nothing when the line does not start indented code. A line indented
    // by a mix such as " \t" reaches the width without starting with four
    // spaces or a tab; it is not code, since a run that took no line would
    // begin again at the same line for ever.
    std::optional<std::size_t> indentedCode(std::size_t i, std::string_view raw) {
        // With text pending, an indented line continues the paragraph instead of starting code.
        if (indentOf(raw).width < 4 || !pending_.empty()) return std::nullopt;
        // After a list item, deep indentation belongs to the list. Without this test "    - b"
        // below "- a" would turn into code instead of an item of depth 2.
        if (!blocks_.empty() && blocks_.back().as<MarkdownBlock::ListItem>()) return std::nullopt;
        if (!takesAsCode(raw)) return std::nullopt;
        std::vector<std::string> taken;
        std::size_t k = i;
        // The first line has passed takesAsCode already, so at least one line is taken and k ends
        // beyond i. Blank lines picked up at the end are dropped again below if the cut left them
        // empty.
        for (; k < lines_.size() && takesAsCode(lines_[k]); ++k) {
            const std::string_view line = lines_[k];
            // One tab or four characters are removed, and any deeper indentation stays part of the
            // code.
            const std::size_t cut = hasPrefix(line, "\t") ? 1 : Unicode::byteOffsetOfCharacter(line, 4);
            taken.emplace_back(line.substr(cut));
        }
        while (!taken.empty() && taken.back().empty()) taken.pop_back();
        blocks_.emplace_back(MarkdownBlock::Code{"", joined(taken, "\n")});
        return k;
    }

    // At least three of one of "-", "*" and "_", and nothing else but spaces.
    static bool isThematicBreak(std::string_view t) {
        std::size_t count = 0;
        char first = 0;
        for (const char c : t) {
            if (c == ' ') continue;
            // The first character that is not a space fixes which one the rest must repeat: "- -
            // -" counts 3 and passes, "--" stops at 2, and "-*-" fails at the "*".
            if (count == 0) {
                if (c != '-' && c != '*' && c != '_') return false;
                first = c;
            } else if (c != first) {
                return false;
            }
            ++count;
        }
        return count >= 3;
    }

    // Joins following quote lines of the same depth with a space: "> a" and "> b" become "a b".
    std::size_t quote(std::size_t i, std::string_view t) {
        flush();
        const QuoteMarkers markers = quoteMarkers(t);
        std::string text(markers.text);
        std::size_t k = i + 1;
        for (; k < lines_.size(); ++k) {
            const std::string_view next = trimmed(lines_[k]);
            if (!hasPrefix(next, ">")) break;
            const QuoteMarkers more = quoteMarkers(next);
            // A change of depth or a line of bare markers ends this block. That line is not
            // consumed, so step() opens the next quote with it.
            if (more.depth != markers.depth || more.emptied) break;
            text += ' ';
            text += more.text;
        }
        blocks_.emplace_back(MarkdownBlock::Quote{markers.depth, std::move(text)});
        return k;
    }

    // Adds continuation lines to the item's text, each trimmed and joined with a space. The marker
    // is already parsed, so its fields are copied as they are.
    std::size_t listItem(std::size_t i, const ListMarker& marker) {
        flush();
        std::string text = marker.text;
        std::size_t k = i + 1;
        for (; k < lines_.size(); ++k) {
            const std::string_view line = lines_[k];
            // A continuation must start with two spaces and must not be an item itself. "  more"
            // is joined, while "  - b" goes back to step() as an item of depth 1.
            if (trimmed(line).empty() || listMarker(line) || !hasPrefix(line, "  ")) break;
            text += ' ';
            text += trimmed(line);
        }
        blocks_.emplace_back(MarkdownBlock::ListItem{marker.depth, marker.ordered, marker.number, marker.task, std::move(text)});
        return k;
    }

    // t is the header row, and the alignments were read from the row below it. Missing alignments
    // are filled with none, so each header has one; extra ones are kept.
    std::size_t table(std::size_t i, std::string_view t, std::vector<TableAlignment> alignments) {
        flush();
        MarkdownBlock::Table block;
        block.headers = tableCells(t);
        while (alignments.size() < block.headers.size()) alignments.push_back(TableAlignment::none);
        block.alignments = std::move(alignments);
        // Skips the header and the delimiter row.
        std::size_t k = i + 2;
        for (; k < lines_.size(); ++k) {
            const std::string_view row = trimmed(lines_[k]);
            if (row.empty() || row.find('|') == std::string_view::npos) break;
            block.rows.push_back(tableCells(row));
        }
        blocks_.emplace_back(std::move(block));
        return k;
    }

    // Keeps the lines as they stand up to the next blank line. It does not flush, since step()
    // calls it only when nothing is pending.
    std::size_t htmlBlock(std::size_t i) {
        std::vector<std::string> taken;
        std::size_t k = i;
        for (; k < lines_.size() && !trimmed(lines_[k]).empty(); ++k) taken.emplace_back(lines_[k]);
        blocks_.emplace_back(MarkdownBlock::HTML{joined(taken, "\n")});
        return k;
    }

    // Turns the pending lines into one paragraph. With nothing pending it adds no block, so
    // callers may flush at will.
    void flush() {
        if (pending_.empty()) return;
        std::string text;
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            const std::string_view raw = pending_[k];
            // Read from the raw line, as trimming would lose the two spaces. "a  " then "b" gives
            // "a\nb", while "a" then "b" gives "a b".
            const bool hardBreak = raw.ends_with("  ") || raw.ends_with("\\");
            std::string_view line = trimmed(raw);
            if (line.ends_with("\\")) line.remove_suffix(1);
            text += line;
            // The last line gets no separator, so a hard break there has no effect.
            if (k + 1 < pending_.size()) text += hardBreak ? '\n' : ' ';
        }
        pending_.clear();
        blocks_.emplace_back(MarkdownBlock::Paragraph{std::move(text)});
    }

    // Backing store for lines_ when the text held a "\r"; it must not change after the lines are
    // split.
    std::string normalized_;
    std::vector<std::string_view> lines_;
    std::vector<std::string_view> pending_;
    std::vector<MarkdownBlock> blocks_;
};

}  // namespace

// The blocks own their strings, so they outlive both the parser and the Markdown text.
std::vector<MarkdownBlock> blocks(std::string_view markdown) { return BlockParser(markdown).run(); }

std::optional<ListMarker> listMarker(std::string_view line) {
    const Indent indent = indentOf(line);
    const std::string_view rest = line.substr(indent.length);
    ListMarker marker;
    // Two columns make one level, rounded down: three spaces give depth 1 and a tab gives 2.
    marker.depth = static_cast<int>(indent.width / 2);
    std::string_view body;
    if (rest.size() >= 2 && (rest[0] == '-' || rest[0] == '*' || rest[0] == '+') && rest[1] == ' ' &&
        endsCharacter(rest, 2)) {
        body = rest.substr(2);
    } else {
        // 1 to 9 number characters, then "." or ")" and a space.
        Unicode::Characters characters(rest);
        std::size_t count = 0;
        std::size_t digitsEnd = 0;
        std::optional<std::string_view> character = characters.next();
        while (character && Unicode::isNumber(*character)) {
            // A tenth number character means the line is no list item. Nine decimal digits fit the
            // 64-bit number easily.
            if (++count > 9) return std::nullopt;
            digitsEnd = characters.offset();
            character = characters.next();
        }
        if (count == 0 || !character || (*character != "." && *character != ")")) return std::nullopt;
        // The space is required, so "1.5" is not an item, nor is "1." at the end of a line.
        if (characters.next() != std::optional<std::string_view>(" ")) return std::nullopt;
        body = rest.substr(characters.offset());
        // Digits of other scripts and fractions count as number characters
        // but do not read as a decimal number.
        const std::string_view digits = rest.substr(0, digitsEnd);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        marker.ordered = true;
        // The whole run has to parse for its value to count; otherwise the item is numbered 1.
        marker.number = error == std::errc() && end == digits.data() + digits.size() ? number : 1;
    }
    while (!body.empty() && body.front() == ' ' && endsCharacter(body, 1)) body.remove_prefix(1);
    // The space after the bracket is part of the test. "[x](a)" is therefore a link in the item's
    // text, and task stays unset.
    if (hasPrefix(body, "[ ] ")) {
        marker.task = false;
        body.remove_prefix(4);
    } else if (hasPrefix(body, "[x] ") || hasPrefix(body, "[X] ")) {
        marker.task = true;
        body.remove_prefix(4);
    }
    marker.text = std::string(body);
    return marker;
}

// Splits at each "|" that is neither escaped nor between backticks. The last cell is added after
// the loop, so even an empty line gives one cell.
std::vector<std::string> tableCells(std::string_view line) {
    // The leading pipe goes first, so for a line that is just "|" the next test finds nothing left
    // to remove.
    if (hasPrefix(line, "|")) line.remove_prefix(1);
    if (line.ends_with("|") && !line.ends_with("\\|")) line.remove_suffix(1);
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    bool literal = false;
    Unicode::forEachCharacter(line, [&](std::string_view character, std::size_t) {
        // The character after a backslash is taken as it is and the backslash dropped, so "a \| b"
        // is one cell reading "a | b".
        if (literal) {
            cell += character;
            literal = false;
        } else if (character == "\\") {
            literal = true;
        } else if (character == "`") {
            // The backtick stays in the cell for the inline rendering, and pipes up to the next
            // backtick are text: "`a|b` | c" has two cells.
            inCode = !inCode;
            cell += character;
        } else if (character == "|" && !inCode) {
            cells.emplace_back(trimmed(cell));
            cell.clear();
        } else {
            cell += character;
        }
    });
    cells.emplace_back(trimmed(cell));
    return cells;
}

std::optional<std::vector<TableAlignment>> delimiterAlignments(std::string_view line) {
    const std::string_view t = trimmed(line);
    // A cheap way out for ordinary lines, before any cells are built.
    if (t.find('-') == std::string_view::npos) return std::nullopt;
    std::vector<TableAlignment> alignments;
    for (const std::string& cell : tableCells(t)) {
        const std::string_view c = trimmed(cell);
        // One cell that fails rejects the whole row. A cell needs a "-", so ":" alone is refused.
        if (c.empty() || c.find_first_not_of("-:") != std::string_view::npos || c.find('-') == std::string_view::npos)
            return std::nullopt;
        const bool leading = c.front() == ':';
        const bool trailing = c.back() == ':';
        alignments.push_back(leading && trailing ? TableAlignment::center
                             : leading           ? TableAlignment::left
                             : trailing          ? TableAlignment::right
                                                 : TableAlignment::none);
    }
    return alignments;
}

namespace {

struct DetectorPatterns {
    // Left empty if the pattern does not compile; containsMatch() then answers false and the
    // remaining signs still score.
    std::optional<Regex> link;
    std::optional<Regex> bold;
};

const DetectorPatterns& detectorPatterns() {
    // Compiled on first use and shared by later calls; the language makes this initialization
    // happen once even with several threads.
    static const DetectorPatterns patterns = [] {
        DetectorPatterns p;
        if (auto link = Regex::compile(R"(\[[^\]]+\]\([^)]+\))")) p.link = std::move(*link);
        if (auto bold = Regex::compile(R"(\*\*[^*]+\*\*)")) p.bold = std::move(*bold);
        return p;
    }();
    return patterns;
}

// A match found within the work budget; running out counts as no match.
bool containsMatch(const std::optional<Regex>& pattern, std::string_view line) {
    if (!pattern) return false;
    const RegexFirstResult result = pattern->firstMatch(line, RegexRunLimits::withWorkBudget(detectorWorkBudget));
    return result.status == RegexStatus::completed && result.match.has_value();
}

// The length of the line break at offset, or 0.
std::size_t lineBreakLength(std::string_view text, std::size_t offset) {
    // The offset must lie inside the text. The longer breaks are the UTF-8 forms of U+0085, U+2028
    // and U+2029.
    const char c = text[offset];
    if (c == '\r') return offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
    if (c == '\n' || c == '\v' || c == '\f') return 1;
    if (static_cast<unsigned char>(c) == 0xC2 && offset + 1 < text.size() &&
        static_cast<unsigned char>(text[offset + 1]) == 0x85)
        return 2;
    if (static_cast<unsigned char>(c) == 0xE2 && offset + 2 < text.size() &&
        static_cast<unsigned char>(text[offset + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[offset + 2]) == 0xA8 || static_cast<unsigned char>(text[offset + 2]) == 0xA9))
        return 3;
    return 0;
}

}  // namespace

// Adds up points for Markdown signs over the first lines. One line can score on several tests: ">
// **x**" gets 1 for the quote and 1 for the bold.
bool looksLikeMarkdown(std::string_view text) {
    constexpr std::size_t examined = 60;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i <= text.size() && lines.size() < examined) {
        // The end of the text counts as a break of length 1. That adds the last line and moves i
        // past the size, which ends the loop.
        const std::size_t breakLength = i < text.size() ? lineBreakLength(text, i) : 1;
        if (breakLength == 0) {
            ++i;
            continue;
        }
        // Empty lines are neither kept nor counted toward the limit.
        if (i > start) lines.push_back(text.substr(start, i - start));
        i += breakLength;
        start = i;
    }
    if (lines.size() < 2) return false;
    const DetectorPatterns& patterns = detectorPatterns();
    int score = 0;
    for (const std::string_view line : lines) {
        const std::string_view t = trimmed(line);
        if (hasPrefix(t, "# ") || hasPrefix(t, "## ") || hasPrefix(t, "### ")) score += 3;
        if (hasPrefix(t, "```")) score += 3;
        if (hasPrefix(t, "- [ ]") || hasPrefix(t, "- [x]")) score += 2;
        if (containsMatch(patterns.link, t)) score += 2;
        if (containsMatch(patterns.bold, t)) score += 1;
        if (hasPrefix(t, "> ")) score += 1;
        if (hasPrefix(t, "|") && t.ends_with("|")) score += 1;
    }
    // One heading alone scores 3 and is not enough. A heading and a "- [ ]" item score 5 and are.
    return score > 3;
}

}  // namespace tinkerdesk::MarkdownTool
