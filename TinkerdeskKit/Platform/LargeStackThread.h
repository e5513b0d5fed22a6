#pragma once
// Runs a piece of work on a thread of its own with a stack of a chosen size,
// and waits for it. Evaluators that recurse deeply over user programs (jq,
// user scripts) need far more stack than a thread pool's threads have.
//
// The calling thread blocks until the work is done, so the callable may
// safely capture locals by reference. An exception thrown by the callable is
// carried over and rethrown in the calling thread, exactly as if it had been
// called directly. Failure to start the thread is a returned error, never an
// exception.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::LargeStackThread {

// 256 MiB: address space only; pages are committed as the stack grows.
inline constexpr std::size_t defaultStackBytes = std::size_t{256} * 1024 * 1024;

struct Error {
    int code = 0;          // errno-style code from pthread
    std::string message;   // "Could not start a worker thread (…)."
    friend bool operator==(const Error&, const Error&) = default;
};

// Runs body on a new thread with at least stackBytes of stack (rounded up to
// the system's minimum and page size) and joins it. Returns the error when
// the thread cannot be created; body has then not run.
Expected<void, Error> runRaw(std::size_t stackBytes, void (*body)(void*), void* context) noexcept;

// Runs f() on a large-stack thread and returns its result.
template <class F>
auto run(std::size_t stackBytes, F&& f) -> Expected<std::invoke_result_t<F&>, Error> {
    using R = std::invoke_result_t<F&>;
    struct Context {
        std::remove_reference_t<F>* function;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result;
        std::exception_ptr exception;
    } context{&f, {}, nullptr};
    auto body = [](void* raw) {
        auto* c = static_cast<Context*>(raw);
        try {
            if constexpr (std::is_void_v<R>) {
                std::invoke(*c->function);
                c->result = true;
            } else {
                c->result.emplace(std::invoke(*c->function));
            }
        } catch (...) {
            c->exception = std::current_exception();
        }
    };
    Expected<void, Error> started = runRaw(stackBytes, body, &context);
    if (!started) return Unexpected(std::move(started).error());
    if (context.exception) std::rethrow_exception(context.exception);
    if constexpr (std::is_void_v<R>) {
        return {};
    } else {
        return std::move(*context.result);
    }
}

template <class F>
auto run(F&& f) {
    return run(defaultStackBytes, std::forward<F>(f));
}

}  // namespace tinkerdesk::LargeStackThread
