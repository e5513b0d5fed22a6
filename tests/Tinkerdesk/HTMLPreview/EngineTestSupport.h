#pragma once
// When the preview's tests may start the web engine. Under AddressSanitizer
// the engine aborts the process: its own code (in the browser half that runs
// inside ours) deletes objects through a pointer of the wrong size when a page
// goes, and the sanitizer can silence that error only for the whole process,
// never for one library. So the tests that start the engine skip there and
// say why; every other build runs them.

#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TINKERDESK_ENGINE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINKERDESK_ENGINE_UNDER_ASAN 1
#endif
#endif

namespace tinkerdesk::testing {

inline std::optional<std::string> engineTestSkipReason() {
#ifdef TINKERDESK_ENGINE_UNDER_ASAN
    return "Qt WebEngine deletes objects with the wrong size inside libQt6WebEngineCore "
           "(new-delete-type-mismatch), which AddressSanitizer cannot suppress for one library";
#else
    return std::nullopt;
#endif
}

}  // namespace tinkerdesk::testing

// Skips the test when the engine cannot run in this build.
#define TINKERDESK_SKIP_WITHOUT_ENGINE()                                              \
    if (const auto tinkerdeskEngineSkip = ::tinkerdesk::testing::engineTestSkipReason()) \
    GTEST_SKIP() << *tinkerdeskEngineSkip
