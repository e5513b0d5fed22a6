/*
 * Turns the stored zone list and the typed moment into what the converter shows.
 * timeZoneScreenContent() is the main path: stored text becomes the zone list, its first zone the
 * reference, the input a moment read against that reference, and from these come the rows,
 * summary, status and planner. The list edits take a list and return a new one for write() to
 * join, and the remaining functions word single rows, planner cells and picker results.
 */
#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneEngine.h"

namespace tinkerdesk {

namespace {

// The length is passed along, so the view needs no terminating zero.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString city(const std::string& identifier) { return qt(TimestampTool::cityName(identifier)); }

QString formatted(const QString& pattern, const TimeZone& zone, TimestampInstant at) {
    return qt(miscDateFormatter(pattern, zone)->format(secondsSince1970(at)));
}

MiscZoneList withoutRepeats(const MiscZoneList& zones) {
    MiscZoneList out;
    out.reserve(zones.size());
    std::unordered_set<std::string> seen;
    for (const std::string& identifier : zones)
        if (seen.insert(identifier).second) out.push_back(identifier);
    return out;
}

}  // namespace

namespace MiscTimeZoneZones {

MiscZoneList read(const QString& stored, const TimeZone& current) {
    MiscZoneList zones;
    // Repeats a hand-edited setting may hold are dropped here too: rows are
    // keyed by identifier, so a zone can show only once.
    for (const QString& piece : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::string identifier = piece.toStdString();
        // The lookup only tests the name; the list keeps the identifier exactly as it was stored.
        if (TimeZone::named(identifier)) zones.push_back(identifier);
    }
    zones = withoutRepeats(zones);
    // Also reached when every stored name is unknown or the stored text is empty. write() gives
    // empty text for an empty list, so removing the last zone brings the defaults back at the next
    // read.
    if (zones.empty()) return TimeZoneTool::defaultZones(current);
    return zones;
}

QString write(const MiscZoneList& zones) {
    QStringList pieces;
    for (const std::string& identifier : withoutRepeats(zones)) pieces.append(qt(identifier));
    return pieces.join(QLatin1Char(','));
}

MiscZoneList added(const MiscZoneList& zones, const std::string& identifier) {
    MiscZoneList out = zones;
    out.push_back(identifier);
    // An identifier already on the list keeps its place, because the appended copy is the one
    // dropped.
    return withoutRepeats(out);
}

MiscZoneList removed(const MiscZoneList& zones, const std::string& identifier) {
    MiscZoneList out;
    for (const std::string& zone : zones)
        if (zone != identifier) out.push_back(zone);
    return out;
}

// Puts the identifier first and keeps the others in order. One that was not on the list is added
// by this.
MiscZoneList madeReference(const MiscZoneList& zones, const std::string& identifier) {
    MiscZoneList out{identifier};
    for (const std::string& zone : zones)
        if (zone != identifier) out.push_back(zone);
    return out;
}

// Swaps the zone with the one at the target position rather than shifting those between: in A, B,
// C, moving A by 2 gives C, B, A. A target past either end is clamped, so moving the first zone up
// returns an equal list, not nullopt.
std::optional<MiscZoneList> moved(const MiscZoneList& zones, const std::string& identifier, int delta) {
    const auto found = std::find(zones.begin(), zones.end(), identifier);
    if (found == zones.end()) return std::nullopt;
    const auto i = static_cast<long long>(found - zones.begin());
    const long long last = static_cast<long long>(zones.size()) - 1;
    // The sum is made in long long so that an extreme delta cannot overflow int. The zone was
    // found, so the list is not empty and last is at least 0, as clamp needs.
    const long long t = std::clamp(i + static_cast<long long>(delta), 0LL, last);
    MiscZoneList out = zones;
    std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(t)]);
    return out;
}

// An empty list and a first name the database does not know both lead to the current zone.
TimeZone referenceZone(const MiscZoneList& zones, const TimeZone& current) {
    if (!zones.empty())
        if (std::optional<TimeZone> zone = TimeZone::named(zones.front())) return *zone;
    return current;
}

}  // namespace MiscTimeZoneZones

namespace MiscPackText {

bool isLiveMoment(const QString& input) {
    const QStringView trimmed = QStringView(input).trimmed();
    return trimmed.isEmpty() || trimmed.compare(u"now", Qt::CaseInsensitive) == 0;
}

TimeZoneMoment readMoment(const QString& input, const std::optional<QString>& warning, TimestampInstant now,
                          const TimeZone& reference) {
    TimeZoneMoment moment;
    // Set before anything can fail, so the failure paths still leave a usable instant and the rows
    // go on showing the current time.
    moment.at = now;
    if (warning) {
        moment.error = *warning;
        return moment;
    }
    try {
        auto parsed = TimeZoneTool::parseMoment(input.toStdString(), now, reference);
        if (parsed) {
            // The date is taken before the next line moves the whole result away.
            moment.at = parsed->date;
            moment.result = std::move(*parsed);
        } else {
            moment.error = qt(parsed.error().message);
        }
    } catch (const std::exception& error) {
        // A thrown exception ends up in the same error field as a failure the reader returns, so
        // callers have one place to look.
        moment.error = QString::fromUtf8(error.what());
    }
    return moment;
}

std::optional<QString> timeZoneStatusText(const TimeZoneMoment& moment, const QString& input,
                                          const TimeZone& reference, bool use24h) {
    if (!moment.result) return std::nullopt;
    // A zone found in the input wins over the reference, so the date is written in the zone the
    // user named.
    const TimeZone& zone = moment.result->zone ? *moment.result->zone : reference;
    const QString date = formatted(use24h ? QStringLiteral("EEE d MMM yyyy HH:mm") : QStringLiteral("EEE d MMM yyyy h:mm a"),
                                   zone, moment.at);
    const QString label = moment.result->zoneLabel ? qt(*moment.result->zoneLabel) : city(zone.identifier());
    // Only blank input gets "Now · "; a typed "now" is live too, but is worded "Read as ".
    const QString prefix = QStringView(input).trimmed().isEmpty() ? QStringLiteral("Now · ") : QStringLiteral("Read as ");
    return prefix + date + QStringLiteral(" in ") + label;
}

// The order matters: the reference needs the zones, the moment needs the reference, and the rows
// and planner need all three.
TimeZoneScreenContent timeZoneScreenContent(TimeZoneScreenInputs inputs) {
    TimeZoneScreenContent content;
    const TimeZone current = TimeZone::current();
    content.zones = MiscTimeZoneZones::read(inputs.storedZones, current);
    content.reference = MiscTimeZoneZones::referenceZone(content.zones, current);
    content.moment = readMoment(inputs.input, miscSingleValueWarning(inputs.input), inputs.now, content.reference);
    content.rows = TimeZoneTool::rows(content.zones, content.moment.at, content.reference);
    content.summary = qt(TimeZoneTool::summary(content.rows));
    content.status = timeZoneStatusText(content.moment, inputs.input, content.reference, inputs.use24h);
    if (inputs.showPlanner)
        content.planner = TimeZoneTool::planner(content.zones, content.moment.at, content.reference, 9, 17);
    // Moved last, because the steps above still read the inputs.
    content.inputs = std::move(inputs);
    return content;
}

QString plannerSlotInput(TimestampInstant slot, const TimeZone& reference) {
    // The zone's identifier is part of the text, so it keeps its meaning when another zone becomes
    // the reference.
    return formatted(QStringLiteral("yyyy-MM-dd HH:mm"), reference, slot) + QLatin1Char(' ') + qt(reference.identifier());
}

// --- The zone row

QString zoneShownTime(const TimeZoneRow& row, bool use24h) { return qt(use24h ? row.time : row.time12); }

std::optional<QString> zoneDayBadge(int dayDelta) {
    if (dayDelta == 0) return std::nullopt;
    if (dayDelta > 0) return QStringLiteral("+%1d").arg(dayDelta);
    // A negative number brings its own minus sign; only the plus above has to be written out.
    return QStringLiteral("%1d").arg(dayDelta);
}

QString zoneDayBadgeHelp(int dayDelta) {
    return dayDelta >= 1 ? QStringLiteral("Next day") : QStringLiteral("Previous day");
}

QString zoneOffsetText(const TimeZoneRow& row) {
    return (row.abbreviation.empty() ? QStringLiteral("UTC") : qt(row.abbreviation)) + QLatin1Char(' ') + qt(row.offset);
}

QString zoneDifferenceText(const TimeZoneRow& row, bool isReference) {
    return isReference ? QString() : qt(row.difference);
}

QString zoneCopyText(const TimeZoneRow& row, bool use24h) {
    return qt(row.city) + QStringLiteral(": ") + qt(row.date) + QLatin1Char(' ') + zoneShownTime(row, use24h) +
           QStringLiteral(" (") + qt(row.abbreviation) + QLatin1Char(')');
}

QString zoneCopyName(const TimeZoneRow& row) { return QStringLiteral("time in ") + qt(row.city); }

QString zoneRemoveLabel(const TimeZoneRow& row) { return QStringLiteral("Remove ") + qt(row.city); }

QString zoneRowAccessibleLabel(const TimeZoneRow& row, bool use24h) {
    return qt(row.city) + QStringLiteral(", ") + zoneShownTime(row, use24h) + QStringLiteral(", ") + qt(row.date) +
           QStringLiteral(", ") + qt(label(row.phase)) + QStringLiteral(", UTC ") + qt(row.offset);
}

// --- The planner

QString plannerHourLabel(int hour, int minute, bool use24h) {
    if (use24h) {
        if (minute == 0) return QString::number(hour);
        return QString::number(hour) + QLatin1Char(':') + QString::number(minute);
    }
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0 gives "12a", 12 gives "12p" and
    // 15 gives "3p".
    const int h = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(h) + (hour < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

std::optional<int> plannerHighlightColumn(const std::vector<TimestampInstant>& starts, TimestampInstant highlight) {
    // Scans from the end, so the first hit is the latest start; starts must be ascending. With
    // starts at 0:00, 1:00 and 2:00, a highlight of 1:30 gives column 1, and one after the last
    // start gives the last column. Counting i down to 1 and reading i - 1 keeps the unsigned index
    // from wrapping, also for an empty list.
    for (std::size_t i = starts.size(); i > 0; --i)
        if (starts[i - 1] <= highlight) return static_cast<int>(i - 1);
    return std::nullopt;
}

QString plannerCaption(const TimeZonePlanner& planner, const TimeZone& reference, bool use24h) {
    const QString referenceCity = city(reference.identifier());
    // With fewer than two zones there is nothing to share, so the caption explains the grid
    // instead.
    if (planner.rows.size() < 2) return QStringLiteral("24 h from midnight in ") + referenceCity;
    if (planner.overlap.empty()) return QStringLiteral("no shared working hours");
    const QString pattern = use24h ? QStringLiteral("HH:mm") : QStringLiteral("h a");
    // The overlap holds slot indexes, and front() and back() are valid only because the empty case
    // has returned above.
    const TimestampInstant start = plannerSlots(planner)[static_cast<std::size_t>(planner.overlap.front())];
    const TimestampInstant end =
        plannerSlots(planner)[static_cast<std::size_t>(planner.overlap.back())] + std::chrono::duration<double>(3600);
    return QStringLiteral("everyone works ") + formatted(pattern, reference, start) + QStringLiteral("–") +
           formatted(pattern, reference, end) + QLatin1Char(' ') + referenceCity;
}

QString plannerCellToolTip(const std::string& identifier, int hour, int minute, bool dayStart) {
    QString text = city(identifier) + QLatin1Char(' ') + QString::number(hour) + QLatin1Char(':');
    // Only the minutes are padded: 9 and 5 give "9:05".
    if (minute < 10) text += QLatin1Char('0');
    text += QString::number(minute);
    if (dayStart) text += QStringLiteral(" (next day)");
    return text;
}

QString plannerCellAccessibleLabel(const std::string& identifier, int hour, int minute, bool overlap) {
    QString text = city(identifier) + QLatin1Char(' ') + QString::number(hour) + QLatin1Char(' ');
    text += minute == 0 ? QStringLiteral("o’clock") : QString::number(minute);
    if (overlap) text += QStringLiteral(", everyone working");
    return text;
}

// --- The zone picker

std::vector<std::string> zonePickerMatches(const QString& query, const MiscZoneList& existing) {
    const std::unordered_set<std::string> listed(existing.begin(), existing.end());
    std::vector<std::string> out;
    for (std::string& identifier : TimeZoneTool::search(query.toStdString())) {
        // Listed zones are skipped before the count is checked, so they use up none of the 200
        // places.
        if (listed.contains(identifier)) continue;
        out.push_back(std::move(identifier));
        if (out.size() == zonePickerMaximumMatches) break;
    }
    return out;
}

QString zonePickerEmptyText(const QString& query) {
    return QStringLiteral("No zone matches “") + query + QStringLiteral("”");
}

}  // namespace MiscPackText

}  // namespace tinkerdesk
