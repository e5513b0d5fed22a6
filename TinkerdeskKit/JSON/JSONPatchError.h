#pragma once
// The one error of JSON Pointer resolution and of reading and applying JSON
// Patch operations: a complete sentence, and the zero-based position of the
// operation it belongs to when it belongs to one.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace tinkerdesk {

struct JSONPatchError {
    std::string message;
    std::optional<std::int64_t> operation = std::nullopt;

    // The message alone, or "Operation <n>: <message>" with n counted from 1.
    std::string description() const {
        if (!operation) return message;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, *operation + 1).ptr;
        std::string out = "Operation ";
        out.append(digits, end);
        out += ": ";
        out += message;
        return out;
    }

    friend bool operator==(const JSONPatchError&, const JSONPatchError&) = default;
};

}  // namespace tinkerdesk
