#pragma once
// The scripts folder as a list of user scripts: each .js file read with what
// its header comment says (block form "/** { json } **/" or "// @name …"
// lines), ordered for a search query, and an empty folder filled with four
// sample scripts.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"

namespace tinkerdesk::ScriptLibrary {

inline constexpr std::uint64_t maxScriptBytes = 262'144;
inline constexpr std::size_t maxScripts = 200;

// File name and text of each sample, in the order they are written.
const std::vector<std::pair<std::string, std::string>>& samples();

// Never fails: an unreadable folder gives an empty list; files too large,
// unreadable, not regular or not UTF-8 are skipped.
std::vector<UserScript> load(const std::filesystem::path& directory);

UserScript parse(std::string_view source, std::string_view fileName);

// The scripts matching the query, best first (bias counts 50 points a unit).
std::vector<UserScript> ranked(const std::vector<UserScript>& scripts, std::string_view query);

// Writes the samples when the folder (made if missing) holds no ".js" entry.
// The error is the file system's sentence.
Expected<void, std::string> installSamples(const std::filesystem::path& directory);

// The runner pipelines and the command line use: finds the first script, in
// library order, whose name or else file name is the one given, in the folder
// as it is at the call, and runs it for the default time limit. "No script named “X” in <folder>" when there is none.
ScriptStepRunner makeUserScriptRunner(std::filesystem::path scriptsDirectory);
// The same for a run that may be superseded: each script it runs stops, and
// its helper goes, once the token is cancelled. The token must outlive the
// runner (a live run's token lives as long as its job).
ScriptStepRunner makeUserScriptRunner(std::filesystem::path scriptsDirectory, const CancellationToken& token);

}  // namespace tinkerdesk::ScriptLibrary
