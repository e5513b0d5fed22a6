/*
 * Checks the inspector's state apart from its screen: the static compute, which turns inputs into
 * counts and character rows, and the edits the state makes to its own text. Calling compute leaves
 * the state's output as it was, so the tests look at the returned value. Revealing and removing
 * invisibles work straight from the input and need no computation first.
 */
#include "Tinkerdesk/StringInspector/StringInspectorState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace tinkerdesk {
namespace {

// Wraps a text as the inputs compute takes, so that cases need no state object.
StringInspectorState::Inputs in(const QString& text) { return {text}; }

TEST(StringInspectorState, StartsWithTheSampleAndNoAnalysis) {
    StringInspectorState state;
    EXPECT_EQ(state.input().toUtf8().size(), 29);
    // A new state already has its sample text but shows the empty output until a result is
    // computed.
    EXPECT_EQ(state.output(), InspectorOutput::empty());
    EXPECT_FALSE(InspectorOutput::empty().stats);
    const InspectorOutput sample = StringInspectorState::compute(state.inputs());
    ASSERT_TRUE(sample.stats);
    // In bytes: "café" 5, the space 1, the joined emoji 15, the zero-width space 3, "ok" 2, the
    // no-break space 2 and "!" 1.
    EXPECT_EQ(sample.stats->utf8, 29U);
    // C a f é, space, the joined emoji, the zero-width space, o k, no-break space, !
    EXPECT_EQ(sample.stats->graphemes, 11U);
    EXPECT_EQ(sample.stats->invisibles, 3U) << "the joiner, the zero-width space and the no-break space";
    EXPECT_EQ(sample.graphemes.size(), 11U);
    // Index 5 follows c, a, f, é and the space, so it is the joined emoji: one character of four
    // scalars.
    EXPECT_EQ(sample.graphemes[5].scalars.size(), 4U);
}

TEST(StringInspectorState, ComputeSkipsOnlyTheEmptyTextAndTextsOverTheLimit) {
    // The limit is counted in UTF-8 bytes and is itself still analysed; for ASCII, bytes and
    // characters are the same number.
    const QString atLimit(2'000'000, QLatin1Char('a'));
    const struct {
        const char* name;
        QString text;
        bool analysed;
    } cases[] = {
        {"empty", QString(), false},
        {"spaces and line breaks", QStringLiteral("  \n \r\n"), true},
        {"exactly 2,000,000 bytes", atLimit, true},
        {"one byte over", atLimit + QLatin1Char('b'), false},
        // 1,000,000 × "é" is 2,000,000 bytes in 1,000,000 units; one more ASCII byte is over.
        {"two-byte characters at the limit", QString(1'000'000, QChar(0x00E9)), true},
        {"two-byte characters over the limit", QString(1'000'000, QChar(0x00E9)) + QLatin1Char('x'), false},
    };
    for (const auto& c : cases) {
        const InspectorOutput output = StringInspectorState::compute(in(c.text));
        EXPECT_EQ(output.stats.has_value(), c.analysed) << c.name;
        // Counts and rows come together or not at all; a non-empty text within the limit has at
        // least one row.
        EXPECT_EQ(output.graphemes.empty(), !c.analysed) << c.name;
        if (!c.analysed) EXPECT_EQ(output, InspectorOutput::empty()) << c.name;
    }
}

TEST(StringInspectorState, ListsAtMostTwoThousandCharacters) {
    const struct {
        QString text;
        // The rows listed, which stop at 2,000; the count beside it does not.
        std::size_t rows;
        std::size_t counted;
    } cases[] = {
        // "e" with a combining acute: 2,500 characters of two scalars each.
        {QString::fromUtf8("e\u0301").repeated(2500), 2000, 2500},
        {QStringLiteral("x").repeated(1999), 1999, 1999},
        {QStringLiteral("x").repeated(2000), 2000, 2000},
    };
    for (const auto& c : cases) {
        const InspectorOutput output = StringInspectorState::compute(in(c.text));
        ASSERT_TRUE(output.stats);
        EXPECT_EQ(output.graphemes.size(), c.rows);
        EXPECT_EQ(output.stats->graphemes, c.counted) << "the counts cover the whole text";
        // Ids run from 0 in row order, so 2,000 rows end with id 1999.
        EXPECT_EQ(output.graphemes.back().id, c.rows - 1);
    }
}

TEST(StringInspectorState, RevealsAndRemovesInvisibles) {
    StringInspectorState state;
    state.setInput(QString::fromUtf8("a\u200Bb\u00A0c\td"));
    EXPECT_EQ(state.revealed(), QString::fromUtf8("a\u27E8U+200B\u27E9b\u27E8U+00A0\u27E9c\td"));
    // Attached after setInput, so the count holds only what removeInvisibles announces.
    QSignalSpy changed(&state, &StringInspectorState::changed);
    state.removeInvisibles();
    EXPECT_EQ(state.input(), QStringLiteral("ab c\td")) << "the no-break space becomes a space, the tab stays";
    EXPECT_EQ(changed.count(), 1);
    state.removeInvisibles();
    EXPECT_EQ(changed.count(), 1) << "nothing left to remove announces nothing";
    state.setInput(QString());
    EXPECT_EQ(state.revealed(), QString());
}

}  // namespace
}  // namespace tinkerdesk
