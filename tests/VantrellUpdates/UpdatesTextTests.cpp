/*
 * Pins the exact wording the update windows show, by calling UpdatesText functions with fixed
 * input and comparing the returned strings. Locale, time zone, byte counts and updater facts all
 * come in as arguments, so no test depends on the machine's settings or on a running updater. The
 * last test covers a different kind of result, the mapping from updater facts to how a section
 * looks.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <chrono>

#include "VantrellUpdates/UpdatesText.h"

namespace vantrell::updates {
namespace {

using tinkerdesk::TimeZone;

TEST(UpdatesText, LastCheckedNeverWithoutADate) {
    EXPECT_EQ(UpdatesText::lastCheckedText(std::nullopt, QLocale(QStringLiteral("en_US")), TimeZone::utc()),
              QStringLiteral("Last checked: never"));
    // An optional that holds a null QDateTime must read the same as an empty optional, so testing
    // has_value alone isn't enough.
    EXPECT_EQ(UpdatesText::lastCheckedText(QDateTime(), QLocale(QStringLiteral("en_US")), TimeZone::utc()),
              QStringLiteral("Last checked: never"));
}

TEST(UpdatesText, LastCheckedFollowsTheLocaleAndTheZone) {
    // 2024-03-05 14:07:09 UTC.
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(1709647629, Qt::UTC);
    struct Case {
        const char* locale;
        std::chrono::seconds offset;
        QString date;
        QString time;
    };
    // The instant is 14:07 UTC: one hour east gives 15:07 the same day, ten hours east gives 00:07
    // on 6 March. The American entry expects 2:07 on a 12-hour clock.
    const Case cases[] = {
        {"en_US", std::chrono::seconds(0), QStringLiteral("Mar 5, 2024"), QStringLiteral("2:07")},
        {"de_DE", std::chrono::hours(1), QStringLiteral("05.03.2024"), QStringLiteral("15:07")},
        // Across midnight in a zone far east: the zone's date, not UTC's.
        {"en_GB", std::chrono::hours(10), QStringLiteral("6 Mar 2024"), QStringLiteral("00:07")},
    };
    for (const Case& c : cases) {
        const QString text = UpdatesText::lastCheckedText(instant, QLocale(QString::fromLatin1(c.locale)),
                                                          TimeZone::fixed(c.offset));
        // Date and time are matched separately, which leaves the joining words and any AM or PM
        // mark to the locale data.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Last checked: ") + c.date)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.time)) << text.toStdString();
        // The short time style: no seconds.
        EXPECT_FALSE(text.contains(QStringLiteral(":09"))) << text.toStdString();
    }
}

TEST(UpdatesText, RowKeepsTheVersionAsStored) {
    EXPECT_EQ(UpdatesText::availableRowText(QStringLiteral("2.1")), QStringLiteral("Version 2.1 is available"));
    // The spaces survive, hence the doubled ones in the result. The dialog texts tested below trim
    // theirs.
    EXPECT_EQ(UpdatesText::availableRowText(QStringLiteral(" 2.1 ")), QStringLiteral("Version  2.1  is available"));
}

// Like every other window's title: the window's name, an em dash, the application's.
TEST(UpdatesText, TheWindowTitleJoinsItsNameAndTheApplicationsWithAnEmDash) {
    EXPECT_EQ(UpdatesText::dialogTitle(QStringLiteral("Tinkerdesk")), QStringLiteral("Software Update \u2014 Tinkerdesk"));
}

TEST(UpdatesText, DialogNamesBothVersions) {
    EXPECT_EQ(UpdatesText::dialogVersions(QStringLiteral("Tinkerdesk"), QStringLiteral(" 2.0 "), QStringLiteral("1.4")),
              QStringLiteral("Tinkerdesk 2.0 is available; you have 1.4. Would you like to install it now?"));
}

TEST(UpdatesText, DownloadedCountsGoThroughTheByteCountFormatter) {
    struct Case {
        qint64 received;
        qint64 total;
        QString text;
    };
    // Units are decimal, so 12,500,000 bytes is 12.5 MB, and each count picks its own unit.
    // Exactly 1 takes the singular "byte". A total of zero or less switches to the wording without
    // a total.
    const Case cases[] = {
        {0, 12'500'000, QStringLiteral("0 bytes of 12.5 MB")},
        {1, 999, QStringLiteral("1 byte of 999 bytes")},
        {4'200'000, 12'500'000, QStringLiteral("4.2 MB of 12.5 MB")},
        {1'250'000'000, 5'000'000'000, QStringLiteral("1.25 GB of 5 GB")},
        // The whole not known (the feed always says it today; the window
        // must not claim a total it lacks).
        {1'500'000, 0, QStringLiteral("1.5 MB downloaded")},
        {1'500'000, -1, QStringLiteral("1.5 MB downloaded")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdatesText::downloadedText(c.received, c.total), c.text) << c.received << " of " << c.total;
}

TEST(UpdatesText, OutcomesNameWhatTheyAreAbout) {
    // The version arrives with spaces around it and is shown without them.
    EXPECT_EQ(UpdatesText::upToDateDetail(QStringLiteral("Tinkerdesk"), QStringLiteral(" 1.4 ")),
              QStringLiteral("Tinkerdesk 1.4 is the newest version available."));
    // A name that looks like a placeholder stays as it is.
    EXPECT_EQ(UpdatesText::handedOverDetail(QStringLiteral("t_%1.deb")),
              QStringLiteral("\u201Ct_%1.deb\u201D was verified and opened with this computer's software installer. "
                             "Finish installing it there."));
}

// The facts and the look are filled by position, so reordering the members of either struct
// silently changes what these rows mean.
TEST(UpdatesText, SectionLookInEachUpdaterState) {
    using UpdatesText::SectionFacts;
    using UpdatesText::SectionLook;
    const QString failed = QStringLiteral("Vantrell Updates failed to start: no version");
    struct Case {
        const char* state;
        SectionFacts facts;
        SectionLook look;
    };
    // Where the facts carry a message, the look's fourth flag is set and the text passes through
    // unchanged; without one, the flag is off and the text empty. A busy updater keeps the first
    // flag on and turns the next two off.
    const Case cases[] = {
        {"not started", {false, false, false, QStringLiteral("Updater not started.")},
         {false, false, false, true, QStringLiteral("Updater not started.")}},
        {"start failed", {false, false, false, failed}, {false, false, false, true, failed}},
        {"running, may check", {true, true, true, std::nullopt}, {true, true, true, false, QString()}},
        {"running, busy", {true, false, false, std::nullopt}, {true, false, false, false, QString()}},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdatesText::sectionLook(c.facts), c.look) << c.state;
}

}  // namespace
}  // namespace vantrell::updates
