/*
 * Derives what the diff screen says and enables from a DiffState or DiffResult, keeping nothing
 * between calls. The selected change is an optional zero-based index into the result's hunks,
 * passed in by the caller. It may be absent or left over from a longer result, so the functions
 * that take it check its range first. The state's texts can be newer than its output, which is why
 * several functions look at both.
 */
#include "Tinkerdesk/Diff/DiffText.h"

#include <QStringList>

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::DiffText {

using LiveUTF8::qt;

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

}  // namespace

QString paneTitle(const QString& name, const QString& fallback) {
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && isBlank(name[start])) ++start;
    while (end > start && isBlank(name[end - 1])) --end;
    // For blank-only input the first loop runs start up to end and the second does nothing, so
    // equality means nothing is left. " a b\t" gives start 1 and end 4, hence "a b".
    if (start == end) return fallback;
    return name.mid(start, end - start);
}

std::optional<QString> summaryText(const DiffState& state) {
    const DiffResult& result = state.output();
    if (result.error) return std::nullopt;
    if (state.left().isEmpty() && state.right().isEmpty()) return std::nullopt;
    // Comes before the identical test so that a result with no lines yet is not summed up as
    // "Identical".
    if (result.lines.empty()) return std::nullopt;
    if (result.isIdentical()) return QStringLiteral("Identical");
    return QLatin1Char('+') + QString::number(result.summary.added) + QStringLiteral(" \u2212") +
           QString::number(result.summary.removed) + QStringLiteral(" \u00B7 ") +
           QString::number(result.summary.unchanged) + QStringLiteral(" unchanged");
}

std::optional<QString> changeCounter(const DiffResult& result, std::optional<int> currentChange) {
    const auto n = static_cast<int>(result.hunks.size());
    if (n == 0) return std::nullopt;
    // An index outside the hunks falls through to the plain total. Index 1 of 5 hunks reads "2 of
    // 5".
    if (currentChange && *currentChange >= 0 && *currentChange < n) {
        return QString::number(*currentChange + 1) + QStringLiteral(" of ") + QString::number(n);
    }
    return QString::number(n) + (n == 1 ? QStringLiteral(" change") : QStringLiteral(" changes"));
}

QString navigationValue(const DiffResult& result, std::optional<int> currentChange) {
    return changeCounter(result, currentChange).value_or(QStringLiteral("No changes"));
}

QString optionsTitle(const DiffState& state) {
    // Line endings are counted when the option is off, because it is on by default while the two
    // other flags are off. This sum mirrors the initial values in DiffState, so a default changed
    // there must change here too.
    const int count = int(state.ignoreWhitespace()) + int(state.ignoreCase()) + int(!state.ignoreLineEndings()) +
                      int(state.granularity() == DiffGranularity::word);
    if (count == 0) return QStringLiteral("Options");
    return QStringLiteral("Options (") + QString::number(count) + QLatin1Char(')');
}

StatusLineValues statusValues(const DiffState& state) {
    const DiffResult& result = state.output();
    StatusLineValues values;
    // summaryText() yields nothing for an error, so ok and errorText are never both set. The
    // approximate note is independent of either.
    values.ok = summaryText(state);
    if (result.error) values.errorText = qt(*result.error);
    if (result.approximate) values.trailing = approximateTrailing;
    return values;
}

std::optional<int> stepChange(std::optional<int> currentChange, int hunkCount, int step) {
    if (hunkCount <= 0) return currentChange;
    // An index out of range counts as no selection.
    if (!currentChange || *currentChange < 0 || *currentChange >= hunkCount) {
        return step <= 0 ? hunkCount - 1 : 0;
    }
    // The remainder of a negative number is negative in C++, so hunkCount is added before a second
    // remainder. With 5 hunks, stepping -1 from 0 gives -1, then 4; stepping +1 from 4 gives 0,
    // then 5, then 0.
    return ((*currentChange + step) % hunkCount + hunkCount) % hunkCount;
}

// The pointer refers into result.hunks, so it holds only while that result lives and its hunks
// stay unchanged.
const DiffHunk* currentHunk(const DiffResult& result, std::optional<int> currentChange) {
    if (!currentChange || *currentChange < 0 || *currentChange >= static_cast<int>(result.hunks.size())) {
        return nullptr;
    }
    return &result.hunks[static_cast<std::size_t>(*currentChange)];
}

std::optional<int> scrollTarget(const DiffResult& result, std::optional<int> currentChange, DiffLayout layout) {
    const DiffHunk* hunk = currentHunk(result, currentChange);
    if (!hunk) return std::nullopt;
    // Each hunk has separate ranges for side-by-side rows and unified lines, so the index must
    // come from the range of the layout shown. A first row of 7 scrolls to 5, a first row of 1 to
    // 0.
    const int first = layout == DiffLayout::sideBySide ? hunk->rows.lowerBound : hunk->lines.lowerBound;
    return std::max(0, first - 2);
}

bool isCurrentLine(const DiffHunk* hunk, int lineId) {
    return hunk && lineId >= hunk->lines.lowerBound && lineId < hunk->lines.upperBound;
}

bool isCurrentRow(const DiffHunk* hunk, int rowId) {
    return hunk && rowId >= hunk->rows.lowerBound && rowId < hunk->rows.upperBound;
}

// The order matters. An error wins even over empty panes, and emptied panes ask for text even
// while the previous result is still held. The blank state applies only while a comparison runs
// and there are no lines to keep showing.
ResultContent resultContent(const DiffState& state, bool working) {
    const DiffResult& result = state.output();
    if (result.error) return ResultContent::tooLarge;
    if (state.left().isEmpty() && state.right().isEmpty()) return ResultContent::pasteBoth;
    if (result.lines.empty() && working) return ResultContent::blank;
    if (result.isIdentical()) return ResultContent::identical;
    return state.layout() == DiffLayout::sideBySide ? ResultContent::sideBySide : ResultContent::unified;
}

std::optional<Hint> hint(ResultContent content) {
    switch (content) {
        case ResultContent::tooLarge:
            return Hint{QStringLiteral("Too large to compare"), QStringLiteral("exclamationmark.triangle")};
        case ResultContent::pasteBoth:
            return Hint{QStringLiteral("Paste text into both panes"), QStringLiteral("arrow.left.arrow.right")};
        case ResultContent::identical:
            return Hint{QStringLiteral("No differences"), QStringLiteral("checkmark.circle")};
        // The blank state and both row layouts have no hint.
        default: return std::nullopt;
    }
}

bool copyEnabled(const DiffResult& result, bool working) { return !result.hunks.empty() && !working; }
bool navigationEnabled(const DiffResult& result) { return !result.hunks.empty(); }
bool swapEnabled(const DiffState& state) { return !(state.left().isEmpty() && state.right().isEmpty()); }

QString marker(DiffLine::Kind kind) {
    switch (kind) {
        case DiffLine::Kind::added: return QStringLiteral("+");
        case DiffLine::Kind::removed: return QStringLiteral("\u2212");
        case DiffLine::Kind::same: break;
    }
    return QStringLiteral(" ");
}

// Builds the label in a fixed order: kind and number, text, changed segments, missing final break.
// An unchanged line goes by its new number, then its old one, then 0.
QString rowAccessibilityLabel(const DiffLine& line, const QString& text) {
    QString label;
    switch (line.kind) {
        case DiffLine::Kind::same:
            label = QStringLiteral("Unchanged line ") + QString::number(line.newLine.value_or(line.oldLine.value_or(0)));
            break;
        case DiffLine::Kind::added: label = QStringLiteral("Added line ") + QString::number(line.newLine.value_or(0)); break;
        case DiffLine::Kind::removed:
            label = QStringLiteral("Removed line ") + QString::number(line.oldLine.value_or(0));
            break;
    }
    label += QStringLiteral(": ") + text;
    // Segments on an unchanged line are ignored, as DiffShown::text() does when drawing. Only
    // those marked changed are read out, joined by commas.
    if (line.segments && line.kind != DiffLine::Kind::same) {
        QStringList changed;
        for (const DiffSegment& segment : *line.segments) {
            if (segment.changed) changed << qt(segment.text);
        }
        if (!changed.isEmpty()) label += QStringLiteral(". Changed: ") + changed.join(QStringLiteral(", "));
    }
    if (line.noNewlineAtEnd) label += QStringLiteral(". ") + noNewlineText;
    return label;
}

QString cellText(const DiffResult& result, const DiffLine& line, bool old) { return qt(result.text(line, old)); }

bool cellShowsNoNewline(const DiffLine& line, bool old) {
    return line.noNewlineAtEnd && (line.kind != DiffLine::Kind::same || old);
}

QString renameAccessibleLabel(const QString& fallback) {
    // The fallback is lowercased because it lands mid-phrase here, whereas the name field's label
    // starts with it and keeps its capital.
    return QStringLiteral("Rename ") + fallback.toLower() + QStringLiteral(" pane");
}

QString nameFieldAccessibleLabel(const QString& fallback) { return fallback + QStringLiteral(" pane name"); }

QString copyTitle(bool copied) { return copied ? QStringLiteral("Copied") : QStringLiteral("Copy Diff"); }
QString copyAccessibleLabel(bool copied) {
    return copied ? QStringLiteral("Copied") : QStringLiteral("Copy unified diff");
}

}  // namespace tinkerdesk::DiffText
