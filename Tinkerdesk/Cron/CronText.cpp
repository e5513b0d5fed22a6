/*
 * Turns the cron engine's values into the words the screen prints, remembering nothing between
 * calls but constant lists. A parsed expression goes through field() one kind at a time and each
 * field then through matchesCell(), while found runs become rows in runRows(). Month and weekday
 * names come from the short English tables below and ignore the locale; run dates follow the
 * formatter the caller passes in.
 */
#include "Tinkerdesk/Cron/CronText.h"

#include <QStringList>

#include "TinkerdeskKit/Platform/WordCase.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk::CronText {

namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

const std::array<Preset, 8>& presets() {
    // Built on the first call and kept until exit, so references to the list and its entries stay
    // good.
    static const std::array<Preset, 8> list = {{
        {QStringLiteral("Every Minute"), QStringLiteral("* * * * *")},
        {QStringLiteral("Every 5 Minutes"), QStringLiteral("*/5 * * * *")},
        {QStringLiteral("Hourly"), QStringLiteral("0 * * * *")},
        {QStringLiteral("Daily at Midnight"), QStringLiteral("0 0 * * *")},
        {QStringLiteral("Weekdays at 09:00"), QStringLiteral("0 9 * * 1-5")},
        {QStringLiteral("Every Sunday at 03:30"), QStringLiteral("30 3 * * 0")},
        {QStringLiteral("First of the Month"), QStringLiteral("0 0 1 * *")},
        {QStringLiteral("Quarterly"), QStringLiteral("0 0 1 */3 *")},
    }};
    return list;
}

QString presetTitle(const Preset& preset) { return preset.name + QStringLiteral("  \u2014  ") + preset.expression; }

const std::vector<std::pair<int, QString>>& runCountOptions() {
    static const std::vector<std::pair<int, QString>> options = {
        {5, QStringLiteral("5")}, {10, QStringLiteral("10")}, {25, QStringLiteral("25")}};
    return options;
}

QString fieldName(CronField::Kind kind) { return qt(name(kind)); }

QString fieldTitle(CronField::Kind kind) { return qt(titleCased(name(kind))); }

const CronField& field(const CronExpression& expression, CronField::Kind kind) {
    switch (kind) {
        case CronField::Kind::minute: return expression.minute;
        case CronField::Kind::hour: return expression.hour;
        case CronField::Kind::dayOfMonth: return expression.dayOfMonth;
        case CronField::Kind::month: return expression.month;
        case CronField::Kind::dayOfWeek: return expression.dayOfWeek;
    }
    // The kinds listed above have all returned; this gives any other value a valid reference
    // instead of running off the end.
    return expression.minute;
}

QString monthName(int value) {
    // Months count from 1 and the table from 0, so 12 reads months[11]. The check comes first
    // because 0 would index before the array.
    if (value < 1 || value > 12) return QString::number(value);
    return QString::fromLatin1(months[static_cast<std::size_t>(value - 1)]);
}

QString weekdayName(int value) {
    if (value < 0 || value > 6) return QString::number(value);
    return QString::fromLatin1(weekdays[static_cast<std::size_t>(value)]);
}

QString matchesText(const CronField& field) {
    QStringList parts;
    // A day-of-week field holding 1, 3 and 5 gives "Mon, Wed, Fri"; an hour field holding 9 and 17
    // gives "9, 17".
    for (int value : field.sorted()) {
        switch (field.kind) {
            case CronField::Kind::month: parts << monthName(value); break;
            case CronField::Kind::dayOfWeek: parts << weekdayName(value); break;
            default: parts << QString::number(value); break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString matchesCell(const CronField& field) { return field.isWildcard ? anyValue : matchesText(field); }

Body body(const QString& input, bool parsed) {
    if (parsed) return Body::valid;
    // An empty text never enters the loop and gives the prompt, as does "  "; " x" stops at the x
    // and is invalid.
    for (QChar c : input)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return Body::invalid;
    return Body::prompt;
}

QString runsDetail(const TimeZone& zone) { return qt(zone.identifier()); }

std::vector<RunRow> runRows(const std::vector<std::chrono::sys_seconds>& runs,
                            std::chrono::system_clock::time_point now, const LocaleDateFormat& formatter) {
    // One reference serves all rows, so their relative texts agree with each other.
    const TimestampInstant reference = std::chrono::time_point_cast<TimestampInstant::duration>(now);
    std::vector<RunRow> rows;
    rows.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        RunRow row;
        row.number = QString::number(i + 1);
        row.date = qt(formatter.format(runs[i]));
        row.relative = qt(TimestampTool::relative(std::chrono::time_point_cast<TimestampInstant::duration>(runs[i]),
                                                  reference));
        row.accessibleName = row.number + QStringLiteral(", ") + row.date + QStringLiteral(", ") + row.relative;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tinkerdesk::CronText
