// The stringify tool's state and words: the summary of each direction, the
// changed count, the swap rules and the application model's switch to Parse.

#include <gtest/gtest.h>

#include "../AppModelTestSupport.h"
#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using Mode = JSONPackStringifyState::Mode;
using Output = JSONPackStringifyState::Output;
using Result = JSONPackStringifyState::Result;
namespace Text = JSONPackStringifyText;

// Builds a finished result by hand, so the wording tests can set the two fields they depend on
// without running the engine. The text "x" and its size of 1 are fillers, and the missing second
// member means there is no error.
Output parsed(std::int64_t layers, bool isJSON) { return Output{Result{QStringLiteral("x"), layers, isJSON, 1}, std::nullopt}; }

TEST(JSONPackStringifyText, ParseSummaryNamesTheLayersRemoved) {
    JSONPackStringifyState state;
    state.setMode(Mode::parse);
    // With one layer removed, the isJSON flag picks the wording: text that turned out not to be
    // JSON gets its own sentence instead of a layer count. The rows with one, two and three layers
    // pin the singular, "double" and "multiply" forms.
    const struct {
        std::int64_t layers;
        bool isJSON;
        QString expected;
    } cases[] = {
        {0, true, QStringLiteral("Already plain JSON \u2014 formatted")},
        {1, false, QStringLiteral("Decoded string \u2014 it isn't JSON, shown as text")},
        {1, true, QStringLiteral("Unwrapped 1 string layer")},
        {2, true, QStringLiteral("Unwrapped 2 string layers (double encoded)")},
        {3, true, QStringLiteral("Unwrapped 3 string layers (multiply encoded)")},
    };
    for (const auto& c : cases) {
        state.setOutput(parsed(c.layers, c.isJSON));
        EXPECT_EQ(Text::summary(state), c.expected) << c.layers;
    }
}

TEST(JSONPackStringifyText, StringifySummaryIsTheLiteralsSize) {
    JSONPackStringifyState state;
    // The size is read from the result's own count and not measured from the text: the literal
    // here has 4 characters, yet the summary says 84. The mode is left at its default, which has
    // to be stringify for this wording.
    state.setOutput(Output{Result{QStringLiteral("\"{}\""), 1, true, 84}, std::nullopt});
    EXPECT_EQ(Text::summary(state), QStringLiteral("84 bytes literal"));
    state.setOutput(Output{Result{QString(), 1, true, 0}, std::nullopt});
    EXPECT_EQ(Text::summary(state), QStringLiteral("0 bytes literal"));
    // From the kilobyte range on, the size is shown in whole units: 1500 bytes read as "2 KB",
    // with no decimals.
    state.setOutput(Output{Result{QString(), 1, true, 1500}, std::nullopt});
    EXPECT_EQ(Text::summary(state), QStringLiteral("2 KB literal"));
    // An output without a result has no summary at all, unlike the result of zero bytes above,
    // which still reads "0 bytes literal".
    state.setOutput({});
    EXPECT_EQ(Text::summary(state), std::nullopt);
}

TEST(JSONPackStringifyText, OptionsCountAndDirectionWords) {
    JSONPackStringifyState state;
    EXPECT_EQ(Text::changedCount(state), 0);
    state.setQuote(JSONStringifyQuote::swiftRaw);  // not counted
    EXPECT_EQ(Text::changedCount(state), 0);
    // Both calls move an option away from its default (minify starts on, ASCII-only starts off),
    // so the count is 2. The quote is still swiftRaw here and adds nothing to it.
    state.setMinify(false);
    state.setAsciiOnly(true);
    EXPECT_EQ(Text::changedCount(state), 2);

    EXPECT_EQ(Text::trailing(Mode::stringify), std::nullopt);
    EXPECT_EQ(Text::trailing(Mode::parse), QStringLiteral("unwraps double-encoded strings and const x = '\u2026' snippets"));
    EXPECT_EQ(Text::inputTitle(Mode::parse), QStringLiteral("String Literal"));
    EXPECT_EQ(Text::outputTitle(Mode::parse), QStringLiteral("JSON"));
    EXPECT_EQ(Text::outputAccessibleLabel(Mode::stringify), QStringLiteral("Escaped string literal"));
    // The labels must stand in the order of allJSONStringifyQuotes and match it in number, because
    // the loop below uses one index for both.
    const QString labels[] = {QStringLiteral("JSON"), QStringLiteral("Single Quotes"), QStringLiteral("Template Literal"),
                              QStringLiteral("Swift"), QStringLiteral("Swift Raw")};
    for (std::size_t i = 0; i < allJSONStringifyQuotes.size(); ++i)
        EXPECT_EQ(Text::quoteLabel(allJSONStringifyQuotes[i]), labels[i]);
}

TEST(JSONPackStringifyText, SwapNeedsJSONToGoBackTo) {
    JSONPackStringifyState state;
    // Without an output there is nothing to swap in, whatever the second argument says.
    EXPECT_TRUE(Text::swapDisabled(state, false));
    state.setOutput(parsed(1, true));
    EXPECT_FALSE(Text::swapDisabled(state, false));
    // The second argument disables the swap on its own, even when there is a JSON result to go
    // back to.
    EXPECT_TRUE(Text::swapDisabled(state, true));
    state.setMode(Mode::parse);
    EXPECT_FALSE(Text::swapDisabled(state, false));
    EXPECT_TRUE(Text::outputIsJSON(state));
    // In Parse mode, decoded text that isn't JSON can't become the input of Stringify, so the same
    // mode and layer count now disable the swap.
    state.setOutput(parsed(1, false));
    EXPECT_TRUE(Text::swapDisabled(state, false));
    EXPECT_FALSE(Text::outputIsJSON(state));
}

TEST(JSONPackStringifyState, StringifyThenSwapParsesTheLiteralBack) {
    PackToolState io;
    JSONPackStringifyState state;
    io.setInput(QStringLiteral("{\"a\": [1, 2]}"));
    // compute is static and works on a snapshot of the options and the text. Its answer reaches
    // the state through setOutput, so the test has to repeat this pair of calls after each change
    // of input or mode.
    state.setOutput(JSONPackStringifyState::compute(state.inputs(fresh(io.input()))));
    ASSERT_TRUE(state.output().value.has_value());
    EXPECT_EQ(state.output().value->text, QStringLiteral(R"("{\"a\":[1,2]}")"));
    // The compact JSON {"a":[1,2]} has 11 characters; two backslashes and the two outer quotes
    // bring the literal to 15.
    EXPECT_EQ(state.output().value->bytes, 15);

    // The swap reads the current output, so it has to follow setOutput. It writes the literal into
    // the tool's input and turns the mode to Parse, but computes nothing itself.
    state.swap(io);
    EXPECT_EQ(state.mode(), Mode::parse);
    EXPECT_EQ(io.input(), QStringLiteral(R"("{\"a\":[1,2]}")"));
    state.setOutput(JSONPackStringifyState::compute(state.inputs(fresh(io.input()))));
    ASSERT_TRUE(state.output().value.has_value());
    // Parse lays the JSON out with two-space indents although minify is still at the default that
    // made the literal compact.
    EXPECT_EQ(state.output().value->text, QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ]\n}"));
    EXPECT_EQ(Text::summary(state), QStringLiteral("Unwrapped 1 string layer"));
}

TEST(JSONPackStringifyState, ComputeReportsBlankLocatedAndUnlocatedInput) {
    JSONPackStringifyState state;
    // Input made of whitespace alone counts as no input: the output holds neither a result nor an
    // error.
    EXPECT_TRUE(JSONPackStringifyState::compute(state.inputs(fresh(QStringLiteral("\n  \n")))).isEmpty());
    // The value is missing on the second line. An error with a position goes into the error field
    // and leaves errorText unset; the plain message further down does the opposite.
    state.setOutput(JSONPackStringifyState::compute(state.inputs(fresh(QStringLiteral("{\n  \"a\": }")))));
    const StatusLineValues located = Text::statusValues(state);
    ASSERT_TRUE(located.error.has_value());
    EXPECT_EQ(located.error->line, 2);
    EXPECT_EQ(located.errorText, std::nullopt);

    state.setMode(Mode::parse);
    state.setOutput(JSONPackStringifyState::compute(state.inputs(fresh(QStringLiteral("hello there")))));
    const StatusLineValues plain = Text::statusValues(state);
    EXPECT_EQ(plain.error, std::nullopt);
    ASSERT_TRUE(plain.errorText.has_value());
    EXPECT_TRUE(plain.errorText->startsWith(QStringLiteral("Paste a string literal like "))) << plain.errorText->toStdString();
}

TEST(JSONPackStringifyState, ADetectedJSONStringOpensTheToolInParse) {
    testing::ModelEnvironment env;
    auto model = env.makeModel();
    PackStates& packs = model->packs();
    // This quote differs from the default and serves as a marker: if apply replaced the state
    // object, the choice would be lost.
    packs.custom<JSONPackStringifyState>(Tool::jsonStringify).setQuote(JSONStringifyQuote::single);
    Detection found;
    found.kind = DetectionKind::jsonString;
    found.tool = Tool::jsonStringify;
    found.text = R"("{\"a\":1}")";
    // Applying the detection does two things checked below: it puts the found text into the tool's
    // input and turns this state to Parse, since the text is already a literal.
    model->apply(found);
    auto& state = packs.custom<JSONPackStringifyState>(Tool::jsonStringify);
    EXPECT_EQ(state.mode(), Mode::parse);
    EXPECT_EQ(state.quote(), JSONStringifyQuote::single);  // the same object, not a new one
    EXPECT_EQ(packs.state(Tool::jsonStringify).input(), QStringLiteral(R"("{\"a\":1}")"));
    // The key joins the tool's name and the class name with a dot. Qt's className() includes the
    // namespace, which the key leaves out.
    EXPECT_EQ(PackStates::customKey(Tool::jsonStringify, JSONPackStringifyState::staticMetaObject.className()),
              QStringLiteral("jsonStringify.JSONPackStringifyState"));
}

}  // namespace
}  // namespace tinkerdesk
