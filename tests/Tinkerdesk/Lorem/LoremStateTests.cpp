/*
 * Exercises the Lorem text state directly, with no widget: its starting options, the clamping of
 * the count, the signal sent when the text is made again, and the words built from it for a title
 * and a status line.
 */
#include "Tinkerdesk/Lorem/LoremState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace tinkerdesk {
namespace {

TEST(LoremState, ANewStateHoldsThreeParagraphsOpeningClassically) {
    LoremState state;
    EXPECT_EQ(state.unit(), LoremUnit::paragraphs);
    EXPECT_EQ(state.count(), 3);
    EXPECT_TRUE(state.startWithLorem());
    EXPECT_TRUE(state.output().startsWith(QStringLiteral("Lorem ipsum dolor sit amet")));
    // Paragraphs are joined by a blank line, so three of them hold two separators.
    EXPECT_EQ(state.output().count(QStringLiteral("\n\n")), 2);
    EXPECT_EQ(LoremText::outputTitle(state), QStringLiteral("3 paragraphs"));
}

TEST(LoremState, CountsAreClampedAndEachChangeRegeneratesOnce) {
    const struct {
        int start;
        int typed;
        int expected;
        int regenerations;
    } cases[] = {
        {3, 0, 1, 1}, {3, 500, 200, 1}, {200, 500, 200, 1}, {3, 3, 3, 0}, {3, 7, 7, 1},
    };
    for (const auto& c : cases) {
        LoremState state;
        state.setCount(c.start);
        // The spy is attached after the starting count is set, so that first change is not
        // counted. Typing 500 at 200 leaves 200 yet still signals once, while typing 3 at 3
        // signals nothing.
        QSignalSpy changes(&state, &LoremState::changed);
        state.setCount(c.typed);
        EXPECT_EQ(state.count(), c.expected) << c.typed;
        EXPECT_EQ(changes.count(), c.regenerations) << c.typed;
    }
}

TEST(LoremState, OptionsAndGenerateGiveNewText) {
    LoremState state;
    state.setUnit(LoremUnit::sentences);
    state.setCount(1);
    EXPECT_EQ(LoremText::outputTitle(state), QStringLiteral("1 sentences"));
    state.setUnit(LoremUnit::words);
    // With the fixed opening off, the text before and after shares no prescribed words, which the
    // inequality below relies on.
    state.setStartWithLorem(false);
    state.setCount(50);
    const QString before = state.output();
    QSignalSpy changes(&state, &LoremState::changed);
    state.regenerate();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_NE(state.output(), before) << "fifty random words repeat with negligible chance";
    EXPECT_EQ(state.count(), 50);
}

TEST(LoremState, TheStatusCountsWordsAndCharacters) {
    EXPECT_EQ(LoremText::statusValues(QString()), StatusLineValues{});
    // The full stop and both spaces count as characters: 5 + 1 + 5 + 1 + 6 = 18.
    EXPECT_EQ(LoremText::statusValues(QStringLiteral("Lorem ipsum dolor.")).ok,
              QString::fromUtf8("3 words \u00B7 18 characters"));
    // One of each reads in the singular, two in the plural.
    EXPECT_EQ(LoremText::statusValues(QStringLiteral("a")).ok, QString::fromUtf8("1 word \u00B7 1 character"));
    EXPECT_EQ(LoremText::statusValues(QStringLiteral("a b")).ok, QString::fromUtf8("2 words \u00B7 3 characters"));
}

}  // namespace
}  // namespace tinkerdesk
