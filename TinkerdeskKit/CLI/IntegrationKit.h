#pragma once
// The texts of the launcher integrations: the Alfred items document that
// `tinkerdesk list --alfred` prints, and the quoting, slugs and links the
// launcher files are built from.

#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace tinkerdesk::IntegrationKit {

inline constexpr std::string_view iconFileName = "tinkerdesk.png";
inline constexpr std::string_view alfredBundleID = "app.vantrell.tinkerdesk.alfred";
inline constexpr std::string_view alfredKeyword = "td";
// The product's page, written into the Alfred workflow; a build may supply its own.
#ifndef TINKERDESK_WEB_ADDRESS
#define TINKERDESK_WEB_ADDRESS "https://vantrell.app/tinkerdesk"
#endif
inline constexpr std::string_view webAddress = TINKERDESK_WEB_ADDRESS;

struct GeneratedFile {
    std::string name;      // file name without folder
    std::string contents;  // UTF-8 text
    bool executable = false;  // written with mode 0755

    friend bool operator==(const GeneratedFile&, const GeneratedFile&) = default;
};

// The Alfred workflow's info.plist: a keyword script filter running
// `list --alfred` and an open-URL action.
std::string alfredWorkflowPlist(std::string_view helperPath, std::string_view version);
// One Raycast script per tool (opening it), then one per recipe (running it
// over the clipboard), with unique file names across the whole call.
std::vector<GeneratedFile> raycastScripts(std::span<const Tool> tools, std::span<const Recipe> recipes,
                                          std::string_view helperPath);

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
