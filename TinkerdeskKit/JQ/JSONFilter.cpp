/*
 * Applies one filter expression to a parsed JSON value and packs whatever happens into a
 * JSONFilterOutcome. The entry point trims the expression and picks an engine by the request's
 * kind; each engine helper then turns its own result type into the same shape: text, tree value,
 * count and truncation flag. Errors from both engines go through one helper that fills in only the
 * message. The fixed table of kinds serves the name, lookup and placeholder functions, which keep
 * no state of their own.
 */
#include "TinkerdeskKit/JQ/JSONFilter.h"

#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

struct JSONFilterKindCase {
    JSONFilterKind value;
    std::string_view rawValue;
    std::string_view placeholder;
};

// The raw values are also what SavedJSONFilters writes and reads back, so changing one here makes
// its decode return an empty list for text stored under the old name.
constexpr std::array<JSONFilterKindCase, 2> kindCases = {{
    {JSONFilterKind::jsonPath, "JSONPath", "$.items[*].name"},
    {JSONFilterKind::jq, "jq", ".items[] | .name"},
}};

// With no value given, the constructor sets nodeCount to 0, so a failed run carries nothing but
// its message.
JSONFilterOutcome failure(std::string message) { return {"", std::nullopt, 0, false, std::move(message)}; }

JSONFilterOutcome applyJQ(std::string_view expression, const JSONFilterRequest& request, const JSONValue& value,
                          const JQLimits& limits, const CancellationToken* token) {
    JQRunOutcome run = JQ::run(expression, value, limits, token);
    if (!run) return failure(run.error().description());
    std::vector<JSONValue>& values = run->values;
    // The text and the count are taken while values is still whole, because the statement that
    // builds shown moves out of it.
    std::string output = JQ::format(values, request.output);
    // For example, one result {"a":1} is shown as that object, one result 5 as [5], and no results
    // as [].
    const auto count = static_cast<std::int64_t>(values.size());
    // One object or array is shown as itself; anything else as the array of
    // all results.
    JSONValue shown = values.size() == 1 && values.front().isContainer() ? std::move(values.front())
                                                                          : JSONValue::array(std::move(values));
    return {std::move(output), std::move(shown), count, run->truncated, std::nullopt};
}

JSONFilterOutcome applyJSONPath(std::string_view expression, const JSONFilterRequest& request, const JSONValue& value,
                                const JQLimits& limits) {
    const auto selected = JSONPathTool::query(expression, value, limits.maxResults);
    if (!selected) return failure(selected.error().description());

    std::vector<JSONValue> matches;
    matches.reserve(selected->matches.size());
    for (const JSONPathMatch& match : selected->matches) matches.push_back(match.value);
    const auto count = static_cast<std::int64_t>(matches.size());

    std::string output;
    JSONValue array;
    if (request.output.raw) {
        // As a jq run yielding the same values would print them.
        output = JQ::format(matches, request.output);
        array = JSONValue::array(std::move(matches));
    } else {
        array = JSONValue::array(std::move(matches));
        // Sorting affects the written text only: the tree value returned below keeps the
        // document's own key order, and the unsorted case merely copies array.
        const JSONValue written = request.output.sortKeys ? array.sortedKeys() : array;
        JSONTool::write(written, output, !request.output.compact, indentUnit(request.output.indent));
    }
    return {std::move(output), std::move(array), count, selected->truncated, std::nullopt};
}

}  // namespace

std::string_view rawValue(JSONFilterKind kind) noexcept { return enumEntry(kindCases, kind).rawValue; }

std::optional<JSONFilterKind> jsonFilterKind(std::string_view text) noexcept { return enumFromRawValue(kindCases, text); }

std::string_view placeholder(JSONFilterKind kind) noexcept { return enumEntry(kindCases, kind).placeholder; }

bool JSONFilterRequest::isEmpty() const noexcept { return Unicode::isBlank(expression); }

// The initializer for nodeCount reads this->value, since the parameter of the same name has been
// moved from by then. This relies on value being declared before nodeCount in the struct, as
// members are initialized in declaration order.
JSONFilterOutcome::JSONFilterOutcome(std::string output, std::optional<JSONValue> value, std::int64_t count,
                                     bool truncated, std::optional<std::string> error)
    : output(std::move(output)),
      value(std::move(value)),
      count(count),
      truncated(truncated),
      error(std::move(error)),
      nodeCount(this->value ? static_cast<std::int64_t>(this->value->nodeCount()) : 0) {}

// The singular is used for a count of exactly 1, so an empty run reads "0 results" or "0 matches".
std::string JSONFilterOutcome::summary(JSONFilterKind kind, std::string_view locale) const {
    std::string text = Numbers::grouped(count, locale);
    if (truncated) text += '+';
    const bool one = count == 1;
    if (kind == JSONFilterKind::jq) text += one ? " result" : " results";
    else text += one ? " match" : " matches";
    return text;
}

namespace JSONFilter {

JSONFilterOutcome apply(const JSONFilterRequest& request, const JSONValue& value, const JQLimits& limits,
                        const CancellationToken* token) {
    // This is a view into request.expression, not a copy, so the request has to stay alive and
    // unchanged until the chosen engine returns.
    const std::string_view expression = Unicode::trimmed(request.expression);
    if (request.kind == JSONFilterKind::jq) return applyJQ(expression, request, value, limits, token);
    return applyJSONPath(expression, request, value, limits);
}

}  // namespace JSONFilter

}  // namespace tinkerdesk
