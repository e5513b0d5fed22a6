#pragma once
// The plain result of a text-in, text-out engine: blank input gives empty(),
// a failure an empty output with the message in error, success the output.

#include <optional>
#include <string>

namespace tinkerdesk {

struct TextOutcome {
    std::string output;
    std::optional<std::string> error = std::nullopt;

    static const TextOutcome& empty() {
        static const TextOutcome value{};
        return value;
    }
    static TextOutcome failure(std::string message) { return TextOutcome{"", std::move(message)}; }

    friend bool operator==(const TextOutcome&, const TextOutcome&) = default;
};

}  // namespace tinkerdesk
