/*
 * Orders two UTF-8 names with a collator kept per thread and reduces the result to -1, 0 or 1,
 * falling back to plain byte order when the collator could not be opened or the comparison reports
 * an error.
 */
#include "TinkerdeskKit/Platform/Collation.h"

#include <unicode/ucol.h>

#include <memory>

namespace tinkerdesk::Collation {

namespace {

struct CollatorClose {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per thread: opening is costly, and a collator is used by one
// thread at a time.
UCollator* collator() {
    // Set up on the thread's first call; a failed open leaves a null pointer that is kept, so that
    // thread does not try again.
    thread_local std::unique_ptr<UCollator, CollatorClose> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open("", &status);
        if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorClose>();
        ucol_setAttribute(opened, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setStrength(opened, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, CollatorClose>(opened);
    }();
    return c.get();
}

}  // namespace

int standardCompare(std::string_view a, std::string_view b) {
    UCollator* c = collator();
    if (c) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace tinkerdesk::Collation
