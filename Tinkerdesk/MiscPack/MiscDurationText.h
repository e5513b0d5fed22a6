#pragma once
// The duration screen's words: the outcome of the input under the "plain
// numbers as" setting, the headline, the ten rows of forms and the status
// line. Pure functions, no widgets.

#include <QString>

#include <array>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "TinkerdeskKit/Misc/DurationTool.h"

namespace tinkerdesk::MiscPackText {

namespace Duration {
inline const QString prompt = QStringLiteral("P1DT2H30M, 90000, 1:30:00 or 1h 30m");
inline const QString axLabel = QStringLiteral("Duration");
inline const QString emptySymbol = QStringLiteral("hourglass");
inline const QString emptyTitle = QStringLiteral("Enter an ISO 8601 duration, a number or text like 1h 30m");
inline const QStringList samples = {QStringLiteral("P1DT2H30M"), QStringLiteral("5400000"),
                                    QStringLiteral("2 days and 3 hours")};
inline const QString pickerTitle = QStringLiteral("Numbers");
inline const QString pickerHelp = QStringLiteral("How plain numbers are read");
inline const QString pickerAxLabel = QStringLiteral("Read plain numbers as");
inline const QString headlineAxName = QStringLiteral("ISO 8601 duration");
inline const QString cardTitle = QStringLiteral("Forms");
inline const QString failureHint = QStringLiteral("ISO 8601 \u00B7 ms \u00B7 s \u00B7 h:mm:ss \u00B7 1h 30m");
inline const QString approximateHint = QStringLiteral("years = 365 d, months = 30 d");
inline const QString dotNetInfo = QStringLiteral("d.hh:mm:ss.fffffff, as TimeSpan.ToString()");
inline constexpr int labelWidth = 120;
inline constexpr std::size_t rowCount = 10;
}  // namespace Duration

struct DurationOutcome {
    enum class Kind { none, failure, parsed };
    Kind kind = Kind::none;
    QString message;  // failure
    DurationParsed parsed;
    DurationForms forms;
    friend bool operator==(const DurationOutcome&, const DurationOutcome&) = default;
};

DurationOutcome durationOutcome(const QString& input, DurationNumberUnit numbersAs);

// "Milliseconds", "Seconds": the picker's items in case order.
QString durationUnitLabel(DurationNumberUnit unit);

// The ten rows, in order (labels fixed, values from the forms).
std::vector<Row> durationRows(const DurationForms& forms);
// The status line of a failure or a parsed outcome.
StatusLineValues durationStatus(const DurationOutcome& outcome);

}  // namespace tinkerdesk::MiscPackText
