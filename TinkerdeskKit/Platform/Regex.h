#pragma once
// Regular expressions: the one wrapper over ICU's engine, used everywhere a
// user or a rule supplies a pattern. The syntax is ICU's (Perl-like, with
// Unicode properties, possessive quantifiers, look-behind of bounded length).
//
// Texts are UTF-8; every match range is given both in UTF-8 bytes of the
// subject and in UTF-16 code units (the unit many rules count in). Malformed
// UTF-8 in a subject reads as U+FFFD, one UTF-16 unit per maximal ill-formed
// subsequence, and byte ranges still point into the original bytes.
//
// Nothing here throws. A pattern that does not compile gives a RegexError; a
// run that stops early (deadline, cancellation, the engine's own limits) says
// so in its status, distinct from "no match".
//
// Threads: a compiled Regex is immutable and may be shared and used from any
// number of threads at once; copies share the compiled pattern. Each call makes
// its own ICU matcher.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct RegexOptions {
    bool caseInsensitive = false;     // (?i)
    bool multiline = false;           // (?m): ^ and $ at every line
    bool dotMatchesAll = false;       // (?s): . matches line breaks too
    bool extended = false;            // (?x): blanks ignored, # starts a comment
    bool literal = false;             // the pattern is plain text to find
    bool unicodeWordBoundaries = false;  // \b by Unicode word rules (UAX #29)
    friend bool operator==(const RegexOptions&, const RegexOptions&) = default;
};

// A pattern that does not compile, or a replacement template that refers to a
// group the pattern lacks.
struct RegexError {
    std::string message;   // an English sentence ending with a period
    std::string code;      // ICU's error name, e.g. "U_REGEX_MISMATCHED_PAREN"
    // Where in the pattern (or template) the problem was noticed, when known:
    // the offset just after the character at which the engine stopped (the
    // pattern's length for an unfinished pattern), from the start of the whole
    // pattern, in UTF-16 code units and in UTF-8 bytes.
    std::optional<std::size_t> utf16Offset;
    std::optional<std::size_t> byteOffset;
    friend bool operator==(const RegexError&, const RegexError&) = default;
};

// Why a run ended.
enum class RegexStatus {
    completed,          // the whole subject was searched
    matchLimitReached,  // stopped after RegexRunLimits::maxMatches matches
    timedOut,           // the deadline passed or the work budget ran out
    cancelled,          // the cancellation token was set
    failed,             // the engine gave up (backtracking memory, bad template); see message
};

// A half-open range of the subject in both units.
struct RegexSpan {
    std::size_t byteStart = 0;
    std::size_t byteEnd = 0;
    std::size_t utf16Start = 0;
    std::size_t utf16End = 0;

    std::size_t byteLength() const noexcept { return byteEnd - byteStart; }
    std::size_t utf16Length() const noexcept { return utf16End - utf16Start; }
    std::string_view in(std::string_view subject) const noexcept {
        return subject.substr(byteStart, byteEnd - byteStart);
    }
    friend bool operator==(const RegexSpan&, const RegexSpan&) = default;
};

struct RegexMatch {
    // groups[0] is the whole match; groups[n] is capture group n, absent when
    // the group took no part in the match.
    std::vector<std::optional<RegexSpan>> groups;

    const RegexSpan& range() const { return *groups.front(); }
    // The text of a group ("" when it did not take part or does not exist).
    std::string_view text(std::string_view subject, std::size_t group = 0) const;
    friend bool operator==(const RegexMatch&, const RegexMatch&) = default;
};

struct RegexRunLimits {
    // The run stops with timedOut once this time has passed.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // The run stops with timedOut once it has matched for this long. Its
    // clock starts when the subject is ready for the engine, so converting a
    // long subject is not charged to the pattern. With a deadline as well,
    // whichever comes first ends the run.
    std::optional<std::chrono::steady_clock::duration> timeLimit;
    // The run stops with cancelled once this token is set; not owned.
    const CancellationToken* cancellation = nullptr;
    // allMatches and replace stop after this many matches, with the status
    // matchLimitReached when a further match exists (completed otherwise).
    std::size_t maxMatches = std::numeric_limits<std::size_t>::max();
    // The run stops with timedOut once the engine has done this much
    // backtracking work, counted in units of 10,000 saved states (ICU's time
    // steps), so the same pattern and subject stop at the same point on any
    // machine. Patterns that can backtrack without end run under it; 0 means
    // no bound.
    std::int32_t workBudget = 0;

    // Limits of this much matching time (see timeLimit).
    static RegexRunLimits within(std::chrono::steady_clock::duration timeout) {
        RegexRunLimits limits;
        limits.timeLimit = timeout;
        return limits;
    }
    static RegexRunLimits withWorkBudget(std::int32_t units) {
        RegexRunLimits limits;
        limits.workBudget = units;
        return limits;
    }
};

// The message of a run that timed out while the engine was working through a
// long subject at an ordinary pace (a few steps per character), rather than
// backtracking: the subject, not the pattern, is what took the time. Runs
// that time out for other reasons leave their message empty.
inline constexpr std::string_view regexLongSubjectMessage = "The text is too long to search in the time allowed.";

struct RegexFirstResult {
    std::optional<RegexMatch> match;
    RegexStatus status = RegexStatus::completed;
    std::string message;  // for failed: why; for timedOut: see regexLongSubjectMessage
};

struct RegexAllResult {
    std::vector<RegexMatch> matches;  // those found before the run ended
    RegexStatus status = RegexStatus::completed;
    std::string message;
};

struct RegexReplaceResult {
    // completed / matchLimitReached: the subject with the replacements made
    // (with a limit, only the first maxMatches are replaced, the rest is
    // copied). Any other status: the subject unchanged.
    std::string text;
    std::size_t replacements = 0;
    RegexStatus status = RegexStatus::completed;
    std::string message;
};

class Regex {
public:
    static Expected<Regex, RegexError> compile(std::string_view pattern, const RegexOptions& options = {});

    const std::string& pattern() const noexcept;
    const RegexOptions& options() const noexcept;

    // Number of capture groups (not counting the whole match).
    std::size_t groupCount() const noexcept;
    // Named groups with their numbers, in pattern order.
    const std::vector<std::pair<std::string, std::size_t>>& namedGroups() const noexcept;
    std::optional<std::size_t> groupNumber(std::string_view name) const;

    RegexFirstResult firstMatch(std::string_view subject, const RegexRunLimits& limits = {}) const;
    // The whole subject must match.
    RegexFirstResult wholeMatch(std::string_view subject, const RegexRunLimits& limits = {}) const;
    // Every non-overlapping match from the start; after an empty match the
    // search resumes one scalar further on.
    RegexAllResult allMatches(std::string_view subject, const RegexRunLimits& limits = {}) const;
    // The same matches handed to visit one at a time, in order, and not kept,
    // for runs with more matches than could be held at once. visit answers
    // whether to go on; stopping it early still counts as completed, and
    // limits.maxMatches plays no part. The status tells how the run ended;
    // for failed, message (when given) says why.
    RegexStatus forEachMatch(std::string_view subject, const RegexRunLimits& limits,
                             const std::function<bool(const RegexMatch&)>& visit,
                             std::string* message = nullptr) const;

    // Replaces every match (up to limits.maxMatches) by the template:
    // "$n" is group n (as many digits as still name an existing group; a
    // group that did not take part gives ""), "${name}" a named group, "\\x"
    // the character x itself (so "\\$" is a dollar sign); a "$" followed by
    // anything else is kept as it is. "${name}" for an unknown name fails.
    RegexReplaceResult replace(std::string_view subject, std::string_view replacementTemplate,
                               const RegexRunLimits& limits = {}) const;

    // The template expanded for one match (found by this pattern in subject).
    Expected<std::string, RegexError> expandTemplate(std::string_view replacementTemplate, std::string_view subject,
                                                     const RegexMatch& match) const;

    // A pattern that matches the text literally; a template that inserts it literally.
    static std::string escapedPattern(std::string_view text);
    static std::string escapedTemplate(std::string_view text);

    struct Compiled;

private:
    explicit Regex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace tinkerdesk
