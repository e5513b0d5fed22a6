#pragma once
// Our small layer over JavaScriptCore's C API: one context in a group of its
// own, host functions that take and give texts, evaluation with a source URL,
// globals, calls and the conversions between C++ texts and script strings.
// Only this folder includes JavaScriptCore's headers, and only the script
// host program links the library built from it.
//
// A Context lives on one thread: it must be created, used and destroyed on
// the same thread. Every exception that escapes to the context (from an
// evaluation or a call) is handed to the context's exception handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tinkerdesk::JavaScript {

// An argument of a call from C++ into the script: null, a string, a boolean
// or a number.
using Argument = std::variant<std::monostate, std::string, bool, double>;

// What the exception handler receives: the exception value's string form
// (absent when there is no value or it has none) and its numeric "line"
// property, when it has one.
struct Exception {
    std::optional<std::string> text;
    std::optional<double> line;
};

// A host function: receives its arguments as texts (each converted with the
// script's own string conversion; missing ones are not passed) and returns an
// array of texts.
using HostFunction = std::function<std::vector<std::string>(const std::vector<std::string>& arguments)>;

using ExceptionHandler = std::function<void(const Exception&)>;

// True when the running process offers JavaScriptCore's execution time
// limit (exported by Debian's library, missing from its public headers).
// Looked up once per process by name among all loaded images.
bool supportsHardTimeout();

class Context {
public:
    // A new context in a new context group; null when JavaScriptCore cannot
    // create one.
    static std::unique_ptr<Context> create();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void setExceptionHandler(ExceptionHandler handler);

    // Defines a global function of the given name.
    void defineFunction(std::string_view name, HostFunction function);

    // Evaluates a script; false when it raised an exception (already handed
    // to the handler, or a syntax error).
    bool evaluate(std::string_view source, std::string_view sourceURL);

    // Whether the global of that name holds an object (functions included).
    bool globalIsObject(std::string_view name);

    // Calls the global function of that name with the arguments. Returns the
    // result when it is a string, nothing otherwise (an exception is handed
    // to the handler; a global that is not a function raises one).
    std::optional<std::string> callGlobal(std::string_view name, const std::vector<Argument>& arguments);

    // Arms the group's hard time limit: the running script is stopped once
    // it has run that many seconds. False when the process does not offer it.
    bool setExecutionTimeLimit(double seconds);

private:
    struct Impl;
    explicit Context(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tinkerdesk::JavaScript
