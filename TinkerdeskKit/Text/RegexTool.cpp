/*
 * Runs regular expressions under a time budget and a cancellation token, and turns the results
 * into plain values with UTF-16 ranges. The entry points that match pass through runLimits() on
 * the way in and errorForStatus() on the way out, so they report a time-out, a cancellation or an
 * engine failure alike. run() copies matches and groups into its result, and segments() can then
 * cut the same subject into matched and unmatched pieces. RegexDeadline spreads one time allowance
 * over several runs by handing out what is left of it.
 */
#include "TinkerdeskKit/Text/RegexTool.h"

#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::RegexTool {

namespace {

struct FlagRow {
    RegexFlags value;
    char letter;
};

// The one table of the flags: their inline letters, in the order they are written.
constexpr std::array<FlagRow, 4> flagTable{{
    {RegexFlags::caseInsensitive, 'i'},
    {RegexFlags::multiline, 'm'},
    {RegexFlags::dotAll, 's'},
    {RegexFlags::extended, 'x'},
}};

// A steady clock does not jump when the system time is changed. Its readings mean something only
// when compared with each other.
std::uint64_t nowNanoseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

// Far enough for any real budget, and still representable as a steady_clock
// time point when added to the clock's reading (about 290 years of uptime).
constexpr std::uint64_t longestWaitNanoseconds = std::uint64_t{1} << 62;

std::uint64_t durationNanoseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN
    const double nanoseconds = seconds * 1e9;
    // This test comes before the cast because converting a double that is too large for the
    // integer type is undefined. Infinity ends here as well; 0.25 seconds passes and gives
    // 250000000.
    if (nanoseconds >= static_cast<double>(longestWaitNanoseconds)) return longestWaitNanoseconds;
    return static_cast<std::uint64_t>(nanoseconds);
}

std::uint64_t endAfter(double seconds) {
    const std::uint64_t now = nowNanoseconds();
    const std::uint64_t wait = durationNanoseconds(seconds);
    // Capping the wait at the room left keeps the sum within the signed 64-bit range, so a very
    // long budget gives a late end and not a wrapped, early one.
    const std::uint64_t room = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - now;
    return now + std::min(wait, room);
}

// Keeps the UTF-16 half of a span; the byte half is used only to cut text from the subject.
RegexRange rangeOf(const RegexSpan& span) { return RegexRange{span.utf16Start, span.utf16End}; }

}  // namespace

// ---------------------------------------------------------------------------

RegexOptions RegexFlags::options() const noexcept {
    RegexOptions options;
    options.caseInsensitive = contains(caseInsensitive);
    options.multiline = contains(multiline);
    options.dotMatchesAll = contains(dotAll);
    options.extended = contains(extended);
    return options;
}

// The end is fixed here, at construction, so time spent between runs counts too. The token is
// passed on by pointer in each budget and has to outlive their use.
RegexDeadline::RegexDeadline(double seconds, const CancellationToken* cancellation)
    : end(endAfter(seconds)), cancellation(cancellation) {}

RegexBudget RegexDeadline::budget() const {
    const std::uint64_t now = nowNanoseconds();
    // The values are unsigned, so they are subtracted only while the end lies ahead; afterwards
    // the budget is 0 seconds. A 2-second deadline asked after 1.5 seconds gives 0.5.
    const double left = end > now ? static_cast<double>(end - now) / 1e9 : 0.0;
    return RegexBudget(left, cancellation);
}

// The one factory here that takes an offset, since a template error has a place in the text; the
// others pass none.
RegexError RegexError::invalidTemplate(std::string message, std::optional<std::size_t> utf16Offset) {
    return RegexError(Kind::invalidTemplate, std::move(message), utf16Offset);
}
RegexError RegexError::timedOut() { return RegexError(Kind::timedOut, std::string(timedOutMessage), std::nullopt); }
RegexError RegexError::timedOut(std::string message) {
    return RegexError(Kind::timedOut, std::move(message), std::nullopt);
}
RegexError RegexError::cancelled() { return RegexError(Kind::cancelled, std::string(cancelledMessage), std::nullopt); }
RegexError RegexError::engineFailed(std::string message) {
    return RegexError(Kind::engineFailed, std::move(message), std::nullopt);
}

// ---------------------------------------------------------------------------

Expected<Regex, RegexCompileError> compile(std::string_view pattern, RegexFlags flags) {
    Expected<Regex, tinkerdesk::RegexError> compiled = Regex::compile(pattern, flags.options());
    // The engine's own wording is replaced by one fixed message, and only its offset is kept.
    if (!compiled) return Unexpected(RegexCompileError{std::string(invalidPatternMessage), compiled.error().utf16Offset});
    return std::move(compiled).value();
}

RegexRunLimits runLimits(const RegexBudget& budget, std::size_t limit) {
    RegexRunLimits limits;
    // The cast to a signed count cannot overflow, because durationNanoseconds() returns at most 2
    // to the power of 62.
    limits.timeLimit = std::chrono::nanoseconds(static_cast<std::int64_t>(durationNanoseconds(budget.seconds)));
    limits.cancellation = budget.cancellation;
    limits.maxMatches = limit;
    return limits;
}

std::optional<RegexError> errorForStatus(RegexStatus status, const std::string& message) {
    switch (status) {
        case RegexStatus::completed:
        // Reaching the match limit is no error. Callers that care about left-out matches have to
        // find that out for themselves, from the status or by counting.
        case RegexStatus::matchLimitReached:
            return std::nullopt;
        case RegexStatus::timedOut:
            // The wrapper words a time-out that the subject's length caused;
            // every other one is the pattern's.
            return message.empty() ? RegexError::timedOut() : RegexError::timedOut(message);
        case RegexStatus::cancelled:
            return RegexError::cancelled();
        // Leaves the switch for the return below, which also serves a status value that no case
        // names.
        case RegexStatus::failed:
            break;
    }
    return RegexError::engineFailed(message.empty() ? "The regular expression engine failed." : message);
}

// The returned flag tells whether a match beyond the limit turned up; it says nothing about
// whether there were matches at all.
Expected<bool, RegexError> enumerateMatches(const Regex& regex, std::string_view subject, const RegexBudget& budget,
                                            std::size_t limit,
                                            const std::function<bool(const tinkerdesk::RegexMatch&)>& retain) {
    // Each match is handed over as it is found and not kept: a subject of
    // two million one-character matches would otherwise hold two million
    // group vectors at once, forty times the subject.
    std::size_t handed = 0;
    bool truncated = false;
    std::string message;
    const RegexStatus status = regex.forEachMatch(
        subject, runLimits(budget, limit),
        [&](const tinkerdesk::RegexMatch& match) {
            // The count is tested before the match is handed over, so retain sees at most limit
            // matches. With a limit of 2, a third match arriving here only sets the flag and ends
            // the run.
            if (handed == limit) {
                truncated = true;
                return false;
            }
            ++handed;
            // A false from retain is passed on as it is and leaves truncated false, so a caller
            // that stops early is not told that matches were cut off.
            return retain(match);
        },
        &message);
    // The status is known only after the run, when retain may already have seen matches. A caller
    // that collects them must discard them on an error.
    if (std::optional<RegexError> error = errorForStatus(status, message)) return Unexpected(std::move(*error));
    return truncated;
}

Expected<std::optional<tinkerdesk::RegexMatch>, RegexError> firstMatch(const Regex& regex, std::string_view subject,
                                                                       const RegexBudget& budget) {
    // One match is enough. Finding none is a success with an empty optional, not an error.
    RegexFirstResult first = regex.firstMatch(subject, runLimits(budget, 1));
    if (std::optional<RegexError> error = errorForStatus(first.status, first.message)) {
        return Unexpected(std::move(*error));
    }
    return std::move(first.match);
}

Expected<RegexResult, RegexFailure> run(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                        const RegexBudget& budget) {
    // An empty pattern yields no matches and is not compiled, so it cannot fail.
    if (pattern.empty()) return RegexResult{};
    Expected<Regex, RegexCompileError> regex = compile(pattern, flags);
    if (!regex) return Unexpected(RegexFailure(std::move(regex).error()));
    const std::vector<std::optional<std::string>> names = groupNames(*regex);

    const RegexAllResult all = regex->allMatches(subject, runLimits(budget, maxMatches));
    if (std::optional<RegexError> error = errorForStatus(all.status, all.message)) {
        return Unexpected(RegexFailure(std::move(*error)));
    }

    // Converting happens after the timed part, so it is not bounded by the budget.
    RegexResult result;
    // allMatches gives back a list, so truncation is read from its status here and not from a
    // counting callback.
    result.truncated = all.status == RegexStatus::matchLimitReached;
    result.matches.reserve(all.matches.size());
    for (const tinkerdesk::RegexMatch& found : all.matches) {
        RegexMatch match;
        match.index = result.matches.size();
        match.range = rangeOf(found.range());
        // The text is copied, so the result stays valid after the subject is gone.
        match.value = std::string(found.text(subject));
        // Entry 0 is the whole match, already stored in value and range; the subtraction relies on
        // its being there.
        match.groups.reserve(found.groups.size() - 1);
        for (std::size_t n = 1; n < found.groups.size(); ++n) {
            RegexGroup group;
            group.index = n;
            if (n - 1 < names.size()) group.name = names[n - 1];
            // A group that took no part in the match keeps its default value and range, but still
            // gets its index and name, so positions stay the same in each match.
            if (const std::optional<RegexSpan>& span = found.groups[n]) {
                group.value = std::string(span->in(subject));
                group.range = rangeOf(*span);
            }
            match.groups.push_back(std::move(group));
        }
        result.matches.push_back(std::move(match));
    }
    return result;
}

// ---------------------------------------------------------------------------

std::vector<RegexSegment> segments(std::string_view subject, const std::vector<RegexMatch>& matches) {
    std::vector<RegexSegment> out;
    // Walks the subject forward once: the cursor never moves back.
    std::size_t cursorUnits = 0;
    std::size_t cursorBytes = 0;
    // The walk position is how far the subject has been decoded, and the cursor is the end of the
    // last match used. Keeping the walk between calls makes the whole pass linear.
    std::size_t walkUnits = 0;
    std::size_t walkBytes = 0;
    // Byte offset of a UTF-16 offset at or after the walk's position; an offset
    // inside a surrogate pair rounds down to the pair's start.
    auto byteAt = [&](std::size_t units) {
        while (walkUnits < units && walkBytes < subject.size()) {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(subject, walkBytes);
            const std::size_t width = d.scalar > 0xFFFF ? 2 : 1;
            if (walkUnits + width > units) break;
            walkUnits += width;
            walkBytes += d.length;
        }
        return walkBytes;
    };
    auto append = [&](std::string text, std::optional<std::size_t> matchIndex) {
        // out.size() is read before the push, so segments are numbered from 0 in output order.
        out.push_back(RegexSegment{out.size(), std::move(text), matchIndex});
    };
    for (const RegexMatch& match : matches) {
        // Skips a match that overlaps the previous one or is out of order, since byteAt() cannot
        // go back.
        if (match.range.start < cursorUnits) continue;
        // A range whose end lies before its start is treated as empty, which keeps the cursor from
        // moving backwards.
        const std::size_t end = std::max(match.range.start, match.range.end);
        if (match.range.start > cursorUnits) {
            const std::size_t startBytes = byteAt(match.range.start);
            // The byte offsets can be equal although the units differ, when the start was rounded
            // down or lies past the end of the subject; no empty segment is added then.
            if (startBytes > cursorBytes) append(std::string(subject.substr(cursorBytes, startBytes - cursorBytes)), std::nullopt);
        }
        // The text is taken from the match and not from the subject, so both must belong together.
        // An empty match adds no segment of its own, but it does split the text around it: "ab"
        // with one at 1 gives "a" and "b".
        if (end > match.range.start) append(match.value, match.index);
        cursorUnits = end;
        cursorBytes = byteAt(end);
    }
    if (cursorBytes < subject.size()) append(std::string(subject.substr(cursorBytes)), std::nullopt);
    return out;
}

// Works on the pattern text alone, so it also gives an answer for a pattern that does not compile.
// "(a)(?<y>b)(?:c)" gives an unnamed entry and then "y".
std::vector<std::optional<std::string>> groupNames(std::string_view pattern) {
    const std::vector<std::string_view> chars = Unicode::characters(pattern);
    std::vector<std::optional<std::string>> names;
    bool inClass = false;
    std::size_t i = 0;
    const std::size_t n = chars.size();
    while (i < n) {
        const std::string_view c = chars[i];
        if (c == "\\") {
            // Skips the escaped character too, so "\(" opens no group and "\[" no class. After a
            // trailing backslash i passes n, which simply ends the loop.
            i += 2;
            continue;
        }
        // Inside a class a parenthesis is an ordinary character, so "[(]" adds no entry.
        if (inClass) {
            if (c == "]") inClass = false;
            ++i;
            continue;
        }
        if (c == "[") {
            inClass = true;
            ++i;
            continue;
        }
        if (c == "(") {
            if (i + 1 >= n || chars[i + 1] != "?") {
                names.emplace_back(std::nullopt);
            } else {
                std::size_t j = i + 2;
                // Accepts "(?P<name>" as well as "(?<name>".
                if (j < n && chars[j] == "P") ++j;
                // "(?<=" and "(?<!" are lookbehinds and capture nothing. They and other "(?" forms
                // add no entry, which keeps entry k - 1 on group k.
                if (j + 1 < n && chars[j] == "<" && chars[j + 1] != "=" && chars[j + 1] != "!") {
                    std::string name;
                    // If the closing ">" is missing, the rest of the pattern becomes the name.
                    for (std::size_t k = j + 1; k < n && chars[k] != ">"; ++k) name.append(chars[k]);
                    names.emplace_back(std::move(name));
                } else if (j + 1 == n && chars[j] == "<") {
                    // "(?<" at the very end: a name that runs to the end, which is empty.
                    names.emplace_back(std::string());
                }
            }
        }
        // Moves on by one character only, even after a group opening, so that groups nested inside
        // it are found as well.
        ++i;
    }
    return names;
}

std::vector<std::optional<std::string>> groupNames(const Regex& regex) {
    // One entry per capture group from the start, so groups without a name stay empty and the list
    // is exactly as long as the group count.
    std::vector<std::optional<std::string>> names(regex.groupCount());
    for (const auto& [name, number] : regex.namedGroups()) {
        // The bounds are tested before the index is used. If two names share a number, the first
        // one listed stays.
        if (number >= 1 && number <= names.size() && !names[number - 1]) names[number - 1] = name;
    }
    return names;
}

std::string inlinePattern(std::string_view pattern, RegexFlags flags) {
    std::string letters;
    // Letters follow the table's order whatever way the flags were combined: ignoring case and
    // extended syntax turn "ab" into "(?ix)ab".
    for (const FlagRow& row : flagTable) {
        if (flags.contains(row.value)) letters.push_back(row.letter);
    }
    // Without flags the pattern is returned as it is, with no empty "(?)" in front.
    if (letters.empty()) return std::string(pattern);
    std::string out = "(?" + letters + ")";
    out.append(pattern);
    return out;
}

}  // namespace tinkerdesk::RegexTool
