/*
 * Checks that LargeStackThread::run executes a callable on another thread with the stack size
 * asked for, and that its value, its exception or a failure to start the thread comes back to the
 * caller.
 */
#include "TinkerdeskKit/Platform/LargeStackThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace tinkerdesk {
namespace {

// Deliberately deep recursion: each frame holds a buffer the optimiser cannot drop.
int depthSum(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == 0) return frame[0];
    // Reading the volatile frame after the call keeps it alive, so the recursion cannot become a
    // loop. Each level adds 1 to the 0 from the bottom, so the result equals the depth.
    return depthSum(depth - 1) + 1 + frame[0] * 0;
}

TEST(LargeStackThread, RunsOnAnotherThreadAndReturnsTheResult) {
    const auto caller = std::this_thread::get_id();
    auto result = LargeStackThread::run(std::size_t{1} << 20, [&] { return std::this_thread::get_id() != caller; });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);

    int counter = 0;
    auto done = LargeStackThread::run([&] { counter = 41 + 1; });
    EXPECT_TRUE(done.has_value());
    EXPECT_EQ(counter, 42);

    // A unique_ptr cannot be copied, so the result has to be moved out of the worker.
    auto moved = LargeStackThread::run([] { return std::make_unique<std::string>("kept"); });
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(**moved, "kept");
}

TEST(LargeStackThread, GivesTheRequestedStack) {
    // About 20 MB of frames (ASan enlarges them further): beyond a default 8 MB stack.
    auto result = LargeStackThread::run(std::size_t{128} << 20, [] { return depthSum(20'000); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 20'000);
}

TEST(LargeStackThread, TinyRequestsAreRaisedToTheMinimum) {
    auto result = LargeStackThread::run(1, [] { return 7; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7);
}

TEST(LargeStackThread, ExceptionsReachTheCaller) {
    EXPECT_THROW((void)LargeStackThread::run([]() -> int { throw std::runtime_error("boom"); }), std::runtime_error);
}

TEST(LargeStackThread, ImpossibleStackIsAnError) {
    bool ran = false;
    // No thread can have a stack of the largest size_t, so the callable must not run at all, not
    // even on the caller's own stack.
    auto result = LargeStackThread::run(~std::size_t{0}, [&] { ran = true; });
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(ran);
    EXPECT_NE(result.error().code, 0);
    EXPECT_TRUE(result.error().message.starts_with("Could not start a worker thread (")) << result.error().message;
}

}  // namespace
}  // namespace tinkerdesk
