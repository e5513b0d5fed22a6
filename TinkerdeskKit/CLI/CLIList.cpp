// `tinkerdesk list`: the transforms, saved recipes and tools, as aligned text
// or as the JSON catalogue scripts read.

#include <algorithm>
#include <map>

#include "TinkerdeskKit/CLI/CLIJSON.h"
#include "TinkerdeskKit/CLI/IntegrationKit.h"
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::TinkerdeskCLI {

namespace {

// The value all is more than the sum of the others: in the text form it also turns on headings,
// indentation and blank lines between sections.
enum class Section { all, tools, transforms, recipes };

// Width is counted in bytes, and text that is already as long or longer comes back whole, never
// cut.
std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

}  // namespace

// Encoding works on UTF-8 bytes, so one character can give several escapes: "A b?" becomes
// A%20b%3F and "é" becomes %C3%A9. Because "?", "#" and "%" are escaped, a name cannot end the
// path early, and a caller may append a query to the result.
std::string recipeURL(std::string_view name) {
    // The characters a URL path holds as they are; everything else, byte by byte, as %XX.
    static constexpr std::string_view kept = "-._~!$&'()*+,;=:@/";
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "tinkerdesk://recipe/";
    for (const char c : name) {
        // Where char is signed, a byte above 0x7F would be negative, and shifting it would give a
        // negative index into digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            kept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first, then the low four: a space, 0x20, gives "2" and "0".
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
    }
    return out;
}

// Reads all arguments before producing anything, so an unknown one fails with the usage exit code
// before recipes are loaded. Options may come in any order, and when sections or formats are
// repeated the last one wins.
CLIOutput listCommand(ArgumentCursor& cursor, const CLIEnvironment& environment) {
    bool json = false;
    bool alfred = false;
    Section section = Section::all;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        if (token == "--json") {
            json = true;
            // Each format flag clears the other, so "--json --alfred" prints the Alfred document
            // and the reverse order prints the catalogue.
            alfred = false;
        } else if (token == "--alfred") {
            alfred = true;
            json = false;
        } else if (token == "tools") {
            section = Section::tools;
        } else if (token == "transforms") {
            section = Section::transforms;
        } else if (token == "recipes") {
            section = Section::recipes;
        } else {
            return failure("list: unknown option \u201C" + MessageQuote::excerpt(token) + "\u201D", Exit::usage);
        }
    }
    // The recipe source is optional in the environment; without one, the command carries on as if
    // no recipe were saved.
    const std::vector<Recipe> recipes = environment.recipes ? environment.recipes() : std::vector<Recipe>();
    // This form returns before the section is looked at, so it holds the tools and recipes
    // whichever section was named, and no transforms. The newline is added here because the
    // compact JSON ends without one.
    if (alfred) return CLIOutput{IntegrationKit::alfredItemsJSON(allTools(), recipes) + "\n", "", Exit::ok};
    const bool all = section == Section::all;

    if (json) {
        // The order in which sections are added does not matter, since the map sorts its keys. A
        // section that was not asked for has no key at all, while one that was asked for but has
        // no entries is present as an empty array.
        CLIJSON::Object catalog;
        if (all || section == Section::recipes) {
            CLIJSON::Array list;
            for (const Recipe& recipe : recipes) {
                CLIJSON::Array steps;
                for (const PipelineStep& step : recipe.steps) steps.push_back(CLIJSON::Value(cliName(step.transform)));
                list.push_back(CLIJSON::Value(CLIJSON::Object{
                    {"name", CLIJSON::Value(recipe.name)},
                    {"steps", CLIJSON::Value(std::move(steps))},
                    {"url", CLIJSON::Value(recipeURL(recipe.name))},
                }));
            }
            catalog.emplace("recipes", CLIJSON::Value(std::move(list)));
        }
        if (all || section == Section::tools) {
            CLIJSON::Array list;
            for (const Tool tool : allTools()) {
                list.push_back(CLIJSON::Value(CLIJSON::Object{
                    {"category", CLIJSON::Value(title(category(tool)))},
                    {"id", CLIJSON::Value(rawValue(tool))},
                    {"title", CLIJSON::Value(title(tool))},
                    {"url", CLIJSON::Value("tinkerdesk://open/" + std::string(rawValue(tool)))},
                }));
            }
            catalog.emplace("tools", CLIJSON::Value(std::move(list)));
        }
        if (all || section == Section::transforms) {
            CLIJSON::Array list;
            for (const TransformID transform : allTransforms()) {
                CLIJSON::Object row{
                    {"group", CLIJSON::Value(group(transform))},
                    {"id", CLIJSON::Value(rawValue(transform))},
                    {"name", CLIJSON::Value(cliName(transform))},
                    {"title", CLIJSON::Value(title(transform))},
                };
                // The key appears just for transforms that have an argument label, so a reader
                // must test for its presence rather than expect an empty string.
                if (const auto label = argumentLabel(transform)) row.emplace("argument", CLIJSON::Value(*label));
                list.push_back(CLIJSON::Value(std::move(row)));
            }
            catalog.emplace("transforms", CLIJSON::Value(std::move(list)));
        }
        return CLIOutput{CLIJSON::write(CLIJSON::Value(std::move(catalog))), "", Exit::ok};
    }

    std::vector<std::string> lines;
    // A single section is printed without heading or indentation, so its lines start with the name
    // itself and are easy to cut or pipe.
    const std::string indent = all ? "  " : "";
    if (all || section == Section::transforms) {
        if (all) lines.push_back("Transforms (tinkerdesk <name>):");
        std::size_t width = 0;
        // The widest name has to be known before the first line is built. With a longest name of
        // 12 bytes, each name is padded to 14, so the titles line up with at least two spaces
        // before them.
        for (const TransformID transform : allTransforms()) width = std::max(width, cliName(transform).size());
        for (const TransformID transform : allTransforms()) {
            std::string line = indent + padded(cliName(transform), width + 2) + std::string(title(transform));
            if (const auto label = argumentLabel(transform)) line += "  [--arg " + std::string(*label) + "]";
            lines.push_back(std::move(line));
        }
    }
    if (all || section == Section::recipes) {
        if (all) {
            // An empty entry becomes a blank line once the lines are joined, separating this
            // section from the one before.
            lines.emplace_back();
            lines.push_back("Recipes (tinkerdesk recipe <name>):");
        }
        // The hint is shown when recipes alone were asked for; in the full listing an empty
        // section is just its heading.
        if (recipes.empty() && !all) lines.push_back("No saved recipes. Create one in Tinkerdesk \u25B8 Pipelines.");
        for (const Recipe& recipe : recipes) lines.push_back(indent + recipe.name);
    }
    if (all || section == Section::tools) {
        if (all) {
            lines.emplace_back();
            lines.push_back("Tools (open 'tinkerdesk://open/<tool>'):");
        }
        std::size_t width = 0;
        for (const Tool tool : allTools()) width = std::max(width, rawValue(tool).size());
        for (const Tool tool : allTools()) lines.push_back(indent + padded(rawValue(tool), width + 2) + std::string(title(tool)));
    }
    // Newlines go between lines and one more follows the last, so the text ends with exactly one
    // line break after its last entry.
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    out += '\n';
    return CLIOutput{std::move(out), "", Exit::ok};
}

}  // namespace tinkerdesk::TinkerdeskCLI
