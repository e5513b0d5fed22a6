#pragma once
// QTest's waiting checks (QTRY_VERIFY, QTRY_COMPARE) report a timed-out wait
// to QTest's own log and return from the function, which gtest counts as a
// pass: such a wait could never fail its test. Included ahead of every
// source of the Qt test programs, this makes them wait the same way, return
// the same way, and fail through gtest.

#include <gtest/gtest.h>

#include <QTest>

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                            \
    do {                                                                                                   \
        if (!QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, static_cast<int>(timeout))) { \
            ADD_FAILURE() << "waited " << (timeout) << " ms for " #expr;                                   \
            return;                                                                                        \
        }                                                                                                  \
    } while (false)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                          \
    do {                                                                                              \
        (void)QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, static_cast<int>(timeout)); \
        if (!((actual) == (expected))) {                                                              \
            EXPECT_EQ(actual, expected) << "after waiting " << (timeout) << " ms";                    \
            return;                                                                                   \
        }                                                                                             \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
