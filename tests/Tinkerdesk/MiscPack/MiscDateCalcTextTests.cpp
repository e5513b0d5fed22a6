/*
 * Checks the text side of the date calculator without building a screen: a mode, two date texts,
 * an amount and a direction go in, and an outcome with headline, rows and status comes out. The
 * calculation tests pass a fixed instant and the Berlin zone, so relative words and day counts do
 * not depend on the computer's clock. Small helpers build an outcome and look up its rows by
 * label. The last tests cover the stored mode, which goes through a settings file in a temporary
 * folder, and the options object that holds the amount and the direction.
 */
#include "Tinkerdesk/MiscPack/MiscDateCalcText.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using namespace MiscPackText;
using Kind = MiscDateCalcOutcome::Kind;
using Mode = MiscDateCalcMode;

// Friday 20 November 2026, 14:30 in Berlin.
const TimestampInstant now = timestampInstant(1795181400);

// The result is dereferenced at once, so these tests need time zone data that knows this name.
TimeZone berlin() { return *TimeZone::named("Europe/Berlin"); }

// The fixed instant and zone are filled in here, so a test names only the inputs it is about. The
// default amount has an effect only in the add mode.
MiscDateCalcOutcome outcome(Mode mode, const QString& first, const QString& second = {},
                            const QString& amount = QStringLiteral("30 days"), bool subtract = false) {
    return dateCalcOutcome({mode, first, second, amount, subtract}, now, berlin());
}

// Labels are compared exactly. A missing label records a failure but does not stop the test, so
// the remaining checks still run, with an empty text as the value.
QString rowValue(const MiscDateCalcOutcome& o, const QString& label) {
    for (const Row& row : o.rows)
        if (row.label == label) return row.value;
    ADD_FAILURE() << "no row " << label.toStdString();
    return {};
}

// The pointer leads into the outcome's own rows, so the outcome must be kept in a variable for as
// long as the row is used. Null means there is no such label, and callers check for it before
// reading.
const Row* row(const MiscDateCalcOutcome& o, const QString& label) {
    for (const Row& r : o.rows)
        if (r.label == label) return &r;
    return nullptr;
}

TEST(MiscDateCalcText, EveryModeShowsTheEmptyStateForABlankFirstDate) {
    for (const auto& entry : miscDateCalcModeTable)
        for (const char* blank : {"", "   ", " \n\t "}) {
            // The second date is valid on purpose: a blank first date must win over whatever else
            // is filled in, in each mode of the table.
            const MiscDateCalcOutcome o = outcome(entry.value, QString::fromUtf8(blank), QStringLiteral("today"));
            EXPECT_EQ(o.kind, Kind::emptyDate) << entry.rawValue;
        }
}

TEST(MiscDateCalcText, ResultHeadlinesCaptionsAndStatusLines) {
    // Each case holds the inputs and the whole set of texts around the rows. In the first one, 1
    // January to 1 December is 11 months and 24 more days reach the 25th. In the case with a time,
    // 14:30 to midnight is 9 hours and 30 minutes, yet the status counts one day because the
    // calendar date changes.
    const struct {
        Mode mode;
        const char* first;
        const char* second;
        const char* amount;
        bool subtract;
        const char* headline;
        const char* caption;
        const char* axName;
        const char* status;
        const char* trailing;
    } cases[] = {
        {Mode::between, "2026-01-01", "2026-12-25", "", false, "11 months and 24 days",
         "Thu 1 Jan 2026 \u2192 Fri 25 Dec 2026", "Difference", "358 days", "Gregorian calendar \u00b7 Europe/Berlin"},
        {Mode::between, "2026-12-25", "2026-01-01", "", false, "11 months and 24 days",
         "Fri 25 Dec 2026 \u2192 Thu 1 Jan 2026 (the second date is earlier)", "Difference", "358 days",
         "Gregorian calendar \u00b7 Europe/Berlin"},
        {Mode::between, "2026-05-05", "2026-05-05", "", false, "Same moment", "Tue 5 May 2026 \u2192 Tue 5 May 2026",
         "Difference", "0 days", "Gregorian calendar \u00b7 Europe/Berlin"},
        // A time in either date writes both with hours and minutes.
        {Mode::between, "2026-11-20 14:30", "2026-11-21", "", false, "9 hours and 30 minutes",
         "Fri 20 Nov 2026 14:30 \u2192 Sat 21 Nov 2026 00:00", "Difference", "1 days",
         "Gregorian calendar \u00b7 Europe/Berlin"},
        {Mode::add, "today", "", "90 days", false, "Thu 18 Feb 2027", "Fri 20 Nov 2026 + 90 days", "Resulting date",
         "In 90 days", "months clamp to the last day (Jan 31 + 1 month = Feb 28)"},
        {Mode::add, "2026-11-20", "", "2h", false, "Fri 20 Nov 2026 02:00", "Fri 20 Nov 2026 00:00 + 2h",
         "Resulting date", "Today", "months clamp to the last day (Jan 31 + 1 month = Feb 28)"},
        {Mode::add, "2026-11-20", "", "2 weeks", false, "Fri 4 Dec 2026", "Fri 20 Nov 2026 + 2 weeks",
         "Resulting date", "In 14 days", "months clamp to the last day (Jan 31 + 1 month = Feb 28)"},
        // An upper-case unit still adds hours, but the time is not written.
        {Mode::add, "2026-11-20", "", "2H", false, "Fri 20 Nov 2026", "Fri 20 Nov 2026 + 2H", "Resulting date",
         "Today", "months clamp to the last day (Jan 31 + 1 month = Feb 28)"},
        {Mode::add, "2026-11-20", "", "3 days", true, "Tue 17 Nov 2026", "Fri 20 Nov 2026 \u2212 3 days",
         "Resulting date", "3 days ago", "months clamp to the last day (Jan 31 + 1 month = Feb 28)"},
        {Mode::age, "1990-06-20", "", "", false, "36 years, 5 months, 0 days",
         "Born on a Wednesday, Wed 20 Jun 1990", "Age", "36 years old",
         "29 Feb birthdays fall on 28 Feb in common years"},
        {Mode::age, "today", "", "", false, "0 years, 0 months, 0 days", "Born on a Friday, Fri 20 Nov 2026", "Age",
         "0 years old", "29 Feb birthdays fall on 28 Feb in common years"},
        {Mode::info, "2027-01-01", "", "", false, "Friday, 1 January 2027", "In 42 days", "Date", "2026-W53",
         "ISO 8601 weeks start on Monday"},
        {Mode::info, "2026-11-20", "", "", false, "Friday, 20 November 2026", "Today", "Date", "2026-W47",
         "ISO 8601 weeks start on Monday"},
    };
    // Some rows worked out: 90 days after 20 November are 10 to the end of the month, 31 for
    // December, 31 for January and 18 in February. 1 January 2027 is 10 + 31 + 1 = 42 days off,
    // and as a Friday it falls in the ISO week of Thursday 31 December, so it belongs to week 53
    // of 2026.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " | " + c.second + " | " + c.amount);
        const MiscDateCalcOutcome o = outcome(c.mode, QString::fromUtf8(c.first), QString::fromUtf8(c.second),
                                              QString::fromUtf8(c.amount), c.subtract);
        // Stops on a wrong kind, since the texts compared below mean something else for an error,
        // and prints the message to show what was refused.
        ASSERT_EQ(o.kind, Kind::result) << o.message.toStdString();
        EXPECT_EQ(o.headline, QString::fromUtf8(c.headline));
        EXPECT_EQ(o.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(o.headlineAxName, QString::fromUtf8(c.axName));
        EXPECT_EQ(o.status, QString::fromUtf8(c.status));
        EXPECT_EQ(o.trailing, QString::fromUtf8(c.trailing));
    }
}

TEST(MiscDateCalcText, BetweenTotals) {
    // 358 days are 51 weeks and 1 day. The full weeks give 51 x 5 = 255 business days and 51 x 2 =
    // 102 weekend days. The day left over is Thursday 24 December, which makes 256, and 256 + 102
    // is 358 again.
    const MiscDateCalcOutcome o = outcome(Mode::between, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-25"));
    ASSERT_EQ(o.kind, Kind::result);
    EXPECT_EQ(o.cardTitle, QStringLiteral("Totals"));
    // Both dates lie in winter time, so the hours are exactly 358 x 24 = 8,592. From there 515,520
    // minutes and 30,931,200 seconds follow, with commas between the groups.
    const std::vector<Row> expected{
        {QStringLiteral("Days"), QStringLiteral("358"), true, std::nullopt},
        {QStringLiteral("Weeks"), QStringLiteral("51 weeks 1 day"), true, std::nullopt},
        {QStringLiteral("Business days"), QStringLiteral("256"), true,
         QStringLiteral("Monday\u2013Friday, end date not counted; public holidays aren\u2019t known")},
        {QStringLiteral("Weekend days"), QStringLiteral("102"), true, std::nullopt},
        {QStringLiteral("Hours"), QStringLiteral("8,592"), true, std::nullopt},
        {QStringLiteral("Minutes"), QStringLiteral("515,520"), true, std::nullopt},
        {QStringLiteral("Seconds"), QStringLiteral("30,931,200"), true, std::nullopt},
    };
    // The vectors are compared whole, so the order of the rows, the code flag and the info text
    // count as much as the values.
    EXPECT_EQ(o.rows, expected);
    // Reversed dates give the same totals.
    EXPECT_EQ(outcome(Mode::between, QStringLiteral("2026-12-25"), QStringLiteral("2026-01-01")).rows, expected);

    // Equal dates still give the full set of rows. The weeks row keeps its unit and the others
    // show a bare zero.
    const MiscDateCalcOutcome same = outcome(Mode::between, QStringLiteral("today"), QStringLiteral("today"));
    EXPECT_EQ(rowValue(same, QStringLiteral("Weeks")), QStringLiteral("0 weeks"));
    for (const char* label : {"Days", "Business days", "Weekend days", "Hours", "Minutes", "Seconds"})
        EXPECT_EQ(rowValue(same, QString::fromUtf8(label)), QStringLiteral("0")) << label;
}

TEST(MiscDateCalcText, WeeksTexts) {
    // The days part is left out when it is zero, one week and one day are written in the singular,
    // zero weeks takes the plural, and 1234 gets a comma.
    const struct {
        std::int64_t weeks, days;
        const char* text;
    } cases[] = {
        {52, 1, "52 weeks 1 day"}, {2, 3, "2 weeks 3 days"}, {1, 0, "1 week"},
        {0, 0, "0 weeks"},        {1, 6, "1 week 6 days"}, {1234, 0, "1,234 weeks"},
    };
    for (const auto& c : cases) EXPECT_EQ(dateCalcWeeksText(c.weeks, c.days), QString::fromUtf8(c.text));
}

TEST(MiscDateCalcText, FactsRowsOfOneDate) {
    const MiscDateCalcOutcome o = outcome(Mode::info, QStringLiteral("2027-01-01"));
    ASSERT_EQ(o.kind, Kind::result);
    EXPECT_EQ(o.cardTitle, QStringLiteral("Date"));
    // 1 January 2027 is chosen because its calendar year and ISO year differ: it is day 5, a
    // Friday, of week 53 of 2026. Its Unix time is midnight in Berlin, 23:00 UTC the day before,
    // so 1798761600 - 3600 = 1798758000.
    const std::vector<Row> expected{
        {QStringLiteral("Weekday"), QStringLiteral("Friday"), false, std::nullopt},
        {QStringLiteral("ISO date"), QStringLiteral("2027-01-01"), true, std::nullopt},
        {QStringLiteral("ISO week"), QStringLiteral("2026-W53-5"), true,
         QStringLiteral("Year-Wweek-weekday (Monday = 1)")},
        {QStringLiteral("Day of year"), QStringLiteral("1 of 365 \u00b7 364 left"), true, std::nullopt},
        {QStringLiteral("Quarter"), QStringLiteral("Q1"), true, std::nullopt},
        {QStringLiteral("Days in month"), QStringLiteral("31"), true, std::nullopt},
        {QStringLiteral("Leap year"), QStringLiteral("No"), false, std::nullopt},
        {QStringLiteral("Unix time"), QStringLiteral("1798758000"), true, std::nullopt},
    };
    EXPECT_EQ(o.rows, expected);
    // The add mode shows the same eight facts of the date it reaches.
    const MiscDateCalcOutcome added = outcome(Mode::add, QStringLiteral("2026-12-31"), {}, QStringLiteral("1 day"));
    // One day after 31 December 2026 is the date checked above, so the same expected rows serve
    // again and only the card title differs.
    EXPECT_EQ(added.cardTitle, QStringLiteral("Result"));
    EXPECT_EQ(added.rows, expected);

    // A date before 1970 gives a negative number. Midnight in Berlin on 31 December 1969 is one
    // day and one hour before the epoch: -(86400 + 3600) = -90000.
    EXPECT_EQ(rowValue(outcome(Mode::info, QStringLiteral("1969-12-31")), QStringLiteral("Unix time")),
              QStringLiteral("-90000"));
    EXPECT_EQ(rowValue(outcome(Mode::info, QStringLiteral("2024-02-10")), QStringLiteral("Leap year")),
              QStringLiteral("Yes"));
}

TEST(MiscDateCalcText, AgeRowsAndTheBirthday) {
    const MiscDateCalcOutcome o = outcome(Mode::age, QStringLiteral("1990-06-20"));
    ASSERT_EQ(o.kind, Kind::result);
    EXPECT_EQ(o.cardTitle, QStringLiteral("Age"));
    EXPECT_EQ(rowValue(o, QStringLiteral("Years")), QStringLiteral("36"));
    // 36 full years and 5 months make 36 x 12 + 5 = 437.
    EXPECT_EQ(rowValue(o, QStringLiteral("Total months")), QStringLiteral("437"));
    const Row* next = row(o, QStringLiteral("Next birthday"));
    ASSERT_NE(next, nullptr);
    // This year's 20 June has passed, so the next one is in 2027. It is 42 days to 1 January and
    // 170 more to 20 June, together 212, and 2027 - 1990 = 37.
    EXPECT_EQ(next->value, QStringLiteral("Sun 20 Jun 2027 \u00b7 in 212 days (turns 37)"));
    EXPECT_TRUE(next->code);

    // Somebody born today and somebody born on this day 26 years ago both have their birthday now,
    // so the greeting must not depend on the age being above zero.
    for (const char* born : {"today", "2000-11-20"}) {
        // Kept in a variable because the row pointer taken next points into it.
        const MiscDateCalcOutcome result = outcome(Mode::age, QString::fromUtf8(born));
        const Row* birthday = row(result, QStringLiteral("Next birthday"));
        ASSERT_NE(birthday, nullptr) << born;
        EXPECT_EQ(birthday->value, QStringLiteral("Today \u2014 happy birthday!"));
        EXPECT_FALSE(birthday->code) << "the birthday greeting is set in the normal font";
    }
}

TEST(MiscDateCalcText, ErrorsShowTheEngineMessageAndTheHint) {
    // The same hint of readable date forms stands at the end of the status line for each error in
    // the table, even when the amount is at fault.
    const QString hint = QStringLiteral("2026-11-20 \u00b7 20 Nov 2026 \u00b7 next friday");
    // The 1,334 euro signs take three bytes each in UTF-8, 4,002 in all, so they are over the
    // limit although the text has far fewer characters. The last case shows that an amount's
    // length is checked before it is found to be blank.
    const struct {
        Mode mode;
        QString first;
        QString second;
        QString amount;
        QString message;
    } cases[] = {
        {Mode::add, QStringLiteral("today"), {}, QString(),
         QStringLiteral("Enter an amount like 30 days, 2 weeks, 1y 6mo or 10 business days")},
        {Mode::age, QStringLiteral("2030-01-01"), {}, {}, QStringLiteral("The birth date is in the future")},
        // The first date is read first, so its error hides the empty amount.
        {Mode::add, QString(4001, QLatin1Char('1')), {}, QString(),
         QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.")},
        {Mode::between, QStringLiteral("today"), QString(1334, QChar(0x20AC)), {},
         QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.")},
        {Mode::add, QStringLiteral("today"), {}, QString(4001, QLatin1Char(' ')),
         QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.")},
    };
    // The status repeats the message, so a screen can show the same text in its error line and in
    // its status line.
    for (const auto& c : cases) {
        const MiscDateCalcOutcome o = outcome(c.mode, c.first, c.second, c.amount);
        ASSERT_EQ(o.kind, Kind::error) << c.message.toStdString();
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.status, c.message);
        EXPECT_EQ(o.trailing, hint);
    }
    // Texts the reader cannot read show its message unchanged, whatever it is.
    for (const char* junk : {"inf", "nan", "not a date", "-inf", "1e400", "2026-13-45"}) {
        const MiscDateCalcOutcome o = outcome(Mode::between, QString::fromUtf8(junk), QStringLiteral("today"));
        EXPECT_EQ(o.kind, Kind::error) << junk;
        EXPECT_FALSE(o.message.isEmpty()) << junk;
        EXPECT_EQ(o.status, o.message);
    }
}

TEST(MiscDateCalcText, TheSingleValueLimitIsFourThousandBytes) {
    // 4,000 bytes reach the reader (whose message is not the warning).
    const QString atLimit = QString(3990, QLatin1Char(' ')) + QStringLiteral("2026-11-20");
    ASSERT_EQ(atLimit.toUtf8().size(), 4000);
    // The reader gives back either a date or a message. Both are accepted at the limit, as long as
    // a message is not the warning about the size.
    const auto read = dateCalcReadDate(atLimit, now, berlin());
    if (const QString* message = std::get_if<QString>(&read)) {
        EXPECT_FALSE(message->startsWith(QStringLiteral("That\u2019s"))) << message->toStdString();
    }
    // One more space makes 4,001 bytes, and now the warning must come although the date itself has
    // not changed.
    const auto over = dateCalcReadDate(atLimit + QLatin1Char(' '), now, berlin());
    // Checked first because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<QString>(over));
    EXPECT_TRUE(std::get<QString>(over).startsWith(QStringLiteral("That\u2019s 4 KB")));
}

TEST(MiscDateCalcText, SecondDate) {
    for (const char* blank : {"", "  \n"})
        EXPECT_EQ(outcome(Mode::between, QStringLiteral("today"), QString::fromUtf8(blank)).kind, Kind::emptySecond);
    // Only the between mode reads the second date.
    EXPECT_EQ(outcome(Mode::info, QStringLiteral("today"), QStringLiteral("nonsense")).kind, Kind::result);
    // The same nonsense that the info mode ignored is an error here, and not the empty state,
    // since the field is filled in.
    EXPECT_EQ(outcome(Mode::between, QStringLiteral("today"), QStringLiteral("nonsense")).kind, Kind::error);
    // The year is the one that the instant has in the given zone, not in UTC. The second check
    // picks a moment at which the two differ.
    EXPECT_EQ(dateCalcEndOfYearText(now, berlin()), QStringLiteral("2026-12-31"));
    // Half an hour before midnight UTC on New Year's Eve it is already next year in Berlin.
    EXPECT_EQ(dateCalcEndOfYearText(timestampInstant(1798759800), berlin()), QStringLiteral("2027-12-31"));
}

TEST(MiscDateCalcText, AmountsThatNameATime) {
    // These units decide whether a result is written with its time. The match is case-sensitive,
    // so 2H does not count. 6mo must not be taken for minutes nor 3ms for a minute or second unit,
    // and a unit without a number names no time.
    const struct {
        const char* amount;
        bool hasTime;
    } cases[] = {
        {"2h", true},       {"90 min", true},   {"1 hr 30 mins", true}, {"30 days", false},
        {"6mo", false},     {"2H", false},      {"1y 6mo", false},      {"10 business days", false},
        {"45 seconds", true}, {"2 hours", true}, {"3ms", false},        {"h", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dateCalcAmountHasTime(QString::fromUtf8(c.amount)), c.hasTime) << c.amount;
}

TEST(MiscDateCalcText, LabelsAndSamples) {
    EXPECT_EQ(dateCalcFirstLabel(Mode::between), QStringLiteral("From"));
    EXPECT_EQ(dateCalcFirstLabel(Mode::add), QStringLiteral("Date"));
    EXPECT_EQ(dateCalcFirstLabel(Mode::age), QStringLiteral("Born"));
    EXPECT_EQ(dateCalcFirstLabel(Mode::info), QStringLiteral("Date"));
    EXPECT_EQ(dateCalcAmountLabel(false), QStringLiteral("Amount to add"));
    EXPECT_EQ(dateCalcAmountLabel(true), QStringLiteral("Amount to subtract"));
    // The samples are indexed by place, so their order is part of what is checked here.
    const auto& samples = dateCalcSamples();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].title, QStringLiteral("2026-01-01 \u2192 2026-12-25"));
    EXPECT_EQ(samples[1].title, QStringLiteral("today + 90 days"));
    EXPECT_EQ(samples[2].title, QStringLiteral("Age from 1990-06-20"));
}

// The folder is declared first because the defaults take their file path from it while they are
// being built. It is also removed last, after the settings object is gone.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
};

TEST(MiscDateCalcSettings, ModeReadsWritesAndFallsBack) {
    Store store;
    // With nothing stored the reader answers with the between mode and leaves the store as it was,
    // so the fallback is not saved by reading it.
    EXPECT_EQ(readDateCalcMode(*store.defaults), Mode::between);
    EXPECT_FALSE(store.defaults->isStored(MiscPackKeys::dateCalcMode)) << "reading writes nothing";
    // Only the exact stored names count. Another case, a leading space, a shortened name, a number
    // and a boolean all read as between, even 3, which is a possible position of a mode in the
    // table.
    const struct {
        QVariant stored;
        Mode read;
    } cases[] = {
        {QStringLiteral("Add / Subtract"), Mode::add}, {QStringLiteral("Age"), Mode::age},
        {QStringLiteral("Date Info"), Mode::info},     {QStringLiteral("Between"), Mode::between},
        {QStringLiteral("age"), Mode::between},        {QStringLiteral(" Age"), Mode::between},
        {QStringLiteral("Add"), Mode::between},        {3, Mode::between},
        {true, Mode::between},
    };
    for (const auto& c : cases) {
        // Each case overwrites the value of the one before, so the fallback has to come from the
        // value itself and cannot be a left-over mode.
        store.defaults->setValue(MiscPackKeys::dateCalcMode, c.stored);
        EXPECT_EQ(readDateCalcMode(*store.defaults), c.read) << c.stored.toString().toStdString();
    }
    // Writes each mode and reads it back, and also checks the raw text in the store, because a
    // changed name would make settings saved earlier fall back to between.
    for (const auto& entry : miscDateCalcModeTable) {
        writeDateCalcMode(*store.defaults, entry.value);
        EXPECT_EQ(store.defaults->value(MiscPackKeys::dateCalcMode).toString().toStdString(), entry.rawValue);
        EXPECT_EQ(readDateCalcMode(*store.defaults), entry.value);
    }
}

TEST(MiscDateCalcState, StartsWithThirtyDaysAndSignalsOnlyChanges) {
    MiscDateCalcState state;
    EXPECT_EQ(state.amount(), QStringLiteral("30 days"));
    EXPECT_FALSE(state.subtract());
    int changes = 0;
    QObject::connect(&state, &MiscDateCalcState::changed, [&] { ++changes; });
    // Setting the values already held must stay silent, so that listeners do no work and a field
    // writing its own text back starts no loop.
    state.setAmount(QStringLiteral("30 days"));
    state.setSubtract(false);
    EXPECT_EQ(changes, 0);
    state.setAmount(QStringLiteral(" 2w "));
    state.setSubtract(true);
    // One signal for the amount and one for the direction, so each setter reports its own change.
    EXPECT_EQ(changes, 2);
    // The spaces are kept. Trimming here would change the text of a field while somebody is still
    // typing in it.
    EXPECT_EQ(state.amount(), QStringLiteral(" 2w ")) << "kept as typed";
}

}  // namespace
}  // namespace tinkerdesk
