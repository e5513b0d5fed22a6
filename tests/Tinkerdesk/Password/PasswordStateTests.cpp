/*
 * Drives the password state without any widget: options go in through setOptions, strings come out
 * through output, and a signal spy counts changed. Because the strings are random, the tests check
 * their number, length and distinctness, and spell them out only where the alphabet leaves a known
 * set. The last test calls compute directly, which needs no state object.
 */
#include "Tinkerdesk/Password/PasswordState.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSignalSpy>

namespace tinkerdesk {
namespace {

bool allDistinct(const QStringList& list) { return QSet<QString>(list.begin(), list.end()).size() == list.size(); }

TEST(PasswordState, ANewStateHoldsFiveDistinctStringsForTheDefaults) {
    PasswordState state;
    EXPECT_EQ(state.options(), PasswordOptions{});
    ASSERT_EQ(state.output().size(), 5);
    EXPECT_TRUE(allDistinct(state.output()));
    for (const QString& string : state.output()) EXPECT_EQ(string.size(), 20) << string.toStdString();
}

TEST(PasswordState, EveryAssignmentRegeneratesEvenAnEqualOne) {
    PasswordState state;
    QSignalSpy changes(&state, &PasswordState::changed);
    // A copy of the list, so it still holds the old strings after the state draws new ones.
    const QStringList first = state.output();
    state.setOptions(state.options());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_NE(state.output(), first) << "the same options draw new strings";
    const QStringList second = state.output();
    state.regenerate();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(state.options(), PasswordOptions{}) << "regenerating keeps the options";
    EXPECT_NE(state.output(), second);
}

TEST(PasswordState, TheCountIsClampedByTheGenerator) {
    // Only the output is held to 1 … 1000: a count of 5000 gives 1000 strings and -4 gives one,
    // while options() still returns 5000 and -4.
    const struct {
        std::int64_t count;
        qsizetype strings;
    } cases[] = {{1000, 1000}, {5000, 1000}, {1, 1}, {0, 1}, {-4, 1}};
    PasswordState state;
    for (const auto& c : cases) {
        PasswordOptions options;
        options.count = c.count;
        state.setOptions(options);
        EXPECT_EQ(state.options().count, c.count) << "the count stays as typed";
        EXPECT_EQ(state.output().size(), c.strings) << c.count;
        EXPECT_TRUE(allDistinct(state.output()));
    }
}

TEST(PasswordState, ImpossibleOptionsGiveFewerOrNoStrings) {
    // One character from two letters allows two values, so the default request for five yields
    // both of them. One distinct letter yields nothing at all, not a single "a".
    PasswordOptions two;
    two.mode = PasswordMode::custom;
    two.customAlphabet = "ab";
    two.length = 1;
    PasswordOptions one = two;
    one.customAlphabet = "a a a";
    PasswordOptions noClasses;
    noClasses.uppercase = noClasses.lowercase = noClasses.digits = noClasses.symbols = false;
    const struct {
        const char* name;
        PasswordOptions options;
        QStringList sorted;
        qsizetype size;
    } cases[] = {
        {"two letters", two, {"a", "b"}, 2},
        {"one letter thrice", one, {}, 0},
        {"no classes", noClasses, {}, 0},
    };
    PasswordState state;
    for (const auto& c : cases) {
        state.setOptions(c.options);
        // Random output has no fixed order, so a sorted copy is compared.
        QStringList sorted = state.output();
        sorted.sort();
        EXPECT_EQ(sorted.size(), c.size) << c.name;
        if (!c.sorted.isEmpty()) {
            EXPECT_EQ(sorted, c.sorted) << c.name;
        }
    }
    EXPECT_EQ(PasswordTool::entropyBits(one), 0);
    EXPECT_EQ(PasswordTool::entropyBits(noClasses), 0);
}

TEST(PasswordState, ComputedStringsFollowTheMode) {
    PasswordOptions options;
    options.mode = PasswordMode::custom;
    options.customAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    options.length = 25;
    options.groupSize = 5;
    options.prefix = "k-";
    options.count = 20;
    const QStringList keys = PasswordState::compute(options);
    ASSERT_EQ(keys.size(), 20);
    for (const QString& key : keys) {
        // Prefix 2, characters 25, separators 4: 31 in all. Each group takes six places, so the
        // separators sit at 7, 13, 19 and 25, and none follows the last group.
        ASSERT_EQ(key.size(), 2 + 25 + 4) << key.toStdString();
        EXPECT_TRUE(key.startsWith(QStringLiteral("k-")));
        for (int group = 1; group <= 4; ++group) EXPECT_EQ(key.at(2 + group * 6 - 1), QLatin1Char('-')) << key.toStdString();
    }
}

}  // namespace
}  // namespace tinkerdesk
