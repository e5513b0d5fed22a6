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

bool isUnusualSpace(char32_t c) noexcept {
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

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

bool isBlank(unsigned char b) noexcept { return b == ' ' || b == '\t'; }

// Index of each clean-up in the counters.
constexpr std::size_t slot(WhitespaceFix fix) noexcept { return static_cast<std::size_t>(fix); }

constexpr std::size_t cancelStride = std::size_t{1} << 20;

struct Line {
    std::size_t start;
    std::size_t size;
};

}  // namespace

WhitespaceResult WhitespaceCleaner::clean(std::string_view text, const WhitespaceFixSet& fixes, std::int64_t tabWidth,
                                          const CancellationToken* token) {
    WhitespaceResult result;
    for (WhitespaceFix fix : fixes) result.changes[fix] = 0;
    if (text.empty()) return result;
    const auto has = [&](WhitespaceFix fix) { return fixes.count(fix) != 0; };
    const std::size_t w = static_cast<std::size_t>(std::clamp<std::int64_t>(tabWidth, 1, 16));
    std::array<std::int64_t, 12> counts{};

    const bool lineEndings = has(WhitespaceFix::lineEndings);
    const bool unicodeSpaces = has(WhitespaceFix::unicodeSpaces);
    const bool zeroWidth = has(WhitespaceFix::zeroWidth);
    const bool smartPunctuation = has(WhitespaceFix::smartPunctuation);
    const bool tabsToSpaces = has(WhitespaceFix::tabsToSpaces);
    const bool spacesToTabs = has(WhitespaceFix::spacesToTabs) && !tabsToSpaces;
    const bool trimLines = has(WhitespaceFix::trimLines);
    const bool trailing = has(WhitespaceFix::trailing) && !trimLines;
    const bool collapseSpaces = has(WhitespaceFix::collapseSpaces);
    const bool removeEmptyLines = has(WhitespaceFix::removeEmptyLines);
    const bool collapseBlankLines = has(WhitespaceFix::collapseBlankLines) && !removeEmptyLines;
    const bool trimDocument = has(WhitespaceFix::trimDocument);

    // Pass 1: characters.
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::string buffer;
    TextPackBuffers::reserve(buffer, n);
    buffer.resize(n);  // no replacement is longer than what it replaces
    char* out = buffer.data();
    std::size_t o = 0;
    char32_t previous = 0;
    std::size_t p = 0;
    while (p < n) {
        if (p > 0 && p % cancelStride == 0 && token && token->isCancelled()) {
            WhitespaceResult cancelled;
            buffer = std::string();
            cancelled.output = TextPackBuffers::copy(text);
            for (WhitespaceFix fix : fixes) cancelled.changes[fix] = 0;
            return cancelled;
        }
        // Run to the next stride boundary, so that a step starting on one is checked.
        const std::size_t limit = std::min(n, (p / cancelStride + 1) * cancelStride);
        while (p < limit) {
            // Plain ASCII is copied in runs.
            std::size_t q = p;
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
                p += (p + 1 < n && in[p + 1] == '\n') ? 2 : 1;
                ++counts[slot(WhitespaceFix::lineEndings)];
                previous = U'\n';
                continue;
            }
            Unicode::DecodedScalar d = Unicode::decodeScalar(text, p);
            if (d.malformed) {
                // A sequence cut short by the end of the text (or any malformed
                // byte) is one step of one byte, copied as it is.
                out[o++] = static_cast<char>(b);
                previous = b;
                ++p;
                continue;
            }
            const char32_t s = d.scalar;
            if (lineEndings && (s == 0x85 || s == 0x2028 || s == 0x2029)) {
                out[o++] = '\n';
                ++counts[slot(WhitespaceFix::lineEndings)];
                previous = U'\n';
            } else if (unicodeSpaces && isUnusualSpace(s)) {
                out[o++] = ' ';
                ++counts[slot(WhitespaceFix::unicodeSpaces)];
                previous = U' ';
            } else if (zeroWidth && isInvisible(s)) {
                ++counts[slot(WhitespaceFix::zeroWidth)];
            } else if (zeroWidth && s == 0x200D &&
                       !(isEmojiLike(previous) && [&] {
                           const Unicode::DecodedScalar after = Unicode::decodeScalar(text, p + d.length);
                           return after.length > 0 && !after.malformed && isEmojiLike(after.scalar);
                       }())) {
                ++counts[slot(WhitespaceFix::zeroWidth)];
            } else if (const std::string_view ascii = smartPunctuation ? asciiPunctuation(s) : std::string_view();
                       !ascii.empty()) {
                std::memcpy(out + o, ascii.data(), ascii.size());
                o += ascii.size();
                ++counts[slot(WhitespaceFix::smartPunctuation)];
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

    // Line break style.
    std::string_view lineBreak = "\n";
    bool crlfStyle = false;
    if (!lineEndings) {
        const std::size_t firstLF = buffer.find('\n');
        if (firstLF != std::string::npos && firstLF > 0 && buffer[firstLF - 1] == '\r') {
            crlfStyle = true;
            lineBreak = "\r\n";
        }
    }
    const bool endsWithBreak = !buffer.empty() && buffer.back() == '\n';

    // Pass 2: each line, into a second buffer.
    std::string lineText;
    TextPackBuffers::reserve(lineText, buffer.size() + 16);
    std::vector<Line> lines;
    lines.reserve(buffer.size() / 32 + 4);
    std::string expanded;
    const char* data = buffer.data();
    const std::size_t size = buffer.size();
    std::size_t start = 0;
    for (;;) {
        const void* found = std::memchr(data + start, '\n', size - start);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        std::string_view line(data + start, end - start);
        if (crlfStyle && !line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (tabsToSpaces && line.find('\t') != std::string_view::npos) {
            expanded.clear();
            std::size_t column = 0;
            for (unsigned char b : line) {
                if (b == '\t') {
                    const std::size_t spaces = w - column % w;
                    expanded.append(spaces, ' ');
                    column += spaces;
                    ++counts[slot(WhitespaceFix::tabsToSpaces)];
                } else {
                    expanded.push_back(static_cast<char>(b));
                    if (!Unicode::isContinuation(b)) ++column;
                }
            }
            line = expanded;
        }
        const std::size_t lineStart = lineText.size();
        if (spacesToTabs) {
            std::size_t indent = 0;
            bool anySpace = false;
            std::size_t width = 0;
            while (indent < line.size() && isBlank(static_cast<unsigned char>(line[indent]))) {
                if (line[indent] == ' ') {
                    anySpace = true;
                    ++width;
                } else {
                    width = (width / w + 1) * w;
                }
                ++indent;
            }
            if (anySpace) {
                const std::size_t tabs = width / w;
                const std::size_t spaces = width % w;
                bool same = tabs + spaces == indent;
                for (std::size_t i = 0; same && i < indent; ++i) same = line[i] == (i < tabs ? '\t' : ' ');
                if (!same) {
                    lineText.append(tabs, '\t');
                    lineText.append(spaces, ' ');
                    lineText.append(line.substr(indent));
                    ++counts[slot(WhitespaceFix::spacesToTabs)];
                } else {
                    lineText.append(line);
                }
            } else {
                lineText.append(line);
            }
        } else {
            lineText.append(line);
        }
        std::size_t lineEnd = lineText.size();
        std::size_t lineBegin = lineStart;
        if (trimLines || trailing) {
            const std::size_t before = lineEnd - lineBegin;
            while (lineEnd > lineBegin && isBlank(static_cast<unsigned char>(lineText[lineEnd - 1]))) --lineEnd;
            if (trimLines)
                while (lineBegin < lineEnd && isBlank(static_cast<unsigned char>(lineText[lineBegin]))) ++lineBegin;
            if (lineEnd - lineBegin != before)
                ++counts[slot(trimLines ? WhitespaceFix::trimLines : WhitespaceFix::trailing)];
        }
        if (collapseSpaces && lineEnd > lineBegin) {
            std::size_t r = lineBegin;
            while (r < lineEnd && isBlank(static_cast<unsigned char>(lineText[r]))) ++r;
            std::size_t wpos = r;
            while (r < lineEnd) {
                if (lineText[r] == ' ' && r + 1 < lineEnd && lineText[r + 1] == ' ') {
                    lineText[wpos++] = ' ';
                    while (r < lineEnd && lineText[r] == ' ') ++r;
                    ++counts[slot(WhitespaceFix::collapseSpaces)];
                } else {
                    lineText[wpos++] = lineText[r++];
                }
            }
            lineEnd = wpos;
        }
        lines.push_back({lineBegin, lineEnd - lineBegin});
        lineText.resize(lineEnd);
        if (!found) break;
        start = end + 1;
        if (start == size && endsWithBreak) break;
    }

    // Pass 3: the list of lines.
    const auto blank = [&](const Line& line) {
        for (std::size_t i = 0; i < line.size; ++i)
            if (!isBlank(static_cast<unsigned char>(lineText[line.start + i]))) return false;
        return true;
    };
    if (removeEmptyLines) {
        const std::size_t before = lines.size();
        std::erase_if(lines, blank);
        counts[slot(WhitespaceFix::removeEmptyLines)] = static_cast<std::int64_t>(before - lines.size());
    } else if (collapseBlankLines) {
        std::size_t kept = 0;
        bool lastBlank = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool isBlankLine = blank(lines[i]);
            if (isBlankLine && kept > 0 && lastBlank) {
                ++counts[slot(WhitespaceFix::collapseBlankLines)];
                continue;
            }
            lines[kept++] = lines[i];
            lastBlank = isBlankLine;
        }
        lines.resize(kept);
    }
    if (trimDocument) {
        std::int64_t& count = counts[slot(WhitespaceFix::trimDocument)];
        std::size_t first = 0;
        while (first < lines.size() && blank(lines[first])) ++first;
        std::size_t last = lines.size();
        while (last > first && blank(lines[last - 1])) --last;
        count += static_cast<std::int64_t>(first + (lines.size() - last));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(last), lines.end());
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
        if (!lines.empty()) {
            Line& tail = lines.back();
            const std::size_t before = tail.size;
            while (tail.size > 0 && isBlank(static_cast<unsigned char>(lineText[tail.start + tail.size - 1]))) --tail.size;
            if (tail.size != before) ++count;
        }
    }

    // Assembly.
    std::size_t total = 0;
    for (const Line& line : lines) total += line.size + lineBreak.size();
    TextPackBuffers::reserve(result.output, total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result.output.append(lineBreak);
        result.output.append(lineText, lines[i].start, lines[i].size);
    }
    if (endsWithBreak && !lines.empty()) result.output.append(lineBreak);

    // Covered clean-ups keep their 0.
    for (auto& [fix, count] : result.changes) {
        if (fix == WhitespaceFix::spacesToTabs && tabsToSpaces) continue;
        if (fix == WhitespaceFix::trailing && trimLines) continue;
        if (fix == WhitespaceFix::collapseBlankLines && removeEmptyLines) continue;
        count = counts[slot(fix)];
    }
    return result;
}

}  // namespace tinkerdesk
