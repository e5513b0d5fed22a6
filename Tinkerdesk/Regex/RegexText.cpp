/*
 * Turns the regex screen's state and the latest search output into the strings, hints, ranges and
 * pipeline step that the screen uses. The functions keep nothing between calls and leave the state
 * and the output unchanged, so they can be called in any order and on every refresh. highlightsOff
 * decides both whether ranges are handed out for painting and whether the status line carries its
 * large-text notice, so the two agree for a given test string. The hints and the flag table feed
 * code elsewhere that depends on their symbols and their order.
 */
#include "Tinkerdesk/Regex/RegexText.h"

#include <QStringList>

#include <algorithm>

#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk::RegexText {

using LiveUTF8::qt;
using RegexTool::RegexGroup;
using RegexTool::RegexMatch;

namespace {

// Tests the same three conditions as statusErrorText, so matchSummary is absent exactly when an
// error sentence is present.
bool hasError(const RegexOutput& output) {
    return output.patternError || output.timedOut || output.templateError;
}

// The cast settles on one overload of QString::number, whatever integer type std::size_t is on the
// platform.
QString decimal(std::size_t value) { return QString::number(static_cast<qulonglong>(value)); }

}  // namespace

bool highlightsOff(const QString& subject) {
    // The length first: it spares a large text the scan.
    return subject.size() > highlightLimit || LongLineTextView::hasLongLine(subject);
}

bool wantsLargeEditor(const QString& subject, bool shownThere) {
    // A text of 520000 units without a long line shows the gap: in the highlighting editor the
    // limit is 550000 and it stays, in the large one the limit is 500000 and it stays there too.
    const qsizetype limit = shownThere ? highlightLimit : largeEditorLimit;
    return subject.size() > limit || LongLineTextView::hasLongLine(subject);
}

std::optional<std::vector<HighlightRange>> highlightRanges(const RegexOutput& output, const QString& subject) {
    // The ranges index into the text that was searched. On another text they could paint the wrong
    // characters or reach past its end.
    if (output.subject != subject) return std::nullopt;
    std::vector<HighlightRange> ranges;
    if (highlightsOff(subject)) return ranges;
    ranges.reserve(output.matches.size());
    for (const RegexMatch& match : output.matches) {
        ranges.push_back({static_cast<qsizetype>(match.range.start), static_cast<qsizetype>(match.range.length())});
    }
    return ranges;
}

QString matchCountText(const RegexOutput& output) {
    const std::size_t count = output.matches.size();
    QString text = decimal(count);
    if (output.truncated) text += QLatin1Char('+');
    // A truncated count is a lower bound, so even one match reads "1+ matches"; the singular needs
    // an exact count of 1.
    text += (count == 1 && !output.truncated) ? QStringLiteral(" match") : QStringLiteral(" matches");
    return text;
}

std::optional<QString> matchSummary(const RegexState& state) {
    const RegexOutput& output = state.output();
    if (state.pattern().isEmpty() || hasError(output)) return std::nullopt;
    // With no replacements the second part is dropped and the plain count below is returned, as in
    // the other modes.
    if (state.mode() == RegexMode::replace && output.replacements > 0) {
        return matchCountText(output) + QStringLiteral(" \u00B7 ") + QString::number(output.replacements) +
               QStringLiteral(" replaced");
    }
    return matchCountText(output);
}

std::optional<QString> statusErrorText(const RegexOutput& output) {
    if (output.patternError) return qt(*output.patternError);
    // Must come before the plain time-out test below, which would otherwise catch this case and
    // blame the pattern.
    if (output.timedOut && output.stoppedOnLargeText)
        return stoppedOnLargeTextText(output.timeLimitMs, *output.stoppedOnLargeText);
    if (output.timedOut) return timedOutText;
    if (output.templateError) return qt(*output.templateError);
    return std::nullopt;
}

std::optional<QString> statusTrailingText(const QString& subject) {
    if (highlightsOff(subject)) return largeTextTrailing;
    return std::nullopt;
}

StatusLineValues statusValues(const RegexState& state) {
    return {matchSummary(state), std::nullopt, statusErrorText(state.output()), statusTrailingText(state.subject())};
}

QString stoppedOnLargeTextText(std::int64_t milliseconds, std::size_t bytes) {
    // Megabytes of 10^6 bytes with one decimal, as file sizes are shown.
    return QStringLiteral("Stopped after %1 ms on %2 MB of text")
        .arg(milliseconds)
        .arg(static_cast<double>(bytes) / 1e6, 0, 'f', 1);
}

// A large text that stopped the search is no fault of the pattern.
bool patternFieldFailed(const RegexOutput& output) {
    return output.patternError || (output.timedOut && !output.stoppedOnLargeText);
}
bool templateFieldFailed(const RegexOutput& output) { return output.templateError.has_value(); }

std::optional<Hint> matchesHint(const RegexState& state) {
    if (!state.output().matches.empty()) return std::nullopt;
    if (state.pattern().isEmpty()) return Hint{QStringLiteral("Type a pattern"), QStringLiteral("text.magnifyingglass")};
    // An output without matches because of an error also ends here; the status line carries the
    // error itself.
    return Hint{QStringLiteral("No matches"), QStringLiteral("circle.slash")};
}

std::optional<Hint> outputHint(const RegexState& state) {
    const std::optional<std::string>& text = state.output().text;
    // An absent text and an empty one are treated alike: both leave the pane blank and in need of
    // a hint.
    if (text && !text->empty()) return std::nullopt;
    // When both inputs are empty, the pattern is asked for before the test string.
    if (state.pattern().isEmpty()) return Hint{QStringLiteral("Type a pattern"), QStringLiteral("text.magnifyingglass")};
    if (state.subject().isEmpty()) return Hint{QStringLiteral("Add a test string"), QStringLiteral("circle.slash")};
    return Hint{QStringLiteral("No matches"), QStringLiteral("circle.slash")};
}

QString outputTitle(RegexMode mode) { return mode == RegexMode::list ? QStringLiteral("List") : QStringLiteral("Result"); }

QString outputAccessibleLabel(RegexMode mode) {
    return mode == RegexMode::list ? QStringLiteral("One result per match") : QStringLiteral("Replaced text");
}

QString templateAccessibleLabel(RegexMode mode) {
    return mode == RegexMode::list ? QStringLiteral("List template") : QStringLiteral("Replacement template");
}

QString templatePlaceholder(RegexMode mode) {
    return mode == RegexMode::list ? QStringLiteral("Template \u2014 $0, $1, ${name}")
                                   : QStringLiteral("Replacement \u2014 $1, ${name}, \\n");
}

bool showsTemplate(RegexMode mode) { return mode != RegexMode::match; }

const std::array<Flag, 4>& flags() {
    // RegexToolView pairs these entries by position with its setters and its checked states. A new
    // order here needs the same order there, or a button would switch another flag. The table is
    // built on the first call and lives until the program ends, so references into it stay good.
    static const std::array<Flag, 4> table = {{
        {QStringLiteral("i"), QStringLiteral("Ignore case")},
        {QStringLiteral("m"), QStringLiteral("Multiline anchors")},
        {QStringLiteral("s"), QStringLiteral("Dot matches newline")},
        {QStringLiteral("x"), QStringLiteral("Ignore whitespace and comments")},
    }};
    return table;
}

QString matchNumber(const RegexMatch& match) { return decimal(match.index + 1); }

QString matchValue(const RegexMatch& match) {
    // A match can have zero length, as "a*" has at the start of "b"; the word keeps its row from
    // being blank.
    return match.value.empty() ? QStringLiteral("empty") : qt(match.value);
}

QString matchRange(const RegexMatch& match) {
    return decimal(match.range.start) + QChar(0x2013) + decimal(match.range.end);
}

QString groupLabel(const RegexGroup& group) {
    if (group.name) return qt(*group.name);
    return QLatin1Char('$') + decimal(group.index);
}

QString groupValue(const RegexGroup& group) {
    // A group that took part but captured nothing has a value, the empty string, and so does not
    // read "not matched".
    return group.value ? qt(*group.value) : QStringLiteral("not matched");
}

QString matchAccessibleLabel(const RegexMatch& match) {
    QString label = QStringLiteral("Match ") + matchNumber(match) + QStringLiteral(": ") + matchValue(match);
    for (const RegexGroup& group : match.groups) {
        // Spoken text uses the bare number, not groupLabel's "$2": "Match 1: ab. Group year: 20.
        // Group 2: not matched".
        label += QStringLiteral(". Group ") + (group.name ? qt(*group.name) : decimal(group.index)) +
                 QStringLiteral(": ") + groupValue(group);
    }
    return label;
}

std::vector<CopyItem> copyItems(const RegexMatch& match) {
    // Takes the raw value and not matchValue's, so copying an empty match gives an empty string
    // and not the word "empty".
    std::vector<CopyItem> items{{QStringLiteral("Copy Match"), qt(match.value)}};
    for (const RegexGroup& group : match.groups) {
        if (!group.value) continue;
        items.push_back({QStringLiteral("Copy Group ") + (group.name ? qt(*group.name) : decimal(group.index)),
                         qt(*group.value)});
    }
    return items;
}

std::vector<const RegexCheatSheet::Section*> visibleSections(bool showTemplate) {
    // Holds pointers into the storage behind sections(), not copies, so they are good only while
    // that storage lives.
    std::vector<const RegexCheatSheet::Section*> shown;
    for (const RegexCheatSheet::Section& section : RegexCheatSheet::sections()) {
        const bool hasPatternEntry =
            std::any_of(section.entries.begin(), section.entries.end(), [](const RegexCheatSheet::Entry& entry) {
                return entry.target == RegexCheatSheet::Target::pattern;
            });
        if (showTemplate || hasPatternEntry) shown.push_back(&section);
    }
    return shown;
}

QString cheatSheetEntryAccessibleLabel(const RegexCheatSheet::Entry& entry) {
    return QStringLiteral("Insert ") + qt(entry.display) + QStringLiteral(": ") + qt(entry.summary);
}

PipelineStep pipelineStep(const RegexState& state, UUID id) {
    // The flags travel inside the pattern text, so all three kinds of step below get them without
    // a field of their own.
    const std::string pattern = RegexTool::inlinePattern(LiveUTF8::utf8(state.pattern()), state.flags());
    switch (state.mode()) {
        case RegexMode::match: return PipelineStep(id, TransformID::regexExtract, pattern, std::string());
        case RegexMode::replace:
            return PipelineStep(id, TransformID::regexReplace, pattern, LiveUTF8::utf8(state.templateText()));
        case RegexMode::list:
            return PipelineStep(id, TransformID::regexList, pattern, LiveUTF8::utf8(state.templateText()));
    }
    // Reached only when the mode holds a value outside the three enumerators; it then acts as
    // Match does.
    return PipelineStep(id, TransformID::regexExtract, pattern, std::string());
}

}  // namespace tinkerdesk::RegexText
