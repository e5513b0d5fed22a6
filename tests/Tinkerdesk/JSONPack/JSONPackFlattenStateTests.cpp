// The flatten tool's state and words: the changed count, the summary, the
// status line of each outcome, the direction's titles and the swap.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenState.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using Mode = JSONPackFlattenState::Mode;
using Output = JSONPackFlattenState::Output;
namespace Text = JSONPackFlattenText;

// Fixes the grouping of the summaries, as in 1,234, whatever the locale of the machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(JSONPackFlattenText, ChangedCountCountsEachOptionAwayFromItsDefault) {
    JSONPackFlattenState state;
    EXPECT_EQ(Text::changedCount(state), 0);
    state.setMode(Mode::unflatten);  // the direction is not an option
    EXPECT_EQ(Text::changedCount(state), 0);
    // The default separator is ".", so this is the first difference that counts.
    state.setSeparator(QStringLiteral("_"));
    EXPECT_EQ(Text::changedCount(state), 1);
    state.setArrayStyle(JSONFlattenArrayStyle::dots);
    state.setKeepEmpty(false);
    // Separator, array style and keep-empty make three. The mode is still unflatten and adds
    // nothing.
    EXPECT_EQ(Text::changedCount(state), 3);
}

TEST(JSONPackFlattenText, SeparatorChoicesAreLabelledWithTwoSpaces) {
    const auto& choices = Text::separatorChoices();
    // The lines below index up to 5, so a shorter list has to end the test here.
    ASSERT_EQ(choices.size(), 6U);
    EXPECT_EQ(choices[0].value, QStringLiteral("."));
    // A label is the name, two spaces and the separator itself, while the value holds the
    // separator alone.
    EXPECT_EQ(choices[0].label, QStringLiteral("Dot  ."));
    EXPECT_EQ(choices[2].label, QStringLiteral("Double Underscore  __"));
    EXPECT_EQ(choices[5].value, QStringLiteral("-"));
    EXPECT_EQ(choices[5].label, QStringLiteral("Hyphen  -"));
    EXPECT_EQ(Text::arrayStyleLabel(JSONFlattenArrayStyle::brackets), QStringLiteral("a[0].b"));
    EXPECT_EQ(Text::arrayStyleLabel(JSONFlattenArrayStyle::dots), QStringLiteral("a.0.b"));
}

TEST(JSONPackFlattenText, SummaryGroupsTheKeyCountAndWritesTheDepthPlain) {
    const struct {
        std::int64_t keys;
        std::int64_t depth;
        QString expected;
    } cases[] = {
        {1, 1, QStringLiteral("1 key \u00B7 depth 1")},
        {12, 3, QStringLiteral("12 keys \u00B7 depth 3")},
        {1234, 1200, QStringLiteral("1,234 keys \u00B7 depth 1200")},
        {0, 0, QStringLiteral("0 keys \u00B7 depth 0")},
    };
    // The singular is used for exactly 1, so 0 takes "keys". The third row shows the difference in
    // format: 1234 keys are grouped as 1,234, while depth 1200 stays plain.
    for (const auto& c : cases)
        EXPECT_EQ(Text::summary(Output{JSONFlattenResult{"{}", c.keys, c.depth}, std::nullopt}, english), c.expected) << c.keys;
    // Without a value there is nothing to sum up, so both the empty outcome and the failed one
    // give no summary.
    EXPECT_EQ(Text::summary(Output{}, english), std::nullopt);
    EXPECT_EQ(Text::summary(Output{std::nullopt, JSONPackError("x", 1, 1)}, english), std::nullopt);
}

TEST(JSONPackFlattenText, StatusLinePlacesLocatedErrorsAndShowsOthersAsText) {
    JSONPackFlattenState state;
    // With no outcome yet, the hint about the direction is the one thing to show.
    StatusLineValues blank = Text::statusValues(state, english);
    EXPECT_EQ(blank.ok, std::nullopt);
    EXPECT_EQ(blank.error, std::nullopt);
    EXPECT_EQ(blank.errorText, std::nullopt);
    EXPECT_EQ(blank.trailing, QStringLiteral("keys with the separator or [ ] are written as [\"key\"]"));

    // An error with a position fills the located field and leaves errorText empty. The two are not
    // set together.
    state.setOutput(Output{std::nullopt, JSONPackError("Expected a value", 3, 7)});
    StatusLineValues located = Text::statusValues(state, english);
    ASSERT_TRUE(located.error.has_value());
    EXPECT_EQ(located.error->line, 3);
    EXPECT_EQ(located.error->column, 7);
    EXPECT_EQ(located.errorText, std::nullopt);
    // A failed conversion leaves no result to use as the next input.
    EXPECT_TRUE(Text::swapDisabled(state.output(), false));

    state.setMode(Mode::unflatten);
    // Made without a position, this error has no place to point at, so its message becomes plain
    // text.
    state.setOutput(Output{std::nullopt, JSONPackError("Unflatten needs an object of path keys")});
    StatusLineValues plain = Text::statusValues(state, english);
    EXPECT_EQ(plain.error, std::nullopt);
    EXPECT_EQ(plain.errorText, QStringLiteral("Unflatten needs an object of path keys"));
    // The hint follows the mode and is shown beside an error too.
    EXPECT_EQ(plain.trailing, QStringLiteral("[n] and digit segments become array indices"));
}

TEST(JSONPackFlattenText, TitlesFollowTheDirection) {
    EXPECT_EQ(Text::inputTitle(Mode::flatten), QStringLiteral("Nested JSON"));
    EXPECT_EQ(Text::inputTitle(Mode::unflatten), QStringLiteral("Flat JSON"));
    EXPECT_EQ(Text::inputAccessibleLabel(Mode::unflatten), QStringLiteral("Flat JSON input"));
    // A title names the shape of the text in that pane, so the output of one direction has the
    // shape of the other's input.
    EXPECT_EQ(Text::outputTitle(Mode::flatten), QStringLiteral("Flat"));
    EXPECT_EQ(Text::outputTitle(Mode::unflatten), QStringLiteral("Nested"));
    EXPECT_EQ(Text::outputAccessibleLabel(Mode::unflatten), QStringLiteral("Unflattened JSON"));
    EXPECT_EQ(rawValue(Mode::flatten), "Flatten");
    EXPECT_EQ(rawValue(Mode::unflatten), "Unflatten");
}

TEST(JSONPackFlattenState, ComputeSkipsBlankTextAndConvertsBothWays) {
    JSONPackFlattenState state;
    // compute() works from the snapshot alone, so these checks need no screen, thread or event
    // loop.
    EXPECT_TRUE(JSONPackFlattenState::compute(state.inputs(fresh(QStringLiteral(" \n\t ")))).isEmpty());

    const Output flat = JSONPackFlattenState::compute(state.inputs(fresh(QStringLiteral(R"({"a":{"b":[1]}})"))));
    ASSERT_TRUE(flat.value.has_value());
    // Only the leaf value counts: the path a.b[0] is one key, and the object and the array on the
    // way are not counted.
    EXPECT_EQ(flat.value->keyCount, 1);
    EXPECT_EQ(flat.value->output, "{\n  \"a.b[0]\": 1\n}");

    state.setMode(Mode::unflatten);
    // "[1]" is valid JSON but not an object of paths. The error concerns the whole input and so
    // has no position.
    const Output array = JSONPackFlattenState::compute(state.inputs(fresh(QStringLiteral("[1]"))));
    ASSERT_TRUE(array.error.has_value());
    EXPECT_FALSE(array.error->isLocated());

    // The text ends where a value should be. That is a syntax error, which has a place in either
    // direction.
    const Output broken = JSONPackFlattenState::compute(state.inputs(fresh(QStringLiteral("{\n  \"a\": "))));
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_TRUE(broken.error->isLocated());
}

TEST(JSONPackFlattenState, SwapFlipsTheDirectionAndTakesTheResult) {
    PackToolState io;
    JSONPackFlattenState state;
    // Without a result the swap must leave the direction alone, or the mode would change with no
    // text to go with it.
    state.swap(io);  // nothing to swap yet
    EXPECT_EQ(state.mode(), Mode::flatten);

    io.setInput(QStringLiteral(R"({"a":{"b":1}})"));
    // No live helper runs here, so the test stores the result itself. The swap uses the stored
    // output and does not convert anything.
    state.setOutput(JSONPackFlattenState::compute(state.inputs(fresh(io.input()))));
    state.swap(io);
    EXPECT_EQ(state.mode(), Mode::unflatten);
    EXPECT_EQ(io.input(), QStringLiteral("{\n  \"a.b\": 1\n}"));
    // Converting the swapped text gives the first input back, now indented.
    const Output back = JSONPackFlattenState::compute(state.inputs(fresh(io.input())));
    ASSERT_TRUE(back.value.has_value());
    EXPECT_EQ(back.value->output, "{\n  \"a\": {\n    \"b\": 1\n  }\n}");
}

TEST(JSONPackFlattenState, SettersAnnounceOnlyChanges) {
    JSONPackFlattenState state;
    QSignalSpy spy(&state, &JSONPackFlattenState::changed);
    // Both values equal the defaults, so neither setter may signal. A needless signal would wake
    // the listeners for nothing.
    state.setSeparator(QStringLiteral("."));
    state.setKeepEmpty(true);
    EXPECT_EQ(spy.count(), 0);
    state.setSeparator(QStringLiteral("/"));
    EXPECT_EQ(spy.count(), 1);
    // The snapshot carries the new separator, which is how an option reaches the conversion.
    EXPECT_EQ(state.inputs(fresh(QString())).options.separator, "/");
}

}  // namespace
}  // namespace tinkerdesk
