// The line diff: split, key, intern, search, then lay the edit script out as
// unified lines, side-by-side rows and hunks.

#include "TinkerdeskKit/Text/DiffTool.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/DiffKeyInterner.h"
#include "TinkerdeskKit/Text/Myers.h"

namespace tinkerdesk::DiffTool {

namespace {

constexpr std::string_view carriageReturnSymbol = "␍";  // U+240D SYMBOL FOR CARRIAGE RETURN

bool rewritesKeys(const DiffOptions& options) {
    return options.ignoreLineEndings || options.ignoreWhitespace || options.ignoreCase;
}

// The comparison keys of one side when an option rewrites its lines (else the
// lines themselves are the keys). A deque keeps every stored key in place.
std::vector<std::string_view> comparisonKeys(const SplitLines& split, const DiffOptions& options,
                                             std::deque<std::string>& storage) {
    std::vector<std::string_view> keys;
    keys.reserve(split.lines.size());
    for (std::string_view line : split.lines) {
        if (options.ignoreLineEndings && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string key = options.ignoreWhitespace ? collapsedBlanks(line) : std::string(line);
        if (options.ignoreCase) key = Unicode::lowercased(key);
        keys.push_back(storage.emplace_back(std::move(key)));
    }
    return keys;
}

// Line ids for both sides. A final line without a line break must never
// match a line with one, even of the same text. Marking its key with an
// appended NUL would not do: a text may hold NULs itself, so "a" at the end
// would match a line "a\0" elsewhere. Instead such a line gets an id of its
// own, past all others, shared only with the other side's unterminated final
// line when their keys agree.
void lineIds(const SplitLines& oldSplit, const SplitLines& newSplit, const DiffOptions& options,
             std::vector<std::int32_t>& oldIds, std::vector<std::int32_t>& newIds) {
    std::deque<std::string> storage;
    std::vector<std::string_view> oldRewritten, newRewritten;
    std::span<const std::string_view> oldKeys = oldSplit.lines;
    std::span<const std::string_view> newKeys = newSplit.lines;
    if (rewritesKeys(options)) {
        oldRewritten = comparisonKeys(oldSplit, options, storage);
        newRewritten = comparisonKeys(newSplit, options, storage);
        oldKeys = oldRewritten;
        newKeys = newRewritten;
    }
    std::optional<std::string_view> oldOpenEnd, newOpenEnd;
    if (!oldSplit.endsWithNewline) oldOpenEnd = oldKeys.back(), oldKeys = oldKeys.first(oldKeys.size() - 1);
    if (!newSplit.endsWithNewline) newOpenEnd = newKeys.back(), newKeys = newKeys.first(newKeys.size() - 1);

    // The ids outlive the table and its scratch, so they are placed first:
    // the table's blocks then lie above them and, freed, go back to the top
    // of the heap, where the result's lines reuse their pages instead of
    // faulting in fresh ones.
    oldIds.reserve(oldSplit.lines.size());
    newIds.reserve(newSplit.lines.size());
    // Sized for the old side: the new side mostly repeats its lines, and the
    // table grows when it does not.
    DiffKeyInterner interner(oldKeys.size() + 16);
    interner.internAll(oldKeys, oldIds);
    interner.internAlong(newKeys, oldKeys, oldIds, newIds);
    const auto openEndId = static_cast<std::int32_t>(interner.size());
    if (oldOpenEnd) oldIds.push_back(openEndId);
    if (newOpenEnd) newIds.push_back(oldOpenEnd && *oldOpenEnd == *newOpenEnd ? openEndId : openEndId + 1);
}

// The script of texts that share most of their lines at the start and the
// end, found from the lines between alone: only those are interned and
// compared. It is taken only where it is sure to be the script of the whole
// (the one the search of all lines gives, which trims the same common start
// and end first): when one side's middle is empty; when the middle's
// script is forced by the order of its shared lines, which makes it the one
// minimal script, found by any search within its budget; or when the middle
// is too short for any decision but the plain search, far within the
// budget, which the search of all lines makes on it alike. Otherwise false,
// and the caller compares all lines. (The search of the middle alone could
// otherwise decide differently: it would not know which of its lines occur
// in the common start and end, and would count different work against the
// budget.)
bool scriptOfMiddle(const SplitPair& split, const DiffOptions& options, const CancelCheck& isCancelled,
                    std::vector<Myers::Op>& ops) {
    const SplitLines& oldSplit = split.oldSplit;
    const SplitLines& newSplit = split.newSplit;
    // An unterminated last line has an id of its own (see lineIds), and
    // rewritten keys would need to be made for every line first.
    if (rewritesKeys(options) || !oldSplit.endsWithNewline || !newSplit.endsWithNewline) return false;
    const std::span<const std::string_view> oldLines = oldSplit.lines;
    const std::span<const std::string_view> newLines = newSplit.lines;
    const std::size_t shorter = std::min(oldLines.size(), newLines.size());
    // The lines the split found equal need no comparing.
    std::size_t prefix = split.sharedStart;
    while (prefix < shorter && oldLines[prefix] == newLines[prefix]) ++prefix;
    std::size_t suffix = std::min(split.sharedEnd, shorter - prefix);
    while (suffix < shorter - prefix &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
        ++suffix;
    // With little in common at the ends the middle is nearly everything, and
    // the whole comparison finds a forced script as well.
    if (2 * (prefix + suffix) < shorter) return false;
    const std::span<const std::string_view> oldMiddle = oldLines.subspan(prefix, oldLines.size() - prefix - suffix);
    const std::span<const std::string_view> newMiddle = newLines.subspan(prefix, newLines.size() - prefix - suffix);

    std::vector<Myers::Op> middle;
    if (oldMiddle.empty() || newMiddle.empty()) {
        middle.assign(oldMiddle.size(), Myers::Op::remove);
        middle.insert(middle.end(), newMiddle.size(), Myers::Op::insert);
    } else {
        std::vector<std::int32_t> oldIds;
        std::vector<std::int32_t> newIds;
        {
            DiffKeyInterner interner(oldMiddle.size() + 16);
            interner.internAll(oldMiddle, oldIds);
            interner.internAlong(newMiddle, oldMiddle, oldIds, newIds);
        }
        const bool plainlySearched = oldMiddle.size() + newMiddle.size() < static_cast<std::size_t>(Myers::tableFloor);
        Myers myers(std::move(oldIds), std::move(newIds), lineWorkBudget, isCancelled);
        myers.run();
        if (!plainlySearched && !myers.wroteForcedScript()) return false;
        middle = myers.takeOps();
    }
    ops.clear();
    ops.reserve(prefix + middle.size() + suffix);
    ops.insert(ops.end(), prefix, Myers::Op::equal);
    ops.insert(ops.end(), middle.begin(), middle.end());
    ops.insert(ops.end(), suffix, Myers::Op::equal);
    return true;
}

DiffResult emptyWithError(std::string message) {
    DiffResult result = DiffResult::empty();
    result.error = std::move(message);
    return result;
}

std::optional<DiffResult> sizeError(std::string_view oldText, std::string_view newText) {
    for (const std::string_view text : {oldText, newText}) {
        if (static_cast<std::int64_t>(text.size()) > maxInputBytes)
            return emptyWithError("Input is " + ToolLimits::megabytes(static_cast<std::int64_t>(text.size())) +
                                  " — the limit for Text Diff is " + ToolLimits::megabytes(maxInputBytes) +
                                  ".");
    }
    return std::nullopt;
}

DiffResult compareInto(DiffResult result, std::string_view oldText, std::string_view newText,
                       const DiffOptions& options, const CancelCheck& isCancelled, IntraLineHighlights highlights);

}  // namespace

std::string collapsedBlanks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) {
            if (!out.empty()) out += ' ';
            out.append(line.substr(start, i - start));
        }
    }
    return out;
}

std::string display(std::string_view text, bool showCR) {
    if (text.empty() || text.back() != '\r') return std::string(text);
    std::string out(text.substr(0, text.size() - 1));
    if (showCR) out += carriageReturnSymbol;
    return out;
}

namespace {

char separatorOf(std::string_view text) {
    return text.find('\n') != std::string_view::npos   ? '\n'
           : text.find('\r') != std::string_view::npos ? '\r'
                                                       : '\n';
}

// The lines of a text that is not empty, split at the given separator,
// appended to the split's lines; its endsWithNewline is set from the text.
void appendLines(std::string_view text, char separator, SplitLines& split) {
    split.lines.reserve(split.lines.size() + text.size() / 32 + 1);  // a guess that spares most regrowth of typical text
    std::size_t start = 0;  // of the line being read
    std::size_t scanned = 0;
#if defined(__SSE2__)
    // Sixty-four bytes a step, the places of their separators written out
    // without a branch per separator, then the lines of a whole piece made
    // in one even loop. A call to memchr for each line of a few dozen bytes,
    // and each line's unpredictable end, cost more than the scan itself.
    const __m128i wanted = _mm_set1_epi8(separator);
    const char* const data = text.data();
    constexpr std::size_t piece = 4096;
    std::uint32_t ends[piece + 4];  // offsets within the piece
    const auto maskAt = [&wanted](const char* at) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted))));
    };
    while (scanned + 64 <= text.size()) {
        const std::size_t pieceStart = scanned;
        const std::size_t pieceEnd = std::min(text.size(), pieceStart + piece);
        std::size_t count = 0;
        for (; scanned + 64 <= pieceEnd; scanned += 64) {
            const char* const at = data + scanned;
            std::uint64_t mask = maskAt(at) | maskAt(at + 16) << 16 | maskAt(at + 32) << 32 | maskAt(at + 48) << 48;
            const auto base = static_cast<std::uint32_t>(scanned - pieceStart);
            // Four places a round, each kept only while separators remain;
            // a block with more goes round again.
            do {
                for (int round = 0; round < 4; ++round) {
                    ends[count] = base + static_cast<std::uint32_t>(__builtin_ctzll(mask | 1ULL << 63));
                    count += mask != 0;
                    mask &= mask - 1;
                }
            } while (mask != 0);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = pieceStart + ends[k];
            split.lines.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
#endif
    for (;;) {
        const void* hit = std::memchr(text.data() + scanned, separator, text.size() - scanned);
        if (!hit) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        split.lines.push_back(text.substr(start, at - start));
        start = at + 1;
        scanned = start;
    }
    split.endsWithNewline = text.back() == separator;
    if (!split.endsWithNewline) split.lines.push_back(text.substr(start));
}

#if defined(__SSE2__)
// A bit for each of the sixteen bytes at x and y, set where they are equal.
unsigned equalBytes16(const char* x, const char* y) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(x)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(y)))));
}

bool equalBytes64(const char* x, const char* y) {
    __m128i same = _mm_set1_epi8(-1);
    for (int k = 0; k < 64; k += 16)
        same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + k)),
                                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + k))));
    return _mm_movemask_epi8(same) == 0xFFFF;
}
#endif

// The length of the texts' common start, looked for within their first
// limit bytes.
std::size_t commonStart(const char* a, const char* b, std::size_t limit) {
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixty-four bytes a step, one mask for them all; the step that differs
    // is read again sixteen bytes at a time.
    while (at + 64 <= limit && equalBytes64(a + at, b + at)) at += 64;
    while (at + 16 <= limit) {
        const unsigned mask = equalBytes16(a + at, b + at);
        if (mask != 0xFFFF) return at + static_cast<std::size_t>(__builtin_ctz(~mask));
        at += 16;
    }
#endif
    while (at < limit && a[at] == b[at]) ++at;
    return at;
}

// The length of the texts' common end, looked for within their last limit
// bytes; aEnd and bEnd point just past each text.
std::size_t commonEnd(const char* aEnd, const char* bEnd, std::size_t limit) {
    std::size_t length = 0;
#if defined(__SSE2__)
    while (length + 64 <= limit && equalBytes64(aEnd - length - 64, bEnd - length - 64)) length += 64;
    while (length + 16 <= limit) {
        // Bit 15 is the byte nearest the end of the sixteen.
        const unsigned mask = equalBytes16(aEnd - length - 16, bEnd - length - 16);
        if (mask != 0xFFFF) return length + static_cast<std::size_t>(__builtin_clz(~mask << 16));
        length += 16;
    }
#endif
    while (length < limit && aEnd[-1 - static_cast<std::ptrdiff_t>(length)] == bEnd[-1 - static_cast<std::ptrdiff_t>(length)])
        ++length;
    return length;
}

}  // namespace

SplitLines splitLines(std::string_view text) {
    SplitLines split;
    if (!text.empty()) appendLines(text, separatorOf(text), split);
    return split;
}

SplitPair splitBoth(std::string_view oldText, std::string_view newText) {
    SplitPair pair;
    const char separator = separatorOf(oldText);
    if (oldText.empty() || newText.empty() || separatorOf(newText) != separator) {
        pair.oldSplit = splitLines(oldText);
        pair.newSplit = splitLines(newText);
        return pair;
    }
    appendLines(oldText, separator, pair.oldSplit);
    const std::vector<std::string_view>& oldLines = pair.oldSplit.lines;
    // The common start and end do not overlap, so neither claims a byte the
    // other has claimed on a side that repeats itself.
    const std::size_t shorter = std::min(oldText.size(), newText.size());
    const std::size_t head = commonStart(oldText.data(), newText.data(), shorter);
    const std::size_t tail = commonEnd(oldText.data() + oldText.size(), newText.data() + newText.size(), shorter - head);

    const auto offset = [&oldText](std::string_view line) { return static_cast<std::size_t>(line.data() - oldText.data()); };
    // The old lines whose separator lies within the common start: the new
    // text holds the same bytes and the same separator at the same places.
    const std::size_t terminated = oldLines.size() - (pair.oldSplit.endsWithNewline ? 0 : 1);
    const auto terminatedEnd = oldLines.begin() + static_cast<std::ptrdiff_t>(terminated);
    const std::size_t before = static_cast<std::size_t>(
        std::partition_point(oldLines.begin(), terminatedEnd,
                             [&](std::string_view line) { return offset(line) + line.size() < head; }) -
        oldLines.begin());
    // The old lines after a separator that lies within the common end: from
    // that separator on, the new text holds the same bytes, so it splits the
    // same. Line `before` starts at or before the common start ends, so these
    // come after it.
    const std::size_t after = static_cast<std::size_t>(
        std::partition_point(oldLines.begin(), oldLines.end(),
                             [&](std::string_view line) { return offset(line) <= oldText.size() - tail; }) -
        oldLines.begin());
    const std::size_t middleStart = before == 0 ? 0 : offset(oldLines[before - 1]) + oldLines[before - 1].size() + 1;
    const std::size_t middleEnd =
        after < oldLines.size() ? offset(oldLines[after]) + newText.size() - oldText.size() : newText.size();

    std::vector<std::string_view>& newLines = pair.newSplit.lines;
    newLines.reserve(before + (oldLines.size() - after) + (middleEnd - middleStart) / 32 + 1);
    for (std::size_t k = 0; k < before; ++k)
        newLines.emplace_back(newText.data() + offset(oldLines[k]), oldLines[k].size());
    if (middleEnd > middleStart) appendLines(newText.substr(middleStart, middleEnd - middleStart), separator, pair.newSplit);
    if (after < oldLines.size()) {
        const std::size_t shift = newText.size() - oldText.size();  // wraps when the new text is shorter, and back
        for (std::size_t k = after; k < oldLines.size(); ++k)
            newLines.emplace_back(newText.data() + (offset(oldLines[k]) + shift), oldLines[k].size());
        pair.newSplit.endsWithNewline = pair.oldSplit.endsWithNewline;
    }
    pair.sharedStart = before;
    pair.sharedEnd = oldLines.size() - after;
    return pair;
}

DiffSummary summary(const std::vector<DiffLine>& lines) {
    DiffSummary counts;
    for (const DiffLine& line : lines) {
        switch (line.kind) {
            case DiffLine::Kind::added: ++counts.added; break;
            case DiffLine::Kind::removed: ++counts.removed; break;
            case DiffLine::Kind::same: ++counts.unchanged; break;
        }
    }
    return counts;
}

DiffResult compare(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                   const CancelCheck& isCancelled) {
    if (std::optional<DiffResult> tooLarge = sizeError(oldText, newText)) return std::move(*tooLarge);
    return compareTexts(std::string(oldText), std::string(newText), options, isCancelled);
}

DiffResult compareTexts(std::string oldText, std::string newText, const DiffOptions& options,
                        const CancelCheck& isCancelled) {
    if (std::optional<DiffResult> tooLarge = sizeError(oldText, newText)) return std::move(*tooLarge);
    // The result keeps the texts and its lines are views into them, so no
    // line is copied on its own.
    DiffResult result;
    const std::string_view oldKept = result.texts.keep(std::move(oldText));
    const std::string_view newKept = result.texts.keep(std::move(newText));
    return compareInto(std::move(result), oldKept, newKept, options, isCancelled, IntraLineHighlights::computed);
}

DiffResult compareViews(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                        const CancelCheck& isCancelled, IntraLineHighlights highlights) {
    if (std::optional<DiffResult> tooLarge = sizeError(oldText, newText)) return std::move(*tooLarge);
    return compareInto(DiffResult{}, oldText, newText, options, isCancelled, highlights);
}

namespace {

// Both texts split and the edit script of their lines.
struct Script {
    SplitPair split;
    std::vector<Myers::Op> ops;
    bool approximate = false;
};

Script scriptOf(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                const CancelCheck& isCancelled) {
    Script script{splitBoth(oldText, newText), {}, false};
    const SplitLines& oldSplit = script.split.oldSplit;
    const SplitLines& newSplit = script.split.newSplit;
    std::vector<Myers::Op>& ops = script.ops;
    if (!scriptOfMiddle(script.split, options, isCancelled, ops)) {
        std::vector<std::int32_t> oldIds;
        std::vector<std::int32_t> newIds;
        lineIds(oldSplit, newSplit, options, oldIds, newIds);

        // The search's tables are freed before the lines are made: they lie
        // at the top of the heap, above the script (reserved first), so the
        // lines reuse their pages instead of faulting in fresh ones.
        Myers myers(std::move(oldIds), std::move(newIds), lineWorkBudget, isCancelled);
        myers.run();
        script.approximate = myers.approximate();
        ops = myers.takeOps();
    }
    return script;
}

// The comparison itself, into a result that keeps what the texts' views need.
DiffResult compareInto(DiffResult result, std::string_view oldText, std::string_view newText,
                       const DiffOptions& options, const CancelCheck& isCancelled, IntraLineHighlights highlights) {
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    Script script = scriptOf(oldText, newText, options, isCancelled);
    SplitLines& oldSplit = script.split.oldSplit;
    SplitLines& newSplit = script.split.newSplit;
    const std::vector<Myers::Op>& ops = script.ops;
    const bool approximate = script.approximate;
    if (cancelled()) return DiffResult::empty();

    const bool showCR = !options.ignoreLineEndings;
    const int oldCount = static_cast<int>(oldSplit.lines.size());
    const int newCount = static_cast<int>(newSplit.lines.size());

    const auto shown = [&result, showCR](std::string_view raw) -> std::string_view {
        if (raw.empty() || raw.back() != '\r') return raw;
        if (!showCR) return raw.substr(0, raw.size() - 1);
        return result.texts.keep(display(raw, true));
    };
    // Each line is built in place: a finished DiffLine moved into the list
    // would be written twice.
    result.lines.reserve(ops.size());
    int i = 0;
    int j = 0;
    int id = 0;
    for (const Myers::Op op : ops) {
        DiffLine& line = result.lines.emplace_back();
        line.id = id++;
        switch (op) {
            case Myers::Op::remove:
                line.kind = DiffLine::Kind::removed;
                line.text = shown(oldSplit.lines[static_cast<std::size_t>(i)]);
                line.oldLine = i + 1;
                line.noNewlineAtEnd = i + 1 == oldCount && !oldSplit.endsWithNewline;
                ++i;
                break;
            case Myers::Op::insert:
                line.kind = DiffLine::Kind::added;
                line.text = shown(newSplit.lines[static_cast<std::size_t>(j)]);
                line.newLine = j + 1;
                line.noNewlineAtEnd = j + 1 == newCount && !newSplit.endsWithNewline;
                ++j;
                break;
            case Myers::Op::equal:
                line.kind = DiffLine::Kind::same;
                line.text = shown(newSplit.lines[static_cast<std::size_t>(j)]);
                line.oldLine = i + 1;
                line.newLine = j + 1;
                line.noNewlineAtEnd = j + 1 == newCount && !newSplit.endsWithNewline;
                ++i;
                ++j;
                break;
        }
    }

    // The rows and the counts read the kinds from the script, one byte a
    // line, rather than from the lines, a walk over 56 bytes a line that
    // no longer sit in the cache; line p is made from ops[p], removed for
    // remove, added for insert, same for equal.
    std::vector<DiffLine>& lines = result.lines;
    const int lineCount = static_cast<int>(lines.size());
    DiffSummary counts;
    for (const Myers::Op op : ops) {
        switch (op) {
            case Myers::Op::insert: ++counts.added; break;
            case Myers::Op::remove: ++counts.removed; break;
            case Myers::Op::equal: ++counts.unchanged; break;
        }
    }
    result.rows.reserve(lines.size());
    std::vector<int> removed;
    std::vector<int> added;
    int p = 0;
    while (p < lineCount) {
        if (ops[static_cast<std::size_t>(p)] == Myers::Op::equal) {
            result.rows.push_back(DiffSideRow{static_cast<int>(result.rows.size()), p, p});
            ++p;
            continue;
        }
        const int runStart = p;
        const int rowStart = static_cast<int>(result.rows.size());
        removed.clear();
        added.clear();
        for (; p < lineCount && ops[static_cast<std::size_t>(p)] != Myers::Op::equal; ++p)
            (ops[static_cast<std::size_t>(p)] == Myers::Op::remove ? removed : added).push_back(p);
        const std::size_t pairs = std::max(removed.size(), added.size());
        for (std::size_t k = 0; k < pairs; ++k) {
            DiffSideRow row{static_cast<int>(result.rows.size()), std::nullopt, std::nullopt};
            if (k < removed.size()) row.left = removed[k];
            if (k < added.size()) row.right = added[k];
            if (row.left && row.right && highlights == IntraLineHighlights::computed) {
                if (cancelled()) return DiffResult::empty();
                DiffLine& oldLine = lines[static_cast<std::size_t>(*row.left)];
                DiffLine& newLine = lines[static_cast<std::size_t>(*row.right)];
                if (std::optional<IntraLineSegments> segments =
                        intraLine(oldLine.text, newLine.text, options.granularity, options.ignoreCase)) {
                    oldLine.segments = std::move(segments->oldSide);
                    newLine.segments = std::move(segments->newSide);
                }
            }
            result.rows.push_back(row);
        }
        result.hunks.push_back(DiffHunk{DiffIndexRange{runStart, p},
                                        DiffIndexRange{rowStart, static_cast<int>(result.rows.size())}});
    }

    result.summary = counts;
    result.approximate = approximate;
    result.oldLines = std::move(oldSplit.lines);
    result.newLines = std::move(newSplit.lines);
    result.oldEndsWithNewline = oldSplit.endsWithNewline;
    result.newEndsWithNewline = newSplit.endsWithNewline;
    result.showsCarriageReturns = showCR;
    return result;
}

}  // namespace

std::string unifiedDiff(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                        std::string_view oldLabel, std::string_view newLabel, int context) {
    if (sizeError(oldText, newText)) return {};
    const Script script = scriptOf(oldText, newText, options, {});
    std::vector<DiffLine::Kind> kinds;
    kinds.reserve(script.ops.size());
    for (const Myers::Op op : script.ops)
        kinds.push_back(op == Myers::Op::equal    ? DiffLine::Kind::same
                        : op == Myers::Op::remove ? DiffLine::Kind::removed
                                                  : DiffLine::Kind::added);
    const SplitPair& split = script.split;
    return unifiedDiffOfKinds(kinds, split.oldSplit.lines, split.newSplit.lines, split.oldSplit.endsWithNewline,
                              split.newSplit.endsWithNewline, oldLabel, newLabel, context);
}

}  // namespace tinkerdesk::DiffTool
