/*
 * Pins the exact strings shown for quality, naming, lists, rows and summaries. The tests hand
 * plain values or hand-built items straight to the ImagePackText functions, so no picture is
 * decoded and no batch runs. Most are tables of inputs and expected texts, and the item helpers
 * supply just the byte counts and errors that the row and summary texts are built from.
 */
#include "Tinkerdesk/ImagePack/ImagePackText.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackText;

// The length of data stands for the size of the output. Its zero bytes are no picture, so the
// result is fit for size texts but not for decoding.
ImagePackEncoded output(std::size_t bytes) {
    ImagePackEncoded out;
    out.fileName = "out.png";
    out.data.assign(bytes, 0);
    return out;
}

// bytes is the size of the source and outputs lists one byte count per result: item(480'000,
// {120'000}) is a 480 KB image with one 120 KB output. The defaults give an item with neither a
// result nor an error.
ImageBatchItem item(std::int64_t bytes, std::vector<std::size_t> outputs = {}, std::optional<QString> error = {}) {
    ImageBatchItem made;
    made.name = QStringLiteral("photo.jpg");
    made.bytes = bytes;
    for (std::size_t size : outputs) made.outputs.push_back(output(size));
    made.error = std::move(error);
    return made;
}

TEST(ImagePackText, QualityRoundsHalvesAwayFromZero) {
    // 0.125 is exact in binary, so 12.5 tells rounding away from zero (13) from rounding to even
    // (12). 0.994 stays below the half and gives 99, while 0.995 goes up to 100.
    const std::pair<double, QString> cases[] = {
        {0.125, "Quality 13%"}, {0.82, "Quality 82%"}, {0.05, "Quality 5%"}, {1.0, "Quality 100%"},
        {0.005, "Quality 1%"},  {0.994, "Quality 99%"}, {0.995, "Quality 100%"},
    };
    for (const auto& [quality, text] : cases) EXPECT_EQ(qualityLabel("Quality", quality), text) << quality;
    EXPECT_EQ(qualityAccessibleValue(0.125), "13 percent");
    // Converting NaN to an int is undefined in C++, so it needs a fixed answer of its own.
    EXPECT_EQ(qualityPercent(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ImagePackText, FormatHelpTellsWhetherWebPIsWritten) {
    // The argument lists the formats that can be written; leaving webp out of it brings the
    // explanation.
    EXPECT_EQ(formatHelp({ImageFileFormat::png, ImageFileFormat::webp}), "Output format");
    EXPECT_EQ(formatHelp({ImageFileFormat::png, ImageFileFormat::jpeg}),
              "Output format (this computer reads WebP but can't write it)");
}

TEST(ImagePackText, NamingLabelAndExample) {
    // The second argument is the default to compare with. An empty pattern differs from it and so
    // counts as custom too.
    EXPECT_EQ(namingLabel("{name}", "{name}"), "Naming");
    EXPECT_EQ(namingLabel("{name}-small", "{name}"), "Naming (Custom)");
    EXPECT_EQ(namingLabel("", "{name}"), "Naming (Custom)");
    // The examples share one imagined image: photo, 1280 × 960, number 1, JPEG. So {n}-{format}
    // becomes 1-jpg, and the extension is still added after it.
    const std::pair<QString, QString> examples[] = {
        {"{name}", "Example: photo.jpg"},
        {"{name}-{w}x{h}", "Example: photo-1280x960.jpg"},
        {"{n}-{format}", "Example: 1-jpg.jpg"},
    };
    for (const auto& [pattern, text] : examples) EXPECT_EQ(namingExample(pattern), text) << pattern.toStdString();
    // An empty pattern shows whatever the naming makes of it, never nothing.
    EXPECT_TRUE(namingExample("").startsWith("Example: "));
    EXPECT_GT(namingExample("").size(), QString("Example: ").size());
}

TEST(ImagePackText, ListDetailByMode) {
    struct Case {
        bool multiple;
        std::size_t count;
        std::int64_t total;
        std::optional<std::int64_t> selected;
        std::optional<QString> detail;
    };
    // An empty list gives no text in either mode, which is not the same as an empty string. With
    // several images allowed the count precedes the total; with one, the size stands alone. Units
    // step by 1000, so 999 stays in bytes.
    const Case cases[] = {
        {true, 0, 0, std::nullopt, std::nullopt},
        {false, 0, 0, std::nullopt, std::nullopt},
        {true, 3, 1'200'000, 400'000, QString("3 · 1.2 MB")},
        {true, 1, 999, 999, QString("1 · 999 B")},
        {false, 1, 480'000, 480'000, QString("480 KB")},
    };
    for (const Case& c : cases) EXPECT_EQ(listDetail(c.multiple, c.count, c.total, c.selected), c.detail) << c.count;
    EXPECT_EQ(addHelp(true), "Add Images… (Ctrl+O)");
    EXPECT_EQ(addHelp(false), "Open Image… (Ctrl+O)");
}

TEST(ImagePackText, RowDetailShowsTheErrorOnlyForUnreadableImages) {
    ImageBatchItem readable = item(1000);
    readable.size = ImagePixelSize{1280, 960};
    readable.format = ImageFileFormat::jpeg;
    readable.note = QStringLiteral("first of 12 frames");
    EXPECT_EQ(rowDetail(readable), "1280 × 960 · JPEG · first of 12 frames");
    // Size and format are already known here, so an error from a later step must not push them out
    // of the row.
    readable.error = QStringLiteral("Couldn't encode.");
    EXPECT_EQ(rowDetail(readable), "1280 × 960 · JPEG · first of 12 frames");

    const ImageBatchItem unreadable = item(10, {}, QStringLiteral("“a.jpg” isn't an image."));
    EXPECT_EQ(rowDetail(unreadable), "“a.jpg” isn't an image.");
    EXPECT_EQ(rowDetail(item(10)), "");
    EXPECT_EQ(rowErrorAccessibleName("Bad."), "Error: Bad.");
}

TEST(ImagePackText, RowSizeTextByOutputCount) {
    struct Case {
        ImageBatchItem item;
        bool showsOutput;
        QString text;
    };
    // A single output shows the change: 120 KB is a quarter of 480 KB, hence −75%. Several outputs
    // show their count instead, and showsOutput false hides an output that does exist.
    const Case cases[] = {
        {item(480'000), true, "480 KB"},
        {item(480'000, {120'000}), true, "480 KB → 120 KB (−75%)"},
        {item(480'000, {1000, 1000, 1000, 1000}), true, "480 KB → 4 files"},
        {item(480'000, {120'000}), false, "480 KB"},
    };
    for (const Case& c : cases) EXPECT_EQ(rowSizeText(c.item, c.showsOutput), c.text) << c.text.toStdString();
}

TEST(ImagePackText, OptionsTitleCountsChangedOptions) {
    const std::pair<int, QString> cases[] = {{0, "Options"}, {1, "Options (1)"}, {2, "Options (2)"}, {-1, "Options"}};
    for (const auto& [count, title] : cases) EXPECT_EQ(optionsTitle(count), title) << count;
}

TEST(ImagePackText, ProgressTexts) {
    EXPECT_EQ(progressText(2, 5), "2/5");
    EXPECT_EQ(progressText(0, 0), "0/0");
    EXPECT_EQ(progressAccessibleName(2, 5), "Processing 2 of 5");
}

TEST(ImagePackText, SummaryText) {
    const QString failure = QStringLiteral("“b.jpg” isn't an image.");
    const QString other = QStringLiteral("“c.jpg” isn't an image.");
    struct Case {
        const char* name;
        std::vector<ImageBatchItem> items;
        std::optional<QString> message;
        Summary summary;
    };
    // A failed item counts as an image and as a failure, but its bytes stay out of the sizes: the
    // 5'000'000 of the second case don't appear in 480 KB → 120 KB. In the third case 910 KB of
    // 2.4 MB is about 38 %, hence −62%. When all items fail, the first error fills the second
    // field and the message is dropped.
    const Case cases[] = {
        {"one output", {item(480'000, {120'000})}, std::nullopt, {QString("1 image · 480 KB → 120 KB (−75%)"), {}}},
        {"one failed of two: the change covers the other",
         {item(480'000, {120'000}), item(5'000'000, {}, failure)},
         std::nullopt,
         {QString("2 images · 480 KB → 120 KB (−75%) · 1 failed"), {}}},
        {"three, one failed",
         {item(1'200'000, {455'000}), item(1'200'000, {455'000}), item(9, {}, failure)},
         std::nullopt,
         {QString("3 images · 2.4 MB → 910 KB (−62%) · 1 failed"), {}}},
        {"all failed: the first error alone", {item(1, {}, failure), item(1, {}, other)}, QString("Exported 1 file to out."),
         {{}, failure}},
        {"no outputs yet: the message", {item(1), item(2)}, QString("Cancelled."), {QString("Cancelled."), {}}},
        {"no outputs and no message", {item(1)}, std::nullopt, {}},
        {"empty batch", {}, std::nullopt, {}},
        {"message after the change",
         {item(1000, {1000})},
         QString("Exported 1 file to out."),
         {QString("1 image · 1 KB → 1 KB (±0%) · Exported 1 file to out."), {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(summaryText(c.items, c.message), c.summary) << c.name;
}

}  // namespace
}  // namespace tinkerdesk
