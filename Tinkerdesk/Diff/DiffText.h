#pragma once
// The diff screen's words and derived values (summary, counter, options
// title, change steps, scroll targets, which rows are current, the row
// labels), as pure functions, so they are tested without widgets.

#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Diff/DiffState.h"

namespace tinkerdesk::DiffText {

// The name with leading and trailing spaces and tabs removed (line breaks
// stay); the fallback when nothing is left.
QString paneTitle(const QString& name, const QString& fallback);

// "+3 −1 · 12 unchanged", "Identical"; nothing for an error, two empty
// texts or a result without lines.
std::optional<QString> summaryText(const DiffState& state);
// "2 of 5" with a change selected, else "1 change" or "5 changes"; nothing
// without changes.
std::optional<QString> changeCounter(const DiffResult& result, std::optional<int> currentChange);
// The navigation's accessibility value: the counter, else "No changes".
QString navigationValue(const DiffResult& result, std::optional<int> currentChange);
// "Options", or "Options (2)" with two options away from their defaults.
QString optionsTitle(const DiffState& state);
StatusLineValues statusValues(const DiffState& state);

// The selected change after a step of −1 or +1: from no selection Previous
// takes the last and Next the first, otherwise wrapping around; unchanged
// (absent) without hunks.
std::optional<int> stepChange(std::optional<int> currentChange, int hunkCount, int step);
// The row id to scroll to the top for the selected change: two rows above
// its first row in the layout, never below 0; nothing without a selection.
std::optional<int> scrollTarget(const DiffResult& result, std::optional<int> currentChange, DiffLayout layout);
// The selected hunk, when the index names one.
const DiffHunk* currentHunk(const DiffResult& result, std::optional<int> currentChange);
bool isCurrentLine(const DiffHunk* hunk, int lineId);
bool isCurrentRow(const DiffHunk* hunk, int rowId);

// What the result area shows, by the first rule that holds.
enum class ResultContent { tooLarge, pasteBoth, blank, identical, sideBySide, unified };
ResultContent resultContent(const DiffState& state, bool working);
struct Hint {
    QString text;
    QString symbol;
    friend bool operator==(const Hint&, const Hint&) = default;
};
// The empty-state hint of the three contents that show one.
std::optional<Hint> hint(ResultContent content);

// Copy and navigation need changes; copy also waits for a running compare.
bool copyEnabled(const DiffResult& result, bool working);
bool navigationEnabled(const DiffResult& result);
bool swapEnabled(const DiffState& state);

// " ", "+", "−".
QString marker(DiffLine::Kind kind);
// "Added line 7: let x = 2. Changed: 2", with ". No newline at end of file"
// for a last line without a break.
QString rowAccessibilityLabel(const DiffLine& line, const QString& text);
// The line's text as a cell shows it: that side's own line.
QString cellText(const DiffResult& result, const DiffLine& line, bool old);
// A side-by-side cell flags a missing final break on a changed line, and on
// an unchanged line only in the old cell, so it shows once.
bool cellShowsNoNewline(const DiffLine& line, bool old);

// "Rename original pane", "Original pane name".
QString renameAccessibleLabel(const QString& fallback);
QString nameFieldAccessibleLabel(const QString& fallback);

QString copyTitle(bool copied);                 // "Copied", "Copy Diff"
QString copyAccessibleLabel(bool copied);       // "Copied", "Copy unified diff"

inline const QString differencesTitle = QStringLiteral("Differences");
inline const QString approximateTrailing = QStringLiteral("Approximate \u2014 inputs differ heavily");
inline const QString copyHelp = QStringLiteral("Copy as a unified diff for patch or git apply (Ctrl+Shift+C)");
inline const QString previousTitle = QStringLiteral("Previous Change (Alt+Up)");
inline const QString nextTitle = QStringLiteral("Next Change (Alt+Down)");
inline const QString optionsHelp = QStringLiteral("Comparison options");
inline const QString granularityTitle = QStringLiteral("Highlight Changes By");
inline const QString swapTitle = QStringLiteral("Swap Texts");
inline const QString renameHelp = QStringLiteral("Rename pane \u2014 also used in the diff header");
inline const QString noNewlineText = QStringLiteral("No newline at end of file");
// The unified diff's lines of context.
inline constexpr int copyContext = 3;

}  // namespace tinkerdesk::DiffText
