/*
 * Checks the text case computation and the words derived from its result. A text and a style go
 * through TextCaseState::compute into a TextCaseOutput, from which TextCaseText picks a layout and
 * the status texts. One line gives a row per style, several lines give one block in the chosen
 * style, and a text over the size limit gives an error alone.
 */
#include "Tinkerdesk/TextCase/TextCaseState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

// Breaks the build, not a test run, when the state no longer meets what LiveTool asks for.
static_assert(LiveTool<TextCaseState>, "the text case state is a live tool");

TEST(TextCaseState, ANewStateShowsItsSampleInEveryStyle) {
    TextCaseState state;
    // The sample is present as input from the start, but the output stays empty until something
    // computes it.
    EXPECT_EQ(state.output(), TextCaseOutput::empty());
    const TextCaseOutput output = TextCaseState::compute(state.inputs());
    ASSERT_EQ(output.rows.size(), 10u);
    EXPECT_EQ(TextCaseText::rowLabel(output.rows[0]), QStringLiteral("camelCase"));
    EXPECT_EQ(output.rows[0].value, "parseHttpResponseFastPath");
    EXPECT_EQ(output.rows[4].value, "PARSE_HTTP_RESPONSE_FAST_PATH");
    EXPECT_EQ(TextCaseText::layout(output), TextCaseText::Layout::rows);
}

TEST(TextCaseState, LinesBlocksAndTheirStyle) {
    const struct {
        const char* what;
        const char* input;
        TextCase style;
        bool multiline;
        std::size_t rows;
        const char* lines;
    } cases[] = {
        {"two lines are a block", "fooBar\nbaz qux", TextCase::snake, true, 0, "foo_bar\nbaz_qux"},
        {"one word with a trailing line feed", "  word \n", TextCase::snake, false, 10, ""},
        {"CR LF between two lines", "a b\r\nc d", TextCase::kebab, true, 0, "a-b\nc-d"},
        {"empty", "", TextCase::snake, false, 10, ""},
    };
    for (const auto& c : cases) {
        // In "  word \n" the line feed only ends the line, so the text is still a single one and
        // gets 10 rows. In "a b\r\nc d" the break stands between two lines, so there are no rows,
        // and the carriage return is gone from "a-b\nc-d".
        const TextCaseOutput output = TextCaseState::compute({QString::fromUtf8(c.input), c.style});
        EXPECT_EQ(output.isMultiline, c.multiline) << c.what;
        EXPECT_EQ(output.rows.size(), c.rows) << c.what;
        EXPECT_EQ(output.lines, c.lines) << c.what;
        EXPECT_FALSE(output.error) << c.what;
    }
    // On one line the chosen style changes nothing.
    EXPECT_EQ(TextCaseState::compute({QStringLiteral("a b"), TextCase::camel}),
              TextCaseState::compute({QStringLiteral("a b"), TextCase::upper}));
}

TEST(TextCaseState, AnOversizedInputShowsOnlyTheMessage) {
    // The letter takes one byte in UTF-8, so limit + 1 letters are exactly one byte too many.
    const TextCaseOutput output =
        TextCaseState::compute({QString(ToolLimits::liveInputBytes + 1, QLatin1Char('a')), TextCase::camel});
    // Set although the text has no line break, so this flag alone does not mean there is a block
    // to show; layout gives the error precedence.
    EXPECT_TRUE(output.isMultiline);
    EXPECT_TRUE(output.rows.empty());
    EXPECT_TRUE(output.lines.empty());
    ASSERT_TRUE(output.error);
    EXPECT_EQ(TextCaseText::layout(output), TextCaseText::Layout::error);
    EXPECT_EQ(TextCaseText::errorStatus(output).errorText, QString::fromStdString(*output.error));
}

TEST(TextCaseState, StatusWords) {
    EXPECT_EQ(TextCaseText::blockStatus(false).ok, QStringLiteral("Each line converted"));
    // The argument tells whether a run is still working. An idle block has no trailing text, while
    // idle rows use that place for a hint.
    EXPECT_FALSE(TextCaseText::blockStatus(false).trailing);
    EXPECT_EQ(TextCaseText::blockStatus(true).trailing, QString::fromUtf8("Working\u2026"));
    EXPECT_EQ(TextCaseText::rowsStatus(false).trailing, QString::fromUtf8("several lines \u2192 convert each one"));
    EXPECT_EQ(TextCaseText::rowsStatus(true).trailing, QString::fromUtf8("Working\u2026"));
}

}  // namespace
}  // namespace tinkerdesk
