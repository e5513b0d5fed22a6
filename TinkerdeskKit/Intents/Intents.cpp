/*
 * Carries out the text requests of other programs by handing them to the transform, detection and
 * recipe engines, and turns every failure into one displayable sentence. Text quoted in a message
 * passes through MessageQuote first. The current time comes in as an argument and is passed on, so
 * this code never reads the clock itself.
 */
#include "TinkerdeskKit/Intents/Intents.h"

#include <optional>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"

namespace tinkerdesk {

namespace Intents {

Result transformText(std::string_view text, IntentTransform transform, Instant now) {
    // The runner takes a pipeline step, so the single transform is wrapped in one with a throwaway
    // random identifier and no argument.
    const PipelineStep step(UUID::random(), transformID(transform), std::nullopt, {});
    Expected<std::string, TransformError> output = TransformRunner::apply(step, text, now);
    // The message goes back to another program, maybe to a terminal: what
    // it quotes of the text is shown, never obeyed, as on the command line.
    if (!output) return Unexpected(TinkerdeskIntentError{MessageQuote::escapedControls(output.error().message)});
    return std::move(output).value();
}

Result detectAndTransform(std::string_view text, Instant now, const TimeZone& zone) {
    std::optional<InstantResult> result = InstantTransform::run(text, now, zone);
    if (!result) return Unexpected(TinkerdeskIntentError{std::string(nothingRecognisedMessage)});
    return std::move(result->output);
}

std::string noRecipeMessage(std::string_view name) {
    std::string message = "No recipe named “";
    message += MessageQuote::excerpt(name);
    message += "”.";
    return message;
}

std::string unknownTransformMessage(std::string_view name) {
    return "Unknown transform “" + MessageQuote::excerpt(name) + "”.";
}

// The index counts from 0 and the message from 1, so index 2 reads "Step 3 failed: ".
std::string stepFailureMessage(std::int64_t index, std::string_view error) {
    std::string message = "Step " + std::to_string(index + 1) + " failed: ";
    message += MessageQuote::escapedControls(error);
    return message;
}

Result runRecipe(std::string_view name, std::string_view text, Instant now, const std::filesystem::path& recipesFile,
                 const ScriptStepRunner& script) {
    const std::vector<Recipe> recipes = RecipeStore::loadOffered(recipesFile);
    // Recipe names are the user's text: any letter lowers, not only ASCII.
    const std::string wanted = Unicode::lowercased(name);
    // Points into recipes, which must stay alive and unchanged until the run is over. When several
    // names match after lower-casing, the first in the list wins.
    const Recipe* found = nullptr;
    for (const Recipe& recipe : recipes) {
        if (Unicode::lowercased(recipe.name) == wanted) {
            found = &recipe;
            break;
        }
    }
    if (!found) return Unexpected(TinkerdeskIntentError{noRecipeMessage(name)});
    PipelineRun run = PipelineRunner::run(found->steps, text, now, recipeStepLimit, script, [] { return false; });
    // The output is copied into a string of its own because run ends with this function.
    if (!run.failedStep) return std::string(run.output());
    const auto index = *run.failedStep;
    // failedStep is the index into run.steps, and at throws if it were out of range. A failed step
    // without an error text still gives "Step 1 failed: " with nothing after it.
    const std::optional<std::string>& error = run.steps.at(static_cast<std::size_t>(index)).error;
    return Unexpected(TinkerdeskIntentError{stepFailureMessage(index, error.value_or(std::string()))});
}

}  // namespace Intents

namespace TinkerdeskShortcuts {

std::vector<AppShortcut> appShortcuts(std::string_view applicationName) {
    const std::string name(applicationName);
    return {
        {"DetectAndTransform", "Detect and transform with " + name, "Detect & Transform", "wand.and.stars"},
        {"TransformText", "Transform text with " + name, "Transform Text", "curlybraces"},
        {"RunRecipe", "Run a " + name + " recipe", "Run Recipe", "point.3.connected.trianglepath.dotted"},
    };
}

}  // namespace TinkerdeskShortcuts

}  // namespace tinkerdesk
