/*
 * Checks the random picker without any widgets: the words it shows, how its number fields are
 * read, and what a draw in each mode leaves in the state. Most state tests go through a small
 * fixture that pairs a state on a fixed clock with a generator seeded alike each time. A
 * successful draw replaces the current result and its detail and puts an entry at the front of the
 * history, while a refused one sets an error and leaves the rest as it was. Since the values are
 * random, the checks look at labels, counts, ranges and patterns, or compare two equally seeded
 * runs, rather than naming the value drawn.
 */
#include "Tinkerdesk/MiscPack/MiscRandomState.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tinkerdesk {
namespace {

namespace Text = MiscPackText::Random;
using Mode = MiscRandomMode;

// Fixed in UTC, so the summary test can ask for another zone and get one answer everywhere:
// 14:03:07 here is 23:03:07 in Tokyo, nine hours ahead.
const QDateTime pinnedNow = QDateTime(QDate(2026, 3, 1), QTime(14, 3, 7), QTimeZone::utc());

// State and generator live side by side because the state does not own its randomness: run()
// passes the generator in on each draw. A new fixture therefore begins the same sequence again.
struct Picker {
    MiscRandomState state;
    SeededGenerator random{42};
    Picker() { state.setClock([] { return pinnedNow; }); }
    void run(Mode mode, const QString& items = {}) { state.run(mode, items, random); }
};

TEST(MiscRandomText, ModesVerbsAndStatusWords) {
    const struct {
        Mode mode;
        const char *title, *verb, *symbol, *empty, *help, *trailing;
    } cases[] = {
        {Mode::dice, "Dice", "Roll", "dice", "Roll dice like 2d6+3 or 4d6kh3", "Roll (Ctrl+Return)",
         "getrandom \u00B7 Ctrl+Return Roll"},
        {Mode::coins, "Coins", "Flip", "circle.lefthalf.filled", "Flip one or more coins", "Flip (Ctrl+Return)",
         "getrandom \u00B7 Ctrl+Return Flip"},
        {Mode::numbers, "Numbers", "Generate", "number", "Random numbers in a range", "Generate (Ctrl+Return)",
         "getrandom \u00B7 Ctrl+Return Generate"},
        {Mode::list, "List", "Pick", "list.bullet", "Pick random items from the list", "Pick (Ctrl+Return)",
         "getrandom \u00B7 Ctrl+Return Pick"},
        {Mode::teams, "Teams", "Make Teams", "person.3", "Split the names into random teams",
         "Make Teams (Ctrl+Return)", "getrandom \u00B7 Ctrl+Return Make Teams"},
    };
    // The words are compared in full, so a changed verb has to be changed in the help and trailing
    // columns too: both repeat it.
    for (const auto& c : cases) {
        EXPECT_EQ(Text::title(c.mode), QString::fromUtf8(c.title));
        EXPECT_EQ(Text::verb(c.mode), QString::fromUtf8(c.verb));
        EXPECT_EQ(Text::symbol(c.mode), QString::fromUtf8(c.symbol));
        EXPECT_EQ(Text::emptyText(c.mode), QString::fromUtf8(c.empty));
        EXPECT_EQ(Text::actionHelp(c.mode), QString::fromUtf8(c.help));
        EXPECT_EQ(Text::trailingText(c.mode), QString::fromUtf8(c.trailing));
    }
    EXPECT_EQ(Text::historyDetail(20), QStringLiteral("last 20"));
    // A history row is one line high, so the break between two teams becomes a spaced middle dot.
    EXPECT_EQ(Text::historyLine(QStringLiteral("Team 1: a\nTeam 2: b")), QString::fromUtf8("Team 1: a \u00B7 Team 2: b"));
    // The time of day is read in the zone given, not the machine's.
    EXPECT_EQ(Text::resultSummary(QStringLiteral("2d6"), pinnedNow, QTimeZone("Asia/Tokyo")),
              QString::fromUtf8("2d6 \u00B7 23:03:07"));
}

// The same text is read by both parsers. Whole numbers must fit 64 signed bits and take no point
// or exponent, while the decimal reader accepts both. An empty optional means the text did not
// read at all.
TEST(MiscRandomText, FromAndToFields) {
    const struct {
        const char* text;
        std::optional<std::int64_t> whole;
        std::optional<double> decimal;
    } cases[] = {
        {"5", 5, 5.0},
        {"+5", 5, 5.0},
        {"-12", -12, -12.0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
        {"1.5", std::nullopt, 1.5},
        {"1e3", std::nullopt, 1000.0},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"5 6", std::nullopt, std::nullopt},
        {"5\n", std::nullopt, std::nullopt},
        {"\n5", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::numeric_limits<double>::infinity()},
        {"1e999", std::nullopt, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The two bounds differ on purpose: -9223372036854775808 is the smallest 64-bit value and
        // reads, while 9223372036854775808 is one past the largest, so it reads as a decimal and
        // not as a whole number.
        EXPECT_EQ(Text::wholeNumber(text), c.whole) << c.text;
        // Infinity is a value here, not a failed read: both inf and 1e999 give it. That lets a
        // draw answer such input with its own message about finite numbers.
        EXPECT_EQ(Text::decimalNumber(text), c.decimal) << c.text;
    }
    // Spaces and tabs go, line breaks stay (and then do not read).
    EXPECT_EQ(Text::trimmedField(QStringLiteral(" \t5 \t")), QStringLiteral("5"));
    // The trailing space goes while the leading line break stays, so a pasted line break still
    // makes the field unreadable.
    EXPECT_EQ(Text::trimmedField(QStringLiteral("\n5 ")), QStringLiteral("\n5"));
}

// One state runs through all five modes in turn, so each draw also has to replace what the mode
// before it left behind. Settings carry over: the count set to 3 must be set back to 1 before the
// decimals part.
TEST(MiscRandomState, DrawsGiveTheirLabelsValuesAndDetails) {
    Picker picker;
    MiscRandomState& s = picker.state;

    // A fresh state rolls "2d6".
    picker.run(Mode::dice);
    ASSERT_TRUE(s.current());
    EXPECT_EQ(s.current()->label, QStringLiteral("2d6"));
    EXPECT_TRUE(s.detail().endsWith(QString::fromUtf8("  (range 2\u201312)"))) << s.detail().toStdString();
    const int total = s.current()->value.toInt();
    EXPECT_GE(total, 2);
    EXPECT_LE(total, 12);
    EXPECT_EQ(s.current()->date, pinnedNow);

    picker.run(Mode::coins);
    EXPECT_EQ(s.current()->label, QStringLiteral("1 coin"));
    EXPECT_TRUE(s.current()->value == QStringLiteral("Heads") || s.current()->value == QStringLiteral("Tails"));
    // A single coin has no detail, and the dice detail of the draw before must not linger.
    EXPECT_EQ(s.detail(), QString());

    s.setCoins(5);
    picker.run(Mode::coins);
    EXPECT_EQ(s.current()->label, QStringLiteral("5 coins"));
    // One letter and then exactly four more, each after a space, makes five coins, as in H T H H
    // T.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[HT]( [HT]){4}$")).match(s.current()->value).hasMatch());
    const int heads = static_cast<int>(s.current()->value.count(QLatin1Char('H')));
    // The tallies are worked out again from the value. H T H H T has three H, so the detail must
    // say 3 heads and 2 tails.
    EXPECT_EQ(s.detail(), QString::fromUtf8("%1 heads \u00B7 %2 tails").arg(heads).arg(5 - heads));

    // The spaces are there to be trimmed: the label further down reads 5 to 10 without them.
    s.setMinText(QStringLiteral(" 5 "));
    s.setMaxText(QStringLiteral("10"));
    picker.run(Mode::numbers);
    EXPECT_EQ(s.current()->label, QString::fromUtf8("5\u201310"));
    s.setCount(3);
    picker.run(Mode::numbers);
    // The count joins the label once it is above 1. With decimals on, further down, even a count
    // of 1 is written out.
    EXPECT_EQ(s.current()->label, QString::fromUtf8("5\u201310 \u00D7 3"));
    EXPECT_EQ(s.current()->value.split(QStringLiteral(", ")).size(), 3);
    s.setCount(1);
    s.setDecimals(true);
    picker.run(Mode::numbers);
    EXPECT_EQ(s.current()->label, QString::fromUtf8("5\u201310 \u00D7 1"));
    // Digits, a point and two digits: the number of places was not set, so this pins two as the
    // default.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(s.current()->value).hasMatch())
        << s.current()->value.toStdString();

    picker.run(Mode::list, QStringLiteral("a, b, c"));
    // The items stand on one line here and are split at the commas, which gives the total of 3.
    EXPECT_EQ(s.current()->label, QStringLiteral("1 of 3"));
    s.setPickCount(2);
    picker.run(Mode::list, QStringLiteral("a, b, c"));
    EXPECT_EQ(s.current()->label, QStringLiteral("2 of 3"));
    const QStringList picked = s.current()->value.split(QLatin1Char('\n'));
    ASSERT_EQ(picked.size(), 2);
    EXPECT_NE(picked[0], picked[1]);  // unique is on by default

    // Seven names in three teams: 7 = 3 × 2 + 1, so each team gets two and the one left over goes
    // to the first, giving 3, 2 and 2.
    s.setTeamCount(3);
    picker.run(Mode::teams, QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
    EXPECT_EQ(s.current()->label, QStringLiteral("3 teams of 7"));
    const QStringList lines = s.current()->value.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    const int sizes[] = {3, 2, 2};
    for (int t = 0; t < 3; ++t) {
        EXPECT_TRUE(lines[t].startsWith(QStringLiteral("Team %1: ").arg(t + 1)));
        // The team prefix holds no comma, so splitting the whole line at commas counts its names:
        // one prefix with three names still gives three parts.
        EXPECT_EQ(lines[t].split(QStringLiteral(", ")).size(), sizes[t]) << lines[t].toStdString();
    }
}

// Each fixture has a generator of its own with the same seed, so both start at the same point. A
// draw that took randomness from anywhere else would set the two apart.
TEST(MiscRandomState, TheSameSeedDrawsTheSameValues) {
    Picker a, b;
    for (Picker* picker : {&a, &b}) {
        picker->state.setDice(QStringLiteral("4d6kh3+2"));
        picker->run(Mode::dice);
    }
    EXPECT_EQ(a.state.current()->value, b.state.current()->value);
    EXPECT_EQ(a.state.detail(), b.state.detail());
}

TEST(MiscRandomState, NumbersJoinByCommaBelowThirteenAndByLineFrom) {
    // The two counts sit on either side of the change: 12 numbers stay on one comma-separated
    // line, 13 go one to a line.
    for (int count : {12, 13}) {
        Picker picker;
        picker.state.setMinText(QStringLiteral("1"));
        // The range has to hold at least 13 different numbers, since unique is on by default and a
        // shorter range would be refused.
        picker.state.setMaxText(QStringLiteral("1000"));
        picker.state.setCount(count);
        picker.run(Mode::numbers);
        const QString value = picker.state.current()->value;
        if (count == 12) {
            EXPECT_EQ(value.split(QStringLiteral(", ")).size(), 12);
            EXPECT_FALSE(value.contains(QLatin1Char('\n')));
        } else {
            EXPECT_EQ(value.split(QLatin1Char('\n')).size(), 13);
        }
    }
}

TEST(MiscRandomState, FailuresKeepThePreviousResult) {
    // Each row is wrong in one way for its mode, and the other columns hold harmless values. The
    // row from 1 to 3 asks for 5 unique numbers where 3 - 1 + 1 = 3 exist, and the message names
    // that 3. Equal bounds are refused with decimals on.
    const struct {
        Mode mode;
        const char *from, *to;
        bool decimals, unique;
        int count, teams;
        const char* items;
        const char* message;
    } cases[] = {
        {Mode::numbers, "1.5", "10", false, true, 1, 2, "", "Enter whole numbers for From and To"},
        {Mode::numbers, "abc", "10", true, true, 1, 2, "", "Enter numbers for From and To"},
        {Mode::numbers, "inf", "10", true, true, 1, 2, "", "Enter finite numbers"},
        {Mode::numbers, "5", "5", true, true, 1, 2, "", "Minimum must be less than maximum"},
        {Mode::numbers, "10", "1", false, true, 1, 2, "", "Minimum is greater than maximum"},
        {Mode::numbers, "1", "3", false, true, 5, 2, "", "Only 3 unique numbers exist between 1 and 3"},
        {Mode::list, "1", "1", false, true, 1, 2, "", "Add some items, one per line"},
        {Mode::teams, "1", "1", false, true, 1, 2, "", "Add some names, one per line"},
        {Mode::teams, "1", "1", false, true, 1, 3, "a\nb", "2 names can\u2019t fill 3 teams"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Picker picker;
        MiscRandomState& s = picker.state;
        // A good roll first, so that there is a result, a detail and a history entry for the
        // failing draw to leave alone.
        picker.run(Mode::dice);
        // Copied before the failing draw. A reference into the state would compare equal to itself
        // whatever the draw did.
        const MiscRandomHistoryItem before = *s.current();
        const QString detail = s.detail();
        s.setMinText(QString::fromUtf8(c.from));
        s.setMaxText(QString::fromUtf8(c.to));
        s.setDecimals(c.decimals);
        s.setUnique(c.unique);
        s.setCount(c.count);
        s.setTeamCount(c.teams);
        picker.run(c.mode, QString::fromUtf8(c.items));
        // error() is an optional, so this fails on a missing error as well as on a wrong message.
        EXPECT_EQ(s.error(), QString::fromUtf8(c.message));
        EXPECT_EQ(*s.current(), before);
        EXPECT_EQ(s.detail(), detail);
        EXPECT_EQ(s.history().size(), 1u);
    }
}

// Five numbers from a range of three, which the failure table shows being refused while unique is
// on. With repeats allowed the same request is answered.
TEST(MiscRandomState, WholeNumbersWithRepeatsAllowed) {
    Picker picker;
    picker.state.setMinText(QStringLiteral("1"));
    picker.state.setMaxText(QStringLiteral("3"));
    picker.state.setCount(5);
    picker.state.setUnique(false);
    picker.run(Mode::numbers);
    ASSERT_FALSE(picker.state.error());
    EXPECT_EQ(picker.state.current()->value.split(QStringLiteral(", ")).size(), 5);
}

TEST(MiscRandomState, ShuffleAll) {
    Picker picker;
    MiscRandomState& s = picker.state;
    // An empty list on a state that has drawn nothing: the error is set, and neither a current
    // result nor a history entry appears.
    s.shuffleAll(QString(), picker.random);
    EXPECT_EQ(s.error(), QStringLiteral("Add some items, one per line"));
    EXPECT_TRUE(s.history().empty());
    EXPECT_FALSE(s.current());

    // Set to 1 to show that a shuffle ignores it: all five items come back.
    s.setPickCount(1);
    s.shuffleAll(QStringLiteral("a\nb\nc\nd\ne"), picker.random);
    EXPECT_FALSE(s.error());
    EXPECT_EQ(s.current()->mode, Mode::list);
    EXPECT_EQ(s.current()->label, QStringLiteral("Shuffled 5"));
    QStringList items = s.current()->value.split(QLatin1Char('\n'));
    // Sorted because the order is the random part. What must hold is that no item is lost or
    // repeated.
    items.sort();
    EXPECT_EQ(items, (QStringList{"a", "b", "c", "d", "e"}));
}

TEST(MiscRandomState, HistoryKeepsTheNewestTwentyAndClearKeepsTheCurrent) {
    Picker picker;
    MiscRandomState& s = picker.state;
    for (int i = 0; i < 21; ++i) picker.run(Mode::coins);
    ASSERT_EQ(s.history().size(), 20u);
    EXPECT_EQ(s.history().front(), *s.current());
    // Every entry is its own, even when the values repeat.
    EXPECT_NE(s.history()[0].id, s.history()[1].id);

    // Clearing takes the entries away but not the current result, which the state holds apart from
    // the history.
    s.clearHistory();
    EXPECT_TRUE(s.history().empty());
    ASSERT_TRUE(s.current());
    EXPECT_EQ(s.current()->label, QStringLiteral("1 coin"));
}

// A value outside a range is moved to the nearest end rather than refused. Teams start at 2, since
// one team would be no split; the upper ends tried here are 1000 numbers and 10 places.
TEST(MiscRandomState, SteppersStayInTheirRanges) {
    MiscRandomState s;
    s.setCoins(0);
    s.setCount(5000);
    s.setPlaces(11);
    s.setPickCount(-1);
    s.setTeamCount(1);
    EXPECT_EQ(s.coins(), 1);
    EXPECT_EQ(s.count(), 1000);
    EXPECT_EQ(s.places(), 10);
    EXPECT_EQ(s.pickCount(), 1);
    EXPECT_EQ(s.teamCount(), 2);
}

TEST(MiscRandomState, MegabytesOfDiceNotationEndWithAnAnswer) {
    // Refused or rolled, a huge notation must come back: the draw runs on
    // the GUI thread.
    const struct {
        // Each unit is repeated to about a million characters, which stresses a different part of
        // the reading: many terms, many signs, many large rolls, letters without numbers, one
        // enormous number, and blanks. The four characters of 1d6+ repeat 250,000 times, for
        // example.
        const char* unit;
    } cases[] = {{"1d6+"}, {"+"}, {"1000d1000000+"}, {"d"}, {"9"}, {" "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Picker picker;
        QString notation;
        const QString unit = QString::fromUtf8(c.unit);
        while (notation.size() < 1'000'000) notation += unit;
        // Ends the text in a die, so units that finish with a plus sign are followed by a term
        // instead of breaking off.
        notation += QStringLiteral("1d6");
        picker.state.setDice(notation);
        picker.run(Mode::dice);
        // Either outcome passes. The state is new for each unit, so a result or an error found
        // here can come from nowhere but this run.
        EXPECT_TRUE(picker.state.current() || picker.state.error());
    }
}

}  // namespace
}  // namespace tinkerdesk
