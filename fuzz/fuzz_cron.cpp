// Cron expressions over arbitrary text: parsing never crashes; a failure has
// one of the three messages and is never recognised as cron; a parsed
// expression re-parses from its normalized text to itself, keeps its fields
// within their ranges, describes itself in one sentence, and its next runs
// (in a zone with clock changes, near one of them) are ascending, later than
// the start, each a time the fields allow, and, within a few days of the
// start, every such time.
//
// Input: the expression text. A hash of it picks the zone, the run count and
// the start, so that seeds stay readable.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Text/CronTool.h"

using namespace tinkerdesk;
using namespace std::chrono;

namespace {

constexpr std::size_t maxInput = 512;
// How far after the start every allowed minute is checked against the runs.
constexpr minutes checkedSpan{3 * 24 * 60};

void check(bool condition) {
    if (!condition) std::abort();
}

const std::vector<TimeZone>& zones() {
    static const std::vector<TimeZone> list = [] {
        std::vector<TimeZone> out{TimeZone::utc()};
        for (const char* name : {"America/New_York", "Australia/Lord_Howe", "Pacific/Apia"})
            if (std::optional<TimeZone> zone = TimeZone::named(name)) out.push_back(*zone);
        out.push_back(*TimeZone::fromPOSIXRule("<-02>2<-01>,M3.5.0/-1,M10.5.0/0"));
        return out;
    }();
    return list;
}

// Instants next to clock changes of the zones above.
constexpr std::int64_t interestingStarts[] = {
    1'615'705'200,  // 2021-03-14 07:00 UTC, New York springs forward
    1'636'264'800,  // 2021-11-07 06:00 UTC, New York falls back
    1'728'142'200,  // 2024-10-05 15:30 UTC, Lord Howe moves half an hour
    1'325'239'200,  // 2011-12-30 10:00 UTC, Samoa skips a day
    1'900'000'000,  // 2030, past the listed transitions
};

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return h;
}

const CronField& field(const CronExpression& e, CronField::Kind kind) {
    switch (kind) {
        case CronField::Kind::minute: return e.minute;
        case CronField::Kind::hour: return e.hour;
        case CronField::Kind::dayOfMonth: return e.dayOfMonth;
        case CronField::Kind::dayOfWeek: return e.dayOfWeek;
        case CronField::Kind::month: return e.month;
    }
    return e.minute;
}

void checkFields(const CronExpression& e) {
    for (const CronFieldKindRow& row : cronFieldKindTable) {
        const CronField& f = field(e, row.value);
        check(f.kind == row.value);
        const int top = row.value == CronField::Kind::dayOfWeek ? 6 : row.upper;
        check(!f.values.empty() || row.value == CronField::Kind::dayOfWeek);
        for (const int v : f.values) check(v >= row.lower && v <= top);
        if (f.isWildcard) check(static_cast<int>(f.values.size()) == top - row.lower + 1 && !f.step);
        if (f.step) check(*f.step >= 2 && f.isStarred());
    }
}

bool allowed(const CronExpression& e, local_seconds local) {
    const local_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    const bool monthDay = e.dayOfMonth.values.contains(static_cast<int>(static_cast<unsigned>(date.day())));
    const bool weekDay = e.dayOfWeek.values.contains(static_cast<int>(weekday{day}.c_encoding()));
    const bool dayMatches = e.dayOfMonth.isStarred() || e.dayOfWeek.isStarred() ? monthDay && weekDay
                                                                                : monthDay || weekDay;
    return time.seconds().count() == 0 && e.minute.values.contains(static_cast<int>(time.minutes().count())) &&
           e.hour.values.contains(static_cast<int>(time.hours().count())) &&
           e.month.values.contains(static_cast<int>(static_cast<unsigned>(date.month()))) && dayMatches;
}

void checkRuns(const CronExpression& e, std::uint64_t h) {
    const TimeZone& zone = zones()[h % zones().size()];
    const int count = 1 + static_cast<int>((h >> 8) % 8);
    const sys_seconds after{seconds{interestingStarts[(h >> 16) % std::size(interestingStarts)] -
                                    static_cast<std::int64_t>((h >> 24) % (3 * 86'400))}};
    const std::vector<sys_seconds> runs = CronTool::nextRuns(e, after, count, zone);
    check(static_cast<int>(runs.size()) <= count);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        check(runs[k] > after && (k == 0 || runs[k] > runs[k - 1]));
        const local_seconds local = zone.localTime(runs[k]);
        check(allowed(e, local));
        check(zone.earliestInstant(local) == runs[k]);
    }
    // Every allowed minute before the last run (and within the checked span)
    // is a run, unless it is the later instant of a repeated local time.
    const std::set<sys_seconds> listed(runs.begin(), runs.end());
    const sys_seconds end = runs.size() == static_cast<std::size_t>(count) ? runs.back() : after + checkedSpan;
    for (sys_seconds t = ceil<minutes>(after + seconds{1}); t <= std::min(end, after + checkedSpan); t += minutes{1}) {
        const local_seconds local = zone.localTime(t);
        if (allowed(e, local) && zone.earliestInstant(local) == t) check(listed.contains(t));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Expected<CronExpression, CronError> parsed = CronTool::parse(text);
    const bool recognised = CronTool::looksLikeCron(text);
    if (!parsed) {
        check(!recognised);
        const std::string message = parsed.error().description();
        check(message.starts_with("Expected 5 fields") || message.starts_with("Invalid ") ||
              message.find(" value ") != std::string::npos);
        check(message.ends_with("."));
        return 0;
    }
    const CronExpression& e = *parsed;
    checkFields(e);
    const Expected<CronExpression, CronError> again = CronTool::parse(e.normalized);
    check(again.has_value() && *again == e);

    const std::string sentence = CronTool::describe(e);
    check(!sentence.empty() && sentence.ends_with(".") && sentence.find('.') == sentence.size() - 1);
    checkRuns(e, hashOf(text));
    return 0;
}
