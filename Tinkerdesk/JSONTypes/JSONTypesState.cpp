/*
 * Keeps the sample JSON and the generation options, runs the generator on them, and maps option
 * values to titles and list positions. Each option setter signals only on a real change. The
 * compute step is static and reads only the Inputs handed to it, while setOutcome() takes a result
 * in and retires whichever outcome is no longer needed.
 */
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"

#include <string>
#include <utility>

#include "Tinkerdesk/Chrome/ShownCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/JSON/JSONTypesTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

namespace {

void retire(TextOutcome&& outcome) {
    // Read before the move, since afterwards the string's size no longer tells how much is being
    // released.
    const std::size_t bytes = outcome.output.size();
    releaseResult(std::move(outcome), bytes);
}

using StateFields::assign;

}  // namespace

// Starts from the empty outcome, so a first result equal to it signals nothing.
JSONTypesState::JSONTypesState(QObject* parent) : QObject(parent), outcome_(TextOutcome::empty()) {}

void JSONTypesState::setInput(const QString& input) {
    if (assign(input_, input)) emit changed();
}
void JSONTypesState::setLanguage(TypeLanguage language) {
    if (assign(language_, language)) emit changed();
}
void JSONTypesState::setRootName(const QString& rootName) {
    if (assign(rootName_, rootName)) emit changed();
}
void JSONTypesState::setMutableProperties(bool mutableProperties) {
    if (assign(mutableProperties_, mutableProperties)) emit changed();
}
void JSONTypesState::setTSStyle(TSDeclarationStyle style) {
    if (assign(tsStyle_, style)) emit changed();
}

void JSONTypesState::setOutcome(TextOutcome outcome) {
    // For an equal result the incoming copy is retired and the held one stays, so listeners do no
    // work.
    if (outcome_ == outcome) {
        retire(std::move(outcome));
        return;
    }
    // The new outcome is in place before the signals go out, so a slot that reads the state sees
    // it and not the old one.
    retire(std::exchange(outcome_, std::move(outcome)));
    emit outcomeChanged();
    emit changed();
}

// The values are matched by position, so their order must follow TypeGenOptions. The TypeScript
// style is filled in whatever the language is.
TypeGenOptions JSONTypesState::options() const { return {rootName_.toStdString(), mutableProperties_, tsStyle_}; }

std::size_t JSONTypesState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

TextOutcome JSONTypesState::compute(const Inputs& inputs) {
    const std::string text = LiveUTF8::utf8(inputs.input);
    return JSONTypesTool::run(text, inputs.language, inputs.options, ToolLimits::liveInputBytes);
}

namespace JSONTypesText {

QString languageTitle(TypeLanguage language) { return LiveUTF8::qt(rawValue(language)); }

QString outputAccessibleLabel(TypeLanguage language) {
    return QStringLiteral("Generated ") + languageTitle(language) + QStringLiteral(" types");
}

QString optionTitle(TypeLanguage language) {
    // Any language other than Swift gets the declaration wording, here and in optionHelp().
    return language == TypeLanguage::swift ? QStringLiteral("Properties") : QStringLiteral("Declare as");
}

QString optionHelp(TypeLanguage language) {
    return language == TypeLanguage::swift
               ? QStringLiteral("Declare properties with let or var")
               : QStringLiteral("export interface X { \u2026 } or export type X = { \u2026 };");
}

int propertyIndex(bool mutableProperties) {
    for (std::size_t i = 0; i < propertyChoices.size(); ++i)
        if (propertyChoices[i].second == mutableProperties) return static_cast<int>(i);
    // No choice carries the value; a caller must check for -1 before using the result as an index.
    return -1;
}

int declarationIndex(TSDeclarationStyle style) {
    for (std::size_t i = 0; i < declarationChoices.size(); ++i)
        if (declarationChoices[i].second == style) return static_cast<int>(i);
    return -1;
}

}  // namespace JSONTypesText

}  // namespace tinkerdesk

#include "moc_JSONTypesState.cpp"
