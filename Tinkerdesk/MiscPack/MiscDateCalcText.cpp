/*
 * Turns the typed dates, amount and mode into the texts of the date calculator. dateCalcOutcome
 * reads the first date, then hands it to one function per mode, and each ends in errorOutcome or
 * resultOutcome so that the same fields are filled whatever the mode. A failure along the way
 * becomes a message to display. The current instant and the zone are passed in and handed down, so
 * one calculation uses a single idea of "now" throughout.
 */
#include "Tinkerdesk/MiscPack/MiscDateCalcText.h"

#include <QRegularExpression>

#include <exception>
#include <string>

#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "TinkerdeskKit/Misc/DataSizeTool.h"
#include "TinkerdeskKit/Misc/MiscDateCalc.h"
#include "TinkerdeskKit/Platform/DateFormat.h"

namespace tinkerdesk::MiscPackText {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// F(x, n) of the date screens: grouped, at most n fraction digits.
QString grouped(double value, int maxFraction) { return q(DataSizeTool::format(value, maxFraction)); }

// No digit grouping, for values such as years and Unix seconds where separators would be out of
// place.
QString plain(std::int64_t value) { return QString::number(value); }

// Only exactly 1 is singular, so 0 gives "weeks". Callers put the separating space into the unit
// itself.
QString plural(std::int64_t count, const QString& unit) { return count == 1 ? unit : unit + QLatin1Char('s'); }

// The first character upper-cased ("in 90 days" → "In 90 days").
QString capitalised(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString zoneName(const TimeZone& zone) { return q(zone.identifier()); }

// Shared by the add and info modes, so a change here shows in both. Each row holds a label, a
// value, a flag that is false for plain words such as the weekday, and an optional explanation.
// The ISO week row appends the weekday number: Thursday 2026-01-01 ends in "-4".
std::vector<Row> factsRows(const DateCalcInfo& info) {
    return {
        {QStringLiteral("Weekday"), q(info.weekday), false, std::nullopt},
        {QStringLiteral("ISO date"), q(info.iso8601), true, std::nullopt},
        {QStringLiteral("ISO week"), q(info.isoWeek) + QLatin1Char('-') + plain(info.isoWeekday), true,
         QStringLiteral("Year-Wweek-weekday (Monday = 1)")},
        {QStringLiteral("Day of year"),
         plain(info.dayOfYear) + QStringLiteral(" of ") + plain(info.daysInYear) + QStringLiteral(" \u00b7 ") +
             plain(info.daysLeftInYear) + QStringLiteral(" left"),
         true, std::nullopt},
        {QStringLiteral("Quarter"), QLatin1Char('Q') + plain(info.quarter), true, std::nullopt},
        {QStringLiteral("Days in month"), plain(info.daysInMonth), true, std::nullopt},
        {QStringLiteral("Leap year"), info.isLeapYear ? QStringLiteral("Yes") : QStringLiteral("No"), false,
         std::nullopt},
        {QStringLiteral("Unix time"), plain(info.unixSeconds), true, std::nullopt},
    };
}

// The same text serves as the body message and the status, so the two always agree.
MiscDateCalcOutcome errorOutcome(const QString& message) {
    MiscDateCalcOutcome o;
    o.kind = MiscDateCalcOutcome::Kind::error;
    o.message = message;
    o.status = message;
    o.trailing = dateCalcErrorTrailing;
    return o;
}

// Parameters are taken by value and moved into the outcome, so callers can give up their row lists
// without a copy.
MiscDateCalcOutcome resultOutcome(QString headline, QString caption, QString axName, QString cardTitle,
                                  std::vector<Row> rows, QString status, QString trailing) {
    MiscDateCalcOutcome o;
    o.kind = MiscDateCalcOutcome::Kind::result;
    o.headline = std::move(headline);
    o.caption = std::move(caption);
    o.headlineAxName = std::move(axName);
    o.cardTitle = std::move(cardTitle);
    o.rows = std::move(rows);
    o.status = std::move(status);
    o.trailing = std::move(trailing);
    return o;
}

// The first date arrives already read; only the second is read here. A blank second text is
// reported as its own kind and not as an error, so the screen can tell "not filled in yet" from
// "cannot be read".
MiscDateCalcOutcome between(const MiscDateReaderResult& a, const QString& secondText, TimestampInstant now,
                            const TimeZone& zone) {
    const QStringView trimmed = QStringView(secondText).trimmed();
    if (trimmed.isEmpty()) {
        MiscDateCalcOutcome o;
        o.kind = MiscDateCalcOutcome::Kind::emptySecond;
        return o;
    }
    const auto read = dateCalcReadDate(trimmed, now, zone);
    // The QString alternative of the variant is the error text. The reference b below points into
    // read, which therefore has to stay alive until the function returns.
    if (const QString* message = std::get_if<QString>(&read)) return errorOutcome(*message);
    const MiscDateReaderResult& b = std::get<MiscDateReaderResult>(read);
    const DateCalcDifference d = DateCalc::difference(a.date, b.date, zone);
    // If either date carries a time, both are written with one, so the two sides of the arrow have
    // the same form.
    const bool withTime = a.hasTime || b.hasTime;
    QString caption = dateCalcDateText(a.date, withTime, zone) + QStringLiteral(" \u2192 ") +
                      dateCalcDateText(b.date, withTime, zone);
    // The order of the dates as typed is kept in the caption, and this note explains a second date
    // that lies before the first.
    if (d.negative) caption += QStringLiteral(" (the second date is earlier)");
    // Counts are cast because grouped() takes a double, which holds whole numbers exactly up to
    // 2^53, far beyond any count of days here.
    std::vector<Row> rows{
        {QStringLiteral("Days"), grouped(static_cast<double>(d.totalDays), 0), true, std::nullopt},
        {QStringLiteral("Weeks"), dateCalcWeeksText(d.totalWeeks, d.remainderDays), true, std::nullopt},
        {QStringLiteral("Business days"), grouped(static_cast<double>(d.businessDays), 0), true,
         QStringLiteral("Monday\u2013Friday, end date not counted; public holidays aren\u2019t known")},
        {QStringLiteral("Weekend days"), grouped(static_cast<double>(d.weekendDays), 0), true, std::nullopt},
        {QStringLiteral("Hours"), grouped(d.totalHours, 2), true, std::nullopt},
        {QStringLiteral("Minutes"), grouped(d.totalMinutes, 0), true, std::nullopt},
        {QStringLiteral("Seconds"), grouped(d.totalSeconds, 0), true, std::nullopt},
    };
    return resultOutcome(q(d.calendarSummary()), caption, QStringLiteral("Difference"), QStringLiteral("Totals"),
                         std::move(rows), grouped(static_cast<double>(d.totalDays), 0) + QStringLiteral(" days"),
                         QStringLiteral("Gregorian calendar \u00b7 ") + zoneName(zone));
}

// The amount is passed on as typed, without trimming. The shared warning is checked before the
// calculation, and both kinds of failure end as an error outcome.
MiscDateCalcOutcome addOrSubtract(const MiscDateReaderResult& a, const QString& amount, bool subtract,
                                  TimestampInstant now, const TimeZone& zone) {
    if (const std::optional<QString> warning = miscSingleValueWarning(amount)) return errorOutcome(*warning);
    const Expected<TimestampInstant, DateCalcError> r = DateCalc::add(amount.toStdString(), a.date, subtract, zone);
    if (!r) return errorOutcome(q(r.error().message));
    // A date without a time still needs one in the result when the amount has a time unit: "today"
    // plus "3 hours" shows the clock, plus "90 days" does not.
    const bool withTime = a.hasTime || dateCalcAmountHasTime(amount);
    // The facts describe the resulting date, and their relative wording is measured from now, not
    // from the date typed in.
    const DateCalcInfo info = DateCalc::info(*r, now, zone);
    const QString caption = dateCalcDateText(a.date, withTime, zone) +
                            (subtract ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ")) + amount;
    return resultOutcome(dateCalcDateText(*r, withTime, zone), caption, QStringLiteral("Resulting date"),
                         QStringLiteral("Result"), factsRows(info), capitalised(q(info.relative)),
                         QStringLiteral("months clamp to the last day (Jan 31 + 1 month = Feb 28)"));
}

// Fails with the calculator's message when no age can be given; g refers into read and is used
// only after that check.
MiscDateCalcOutcome age(const MiscDateReaderResult& a, TimestampInstant now, const TimeZone& zone) {
    const Expected<DateCalcAge, DateCalcError> read = DateCalc::age(a.date, now, zone);
    if (!read) return errorOutcome(q(read.error().message));
    const DateCalcAge& g = *read;
    const QString headline = plain(g.years) + QStringLiteral(" years, ") + plain(g.months) +
                             QStringLiteral(" months, ") + plain(g.days) + QStringLiteral(" days");
    const QString caption =
        QStringLiteral("Born on a ") + q(g.bornOn) + QStringLiteral(", ") + dateCalcDateText(a.date, false, zone);
    // On the birthday itself the row shows a greeting in place of a date and day count. The row's
    // flag follows along, since worded values pass false as in factsRows.
    const bool birthday = g.daysToNextBirthday == 0;
    const QString next = birthday ? QStringLiteral("Today \u2014 happy birthday!")
                                  : dateCalcDateText(g.nextBirthday, false, zone) + QStringLiteral(" \u00b7 in ") +
                                        grouped(static_cast<double>(g.daysToNextBirthday), 0) +
                                        QStringLiteral(" days (turns ") + plain(g.nextAge) + QLatin1Char(')');
    std::vector<Row> rows{
        {QStringLiteral("Years"), plain(g.years), true, std::nullopt},
        {QStringLiteral("Total months"), grouped(static_cast<double>(g.totalMonths), 0), true, std::nullopt},
        {QStringLiteral("Total weeks"), grouped(static_cast<double>(g.totalWeeks), 0), true, std::nullopt},
        {QStringLiteral("Total days"), grouped(static_cast<double>(g.totalDays), 0), true, std::nullopt},
        {QStringLiteral("Next birthday"), next, !birthday, std::nullopt},
    };
    return resultOutcome(headline, caption, QStringLiteral("Age"), QStringLiteral("Age"), std::move(rows),
                         plain(g.years) + QStringLiteral(" years old"),
                         QStringLiteral("29 Feb birthdays fall on 28 Feb in common years"));
}

// Cannot fail, as the date has already been read; it only arranges the facts about it.
MiscDateCalcOutcome dateInfo(const MiscDateReaderResult& a, TimestampInstant now, const TimeZone& zone) {
    const DateCalcInfo info = DateCalc::info(a.date, now, zone);
    return resultOutcome(q(info.formatted), capitalised(q(info.relative)), QStringLiteral("Date"),
                         QStringLiteral("Date"), factsRows(info), q(info.isoWeek),
                         QStringLiteral("ISO 8601 weeks start on Monday"));
}

}  // namespace

// add and info share the label after the switch. With no default case, a compiler can point out a
// mode added later.
QString dateCalcFirstLabel(MiscDateCalcMode mode) {
    switch (mode) {
        case MiscDateCalcMode::between: return QStringLiteral("From");
        case MiscDateCalcMode::age: return QStringLiteral("Born");
        case MiscDateCalcMode::add:
        case MiscDateCalcMode::info: break;
    }
    return QStringLiteral("Date");
}

QString dateCalcAmountLabel(bool subtract) {
    return subtract ? QStringLiteral("Amount to subtract") : QStringLiteral("Amount to add");
}

// The year is taken in the given zone, which matters around New Year: 23:30 UTC on 2025-12-31 is
// already 2026 one hour further east, giving "2026-12-31".
QString dateCalcEndOfYearText(TimestampInstant now, const TimeZone& zone) {
    return q(miscDateFormatter(QStringLiteral("yyyy"), zone)->format(secondsSince1970(now))) + QStringLiteral("-12-31");
}

// Each sample sets only the fields its mode uses and leaves the rest as nullopt. "today" is kept
// as a word, so it is resolved when the sample is read and does not go stale.
const std::vector<DateCalcSample>& dateCalcSamples() {
    static const std::vector<DateCalcSample> samples{
        {QStringLiteral("2026-01-01 \u2192 2026-12-25"), MiscDateCalcMode::between, QStringLiteral("2026-01-01"),
         QStringLiteral("2026-12-25"), std::nullopt},
        {QStringLiteral("today + 90 days"), MiscDateCalcMode::add, QStringLiteral("today"), std::nullopt,
         QStringLiteral("90 days")},
        {QStringLiteral("Age from 1990-06-20"), MiscDateCalcMode::age, QStringLiteral("1990-06-20"), std::nullopt,
         std::nullopt},
    };
    return samples;
}

// Returns either the date or a text ready for display, so callers need only test which alternative
// is held. The shared warning is checked before parsing, and standard exceptions are turned into
// text as well.
std::variant<MiscDateReaderResult, QString> dateCalcReadDate(QStringView text, TimestampInstant now,
                                                             const TimeZone& zone) {
    if (const std::optional<QString> warning = miscSingleValueWarning(text)) return *warning;
    try {
        auto read = MiscDateReader::parse(text.toUtf8().toStdString(), now, zone, false);
        if (!read) return q(read.error().message);
        return *std::move(read);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

// Looks for a digit, optional spaces and a whole time unit. The closing word boundary keeps "3
// months" from matching as minutes, while "90 min" matches, and "1h30m" does through its "30m".
// The pattern is static so that it is built only once.
bool dateCalcAmountHasTime(const QString& amount) {
    static const QRegularExpression timeUnit(QStringLiteral(
        "\\d\\s*(h|m|s|hr|hrs|hour|hours|min|mins|minute|minutes|sec|secs|second|seconds)\\b"));
    return timeUnit.match(amount).hasMatch();
}

QString dateCalcDateText(TimestampInstant instant, bool withTime, const TimeZone& zone) {
    const QString pattern = withTime ? QStringLiteral("EEE d MMM yyyy HH:mm") : QStringLiteral("EEE d MMM yyyy");
    return q(miscDateFormatter(pattern, zone)->format(secondsSince1970(instant)));
}

// The weeks are always written and the days only when some remain: 358 days, as 51 and 1, give "51
// weeks 1 day", 14 days give "2 weeks" and 5 days give "0 weeks 5 days".
QString dateCalcWeeksText(std::int64_t weeks, std::int64_t remainderDays) {
    QString text = grouped(static_cast<double>(weeks), 0) + plural(weeks, QStringLiteral(" week"));
    if (remainderDays >= 1) text += QLatin1Char(' ') + plain(remainderDays) + plural(remainderDays, QStringLiteral(" day"));
    return text;
}

// A blank first date gives the default outcome in every mode, even if other inputs are filled. The
// first date is read before the mode is looked at, so its error hides any problem with the second
// date or the amount.
MiscDateCalcOutcome dateCalcOutcome(const MiscDateCalcInputs& inputs, TimestampInstant now, const TimeZone& zone) {
    const QStringView first = QStringView(inputs.first).trimmed();
    if (first.isEmpty()) return {};
    const auto read = dateCalcReadDate(first, now, zone);
    if (const QString* message = std::get_if<QString>(&read)) return errorOutcome(*message);
    // Refers into read, which lives until the mode function has returned its own outcome.
    const MiscDateReaderResult& a = std::get<MiscDateReaderResult>(read);
    switch (inputs.mode) {
        case MiscDateCalcMode::between: return between(a, inputs.second, now, zone);
        case MiscDateCalcMode::add: return addOrSubtract(a, inputs.amount, inputs.subtract, now, zone);
        case MiscDateCalcMode::age: return age(a, now, zone);
        // Leaves the switch for the call below it, so the function returns an outcome on every
        // path.
        case MiscDateCalcMode::info: break;
    }
    return dateInfo(a, now, zone);
}

}  // namespace tinkerdesk::MiscPackText
