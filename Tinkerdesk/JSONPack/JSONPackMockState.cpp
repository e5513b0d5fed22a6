/*
 * Keeps the mock tool's options and its latest outcome, and turns them into generator runs and
 * status words. The option setters store through StateFields::assign and emit changed only when it
 * returns true. inputs() joins the options and a text into one snapshot, compute() works from that
 * snapshot alone, and setOutput() takes the outcome back in. The text functions at the end only
 * read the state.
 */
#include "Tinkerdesk/JSONPack/JSONPackMockState.h"

#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackMockState::JSONPackMockState(QObject* parent) : QObject(parent) {}

void JSONPackMockState::setSource(JSONMockSource source) {
    if (!StateFields::assign(source_, source)) return;
    emit changed();
}

void JSONPackMockState::setCount(std::int64_t count) {
    if (!StateFields::assign(count_, count)) return;
    emit changed();
}

void JSONPackMockState::setSeed(std::uint64_t seed) {
    if (!StateFields::assign(seed_, seed)) return;
    emit changed();
}

void JSONPackMockState::setIncludeOptional(bool include) {
    if (!StateFields::assign(includeOptional_, include)) return;
    emit changed();
}

void JSONPackMockState::setNDJSON(bool ndjson) {
    if (!StateFields::assign(ndjson_, ndjson)) return;
    emit changed();
}

// The revision goes up before the signal, so a slot run directly by changed already reads the new
// number. When assign returns false, the revision stays and nothing is emitted.
void JSONPackMockState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    ++outputRevision_;
    emit changed();
}

// Goes through setSeed, so the new seed is announced like one entered in the seed field, and the
// other options stay as they are.
void JSONPackMockState::generate() { setSeed(JSONPackRandom::freshSeed()); }

JSONPackMockState::Inputs JSONPackMockState::inputs(JSONPackText text) const {
    JSONMockOptions options;
    options.source = source_;
    options.count = count_;
    options.seed = seed_;
    options.includeOptional = includeOptional_;
    options.ndjson = ndjson_;
    return {std::move(text), options};
}

JSONPackMockState::Output JSONPackMockState::compute(const Inputs& inputs) {
    return compute(inputs, CancellationToken::never());
}

JSONPackMockState::Output JSONPackMockState::compute(const Inputs& inputs, const CancellationToken& token) {
    return outcome<JSONMockResult>(inputs.text.text,
                                   [&] { return JSONMockGenerator::generate(utf8(inputs.text.text), inputs.options, token); });
}

namespace JSONPackMockText {

QString sourceLabel(JSONMockSource source) { return qt(rawValue(source)); }

// Counts steps away from the defaults, so includeOptional adds 1 when off and ndjson adds 1 when
// on. A fresh state gives 0 + 0 = 0; optional off with ndjson on gives 1 + 1 = 2. Source, count
// and seed are not counted.
int changedCount(const JSONPackMockState& state) {
    return (state.includeOptional() ? 0 : 1) + (state.ndjson() ? 1 : 0);
}

std::optional<QString> summary(const JSONPackMockState& state, const QLocale& locale) {
    const auto& value = state.output().value;
    if (!value) return std::nullopt;
    return counted(value->documents, QStringLiteral("document"), QStringLiteral("documents"), locale) +
           QStringLiteral(" from the ") + (value->usedSchema ? QStringLiteral("schema") : QStringLiteral("sample")) +
           QStringLiteral(" \u00B7 seed ") + QString::number(state.seed());
}

StatusLineValues statusValues(const JSONPackMockState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state, locale);
    values.error = locatedError(state.output());
    values.errorText = unlocatedErrorText(state.output());
    values.trailing = trailingText;
    return values;
}

// Gives an empty string while the outcome holds no value.
QString outputText(const Output& output) { return output.value ? qt(output.value->output) : QString(); }

}  // namespace JSONPackMockText

}  // namespace tinkerdesk

#include "moc_JSONPackMockState.cpp"
