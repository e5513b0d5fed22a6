/*
 * Holds the options, the picked line and the last outcome of the line conversion, runs the
 * conversion on a snapshot, and words the result for the screen. inputs() takes the snapshot,
 * compute() turns it into an outcome without touching the object, and applyOutput() stores that
 * outcome and announces it with changed(). A run ends in one of three ways that the text functions
 * tell apart: an error, a value with lines, or a value without lines, which means that invalid
 * lines refused the conversion.
 */
#include "Tinkerdesk/JSONPack/JSONPackLinesState.h"

#include <QStringList>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackLinesState::JSONPackLinesState(QObject* parent) : QObject(parent) {}

void JSONPackLinesState::setMode(Mode mode) {
    // Setting the value already held returns here without a signal, so a refresh that leads back
    // to a setter dies out instead of looping.
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void JSONPackLinesState::setKeys(const QString& keys) {
    if (!StateFields::assign(keys_, keys)) return;
    emit changed();
}

void JSONPackLinesState::setKeyMode(JSONLinesKeyMode mode) {
    if (!StateFields::assign(keyMode_, mode)) return;
    emit changed();
}

void JSONPackLinesState::setPretty(bool pretty) {
    if (!StateFields::assign(pretty_, pretty)) return;
    emit changed();
}

void JSONPackLinesState::setSkipInvalid(bool skip) {
    if (!StateFields::assign(skipInvalid_, skip)) return;
    emit changed();
}

void JSONPackLinesState::setSelectedLine(std::optional<std::int64_t> line) {
    if (!StateFields::assign(selectedLine_, line)) return;
    emit changed();
}

// An outcome equal to the stored one leaves both the revision and the listeners alone, unlike in
// applyOutput().
void JSONPackLinesState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    ++outputRevision_;
    emit changed();
}

// The options are gathered by value, with the keys as UTF-8 for the engine, so compute() needs
// nothing from this object while it runs.
JSONPackLinesState::Inputs JSONPackLinesState::inputs(JSONPackText text) const {
    return {std::move(text), mode_, JSONLinesOptions{utf8(keys_), keyMode_, pretty_, skipInvalid_}};
}

namespace {

// Copies the issues and their total out of the conversion to the top of the result, so readers
// find them in one place whether the run converted or was refused. The parameter has been moved
// from after the first line, which is why the rest reads result.lines.
JSONPackLinesState::Result converted(JSONLinesResult lines) {
    JSONPackLinesState::Result result{std::move(lines), {}, 0, {}};
    result.issues = result.lines->issues;
    result.issueTotal = result.lines->issueTotal;
    result.text = qt(result.lines->output);
    return result;
}

}  // namespace

JSONPackLinesState::Output JSONPackLinesState::compute(const Inputs& inputs) {
    return outcome<Result>(inputs.text.text, [&]() -> Expected<Result, JSONPackError> {
        const std::string text = utf8(inputs.text.text);
        if (inputs.mode == Mode::toLines) {
            auto lines = JSONLinesTool::arrayToLines(text, inputs.options);
            if (!lines) return Unexpected(std::move(lines).error());
            return converted(std::move(lines).value());
        }
        auto lines = JSONLinesTool::linesToArray(text, inputs.options);
        if (lines) return converted(std::move(lines).value());
        // Reading lines can fail in two ways. A JSONPackError becomes the outcome's error, while a
        // JSONLinesFailure goes on to become a value below.
        JSONLinesError failure = std::move(lines).error();
        if (auto* error = std::get_if<JSONPackError>(&failure)) return Unexpected(std::move(*error));
        auto& invalid = std::get<JSONLinesFailure>(failure);
        // A refusal is returned as a value without lines, not as an error, so that the screen can
        // still list the invalid lines. Its text stays empty.
        return Result{std::nullopt, std::move(invalid.issues), invalid.issueTotal};
    });
}

namespace {

const JSONLinesIssue* listedIssue(const JSONPackLinesState::Output& output, std::int64_t line) {
    if (!output.value) return nullptr;
    const auto& issues = output.value->issues;
    // Listed in line order.
    const auto it = std::lower_bound(issues.begin(), issues.end(), line,
                                     [](const JSONLinesIssue& issue, std::int64_t l) { return issue.line < l; });
    return it != issues.end() && it->line == line ? &*it : nullptr;
}

}  // namespace

// Stores without comparing, so the revision rises even when a run gives the same result again.
void JSONPackLinesState::applyOutput(Output output) {
    replaceHeld(output_, std::move(output));
    ++outputRevision_;
    if (selectedLine_ && !listedIssue(output_, *selectedLine_)) selectedLine_.reset();
    emit changed();
}

void JSONPackLinesState::toggleSelection(std::int64_t line) {
    // An empty pick compares unequal to any line number, so the first click selects.
    setSelectedLine(selectedLine_ == line ? std::nullopt : std::optional<std::int64_t>(line));
}

void JSONPackLinesState::swap(PackToolState& io) {
    // A refused run has a value but no lines, so both are tested.
    if (!output_.value || !output_.value->lines) return;
    // The text is copied out before setMode, because changed() runs connected code that may
    // replace output_ and its text with it.
    const QString text = output_.value->text;
    setMode(mode_ == Mode::toArray ? Mode::toLines : Mode::toArray);
    io.setInput(text);
}

std::string_view rawValue(JSONPackLinesState::Mode mode) noexcept {
    return mode == JSONPackLinesState::Mode::toArray ? "Lines \u2192 Array" : "Array \u2192 Lines";
}

namespace JSONPackLinesText {

int changedCount(const JSONPackLinesState& state) {
    // Counts departures from the defaults. Dropping keys with pretty-printing off and skipping off
    // gives 1 + 1 + 0 = 2.
    return (state.keyMode() == JSONLinesKeyMode::drop ? 1 : 0) + (state.pretty() ? 0 : 1) +
           (state.skipInvalid() ? 1 : 0);
}

std::optional<QString> summary(const Output& output, const QLocale& locale) {
    if (!output.value || !output.value->lines) return std::nullopt;
    const JSONLinesResult& lines = *output.value->lines;
    QStringList parts{counted(lines.records, QStringLiteral("record"), QStringLiteral("records"), locale)};
    // Issues beside a converted result are lines that were left out, hence the word "skipped". The
    // total is used because the list itself can be shorter.
    if (lines.issueTotal >= 1)
        parts << counted(lines.issueTotal, QStringLiteral("invalid line"), QStringLiteral("invalid lines"), locale) +
                     QStringLiteral(" skipped");
    if (lines.blankLines > 0)
        parts << counted(lines.blankLines, QStringLiteral("blank line"), QStringLiteral("blank lines"), locale);
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<QString> failureText(const Output& output) {
    if (output.error) return qt(output.error->message);
    // Past this line the run was refused and at least one issue is listed, so front() is valid.
    if (!output.value || output.value->lines || output.value->issues.empty()) return std::nullopt;
    const JSONLinesIssue& first = output.value->issues.front();
    QString text = QStringLiteral("Line ") + plain(first.line) + QStringLiteral(", col ") + plain(first.column) +
                   QStringLiteral(": ") + qt(first.message);
    if (output.value->issueTotal >= 2)
        text += QStringLiteral(" \u2014 ") + plain(output.value->issueTotal) +
                QStringLiteral(" invalid lines (Options \u203A Skip Invalid Lines)");
    return text;
}

// A converted value fills ok and a refused one fills errorText. With neither a value nor an error,
// both stay empty and just the trailing note can show.
StatusLineValues statusValues(const JSONPackLinesState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state.output(), locale);
    values.errorText = failureText(state.output());
    values.trailing = trailing(state.mode());
    return values;
}

std::optional<SourceError> revealedIssue(const JSONPackLinesState& state) {
    const Output& output = state.output();
    // A pick that isn't listed in the current output doesn't end the search; it falls through to
    // the rules below.
    if (state.selectedLine())
        if (const JSONLinesIssue* issue = listedIssue(output, *state.selectedLine()))
            return SourceError{issue->message, issue->line, issue->column};
    if (output.value && !output.value->lines && !output.value->issues.empty()) {
        const JSONLinesIssue& first = output.value->issues.front();
        return SourceError{first.message, first.line, first.column};
    }
    return locatedError(output);
}

QString outputText(const Output& output) {
    return output.value && output.value->lines ? output.value->text : QString();
}

// Mirrors the test at the top of swap(), so the button is off whenever swap() would do nothing.
bool swapDisabled(const Output& output, bool working) { return !(output.value && output.value->lines) || working; }

bool showsIssues(const JSONPackLinesState& state) {
    // The mode is tested as well because it flips at once, while the output of the previous
    // direction stays until the next run is stored.
    return state.mode() == Mode::toArray && state.output().value && !state.output().value->issues.empty();
}

QString issueDetail(const Result& result) {
    const auto listed = static_cast<std::int64_t>(result.issues.size());
    if (listed < result.issueTotal)
        return QStringLiteral("first ") + plain(listed) + QStringLiteral(" of ") + plain(result.issueTotal);
    return plain(result.issueTotal);
}

QString issueCopyText(const Result& result) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(result.issues.size()));
    for (const JSONLinesIssue& issue : result.issues)
        lines << QStringLiteral("Line ") + plain(issue.line) + QStringLiteral(", col ") + plain(issue.column) +
                     QStringLiteral(": ") + qt(issue.message);
    return lines.join(QLatin1Char('\n'));
}

QString issueLocation(const JSONLinesIssue& issue) { return QStringLiteral("Line ") + plain(issue.line); }

QString issueDetail(const JSONLinesIssue& issue) { return QStringLiteral("col ") + plain(issue.column); }

QString keysPlaceholder(JSONLinesKeyMode mode) {
    return mode == JSONLinesKeyMode::keep ? QStringLiteral("Keep keys: id, name") : QStringLiteral("Drop keys: password");
}

QString keysHelp(JSONLinesKeyMode mode) {
    return QStringLiteral("Comma-separated top-level keys to ") +
           (mode == JSONLinesKeyMode::keep ? QStringLiteral("keep (in this order)") : QStringLiteral("remove")) +
           QStringLiteral(". Esc clears.");
}

QString keyModeLabel(JSONLinesKeyMode mode) { return qt(rawValue(mode)); }

QString inputTitle(Mode mode) { return mode == Mode::toArray ? QStringLiteral("JSON Lines") : QStringLiteral("JSON Array"); }

QString inputAccessibleLabel(Mode mode) {
    return mode == Mode::toArray ? QStringLiteral("NDJSON input, one document per line")
                                 : QStringLiteral("JSON array input");
}

QString outputTitle(Mode mode) { return mode == Mode::toArray ? QStringLiteral("Array") : QStringLiteral("JSON Lines"); }

QString outputAccessibleLabel(Mode mode) {
    return mode == Mode::toArray ? QStringLiteral("JSON array output") : QStringLiteral("NDJSON output");
}

std::optional<QString> trailing(Mode mode) {
    if (mode == Mode::toLines) return std::nullopt;
    return QStringLiteral("blank lines are skipped");
}

}  // namespace JSONPackLinesText

}  // namespace tinkerdesk

#include "moc_JSONPackLinesState.cpp"
