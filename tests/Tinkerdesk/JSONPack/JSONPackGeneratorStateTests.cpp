// The states and words of the tools that generate: schema inference, mock
// JSON and fake data. Summaries, changed counts, seeds in plain digits and
// the fake-data field rules.

#include <gtest/gtest.h>

#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackFakeDataState.h"
#include "Tinkerdesk/JSONPack/JSONPackMockState.h"
#include "Tinkerdesk/JSONPack/JSONPackSchemaState.h"

namespace tinkerdesk {
namespace {

// Tests three generator states without building a screen. A test sets options, takes a snapshot
// with inputs(), hands it to the static compute() and, where the words are read from the state,
// stores the result with setOutput(). That order matters: an option set after the snapshot has no
// part in the result already stored, so the tests compute again after such a change. The text
// functions are then compared word for word or by their opening words. A fixed US English locale
// keeps the commas in grouped counts independent of the machine's settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// --- Schema inference

TEST(JSONPackSchemaText, SummaryCountsSamplesAndProperties) {
    JSONPackSchemaState state;
    // Holds the state by reference and computes anew on each call, so the same array text can
    // count as 1 sample here and as 3 after setArrayAsSamples(true).
    const auto summary = [&](const QString& text) {
        return JSONPackSchemaText::summary(JSONPackSchemaState::compute(state.inputs(fresh(text))), english);
    };
    EXPECT_EQ(summary(QStringLiteral(R"({"a":1})")), QStringLiteral("1 sample \u00B7 1 property"));
    const QString lines = QStringLiteral("{\"a\":1}\n{\"a\":2}\n{\"a\":3}");
    EXPECT_TRUE(summary(lines)->startsWith(QStringLiteral("3 samples")));
    const QString array = QStringLiteral(R"([{"a":1},{"a":2},{"a":3}])");
    // The space after "sample" is part of the check: without it, a wrong plural such as "1
    // samples" would pass too.
    EXPECT_TRUE(summary(array)->startsWith(QStringLiteral("1 sample ")));
    state.setArrayAsSamples(true);
    EXPECT_TRUE(summary(array)->startsWith(QStringLiteral("3 samples")));
    QString thousand;
    // Each of the 1,000 lines ends in a line feed, including the last. The expected count is still
    // 1,000, so the empty tail adds no sample.
    for (int i = 0; i < 1000; ++i) thousand += QStringLiteral("{\"i\":1}\n");
    EXPECT_TRUE(summary(thousand)->startsWith(QStringLiteral("1,000 samples \u00B7 ")));
    EXPECT_TRUE(JSONPackSchemaState::compute(state.inputs(fresh(QStringLiteral(" \n ")))).isEmpty());
}

TEST(JSONPackSchemaText, ALineOfNDJSONThatBreaksIsLocated) {
    JSONPackSchemaState state;
    state.setOutput(JSONPackSchemaState::compute(state.inputs(fresh(QStringLiteral("{\"a\":1}\n{\"a\" 2}")))));
    const StatusLineValues status = JSONPackSchemaText::statusValues(state, english);
    ASSERT_TRUE(status.error.has_value());
    EXPECT_EQ(status.error->line, 2);
    EXPECT_EQ(status.trailing, QStringLiteral("several samples: NDJSON or --- between documents"));
    EXPECT_EQ(JSONPackSchemaText::outputText(state.output()), QString());
}

TEST(JSONPackSchemaText, ChangedCountLeavesTheDraftOut) {
    JSONPackSchemaState state;
    EXPECT_EQ(JSONPackSchemaText::changedCount(state), 0);
    state.setDraft(JSONSchemaDraft::draft07);
    EXPECT_EQ(JSONPackSchemaText::changedCount(state), 0);
    // Formats and required start on; strict, enums and array-as-samples start off. Each setter
    // from here moves one option away from its default and adds one to the count: 2 after this
    // pair, 5 after the next three.
    state.setFormats(false);
    state.setStrict(true);
    EXPECT_EQ(JSONPackSchemaText::changedCount(state), 2);
    state.setEnums(true);
    state.setRequired(false);
    state.setArrayAsSamples(true);
    EXPECT_EQ(JSONPackSchemaText::changedCount(state), 5);
    // Turning enums on is what puts a limit into the snapshot, here 6 values.
    EXPECT_EQ(state.inputs(fresh(QString())).options.maxEnumValues, 6);
    EXPECT_EQ(JSONPackSchemaText::draftLabel(JSONSchemaDraft::draft2020), QStringLiteral("2020-12"));
    EXPECT_EQ(JSONPackSchemaText::draftLabel(JSONSchemaDraft::draft07), QStringLiteral("Draft-07"));
}

// --- Mock

TEST(JSONPackMockText, SummaryGroupsTheCountAndWritesTheSeedPlain) {
    JSONPackMockState state;
    const QString schema = QStringLiteral(R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"object",
        "properties":{"id":{"type":"integer"}}})");
    // Nothing but the text is supplied, so 3 documents and seed 42 are the defaults, and the text
    // is recognised as a schema by itself.
    state.setOutput(JSONPackMockState::compute(state.inputs(fresh(schema))));
    EXPECT_EQ(JSONPackMockText::summary(state, english), QStringLiteral("3 documents from the schema \u00B7 seed 42"));

    // The text is still the schema, but a source set by hand wins over what the text looks like.
    state.setSource(JSONMockSource::sample);
    state.setCount(1);
    state.setOutput(JSONPackMockState::compute(state.inputs(fresh(schema))));
    EXPECT_EQ(JSONPackMockText::summary(state, english), QStringLiteral("1 document from the sample \u00B7 seed 42"));

    state.setSeed(999'999'999);
    // A hand-made result shows where each word comes from. The state's source is still the sample
    // and its count still 1, yet the summary says 1,000 documents from the schema: both come from
    // the output. The seed comes from the state and stays ungrouped, so it can be copied as
    // digits.
    state.setOutput(JSONPackScreenSupport::succeeded(JSONMockResult{"[]", 1000, true}));
    EXPECT_EQ(JSONPackMockText::summary(state, english),
              QStringLiteral("1,000 documents from the schema \u00B7 seed 999999999"));
}

TEST(JSONPackMockState, GenerateDrawsAFreshSeedInRange) {
    JSONPackMockState state;
    // A single draw could land in the range by luck, so twenty are checked. Both ends are allowed:
    // 1 and 999,999,999 pass, 0 does not.
    for (int i = 0; i < 20; ++i) {
        state.generate();
        EXPECT_GE(state.seed(), 1U);
        EXPECT_LE(state.seed(), 999'999'999U);
    }
    EXPECT_EQ(JSONPackMockText::changedCount(state), 0);  // the seed is not an option
    state.setIncludeOptional(false);
    state.setNDJSON(true);
    EXPECT_EQ(JSONPackMockText::changedCount(state), 2);
}

TEST(JSONPackMockState, ASyntaxErrorIsLocatedAndBlankTextIsNothing) {
    JSONPackMockState state;
    EXPECT_TRUE(JSONPackMockState::compute(state.inputs(fresh(QStringLiteral("\n \n")))).isEmpty());
    state.setOutput(JSONPackMockState::compute(state.inputs(fresh(QStringLiteral("{\n\"a\": }")))));
    const StatusLineValues status = JSONPackMockText::statusValues(state, english);
    // ASSERT ends the test here, because the next line reads through the optional.
    ASSERT_TRUE(status.error.has_value());
    EXPECT_EQ(status.error->line, 2);
    EXPECT_EQ(status.ok, std::nullopt);
}

// --- Fake data

TEST(JSONPackFakeDataText, AFreshStateShowsItsDefaults) {
    JSONPackFakeDataState state;
    EXPECT_EQ(JSONPackFakeDataText::fieldsDetail(state), QStringLiteral("7/12"));
    EXPECT_EQ(JSONPackFakeDataText::changedCount(state), 0);
    EXPECT_EQ(JSONPackFakeDataText::trailing(state), QStringLiteral("seed 42 \u00B7 same seed, same data"));
    EXPECT_EQ(JSONPackFakeDataText::outputTitle(state), QStringLiteral("People \u00B7 JSON"));
    EXPECT_TRUE(state.defaultFieldsSelected());
    EXPECT_FALSE(state.allFieldsSelected());

    // Fake data is made from options alone, so inputs() takes no text, unlike the other two
    // states.
    state.setOutput(JSONPackFakeDataState::compute(state.inputs()));
    const auto summary = JSONPackFakeDataText::summary(state, english);
    ASSERT_TRUE(summary.has_value());
    EXPECT_TRUE(summary->startsWith(QStringLiteral("10 rows \u00B7 7 fields \u00B7 "))) << summary->toStdString();
}

TEST(JSONPackFakeDataState, ChangingTheDatasetTicksItsDefaults) {
    JSONPackFakeDataState state;
    state.setDataset(FakeDataDataset::orders);
    EXPECT_EQ(JSONPackFakeDataText::fieldsDetail(state), QStringLiteral("8/13"));
    // Email is not among the default fields of orders, so ticking it turns 8 into 9. Setting the
    // same dataset again must not bring the count back to 8.
    state.setField("email", true);
    state.setDataset(FakeDataDataset::orders);  // the same dataset keeps a hand-made pick
    EXPECT_EQ(JSONPackFakeDataText::fieldsDetail(state), QStringLiteral("9/13"));
    // Taking email out again restores the default pick, so the answer depends on which fields are
    // ticked now, not on whether they were ever touched.
    state.setField("email", false);
    EXPECT_TRUE(state.defaultFieldsSelected());
    state.selectAllFields();
    EXPECT_TRUE(state.allFieldsSelected());
    // The snapshot lists the fields in the dataset's order.
    EXPECT_EQ(state.inputs().fields.front(), "id");
    EXPECT_EQ(state.inputs().fields.size(), 13U);
}

TEST(JSONPackFakeDataText, SummaryAndRefusalOfNoFields) {
    JSONPackFakeDataState state;
    // With no fields the output stays empty, yet the status line still carries an error text. The
    // screen can then say what to do instead of looking idle.
    state.setFields({});
    state.setOutput(JSONPackFakeDataState::compute(state.inputs()));
    StatusLineValues none = JSONPackFakeDataText::statusValues(state, english);
    EXPECT_EQ(none.ok, std::nullopt);
    EXPECT_EQ(none.errorText, QStringLiteral("Pick at least one field"));
    EXPECT_TRUE(state.output().isEmpty());

    state.setField("email", true);
    state.setRows(1);
    state.setOutput(JSONPackFakeDataState::compute(state.inputs()));
    const auto one = JSONPackFakeDataText::summary(state, english);
    ASSERT_TRUE(one.has_value());
    EXPECT_TRUE(one->startsWith(QStringLiteral("1 row \u00B7 1 field \u00B7 "))) << one->toStdString();
    EXPECT_EQ(JSONPackFakeDataText::statusValues(state, english).errorText, std::nullopt);

    state.setRows(1000);
    state.setOutput(JSONPackFakeDataState::compute(state.inputs()));
    EXPECT_TRUE(JSONPackFakeDataText::summary(state, english)->startsWith(QStringLiteral("1,000 rows")));
}

TEST(JSONPackFakeDataState, TheSizeMeasureDecidesTheWaitFromRow267) {
    JSONPackFakeDataState state;
    // The measure is 120 bytes a row: 266 rows give 31,920 and 267 give 32,040. Rows outside the
    // range count as the nearest bound: 0 is measured as 1 row, 120 bytes, and the huge value as
    // 10,000 rows, 1,200,000 bytes. The bound has to apply before the multiplication, since that
    // value times 120 does not fit a signed 64-bit integer.
    const struct {
        std::int64_t rows;
        std::size_t bytes;
    } cases[] = {{266, 31920}, {267, 32040}, {0, 120}, {99'999'999'999'999'999, 1'200'000}};
    for (const auto& c : cases) {
        state.setRows(c.rows);
        EXPECT_EQ(state.inputSize(), c.bytes) << c.rows;
    }
}

TEST(JSONPackFakeDataText, OptionsMenuWordsAndKeys) {
    JSONPackFakeDataState state;
    // A table name and camel case each count as one changed option.
    state.setTableName(QStringLiteral("members"));
    state.setCamelCase(true);
    EXPECT_EQ(JSONPackFakeDataText::changedCount(state), 2);
    EXPECT_EQ(JSONPackFakeDataText::useTableNameTitle(FakeDataDataset::people), QStringLiteral("Use Table Name \u201Cpeople\u201D"));
    EXPECT_EQ(JSONPackFakeDataText::fieldKey("first_name", true), QStringLiteral("firstName"));
    // Each underscore goes and the letter after it becomes a capital, so a key with two
    // underscores gets two capitals.
    EXPECT_EQ(JSONPackFakeDataText::fieldKey("last_login_at", true), QStringLiteral("lastLoginAt"));
    EXPECT_EQ(JSONPackFakeDataText::fieldKey("first_name", false), QStringLiteral("first_name"));
    state.setDataset(FakeDataDataset::logs);
    EXPECT_EQ(JSONPackFakeDataText::outputAccessibleLabel(state), QStringLiteral("Generated log lines"));
    EXPECT_EQ(JSONPackFakeDataText::formatLanguage(FakeDataFormat::csv), SyntaxLanguage::plain);
    EXPECT_EQ(JSONPackFakeDataText::formatLanguage(FakeDataFormat::sql), SyntaxLanguage::sql);
    EXPECT_EQ(JSONPackFakeDataText::formatLanguage(FakeDataFormat::ndjson), SyntaxLanguage::json);
    state.generate();
    EXPECT_NE(JSONPackFakeDataText::trailing(state), QStringLiteral("seed 42 \u00B7 same seed, same data"));
}

}  // namespace
}  // namespace tinkerdesk
