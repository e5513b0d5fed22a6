#pragma once
// A parsed curl command written as a short program that sends the same
// request: Swift with URLSession, JavaScript with fetch, or Python with the
// requests package. What a target cannot reproduce (skipping certificate
// checks, redirect behaviour) is said in comments, and the curl options that
// were not translated are listed at the end.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Web/CurlTool.h"

namespace tinkerdesk {

enum class CurlTarget { swift, fetch, python };

inline constexpr std::array<EnumRow<CurlTarget>, 3> curlTargetTable = {{
    {CurlTarget::swift, "Swift URLSession"},
    {CurlTarget::fetch, "JavaScript fetch"},
    {CurlTarget::python, "Python requests"},
}};
inline constexpr std::array<CurlTarget, 3> allCurlTargets = {CurlTarget::swift, CurlTarget::fetch, CurlTarget::python};

// The raw value, which is also the target's identifier.
constexpr std::string_view rawValue(CurlTarget target) noexcept { return enumRawValue(curlTargetTable, target); }
constexpr std::optional<CurlTarget> curlTarget(std::string_view rawValue) noexcept {
    return enumFromRawValue(curlTargetTable, rawValue);
}

namespace CurlTool {

// Blank input gives empty output; a command that does not parse gives the
// parser's message and no code.
TextOutcome run(std::string_view command, CurlTarget target);

// The program's lines joined with line feeds, without a final one.
std::string generate(const CurlRequest& request, CurlTarget target);

// Literals of the generated programs, exposed for their tests. A Swift text
// with a line feed becomes a raw multi-line literal whose delimiter is longer
// than any run of "#" the text could end it or escape with.
std::string swiftLiteral(std::string_view text);
std::string singleQuotedLiteral(std::string_view text);

}  // namespace CurlTool

}  // namespace tinkerdesk
