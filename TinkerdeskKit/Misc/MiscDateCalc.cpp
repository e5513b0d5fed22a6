// The date calculator over the Gregorian calendar of Platform/Calendar.

#include "TinkerdeskKit/Misc/MiscDateCalc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Misc/MiscTimeZone.h"
#include "TinkerdeskKit/Platform/Calendar.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

using Failure = Unexpected<DateCalcError>;

constexpr std::string_view kEnterAmount = "Enter an amount like 30 days, 2 weeks, 1y 6mo or 10 business days";
// Appended after the quoted word when add meets leftover text or an unknown unit, hence the
// leading space and dash.
constexpr std::string_view kUnitsHint = " — use y, mo, w, d, h, m, s or business days";
constexpr std::string_view kOutOfRange = "The result is out of range";

// Starts at Sunday because calendar weekdays here count from Sunday = 1, so the index is the
// weekday minus one.
constexpr std::array<std::string_view, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

Failure fail(std::string message) { return Failure(DateCalcError{std::move(message)}); }

std::string_view weekdayName(int weekday) {
    // The clamp keeps the index inside the table: 0 would read as Sunday and 9 as Saturday instead
    // of reaching past either end.
    return kWeekdayNames[static_cast<std::size_t>(std::clamp(weekday, 1, 7) - 1)];
}

// Every occurrence of `from` that no letter follows, left to right.
std::string replacedWholeWords(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // End of the input already dealt with; the text from here to the next accepted hit is copied
    // over unchanged.
    std::size_t at = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, found + 1)) {
        const std::size_t end = found + from.size();
        // A hit inside a longer word is passed over without moving `at`, so its text is copied
        // later as it stands. In "1 business daylight" the letter l follows "business day" and
        // nothing is replaced. The test knows lowercase a to z, so the text must be lowercased
        // first; what comes before the hit is not tested.
        if (end < text.size() && text[end] >= 'a' && text[end] <= 'z') continue;
        out.append(text.substr(at, found - at));
        out.append(to);
        at = end;
        // The loop header searches from found + 1, so this makes the next search begin exactly at
        // the end of the replaced word.
        found = end - 1;
    }
    out.append(text.substr(at));
    return out;
}

// Every occurrence of `from`, left to right and without overlaps.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    for (;;) {
        // `from` must not be empty: an empty one would be found at `at` again and again and the
        // loop would not end. Replacements are not searched again, so "1y and and 2d" with " and "
        // made a blank becomes "1y and 2d".
        const std::size_t found = text.find(from, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at));
        out.append(to);
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

// Tells add which arithmetic a term needs: one calendar step of the whole amount, or the
// weekend-skipping walk of addingBusinessDays.
enum class Step { calendar, businessDays };

struct UnitStep {
    Step step = Step::calendar;
    CalendarUnit unit = CalendarUnit::day;
};

// Looks up a lowercase unit word by exact match; nothing for an unknown one. A lone "m" is
// minutes, while months need at least "mo". "bd" is the word add puts in place of "business days"
// and its variants.
std::optional<UnitStep> unitStep(std::string_view word) {
    struct Entry {
        std::string_view word;
        CalendarUnit unit;
    };
    static constexpr std::array<Entry, 33> table{{
        {"y", CalendarUnit::year},         {"yr", CalendarUnit::year},        {"yrs", CalendarUnit::year},
        {"year", CalendarUnit::year},      {"years", CalendarUnit::year},     {"mo", CalendarUnit::month},
        {"mos", CalendarUnit::month},      {"month", CalendarUnit::month},    {"months", CalendarUnit::month},
        {"w", CalendarUnit::weekOfYear},   {"wk", CalendarUnit::weekOfYear},  {"wks", CalendarUnit::weekOfYear},
        {"week", CalendarUnit::weekOfYear}, {"weeks", CalendarUnit::weekOfYear}, {"d", CalendarUnit::day},
        {"day", CalendarUnit::day},        {"days", CalendarUnit::day},       {"h", CalendarUnit::hour},
        {"hr", CalendarUnit::hour},        {"hrs", CalendarUnit::hour},       {"hour", CalendarUnit::hour},
        {"hours", CalendarUnit::hour},     {"m", CalendarUnit::minute},       {"min", CalendarUnit::minute},
        {"mins", CalendarUnit::minute},    {"minute", CalendarUnit::minute},  {"minutes", CalendarUnit::minute},
        {"s", CalendarUnit::second},       {"sec", CalendarUnit::second},     {"secs", CalendarUnit::second},
        {"second", CalendarUnit::second},  {"seconds", CalendarUnit::second}, {"bd", CalendarUnit::day},
    }};
    for (const Entry& e : table) {
        if (e.word != word) continue;
        // "bd" is the one entry that turns into a business-day step; its day unit in the table is
        // then not used by add.
        return UnitStep{word == "bd" ? Step::businessDays : Step::calendar, e.unit};
    }
    return std::nullopt;
}

// The decimal value of ASCII digits, nothing when it does not fit 64 bits
// (digits of other scripts, which the pattern's \d also takes, do not read
// as a decimal integer either).
std::optional<std::int64_t> decimal(std::string_view digits) {
    std::int64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tests before multiplying, so the sum below cannot overflow. The largest value ends in
        // 807: with 922337203685477580 read so far, a next digit 7 passes and an 8 is refused.
        if (n > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Weekday 1 is Sunday and 7 is Saturday. An instant the calendar has no fields for counts as no
// weekend.
bool isWeekend(const Calendar& calendar, double instant) {
    const std::optional<CalendarFields> f = calendar.fields(instant);
    return f && (f->weekday == 1 || f->weekday == 7);
}

// Steps over Mondays to Fridays; nothing when the calendar runs out of dates.
std::optional<double> addingBusinessDays(std::int64_t n, double instant, const Calendar& calendar) {
    // Zero takes the forward direction but makes no step, so an amount of 0 leaves the instant
    // alone, even on a Saturday. Negating n relies on the caller's bound; add keeps it within
    // maxAmount.
    const int direction = n >= 0 ? 1 : -1;
    std::int64_t r = n >= 0 ? n : -n;
    // Large counts jump whole weeks first, since seven days hold five business days from any
    // starting weekday and land on the same weekday. For 23, q is 3: 21 days are jumped and 8
    // steps remain. The jump leaves 5 to 9 steps to walk, so the walk below still ends on a
    // business day when the start is a weekend.
    if (r > 10) {
        const std::int64_t q = (r - 5) / 5;
        const std::optional<double> jumped = calendar.adding(CalendarUnit::day, q * 7 * direction, instant);
        if (!jumped) return std::nullopt;
        instant = *jumped;
        r -= 5 * q;
    }
    while (r > 0) {
        const std::optional<double> next = calendar.adding(CalendarUnit::day, direction, instant);
        if (!next) return std::nullopt;
        instant = *next;
        // A weekend day is stepped over without being counted. From a Friday, one business day
        // takes three calendar steps: Saturday, Sunday, then Monday, which brings r to 0.
        if (!isWeekend(calendar, instant)) --r;
    }
    return instant;
}

// Whole calendar days from one instant to the other, negative when `to` is earlier; 0 when the
// calendar gives no difference. Callers that want dates compared without their times pass starts
// of days.
std::int64_t daysBetween(const Calendar& calendar, double from, double to) {
    const auto d = calendar.difference(std::array{CalendarUnit::day}, from, to);
    return d ? (*d)[0] : 0;
}

}  // namespace

// Collects the non-zero parts from largest to smallest and joins them, so zero parts in the middle
// vanish: 1 year, 0 months and 3 days reads "1 year and 3 days".
std::string DateCalcDifference::calendarSummary() const {
    const std::array<std::pair<std::int64_t, std::string_view>, 6> parts = {{
        {years, "year"}, {months, "month"}, {days, "day"}, {hours, "hour"}, {minutes, "minute"}, {seconds, "second"},
    }};
    std::vector<std::string> texts;
    for (const auto& [value, unit] : parts) {
        if (value == 0) continue;
        std::string text = std::to_string(value) + " " + std::string(unit);
        if (value != 1) text += 's';
        texts.push_back(std::move(text));
    }
    if (texts.empty()) return "Same moment";
    std::string out = texts.front();
    // The last text is joined with " and ", the ones before it with a comma. A single text skips
    // the loop.
    for (std::size_t k = 1; k < texts.size(); ++k) out += (k + 1 == texts.size() ? " and " : ", ") + texts[k];
    return out;
}

namespace DateCalc {

// Full weeks give five each and just the remaining days are looked at one by one, so the cost does
// not grow with the range. Ten days from a Friday (6): one week gives 5, then Friday, Saturday and
// Sunday add 1, which makes 6.
std::int64_t countBusinessDays(int firstWeekday, std::int64_t days) noexcept {
    if (days < 1) return 0;
    std::int64_t count = days / 7 * 5;
    const int w = std::clamp(firstWeekday, 1, 7);
    for (std::int64_t k = 0; k < days % 7; ++k) {
        const std::int64_t weekday = (w + k - 1) % 7;  // 0 Sunday … 6 Saturday
        if (weekday != 0 && weekday != 6) ++count;
    }
    return count;
}

// Matches by hand at each position and moves on by one scalar after a failure. "1y 6mo" gives {"",
// "1", "y"} over bytes 0 to 2 and {"", "6", "mo"} over bytes 2 to 6: the blank before the 6
// belongs to the second term, which add relies on when it gathers what no term covered.
std::vector<AmountTerm> amountTerms(std::string_view text) {
    // Scalars with their byte offsets, and for each position where its run of
    // blanks, digits or letters ends: each try below is then a few lookups.
    struct Scalar {
        char32_t value;
        std::size_t offset;
    };
    std::vector<Scalar> scalars;
    Unicode::forEachScalar(text, [&](char32_t s, std::size_t offset, std::size_t) { scalars.push_back({s, offset}); });
    const std::size_t n = scalars.size();
    // Matching works in scalar positions but terms carry byte ranges, and the two differ once a
    // scalar takes several bytes. Position n maps to the end of the text.
    const auto byteAt = [&](std::size_t i) { return i < n ? scalars[i].offset : text.size(); };
    const auto isBlank = [&](std::size_t i) { return Unicode::isWhitespace(scalars[i].value); };
    const auto isDigit = [&](std::size_t i) { return Unicode::isDecimalDigit(scalars[i].value); };
    const auto isLetter = [&](std::size_t i) { return scalars[i].value >= 'a' && scalars[i].value <= 'z'; };
    // The extra slot at n holds n, so lookups just past the last scalar stay in range and read as
    // an empty run.
    std::vector<std::size_t> blankEnd(n + 1, n), digitEnd(n + 1, n), letterEnd(n + 1, n);
    // Filled from the back because a run's end is known from its right neighbour: for "12d",
    // digitEnd is 2 at positions 0, 1 and 2.
    for (std::size_t i = n; i-- > 0;) {
        blankEnd[i] = isBlank(i) ? blankEnd[i + 1] : i;
        digitEnd[i] = isDigit(i) ? digitEnd[i + 1] : i;
        letterEnd[i] = isLetter(i) ? letterEnd[i + 1] : i;
    }
    // Digits then blanks then letters from j; the end of the term, or n + 1.
    const auto rest = [&](std::size_t j, std::size_t& digitsEnd, std::size_t& lettersBegin) -> std::size_t {
        if (j >= n || !isDigit(j)) return n + 1;
        digitsEnd = digitEnd[j];
        lettersBegin = blankEnd[digitsEnd];
        if (lettersBegin >= n || !isLetter(lettersBegin)) return n + 1;
        return letterEnd[lettersBegin];
    };
    std::vector<AmountTerm> terms;
    std::size_t i = 0;
    while (i < n) {
        const bool signed_ = scalars[i].value == '+' || scalars[i].value == '-';
        // After a sign the blanks are looked up one further on; with the sign as last scalar that
        // is position n, which the extra slot covers.
        const std::size_t digitsBegin = blankEnd[signed_ ? i + 1 : i];
        std::size_t digitsEnd = 0, lettersBegin = 0;
        const std::size_t end = rest(digitsBegin, digitsEnd, lettersBegin);
        // n itself is a valid end, for a term that reaches the end of the text, so failure is n +
        // 1.
        if (end > n) {
            ++i;
            continue;
        }
        AmountTerm term;
        if (signed_) term.sign = std::string(1, static_cast<char>(scalars[i].value));
        term.digits = std::string(text.substr(byteAt(digitsBegin), byteAt(digitsEnd) - byteAt(digitsBegin)));
        term.unit = std::string(text.substr(byteAt(lettersBegin), byteAt(end) - byteAt(lettersBegin)));
        term.begin = byteAt(i);
        term.end = byteAt(end);
        terms.push_back(std::move(term));
        i = end;
    }
    return terms;
}

// Passes false for the default time, so a day without a time does not take the current one. A
// failure keeps the reader's message and changes type alone.
Expected<MiscDateReaderResult, DateCalcError> parse(std::string_view text, TimestampInstant now, const TimeZone& timeZone) {
    Expected<MiscDateReaderResult, MiscDateReaderError> read = MiscDateReader::parse(text, now, timeZone, false);
    if (!read) return fail(std::move(read).error().message);
    return std::move(read).value();
}

// Works on the ordered pair and keeps the direction in `negative`, so the parts describe the span
// from the earlier to the later instant. Calendar parts follow the exact instants, day totals the
// dates: 23:00 to 01:00 the next day is 2 hours and 0 days in parts, yet totalDays is 1.
DateCalcDifference difference(TimestampInstant from, TimestampInstant to, const TimeZone& timeZone) {
    DateCalcDifference d;
    const Calendar calendar(timeZone);
    d.negative = to < from;
    const double start = secondsSince1970(d.negative ? to : from);
    const double end = secondsSince1970(d.negative ? from : to);
    if (const auto parts = calendar.difference(std::array{CalendarUnit::year, CalendarUnit::month, CalendarUnit::day,
                                                          CalendarUnit::hour, CalendarUnit::minute, CalendarUnit::second},
                                               start, end)) {
        // The indexes follow the order of the units in the request above; the two must change
        // together.
        d.years = (*parts)[0];
        d.months = (*parts)[1];
        d.days = (*parts)[2];
        d.hours = (*parts)[3];
        d.minutes = (*parts)[4];
        d.seconds = (*parts)[5];
    }
    // Comparing starts of days makes totalDays a count of dates. The first day is counted and the
    // last is not: Friday to Monday gives 3 days, of which 1 is a business day and 2 are weekend
    // days. If either start is missing, the day totals stay 0.
    const std::optional<double> startDay = calendar.startOfDay(start);
    const std::optional<double> endDay = calendar.startOfDay(end);
    if (startDay && endDay) {
        d.totalDays = daysBetween(calendar, *startDay, *endDay);
        if (const std::optional<CalendarFields> f = calendar.fields(*startDay))
            d.businessDays = countBusinessDays(f->weekday, d.totalDays);
    }
    d.totalWeeks = d.totalDays / 7;
    d.remainderDays = d.totalDays % 7;
    d.totalSeconds = end - start;
    // Taken from elapsed seconds, so hours and minutes keep fractions and need not equal totalDays
    // times 24.
    d.totalHours = d.totalSeconds / 3600;
    d.totalMinutes = d.totalSeconds / 60;
    d.weekendDays = d.totalDays - d.businessDays;
    return d;
}

// Normalises the wording, splits it into terms, refuses any leftover text, then applies the terms
// from left to right to a running instant. The first problem ends the call with a message and no
// partial result.
Expected<TimestampInstant, DateCalcError> add(std::string_view amount, TimestampInstant to, bool subtract,
                                              const TimeZone& timeZone) {
    std::string text = Unicode::lowercased(amount);
    // A comma is a separator, not a digit group: "1,000 days" becomes "1 000 days" and is refused
    // over the leftover "1".
    text = replacedAll(text, ",", " ");
    text = replacedAll(text, " and ", " ");
    // A term holds a single unit word, so a two-word unit has to shrink to one: "10 business days"
    // would otherwise read as unit "business" with "days" left over.
    for (const std::string_view words : {"business days", "businessdays", "working days", "workdays", "weekdays"})
        text = replacedAll(text, words, "bd");
    // "1 business day": the singular of a count of one. Only a whole word is
    // taken, so text that was refused before ("1 business daylight") is
    // refused the same way.
    for (const std::string_view words : {"business day", "working day", "workday"})
        text = replacedWholeWords(text, words, "bd");

    const std::vector<AmountTerm> terms = amountTerms(text);
    if (terms.empty()) return fail(std::string(kEnterAmount));
    {
        // Gathers what lies between the terms. The added blank keeps text on both sides of a term
        // from running together: "2 weeks foo 3 days" leaves "foo" between blanks, and that word
        // is quoted back.
        std::string rest;
        std::size_t at = 0;
        for (const AmountTerm& term : terms) {
            rest.append(text, at, term.begin - at);
            rest += ' ';
            at = term.end;
        }
        rest.append(text, at, std::string::npos);
        std::size_t start = 0;
        while (start < rest.size()) {
            // Without a further blank the word runs to the end of `rest`; start then lands past
            // the end and stops the loop.
            const std::size_t space = std::min(rest.find(' ', start), rest.size());
            if (space > start) return fail("Couldn’t read “" + MessageQuote::excerpt(std::string_view(rest).substr(start, space - start)) + "”" + std::string(kUnitsHint));
            start = space + 1;
        }
    }

    const Calendar calendar(timeZone);
    double result = secondsSince1970(to);
    // Order matters, since a term starts where the one before it landed. From a Friday, "1 day 1
    // business day" gives Monday, while "1 business day 1 day" gives Tuesday.
    for (const AmountTerm& term : terms) {
        const std::optional<std::int64_t> number = decimal(term.digits);
        // The bound applies to a single term, with 1000000 itself accepted. It also makes the
        // negations below harmless to the integer range.
        if (!number || *number > maxAmount) return fail("Amount too large");
        // A sign covers its own term and does not carry over: "-1y 6mo" goes back a year and then
        // forward six months. Subtracting flips the result once more, so a negative term then
        // adds.
        std::int64_t value = term.sign == "-" ? -*number : *number;
        if (subtract) value = -value;
        const std::optional<UnitStep> step = unitStep(term.unit);
        if (!step) return fail("Unknown unit “" + MessageQuote::excerpt(term.unit) + "”" + std::string(kUnitsHint));
        const std::optional<double> next = step->step == Step::businessDays
                                               ? addingBusinessDays(value, result, calendar)
                                               : calendar.adding(step->unit, value, result);
        if (!next) return fail(std::string(kOutOfRange));
        result = *next;
    }
    return timestampInstant(result);
}

// Fills the facts field by field; where the calendar gives no fields, the defaults of DateCalcInfo
// remain. Two calendars are needed because the ISO week rules apply to isoWeek alone.
DateCalcInfo info(TimestampInstant date, TimestampInstant now, const TimeZone& timeZone) {
    DateCalcInfo out;
    const double instant = secondsSince1970(date);
    const Calendar calendar(timeZone);
    const Calendar iso(timeZone, Calendar::Weeks::iso8601);
    const std::optional<CalendarFields> f = calendar.fields(instant);
    if (f) {
        const std::int64_t y = f->year;
        out.isLeapYear = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        out.daysInYear = out.isLeapYear ? 366 : 365;
        out.dayOfYear = f->dayOfYear;
        out.weekday = std::string(weekdayName(f->weekday));
        // Turns Sunday = 1 into Monday = 1: Monday 2 gives 7 % 7 + 1 = 1, Sunday 1 gives 6 % 7 + 1
        // = 7.
        out.isoWeekday = (f->weekday + 5) % 7 + 1;
        // November: (11 - 1) / 3 + 1 = 4.
        out.quarter = (f->month - 1) / 3 + 1;
        out.daysInMonth = f->daysInMonth;
    }
    // The day itself is not counted as left: 20 November 2026 is day 324, which leaves 41.
    out.daysLeftInYear = out.daysInYear - out.dayOfYear;
    if (const std::optional<CalendarFields> w = iso.fields(instant)) {
        // Uses the year the week belongs to, which can differ from the calendar year around New
        // Year: 1 January 2027 is in "2026-W53".
        out.isoWeek = std::to_string(w->yearForWeekOfYear) + "-W" + (w->weekOfYear < 10 ? "0" : "") +
                      std::to_string(w->weekOfYear);
    }
    out.formatted = cachedDateFormatter("EEEE, d MMMM yyyy", timeZone)->format(instant);
    out.iso8601 = cachedDateFormatter("yyyy-MM-dd", timeZone)->format(instant);
    constexpr double kLimit = 9.2e18;
    // Rounds down, so half a second before 1970 is -1 and not 0. The clamp stays below the 64-bit
    // maximum, as converting a double outside that range is undefined; an infinite or NaN instant
    // gives 0.
    out.unixSeconds = std::isfinite(instant) ? static_cast<std::int64_t>(std::clamp(std::floor(instant), -kLimit, kLimit)) : 0;
    const std::optional<double> today = calendar.startOfDay(secondsSince1970(now));
    const std::optional<double> day = calendar.startOfDay(instant);
    // Counted between starts of days, so at 23:00 an instant two hours ahead is already
    // "tomorrow". It is 0, worded as "today", when either start is missing.
    const std::int64_t d = today && day ? daysBetween(calendar, *today, *day) : 0;
    if (d == -1) out.relative = "yesterday";
    else if (d == 0) out.relative = "today";
    else if (d == 1) out.relative = "tomorrow";
    else if (d > 1) out.relative = "in " + std::to_string(d) + " days";
    else out.relative = std::to_string(-d) + " days ago";
    return out;
}

// Both instants are cut to the start of their day first, so the time of birth plays no part. A
// birth on the day `on` itself is accepted as age 0; "future" in the message below means later
// than `on`.
Expected<DateCalcAge, DateCalcError> age(TimestampInstant birth, TimestampInstant on, const TimeZone& timeZone) {
    const Calendar calendar(timeZone);
    const std::optional<double> b = calendar.startOfDay(secondsSince1970(birth));
    const std::optional<double> t = calendar.startOfDay(secondsSince1970(on));
    if (!b || !t) return fail(std::string(kOutOfRange));
    if (*b > *t) return fail("The birth date is in the future");
    DateCalcAge a;
    a.totalDays = daysBetween(calendar, *b, *t);
    a.totalWeeks = a.totalDays / 7;
    if (const auto months = calendar.difference(std::array{CalendarUnit::month}, *b, *t)) a.totalMonths = (*months)[0];
    // Years and months are stepped from the birth date in one go, and the
    // days counted from where that lands: stepping the years first would
    // move a 29 February birth to the 28th before the months are added
    // (2024-02-29 + 34 months is 2026-12-29, one day before 2026-12-30).
    a.years = a.totalMonths / 12;
    // Follows from the single month count: 34 months are 2 years and 10 months.
    a.months = a.totalMonths % 12;
    if (const std::optional<double> stepped = calendar.adding(CalendarUnit::month, a.totalMonths, *b))
        a.days = daysBetween(calendar, *stepped, *t);
    double next = *t;
    // When stepping the full years from the birth date lands exactly on the day asked about, that
    // day is the birthday and `next` stays there. Otherwise the date one year further is taken, or
    // the day itself if the calendar cannot reach it.
    if (calendar.adding(CalendarUnit::year, a.years, *b) != t) {
        next = calendar.adding(CalendarUnit::year, a.years + 1, *b).value_or(*t);
    }
    a.nextBirthday = timestampInstant(next);
    a.daysToNextBirthday = daysBetween(calendar, *t, next);
    // On the birthday a.years already includes the year just completed, so nothing is added; on
    // other days the coming birthday makes it one more.
    a.nextAge = a.daysToNextBirthday == 0 ? a.years : a.years + 1;
    if (const std::optional<CalendarFields> f = calendar.fields(*b)) a.bornOn = std::string(weekdayName(f->weekday));
    return a;
}

}  // namespace DateCalc

}  // namespace tinkerdesk
