/*
 * Keeps the options for inferring a JSON Schema from sample JSON, along with the last outcome, and
 * words both for the status line. Option setters emit changed only when StateFields::assign
 * returns true. Data goes round in one direction: inputs() takes a snapshot, the static compute()
 * infers from it without touching the object, and setOutput() stores what came back.
 */
#include "Tinkerdesk/JSONPack/JSONPackSchemaState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackSchemaState::JSONPackSchemaState(QObject* parent) : QObject(parent) {}

void JSONPackSchemaState::setDraft(JSONSchemaDraft draft) {
    if (!StateFields::assign(draft_, draft)) return;
    emit changed();
}

void JSONPackSchemaState::setFormats(bool formats) {
    if (!StateFields::assign(formats_, formats)) return;
    emit changed();
}

void JSONPackSchemaState::setEnums(bool enums) {
    if (!StateFields::assign(enums_, enums)) return;
    emit changed();
}

void JSONPackSchemaState::setRequired(bool required) {
    if (!StateFields::assign(required_, required)) return;
    emit changed();
}

void JSONPackSchemaState::setStrict(bool strict) {
    if (!StateFields::assign(strict_, strict)) return;
    emit changed();
}

void JSONPackSchemaState::setArrayAsSamples(bool arrayAsSamples) {
    if (!StateFields::assign(arrayAsSamples_, arrayAsSamples)) return;
    emit changed();
}

// The revision is raised only for an outcome that assign accepts, and before changed goes out, so
// a directly connected slot finds output and revision already matching.
void JSONPackSchemaState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    ++outputRevision_;
    emit changed();
}

JSONPackSchemaState::Inputs JSONPackSchemaState::inputs(JSONPackText text) const {
    JSONSchemaInferOptions options;
    options.draft = draft_;
    options.enums = enums_;
    // Passed on whether or not enums is on, and not adjustable through a setter here.
    options.maxEnumValues = maxEnumValues;
    options.formats = formats_;
    options.required = required_;
    options.strict = strict_;
    options.arrayAsSamples = arrayAsSamples_;
    return {std::move(text), options};
}

// Takes no cancellation token, unlike the mock tool's compute, so a started inference cannot be
// stopped from here.
JSONPackSchemaState::Output JSONPackSchemaState::compute(const Inputs& inputs) {
    return outcome<JSONSchemaInferResult>(inputs.text.text,
                                          [&] { return JSONSchemaInferrer::infer(utf8(inputs.text.text), inputs.options); });
}

namespace JSONPackSchemaText {

QString draftLabel(JSONSchemaDraft draft) { return qt(rawValue(draft)); }

// formats and required add 1 when off, the other three when on. With formats off, enums on,
// required on and the rest off, the sum is 1 + 1 + 0 + 0 + 0 = 2; the highest is 5. The draft is
// not counted.
int changedCount(const JSONPackSchemaState& state) {
    return (state.formats() ? 0 : 1) + (state.enums() ? 1 : 0) + (state.required() ? 0 : 1) +
           (state.strict() ? 1 : 0) + (state.arrayAsSamples() ? 1 : 0);
}

// Two samples with five properties read "2 samples · 5 properties". Without a value there is no
// summary, which leaves the ok part of the status line unset.
std::optional<QString> summary(const Output& output, const QLocale& locale) {
    if (!output.value) return std::nullopt;
    return counted(output.value->sampleCount, QStringLiteral("sample"), QStringLiteral("samples"), locale) +
           QStringLiteral(" \u00B7 ") +
           counted(output.value->propertyCount, QStringLiteral("property"), QStringLiteral("properties"), locale);
}

StatusLineValues statusValues(const JSONPackSchemaState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state.output(), locale);
    values.error = locatedError(state.output());
    values.errorText = unlocatedErrorText(state.output());
    values.trailing = trailingText;
    return values;
}

QString outputText(const Output& output) { return output.value ? qt(output.value->output) : QString(); }

}  // namespace JSONPackSchemaText

}  // namespace tinkerdesk

#include "moc_JSONPackSchemaState.cpp"
