// The CSS units screen's words and decisions in tables: the converter's
// outcome and status line, the batch status line, the header, the viewport
// picker's values and the automatic mode switch, counted in characters.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tinkerdesk/WebPack/WebUnitsText.h"

namespace tinkerdesk {
namespace {

namespace Text = WebUnitsText;

// Checks the units screen's wording and decisions as plain function calls, without building a
// widget. A typed length and a context go through convertOutcome, which yields rows or an error,
// and convertStatus turns that result into the status line; batch results take a similar path
// through batchStatus. The later tests cover the viewport texts and the rule that picks batch or
// single mode after an edit, which rests on counting characters as a reader sees them. The helper
// here finds a row by its unit, so the tests don't depend on row order, and gives an empty string
// if there is none.
QString rowOf(const Text::ConvertOutcome& outcome, CSSUnit unit, int precision) {
    for (const CSSLength& row : outcome.rows)
        if (row.unit == unit) return Text::rowValue(row, precision);
    return {};
}

TEST(WebUnitsText, ConverterOutcomesAndStatusLines) {
    // The default context has a 16px root and a 1440px wide viewport, which gives the expected
    // values: 1.5rem is 1.5 × 16 = 24px and 50vw is half of 1440 = 720px. 12pt is 12 × 96 / 72 =
    // 16px in any context.
    const CSSUnitContext defaults;
    CSSUnitContext zeroRoot;
    // A zero root is refused even for an input in px, which wouldn't need it.
    zeroRoot.rootFontSize = 0;
    CSSUnitContext zeroWidth;
    zeroWidth.viewportWidth = -5;
    struct Case {
        QString input;
        CSSUnitContext context;
        std::size_t rows;
        QString pxRow;  // at 4 places
        std::optional<QString> ok;
        std::optional<QString> error;
        std::optional<QString> trailing;
    };
    // One character above the limit of 64. It doesn't start with a number either, so the expected
    // message shows that the length is checked first.
    const QString sixtyFive(65, QLatin1Char('x'));
    const std::vector<Case> cases = {
        {QStringLiteral("  1.5rem \n"), defaults, 13, QStringLiteral("24px"), QStringLiteral("1.5rem = 24px"),
         std::nullopt, Text::successTrailing},
        {QStringLiteral("50vw"), defaults, 13, QStringLiteral("720px"), QStringLiteral("50vw = 720px"), std::nullopt,
         Text::successTrailing},
        {QStringLiteral("12pt"), defaults, 13, QStringLiteral("16px"), QStringLiteral("12pt = 16px"), std::nullopt,
         Text::successTrailing},
        {QStringLiteral("abc"), defaults, 0, {}, std::nullopt,
         QStringLiteral("\u201Cabc\u201D doesn't start with a number."), std::nullopt},
        {sixtyFive, defaults, 0, {}, std::nullopt, Text::tooLongMessage, std::nullopt},
        {QStringLiteral("24px"), zeroRoot, 0, {}, std::nullopt, QStringLiteral("Root font size must be greater than 0."),
         std::nullopt},
        {QString(), defaults, 0, {}, std::nullopt, std::nullopt, Text::emptyTrailing},
        {QStringLiteral(" \n\t "), defaults, 0, {}, std::nullopt, std::nullopt, Text::emptyTrailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        const Text::ConvertOutcome outcome = Text::convertOutcome(c.input, c.context);
        EXPECT_EQ(outcome.rows.size(), c.rows);
        // Failed and empty inputs have no rows, so there is no px value to compare.
        if (c.rows) EXPECT_EQ(rowOf(outcome, CSSUnit::px, 4), c.pxRow);
        const StatusLineValues status = Text::convertStatus(outcome, c.context);
        EXPECT_EQ(status.ok, c.ok);
        EXPECT_EQ(status.errorText, c.error);
        EXPECT_EQ(status.trailing, c.trailing);
    }
    // The viewport's own name shows for a viewport not above 0.
    const auto viewport = Text::convertOutcome(QStringLiteral("24px"), zeroWidth);
    // Stops the test before the optional is dereferenced in the next check.
    ASSERT_TRUE(viewport.error);
    EXPECT_TRUE(viewport.error->contains(QStringLiteral("must be greater than 0.")));
}

TEST(WebUnitsText, SixtyFourCharactersStillReachTheParser) {
    // 64 characters, some of them two units long, are one length's worth;
    // the 65th is one too many, whatever the units.
    const QString sixtyFour = QString(60, QLatin1Char('0')) + QStringLiteral("24px");
    // The leading zeros don't change the value; they only fill the text up to exactly 64
    // characters.
    const auto parsed = Text::convertOutcome(sixtyFour, {});
    // The message is streamed only if the check fails, which is just when the error exists, so the
    // dereference is valid.
    EXPECT_FALSE(parsed.error.has_value()) << parsed.error->toStdString();
    EXPECT_EQ(parsed.rows.size(), 13u);
    const QString wide = QString(64, QChar(0x00e9)).normalized(QString::NormalizationForm_D);  // 128 units
    const auto wideOutcome = Text::convertOutcome(wide, {});
    ASSERT_TRUE(wideOutcome.error);
    // An error is expected, because the text isn't a number, but it must come from the parser: 128
    // UTF-16 units are still 64 characters.
    EXPECT_NE(*wideOutcome.error, Text::tooLongMessage);
    EXPECT_EQ(Text::convertOutcome(wide + QLatin1Char('x'), {}).error, Text::tooLongMessage);
}

TEST(WebUnitsText, RowsUseThePrecisionAndTheStatusFourPlaces) {
    const auto outcome = Text::convertOutcome(QStringLiteral("1pt"), {});
    // 1pt is 96 / 72 = 1.3333px, cut to the two places asked for. Against the 16px parent that is
    // 8.33%.
    EXPECT_EQ(rowOf(outcome, CSSUnit::px, 2), QStringLiteral("1.33px"));
    EXPECT_EQ(rowOf(outcome, CSSUnit::percent, 2), QStringLiteral("8.33%"));
    // convertStatus takes no precision, so the status line keeps four places whatever the rows
    // show.
    EXPECT_EQ(Text::convertStatus(outcome, {}).ok, QStringLiteral("1pt = 1.3333px"));
}

TEST(WebUnitsText, BatchStatusLines) {
    // The two numbers are the values converted and the values kept in px. The second result has a
    // count of 1 to reach the singular wording.
    CSSUnitBatchResult three{"x", 3, 1};
    CSSUnitBatchResult one{"x", 1, 0};
    struct Case {
        std::optional<Text::BatchOutcome> result;
        bool working;
        double root;
        std::optional<QString> ok, error, trailing;
    };
    // While work is running, the trailing text says so even if an earlier result is still shown,
    // but an error leaves no trailing text at all. A root of 10.125 lies exactly between two
    // roundings and must go up to 10.13.
    const std::vector<Case> cases = {
        {std::nullopt, false, 16, std::nullopt, std::nullopt, QStringLiteral("1rem = 16px")},
        {std::nullopt, false, 10.125, std::nullopt, std::nullopt, QStringLiteral("1rem = 10.13px")},
        {std::nullopt, true, 16, std::nullopt, std::nullopt, Text::workingText},
        {Text::BatchOutcome{three, std::nullopt}, false, 16, QStringLiteral("3 values converted \u00b7 1 kept in px"),
         std::nullopt, Text::untouchedText},
        {Text::BatchOutcome{one, std::nullopt}, true, 16, QStringLiteral("1 value converted \u00b7 0 kept in px"),
         std::nullopt, Text::workingText},
        {Text::BatchOutcome{std::nullopt, QStringLiteral("Root font size must be greater than 0.")}, true, 0,
         std::nullopt, QStringLiteral("Root font size must be greater than 0."), std::nullopt},
    };
    for (const Case& c : cases) {
        const StatusLineValues status = Text::batchStatus(c.result, c.working, c.root);
        EXPECT_EQ(status.ok, c.ok);
        EXPECT_EQ(status.errorText, c.error);
        EXPECT_EQ(status.trailing, c.trailing);
    }
    // Zero takes the plural form, like every count here except 1.
    EXPECT_EQ(Text::batchSummary(0, 0), QStringLiteral("0 values converted \u00b7 0 kept in px"));
}

TEST(WebUnitsText, HeaderAndViewportValues) {
    EXPECT_EQ(Text::headerDetail({}), QStringLiteral("root 16px \u00b7 parent 16px \u00b7 1440\u00d7900"));
    // Font sizes are rounded to two places and lose trailing zeros, while viewport sizes lose
    // their fraction: 375.9 shows as 375, not 376.
    EXPECT_EQ(Text::headerDetail({12.345, 14.5, 375.9, 812.2}),
              QStringLiteral("root 12.35px \u00b7 parent 14.5px \u00b7 375\u00d7812"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width, height;
        QString value;
    };
    // Fractions are cut toward zero, so -3.7 gives -3 and 0.5 gives 0. A side that is not finite
    // or doesn't fit a 64-bit integer shows a dash, and the other side is formatted on its own;
    // 9.3e18 is just above that integer limit of about 9.22e18.
    for (const Case& c : std::vector<Case>{{1440, 900, QStringLiteral("1440\u00d7900")},
                                           {-3.7, 0.5, QStringLiteral("-3\u00d70")},
                                           {nan, 900, QStringLiteral("\u2014\u00d7900")},
                                           {1440, -inf, QStringLiteral("1440\u00d7\u2014")},
                                           {1e300, 9.3e18, QStringLiteral("\u2014\u00d7\u2014")}})
        EXPECT_EQ(Text::viewportValue(c.width, c.height), c.value);
    EXPECT_EQ(Text::viewportChoiceLabel(QStringLiteral("375\u00d7812")), QStringLiteral("375 \u00d7 812"));
    EXPECT_EQ(Text::parseViewport(QStringLiteral("1920\u00d71080")), (std::pair<double, double>{1920, 1080}));
    // Exactly two sizes are required, so one or three give no value instead of a partial one.
    EXPECT_EQ(Text::parseViewport(QStringLiteral("1920")), std::nullopt);
    EXPECT_EQ(Text::parseViewport(QStringLiteral("1\u00d72\u00d73")), std::nullopt);
    EXPECT_EQ(Text::parentChoiceLabel(16), QStringLiteral("16 px"));
    // Every offered choice must survive parsing and formatting unchanged, or the text made from
    // the current sizes wouldn't match its entry in the picker.
    for (const QString& choice : Text::viewportChoices) {
        SCOPED_TRACE(choice.toStdString());
        const auto sizes = Text::parseViewport(choice);
        ASSERT_TRUE(sizes);
        EXPECT_EQ(Text::viewportValue(sizes->first, sizes->second), choice);
    }
}

TEST(WebUnitsText, ModeSwitchFollowsPastesNotKeystrokes) {
    const QString rule = QStringLiteral("a { margin: 24px }");
    struct Case {
        QString before, after;
        bool batch, expected;
    };
    // A change of fewer than two characters keeps the current mode, so typing ':' after "24"
    // doesn't switch. Starting from an empty text is the exception: there even a single "2"
    // decides. Text that looks like neither kind, and cleared text, also keep the mode. A flag
    // followed by ':' is two characters and switches, while a flag alone is one and doesn't.
    const std::vector<Case> cases = {
        {QStringLiteral("24px"), rule, false, true},          // a pasted rule
        {rule, QStringLiteral("24px"), true, false},          // a pasted length
        {QStringLiteral("24px"), QStringLiteral("24p"), true, true},  // one deletion
        {QStringLiteral("24"), QStringLiteral("24:"), false, false},  // one typed ':'
        {QString(), QStringLiteral("2"), true, false},        // the first digit
        {QString(), QStringLiteral("x"), true, true},         // neither kind
        {QString(), QStringLiteral("a:b"), false, true},
        {QStringLiteral("24px"), QString(), false, false},    // cleared: the mode stays
        {QStringLiteral("a"), QStringLiteral("a{\u0301"), false, false},  // one character, two units
        {QStringLiteral("a"), QStringLiteral("a\U0001F600\U0001F600{"), false, true},
        {QStringLiteral("x"), QStringLiteral("x\U0001F1EB\U0001F1F7:"), false, true},
        {QStringLiteral("x:"), QStringLiteral("x:\U0001F1EB\U0001F1F7"), false, false},  // a flag is one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.before + QStringLiteral(" -> ") + c.after).toStdString());
        EXPECT_EQ(Text::batchAfterEdit(c.before, c.after, c.batch), c.expected);
    }
}

TEST(WebUnitsText, CharacterCountsAroundTheEdit) {
    // The accented letter takes units 5000 and 5001, between two long plain runs. An insertion at
    // 5001 therefore falls between the e and its mark, and added marks join the same character.
    const QString body = QString(5000, QLatin1Char('a')) + QStringLiteral("e\u0301") + QString(5000, QLatin1Char('b'));
    struct Case {
        QString before, after;
        bool lessThanTwo;
    };
    // What counts is the difference between the totals, not how much was replaced: "ab" against
    // two flags is 2 against 2, so it passes although nothing is shared. Five letters replaced by
    // one joined emoji lose four characters and don't pass. A letter with 300 marks is still one
    // character.
    const std::vector<Case> cases = {
        {body, body, true},
        {body, QString(body).insert(5000, QLatin1Char('x')), true},
        {body, QString(body).insert(5000, QStringLiteral("xy")), false},
        {body, QString(body).insert(5001, QStringLiteral("\u0301\u0301\u0301")), true},  // marks join the e
        {body, QString(body).remove(0, 2), false},
        {body, QString(body).replace(10, 5, QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")), false},
        {QStringLiteral("ab"), QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"), true},
        {QStringLiteral("a"), QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"), true},
        {QString(), QStringLiteral("ab"), false},
        // Long texts on one side: counted only as far as it takes to tell,
        // with a character longer than the first stretch read.
        {QString(100'000, QLatin1Char('a')), QString(), false},
        {QStringLiteral("e") + QString(300, QChar(0x0301)), QString(), true},
        {QString(), QStringLiteral("\U0001F468\u200D").repeated(100) + QStringLiteral("\U0001F468"), true},
        {QString(), QStringLiteral("\U0001F468\u200D").repeated(100) + QStringLiteral("\U0001F468x"), false},
    };
    for (const Case& c : cases) {
        // The full counts are streamed to show both totals when a case fails.
        EXPECT_EQ(Text::characterCountsDifferByLessThanTwo(c.before, c.after), c.lessThanTwo)
            << Text::characterCount(c.before) << " -> " << Text::characterCount(c.after);
        // Checks the shortcut against complete counts of both texts, so an early stop in it can't
        // give a different answer for these cases.
        EXPECT_EQ(std::abs(Text::characterCount(c.before) - Text::characterCount(c.after)) < 2, c.lessThanTwo);
    }
}

}  // namespace
}  // namespace tinkerdesk
