#include "TinkerdeskKit/Text/DiffResult.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {

namespace {

struct DiffGranularityRow {
    DiffGranularity value;
    std::string_view rawValue;
    std::string_view title;
};

constexpr std::array<DiffGranularityRow, 2> diffGranularityTable = {{
    {DiffGranularity::character, "character", "Characters"},
    {DiffGranularity::word, "word", "Words"},
}};

// A label on one line: trimmed, inner line feeds turned into spaces, and the
// side's default name when nothing is left.
std::string headerLabel(std::string_view label, std::string_view fallback) {
    const std::string_view trimmed = Unicode::trimmed(label);
    if (trimmed.empty()) return std::string(fallback);
    std::string out(trimmed);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

// The two file lines of a unified diff, and the room they and the hunks'
// fixed parts need, for a text sized before it is written.
struct UnifiedHeaders {
    std::string old;
    std::string fresh;

    UnifiedHeaders(std::string_view oldLabel, std::string_view newLabel)
        : old(headerLabel(oldLabel, "original")), fresh(headerLabel(newLabel, "changed")) {}
    std::size_t size() const noexcept { return old.size() + fresh.size() + 10; }
    void appendTo(std::string& out) const {
        out += "--- ";
        out += old;
        out += "\n+++ ";
        out += fresh;
        out += '\n';
    }
};

void appendNumber(std::string& out, int value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

}  // namespace

std::string_view rawValue(DiffGranularity granularity) noexcept {
    return enumRawValue(diffGranularityTable, granularity);
}

std::string_view title(DiffGranularity granularity) noexcept {
    return enumEntry(diffGranularityTable, granularity).title;
}

std::optional<DiffGranularity> diffGranularity(std::string_view text) noexcept {
    return enumFromRawValue(diffGranularityTable, text);
}

std::string_view DiffTexts::keep(std::string text) {
    if (!kept_) kept_ = std::make_shared<std::deque<std::string>>();
    return kept_->emplace_back(std::move(text));
}

const DiffResult& DiffResult::empty() {
    static const DiffResult value{};
    return value;
}

std::string DiffResult::text(const DiffLine& line, bool old) const {
    const std::optional<int>& number = old ? line.oldLine : line.newLine;
    const std::vector<std::string_view>& side = old ? oldLines : newLines;
    if (number && *number >= 1 && static_cast<std::size_t>(*number) <= side.size())
        return DiffTool::display(side[static_cast<std::size_t>(*number - 1)], showsCarriageReturns);
    return std::string(line.text);
}

std::string DiffResult::unifiedDiff(std::string_view oldLabel, std::string_view newLabel, int context) const {
    if (hunks.empty()) return {};
    context = std::max(context, 0);
    const int lineCount = static_cast<int>(lines.size());

    // Counts of old and new lines before a place in lines. The groups come in
    // order, so one walk over the lines serves them all instead of a table of
    // counts as long as the lines; a place behind the walk (hunks built out
    // of order by hand) starts it again.
    struct LinesBefore {
        int place = 0;
        int old = 0;
        int fresh = 0;
    } seen;
    const auto countTo = [this, &seen](int place) {
        if (place < seen.place) seen = LinesBefore{};
        for (; seen.place < place; ++seen.place) {
            const DiffLine& line = lines[static_cast<std::size_t>(seen.place)];
            seen.old += line.oldLine ? 1 : 0;
            seen.fresh += line.newLine ? 1 : 0;
        }
        return seen;
    };

    std::vector<DiffIndexRange> groups;
    for (const DiffHunk& hunk : hunks) {
        // Computed in 64 bits: a huge context must not overflow.
        const int lower = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{hunk.lines.lowerBound} - context));
        const int upper = static_cast<int>(std::min<std::int64_t>(std::int64_t{hunk.lines.upperBound} + context, lineCount));
        if (!groups.empty() && groups.back().upperBound >= lower)
            groups.back().upperBound = upper;
        else
            groups.push_back(DiffIndexRange{lower, upper});
    }

    constexpr std::string_view noNewlineMarker = "\\ No newline at end of file\n";
    const auto oldLineCount = static_cast<int>(oldLines.size());
    const auto newLineCount = static_cast<int>(newLines.size());
    // The line's raw text on its side, or its display text for a line whose
    // number does not fit the raw lines (a hand-built result), rather than
    // failing; and whether it is the last line of a side without a break.
    const auto lineOut = [&](const DiffLine& line) {
        const bool fromOld = line.kind != DiffLine::Kind::added;
        const std::optional<int>& number = fromOld ? line.oldLine : line.newLine;
        const std::vector<std::string_view>& side = fromOld ? oldLines : newLines;
        const bool known = number && *number >= 1 && *number <= static_cast<int>(side.size());
        const bool lastOfSide = fromOld ? (number && *number == oldLineCount && !oldEndsWithNewline)
                                        : (number && *number == newLineCount && !newEndsWithNewline);
        return std::pair{known ? side[static_cast<std::size_t>(*number - 1)] : line.text, lastOfSide};
    };

    // Sized first, so a large diff is written once into one block instead
    // of copied along as the text doubles (and every fresh block faulted in).
    const UnifiedHeaders headers(oldLabel, newLabel);
    std::size_t size = headers.size();
    for (const DiffIndexRange& group : groups) {
        size += 64;  // "@@ -a,b +c,d @@\n" with four numbers of at most 11 characters
        for (int k = group.lowerBound; k < group.upperBound; ++k) {
            const auto [text, lastOfSide] = lineOut(lines[static_cast<std::size_t>(k)]);
            size += text.size() + 2 + (lastOfSide ? noNewlineMarker.size() : 0);
        }
    }

    std::string out;
    out.reserve(size);
    headers.appendTo(out);
    for (const DiffIndexRange& group : groups) {
        const LinesBefore lower = countTo(group.lowerBound);
        const LinesBefore upper = countTo(group.upperBound);
        const int oldCount = upper.old - lower.old;
        const int newCount = upper.fresh - lower.fresh;
        const int oldStart = lower.old + (oldCount > 0 ? 1 : 0);
        const int newStart = lower.fresh + (newCount > 0 ? 1 : 0);
        out += "@@ -";
        appendNumber(out, oldStart);
        out += ',';
        appendNumber(out, oldCount);
        out += " +";
        appendNumber(out, newStart);
        out += ',';
        appendNumber(out, newCount);
        out += " @@\n";

        for (int k = group.lowerBound; k < group.upperBound; ++k) {
            const DiffLine& line = lines[static_cast<std::size_t>(k)];
            const auto [text, lastOfSide] = lineOut(line);
            out += line.kind == DiffLine::Kind::same ? ' ' : line.kind == DiffLine::Kind::removed ? '-' : '+';
            out += text;
            out += '\n';
            if (lastOfSide) out += noNewlineMarker;
        }
    }
    return out;
}

std::string unifiedDiffOfKinds(std::span<const DiffLine::Kind> kinds, std::span<const std::string_view> oldLines,
                               std::span<const std::string_view> newLines, bool oldEndsWithNewline,
                               bool newEndsWithNewline, std::string_view oldLabel, std::string_view newLabel,
                               int context) {
    using Kind = DiffLine::Kind;
    context = std::max(context, 0);
    const int lineCount = static_cast<int>(kinds.size());

    // Each run of lines that are not the same widened by the context, and
    // merged with the one before where they touch, as unifiedDiff groups the
    // hunks of a result.
    std::vector<DiffIndexRange> groups;
    for (int p = 0; p < lineCount;) {
        if (kinds[static_cast<std::size_t>(p)] == Kind::same) {
            ++p;
            continue;
        }
        const int runStart = p;
        while (p < lineCount && kinds[static_cast<std::size_t>(p)] != Kind::same) ++p;
        const int lower = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{runStart} - context));
        const int upper = static_cast<int>(std::min<std::int64_t>(std::int64_t{p} + context, lineCount));
        if (!groups.empty() && groups.back().upperBound >= lower)
            groups.back().upperBound = upper;
        else
            groups.push_back(DiffIndexRange{lower, upper});
    }
    if (groups.empty()) return {};

    constexpr std::string_view noNewlineMarker = "\\ No newline at end of file\n";
    // The groups' lines in order with their texts, the old and new lines
    // before each place counted on the way (the groups come in order).
    struct Walk {
        int place = 0;
        std::size_t old = 0;
        std::size_t fresh = 0;
    };
    const auto skipTo = [&kinds](Walk& walk, int place) {
        for (; walk.place < place; ++walk.place) {
            const Kind kind = kinds[static_cast<std::size_t>(walk.place)];
            walk.old += kind != Kind::added ? 1 : 0;
            walk.fresh += kind != Kind::removed ? 1 : 0;
        }
    };
    const auto eachLine = [&](Walk& walk, int upper, auto&& use) {
        for (; walk.place < upper; ++walk.place) {
            const Kind kind = kinds[static_cast<std::size_t>(walk.place)];
            if (kind == Kind::added) {
                use(kind, newLines[walk.fresh], walk.fresh + 1 == newLines.size() && !newEndsWithNewline);
                ++walk.fresh;
            } else {
                use(kind, oldLines[walk.old], walk.old + 1 == oldLines.size() && !oldEndsWithNewline);
                ++walk.old;
                walk.fresh += kind == Kind::same ? 1 : 0;
            }
        }
    };

    const UnifiedHeaders headers(oldLabel, newLabel);
    std::size_t size = headers.size();
    {
        Walk walk;
        for (const DiffIndexRange& group : groups) {
            size += 64;  // "@@ -a,b +c,d @@\n" with four numbers of at most 11 characters
            skipTo(walk, group.lowerBound);
            eachLine(walk, group.upperBound, [&size, noNewlineMarker](Kind, std::string_view text, bool lastOfSide) {
                size += text.size() + 2 + (lastOfSide ? noNewlineMarker.size() : 0);
            });
        }
    }

    std::string out;
    out.reserve(size);
    headers.appendTo(out);
    Walk walk;
    for (const DiffIndexRange& group : groups) {
        skipTo(walk, group.lowerBound);
        Walk end = walk;
        skipTo(end, group.upperBound);
        const int oldCount = static_cast<int>(end.old - walk.old);
        const int newCount = static_cast<int>(end.fresh - walk.fresh);
        out += "@@ -";
        appendNumber(out, static_cast<int>(walk.old) + (oldCount > 0 ? 1 : 0));
        out += ',';
        appendNumber(out, oldCount);
        out += " +";
        appendNumber(out, static_cast<int>(walk.fresh) + (newCount > 0 ? 1 : 0));
        out += ',';
        appendNumber(out, newCount);
        out += " @@\n";
        eachLine(walk, group.upperBound, [&out, noNewlineMarker](Kind kind, std::string_view text, bool lastOfSide) {
            out += kind == Kind::same ? ' ' : kind == Kind::removed ? '-' : '+';
            out += text;
            out += '\n';
            if (lastOfSide) out += noNewlineMarker;
        });
    }
    return out;
}

}  // namespace tinkerdesk
