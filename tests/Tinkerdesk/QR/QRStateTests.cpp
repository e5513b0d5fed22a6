// The QR generator's state and words without widgets: what a new state
// renders, the computes over text, level and colours, what the snapshot
// leaves out, the export image, and the screen's words in tables.

#include "Tinkerdesk/QR/QRState.h"

#include <gtest/gtest.h>

#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QR/QRText.h"
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"

namespace tinkerdesk {
namespace {

// Checked at compile time: a change to the state that breaks what live tools must offer stops the
// build here and not in some test.
static_assert(LiveTool<QRState>, "the QR state is a live tool");

// Each of these characters takes one byte in UTF-8, so the length given is also the byte count
// that the capacities are measured in.
QString ascii(int length) { return QString(length, QLatin1Char('q')); }

// Sets only text and level. The colours keep the defaults of the inputs, so cases built with this
// differ in nothing else.
QRState::Inputs inputsOf(const QString& text, QRCorrectionLevel level) {
    QRState::Inputs inputs;
    inputs.input = text;
    inputs.level = level;
    return inputs;
}

TEST(QRState, ANewStateRendersTheDefaultAddressAtMediumBlackOnWhite) {
    QRState state;
    EXPECT_TRUE(state.input().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(state.level(), QRCorrectionLevel::medium);
    EXPECT_EQ(state.exportSize(), 1024);
    // A new state has not rendered anything: the output stays empty until a compute result is set.
    EXPECT_EQ(state.output(), QROutput{});
    const QRState::Inputs inputs = state.inputs();
    EXPECT_EQ(inputs.foreground, qrOpaqueBlack);
    EXPECT_EQ(inputs.background, qrOpaqueWhite);
    // The compute works from the inputs alone and returns its output without storing it in the
    // state.
    const QROutput output = QRState::compute(inputs);
    ASSERT_TRUE(output.preview);
    EXPECT_FALSE(output.error);
    // The reference points into the output, which therefore has to stay alive for the checks
    // below.
    const QImage& image = *output.preview->image;
    // 19 bytes need version 2: 25 modules and the margin, 16 pixels each.
    EXPECT_EQ(image.size(), QSize(528, 528));
    // The corner lies in the light margin, which is four modules wide on each side: (25 + 8) × 16
    // = 528.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    const int factor = 16;
    // Skipping the four margin modules leads to pixel (64, 64), the outer corner of a finder
    // pattern, which is dark in every QR code whatever its text.
    EXPECT_EQ(image.pixel(4 * factor, 4 * factor), qRgb(0, 0, 0));
}

TEST(QRState, ComputesOverTextAndLevel) {
    // Shared by two rows: 2332 one-byte characters and 1166 two-byte ones have the same size and
    // must give the same message.
    const QString tooLongAtMedium = QStringLiteral("Text is 2332 bytes; a QR code at this correction level holds at most 2331.");
    const struct {
        const char* what;
        QString input;
        QRCorrectionLevel level;
        bool preview;
        std::optional<QString> error;
    } cases[] = {
        {"empty text", QString(), QRCorrectionLevel::medium, false, std::nullopt},
        {"a space is text", QStringLiteral(" "), QRCorrectionLevel::medium, true, std::nullopt},
        {"medium's capacity", ascii(2331), QRCorrectionLevel::medium, true, std::nullopt},
        {"one byte over medium", ascii(2332), QRCorrectionLevel::medium, false, tooLongAtMedium},
        {"the same text at low", ascii(2332), QRCorrectionLevel::low, true, std::nullopt},
        {"low's capacity", ascii(2953), QRCorrectionLevel::low, true, std::nullopt},
        {"one byte over low", ascii(2954), QRCorrectionLevel::low, false,
         QStringLiteral("Text is 2954 bytes; a QR code at this correction level holds at most 2953.")},
        {"quartile's capacity", ascii(1663), QRCorrectionLevel::quartile, true, std::nullopt},
        {"high's capacity", ascii(1273), QRCorrectionLevel::high, true, std::nullopt},
        {"one byte over high", ascii(1274), QRCorrectionLevel::high, false,
         QStringLiteral("Text is 1274 bytes; a QR code at this correction level holds at most 1273.")},
        // 1,166 characters, but 2,332 bytes.
        {"two-byte characters count as bytes", QString(1166, QChar(0x00E9)), QRCorrectionLevel::medium, false,
         tooLongAtMedium},
        {"four-byte characters at capacity", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(582) + QStringLiteral("ab"),
         QRCorrectionLevel::medium, true, std::nullopt},
    };
    // The rows sit on both sides of each limit, so an error of one byte in the check would show. A
    // text that is too long gives an error and no preview; empty text gives neither, because it is
    // not a mistake.
    for (const auto& c : cases) {
        const QROutput output = QRState::compute(inputsOf(c.input, c.level));
        EXPECT_EQ(output.preview.has_value(), c.preview) << c.what;
        EXPECT_EQ(output.error, c.error) << c.what;
        // Only outputs with a preview have an image to look at; the rows without one stop at the
        // checks above.
        if (output.preview) {
            EXPECT_FALSE(output.preview->image->isNull()) << c.what;
        }
    }
}

TEST(QRState, TheSizeMeasureIsTheUTF8SizeOfTheTextSetLast) {
    QRState state;
    // The size is already right for the default text, before any call to setInput.
    EXPECT_EQ(state.inputSize(), std::size_t(QRState::defaultInput.toUtf8().size()));
    const struct {
        QString text;
        std::size_t bytes;
    } cases[] = {
        {QStringLiteral("abc"), 3},
        {QStringLiteral("\u00E9t\u00E9"), 5},
        {QStringLiteral("\U0001F600"), 4},
        {QString(), 0},
        {QString(40000, QLatin1Char('x')), 40000},
    };
    for (const auto& c : cases) {
        state.setInput(c.text);
        EXPECT_EQ(state.inputSize(), c.bytes) << c.text.left(8).toStdString();
        // One overload is given the size and the other measures the text itself; both must lead to
        // the same words.
        EXPECT_EQ(QRText::statusValues(state.input(), state.inputSize(), state.level(), state.output()).trailing,
                  QRText::statusValues(state.input(), state.level(), state.output()).trailing);
    }
    // A text past the live threshold is not walked when it is set: its unit
    // count stands until its run, which encodes it, gives the exact size.
    const QString accents = QString(40000, QChar(0x00E9));
    state.setInput(accents);
    EXPECT_EQ(state.inputSize(), 40000u);
    // At 80000 bytes this run ends in an error and not in a preview, yet it still has to correct
    // the size from 40000 units to the true number.
    state.setOutput(QRState::compute(state.inputs()));
    EXPECT_EQ(state.inputSize(), 80000u);
    EXPECT_EQ(QRText::statusValues(state.input(), state.inputSize(), state.level(), state.output()).trailing,
              QStringLiteral("80000 / 2331 bytes"));
}

TEST(QRState, TheBitmapIsTheModuleCountTimesTheWholeFactor) {
    QRState state;
    state.setInput(QStringLiteral("hello"));  // version 1: 21 modules and the margin
    const QROutput output = QRState::compute(state.inputs());
    ASSERT_TRUE(output.preview);
    EXPECT_EQ(output.preview->image->size(), QSize(522, 522));  // 29 × 18
    // The factor is the smallest whole number that reaches the requested size, so the image is
    // never smaller than asked: 1024 / 29 is about 35.3, which becomes 36, and 29 × 36 = 1044.
    // Whole factors keep all modules equally wide, at the price of a few extra pixels.
    const struct { int exportSize; int side; } cases[] = {{256, 261}, {512, 522}, {1024, 1044}, {2048, 2059}};
    for (const auto& c : cases) {
        state.setExportSize(c.exportSize);
        const auto image = state.exportImage();
        ASSERT_TRUE(image) << c.exportSize;
        EXPECT_EQ(image->size(), QSize(c.side, c.side)) << c.exportSize;
    }
}

// The inputs decide when the preview must be computed again. A field that affects the picture has
// to be part of them, and one that does not would cause needless runs.
TEST(QRState, OnlyTextLevelAndColoursKeyThePreview) {
    QRState state;
    const QRState::Inputs initial = state.inputs();
    int changes = 0;
    // Counts announcements, to tell a real change from setting the same value twice.
    QObject::connect(&state, &QRState::changed, [&] { ++changes; });
    state.setExportSize(2048);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.inputs(), initial) << "the export size is read only when exporting";
    state.setExportSize(2048);
    EXPECT_EQ(changes, 1) << "the same value again announces nothing";

    state.setLevel(QRCorrectionLevel::high);
    EXPECT_NE(state.inputs(), initial);
    state.setLevel(QRCorrectionLevel::medium);
    // Inputs are compared by value, so going back to the old level gives the old key again.
    EXPECT_EQ(state.inputs(), initial);
    // The smallest step in one channel must already count as another colour.
    state.setForeground(QColor(0, 0, 1));
    EXPECT_NE(state.inputs(), initial);
    // Puts the foreground back first, so that the difference checked below can come only from the
    // background, which differs in opacity alone.
    state.setForeground(QColor(0, 0, 0));
    state.setBackground(QColor(255, 255, 255, 254));
    EXPECT_NE(state.inputs(), initial);
}

TEST(QRState, ColoursConvertToSRGBWithTheirFallbacks) {
    const struct {
        const char* what;
        QColor color;
        QRColor fallback;
        QRColor expected;
    } cases[] = {
        {"invalid foreground", QColor(), qrOpaqueBlack, qrOpaqueBlack},
        {"invalid background", QColor(), qrOpaqueWhite, qrOpaqueWhite},
        {"opaque red", QColor(255, 0, 0), qrOpaqueBlack, {1, 0, 0, 1}},
        {"clear", QColor(255, 255, 255, 0), qrOpaqueWhite, {1, 1, 1, 0}},
        {"HSV converts", QColor::fromHsv(120, 255, 255), qrOpaqueBlack, {0, 1, 0, 1}},
    };
    // Only an invalid colour takes the fallback. A fully transparent one is valid and keeps its
    // own channels with an opacity of 0, and a colour given as HSV is converted before it is
    // compared.
    for (const auto& c : cases) EXPECT_EQ(QRColor::from(c.color, c.fallback), c.expected) << c.what;

    // The same fallbacks through the state, where each of the two colours must get its own: black
    // in front, white behind.
    QRState state;
    state.setForeground(QColor());
    state.setBackground(QColor());
    EXPECT_EQ(state.inputs().foreground, qrOpaqueBlack);
    EXPECT_EQ(state.inputs().background, qrOpaqueWhite);
}

TEST(QRState, TheExportIsRenderedAfreshOrNotAtAll) {
    QRState state;
    // No output is ever set in this test, so every export below depends only on the current inputs
    // and cannot be an earlier preview.
    state.setInput(QString());
    EXPECT_FALSE(state.exportImage());
    state.setInput(ascii(1274));
    // 1274 bytes are one more than high holds, but fit within the 1663 of quartile, so changing
    // the level alone makes the export possible.
    state.setLevel(QRCorrectionLevel::high);
    EXPECT_FALSE(state.exportImage());
    state.setLevel(QRCorrectionLevel::quartile);
    EXPECT_TRUE(state.exportImage());

    // A clear background leaves the light modules transparent in the file.
    state.setInput(QStringLiteral("clear"));
    state.setForeground(QColor(20, 30, 140));
    state.setBackground(QColor(255, 255, 255, 0));
    const auto image = state.exportImage();
    ASSERT_TRUE(image);
    // Encodes the image and reads it back, which checks that the transparency survives in the PNG
    // and not just in memory.
    const auto png = QRCodeImage::pngData(*image);
    ASSERT_TRUE(png);
    const QImage read = QImage::fromData(*png, "png");
    EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
    // The five letters fit version 1, so the width is 21 + 8 = 29 modules. Deriving the factor
    // from the width keeps the check independent of the export size.
    const int factor = read.width() / 29;
    EXPECT_EQ(read.pixel(4 * factor, 4 * factor), qRgb(20, 30, 140));
}

TEST(QRText, ByteCountsAndSizes) {
    const struct { std::int64_t bytes; QRCorrectionLevel level; const char* expected; } counts[] = {
        {0, QRCorrectionLevel::medium, "0 / 2331 bytes"},
        {2953, QRCorrectionLevel::low, "2953 / 2953 bytes"},
        {1664, QRCorrectionLevel::quartile, "1664 / 1663 bytes"},
        {12, QRCorrectionLevel::high, "12 / 1273 bytes"},
    };
    // A count above the capacity is shown as it is, not cut off: 1664 / 1663.
    for (const auto& c : counts) EXPECT_EQ(QRText::byteCount(c.bytes, c.level), QString::fromUtf8(c.expected));
    const char* sizes[] = {"256 px", "512 px", "1024 px", "2048 px"};
    // Expected texts are matched to the table by position, so an added or moved size needs the
    // same change in the list above. The levels below work the same way.
    for (std::size_t i = 0; i < QRState::exportSizes.size(); ++i)
        EXPECT_EQ(QRText::sizeItem(QRState::exportSizes[i]), QString::fromUtf8(sizes[i]));
    const char* levels[] = {"Low (7%)", "Medium (15%)", "Quartile (25%)", "High (30%)"};
    for (std::size_t i = 0; i < qrCorrectionLevelTable.size(); ++i)
        EXPECT_EQ(QRText::levelTitle(qrCorrectionLevelTable[i].value), QString::fromUtf8(levels[i]));
}

TEST(QRText, TheStatusLineShowsTheErrorOnlyOverText) {
    // Built by hand with numbers that fit none of the rows, which shows that the line repeats the
    // output's message and does not make its own.
    const QROutput failed{std::nullopt, QStringLiteral("Text is 9 bytes; a QR code at this correction level holds at most 7.")};
    const struct {
        const char* what;
        QString input;
        QRCorrectionLevel level;
        QROutput output;
        std::optional<QString> error;
        QString trailing;
    } cases[] = {
        {"empty", QString(), QRCorrectionLevel::medium, QROutput{}, std::nullopt, QStringLiteral("0 / 2331 bytes")},
        {"a stale error over empty text", QString(), QRCorrectionLevel::high, failed, std::nullopt,
         QStringLiteral("0 / 1273 bytes")},
        {"an error", QStringLiteral("too long!"), QRCorrectionLevel::low, failed, failed.error,
         QStringLiteral("9 / 2953 bytes")},
        {"bytes, not characters", QStringLiteral("\u00E9t\u00E9"), QRCorrectionLevel::medium, QROutput{}, std::nullopt,
         QStringLiteral("5 / 2331 bytes")},
    };
    // An error is hidden while the text is empty, since it can only belong to an earlier text. The
    // byte count comes from the text and level of the row and ignores the output.
    for (const auto& c : cases) {
        const StatusLineValues values = QRText::statusValues(c.input, c.level, c.output);
        EXPECT_EQ(values.errorText, c.error) << c.what;
        EXPECT_EQ(values.trailing, c.trailing) << c.what;
        // Neither flag is set even when there is an error; it is carried by the error text alone.
        EXPECT_FALSE(values.ok) << c.what;
        EXPECT_FALSE(values.error) << c.what;
    }
}

TEST(QRText, ColourWords) {
    const struct { QColor color; const char* expected; } cases[] = {
        {QColor(0, 0, 0), "#000000"},
        {QColor(26, 43, 60), "#1A2B3C"},
        {QColor(255, 255, 255, 128), "#FFFFFF, 50% opacity"},
        {QColor(255, 255, 255, 0), "#FFFFFF, 0% opacity"},
        {QColor(10, 20, 30, 254), "#0A141E, 99% opacity"},
        {QColor::fromHsv(0, 255, 255), "#FF0000"},
        {QColor(), "None"},
    };
    // Opacity is named only when the colour is not opaque, and it is rounded down: 254 / 255 is
    // 99.6%, shown as 99%, so a colour that is not quite opaque never reads as 100%. An invalid
    // colour has a word of its own.
    for (const auto& c : cases) EXPECT_EQ(QRText::colorText(c.color), QString::fromUtf8(c.expected)) << c.expected;
    EXPECT_EQ(QRText::swatchDescription(QRText::backgroundLabel, QColor(255, 255, 255, 128)),
              QStringLiteral("Background: #FFFFFF, 50% opacity"));
}

TEST(QRText, SuggestedNamesEndInPNG) {
    // Only the host of an address goes into the name; the scheme, path and query are left out. A
    // text of nothing but spaces falls back to a fixed name.
    EXPECT_EQ(QRText::suggestedFileName(QStringLiteral("https://example.com/a?b")), QStringLiteral("qr-example.com.png"));
    EXPECT_EQ(QRText::suggestedFileName(QStringLiteral("  ")), QStringLiteral("qr-code.png"));
}

}  // namespace
}  // namespace tinkerdesk
