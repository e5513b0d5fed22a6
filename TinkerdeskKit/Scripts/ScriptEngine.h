#pragma once
// Runs one user script over a text or a document with selections. Every run
// happens in a helper process of its own (tinkerdesk-script-host), so that a
// script that loops, recurses or allocates without end never takes the
// calling program with it: the helper gives each run a fresh JavaScript
// context on an 8 MiB thread under a hard time limit and ends itself past a
// memory cap; this side waits at most the time limit plus one second, then
// kills and reaps the helper whatever it is doing.

#include <filesystem>
#include <optional>
#include <string>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::ScriptEngine {

inline constexpr double defaultTimeout = 2.0;
inline constexpr std::size_t maxOutputBytes = 10'000'000;
// The resident size past which the helper ends the run (512 MiB).
inline constexpr std::size_t maxMemoryBytes = std::size_t{512} * 1024 * 1024;

// "Timed out after 2 s (the script ran too long)": the seconds rounded to
// the nearest whole number, halves away from zero.
std::string timeoutText(double seconds);

inline const std::string memoryText = "The script used more than 512 MB of memory";
inline const std::string noContextText = "Couldn't create a JavaScript context";
// What a run stopped through its token returns; nobody shows it, since the
// caller that cancelled has dropped the run.
inline const std::string cancelledText = "The script run was cancelled";

// The helper program: libexec/tinkerdesk/tinkerdesk-script-host beside the
// bin folder of the running program (the build tree has the same layout).
std::filesystem::path hostProgram();

// Whether the helper can stop a running script with JavaScriptCore's hard
// execution limit (asked of the helper once per process). Without it a
// script that never returns is still ended: the helper is killed when the
// caller's wait runs out.
bool supportsHardTimeout();

Expected<ScriptOutcome, ScriptError> run(const UserScript& script, const ScriptDocument& document,
                                         const std::optional<std::filesystem::path>& scriptsDirectory,
                                         double timeout = defaultTimeout);

// The same for a caller that may give up on the run: the wait looks at the
// token every few milliseconds and, once it is cancelled, kills and reaps
// the helper and returns cancelledText. A run superseded by a keystroke so
// frees its helper (up to 512 MB) at once instead of after its time limit.
Expected<ScriptOutcome, ScriptError> run(const UserScript& script, const ScriptDocument& document,
                                         const std::optional<std::filesystem::path>& scriptsDirectory,
                                         double timeout, const CancellationToken& token);

// The plain-text form: no selections, only the outcome's text.
Expected<std::string, ScriptError> run(const UserScript& script, std::string_view input,
                                       const std::optional<std::filesystem::path>& scriptsDirectory,
                                       double timeout = defaultTimeout,
                                       const CancellationToken& token = CancellationToken::never());

}  // namespace tinkerdesk::ScriptEngine
