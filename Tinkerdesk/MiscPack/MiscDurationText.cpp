/*
 * Turns the typed duration into what the screen shows: an outcome, the rows of its forms and a
 * status line. durationOutcome runs first and does the parsing; durationRows then works from the
 * outcome's forms and durationStatus from the outcome itself, so neither parses again. Nothing
 * here keeps state between calls.
 */
#include "Tinkerdesk/MiscPack/MiscDurationText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::MiscPackText {

DurationOutcome durationOutcome(const QString& input, DurationNumberUnit numbersAs) {
    const SingleValue value = singleValue(input);
    DurationOutcome outcome;
    switch (value.kind) {
    case SingleValue::Kind::none: return outcome;
    // Input that singleValue finds too large stops here, with value.text as the message, before
    // DurationTool is called.
    case SingleValue::Kind::tooLarge:
        outcome.kind = DurationOutcome::Kind::failure;
        outcome.message = value.text;
        return outcome;
    case SingleValue::Kind::text: break;
    }
    const std::string text = value.text.toStdString();
    auto parsed = DurationTool::parse(text, numbersAs);
    if (!parsed) {
        outcome.kind = DurationOutcome::Kind::failure;
        outcome.message = qt(parsed.error().message);
        return outcome;
    }
    outcome.kind = DurationOutcome::Kind::parsed;
    outcome.parsed = std::move(*parsed);
    // *parsed was moved from on the line before, so the seconds must be read from outcome.parsed.
    outcome.forms = DurationTool::forms(outcome.parsed.seconds);
    return outcome;
}

QString durationUnitLabel(DurationNumberUnit unit) { return qt(rawValue(unit)); }

// The order and number of rows must not depend on the values: MiscDurationView builds its widgets
// from an empty DurationForms and later fills them by position.
std::vector<Row> durationRows(const DurationForms& f) {
    return {
        {QStringLiteral("ISO 8601"), qt(f.iso8601), true, std::nullopt},
        {QStringLiteral("Milliseconds"), qt(f.milliseconds), true, std::nullopt},
        {QStringLiteral("Seconds"), qt(f.seconds), true, std::nullopt},
        {QStringLiteral("Minutes"), qt(f.minutes), true, std::nullopt},
        {QStringLiteral("Hours"), qt(f.hours), true, std::nullopt},
        {QStringLiteral("Days"), qt(f.days), true, std::nullopt},
        {QStringLiteral("h:mm:ss"), qt(f.clock), true, std::nullopt},
        {QStringLiteral("Short"), qt(f.shortText), true, std::nullopt},
        {QStringLiteral("Words"), qt(f.words), false, std::nullopt},
        {QStringLiteral(".NET TimeSpan"), qt(f.dotNet), true, Duration::dotNetInfo},
    };
}

StatusLineValues durationStatus(const DurationOutcome& outcome) {
    StatusLineValues values;
    switch (outcome.kind) {
    case DurationOutcome::Kind::none: break;
    case DurationOutcome::Kind::failure:
        values.errorText = outcome.message;
        values.trailing = Duration::failureHint;
        break;
    case DurationOutcome::Kind::parsed:
        values.ok = QStringLiteral("Read as ") + qt(outcome.parsed.format);
        // An exact reading leaves the trailing text unset; the hint appears only when the parser
        // marked the result approximate.
        if (outcome.parsed.approximate) values.trailing = Duration::approximateHint;
        break;
    }
    return values;
}

}  // namespace tinkerdesk::MiscPackText
