// Line diff of arbitrary text pairs: never crashes or hangs; the edit script
// applied to the old lines gives the new lines, the split lines rebuild both
// texts, rows and hunks cover the lines, segments rebuild their lines, the
// unified diff patches the old text into the new one and is the one written
// from the script alone, and both texts split together split as each alone.
// Leaving the highlights out changes nothing but the segments, and a search
// of the two texts' bytes under a small budget gives the same script and
// flag whether a run out of budget is foreseen or searched to the end, and
// whether a script forced by the shared bytes' order is written out or
// searched.
//
// Input: one option byte (bit 0 ignore whitespace, 1 ignore case, 2 ignore
// line endings, 3 word granularity), then the old text, a 0xFF byte and the
// new text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Text/DiffTool.h"
#include "TinkerdeskKit/Text/Myers.h"

using namespace tinkerdesk;

namespace {

// Enough for thousands of short lines, small enough that a search that runs
// to its budget stays quick.
constexpr std::size_t maxInput = 4096;

void check(bool condition) {
    if (!condition) std::abort();
}

std::string rebuilt(const std::vector<std::string_view>& lines, bool endsWithNewline, char separator) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) text += separator;
        text += lines[k];
    }
    if (!lines.empty() && endsWithNewline) text += separator;
    return text;
}

char separatorOf(std::string_view text) {
    return text.find('\n') != std::string_view::npos ? '\n' : text.find('\r') != std::string_view::npos ? '\r' : '\n';
}

int number(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Applies unified diff text to the old lines; checks headers against bodies.
// The lines returned are views into r's texts and into patch.
std::vector<std::string_view> patched(const DiffResult& r, std::string_view patch) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < patch.size();) {
        const std::size_t end = patch.find('\n', start);
        check(end != std::string_view::npos);
        lines.push_back(patch.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string_view> out;
    std::size_t copied = 0;
    if (lines.empty()) return r.oldLines;
    check(lines.size() >= 2 && lines[0].substr(0, 4) == "--- " && lines[1].substr(0, 4) == "+++ ");
    for (std::size_t k = 2; k < lines.size();) {
        const std::string_view header = lines[k++];
        check(header.substr(0, 4) == "@@ -" && header.substr(header.size() - 3) == " @@");
        const std::string_view ranges = header.substr(4, header.size() - 7);
        const std::size_t comma1 = ranges.find(','), plus = ranges.find(" +"), comma2 = ranges.rfind(',');
        check(comma1 < plus && plus < comma2);
        const int oldStart = number(ranges.substr(0, comma1));
        const int oldCount = number(ranges.substr(comma1 + 1, plus - comma1 - 1));
        const int newCount = number(ranges.substr(comma2 + 1));
        check(oldStart >= 0 && oldCount >= 0 && newCount >= 0);
        const auto first = static_cast<std::size_t>(oldCount == 0 ? oldStart : oldStart - 1);
        check(first >= copied && first <= r.oldLines.size());
        for (; copied < first; ++copied) out.push_back(r.oldLines[copied]);
        int seenOld = 0, seenNew = 0;
        for (; k < lines.size() && lines[k].substr(0, 2) != "@@"; ++k) {
            const std::string_view line = lines[k];
            if (line == "\\ No newline at end of file") continue;
            check(!line.empty());
            const std::string_view body = line.substr(1);
            if (line[0] == ' ' || line[0] == '-') {
                check(copied < r.oldLines.size() && r.oldLines[copied] == body);
                ++copied, ++seenOld;
            }
            if (line[0] == ' ' || line[0] == '+') out.emplace_back(body), ++seenNew;
            check(line[0] == ' ' || line[0] == '-' || line[0] == '+');
        }
        check(seenOld == oldCount && seenNew == newCount);
    }
    for (; copied < r.oldLines.size(); ++copied) out.push_back(r.oldLines[copied]);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = rest.find('\xFF');
    const std::string_view oldText = rest.substr(0, cut);
    const std::string_view newText = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    const DiffOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0,
                              (flags & 8) != 0 ? DiffGranularity::word : DiffGranularity::character};
    const bool plain = !options.ignoreWhitespace && !options.ignoreCase && !options.ignoreLineEndings;

    const DiffResult r = DiffTool::compare(oldText, newText, options, [] { return false; });
    check(!r.error.has_value());
    check(rebuilt(r.oldLines, r.oldEndsWithNewline, separatorOf(oldText)) == oldText);
    check(rebuilt(r.newLines, r.newEndsWithNewline, separatorOf(newText)) == newText);

    // The edit script applied to the old lines.
    std::vector<std::string_view> result;
    std::size_t nextOld = 1, nextNew = 1;
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        const DiffLine& line = r.lines[k];
        check(line.id == static_cast<int>(k));
        if (line.kind != DiffLine::Kind::added) check(line.oldLine && static_cast<std::size_t>(*line.oldLine) == nextOld++);
        if (line.kind != DiffLine::Kind::removed) check(line.newLine && static_cast<std::size_t>(*line.newLine) == nextNew++);
        if (line.kind == DiffLine::Kind::same) result.push_back(r.oldLines[static_cast<std::size_t>(*line.oldLine - 1)]);
        if (line.kind == DiffLine::Kind::added) result.push_back(r.newLines[static_cast<std::size_t>(*line.newLine - 1)]);
        if (line.segments) {
            std::string joined;
            for (std::size_t s = 0; s < line.segments->size(); ++s) {
                joined += (*line.segments)[s].text;
                if (s > 0) check((*line.segments)[s].changed != (*line.segments)[s - 1].changed);
            }
            check(joined == line.text);
        }
    }
    check(nextOld == r.oldLines.size() + 1 && nextNew == r.newLines.size() + 1);
    if (plain) check(result == r.newLines);

    check(r.summary.added + r.summary.removed + r.summary.unchanged == static_cast<int>(r.lines.size()));
    std::vector<int> seen(r.lines.size(), 0);
    for (std::size_t k = 0; k < r.rows.size(); ++k) {
        const DiffSideRow& row = r.rows[k];
        check(row.id == static_cast<int>(k) && (row.left || row.right));
        if (row.left) ++seen[static_cast<std::size_t>(*row.left)];
        if (row.right && row.right != row.left) ++seen[static_cast<std::size_t>(*row.right)];
    }
    for (const int n : seen) check(n == 1);
    int previous = 0;
    for (const DiffHunk& hunk : r.hunks) {
        check(hunk.lines.lowerBound >= previous && hunk.lines.lowerBound < hunk.lines.upperBound);
        check(hunk.rows.lowerBound < hunk.rows.upperBound);
        previous = hunk.lines.upperBound;
    }

    const int context = flags >> 4;
    const std::string patch = r.unifiedDiff("old", "new", context);
    check(patch.empty() == r.hunks.empty());
    if (plain) check(patched(r, patch) == r.newLines);
    check(DiffTool::unifiedDiff(oldText, newText, options, "old", "new", context) == patch);

    // Split together, each side is split as alone, and the lines counted as
    // shared at the ends are equal.
    const DiffTool::SplitPair pair = DiffTool::splitBoth(oldText, newText);
    const auto sameViews = [](const std::vector<std::string_view>& a, const DiffTool::SplitLines& b) {
        if (a.size() != b.lines.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k].data() != b.lines[k].data() || a[k].size() != b.lines[k].size()) return false;
        return true;
    };
    const DiffTool::SplitLines oldAlone = DiffTool::splitLines(oldText), newAlone = DiffTool::splitLines(newText);
    check(sameViews(pair.oldSplit.lines, oldAlone) && pair.oldSplit.endsWithNewline == oldAlone.endsWithNewline);
    check(sameViews(pair.newSplit.lines, newAlone) && pair.newSplit.endsWithNewline == newAlone.endsWithNewline);
    const std::size_t oldCount = oldAlone.lines.size(), newCount = newAlone.lines.size();
    check(pair.sharedStart + pair.sharedEnd <= std::min(oldCount, newCount));
    for (std::size_t k = 0; k < pair.sharedStart; ++k) check(oldAlone.lines[k] == newAlone.lines[k]);
    for (std::size_t k = 1; k <= pair.sharedEnd; ++k) check(oldAlone.lines[oldCount - k] == newAlone.lines[newCount - k]);

    DiffResult highlighted = r;
    for (DiffLine& line : highlighted.lines) line.segments = std::nullopt;
    check(DiffTool::compareViews(oldText, newText, options, {}, DiffTool::IntraLineHighlights::omitted) == highlighted);

    const auto bytes = [](std::string_view text) {
        std::vector<std::int32_t> ids;
        for (const unsigned char c : text) ids.push_back(c);
        return ids;
    };
    const std::vector<std::int32_t> oldBytes = bytes(oldText);
    const std::vector<std::int32_t> newBytes = bytes(newText);
    const std::int64_t budget = std::int64_t{context} * context * 40;
    Myers::allowBudgetForecast(false);
    Myers::allowForcedScripts(false);
    Myers searched(oldBytes, newBytes, budget, nullptr);
    searched.run();
    Myers::allowBudgetForecast(true);
    Myers::allowForcedScripts(true);
    Myers foreseen(oldBytes, newBytes, budget, nullptr);
    foreseen.run();
    check(foreseen.ops() == searched.ops() && foreseen.approximate() == searched.approximate());
    check(foreseen.work() <= searched.work());
    return 0;
}
