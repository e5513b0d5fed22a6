/*
 * Runs OutputPreview::make over a table of texts, each with a byte budget and a line budget. Kept
 * and hidden bytes add up to the input size, so a newline at the cut counts as hidden.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Text/OutputPreview.h"

using namespace tinkerdesk;

TEST(OutputPreview, Budgets) {
    // A line break near the byte limit is preferred: with 100 bytes, a break at 80 ends the
    // preview but one at 10 does not. Three bytes keep one whole two-byte character.
    const struct {
        std::string text;
        std::int64_t maxBytes, maxLines;
        std::string kept;
        std::int64_t hidden;
    } cases[] = {
        {"a\nb\nc", 20000, 2, "a\nb", 2},
        {"a\nb\n", 20000, 2, "a\nb", 1},
        {std::string(30000, 'x'), 20000, 400, std::string(20000, 'x'), 10000},
        {std::string(80, 'x') + "\n" + std::string(200, 'y'), 100, 400, std::string(80, 'x'), 201},
        {std::string(10, 'x') + "\n" + std::string(200, 'y'), 100, 400, std::string(10, 'x') + "\n" + std::string(89, 'y'), 111},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, 400, "\xC3\xA9", 4},
        {"fits\nwell", 20000, 400, "fits\nwell", 0},
        {"", 20000, 400, "", 0},
        {"one\ntwo", 20000, 0, "one", 4},
        {std::string(50, 'x') + "\n" + std::string(50, 'y') + "\nz", 60, 2, std::string(50, 'x'), 53},
    };
    for (const auto& c : cases) {
        const OutputPreview preview = OutputPreview::make(c.text, c.maxBytes, c.maxLines);
        EXPECT_EQ(preview.text, c.kept) << c.text.substr(0, 20);
        EXPECT_EQ(preview.hiddenBytes, c.hidden) << c.text.substr(0, 20);
        EXPECT_EQ(preview.isTruncated(), c.hidden > 0);
    }
}
