/*
 * Finds the implementation of a jq builtin by name and argument count and calls it. Two tables are
 * involved: the name list answers the parser's questions, while the registry holds the function
 * pointers the families put in. Both are built on first use and only read afterwards. A call goes
 * to the registry first, and the name list is consulted only to choose the message when no
 * function is found. The shared checks near the end report a wrong input type through the context
 * and return its status, which the builtin must pass on.
 */
#include "TinkerdeskKit/JQ/JQBuiltins.h"

#include <string>
#include <utility>

#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

// The argument count is the index into the name's vector. Adding a name first with arity 2 makes
// three slots, of which 0 and 1 stay null until they are registered. The arity must not be
// negative, as it is cast to an unsigned index. Registering the same name and arity again replaces
// the earlier function.
void JQBuiltinRegistry::add(std::string_view name, int arity, JQBuiltinFunction function) {
    Entry& entry = entries_[std::string(name)];
    if (entry.byArity.size() <= static_cast<std::size_t>(arity)) entry.byArity.resize(static_cast<std::size_t>(arity) + 1);
    entry.byArity[static_cast<std::size_t>(arity)] = function;
}

// Path-mode functions have a vector of their own, so a name can have a value form at some arity
// without a path form, or the other way round.
void JQBuiltinRegistry::addPathMode(std::string_view name, int arity, JQPathBuiltinFunction function) {
    Entry& entry = entries_[std::string(name)];
    if (entry.pathByArity.size() <= static_cast<std::size_t>(arity))
        entry.pathByArity.resize(static_cast<std::size_t>(arity) + 1);
    entry.pathByArity[static_cast<std::size_t>(arity)] = function;
}

// Null means an unknown name, an arity outside the vector, or a slot that was skipped over when
// the vector grew. The map's transparent comparison allows the lookup without building a
// std::string.
JQBuiltinFunction JQBuiltinRegistry::find(std::string_view name, int arity) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || arity < 0 || static_cast<std::size_t>(arity) >= found->second.byArity.size())
        return nullptr;
    return found->second.byArity[static_cast<std::size_t>(arity)];
}

JQPathBuiltinFunction JQBuiltinRegistry::findPathMode(std::string_view name, int arity) const {
    const auto found = entries_.find(name);
    // A name registered only in value mode has an empty vector here, so every arity is out of
    // range and the result is null.
    if (found == entries_.end() || arity < 0 || static_cast<std::size_t>(arity) >= found->second.pathByArity.size())
        return nullptr;
    return found->second.pathByArity[static_cast<std::size_t>(arity)];
}

namespace JQ {

namespace {

const JQBuiltinRegistry& registry() {
    // A function-local static is initialised once even when several threads arrive together. The
    // registry is const from then on, so runs on different worker threads can read it without a
    // lock. A new family has to be registered in this lambda to be found.
    static const JQBuiltinRegistry instance = [] {
        JQBuiltinRegistry r;
        registerCoreBuiltins(r);
        registerStringBuiltins(r);
        registerSortingBuiltins(r);
        registerMathBuiltins(r);
        registerDateBuiltins(r);
        registerFormatBuiltins(r);
        registerRegexBuiltins(r);
        registerPathBuiltins(r);
        registerSearchBuiltins(r);
        return r;
    }();
    return instance;
}

// Gives the usual jq spelling of a call, such as "pow/2", for error messages.
std::string callName(std::string_view name, std::size_t arity) {
    return std::string(name) + "/" + std::to_string(arity);
}

// Each recursion level evaluates one argument and, for every output, fills its slot and goes one
// level deeper. If the first argument yields 1 and 2 and the second 10 and 20, body sees (1,10),
// (1,20), (2,10), (2,20). The status of body is returned through the enclosing eval calls, which
// is how an error or an early stop ends the remaining combinations.
JQStatus combinations(std::span<const JQNodePtr> arguments, std::size_t at, std::vector<JSONValue>& values,
                      const JSONValue& input, const JQEnv* env, JQContext& context,
                      JQFunctionRef<JQStatus(std::span<const JSONValue>)> body) {
    // With no arguments this is reached at once, so body runs exactly once with an empty span.
    if (at == arguments.size()) return body(values);
    return eval(*arguments[at], input, env, context, [&](JSONValue&& value) {
        // The slot is overwritten by the next output, so body must copy a value it wants to keep.
        values[at] = std::move(value);
        return combinations(arguments, at + 1, values, input, env, context, body);
    });
}

}  // namespace

// A row here makes the parser accept a name with those counts, but running it also needs a
// registered function for the same count.
const std::vector<std::pair<std::string_view, std::vector<int>>>& builtinList() {
    static const std::vector<std::pair<std::string_view, std::vector<int>>> list = {
        {"empty", {0}},          {"not", {0}},           {"length", {0}},         {"utf8bytelength", {0}},
        {"keys", {0}},           {"keys_unsorted", {0}}, {"values", {0}},         {"nulls", {0}},
        {"booleans", {0}},       {"numbers", {0}},       {"strings", {0}},        {"arrays", {0}},
        {"objects", {0}},        {"iterables", {0}},     {"scalars", {0}},        {"to_entries", {0}},
        {"from_entries", {0}},   {"add", {0, 1}},        {"any", {0, 1, 2}},      {"all", {0, 1, 2}},
        {"flatten", {0, 1}},     {"sort", {0}},          {"unique", {0}},         {"min", {0}},
        {"max", {0}},            {"reverse", {0}},       {"tostring", {0}},       {"tonumber", {0}},
        {"tojson", {0}},         {"fromjson", {0}},      {"type", {0}},           {"ascii_downcase", {0}},
        {"ascii_upcase", {0}},   {"floor", {0}},         {"ceil", {0}},           {"round", {0}},
        {"sqrt", {0}},           {"fabs", {0}},          {"abs", {0}},            {"log", {0}},
        {"exp", {0}},            {"log10", {0}},         {"log2", {0}},           {"pow", {2}},
        {"first", {0, 1}},       {"last", {0, 1}},       {"nth", {1, 2}},         {"paths", {0, 1}},
        {"leaf_paths", {0}},     {"recurse", {0, 1, 2}}, {"env", {0}},            {"error", {0, 1}},
        {"transpose", {0}},      {"explode", {0}},       {"implode", {0}},        {"trim", {0}},
        {"ltrim", {0}},          {"rtrim", {0}},         {"isnan", {0}},          {"isinfinite", {0}},
        {"isnormal", {0}},       {"infinite", {0}},      {"nan", {0}},            {"todate", {0}},
        {"fromdate", {0}},       {"todateiso8601", {0}}, {"fromdateiso8601", {0}}, {"debug", {0, 1}},
        {"toarray", {0}},        {"map", {1}},           {"map_values", {1}},     {"select", {1}},
        {"has", {1}},            {"in", {1}},            {"contains", {1}},       {"inside", {1}},
        {"startswith", {1}},     {"endswith", {1}},      {"ltrimstr", {1}},       {"rtrimstr", {1}},
        {"split", {1, 2}},       {"join", {1}},          {"test", {1, 2}},        {"splits", {1, 2}},
        {"sub", {2, 3}},         {"gsub", {2, 3}},       {"sort_by", {1}},        {"group_by", {1}},
        {"unique_by", {1}},      {"min_by", {1}},        {"max_by", {1}},         {"range", {1, 2, 3}},
        {"path", {1}},           {"del", {1}},           {"with_entries", {1}},   {"getpath", {1}},
        {"setpath", {2}},        {"delpaths", {1}},      {"isempty", {1}},        {"indices", {1}},
        {"index", {1}},          {"rindex", {1}},        {"walk", {1}},           {"pick", {1}},
        {"limit", {2}},          {"until", {2}},         {"while", {2}},          {"IN", {1, 2}},
        {"ascii", {0}},
    };
    return list;
}

const std::map<std::string_view, std::set<int>>& builtinArities() {
    static const std::map<std::string_view, std::set<int>> arities = [] {
        std::map<std::string_view, std::set<int>> table;
        // Inserting into the set merges the counts if a name should stand in more than one row.
        // The keys are views of string literals, which live as long as the program.
        for (const auto& [name, counts] : builtinList()) table[name].insert(counts.begin(), counts.end());
        return table;
    }();
    return arities;
}

const std::set<std::string_view>& formatNames() {
    static const std::set<std::string_view> names = {"text", "json", "html", "uri", "csv",
                                                      "tsv",  "sh",   "base64", "base64d"};
    return names;
}

bool isBuiltin(std::string_view name, int arity) {
    const auto& table = builtinArities();
    const auto found = table.find(name);
    return found != table.end() && found->second.contains(arity);
}

bool isBuiltinName(std::string_view name) { return builtinArities().contains(name); }

bool isFormatName(std::string_view name) { return formatNames().contains(name); }

JQStatus callBuiltin(std::string_view name, std::span<const JQNodePtr> arguments, const JSONValue& input,
                     const JQEnv* env, JQContext& context, JQEmit emit) {
    const int arity = static_cast<int>(arguments.size());
    const JQBuiltinFunction function = registry().find(name, arity);
    // A missing function is thrown as JQAbort instead of being raised through the context, so a jq
    // program can't catch it. The name list separates a known name without an implementation from
    // a call that doesn't exist at all.
    if (function == nullptr) {
        if (isBuiltin(name, arity)) throw JQAbort(callName(name, arguments.size()) + " is not available yet");
        throw JQAbort(callName(name, arguments.size()) + " isn't supported");
    }
    // The call object holds references and views of the caller's data, so an implementation must
    // not keep it after it returns.
    return function(JQCall{name, arguments, input, env, context}, emit);
}

JQStatus callPathBuiltin(std::string_view name, std::span<const JQNodePtr> arguments, const JSONValue& value,
                         JQPath& path, const JQEnv* env, JQContext& context, JQPathEmit emit) {
    const JQPathBuiltinFunction function = registry().findPathMode(name, static_cast<int>(arguments.size()));
    // Unlike a missing value form, this is raised as an ordinary jq error, which a program can
    // catch.
    if (function == nullptr) return context.raise("Invalid path expression with result " + std::string(name));
    return function(JQPathCall{name, arguments, value, path, env, context}, emit);
}

JQStatus forEachArgumentCombination(std::span<const JQNodePtr> arguments, const JSONValue& input, const JQEnv* env,
                                    JQContext& context, JQFunctionRef<JQStatus(std::span<const JSONValue>)> body) {
    // Sized up front because combinations writes to the slots by index.
    std::vector<JSONValue> values(arguments.size());
    return combinations(arguments, 0, values, input, env, context, body);
}

JQStatus formatValue(std::string_view name, const JSONValue& value, JQContext& context, std::string& out) {
    const JQFormatFunction function = registry().formatFunction();
    // The pointer stays null unless a family calls setFormatFunction while the registry is being
    // built.
    if (function == nullptr) throw JQAbort("@" + std::string(name) + " is not available yet");
    return function(name, value, context, out);
}

// On success out is a view into value, so value must outlive its use; on failure out is left
// untouched. expectArray hands out its span on the same terms.
JQStatus expectString(const JSONValue& value, std::string_view message, JQContext& context, std::string_view& out) {
    if (!value.isString()) return context.raise(valueDescription(value) + " " + std::string(message));
    out = value.text();
    return JQStatus::ok();
}

JQStatus expectArray(const JSONValue& value, std::string_view verb, JQContext& context, JSONValue::ElementSpan& out) {
    if (!value.isArray())
        return context.raise(valueDescription(value) + " cannot be " + std::string(verb) + ", as it is not an array");
    out = value.elements();
    return JQStatus::ok();
}

// The payload is a double, so integers beyond 2^53 may not come through exactly.
JQStatus expectNumber(const JSONValue& value, std::string_view message, JQContext& context, double& out) {
    if (!value.isNumber()) return context.raise(valueDescription(value) + " " + std::string(message));
    out = doubleValue(value);
    return JQStatus::ok();
}

JQStatus iterateValues(const JSONValue& value, JQContext& context, std::vector<JSONValue>& out) {
    // The copy is charged to the run before it is made, at a quarter of the child count: 400
    // children count as 100.
    context.work(value.childCount() / 4);
    if (value.isArray()) {
        const JSONValue::ElementSpan elements = value.elements();
        out.assign(elements.begin(), elements.end());
        return JQStatus::ok();
    }
    if (value.isObject()) {
        out = memberValues(value);
        return JQStatus::ok();
    }
    return context.raise("Cannot iterate over " + valueDescription(value));
}

// The selectors overlap: "iterables" and "scalars" split all values between them, while "values"
// leaves out only null. So null matches "scalars" and "nulls" but not "values", and false does
// match "values".
bool typeMatches(std::string_view selector, const JSONValue& value) noexcept {
    if (selector == "arrays") return value.isArray();
    if (selector == "objects") return value.isObject();
    if (selector == "iterables") return value.isContainer();
    if (selector == "strings") return value.isString();
    if (selector == "numbers") return value.isNumber();
    if (selector == "booleans") return value.isBool();
    if (selector == "nulls") return value.isNull();
    if (selector == "scalars") return !value.isContainer();
    if (selector == "values") return !value.isNull();
    return false;
}

JQStatus applyMath(const JSONValue& value, std::string_view name, double (*fn)(double), JQContext& context,
                   JSONValue& out) {
    double number;
    // A non-number returns from here with the error status, so the uninitialised number is never
    // read.
    JQ_TRY(expectNumber(value, "number required for " + std::string(name), context, number));
    // The result of fn isn't checked: the square root of -1 becomes NaN without raising an error.
    out = numberValue(fn(number));
    return JQStatus::ok();
}

// The pieces are views into text, so text must outlive them. Splitting "a,b,," at "," gives "a",
// "b", "" and "": three separators, four pieces.
std::vector<std::string_view> splitString(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // Without this early return the loop below would report one empty piece for an empty text.
    if (text.empty()) return pieces;
    // An empty separator must not reach the loop: find would match at start each time, start would
    // not advance, and the loop would never end.
    if (separator.empty()) {
        Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) { pieces.push_back(character); });
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        // The search resumes after the whole separator, so matches don't overlap: "aaa" split at
        // "aa" gives "" and "a". If the text ends with a separator, start equals its size, which
        // substr accepts and turns into the last empty piece.
        start = found + separator.size();
    }
}

}  // namespace JQ

}  // namespace tinkerdesk
