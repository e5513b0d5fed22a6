#pragma once
// JSONPath evaluation and its results: run() for the JSONPath screen and the
// pipeline step (document and expression as text), query() for callers that
// hold a parsed value, and the helpers that print matches as JSON and paths
// in normalized form ("$['store']['book'][0]").
//
// Work is bounded twice. No segment's output may hold more than nodeBudget
// nodes (the query then stops with what it has and says it was truncated),
// and one query, filters and their sub-queries included, takes at most
// stepBudget steps in total: every node visited, selected or tested and every
// member compared costs one. A filter such as $..[?($..x)] therefore cannot
// multiply its work by the size of the document. Evaluation also polls a
// CancellationToken and stops, truncated, once it is cancelled.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathComponent.h"
#include "TinkerdeskKit/JSON/JSONPathQuery.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// Hashes a key as the discriminator 0 then the text, an index as 1 then the number.
struct JSONPathComponentHash {
    std::size_t operator()(const JSONPathComponent& component) const noexcept;
};

struct JSONPathMatch {
    std::vector<JSONPathComponent> components;  // from the root to the value
    JSONValue value;
    std::int64_t id = 0;  // position in the result, from 0

    // The normalized path of the components.
    std::string path() const;
    // The value's one-line preview of at most maxLength characters.
    std::string preview(std::int64_t maxLength) const;

    friend bool operator==(const JSONPathMatch&, const JSONPathMatch&) = default;
};

struct JSONPathResult {
    std::vector<JSONPathMatch> matches;  // in result order
    bool truncated = false;              // there were more matches than are here

    friend bool operator==(const JSONPathResult&, const JSONPathResult&) = default;
};

struct JSONPathOutcome {
    struct DocumentError {
        std::string message;
        friend bool operator==(const DocumentError&, const DocumentError&) = default;
    };
    struct ExpressionError {
        std::string message;
        friend bool operator==(const ExpressionError&, const ExpressionError&) = default;
    };
    struct Empty {
        friend bool operator==(const Empty&, const Empty&) = default;
    };

    std::variant<DocumentError, ExpressionError, JSONPathResult, Empty> value;

    bool isEmpty() const noexcept { return std::holds_alternative<Empty>(value); }
    const DocumentError* documentError() const noexcept { return std::get_if<DocumentError>(&value); }
    const ExpressionError* expressionError() const noexcept { return std::get_if<ExpressionError>(&value); }
    const JSONPathResult* result() const noexcept { return std::get_if<JSONPathResult>(&value); }

    friend bool operator==(const JSONPathOutcome&, const JSONPathOutcome&) = default;
};

// The bounds of one evaluation.
struct JSONPathLimits {
    std::int64_t maxMatches = 0;
    std::int64_t nodeBudget = 0;  // most nodes one segment's output may hold
    std::int64_t stepBudget = 0;  // most steps the whole query may take

    // The bounds JSONPathTool uses for a given maxMatches.
    static JSONPathLimits forMaxMatches(std::int64_t maxMatches) noexcept;
};

// What one evaluation did, for callers that need more than the result.
struct JSONPathEvaluation {
    JSONPathResult result;
    std::int64_t steps = 0;         // work done, in steps
    bool outOfSteps = false;        // stopped because the step budget ran out
    bool cancelled = false;         // stopped because the token was cancelled
};

namespace JSONPathTool {

inline constexpr std::int64_t defaultMaxMatches = 10'000;
// The smallest node budget; larger maxMatches raise it to 20 per match.
inline constexpr std::int64_t minimumNodeBudget = 200'000;
inline constexpr std::int64_t nodeBudgetPerMatch = 20;
// Steps allowed per node of the node budget, for the whole query.
inline constexpr std::int64_t stepsPerBudgetNode = 50;
// How many steps pass between two looks at the cancellation token.
inline constexpr std::int64_t cancellationPollInterval = 1024;
// The limits of the JSONPath screen and the pipeline step.
inline constexpr std::int64_t screenMaxMatches = 1'000;
inline constexpr std::int64_t screenDocumentLimit = 2'000'000;

inline constexpr std::string_view emptyExpressionMessage = "Enter a JSONPath expression, e.g. $.store.book[*].title";

// The larger of 200,000 and 20 × maxMatches (a negative maxMatches counts as 0).
std::int64_t nodeBudget(std::int64_t maxMatches) noexcept;
std::int64_t stepBudget(std::int64_t maxMatches) noexcept;

// Evaluates a parsed query from root (a relative query also starts at the root).
JSONPathEvaluation evaluate(const JSONPathQuery& query, const JSONValue& root, const JSONPathLimits& limits,
                            const CancellationToken& cancellation = CancellationToken::never());

// Parses the expression and evaluates it on root; a parse error is returned as is.
Expected<JSONPathResult, JSONPathError> query(std::string_view expression, const JSONValue& root,
                                              std::int64_t maxMatches = defaultMaxMatches,
                                              const CancellationToken& cancellation = CancellationToken::never());

// The whole job of the JSONPath screen: a blank document gives empty, a
// document over limit bytes or not strict JSON a documentError, a blank or
// faulty expression an expressionError (with its position), and otherwise the
// result. Never fails in any other way.
JSONPathOutcome run(std::string_view expression, std::string_view document, std::int64_t maxMatches,
                    std::int64_t limit, const CancellationToken& cancellation = CancellationToken::never());

// The values of all matches as one pretty-printed JSON array.
std::string valuesJSON(const JSONPathResult& result, JSONIndent indent);

// "$" then ['key'] or [index] per component; keys escape ', \ and control characters.
std::string normalizedPath(const std::vector<JSONPathComponent>& components);

}  // namespace JSONPathTool

}  // namespace tinkerdesk
