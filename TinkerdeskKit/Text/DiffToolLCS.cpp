// The plain line diff: common prefix and suffix in linear time, then a
// longest common subsequence table over the middle while it stays within the
// caller's cell budget.

#include <algorithm>
#include <deque>
#include <new>
#include <stdexcept>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/DiffKeyInterner.h"
#include "TinkerdeskKit/Text/DiffTool.h"
#include "TinkerdeskKit/Text/LineTool.h"

namespace tinkerdesk::DiffTool {

namespace {

// The lines as compared: with ignoreWhitespace their blanks collapsed (kept in
// `storage`), otherwise the lines themselves.
std::vector<std::string_view> keysOf(const std::vector<std::string_view>& lines, bool ignoreWhitespace,
                                     std::deque<std::string>& storage) {
    if (!ignoreWhitespace) return lines;
    std::vector<std::string_view> keys;
    keys.reserve(lines.size());
    for (const std::string_view line : lines) keys.push_back(storage.emplace_back(collapsedBlanks(line)));
    return keys;
}

// Keys are equal under canonical equivalence. Text that is not valid UTF-8
// compares by its bytes, so that two different malformed lines do not both
// read as U+FFFD and match.
bool composable(std::string_view key) { return !Unicode::isASCII(key) && Unicode::isValidUTF8(key); }

bool equivalent(std::string_view x, std::string_view y) {
    return x == y || (composable(x) && composable(y) && Unicode::textEquals(x, y));
}

// The keys in the form the interner compares by bytes: composed where they
// can be.
std::vector<std::string_view> composedKeys(const std::string_view* keys, std::size_t count,
                                           std::deque<std::string>& storage) {
    std::vector<std::string_view> out;
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        out.push_back(composable(keys[k]) ? std::string_view(storage.emplace_back(Unicode::nfc(keys[k]))) : keys[k]);
    return out;
}

enum class Step : std::uint8_t { same, removed, added };

// The walk through a filled table; nothing when the table cannot be had.
std::optional<std::vector<Step>> longestCommonSubsequence(const std::int32_t* oldIds, std::size_t a,
                                                          const std::int32_t* newIds, std::size_t b) {
    const std::size_t width = b + 1;
    std::vector<std::uint32_t> table;
    try {
        table.assign((a + 1) * width, 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    for (std::size_t i = a; i-- > 0;) {
        std::uint32_t* row = &table[i * width];
        const std::uint32_t* below = row + width;
        for (std::size_t j = b; j-- > 0;)
            row[j] = oldIds[i] == newIds[j] ? below[j + 1] + 1 : std::max(below[j], row[j + 1]);
    }
    std::vector<Step> steps;
    steps.reserve(a + b);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a && j < b) {
        if (oldIds[i] == newIds[j]) {
            steps.push_back(Step::same);
            ++i, ++j;
        } else if (table[(i + 1) * width + j] >= table[i * width + j + 1]) {
            steps.push_back(Step::removed);
            ++i;
        } else {
            steps.push_back(Step::added);
            ++j;
        }
    }
    steps.insert(steps.end(), a - i, Step::removed);
    steps.insert(steps.end(), b - j, Step::added);
    return steps;
}

}  // namespace

std::vector<DiffLine> diff(std::string_view oldText, std::string_view newText, bool ignoreWhitespace,
                           std::int64_t maxCells) {
    const std::vector<std::string_view> oldLines = LineTool::lines(oldText);
    const std::vector<std::string_view> newLines = LineTool::lines(newText);
    const std::size_t n = oldLines.size();
    const std::size_t m = newLines.size();

    std::deque<std::string> storage;
    const std::vector<std::string_view> oldKeys = keysOf(oldLines, ignoreWhitespace, storage);
    const std::vector<std::string_view> newKeys = keysOf(newLines, ignoreWhitespace, storage);

    // Most lines of two versions of a text are equal byte for byte, so the
    // prefix and suffix are matched on the keys before anything is composed.
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && equivalent(oldKeys[prefix], newKeys[prefix])) ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && equivalent(oldKeys[n - 1 - suffix], newKeys[m - 1 - suffix]))
        ++suffix;
    const std::size_t a = n - prefix - suffix;
    const std::size_t b = m - prefix - suffix;

    std::optional<std::vector<Step>> middle;
    if (a > 0 && b > 0 && maxCells > 0 && b <= static_cast<std::uint64_t>(maxCells) / a) {
        // Only the middle is interned: the table compares ids, not texts.
        const std::vector<std::string_view> oldMiddle = composedKeys(oldKeys.data() + prefix, a, storage);
        const std::vector<std::string_view> newMiddle = composedKeys(newKeys.data() + prefix, b, storage);
        std::vector<std::int32_t> oldIds;
        std::vector<std::int32_t> newIds;
        DiffKeyInterner interner(a + b);
        interner.internAll(oldMiddle, oldIds);
        interner.internAll(newMiddle, newIds);
        middle = longestCommonSubsequence(oldIds.data(), a, newIds.data(), b);
    }
    if (!middle) {
        middle.emplace();
        middle->insert(middle->end(), a, Step::removed);
        middle->insert(middle->end(), b, Step::added);
    }

    std::vector<DiffLine> lines;
    lines.reserve(prefix + middle->size() + suffix);
    const auto emit = [&lines, &oldLines, &newLines](Step step, std::size_t oldIndex, std::size_t newIndex) {
        DiffLine line;
        line.id = static_cast<int>(lines.size());
        switch (step) {
            case Step::same:
                line.kind = DiffLine::Kind::same;
                line.text = newLines[newIndex];
                line.oldLine = static_cast<int>(oldIndex + 1);
                line.newLine = static_cast<int>(newIndex + 1);
                break;
            case Step::removed:
                line.kind = DiffLine::Kind::removed;
                line.text = oldLines[oldIndex];
                line.oldLine = static_cast<int>(oldIndex + 1);
                break;
            case Step::added:
                line.kind = DiffLine::Kind::added;
                line.text = newLines[newIndex];
                line.newLine = static_cast<int>(newIndex + 1);
                break;
        }
        lines.push_back(std::move(line));
    };

    for (std::size_t k = 0; k < prefix; ++k) emit(Step::same, k, k);
    std::size_t i = prefix;
    std::size_t j = prefix;
    for (const Step step : *middle) {
        emit(step, i, j);
        if (step != Step::added) ++i;
        if (step != Step::removed) ++j;
    }
    for (std::size_t k = 0; k < suffix; ++k) emit(Step::same, n - suffix + k, m - suffix + k);
    return lines;
}

}  // namespace tinkerdesk::DiffTool
