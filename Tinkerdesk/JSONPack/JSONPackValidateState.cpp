/*
 * Keeps the validator's option, pick and last outcome, runs the validation and words the outcome
 * for the screen. compute() is static and works on an Inputs snapshot, so a run reads no member of
 * the object; its outcome comes back through applyOutput(), which raises the revision and emits
 * changed(). The text functions then derive the verdict, status line and pane marks from the
 * stored outcome and change nothing in the state.
 */
#include "Tinkerdesk/JSONPack/JSONPackValidateState.h"

#include <QStringList>
#include <utility>

#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackValidateState::JSONPackValidateState(QObject* parent) : QObject(parent) {}

void JSONPackValidateState::setAssertFormats(bool assert) {
    // The setters stay silent when assign() reports no change, so writing back the current value
    // does not set off another round of updates.
    if (!StateFields::assign(assertFormats_, assert)) return;
    emit changed();
}

void JSONPackValidateState::setSelected(std::optional<std::int64_t> id) {
    if (!StateFields::assign(selected_, id)) return;
    emit changed();
}

void JSONPackValidateState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    ++outputRevision_;
    emit changed();
}

JSONPackValidateState::Inputs JSONPackValidateState::inputs(JSONPackText instance, JSONPackText schema) const {
    return {std::move(instance), std::move(schema), assertFormats_};
}

JSONPackValidateState::Output JSONPackValidateState::compute(const Inputs& inputs) {
    return compute(inputs, CancellationToken::never());
}

JSONPackValidateState::Output JSONPackValidateState::compute(const Inputs& inputs, const CancellationToken& token) {
    // The empty outcome has neither value nor error, which verdict() words as waiting for input.
    // Testing the schema here keeps a blank one from being reported as broken JSON.
    if (isBlank(inputs.schema.text)) return {};
    // The lambda holds references to inputs and token, so it may be used only while this call
    // lasts.
    return outcome<JSONSchemaValidateResult>(inputs.instance.text, [&] {
        return JSONSchemaValidator::validate(utf8(inputs.instance.text), utf8(inputs.schema.text),
                                             JSONSchemaValidateOptions{inputs.assertFormats}, regexSeconds, token);
    });
}

// Raises the revision and emits even when the new outcome equals the old one, unlike setOutput().
void JSONPackValidateState::applyOutput(Output output) {
    replaceHeld(output_, std::move(output));
    ++outputRevision_;
    // Checked after the new outcome is stored and before changed() is emitted, so listeners never
    // see a pick beyond the new list. With 3 issues listed, a pick of 2 stays and a pick of 3 is
    // dropped; a run without a value drops any pick.
    if (selected_ &&
        (!output_.value || *selected_ >= static_cast<std::int64_t>(output_.value->issues.size())))
        selected_.reset();
    emit changed();
}

void JSONPackValidateState::toggleSelection(std::int64_t id) {
    // An empty selected_ equals no id, so the first click picks. The explicit optional gives both
    // branches a common type, which nullopt and a plain integer lack.
    setSelected(selected_ == id ? std::nullopt : std::optional<std::int64_t>(id));
}

namespace JSONPackValidateText {

Verdict verdict(const Output& output, const QLocale& locale) {
    // Counts issueTotal and not the listed issues, because the list can be shorter than the total.
    // The order of the tests matters: the next one takes any value that is left as valid.
    if (output.value && output.value->issueTotal > 0)
        return {counted(output.value->issueTotal, QStringLiteral("Error"), QStringLiteral("Errors"), locale),
                QStringLiteral("xmark.octagon.fill"), StatusChip::Tone::failure};
    if (output.value) return {QStringLiteral("Valid"), QStringLiteral("checkmark.seal.fill"), StatusChip::Tone::success};
    if (output.error)
        return {QStringLiteral("Can't Validate"), QStringLiteral("exclamationmark.triangle.fill"),
                StatusChip::Tone::warning};
    return {QStringLiteral("Waiting for JSON and Schema"), QStringLiteral("circle.dashed"), StatusChip::Tone::neutral};
}

// Checking formats is the default, so only turning it off counts as a change.
int changedCount(const JSONPackValidateState& state) { return state.assertFormats() ? 0 : 1; }

// Also gives a text when there are errors: a hint about picking one. Only an outcome without a
// value gives none.
std::optional<QString> successText(const JSONPackValidateState& state) {
    const auto& value = state.output().value;
    if (!value) return std::nullopt;
    if (value->issueTotal == 0) return QStringLiteral("Valid \u2014 no errors");
    return state.selected() ? QStringLiteral("Highlighted in the JSON")
                            : QStringLiteral("Click an error to highlight it in the JSON");
}

QString trailing(const Output& output) {
    // The declared draft comes with the value, so before a run, or after a failed one, the general
    // text is shown even if the schema names a draft.
    if (output.value && output.value->declaredDraft)
        return QStringLiteral("$schema: ") + qt(*output.value->declaredDraft);
    return QStringLiteral("draft 2020-12 and draft-07 \u00B7 local $ref");
}

StatusLineValues statusValues(const JSONPackValidateState& state) {
    StatusLineValues values;
    values.ok = successText(state);
    if (state.output().error) values.errorText = qt(state.output().error->description());
    values.trailing = trailing(state.output());
    return values;
}

namespace {

// instance() gives the UTF-8 text, asked for only when a picked issue is
// looked up in it.
template <class Instance>
std::optional<SourceError> highlightIn(const JSONPackValidateState& state, Instance instance) {
    const Output& output = state.output();
    // The start of the message tells which text is broken, and schemaError() tests for "Schema" in
    // the same way. Rewording the validator's messages would leave the panes unmarked. This error
    // wins over any pick.
    if (output.error && output.error->message.starts_with("Instance")) return output.error->sourceError();
    if (!state.selected() || !output.value) return std::nullopt;
    const auto& issues = output.value->issues;
    const std::int64_t id = *state.selected();
    // setSelected() stores whatever id it is given, so the range is checked again before indexing.
    if (id < 0 || id >= static_cast<std::int64_t>(issues.size())) return std::nullopt;
    const JSONSchemaIssue& issue = issues[static_cast<std::size_t>(id)];
    // The text may have been edited since the outcome was computed; a path that no longer leads
    // anywhere in it gives no mark.
    const auto place = JSONPackPointer::location(issue.instancePath, instance());
    if (!place) return std::nullopt;
    return SourceError{issue.message, place->line, place->column};
}

}  // namespace

std::optional<SourceError> jsonHighlight(const JSONPackValidateState& state, std::string_view instance) {
    return highlightIn(state, [instance] { return instance; });
}

std::optional<SourceError> jsonPaneHighlight(const JSONPackValidateState& state, const QString& instance,
                                             int* conversions) {
    // Runs only if highlightIn() gets as far as the lookup, so refreshes without a pick leave the
    // counter where it was.
    return highlightIn(state, [&instance, conversions] {
        if (conversions) ++*conversions;
        return utf8(instance);
    });
}

std::optional<SourceError> schemaError(const Output& output) {
    if (!output.error || !output.error->message.starts_with("Schema")) return std::nullopt;
    return output.error->sourceError();
}

bool showsIssues(const Output& output) { return output.value && output.value->issueTotal > 0; }

QString emptySymbol(const Output& output) {
    return output.value ? QStringLiteral("checkmark.seal") : QStringLiteral("checkmark.shield");
}

QString emptyTitle(const Output& output) {
    return output.value ? QStringLiteral("The JSON matches the schema")
                        : QStringLiteral("Paste JSON on the left and a JSON Schema on the right");
}

QString issueDetail(const JSONSchemaValidateResult& result) {
    const auto listed = static_cast<std::int64_t>(result.issues.size());
    // When the list was cut short both numbers are given; otherwise the total alone says enough.
    if (listed < result.issueTotal)
        return QStringLiteral("first ") + plain(listed) + QStringLiteral(" of ") + plain(result.issueTotal);
    return plain(result.issueTotal);
}

// Covers the listed issues only, so a list cut to 500 of 1234 copies 500 lines. There is no line
// break after the last one, and an empty list gives an empty string.
QString issueCopyText(const JSONSchemaValidateResult& result) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(result.issues.size()));
    for (const JSONSchemaIssue& issue : result.issues)
        lines << issueLocation(issue) + QStringLiteral(": ") + qt(issue.message) + QStringLiteral(" [") +
                     qt(issue.schemaPath) + QLatin1Char(']');
    return lines.join(QLatin1Char('\n'));
}

QString issueLocation(const JSONSchemaIssue& issue) { return qt(issue.displayPath()); }

}  // namespace JSONPackValidateText

}  // namespace tinkerdesk

#include "moc_JSONPackValidateState.cpp"
