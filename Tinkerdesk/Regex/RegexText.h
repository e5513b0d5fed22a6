#pragma once
// The regex screen's words and derived values, as pure functions of the
// state, so they are tested without widgets.

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Text/RegexCheatSheet.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk::RegexText {

// Test strings longer than this (UTF-16 units) are searched but not painted.
inline constexpr qsizetype highlightLimit = 500000;

// Whether the test string is searched but not painted: it is longer than
// highlightLimit, or holds a line too long for a text document to lay out
// (the code editor's long-line limit).
bool highlightsOff(const QString& subject);

// The highlighting editor keeps a test string up to this length, painted up
// to highlightLimit and unpainted beyond it.
inline constexpr qsizetype largeEditorLimit = highlightLimit + 50'000;
// Whether the test string belongs in the code editor's large-text view
// rather than the highlighting editor; shownThere: it is there now. It goes
// there once it holds a long line or is longer than largeEditorLimit, and
// comes back once it has no long line and is no longer than highlightLimit,
// where highlighting starts again. Between the two it stays where it is, so
// that a text at either edge does not change editors with every key.
bool wantsLargeEditor(const QString& subject, bool shownThere);

// A painted range of the test string, in UTF-16 units.
struct HighlightRange {
    qsizetype location = 0;
    qsizetype length = 0;
    friend bool operator==(const HighlightRange&, const HighlightRange&) = default;
};

// Absent while the output belongs to another text (the editor keeps its
// painting); empty for a test string whose highlights are off; else one range per
// match, in order.
std::optional<std::vector<HighlightRange>> highlightRanges(const RegexOutput& output, const QString& subject);

// "0 matches", "1 match", "3 matches", "1000+ matches".
QString matchCountText(const RegexOutput& output);
// The status line's success text: nothing for an empty pattern or any error;
// "3 matches · 3 replaced" in Replace mode with replacements; else the count.
std::optional<QString> matchSummary(const RegexState& state);
// The pattern's error, else the time-out sentence, else the template's error.
std::optional<QString> statusErrorText(const RegexOutput& output);
// "Highlighting off for large text" for a test string whose highlights are off.
std::optional<QString> statusTrailingText(const QString& subject);
StatusLineValues statusValues(const RegexState& state);

// The pattern field's border turns red for a pattern error or a time-out,
// the template field's for a template error.
bool patternFieldFailed(const RegexOutput& output);
bool templateFieldFailed(const RegexOutput& output);

// An empty-state hint: its sentence and symbol.
struct Hint {
    QString text;
    QString symbol;
    friend bool operator==(const Hint&, const Hint&) = default;
};
// Match mode's list: "Type a pattern", else "No matches" when nothing
// matched; nothing while there are matches.
std::optional<Hint> matchesHint(const RegexState& state);
// Replace and List modes: over an empty output text only, "Type a pattern",
// "Add a test string" or "No matches".
std::optional<Hint> outputHint(const RegexState& state);

// The results pane of Replace ("Result", "Replaced text") and List ("List",
// "One result per match").
QString outputTitle(RegexMode mode);
QString outputAccessibleLabel(RegexMode mode);
QString templateAccessibleLabel(RegexMode mode);
QString templatePlaceholder(RegexMode mode);
bool showsTemplate(RegexMode mode);

// The flag toggles, in their order: the letter, the label and the help.
struct Flag {
    QString letter;
    QString label;
    QString help() const { return label + QStringLiteral(" (") + letter + QStringLiteral(")"); }
};
const std::array<Flag, 4>& flags();

// The match row's words. The number counts from 1.
QString matchNumber(const RegexTool::RegexMatch& match);
QString matchValue(const RegexTool::RegexMatch& match);  // "empty" for an empty value
QString matchRange(const RegexTool::RegexMatch& match);  // "3–17"
QString groupLabel(const RegexTool::RegexGroup& group);  // its name, else "$1"
QString groupValue(const RegexTool::RegexGroup& group);  // "not matched" without a value
QString matchAccessibleLabel(const RegexTool::RegexMatch& match);
// The context menu: "Copy Match", then "Copy Group <name or number>" per
// group that has a value, each with the text it copies.
struct CopyItem {
    QString title;
    QString text;
    friend bool operator==(const CopyItem&, const CopyItem&) = default;
};
std::vector<CopyItem> copyItems(const RegexTool::RegexMatch& match);

// The cheat sheet's sections: all of them while a template is in use, else
// those with at least one pattern entry (whole sections, never filtered).
std::vector<const RegexCheatSheet::Section*> visibleSections(bool showTemplate);
QString cheatSheetEntryAccessibleLabel(const RegexCheatSheet::Entry& entry);

// The pipeline step that carries the state's pattern, flags (inline, as
// pipeline steps compile without flags), mode and template.
PipelineStep pipelineStep(const RegexState& state, UUID id);

inline const QString patternAccessibleLabel = QStringLiteral("Regular expression pattern");
inline const QString patternPlaceholder = QStringLiteral("Regular expression");
inline const QString testStringTitle = QStringLiteral("Test String");
inline const QString testStringAccessibleLabel = QStringLiteral("Regex test string");
inline const QString matchesTitle = QStringLiteral("Matches");
inline const QString matchHint = QStringLiteral("Selects this match in the test string");
inline const QString cheatSheetTitle = QStringLiteral("Cheat Sheet (Ctrl+Shift+/)");
inline const QString insertIntoPipelineTitle = QStringLiteral("Insert into Pipeline");
inline const QString timedOutText = QStringLiteral("Timed out after 250 ms \u2014 likely catastrophic backtracking");
// "Stopped after 250 ms on 16.8 MB of text": a time-out over a large test
// string, which says nothing of the pattern.
QString stoppedOnLargeTextText(std::int64_t milliseconds, std::size_t bytes);
inline const QString largeTextTrailing = QStringLiteral("Highlighting off for large text");

}  // namespace tinkerdesk::RegexText
