// The TZif reader (RFC 8536, versions 1 to 4), the POSIX TZ rules that zones
// use past their last listed transition, and the local-time resolution built
// on both.

#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/TimeZoneDatabaseUses.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

namespace tinkerdesk {

namespace {

using std::chrono::days;
using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// databaseFolder() falls back to this folder when TZDIR is unset or does not start with a slash.
constexpr std::string_view standardDatabaseFolder = "/usr/share/zoneinfo";
// current() uses this path twice when TZ is unset: its link target supplies the zone's name, its
// contents the zone's data.
constexpr std::string_view localtimeFile = "/etc/localtime";
// Real zone files are a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t maxZoneFileBytes = 1 << 20;
// Offsets beyond these are not local times of this planet (RFC 8536 3.2).
constexpr std::int32_t minOffset = -89'999;
// Both ends are inclusive: -24:59:59 and +25:59:59.
constexpr std::int32_t maxOffset = 93'599;
// Seconds within which every year the calendar types hold (±31,000 years), so
// that rule arithmetic never leaves std::chrono::year's range.
constexpr std::int64_t calendarReach = 978'000'000'000;

// What local clocks do during one stretch of time. The offset is the number of seconds added to
// UTC to get local time, so places east of Greenwich are positive. The abbreviation may be empty,
// as it is for zones made by fixed().
struct LocalType {
    std::int32_t offset = 0;
    bool isDaylight = false;
    std::string abbreviation;
    friend bool operator==(const LocalType&, const LocalType&) = default;
};

// One date of a POSIX rule: Jn (1–365, February 29 never counted), n (0–365,
// counted) or Mm.w.d (weekday d of week w of month m; week 5 is the last).
struct RuleDate {
    // The kind decides which fields count: julian and zeroBased read day alone, monthWeekDay reads
    // month, week and weekday. The time applies to all three.
    enum class Kind { julian, zeroBased, monthWeekDay } kind = Kind::monthWeekDay;
    int day = 0;
    int month = 0;
    int week = 0;
    // 0 is Sunday, matching the C encoding that ruleDay() compares it with.
    int weekday = 0;
    std::int32_t time = 7200;  // local wall time of the change, may be negative or past 24 h
    friend bool operator==(const RuleDate&, const RuleDate&) = default;
};

// Without a daylight type the zone keeps standard time all year, and start and end stay at their
// defaults and are not consulted.
struct PosixRule {
    LocalType standard;
    std::optional<LocalType> daylight;
    RuleDate start;  // in standard time
    RuleDate end;    // in daylight time
    friend bool operator==(const PosixRule&, const PosixRule&) = default;
};

// TZif times can be any 64-bit value, so instants are pulled to the edge of the reach before they
// are turned into calendar dates.
std::int64_t clampToCalendar(std::int64_t s) noexcept { return std::clamp(s, -calendarReach, calendarReach); }

// The year of s read as UTC; a caller that wants the local year adds the offset first. The floor
// matters before 1970: s = -1 belongs to 1969-12-31, while truncation would give 1970.
int civilYear(std::int64_t s) noexcept {
    const sys_days day = std::chrono::floor<days>(sys_seconds{seconds{clampToCalendar(s)}});
    return static_cast<int>(std::chrono::year_month_day{day}.year());
}

// The day the rule names in that year, as a midnight without zone or time of day;
// transitionInstant() adds those.
sys_days ruleDay(int year, const RuleDate& date) noexcept {
    using namespace std::chrono;
    const std::chrono::year y{year};
    switch (date.kind) {
        case RuleDate::Kind::julian: {
            // Day 60 is March 1 in every year. In a common year it is January 1 plus 59 days; in a
            // leap year February 29 lies in between, so one more day is added from there on.
            const int extra = y.is_leap() && date.day >= 60 ? 1 : 0;
            return sys_days{y / January / 1} + days{date.day - 1 + extra};
        }
        // Here February 29 does count: 59 is February 29 in a leap year and March 1 otherwise. 365
        // in a common year runs on to January 1 of the next.
        case RuleDate::Kind::zeroBased: return sys_days{y / January / 1} + days{date.day};
        case RuleDate::Kind::monthWeekDay: {
            const auto m = month{static_cast<unsigned>(date.month)};
            const sys_days first{y / m / 1};
            const unsigned firstWeekday = weekday{first}.c_encoding();
            // The first wanted weekday of the month, then whole weeks on. For the second Sunday of
            // March 2024, the 1st is a Friday (5), so (0 - 5 + 7) % 7 = 2 and the day is 1 + 2 + 7
            // = 10. Adding 7 keeps the remainder from going negative.
            int day = 1 + (date.weekday - static_cast<int>(firstWeekday) + 7) % 7 + 7 * (date.week - 1);
            // Week 5 can overshoot the month. For the last Sunday of October 2024 the sum is 1 + 5
            // + 28 = 34, which the loop below brings back to 27. The sum is at most 35, so one
            // step back is enough even in February.
            const int last = static_cast<int>(static_cast<unsigned>((y / m / std::chrono::last).day()));
            while (day > last) day -= 7;
            return first + days{day - 1};
        }
    }
    return sys_days{};
}

// Turns the wall time of a change into UTC by subtracting the offset in force just before it. A
// change at 02:00 on 10 March 2024 with standard offset -18,000 gives midnight + 7,200 + 18,000,
// which is 07:00 UTC. Passing the offset that holds after the change would shift the result by the
// daylight saving.
std::int64_t transitionInstant(int year, const RuleDate& date, std::int32_t offsetBefore) noexcept {
    return ruleDay(year, date).time_since_epoch().count() * 86'400 + date.time - offsetBefore;
}

// Whether daylight time is in force at s under the rule: the latest change at
// or before s decides. The neighbouring years take part because a change's
// wall time may cross a year's end.
bool daylightUnderRule(const PosixRule& rule, std::int64_t s) noexcept {
    if (!rule.daylight) return false;
    s = clampToCalendar(s);
    // The year is taken in local standard time, so the three years searched are centred on the
    // year local clocks show around s.
    const int year = civilYear(s + rule.standard.offset);
    std::int64_t latest = 0;
    bool found = false;
    bool daylight = false;
    // January in a southern zone shows why the previous year is needed: daylight time there is
    // decided by the start in the October before, which the first pass supplies.
    for (int y = year - 1; y <= year + 1; ++y) {
        const std::int64_t start = transitionInstant(y, rule.start, rule.standard.offset);
        const std::int64_t end = transitionInstant(y, rule.end, rule.daylight->offset);
        // On a tie the start wins: a rule that ends one year where it starts
        // the next keeps daylight time all year.
        for (const auto& [at, toDaylight] : {std::pair{end, false}, std::pair{start, true}}) {
            // A later change replaces the one held, and so does a start at the same instant. An
            // end that ties with a start already held is passed over.
            if (at <= s && (!found || at > latest || (at == latest && toDaylight))) {
                latest = at;
                daylight = toDaylight;
                found = true;
            }
        }
    }
    return daylight;
}

// ---------------------------------------------------------------------------
// POSIX TZ rule text

class RuleReader {
public:
    // The reader keeps a view, so the text must outlive it. The rule that read() returns owns its
    // strings.
    explicit RuleReader(std::string_view text) : text_(text) {}

    // Reads a name and offset, then optionally a daylight name, its own offset and a pair of
    // dates. The whole text must be used up: leftover characters or a malformed part give nullopt.
    // The position is not reset, so one reader serves one read.
    std::optional<PosixRule> read() {
        PosixRule rule;
        if (!name(rule.standard.abbreviation)) return std::nullopt;
        const std::optional<std::int32_t> standardOffset = hms(24, true);
        if (!standardOffset) return std::nullopt;
        // POSIX counts offsets west of Greenwich as positive, the reverse of LocalType. "EST5"
        // reads as 18,000 and is stored as -18,000.
        rule.standard.offset = -*standardOffset;
        // A rule without daylight time needs no range check: hms(24) yields at most 24:59:59
        // either way, which lies within both bounds.
        if (atEnd()) return rule;
        // Daylight time is one hour ahead of standard time unless the text gives an offset of its
        // own.
        LocalType daylight{rule.standard.offset + 3600, true, {}};
        if (!name(daylight.abbreviation)) return std::nullopt;
        // After the daylight name anything but a comma has to be an offset, written with the same
        // reversed sign as the standard one.
        if (!atEnd() && peek() != ',') {
            const std::optional<std::int32_t> daylightOffset = hms(24, true);
            if (!daylightOffset) return std::nullopt;
            daylight.offset = -*daylightOffset;
        }
        rule.daylight = std::move(daylight);
        if (atEnd()) {
            // A daylight name without dates, as in "EST5EDT", gets the second Sunday of March and
            // the first Sunday of November, both at 02:00 wall time.
            rule.start = RuleDate{RuleDate::Kind::monthWeekDay, 0, 3, 2, 0, 7200};
            rule.end = RuleDate{RuleDate::Kind::monthWeekDay, 0, 11, 1, 0, 7200};
            return validOffsets(rule) ? std::optional(std::move(rule)) : std::nullopt;
        }
        // Dates come as a pair: a start without an end, or text after the end, rejects the whole
        // rule.
        if (!take(',')) return std::nullopt;
        const std::optional<RuleDate> start = date();
        if (!start || !take(',')) return std::nullopt;
        const std::optional<RuleDate> end = date();
        if (!end || !atEnd()) return std::nullopt;
        rule.start = *start;
        rule.end = *end;
        return validOffsets(rule) ? std::optional(std::move(rule)) : std::nullopt;
    }

private:
    // The widest case is a standard offset of +24:59:59 with the default hour on top: 89,999 +
    // 3,600 = 93,599, exactly maxOffset.
    static bool validOffsets(const PosixRule& rule) {
        const auto ok = [](std::int32_t o) { return o >= minOffset && o <= maxOffset; };
        return ok(rule.standard.offset) && (!rule.daylight || ok(rule.daylight->offset));
    }

    bool atEnd() const { return at_ >= text_.size(); }
    // Must not be called at the end of the text; callers test atEnd() first.
    char peek() const { return text_[at_]; }
    // Moves on when the character matches and otherwise leaves the position alone, so callers can
    // try one alternative after another.
    bool take(char c) {
        if (atEnd() || peek() != c) return false;
        ++at_;
        return true;
    }
    // Compares ASCII ranges directly, so the process locale has no say in what counts as a letter.
    static bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Three or more letters, or <...> holding three or more letters, digits and signs.
    bool name(std::string& out) {
        // A failed name leaves the position wherever reading stopped. read() gives up at that
        // point, so nothing has to be rewound.
        const std::size_t begin = at_;
        if (take('<')) {
            while (!atEnd() && (isAlpha(peek()) || isDigit(peek()) || peek() == '+' || peek() == '-')) ++at_;
            // begin points at the '<', which the length must leave out. For "<+03>" the loop stops
            // at index 4, so the length is 4 - 0 - 1 = 3 and the name is "+03".
            const std::size_t length = at_ - begin - 1;
            if (length < 3 || !take('>')) return false;
            out = std::string(text_.substr(begin + 1, length));
            return true;
        }
        while (!atEnd() && isAlpha(peek())) ++at_;
        // The name ends at the first character that is not a letter, which is how "EST5" splits
        // into "EST" and an offset.
        if (at_ - begin < 3) return false;
        out = std::string(text_.substr(begin, at_ - begin));
        return true;
    }

    // Reads at most maxDigits digits and leaves further ones unread, where they make the caller's
    // next step fail. Callers ask for three digits at most, so the value stays below 1,000 and
    // cannot overflow.
    std::optional<int> number(int maxDigits) {
        const std::size_t begin = at_;
        int value = 0;
        while (!atEnd() && isDigit(peek()) && at_ - begin < static_cast<std::size_t>(maxDigits))
            value = value * 10 + (text_[at_++] - '0');
        if (at_ == begin) return std::nullopt;
        return value;
    }

    // [+|-]hh[:mm[:ss]] in seconds, hours at most maxHours.
    std::optional<std::int32_t> hms(int maxHours, bool signAllowed) {
        int sign = 1;
        // The sign covers the whole value, not just the hours: "-1:30" is -(3,600 + 1,800) =
        // -5,400.
        if (signAllowed && !atEnd() && (peek() == '+' || peek() == '-')) sign = text_[at_++] == '-' ? -1 : 1;
        // Three digits leave room for the 167 hours a rule time may have; maxHours sets the limit
        // that really applies.
        const std::optional<int> hours = number(3);
        if (!hours || *hours > maxHours) return std::nullopt;
        int total = *hours * 3600;
        // Minutes come first, then seconds. The loop stops at the first missing colon, so seconds
        // can appear only after minutes.
        for (const int unit : {60, 1}) {
            if (!take(':')) break;
            const std::optional<int> part = number(2);
            if (!part || *part > 59) return std::nullopt;
            total += *part * unit;
        }
        return sign * total;
    }

    // The first character picks the form: J, M, or a plain number for the zero-based count. Each
    // value is checked against its range here, so ruleDay() can build calendar dates from it
    // without checking again.
    std::optional<RuleDate> date() {
        RuleDate d;
        if (take('J')) {
            const std::optional<int> n = number(3);
            if (!n || *n < 1 || *n > 365) return std::nullopt;
            d.kind = RuleDate::Kind::julian;
            d.day = *n;
        } else if (take('M')) {
            const std::optional<int> m = number(2);
            if (!m || *m < 1 || *m > 12 || !take('.')) return std::nullopt;
            const std::optional<int> w = number(1);
            if (!w || *w < 1 || *w > 5 || !take('.')) return std::nullopt;
            const std::optional<int> wd = number(1);
            // number() reads no sign, so the upper bound is the one that needs testing.
            if (!wd || *wd > 6) return std::nullopt;
            d.kind = RuleDate::Kind::monthWeekDay;
            d.month = *m;
            d.week = *w;
            d.weekday = *wd;
        } else {
            const std::optional<int> n = number(3);
            if (!n || *n > 365) return std::nullopt;
            d.kind = RuleDate::Kind::zeroBased;
            d.day = *n;
        }
        // Without a "/time" part the date keeps its default of 02:00.
        if (take('/')) {
            // Version 3 allows -167 to 167 hours, so that a change may fall on
            // the day before or after the one named.
            const std::optional<std::int32_t> time = hms(167, true);
            if (!time) return std::nullopt;
            // "M3.5.0/-1" stores -3,600, so the change falls at 23:00 on the day before the last
            // Sunday of March.
            d.time = *time;
        }
        return d;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------------------
// TZif bytes

class ByteReader {
public:
    // A cursor over bytes it does not own. skip() checks its bound; byte(), bigEndian() and take()
    // do not, and rely on the caller having compared remaining() first.
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t remaining() const { return bytes_.size() - at_; }
    // Takes a 64-bit count so that a size worked out from header fields is compared before it is
    // narrowed.
    bool skip(std::uint64_t n) {
        if (n > remaining()) return false;
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(bytes_[at_++]); }
    // Joins width bytes, most significant first: 01 02 gives 1 × 256 + 2 = 258. The width is at
    // most 8, and the result is unsigned, so callers convert it where the field is signed.
    std::uint64_t bigEndian(int width) {
        std::uint64_t v = 0;
        for (int k = 0; k < width; ++k) v = v << 8 | byte();
        return v;
    }
    std::string_view rest() const { return bytes_.substr(at_); }
    // n must not exceed remaining(): the view would be cut short, but the position would still
    // advance by n.
    std::string_view take(std::size_t n) {
        const std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The record counts that open each TZif block. They fix the size of the data after them, since
// that data carries no lengths of its own.
struct Header {
    char version = 0;
    std::uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;

    // The size of the block after the header. A type takes 6 bytes (offset 4, daylight flag 1,
    // name index 1) and a leap record its time plus 4. With 8-byte times, 2 transitions, 2 types
    // and 8 name characters, that is 16 + 2 + 12 + 8 = 38. Counts have 32 bits and are summed in
    // 64, so the total cannot wrap.
    std::uint64_t dataBytes(int timeWidth) const {
        return std::uint64_t{timecnt} * static_cast<std::uint64_t>(timeWidth) + timecnt + std::uint64_t{typecnt} * 6 +
               charcnt + std::uint64_t{leapcnt} * static_cast<std::uint64_t>(timeWidth + 4) + isstdcnt + isutcnt;
    }
};

// Leaves the reader at the first data byte. The 44 bytes are the 4 of the magic, the version, 15
// reserved ones and six 4-byte counts; testing for them once covers all the reads below.
std::optional<Header> readHeader(ByteReader& in) {
    if (in.remaining() < 44 || in.take(4) != "TZif") return std::nullopt;
    Header h;
    h.version = static_cast<char>(in.byte());
    in.skip(15);
    h.isutcnt = static_cast<std::uint32_t>(in.bigEndian(4));
    h.isstdcnt = static_cast<std::uint32_t>(in.bigEndian(4));
    h.leapcnt = static_cast<std::uint32_t>(in.bigEndian(4));
    h.timecnt = static_cast<std::uint32_t>(in.bigEndian(4));
    h.typecnt = static_cast<std::uint32_t>(in.bigEndian(4));
    h.charcnt = static_cast<std::uint32_t>(in.bigEndian(4));
    // A transition names its type in one byte, so more than 256 types could not be addressed. At
    // least one is required because typeAt() falls back on types.front().
    if (h.typecnt == 0 || h.typecnt > 256) return std::nullopt;
    // The two indicator arrays are either absent or hold one entry per type.
    if ((h.isutcnt != 0 && h.isutcnt != h.typecnt) || (h.isstdcnt != 0 && h.isstdcnt != h.typecnt)) return std::nullopt;
    return h;
}

}  // namespace

// Everything a zone knows. Each factory fills in types and rule and then calls collectOffsets().
// Two rules hold afterwards: types is not empty, and times and typeIndex have the same length.
struct TimeZone::Data {
    std::string identifier;
    // No two are equal; fromTZif() rejects a file where one does not come after the last.
    std::vector<std::int64_t> times;      // transitions, ascending
    std::vector<std::uint8_t> typeIndex;  // the local type each transition starts
    std::vector<LocalType> types;         // types[0] holds before the first transition
    std::optional<PosixRule> rule;        // what holds after the last transition
    std::vector<std::int32_t> offsets;    // every distinct offset the zone can have

    // The single lookup that offsets, names, change searches and local-time resolution rest on.
    // The rule takes over at the last listed transition itself; without a rule, that transition's
    // type stays in force for good.
    const LocalType& typeAt(std::int64_t s) const noexcept {
        if (rule && (times.empty() || s >= times.back()))
            return daylightUnderRule(*rule, s) ? *rule->daylight : rule->standard;
        if (times.empty() || s < times.front()) return types.front();
        // upper_bound finds the first transition after s, so the one before it is in force,
        // including when s equals it. With times 100 and 200, s = 100 yields position 1 and so
        // entry 0. The test above rules out position 0, where subtracting 1 would go out of range.
        const auto next = std::upper_bound(times.begin(), times.end(), s);
        return types[typeIndex[static_cast<std::size_t>(next - times.begin() - 1)]];
    }

    // The first change of offset or daylight state strictly after s.
    std::optional<std::int64_t> nextChange(std::int64_t s) const noexcept {
        // Some listed transitions change just the abbreviation, or nothing at all. Comparing the
        // second before t with t itself filters them out.
        const auto differs = [this](std::int64_t t) {
            const LocalType& before = typeAt(t - 1);
            const LocalType& after = typeAt(t);
            return before.offset != after.offset || before.isDaylight != after.isDaylight;
        };
        // The listed transitions come first, since they precede whatever the rule adds.
        for (auto it = std::upper_bound(times.begin(), times.end(), s); it != times.end(); ++it)
            if (differs(*it)) return *it;
        if (!rule || !rule->daylight) return std::nullopt;
        // Past the listed transitions the rule changes twice a year; the
        // earliest of its changes after s (and after the last listing) that
        // really changes something is the answer.
        const std::int64_t from = std::max(s, times.empty() ? s : times.back());
        // civilYear() clamps, so from here on it would stay at the edge year and the search would
        // look around the wrong date.
        if (from >= calendarReach) return std::nullopt;
        const int year = civilYear(from);
        std::vector<std::int64_t> candidates;
        // The year is counted in UTC while the rule's dates are local and may cross a year's end,
        // hence the extra years on both sides. From late December, the next change usually lies in
        // year + 1.
        for (int y = year - 1; y <= year + 2; ++y) {
            candidates.push_back(transitionInstant(y, rule->start, rule->standard.offset));
            candidates.push_back(transitionInstant(y, rule->end, rule->daylight->offset));
        }
        // Start and end have no fixed order within a year: southern zones end daylight time before
        // they start it again. The first match below is the earliest only because of this sort.
        std::sort(candidates.begin(), candidates.end());
        for (const std::int64_t t : candidates)
            if (t > from && differs(t)) return t;
        return std::nullopt;
    }

    // The mirror of nextChange(), except that a change exactly at s counts.
    std::optional<std::int64_t> previousChange(std::int64_t s) const noexcept {
        // Walk back year by year through the rule's span, then the listing.
        const auto differs = [this](std::int64_t t) {
            const LocalType& before = typeAt(t - 1);
            const LocalType& after = typeAt(t);
            return before.offset != after.offset || before.isDaylight != after.isDaylight;
        };
        // At the last listed transition or before it, the rule has no change to offer, so the
        // listing alone decides.
        if (rule && rule->daylight && (times.empty() || s > times.back())) {
            const std::int64_t until = clampToCalendar(s);
            const int year = civilYear(until);
            std::optional<std::int64_t> best;
            for (int y = year + 1; y >= year - 2; --y) {
                for (const std::int64_t t : {transitionInstant(y, rule->start, rule->standard.offset),
                                             transitionInstant(y, rule->end, rule->daylight->offset)}) {
                    // Keeps the latest change that qualifies, so the order in which years and
                    // dates are visited does not matter. Changes at or before the last listing are
                    // left to the search below.
                    if (t <= until && (times.empty() || t > times.back()) && (!best || t > *best) && differs(t))
                        best = t;
                }
            }
            // No rule change may lie between the last listing and s, for instance shortly after
            // that listing; the search then goes on through the listed transitions.
            if (best) return best;
        }
        // Starts just past the last transition at or before s and steps back over those that
        // change neither offset nor daylight state.
        auto it = std::upper_bound(times.begin(), times.end(), s);
        while (it != times.begin()) {
            --it;
            if (differs(*it)) return *it;
        }
        return std::nullopt;
    }

    // Call it once, after types and rule are final. instants() tries exactly these offsets, so one
    // missing here would make local times that use it look as if they did not exist. Types with
    // offsets 3,600, 7,200 and 3,600 leave the list 3,600, 7,200.
    void collectOffsets() {
        for (const LocalType& type : types) offsets.push_back(type.offset);
        if (rule) {
            offsets.push_back(rule->standard.offset);
            if (rule->daylight) offsets.push_back(rule->daylight->offset);
        }
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    }
};

// Reads the block in file order: transition times, their type indexes, the types, the name
// characters, the indicators and the footer. Structural errors in what it reads give nullopt; the
// footer is the exception, being optional.
std::optional<TimeZone> TimeZone::fromTZif(std::string_view identifier, std::string_view bytes) {
    ByteReader in(bytes);
    std::optional<Header> header = readHeader(in);
    if (!header) return std::nullopt;
    int timeWidth = 4;
    // The version is an ASCII digit, or a NUL byte in version 1 files, which have the 32-bit block
    // alone.
    if (header->version >= '2') {
        // The version 1 block repeats the data in 32 bits; the second one is the whole story.
        if (!in.skip(header->dataBytes(4))) return std::nullopt;
        // The second block has its own header with its own counts; those of the first no longer
        // apply.
        header = readHeader(in);
        if (!header) return std::nullopt;
        timeWidth = 8;
    }
    // A file with leap-second records counts them in its times; the rest of
    // the system counts no leap seconds, so such zones are not offered.
    if (header->leapcnt != 0) return std::nullopt;
    // This one comparison covers every read of the block below, none of which checks its bound. It
    // also keeps the reserve() calls in proportion to the bytes really present.
    if (in.remaining() < header->dataBytes(timeWidth)) return std::nullopt;

    auto data = std::make_shared<Data>();
    data->identifier = std::string(identifier);
    data->times.reserve(header->timecnt);
    for (std::uint32_t k = 0; k < header->timecnt; ++k) {
        const std::uint64_t raw = in.bigEndian(timeWidth);
        // A 32-bit time has to pass through a signed 32-bit type to keep its sign: FF FF FF FF is
        // -1, one second before 1970, and not 4,294,967,295.
        const std::int64_t s =
            timeWidth == 4 ? std::int64_t{static_cast<std::int32_t>(raw)} : static_cast<std::int64_t>(raw);
        // typeAt() and the change searches use binary search on times, which needs them in order.
        if (!data->times.empty() && s <= data->times.back()) return std::nullopt;
        data->times.push_back(s);
    }
    data->typeIndex.reserve(header->timecnt);
    for (std::uint32_t k = 0; k < header->timecnt; ++k) {
        const std::uint8_t index = in.byte();
        // Checked once here, so that typeAt() can index types directly.
        if (index >= header->typecnt) return std::nullopt;
        data->typeIndex.push_back(index);
    }
    // Types refer to names by position in a character table that comes after them, so they are
    // held in raw form until that table has been read.
    std::vector<std::pair<std::int32_t, std::pair<bool, std::uint8_t>>> rawTypes;
    for (std::uint32_t k = 0; k < header->typecnt; ++k) {
        const auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.bigEndian(4)));
        const std::uint8_t isDaylight = in.byte();
        const std::uint8_t designation = in.byte();
        if (offset < minOffset || offset > maxOffset || isDaylight > 1) return std::nullopt;
        // The index must fall inside the name table; with an empty table, 0 is the one value
        // accepted.
        if (header->charcnt > 0 ? designation >= header->charcnt : designation != 0) return std::nullopt;
        rawTypes.push_back({offset, {isDaylight == 1, designation}});
    }
    const std::string_view designations = in.take(header->charcnt);
    for (const auto& [offset, flags] : rawTypes) {
        // With an empty table this yields an empty name.
        std::string_view name = designations.substr(std::min<std::size_t>(flags.second, designations.size()));
        // A name runs to the next NUL, and an index may point into the middle of a longer one:
        // index 1 in "AHST" gives "HST". Without a NUL the rest of the table is the name.
        name = name.substr(0, name.find('\0'));
        data->types.push_back(LocalType{offset, flags.first, std::string(name)});
    }
    // The indicators are stepped over to reach the footer; nothing here uses their values.
    in.skip(std::uint64_t{header->isstdcnt} + header->isutcnt);

    if (timeWidth == 8) {
        const std::string_view rest = in.rest();
        // The footer is a rule between two newlines, such as "\nEST5EDT,M3.2.0,M11.1.0\n". Nothing
        // between the newlines means the zone has no rule.
        if (rest.size() >= 2 && rest.front() == '\n') {
            const std::size_t close = rest.find('\n', 1);
            // A footer that does not parse leaves the last transition's type in force.
            if (close != std::string_view::npos && close > 1) data->rule = RuleReader(rest.substr(1, close - 1)).read();
        }
    }
    data->collectOffsets();
    return TimeZone(std::move(data));
}

// A zone made of a rule alone. With no listed transitions, typeAt() asks the rule for every
// instant. The text itself becomes the identifier.
std::optional<TimeZone> TimeZone::fromPOSIXRule(std::string_view text) {
    std::optional<PosixRule> rule = RuleReader(text).read();
    if (!rule) return std::nullopt;
    auto data = std::make_shared<Data>();
    data->identifier = std::string(text);
    // Keeps types non-empty, as Data requires. It has to come before the rule is moved from.
    data->types.push_back(rule->standard);
    data->rule = std::move(rule);
    data->collectOffsets();
    return TimeZone(std::move(data));
}

TimeZone TimeZone::utc() {
    // Built on the first call, which the language makes thread-safe for a local static; later
    // calls return copies of it.
    static const TimeZone zone = [] {
        auto data = std::make_shared<Data>();
        data->identifier = "UTC";
        data->types.push_back(LocalType{0, false, "UTC"});
        data->collectOffsets();
        return TimeZone(std::move(data));
    }();
    return zone;
}

namespace {

// Returns nullopt when the path is not a regular file, is too large, or cannot be read in full.
std::optional<std::string> readSmallFile(const std::filesystem::path& path) {
    std::error_code error;
    // Follows symbolic links, as /etc/localtime usually needs, and turns away folders, pipes and
    // devices before anything is opened.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The limit is applied before the buffer is allocated.
    if (error || size > maxZoneFileBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// A relative name of files inside the database: no empty, "." or ".."
// component, only the characters zone names use.
bool isPlainZoneName(std::string_view name) {
    // Names that pass here are later joined to the database folder to make a path, so a name must
    // not be able to lead out of it.
    if (name.empty() || name.size() > 255) return false;
    std::size_t start = 0;
    for (;;) {
        // When no slash is left, find() returns npos, and min() turns that into the end of the
        // name.
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view component = name.substr(start, slash - start);
        // Catches a leading, doubled or trailing slash as well: in "Europe/" the second component
        // is empty.
        if (component.empty() || component == "." || component == "..") return false;
        for (const char c : component) {
            const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                 c == '_' || c == '-' || c == '+' || c == '.';
            if (!allowed) return false;
        }
        if (slash == name.size()) return true;
        start = slash + 1;
    }
}

// The environment is read on each call, so a changed TZDIR takes effect at the next lookup. A
// relative value is ignored.
std::filesystem::path databaseFolder() {
    const char* folder = std::getenv("TZDIR");
    if (folder && folder[0] == '/') return folder;
    return std::filesystem::path(std::string(standardDatabaseFolder));
}

// "Europe/Paris" for a path that ends in a database folder's "zoneinfo/Europe/Paris".
std::string nameFromPath(const std::string& path, std::string_view fallback) {
    // The last marker counts. "/usr/share/zoneinfo/posix/Europe/Paris" first gives
    // "posix/Europe/Paris", and dropping the variant prefix leaves "Europe/Paris".
    constexpr std::string_view marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    if (at == std::string::npos) return std::string(fallback);
    std::string name = path.substr(at + marker.size());
    for (const std::string_view variant : {"posix/", "right/"})
        if (name.starts_with(variant)) name.erase(0, variant.size());
    return name.empty() ? std::string(fallback) : name;
}

// Counts index requests and zone file reads on this thread. A request answered from memory counts
// too, since databaseIndex() raises it before looking at what it holds.
thread_local std::uint64_t databaseUses = 0;

std::optional<TimeZone> zoneFromFile(const std::filesystem::path& path, const std::string& identifier) {
    ++databaseUses;
    const std::optional<std::string> bytes = readSmallFile(path);
    if (!bytes) return std::nullopt;
    return TimeZone::fromTZif(identifier, *bytes);
}

}  // namespace

namespace {

// The database's names, read once per database folder.
struct DatabaseIndex {
    // The folder the index was built from; databaseIndex() compares it to tell whether the index
    // still applies.
    std::string folder;
    std::vector<std::string> names;  // zones and links, sorted
    std::vector<std::string> known;  // the zone tables' zones, "UTC" and "GMT", sorted
    std::vector<std::string> zoneNames;  // the zones without the links, sorted
    // Zones already read from this folder: their data never changes, and
    // screens ask for the same few zones every minute.
    mutable std::mutex zonesMutex;
    // Mutable because the index is shared as const while this cache grows. Every access goes
    // through zonesMutex.
    mutable std::map<std::string, TimeZone, std::less<>> zones;

    // A binary search, so names must already be sorted.
    bool holds(std::string_view name) const { return std::binary_search(names.begin(), names.end(), name); }
};

std::vector<std::string> fieldsOf(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    // A space means any run of white space. Other separators split strictly, so an empty field
    // between two tabs keeps its place and later columns do not shift.
    if (separator == ' ') {
        while (in >> field) fields.push_back(field);
    } else {
        while (std::getline(in, field, separator)) fields.push_back(field);
    }
    return fields;
}

// tzdata.zi, the compiler's input that Debian installs: "Z name ..." lines
// are zones, "L target name" lines links.
std::vector<std::string> namesFromCompilerInput(const std::filesystem::path& folder,
                                                std::vector<std::string>& zoneNames) {
    // A missing or unreadable file gives an empty list, which makes buildIndex() walk the folder
    // instead.
    std::vector<std::string> names;
    std::ifstream in(folder / "tzdata.zi");
    std::string line;
    while (std::getline(in, line)) {
        // Keeps the lines that begin with a lone Z or L and a space, and passes over everything
        // else.
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'Z' && line[0] != 'L')) continue;
        const std::vector<std::string> fields = fieldsOf(line, ' ');
        if (line[0] == 'Z' && fields.size() >= 2) {
            names.push_back(fields[1]);
            zoneNames.push_back(fields[1]);
        }
        // The link's own name is the third field; the second is the zone it points to. Links go
        // into names but not into zoneNames.
        if (line[0] == 'L' && fields.size() >= 3) names.push_back(fields[2]);
    }
    return names;
}

// Without tzdata.zi: every TZif file under the folder, leaving out the
// "posix" and "right" copies and the files that are not zones.
std::vector<std::string> namesFromListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, and an error while stepping on ends the
    // walk with the names found so far, without an exception.
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::filesystem::path relative = it->path().lexically_relative(folder);
        const std::string name = relative.generic_string();
        // Checked at the top level only. Without this, each zone would be listed again as
        // "posix/..." and "right/...".
        if (it.depth() == 0 && it->is_directory(error) && (name == "posix" || name == "right")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error) || name == "localtime" || name == "posixrules" || !isPlainZoneName(name)) continue;
        std::ifstream file(it->path(), std::ios::binary);
        char magic[4] = {};
        // The first four bytes tell zone files from the tables and other text files kept in the
        // same folder.
        if (file.read(magic, 4) && std::string_view(magic, 4) == "TZif") names.push_back(name);
    }
    return names;
}

// The order of steps matters: names has to be filtered and sorted before the zone tables are read,
// because holds() searches it.
std::shared_ptr<const DatabaseIndex> buildIndex(const std::filesystem::path& folder) {
    auto index = std::make_shared<DatabaseIndex>();
    index->folder = folder.string();
    index->names = namesFromCompilerInput(folder, index->zoneNames);
    // Without the compiler input, links cannot be told from zones: every
    // file counts as a zone.
    if (index->names.empty()) index->zoneNames = index->names = namesFromListing(folder);
    for (std::vector<std::string>* list : {&index->names, &index->zoneNames}) {
        // Applied to both sources, so that every name named() can turn into a path has passed the
        // check.
        std::erase_if(*list, [](const std::string& name) { return !isPlainZoneName(name); });
        std::sort(list->begin(), list->end());
        // unique() removes only neighbouring duplicates, which is why the sort comes first.
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // Both tables are read where present, and a zone listed in both is reduced to one entry at the
    // end.
    for (const char* table : {"zone1970.tab", "zone.tab"}) {
        std::ifstream in(folder / table);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> fields = fieldsOf(line, '\t');
            // The third tab-separated column is the zone name. Names the index does not hold are
            // left out.
            if (fields.size() >= 3 && index->holds(fields[2])) index->known.push_back(fields[2]);
        }
    }
    // The tables list zones by country, so these two have to be added by hand.
    for (const char* fixed : {"UTC", "GMT"})
        if (index->holds(fixed)) index->known.emplace_back(fixed);
    std::sort(index->known.begin(), index->known.end());
    index->known.erase(std::unique(index->known.begin(), index->known.end()), index->known.end());
    return index;
}

// Returns the index for the current folder, building it at first use and whenever the folder's
// path changes. Changes to the files inside an unchanged folder do not cause a rebuild.
std::shared_ptr<const DatabaseIndex> databaseIndex() {
    ++databaseUses;
    static std::mutex mutex;
    static std::shared_ptr<const DatabaseIndex> current;
    const std::filesystem::path folder = databaseFolder();
    // Held while the index is built, so threads that arrive together wait for one build and do not
    // repeat it.
    const std::lock_guard lock(mutex);
    // Replacing the pointer does not disturb callers still using the old index: each holds its own
    // share.
    if (!current || current->folder != folder.string()) current = buildIndex(folder);
    return current;
}

}  // namespace

const std::vector<std::string>& TimeZone::zoneIdentifiers() {
    // As for knownIdentifiers: every index handed out is kept.
    static std::mutex mutex;
    // Growing this vector moves the pointers, not the indexes they point to, so references
    // returned earlier stay valid.
    static std::vector<std::shared_ptr<const DatabaseIndex>> kept;
    std::shared_ptr<const DatabaseIndex> index = databaseIndex();
    const std::lock_guard lock(mutex);
    // As long as the folder stays the same, repeated calls add nothing.
    if (kept.empty() || kept.back() != index) kept.push_back(index);
    return kept.back()->zoneNames;
}

// Matches exactly, including upper and lower case, against the index; a name not listed there
// never reaches the file system. A listed name still gives nullopt when its file cannot be read or
// parsed.
std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    const std::shared_ptr<const DatabaseIndex> index = databaseIndex();
    const auto found = std::lower_bound(index->names.begin(), index->names.end(), identifier);
    if (found == index->names.end() || *found != identifier) return std::nullopt;
    {
        // The lock covers the lookup alone. The file is read without it, so a slow read does not
        // hold up threads asking for other zones.
        const std::lock_guard lock(index->zonesMutex);
        if (const auto hit = index->zones.find(*found); hit != index->zones.end()) return hit->second;
    }
    // The path is made from the index's own copy of the name.
    std::optional<TimeZone> zone = zoneFromFile(std::filesystem::path(index->folder) / *found, *found);
    if (zone) {
        const std::lock_guard lock(index->zonesMutex);
        // If two threads read the same zone at once, the first entry stays and the second emplace
        // does nothing. Failures are not stored, so the next call tries the file again.
        index->zones.emplace(*found, *zone);
    }
    return zone;
}

std::uint64_t timeZoneDatabaseUsesOnThisThread() noexcept { return databaseUses; }

// Tells whether the name is listed, without reading its file; named() may still fail for it.
bool TimeZone::isIndexed(std::string_view identifier) { return databaseIndex()->holds(identifier); }

const std::vector<std::string>& TimeZone::knownIdentifiers() {
    // The list callers hold a reference to stays alive with the index that
    // made it; a change of $TZDIR makes a new one and keeps the old.
    static std::mutex mutex;
    // Kept apart from the list in zoneIdentifiers(), though both may share the same index.
    static std::vector<std::shared_ptr<const DatabaseIndex>> kept;
    std::shared_ptr<const DatabaseIndex> index = databaseIndex();
    const std::lock_guard lock(mutex);
    if (kept.empty() || kept.back() != index) kept.push_back(index);
    return kept.back()->known;
}

// One constant offset, with no transitions, rule or abbreviation. Offsets beyond 24 hours either
// way are brought back to 24 hours.
TimeZone TimeZone::fixed(std::chrono::seconds offset) {
    const std::int64_t s = std::clamp<std::int64_t>(offset.count(), -86'400, 86'400);
    auto data = std::make_shared<Data>();
    data->identifier = "GMT";
    // Zero stays plain "GMT". 19,800 becomes "GMT+0530", and -3,661 becomes "GMT-010101", since
    // seconds are written only when there are some. The digits come from the absolute value, so
    // the sign appears once.
    if (s != 0) {
        const std::int64_t a = s < 0 ? -s : s;
        const auto two = [](std::int64_t n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
        data->identifier += s < 0 ? '-' : '+';
        data->identifier += two(a / 3600) + two(a % 3600 / 60);
        if (a % 60 != 0) data->identifier += two(a % 60);
    }
    data->types.push_back(LocalType{static_cast<std::int32_t>(s), false, {}});
    data->collectOffsets();
    return TimeZone(std::move(data));
}

// TZ decides when it is set at all; otherwise the system's localtime file does. Every failure ends
// in UTC, so callers get a usable zone in any case.
TimeZone TimeZone::current() {
    if (const char* tz = std::getenv("TZ")) {
        std::string_view value = tz;
        // Set but empty means UTC, which is not the same as unset.
        if (value.empty()) return utc();
        if (value.front() == ':') value.remove_prefix(1);
        // An absolute path is read as a file. Other values are tried as a database name first and
        // as a rule second, because a text such as "EST5EDT" can be both, and the database entry
        // may carry history that a bare rule lacks.
        if (value.starts_with("/")) {
            const std::string path(value);
            if (std::optional<TimeZone> zone = zoneFromFile(path, nameFromPath(path, path))) return *zone;
        } else if (std::optional<TimeZone> zone = named(value)) {
            return *zone;
        } else if (std::optional<TimeZone> ruled = fromPOSIXRule(value)) {
            return *ruled;
        }
        // A value that cannot be resolved gives UTC and does not fall through to the localtime
        // file.
        return utc();
    }
    const std::filesystem::path path{std::string(localtimeFile)};
    std::error_code error;
    // Read for the name alone: a link to "/usr/share/zoneinfo/Europe/Paris" names the zone
    // "Europe/Paris". When the file is not a link, reading fails and the zone is called
    // "localtime".
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    const std::string identifier = error ? std::string("localtime") : nameFromPath(target.string(), "localtime");
    if (std::optional<TimeZone> zone = zoneFromFile(path, identifier)) return *zone;
    return utc();
}

const std::string& TimeZone::identifier() const noexcept { return data_->identifier; }

seconds TimeZone::offset(sys_seconds instant) const noexcept {
    return seconds{data_->typeAt(instant.time_since_epoch().count()).offset};
}

bool TimeZone::isDaylightSaving(sys_seconds instant) const noexcept {
    return data_->typeAt(instant.time_since_epoch().count()).isDaylight;
}

std::string TimeZone::abbreviation(sys_seconds instant) const {
    return data_->typeAt(instant.time_since_epoch().count()).abbreviation;
}

// The abbreviation if it is made of letters, otherwise an empty string: "CET" is returned, while a
// numeric form such as "+03" is not.
std::string TimeZone::namedAbbreviation(sys_seconds instant) const {
    const std::string& name = data_->typeAt(instant.time_since_epoch().count()).abbreviation;
    const bool isName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return isName ? name : std::string();
}

// Strictly after the given instant, so passing each result back in steps through the changes one
// by one.
std::optional<sys_seconds> TimeZone::nextTransition(sys_seconds after) const noexcept {
    const std::optional<std::int64_t> t = data_->nextChange(after.time_since_epoch().count());
    if (!t) return std::nullopt;
    return sys_seconds{seconds{*t}};
}

// Includes the given instant, so stepping further back needs the previous result less one second.
std::optional<sys_seconds> TimeZone::previousTransition(sys_seconds atOrBefore) const noexcept {
    const std::optional<std::int64_t> t = data_->previousChange(atOrBefore.time_since_epoch().count());
    if (!t) return std::nullopt;
    return sys_seconds{seconds{*t}};
}

// Zones are equal when identifier and data both match; two names for the same data compare
// unequal. Offsets are left out because they follow from types and rule.
bool operator==(const TimeZone& a, const TimeZone& b) noexcept {
    if (a.data_ == b.data_) return true;
    const TimeZone::Data& x = *a.data_;
    const TimeZone::Data& y = *b.data_;
    return x.identifier == y.identifier && x.times == y.times && x.typeIndex == y.typeIndex && x.types == y.types &&
           x.rule == y.rule;
}

local_seconds TimeZone::localTime(sys_seconds instant) const noexcept {
    return local_seconds{instant.time_since_epoch() + offset(instant)};
}

LocalTimeInstants TimeZone::instants(local_seconds local) const noexcept {
    // An instant t shows `local` exactly when the offset in force at t is
    // local - t, so each offset the zone can have is one candidate to test.
    LocalTimeInstants found;
    const std::int64_t wall = local.time_since_epoch().count();
    // Beyond the calendar's reach the count stays 0, as for a local time that does not exist. The
    // check also keeps the subtraction below from overflowing.
    if (wall < -calendarReach || wall > calendarReach) return found;
    // With offsets -18,000 and -14,400, 01:30 on 3 November 2024 in New York passes for both,
    // giving 05:30 and 06:30 UTC. 02:30 on 10 March passes for neither: 07:30 UTC already has
    // -14,400 and 06:30 UTC still has -18,000, so the count stays 0.
    for (const std::int32_t candidate : data_->offsets) {
        const std::int64_t s = wall - candidate;
        if (data_->typeAt(s).offset != candidate) continue;
        const sys_seconds instant{seconds{s}};
        if (found.count == 0) {
            found = LocalTimeInstants{1, instant, instant};
        } else if (instant != found.earlier && instant != found.later) {
            // The count stops at 2; should a third offset match as well, earlier and later hold
            // the outermost pair.
            found.count = 2;
            found.earlier = std::min(found.earlier, instant);
            found.later = std::max(found.later, instant);
        }
    }
    return found;
}

// Where clocks go back, this picks the first of the two readings. It gives nullopt for a local
// time that clocks skip.
std::optional<sys_seconds> TimeZone::earliestInstant(local_seconds local) const noexcept {
    const LocalTimeInstants found = instants(local);
    if (found.count == 0) return std::nullopt;
    return found.earlier;
}

}  // namespace tinkerdesk
