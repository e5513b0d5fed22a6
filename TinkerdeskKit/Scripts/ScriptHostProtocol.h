#pragma once
// What the script engine and its helper program say to each other over the
// socket between them: one run request, then one result. Fields are written
// as little-endian 64-bit lengths and numbers followed by bytes.

#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"

namespace tinkerdesk::ScriptHostProtocol {

struct Request {
    std::string scriptID;
    std::string source;
    ScriptDocument document;
    std::optional<std::string> scriptsDirectory;
    double timeout = 2.0;  // seconds left for the run when it was sent
    friend bool operator==(const Request&, const Request&) = default;
};

using Result = Expected<ScriptOutcome, ScriptError>;

std::string encodeRequest(const Request& request);
// Nothing when the bytes are not one whole request.
std::optional<Request> decodeRequest(std::string_view bytes);

std::string encodeResult(const Result& result);
std::optional<Result> decodeResult(std::string_view bytes);

// The helper's exit status when it ended itself for using too much memory.
inline constexpr int memoryExitStatus = 86;

}  // namespace tinkerdesk::ScriptHostProtocol
