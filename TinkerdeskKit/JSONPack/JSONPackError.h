#pragma once
// The one failure of every JSON pack engine: a complete message and, when the
// fault lies in text the user typed, its 1-based line and column (columns in
// Unicode scalars). Errors without a place carry line 0 and column 0.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

struct JSONPackError {
    std::string message;
    std::int64_t line = 0;
    std::int64_t column = 0;

    JSONPackError() = default;
    explicit JSONPackError(std::string message, std::int64_t line = 0, std::int64_t column = 0)
        : message(std::move(message)), line(line), column(column) {}

    bool isLocated() const noexcept { return line > 0; }

    // The same message, line and column for an editor to mark the line; nothing
    // for an error without a place.
    std::optional<SourceError> sourceError() const;

    // "Ln 9, Col 5: message" for a located error, otherwise the message alone.
    std::string description() const;

    friend bool operator==(const JSONPackError&, const JSONPackError&) = default;
};

// Prints description(), so test failures and logs read like the screens.
std::ostream& operator<<(std::ostream& out, const JSONPackError& error);

}  // namespace tinkerdesk
