/*
 * Converts the typed text once into a RomanOutcome and derives the screen's wording from it.
 * romanOutcome() reduces the input to a single value, passes that to the engine and records in
 * kind whether error or result is the part to read. The headline, rows and swap text need the
 * result of a conversion, while romanStatus() accepts any outcome.
 */
#include "Tinkerdesk/MiscPack/MiscRomanText.h"

namespace tinkerdesk::MiscPackText {

RomanOutcome romanOutcome(const QString& input) {
    const SingleValue value = singleValue(input);
    RomanOutcome outcome;
    switch (value.kind) {
    case SingleValue::Kind::none: return outcome;
    case SingleValue::Kind::tooLarge:
        outcome.kind = RomanOutcome::Kind::failure;
        // For this kind value.text holds the message to show, not the input. No suggestion is set,
        // so no fix is offered.
        outcome.error.message = value.text.toStdString();
        return outcome;
    case SingleValue::Kind::text: break;
    }
    auto converted = RomanNumerals::convert(value.text.toStdString());
    if (!converted) {
        outcome.kind = RomanOutcome::Kind::failure;
        outcome.error = std::move(converted).error();
        return outcome;
    }
    outcome.kind = RomanOutcome::Kind::converted;
    outcome.result = std::move(*converted);
    return outcome;
}

RomanHeadline romanHeadline(const RomanNumeralResult& r) {
    const QString number = QString::number(r.value);
    const QString roman = qt(r.roman);
    // The headline is the opposite form of what was typed: 1990 gives "MCMXC" over "1990 in Roman
    // numerals", and MCMXC gives "1990" over "MCMXC as a number".
    if (r.fromNumber) return {roman, number + QStringLiteral(" in Roman numerals"), QStringLiteral("Roman numeral")};
    return {number, roman + QStringLiteral(" as a number"), QStringLiteral("Number")};
}

// MiscRomanView takes its labels from a default result and later fills the values by position, so
// the number and order of rows must not depend on r.
std::vector<Row> romanRows(const RomanNumeralResult& r) {
    return {{QStringLiteral("Numeral"), qt(r.roman), true, std::nullopt},
            {QStringLiteral("Value"), QString::number(r.value), true, std::nullopt},
            {QStringLiteral("Parts"), qt(r.breakdown()), true, std::nullopt}};
}

std::optional<QString> romanFixTitle(const RomanNumeralError& error) {
    if (!error.suggestion) return std::nullopt;
    return QStringLiteral("Use ") + qt(*error.suggestion);
}

// Swapping twice leads back: 1990 becomes MCMXC, which becomes 1990.
QString romanSwapped(const RomanNumeralResult& r) { return r.fromNumber ? qt(r.roman) : QString::number(r.value); }

StatusLineValues romanStatus(const RomanOutcome& outcome) {
    StatusLineValues values;
    switch (outcome.kind) {
    case RomanOutcome::Kind::none: break;
    case RomanOutcome::Kind::failure:
        values.errorText = qt(outcome.error.message);
        // Every failure shows the letter values, an input that is too large included.
        values.trailing = Roman::letterHint;
        break;
    case RomanOutcome::Kind::converted:
        values.ok = outcome.result.fromNumber ? QStringLiteral("Number \u2192 numeral")
                                              : QStringLiteral("Valid standard numeral");
        if (outcome.result.note) values.trailing = qt(*outcome.result.note);
        break;
    }
    return values;
}

}  // namespace tinkerdesk::MiscPackText
