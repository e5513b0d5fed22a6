#pragma once
// One configured step of a pipeline: a transform and up to two text
// arguments, with its JSON form as recipe files and settings archives store
// it, and the one-line summary step lists show.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

// Why a stored step or recipe could not be read back. Readers of lists
// decide for themselves whether one bad element spoils the whole document.
struct PipelineDecodingError {
    enum class Kind {
        notJSON,        // the text is no JSON document
        typeMismatch,   // a JSON value of another kind than the form wants
        keyNotFound,    // a required key is missing
        dataCorrupted,  // the right kind, but a value the form cannot take
    };
    Kind kind = Kind::dataCorrupted;
    // Where the problem is: keys and array indexes joined by dots
    // ("steps.2.transform"); empty for the value itself.
    std::string codingPath;
    std::string message;  // "Unknown transform sha3"

    // The error nested one level deeper, under key (or index) component.
    PipelineDecodingError within(std::string_view component) const;

    friend bool operator==(const PipelineDecodingError&, const PipelineDecodingError&) = default;
};

struct PipelineStep {
    UUID id;  // identity within a pipeline and in lists
    TransformID transform = TransformID::jsonPretty;
    // The JSONPath expression, pattern, find text, prefix, other list, jq
    // filter or script name; empty when the transform takes none.
    std::string argument;
    // The replacement template, replacement text or jq options.
    std::string argument2;

    // Without a first argument the step takes the transform's default
    // argument; a given one, even empty, is kept as it is.
    PipelineStep(UUID id, TransformID transform, std::optional<std::string> argument = std::nullopt,
                 std::string argument2 = {});

    // The title, then " · " and the argument when the transform needs an
    // argument and has one ("Regex Extract Matches · \b\d+\b"). The second
    // argument never shows.
    std::string summary() const;

    friend bool operator==(const PipelineStep&, const PipelineStep&) = default;
};

// {"argument": …, "argument2": …, "id": "<UUID>", "transform": "<raw value>"};
// every key is written, empty arguments included.
JSONValue toJSON(const PipelineStep& step);

// Lenient where losing a little is harmless and strict where it is not: a
// missing, mistyped or malformed "id" gives a new random UUID, a missing or
// mistyped argument the empty text (never the default argument), but the
// value must be an object and "transform" a text naming a known transform
// ("Unknown transform …" otherwise). Other keys are ignored.
Expected<PipelineStep, PipelineDecodingError> pipelineStepFromJSON(const JSONValue& value);

// A transform on its own is written as its raw value.
JSONValue toJSON(TransformID transform);
Expected<TransformID, PipelineDecodingError> transformFromJSON(const JSONValue& value);

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::PipelineStep> {
    std::size_t operator()(const tinkerdesk::PipelineStep& step) const noexcept;
};
