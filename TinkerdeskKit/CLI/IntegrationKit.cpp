#include "TinkerdeskKit/CLI/IntegrationKit.h"

#include "TinkerdeskKit/CLI/CLIJSON.h"
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::IntegrationKit {

std::string shellQuote(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    out += '\'';
    return out;
}

std::string slug(std::string_view text) {
    std::string out;
    for (const char32_t scalar : Unicode::toScalars(Unicode::lowercased(text))) {
        if ((scalar >= 'a' && scalar <= 'z') || (scalar >= '0' && scalar <= '9')) {
            out += static_cast<char>(scalar);
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "recipe" : out;
}

std::string toolURL(Tool tool) { return "tinkerdesk://open/" + std::string(rawValue(tool)); }

std::string recipeShowURL(std::string_view name) { return TinkerdeskCLI::recipeURL(name) + "?show=1"; }

std::string alfredItemsJSON(std::span<const Tool> tools, std::span<const Recipe> recipes) {
    auto item = [](std::string uid, std::string title, std::string subtitle, std::string arg, std::string match,
                   std::string autocomplete) {
        return CLIJSON::Value(CLIJSON::Object{
            {"arg", CLIJSON::Value(arg)},
            {"autocomplete", CLIJSON::Value(autocomplete)},
            {"match", CLIJSON::Value(match)},
            {"subtitle", CLIJSON::Value(subtitle)},
            {"title", CLIJSON::Value(title)},
            {"uid", CLIJSON::Value(uid)},
        });
    };
    CLIJSON::Array items;
    for (const Tool tool : tools) {
        const std::string name(title(tool));
        items.push_back(item("tool." + std::string(rawValue(tool)), name, std::string(subtitle(tool)), toolURL(tool),
                             name + " " + std::string(rawValue(tool)) + " " + std::string(title(category(tool))), name));
    }
    for (const Recipe& recipe : recipes) {
        std::string steps = "Recipe \u00B7 ";
        for (std::size_t i = 0; i < recipe.steps.size(); ++i) {
            if (i > 0) steps += " \u2192 ";
            steps += title(recipe.steps[i].transform);
        }
        items.push_back(item("recipe." + recipe.id.uuidString(), recipe.name, steps, recipeShowURL(recipe.name),
                             recipe.name + " recipe", recipe.name));
    }
    return CLIJSON::writeCompact(CLIJSON::Value(CLIJSON::Object{{"items", CLIJSON::Value(std::move(items))}}));
}

}  // namespace tinkerdesk::IntegrationKit
