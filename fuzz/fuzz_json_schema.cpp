// Schema validation and schema inference over arbitrary bytes: never crash or
// hang; a validation result lists at most the capped number of issues with
// ids in order, a total no smaller than the list, and well-formed paths; an
// inferred schema is the text it is written as and validates every sample
// it was inferred from.
//
// Input: one option byte (bit 0 asserts formats, bit 1 infers with every
// option on, bit 2 takes a single array's elements as samples), then the
// schema text, a NUL byte, and the instance text. Without a NUL the text is
// both schema and instance.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaInferrer.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

// Schemas can ask for work that grows quickly with their size (applicators
// through references), so inputs stay small.
constexpr std::size_t maxInput = 2048;
constexpr double regexSeconds = 0.05;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkResult(const JSONSchemaValidateResult& result) {
    check(static_cast<std::int64_t>(result.issues.size()) <= JSONSchemaValidator::maxListedIssues);
    check(result.issueTotal >= static_cast<std::int64_t>(result.issues.size()));
    check(result.isValid() == (result.issueTotal == 0));
    for (std::size_t k = 0; k < result.issues.size(); ++k) {
        const JSONSchemaIssue& issue = result.issues[k];
        check(issue.id == static_cast<std::int64_t>(k));
        check(issue.instancePath.empty() || issue.instancePath.front() == '/');
        check(issue.schemaPath.starts_with("#"));
        check(!issue.keyword.empty() && !issue.message.empty());
        check(!issue.displayPath().empty());
    }
}

// Whether the value is at most maxDepth containers deep and has no object
// with a repeated key (inference reads the first of them, validation all).
bool isPlain(const JSONValue& value, int maxDepth) {
    std::vector<std::pair<const JSONValue*, int>> work{{&value, 0}};
    while (!work.empty()) {
        const auto [v, depth] = work.back();
        work.pop_back();
        if (!v->isContainer()) continue;
        if (depth >= maxDepth) return false;
        std::unordered_set<std::string> keys;
        for (const JSONMember& member : v->members()) {
            if (!keys.insert(Unicode::nfc(member.key.view())).second) return false;
            work.emplace_back(&member.value, depth + 1);
        }
        for (const JSONValue& element : v->elements()) work.emplace_back(&element, depth + 1);
    }
    return true;
}

void checkInference(const std::vector<JSONValue>& samples, const JSONSchemaInferOptions& options) {
    const JSONSchemaInferResult inferred = JSONSchemaInferrer::infer(samples, options);
    check(inferred.sampleCount == static_cast<std::int64_t>(samples.size()));
    check(inferred.propertyCount >= 0);
    const auto reread = JSONParser::parse(inferred.output);
    check(reread.has_value() && *reread == inferred.schema);
    check(inferred.schema.members().size() >= 1 && inferred.schema.members()[0].key == "$schema");
    // A schema describes its own samples, as far as validation reaches (each
    // level of a sample takes two of its 64 levels of subschemas).
    for (const JSONValue& sample : samples) {
        if (!isPlain(sample, 30)) continue;
        const auto verdict = JSONSchemaValidator::validate(sample, inferred.schema, {}, regexSeconds);
        check(verdict.has_value() && verdict->isValid());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = text.find('\0');
    const std::string_view schema = split == std::string_view::npos ? text : text.substr(0, split);
    const std::string_view instance = split == std::string_view::npos ? text : text.substr(split + 1);

    const JSONSchemaValidateOptions options{(flags & 1) != 0};
    const auto result = JSONSchemaValidator::validate(instance, schema, options, regexSeconds);
    if (result) checkResult(*result);
    else check(!result.error().message.empty());

    JSONSchemaInferOptions inferOptions;
    const bool everything = (flags & 2) != 0;
    inferOptions.enums = inferOptions.formats = inferOptions.required = inferOptions.strict = everything;
    inferOptions.arrayAsSamples = (flags & 4) != 0;
    inferOptions.maxEnumValues = 6;
    if (auto samples = JSONPackJSON::parseDocuments(instance)) {
        // The samples as inference takes them, one array's elements included.
        if (inferOptions.arrayAsSamples && samples->size() == 1 && samples->front().isArray() &&
            !samples->front().elements().empty()) {
            const JSONValue::ElementSpan elements = samples->front().elements();
            *samples = std::vector<JSONValue>(elements.begin(), elements.end());
        }
        checkInference(*samples, inferOptions);
    }
    const auto inferred = JSONSchemaInferrer::infer(instance, inferOptions);
    check(inferred.has_value() || !inferred.error().message.empty());
    return 0;
}
