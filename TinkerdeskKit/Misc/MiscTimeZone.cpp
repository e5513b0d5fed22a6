// Zone resolution, search, rows, the planner and the per-thread formatter cache.

#include "TinkerdeskKit/Misc/MiscTimeZone.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Calendar.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

// Limits how far ahead rows() looks for a clock change. A zone whose next transition is 366 days
// away or more gets no note.
constexpr std::int64_t kDstNoteReach = 31'622'400;  // 366 days
// Entries one thread may hold before cachedDateFormatter() empties its whole cache; nothing is
// evicted singly.
constexpr std::size_t kFormatterCacheLimit = 256;

// Binary search by exact key. The table has to be in ascending byte order of its keys, as
// sortedTable() leaves it, or existing entries are missed. The pointer returned points into the
// table, so it lives only as long as that vector; the tables searched here are function statics.
template <class Value>
const Value* lookup(const std::vector<std::pair<std::string, Value>>& sorted, std::string_view key) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    // lower_bound stops at the first key not less than the wanted one, which may be a longer or
    // unrelated key, so equality still has to be checked.
    if (it == sorted.end() || it->first != key) return nullptr;
    return &it->second;
}

// The last non-empty "/" component with "_" as spaces; the identifier itself when it has none.
std::string lastComponent(std::string_view identifier) {
    std::string_view last;
    std::size_t start = 0;
    // Using <= lets a final pass run when the text ends in "/", where it finds an empty component
    // and keeps the previous one. start then becomes size + 1 and the loop ends.
    // "America/Argentina/Buenos_Aires" leaves "Buenos_Aires" in last.
    while (start <= identifier.size()) {
        std::size_t slash = identifier.find('/', start);
        if (slash == std::string_view::npos) slash = identifier.size();
        if (slash > start) last = identifier.substr(start, slash - start);
        start = slash + 1;
    }
    std::string out(last.empty() ? identifier : last);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// Rounds down, not toward zero, so that moments before 1970 land in the second that contains them:
// -0.5 becomes -1, where the cast alone would give 0. The argument must be finite and fit in 64
// bits, since the cast is undefined otherwise.
std::chrono::sys_seconds wholeSecond(double seconds) {
    return std::chrono::sys_seconds{std::chrono::seconds{static_cast<std::int64_t>(std::floor(seconds))}};
}

// Pairs a resolved zone with the label to show for it. An identifier that does not resolve gives
// nothing, which lets zone() go on to its next step.
std::optional<MiscZoneMatch> namedZone(std::string_view identifier, std::string label) {
    std::optional<TimeZone> z = TimeZone::named(identifier);
    if (!z) return std::nullopt;
    return MiscZoneMatch{std::move(*z), std::move(label)};
}

// Puts a table into the order lookup() needs. The sort is stable, so if a key occurs twice the
// entry listed first stays first and is the one lookup() returns.
template <class Value>
std::vector<std::pair<std::string, Value>> sortedTable(std::vector<std::pair<std::string, Value>> table) {
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
}

}  // namespace

// ---------------------------------------------------------------------------
// Day phases

std::string_view rawValue(TimeZoneDayPhase phase) noexcept {
    switch (phase) {
        case TimeZoneDayPhase::night: return "night";
        case TimeZoneDayPhase::morning: return "morning";
        case TimeZoneDayPhase::work: return "work";
        case TimeZoneDayPhase::evening: return "evening";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer; such
    // a value is treated as night here and in the two switches below.
    return "night";
}

// Inverse of rawValue(): it compares against that function's own output, so the two cannot drift
// apart. The match is exact and case-sensitive, and unknown text gives nothing.
std::optional<TimeZoneDayPhase> timeZoneDayPhase(std::string_view raw) noexcept {
    for (const TimeZoneDayPhase p :
         {TimeZoneDayPhase::night, TimeZoneDayPhase::morning, TimeZoneDayPhase::work, TimeZoneDayPhase::evening})
        if (rawValue(p) == raw) return p;
    return std::nullopt;
}

std::string_view symbol(TimeZoneDayPhase phase) noexcept {
    switch (phase) {
        case TimeZoneDayPhase::night: return "moon.stars";
        case TimeZoneDayPhase::morning: return "sunrise";
        case TimeZoneDayPhase::work: return "sun.max";
        case TimeZoneDayPhase::evening: return "sunset";
    }
    return "moon.stars";
}

std::string_view label(TimeZoneDayPhase phase) noexcept {
    switch (phase) {
        case TimeZoneDayPhase::night: return "Night";
        case TimeZoneDayPhase::morning: return "Morning";
        case TimeZoneDayPhase::work: return "Working hours";
        case TimeZoneDayPhase::evening: return "Evening";
    }
    return "Night";
}

// Both ends of each range are included, and an hour covers all its minutes: 17:59 has hour 17 and
// is still work, 18:00 is evening. What is left, 22 to 5 and any number outside 0 to 23, is night.
TimeZoneDayPhase dayPhaseOf(int hour) noexcept {
    if (hour >= 9 && hour <= 17) return TimeZoneDayPhase::work;
    if (hour >= 6 && hour <= 8) return TimeZoneDayPhase::morning;
    if (hour >= 18 && hour <= 21) return TimeZoneDayPhase::evening;
    return TimeZoneDayPhase::night;
}

// ---------------------------------------------------------------------------
// Formatter cache

std::shared_ptr<DateFormat> makeDateFormatter(std::string_view format, const TimeZone& zone) {
    // Builds a new formatter on every call; callers that repeat the same format and zone go
    // through cachedDateFormatter() instead.
    return std::make_shared<DateFormat>(format, zone);
}

namespace {

// Each thread gets its own map, so lookups and insertions need no lock. The reference is meant for
// the calling thread and must not be kept beyond that thread's life.
std::unordered_map<std::string, std::shared_ptr<DateFormat>>& threadFormatterCache() {
    thread_local std::unordered_map<std::string, std::shared_ptr<DateFormat>> cache;
    return cache;
}

}  // namespace

// Returns the same formatter object for the same format and zone identifier until the cache is
// emptied. Callers on one thread therefore share it, and a change made through one pointer would
// be seen through the others.
std::shared_ptr<DateFormat> cachedDateFormatter(std::string_view format, const TimeZone& zone) {
    auto& cache = threadFormatterCache();
    std::string key(format);
    // Joins the two parts into one key, as in "HH:mm|Asia/Tokyo". The zone has to be part of it
    // because the formatter is built for that zone.
    key += '|';
    key += zone.identifier();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    // Checked only after a miss, so a full cache still serves its hits. Clearing drops just the
    // map's references; formatters that callers still hold stay alive through their shared_ptr.
    if (cache.size() >= kFormatterCacheLimit) cache.clear();
    std::shared_ptr<DateFormat> made = makeDateFormatter(format, zone);
    cache.emplace(std::move(key), made);
    return made;
}

// Counts the calling thread's entries only; formatters cached by other threads are not included.
std::size_t cachedDateFormatterCount() noexcept { return threadFormatterCache().size(); }

namespace TimeZoneTool {

// ---------------------------------------------------------------------------
// Tables

const std::vector<std::pair<std::string, std::string>>& regionCodes() {
    // Built once, on first use. Keys must be lower case because zone() looks them up with
    // lowercased text. The values are full zones, so "pt" follows daylight saving, unlike "pst" in
    // the abbreviation table, which stays at -28800.
    static const auto table = sortedTable<std::string>({
        {"pt", "America/Los_Angeles"}, {"et", "America/New_York"}, {"ct", "America/Chicago"}, {"mt", "America/Denver"},
    });
    return table;
}

const std::vector<std::pair<std::string, int>>& abbreviations() {
    // Offsets in seconds, positive east of UTC: "npt" is 20700, or 5 h 45 min, and "nst" is
    // -12600, or -3 h 30 min. Where an abbreviation is used in several regions the table settles
    // on one meaning, such as 19800 (5 h 30 min) for "ist".
    static const auto table = sortedTable<int>({
        {"utc", 0},       {"gmt", 0},       {"z", 0},          {"wet", 0},       {"bst", 3600},    {"ist", 19800},
        {"cet", 3600},    {"cest", 7200},   {"eet", 7200},     {"eest", 10800},  {"msk", 10800},   {"gst", 14400},
        {"pkt", 18000},   {"npt", 20700},   {"ict", 25200},    {"wib", 25200},   {"sgt", 28800},   {"hkt", 28800},
        {"awst", 28800},  {"pht", 28800},   {"jst", 32400},    {"kst", 32400},   {"acst", 34200},  {"aest", 36000},
        {"aedt", 39600},  {"nzst", 43200},  {"nzdt", 46800},   {"hst", -36000},  {"akst", -32400}, {"akdt", -28800},
        {"pst", -28800},  {"pdt", -25200},  {"mst", -25200},   {"mdt", -21600},  {"cst", -21600},  {"cdt", -18000},
        {"est", -18000},  {"edt", -14400},  {"ast", -14400},   {"adt", -10800},  {"nst", -12600},  {"ndt", -9000},
        {"brt", -10800},  {"art", -10800},
    });
    return table;
}

const std::vector<std::pair<std::string, std::string>>& aliases() {
    static const auto table = [] {
        // Grouped by zone for easy editing. Each key must be lower case, and should appear in one
        // group only, since lookup() returns a single zone per key.
        const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> grouped = {
            {"America/Los_Angeles",
             {"sf", "san francisco", "la", "silicon valley", "seattle", "portland", "san diego", "las vegas", "pacific"}},
            {"America/New_York", {"nyc", "boston", "washington", "dc", "miami", "atlanta", "philadelphia", "eastern"}},
            {"America/Chicago", {"austin", "dallas", "houston", "central"}},
            {"America/Denver", {"salt lake city", "mountain"}},
            {"America/Phoenix", {"arizona"}},
            {"America/Toronto", {"montreal", "ottawa"}},
            {"America/Edmonton", {"calgary"}},
            {"America/Sao_Paulo", {"rio", "rio de janeiro", "brazil"}},
            {"Europe/London", {"uk", "britain", "england", "manchester", "edinburgh"}},
            {"Europe/Dublin", {"ireland"}},
            {"Europe/Paris", {"france"}},
            {"Europe/Berlin", {"germany", "munich", "frankfurt", "hamburg"}},
            {"Europe/Madrid", {"spain", "barcelona"}},
            {"Europe/Rome", {"italy", "milan"}},
            {"Europe/Amsterdam", {"netherlands"}},
            {"Europe/Zurich", {"switzerland", "geneva"}},
            {"Europe/Stockholm", {"sweden"}},
            {"Europe/Oslo", {"norway"}},
            {"Europe/Copenhagen", {"denmark"}},
            {"Europe/Helsinki", {"finland"}},
            {"Europe/Warsaw", {"poland", "krakow"}},
            {"Europe/Kyiv", {"ukraine", "kiev"}},
            {"Europe/Athens", {"greece"}},
            {"Europe/Istanbul", {"turkey"}},
            {"Europe/Moscow", {"russia", "st petersburg"}},
            {"Asia/Jerusalem", {"israel", "tel aviv"}},
            {"Asia/Dubai", {"uae", "abu dhabi"}},
            {"Asia/Riyadh", {"saudi arabia"}},
            {"Africa/Cairo", {"egypt"}},
            {"Africa/Lagos", {"nigeria"}},
            {"Africa/Nairobi", {"kenya"}},
            {"Africa/Johannesburg", {"south africa", "cape town"}},
            {"Asia/Kolkata",
             {"india", "mumbai", "delhi", "new delhi", "bangalore", "bengaluru", "hyderabad", "chennai", "pune",
              "calcutta"}},
            {"Asia/Karachi", {"pakistan", "lahore"}},
            {"Asia/Dhaka", {"bangladesh"}},
            {"Asia/Kathmandu", {"nepal"}},
            {"Asia/Colombo", {"sri lanka"}},
            {"Asia/Bangkok", {"thailand", "hanoi"}},
            {"Asia/Ho_Chi_Minh", {"vietnam", "saigon"}},
            {"Asia/Jakarta", {"indonesia"}},
            {"Asia/Kuala_Lumpur", {"malaysia"}},
            {"Asia/Manila", {"philippines"}},
            {"Asia/Shanghai", {"china", "beijing", "shenzhen", "guangzhou"}},
            {"Asia/Taipei", {"taiwan"}},
            {"Asia/Seoul", {"korea", "south korea"}},
            {"Asia/Tokyo", {"japan", "osaka", "kyoto"}},
            {"Australia/Sydney", {"australia", "canberra"}},
            {"Pacific/Auckland", {"new zealand", "wellington"}},
            {"Pacific/Honolulu", {"hawaii"}},
            {"America/Anchorage", {"alaska"}},
            {"America/Mexico_City", {"mexico"}},
            {"America/Argentina/Buenos_Aires", {"argentina", "buenos aires"}},
            {"America/Santiago", {"chile"}},
            {"America/Bogota", {"colombia"}},
            {"America/Lima", {"peru"}},
            {"UTC", {"utc", "zulu"}},
            {"GMT", {"gmt"}},
        };
        // Turns each group into one pair per key, so "sf" and "seattle" become separate entries
        // with the same zone. After sorting, lookup() and the scans in search() work on plain
        // pairs.
        std::vector<std::pair<std::string, std::string>> flat;
        for (const auto& [identifier, keys] : grouped)
            for (const std::string_view key : keys) flat.emplace_back(std::string(key), std::string(identifier));
        return sortedTable<std::string>(std::move(flat));
    }();
    return table;
}

const std::vector<std::pair<std::string, std::string>>& cityIndex() {
    static const auto table = [] {
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_set<std::string> seen;
        // Maps the lowercased last component to its identifier, so "America/New_York" is found as
        // "new york". When two identifiers end in the same component, the first in
        // knownIdentifiers() takes the key and later ones are left out.
        for (const std::string& identifier : TimeZone::knownIdentifiers()) {
            std::string key = Unicode::lowercased(lastComponent(identifier));
            if (seen.insert(key).second) entries.emplace_back(std::move(key), identifier);
        }
        return sortedTable<std::string>(std::move(entries));
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Resolution and search

std::optional<MiscZoneMatch> zone(std::string_view name) {
    // The numbered steps run from the most specific reading to the loosest and the first hit wins,
    // so reordering them changes what ambiguous names mean. For example, a known identifier
    // spelled like an abbreviation is taken as the identifier, with its own rules, not as a fixed
    // offset.
    const std::string_view trimmedName = ASCII::trimmed(name, ASCII::spacesAndTabs);
    if (trimmedName.empty()) return std::nullopt;
    const std::string lower = Unicode::lowercased(trimmedName);

    // 1. An identifier as typed.
    if (trimmedName.find('/') != std::string_view::npos || trimmedName == "UTC" || trimmedName == "GMT") {
        // A miss falls through instead of returning, so that other spellings of the same text can
        // still be found by the caseless table in step 2.
        if (auto hit = namedZone(trimmedName, std::string(trimmedName))) return hit;
    }
    // 2. A known identifier in any case.
    static const auto knownByLowerCase = [] {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& identifier : TimeZone::knownIdentifiers())
            entries.emplace_back(Unicode::lowercased(identifier), identifier);
        return sortedTable<std::string>(std::move(entries));
    }();
    // The label is the identifier in its proper spelling, not the text as typed.
    if (const std::string* identifier = lookup(knownByLowerCase, lower)) {
        if (auto hit = namedZone(*identifier, *identifier)) return hit;
    }
    // 3. A UTC offset.
    if (lower.starts_with("utc") || lower.starts_with("gmt") || lower.starts_with("+") || lower.starts_with("-") ||
        lower.starts_with("\u2212")) {
        // The pattern is anchored at both ends, so plain "utc" or "gmt" has no match and goes on
        // to the later steps. The colon is optional and the hours may give a digit back: "+0530"
        // reads as 05 and 30, and "+530" first tries 53, fails on the lone 0, then reads as 5 and
        // 30.
        if (const auto groups =
                MiscDateReader::firstMatchGroups(lower, "^(?:utc|gmt)?\\s*([+\\-\u2212])\\s*(\\d{1,2})(?::?(\\d{2}))?$")) {
            const int hours = std::stoi((*groups)[2]);
            const int minutes = (*groups)[3].empty() ? 0 : std::stoi((*groups)[3]);
            // Text that has the form of an offset but is out of range ends the search here; "+15"
            // is not tried as a name. 14 hours is the largest offset in civil use.
            if (hours > 14 || minutes > 59) return std::nullopt;
            // For "utc+5:30" this is 5 * 3600 + 30 * 60 = 19800. The sign is applied afterwards to
            // the whole sum, so the minutes of a negative offset count the same way as its hours.
            const int magnitude = hours * 3600 + minutes * 60;
            // Anything but "+" is negative, which covers both the hyphen and the U+2212 minus sign
            // that the pattern lets through.
            const TimeZone fixed = TimeZone::fixed(std::chrono::seconds{(*groups)[1] == "+" ? magnitude : -magnitude});
            // A fixed zone has the same offset at every instant, so instant 0 serves as well as
            // any other.
            std::string zoneLabel = "UTC" + TimestampTool::offsetString(fixed, timestampInstant(0));
            return MiscZoneMatch{fixed, std::move(zoneLabel)};
        }
    }
    // 4. A region code.
    if (const std::string* identifier = lookup(regionCodes(), lower)) {
        if (auto hit = namedZone(*identifier, Unicode::uppercased(trimmedName))) return hit;
    }
    // 5. An abbreviation, as the fixed offset it stands for.
    if (const int* seconds = lookup(abbreviations(), lower))
        return MiscZoneMatch{TimeZone::fixed(std::chrono::seconds{*seconds}), Unicode::uppercased(trimmedName)};
    // 6. An alias.
    if (const std::string* identifier = lookup(aliases(), lower)) {
        if (auto hit = namedZone(*identifier, TimestampTool::cityName(*identifier))) return hit;
    }
    // 7. A city.
    const std::string* identifier = lookup(cityIndex(), lower);
    // City keys hold spaces where identifiers have underscores, so "new_york" misses at first and
    // is tried again as "new york".
    if (!identifier) {
        std::string spaced = lower;
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        identifier = lookup(cityIndex(), spaced);
    }
    if (identifier) return namedZone(*identifier, TimestampTool::cityName(*identifier));
    return std::nullopt;
}

// Gathers matches in ranked passes: aliases that begin with the query, the zone the query resolves
// to, the matches of searchZones(), then aliases that contain the query anywhere. A query of only
// spaces or tabs returns every known identifier.
std::vector<std::string> search(std::string_view query) {
    const std::string q = Unicode::lowercased(ASCII::trimmed(query, ASCII::spacesAndTabs));
    const std::vector<std::string>& known = TimeZone::knownIdentifiers();
    if (q.empty()) return known;  // already sorted ascending
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    // Keeps the first occurrence only, so an identifier stays at the rank of its best pass and the
    // later, looser passes cannot repeat it.
    const auto add = [&](const std::string& identifier) {
        if (seen.insert(identifier).second) out.push_back(identifier);
    };
    for (const auto& [key, identifier] : aliases())
        if (key.starts_with(q)) add(identifier);
    if (const std::optional<MiscZoneMatch> hit = zone(q)) {
        // zone() can also return a fixed offset, as for "+5:30", whose identifier does not belong
        // in a list of known zones. The binary search relies on the ascending order of known.
        if (std::binary_search(known.begin(), known.end(), hit->zone.identifier())) add(hit->zone.identifier());
    }
    for (const std::string& identifier : TimestampTool::searchZones(q, known)) add(identifier);
    // Scans for the query inside the key, so "francisco" finds "san francisco". Keys that begin
    // with the query match again here, but add() drops them.
    for (const auto& [key, identifier] : aliases())
        if (key.find(q) != std::string::npos) add(identifier);
    return out;
}

Expected<MiscDateReaderResult, MiscDateReaderError> parseMoment(std::string_view text, TimestampInstant now,
                                                            const TimeZone& reference) {
    // Blank text counts as "now" and so never reaches the parser or produces an error.
    const std::string_view trimmedText = Unicode::trimmed(text);
    if (trimmedText.empty() || Unicode::lowercased(trimmedText) == "now")
        return MiscDateReaderResult{now, false, false, std::nullopt, std::nullopt};
    // Hands zone() to the date reader, so a zone phrase inside the text may take any form zone()
    // accepts, such as an alias or an offset. It captures nothing, so a single static instance
    // serves every call.
    static const MiscZoneLookup lookupZone = [](std::string_view phrase) { return zone(phrase); };
    return MiscDateReader::parse(trimmedText, now, reference, true, lookupZone);
}

// ---------------------------------------------------------------------------
// Rows and planner

std::string differenceText(std::int64_t seconds) {
    // Examples: 34200 gives "+9h30m", 3600 gives "+1h" with no minutes, and -12600 gives the minus
    // sign followed by "3h30m".
    if (seconds == 0) return "same";
    // |INT64_MIN| does not fit; offsets are never near it, but stay total.
    const std::uint64_t d = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    std::string out = seconds > 0 ? "+" : "\u2212";
    out += std::to_string(d / 3600);
    out += 'h';
    // Minutes are added only when at least one whole minute is left over, and seconds below a
    // minute are dropped: 3659 reads "+1h".
    if (d % 3600 >= 60) {
        out += std::to_string(d % 3600 / 60);
        out += 'm';
    }
    return out;
}

std::vector<TimeZoneRow> rows(const std::vector<std::string>& identifiers, TimestampInstant at,
                              const TimeZone& reference) {
    // Identifiers that do not resolve are skipped, so the result can be shorter than the input;
    // match rows by their identifier, not by position.
    std::vector<TimeZoneRow> out;
    const double instant = secondsSince1970(at);
    const Calendar referenceCalendar(reference);
    const std::optional<CalendarFields> referenceDate = referenceCalendar.fields(instant);
    // Midnight of the reference zone's current date, the point from which each row's day
    // difference is counted. It is computed once because it is the same for every row.
    const std::optional<double> referenceDay =
        referenceDate ? referenceCalendar.date(referenceDate->year, referenceDate->month, referenceDate->day)
                      : std::nullopt;
    const std::int64_t referenceOffset = reference.offset(wholeSecond(instant)).count();
    for (const std::string& identifier : identifiers) {
        const std::optional<TimeZone> z = TimeZone::named(identifier);
        if (!z) continue;
        const Calendar calendar(*z);
        const std::optional<CalendarFields> local = calendar.fields(instant);
        TimeZoneRow row;
        row.identifier = identifier;
        row.city = identifier == "UTC" || identifier == "GMT" ? identifier : lastComponent(identifier);
        row.time = cachedDateFormatter("HH:mm", *z)->format(instant);
        row.time12 = cachedDateFormatter("h:mm a", *z)->format(instant);
        row.date = cachedDateFormatter("EEE d MMM", *z)->format(instant);
        if (referenceDay && local) {
            // The zone's local date is placed in the reference calendar, so both ends of the
            // difference are midnights of the same zone and the result counts calendar dates, not
            // elapsed time. With New York in winter at Monday 20:00, Tokyo shows Tuesday 10:00 and
            // dayDelta is 1, though the moment is the same.
            if (const std::optional<double> zoneDay = referenceCalendar.date(local->year, local->month, local->day)) {
                if (const auto d = referenceCalendar.difference(std::array{CalendarUnit::day}, *referenceDay, *zoneDay))
                    row.dayDelta = static_cast<int>((*d)[0]);
            }
        }
        const std::chrono::sys_seconds second = wholeSecond(instant);
        row.offset = TimestampTool::offsetString(*z, at);
        row.abbreviation = z->namedAbbreviation(second);
        row.isDaylightSaving = z->isDaylightSaving(second);
        if (const std::optional<std::chrono::sys_seconds> next = z->nextTransition(second)) {
            const double t = static_cast<double>(next->time_since_epoch().count());
            if (t - instant < static_cast<double>(kDstNoteReach)) {
                // Looks one second past the change, where the new state already holds, to choose
                // the wording; the new offset below is read at the same point.
                const std::chrono::sys_seconds after = *next + std::chrono::seconds{1};
                std::string note = z->isDaylightSaving(after) ? "DST starts " : "DST ends ";
                // The date of the change is given in the row's own zone, which can differ from the
                // date in the reference zone.
                note += cachedDateFormatter("EEE d MMM yyyy", *z)->format(t);
                note += " (offset becomes ";
                note += TimestampTool::offsetString(*z, timestampInstant(t + 1));
                note += ")";
                row.dstNote = std::move(note);
            }
        }
        row.phase = local ? dayPhaseOf(local->hour) : TimeZoneDayPhase::night;
        // Zone minus reference, so zones ahead are positive: with New York in winter (-18000) as
        // reference, London (0) gives 18000, shown as "+5h".
        row.difference = differenceText(z->offset(second).count() - referenceOffset);
        out.push_back(std::move(row));
    }
    return out;
}

TimeZonePlanner planner(const std::vector<std::string>& identifiers, TimestampInstant day, const TimeZone& reference,
                        int workStart, int workEnd) {
    TimeZonePlanner plan;
    const Calendar referenceCalendar(reference);
    // The 24 slots start at midnight in the reference zone; if the calendar gives no start of day,
    // they start at the moment passed in.
    const double start = referenceCalendar.startOfDay(secondsSince1970(day)).value_or(secondsSince1970(day));
    // Slots are 3600 elapsed seconds apart, not wall-clock hours. On a 23-hour day the last slot
    // therefore falls in the next date, and on a 25-hour day the slots end an hour before
    // midnight.
    for (int j = 0; j < 24; ++j) plan.slots.push_back(timestampInstant(start + j * 3600.0));
    // Starts with every slot shared; each zone can only strike slots out, so what remains suits
    // all of them.
    std::vector<bool> common(24, true);
    bool anyZone = false;
    // Whole hours, widened so that no product of them overflows.
    const std::int64_t workFrom = static_cast<std::int64_t>(workStart) * 60;
    const std::int64_t workTo = static_cast<std::int64_t>(workEnd) * 60;
    for (const std::string& identifier : identifiers) {
        const std::optional<TimeZone> z = TimeZone::named(identifier);
        if (!z) continue;
        // Without this flag a list with no resolvable zone would leave all of common true and
        // report 24 shared hours.
        anyZone = true;
        const Calendar calendar(*z);
        TimeZonePlannerRow row;
        row.identifier = identifier;
        for (int j = 0; j < 24; ++j) {
            const std::optional<CalendarFields> f = calendar.fields(secondsSince1970(plan.slots[static_cast<std::size_t>(j)]));
            const int h = f ? f->hour : 0;
            const int m = f ? f->minute : 0;
            row.hours.push_back(h);
            // Marks the slots where the zone enters a new date; slot 0 is left out because nothing
            // comes before it. With New York in winter as reference, Tokyo starts at 14:00, so
            // slot 10 has hour 0 and is recorded.
            if (j > 0 && h == 0) row.dayStarts.push_back(j);
            const std::int64_t minuteOfDay = std::int64_t{h} * 60 + m;
            // The whole hour has to fit inside the working time. For 9 to 17 the limits are 540
            // and 1020: a slot at 09:30 passes (570 and 630), one at 16:30 does not (990 + 60 =
            // 1050). workStart must be below workEnd; with 22 and 6 no slot meets both conditions.
            const bool working = minuteOfDay >= workFrom && minuteOfDay + 60 <= workTo;
            if (!working) common[static_cast<std::size_t>(j)] = false;
            row.minute = m;
        }
        plan.rows.push_back(std::move(row));
    }
    // Indexes are added in ascending order and refer to plan.slots, not to local hours of any
    // zone.
    if (anyZone)
        for (int j = 0; j < 24; ++j)
            if (common[static_cast<std::size_t>(j)]) plan.overlap.push_back(j);
    return plan;
}

namespace {

// Whether two zones show the same offsets, daylight-saving states and
// abbreviations, changing at the same instants, from 1900 to 2100: a link
// of the database ("Etc/UTC" and "UTC", "Asia/Calcutta" and "Asia/Kolkata")
// and its zone do.
bool sameRules(const TimeZone& a, const TimeZone& b) {
    using std::chrono::sys_seconds;
    // Compares one instant only. That is enough for a whole stretch between transitions, because
    // these values change only at a transition.
    const auto same = [&](sys_seconds t) {
        return a.offset(t) == b.offset(t) && a.isDaylightSaving(t) == b.isDaylightSaving(t) &&
               a.abbreviation(t) == b.abbreviation(t);
    };
    const sys_seconds end = std::chrono::sys_days{std::chrono::year{2100} / 1 / 1};
    sys_seconds t = std::chrono::sys_days{std::chrono::year{1900} / 1 / 1};
    // Walks both zones from transition to transition in step, testing the state at the start of
    // each stretch. The loop ends without returning only when the states differ, which leads to
    // the false below.
    while (same(t)) {
        const std::optional<sys_seconds> next = a.nextTransition(t);
        // Compares the optionals themselves, so it also catches one zone having a further
        // transition while the other has none.
        if (next != b.nextTransition(t)) return false;
        // Must come after the comparison above: by then both zones agree on the next change, or on
        // having none before the end, and there is nothing left to compare.
        if (!next || *next >= end) return true;
        t = *next;
    }
    return false;
}

}  // namespace

std::vector<std::string> defaultZones(const TimeZone& local) {
    // The local zone always comes first, followed by the fixed choices in their listed order.
    std::vector<std::string> out{local.identifier()};
    for (const char* identifier :
         {"UTC", "America/Los_Angeles", "America/New_York", "Europe/London", "Asia/Kolkata", "Asia/Tokyo"}) {
        if (std::find(out.begin(), out.end(), identifier) != out.end()) continue;
        // Another name of the local zone is the local zone again.
        const std::optional<TimeZone> zone = TimeZone::named(identifier);
        // Each candidate is compared with the local zone only, not with the others. One that does
        // not resolve is still added; rows() and planner() pass over such identifiers.
        if (zone && sameRules(*zone, local)) continue;
        out.emplace_back(identifier);
    }
    return out;
}

std::string summary(const std::vector<TimeZoneRow>& rows) {
    std::string out;
    for (const TimeZoneRow& row : rows) {
        // The break goes before every line but the first, so the text has no trailing newline and
        // an empty list gives an empty string.
        if (!out.empty()) out += '\n';
        out += row.city + ": " + row.date + " " + row.time + " (";
        // Zones without an abbreviation show their offset after "UTC" instead, so the parentheses
        // are not left empty.
        out += row.abbreviation.empty() ? "UTC" + row.offset : row.abbreviation;
        out += ')';
    }
    return out;
}

}  // namespace TimeZoneTool

}  // namespace tinkerdesk
