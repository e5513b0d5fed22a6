/*
 * Turns the name given to require() into module code and a key that identifies it. A name starting
 * with "@" goes through two tables, from alias to built-in name and from there to the embedded
 * text, and never reaches the disk. Other names are taken as a path under the scripts folder,
 * checked and then read. Both ways end in a Source or a ScriptError, and the tables stay unchanged
 * once built on first use.
 */
#include "TinkerdeskKit/Scripts/ScriptModules.h"

#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Scripts/EmbeddedScripts.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::ScriptModules {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string quoted(std::string_view name) { return "\u201C" + MessageQuote::excerpt(name) + "\u201D"; }

ScriptError outside(std::string_view name) {
    return {"Modules must be inside the scripts folder: " + quoted(name)};
}

}  // namespace

// Keys must be lower case and without ".js", since resolve looks names up in that form. Each value
// must be a name in builtInSources, or the alias ends as an unknown module.
const std::map<std::string, std::string, std::less<>>& aliases() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"@tinkerdesk/base64", "base64"}, {"@boop/base64", "base64"},
        {"@tinkerdesk/html", "html"},     {"@boop/he", "html"},
        {"@tinkerdesk/yaml", "yaml"},     {"@boop/js-yaml", "yaml"},
        {"@tinkerdesk/hashes", "hashes"}, {"@boop/hashes", "hashes"},
        {"@tinkerdesk/case", "case"},     {"@boop/lodash.boop", "case"},
        {"@boop/lodash", "case"},         {"@tinkerdesk/format", "format"},
        {"@boop/vkbeautify", "format"},   {"@tinkerdesk/csv", "csv"},
        {"@boop/papaparse", "csv"},
    };
    return table;
}

// The map holds views, so the embedded texts have to live as long as the table is used.
const std::map<std::string, std::string_view, std::less<>>& builtInSources() {
    static const std::map<std::string, std::string_view, std::less<>> table = [] {
        std::map<std::string, std::string_view, std::less<>> t;
        for (const char* name : {"base64", "html", "yaml", "hashes", "case", "format", "csv"})
            t.emplace(name, EmbeddedScripts::file("modules/" + std::string(name) + ".js"));
        return t;
    }();
    return table;
}

Expected<Source, ScriptError> resolve(std::string_view name,
                                      const std::optional<std::filesystem::path>& scriptsDirectory) {
    const std::string_view trimmedName = ASCII::trimmed(name, ASCII::spacesAndTabs);
    if (trimmedName.empty()) return Unexpected(ScriptError{"require() needs a module name"});
    // This form serves the alias lookup alone; the file branch goes back to trimmedName, because
    // case can matter in a file system. "@Boop/He.js" becomes "@boop/he" and ends with the key
    // "@tinkerdesk/html", which the other alias of that module gets too.
    std::string lookup = lowered(trimmedName);
    if (lookup.ends_with(".js")) lookup.resize(lookup.size() - 3);

    if (lookup.starts_with('@')) {
        auto alias = aliases().find(lookup);
        if (alias != aliases().end()) {
            auto source = builtInSources().find(alias->second);
            if (source != builtInSources().end())
                return Source{"@tinkerdesk/" + alias->second, std::string(source->second)};
        }
        std::string list;
        for (std::string_view n : builtInNames) list += (list.empty() ? "" : ", ") + std::string(n);
        return Unexpected(ScriptError{"Unknown module " + quoted(trimmedName) + ". Built-in modules: " + list});
    }

    if (!scriptsDirectory)
        return Unexpected(ScriptError{"Cannot find module " + quoted(trimmedName) +
                                      " (file modules need the scripts folder)"});
    // Refused before the paths are joined: an absolute path would replace the base altogether, and
    // a zero byte would end the name early in a system call.
    if (trimmedName.starts_with('/') || trimmedName.starts_with('~') ||
        trimmedName.find('\0') != std::string_view::npos)
        return Unexpected(outside(trimmedName));

    std::string fileName(trimmedName);
    if (!lowered(fileName).ends_with(".js")) fileName += ".js";

    std::error_code error;
    // Both paths have links and ".." resolved, so the prefix test compares real places. The base
    // needs this too, or a folder reached through a link would match none of its own files.
    std::filesystem::path base = std::filesystem::weakly_canonical(*scriptsDirectory, error);
    if (error) return Unexpected(ScriptError{"Cannot find module " + quoted(trimmedName)});
    std::filesystem::path candidate = std::filesystem::weakly_canonical(base / fileName, error);
    if (error) return Unexpected(ScriptError{"Cannot find module " + quoted(trimmedName)});
    std::string basePath = base.string();
    // Without the closing slash "/s/scripts-old/a.js" would pass as being inside "/s/scripts".
    if (!basePath.ends_with('/')) basePath += '/';
    if (!candidate.string().starts_with(basePath)) return Unexpected(outside(trimmedName));

    // Opened once and checked through the open file: a FIFO or a device named
    // like a module is refused before anything is read, and nothing beyond
    // the cap plus one byte is ever read.
    auto file = FileAccess::ReadableFile::open(candidate);
    if (!file) return Unexpected(ScriptError{"Cannot find module " + quoted(trimmedName)});
    auto status = file->status();
    if (!status || status->type != FileAccess::FileType::regular)
        return Unexpected(ScriptError{"Cannot find module " + quoted(trimmedName)});
    const ScriptError tooLarge{"Module " + quoted(trimmedName) + " is larger than 2 MB"};
    // The cap is tested here on the reported size and again after the read, since the file may
    // have grown in between.
    if (static_cast<std::uint64_t>(status->size) > maxModuleBytes) return Unexpected(tooLarge);
    auto bytes = file->read(maxModuleBytes + 1, static_cast<std::uint64_t>(status->size));
    const ScriptError unreadable{"Cannot read module " + quoted(trimmedName) + " (it must be UTF-8 text)"};
    if (!bytes) return Unexpected(unreadable);
    if (bytes->size() > maxModuleBytes) return Unexpected(tooLarge);
    std::string code(bytes->begin(), bytes->end());
    if (!Unicode::isValidUTF8(code)) return Unexpected(unreadable);
    // With the resolved path as key, "util", "util.js" and "./util" count as one module.
    return Source{candidate.string(), std::move(code)};
}

}  // namespace tinkerdesk::ScriptModules
