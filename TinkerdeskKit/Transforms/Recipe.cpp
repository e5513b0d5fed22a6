/*
 * Turns recipes into their JSON form and back, supplies the starter recipes and hashes a recipe.
 * Reading is strict: recipeFromJSON returns the first error it meets and never a partly read
 * recipe. It leaves steps to pipelineStepFromJSON and date texts to ISO8601Date, then checks that
 * the clock can hold the date. RecipeStore and SettingsArchive both go through these two
 * conversions, so a change of the form here changes what both of them read and write.
 */
#include "TinkerdeskKit/Transforms/Recipe.h"

#include <optional>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"

namespace tinkerdesk {

namespace {

using Kind = PipelineDecodingError::Kind;

PipelineDecodingError missingKey(std::string_view key) {
    return {Kind::keyNotFound, std::string(key), "No value for the key “" + std::string(key) + "”."};
}

// The key is given twice: as the error's own position, which callers extend outwards with within,
// and inside the message.
PipelineDecodingError mistyped(std::string_view key, std::string_view expected) {
    return {Kind::typeMismatch, std::string(key), "Expected " + std::string(expected) + " for the key “" +
                                                      std::string(key) + "”."};
}

// The given date, or nothing when the clock cannot hold it.
std::optional<Recipe::Clock::time_point> timePoint(std::chrono::sys_seconds seconds) {
    using namespace std::chrono;
    // The bounds are rounded inwards, because the clock may tick finer than a second. With 64-bit
    // nanoseconds its maximum is about 9,223,372,036.85 seconds after 1970, so latest is
    // 9,223,372,036; one second more would overflow in the conversion at the end.
    constexpr auto earliest = ceil<std::chrono::seconds>(Recipe::Clock::time_point::min());
    constexpr auto latest = floor<std::chrono::seconds>(Recipe::Clock::time_point::max());
    // Compared in whole seconds: comparing with min() or max() directly would first convert to the
    // finer tick, the very step that can overflow.
    if (seconds.time_since_epoch() < earliest.time_since_epoch() ||
        seconds.time_since_epoch() > latest.time_since_epoch())
        return std::nullopt;
    return Recipe::Clock::time_point(seconds);
}

}  // namespace

const std::vector<Recipe>& Recipe::examples() {
    // Fixed ids, the same at every launch: a working pipeline loaded from an
    // example compares equal to the example saved in the recipes file at an
    // earlier launch, so it does not read as edited.
    static const std::vector<Recipe> recipes = [] {
        // 2026-01-01T00:00:00Z. It is a whole second because the JSON form drops fractions and
        // operator== compares created: an example has to equal itself after being saved and read
        // back.
        const Clock::time_point newYear2026{std::chrono::seconds{1'767'225'600}};
        // The parse result is used unchecked, so the ids written below must be valid UUID texts.
        const auto id = [](std::string_view text) { return *UUID::parse(text); };
        const auto step = [&](std::string_view stepID, TransformID transform, std::string argument = {}) {
            return PipelineStep(id(stepID), transform, std::move(argument));
        };
        std::vector<Recipe> list;
        list.emplace_back(id("6F0B3C2E-8D41-4A7B-9E15-2C5D7A100001"), "Base64 → JSON → ids",
                          std::vector<PipelineStep>{step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A110001", TransformID::base64Decode),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A110002", TransformID::jsonPretty),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A110003", TransformID::jsonPath,
                                                         "$..id")},
                          newYear2026);
        list.emplace_back(id("6F0B3C2E-8D41-4A7B-9E15-2C5D7A100002"), "Gunzip API payload",
                          std::vector<PipelineStep>{step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A120001", TransformID::gunzipBase64),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A120002", TransformID::jsonPretty)},
                          newYear2026);
        list.emplace_back(id("6F0B3C2E-8D41-4A7B-9E15-2C5D7A100003"), "Emails → sorted unique",
                          std::vector<PipelineStep>{step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A130001", TransformID::regexExtract,
                                                         R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A130002", TransformID::lower),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A130003", TransformID::sortLines),
                                                    step("6F0B3C2E-8D41-4A7B-9E15-2C5D7A130004", TransformID::dedupeLines)},
                          newYear2026);
        return list;
    }();
    return recipes;
}

JSONValue toJSON(const Recipe& recipe) {
    JSONValue::Elements steps;
    steps.reserve(recipe.steps.size());
    // The array order is the only record of the order of the steps.
    for (const PipelineStep& step : recipe.steps) steps.push_back(toJSON(step));
    JSONValue::Members members;
    members.reserve(4);
    members.push_back({"created", JSONValue::string(ISO8601Date::format(recipe.created))});
    members.push_back({"id", JSONValue::string(recipe.id.uuidString())});
    members.push_back({"name", JSONValue::string(recipe.name)});
    members.push_back({"steps", JSONValue::array(std::move(steps))});
    return JSONValue::object(std::move(members));
}

// Checks id, name, steps and created in that order, so a value with several faults reports the
// first of them in this order, whatever the order of its keys.
Expected<Recipe, PipelineDecodingError> recipeFromJSON(const JSONValue& value) {
    if (!value.isObject()) return Unexpected(PipelineDecodingError{Kind::typeMismatch, "", "Expected an object for a recipe."});

    const JSONValue* idValue = value.find("id");
    if (!idValue) return Unexpected(missingKey("id"));
    const std::optional<std::string_view> idText = idValue->stringValue();
    if (!idText) return Unexpected(mistyped("id", "a UUID text"));
    const std::optional<UUID> id = UUID::parse(*idText);
    if (!id) {
        return Unexpected(PipelineDecodingError{Kind::dataCorrupted, "id",
                                                "Attempted to decode a UUID from invalid text " + std::string(*idText)});
    }

    const JSONValue* nameValue = value.find("name");
    if (!nameValue) return Unexpected(missingKey("name"));
    const std::optional<std::string_view> name = nameValue->stringValue();
    if (!name) return Unexpected(mistyped("name", "a text"));

    const JSONValue* stepsValue = value.find("steps");
    if (!stepsValue) return Unexpected(missingKey("steps"));
    if (!stepsValue->isArray()) return Unexpected(mistyped("steps", "an array"));
    std::vector<PipelineStep> steps;
    const JSONValue::ElementSpan elements = stepsValue->elements();
    steps.reserve(elements.size());
    // A failing step's error is given its index first and then "steps", from the inside out: a
    // fault in the third step is placed under "steps", then "2".
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto step = pipelineStepFromJSON(elements[i]);
        // A recipe without one of its steps would run something else than
        // what was saved.
        if (!step) return Unexpected(step.error().within(std::to_string(i)).within("steps"));
        steps.push_back(std::move(*step));
    }

    const JSONValue* createdValue = value.find("created");
    if (!createdValue) return Unexpected(missingKey("created"));
    const std::optional<std::string_view> createdText = createdValue->stringValue();
    if (!createdText) return Unexpected(mistyped("created", "a date text"));
    const std::optional<std::chrono::sys_seconds> seconds = ISO8601Date::parse(*createdText);
    // Two failures end alike here: a text that is no date, and a proper date the clock cannot
    // hold, such as one in the year 2300 when the clock counts 64-bit nanoseconds, which run out
    // in 2262.
    const std::optional<Recipe::Clock::time_point> created = seconds ? timePoint(*seconds) : std::nullopt;
    if (!created) {
        return Unexpected(PipelineDecodingError{Kind::dataCorrupted, "created",
                                                "Expected date string to be ISO8601-formatted."});
    }

    return Recipe(*id, std::string(*name), std::move(steps), *created);
}

}  // namespace tinkerdesk

// Mixes in the fields that operator== compares, so equal recipes get equal hashes. A field that
// equality ignores must not be added here. created goes in as raw clock ticks, since equality sees
// fractions of a second too.
std::size_t std::hash<tinkerdesk::Recipe>::operator()(const tinkerdesk::Recipe& recipe) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, recipe.id);
    tinkerdesk::hashCombine(seed, recipe.name);
    for (const tinkerdesk::PipelineStep& step : recipe.steps) tinkerdesk::hashCombine(seed, step);
    tinkerdesk::hashCombine(seed, recipe.created.time_since_epoch().count());
    return seed;
}
