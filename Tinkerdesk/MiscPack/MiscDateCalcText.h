#pragma once
// The date calculator's words and its whole result as pure functions of the
// typed texts, the mode, "now" and the zone: which body shows, the headline,
// the card's rows and the status line. The screen only copies these texts
// into widgets it made once. GUI thread (the date formatters are cached
// there).

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscDateCalcState.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

struct MiscDateCalcInputs {
    MiscDateCalcMode mode = MiscDateCalcMode::between;
    QString first;   // From, Date or Born
    QString second;  // To
    QString amount;  // as typed
    bool subtract = false;
};

struct MiscDateCalcOutcome {
    enum class Kind { emptyDate, emptySecond, error, result };
    Kind kind = Kind::emptyDate;
    QString message;  // the error's, shown in the error line and the status line
    QString headline;
    QString caption;
    QString headlineAxName;
    QString cardTitle;
    std::vector<MiscPackText::Row> rows;  // `code` is the monospaced flag, `info` the tooltip
    QString status;    // the success text of a result, the message of an error
    QString trailing;  // the status line's trailing text (results and errors)
    friend bool operator==(const MiscDateCalcOutcome&, const MiscDateCalcOutcome&) = default;
};

namespace MiscPackText {

inline const QString dateCalcHelp = QStringLiteral(
    "Dates: 2026-11-20, 20 Nov 2026, Nov 20, 11/20/2026, today, tomorrow, next friday, 2026-11-20 14:30. "
    "Amounts: 30 days, 2w, 1y 6mo, 10 business days.");
inline const QString dateCalcHelpLabel = QStringLiteral("Syntax help");
inline const QString dateCalcFirstPrompt = QStringLiteral("2026-01-01, 20 Nov 2026 or today");
inline const QString dateCalcSecondLabel = QStringLiteral("To");
inline const QString dateCalcSecondPrompt = QStringLiteral("2026-12-25 or today");
inline const QString dateCalcToday = QStringLiteral("Today");
inline const QString dateCalcTodayHelp = QStringLiteral("Use today\u2019s date");
inline const QString dateCalcTodayText = QStringLiteral("today");
inline const QString dateCalcOperation = QStringLiteral("Operation");
inline const QString dateCalcAdd = QStringLiteral("Add");
inline const QString dateCalcSubtract = QStringLiteral("Subtract");
inline const QString dateCalcAmountPrompt = QStringLiteral("30 days, 2w, 1y 6mo, 10 business days");
inline const QString dateCalcEmptySymbol = QStringLiteral("calendar");
inline const QString dateCalcEmptyTitle = QStringLiteral("Enter a date \u2014 try one of these");
inline const QString dateCalcSecondEmptySymbol = QStringLiteral("arrow.left.and.right");
inline const QString dateCalcSecondEmptyTitle = QStringLiteral("Enter the second date");
inline const QString dateCalcEndOfYear = QStringLiteral("End of year");
inline const QString dateCalcErrorTrailing = QStringLiteral("2026-11-20 \u00b7 20 Nov 2026 \u00b7 next friday");
inline constexpr int dateCalcLabelWidth = 56;
inline constexpr int dateCalcRowLabelWidth = 120;
inline constexpr int dateCalcOperationWidth = 184;

// "From", "Date", "Born" or "Date".
QString dateCalcFirstLabel(MiscDateCalcMode mode);
// "Amount to add" or "Amount to subtract".
QString dateCalcAmountLabel(bool subtract);
// The year of now in the zone and "-12-31".
QString dateCalcEndOfYearText(TimestampInstant now, const TimeZone& zone);

// The samples of the empty first date, in their order.
struct DateCalcSample {
    QString title;
    MiscDateCalcMode mode;
    QString first;
    std::optional<QString> second;
    std::optional<QString> amount;  // also sets Add
};
const std::vector<DateCalcSample>& dateCalcSamples();

// The date read from a text, or the message that says why it is none: the
// single-value warning above 4,000 bytes (the reader is not called), else
// the reader's own message.
std::variant<MiscDateReaderResult, QString> dateCalcReadDate(QStringView text, TimestampInstant now,
                                                             const TimeZone& zone);
// Whether the amount as typed names a time unit after a digit ("2h",
// "90 min"), so the resulting date is written with its time.
bool dateCalcAmountHasTime(const QString& amount);
// "Fri 20 Nov 2026", or with withTime "Fri 20 Nov 2026 14:30".
QString dateCalcDateText(TimestampInstant instant, bool withTime, const TimeZone& zone);
// "52 weeks 1 day", "1 week", "0 weeks".
QString dateCalcWeeksText(std::int64_t weeks, std::int64_t remainderDays);

MiscDateCalcOutcome dateCalcOutcome(const MiscDateCalcInputs& inputs, TimestampInstant now, const TimeZone& zone);

}  // namespace MiscPackText

}  // namespace tinkerdesk
