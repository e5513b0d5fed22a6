#pragma once
// The one failure of the CSV pack's table engines: a complete sentence that
// the screens show unchanged, column names in it between curly quotes. The
// parser alone reports a located SourceError instead.

#include <iosfwd>
#include <string>

namespace tinkerdesk {

struct CSVPackError {
    std::string message;

    CSVPackError() = default;
    explicit CSVPackError(std::string message) : message(std::move(message)) {}

    friend bool operator==(const CSVPackError&, const CSVPackError&) = default;
};

// Prints the message, so test failures read like the screens.
std::ostream& operator<<(std::ostream& out, const CSVPackError& error);

}  // namespace tinkerdesk
