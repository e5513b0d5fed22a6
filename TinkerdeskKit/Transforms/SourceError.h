#pragma once
// A failure located in its input: a message with the 1-based line and column
// where the problem was found, and the result record of formatters that either
// succeed or report such an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tinkerdesk {

struct SourceLocation {
    std::int64_t line = 1;
    std::int64_t column = 1;
    friend bool operator==(const SourceLocation&, const SourceLocation&) = default;
};

struct ParsedLocation {
    std::int64_t line = 0;
    std::optional<std::int64_t> column;
    friend bool operator==(const ParsedLocation&, const ParsedLocation&) = default;
};

struct SourceError {
    std::string message;
    std::int64_t line;
    std::int64_t column;
    // False for a refusal of the whole input (one too large, say): it sits
    // at line 1, column 1 for the screens, but names no place in its text.
    bool placed = true;

    // A refusal of the whole input, at line 1, column 1, without a place.
    static SourceError unplaced(std::string message) { return SourceError{std::move(message), 1, 1, false}; }

    // "Line 3, column 7: message"; only the message when not placed.
    std::string description() const;

    // Line and column of the position after characterOffset characters
    // (grapheme clusters); CR, LF and CR LF each end one line.
    static SourceLocation location(std::string_view text, std::int64_t characterOffset);

    // Reads "line N" and "column M" (case-insensitively) out of another
    // parser's message; nothing when no line number can be read.
    static std::optional<ParsedLocation> parseLocation(std::string_view message);

    friend bool operator==(const SourceError&, const SourceError&) = default;
};

struct LocatedOutcome {
    std::string output;
    std::optional<SourceError> error = std::nullopt;

    static const LocatedOutcome& empty() {
        static const LocatedOutcome value{};
        return value;
    }
    friend bool operator==(const LocatedOutcome&, const LocatedOutcome&) = default;
};

}  // namespace tinkerdesk
