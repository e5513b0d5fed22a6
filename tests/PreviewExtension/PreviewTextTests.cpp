/*
 * Checks the wording of a preview's accessible labels: the header chip's text with its separators
 * turned into commas, and the code view's label made from the file kind.
 */
#include <gtest/gtest.h>

#include "PreviewExtension/Views/PreviewText.h"

namespace tinkerdesk {
namespace {

TEST(PreviewText, ChipIsReadWithCommasBetweenItsParts) {
    const struct {
        const char* chip;
        const char* spoken;
    } cases[] = {
        {"JSON", "JSON"},
        {"JSON · 12 KB · 345 nodes", "JSON, 12 KB, 345 nodes"},
        // Only the spaced dot separates parts.
        {"a·b · c", "a·b, c"},
        {"", ""},
    };
    // The dot takes two bytes in UTF-8, so the chip must be decoded as UTF-8 for the separator to
    // match.
    for (const auto& c : cases)
        EXPECT_EQ(PreviewText::chipAccessibilityLabel(QString::fromUtf8(c.chip)).toStdString(), c.spoken) << c.chip;
}

TEST(PreviewText, CodeLabelNamesTheKind) {
    EXPECT_EQ(PreviewText::codeAccessibilityLabel(QuickLookFileKind::jsonLines), QStringLiteral("JSON Lines contents"));
    EXPECT_EQ(PreviewText::codeAccessibilityLabel(QuickLookFileKind::yaml), QStringLiteral("YAML contents"));
}

}  // namespace
}  // namespace tinkerdesk
