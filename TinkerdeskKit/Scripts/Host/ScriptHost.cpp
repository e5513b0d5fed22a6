/*
 * Carries one request from a descriptor to a script run and back. serve reads and decodes the
 * request, run starts a detached thread and waits for it, and runScript builds the context there,
 * evaluates the prelude and then the script, and gives the edit planner a function that calls
 * __tdRun for a pass. Caller and thread share a reference-counted Box, whose semaphore hands the
 * result over. One steady-clock deadline, set in run, covers setup and passes together. Script
 * failures travel as a ScriptError inside the result, not as an exit status.
 */
#include "TinkerdeskKit/Scripts/Host/ScriptHost.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include "TinkerdeskKit/Platform/JavaScript/JavaScript.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Scripts/ScriptEditPlanner.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptModules.h"
#include "TinkerdeskKit/Scripts/ScriptNative.h"
#include "TinkerdeskKit/Scripts/ScriptRuntime.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::ScriptHost {

namespace {

using Clock = std::chrono::steady_clock;
using ScriptHostProtocol::Request;
using ScriptHostProtocol::Result;

constexpr std::size_t scriptStackBytes = 8 * 1024 * 1024;

// Shared by the waiting caller and the script thread: the thread fills the
// result once and then releases the semaphore.
struct Box {
    // A placeholder: scriptThread overwrites it on its normal and its exception path before it
    // releases the semaphore.
    Result result = Unexpected(ScriptError{"The script did not finish"});
    std::binary_semaphore done{0};
    Request request;
    Clock::time_point deadline;
};

// Negative once the deadline has passed, so callers test for more than 0 before they set a limit.
double secondsLeft(Clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

std::string lowered(std::string text) {
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string sourceURL(std::string_view id) {
    std::string url = "file:///";
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : id) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

Result runScript(const Request& request, Clock::time_point deadline) {
    std::unique_ptr<JavaScript::Context> context = JavaScript::Context::create();
    if (!context) return Unexpected(ScriptError{ScriptEngine::noContextText});

    // Used for the wording of the time-out only; the limits given to the engine are measured again
    // later. The negated test also turns a NaN into 0.1.
    double startLeft = secondsLeft(deadline);
    if (!(startLeft >= 0.1)) startLeft = 0.1;
    const std::string timeoutText = ScriptEngine::timeoutText(startLeft);

    // The first exception since the last reset. The handler fills it, and the code below checks it
    // after each evaluation or call.
    std::optional<std::string> slot;
    // The host's own failure texts, which the prelude throws as errors: they
    // already quote what they name, and are kept whole.
    auto hostMessages = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "require() needs a module name", "The script must define function main(state)"});
    context->setExceptionHandler([&slot, hostMessages](const JavaScript::Exception& e) {
        // The first failure is kept; later ones until the reset would hide the cause.
        if (slot) return;
        // Anything else a script throws is its own text, of any length and
        // bytes: it is quoted like any other input a message names.
        std::string text = "Unknown JavaScript error";
        if (e.text && !e.text->empty()) {
            const bool host = std::find(hostMessages->begin(), hostMessages->end(), *e.text) != hostMessages->end();
            text = host ? MessageQuote::escapedControls(*e.text) : MessageQuote::excerpt(*e.text);
        }
        if (e.line && std::isfinite(*e.line)) {
            // The script's own ToInt32 of the line number.
            const auto line = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                static_cast<std::int64_t>(std::fmod(std::trunc(*e.line), 4294967296.0))));
            if (line >= 1) text += " (line " + std::to_string(line) + ")";
        }
        slot = std::move(text);
    });
    auto classified = [&](const std::string& message) {
        const std::string lower = lowered(message);
        if (lower.find("execution terminated") != std::string::npos ||
            lower.find("execution exceeded") != std::string::npos)
            return ScriptError{timeoutText};
        return ScriptError{message};
    };

    // Records the text before it goes back to JavaScript, so that the exception handler finds an
    // exact match when the same text is thrown and keeps it whole.
    const auto hostError = [hostMessages](std::string message) {
        hostMessages->push_back(message);
        return message;
    };
    // The reply is a status followed by a value or an error text. Arguments the script left out
    // read "undefined".
    context->defineFunction("__tdNativeRaw", [hostError](const std::vector<std::string>& a) {
        auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string("undefined"); };
        // Nothing may unwind through the engine's frames: any other failure
        // of an engine becomes an error reply with its text.
        try {
            Expected<std::string, ScriptError> r = ScriptNative::call(arg(0), arg(1), arg(2));
            if (r) return std::vector<std::string>{"ok", std::move(*r)};
            return std::vector<std::string>{"error", hostError(std::move(r).error().message)};
        } catch (const std::exception& e) {
            return std::vector<std::string>{"error", hostError(e.what())};
        }
    });
    std::optional<std::filesystem::path> folder;
    if (request.scriptsDirectory) folder = std::filesystem::path(*request.scriptsDirectory);
    // Replies with status, key and code; an error fills the third place with an empty string, so
    // both replies have the same length.
    context->defineFunction("__tdLoadModuleRaw", [folder, hostError](const std::vector<std::string>& a) {
        try {
            Expected<ScriptModules::Source, ScriptError> r =
                ScriptModules::resolve(a.empty() ? std::string("undefined") : a[0], folder);
            if (r) return std::vector<std::string>{"ok", std::move(r->key), std::move(r->code)};
            return std::vector<std::string>{"error", hostError(std::move(r).error().message), ""};
        } catch (const std::exception& e) {
            return std::vector<std::string>{"error", hostError(e.what()), ""};
        }
    });

    // Creating the context and the setup above have already used part of the budget, so the limit
    // is what remains now.
    const double left = secondsLeft(deadline);
    if (!(left > 0)) return Unexpected(ScriptError{timeoutText});
    context->setExecutionTimeLimit(left);

    context->evaluate(ScriptRuntime::prelude(), "tinkerdesk:prelude.js");
    if (slot) return Unexpected(ScriptError{"Couldn't start the script runtime: " + *slot});
    context->evaluate(request.source, sourceURL(request.scriptID));
    if (slot) return Unexpected(classified(*slot));
    // Checked after both evaluations, so it judges the global as the script left it.
    if (!context->globalIsObject("__tdRun")) return Unexpected(ScriptError{"Couldn't start the script runtime"});

    // Passes share the deadline: with 5 s in all, a first pass that takes 3 s leaves at most 2 s
    // for the next. Clearing the slot keeps an earlier exception from failing this pass.
    auto pass = [&](const ScriptPassRequest& r) -> Expected<ScriptPass, ScriptError> {
        const double passLeft = secondsLeft(deadline);
        if (!(passLeft > 0)) return Unexpected(ScriptError{timeoutText});
        context->setExecutionTimeLimit(passLeft);
        slot.reset();
        std::vector<JavaScript::Argument> arguments;
        arguments.emplace_back(r.fullText);
        arguments.push_back(r.selection ? JavaScript::Argument(*r.selection) : JavaScript::Argument());
        // Tells __tdRun whether there is a selection separately from the selection's text.
        arguments.emplace_back(r.selection.has_value());
        arguments.push_back(r.caret ? JavaScript::Argument(static_cast<double>(*r.caret)) : JavaScript::Argument());
        std::optional<std::string> returned = context->callGlobal("__tdRun", arguments);
        // Tested before the returned value, so that a thrown error is reported rather than a
        // missing result.
        if (slot) return Unexpected(classified(*slot));
        if (!returned) return Unexpected(ScriptError{"The script returned nothing"});
        return ScriptRuntime::decodePass(*returned);
    };
    Expected<ScriptOutcome, ScriptError> outcome = ScriptEditPlanner::run(request.document, pass);
    if (!outcome) return outcome;
    if (outcome->text.size() > ScriptEngine::maxOutputBytes)
        return Unexpected(ScriptError{"Output is larger than 10 MB"});
    return outcome;
}

// Takes over the heap-allocated shared_ptr and frees it. The thread's own reference keeps the Box
// alive even if run has timed out and returned. An exception that left this function would end the
// process, so it becomes the result.
void* scriptThread(void* raw) {
    auto* handed = static_cast<std::shared_ptr<Box>*>(raw);
    std::shared_ptr<Box> box = std::move(*handed);
    delete handed;
    try {
        box->result = runScript(box->request, box->deadline);
    } catch (const std::exception& e) {
        box->result = Unexpected(ScriptError{e.what()});
    }
    // Must come after the result is written: the release is what lets the waiting caller read it.
    box->done.release();
    return nullptr;
}

}  // namespace

bool supportsHardTimeout() { return JavaScript::supportsHardTimeout(); }

Result run(const Request& request) {
    const Clock::time_point now = Clock::now();
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.timeout));
    auto box = std::make_shared<Box>();
    box->request = request;
    box->deadline = now + budget;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, scriptStackBytes);
    // Nobody joins the thread, so a run that timed out can leave it behind.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    // A pointer to the local box would dangle once run returns. The thread deletes this copy; if
    // it was never created, the copy is deleted here.
    auto* handed = new std::shared_ptr<Box>(box);
    const int created = pthread_create(&thread, &attributes, scriptThread, handed);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        delete handed;
        return Unexpected(ScriptError{ScriptEngine::noContextText});
    }
    // The extra second lets the engine's own limit report first: with a 5 s timeout the limit
    // falls at about 5 s and this wait ends at about 6 s. On a time-out the result is not read,
    // since the thread may still be writing it.
    if (!box->done.try_acquire_for(budget + std::chrono::seconds(1)))
        return Unexpected(ScriptError{ScriptEngine::timeoutText(request.timeout)});
    return box->result;
}

namespace {

// The second field of statm counts resident pages: 25600 pages of 4096 bytes are 104857600 bytes.
// A failed read gives 0, which the watchdog takes as below the cap.
std::size_t residentBytes() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// A write may take only part of the bytes, so it repeats with the rest, and retries when a signal
// interrupts it.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

// Returns 0 once a result is written, even when that result is a script error, and 2 when reading,
// decoding or writing fails.
int serve(int input, int output) {
    // The watchdog starts watching as the request begins to arrive: a huge
    // request counts against the cap like anything the script allocates. A
    // spare helper waits for its request for as long as the application
    // runs, and polling from the start woke it 250 times a second all that
    // time.
    auto arriving = std::make_shared<std::binary_semaphore>(0);
    std::thread([arriving] {
        arriving->acquire();
        for (;;) {
            // _exit ends the process at once, without running static destructors while the script
            // thread is still using the process.
            if (residentBytes() > ScriptEngine::maxMemoryBytes) _exit(ScriptHostProtocol::memoryExitStatus);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }).detach();

    // Load and start the engine while the request is still on its way (or
    // while this helper waits as the spare one): the run's own context is
    // made afresh on its thread.
    JavaScript::Context::create();

    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 2;
        // The end of input marks the end of the request, so the sender has to shut down its
        // writing side before anything runs.
        if (n == 0) break;
        // True for the first chunk only: a binary semaphore must not be released twice without an
        // acquire between.
        if (bytes.empty()) arriving->release();
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    std::optional<Request> request = ScriptHostProtocol::decodeRequest(bytes);
    if (!request) return 2;
    bytes.clear();
    // clear alone keeps the capacity; this asks for the encoded copy to be freed before the
    // script's memory is added to it.
    bytes.shrink_to_fit();
    const Result result = run(*request);
    return writeAll(output, ScriptHostProtocol::encodeResult(result)) ? 0 : 2;
}

}  // namespace tinkerdesk::ScriptHost
