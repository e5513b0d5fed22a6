/*
 * Checks the YAML and JSON conversion state and the texts shown around it, without building a
 * widget. In these tests nothing converts by itself: state.inputs() goes to the static compute(),
 * and the result is handed back through setOutcome(). swap() then works from that stored outcome,
 * so a test has to store one before it swaps. The YAMLText tests cover the functions that turn an
 * outcome or a direction into line counts, status values, titles and picker indexes. Several tests
 * are tables of cases run in one loop.
 */
#include "Tinkerdesk/YAML/YAMLState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>

namespace tinkerdesk {
namespace {

// Fills the snapshot in its member order: text, direction, JSON indent, YAML indent. The defaults
// match those of a fresh state, so a case names an indent just where the indent matters.
YAMLState::Inputs inputs(const char* text, YAMLDirection direction, JSONIndent jsonIndent = JSONIndent::twoSpaces,
                         int yamlIndent = 2) {
    return {QString::fromUtf8(text), direction, jsonIndent, yamlIndent};
}

TEST(YAMLState, StartsEmptyConvertingYAMLToJSONWithTwoSpaces) {
    YAMLState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_EQ(state.direction(), YAMLDirection::yamlToJSON);
    EXPECT_EQ(state.jsonIndent(), JSONIndent::twoSpaces);
    EXPECT_EQ(state.yamlIndent(), 2);
    EXPECT_EQ(state.outcome(), TextOutcome::empty());
}

// The snapshot carries both indents, and the direction decides which one counts: a YAML indent of
// 4 still gives JSON in steps of two. Expected JSON ends without a line feed and expected YAML
// ends with one. Input of nothing but white space gives the empty outcome, with neither output nor
// error.
TEST(YAMLState, ComputeConvertsWithTheIndentOfTheOutputFormat) {
    const struct {
        const char* name;
        YAMLState::Inputs inputs;
        TextOutcome expected;
    } cases[] = {
        {"one key to JSON", inputs("name: demo", YAMLDirection::yamlToJSON), {"{\n  \"name\": \"demo\"\n}"}},
        {"JSON indent of four", inputs("a: [1]", YAMLDirection::yamlToJSON, JSONIndent::fourSpaces),
         {"{\n    \"a\": [\n        1\n    ]\n}"}},
        {"JSON indent of a tab", inputs("a: 1", YAMLDirection::yamlToJSON, JSONIndent::tab), {"{\n\t\"a\": 1\n}"}},
        {"the YAML indent does not touch JSON output", inputs("a: 1", YAMLDirection::yamlToJSON, JSONIndent::twoSpaces, 4),
         {"{\n  \"a\": 1\n}"}},
        {"JSON to YAML in two", inputs("{\"a\": {\"b\": [1, 2]}}", YAMLDirection::jsonToYAML),
         {"a:\n  b:\n    - 1\n    - 2\n"}},
        {"JSON to YAML in four", inputs("{\"a\": {\"b\": 1}}", YAMLDirection::jsonToYAML, JSONIndent::twoSpaces, 4),
         {"a:\n    b: 1\n"}},
        {"blank input", inputs("  \n\t ", YAMLDirection::yamlToJSON), TextOutcome::empty()},
        {"blank JSON", inputs("\n", YAMLDirection::jsonToYAML), TextOutcome::empty()},
    };
    for (const auto& c : cases) EXPECT_EQ(YAMLState::compute(c.inputs), c.expected) << c.name;
}

TEST(YAMLState, BrokenInputGivesTheEnginesLocatedErrorAndNoOutput) {
    const struct {
        const char* name;
        YAMLState::Inputs inputs;
        const char* locatedAt;
    } cases[] = {
        {"YAML: an unclosed flow sequence", inputs("ok: 1\nlist: [1, 2\n", YAMLDirection::yamlToJSON), "Line 2: "},
        {"JSON: a missing value", inputs("{\n  \"a\": \n}", YAMLDirection::jsonToYAML), "Line 3, column 1: "},
    };
    for (const auto& c : cases) {
        const TextOutcome outcome = YAMLState::compute(c.inputs);
        EXPECT_TRUE(outcome.output.empty()) << c.name;
        // A fatal check, because the lines below dereference the error.
        ASSERT_TRUE(outcome.error) << c.name;
        // With a start position of 0, rfind can match at index 0 or not at all, so this is a
        // "starts with" test.
        EXPECT_EQ(outcome.error->rfind(c.locatedAt, 0), 0u) << c.name << ": " << *outcome.error;
        EXPECT_GT(outcome.error->size(), std::string(c.locatedAt).size()) << c.name << ": a message follows the place";
    }
}

// The text is plain ASCII, so characters and UTF-8 bytes count the same: 3 for "a: " plus
// 1,999,998 times "x". It is not valid JSON, yet the JSON direction must report the size too, so
// the size check has to win over any parse error.
TEST(YAMLState, InputOverTheLiveLimitGetsTheSizeMessageInBothDirections) {
    // 2,000,001 bytes: one over the limit, which is refused whole.
    const QString text = QStringLiteral("a: ") + QString(2'000'001 - 3, QLatin1Char('x'));
    for (YAMLDirection direction : allYAMLDirections) {
        const TextOutcome outcome = YAMLState::compute({text, direction, JSONIndent::twoSpaces, 2});
        // At 1,000,000 bytes to the megabyte, 2,000,001 bytes rounds to 2.0 MB, so the size and
        // the limit look alike when the input is one byte over.
        EXPECT_EQ(outcome, TextOutcome::failure("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."))
            << rawValue(direction);
    }
    // Dropping one "x" lands on the limit itself, which is still accepted: the refusal starts
    // above it, not at it.
    const QString fits = text.left(text.size() - 1);
    EXPECT_FALSE(YAMLState::compute({fits, YAMLDirection::yamlToJSON, JSONIndent::twoSpaces, 2}).error)
        << "exactly 2,000,000 bytes converts";
}

TEST(YAMLState, SwapFlipsTheDirectionThenTakesTheOutputAsInput) {
    YAMLState state;
    state.setJSONIndent(JSONIndent::fourSpaces);
    state.setYAMLIndent(4);
    state.setInput(QStringLiteral("name: demo"));
    // swap() takes its new input from the stored outcome, so the result must be set before the
    // swap.
    state.setOutcome(YAMLState::compute(state.inputs()));
    std::vector<YAMLDirection> directionAtEachChange;
    // Connected after the setup, so the setters above are not recorded. The lambda runs inside
    // each emission and so records the direction a listener would read at that moment.
    QObject::connect(&state, &YAMLState::changed, [&] { directionAtEachChange.push_back(state.direction()); });

    state.swap();
    EXPECT_EQ(state.direction(), YAMLDirection::jsonToYAML);
    EXPECT_EQ(state.input(), QStringLiteral("{\n    \"name\": \"demo\"\n}"));
    EXPECT_EQ(state.jsonIndent(), JSONIndent::fourSpaces) << "the indentation options stay";
    EXPECT_EQ(state.yamlIndent(), 4);
    // The swap is announced twice. A listener that converts after the last signal reads the new
    // text and the new direction together, and so does not parse the JSON as YAML.
    ASSERT_EQ(directionAtEachChange.size(), 2u);
    EXPECT_EQ(directionAtEachChange.back(), YAMLDirection::jsonToYAML) << "the text arrives in the new direction";
    // Converting once more returns to the first text, now with the line feed that ends YAML
    // output.
    EXPECT_EQ(YAMLState::compute(state.inputs()).output, "name: demo\n");
}

// A failed conversion has an empty output. Taking that as the new input would wipe what was typed,
// so swap() must leave both the text and the direction alone.
TEST(YAMLState, SwapWithoutAnOutputKeepsTheUsersText) {
    YAMLState state;
    state.setInput(QStringLiteral("list: [1, 2"));
    state.setOutcome(YAMLState::compute(state.inputs()));
    ASSERT_TRUE(state.outcome().error);
    state.swap();
    EXPECT_EQ(state.input(), QStringLiteral("list: [1, 2"));
    EXPECT_EQ(state.direction(), YAMLDirection::yamlToJSON);
}

// The first result differs from the initial empty outcome and is announced. The equal one leaves
// the count at 1, and the failure raises it to 2. Listeners can therefore store a result again
// without causing another update.
TEST(YAMLState, ASecondEqualResultIsNotAnnounced) {
    YAMLState state;
    QSignalSpy outcomes(&state, &YAMLState::outcomeChanged);
    state.setOutcome(TextOutcome{"a"});
    state.setOutcome(TextOutcome{"a"});
    EXPECT_EQ(outcomes.count(), 1);
    state.setOutcome(TextOutcome::failure("Line 1: x"));
    EXPECT_EQ(outcomes.count(), 2);
}

// Blank lines and a final line feed add nothing: "one\n\ntwo" splits into "one", "" and "two" and
// counts 2. "\r\n" alone counts 1, because the pair is a single character that is not a line feed
// and so forms a non-empty piece.
TEST(YAMLText, LineCountCountsNonEmptyPiecesBetweenLineFeeds) {
    const struct {
        std::string output;
        int lines;
    } cases[] = {
        {"", 0},
        {"one", 1},
        {"one\n", 1},
        {"one\n\ntwo", 2},
        {"\n\n\n", 0},
        {"\none\n\n", 1},
        {"a\r\nb", 1},       // CR LF is one character: it does not split
        {"a\r\n\nb", 2},     // the lone line feed after it does
        {"\r\n", 1},
        {"a\n b\n\n  c\n", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(YAMLText::lineCount(c.output), c.lines) << ::testing::PrintToString(c.output);
    EXPECT_EQ(YAMLText::lineCountText("one"), QStringLiteral("1 lines")) << "always \u201Clines\u201D";
    EXPECT_EQ(YAMLText::lineCountText("a\n\nb\n"), QStringLiteral("2 lines"));
}

// The hint stays in the last value whatever the outcome. An output fills the first value, here
// with the three pieces of the small object, and an error fills the third. Empty input leaves the
// count unset instead of showing "0 lines".
TEST(YAMLText, StatusShowsTheCountOrTheErrorBesideTheHint) {
    const QString hint = QStringLiteral("anchors, aliases & << merges \u00B7 one document per input");
    const struct {
        const char* name;
        TextOutcome outcome;
        StatusLineValues expected;
    } cases[] = {
        {"empty", TextOutcome::empty(), {std::nullopt, std::nullopt, std::nullopt, hint}},
        {"output", TextOutcome{"{\n  \"a\": 1\n}"}, {QStringLiteral("3 lines"), std::nullopt, std::nullopt, hint}},
        {"error", TextOutcome::failure("Line 2: bad"), {std::nullopt, std::nullopt, QStringLiteral("Line 2: bad"), hint}},
    };
    for (const auto& c : cases) EXPECT_EQ(YAMLText::statusValues(c.outcome), c.expected) << c.name;
}

// The second argument says whether a conversion is still running. It overrides an existing output,
// while a missing output is enough by itself to disable the swap.
TEST(YAMLText, SwapNeedsAnOutputAndNoRunUnderWay) {
    EXPECT_FALSE(YAMLText::swapEnabled(TextOutcome::empty(), false));
    EXPECT_FALSE(YAMLText::swapEnabled(TextOutcome::failure("Line 1: x"), false));
    EXPECT_TRUE(YAMLText::swapEnabled(TextOutcome{"a: 1\n"}, false));
    EXPECT_FALSE(YAMLText::swapEnabled(TextOutcome{"a: 1\n"}, true)) << "the output is about to be replaced";
}

// The two rows mirror each other: what names the input pane in one direction names the output pane
// in the other. The JSON indent is offered exactly when JSON is the output.
TEST(YAMLText, PanesFollowTheDirection) {
    const struct {
        YAMLDirection direction;
        const char* input;
        const char* inputLabel;
        SyntaxLanguage inputLanguage;
        const char* output;
        const char* outputLabel;
        SyntaxLanguage outputLanguage;
        bool jsonIndent;
    } cases[] = {
        {YAMLDirection::yamlToJSON, "YAML", "YAML input", SyntaxLanguage::yaml, "JSON", "JSON output",
         SyntaxLanguage::json, true},
        {YAMLDirection::jsonToYAML, "JSON", "JSON input", SyntaxLanguage::json, "YAML", "YAML output",
         SyntaxLanguage::yaml, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YAMLText::inputTitle(c.direction), QString::fromUtf8(c.input));
        EXPECT_EQ(YAMLText::inputAccessibleLabel(c.direction), QString::fromUtf8(c.inputLabel));
        EXPECT_EQ(YAMLText::inputLanguage(c.direction), c.inputLanguage);
        EXPECT_EQ(YAMLText::outputTitle(c.direction), QString::fromUtf8(c.output));
        EXPECT_EQ(YAMLText::outputAccessibleLabel(c.direction), QString::fromUtf8(c.outputLabel));
        EXPECT_EQ(YAMLText::outputLanguage(c.direction), c.outputLanguage);
        EXPECT_EQ(YAMLText::picksJSONIndent(c.direction), c.jsonIndent);
    }
    EXPECT_EQ(YAMLText::directionTitle(YAMLDirection::yamlToJSON), QStringLiteral("YAML \u2192 JSON"));
    EXPECT_EQ(YAMLText::directionTitle(YAMLDirection::jsonToYAML), QStringLiteral("JSON \u2192 YAML"));
    // These are positions in the indent pickers, not widths: a width of 4 sits at index 1. A width
    // that is not offered, such as 3, gives -1.
    EXPECT_EQ(YAMLText::yamlIndentIndex(4), 1);
    EXPECT_EQ(YAMLText::yamlIndentIndex(3), -1);
    EXPECT_EQ(YAMLText::jsonIndentIndex(JSONIndent::tab), 2);
}

}  // namespace
}  // namespace tinkerdesk
