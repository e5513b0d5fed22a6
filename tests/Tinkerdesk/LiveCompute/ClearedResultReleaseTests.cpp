// What a state keeps once its input is cleared: a short result assigned
// over a long one must not keep the long one's buffer (a std::string keeps
// its capacity when a short string is moved into it), or every screen that
// once showed a large result holds it for as long as it lives.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

constexpr std::size_t largeBytes = std::size_t(2) << 20;

// Each row gives its state a large result, then the empty one, and says
// how many bytes the result's text still has room for.
template <class State>
std::size_t heldAfterClear() {
    State state;
    state.setOutput(TextOutcome{std::string(largeBytes, 'x')});
    state.setOutput(TextOutcome::empty());
    waitForBackgroundReleases();
    return state.output().output.capacity();
}

TEST(ClearedResultRelease, AStateLetsALargeResultGoWhenAnEmptyOneReplacesIt) {
    const struct {
        const char* name;
        std::function<std::size_t()> held;
    } cases[] = {
        {"base64", heldAfterClear<Base64State>},
        {"escape", heldAfterClear<EscapeState>},
        {"html entities", heldAfterClear<HTMLState>},
    };
    for (const auto& c : cases) EXPECT_LT(c.held(), std::size_t(64)) << c.name;
}

#if defined(__GLIBC__)
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif

TEST(ClearedResultRelease, TheHashStateKeepsNoCopyOfAClearedInput) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "counts the heap in use through glibc's mallinfo2";
#else
    HashState state;
    waitForBackgroundReleases();
    const std::size_t before = heapInUse();
    state.setInput(QString(qsizetype(largeBytes), u'x'));
    state.setInput(QString());
    waitForBackgroundReleases();
    // The state keeps its input as UTF-8 for the engine: 2 MB of it while
    // the input is there, nothing of it once it is cleared.
    EXPECT_LT(heapInUse(), before + largeBytes / 4);
#endif
}

}  // namespace
}  // namespace tinkerdesk
