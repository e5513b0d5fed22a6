#pragma once
// The builtin functions of the jq engine: the table of names and argument
// counts the parser checks calls against, the nine format names, the
// dispatcher the evaluator calls for a call node, and the shared checks the
// builtins use to accept or reject their input.
//
// Each family of builtins lives in a file of its own and registers its
// implementations into one registry, once, from the table's initialisation
// (registerCoreBuiltins, registerStringBuiltins, …). A builtin of the table
// that no family has registered ends a run with "<name>/<n> is not available
// yet".
//
// Conventions for implementations:
// - Catchable errors: return call.context.raise("message") (or a value);
//   pass every status that is not ok straight back (JQ_TRY).
// - Limits: throw JQAbort with the limit's message; count long loops with
//   call.context.tick().
// - Early stops: take an id from call.context.nextStopID(), return
//   JQStatus::stop(id) from the consumer, and treat only isStop(id) as done.
// - Containers a builtin outputs are checked against the run's nesting and
//   size caps by the dispatcher; nothing to do for that.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltinTable.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JQ/JQPaths.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// One call of a builtin in value mode. The arguments are unevaluated: a
// builtin runs them itself (as closures with JQ::eval, or as values with
// JQ::forEachArgumentCombination).
struct JQCall {
    std::string_view name;
    std::span<const JQNodePtr> arguments;
    const JSONValue& input;
    const JQEnv* env;
    JQContext& context;
};

// One call of a builtin inside a path expression: value is the value at path.
struct JQPathCall {
    std::string_view name;
    std::span<const JQNodePtr> arguments;
    const JSONValue& value;
    JQPath& path;
    const JQEnv* env;
    JQContext& context;
};

using JQBuiltinFunction = JQStatus (*)(const JQCall& call, JQEmit emit);
using JQPathBuiltinFunction = JQStatus (*)(const JQPathCall& call, JQPathEmit emit);
using JQFormatFunction = JQStatus (*)(std::string_view name, const JSONValue& value, JQContext& context,
                                      std::string& out);

// Where the families put their implementations.
class JQBuiltinRegistry {
public:
    // Value-mode implementation of name with arity arguments.
    void add(std::string_view name, int arity, JQBuiltinFunction function);
    // Path-mode implementation (for builtins allowed inside path expressions).
    void addPathMode(std::string_view name, int arity, JQPathBuiltinFunction function);

    // The function behind @format nodes and formatted strings (JQ::applyFormat).
    void setFormatFunction(JQFormatFunction function) { format_ = function; }

    JQBuiltinFunction find(std::string_view name, int arity) const;
    JQPathBuiltinFunction findPathMode(std::string_view name, int arity) const;
    JQFormatFunction formatFunction() const noexcept { return format_; }

private:
    struct Entry {
        std::vector<JQBuiltinFunction> byArity;
        std::vector<JQPathBuiltinFunction> pathByArity;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    JQFormatFunction format_ = nullptr;
};

// The families, each in its own file.
void registerCoreBuiltins(JQBuiltinRegistry& registry);     // types, keys, entries, generators, control
void registerStringBuiltins(JQBuiltinRegistry& registry);   // strings, number text, code points
void registerSortingBuiltins(JQBuiltinRegistry& registry);  // sorting, grouping, extremes, containment
void registerMathBuiltins(JQBuiltinRegistry& registry);
void registerDateBuiltins(JQBuiltinRegistry& registry);
void registerFormatBuiltins(JQBuiltinRegistry& registry);   // anything formats need beyond applyFormat
void registerRegexBuiltins(JQBuiltinRegistry& registry);
void registerPathBuiltins(JQBuiltinRegistry& registry);     // path builtins, traversal, path mode
void registerSearchBuiltins(JQBuiltinRegistry& registry);   // string search and trimming

namespace JQ {

// The 109 builtin names with the argument counts each accepts, in table order.
const std::vector<std::pair<std::string_view, std::vector<int>>>& builtinList();
// The same as a dictionary.
const std::map<std::string_view, std::set<int>>& builtinArities();
// "text", "json", "html", "uri", "csv", "tsv", "sh", "base64", "base64d".
const std::set<std::string_view>& formatNames();

// Runs the builtin name with the given unevaluated arguments on input.
JQStatus callBuiltin(std::string_view name, std::span<const JQNodePtr> arguments, const JSONValue& input,
                     const JQEnv* env, JQContext& context, JQEmit emit);
// The same inside a path expression; names without a path form fail with
// "Invalid path expression with result <name>".
JQStatus callPathBuiltin(std::string_view name, std::span<const JQNodePtr> arguments, const JSONValue& value,
                         JQPath& path, const JQEnv* env, JQContext& context, JQPathEmit emit);

// Runs body once per combination of the arguments' outputs, each argument
// evaluated on input; argument 1 is the outermost loop, so the last varies
// fastest. An argument without output means body never runs.
JQStatus forEachArgumentCombination(std::span<const JQNodePtr> arguments, const JSONValue& input, const JQEnv* env,
                                    JQContext& context, JQFunctionRef<JQStatus(std::span<const JSONValue>)> body);

// The text of value in the format name (without "@"); formats that reject
// the value raise a catchable error. Defined with the format builtins, which
// hand it to the registry (setFormatFunction); the evaluator reaches it
// through the registry.
JQStatus applyFormat(std::string_view name, const JSONValue& value, JQContext& context, std::string& out);

// What the evaluator calls for @format nodes and formatted strings: the
// registered format function (JQ::applyFormat).
JQStatus formatValue(std::string_view name, const JSONValue& value, JQContext& context, std::string& out);

// ---------------------------------------------------------------------------
// Shared checks. Each hands back the payload, or raises the catchable error
// "<description> <message>" (expectArray: "<description> cannot be <verb>,
// as it is not an array"), description being valueDescription of the value.

JQStatus expectString(const JSONValue& value, std::string_view message, JQContext& context, std::string_view& out);
JQStatus expectArray(const JSONValue& value, std::string_view verb, JQContext& context,
                     JSONValue::ElementSpan& out);
JQStatus expectNumber(const JSONValue& value, std::string_view message, JQContext& context, double& out);
// The elements of an array or the member values of an object (duplicate keys
// collapsed); anything else is "Cannot iterate over <description>".
JQStatus iterateValues(const JSONValue& value, JQContext& context, std::vector<JSONValue>& out);
// The selectors "values", "nulls", "booleans", "numbers", "strings",
// "arrays", "objects", "iterables", "scalars"; false for any other name.
bool typeMatches(std::string_view selector, const JSONValue& value) noexcept;
// fn applied to a number ("<description> number required for <name>" otherwise).
JQStatus applyMath(const JSONValue& value, std::string_view name, double (*fn)(double), JQContext& context,
                   JSONValue& out);
// Pieces of text between the separators (empty pieces kept); no pieces for an
// empty text; one piece per character for an empty separator.
std::vector<std::string_view> splitString(std::string_view text, std::string_view separator);

}  // namespace JQ

}  // namespace tinkerdesk
