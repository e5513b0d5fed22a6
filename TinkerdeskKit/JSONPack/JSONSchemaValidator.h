#pragma once
// The Validate tool's engine: checks a JSON document (the instance) against a
// JSON Schema and lists every violation with the instance location, the
// schema location, the failing keyword and a sentence for the user.
//
// One keyword set serves draft 2020-12 and draft-07 alike: draft-07's tuple
// "items" with "additionalItems" and "dependencies", boolean
// "exclusiveMinimum"/"exclusiveMaximum", and 2020-12's "prefixItems",
// "dependentRequired", "dependentSchemas" and "$anchor" are all read, side by
// side. References are resolved inside the schema document only. Every other
// keyword (annotations, the unevaluated and dynamic keywords) is ignored.
//
// A run touches no shared state; callers run it off the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct JSONSchemaIssue {
    // Position among the listed issues, 0-based, in the order they were found.
    std::int64_t id = 0;
    // JSON Pointer of the failing value: "" for the document, else "/items/0/name".
    std::string instancePath;
    // "#" and a JSON Pointer into the schema: "#/properties/name/type".
    std::string schemaPath;
    // The keyword that failed, or "false" for a false schema.
    std::string keyword;
    std::string message;

    // The instance path, or "/" for the document itself.
    std::string displayPath() const { return instancePath.empty() ? std::string("/") : instancePath; }

    friend bool operator==(const JSONSchemaIssue&, const JSONSchemaIssue&) = default;
};

struct JSONSchemaValidateOptions {
    // Off: "format" is not looked at at all.
    bool assertFormats = false;

    friend bool operator==(const JSONSchemaValidateOptions&, const JSONSchemaValidateOptions&) = default;
};

struct JSONSchemaValidateResult {
    // The first maxListedIssues issues, with id 0, 1, 2 ...
    std::vector<JSONSchemaIssue> issues;
    // Every issue of the run, listed or not.
    std::int64_t issueTotal = 0;
    // "2020-12", "2019-09", "Draft-07", "Draft-06" or "Draft-04" as read from
    // the schema's "$schema"; reported only, no check depends on it.
    std::optional<std::string> declaredDraft;

    bool isValid() const noexcept { return issueTotal == 0; }

    friend bool operator==(const JSONSchemaValidateResult&, const JSONSchemaValidateResult&) = default;
};

namespace JSONSchemaValidator {

inline constexpr std::int64_t maxListedIssues = 500;

// The most schema nodes one run evaluates. anyOf and oneOf members that reach
// each other through distinct "$ref" targets pass the cycle check, so k such
// levels cost 2^k trials; the budget ends those runs in a few seconds while
// leaving room for a 24 MB instance against an ordinary schema.
inline constexpr std::int64_t maxEvaluationSteps = 20'000'000;
inline constexpr std::string_view tooMuchWorkMessage =
    "The schema took too much work to check (stopped after 20,000,000 steps)";
// What a run whose token was cancelled fails with. Its caller asked it to
// stop and shows nothing of it; the text only keeps the failure readable.
inline constexpr std::string_view cancelledMessage = "Cancelled";

// Parses the schema text (label "Schema") and then the instance text (label
// "Instance"), so a broken schema is reported first, and validates. Parse
// failures come back unchanged; see the value form for the rest.
Expected<JSONSchemaValidateResult, JSONPackError> validate(
    std::string_view instance, std::string_view schema, const JSONSchemaValidateOptions& options,
    double regexSeconds, const CancellationToken& token = CancellationToken::never());

// Validates instance against schema. Fails only when the schema is neither an
// object nor a boolean ("Schema must be an object or a boolean (got array)")
// or when the schema's patterns together ran past regexSeconds ("A schema
// pattern timed out (catastrophic backtracking?)"); invalid patterns,
// unresolvable or circular references and over-deep nesting are issues.
// It also fails past maxEvaluationSteps (tooMuchWorkMessage) and, soon after
// the token is cancelled, with cancelledMessage; the token also stops a
// pattern search under way.
Expected<JSONSchemaValidateResult, JSONPackError> validate(
    const JSONValue& instance, const JSONValue& schema, const JSONSchemaValidateOptions& options,
    double regexSeconds, const CancellationToken& token = CancellationToken::never());

// The value form with another step budget, so tests reach the budget
// without 20,000,000 steps; the failure's text is the same.
Expected<JSONSchemaValidateResult, JSONPackError> validateWithStepBudget(
    const JSONValue& instance, const JSONValue& schema, const JSONSchemaValidateOptions& options,
    double regexSeconds, const CancellationToken& token, std::int64_t maxSteps);

// ---------------------------------------------------------------------------
// Readers of schema members, shared with the mock generator

// A bound: the member as a double when it is a JSON number whose whole text
// reads as one; nothing otherwise (the keyword is then ignored).
std::optional<double> numberValue(std::string_view key, const JSONValue& schema);

// A count: a JSON number d with 0 <= d < 10^15, truncated toward zero (2.7
// reads as 2); nothing for anything else, an absent member included.
std::optional<std::int64_t> countValue(const JSONValue* member);

// "", "a", "a or b", "a, b or c".
std::string joinedList(const std::vector<std::string>& items, std::string_view conjunction);

// Whether a string satisfies a named "format": the JSON pack's own formats,
// "regex", the reference, IRI and internationalised forms checked loosely,
// "json-pointer"; every other name passes.
bool formatMatches(std::string_view format, std::string_view value);

// The draft label of a "$schema" text, or nothing.
std::optional<std::string> draftLabel(std::string_view schemaURI);

}  // namespace JSONSchemaValidator

}  // namespace tinkerdesk
