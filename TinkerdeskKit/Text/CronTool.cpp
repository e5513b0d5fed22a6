/*
 * Turns cron text into sets of allowed values, then renders those sets as an English sentence or
 * searches them for run times. Parsing trims the text, swaps a macro for its expansion, splits at
 * blanks and hands each piece to a FieldParser, stopping at the first error. The isWildcard flag
 * and the step record how a field was typed, and describe picks its wording from them, while
 * nextRuns needs just the value sets and whether a day field was starred. The overloads that take
 * text parse first and pass a parse error on unchanged.
 */
#include "TinkerdeskKit/Text/CronTool.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

using Kind = CronField::Kind;

struct Macro {
    std::string_view name;
    std::string_view expansion;
};

// An expansion goes through the same field parser as typed text and ends up in the normalized
// form, so it must itself be a valid five-field expression.
constexpr std::array<Macro, 7> macros{{
    {"@yearly", "0 0 1 1 *"},
    {"@annually", "0 0 1 1 *"},
    {"@monthly", "0 0 1 * *"},
    {"@weekly", "0 0 * * 0"},
    {"@daily", "0 0 * * *"},
    {"@midnight", "0 0 * * *"},
    {"@hourly", "0 * * * *"},
}};

// The index is the stored value, Sunday being 0. The entries must stay in upper case, because
// value() compares them with upper-cased input.
constexpr std::array<std::string_view, 7> dayAbbreviations = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
// Months count from 1, so the value is the index plus one: "MAR" at index 2 gives 3.
constexpr std::array<std::string_view, 12> monthAbbreviations = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> monthNames = {"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};

// The macro's expansion when the whole text is one, in any letter case. Every
// macro is ASCII, and no other scalar lower-cases to one of its letters, so
// folding ASCII alone decides it.
std::optional<std::string_view> macroExpansion(std::string_view text) {
    for (const Macro& macro : macros) {
        // Equal sizes turn the prefix test into a whole match; without that check "@dailyx" would
        // pass as "@daily".
        if (text.size() == macro.name.size() && ASCII::startsWithIgnoringCase(text, macro.name))
            return macro.expansion;
    }
    return std::nullopt;
}

const CronFieldKindRow& row(Kind kind) noexcept { return enumEntry(cronFieldKindTable, kind); }

// Keeps empty pieces, so "5,,6" gives "5", "" and "6", and an empty text gives one empty piece.
// The field parser relies on this to notice a missing list item.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// Keeps signs away from decimal(), which accepts a minus: in "5--3" the range end is "-3", and
// this test makes it an invalid field instead of an out-of-range number.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Succeeds only when the number uses up the whole text and fits 64 bits; "5x" and a number too
// large both give nothing.
std::optional<std::int64_t> decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads one field as a comma list of parts, each a star, a value or a range with an optional step,
// and merges their values into one set. It holds only a view of the field text, which must outlive
// the parser.
class FieldParser {
public:
    FieldParser(std::string_view text, Kind kind) : text_(text), kind_(kind), row_(row(kind)) {}

    Expected<CronField, CronError> parse() const {
        CronField field;
        field.kind = kind_;
        field.source = std::string(text_);
        const bool isDayOfWeek = kind_ == Kind::dayOfWeek;
        // Day-of-week accepts 7 as a typed value, but open-ended parts stop at 6. Otherwise "1/3"
        // would cover 1, 4 and 7, adding Sunday to Monday and Thursday.
        const std::int64_t starTop = isDayOfWeek ? 6 : row_.upper;
        const std::vector<std::string_view> parts = split(text_, ',');
        for (const std::string_view part : parts) {
            if (part.empty()) return invalid();
            const std::vector<std::string_view> pieces = split(part, '/');
            if (pieces.size() > 2) return invalid();
            std::int64_t step = 1;
            if (pieces.size() == 2) {
                std::string_view stepText = pieces[1];
                if (stepText.starts_with('+')) stepText.remove_prefix(1);
                const std::optional<std::int64_t> parsed = stepText.empty() ? std::nullopt : decimal(stepText);
                // A step of 0 must not get through: the loop that fills the set would add it
                // forever without reaching the end.
                if (!parsed || *parsed < 1) return invalid();
                step = *parsed;
            }
            const std::string_view first = pieces[0];
            std::int64_t start = 0;
            std::int64_t end = 0;
            if (first == "*" || first == "?") {
                start = row_.lower;
                end = starTop;
                if (parts.size() == 1) {
                    if (step == 1) field.isWildcard = true;
                    else field.step = step;
                }
            } else if (first.find('-') == std::string_view::npos) {
                const Expected<std::int64_t, CronError> v = value(first);
                if (!v) return Unexpected(v.error());
                start = *v;
                // A single value with a step runs to the top of the field: "5/15" in minutes gives
                // 5, 20, 35 and 50. Without a step it is a range of one.
                end = pieces.size() == 2 ? starTop : *v;
                // With a step, a day-of-week part runs to Saturday; one that
                // starts at 7 (Sunday again) has nothing left to cover.
                if (pieces.size() == 2 && isDayOfWeek && *v == 7) continue;
            } else {
                const std::size_t dash = first.find('-');
                const Expected<std::int64_t, CronError> s = value(first.substr(0, dash));
                if (!s) return Unexpected(s.error());
                const Expected<std::int64_t, CronError> e = value(first.substr(dash + 1));
                if (!e) return Unexpected(e.error());
                start = *s;
                end = *e;
                if (end < start) {
                    // "5-0": an end of Sunday wraps to the end of the week.
                    if (!(isDayOfWeek && end == 0 && start >= 1)) return invalid();
                    // Stepping through 5, 6, 7 lets "5-0" cover Friday, Saturday and Sunday, since
                    // 7 is stored as 0 below. Other backward ranges, such as "6-1", are errors.
                    end = 7;
                }
            }
            // For "10-20/4" this stores 10, 14 and 18, then stops because the 2 left are fewer
            // than the step. Values that several parts share are stored once, as the set drops
            // duplicates.
            for (std::int64_t v = start; v <= end;) {
                field.values.insert(static_cast<int>(isDayOfWeek ? v % 7 : v));
                if (end - v < step) break;  // the next value would pass the end; also never overflows
                v += step;
            }
        }
        return field;
    }

private:
    // Reports the whole field and not just the part at fault, so "1,x" is quoted in full.
    Unexpected<CronError> invalid() const {
        return Unexpected(CronError{CronError::InvalidField{std::string(row_.name), std::string(text_)}});
    }

    // Reads one number or name. Names count only in the day-of-week and month fields and must
    // match the three letters exactly: "mon" is accepted, while "MONDAY" falls through to the
    // digit test and fails.
    Expected<std::int64_t, CronError> value(std::string_view piece) const {
        const std::string upper = Unicode::uppercased(piece);
        if (kind_ == Kind::dayOfWeek) {
            for (std::size_t k = 0; k < dayAbbreviations.size(); ++k)
                if (upper == dayAbbreviations[k]) return static_cast<std::int64_t>(k);
        } else if (kind_ == Kind::month) {
            for (std::size_t k = 0; k < monthAbbreviations.size(); ++k)
                if (upper == monthAbbreviations[k]) return static_cast<std::int64_t>(k + 1);
        }
        if (!isDigits(piece)) return invalid();
        const std::optional<std::int64_t> number = decimal(piece);
        // Digits too long for 64 bits end here as an invalid field, because there is no number to
        // put in an out-of-range message.
        if (!number) return invalid();
        // The limits come from the kind's table row, so 7 passes for day-of-week, while 0 fails
        // for day-of-month and month.
        if (*number < row_.lower || *number > row_.upper)
            return Unexpected(
                CronError{CronError::OutOfRange{std::string(row_.name), *number, row_.lower, row_.upper}});
        return *number;
    }

    std::string_view text_;
    Kind kind_;
    const CronFieldKindRow& row_;
};

// ---------------------------------------------------------------------------
// Description

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The teens are tested on the last two digits before the last digit decides: 12 and 112 take "th",
// while 22 takes "nd".
std::string ordinal(std::int64_t n) {
    if (n == 1) return "";
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                         : last == 1                    ? "st"
                         : last == 2                    ? "nd"
                         : last == 3                    ? "rd"
                                                        : "th";
    return std::to_string(n) + suffix;
}

// Puts no comma before "and": three items read "a, b and c", two read "a and b".
std::string englishList(const std::vector<std::string>& items) {
    if (items.empty()) return "";
    if (items.size() == 1) return items[0];
    std::string out;
    for (std::size_t k = 0; k + 1 < items.size(); ++k) {
        if (k > 0) out += ", ";
        out += items[k];
    }
    return out + " and " + items.back();
}

// Needs ascending values without duplicates, as sorted() gives. Runs of three or more shrink to a
// dash and a pair stays together as one item: 1, 2, 3, 5, 6, 9 becomes "1–3, 5, 6 and 9".
std::string compactList(const std::vector<int>& sorted) {
    std::vector<std::string> items;
    for (std::size_t k = 0; k < sorted.size();) {
        std::size_t end = k + 1;
        while (end < sorted.size() && sorted[end] == sorted[end - 1] + 1) ++end;
        if (end - k >= 3) {
            items.push_back(std::to_string(sorted[k]) + "–" + std::to_string(sorted[end - 1]));
        } else {
            std::string item = std::to_string(sorted[k]);
            if (end - k == 2) item += ", " + std::to_string(sorted[k + 1]);
            items.push_back(std::move(item));
        }
        k = end;
    }
    return englishList(items);
}

// The size comparison works only for sorted, distinct values: 9 to 17 spans nine numbers and holds
// nine. A single value does not count as a run.
bool contiguous(const std::vector<int>& sorted) {
    return sorted.size() >= 2 && sorted.back() - sorted.front() + 1 == static_cast<int>(sorted.size());
}

// Prefers clock times when the fields name few enough of them, and otherwise joins a minute phrase
// to an hour phrase. The order of the tests matters, since a flagged field also has values that
// would fit later branches.
std::string timePhrase(const CronField& minute, const CronField& hour) {
    if (minute.values.size() == 1 && hour.values.size() == 1)
        return "At " + twoDigits(*hour.values.begin()) + ":" + twoDigits(*minute.values.begin());
    // "0 9,17 * * *" reads "At 09:00 and 17:00". Seven or more hours would make a long list, so
    // "30 9-17 * * *" goes on to "At minute 30 from 09:00 through 17:59".
    if (minute.values.size() == 1 && !hour.isWildcard && !hour.step && hour.values.size() < 7) {
        std::vector<std::string> times;
        for (const int h : hour.values) times.push_back(twoDigits(h) + ":" + twoDigits(*minute.values.begin()));
        return "At " + englishList(times);
    }
    std::string phrase;
    if (minute.isWildcard) phrase = "Every minute";
    else if (minute.step) phrase = "Every " + std::to_string(*minute.step) + " minutes";
    else if (minute.values.size() == 1) phrase = "At minute " + std::to_string(*minute.values.begin());
    else phrase = "At minutes " + compactList(minute.sorted());

    const std::vector<int> hours = hour.sorted();
    if (hour.isWildcard) {
        // "Every minute" and "Every 15 minutes" already imply all hours; only fixed minutes need
        // the hour spelled out, as in "At minute 0 past every hour".
        if (!minute.isWildcard && !minute.step) phrase += " past every hour";
    } else if (hour.step) {
        phrase += " past every " + ordinal(*hour.step) + " hour";
    } else if (hours.size() == 1) {
        phrase += " past hour " + std::to_string(hours[0]);
    } else if (contiguous(hours)) {
        // The end is written as :59 because minutes within the last hour still run.
        phrase += " from " + twoDigits(hours.front()) + ":00 through " + twoDigits(hours.back()) + ":59";
    } else {
        phrase += " past hours " + compactList(hours);
    }
    return phrase;
}

std::string monthDayText(const CronField& field) {
    if (field.step) return "every " + ordinal(*field.step) + " day-of-month";
    if (field.values.size() == 1) return "day-of-month " + std::to_string(*field.values.begin());
    return "days-of-month " + compactList(field.sorted());
}

// Week days and months: names from `names`, indexed by value minus `first`.
template <std::size_t N>
std::string namedText(const CronField& field, const std::array<std::string_view, N>& names, int first,
                      std::string_view unit) {
    if (field.step) return "every " + ordinal(*field.step) + " " + std::string(unit);
    const std::vector<int> sorted = field.sorted();
    const auto nameOf = [&](int v) { return std::string(names[static_cast<std::size_t>(v - first)]); };
    // Two neighbours are listed by name instead of as a range. Order follows the stored values, so
    // "5-7" holds 0, 5 and 6 and reads "Sunday, Friday and Saturday".
    if (sorted.size() >= 3 && contiguous(sorted)) return nameOf(sorted.front()) + " through " + nameOf(sorted.back());
    std::vector<std::string> items;
    for (const int v : sorted) items.push_back(nameOf(v));
    return englishList(items);
}

}  // namespace

std::string_view rawValue(CronField::Kind kind) noexcept { return enumRawValue(cronFieldKindTable, kind); }

std::optional<CronField::Kind> cronFieldKind(std::string_view text) noexcept {
    return enumFromRawValue(cronFieldKindTable, text);
}

std::string_view name(CronField::Kind kind) noexcept { return row(kind).name; }

std::string CronError::description() const {
    if (const auto* count = std::get_if<WrongFieldCount>(&reason))
        return "Expected 5 fields (minute hour day-of-month month day-of-week); found " +
               std::to_string(count->count) + ".";
    if (const auto* invalid = std::get_if<InvalidField>(&reason))
        return "Invalid " + invalid->name + " field: '" + MessageQuote::excerpt(invalid->value) + "'.";
    // The last alternative is taken without a test. A new kind of error needs its own branch
    // above, or std::get throws here.
    const auto& range = std::get<OutOfRange>(reason);
    std::string name = range.name;
    // The table's names are in lower case and this one opens the sentence: "Day-of-month value 32
    // is outside 1–31."
    if (!name.empty()) name[0] = ASCII::upper(name[0]);
    return name + " value " + std::to_string(range.value) + " is outside " + std::to_string(range.lower) + "–" +
           std::to_string(range.upper) + ".";
}

namespace CronTool {

Expected<CronExpression, CronError> parse(std::string_view text) {
    std::string_view trimmed = Unicode::trimmed(text);
    // After this, trimmed may view the macro table instead of the caller's text. The field views
    // below only have to last until the function returns, as the results copy them.
    if (const std::optional<std::string_view> expansion = macroExpansion(trimmed)) trimmed = *expansion;

    // Only spaces and tabs separate fields; any other white space stays inside one.
    std::vector<std::string_view> pieces;
    for (std::size_t k = 0; k < trimmed.size();) {
        if (trimmed[k] == ' ' || trimmed[k] == '\t') {
            ++k;
            continue;
        }
        // The last field has no blank after it, so npos is cut down to the end of the text.
        const std::size_t end = std::min(trimmed.find_first_of(" \t", k), trimmed.size());
        pieces.push_back(trimmed.substr(k, end - k));
        k = end;
    }
    // An @-word that is not in the macro table arrives here as one piece and is reported as a
    // wrong count of 1.
    if (pieces.size() != 5)
        return Unexpected(CronError{CronError::WrongFieldCount{static_cast<std::int64_t>(pieces.size())}});

    CronExpression expression;
    // Listed in the order the fields are typed, with month before day-of-week, unlike the Kind
    // enum. Pieces are paired by position, so reordering this list would read them into the wrong
    // fields.
    const std::array<std::pair<CronField*, Kind>, 5> fields{{{&expression.minute, Kind::minute},
                                                             {&expression.hour, Kind::hour},
                                                             {&expression.dayOfMonth, Kind::dayOfMonth},
                                                             {&expression.month, Kind::month},
                                                             {&expression.dayOfWeek, Kind::dayOfWeek}}};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        Expected<CronField, CronError> field = FieldParser(pieces[k], fields[k].second).parse();
        if (!field) return Unexpected(std::move(field).error());
        *fields[k].first = std::move(field).value();
        // Blanks collapse but letter case stays: "0  9 * * Mon" becomes "0 9 * * Mon".
        if (k > 0) expression.normalized += ' ';
        expression.normalized += pieces[k];
    }
    return expression;
}

std::string describe(const CronExpression& expression) {
    std::string sentence = timePhrase(expression.minute, expression.hour);
    const CronField& monthDay = expression.dayOfMonth;
    const CronField& weekDay = expression.dayOfWeek;
    const auto weekDayText = [&] { return namedText(weekDay, dayNames, 0, "day-of-week"); };
    if (monthDay.isWildcard && !weekDay.isWildcard) {
        sentence += " on " + weekDayText();
    } else if (!monthDay.isWildcard && weekDay.isWildcard) {
        sentence += " on " + monthDayText(monthDay);
    } else if (!monthDay.isWildcard && !weekDay.isWildcard) {
        // A starred day field makes the days the intersection, which reads as a condition.
        const bool both = monthDay.isStarred() || weekDay.isStarred();
        sentence += " on " + monthDayText(monthDay) + (both ? " if it's " : " and on ") + weekDayText();
    }
    if (!expression.month.isWildcard) sentence += " in " + namedText(expression.month, monthNames, 1, "month");
    return sentence + ".";
}

Expected<std::string, CronError> describe(std::string_view text) {
    Expected<CronExpression, CronError> expression = parse(text);
    if (!expression) return Unexpected(std::move(expression).error());
    return describe(*expression);
}

// Walks the zone's calendar day by day, tests the date first and tries hours and minutes only on
// days that match. Going through days, hours and minutes in rising order is what puts the runs in
// sequence without a sort.
std::vector<std::chrono::sys_seconds> nextRuns(const CronExpression& expression,
                                               std::chrono::system_clock::time_point after, int count,
                                               const TimeZone& timeZone) {
    using namespace std::chrono;
    std::vector<sys_seconds> runs;
    if (count < 1) return runs;
    // The cap keeps a huge count from reserving memory for runs that may never be found.
    runs.reserve(static_cast<std::size_t>(std::min(count, 1024)));

    // Runs fall on whole minutes, so "later than after" is "later than after's second".
    const sys_seconds afterSecond = floor<seconds>(after);
    // Starts on the local day that contains after, since later times on that day may still run;
    // those already past are dropped below.
    local_days day = floor<days>(timeZone.localTime(afterSecond));
    const std::vector<int> hours = expression.hour.sorted();
    const std::vector<int> minutes = expression.minute.sorted();
    // Cron joins two restricted day fields with "or": "0 0 13 * 5" runs on each 13th and each
    // Friday. A starred field needs "and", because a plain star matches every day and with "or"
    // would cancel the other field's limit.
    const bool needsBoth = expression.dayOfMonth.isStarred() || expression.dayOfWeek.isStarred();

    // The bound ends the search for dates that never come: "0 0 30 2 *" returns an empty list.
    for (int examined = 0; examined < searchDays; ++examined, day += days{1}) {
        const year_month_day date{day};
        if (!expression.month.values.contains(static_cast<int>(static_cast<unsigned>(date.month())))) continue;
        const bool monthDayMatches =
            expression.dayOfMonth.values.contains(static_cast<int>(static_cast<unsigned>(date.day())));
        // c_encoding counts Sunday as 0, the same numbering as the stored values.
        const bool weekDayMatches = expression.dayOfWeek.values.contains(static_cast<int>(weekday{day}.c_encoding()));
        if (needsBoth ? !(monthDayMatches && weekDayMatches) : !(monthDayMatches || weekDayMatches)) continue;
        for (const int h : hours) {
            for (const int m : minutes) {
                const std::optional<sys_seconds> run = timeZone.earliestInstant(day + std::chrono::hours{h} +
                                                                                std::chrono::minutes{m});
                // The comparison is between instants, not local times, so it stays right when the
                // clock is set back. It also makes the result strictly later: a run at after's own
                // second is left out.
                if (!run || *run <= afterSecond) continue;
                runs.push_back(*run);
                if (static_cast<int>(runs.size()) == count) return runs;
            }
        }
    }
    return runs;
}

Expected<std::vector<std::chrono::sys_seconds>, CronError> nextRuns(std::string_view text,
                                                                    std::chrono::system_clock::time_point after,
                                                                    int count, const TimeZone& timeZone) {
    Expected<CronExpression, CronError> expression = parse(text);
    if (!expression) return Unexpected(std::move(expression).error());
    return nextRuns(*expression, after, count, timeZone);
}

// Stricter than parse, because ordinary text should not be taken for cron. The cheap tests on
// length, line breaks and marks come before the full parse.
bool looksLikeCron(std::string_view text) {
    constexpr std::size_t maxCharacters = 120;
    const std::string_view trimmed = Unicode::trimmed(text);
    // A text has no more characters than bytes, so the byte count settles short texts and only
    // longer ones need their characters located.
    if (trimmed.size() > maxCharacters && Unicode::byteOffsetOfCharacter(trimmed, maxCharacters) < trimmed.size())
        return false;
    if (trimmed.find('\n') != std::string_view::npos) return false;
    if (macroExpansion(trimmed)) return true;
    // Five bare numbers such as "1 2 3 4 5" would parse, yet could be any list of numbers, so a
    // cron mark or a letter is required. "1 2 3 4 MON" qualifies by its letters.
    bool hasMark = trimmed.find_first_of("*/,-") != std::string_view::npos;
    if (!hasMark) {
        Unicode::forEachCharacter(trimmed, [&](std::string_view character, std::size_t) {
            hasMark = Unicode::isLetter(character);
            return !hasMark;
        });
    }
    // A mark or letter alone proves little: "well-known" has both a dash and letters but fails the
    // parse.
    return hasMark && parse(trimmed).has_value();
}

}  // namespace CronTool

}  // namespace tinkerdesk
