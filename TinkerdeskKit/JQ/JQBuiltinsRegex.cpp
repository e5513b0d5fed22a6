// The builtins that take a regular expression: test, split with two
// arguments, splits, sub and gsub. Patterns use the library's one regex
// engine (ICU syntax) and are compiled on every call; matching runs under the
// run's own deadline and cancellation token, which the engine consults while
// it searches, so one catastrophic pattern cannot outlive the run.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

namespace JQ {

namespace {

// The most matches split, splits and gsub (or sub with "g") look for.
constexpr std::size_t maxRegexMatches = 100'000;

constexpr std::string_view notMatchableText = "cannot be matched, as it is not a string";

struct CompiledRegex {
    Regex regex;
    bool global = false;  // the flags hold "g"
};

// The pattern value compiled with the flags value (absent when the builtin
// takes none). Raises the catchable errors of a bad pattern or flags.
JQStatus compileRegex(const JSONValue& pattern, const JSONValue* flags, JQContext& context,
                      std::optional<CompiledRegex>& out) {
    std::string_view text;
    JQ_TRY(expectString(pattern, notMatchableText, context, text));
    RegexTool::RegexFlags options;
    bool global = false;
    if (flags != nullptr && !flags->isNull()) {
        if (!flags->isString()) return context.raise(valueDescription(*flags) + " is not a string");
        for (const char letter : flags->text()) {
            switch (letter) {
            case 'g': global = true; break;
            case 'i': options.insert(RegexTool::RegexFlags::caseInsensitive); break;
            case 'x': options.insert(RegexTool::RegexFlags::extended); break;
            case 's': options.insert(RegexTool::RegexFlags::dotAll); break;
            case 'n':
            case 'l':
            case 'p': break;
            default: return context.raise(std::string(flags->text()) + " is not a valid modifier string");
            }
        }
    }
    Expected<Regex, RegexTool::RegexCompileError> compiled = RegexTool::compile(text, options);
    if (!compiled) return context.raise(std::string(text) + " (at offset 0) is not a valid regex");
    out.emplace(CompiledRegex{std::move(compiled).value(), global});
    return JQStatus::ok();
}

// The matches of regex in subject, at most limit of them, found within what
// is left of the run's time and watched by its token. A search that is
// stopped ends the run: with the run's own message when the run is itself
// cancelled or out of time, else with the regex's.
std::vector<RegexMatch> regexMatches(const Regex& regex, std::string_view subject, std::size_t limit,
                                     JQContext& context) {
    RegexRunLimits limits;
    limits.deadline = std::chrono::steady_clock::time_point(
        std::chrono::nanoseconds(static_cast<std::chrono::nanoseconds::rep>(
            std::min<std::uint64_t>(context.deadline, static_cast<std::uint64_t>(INT64_MAX)))));
    limits.cancellation = context.token;
    limits.maxMatches = limit;

    std::vector<RegexMatch> matches;
    RegexStatus status;
    std::string message;
    if (limit == 1) {
        // A first match is all that is wanted: do not look for a second one.
        RegexFirstResult first = regex.firstMatch(subject, limits);
        if (first.match) matches.push_back(std::move(*first.match));
        status = first.status;
        message = std::move(first.message);
    } else {
        RegexAllResult all = regex.allMatches(subject, limits);
        matches = std::move(all.matches);
        status = all.status;
        message = std::move(all.message);
    }
    const std::optional<RegexTool::RegexError> error = RegexTool::errorForStatus(status, message);
    if (!error) return matches;
    if (error->kind() == RegexTool::RegexError::Kind::engineFailed) {
        // The engine gave up (backtracking memory): the matches so far are
        // not the answer, and trying again cannot help.
        std::string sentence = error->description();
        if (sentence.ends_with('.')) sentence.pop_back();
        throw JQAbort(std::move(sentence));
    }
    context.checkDeadline();
    throw JQAbort("The regular expression took too long and was stopped");
}

// The pieces of subject between the matches: always one more than matches.
std::vector<std::string_view> piecesBetween(std::string_view subject, const std::vector<RegexMatch>& matches) {
    std::vector<std::string_view> pieces;
    pieces.reserve(matches.size() + 1);
    std::size_t from = 0;
    for (const RegexMatch& match : matches) {
        const RegexSpan& range = match.range();
        pieces.push_back(subject.substr(from, range.byteStart - from));
        from = range.byteEnd;
    }
    pieces.push_back(subject.substr(from));
    return pieces;
}

// The input of a replacement filter: each named group with the text it
// captured, or null when it took no part in the match.
JSONValue captureObject(const Regex& regex, std::string_view subject, const RegexMatch& match) {
    JSONValue::Members captures;
    captures.reserve(regex.namedGroups().size());
    for (const auto& [name, number] : regex.namedGroups()) {
        const std::optional<RegexSpan>& group = number < match.groups.size() ? match.groups[number] : std::nullopt;
        captures.push_back({JSONText(name), group ? JSONValue::string(group->in(subject)) : JSONValue::null()});
    }
    return JSONValue::object(std::move(captures));
}

// test, split/2 and splits: the input must be a string; the body runs once
// per combination of the pattern's (and the flags') values.
JQStatus forEachRegex(const JQCall& call, std::size_t limit,
                      JQFunctionRef<JQStatus(std::string_view, const std::vector<RegexMatch>&)> body) {
    std::string_view subject;
    JQ_TRY(expectString(call.input, notMatchableText, call.context, subject));
    return forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                      [&](std::span<const JSONValue> values) -> JQStatus {
                                          std::optional<CompiledRegex> compiled;
                                          JQ_TRY(compileRegex(values[0], values.size() > 1 ? &values[1] : nullptr,
                                                              call.context, compiled));
                                          return body(subject, regexMatches(compiled->regex, subject, limit,
                                                                            call.context));
                                      });
}

JQStatus builtinTest(const JQCall& call, JQEmit emit) {
    return forEachRegex(call, 1, [&](std::string_view, const std::vector<RegexMatch>& matches) {
        return emit(JSONValue::boolean(!matches.empty()));
    });
}

JQStatus builtinSplit(const JQCall& call, JQEmit emit) {
    return forEachRegex(call, maxRegexMatches, [&](std::string_view subject, const std::vector<RegexMatch>& matches) {
        JSONValue::Elements pieces;
        pieces.reserve(matches.size() + 1);
        for (const std::string_view piece : piecesBetween(subject, matches)) pieces.push_back(JSONValue::string(piece));
        return emit(JSONValue::array(std::move(pieces)));
    });
}

JQStatus builtinSplits(const JQCall& call, JQEmit emit) {
    return forEachRegex(call, maxRegexMatches,
                        [&](std::string_view subject, const std::vector<RegexMatch>& matches) -> JQStatus {
                            for (const std::string_view piece : piecesBetween(subject, matches))
                                JQ_TRY(emit(JSONValue::string(piece)));
                            return JQStatus::ok();
                        });
}

// sub(re; replacement), gsub(re; replacement) and their forms with flags.
// The pattern and the flags are the first outputs of their filters; the
// replacement runs once per match on the match's capture object, and its
// first output takes the match's place. A match for which it has no output
// is left out of the result.
JQStatus builtinSubstitute(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    std::string_view subject;
    JQ_TRY(expectString(call.input, notMatchableText, context, subject));
    std::optional<JSONValue> flags;
    if (call.arguments.size() == 3) JQ_TRY(firstOutput(*call.arguments[2], call.input, call.env, context, flags));
    std::optional<JSONValue> pattern;
    JQ_TRY(firstOutput(*call.arguments[0], call.input, call.env, context, pattern));
    if (!pattern) return JQStatus::ok();
    std::optional<CompiledRegex> compiled;
    JQ_TRY(compileRegex(*pattern, flags ? &*flags : nullptr, context, compiled));
    const bool everyMatch = call.name == "gsub" || compiled->global;
    const std::vector<RegexMatch> matches =
        regexMatches(compiled->regex, subject, everyMatch ? maxRegexMatches : 1, context);

    const JQNode& replacement = *call.arguments[1];
    std::string out;
    std::size_t from = 0;
    for (const RegexMatch& match : matches) {
        const RegexSpan& range = match.range();
        out.append(subject.substr(from, range.byteStart - from));
        from = range.byteEnd;
        std::optional<JSONValue> replaced;
        JQ_TRY(firstOutput(replacement, captureObject(compiled->regex, subject, match), call.env, context, replaced));
        if (!replaced) continue;
        if (!replaced->isString()) return context.raise(valueDescription(*replaced) + " cannot be added to a string");
        checkStringBytes(context, std::uint64_t{out.size()} + replaced->text().size());
        out.append(replaced->text());
    }
    out.append(subject.substr(from));
    return emit(JSONValue::string(out));
}

}  // namespace

}  // namespace JQ

void registerRegexBuiltins(JQBuiltinRegistry& registry) {
    registry.add("test", 1, JQ::builtinTest);
    registry.add("test", 2, JQ::builtinTest);
    registry.add("split", 2, JQ::builtinSplit);
    registry.add("splits", 1, JQ::builtinSplits);
    registry.add("splits", 2, JQ::builtinSplits);
    registry.add("sub", 2, JQ::builtinSubstitute);
    registry.add("sub", 3, JQ::builtinSubstitute);
    registry.add("gsub", 2, JQ::builtinSubstitute);
    registry.add("gsub", 3, JQ::builtinSubstitute);
}

}  // namespace tinkerdesk
