#pragma once
// The time-zone converter's words and its zone list's rules, pure functions
// of their arguments so that they are tested in tables without widgets: the
// stored list's reading and writing, the four list edits, the status line,
// the zone row's texts, the planner's hour labels, caption, tooltips and
// accessible labels, the column of the converted moment, and the zone
// picker's offer.

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneEngine.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

// The user's zones in display order; the first is the reference zone.
using MiscZoneList = std::vector<std::string>;

namespace MiscTimeZoneZones {

// The stored pieces between commas, empty ones dropped and nothing
// trimmed, that name a zone of the database, each once, in order; the
// default list for the current zone when none is left.
MiscZoneList read(const QString& stored, const TimeZone& current);
// Joined by "," with every later repeat dropped.
QString write(const MiscZoneList& zones);

// The four edits. Each gives the new list to write; a move of an
// identifier that is not on the list gives nothing, so nothing is written.
MiscZoneList added(const MiscZoneList& zones, const std::string& identifier);
MiscZoneList removed(const MiscZoneList& zones, const std::string& identifier);
MiscZoneList madeReference(const MiscZoneList& zones, const std::string& identifier);
std::optional<MiscZoneList> moved(const MiscZoneList& zones, const std::string& identifier, int delta);

// The zone the first identifier names, else the current zone.
TimeZone referenceZone(const MiscZoneList& zones, const TimeZone& current);

}  // namespace MiscTimeZoneZones

namespace MiscPackText {

inline const QString timeZonePrompt = QStringLiteral("now, 15:00, 3pm tomorrow PST or 9am Tokyo");
inline const QString timeZoneInputLabel = QStringLiteral("Time");
inline const QString timeZoneInputHelp = QStringLiteral(
    "Type now, 15:00, 3pm tomorrow PST, 9am in Tokyo, next friday 10:00 Europe/Berlin, UTC+5:30, an ISO date or a "
    "Unix timestamp. Without a zone, the time is read in the first zone of the list.");
inline const QString timeZoneAddTitle = QStringLiteral("Add Zone");
inline const QString timeZoneAddHelp = QStringLiteral("Add a time zone or city");
inline const QString timeZone24Hour = QStringLiteral("24-Hour");
inline const QString timeZonePlannerToggle = QStringLiteral("Planner");
inline const QString timeZoneCopyAllName = QStringLiteral("all times");
inline const QString timeZoneTrailing = QStringLiteral("first zone = reference · right-click a zone for options");
inline const QString plannerTitle = QStringLiteral("Planner");

// The moment as the screen reads it: a failure's message, or the reader's
// result; `at` is the result's instant, else the evaluation's "now".
struct TimeZoneMoment {
    std::optional<MiscDateReaderResult> result;
    std::optional<QString> error;
    TimestampInstant at{};
};

// Empty or "now" (any case) once trimmed: the screen follows the clock.
bool isLiveMoment(const QString& input);
// The untrimmed input read against the reference zone; `warning` is the
// single-value warning for the input, when it has one (the engine is then
// not asked).
TimeZoneMoment readMoment(const QString& input, const std::optional<QString>& warning, TimestampInstant now,
                          const TimeZone& reference);

// "Now · Fri 14 Mar 2025 15:00 in Berlin" or "Read as …"; nothing on failure.
std::optional<QString> timeZoneStatusText(const TimeZoneMoment& moment, const QString& input,
                                          const TimeZone& reference, bool use24h);

// What one refresh of the screen reads: the stored zone list as it is
// stored, the input, the clock's time and the two toggles.
struct TimeZoneScreenInputs {
    QString storedZones;
    QString input;
    TimestampInstant now{};
    bool use24h = true;
    bool showPlanner = true;
};

// Everything a refresh shows, made from its inputs alone. Making it reads
// the zone database and formats through ICU, and it may be made on any
// thread: the screen's first one is made on the pool.
struct TimeZoneScreenContent {
    TimeZoneScreenInputs inputs;
    MiscZoneList zones;
    TimeZone reference = TimeZone::utc();
    TimeZoneMoment moment;
    std::vector<TimeZoneRow> rows;
    QString summary;
    std::optional<QString> status;
    std::optional<TimeZonePlanner> planner;  // when the planner is shown
};
TimeZoneScreenContent timeZoneScreenContent(TimeZoneScreenInputs inputs);

// "2025-03-14 15:00 Europe/Berlin": a planner hour written back as input.
QString plannerSlotInput(TimestampInstant slot, const TimeZone& reference);

// --- The zone row

QString zoneShownTime(const TimeZoneRow& row, bool use24h);
// "+1d", "-2d"; nothing on the same day.
std::optional<QString> zoneDayBadge(int dayDelta);
QString zoneDayBadgeHelp(int dayDelta);
// "CET +01:00", "UTC +04:00" when the zone has no abbreviation.
QString zoneOffsetText(const TimeZoneRow& row);
// Empty on the reference row.
QString zoneDifferenceText(const TimeZoneRow& row, bool isReference);
// "Berlin: Fri 14 Mar 15:00 (CET)", with "()" when there is no abbreviation.
QString zoneCopyText(const TimeZoneRow& row, bool use24h);
QString zoneCopyName(const TimeZoneRow& row);
QString zoneRemoveLabel(const TimeZoneRow& row);
// "Berlin, 15:00, Fri 14 Mar, Working hours, UTC +01:00"
QString zoneRowAccessibleLabel(const TimeZoneRow& row, bool use24h);
inline const QString zoneReferenceBadge = QStringLiteral("Reference");
inline const QString zoneDaylightHelp = QStringLiteral("Daylight saving time is in effect");
inline const QString zoneDaylightLabel = QStringLiteral("Daylight saving time");
inline const QString zoneMakeReference = QStringLiteral("Make Reference Zone");
inline const QString zoneMoveUp = QStringLiteral("Move Up");
inline const QString zoneMoveDown = QStringLiteral("Move Down");
inline const QString zoneCopyTime = QStringLiteral("Copy Time");
inline const QString zoneCopyIdentifier = QStringLiteral("Copy Identifier");
inline const QString zoneRemove = QStringLiteral("Remove");

// --- The planner

// "9", "9:30" in 24-hour mode; "12a", "9a", "5p" otherwise.
QString plannerHourLabel(int hour, int minute, bool use24h);
// The last slot not later than the highlight; nothing before the first.
std::optional<int> plannerHighlightColumn(const std::vector<TimestampInstant>& starts, TimestampInstant highlight);
QString plannerCaption(const TimeZonePlanner& planner, const TimeZone& reference, bool use24h);
// "Tokyo 0:00 (next day)", always 24-hour.
QString plannerCellToolTip(const std::string& identifier, int hour, int minute, bool dayStart);
// "Tokyo 9 o’clock, everyone working", "Kolkata 13 30".
QString plannerCellAccessibleLabel(const std::string& identifier, int hour, int minute, bool overlap);
inline const QString plannerLegendWork = QStringLiteral("Working hours");
inline const QString plannerLegendMorning = QStringLiteral("Morning / evening");
inline const QString plannerLegendNight = QStringLiteral("Night");
inline const QString plannerLegendOverlap = QStringLiteral("Everyone working");
inline const QString plannerLegendHint = QStringLiteral("Click an hour to use it");

// --- The zone picker

inline constexpr std::size_t zonePickerMaximumMatches = 200;
inline const QString zonePickerPlaceholder = QStringLiteral("City, country, zone or abbreviation");
inline const QString zonePickerAccessibleLabel = QStringLiteral("Search time zones");
inline const QString zonePickerHint = QStringLiteral("Return adds the first match");
// The engine's matches for the query without those on the screen, at most 200.
std::vector<std::string> zonePickerMatches(const QString& query, const MiscZoneList& existing);
// "No zone matches “query”", the query as typed.
QString zonePickerEmptyText(const QString& query);

}  // namespace MiscPackText

}  // namespace tinkerdesk
