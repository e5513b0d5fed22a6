/*
 * Takes a jq program from source text to printed results. The text entry checks the input size,
 * parses the JSON, runs the program on a large-stack worker thread and formats what comes back. On
 * the worker, failures are caught and carried back as an outcome value; the text entry throws them
 * again on the caller's thread. evaluate can also be called directly, and then it runs on the
 * caller's own stack.
 */
#include "TinkerdeskKit/JQ/JQ.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/JQ/JQParser.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/LargeStackThread.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

bool isFlagSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr const char* outOfMemoryMessage = "The filter ran out of memory";

}  // namespace

// Splits the flags at whitespace and lets each piece switch something on. No flag switches
// anything off, so order and repeats don't matter. Nothing here understands quotes or flag values.
JQOutputOptions JQOutputOptions::parse(std::string_view flags) {
    JQOutputOptions options;
    std::size_t at = 0;
    while (at < flags.size()) {
        while (at < flags.size() && isFlagSpace(flags[at])) ++at;
        const std::size_t start = at;
        while (at < flags.size() && !isFlagSpace(flags[at])) ++at;
        const std::string_view piece = flags.substr(start, at - start);
        // Trailing spaces leave one empty piece at the end of the text; the loop condition then
        // ends the parse.
        if (piece.empty()) continue;
        if (piece == "--raw-output") {
            options.raw = true;
        } else if (piece == "--compact-output") {
            options.compact = true;
        } else if (piece == "--sort-keys") {
            options.sortKeys = true;
        } else if (piece == "--join-output") {
            options.join = true;
            options.raw = true;
        } else if (piece == "--tab") {
            options.indent = JSONIndent::tab;
        } else if (piece.size() >= 2 && piece[0] == '-' && piece[1] != '-') {
            // A cluster is read letter by letter, so "-rc" sets raw and compact. "-rx" throws at
            // the x, and the half-filled options are discarded with the exception. A lone "-" is
            // too short for this branch and is reported as an unknown option.
            for (const char flag : piece.substr(1)) {
                switch (flag) {
                case 'r': options.raw = true; break;
                case 'c': options.compact = true; break;
                case 'S': options.sortKeys = true; break;
                case 'j':
                    options.join = true;
                    options.raw = true;
                    break;
                default: throw JQError("Unknown jq option -" + MessageQuote::excerpt(std::string(1, flag)));
                }
            }
        } else {
            throw JQError("Unknown jq option " + MessageQuote::excerpt(piece));
        }
    }
    return options;
}

namespace JQ {

const std::vector<std::string_view> unsupported = {
    "def (function definitions)",
    "label / break",
    "input / inputs",
    "match / capture / scan",
    "limit-less infinite generators (repeat)",
    "tostream / fromstream",
    "strftime / strptime / mktime",
    "$__prog_args",
    "?// alternatives",
};

JQProgram compile(std::string_view source) {
    JQParser parser(source);
    JQNodePtr root = parser.parseProgram();
    // The source is copied into the program, so this field doesn't depend on the caller's text
    // staying alive.
    return JQProgram{std::move(root), std::string(source)};
}

JQResult evaluate(const JQProgram& program, const JSONValue& input, const JQLimits& limits,
                  const CancellationToken* token) {
    JQContext context(limits, token);
    // The context holds only a pointer to the input, which is enough because the context ends with
    // this call.
    context.runInput = &input;
    JQResult result;
    JQStatus status;
    try {
        status = eval(*program.root, input, nullptr, context, [&](JSONValue&& value) {
            // The cap is tested before the value is kept. With maxResults 2, a program that yields
            // exactly two values isn't truncated; only a third one sets the flag and stops the
            // run.
            if (static_cast<std::int64_t>(result.values.size()) >= limits.maxResults) {
                result.truncated = true;
                return JQStatus::stop(jqResultCapStopID);
            }
            result.values.push_back(std::move(value));
            return JQStatus::ok();
        });
    } catch (JQAbort& abort) {
        throw std::move(abort.error);
    } catch (const std::bad_alloc&) {
        throw JQError(outOfMemoryMessage);
    }
    // Only an uncaught jq error becomes an exception here. The stop returned at the result cap
    // passes this test, so the values gathered up to then are still returned.
    if (status.kind() == JQStatus::Kind::thrown) throw JQError(thrownMessage(context.thrownValue));
    // Results are printed next, so they must be of a size that can be: all
    // together they may hold as many values as one value built in the run.
    std::uint64_t cap = context.sizeCap();
    std::uint64_t total = 0;
    for (const JSONValue& value : result.values) {
        // Each value is measured against what the earlier ones left of the cap. std::min keeps the
        // unsigned subtraction from wrapping to a huge allowance.
        JQValueShape shape = context.measure(value, maxResultDepth, cap - std::min(total, cap), false);
        // The cap may grow with the amount asked for. With a cap of 100 and a total of 90, a value
        // of 11 nodes makes 101, so sizeCap(101) is consulted; if it is higher, the value is
        // measured again, because the first measurement was given only the smaller allowance of
        // 10.
        if (shape.depth <= maxResultDepth && total + shape.nodes > cap && context.sizeCap(total + shape.nodes) > cap) {
            cap = context.sizeCap(total + shape.nodes);
            shape = context.measure(value, maxResultDepth, cap - std::min(total, cap), false);
        }
        if (shape.depth > maxResultDepth) throw JQError("A result is nested more than 1,000 levels deep");
        total += shape.nodes;
        if (total > cap) throw JQError("The results are too large to print");
    }
    return result;
}

JQRunOutcome compileAndEvaluate(std::string_view source, const JSONValue& input, const JQLimits& limits,
                                const CancellationToken* token) {
    try {
        return evaluate(compile(source), input, limits, token);
    } catch (JQError& error) {
        return Unexpected(std::move(error));
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to come before the
        // general one, or the general text would replace this message.
        return Unexpected(JQError(outOfMemoryMessage));
    } catch (const std::exception& error) {
        return Unexpected(JQError(error.what()));
    }
}

JQRunOutcome onWorkerThread(const std::function<JQRunOutcome()>& work) {
    Expected<JQRunOutcome, LargeStackThread::Error> outcome = LargeStackThread::run(workerStackBytes, work);
    // There are two layers of failure: the outer one says the thread didn't do its work, the inner
    // one is the result of the work itself and may also hold a JQError.
    if (!outcome) return Unexpected(JQError(outcome.error().message));
    return std::move(*outcome);
}

JQRunOutcome run(std::string_view source, const JSONValue& input, const JQLimits& limits,
                 const CancellationToken* token) {
    // Capturing by reference is sound because the caller waits until the work has finished.
    return onWorkerThread([&] { return compileAndEvaluate(source, input, limits, token); });
}

std::string format(const std::vector<JSONValue>& values, const JQOutputOptions& options) {
    std::string out;
    const std::string_view unit = indentUnit(options.indent);
    bool first = true;
    for (const JSONValue& value : values) {
        // The newline goes before a result, not after it: 1 and 2 give "1", newline, "2", or "12"
        // with join.
        if (!first && !options.join) out += '\n';
        first = false;
        // Raw output applies only to a result that is itself a string; strings inside an array or
        // object go through the JSON writer.
        if (options.raw && value.isString()) {
            out += value.text();
        } else if (options.sortKeys && value.isContainer()) {
            JSONTool::write(value.sortedKeys(), out, !options.compact, unit);
        } else {
            JSONTool::write(value, out, !options.compact, unit);
        }
    }
    return out;
}

std::string run(std::string_view source, std::string_view inputJSON, const JQOutputOptions& options,
                const JQLimits& limits, bool* truncated) {
    // The size is checked before parsing, so oversized text never reaches the parser.
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(inputJSON, maxInputBytes))
        throw JQError(std::move(*message));
    Expected<JSONValue, JSONParseError> input = JSONParser::parse(inputJSON);
    if (!input) {
        const JSONParseError& error = input.error();
        throw JQError("Line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
                      error.message);
    }
    JQRunOutcome outcome = run(source, *input, limits, nullptr);
    if (!outcome) throw std::move(outcome.error());
    // Written only when the run succeeds; if this function throws, the caller's flag keeps its
    // earlier value.
    if (truncated) *truncated = outcome->truncated;
    return format(outcome->values, options);
}

}  // namespace JQ

}  // namespace tinkerdesk
