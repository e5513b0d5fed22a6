#pragma once
// The one error type of the jq engine: compile errors carry the 1-based
// position (in Unicode scalars of the whole filter) of the character they are
// about; runtime errors carry none.

#include <optional>
#include <string>
#include <utility>

namespace tinkerdesk {

struct JQError {
    std::string message;
    std::optional<int> position;

    JQError() = default;
    explicit JQError(std::string message, std::optional<int> position = std::nullopt)
        : message(std::move(message)), position(position) {}

    // The message, followed by " (at position N)" when there is a position.
    std::string description() const {
        if (!position) return message;
        return message + " (at position " + std::to_string(*position) + ")";
    }
    friend bool operator==(const JQError&, const JQError&) = default;
};

}  // namespace tinkerdesk
