#pragma once
// Where every text transform meets its engine: one step (a transform and its
// two arguments) over one input text gives the output text or one readable
// message. Pipelines, recipes, links, the command line, the quick panel and
// instant transforms all run their steps through apply; nothing is kept
// between calls, so calls may run on any thread, several at once.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

// The failure of one step: the complete message the user is shown. Engine
// errors, script errors and jq errors all arrive here already worded, so a
// caller never has to tell kinds of failure apart.
struct TransformError {
    std::string message;

    const std::string& description() const noexcept { return message; }
    friend bool operator==(const TransformError&, const TransformError&) = default;
};

namespace TransformRunner {

// JSONPath results are cut after this many matches.
inline constexpr std::int64_t jsonPathMatchLimit = 1'000;
// Regex extraction and listing keep at most this many matches and drop the
// rest without notice.
inline constexpr std::size_t regexMatchCap = 10'000;
// Wall time one regex step may search before it fails.
inline constexpr double regexSeconds = 2.0;
// Steps that multiply argument text by matches or lines (replace, prefix,
// regex replace and list) stop once their output grows past this many bytes:
// a short link can otherwise ask for gigabytes.
inline constexpr std::size_t outputByteLimit = 64'000'000;
inline constexpr std::string_view outputTooLargeMessage = "Output is larger than 64 MB";
// The data pack converters refuse inputs over this many bytes.
inline constexpr std::int64_t dataPackInputLimit = 20'000'000;

inline constexpr std::string_view scriptsUnavailableMessage = "User scripts aren't available here";
inline constexpr std::string_view notATimestampMessage = "Not a timestamp or date";

// Runs the step over the input. `now` is the moment timestamps and
// certificate checks are judged against; `script` runs user scripts and is
// empty where they are not available (script steps then fail). Never throws.
Expected<std::string, TransformError> apply(const PipelineStep& step, std::string_view input,
                                            std::chrono::system_clock::time_point now,
                                            const ScriptStepRunner& script = {});

// apply's output with a word on what a kept output leaves unsaid: jq's
// results cut at its cap ("results cut at 100,000"), an XML document
// formatted though it is not well-formed ("the document is not well-formed:
// " and the error). Screens show these their own way; the command line
// writes the word on standard error. Nothing for every other step.
struct NoticedOutput {
    Expected<std::string, TransformError> output;
    std::optional<std::string> notice;
};
NoticedOutput applyNoticing(const PipelineStep& step, std::string_view input,
                            std::chrono::system_clock::time_point now, const ScriptStepRunner& script = {});

// The transforms carried out by the text, data, JSON and security packs
// (slugify … punycodeDecode), with each pack's default settings; the step's
// arguments play no part. Any other transform fails with its title followed
// by " is not a pack transform".
Expected<std::string, TransformError> runPackTransform(TransformID transform, std::string_view input);

// A data pack converter in one direction with the standard settings, for a
// pipeline: blank input gives the empty text, an input over
// dataPackInputLimit bytes and every conversion error fail with the located
// "Line …, column …: …" message.
Expected<std::string, TransformError> runDataPackTool(Tool tool, DataDirection direction, std::string_view input);

// The trimmed text decoded; bytes that are not UTF-8 come back as lower-case
// hex without separators.
Expected<std::string, TransformError> decodeBaseN(std::string_view input, BaseNEncoding encoding);

}  // namespace TransformRunner

}  // namespace tinkerdesk
