#pragma once
// Links of the tinkerdesk scheme, through which launchers, shell scripts and
// browsers drive the application: tinkerdesk://action/target?item=value&…
// opens a tool, runs one transform or a saved recipe on a text, detects what
// a text holds, replaces the clipboard in place or shows the quick panel.
//
// This side only reads and builds links and says what a command would do to
// the clipboard, so that the application can ask before a link replaces it;
// looking recipes up and carrying commands out is the application's work.
// Everything here is pure and may be called from any thread.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

// What a command does to the clipboard.
enum class URLClipboardEffect {
    none,                       // it does not touch the clipboard
    readsIntoApp,               // it takes the clipboard as input and shows the result in the app
    replacesAfterConfirmation,  // it would put its result on the clipboard; only after the user agrees
};

struct URLCommand {
    static constexpr std::string_view scheme = "tinkerdesk";  // compared without regard to case
    // The largest input text a link may carry, in UTF-8 bytes.
    static constexpr std::size_t maxInputBytes = 1'000'000;

    struct Open {
        Tool tool = Tool::json;
        std::optional<std::string> input;
        friend bool operator==(const Open&, const Open&) = default;
    };
    // One transform step; the step's random id takes part in equality, so
    // two reads of the same link are not equal.
    struct Run {
        PipelineStep step;
        std::optional<std::string> input;
        bool show = false;
        friend bool operator==(const Run&, const Run&) = default;
    };
    // The saved recipe of that name.
    struct RunRecipe {
        std::string name;
        std::optional<std::string> input;
        bool show = false;
        friend bool operator==(const RunRecipe&, const RunRecipe&) = default;
    };
    // Detect what the text (or, without one, the clipboard) holds and open the matching tool.
    struct Detect {
        std::optional<std::string> input;
        friend bool operator==(const Detect&, const Detect&) = default;
    };
    // Transform the clipboard's content in place.
    struct Instant {
        friend bool operator==(const Instant&, const Instant&) = default;
    };
    struct QuickPanel {
        friend bool operator==(const QuickPanel&, const QuickPanel&) = default;
    };

    std::variant<Open, Run, RunRecipe, Detect, Instant, QuickPanel> value = QuickPanel{};

    struct ParseError {
        std::string message;
        friend bool operator==(const ParseError&, const ParseError&) = default;
    };

    // The command a link names, or the first reason it names none:
    // "Not a tinkerdesk:// URL", "Input is too large for a URL",
    // "Unknown tool “…”", "Unknown transform “…”", "Missing recipe name",
    // "Unknown action “…”". Query values are percent-decoded with "+" kept
    // as "+"; a query that does not decode counts as having no items.
    static Expected<URLCommand, ParseError> parse(std::string_view link);

    // tinkerdesk://open/<raw value>[?input=…]; with an input, even an empty
    // one, the link carries it; without one it has no query.
    static std::string openURL(Tool tool, const std::optional<std::string>& input = std::nullopt);
    // tinkerdesk://run/<raw value>[?input=…]: never arguments, so the link
    // runs with the transform's default argument.
    static std::string runURL(TransformID transform, const std::optional<std::string>& input = std::nullopt);
    // tinkerdesk://recipe/<name>[?input=…]; slashes in the name stay slashes.
    static std::string recipeURL(std::string_view name, const std::optional<std::string>& input = std::nullopt);

    // Forgiving lookups by identifier or title, ignoring case, spaces,
    // punctuation and symbols: first an identifier that matches, then a
    // title, and for tools last the first title that begins with the name.
    static std::optional<Tool> tool(std::string_view name);
    static std::optional<TransformID> transform(std::string_view name) { return transformMatching(name); }

    // Whether a link may put the result of these steps on the clipboard
    // (after confirmation): only when there is at least one step and none of
    // them writes text taken from its arguments into the output.
    static bool mayReplaceClipboard(std::span<const PipelineStep> steps) noexcept;

    // What carrying the command out does to the clipboard. recipeSteps are
    // the steps of the recipe a RunRecipe command names, looked up by the
    // caller (empty when not found); other commands ignore them.
    URLClipboardEffect clipboardEffect(std::span<const PipelineStep> recipeSteps = {}) const;

    friend bool operator==(const URLCommand&, const URLCommand&) = default;
};

}  // namespace tinkerdesk
