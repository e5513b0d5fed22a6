#pragma once
// The cron explainer's words, as pure functions of the engine's values: the
// presets and their menu titles, the run counts, the field names, what a
// field matches, which body the screen shows for an input, the runs
// header's detail and the numbered run rows.

#include <QLocale>
#include <QString>

#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include "Tinkerdesk/Foundation/LocaleNames.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Text/CronTool.h"

namespace tinkerdesk::CronText {

struct Preset {
    QString name;
    QString expression;
    friend bool operator==(const Preset&, const Preset&) = default;
};

// The Presets menu, in its order.
const std::array<Preset, 8>& presets();
// "Hourly  —  0 * * * *"
QString presetTitle(const Preset& preset);

// 5, 10 and 25, titled with their digits.
const std::vector<std::pair<int, QString>>& runCountOptions();

// The engine's word for the field ("day-of-month").
QString fieldName(CronField::Kind kind);
// The name with each word capitalised ("Day-Of-Month").
QString fieldTitle(CronField::Kind kind);
// The fields of an expression in the order they are written.
inline constexpr std::array<CronField::Kind, 5> tableOrder = {CronField::Kind::minute, CronField::Kind::hour,
                                                              CronField::Kind::dayOfMonth, CronField::Kind::month,
                                                              CronField::Kind::dayOfWeek};
const CronField& field(const CronExpression& expression, CronField::Kind kind);
// The field lives in the expression, which a temporary would take with it.
const CronField& field(CronExpression&&, CronField::Kind) = delete;

// 1 is "Jan" ... 12 is "Dec"; 0 is "Sun" ... 6 is "Sat". Other values are
// written as digits.
QString monthName(int value);
QString weekdayName(int value);

// The field's values in ascending order, as names for months and weekdays,
// joined by ", ".
QString matchesText(const CronField& field);
// The Matches column: "any" for a wildcard, else matchesText.
QString matchesCell(const CronField& field);

enum class Body { prompt, invalid, valid };
// The prompt is only for an input of spaces and tabs (or none): a line
// break is content, and the engine's message says what is wrong with it.
Body body(const QString& input, bool parsed);

// The runs header's detail: the zone's identifier.
QString runsDetail(const TimeZone& zone);

struct RunRow {
    QString number;    // "1", "2", ...
    QString date;      // by the run date formatter
    QString relative;  // "in 5 minutes"
    QString accessibleName;
    friend bool operator==(const RunRow&, const RunRow&) = default;
};
std::vector<RunRow> runRows(const std::vector<std::chrono::sys_seconds>& runs,
                            std::chrono::system_clock::time_point now, const LocaleDateFormat& formatter);

using LocaleNames::icuLocaleName;

inline const QString runDatePattern = QStringLiteral("EEE, d MMM yyyy  HH:mm");
inline const QString inputPlaceholder = QStringLiteral("minute hour day-of-month month day-of-week");
inline const QString inputAccessibleLabel = QStringLiteral("Cron expression");
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteAccessibleLabel = QStringLiteral("Paste cron expression");
inline const QString invalidTitle = QStringLiteral("Not a valid cron expression");
inline const QString promptTitle = QStringLiteral("Enter a 5-field cron expression or a macro");
inline const std::array<QString, 3> samples = {QStringLiteral("*/15 * * * *"), QStringLiteral("0 9 * * 1-5"),
                                               QStringLiteral("@daily")};
inline const QString descriptionAxName = QStringLiteral("description");
inline const std::array<QString, 3> tableHeaders = {QStringLiteral("Field"), QStringLiteral("Value"),
                                                    QStringLiteral("Matches")};
inline const QString anyValue = QStringLiteral("any");
inline const QString runsTitle = QStringLiteral("Next Runs");
inline const QString runCountAccessibleLabel = QStringLiteral("Number of runs to show");
inline const QString neverFires = QStringLiteral("This schedule never fires (e.g. 31 February)");

}  // namespace tinkerdesk::CronText
