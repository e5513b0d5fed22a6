#pragma once
// The one failure of the image engines: a complete English sentence that the
// screens show unchanged.

#include <iosfwd>
#include <string>
#include <utility>

namespace tinkerdesk {

struct ImagePackError {
    std::string message;

    ImagePackError() = default;
    explicit ImagePackError(std::string message) : message(std::move(message)) {}

    const std::string& localizedDescription() const noexcept { return message; }

    friend bool operator==(const ImagePackError&, const ImagePackError&) = default;
};

// Prints the message, so test failures read like the screens.
std::ostream& operator<<(std::ostream& out, const ImagePackError& error);

}  // namespace tinkerdesk
