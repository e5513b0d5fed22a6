#pragma once
// The YAML reader's one error: a message and the 1-based line to look at.

#include <cstdint>
#include <string>

namespace tinkerdesk {

struct YAMLError {
    std::string message;
    std::int64_t line = 1;

    // "Line 3: Duplicate key 'name'"
    std::string description() const { return "Line " + std::to_string(line) + ": " + message; }

    friend bool operator==(const YAMLError&, const YAMLError&) = default;
};

}  // namespace tinkerdesk
