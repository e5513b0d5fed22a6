// The time-zone converter's words and zone-list rules, without widgets: the
// stored list's read and write rules and the four edits, the moment and its
// status line, the zone row's texts, the planner's labels, highlight
// column, caption, tooltips and accessible labels, and the zone picker's
// offer. The zone, the locale-free formatters and "now" are pinned.

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"

namespace tinkerdesk {
namespace {

// Fri 14 Mar 2025 14:00:00 UTC (15:00 in Berlin, 23:00 in Tokyo).
const TimestampInstant pinnedNow = timestampInstant(1741960800);

// An unknown name records a failure and falls back to UTC, so the test carries on instead of
// reading an empty optional.
TimeZone zone(const char* identifier) {
    std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found) << identifier;
    return found.value_or(TimeZone::utc());
}

// The current zone leads and the fixed defaults follow. When the current zone is itself a default,
// as Asia/Tokyo is below, it moves to the front and is not repeated, which leaves six entries
// instead of seven.
const MiscZoneList defaultsAfterBerlin{"Europe/Berlin", "UTC",          "America/Los_Angeles", "America/New_York",
                                       "Europe/London", "Asia/Kolkata", "Asia/Tokyo"};

TEST(MiscTimeZoneZones, ReadKeepsNamedZonesOnceElseTheDefaults) {
    struct Case {
        const char* stored;
        const char* current;
        MiscZoneList expected;
    };
    // The text is split at commas, then empty pieces, unknown names and later repeats are dropped.
    // The defaults come in only when nothing is left: one good name among bad ones gives a list of
    // one. Lookup minds case, so "asia/tokyo" counts as unknown.
    const std::vector<Case> cases{
        {"", "Europe/Berlin", defaultsAfterBerlin},
        {"", "Asia/Tokyo",
         {"Asia/Tokyo", "UTC", "America/Los_Angeles", "America/New_York", "Europe/London", "Asia/Kolkata"}},
        {"Europe/Paris,,Nowhere/City", "Europe/Berlin", {"Europe/Paris"}},
        {"Europe/Paris,,Nowhere/City,Asia/Tokyo", "Europe/Berlin", {"Europe/Paris", "Asia/Tokyo"}},
        // Pieces are looked up as stored, spaces and all.
        {" Europe/Paris", "Europe/Berlin", defaultsAfterBerlin},
        {"Europe/Paris ,Asia/Tokyo", "Europe/Berlin", {"Asia/Tokyo"}},
        {"Nowhere/City,,", "Europe/Berlin", defaultsAfterBerlin},
        {",,,", "Europe/Berlin", defaultsAfterBerlin},
        {"asia/tokyo", "Europe/Berlin", defaultsAfterBerlin},
        {"Asia/Tokyo,UTC,Asia/Tokyo", "Europe/Berlin", {"Asia/Tokyo", "UTC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.current);
        EXPECT_EQ(MiscTimeZoneZones::read(QString::fromUtf8(c.stored), zone(c.current)), c.expected);
    }
}

TEST(MiscTimeZoneZones, WriteJoinsWithCommasAndDropsLaterRepeats) {
    // QString() equals any empty string, so this holds for a null and for an empty result alike.
    EXPECT_EQ(MiscTimeZoneZones::write({}), QString());
    EXPECT_EQ(MiscTimeZoneZones::write({"Asia/Tokyo"}), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(MiscTimeZoneZones::write({"Asia/Tokyo", "UTC", "Asia/Tokyo", "Europe/Paris", "UTC"}),
              QStringLiteral("Asia/Tokyo,UTC,Europe/Paris"));
    // A foreign stored list heals on the first write: the read list is what
    // is written, without the empty piece or the unknown zone.
    const MiscZoneList healed = MiscTimeZoneZones::added(
        MiscTimeZoneZones::read(QStringLiteral("Europe/Paris,,Nowhere/City"), zone("Europe/Berlin")), "Asia/Tokyo");
    // The added zone goes to the end, after the one zone that survived the read.
    EXPECT_EQ(MiscTimeZoneZones::write(healed), QStringLiteral("Europe/Paris,Asia/Tokyo"));
}

TEST(MiscTimeZoneZones, TheFourEdits) {
    // The letters are not real zones: the edits compare plain strings and look nothing up, so
    // unknown ids pass through them unchanged.
    const MiscZoneList four{"A", "B", "C", "D"};
    EXPECT_EQ(MiscTimeZoneZones::added(four, "E"), (MiscZoneList{"A", "B", "C", "D", "E"}));
    // Adding a listed zone keeps its old place; it does not move to the end.
    EXPECT_EQ(MiscTimeZoneZones::added(four, "B"), four);
    EXPECT_EQ(MiscTimeZoneZones::removed(four, "B"), (MiscZoneList{"A", "C", "D"}));
    EXPECT_EQ(MiscTimeZoneZones::removed(four, "X"), four);
    // Removal takes out each occurrence, not just the first, so a list with repeats ends up
    // without the id.
    EXPECT_EQ(MiscTimeZoneZones::removed({"A", "B", "A"}, "A"), (MiscZoneList{"B"}));
    // The chosen zone moves to the front and the others keep their relative order.
    EXPECT_EQ(MiscTimeZoneZones::madeReference(four, "C"), (MiscZoneList{"C", "A", "B", "D"}));
    EXPECT_EQ(MiscTimeZoneZones::madeReference(four, "A"), four);
    // An unlisted id is not refused here: it is inserted at the front, so the list grows by one.
    EXPECT_EQ(MiscTimeZoneZones::madeReference(four, "X"), (MiscZoneList{"X", "A", "B", "C", "D"}));

    struct Move {
        const char* id;
        int delta;
        // Empty means the id is not in the list. A move that the ends block is different: it
        // returns the list unchanged.
        std::optional<MiscZoneList> expected;
    };
    // The target index is clamped, then the two entries trade places. For A by 10, index 0 + 10
    // becomes 3, so A and D swap to give D, B, C, A; a rotation would have given B, C, D, A. D by
    // -10 goes from 3 to 0 and ends in the same list.
    const std::vector<Move> moves{
        {"A", -1, four},
        {"D", 1, four},
        {"A", 1, MiscZoneList{"B", "A", "C", "D"}},
        {"C", -1, MiscZoneList{"A", "C", "B", "D"}},
        // Clamped to the ends: a swap with the last, not a rotation.
        {"A", 10, MiscZoneList{"D", "B", "C", "A"}},
        {"D", -10, MiscZoneList{"D", "B", "C", "A"}},
        {"X", 1, std::nullopt},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.id) + " " + std::to_string(m.delta));
        EXPECT_EQ(MiscTimeZoneZones::moved(four, m.id, m.delta), m.expected);
    }
}

TEST(MiscTimeZoneZones, ReferenceIsTheFirstZoneElseTheCurrentOne) {
    EXPECT_EQ(MiscTimeZoneZones::referenceZone({"Asia/Tokyo", "UTC"}, zone("Europe/Berlin")).identifier(), "Asia/Tokyo");
    // A name that cannot be resolved leads to the current zone, just as an empty list does.
    EXPECT_EQ(MiscTimeZoneZones::referenceZone({"Nowhere/City"}, zone("Europe/Berlin")).identifier(), "Europe/Berlin");
    EXPECT_EQ(MiscTimeZoneZones::referenceZone({}, zone("Europe/Berlin")).identifier(), "Europe/Berlin");
}

// White space is trimmed at the ends only and case is ignored, so "  NOW \n" is live while "no w",
// with its inner space, is not.
TEST(MiscTimeZoneText, LiveMomentIsEmptyOrNowTrimmed) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"", true}, {"   ", true}, {"now", true}, {"  NOW \n", true}, {"Now", true},
        {"now!", false}, {"15:00", false}, {"no w", false},
    };
    for (const auto& [input, live] : cases) EXPECT_EQ(MiscPackText::isLiveMoment(QString::fromUtf8(input)), live) << input;
}

TEST(MiscTimeZoneText, MomentAndStatusLine) {
    const TimeZone berlin = zone("Europe/Berlin");
    struct Case {
        QString input;
        bool use24h;
        std::optional<QString> status;
    };
    // Empty input and a typed "now" give the same instant but different words: only empty input
    // gets the "Now ·" prefix, while typed text is echoed as "Read as". The last case carries no
    // zone, so 09:30 is taken as Berlin time.
    const std::vector<Case> cases{
        {QString(), true, QStringLiteral("Now · Fri 14 Mar 2025 15:00 in Berlin")},
        {QStringLiteral("  NOW "), true, QStringLiteral("Read as Fri 14 Mar 2025 15:00 in Berlin")},
        {QString(), false, QStringLiteral("Now · Fri 14 Mar 2025 3:00 PM in Berlin")},
        {QStringLiteral("2025-03-14 09:30"), true, QStringLiteral("Read as Fri 14 Mar 2025 09:30 in Berlin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // The second argument is a warning about the input; nullopt means there is none and the
        // text gets parsed.
        const MiscPackText::TimeZoneMoment moment = MiscPackText::readMoment(c.input, std::nullopt, pinnedNow, berlin);
        EXPECT_FALSE(moment.error);
        EXPECT_EQ(MiscPackText::timeZoneStatusText(moment, c.input, berlin, c.use24h), c.status);
    }
    // A time that names its zone is shown in that zone.
    const QString tokyo = QStringLiteral("2025-03-14 09:00 Asia/Tokyo");
    const MiscPackText::TimeZoneMoment inTokyo = MiscPackText::readMoment(tokyo, std::nullopt, pinnedNow, berlin);
    ASSERT_TRUE(inTokyo.result);
    // 09:00 in Tokyo is 00:00 UTC, since Tokyo is nine hours ahead: 14 hours, or 50400 seconds,
    // before pinnedNow. Reading the text as Berlin time would give 08:00 UTC instead.
    EXPECT_EQ(secondsSince1970(inTokyo.at), 1741910400);
    const std::optional<QString> tokyoStatus = MiscPackText::timeZoneStatusText(inTokyo, tokyo, berlin, true);
    ASSERT_TRUE(tokyoStatus);
    // Only the start is compared, so the wording of the place after "in" stays open.
    EXPECT_TRUE(tokyoStatus->startsWith(QStringLiteral("Read as Fri 14 Mar 2025 09:00 in "))) << tokyoStatus->toStdString();
}

TEST(MiscTimeZoneText, FailuresFallBackToNowWithoutAStatus) {
    const TimeZone berlin = zone("Europe/Berlin");
    const QString warning = QStringLiteral("That’s 4 KB — this tool reads a single value. Paste one value instead.");
    const MiscPackText::TimeZoneMoment warned =
        MiscPackText::readMoment(QString(4001, QLatin1Char('1')), warning, pinnedNow, berlin);
    // A warning handed in comes back as the error word for word, and no result is set even though
    // the input is all digits. The moment still holds a usable instant, so the zone rows can go on
    // showing now.
    EXPECT_EQ(warned.error, warning);
    EXPECT_FALSE(warned.result);
    EXPECT_EQ(warned.at, pinnedNow);
    // The missing status follows from the failed moment, not from the text passed beside it, which
    // here is a different, shorter one.
    EXPECT_FALSE(MiscPackText::timeZoneStatusText(warned, QStringLiteral("1"), berlin, true));

    const MiscPackText::TimeZoneMoment unreadable =
        MiscPackText::readMoment(QStringLiteral("banana o'clock"), std::nullopt, pinnedNow, berlin);
    ASSERT_TRUE(unreadable.error);
    // The parser chooses the wording, so the test asks only that there is some message to show.
    EXPECT_FALSE(unreadable.error->isEmpty());
    EXPECT_EQ(unreadable.at, pinnedNow);
    EXPECT_FALSE(MiscPackText::timeZoneStatusText(unreadable, QStringLiteral("banana o'clock"), berlin, true));
}

TEST(MiscTimeZoneText, PlannerSlotBecomesInputInTheReferenceZone) {
    // The slot is written as wall-clock time plus the zone identifier. 14:00 UTC is 15:00 in
    // Berlin, still on winter time in mid-March, and 19:30 in Kolkata, whose offset is +5:30.
    EXPECT_EQ(MiscPackText::plannerSlotInput(pinnedNow, zone("Europe/Berlin")),
              QStringLiteral("2025-03-14 15:00 Europe/Berlin"));
    EXPECT_EQ(MiscPackText::plannerSlotInput(pinnedNow, zone("Asia/Kolkata")),
              QStringLiteral("2025-03-14 19:30 Asia/Kolkata"));
    // Written back, the text reads as that very instant.
    const TimeZone berlin = zone("Europe/Berlin");
    const QString input = MiscPackText::plannerSlotInput(pinnedNow, berlin);
    const MiscPackText::TimeZoneMoment moment = MiscPackText::readMoment(input, std::nullopt, pinnedNow, berlin);
    ASSERT_TRUE(moment.result);
    // The round trip is exact because pinnedNow falls on a whole minute; the text carries no
    // seconds.
    EXPECT_EQ(moment.at, pinnedNow);
}

// The values agree with pinnedNow: 14:00 UTC is 18:00 at +04:00, three hours ahead of Berlin's
// 15:00. The abbreviation is left empty on purpose for the checks below, which set it later to see
// both forms.
TimeZoneRow sampleRow() {
    TimeZoneRow row;
    row.identifier = "Asia/Dubai";
    row.city = "Dubai";
    row.time = "18:00";
    row.time12 = "6:00 PM";
    row.date = "Fri 14 Mar";
    row.offset = "+04:00";
    row.phase = TimeZoneDayPhase::evening;
    row.difference = "+3h";
    return row;
}

TEST(MiscTimeZoneText, ZoneRowTexts) {
    // The badge shows the signed day count, but the help only tells the direction, so +2d still
    // reads "Next day".
    const std::vector<std::tuple<int, std::optional<QString>, QString>> badges{
        {0, std::nullopt, QStringLiteral("Previous day")},
        {1, QStringLiteral("+1d"), QStringLiteral("Next day")},
        {2, QStringLiteral("+2d"), QStringLiteral("Next day")},
        {-1, QStringLiteral("-1d"), QStringLiteral("Previous day")},
    };
    for (const auto& [delta, badge, help] : badges) {
        EXPECT_EQ(MiscPackText::zoneDayBadge(delta), badge) << delta;
        // Help is compared only where a badge exists, so the help text in the zero entry is not
        // looked at.
        if (badge) {
            EXPECT_EQ(MiscPackText::zoneDayBadgeHelp(delta), help) << delta;
        }
    }

    TimeZoneRow row = sampleRow();
    // An empty abbreviation is handled in two ways: the offset text puts "UTC" in its place, while
    // the copy text keeps the empty parentheses.
    EXPECT_EQ(MiscPackText::zoneOffsetText(row), QStringLiteral("UTC +04:00"));
    EXPECT_EQ(MiscPackText::zoneCopyText(row, true), QStringLiteral("Dubai: Fri 14 Mar 18:00 ()"));
    EXPECT_EQ(MiscPackText::zoneCopyText(row, false), QStringLiteral("Dubai: Fri 14 Mar 6:00 PM ()"));
    EXPECT_EQ(MiscPackText::zoneRowAccessibleLabel(row, false),
              QStringLiteral("Dubai, 6:00 PM, Fri 14 Mar, Evening, UTC +04:00"));
    EXPECT_EQ(MiscPackText::zoneDifferenceText(row, false), QStringLiteral("+3h"));
    // With the flag set, the text is blank even though the row still holds "+3h".
    EXPECT_EQ(MiscPackText::zoneDifferenceText(row, true), QString());
    EXPECT_EQ(MiscPackText::zoneCopyName(row), QStringLiteral("time in Dubai"));
    EXPECT_EQ(MiscPackText::zoneRemoveLabel(row), QStringLiteral("Remove Dubai"));
    // From here the abbreviation replaces "UTC" in the offset text and fills the parentheses in
    // the copy text.
    row.abbreviation = "GST";
    EXPECT_EQ(MiscPackText::zoneOffsetText(row), QStringLiteral("GST +04:00"));
    EXPECT_EQ(MiscPackText::zoneCopyText(row, true), QStringLiteral("Dubai: Fri 14 Mar 18:00 (GST)"));
}

TEST(MiscTimeZoneText, PlannerHourLabels) {
    struct Case {
        int hour;
        int minute;
        bool use24h;
        const char* label;
    };
    // The 24-hour form adds minutes when they are not zero, which matters for zones with half-hour
    // or 45-minute offsets. The 12-hour form drops them, so 9:30 gives "9:30" in one and "9a" in
    // the other. Hour 0 is "12a" and hour 12 is "12p".
    const std::vector<Case> cases{
        {0, 0, true, "0"},    {9, 0, true, "9"},     {17, 0, true, "17"},   {9, 30, true, "9:30"},
        {5, 45, true, "5:45"}, {0, 0, false, "12a"}, {1, 0, false, "1a"},   {11, 0, false, "11a"},
        {12, 0, false, "12p"}, {13, 0, false, "1p"}, {23, 0, false, "11p"}, {9, 30, false, "9a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscPackText::plannerHourLabel(c.hour, c.minute, c.use24h), QString::fromUtf8(c.label))
            << c.hour << ":" << c.minute << " " << c.use24h;
}

// Slots are 3600 elapsed seconds apart, not wall-clock hours, so a daylight-saving change would
// not alter the spacing.
std::vector<TimestampInstant> hourlySlots(double start) {
    std::vector<TimestampInstant> out;
    for (int i = 0; i < 24; ++i) out.push_back(timestampInstant(start + i * 3600.0));
    return out;
}

TEST(MiscTimeZoneText, PlannerHighlightColumn) {
    const double start = 1741906800;  // 14 Mar 2025 00:00 in Berlin
    const std::vector<TimestampInstant> starts = hourlySlots(start);
    // The column is the last slot that starts at or before the instant. One second before the
    // first slot there is none; 3599 seconds in is still column 0; five and a half hours in is
    // column 5. The last slot has no upper end, so even 40 hours after the start stays in column
    // 23.
    const std::vector<std::pair<double, std::optional<int>>> cases{
        {start - 1, std::nullopt}, {start, 0},           {start + 3599, 0},  {start + 5 * 3600 + 1800, 5},
        {start + 23 * 3600, 23},   {start + 40 * 3600, 23},
    };
    for (const auto& [at, column] : cases)
        EXPECT_EQ(MiscPackText::plannerHighlightColumn(starts, timestampInstant(at)), column) << at - start;
    // Without slots there is nothing to highlight, and the empty list must not be indexed.
    EXPECT_EQ(MiscPackText::plannerHighlightColumn({}, timestampInstant(start)), std::nullopt);
}

TEST(MiscTimeZoneText, PlannerCaption) {
    const TimeZone berlin = zone("Europe/Berlin");
    // 9 and 17 are the working hours, applied to each zone in its own local time.
    const TimeZonePlanner one = TimeZoneTool::planner({"Europe/Berlin"}, pinnedNow, berlin, 9, 17);
    EXPECT_EQ(MiscPackText::plannerCaption(one, berlin, true), QStringLiteral("24 h from midnight in Berlin"));
    // One zone's own working hours are the overlap, outlined although the
    // caption does not sum them up.
    EXPECT_FALSE(one.overlap.empty());

    // Auckland is twelve hours ahead of Berlin on this date, so Berlin's 9 to 17 is 21 to 5 there
    // and the two working days never meet.
    const TimeZonePlanner apart = TimeZoneTool::planner({"Europe/Berlin", "Pacific/Auckland"}, pinnedNow, berlin, 9, 17);
    EXPECT_TRUE(apart.overlap.empty());
    EXPECT_EQ(MiscPackText::plannerCaption(apart, berlin, true), QStringLiteral("no shared working hours"));

    // London is an hour behind, so its 9:00 is 10:00 in Berlin, while Berlin stops first at 17:00.
    // The shared slots are columns 10 to 16, and the caption's end is the last one plus an hour.
    const TimeZonePlanner near = TimeZoneTool::planner({"Europe/Berlin", "Europe/London"}, pinnedNow, berlin, 9, 17);
    EXPECT_EQ(MiscPackText::plannerCaption(near, berlin, true), QStringLiteral("everyone works 10:00–17:00 Berlin"));
    EXPECT_EQ(MiscPackText::plannerCaption(near, berlin, false), QStringLiteral("everyone works 10 AM–5 PM Berlin"));

    // Not contiguous: from the first overlap slot to an hour after the last.
    TimeZonePlanner gaps = near;
    // Columns count hours from midnight in Berlin, so 2 gives 02:00 and 20 + 1 gives 21:00. The
    // hours between 3 and 20 that nobody shares are passed over in the text.
    gaps.overlap = {2, 3, 20};
    EXPECT_EQ(MiscPackText::plannerCaption(gaps, berlin, true), QStringLiteral("everyone works 02:00–21:00 Berlin"));
}

TEST(MiscTimeZoneText, PlannerCellTooltipsAndAccessibleLabels) {
    struct Case {
        const char* id;
        int hour;
        int minute;
        bool flag;
        const char* tooltip;
        const char* accessible;
    };
    // The city is the last part of the identifier, with underscores turned into spaces. The
    // tooltip pads minutes to two digits but not the hour, as in 9:05, whereas the spoken label
    // pads neither and says "9 5". A full hour is read as "o’clock".
    const std::vector<Case> cases{
        {"Asia/Tokyo", 0, 0, true, "Tokyo 0:00 (next day)", "Tokyo 0 o’clock, everyone working"},
        {"Asia/Kolkata", 13, 30, false, "Kolkata 13:30", "Kolkata 13 30"},
        {"Asia/Kathmandu", 9, 45, false, "Kathmandu 9:45", "Kathmandu 9 45"},
        {"America/St_Johns", 9, 5, true, "St Johns 9:05 (next day)", "St Johns 9 5, everyone working"},
        {"Asia/Tokyo", 9, 0, false, "Tokyo 9:00", "Tokyo 9 o’clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip);
        // The tooltip's flag marks a day start, the label's the overlap.
        EXPECT_EQ(MiscPackText::plannerCellToolTip(c.id, c.hour, c.minute, c.flag), QString::fromUtf8(c.tooltip));
        EXPECT_EQ(MiscPackText::plannerCellAccessibleLabel(c.id, c.hour, c.minute, c.flag),
                  QString::fromUtf8(c.accessible));
    }
}

TEST(MiscTimeZoneText, PickerMatchesLeaveOutListedZonesAndStopAt200) {
    const std::vector<std::string> everything = MiscPackText::zonePickerMatches(QString(), {});
    // The count equals the cap, which needs a time-zone database with at least 200 names.
    ASSERT_EQ(everything.size(), 200u);
    EXPECT_TRUE(std::is_sorted(everything.begin(), everything.end()));
    const std::vector<std::string> without = MiscPackText::zonePickerMatches(QString(), {everything[0], everything[5]});
    // Still a full 200: listed zones are left out before the cap is applied, so later names move
    // up to fill the gaps.
    ASSERT_EQ(without.size(), 200u);
    EXPECT_EQ(std::count(without.begin(), without.end(), everything[0]), 0);
    // With the first name left out, the second one leads, which shows that the order is kept.
    EXPECT_EQ(without.front(), everything[1]);

    const std::vector<std::string> newYork = MiscPackText::zonePickerMatches(QStringLiteral("new york"), {});
    ASSERT_FALSE(newYork.empty());
    // The query matches in lower case and with a space where the identifier has an underscore.
    // Only the first match is pinned, since others may follow it.
    EXPECT_EQ(newYork.front(), "America/New_York");
    // A query whose only match is listed offers nothing, like no match.
    EXPECT_TRUE(MiscPackText::zonePickerMatches(QStringLiteral("America/New_York"), {"America/New_York"}).empty());
    EXPECT_TRUE(MiscPackText::zonePickerMatches(QStringLiteral("zzzzqqq"), {}).empty());
    // The query is quoted exactly as typed, with its outer spaces, not trimmed.
    EXPECT_EQ(MiscPackText::zonePickerEmptyText(QStringLiteral(" zz ")), QStringLiteral("No zone matches “ zz ”"));
}

}  // namespace
}  // namespace tinkerdesk
