/*
 * Builds the texts that let launchers reach tools and recipes: a JSON item list, a workflow plist
 * and a set of bash scripts. All of it is returned as strings, and nothing is written to disk
 * here. Tools and recipes are first turned into links, then pass through the quoting their format
 * needs: shell, XML or JSON. The workflow and the recipe scripts share a shell opening that sets
 * the variable cli and stops if no program is found. The workflow asks the program for its items
 * each time it runs, while the scripts are fixed when generated.
 */
#include "TinkerdeskKit/CLI/IntegrationKit.h"

#include <set>

#include "TinkerdeskKit/CLI/CLIJSON.h"
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::IntegrationKit {

// Nothing is expanded inside single quotes, so the quote itself is the one character to handle:
// the word is closed, an escaped quote added, and the word opened again. For example, it's becomes
// 'it'\''s', and empty text becomes '', which is still one argument.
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

// A hyphen is added only after a letter or digit, which drops leading separators and folds runs
// into one; the loop at the end removes a trailing one. Accented letters count as separators, so
// "Café 2" gives "caf-2". Different names can share a slug, so a caller that needs distinct names
// must see to that itself.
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

// The query can simply be appended, because recipeURL escapes any "?" in the name.
std::string recipeShowURL(std::string_view name) { return TinkerdeskCLI::recipeURL(name) + "?show=1"; }

std::string alfredItemsJSON(std::span<const Tool> tools, std::span<const Recipe> recipes) {
    // All six parameters are strings, so swapped arguments would still compile. Their order
    // differs from that of the keys, which the map sorts anyway.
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
        // The match text joins title, raw value and category, so typing any of these finds the
        // tool. The "tool." prefix keeps its uid apart from those of recipes.
        items.push_back(item("tool." + std::string(rawValue(tool)), name, std::string(subtitle(tool)), toolURL(tool),
                             name + " " + std::string(rawValue(tool)) + " " + std::string(title(category(tool))), name));
    }
    for (const Recipe& recipe : recipes) {
        // Steps are joined with arrows, as in "Recipe · A → B"; a recipe without steps shows the
        // prefix alone.
        std::string steps = "Recipe \u00B7 ";
        for (std::size_t i = 0; i < recipe.steps.size(); ++i) {
            if (i > 0) steps += " \u2192 ";
            steps += title(recipe.steps[i].transform);
        }
        // The uid comes from the recipe's identifier rather than its name, so it survives a rename
        // and keeps two recipes of the same name apart. The link, in contrast, refers to the
        // recipe by name.
        items.push_back(item("recipe." + recipe.id.uuidString(), recipe.name, steps, recipeShowURL(recipe.name),
                             recipe.name + " recipe", recipe.name));
    }
    return CLIJSON::writeCompact(CLIJSON::Value(CLIJSON::Object{{"items", CLIJSON::Value(std::move(items))}}));
}

namespace {

// These two identifiers tie the plist together: each object's uid, the connection between them and
// their positions on the canvas must use the same values, or the filter would no longer lead to
// the action.
constexpr std::string_view filterID = "6F1C2A40-5B7E-4D0B-9C1E-B0B000000001";
constexpr std::string_view actionID = "6F1C2A40-5B7E-4D0B-9C1E-B0B000000002";
// Runs after cli has been set to a path, and searches the PATH if nothing executable is there.
// When that fails too, cli ends up empty, which is what missingProgram tests for.
constexpr std::string_view findProgram = "[ -x \"$cli\" ] || cli=\"$(command -v tinkerdesk)\"\n";
constexpr std::string_view findProgramByName = "cli=\"$(command -v tinkerdesk)\"\n";
// The clipboard of the session the script runs in, chosen when it runs:
// Wayland's wl-paste and wl-copy, else xclip on X11.
constexpr std::string_view clipboardCommands =
    "if [ -n \"$WAYLAND_DISPLAY\" ]; then\n"
    "  read_clipboard() { wl-paste --no-newline; }\n"
    "  write_clipboard() { wl-copy; }\n"
    "else\n"
    "  read_clipboard() { xclip -selection clipboard -out; }\n"
    "  write_clipboard() { xclip -selection clipboard -in >/dev/null; }\n"
    "fi\n";
// encodeURIComponent in bash, byte by byte; only the unreserved characters
// stay as they are.
constexpr std::string_view encodeFunction =
    "encode() {\n"
    "  local LC_ALL=C text=\"$1\" out=\"\" c i\n"
    "  for ((i = 0; i < ${#text}; i++)); do\n"
    "    c=\"${text:i:1}\"\n"
    "    case \"$c\" in\n"
    "      [A-Za-z0-9._~-]) out+=\"$c\" ;;\n"
    "      *) printf -v c '%%%02X' \"'$c\"; out+=\"$c\" ;;\n"
    "    esac\n"
    "  done\n"
    "  printf '%s' \"$out\"\n"
    "}\n\n";
// Has to follow the lookup, since it tests cli. The message goes to standard error, so it cannot
// be mistaken for the program's output.
constexpr std::string_view missingProgram =
    "if [ -z \"$cli\" ]; then echo \"Tinkerdesk isn't installed where this script expects it. Export the scripts "
    "again from Tinkerdesk \u25B8 Settings \u25B8 Integrations.\" >&2; exit 1; fi\n";

// Each character is replaced once as it is read, so the "&" of an inserted entity is not escaped
// again: "a && b" gives "a &amp;&amp; b".
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Appends property list lines to out, indented by one tab per level of depth. Each open needs a
// close with the same tag, and values are written as given, so text that may hold markup
// characters must go through xmlEscaped first.
class PlistWriter {
public:
    std::string out;
    int depth = 1;

    void line(std::string_view text) {
        out.append(static_cast<std::size_t>(depth), '\t');
        out += text;
        out += '\n';
    }
    void key(std::string_view name) { line("<key>" + std::string(name) + "</key>"); }
    void string(std::string_view name, std::string_view value) {
        key(name);
        line(value.empty() ? std::string("<string></string>") : "<string>" + std::string(value) + "</string>");
    }
    void integer(std::string_view name, int value) {
        key(name);
        line("<integer>" + std::to_string(value) + "</integer>");
    }
    // Takes a whole number and prints it without a decimal point, as in <real>40</real>.
    void real(std::string_view name, int value) {
        key(name);
        line("<real>" + std::to_string(value) + "</real>");
    }
    void boolean(std::string_view name, bool value) {
        key(name);
        line(value ? "<true/>" : "<false/>");
    }
    void open(std::string_view tag) {
        line("<" + std::string(tag) + ">");
        ++depth;
    }
    void close(std::string_view tag) {
        // The level drops before the line is written, so the closing tag lines up with its opening
        // tag.
        --depth;
        line("</" + std::string(tag) + ">");
    }
};

// The program where the installer put it, else (no path given, or nothing
// executable there any more) the name alone on the PATH.
std::string programLookup(std::string_view helperPath) {
    if (helperPath.empty()) return std::string(findProgramByName);
    // The path is quoted because it may hold spaces, and it must be assigned before findProgram
    // tests it.
    return "cli=" + shellQuote(helperPath) + "\n" + std::string(findProgram);
}

// The first use of a base gets no number and later ones count from 2: x.sh, x-2.sh, x-3.sh. The
// chosen name is recorded in used, so the same set must be passed for all files that share a
// folder.
std::string uniqueName(std::set<std::string>& used, const std::string& base) {
    std::string name = base + ".sh";
    for (int n = 2; used.contains(name); ++n) name = base + "-" + std::to_string(n) + ".sh";
    used.insert(name);
    return name;
}

}  // namespace

// Writes the workflow from top to bottom: the link between its two objects, the objects
// themselves, then their positions. The helper path and version come from the caller, so the
// script holding the path and the version text are both XML-escaped.
std::string alfredWorkflowPlist(std::string_view helperPath, std::string_view version) {
    // The order matters: find the program, stop if there is none, then call it. The whole script
    // is escaped later, as it contains quotes, "&" and ">".
    const std::string script = programLookup(helperPath) + std::string(missingProgram) + "\"$cli\" list --alfred\n";
    PlistWriter plist;
    plist.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n";
    // The XML header has been written by hand, so the root dictionary starts at the left margin.
    plist.depth = 0;
    plist.open("dict");
    plist.string("bundleid", alfredBundleID);
    plist.string("category", "Tools");
    plist.key("connections");
    plist.open("dict");
    // A connection is stored under the uid of the object it leaves, here the filter, and names the
    // action as its destination.
    plist.key(filterID);
    plist.open("array");
    plist.open("dict");
    plist.string("destinationuid", actionID);
    plist.integer("modifiers", 0);
    plist.string("modifiersubtext", "");
    plist.boolean("vitoclose", false);
    plist.close("dict");
    plist.close("array");
    plist.close("dict");
    plist.string("createdby", "Vantrell");
    plist.string("description", "Open Tinkerdesk tools and recipes");
    plist.boolean("disabled", false);
    plist.string("name", "Tinkerdesk");
    plist.key("objects");
    plist.open("array");
    plist.open("dict");
    plist.key("config");
    plist.open("dict");
    // Alfred narrows the items itself, using their match text, which is why the script is run
    // without passing on what was typed.
    plist.boolean("alfredfiltersresults", true);
    plist.integer("alfredfiltersresultsmatchmode", 0);
    plist.boolean("argumenttreatemptyqueryasnil", true);
    plist.integer("argumenttrimmode", 0);
    plist.integer("argumenttype", 1);
    plist.integer("escaping", 102);
    plist.string("keyword", alfredKeyword);
    plist.integer("queuedelaycustom", 3);
    plist.boolean("queuedelayimmediatelyinitially", true);
    plist.integer("queuedelaymode", 0);
    plist.integer("queuemode", 1);
    plist.string("runningsubtext", "Loading tools\u2026");
    // Quotes, "&" and ">" in the shell code would otherwise be read as XML; the plist parser
    // restores them before the script runs.
    plist.string("script", xmlEscaped(script));
    plist.integer("scriptargtype", 1);
    plist.string("scriptfile", "");
    plist.string("subtext", "Open a Tinkerdesk tool or recipe");
    plist.string("title", "Tinkerdesk");
    plist.integer("type", 0);
    plist.boolean("withspace", true);
    plist.close("dict");
    plist.string("type", "alfred.workflow.input.scriptfilter");
    plist.string("uid", filterID);
    plist.integer("version", 3);
    plist.close("dict");
    plist.open("dict");
    plist.key("config");
    plist.open("dict");
    plist.string("browser", "");
    // The links arrive already percent-encoded, and encoding them a second time would turn %20
    // into %2520.
    plist.boolean("skipqueryencode", true);
    plist.boolean("skipvarencode", true);
    plist.string("spaces", "");
    // Alfred replaces this with the arg of the chosen item, which is the complete link.
    plist.string("url", "{query}");
    plist.close("dict");
    plist.string("type", "alfred.workflow.action.openurl");
    plist.string("uid", actionID);
    plist.integer("version", 1);
    plist.close("dict");
    plist.close("array");
    plist.string("readme",
                 "Type \u201Ctd \u201D followed by a tool or recipe name. Generated by Tinkerdesk; export it again from "
                 "Settings \u25B8 Integrations after moving the app or adding recipes.");
    plist.key("uidata");
    plist.open("dict");
    // Positions are looked up by the same uids as the objects, placing the filter to the left of
    // the action.
    plist.key(filterID);
    plist.open("dict");
    plist.real("xpos", 40);
    plist.real("ypos", 40);
    plist.close("dict");
    plist.key(actionID);
    plist.open("dict");
    plist.real("xpos", 260);
    plist.real("ypos", 40);
    plist.close("dict");
    plist.close("dict");
    plist.string("version", xmlEscaped(version));
    plist.string("webaddress", webAddress);
    plist.close("dict");
    plist.out += "</plist>\n";
    return plist.out;
}

// Tool scripts just open a link and so do not need the program's path; recipe scripts run the
// program and do. The set of used names spans both loops, so a recipe's file cannot take the name
// of a tool's.
std::vector<GeneratedFile> raycastScripts(std::span<const Tool> tools, std::span<const Recipe> recipes,
                                          std::string_view helperPath) {
    std::vector<GeneratedFile> files;
    std::set<std::string> used;
    // The scripts rely on bash rather than a plain shell: the encode function uses a counting for
    // loop and substrings.
    const std::string head = "#!/bin/bash\n\n# Required parameters:\n# @raycast.schemaVersion 1\n";
    for (const Tool tool : tools) {
        const std::string name(title(tool));
        const std::string link = shellQuote(toolURL(tool));
        std::string text = head;
        text += "# @raycast.title " + name + "\n";
        text += "# @raycast.mode silent\n# @raycast.packageName Tinkerdesk\n\n# Optional parameters:\n";
        text += "# @raycast.icon tinkerdesk.png\n";
        text += "# @raycast.argument1 { \"type\": \"text\", \"placeholder\": \"Input\", \"optional\": true }\n";
        text += "# @raycast.description Open " + name + " in Tinkerdesk.\n\n";
        text += encodeFunction;
        text += "if [ -n \"$1\" ]; then\n";
        // The quoted link and the double-quoted query touch, so the shell joins them into one
        // argument. Input of "a b" adds ?input=a%20b to the link.
        text += "  xdg-open " + link + "\"?input=$(encode \"$1\")\"\n";
        text += "else\n  xdg-open " + link + "\nfi\n";
        files.push_back({uniqueName(used, "tinkerdesk-" + slug(rawValue(tool))), std::move(text), true});
    }
    for (const Recipe& recipe : recipes) {
        std::string shownName = recipe.name;
        // The title stands in a shell comment, which a newline would end, leaving the rest of the
        // name to be read as a command. Just this copy is changed; the command further down needs
        // the exact name to find the recipe.
        for (char& c : shownName)
            if (c == '\n') c = ' ';
        std::string text = head;
        text += "# @raycast.title " + shownName + "\n";
        // In compact mode Raycast shows the last line of output, which is the message echoed at
        // the end of the script.
        text += "# @raycast.mode compact\n# @raycast.packageName Tinkerdesk\n\n# Optional parameters:\n";
        text += "# @raycast.icon tinkerdesk.png\n";
        text += "# @raycast.description Run the Tinkerdesk recipe on the clipboard and copy the result.\n\n";
        // The lookup comes first, then the check on its result, then the clipboard functions,
        // which must be defined before the pipeline calls them.
        text += programLookup(helperPath);
        text += missingProgram;
        text += clipboardCommands;
        // A pipeline's status is that of its last command, here the program, so a failing recipe
        // ends the script before the clipboard is overwritten. Capturing the output also strips
        // its trailing newlines.
        text += "out=\"$(read_clipboard | \"$cli\" recipe " + shellQuote(recipe.name) + ")\" || exit 1\n";
        // Passing the result as an argument to a fixed format keeps percent signs and backslashes
        // in it literal, and the format puts one newline back at the end.
        text += "printf '%s\\n' \"$out\" | write_clipboard\n";
        text += "echo \"Copied the result to the clipboard\"\n";
        files.push_back({uniqueName(used, "tinkerdesk-recipe-" + slug(recipe.name)), std::move(text), true});
    }
    return files;
}

}  // namespace tinkerdesk::IntegrationKit
