/*
 * Runs ICU regular expressions over UTF-8 text and reports matches in both byte and UTF-16
 * offsets. Compiling builds a shared Compiled with the ICU pattern and its group names, which the
 * search methods then read. Each search makes its own Run, which converts the subject, attaches
 * the limits and drives an ICU matcher; its start() must succeed before a match is asked for.
 * Stops and engine errors collect in the Run's status and message, which the search methods pass
 * on. Replacement templates are parsed against the pattern's groups before the search starts, so a
 * bad template fails without any matching.
 */
#include "TinkerdeskKit/Platform/Regex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include <unicode/parseerr.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

// The result of one successful compile. A Run refers to it and its matcher uses the ICU pattern
// inside, so it must outlive each Run over it.
struct Regex::Compiled {
    std::string pattern;
    RegexOptions options;
    std::unique_ptr<icu::RegexPattern> icu;
    // Capturing groups without the whole match, which is group 0; a match therefore carries
    // groupCount + 1 entries.
    std::size_t groupCount = 0;
    // Sorted by group number, each name once; empty for a literal pattern.
    std::vector<std::pair<std::string, std::size_t>> names;
};

namespace {

// Used for group names; the UnicodeString copies the units, so the temporary may go.
icu::UnicodeString toICU(std::string_view text) {
    const std::u16string units = Unicode::toUTF16(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

struct ErrorText {
    UErrorCode code;
    std::string_view message;
};

// The size must equal the number of rows: with too few, the array would end in zeroed rows with
// empty messages. Time-outs and stops by a callback have no row because Run::fail turns them into
// a status first.
constexpr std::array<ErrorText, 19> errorTexts{{
    {U_REGEX_INTERNAL_ERROR, "The regular expression engine failed."},
    {U_REGEX_RULE_SYNTAX, "The pattern has a syntax error."},
    {U_REGEX_INVALID_STATE, "The regular expression engine failed."},
    {U_REGEX_BAD_ESCAPE_SEQUENCE, "The pattern has an unknown escape sequence."},
    {U_REGEX_PROPERTY_SYNTAX, "The pattern names an unknown Unicode property."},
    {U_REGEX_UNIMPLEMENTED, "The pattern uses a feature that is not supported."},
    {U_REGEX_MISMATCHED_PAREN, "The pattern has unbalanced parentheses."},
    {U_REGEX_NUMBER_TOO_BIG, "A number in the pattern is too large."},
    {U_REGEX_BAD_INTERVAL, "The pattern has an invalid repetition count."},
    {U_REGEX_MAX_LT_MIN, "A repetition’s maximum is less than its minimum."},
    {U_REGEX_INVALID_BACK_REF, "The pattern refers back to a group that does not exist."},
    {U_REGEX_INVALID_FLAG, "The pattern has an invalid flag."},
    {U_REGEX_LOOK_BEHIND_LIMIT, "A look-behind in the pattern has no bounded length."},
    {U_REGEX_SET_CONTAINS_STRING, "A character class in the pattern contains a string."},
    {U_REGEX_MISSING_CLOSE_BRACKET, "The pattern has an unclosed character class."},
    {U_REGEX_INVALID_RANGE, "The pattern has an invalid character range."},
    {U_REGEX_STACK_OVERFLOW, "The match needs more memory than is allowed."},
    {U_REGEX_PATTERN_TOO_BIG, "The pattern is too large."},
    {U_REGEX_INVALID_CAPTURE_GROUP_NAME, "The pattern has an invalid group name."},
}};

// The fallback serves codes without a row, and also a compile that returns no pattern without an
// error code.
std::string messageFor(UErrorCode code) {
    for (const ErrorText& e : errorTexts) {
        if (e.code == code) return std::string(e.message);
    }
    return "The pattern is not a valid regular expression.";
}

// ICU reports where it stopped as a line (from 1) and a count of code points
// read on that line; turn that into offsets from the start of the pattern.
void locateCompileError(std::string_view pattern, const UParseError& where, RegexError& error) {
    // Without a position from ICU both offsets stay unset, so callers can tell "unknown" from "at
    // the start".
    if (where.line < 1 || where.offset < 0) return;
    const std::u32string scalars = Unicode::toScalars(pattern);
    std::size_t index = 0;
    for (int32_t line = 1; line < where.line && index < scalars.size(); ++index) {
        const char32_t c = scalars[index];
        // The \n of a \r\n pair does not begin another line.
        const bool lf = c == U'\n' && !(index > 0 && scalars[index - 1] == U'\r');
        if (c == U'\r' || c == 0x85 || c == 0x2028 || lf) {
            if (c == U'\r' && index + 1 < scalars.size() && scalars[index + 1] == U'\n') ++index;
            ++line;
        }
    }
    // Clamped, so that the offsets point at most to the end of the pattern.
    index = std::min(scalars.size(), index + static_cast<std::size_t>(where.offset));
    std::size_t utf16 = 0;
    // A scalar above 0xFFFF takes a surrogate pair in UTF-16 and so counts twice.
    for (std::size_t i = 0; i < index; ++i) utf16 += scalars[i] > 0xFFFF ? 2 : 1;
    error.utf16Offset = utf16;
    error.byteOffset = Unicode::byteOffsetOfScalar(pattern, index);
}

// Names of (?<name>...) groups in pattern order. ICU has no call that lists
// them, so the pattern is scanned; each name is then checked with ICU, which
// stays the authority on what the groups are.
std::vector<std::u16string> candidateGroupNames(std::u16string_view p, bool extended) {
    // The scan steps over the places where "(?<" is plain text: escapes, quoted stretches,
    // character classes and comments. It may still report a wrong name or a repeated one;
    // compile() filters both.
    std::vector<std::u16string> names;
    std::size_t i = 0;
    int classDepth = 0;
    const std::size_t n = p.size();
    while (i < n) {
        const char16_t c = p[i];
        if (c == u'\\') {
            if (i + 1 < n && p[i + 1] == u'Q') {
                // \Q quotes everything up to \E, or to the end of the pattern when there is no \E.
                const std::size_t end = p.find(u"\\E", i + 2);
                i = end == std::u16string_view::npos ? n : end + 2;
            } else {
                // May step past the end after a lone final backslash, which the loop condition
                // catches.
                i += 2;
            }
            continue;
        }
        // ICU classes nest, as in [a[b]], so a depth is kept rather than a flag. Escapes were
        // handled above, so the bracket in \] does not close a class.
        if (classDepth > 0) {
            if (c == u'[') ++classDepth;
            if (c == u']') --classDepth;
            ++i;
            continue;
        }
        if (c == u'[') {
            classDepth = 1;
            ++i;
            continue;
        }
        // In extended mode # starts a comment to the end of the line. Inside a class it was
        // already consumed above and starts none.
        if (extended && c == u'#') {
            while (i < n && p[i] != u'\n' && p[i] != u'\r') ++i;
            continue;
        }
        if (c == u'(' && i + 2 < n && p[i + 1] == u'?') {
            // A (?#...) comment ends at the first closing parenthesis, whatever stands before it.
            if (p[i + 2] == u'#') {
                const std::size_t end = p.find(u')', i);
                i = end == std::u16string_view::npos ? n : end + 1;
                continue;
            }
            // (?<= and (?<! are look-behinds, not names. For "(?<year>\d+)" the name runs from the
            // character after < up to >, giving "year", and the scan goes on behind the >.
            if (p[i + 2] == u'<' && i + 3 < n && p[i + 3] != u'=' && p[i + 3] != u'!') {
                const std::size_t end = p.find(u'>', i + 3);
                // Without a closing > the parenthesis is passed over like any other character.
                if (end != std::u16string_view::npos) {
                    names.emplace_back(p.substr(i + 3, end - (i + 3)));
                    i = end + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    return names;
}

// A subject as the engine reads it: its UTF-16 form, written straight into
// the engine's string in one pass (eight ASCII bytes at a time where it can),
// and, every 256 UTF-16 units, a boundary between scalars with its offset in
// both units, so that a match's UTF-16 offsets map back to bytes by a short
// walk from the nearest boundary instead of from the start.
class Subject {
public:
    static constexpr std::size_t spacing = 256;

    // A position that falls between two scalars, given in UTF-16 units and in UTF-8 bytes.
    struct Boundary {
        std::size_t units;
        std::size_t bytes;
    };

    // False when the subject is too long for the engine's 32-bit indexes.
    bool prepare(std::string_view text) {
        // Just a view is kept, and toByte reads it later, so the caller's text must outlive this
        // object. Call prepare once per Subject: the boundaries are appended, not reset.
        text_ = text;
        // A scalar never takes more UTF-16 units than UTF-8 bytes, so only
        // subjects of more bytes than the engine's limit need counting.
        constexpr auto limit = static_cast<std::size_t>(INT32_MAX / 2);
        if (text.size() > limit && Unicode::utf16Length(text) > limit) return false;
        // One unit per byte is enough room, and when the text has more bytes than the limit, its
        // unit count was just found to be within it.
        const std::size_t capacity = std::min(text.size(), limit);
        // Opens the string's own storage for writing; until releaseBuffer below the string must
        // not be used. An empty text still asks for one unit.
        char16_t* out = units_.getBuffer(static_cast<int32_t>(std::max<std::size_t>(capacity, 1)));
        if (out == nullptr) return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const std::size_t n = text.size();
        std::size_t i = 0;
        std::size_t u = 0;
        std::size_t next = spacing;
        boundaries_.reserve(n / spacing + 1);
        boundaries_.push_back({0, 0});
        while (i < n) {
            // Tested before each step, and a step adds at most 8 units, so boundary k lies at 256
            // * k or up to 7 units later. One two-byte letter followed by ASCII gives 1, 9, 17 and
            // so on, and puts the first boundary after the start at 257.
            if (u >= next) {
                boundaries_.push_back({u, i});
                next += spacing;
            }
            if (i + 8 <= n) {
                std::uint64_t word;
                // Copying avoids an unaligned read. The test below looks at the top bit of all
                // eight bytes at once, so the machine's byte order does not matter.
                std::memcpy(&word, bytes + i, sizeof word);
                if ((word & 0x8080808080808080ull) == 0) {
                    for (std::size_t k = 0; k < 8; ++k) out[u + k] = static_cast<char16_t>(bytes[i + k]);
                    i += 8;
                    u += 8;
                    continue;
                }
            }
            if (bytes[i] < 0x80) {
                out[u++] = static_cast<char16_t>(bytes[i++]);
                continue;
            }
            // From here on byte and UTF-16 offsets differ, and toByte has to walk.
            ascii_ = false;
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
            if (d.scalar < 0x10000) {
                out[u++] = static_cast<char16_t>(d.scalar);
            } else {
                // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give
                // 0xD83D and lower ten bits 0xDE00.
                const char32_t c = d.scalar - 0x10000;
                out[u++] = static_cast<char16_t>(0xD800 + (c >> 10));
                out[u++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
            }
            i += d.length;
        }
        // Closes the write and sets the real length, which is below the capacity for non-ASCII
        // text. The matcher must not see the string before this.
        units_.releaseBuffer(static_cast<int32_t>(u));
        return true;
    }

    const icu::UnicodeString& units() const noexcept { return units_; }
    std::size_t length() const noexcept { return static_cast<std::size_t>(units_.length()); }

    // The byte offset of a UTF-16 offset; one inside a surrogate pair gives
    // the pair's start. Offsets asked for in increasing order walk on from
    // where the last one ended.
    std::size_t toByte(std::size_t utf16) {
        // In pure ASCII text each byte became one unit, so the offsets are equal.
        if (ascii_) return utf16;
        // Goes back to a boundary when the offset lies behind the last one or more than one
        // spacing ahead; otherwise continuing the old walk is short enough.
        if (utf16 < walkUnits_ || utf16 - walkUnits_ > spacing) {
            // The guess can lie just past the target because boundaries may sit a few units late.
            // With boundary 1 at 257, offset 256 guesses 1 and steps back to 0.
            std::size_t k = std::min(utf16 / spacing, boundaries_.size() - 1);
            while (k > 0 && boundaries_[k].units > utf16) --k;
            walkUnits_ = boundaries_[k].units;
            walkBytes_ = boundaries_[k].bytes;
        }
        while (walkUnits_ < utf16 && walkBytes_ < text_.size()) {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text_, walkBytes_);
            const std::size_t width = d.scalar > 0xFFFF ? 2 : 1;
            // The target is in the middle of a surrogate pair, so the walk stays at its start.
            if (walkUnits_ + width > utf16) break;
            walkUnits_ += width;
            walkBytes_ += d.length;
        }
        return walkBytes_;
    }

private:
    std::string_view text_;
    icu::UnicodeString units_;
    // True until the first byte of 0x80 or above.
    bool ascii_ = true;
    std::vector<Boundary> boundaries_;
    // Where the last lookup ended, in both units. It carries over between calls, so lookups change
    // the object.
    std::size_t walkUnits_ = 0;
    std::size_t walkBytes_ = 0;
};

// What the ICU callbacks consult; they stop the engine by returning false.
struct Watch {
    // A reference, so the caller's limits must outlive the run. It is declared before the
    // deadline, whose initialiser reads it.
    const RegexRunLimits& limits;
    // Starts as the caller's deadline; startMatching may bring it forward.
    std::optional<std::chrono::steady_clock::time_point> deadline = limits.deadline;
    // Why a check said no. It stays completed while no check has stopped the run, which Run::fail
    // relies on.
    RegexStatus stopped = RegexStatus::completed;
    unsigned calls = 0;
    // The engine's work so far, in its own unit of 10,000 saved backtracking states.
    std::int64_t steps = 0;

    bool active() const {
        // The work budget is left out because ICU enforces it by itself, without a callback.
        return limits.deadline.has_value() || limits.timeLimit.has_value() || limits.cancellation != nullptr;
    }

    // Starts the clock of the time limit: matching begins now.
    void startMatching() {
        if (!limits.timeLimit) return;
        const auto now = std::chrono::steady_clock::now();
        // Far limits saturate at the clock's end instead of wrapping.
        const auto room = std::chrono::steady_clock::time_point::max() - now;
        // A negative limit counts as zero, so the run times out at its next look at the clock.
        const auto end = *limits.timeLimit >= room ? std::chrono::steady_clock::time_point::max()
                                                   : now + std::max(*limits.timeLimit, std::chrono::steady_clock::duration::zero());
        // The earlier of the two wins: a deadline in 2 seconds stays in force against a limit of 5
        // seconds.
        if (!deadline || end < *deadline) deadline = end;
    }

    // True while the run may go on.
    bool check() {
        // Asked before the clock, so a run that is both cancelled and late reports cancelled.
        if (limits.cancellation && limits.cancellation->isCancelled()) {
            stopped = RegexStatus::cancelled;
            return false;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            stopped = RegexStatus::timedOut;
            return false;
        }
        return true;
    }

    // For callbacks that come very often: the clock is read on every 256th call.
    bool checkOften() {
        // Cancellation is still tested on each call; just the clock is rationed.
        if (limits.cancellation && limits.cancellation->isCancelled()) {
            stopped = RegexStatus::cancelled;
            return false;
        }
        // Calls 1 to 255 return here and call 256 goes on to the clock. Wrapping of the unsigned
        // counter does not disturb the pattern.
        if ((++calls & 0xFF) != 0) return true;
        return check();
    }

    // Whether a time-out over a subject of this many UTF-16 units came from
    // its length: a long subject, and no more saved states than a few per
    // character, which no backtracking blow-up stays within.
    bool timedOutOnLength(std::size_t units) const {
        constexpr std::size_t longSubject = std::size_t{1} << 20;
        constexpr std::int64_t statesPerStep = 10'000;
        // At 1,048,576 units the bound is 4,194,304 states, so up to 419 steps blame the length
        // and 420 steps blame the pattern.
        return units >= longSubject && steps * statesPerStep <= 4 * static_cast<std::int64_t>(units);
    }
};

UBool U_CALLCONV matchCallback(const void* context, int32_t steps) {
    // ICU hands the context back as const, but the Watch given in Run::start is not a const
    // object, so writing to it is allowed.
    Watch* watch = static_cast<Watch*>(const_cast<void*>(context));
    // Keeps the highest count reported, as timedOutOnLength needs it after the engine has stopped.
    watch->steps = std::max<std::int64_t>(watch->steps, steps);
    return watch->check();
}

UBool U_CALLCONV findProgressCallback(const void* context, int64_t) {
    // ICU calls this as a search moves through the text, far more often than the match callback,
    // hence the rationed check.
    return static_cast<Watch*>(const_cast<void*>(context))->checkOften();
}

// One run of a compiled pattern over one subject.
class Run {
public:
    // Keeps references to the pattern and the limits and a view of the subject, so all three must
    // outlive the run.
    Run(const Regex::Compiled& compiled, std::string_view subject, const RegexRunLimits& limits)
        : compiled_(compiled), subject_(subject), watch_{limits} {}

    // False (with status set) when the run cannot start.
    bool start() {
        // A run that is already cancelled or past its deadline ends here, before the cost of
        // converting the subject. The time limit has not begun to count yet.
        if (watch_.active() && !watch_.check()) {
            status_ = watch_.stopped;
            return false;
        }
        if (!text_.prepare(subject_)) {
            status_ = RegexStatus::failed;
            message_ = "The text is too long to search.";
            return false;
        }
        UErrorCode status = U_ZERO_ERROR;
        // The matcher reads the string inside text_ without copying it, so that string must not
        // change or move from here on.
        matcher_.reset(compiled_.icu->matcher(text_.units(), status));
        if (U_FAILURE(status) || !matcher_) {
            status_ = RegexStatus::failed;
            message_ = "The regular expression engine failed.";
            return false;
        }
        const std::int32_t budget = watch_.limits.workBudget;
        if (watch_.active() || budget > 0) {
            // The match callback only runs when a time limit is set. Without a
            // work budget the limit itself is never reached, the callback decides.
            matcher_->setTimeLimit(budget > 0 ? budget : INT32_MAX, status);
        }
        if (watch_.active()) {
            // ICU stores the address of watch_, so a Run must stay where it is once started.
            matcher_->setMatchCallback(matchCallback, &watch_, status);
            matcher_->setFindProgressCallback(findProgressCallback, &watch_, status);
        }
        // Begun after the conversion, so the time limit pays for matching alone.
        watch_.startMatching();
        // Time-outs from here on may be put down to the subject's length; one before this point
        // says nothing about it.
        matching_ = true;
        return true;
    }

    // The next match, or nothing at the end or when stopped (see status()).
    std::optional<RegexMatch> find() {
        // Matches in a short text can finish without ICU calling back at all, so the limits are
        // also tested between them.
        if (watch_.active() && !watch_.check()) {
            stop(watch_.stopped);
            return std::nullopt;
        }
        UErrorCode status = U_ZERO_ERROR;
        // ICU continues behind the previous match and moves on after an empty one, so repeated
        // calls reach the end.
        const bool found = matcher_->find(status);
        if (U_FAILURE(status)) {
            fail(status);
            return std::nullopt;
        }
        // The status stays completed, which is how callers tell "no more matches" from a stop.
        if (!found) return std::nullopt;
        return current();
    }

    std::optional<RegexMatch> matchWhole() {
        UErrorCode status = U_ZERO_ERROR;
        // Succeeds when the match spans the entire subject, not just a part of it. The limits need
        // no test first, as start() has just made one.
        const bool found = matcher_->matches(status);
        if (U_FAILURE(status)) {
            fail(status);
            return std::nullopt;
        }
        if (!found) return std::nullopt;
        return current();
    }

    RegexStatus status() const { return status_; }
    const std::string& message() const { return message_; }
    bool stopped() const { return status_ != RegexStatus::completed; }

private:
    void stop(RegexStatus status) {
        status_ = status;
        // A time-out on a very long subject with little backtracking gets its own message, since
        // the pattern is not to blame for it.
        if (status == RegexStatus::timedOut && matching_ && watch_.timedOutOnLength(text_.length()))
            message_ = std::string(regexLongSubjectMessage);
    }

    void fail(UErrorCode status) {
        // The callback recorded whether cancellation or the clock stopped the engine; ICU's code
        // alone does not say.
        if (status == U_REGEX_STOPPED_BY_CALLER && watch_.stopped != RegexStatus::completed) {
            stop(watch_.stopped);
        } else if (status == U_REGEX_TIME_OUT) {
            stop(RegexStatus::timedOut);
        } else {
            status_ = RegexStatus::failed;
            message_ = messageFor(status);
        }
    }

    RegexMatch current() {
        RegexMatch match;
        match.groups.reserve(compiled_.groupCount + 1);
        UErrorCode status = U_ZERO_ERROR;
        // Group 0 is the whole match, hence the inclusive bound.
        for (std::size_t g = 0; g <= compiled_.groupCount; ++g) {
            const int64_t start = matcher_->start64(static_cast<int32_t>(g), status);
            const int64_t end = matcher_->end64(static_cast<int32_t>(g), status);
            // ICU gives -1 for a group that took no part in the match. An empty entry keeps its
            // place, so that the index stays the group number.
            if (U_FAILURE(status) || start < 0 || end < 0) {
                match.groups.emplace_back(std::nullopt);
                // ICU calls do nothing while the status holds an error, so a left-over one would
                // empty the groups that follow.
                status = U_ZERO_ERROR;
                continue;
            }
            RegexSpan span;
            span.utf16Start = static_cast<std::size_t>(start);
            span.utf16End = static_cast<std::size_t>(end);
            // Start comes before end to suit the forward walk in toByte. An inner group begins
            // before the whole match's end, so its lookup may return to a boundary.
            span.byteStart = text_.toByte(span.utf16Start);
            span.byteEnd = text_.toByte(span.utf16End);
            match.groups.emplace_back(span);
        }
        return match;
    }

    const Regex::Compiled& compiled_;
    std::string_view subject_;
    Watch watch_;
    Subject text_;
    // Refers to the pattern, watch_ and text_. Being declared after them, it is destroyed before
    // them.
    std::unique_ptr<icu::RegexMatcher> matcher_;
    bool matching_ = false;
    RegexStatus status_ = RegexStatus::completed;
    std::string message_;
};

// A parsed replacement template: literal text and group references.
struct TemplatePart {
    // Used when group is empty; a part is one or the other.
    std::string literal;
    std::optional<std::size_t> group;
};

Expected<std::vector<TemplatePart>, RegexError> parseTemplate(std::string_view text, const Regex& regex) {
    std::vector<TemplatePart> parts;
    std::string literal;
    // Ends the current literal so that a group reference keeps its place between the texts around
    // it. The clear gives the moved-from string a known state.
    auto flush = [&] {
        if (!literal.empty()) parts.push_back({std::move(literal), std::nullopt});
        literal.clear();
    };
    const std::size_t groups = regex.groupCount();
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            // The whole scalar after the backslash is taken as it stands, so a multi-byte
            // character is not split and "\$" yields "$". A backslash at the very end fails the
            // condition above and is copied as text.
            const std::size_t length = std::max<std::size_t>(1, Unicode::decodeScalar(text, i + 1).length);
            literal.append(text.substr(i + 1, length));
            i += 1 + length;
            continue;
        }
        if (c == '$' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next >= '0' && next <= '9') {
                std::size_t number = static_cast<std::size_t>(next - '0');
                std::size_t j = i + 2;
                // Takes more digits as long as the number names an existing group. With 3 groups
                // "$12" is group 1 followed by the text "2"; with 12 groups it is group 12. The
                // bound also keeps the number from overflowing.
                while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                    const std::size_t longer = number * 10 + static_cast<std::size_t>(text[j] - '0');
                    if (longer > groups) break;
                    number = longer;
                    ++j;
                }
                flush();
                // The first digit is taken without a check: "$9" with 3 groups becomes group 9,
                // which expands to nothing.
                parts.push_back({{}, number});
                i = j;
                continue;
            }
            if (next == '{') {
                const std::size_t close = text.find('}', i + 2);
                // Without a closing brace the "$" is ordinary text.
                if (close != std::string_view::npos) {
                    const std::string_view name = text.substr(i + 2, close - (i + 2));
                    std::optional<std::size_t> number;
                    if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
                        // A number too large to parse becomes one that no pattern has, so it
                        // expands to nothing like any other missing group number. Just unknown
                        // names are errors.
                        number = static_cast<std::size_t>(Numbers::parseInteger(name).value_or(INT64_MAX));
                    } else {
                        // An empty name, as in "${}", finds no group and ends in the error below.
                        number = regex.groupNumber(name);
                    }
                    if (!number) {
                        RegexError error;
                        error.message = "The replacement refers to a group named “" + MessageQuote::excerpt(name) +
                                        "” that the pattern does not have.";
                        error.code = "U_REGEX_INVALID_CAPTURE_GROUP_NAME";
                        // The error points at the "$" of the reference, not at the name.
                        error.byteOffset = i;
                        error.utf16Offset = Unicode::utf16Length(text.substr(0, i));
                        return Unexpected(std::move(error));
                    }
                    flush();
                    parts.push_back({{}, *number});
                    i = close + 1;
                    continue;
                }
            }
        }
        literal.push_back(c);
        ++i;
    }
    flush();
    return parts;
}

// Appends to what is already there, so replace() can build its whole output in one string.
void expandInto(std::string& out, const std::vector<TemplatePart>& parts, std::string_view subject,
                const RegexMatch& match) {
    for (const TemplatePart& part : parts) {
        if (part.group) {
            out.append(match.text(subject, *part.group));
        } else {
            out.append(part.literal);
        }
    }
}

}  // namespace

std::string_view RegexMatch::text(std::string_view subject, std::size_t group) const {
    // A number beyond the pattern's groups and a group that did not take part both read as empty
    // text. The subject must be the one that was matched, since just offsets are stored.
    if (group >= groups.size() || !groups[group]) return {};
    return groups[group]->in(subject);
}

Expected<Regex, RegexError> Regex::compile(std::string_view pattern, const RegexOptions& options) {
    uint32_t flags = 0;
    if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options.multiline) flags |= UREGEX_MULTILINE;
    if (options.dotMatchesAll) flags |= UREGEX_DOTALL;
    if (options.extended) flags |= UREGEX_COMMENTS;
    if (options.literal) flags |= UREGEX_LITERAL;
    if (options.unicodeWordBoundaries) flags |= UREGEX_UWORD;

    // Tested in bytes before any conversion; UTF-16 needs no more units than that, so the 32-bit
    // lengths below cannot overflow.
    if (pattern.size() > static_cast<std::size_t>(INT32_MAX / 4)) {
        return Unexpected(RegexError{messageFor(U_REGEX_PATTERN_TOO_BIG), "U_REGEX_PATTERN_TOO_BIG", std::nullopt,
                                     std::nullopt});
    }
    const std::u16string units = Unicode::toUTF16(pattern);
    const icu::UnicodeString source(units.data(), static_cast<int32_t>(units.size()));
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(source, flags, where, status));
    if (U_FAILURE(status) || !compiled) {
        // The offsets are filled in afterwards, when ICU supplied a position.
        RegexError error{messageFor(status), u_errorName(status), std::nullopt, std::nullopt};
        locateCompileError(pattern, where, error);
        return Unexpected(std::move(error));
    }

    auto result = std::make_shared<Compiled>();
    result->pattern = std::string(pattern);
    result->options = options;
    status = U_ZERO_ERROR;
    // ICU tells the number of groups through a matcher, not through the pattern, so one without
    // input is made for the question. If that fails, just group 0 is reported.
    std::unique_ptr<icu::RegexMatcher> probe(compiled->matcher(status));
    result->groupCount = (U_SUCCESS(status) && probe) ? static_cast<std::size_t>(probe->groupCount()) : 0;
    // In a literal pattern parentheses are ordinary characters, so there are no names to look for.
    if (!options.literal) {
        for (const std::u16string& name : candidateGroupNames(units, options.extended)) {
            status = U_ZERO_ERROR;
            const int32_t number =
                compiled->groupNumberFromName(icu::UnicodeString(name.data(), static_cast<int32_t>(name.size())), status);
            // Drops what the scan took for a name but ICU does not know as a group.
            if (U_FAILURE(status) || number <= 0) continue;
            std::string utf8 = Unicode::fromUTF16(name);
            const bool seen = std::any_of(result->names.begin(), result->names.end(),
                                          [&](const auto& entry) { return entry.first == utf8; });
            if (!seen) result->names.emplace_back(std::move(utf8), static_cast<std::size_t>(number));
        }
        // Orders the list by group number, as namedGroups() hands it out.
        std::stable_sort(result->names.begin(), result->names.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    // Moved last, because the name lookups above still need it.
    result->icu = std::move(compiled);
    return Regex(std::move(result));
}

const std::string& Regex::pattern() const noexcept { return compiled_->pattern; }
const RegexOptions& Regex::options() const noexcept { return compiled_->options; }
std::size_t Regex::groupCount() const noexcept { return compiled_->groupCount; }

const std::vector<std::pair<std::string, std::size_t>>& Regex::namedGroups() const noexcept {
    return compiled_->names;
}

std::optional<std::size_t> Regex::groupNumber(std::string_view name) const {
    for (const auto& [known, number] : compiled_->names) {
        if (known == name) return number;
    }
    // Names that the scan missed are still put to ICU. A literal pattern has no groups, so its
    // answer is settled here.
    if (name.empty() || compiled_->options.literal) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t number = compiled_->icu->groupNumberFromName(toICU(name), status);
    if (U_FAILURE(status) || number <= 0) return std::nullopt;
    return static_cast<std::size_t>(number);
}

RegexFirstResult Regex::firstMatch(std::string_view subject, const RegexRunLimits& limits) const {
    RegexFirstResult result;
    Run run(*compiled_, subject, limits);
    if (run.start()) result.match = run.find();
    // Read after the search: no match with status completed means that the text has none, while
    // another status leaves it open.
    result.status = run.status();
    result.message = run.message();
    return result;
}

RegexFirstResult Regex::wholeMatch(std::string_view subject, const RegexRunLimits& limits) const {
    RegexFirstResult result;
    Run run(*compiled_, subject, limits);
    // Differs from firstMatch in this call alone: a match that covers just part of the subject is
    // not accepted.
    if (run.start()) result.match = run.matchWhole();
    result.status = run.status();
    result.message = run.message();
    return result;
}

RegexAllResult Regex::allMatches(std::string_view subject, const RegexRunLimits& limits) const {
    RegexAllResult result;
    Run run(*compiled_, subject, limits);
    if (run.start()) {
        while (auto match = run.find()) {
            // Tested when a further match has turned up, so the limit is reported just when
            // something was left out. With a limit of 2, two matches end as completed and a third
            // gives matchLimitReached with two results.
            if (result.matches.size() == limits.maxMatches) {
                result.status = RegexStatus::matchLimitReached;
                return result;
            }
            result.matches.push_back(std::move(*match));
        }
    }
    // After a stop or an error, the matches found before it stay in the result beside the status.
    result.status = run.status();
    result.message = run.message();
    return result;
}

RegexStatus Regex::forEachMatch(std::string_view subject, const RegexRunLimits& limits,
                                const std::function<bool(const RegexMatch&)>& visit, std::string* message) const {
    Run run(*compiled_, subject, limits);
    if (run.start()) {
        while (auto match = run.find()) {
            // An end asked for by the visitor counts as completed and leaves the message
            // untouched. The visitor decides how many matches to take; maxMatches plays no part
            // here.
            if (!visit(*match)) return RegexStatus::completed;
        }
    }
    if (message) *message = run.message();
    return run.status();
}

RegexReplaceResult Regex::replace(std::string_view subject, std::string_view replacementTemplate,
                                  const RegexRunLimits& limits) const {
    RegexReplaceResult result;
    Expected<std::vector<TemplatePart>, RegexError> parts = parseTemplate(replacementTemplate, *this);
    if (!parts) {
        // On a bad template the caller gets the subject back unchanged, along with the reason.
        result.text = std::string(subject);
        result.status = RegexStatus::failed;
        result.message = parts.error().message;
        return result;
    }
    Run run(*compiled_, subject, limits);
    std::string out;
    // The byte offset up to which the subject is already in the output. For "a1b2" with \d
    // replaced by "-", it goes from 0 to 2 to 4 while the output grows from "a-" to "a-b-".
    std::size_t copied = 0;
    if (run.start()) {
        while (auto match = run.find()) {
            if (result.replacements == limits.maxMatches) {
                result.status = RegexStatus::matchLimitReached;
                // Reaching the limit is no failure: the replacements made so far are kept and the
                // rest of the subject is copied unchanged below.
                break;
            }
            const RegexSpan& span = match->range();
            out.append(subject.substr(copied, span.byteStart - copied));
            expandInto(out, *parts, subject, *match);
            copied = span.byteEnd;
            ++result.replacements;
        }
    }
    // A stopped or failed search discards the partial output, so the text is not left half
    // replaced.
    if (run.stopped()) {
        result.text = std::string(subject);
        result.replacements = 0;
        result.status = run.status();
        result.message = run.message();
        return result;
    }
    // The text behind the last match, or the entire subject when there was none.
    out.append(subject.substr(copied));
    result.text = std::move(out);
    return result;
}

Expected<std::string, RegexError> Regex::expandTemplate(std::string_view replacementTemplate, std::string_view subject,
                                                        const RegexMatch& match) const {
    Expected<std::vector<TemplatePart>, RegexError> parts = parseTemplate(replacementTemplate, *this);
    if (!parts) return Unexpected(std::move(parts).error());
    std::string out;
    // The match must come from this same subject, since its spans are byte offsets into it.
    expandInto(out, *parts, subject, match);
    return out;
}

std::string Regex::escapedPattern(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    // Goes byte by byte, which is fine for UTF-8: the characters escaped are ASCII and do not
    // occur inside a multi-byte sequence. "a.b" becomes "a\.b".
    for (const char c : text) {
        switch (c) {
            case '\\': case '^': case '$': case '.': case '|': case '?': case '*': case '+':
            // # starts a comment in extended mode, and - forms a range inside a character class.
            case '(': case ')': case '[': case ']': case '{': case '}': case '#': case '-':
                out.push_back('\\');
                break;
            default:
                break;
        }
        out.push_back(c);
    }
    return out;
}

std::string Regex::escapedTemplate(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (const char c : text) {
        // These are the two characters that parseTemplate treats specially; a brace matters just
        // after "$". "$5" becomes "\$5", which expands to "$5" again.
        if (c == '\\' || c == '$') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace tinkerdesk
