// The validation tool's state and words: the verdict chip, the success and
// trailing texts, which pane marks which error, the highlight of a picked
// issue, the pick rules across runs and the issue list's texts.

#include <gtest/gtest.h>

#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateState.h"

namespace tinkerdesk {
namespace {

using Output = JSONPackValidateState::Output;
using Tone = StatusChip::Tone;
namespace Text = JSONPackValidateText;

// Handed to the verdict explicitly, so that the expected "1,234" doesn't depend on the locale of
// the machine running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Both properties are typed but neither is required, so {"n":1} is valid, while a string for n and
// a number for s give two issues.
const QString schema2020 = QStringLiteral(
    R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"object","properties":{"n":{"type":"integer"},"s":{"type":"string"}}})");

// Runs the validation on the calling thread and applies the answer at once. Going through
// applyOutput matters, because that is also where an earlier pick is kept or dropped.
void run(JSONPackValidateState& state, const QString& instance, const QString& schema) {
    state.applyOutput(JSONPackValidateState::compute(state.inputs(fresh(instance), fresh(schema))));
}

// The total is passed apart from the number of issues built, so a truncated list can be imitated:
// withIssues(500, 1234) holds 500 entries but reports 1234. The paths run from /items/0 upwards.
JSONSchemaValidateResult withIssues(std::int64_t listed, std::int64_t total) {
    JSONSchemaValidateResult result;
    for (std::int64_t i = 0; i < listed; ++i) result.issues.push_back({i, "/items/" + std::to_string(i), "#/type", "type", "m"});
    result.issueTotal = total;
    return result;
}

TEST(JSONPackValidateText, TheVerdictChipFollowsTheOutcome) {
    // An error outranks the missing result, and a result is judged by its total: 0 is valid, 1
    // takes the singular, and 500 listed out of 1234 reads "1,234 Errors".
    const struct {
        Output output;
        Text::Verdict expected;
    } cases[] = {
        {Output{}, {QStringLiteral("Waiting for JSON and Schema"), QStringLiteral("circle.dashed"), Tone::neutral}},
        {Output{std::nullopt, JSONPackError("Schema must be an object or a boolean (got array)")},
         {QStringLiteral("Can't Validate"), QStringLiteral("exclamationmark.triangle.fill"), Tone::warning}},
        {Output{withIssues(0, 0), std::nullopt}, {QStringLiteral("Valid"), QStringLiteral("checkmark.seal.fill"), Tone::success}},
        {Output{withIssues(1, 1), std::nullopt}, {QStringLiteral("1 Error"), QStringLiteral("xmark.octagon.fill"), Tone::failure}},
        {Output{withIssues(500, 1234), std::nullopt},
         {QStringLiteral("1,234 Errors"), QStringLiteral("xmark.octagon.fill"), Tone::failure}},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::verdict(c.output, english), c.expected) << c.expected.text.toStdString();
    // The detail takes no locale, so 1234 stays ungrouped here although the chip groups it. When
    // the list is complete, the plain count is enough.
    EXPECT_EQ(Text::issueDetail(withIssues(500, 1234)), QStringLiteral("first 500 of 1234"));
    EXPECT_EQ(Text::issueDetail(withIssues(3, 3)), QStringLiteral("3"));
}

TEST(JSONPackValidateText, ValidAgainstADeclaredDraft) {
    JSONPackValidateState state;
    const StatusLineValues waiting = Text::statusValues(state);
    EXPECT_EQ(waiting.ok, std::nullopt);
    EXPECT_EQ(waiting.trailing, QStringLiteral("draft 2020-12 and draft-07 \u00B7 local $ref"));
    // Before the first run the empty list shows a neutral shield, and the trailing text says what
    // the tool supports instead of naming a draft.
    EXPECT_EQ(Text::emptySymbol(state.output()), QStringLiteral("checkmark.shield"));

    run(state, QStringLiteral(R"({"n":1})"), schema2020);
    const StatusLineValues valid = Text::statusValues(state);
    EXPECT_EQ(valid.ok, QStringLiteral("Valid \u2014 no errors"));
    EXPECT_EQ(valid.trailing, QStringLiteral("$schema: 2020-12"));
    EXPECT_EQ(Text::emptyTitle(state.output()), QStringLiteral("The JSON matches the schema"));
    EXPECT_FALSE(Text::showsIssues(state.output()));

    // This schema has no $schema, so the trailing text returns to the general one although the
    // validation ran.
    run(state, QStringLiteral(R"({"n":1})"), QStringLiteral(R"({"type":"object"})"));
    EXPECT_EQ(Text::statusValues(state).trailing, QStringLiteral("draft 2020-12 and draft-07 \u00B7 local $ref"));
}

TEST(JSONPackValidateText, APickedIssueIsHighlightedInTheInstance) {
    JSONPackValidateState state;
    const QString instance = QStringLiteral("{\n  \"n\": \"one\",\n  \"s\": 2\n}");
    run(state, instance, schema2020);
    ASSERT_TRUE(Text::showsIssues(state.output()));
    EXPECT_EQ(Text::successText(state), QStringLiteral("Click an error to highlight it in the JSON"));
    // Issues alone mark nothing; a highlight needs a pick.
    EXPECT_EQ(Text::jsonHighlight(state, JSONPackScreenSupport::utf8(instance)), std::nullopt);

    // Picks are positions in the issue list, counted from 0, so this is the second issue, the one
    // for "s".
    state.toggleSelection(1);
    EXPECT_EQ(Text::successText(state), QStringLiteral("Highlighted in the JSON"));
    const auto mark = Text::jsonHighlight(state, JSONPackScreenSupport::utf8(instance));
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->line, 3);
    // The mark points at the offending value and not at its key: in the third line, two spaces,
    // "s", the colon and a space fill columns 1 to 7, so the 2 stands at column 8.
    EXPECT_EQ(mark->column, 8);
    // A path the edited text no longer has marks nothing.
    EXPECT_EQ(Text::jsonHighlight(state, "{}"), std::nullopt);
    // Picking the same issue again clears the pick.
    state.toggleSelection(1);
    EXPECT_EQ(state.selected(), std::nullopt);
}

TEST(JSONPackValidateState, APickSurvivesOnlyWhileItsPositionIsListed) {
    JSONPackValidateState state;
    state.applyOutput(Output{withIssues(4, 4), std::nullopt});
    // Position 3 is the last of four. It still exists in a list of five and is kept; in a list of
    // three the positions end at 2, so it is dropped. Just the position is compared, not the issue
    // behind it.
    state.toggleSelection(3);
    state.applyOutput(Output{withIssues(5, 5), std::nullopt});
    EXPECT_EQ(state.selected(), 3);
    state.applyOutput(Output{withIssues(3, 3), std::nullopt});
    EXPECT_EQ(state.selected(), std::nullopt);
    state.toggleSelection(0);
    // A blank instance gives an output without a result, so even position 0 has nothing left to
    // refer to.
    run(state, QString(), schema2020);
    EXPECT_EQ(state.selected(), std::nullopt);
}

TEST(JSONPackValidateState, BrokenTextsAreMarkedInTheirOwnPanes) {
    JSONPackValidateState state;
    // Both texts are broken, with the schema's mistake on its second line, so the "Ln 2" expected
    // below shows which of the two was reported.
    run(state, QStringLiteral("{\"a\" 1}"), QStringLiteral("{\n\"type\" }"));
    ASSERT_TRUE(state.output().error.has_value());
    EXPECT_TRUE(Text::schemaError(state.output()).has_value());  // the schema is read first
    EXPECT_EQ(Text::jsonHighlight(state, "{}"), std::nullopt);
    const StatusLineValues status = Text::statusValues(state);
    ASSERT_TRUE(status.errorText.has_value());
    EXPECT_TRUE(status.errorText->startsWith(QStringLiteral("Ln 2, Col "))) << status.errorText->toStdString();

    // With a readable schema the instance's own error comes through. Its mark comes from the
    // stored output, so it appears even though the text passed in is a plain "{}"; a picked issue
    // is instead looked up in that text.
    run(state, QStringLiteral("{\"a\" 1}"), QStringLiteral("{}"));
    EXPECT_EQ(Text::schemaError(state.output()), std::nullopt);
    ASSERT_TRUE(Text::jsonHighlight(state, "{}").has_value());

    // The array is well-formed JSON but no schema, so the message has no position and the schema
    // pane gets no mark.
    run(state, QStringLiteral("{}"), QStringLiteral("[1]"));
    EXPECT_EQ(Text::statusValues(state).errorText, QStringLiteral("Schema must be an object or a boolean (got array)"));
    EXPECT_EQ(Text::schemaError(state.output()), std::nullopt);
    EXPECT_EQ(Text::emptyTitle(state.output()), QStringLiteral("Paste JSON on the left and a JSON Schema on the right"));

    // A blank schema leaves the output empty instead of reporting an error, as a blank instance
    // does.
    EXPECT_TRUE(JSONPackValidateState::compute(state.inputs(fresh(QStringLiteral("{}")), fresh(QStringLiteral("  ")))).isEmpty());
}

TEST(JSONPackValidateText, CopyTextCarriesTheSchemaPath) {
    JSONSchemaValidateResult result;
    // The first issue has an empty path, meaning the document's root; it is shown as "/" so that
    // the copied line doesn't start with a bare colon.
    result.issues = {JSONSchemaIssue{0, "", "#/type", "type", "Expected an object"},
                     JSONSchemaIssue{1, "/a", "#/properties/a/minimum", "minimum", "Too small"}};
    result.issueTotal = 2;
    // Each issue becomes one line of location, message and schema path in brackets, with no line
    // break after the last.
    EXPECT_EQ(Text::issueCopyText(result),
              QStringLiteral("/: Expected an object [#/type]\n/a: Too small [#/properties/a/minimum]"));
    EXPECT_EQ(Text::issueLocation(result.issues[0]), QStringLiteral("/"));

    JSONPackValidateState state;
    EXPECT_EQ(Text::changedCount(state), 0);
    // Format checks are on by default, so turning them off counts as one changed option.
    state.setAssertFormats(false);
    EXPECT_EQ(Text::changedCount(state), 1);
}

}  // namespace
}  // namespace tinkerdesk
