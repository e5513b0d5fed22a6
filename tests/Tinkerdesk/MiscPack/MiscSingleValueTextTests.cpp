// The words of the duration, Roman numeral and number words screens, over
// the engines: outcomes, headlines, rows and status lines for the cases the
// screens are specified with.

#include <gtest/gtest.h>

#include <vector>

#include "Tinkerdesk/MiscPack/MiscDurationText.h"
#include "Tinkerdesk/MiscPack/MiscNumberWordsText.h"
#include "Tinkerdesk/MiscPack/MiscRomanText.h"

namespace tinkerdesk {
namespace {

namespace Text = MiscPackText;

// The wording is checked exactly. The duration, Roman and number words outcomes all have to pass
// on this same text.
const QString warning4KB =
    QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.");

TEST(MiscPackText, ASingleValueIsTrimmedAndOnlyWhiteSpaceIsNothing) {
    using Kind = Text::SingleValue::Kind;
    struct Case {
        QString input;
        // Compared as a whole, so the kind and the text, or the warning in its place, must both be
        // right.
        Text::SingleValue value;
    };
    // The size is counted in UTF-8 bytes after trimming: 4,000 digits with blanks around them
    // pass, 4,001 do not, and 1,334 characters of three bytes each are 4,002 and too many.
    const std::vector<Case> cases = {
        {QString(), {Kind::none, {}}},
        {QStringLiteral(" \n\t \n"), {Kind::none, {}}},
        {QStringLiteral("  P1D \n"), {Kind::text, QStringLiteral("P1D")}},
        // The limit applies to the trimmed text.
        {QStringLiteral("  ") + QString(4000, QChar(u'1')) + QStringLiteral("\n"), {Kind::text, QString(4000, QChar(u'1'))}},
        {QString(4001, QChar(u'1')), {Kind::tooLarge, warning4KB}},
        {QString(1334, QChar(u'\u2160')), {Kind::tooLarge, warning4KB}},
    };
    // Just the first 20 characters are printed, so a failure of one of the long cases stays
    // readable.
    for (const Case& c : cases) EXPECT_EQ(Text::singleValue(c.input), c.value) << c.input.left(20).toStdString();
}

TEST(MiscDurationText, OutcomesFollowTheInputAndThePlainNumberSetting) {
    using Kind = Text::DurationOutcome::Kind;
    struct Case {
        QString input;
        DurationNumberUnit unit;
        Kind kind;
        // Has no meaning for an input that yields nothing; the loop leaves before it is compared.
        double seconds;
        QString status;
        std::optional<QString> trailing;
    };
    // The same 90000 is 90 seconds or 90,000 depending on the unit, while ISO and human text carry
    // their own units. P1DT2H30M is 86,400 + 7,200 + 1,800 = 95,400 seconds. A year counts as 365
    // days, and the trailing text states that convention.
    const std::vector<Case> cases = {
        {QStringLiteral("   "), DurationNumberUnit::milliseconds, Kind::none, 0, {}, std::nullopt},
        {QStringLiteral("90000"), DurationNumberUnit::milliseconds, Kind::parsed, 90, QStringLiteral("Read as milliseconds"),
         std::nullopt},
        {QStringLiteral("90000"), DurationNumberUnit::seconds, Kind::parsed, 90000, QStringLiteral("Read as seconds"),
         std::nullopt},
        {QStringLiteral("5400000"), DurationNumberUnit::milliseconds, Kind::parsed, 5400,
         QStringLiteral("Read as milliseconds"), std::nullopt},
        {QStringLiteral("  P1DT2H30M \n"), DurationNumberUnit::milliseconds, Kind::parsed, 95400,
         QStringLiteral("Read as ISO 8601"), std::nullopt},
        {QStringLiteral("P1Y"), DurationNumberUnit::milliseconds, Kind::parsed, 365 * 86400.0,
         QStringLiteral("Read as ISO 8601"), QStringLiteral("years = 365 d, months = 30 d")},
        {QStringLiteral("2 days and 3 hours"), DurationNumberUnit::milliseconds, Kind::parsed, 2 * 86400 + 3 * 3600.0,
         QStringLiteral("Read as human text"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const Text::DurationOutcome outcome = Text::durationOutcome(c.input, c.unit);
        ASSERT_EQ(outcome.kind, c.kind);
        // White space gives no parsed value and no status worth checking, so that case ends with
        // its kind.
        if (c.kind != Kind::parsed) continue;
        EXPECT_DOUBLE_EQ(outcome.parsed.seconds, c.seconds);
        const StatusLineValues status = Text::durationStatus(outcome);
        EXPECT_EQ(status.ok, c.status);
        // Most cases expect no trailing text at all. Comparing the optionals tells an unset one
        // from an empty string.
        EXPECT_EQ(status.trailing, c.trailing);
        EXPECT_FALSE(status.errorText.has_value());
    }
}

TEST(MiscDurationText, FailuresShowTheMessageWithTheNotationHint) {
    const QString hint = QStringLiteral("ISO 8601 \u00B7 ms \u00B7 s \u00B7 h:mm:ss \u00B7 1h 30m");
    const Text::DurationOutcome junk = Text::durationOutcome(QStringLiteral("soon"), DurationNumberUnit::milliseconds);
    ASSERT_EQ(junk.kind, Text::DurationOutcome::Kind::failure);
    // The engine is asked directly for its message, so the test checks that it is passed on and
    // does not fix its wording.
    EXPECT_EQ(junk.message, Text::qt(DurationTool::parse("soon", DurationNumberUnit::milliseconds).error().message));
    // Without this, two empty messages would count as equal above.
    EXPECT_FALSE(junk.message.isEmpty());
    EXPECT_EQ(Text::durationStatus(junk).errorText, junk.message);
    EXPECT_EQ(Text::durationStatus(junk).trailing, hint);

    // More than a single value: the warning, and the engine is not asked.
    const Text::DurationOutcome large =
        Text::durationOutcome(QString(4001, QChar(u'9')), DurationNumberUnit::milliseconds);
    // Too large an input is reported as an ordinary failure, so a caller needs no extra case for
    // it.
    EXPECT_EQ(large.kind, Text::DurationOutcome::Kind::failure);
    EXPECT_EQ(large.message, warning4KB);
    // Exactly 4,000 bytes reach the engine (whose answer this is).
    EXPECT_NE(Text::durationOutcome(QString(4000, QChar(u'9')), DurationNumberUnit::milliseconds).message, warning4KB);
}

TEST(MiscDurationText, TheTenRowsInOrderWithOnlyWordsProportionalAndTheTimeSpanInfo) {
    const Text::DurationOutcome outcome =
        Text::durationOutcome(QStringLiteral("P1DT2H30M"), DurationNumberUnit::milliseconds);
    // The rows are made from the forms alone, with no need for the input text or the unit.
    const std::vector<Text::Row> rows = Text::durationRows(outcome.forms);
    const QStringList labels = {QStringLiteral("ISO 8601"), QStringLiteral("Milliseconds"), QStringLiteral("Seconds"),
                                QStringLiteral("Minutes"),  QStringLiteral("Hours"),        QStringLiteral("Days"),
                                QStringLiteral("h:mm:ss"),  QStringLiteral("Short"),        QStringLiteral("Words"),
                                QStringLiteral(".NET TimeSpan")};
    // The loop indexes labels by the same number, and the later lines use fixed indices up to 9.
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, labels[static_cast<qsizetype>(i)]);
        // The code flag marks values shown in a fixed-width face. Words is the one row that is
        // prose.
        EXPECT_EQ(rows[i].code, rows[i].label != QStringLiteral("Words")) << rows[i].label.toStdString();
        EXPECT_EQ(rows[i].info.has_value(), rows[i].label == QStringLiteral(".NET TimeSpan"));
    }
    EXPECT_EQ(rows[9].info, QStringLiteral("d.hh:mm:ss.fffffff, as TimeSpan.ToString()"));
    EXPECT_EQ(rows[0].value, QStringLiteral("P1DT2H30M"));
    // 95,400 seconds times 1,000.
    EXPECT_EQ(rows[1].value, QStringLiteral("95400000"));
    EXPECT_EQ(rows[2].value, QStringLiteral("95400"));
    // This form has no days, so they are counted as hours: 24 + 2 = 26.
    EXPECT_EQ(rows[6].value, QStringLiteral("26:30:00"));
    // The TimeSpan form splits the same duration the other way, into 1 day and 02:30:00, and drops
    // the fraction because it is zero.
    EXPECT_EQ(rows[9].value, QStringLiteral("1.02:30:00"));
    EXPECT_EQ(Text::durationUnitLabel(DurationNumberUnit::milliseconds), QStringLiteral("Milliseconds"));
    EXPECT_EQ(Text::durationUnitLabel(DurationNumberUnit::seconds), QStringLiteral("Seconds"));
}

TEST(MiscRomanText, ConvertsBothWaysWithTheirHeadlinesAndStatus) {
    struct Case {
        QString input;
        Text::RomanHeadline headline;
        QString status;
        QString swapped;
    };
    // The direction is chosen by the input: letters are read as a numeral and digits as a number.
    // The blanks around 1990 are trimmed, so they do not appear in the caption.
    const std::vector<Case> cases = {
        {QStringLiteral("MCMXC"),
         {QStringLiteral("1990"), QStringLiteral("MCMXC as a number"), QStringLiteral("Number")},
         QStringLiteral("Valid standard numeral"),
         QStringLiteral("1990")},
        {QStringLiteral(" 1990\n"),
         {QStringLiteral("MCMXC"), QStringLiteral("1990 in Roman numerals"), QStringLiteral("Roman numeral")},
         QStringLiteral("Number \u2192 numeral"),
         QStringLiteral("MCMXC")},
        {QStringLiteral("2026"),
         {QStringLiteral("MMXXVI"), QStringLiteral("2026 in Roman numerals"), QStringLiteral("Roman numeral")},
         QStringLiteral("Number \u2192 numeral"),
         QStringLiteral("MMXXVI")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const Text::RomanOutcome outcome = Text::romanOutcome(c.input);
        // The result has content just for a converted outcome, so the kind is settled before the
        // headline is made.
        ASSERT_EQ(outcome.kind, Text::RomanOutcome::Kind::converted);
        EXPECT_EQ(Text::romanHeadline(outcome.result), c.headline);
        EXPECT_EQ(Text::romanStatus(outcome).ok, c.status);
        // What a swap puts in the input is the headline's value without its caption, so it can be
        // converted back.
        EXPECT_EQ(Text::romanSwapped(outcome.result), c.swapped);
    }
    const Text::RomanOutcome mcmxc = Text::romanOutcome(QStringLiteral("MCMXC"));
    const std::vector<Text::Row> rows = Text::romanRows(mcmxc.result);
    ASSERT_EQ(rows.size(), 3u);
    // In the order of the braces: label, value, the code flag and the info, which is unset here.
    EXPECT_EQ(rows[0], (Text::Row{QStringLiteral("Numeral"), QStringLiteral("MCMXC"), true, std::nullopt}));
    EXPECT_EQ(rows[1], (Text::Row{QStringLiteral("Value"), QStringLiteral("1990"), true, std::nullopt}));
    EXPECT_EQ(rows[2].label, QStringLiteral("Parts"));
    // The parts follow the numeral from left to right, with the subtractive pairs kept together:
    // 1000 + 900 + 90 = 1990.
    EXPECT_EQ(rows[2].value, QStringLiteral("M (1000) + CM (900) + XC (90)"));
}

TEST(MiscRomanText, ANoteGoesToTheStatusTrailingAndErrorsOfferTheSuggestion) {
    const Text::RomanOutcome large = Text::romanOutcome(QStringLiteral("5000"));
    ASSERT_EQ(large.kind, Text::RomanOutcome::Kind::converted);
    // The note is optional and is dereferenced in the next line.
    ASSERT_TRUE(large.result.note.has_value());
    EXPECT_EQ(Text::romanStatus(large).trailing, Text::qt(*large.result.note));
    // 12 needs no note, so the trailing text is unset and not empty.
    EXPECT_FALSE(Text::romanStatus(Text::romanOutcome(QStringLiteral("12"))).trailing.has_value());

    // The table of letters stands in the trailing text of a failure, where a converted number may
    // have its note.
    const QString letters =
        QStringLiteral("I 1 \u00B7 V 5 \u00B7 X 10 \u00B7 L 50 \u00B7 C 100 \u00B7 D 500 \u00B7 M 1000");
    const Text::RomanOutcome iiii = Text::romanOutcome(QStringLiteral("IIII"));
    ASSERT_EQ(iiii.kind, Text::RomanOutcome::Kind::failure);
    // IIII adds up to 4 but is not the standard form. The error carries the standard one, and the
    // title of the link is made from it.
    EXPECT_EQ(iiii.error.suggestion, std::optional<std::string>("IV"));
    EXPECT_EQ(Text::romanFixTitle(iiii.error), QStringLiteral("Use IV"));
    EXPECT_EQ(Text::romanStatus(iiii).errorText, Text::qt(iiii.error.message));
    EXPECT_EQ(Text::romanStatus(iiii).trailing, letters);

    const Text::RomanOutcome zero = Text::romanOutcome(QStringLiteral("0"));
    ASSERT_EQ(zero.kind, Text::RomanOutcome::Kind::failure);
    // An error without a suggestion gives no title, and without a title there is no link to offer.
    EXPECT_FALSE(Text::romanFixTitle(zero.error).has_value());

    // The letter is a valid one, so it is the length that is refused here and not the spelling.
    const Text::RomanOutcome tooLarge = Text::romanOutcome(QString(4001, QChar(u'I')));
    ASSERT_EQ(tooLarge.kind, Text::RomanOutcome::Kind::failure);
    // The warning travels in the same error as the engine's messages, which lets the screen show
    // both in the same way.
    EXPECT_EQ(Text::qt(tooLarge.error.message), warning4KB);
    EXPECT_FALSE(Text::romanFixTitle(tooLarge.error).has_value());
}

TEST(MiscNumberWordsText, TheSamplesRowsAndStatus) {
    const Text::NumberWordsOutcome decimal =
        Text::numberWordsOutcome(QStringLiteral("1234.56"), NumberWordsCurrency::usd, false);
    ASSERT_EQ(decimal.kind, Text::NumberWordsOutcome::Kind::spelled);
    const std::vector<Text::Row> rows = Text::numberWordsRows(decimal.result);
    ASSERT_EQ(rows.size(), 5u);
    const QStringList labels = {QStringLiteral("Cardinal"), QStringLiteral("Ordinal"), QStringLiteral("Currency"),
                                QStringLiteral("Cheque"), QStringLiteral("Digits")};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, labels[static_cast<qsizetype>(i)]);
        // Digits, the last row, is the one row marked as code; the other four are words.
        EXPECT_EQ(rows[i].code, i == 4);
    }
    // Not whole: no ordinal, and its row says why.
    EXPECT_EQ(rows[1].value, QString());
    // The row is kept with an empty value, so the rows stay five and their indices do not shift
    // with the input.
    EXPECT_EQ(rows[1].info, QStringLiteral("Ordinals need a whole number"));
    EXPECT_EQ(rows[4].value, QStringLiteral("1,234.56"));
    const StatusLineValues status = Text::numberWordsStatus(decimal);
    // The scale is optional, and 1234.56 has one: its largest named unit is a thousand, written
    // 10^3.
    EXPECT_EQ(status.ok, Text::qt(*decimal.result.scale));
    EXPECT_TRUE(status.ok->startsWith(QStringLiteral("10^3 \u00B7 ")));
    EXPECT_EQ(status.trailing, QStringLiteral("US style: no \u201Cand\u201D unless British is on"));

    const Text::NumberWordsOutcome whole = Text::numberWordsOutcome(QStringLiteral("21"), NumberWordsCurrency::usd, false);
    const std::vector<Text::Row> wholeRows = Text::numberWordsRows(whole.result);
    EXPECT_EQ(wholeRows[0].value, QStringLiteral("twenty-one"));
    EXPECT_EQ(wholeRows[1].value, QStringLiteral("twenty-first"));
    EXPECT_FALSE(wholeRows[1].info.has_value());
    // 21 is below a thousand and has no scale to name, so the status falls back to this text.
    EXPECT_EQ(Text::numberWordsStatus(whole).ok, QStringLiteral("Spelled out"));

    const Text::NumberWordsOutcome trillion =
        Text::numberWordsOutcome(QStringLiteral("1000000000000"), NumberWordsCurrency::usd, false);
    // The digits are grouped in threes, and a whole number gets no decimal point.
    EXPECT_EQ(Text::numberWordsRows(trillion.result)[4].value, QStringLiteral("1,000,000,000,000"));
    EXPECT_TRUE(Text::numberWordsStatus(trillion).ok->startsWith(QStringLiteral("10^12")));
}

TEST(MiscNumberWordsText, TheSettingsRespellTheirRowsAndTheHintStaysTheSame) {
    // One call serves as the reference, and each of the other two changes a single argument, so a
    // difference can come from that setting alone.
    const auto us = Text::numberWordsOutcome(QStringLiteral("105"), NumberWordsCurrency::usd, false);
    const auto british = Text::numberWordsOutcome(QStringLiteral("105"), NumberWordsCurrency::usd, true);
    const auto euro = Text::numberWordsOutcome(QStringLiteral("105"), NumberWordsCurrency::eur, false);
    EXPECT_EQ(Text::qt(us.result.cardinal), QStringLiteral("one hundred five"));
    EXPECT_EQ(Text::qt(british.result.cardinal), QStringLiteral("one hundred and five"));
    // The ordinal is respelled together with the cardinal, since it contains the same "and".
    EXPECT_NE(us.result.ordinal, british.result.ordinal);
    EXPECT_NE(us.result.currency, euro.result.currency);
    EXPECT_NE(us.result.cheque, euro.result.cheque);
    // The currency must touch just the currency and cheque rows, so the plain cardinal stays
    // equal.
    EXPECT_EQ(us.result.cardinal, euro.result.cardinal);
    EXPECT_EQ(Text::numberWordsStatus(us).trailing, Text::numberWordsStatus(british).trailing);
}

TEST(MiscNumberWordsText, FailuresCarryTheEngineMessageOrTheWarning) {
    struct Case {
        QString input;
        QString message;
    };
    // Each case fails at another point: in the form of the number, at the largest scale, where 36
    // digits are the most and 37 are given, and at the byte limit before the number is read at
    // all.
    const std::vector<Case> cases = {
        {QStringLiteral("1.2.3"), QStringLiteral("More than one decimal point")},
        {QString(37, QChar(u'9')), QStringLiteral("Too large: the biggest supported scale is decillions (up to 36 digits)")},
        {QString(4001, QChar(u'9')), warning4KB},
    };
    for (const Case& c : cases) {
        const auto outcome = Text::numberWordsOutcome(c.input, NumberWordsCurrency::usd, false);
        EXPECT_EQ(outcome.kind, Text::NumberWordsOutcome::Kind::failure) << c.input.toStdString();
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(Text::numberWordsStatus(outcome).errorText, c.message);
        // A failure drops the hint on the style, so the error stands alone in the status line.
        EXPECT_FALSE(Text::numberWordsStatus(outcome).trailing.has_value());
    }
}

TEST(MiscNumberWordsText, ThePickerListsEveryCurrencyByCodeAndName) {
    QStringList items;
    // The array sets the order of the picker, so a position in this list is also an index there: 0
    // is USD, the fallback for an unknown code, and 1 is EUR. A new currency in the middle would
    // shift the ones after it.
    for (NumberWordsCurrency currency : allNumberWordsCurrencies) items << Text::currencyItem(currency);
    EXPECT_EQ(items, (QStringList{QStringLiteral("USD \u2014 US Dollar"), QStringLiteral("EUR \u2014 Euro"),
                                  QStringLiteral("GBP \u2014 Pound Sterling"), QStringLiteral("INR \u2014 Indian Rupee"),
                                  QStringLiteral("AUD \u2014 Australian Dollar"),
                                  QStringLiteral("CAD \u2014 Canadian Dollar"),
                                  QStringLiteral("JPY \u2014 Japanese Yen"), QStringLiteral("CHF \u2014 Swiss Franc")}));
}

}  // namespace
}  // namespace tinkerdesk
