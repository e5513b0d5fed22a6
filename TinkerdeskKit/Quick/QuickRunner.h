#pragma once
// The quick panel's engine: one action applied to a text (usually the
// clipboard), wrapped as a one-screen answer, with auto-detect working out
// what the text is and doing the most useful thing with it, and a cheap
// preview of the input.
//
// Pure functions of the text, the current time and a time zone; any thread
// may call them (date formatters are made per call). Nothing here throws:
// an engine's failure becomes the result's error.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/QuickAction.h"

namespace tinkerdesk {

// What the panel shows for one evaluation; the panel words the three cases
// without a result itself.
struct QuickEvaluation {
    struct TooLarge {
        std::int64_t byteCount = 0;  // the input's length in UTF-8 bytes
        friend bool operator==(const TooLarge&, const TooLarge&) = default;
    };
    struct Empty {  // empty or only white space
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct Unrecognised {  // auto-detect found nothing to do
        friend bool operator==(const Unrecognised&, const Unrecognised&) = default;
    };

    std::variant<TooLarge, QuickResult, Empty, Unrecognised> value;

    static QuickEvaluation tooLarge(std::int64_t byteCount) { return {TooLarge{byteCount}}; }
    static QuickEvaluation of(QuickResult result) { return {std::move(result)}; }
    static QuickEvaluation empty() { return {Empty{}}; }
    static QuickEvaluation unrecognised() { return {Unrecognised{}}; }

    // The carried result; nothing for the other three cases.
    std::optional<QuickResult> result() const;

    friend bool operator==(const QuickEvaluation&, const QuickEvaluation&) = default;
};

namespace QuickRunner {

using Instant = std::chrono::system_clock::time_point;

// The limit, in UTF-8 bytes, the application passes to evaluate.
inline constexpr std::int64_t liveInputLimit = 1'000'000;

// Dates in details: "Thu, 1 Jan 2026 00:00 GMT".
inline constexpr std::string_view detailDatePattern = "EEE, d MMM yyyy HH:mm zzz";

// The panel's entry point: tooLarge above limit bytes (a text of exactly
// limit bytes goes on), empty for a blank text, else the action's result,
// or unrecognised when auto-detect finds nothing.
QuickEvaluation evaluate(QuickAction action, std::string_view text, std::int64_t limit, Instant now,
                         const TimeZone& timeZone);

// The action on the whole, untrimmed text; nothing only for auto-detect on a
// text it does not recognise.
std::optional<QuickResult> run(QuickAction action, std::string_view text, Instant now, const TimeZone& timeZone);

// Auto-detect's answer for a clipboard suggestion, on the suggestion's text.
// (`auto` is a keyword here.)
QuickResult autoResult(const ClipboardSuggestion& suggestion, Instant now, const TimeZone& timeZone);

// At most maxLength characters of the text, from its first character that is
// not white space, trimmed at both ends; never looks further than one
// character past that. A negative maxLength counts as 0.
std::string preview(std::string_view text, std::int64_t maxLength);

// An instant in the detail pattern, in the zone; a zone that calls itself
// "UTC" at that instant reads "GMT", as the locale writes it.
std::string detailDate(double secondsSince1970, const TimeZone& timeZone);

}  // namespace QuickRunner

}  // namespace tinkerdesk
