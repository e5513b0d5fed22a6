/*
 * Builds pipeline steps, writes them to JSON and reads them back, reporting a bad value as an
 * error instead of throwing it. Reading a step first settles its transform, the one part that can
 * make it fail, and only then gathers the id and arguments, for which substitutes exist. Errors
 * start with a path relative to the value being read, and each enclosing reader adds its own key
 * through within. The hash covers the same fields that are written, so a step's identity counts as
 * well as its settings.
 */
#include "TinkerdeskKit/Transforms/PipelineStep.h"

#include <utility>

#include "TinkerdeskKit/Support/HashCombine.h"

namespace tinkerdesk {

// Works on a copy, so the original error is unchanged. Callers wrap from the inside out:
// "transform" within "2" gives "2.transform", and that within "steps" gives "steps.2.transform".
// An empty path takes the component alone, which avoids a trailing dot.
PipelineDecodingError PipelineDecodingError::within(std::string_view component) const {
    PipelineDecodingError nested = *this;
    nested.codingPath = codingPath.empty() ? std::string(component) : std::string(component) + "." + codingPath;
    return nested;
}

PipelineStep::PipelineStep(UUID id, TransformID transform, std::optional<std::string> argument, std::string argument2)
    : id(id),
      transform(transform),
      argument(argument ? std::move(*argument) : std::string(defaultArgument(transform))),
      argument2(std::move(argument2)) {}

std::string PipelineStep::summary() const {
    std::string text(title(transform));
    // An argument of a transform that takes none is left over from another
    // transform and means nothing here.
    if (!runsWithoutArgument(transform) && !argument.empty()) {
        text += " · ";
        text += argument;
    }
    return text;
}

JSONValue toJSON(TransformID transform) { return JSONValue::string(rawValue(transform)); }

// Both errors leave the path empty because this function does not know which key held the value;
// the caller adds it.
Expected<TransformID, PipelineDecodingError> transformFromJSON(const JSONValue& value) {
    const std::optional<std::string_view> text = value.stringValue();
    if (!text) {
        return Unexpected(PipelineDecodingError{PipelineDecodingError::Kind::typeMismatch, "",
                                                "Expected a text naming a transform."});
    }
    const std::optional<TransformID> transform = transformFromRawValue(*text);
    if (!transform) {
        return Unexpected(PipelineDecodingError{PipelineDecodingError::Kind::dataCorrupted, "",
                                                "Unknown transform " + std::string(*text)});
    }
    return *transform;
}

// Writes the keys that pipelineStepFromJSON looks up, so a key renamed here must be renamed there
// too.
JSONValue toJSON(const PipelineStep& step) {
    JSONValue::Members members;
    members.reserve(4);
    members.push_back({"argument", JSONValue::string(step.argument)});
    members.push_back({"argument2", JSONValue::string(step.argument2)});
    members.push_back({"id", JSONValue::string(step.id.uuidString())});
    members.push_back({"transform", toJSON(step.transform)});
    return JSONValue::object(std::move(members));
}

Expected<PipelineStep, PipelineDecodingError> pipelineStepFromJSON(const JSONValue& value) {
    if (!value.isObject()) {
        return Unexpected(PipelineDecodingError{PipelineDecodingError::Kind::typeMismatch, "",
                                                "Expected an object for a pipeline step."});
    }
    const JSONValue* transformValue = value.find("transform");
    if (!transformValue) {
        // The path is given directly here, as there is no inner error to wrap.
        return Unexpected(PipelineDecodingError{PipelineDecodingError::Kind::keyNotFound, "transform",
                                                "No value for the key “transform”."});
    }
    auto transform = transformFromJSON(*transformValue);
    if (!transform) return Unexpected(transform.error().within("transform"));

    // A step's id only tells steps apart within one pipeline, so a damaged
    // one costs nothing worth refusing the step for.
    std::optional<UUID> id;
    // A missing id, one that is not text and one that does not parse all leave id empty, and the
    // return below then draws a random one.
    if (const JSONValue* idValue = value.find("id"))
        if (const auto text = idValue->stringValue()) id = UUID::parse(*text);

    const auto textOf = [&](std::string_view key) -> std::string {
        const JSONValue* member = value.find(key);
        const std::optional<std::string_view> text = member ? member->stringValue() : std::nullopt;
        return text ? std::string(*text) : std::string();
    };
    // textOf returns a string even for a missing key, so the constructor sees a given argument and
    // does not put in the transform's default.
    return PipelineStep(id ? *id : UUID::random(), *transform, textOf("argument"), textOf("argument2"));
}

}  // namespace tinkerdesk

// Mixes in all four members that equality compares, so equal steps hash alike. Two steps with the
// same settings but different ids are different keys.
std::size_t std::hash<tinkerdesk::PipelineStep>::operator()(const tinkerdesk::PipelineStep& step) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, step.id);
    tinkerdesk::hashCombine(seed, tinkerdesk::rawValue(step.transform));
    tinkerdesk::hashCombine(seed, step.argument);
    tinkerdesk::hashCombine(seed, step.argument2);
    return seed;
}
