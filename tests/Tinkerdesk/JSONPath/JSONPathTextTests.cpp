/*
 * Checks the wording built from results and rows: the count line, the truncation note, the row
 * labels and the JSON copied for one value. The results and rows are put together by hand, without
 * evaluating a query, so each test sets just the fields that its texts depend on.
 */
#include "Tinkerdesk/JSONPath/JSONPathText.h"

#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"

namespace tinkerdesk {
namespace {

// The matches are default ones; the texts tested here depend on their number and on the truncated
// flag.
JSONPathResult resultOf(std::size_t count, bool truncated) {
    JSONPathResult result;
    result.matches.resize(count);
    result.truncated = truncated;
    return result;
}

TEST(JSONPathText, TheCountAndItsNote) {
    // The plural follows the number alone, so one match of a cut result reads "1+ match". The note
    // appears just for truncated results, and only a count of 0 is not positive.
    const struct {
        std::size_t count;
        bool truncated;
        const char* text;
        bool positive;
        const char* note;  // nullptr: none
    } cases[] = {
        {0, false, "0 matches", false, nullptr},
        {1, false, "1 match", true, nullptr},
        {2, false, "2 matches", true, nullptr},
        {5, false, "5 matches", true, nullptr},
        {1, true, "1+ match", true, "(showing the first 1)"},
        {1000, true, "1000+ matches", true, "(showing the first 1000)"},
    };
    for (const auto& c : cases) {
        const JSONPathResult result = resultOf(c.count, c.truncated);
        EXPECT_EQ(JSONPathText::countText(result), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(JSONPathText::countIsPositive(result), c.positive) << c.text;
        const std::optional<QString> note = JSONPathText::truncationNote(result);
        if (c.note) {
            // Compares the optional itself, so a missing note fails the check instead of being
            // dereferenced.
            EXPECT_EQ(note, QString::fromUtf8(c.note)) << c.text;
        } else {
            EXPECT_FALSE(note.has_value()) << c.text;
        }
    }
}

TEST(JSONPathText, RowLabelsCountFromOne) {
    JSONPathRow row;
    // The id is zero based and the labels add one: id 0 reads "#1", id 999 reads "#1000".
    row.id = 0;
    row.path = QStringLiteral("$['store']['book'][3]");
    row.preview = QStringLiteral("{\"category\":\"fiction\"}");
    EXPECT_EQ(JSONPathText::rowNumber(row), QStringLiteral("#1"));
    EXPECT_EQ(JSONPathText::valueCopyLabel(row), QStringLiteral("Copy value of match 1"));
    EXPECT_EQ(JSONPathText::pathCopyName(row), QStringLiteral("path $['store']['book'][3]"));
    EXPECT_EQ(JSONPathText::rowAccessibleText(row),
              QStringLiteral("#1 $['store']['book'][3]: {\"category\":\"fiction\"}"));
    row.id = 999;
    EXPECT_EQ(JSONPathText::rowNumber(row), QStringLiteral("#1000"));
    EXPECT_EQ(JSONPathText::valueCopyLabel(row), QStringLiteral("Copy value of match 1000"));
}

// The curly-braces copy: a string quoted, an object pretty in its own order.
TEST(JSONPathText, TheValueCopiesAsPrettyJSONInDocumentOrder) {
    // Numbers keep their spelling, so 1.50 does not become 1.5. Keys are not sorted, "z" stays
    // before "a", and an empty object stays on one line.
    const struct {
        const char* value;
        const char* copied;
    } cases[] = {
        {R"("Moby \"Dick\"")", R"("Moby \"Dick\"")"},
        {"399", "399"},
        {"1.50", "1.50"},
        {"null", "null"},
        {R"({"z": 1, "a": [true, {}]})", "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    {}\n  ]\n}"},
    };
    for (const auto& c : cases) {
        JSONPathRow row;
        auto parsed = JSONTool::parse(c.value);
        // Stops here on a parse failure, because the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.value;
        row.value = *parsed;
        EXPECT_EQ(JSONPathText::valueJSON(row).toStdString(), c.copied) << c.value;
    }
}

}  // namespace
}  // namespace tinkerdesk
