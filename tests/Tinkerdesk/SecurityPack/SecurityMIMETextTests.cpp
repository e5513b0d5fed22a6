// The MIME Types screen's words: the mismatch rule, the table texts (with
// the fields that would break a row made spaces), the footers and hints.

#include <gtest/gtest.h>

#include "Tinkerdesk/SecurityPack/SecurityMIMEText.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText::MIME;

// Builds a row from only the fields a case cares about. An absent detected type leaves
// row.detected empty, and size keeps its default, which sizeCell shows as "0 bytes"; tests that
// need a size set it afterwards.
SecurityMIMEFile file(std::string name, std::optional<std::string> detected, std::optional<std::string> byExtension,
                      std::optional<std::string> error = std::nullopt) {
    SecurityMIMEFile row;
    row.name = std::move(name);
    // The description is derived from the type, so image/png gives "Described image/png". An
    // expected text with that prefix therefore proves the words came from the detection and not
    // from the error.
    if (detected) row.detected = MIMEDetection{*detected, "Described " + *detected, "ext"};
    row.byExtension = std::move(byExtension);
    row.error = std::move(error);
    return row;
}

TEST(SecurityMIMEText, TheMismatchRule) {
    struct Case {
        std::optional<std::string> detected;
        std::optional<std::string> byExtension;
        bool mismatch;
    };
    // Both types must be present and differ before a row counts as a mismatch, and even then a
    // detected text/plain or application/zip is let through: text/plain against text/csv differs,
    // yet the result is false.
    const Case cases[] = {
        {"image/png", "image/jpeg", true},
        {"image/png", "image/png", false},
        // Exact comparison: a case difference is a difference.
        {"image/png", "image/PNG", true},
        // Text and ZIP containers are never flagged.
        {"text/plain", "text/csv", false},
        {"application/zip", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", false},
        // Nothing to compare.
        {std::nullopt, "image/jpeg", false},
        {"image/png", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A missing type prints as a dash, so the failing pair can be read from the message.
        EXPECT_EQ(file("x", c.detected, c.byExtension).isMismatch(), c.mismatch)
            << c.detected.value_or("-") << " / " << c.byExtension.value_or("-");
    }
}

// The raw value is not the enumerator's name: detect is written "Detect File", and reading back
// "detect" gives no tab. Unknown text yields nullopt instead of a default tab, so the caller must
// handle that case.
TEST(SecurityMIMEText, TabsByRawValue) {
    EXPECT_EQ(Text::rawValue(SecurityMIMETab::lookup), "Lookup");
    EXPECT_EQ(Text::rawValue(SecurityMIMETab::browse), "Browse");
    EXPECT_EQ(Text::rawValue(SecurityMIMETab::detect), "Detect File");
    EXPECT_EQ(Text::tabFromRawValue("Detect File"), SecurityMIMETab::detect);
    EXPECT_EQ(Text::tabFromRawValue("detect"), std::nullopt);
    EXPECT_EQ(Text::tabFromRawValue(""), std::nullopt);
}

TEST(SecurityMIMEText, DetectFooters) {
    struct Case {
        std::vector<SecurityMIMEFile> rows;
        QString footer;
    };
    // The mismatch part appears only when its count is above zero, and each noun takes its plural
    // from its own count. In the last case the folder has no types at all: it adds to the three
    // files but not to the one mismatch.
    const Case cases[] = {
        {{}, QStringLiteral("0 files")},
        {{file("a.png", "image/png", "image/png")}, QStringLiteral("1 file")},
        {{file("a.jpg", "image/png", "image/jpeg")}, QStringLiteral("1 file \u00b7 1 extension mismatch")},
        {{file("a.jpg", "image/png", "image/jpeg"), file("b.gif", "image/png", "image/gif")},
         QStringLiteral("2 files \u00b7 2 extension mismatches")},
        {{file("a.jpg", "image/png", "image/jpeg"), file("dir", std::nullopt, std::nullopt, "Folder"),
          file("c.txt", "text/plain", "text/plain")},
         QStringLiteral("3 files \u00b7 1 extension mismatch")},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::detectFooter(c.rows), c.footer);
}

TEST(SecurityMIMEText, BrowseFooterAndHints) {
    // The arguments are the types shown, the types in total and the extensions in total, in that
    // order.
    EXPECT_EQ(Text::browseFooter(0, 1450, 1800), QStringLiteral("0 of 1450 types \u00b7 1800 extensions"));
    // No grouping, whatever the locale.
    EXPECT_EQ(Text::browseFooter(12000, 12000, 25000), QStringLiteral("12000 of 12000 types \u00b7 25000 extensions"));
    EXPECT_EQ(Text::noMatchHint(QStringLiteral("xyz")), QStringLiteral("No type matches \u201cxyz\u201d"));
    // Zero gives no detail at all instead of "0", which is why the results header starts without a
    // count.
    EXPECT_EQ(Text::resultsDetail(0), std::nullopt);
    EXPECT_EQ(Text::resultsDetail(3), QStringLiteral("3"));
    EXPECT_EQ(Text::lookupHint, QStringLiteral("png, .webp, report.pdf or application/json \u2014 one per line"));
    EXPECT_EQ(Text::dropHint, QStringLiteral("Reads the first 64 KB of each file. Nothing leaves this computer."));
    EXPECT_EQ(Text::openHelp, QStringLiteral("Choose files to identify (Ctrl+O)"));
}

TEST(SecurityMIMEText, DetectCells) {
    // A row with an error and no types: the type cells show a dash, while the description cell
    // falls back to the error.
    SecurityMIMEFile folder = file("Photos", std::nullopt, std::nullopt, "Folder");
    EXPECT_EQ(Text::detectedCell(folder), QStringLiteral("\u2014"));
    EXPECT_EQ(Text::byExtensionCell(folder), QStringLiteral("\u2014"));
    EXPECT_EQ(Text::descriptionCell(folder), QStringLiteral("Folder"));
    EXPECT_EQ(Text::sizeCell(folder), QStringLiteral("0 bytes"));
    SecurityMIMEFile png = file("a.jpg", "image/png", "image/jpeg");
    // 1500 bytes comes out as whole kilobytes, "2 KB", with no decimals.
    png.size = 1500;
    EXPECT_EQ(Text::detectedCell(png), QStringLiteral("image/png"));
    EXPECT_EQ(Text::byExtensionCell(png), QStringLiteral("image/jpeg"));
    EXPECT_EQ(Text::descriptionCell(png), QStringLiteral("Described image/png"));
    EXPECT_EQ(Text::sizeCell(png), QStringLiteral("2 KB"));
    // With neither a detection nor an error the description is empty, not a dash. QString compares
    // null and empty as equal, so either would pass.
    EXPECT_EQ(Text::descriptionCell(file("x", std::nullopt, std::nullopt)), QString());
}

TEST(SecurityMIMEText, TableTexts) {
    EXPECT_EQ(Text::lookupTSV({}), "Query\tMIME Type\tExtensions");
    // A query without a type keeps its tabs, so "zzz" still has three columns, and its missing
    // type is an empty field where the screen shows a word. Extensions share one field, joined by
    // spaces. The last row has no line feed after it.
    EXPECT_EQ(Text::lookupTSV({{"png", "image/png", {"png"}}, {"zzz", std::nullopt, {}},
                               {"image/jpeg", "image/jpeg", {"jpg", "jpeg", "jpe"}}}),
              "Query\tMIME Type\tExtensions\npng\timage/png\tpng\nzzz\t\t\nimage/jpeg\timage/jpeg\tjpg jpeg jpe");
    EXPECT_EQ(Text::browseTSV({{"text/csv", {"csv"}}, {"x/y", {}}}), "MIME Type\tExtensions\ntext/csv\tcsv\nx/y\t");
    // Four columns, no size; the description falls back to the error.
    SecurityMIMEFile png = file("a.jpg", "image/png", "image/jpeg");
    // A size is set only to show that it does not reach the text.
    png.size = 99;
    // The three rows take the description from the detection, from the error, and from neither.
    // Each still carries three tabs, so the columns line up when pasted.
    EXPECT_EQ(Text::detectTSV({png, file("dir", std::nullopt, std::nullopt, "Folder"), file("n", std::nullopt, std::nullopt)}),
              "File\tDetected Type\tBy Extension\tDescription\n"
              "a.jpg\timage/png\timage/jpeg\tDescribed image/png\n"
              "dir\t\t\tFolder\n"
              "n\t\t\t");
}

TEST(SecurityMIMEText, FieldsThatWouldBreakARowBecomeSpaces) {
    // Each breaking character becomes one space of its own, so a carriage return with a line feed
    // leaves two spaces, not one.
    const struct {
        std::string_view field;
        std::string_view cleaned;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"tab\there.png", "tab here.png"},
        {"line\nfeed.png", "line feed.png"},
        {"carriage\r\nreturn", "carriage  return"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::tsvField(c.field), c.cleaned) << c.field;
    // Left as it is, this name would add a fifth column and split the row over two lines.
    SecurityMIMEFile odd = file("evil\tname\n.png", "image/png", "image/png");
    EXPECT_EQ(Text::detectTSV({odd}),
              "File\tDetected Type\tBy Extension\tDescription\nevil name .png\timage/png\timage/png\tDescribed image/png");
    EXPECT_EQ(Text::lookupTSV({{"a\rb", std::nullopt, {}}}), "Query\tMIME Type\tExtensions\na b\t\t");
}

}  // namespace
}  // namespace tinkerdesk
