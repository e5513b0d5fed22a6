// The free-text reader: whole-value forms first, then a word-by-word reading
// into a small state, then one calendar conversion.

#include "TinkerdeskKit/Misc/MiscDateReader.h"

#include <array>
#include <cstdint>
#include <utility>

#include "TinkerdeskKit/Platform/Calendar.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

using Failure = Unexpected<MiscDateReaderError>;

Failure fail(std::string message) { return Failure(MiscDateReaderError{std::move(message)}); }

// Initialised by position in patterns(), so the order of the members must match the order of the
// literals there.
struct Patterns {
    Regex iso;
    Regex expression;
    Regex dateTime;
    Regex ymd;
    Regex mdy;
    Regex dmy;
    Regex time;
    Regex dayNumber;
    Regex year;
};

// Takes the value without testing for an error, so the pattern has to be one that compiles; it is
// used for the fixed literals below.
Regex mustCompile(std::string_view pattern) {
    Expected<Regex, RegexError> r = Regex::compile(pattern);
    return std::move(r).value();
}

// Compiled on the first call and shared afterwards. Apart from the first two, the patterns are
// matched against words already in lowercase, which is why dateTime has a small t and the time
// suffixes are lowercase, while iso wants a capital T and Z.
const Patterns& patterns() {
    static const Patterns p{
        mustCompile(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})$)"),
        mustCompile(R"(\s[-+*/]\s)"),
        mustCompile(R"(^(\d{4}-\d{1,2}-\d{1,2})t(\d{1,2}:\d{2}(:\d{2})?)$)"),
        mustCompile(R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$)"),
        mustCompile(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"),
        mustCompile(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"),
        mustCompile(R"(^(\d{1,2})(?::(\d{2}))?(?::(\d{2}))?\s*(am|pm|a|p|a\.m\.|p\.m\.)?$)"),
        mustCompile(R"(^(\d{1,2})(st|nd|rd|th)?$)"),
        mustCompile(R"(^(\d{4})$)"),
    };
    return p;
}

// The groups of a whole-word match; nothing when it does not match.
std::optional<std::vector<std::string>> groupsOf(const Regex& regex, std::string_view word) {
    // The anchored patterns only ever look at short words.
    if (word.size() > 64) return std::nullopt;
    // Index 0 of the result is the whole match and the pattern's own groups start at 1. The texts
    // are copies, and parse tests optional ones for being empty.
    const RegexFirstResult found = regex.firstMatch(word);
    if (!found.match) return std::nullopt;
    std::vector<std::string> out;
    for (std::size_t k = 0; k < found.match->groups.size(); ++k) out.emplace_back(found.match->text(word, k));
    return out;
}

// Does no checking of its own: it expects ASCII digits, few enough for an int, and gives 0 for an
// empty string.
int number(std::string_view digits) {
    int n = 0;
    for (const char c : digits) n = n * 10 + (c - '0');
    return n;
}

// Sunday is 1, the numbering of CalendarFields::weekday, so parse can subtract the two directly.
std::optional<int> weekdayNumber(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, int>, 17> table{{
        {"sun", 1}, {"sunday", 1}, {"mon", 2}, {"monday", 2}, {"tue", 3}, {"tues", 3}, {"tuesday", 3},
        {"wed", 4}, {"wednesday", 4}, {"thu", 5}, {"thur", 5}, {"thurs", 5}, {"thursday", 5},
        {"fri", 6}, {"friday", 6}, {"sat", 7}, {"saturday", 7},
    }};
    for (const auto& [key, value] : table)
        if (key == word) return value;
    return std::nullopt;
}

// Keys carry no full stops; parse strips them from the ends of a word first, so "nov." is found as
// "nov".
std::optional<int> monthNumber(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, int>, 24> table{{
        {"jan", 1}, {"january", 1}, {"feb", 2}, {"february", 2}, {"mar", 3}, {"march", 3},
        {"apr", 4}, {"april", 4}, {"may", 5}, {"jun", 6}, {"june", 6}, {"jul", 7},
        {"july", 7}, {"aug", 8}, {"august", 8}, {"sep", 9}, {"sept", 9}, {"september", 9},
        {"oct", 10}, {"october", 10}, {"nov", 11}, {"november", 11}, {"dec", 12}, {"december", 12},
    }};
    for (const auto& [key, value] : table)
        if (key == word) return value;
    return std::nullopt;
}

constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

// Dropped before any other reading, so "time in tokyo" leaves "tokyo" for the zone lookup.
bool isFiller(std::string_view word) {
    for (const std::string_view filler : {"at", "on", "in", "the", "of", "o'clock", "oclock", "time"})
        if (word == filler) return true;
    return false;
}

// Tells whether a word standing alone completes the hour before it, as in "5 pm". A single "a" or
// "p" counts just when attached to the digits, through the time pattern.
bool isMeridiemWord(std::string_view word) {
    return word == "am" || word == "pm" || word == "a.m." || word == "p.m.";
}

// Words split at White_Space, as the system splits at whitespace characters.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    Unicode::forEachScalar(text, [&](char32_t scalar, std::size_t offset, std::size_t length) {
        if (Unicode::isWhitespace(scalar)) {
            if (!current.empty()) words.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before the next word
            // is built up.
            current.clear();
        } else {
            current.append(text.substr(offset, length));
        }
    });
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

bool looksNumeric(std::string_view trimmedText) {
    // Shorter numbers are left to the word reading, where "2026" is a year and "20" a day.
    // Ten-digit epoch seconds pass. A yes merely earns a try: if interpretValue yields nothing,
    // parse goes on to the words.
    if (Unicode::characterCount(trimmedText) < 9) return false;
    bool numeric = true;
    Unicode::forEachScalar(trimmedText, [&](char32_t scalar, std::size_t, std::size_t) {
        if (scalar == ',' || scalar == '_') return;
        if (scalar != '.' && !Unicode::isNumber(scalar)) numeric = false;
    });
    return numeric;
}

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// What the words have said so far. An unset optional means "not mentioned", which step 3 needs to
// tell apart from a value: relativeDays 0 is an explicit "today".
struct State {
    std::optional<int> relativeDays;
    // Holds "next", "last" or "this" until a weekday takes it over into weekdayModifier and clears
    // it.
    std::optional<std::string> pendingModifier;
    std::optional<int> weekday;
    std::string weekdayModifier;
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<TimeOfDay> time;
    std::optional<MiscZoneMatch> zone;

    // Converts to 24 hours, checks the range and stores the time; returns an error, or nothing on
    // success. A meridiem must not be empty, as its first letter decides between morning and
    // afternoon.
    std::optional<MiscDateReaderError> setTime(int hour, int minute, int second, std::optional<std::string_view> meridiem) {
        if (meridiem) {
            // Checked before the conversion, so "13pm" is refused here and does not become hour
            // 25.
            if (hour < 1 || hour > 12)
                return MiscDateReaderError{std::to_string(hour) + std::string(*meridiem) + " isn’t a 12-hour time"};
            // Twelve is the odd one out: 5 pm is 17, but 12 pm stays 12 and 12 am becomes 0.
            if (meridiem->front() == 'p' && hour != 12) hour += 12;
            if (meridiem->front() == 'a' && hour == 12) hour = 0;
        }
        // Hour 24 is refused too, so the end of a day has to be written as midnight of the next.
        // Lower bounds need no test, since the patterns take no sign.
        if (hour >= 24 || minute >= 60 || second >= 60)
            return MiscDateReaderError{std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute) +
                                     " isn’t a valid time"};
        if (time) return MiscDateReaderError{"More than one time of day"};
        time = TimeOfDay{hour, minute, second};
        return std::nullopt;
    }
};

}  // namespace

namespace MiscDateReader {

// Compiles the pattern on each call, ignoring case. A pattern that does not compile and a text
// that does not match both give nothing, so the caller cannot tell them apart.
std::optional<std::vector<std::string>> firstMatchGroups(std::string_view text, std::string_view pattern) {
    RegexOptions options;
    options.caseInsensitive = true;
    const Expected<Regex, RegexError> regex = Regex::compile(pattern, options);
    if (!regex) return std::nullopt;
    const RegexFirstResult found = regex->firstMatch(text);
    if (!found.match) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(found.match->groups.size());
    for (std::size_t k = 0; k < found.match->groups.size(); ++k) out.emplace_back(found.match->text(text, k));
    return out;
}

// Words may come in any order, because they just fill State and the instant is built after the
// last one. An empty zoneLookup means zone names are refused.
Expected<MiscDateReaderResult, MiscDateReaderError> parse(std::string_view text, TimestampInstant now,
                                                      const TimeZone& timeZone, bool timeDefaultsToNow,
                                                      const MiscZoneLookup& zoneLookup) {
    const std::string_view trimmedText = Unicode::trimmed(text);
    if (trimmedText.empty()) return fail("Enter a date or time");
    const Patterns& p = patterns();

    // 1. Whole values for the timestamp engine.
    const bool numeric = looksNumeric(trimmedText);
    // Has to run on the text before it is lowercased, as the pattern needs the capital T.
    const bool iso = p.iso.firstMatch(trimmedText).match.has_value();
    // The operator needs white space on both sides, so "2026-11-20 - 30d" is an expression and the
    // hyphens of "2026-11-20" are not.
    const bool expression = p.expression.firstMatch(trimmedText).match.has_value();
    if (numeric || iso || expression) {
        const TimestampTool::Formatters formatters(timeZone);
        if (const std::optional<TimestampEvaluation> evaluation =
                TimestampTool::interpretValue(trimmedText, EpochInterpretation::autoUnix, now, formatters))
            return MiscDateReaderResult{evaluation->result.date, true, true, std::nullopt, std::nullopt};
        // A number or ISO value the engine gave nothing for still gets the word reading; an
        // expression ends here.
        if (expression)
            return fail("Couldn’t evaluate “" + MessageQuote::excerpt(trimmedText) + "” — try now + 2h or 2026-11-20 - 30d");
    }

    // 2. Words.
    std::string lower = Unicode::lowercased(trimmedText);
    // Safe in UTF-8, where a comma byte cannot be part of a longer sequence. It lets "nov 20,2026"
    // split into three words.
    for (char& c : lower)
        if (c == ',') c = ' ';
    std::vector<std::string> words;
    for (std::string& word : splitWords(lower)) {
        // "2026-11-20t15:30" becomes "2026-11-20" and "15:30", so the loop below needs no combined
        // form.
        if (const auto g = groupsOf(p.dateTime, word)) {
            words.push_back((*g)[1]);
            words.push_back((*g)[2]);
        } else {
            words.push_back(std::move(word));
        }
    }

    State state;
    // The first reading that accepts a word wins, so the order of the tests is part of the
    // grammar: times come before day numbers, and zone names last.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // "now" sets nothing, and with nothing set step 3 falls back to the current date and time.
        if (isFiller(word) || word == "now") continue;
        if (word == "today" || word == "tonight") { state.relativeDays = 0; continue; }
        if (word == "tomorrow" || word == "tmrw" || word == "tmr") { state.relativeDays = 1; continue; }
        if (word == "yesterday") { state.relativeDays = -1; continue; }
        if (word == "noon" || word == "midday" || word == "midnight") {
            // Goes through setTime like a written time, so "noon 3pm" is refused as two times of
            // day.
            if (auto e = state.setTime(word == "midnight" ? 0 : 12, 0, 0, std::nullopt)) return Failure(std::move(*e));
            continue;
        }
        if (word == "next" || word == "last" || word == "this") { state.pendingModifier = word; continue; }
        if (const std::optional<int> w = weekdayNumber(word)) {
            state.weekday = *w;
            state.weekdayModifier = state.pendingModifier.value_or("");
            state.pendingModifier.reset();
            continue;
        }
        {
            std::string_view stripped = word;
            while (!stripped.empty() && stripped.front() == '.') stripped.remove_prefix(1);
            while (!stripped.empty() && stripped.back() == '.') stripped.remove_suffix(1);
            if (const std::optional<int> m = monthNumber(stripped)) { state.month = *m; continue; }
        }
        // Year first, with a hyphen, slash or dot between the parts. Like the two forms below it
        // stores the numbers unchecked; step 3 tests the month and day ranges.
        if (const auto g = groupsOf(p.ymd, word)) {
            state.year = number((*g)[1]);
            state.month = number((*g)[2]);
            state.day = number((*g)[3]);
            continue;
        }
        // The separator decides the order when the year comes last: 3/4/2026 is 4 March, while
        // 3.4.2026 in the next form is 3 April.
        if (const auto g = groupsOf(p.mdy, word)) {
            state.month = number((*g)[1]);
            state.day = number((*g)[2]);
            state.year = number((*g)[3]);
            continue;
        }
        if (const auto g = groupsOf(p.dmy, word)) {
            state.day = number((*g)[1]);
            state.month = number((*g)[2]);
            state.year = number((*g)[3]);
            continue;
        }
        if (const auto g = groupsOf(p.time, word)) {
            const bool nextIsMeridiem = i + 1 < words.size() && isMeridiemWord(words[i + 1]);
            // The time pattern also takes a bare "20". Without minutes or a meridiem, attached or
            // in the next word, it is no time and goes on to the day number test.
            if (!(*g)[2].empty() || !(*g)[4].empty() || nextIsMeridiem) {
                std::optional<std::string_view> meridiem;
                if (!(*g)[4].empty()) {
                    meridiem = (*g)[4];
                } else if (nextIsMeridiem) {
                    meridiem = words[i + 1];
                }
                const int minute = (*g)[2].empty() ? 0 : number((*g)[2]);
                const int second = (*g)[3].empty() ? 0 : number((*g)[3]);
                if (auto e = state.setTime(number((*g)[1]), minute, second, meridiem)) return Failure(std::move(*e));
                // Skips the separate "pm" just used; left in place, it would be read as a word of
                // its own and refused.
                if ((*g)[4].empty() && nextIsMeridiem) ++i;
                continue;
            }
        }
        // Once a day is known a further one- or two-digit number is not taken as a day, and
        // numbers outside 1 to 31 go on as well.
        if (!state.day) {
            if (const auto g = groupsOf(p.dayNumber, word)) {
                const int n = number((*g)[1]);
                if (n >= 1 && n <= 31) {
                    state.day = n;
                    continue;
                }
            }
        }
        // Four bare digits are a year, not a time: "1530" is the year 1530, and half past three in
        // the afternoon needs "15:30".
        if (!state.year) {
            if (const auto g = groupsOf(p.year, word)) {
                state.year = number((*g)[1]);
                continue;
            }
        }
        // A zone name, longest phrase first.
        if (!zoneLookup) return fail("Couldn’t read “" + MessageQuote::excerpt(word) + "”");
        bool found = false;
        // Tries up to three words, fewer near the end of the text, longest first: for "new york
        // tomorrow" the whole phrase, then "new york", then "new". n starts at 1 or more because i
        // is a valid index.
        for (std::size_t n = std::min<std::size_t>(3, words.size() - i); n >= 1; --n) {
            std::string phrase = words[i];
            for (std::size_t k = 1; k < n; ++k) phrase += " " + words[i + k];
            std::optional<MiscZoneMatch> match = zoneLookup(phrase);
            if (!match) continue;
            // Naming the same zone twice is accepted, and the later label is kept; two different
            // zones are refused.
            if (state.zone && !(state.zone->zone == match->zone))
                return fail("More than one time zone (“" + state.zone->label + "” and “" + match->label + "”)");
            state.zone = std::move(match);
            // The loop header adds the last one, so the words of the phrase are passed over
            // together.
            i += n - 1;
            found = true;
            break;
        }
        if (!found) return fail("Couldn’t read “" + MessageQuote::excerpt(word) + "” — not a date, time or known zone");
    }

    // 3. The instant.
    const TimeZone& zone = state.zone ? state.zone->zone : timeZone;
    const Calendar calendar(zone);
    const double nowSeconds = secondsSince1970(now);
    const std::optional<CalendarFields> current = calendar.fields(nowSeconds);
    if (!current) return fail("That date doesn’t exist");

    std::int64_t year = current->year;
    int month = current->month;
    int day = current->day;
    const bool namedCalendarDate = state.year || state.month || state.day;
    if (namedCalendarDate) {
        if (state.relativeDays || state.weekday)
            return fail("Give either a date or a relative day (today, tomorrow, Friday), not both");
        if (!state.month) return fail("Which month? Try 20 Nov 2026 or 2026-11-20");
        if (!state.day) return fail("Which day of the month?");
        // Just the year may be missing and then is the current one; month and day are required, so
        // "2026" alone asks for the month.
        year = state.year ? *state.year : current->year;
        month = *state.month;
        day = *state.day;
        // Must come before the day check, whose message uses month - 1 as an index into
        // kMonthNames.
        if (month < 1 || month > 12) return fail("Month " + std::to_string(month) + " doesn’t exist");
        // The first of the month is asked for its length, so 29 February 2026 is refused with
        // "February 2026 has 28 days" and not moved to another date.
        if (const std::optional<double> first = calendar.date(year, month, 1)) {
            if (const std::optional<CalendarFields> f = calendar.fields(*first)) {
                if (day < 1 || day > f->daysInMonth)
                    return fail(std::string(kMonthNames[static_cast<std::size_t>(month - 1)]) + " " +
                                std::to_string(year) + " has " + std::to_string(f->daysInMonth) + " days");
            }
        }
    }
    const bool namedAnyDay = namedCalendarDate || state.relativeDays || state.weekday;
    TimeOfDay time;
    if (state.time) {
        time = *state.time;
    } else if (timeDefaultsToNow || !namedAnyDay) {
        time = TimeOfDay{current->hour, current->minute, current->second};
    }
    std::optional<double> instant = calendar.date(year, month, day, time.hour, time.minute, time.second);
    if (!instant) return fail("That date doesn’t exist");
    // Runs before the weekday step, which therefore counts from the moved day if both were given.
    if (state.relativeDays) {
        if (const std::optional<double> moved = calendar.adding(CalendarUnit::day, *state.relativeDays, *instant))
            instant = moved;
    }
    if (state.weekday) {
        if (const std::optional<CalendarFields> f = calendar.fields(*instant)) {
            // Days forward to the weekday, 0 to 6. On a Wednesday (4), "friday" (6) gives 2 and
            // "monday" (2) gives 5. "next" changes just the case of the same weekday, from 0 to 7;
            // "last" goes back a week from the result, so Friday becomes -5.
            int d = (*state.weekday - f->weekday + 7) % 7;
            if (state.weekdayModifier == "next" && d == 0) d = 7;
            if (state.weekdayModifier == "last") d -= 7;
            if (const std::optional<double> moved = calendar.adding(CalendarUnit::day, d, *instant)) instant = moved;
        }
    }
    MiscDateReaderResult result;
    result.date = timestampInstant(*instant);
    result.hasDate = namedAnyDay;
    // Tells whether the text named a time; one filled in from the current moment or as midnight
    // does not count.
    result.hasTime = state.time.has_value();
    // Set just for a zone named in the text, so the caller can tell it from the one passed in.
    if (state.zone) {
        result.zone = state.zone->zone;
        result.zoneLabel = state.zone->label;
    }
    return result;
}

}  // namespace MiscDateReader

}  // namespace tinkerdesk
