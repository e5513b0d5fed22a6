#include "TinkerdeskKit/Support/CancellationToken.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace tinkerdesk;

TEST(CancellationToken, StartsClearAndStaysCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.isCancelled());
    token.cancel();
    token.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_FALSE(CancellationToken::never().isCancelled());
}

TEST(CancellationToken, ConcurrentReadersNeverSeeItClearAgain) {
    CancellationToken token;
    std::vector<std::thread> readers;
    std::atomic<bool> sawRegression{false};
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            bool seen = false;
            for (int i = 0; i < 100000; ++i) {
                const bool now = token.isCancelled();
                if (seen && !now) sawRegression = true;
                seen = seen || now;
            }
        });
    }
    std::thread canceller([&] { token.cancel(); });
    canceller.join();
    for (auto& r : readers) r.join();
    EXPECT_FALSE(sawRegression);
    EXPECT_TRUE(token.isCancelled());
}
