#pragma once
// A recipe: a named, saved pipeline, with its JSON form (shared by the
// recipes file and the settings archive) and the starter recipes shown to a
// user who has none yet.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk {

struct Recipe {
    using Clock = std::chrono::system_clock;

    UUID id;  // stable across renames and edits
    // Shown to the user and used to run the recipe by name; may be empty and
    // need not be unique.
    std::string name;
    std::vector<PipelineStep> steps;  // in order
    Clock::time_point created;

    Recipe(UUID id, std::string name, std::vector<PipelineStep> steps, Clock::time_point created)
        : id(id), name(std::move(name)), steps(std::move(steps)), created(created) {}

    // The three starter recipes, made once per process. Their ids and their
    // steps' ids are fixed, the same at every launch.
    static const std::vector<Recipe>& examples();

    friend bool operator==(const Recipe&, const Recipe&) = default;
};

// {"created": "2026-01-01T00:00:00Z", "id": "<UUID>", "name": …, "steps": […]};
// the date loses any fraction of a second.
JSONValue toJSON(const Recipe& recipe);

// Every key is required: "id" a UUID text, "name" a text, "steps" an array
// whose every element reads as a step, "created" a date in the form of
// ISO8601Date (fractions of a second refused). Other keys are ignored.
Expected<Recipe, PipelineDecodingError> recipeFromJSON(const JSONValue& value);

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::Recipe> {
    std::size_t operator()(const tinkerdesk::Recipe& recipe) const noexcept;
};
