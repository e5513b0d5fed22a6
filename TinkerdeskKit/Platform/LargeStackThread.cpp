/*
 * Runs one function on a new thread with a stack of the size asked for, and returns once it has
 * ended. A pthread error code from any step before the start comes back as an Error, and the
 * function has then not run.
 */
#include "TinkerdeskKit/Platform/LargeStackThread.h"

#include <algorithm>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace tinkerdesk::LargeStackThread {

namespace {

struct Start {
    void (*body)(void*);
    void* context;
};

// Catches nothing, so the body must keep its exceptions in, as the wrapper in run() does.
void* trampoline(void* raw) {
    const Start* start = static_cast<const Start*>(raw);
    start->body(start->context);
    return nullptr;
}

Error failure(int code) {
    return Error{code, "Could not start a worker thread (" + std::string(std::strerror(code)) + ")."};
}

std::size_t roundedStackSize(std::size_t requested) {
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
    std::size_t size = std::max<std::size_t>(requested, static_cast<std::size_t>(PTHREAD_STACK_MIN));
    if (size > ~std::size_t{0} - pageSize) return size;  // cannot be had anyway; let pthread say so
    // Rounds up to whole pages: with 4,096-byte pages, 100,000 becomes 25 pages, 102,400 bytes.
    return (size + pageSize - 1) / pageSize * pageSize;
}

}  // namespace

Expected<void, Error> runRaw(std::size_t stackBytes, void (*body)(void*), void* context) noexcept {
    pthread_attr_t attributes;
    if (const int rc = pthread_attr_init(&attributes); rc != 0) return Unexpected(failure(rc));
    int rc = pthread_attr_setstacksize(&attributes, roundedStackSize(stackBytes));
    pthread_t thread;
    Start start{body, context};
    if (rc == 0) rc = pthread_create(&thread, &attributes, trampoline, &start);
    pthread_attr_destroy(&attributes);
    if (rc != 0) return Unexpected(failure(rc));
    // The thread reads start from this stack frame, so the frame must outlast it.
    pthread_join(thread, nullptr);
    return {};
}

}  // namespace tinkerdesk::LargeStackThread
