#pragma once
// The public face of the jq engine: compile a program text, evaluate it over
// a JSONValue under limits (time, results, collected values, string size),
// run it on a worker thread with a large stack, and print the results the way
// the jq command line does. Callers see every failure as a JQError.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JQError.h"
#include "TinkerdeskKit/JQ/JQNode.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

class CancellationToken;

// The bounds of one run.
struct JQLimits {
    double timeLimit = 2.0;                   // seconds of wall time from the start of evaluation
    std::int64_t maxResults = 10'000;         // results kept; one more truncates and stops the run
    std::int64_t maxCollected = 2'000'000;    // elements one collection built during the run may reach
    std::int64_t maxStringBytes = 20'000'000;  // UTF-8 bytes one string built during the run may reach

    // The filter bar of the JSON tool and the pipeline's jq transform.
    static const JQLimits live;
    static const JQLimits pipeline;

    friend bool operator==(const JQLimits&, const JQLimits&) = default;
};

inline constexpr JQLimits JQLimits::live{2.0, 10'000, 2'000'000, 20'000'000};
inline constexpr JQLimits JQLimits::pipeline{2.0, 100'000, 2'000'000, 20'000'000};

// How results become text, after the jq command line's output flags.
struct JQOutputOptions {
    bool raw = false;       // strings as their bare text
    bool compact = false;   // one line per result
    JSONIndent indent = JSONIndent::twoSpaces;
    bool sortKeys = false;  // object keys sorted at every depth
    bool join = false;      // nothing between results

    // Reads "--raw-output", "--compact-output", "--sort-keys", "--join-output",
    // "--tab" and clusters of the short flags r, c, S and j. Throws JQError
    // "Unknown jq option …" for anything else.
    static JQOutputOptions parse(std::string_view flags);

    friend bool operator==(const JQOutputOptions&, const JQOutputOptions&) = default;
};

// The results of one run, in the order produced.
struct JQResult {
    std::vector<JSONValue> values;
    bool truncated = false;  // the result cap cut the run short

    friend bool operator==(const JQResult&, const JQResult&) = default;
};

// A compiled program: immutable, shareable between threads and runs.
struct JQProgram {
    JQNodePtr root;
    std::string source;
};

using JQRunOutcome = Expected<JQResult, JQError>;

namespace JQ {

// Language features the engine leaves out, for anyone who wants to list them.
extern const std::vector<std::string_view> unsupported;

// Bytes of input text the one-call text entry accepts.
inline constexpr std::int64_t maxInputBytes = 20'000'000;
// Stack of the worker thread every run gets.
inline constexpr std::size_t workerStackBytes = std::size_t{64} * 1024 * 1024;
// Deepest result a run may hand back.
inline constexpr int maxResultDepth = 1'000;

// Lexes and parses; throws the JQError of the lexer or parser.
JQProgram compile(std::string_view source);

// Runs the program on the calling thread. Throws JQError.
JQResult evaluate(const JQProgram& program, const JSONValue& input, const JQLimits& limits,
                  const CancellationToken* token = nullptr);

// Compile and evaluate, every failure returned as a JQError: the work the
// worker thread does for run() and for the JSON filter front end.
JQRunOutcome compileAndEvaluate(std::string_view source, const JSONValue& input, const JQLimits& limits,
                                const CancellationToken* token = nullptr);

// compileAndEvaluate on a worker thread with a 64 MiB stack; never throws.
JQRunOutcome run(std::string_view source, const JSONValue& input, const JQLimits& limits,
                 const CancellationToken* token = nullptr);

// The results as text per the options: one result per line (none after the
// last) unless join is set.
std::string format(const std::vector<JSONValue>& values, const JQOutputOptions& options);

// The one-call text entry of the pipeline's jq transform: JSON text in,
// formatted output text out. Throws JQError (input too large, input parse
// error, compile or run errors). truncated, when given, tells whether the
// result cap cut the run short.
std::string run(std::string_view source, std::string_view inputJSON, const JQOutputOptions& options,
                const JQLimits& limits, bool* truncated = nullptr);

// Runs work on a new thread with a 64 MiB stack while the caller waits, and
// hands back its outcome. A thread that cannot be started is a JQError.
JQRunOutcome onWorkerThread(const std::function<JQRunOutcome()>& work);

}  // namespace JQ

}  // namespace tinkerdesk
