/*
 * Turns raw input into an outcome, then turns that outcome into what the screen shows.
 * numberWordsOutcome lets singleValue sort the input first and calls the NumberWords engine only
 * for usable text. numberWordsRows and numberWordsStatus work from the finished result, so they
 * never parse the input again.
 */
#include "Tinkerdesk/MiscPack/MiscNumberWordsText.h"

namespace tinkerdesk::MiscPackText {

NumberWordsOutcome numberWordsOutcome(const QString& input, NumberWordsCurrency currency, bool britishAnd) {
    const SingleValue value = singleValue(input);
    NumberWordsOutcome outcome;
    switch (value.kind) {
    case SingleValue::Kind::none: return outcome;
    // Here value.text carries the message to show, not the number, so it goes straight into the
    // outcome.
    case SingleValue::Kind::tooLarge:
        outcome.kind = NumberWordsOutcome::Kind::failure;
        outcome.message = value.text;
        return outcome;
    case SingleValue::Kind::text: break;
    }
    auto spelled = NumberWords::all(value.text.toStdString(), currency, britishAnd);
    if (!spelled) {
        outcome.kind = NumberWordsOutcome::Kind::failure;
        outcome.message = qt(spelled.error().message);
        return outcome;
    }
    outcome.kind = NumberWordsOutcome::Kind::spelled;
    outcome.result = std::move(*spelled);
    return outcome;
}

QString currencyItem(NumberWordsCurrency currency) {
    return qt(rawValue(currency)) + QStringLiteral(" \u2014 ") + qt(title(currency));
}

// The order is a contract with MiscNumberWordsView, which pairs rows with its widgets by index and
// expects the ordinal at index 1. For 21 that row has a value and no info; for 1234.56 it has info
// and an empty value.
std::vector<Row> numberWordsRows(const NumberWordsResult& r) {
    namespace W = NumberWordsWords;
    // A row made without info keeps none, so the ordinal row always has one:
    // empty while the number is whole.
    return {{QStringLiteral("Cardinal"), qt(r.cardinal), false, std::nullopt},
            {QStringLiteral("Ordinal"), r.ordinal ? qt(*r.ordinal) : QString(), false,
             r.ordinal ? std::nullopt : std::optional<QString>(W::noOrdinalInfo)},
            {QStringLiteral("Currency"), qt(r.currency), false, std::nullopt},
            {QStringLiteral("Cheque"), qt(r.cheque), false, std::nullopt},
            {QStringLiteral("Digits"), qt(r.grouped), true, std::nullopt}};
}

StatusLineValues numberWordsStatus(const NumberWordsOutcome& outcome) {
    StatusLineValues values;
    switch (outcome.kind) {
    case NumberWordsOutcome::Kind::none: break;
    case NumberWordsOutcome::Kind::failure: values.errorText = outcome.message; break;
    case NumberWordsOutcome::Kind::spelled:
        // The engine may give no scale, in which case a general wording keeps the status from
        // being blank.
        values.ok = outcome.result.scale ? qt(*outcome.result.scale) : NumberWordsWords::spelledOut;
        values.trailing = NumberWordsWords::styleHint;
        break;
    }
    return values;
}

}  // namespace tinkerdesk::MiscPackText
