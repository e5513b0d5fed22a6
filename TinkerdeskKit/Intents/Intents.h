#pragma once
// What other programs may ask the running application to do with a text:
// transform it with one chosen transform, detect what it is and convert it,
// or run a saved recipe on it. Each is a pure function of its arguments (the
// text, the moment that counts as now, the zone, the recipes file and the
// script runner): nothing here opens a window, touches the clipboard or
// keeps state between calls, so any thread may call them, several at once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Intents/IntentTransform.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"

namespace tinkerdesk {

// The one failure the intents report: the sentence the caller shows as it is.
struct TinkerdeskIntentError {
    std::string message;

    const std::string& description() const noexcept { return message; }
    friend bool operator==(const TinkerdeskIntentError&, const TinkerdeskIntentError&) = default;
};

namespace Intents {

using Instant = std::chrono::system_clock::time_point;
using Result = Expected<std::string, TinkerdeskIntentError>;

inline constexpr std::string_view nothingRecognisedMessage = "Nothing recognised in the text.";
// The largest input, in UTF-8 bytes, a recipe's step is given.
inline constexpr std::int64_t recipeStepLimit = 2'000'000;

// The transform, with its default argument, over the text; a failing
// transform's own message.
Result transformText(std::string_view text, IntentTransform transform, Instant now);

// The instant conversion of what the text looks like; nothingRecognisedMessage
// when nothing converts (and for texts of more than 1,000,000 UTF-8 bytes,
// which are not examined).
Result detectAndTransform(std::string_view text, Instant now, const TimeZone& zone);

// "No recipe named “<name>”." with the name quoted as every message quotes
// input (at most 60 characters, control and format characters escaped).
std::string noRecipeMessage(std::string_view name);
// "Unknown transform “<name>”.", for a transform name no intent offers,
// quoted the same way.
std::string unknownTransformMessage(std::string_view name);
// "Step <index + 1> failed: <error>".
std::string stepFailureMessage(std::int64_t index, std::string_view error);

// Reads the recipes file (the built-in examples when it is missing or
// unreadable; a file holding no recipes finds none), takes the first recipe
// whose lower-cased name equals the lower-cased name given (no trimming),
// and runs it over the text, each step's input limited to recipeStepLimit
// bytes and script steps run by `script`.
Result runRecipe(std::string_view name, std::string_view text, Instant now, const std::filesystem::path& recipesFile,
                 const ScriptStepRunner& script);

}  // namespace Intents

// The three ready-made actions offered to other programs, in the order they
// are listed.
namespace TinkerdeskShortcuts {

struct AppShortcut {
    std::string method;      // the call that carries it out: "DetectAndTransform"
    std::string phrase;      // "Detect and transform with Tinkerdesk"
    std::string shortTitle;  // "Detect & Transform"
    std::string symbol;      // the symbol's name: "wand.and.stars"

    friend bool operator==(const AppShortcut&, const AppShortcut&) = default;
};

// The phrases name the application as given.
std::vector<AppShortcut> appShortcuts(std::string_view applicationName);

}  // namespace TinkerdeskShortcuts

}  // namespace tinkerdesk
