/*
 * Checks the CSV state and its text helpers without building a screen. Two helpers build the
 * inputs, the static compute turns them into a result, and that result is either compared directly
 * or stored with setOutput as a live run's would be. The swap test depends on that order, because
 * swap takes its new input from the stored output. The text helpers are then given computed
 * results or hand-made tables and asked for titles, choices, counts and status values.
 */
#include "Tinkerdesk/CSV/CSVState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Checked at compile time, so a state that stops meeting LiveTool fails the build rather than a
// test run.
static_assert(LiveTool<CSVState>, "the CSV state is a live tool");

using Inputs = CSVState::Inputs;

Inputs csvInputs(const char* text, CSVDelimiter delimiter = CSVDelimiter::auto_, bool hasHeader = true,
                 bool inferTypes = true) {
    // The values are positional: text, whether it is read as CSV, delimiter, header row, type
    // inference, flatten. Four of the six are bools, so reordering those fields in Inputs would
    // still compile here and quietly set the wrong options.
    return {QString::fromUtf8(text), true, delimiter, hasHeader, inferTypes, true};
}

Inputs jsonInputs(const char* text, CSVDelimiter delimiter = CSVDelimiter::auto_, bool flatten = true) {
    // Header row and inference stay on because they have no effect when JSON is read; flatten is
    // the switch worth varying in this direction.
    return {QString::fromUtf8(text), false, delimiter, true, true, flatten};
}

TEST(CSVState, StartsReadingCSVWithEveryHelpOn) {
    CSVState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_EQ(state.direction(), CSVDirection::csvToJSON);
    EXPECT_EQ(state.delimiter(), CSVDelimiter::auto_);
    EXPECT_TRUE(state.hasHeader());
    EXPECT_TRUE(state.inferTypes());
    EXPECT_TRUE(state.flatten());
    // Before any run the output already equals the empty result, so readers need no separate case
    // for "not computed yet".
    EXPECT_EQ(state.output(), CSVResult::empty());
    EXPECT_EQ(state.inputs(), (Inputs{QString(), true, CSVDelimiter::auto_, true, true, true}));
}

// Each row runs compute once and expects no error. Quoting depends on the delimiter written: the
// value x;y stays bare between commas, but becomes "x;y" in quotes when semicolons separate the
// fields. An object kept as JSON text is quoted as well, with each inner quote doubled.
TEST(CSVState, ComputesBothWays) {
    const struct {
        const char* what;
        Inputs inputs;
        const char* output;
        std::optional<char> delimiter;
    } cases[] = {
        {"a header names the fields, types inferred, two spaces", csvInputs("a,b\n1,x\n"),
         "[\n  {\n    \"a\": 1,\n    \"b\": \"x\"\n  }\n]", ','},
        {"without inference every cell is text", csvInputs("a\n1\n", CSVDelimiter::auto_, true, false),
         "[\n  {\n    \"a\": \"1\"\n  }\n]", ','},
        {"without a header, arrays of fields", csvInputs("1;2\n", CSVDelimiter::auto_, false),
         "[\n  [\n    1,\n    2\n  ]\n]", ';'},
        {"tabs are detected", csvInputs("a\tb\n1\t2\n"), "[\n  {\n    \"a\": 1,\n    \"b\": 2\n  }\n]", '\t'},
        {"a chosen delimiter is not detected", csvInputs("a;b\n1;2\n", CSVDelimiter::comma),
         "[\n  {\n    \"a;b\": \"1;2\"\n  }\n]", ','},
        {"auto writes commas", jsonInputs(R"([{"a":1,"b":"x;y"}])"), "a,b\n1,x;y", ','},
        {"a semicolon writes semicolons", jsonInputs(R"([{"a":1,"b":"x;y"}])", CSVDelimiter::semicolon),
         "a;b\n1;\"x;y\"", ';'},
        {"flattened objects give dotted columns", jsonInputs(R"([{"user":{"name":"Ann"}}])"), "user.name\nAnn", ','},
        {"unflattened objects stay JSON text", jsonInputs(R"([{"user":{"name":"Ann"}}])", CSVDelimiter::comma, false),
         "user\n\"{\"\"name\"\":\"\"Ann\"\"}\"", ','},
    };
    for (const auto& c : cases) {
        const CSVResult result = CSVState::compute(c.inputs);
        EXPECT_EQ(result.output, c.output) << c.what;
        EXPECT_FALSE(result.error) << c.what;
        // The field is filled in both directions and for a chosen delimiter too, not just a
        // detected one. With comma chosen, "a;b" stays one column and ',' is reported; with auto
        // while writing CSV it is again ','.
        EXPECT_EQ(result.detectedDelimiter, c.delimiter) << c.what;
    }
}

// Inputs that differ only in an option of the other direction compare unequal, yet compute must
// give equal results for them. Making such an option matter in both directions would break the
// second half.
TEST(CSVState, OptionsOfTheOtherDirectionRerunWithTheSameResult) {
    const Inputs toJSON = csvInputs("a,b\n1,2\n");
    Inputs unflattened = toJSON;
    unflattened.flatten = false;
    EXPECT_NE(unflattened, toJSON) << "every option is part of the inputs, so a change starts a run";
    EXPECT_EQ(CSVState::compute(unflattened), CSVState::compute(toJSON));

    const Inputs toCSV = jsonInputs(R"([{"a":1}])");
    Inputs other = toCSV;
    other.hasHeader = false;
    other.inferTypes = false;
    EXPECT_NE(other, toCSV);
    EXPECT_EQ(CSVState::compute(other), CSVState::compute(toCSV));
}

TEST(CSVState, EmptyBrokenAndOversizedInputs) {
    for (const bool toJSON : {true, false}) {
        // An empty text is not an error in either direction: it gives the same empty result as a
        // state that has not run.
        Inputs inputs = toJSON ? csvInputs("") : jsonInputs("");
        EXPECT_EQ(CSVState::compute(inputs), CSVResult::empty()) << toJSON;
        const QString atLimit(ToolLimits::liveInputBytes, QLatin1Char(' '));
        // The spaces fill the limit exactly, at one byte each in UTF-8, and the added '1' goes one
        // byte over it.
        inputs.input = atLimit + QLatin1Char('1');
        const CSVResult over = CSVState::compute(inputs);
        ASSERT_TRUE(over.error) << toJSON;
        // The expected message is made from a different text of the same length, so it may depend
        // on the size but not on the content.
        EXPECT_EQ(over.error->message, *ToolLimits::tooLargeMessage(std::string(ToolLimits::liveInputBytes + 1, ' '),
                                                                     ToolLimits::liveInputBytes));
        EXPECT_TRUE(over.output.empty());
    }

    const CSVResult quote = CSVState::compute(csvInputs("a,b\n1,2\n3,\"open\n"));
    ASSERT_TRUE(quote.error);
    EXPECT_EQ(quote.error->message, CSVTool::unterminatedQuoteMessage);
    EXPECT_EQ(quote.error->line, 3);
    EXPECT_TRUE(quote.output.empty());
    EXPECT_FALSE(CSVText::rowsAndColumns(quote)) << "no count without an output";
    EXPECT_FALSE(CSVText::swapEnabled(quote, false));

    const CSVResult json = CSVState::compute(jsonInputs("[\n  {\"a\": 1,}\n]"));
    ASSERT_TRUE(json.error);
    EXPECT_EQ(json.error->line, 2);
    // Only a column past the first is asked for, so the test does not fix exactly where after the
    // trailing comma the parser stops.
    EXPECT_GT(json.error->column, 1);
    EXPECT_EQ(CSVText::statusValues(json).error, json.error) << "the status line shows the located error";
}

TEST(CSVState, SwapConvertsTheOutputBackWithTheChosenDelimiter) {
    CSVState state;
    // Set explicitly because auto would not survive the round trip: written back, the same table
    // would come out with commas.
    state.setDelimiter(CSVDelimiter::semicolon);
    state.setInput(QStringLiteral("name;age\nAda;36\n"));
    // Nothing here runs the state live, so the result is computed and stored by hand. Without this
    // step swap would have no output to take.
    state.setOutput(CSVState::compute(state.inputs()));
    // A copy, since the next setOutput replaces the result it comes from.
    const std::string json = state.output().output;
    ASSERT_FALSE(json.empty());

    // The spy is made after the set-up, so it counts the signals of swap alone.
    QSignalSpy changes(&state, &CSVState::changed);
    state.swap();
    EXPECT_EQ(changes.count(), 2) << "the direction, then the text";
    EXPECT_EQ(state.direction(), CSVDirection::jsonToCSV);
    EXPECT_EQ(state.input().toStdString(), json);
    EXPECT_EQ(state.delimiter(), CSVDelimiter::semicolon) << "the delimiter stays";
    state.setOutput(CSVState::compute(state.inputs()));
    // The trip back keeps the cells but not the final line break: "name;age\nAda;36\n" returns
    // without its last "\n". The 36 was a number in the JSON and is written as the same digits.
    EXPECT_EQ(state.output().output, "name;age\nAda;36");

    state.swap();
    EXPECT_EQ(state.direction(), CSVDirection::csvToJSON);
    EXPECT_EQ(CSVState::compute(state.inputs()).output, json);
}

TEST(CSVState, SwitchingTheDirectionKeepsTheTextAndAuto) {
    CSVState state;
    state.setInput(QStringLiteral("[{\"a\":1}]"));
    state.setDirection(CSVDirection::jsonToCSV);
    EXPECT_EQ(state.input(), QStringLiteral("[{\"a\":1}]"));
    EXPECT_EQ(state.delimiter(), CSVDelimiter::auto_) << "the state keeps auto while the picker shows \",\"";
    EXPECT_EQ(CSVText::shownDelimiter(state.direction(), state.delimiter()), CSVDelimiter::comma);
    EXPECT_EQ(CSVState::compute(state.inputs()).output, "a\n1");
    // The state already has this direction, and flatten starts on, so both setters below receive
    // the current value and must stay silent.
    QSignalSpy changes(&state, &CSVState::changed);
    state.setDirection(CSVDirection::jsonToCSV);
    state.setFlatten(true);
    EXPECT_EQ(changes.count(), 0) << "a value the state has is no change";
}

TEST(CSVDirection, RawValuesAreThePickerTexts) {
    EXPECT_EQ(rawValue(CSVDirection::csvToJSON), "CSV \u2192 JSON");
    EXPECT_EQ(rawValue(CSVDirection::jsonToCSV), "JSON \u2192 CSV");
    // Each picker text must lead back to its own direction, so the two functions have to change
    // together.
    for (CSVDirection direction : allCSVDirections) EXPECT_EQ(csvDirection(rawValue(direction)), direction);
    // The match is exact: an ASCII arrow or lower-case letters give no direction rather than a
    // near guess.
    EXPECT_FALSE(csvDirection("CSV -> JSON"));
    EXPECT_FALSE(csvDirection("csv \u2192 json"));
    EXPECT_EQ(flipped(CSVDirection::csvToJSON), CSVDirection::jsonToCSV);
}

TEST(CSVText, PanesAndControlsFollowTheDirection) {
    using D = CSVDirection;
    const struct {
        D direction;
        const char* inputTitle;
        const char* inputLabel;
        const char* outputTitle;
        const char* outputLabel;
        SyntaxLanguage inputLanguage;
        SyntaxLanguage outputLanguage;
        bool readSwitches;
        const char* choices;
    } cases[] = {
        {D::csvToJSON, "CSV", "CSV input", "JSON", "JSON output", SyntaxLanguage::plain, SyntaxLanguage::json, true,
         "Auto , ; Tab |"},
        {D::jsonToCSV, "JSON", "JSON input", "CSV", "CSV output", SyntaxLanguage::json, SyntaxLanguage::plain, false,
         ", ; Tab |"},
    };
    for (const auto& c : cases) {
        const std::string_view raw = rawValue(c.direction);
        EXPECT_EQ(CSVText::inputTitle(c.direction).toStdString(), c.inputTitle) << raw;
        EXPECT_EQ(CSVText::inputAccessibleLabel(c.direction).toStdString(), c.inputLabel) << raw;
        EXPECT_EQ(CSVText::outputTitle(c.direction).toStdString(), c.outputTitle) << raw;
        EXPECT_EQ(CSVText::outputAccessibleLabel(c.direction).toStdString(), c.outputLabel) << raw;
        EXPECT_EQ(CSVText::inputLanguage(c.direction), c.inputLanguage) << raw;
        EXPECT_EQ(CSVText::outputLanguage(c.direction), c.outputLanguage) << raw;
        EXPECT_EQ(CSVText::showsReadSwitches(c.direction), c.readSwitches) << raw;
        // The two kinds of switch exclude each other, so one column of the table checks both.
        EXPECT_EQ(CSVText::showsFlatten(c.direction), !c.readSwitches) << raw;
        QStringList labels;
        for (CSVDelimiter delimiter : CSVText::delimiterChoices(c.direction))
            labels << CSVText::delimiterLabel(delimiter);
        EXPECT_EQ(labels.join(QLatin1Char(' ')).toStdString(), c.choices) << raw;
    }
    for (CSVDelimiter delimiter : allCSVDelimiters) {
        EXPECT_EQ(CSVText::shownDelimiter(CSVDirection::csvToJSON, delimiter), delimiter);
        // Auto is left out when writing CSV because it is shown as a comma there; any other
        // delimiter is shown as itself.
        if (delimiter != CSVDelimiter::auto_) {
            EXPECT_EQ(CSVText::shownDelimiter(CSVDirection::jsonToCSV, delimiter), delimiter);
        }
    }
}

TEST(CSVText, StatusAndTableDetail) {
    // The number of rows held and the total are set independently, which lets a table stand for a
    // preview: rows(500, 12000) holds 500 rows and reports 12000.
    const auto rows = [](std::size_t kept, std::int64_t total) {
        return DataTable({"a", "b"}, std::vector<DataTable::Row>(kept, DataTable::Row{"1", "2"}), total);
    };
    const struct {
        const char* what;
        DataTable table;
        const char* detail;
    } details[] = {
        {"no columns", DataTable::empty(), ""},
        {"every row held", rows(3, 3), "3 rows"},
        {"one row", rows(1, 1), "1 row"},
        {"a preview of a longer table", rows(500, 12000), "first 500 of 12000 rows"},
    };
    for (const auto& d : details) EXPECT_EQ(CSVText::tableDetail(d.table).toStdString(), d.detail) << d.what;

    CSVResult result;
    // The output must not be empty, or there would be no row count in the status and no swap to
    // allow below.
    result.output = "[]";
    result.table = rows(500, 12000);
    result.detectedDelimiter = '\t';
    const StatusLineValues values = CSVText::statusValues(result);
    EXPECT_EQ(values.ok, QStringLiteral("12000 rows \u00D7 2 columns")) << "the status counts every row";
    EXPECT_EQ(values.trailing, QStringLiteral("delimiter \u201C\u21E5\u201D")) << "a tab shows as its symbol";
    EXPECT_FALSE(values.error);
    EXPECT_FALSE(values.errorText);

    const struct {
        std::optional<char> delimiter;
        std::optional<QString> note;
    } notes[] = {
        {',', QStringLiteral("delimiter \u201C,\u201D")},
        {';', QStringLiteral("delimiter \u201C;\u201D")},
        {'|', QStringLiteral("delimiter \u201C|\u201D")},
        {std::nullopt, std::nullopt},
    };
    // Without a delimiter there is no note at all, rather than a note with empty quotation marks.
    for (const auto& n : notes) EXPECT_EQ(CSVText::delimiterNote(n.delimiter), n.note);

    EXPECT_EQ(CSVText::statusValues(CSVResult::empty()), StatusLineValues{}) << "an empty input says nothing";
    EXPECT_EQ(CSVText::tableDetail(CSVResult::empty().table), QString());
    // Swap needs both a result with output and no run in progress; each of the two refusals below
    // takes away one of these.
    EXPECT_TRUE(CSVText::swapEnabled(result, false));
    EXPECT_FALSE(CSVText::swapEnabled(result, true)) << "no swap while a run is under way";
    EXPECT_FALSE(CSVText::swapEnabled(CSVResult::empty(), false));
}

TEST(CSVText, TheTableKeepsThePreviewAndTheStatusCountsAll) {
    std::string text = "n,sq\n";
    for (int i = 0; i < 1200; ++i) text += std::to_string(i) + "," + std::to_string(i * i) + "\n";
    const CSVResult result = CSVState::compute(csvInputs(text.c_str()));
    ASSERT_FALSE(result.error);
    // The limit is read from the constant, but the texts below spell out 500, so changing the
    // limit means changing them too.
    EXPECT_EQ(result.table.rows.size(), static_cast<std::size_t>(CSVTool::previewRowLimit));
    EXPECT_EQ(CSVText::tableDetail(result.table), QStringLiteral("first 500 of 1200 rows"));
    EXPECT_EQ(CSVText::rowsAndColumns(result), QStringLiteral("1200 rows \u00D7 2 columns"));
}

}  // namespace
}  // namespace tinkerdesk
