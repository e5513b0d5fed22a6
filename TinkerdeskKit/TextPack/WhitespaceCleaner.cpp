/*
 * Cleans up white space and typographic characters in a text and counts the changes by kind. The
 * work runs in three passes that share one object's flags, counters and line list: characters are
 * rewritten into a buffer, the buffer is split into lines that are cleaned one by one, and then
 * whole lines are dropped. The order matters, because each pass reads what the one before it left
 * behind. Lines are kept as offsets into one shared string, so dropping or trimming them moves no
 * text until they are joined at the end. Cancellation is looked at in the first pass alone.
 */
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/TextPack/TextPackBuffers.h"

namespace tinkerdesk {

const WhitespaceFixSet& WhitespaceFixes::defaults() {
    static const WhitespaceFixSet set = {WhitespaceFix::lineEndings, WhitespaceFix::unicodeSpaces,
                                         WhitespaceFix::zeroWidth,   WhitespaceFix::trailing,
                                         WhitespaceFix::collapseBlankLines, WhitespaceFix::trimDocument};
    return set;
}

// Only a count of exactly 1 takes the singular unit, so 0 reads with the plural one.
std::string describe(WhitespaceFix fix, std::int64_t count) {
    const WhitespaceFixRow& row = enumEntry(whitespaceFixTable, fix);
    if (count == 1) return "1 " + std::string(row.unitOne);
    return std::to_string(count) + " " + std::string(row.unitMany);
}

std::int64_t WhitespaceResult::totalChanges() const noexcept {
    std::int64_t total = 0;
    for (const auto& [fix, count] : changes) total += count;
    return total;
}

const WhitespaceResult& WhitespaceResult::empty() {
    static const WhitespaceResult result;
    return result;
}

namespace {

// The range stops at U+200A because U+200B has no width: isInvisible takes it, and it is removed
// instead of turned into a space.
bool isUnusualSpace(char32_t c) noexcept {
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The zero width joiner U+200D is left out on purpose of this list, as cleanCharacters has to look
// at its neighbours before it may go.
bool isInvisible(char32_t c) noexcept {
    return c == 0x200B || c == 0x200C || c == 0x2060 || c == 0xFEFF || c == 0x00AD || c == 0x180E;
}

// The ASCII stand-in of a typographic punctuation scalar, or an empty view.
std::string_view asciiPunctuation(char32_t c) noexcept {
    switch (c) {
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x00AB: case 0x00BB:
            return "\"";
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2039: case 0x203A:
            return "'";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2212:
            return "-";
        case 0x2014: case 0x2015:
            return "--";
        case 0x2026:
            return "...";
        default:
            return {};
    }
}

bool isEmojiLike(char32_t c) noexcept {
    if (c < 0x80) return false;
    return Unicode::isEmojiPresentation(c) || Unicode::isEmojiModifier(c) || c == 0xFE0F ||
           (c > 0xFF && Unicode::isEmoji(c));
}

// Space and tab are the only blanks for the line passes. Any other space, such as U+00A0 when
// unicodeSpaces is off, makes its line non-blank and stops a trim.
bool isBlank(unsigned char b) noexcept { return b == ' ' || b == '\t'; }

// Index of each clean-up in the counters.
constexpr std::size_t slot(WhitespaceFix fix) noexcept { return static_cast<std::size_t>(fix); }

// The token is read at most once for each 1,048,576 bytes of input, which keeps the check out of
// the inner loop.
constexpr std::size_t cancelStride = std::size_t{1} << 20;

// A line as a range of lineText_. Offsets stay right when that string grows and moves its storage,
// where views would dangle.
struct Line {
    std::size_t start;
    std::size_t size;
};

// One clean-up run: the fixes in force (a covered one off), their counters,
// and the passes that read the text, its lines and the list of lines.
class Cleaning {
public:
    // The clamp to 1 through 16 also keeps the divisions and remainders by w_ away from zero.
    Cleaning(const WhitespaceFixSet& fixes, std::int64_t tabWidth)
        : w_(static_cast<std::size_t>(std::clamp<std::int64_t>(tabWidth, 1, 16))) {
        const auto has = [&](WhitespaceFix fix) { return fixes.count(fix) != 0; };
        lineEndings_ = has(WhitespaceFix::lineEndings);
        unicodeSpaces_ = has(WhitespaceFix::unicodeSpaces);
        zeroWidth_ = has(WhitespaceFix::zeroWidth);
        smartPunctuation_ = has(WhitespaceFix::smartPunctuation);
        tabsToSpaces_ = has(WhitespaceFix::tabsToSpaces);
        // With both asked for, expanding tabs wins; otherwise the indent would be expanded and
        // then turned back into tabs on the same line.
        spacesToTabs_ = has(WhitespaceFix::spacesToTabs) && !tabsToSpaces_;
        trimLines_ = has(WhitespaceFix::trimLines);
        // Trimming both ends takes in the trailing blanks, so one line is not counted under two
        // fixes.
        trailing_ = has(WhitespaceFix::trailing) && !trimLines_;
        collapseSpaces_ = has(WhitespaceFix::collapseSpaces);
        removeEmptyLines_ = has(WhitespaceFix::removeEmptyLines);
        collapseBlankLines_ = has(WhitespaceFix::collapseBlankLines) && !removeEmptyLines_;
        trimDocument_ = has(WhitespaceFix::trimDocument);
    }

    // Pass 1: the characters, into buffer. False when cancelled.
    bool cleanCharacters(std::string_view text, const CancellationToken* token, std::string& buffer);
    // Pass 2: each line of the characters' result, into lineText_ and lines_.
    void cleanLines(const std::string& buffer);
    // Pass 3: the list of lines.
    void cleanLineList();
    // The lines joined again, in the text's line break style.
    std::string assemble() const;
    // The counts of the fixes asked for; a covered one keeps its 0.
    void report(WhitespaceResult& result) const;

private:
    void countOne(WhitespaceFix fix) { ++counts_[slot(fix)]; }
    // The line with its tabs expanded to the tab width (in expanded_), or
    // the line itself when it has none.
    std::string_view expandTabs(std::string_view line);
    // Appends the line to lineText_, its indent rewritten as tabs and spaces.
    void appendIndentAsTabs(std::string_view line);
    // The bounds of the line in lineText_ after trimming its blanks.
    void trimLine(std::size_t& begin, std::size_t& end);
    // Collapses runs of spaces after the indent; returns the new end.
    std::size_t collapseRunsOfSpaces(std::size_t begin, std::size_t end);
    // A line of size zero is blank as well, since the loop finds nothing against it.
    bool isBlankLine(const Line& line) const {
        for (std::size_t i = 0; i < line.size; ++i)
            if (!isBlank(static_cast<unsigned char>(lineText_[line.start + i]))) return false;
        return true;
    }
    void collapseBlankLineRuns();
    void trimTheDocument();

    std::size_t w_;
    bool lineEndings_, unicodeSpaces_, zeroWidth_, smartPunctuation_, tabsToSpaces_, spacesToTabs_, trimLines_,
        trailing_, collapseSpaces_, removeEmptyLines_, collapseBlankLines_, trimDocument_;
    // Indexed by the enum value without a bounds check, so the size must stay above the highest
    // WhitespaceFix value.
    std::array<std::int64_t, 12> counts_{};
    // Views a string literal in either style, so it does not depend on the buffer's lifetime.
    std::string_view lineBreak_ = "\n";
    bool endsWithBreak_ = false;
    std::string lineText_;
    std::vector<Line> lines_;
    // Reused from line to line to save allocations; a view that expandTabs returns into it holds
    // only until the next call that expands a tab.
    std::string expanded_;
};

// Reads at p and writes at o, where o never passes p. The variable previous holds the last scalar
// written, not the last one read, and serves the joiner test. On false the buffer is half done and
// the counters are partial, so the caller must drop both.
bool Cleaning::cleanCharacters(std::string_view text, const CancellationToken* token, std::string& buffer) {
    // In locals: the stores into the buffer could otherwise be taken to
    // change the flags, which would then be read again at every character.
    const bool lineEndings = lineEndings_, unicodeSpaces = unicodeSpaces_, zeroWidth = zeroWidth_,
               smartPunctuation = smartPunctuation_;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    TextPackBuffers::reserve(buffer, n);
    buffer.resize(n);  // no replacement is longer than what it replaces
    char* out = buffer.data();
    std::size_t o = 0;
    char32_t previous = 0;
    std::size_t p = 0;
    while (p < n) {
        if (p > 0 && p % cancelStride == 0 && token && token->isCancelled()) return false;
        // Run to the next stride boundary, so that a step starting on one is checked.
        const std::size_t limit = std::min(n, (p / cancelStride + 1) * cancelStride);
        while (p < limit) {
            // Plain ASCII is copied in runs.
            std::size_t q = p;
            // A CR ends the run only when line endings are being fixed; otherwise it is copied
            // like other ASCII.
            if (lineEndings) {
                while (q < limit && in[q] < 0x80 && in[q] != '\r') ++q;
            } else {
                while (q < limit && in[q] < 0x80) ++q;
            }
            if (q > p) {
                std::memcpy(out + o, in + p, q - p);
                o += q - p;
                previous = in[q - 1];
                p = q;
                continue;
            }
            const unsigned char b = in[p];
            if (b == '\r') {  // only reached with lineEndings on
                out[o++] = '\n';
                // The look-ahead is bounded by n and not by limit, so a CR LF that straddles a
                // stride boundary still becomes one LF and counts once.
                p += (p + 1 < n && in[p + 1] == '\n') ? 2 : 1;
                countOne(WhitespaceFix::lineEndings);
                previous = U'\n';
                continue;
            }
            Unicode::DecodedScalar d = Unicode::decodeScalar(text, p);
            if (d.malformed) {
                // A sequence cut short by the end of the text (or any malformed
                // byte) is one step of one byte, copied as it is.
                out[o++] = static_cast<char>(b);
                // A raw byte is not emoji-like, so a joiner right after a malformed byte is
                // removed when zeroWidth is on.
                previous = b;
                ++p;
                continue;
            }
            const char32_t s = d.scalar;
            if (lineEndings && (s == 0x85 || s == 0x2028 || s == 0x2029)) {
                out[o++] = '\n';
                countOne(WhitespaceFix::lineEndings);
                previous = U'\n';
            } else if (unicodeSpaces && isUnusualSpace(s)) {
                out[o++] = ' ';
                countOne(WhitespaceFix::unicodeSpaces);
                previous = U' ';
            } else if (zeroWidth && isInvisible(s)) {
                // Nothing is written and previous stays as it was. In an emoji, U+200B, U+200D,
                // emoji sequence the joiner therefore still sees the first emoji and is kept.
                countOne(WhitespaceFix::zeroWidth);
            } else if (zeroWidth && s == 0x200D &&
                       !(isEmojiLike(previous) && [&] {
                           // The joiner survives only between two emoji-like scalars: it holds a
                           // family emoji together, but goes from between "a" and "b". The scalar
                           // after it is read from the source text, as it has not been written
                           // yet.
                           const Unicode::DecodedScalar after = Unicode::decodeScalar(text, p + d.length);
                           return after.length > 0 && !after.malformed && isEmojiLike(after.scalar);
                       }())) {
                countOne(WhitespaceFix::zeroWidth);
            } else if (const std::string_view ascii = smartPunctuation ? asciiPunctuation(s) : std::string_view();
                       !ascii.empty()) {
                std::memcpy(out + o, ascii.data(), ascii.size());
                o += ascii.size();
                countOne(WhitespaceFix::smartPunctuation);
                previous = static_cast<unsigned char>(ascii.back());
            } else {
                std::memcpy(out + o, in + p, d.length);
                o += d.length;
                previous = s;
            }
            p += d.length;
        }
    }
    buffer.resize(o);
    return true;
}

// Returns the input view itself when there is nothing to expand, so a line without tabs costs no
// copy. Each tab replaced counts as one change.
std::string_view Cleaning::expandTabs(std::string_view line) {
    if (!tabsToSpaces_ || line.find('\t') == std::string_view::npos) return line;
    expanded_.clear();
    std::size_t column = 0;
    for (unsigned char b : line) {
        if (b == '\t') {
            // Fills up to the next tab stop. With a width of 4, a tab after "ab" is at column 2
            // and gives 2 spaces; one at column 4 gives a full 4.
            const std::size_t spaces = w_ - column % w_;
            expanded_.append(spaces, ' ');
            column += spaces;
            countOne(WhitespaceFix::tabsToSpaces);
        } else {
            expanded_.push_back(static_cast<char>(b));
            // Columns go by scalar and not by byte: a two-byte "é" moves the column by one.
            if (!Unicode::isContinuation(b)) ++column;
        }
    }
    return expanded_;
}

// Measures how wide the indent is, then writes that width as tabs with the remainder as spaces.
// With a width of 4, two spaces, a tab and two spaces measure 2, then 4, then 6, which gives one
// tab and two spaces. Text after the indent is left alone.
void Cleaning::appendIndentAsTabs(std::string_view line) {
    std::size_t indent = 0;
    bool anySpace = false;
    std::size_t width = 0;
    while (indent < line.size() && isBlank(static_cast<unsigned char>(line[indent]))) {
        if (line[indent] == ' ') {
            anySpace = true;
            ++width;
        } else {
            width = (width / w_ + 1) * w_;
        }
        ++indent;
    }
    // An indent of tabs alone, or none at all, has no space to convert and is not counted.
    if (!anySpace) {
        lineText_.append(line);
        return;
    }
    const std::size_t tabs = width / w_;
    const std::size_t spaces = width % w_;
    // An indent already in the target form must not count as a change. At width 4, a tab and two
    // spaces measure 6, which asks for the same one tab and two spaces. The lengths are compared
    // first, then the order of the characters.
    bool same = tabs + spaces == indent;
    for (std::size_t i = 0; same && i < indent; ++i) same = line[i] == (i < tabs ? '\t' : ' ');
    if (same) {
        lineText_.append(line);
        return;
    }
    lineText_.append(tabs, '\t');
    lineText_.append(spaces, ' ');
    lineText_.append(line.substr(indent));
    countOne(WhitespaceFix::spacesToTabs);
}

// Only moves the bounds; the bytes stay in lineText_ until cleanLines cuts the end off. A line
// counts once however many blanks it loses. It must be called with trimLines_ or trailing_ on, as
// the end is trimmed without asking.
void Cleaning::trimLine(std::size_t& begin, std::size_t& end) {
    const std::size_t before = end - begin;
    while (end > begin && isBlank(static_cast<unsigned char>(lineText_[end - 1]))) --end;
    if (trimLines_)
        while (begin < end && isBlank(static_cast<unsigned char>(lineText_[begin]))) ++begin;
    if (end - begin != before) countOne(trimLines_ ? WhitespaceFix::trimLines : WhitespaceFix::trailing);
}

// Works in place, which is possible because the write position never overtakes the read position.
// Two leading spaces before "a   b  c" are kept, the rest becomes "a b c", and the count rises by
// 2, once per run. A line of blanks alone is all indent and comes back unchanged.
std::size_t Cleaning::collapseRunsOfSpaces(std::size_t begin, std::size_t end) {
    std::size_t r = begin;
    while (r < end && isBlank(static_cast<unsigned char>(lineText_[r]))) ++r;
    std::size_t wpos = r;
    while (r < end) {
        // A single space or a tab falls to the other branch, so only two or more adjacent spaces
        // make a run.
        if (lineText_[r] == ' ' && r + 1 < end && lineText_[r + 1] == ' ') {
            lineText_[wpos++] = ' ';
            while (r < end && lineText_[r] == ' ') ++r;
            countOne(WhitespaceFix::collapseSpaces);
        } else {
            lineText_[wpos++] = lineText_[r++];
        }
    }
    return wpos;
}

// Splits at LF and sends each line through expansion, indent, trim and collapse in that order.
// Expansion comes before the collapse so that the spaces made from a tab inside a line can
// collapse too, and the trim comes before it so that trailing spaces are not also counted as a
// collapsed run.
void Cleaning::cleanLines(const std::string& buffer) {
    // The line break style: LF after the line endings fix, else the first
    // line break's.
    bool crlfStyle = false;
    if (!lineEndings_) {
        const std::size_t firstLF = buffer.find('\n');
        if (firstLF != std::string::npos && firstLF > 0 && buffer[firstLF - 1] == '\r') {
            // The first LF decides for the whole text: "a\r\nb\nc" comes out with CR LF at both
            // breaks.
            crlfStyle = true;
            lineBreak_ = "\r\n";
        }
    }
    // Remembered here because the loop below opens no empty line after a final break; assemble
    // puts that break back.
    endsWithBreak_ = !buffer.empty() && buffer.back() == '\n';

    TextPackBuffers::reserve(lineText_, buffer.size() + 16);
    lines_.reserve(buffer.size() / 32 + 4);
    const char* data = buffer.data();
    const std::size_t size = buffer.size();
    std::size_t start = 0;
    // Runs at least once, so a buffer left empty by the first pass still yields one empty line.
    for (;;) {
        const void* found = std::memchr(data + start, '\n', size - start);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        std::string_view line(data + start, end - start);
        if (crlfStyle && !line.empty() && line.back() == '\r') line.remove_suffix(1);

        line = expandTabs(line);
        const std::size_t lineStart = lineText_.size();
        if (spacesToTabs_) {
            appendIndentAsTabs(line);
        } else {
            lineText_.append(line);
        }
        std::size_t lineEnd = lineText_.size();
        std::size_t lineBegin = lineStart;
        if (trimLines_ || trailing_) trimLine(lineBegin, lineEnd);
        if (collapseSpaces_ && lineEnd > lineBegin) lineEnd = collapseRunsOfSpaces(lineBegin, lineEnd);
        lines_.push_back({lineBegin, lineEnd - lineBegin});
        // Cuts off what the trim or collapse freed, so the next line starts right there. Blanks
        // trimmed from the front stay behind as a gap that no Line covers.
        lineText_.resize(lineEnd);
        if (!found) break;
        start = end + 1;
        if (start == size && endsWithBreak_) break;
    }
}

// Keeps the first line of each blank run and moves the kept lines down within the same vector. The
// lines "a", "", " ", "b" become "a", "", "b" with a count of 1.
void Cleaning::collapseBlankLineRuns() {
    std::size_t kept = 0;
    bool lastBlank = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const bool blank = isBlankLine(lines_[i]);
        if (blank && kept > 0 && lastBlank) {
            countOne(WhitespaceFix::collapseBlankLines);
            continue;
        }
        lines_[kept++] = lines_[i];
        lastBlank = blank;
    }
    lines_.resize(kept);
}

// Counts each blank line dropped at either end, and one more if the new last line loses trailing
// blanks. For "", "a ", "", "" that is 1 + 2 + 1 = 4. The indent of the first line kept is not
// touched.
void Cleaning::trimTheDocument() {
    std::int64_t& count = counts_[slot(WhitespaceFix::trimDocument)];
    std::size_t first = 0;
    while (first < lines_.size() && isBlankLine(lines_[first])) ++first;
    // In a text of blank lines only, first has already reached the end, so this loop stops at once
    // and no line is counted twice.
    std::size_t last = lines_.size();
    while (last > first && isBlankLine(lines_[last - 1])) --last;
    count += static_cast<std::int64_t>(first + (lines_.size() - last));
    // The end goes first, because erasing the front would shift the lines that last refers to.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(last), lines_.end());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(first));
    if (lines_.empty()) return;
    Line& tail = lines_.back();
    const std::size_t before = tail.size;
    while (tail.size > 0 && isBlank(static_cast<unsigned char>(lineText_[tail.start + tail.size - 1]))) --tail.size;
    if (tail.size != before) ++count;
}

// Blank runs are thinned before the ends are trimmed, which decides where a change is counted.
// Three blank lines at the end count as 2 under collapseBlankLines and 1 under trimDocument.
void Cleaning::cleanLineList() {
    if (removeEmptyLines_) {
        const std::size_t before = lines_.size();
        std::erase_if(lines_, [this](const Line& line) { return isBlankLine(line); });
        counts_[slot(WhitespaceFix::removeEmptyLines)] = static_cast<std::int64_t>(before - lines_.size());
    } else if (collapseBlankLines_) {
        collapseBlankLineRuns();
    }
    if (trimDocument_) trimTheDocument();
}

// Copies only the ranges the lines cover, which leaves the gaps in lineText_ behind. When all
// lines were dropped the result is empty, even if the text ended with a line break.
std::string Cleaning::assemble() const {
    std::string output;
    std::size_t total = 0;
    for (const Line& line : lines_) total += line.size + lineBreak_.size();
    TextPackBuffers::reserve(output, total);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) output.append(lineBreak_);
        output.append(lineText_, lines_[i].start, lines_[i].size);
    }
    if (endsWithBreak_ && !lines_.empty()) output.append(lineBreak_);
    return output;
}

// Walks the entries clean has already made, so a fix that was not asked for does not turn up in
// the result.
void Cleaning::report(WhitespaceResult& result) const {
    for (auto& [fix, count] : result.changes) {
        if (fix == WhitespaceFix::spacesToTabs && tabsToSpaces_) continue;
        if (fix == WhitespaceFix::trailing && trimLines_) continue;
        if (fix == WhitespaceFix::collapseBlankLines && removeEmptyLines_) continue;
        count = counts_[slot(fix)];
    }
}

}  // namespace

// The token may be null. Empty text returns at once with a 0 for each fix asked for, and a
// cancelled run returns those same zeros along with the unchanged text.
WhitespaceResult WhitespaceCleaner::clean(std::string_view text, const WhitespaceFixSet& fixes, std::int64_t tabWidth,
                                          const CancellationToken* token) {
    WhitespaceResult result;
    for (WhitespaceFix fix : fixes) result.changes[fix] = 0;
    if (text.empty()) return result;
    Cleaning cleaning(fixes, tabWidth);
    std::string buffer;
    if (!cleaning.cleanCharacters(text, token, buffer)) {
        // Cancelled: the text as it was, and nothing counted.
        buffer = std::string();
        result.output = TextPackBuffers::copy(text);
        return result;
    }
    // The buffer is needed only for this call, as cleanLines copies what it keeps into lineText_;
    // the steps after it work from there.
    cleaning.cleanLines(buffer);
    cleaning.cleanLineList();
    result.output = cleaning.assemble();
    cleaning.report(result);
    return result;
}

}  // namespace tinkerdesk
