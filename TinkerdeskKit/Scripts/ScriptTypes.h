#pragma once
// The values the user-script engine works with: its error, the document a
// script runs over, one pass's request and record, and the run's outcome.
// Every offset and length is in UTF-16 code units, the unit of the script's
// own string indices.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// The one error of the script engine: the complete message a user is shown.
struct ScriptError {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const ScriptError&, const ScriptError&) = default;
};

struct ScriptTextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    friend bool operator==(const ScriptTextRange&, const ScriptTextRange&) = default;
};

struct ScriptDocument {
    std::string text;
    std::vector<ScriptTextRange> selections;
    friend bool operator==(const ScriptDocument&, const ScriptDocument&) = default;
};

struct ScriptOutcome {
    std::string text;
    std::vector<ScriptTextRange> selections;
    std::vector<std::string> infos;
    std::int64_t selectionCount = 0;
    bool changed = false;
    friend bool operator==(const ScriptOutcome&, const ScriptOutcome&) = default;
};

struct ScriptPassRequest {
    std::string fullText;
    std::optional<std::string> selection;
    std::optional<std::int64_t> caret;
    friend bool operator==(const ScriptPassRequest&, const ScriptPassRequest&) = default;
};

struct ScriptPass {
    std::string full;
    std::optional<std::string> selection;
    bool fullRead = false;
    bool fullWritten = false;
    bool selectionWritten = false;
    std::optional<std::string> returned;
    std::optional<std::int64_t> caret;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    friend bool operator==(const ScriptPass&, const ScriptPass&) = default;
};

using ScriptPassFunction = std::function<Expected<ScriptPass, ScriptError>(const ScriptPassRequest&)>;

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::ScriptTextRange> {
    std::size_t operator()(const tinkerdesk::ScriptTextRange& r) const noexcept {
        return std::hash<std::int64_t>()(r.location) * 31u + std::hash<std::int64_t>()(r.length);
    }
};
