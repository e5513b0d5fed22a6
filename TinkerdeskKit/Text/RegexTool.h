#pragma once
// The regex runner every regex-based engine and screen matches through: a
// pattern with four flags, run over a subject under a time budget that also
// watches a cancellation token, giving matches and capture groups located by
// half-open ranges of UTF-16 code units.
//
// The types live in namespace RegexTool because the platform wrapper
// (Platform/Regex.h) already owns the plain names RegexMatch and RegexError
// in namespace tinkerdesk; here RegexMatch and RegexError are the runner's.
//
// Everything is a function over values: nothing is cached between calls.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::RegexTool {

// ---------------------------------------------------------------------------
// Flags

// An option set over a signed 64-bit raw value.
class RegexFlags {
public:
    constexpr RegexFlags() = default;
    constexpr explicit RegexFlags(std::int64_t rawValue) : rawValue_(rawValue) {}
    constexpr RegexFlags(std::initializer_list<RegexFlags> members) {
        for (const RegexFlags m : members) rawValue_ |= m.rawValue_;
    }

    static const RegexFlags caseInsensitive;  // 1, "i"
    static const RegexFlags multiline;        // 2, "m"
    static const RegexFlags dotAll;           // 4, "s"
    static const RegexFlags extended;         // 8, "x"

    constexpr std::int64_t rawValue() const noexcept { return rawValue_; }
    constexpr bool contains(RegexFlags member) const noexcept { return (rawValue_ & member.rawValue_) == member.rawValue_; }
    constexpr bool isEmpty() const noexcept { return rawValue_ == 0; }
    constexpr void insert(RegexFlags member) noexcept { rawValue_ |= member.rawValue_; }
    constexpr void remove(RegexFlags member) noexcept { rawValue_ &= ~member.rawValue_; }
    constexpr RegexFlags operator|(RegexFlags other) const noexcept { return RegexFlags(rawValue_ | other.rawValue_); }

    // The platform wrapper's options for these flags.
    RegexOptions options() const noexcept;

    friend constexpr bool operator==(RegexFlags, RegexFlags) = default;

private:
    std::int64_t rawValue_ = 0;
};

inline constexpr RegexFlags RegexFlags::caseInsensitive = RegexFlags(1);
inline constexpr RegexFlags RegexFlags::multiline = RegexFlags(2);
inline constexpr RegexFlags RegexFlags::dotAll = RegexFlags(4);
inline constexpr RegexFlags RegexFlags::extended = RegexFlags(8);

// ---------------------------------------------------------------------------
// Time limits

// How long one matching call may take, and the token that cancels it.
struct RegexBudget {
    double seconds;
    // Not owned; nullptr when the caller cannot cancel. Must outlive the call.
    const CancellationToken* cancellation;

    constexpr RegexBudget(double seconds, const CancellationToken* cancellation)
        : seconds(seconds), cancellation(cancellation) {}

    bool isCancelled() const noexcept { return cancellation && cancellation->isCancelled(); }

    static const RegexBudget live;      // 0.25 s: single matches while the user types
    static const RegexBudget pipeline;  // 2.0 s: transforms and pipelines
};

inline constexpr RegexBudget RegexBudget::live = RegexBudget(0.25, nullptr);
inline constexpr RegexBudget RegexBudget::pipeline = RegexBudget(2.0, nullptr);

// A fixed end time shared by the many matching calls of one batch run: each
// call gets budget(), the time left, so the run as a whole keeps its deadline.
struct RegexDeadline {
    // Nanoseconds on the monotonic clock (std::chrono::steady_clock).
    std::uint64_t end;
    const CancellationToken* cancellation;

    // Ends `seconds` from now; a negative or NaN duration ends now, and an
    // absurdly long one (beyond about 290 years) saturates instead of wrapping.
    RegexDeadline(double seconds, const CancellationToken* cancellation);

    RegexBudget budget() const;

    static constexpr double batchSeconds = 3.0;
};

// The most matches one run returns.
inline constexpr std::size_t maxMatches = 1000;

// ---------------------------------------------------------------------------
// Results

// A half-open range of UTF-16 code units of the subject.
struct RegexRange {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t length() const noexcept { return end - start; }
    friend bool operator==(const RegexRange&, const RegexRange&) = default;
};

// One capture group of one match.
struct RegexGroup {
    std::size_t index = 0;               // the group's number, from 1
    std::optional<std::string> name;     // when the pattern names it
    std::optional<std::string> value;    // absent when the group took no part
    std::optional<RegexRange> range;     // absent together with value
    friend bool operator==(const RegexGroup&, const RegexGroup&) = default;
};

struct RegexMatch {
    std::size_t index = 0;  // position among the returned matches, from 0
    std::string value;
    RegexRange range;
    std::vector<RegexGroup> groups;  // one per capture group, in number order
    friend bool operator==(const RegexMatch&, const RegexMatch&) = default;
};

struct RegexResult {
    std::vector<RegexMatch> matches;
    bool truncated = false;  // more matches existed than were returned
    friend bool operator==(const RegexResult&, const RegexResult&) = default;
};

// One piece of a subject cut for display.
struct RegexSegment {
    std::size_t id = 0;  // position in the segment list
    std::string text;
    std::optional<std::size_t> matchIndex;  // absent for text between matches
    friend bool operator==(const RegexSegment&, const RegexSegment&) = default;
};

// ---------------------------------------------------------------------------
// Errors

// The failure of a matching call.
class RegexError {
public:
    enum class Kind {
        invalidTemplate,  // a replacement template refers to something that is not there
        timedOut,
        cancelled,
        // The engine itself gave up (backtracking memory, a subject too long
        // to search); the message is the engine's sentence.
        engineFailed,
    };

    static RegexError invalidTemplate(std::string message, std::optional<std::size_t> utf16Offset = std::nullopt);
    static RegexError timedOut();
    // A time-out worded by its cause (the subject's length, not backtracking).
    static RegexError timedOut(std::string message);
    static RegexError cancelled();
    static RegexError engineFailed(std::string message);

    Kind kind() const noexcept { return kind_; }
    // What the user is shown.
    const std::string& description() const noexcept { return message_; }
    // For invalidTemplate: where in the template (UTF-16 code units) the
    // faulty reference starts.
    std::optional<std::size_t> utf16Offset() const noexcept { return offset_; }

    friend bool operator==(const RegexError&, const RegexError&) = default;

private:
    RegexError(Kind kind, std::string message, std::optional<std::size_t> offset)
        : kind_(kind), message_(std::move(message)), offset_(offset) {}
    Kind kind_;
    std::string message_;
    std::optional<std::size_t> offset_;
};

inline constexpr std::string_view timedOutMessage = "Pattern timed out (catastrophic backtracking?)";
inline constexpr std::string_view cancelledMessage = "Cancelled";
inline constexpr std::string_view invalidPatternMessage = "Invalid regular expression";

// A pattern that does not compile. The message is always "Invalid regular
// expression"; the engine's own text is dropped, its position kept.
struct RegexCompileError {
    std::string message;
    // Where the engine stopped reading the pattern, in UTF-16 code units.
    std::optional<std::size_t> utf16Offset;
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const RegexCompileError&, const RegexCompileError&) = default;
};

// What an operation that takes a pattern text can fail with.
class RegexFailure {
public:
    RegexFailure(RegexCompileError error) : error_(std::move(error)) {}
    RegexFailure(RegexError error) : error_(std::move(error)) {}

    bool isCompileError() const noexcept { return std::holds_alternative<RegexCompileError>(error_); }
    const RegexCompileError* compileError() const noexcept { return std::get_if<RegexCompileError>(&error_); }
    const RegexError* runError() const noexcept { return std::get_if<RegexError>(&error_); }
    const std::string& description() const noexcept {
        return isCompileError() ? std::get<RegexCompileError>(error_).message : std::get<RegexError>(error_).description();
    }

    friend bool operator==(const RegexFailure&, const RegexFailure&) = default;

private:
    std::variant<RegexCompileError, RegexError> error_;
};

// ---------------------------------------------------------------------------
// Operations

// Compiles the pattern with the flags; an empty pattern compiles (and matches
// empty everywhere).
Expected<Regex, RegexCompileError> compile(std::string_view pattern, RegexFlags flags);

// Every match (at most maxMatches) with its groups. An empty pattern gives no
// matches without compiling.
Expected<RegexResult, RegexFailure> run(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                        const RegexBudget& budget);

// The first match of a pattern compiled once by the caller (line filters, CSV
// filtering, schema validation call this per line, row or value).
Expected<std::optional<tinkerdesk::RegexMatch>, RegexError> firstMatch(const Regex& regex, std::string_view subject,
                                                                       const RegexBudget& budget);

// The matching step every multi-match caller shares: runs the pattern over
// the whole subject under the budget and hands each match, in order, to
// retain, which answers whether to go on. At most `limit` matches are
// handed over; the answer is true (truncated) when one more existed. A run
// that times out, is cancelled or fails gives that error, whatever was
// retained before.
Expected<bool, RegexError> enumerateMatches(const Regex& regex, std::string_view subject, const RegexBudget& budget,
                                            std::size_t limit,
                                            const std::function<bool(const tinkerdesk::RegexMatch&)>& retain);

// The wrapper's run limits that hold one call to the budget. Its clock starts
// when matching does: preparing the subject for the engine is not charged.
RegexRunLimits runLimits(const RegexBudget& budget, std::size_t limit = SIZE_MAX);

// The error for a run that ended early, or nothing for a finished one
// (completed or stopped at its match limit).
std::optional<RegexError> errorForStatus(RegexStatus status, const std::string& message);

// Splits the subject into plain text and matched pieces for highlighting.
// Matches that start before the end of the previous one, and empty matches,
// give no piece.
std::vector<RegexSegment> segments(std::string_view subject, const std::vector<RegexMatch>& matches);

// One entry per capture group of the pattern, in group-number order: the
// group's name, or nothing for a numbered group. Read from the pattern text.
std::vector<std::optional<std::string>> groupNames(std::string_view pattern);

// The same list for a compiled pattern, as the engine itself numbers and names
// its groups (exact also where the text scan cannot be, e.g. inside \Q…\E).
std::vector<std::optional<std::string>> groupNames(const Regex& regex);

// The pattern with its flags written in front as an inline group ("(?is)abc");
// unchanged without flags.
std::string inlinePattern(std::string_view pattern, RegexFlags flags);

}  // namespace tinkerdesk::RegexTool

template <>
struct std::hash<tinkerdesk::RegexTool::RegexFlags> {
    std::size_t operator()(tinkerdesk::RegexTool::RegexFlags flags) const noexcept {
        return std::hash<std::int64_t>{}(flags.rawValue());
    }
};
