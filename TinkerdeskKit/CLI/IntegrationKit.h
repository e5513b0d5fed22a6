#pragma once
// The texts of the launcher integrations: the Alfred items document that
// `tinkerdesk list --alfred` prints, and the quoting, slugs and links the
// launcher files are built from.

#include <span>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace tinkerdesk::IntegrationKit {

inline constexpr std::string_view iconFileName = "tinkerdesk.png";
inline constexpr std::string_view alfredBundleID = "app.vantrell.tinkerdesk.alfred";
inline constexpr std::string_view alfredKeyword = "td";

// One item per tool, then one per recipe; compact JSON with sorted keys and
// "/" unescaped; {"items":[]} should encoding ever fail.
std::string alfredItemsJSON(std::span<const Tool> tools, std::span<const Recipe> recipes);

// A single-quoted shell word: every ' becomes '\''.
std::string shellQuote(std::string_view text);
// Lower-cased ASCII letters and digits, every other run of characters one
// hyphen, no hyphen at either end; "recipe" when nothing is left.
std::string slug(std::string_view text);
// tinkerdesk://open/<raw value>
std::string toolURL(Tool tool);
// tinkerdesk://recipe/<name, percent-encoded as a path>?show=1
std::string recipeShowURL(std::string_view name);

}  // namespace tinkerdesk::IntegrationKit
