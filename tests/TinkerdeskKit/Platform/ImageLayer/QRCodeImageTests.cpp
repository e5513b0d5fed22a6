/*
 * Checks QR codes from the encoded modules to the picture and its PNG bytes. encode turns bytes
 * into a square of modules with the margin included, paint enlarges that by a whole factor, render
 * goes from bytes to picture in one call, and pngData serialises the result. The expected numbers
 * follow from the symbol sizes of the QR standard, mostly from the smallest symbol, 29 modules a
 * side with its margin. The last test hands the finished files to an external reader and is
 * skipped where that is not installed.
 */
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tinkerdesk {
namespace {

// Printable ASCII that no encoder can squeeze into the numeric or
// alphanumeric modes, so its length is exactly what byte mode holds.
std::string text(std::size_t length) {
    std::string out;
    out.reserve(length);
    // 7 and 26 have no common factor, so the letters run a, h, o, v, c and on through the whole
    // alphabet before repeating. One character is one byte, so length is also the byte count.
    for (std::size_t i = 0; i < length; ++i) out += static_cast<char>('a' + (i * 7) % 26);
    return out;
}

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);

TEST(QRCodeImageEncode, TheQuietZoneAndTheLevelDecideTheSide) {
    // What a version-1 symbol holds in byte mode at each level: that many
    // bytes give 21 modules and the 4-module margin on both sides, one more
    // byte needs version 2 (25 modules).
    struct Case { QRCorrectionLevel level; std::size_t version1Bytes; };
    const Case cases[] = {{QRCorrectionLevel::low, 17},
                          {QRCorrectionLevel::medium, 14},
                          {QRCorrectionLevel::quartile, 11},
                          {QRCorrectionLevel::high, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.level)));
        const auto fits = QRCodeImage::encode(bytesOf(text(c.version1Bytes)), c.level);
        ASSERT_TRUE(fits);
        // 21 modules and two margins of 4 make 29; for version 2 below, 25 and 8 make 33.
        EXPECT_EQ(fits->side, 29);
        const auto grows = QRCodeImage::encode(bytesOf(text(c.version1Bytes + 1)), c.level);
        ASSERT_TRUE(grows);
        EXPECT_EQ(grows->side, 33);
    }
}

TEST(QRCodeImageEncode, AVersion40SymbolHoldsTheLevelsCapacityAndNoMore) {
    // The limits come from the same table that the code publishes, so a wrong maxBytes fails here:
    // too high and the full text does not encode, too low and one byte more still does.
    for (const auto& row : qrCorrectionLevelTable) {
        SCOPED_TRACE(std::string(row.rawValue));
        const auto full = QRCodeImage::encode(bytesOf(text(static_cast<std::size_t>(row.maxBytes))), row.value);
        ASSERT_TRUE(full);
        // A version has 17 + 4 × version modules a side, which gives 177 for version 40, the
        // largest; the 8 are the two margins.
        EXPECT_EQ(full->side, 177 + 8);
        EXPECT_FALSE(QRCodeImage::encode(bytesOf(text(static_cast<std::size_t>(row.maxBytes) + 1)), row.value));
    }
}

TEST(QRCodeImageEncode, TheMarginIsLightAndTheFinderCornersDark) {
    const auto modules = QRCodeImage::encode(bytesOf("https://example.com"), QRCorrectionLevel::medium);
    ASSERT_TRUE(modules);
    const int side = modules->side;
    // i runs along a side and m into the margin's depth, so the four checks cover the left, right,
    // top and bottom bands in full.
    for (int i = 0; i < side; ++i)
        for (int m = 0; m < QRCodeImage::quietZoneModules; ++m) {
            EXPECT_FALSE(modules->isDark(i, m));
            EXPECT_FALSE(modules->isDark(m, i));
            EXPECT_FALSE(modules->isDark(i, side - 1 - m));
            EXPECT_FALSE(modules->isDark(side - 1 - m, i));
        }
    // The outer rings of the three finder patterns start right inside the margin.
    const int q = QRCodeImage::quietZoneModules;
    // Only three corners are checked, as a QR symbol has no finder pattern at the bottom right.
    EXPECT_TRUE(modules->isDark(q, q));
    EXPECT_TRUE(modules->isDark(side - 1 - q, q));
    EXPECT_TRUE(modules->isDark(q, side - 1 - q));
    // ... and each is set apart by a light separator.
    EXPECT_FALSE(modules->isDark(q + 7, q));
    // A finder is seven modules wide, so the eighth one in from the margin is light. With a side
    // of 33 and a margin of 4, the right-hand finder covers columns 22 to 28 and column 21
    // separates it.
    EXPECT_FALSE(modules->isDark(side - 1 - q - 7, q));
    EXPECT_FALSE(modules->isDark(q, side - 1 - q - 7));
}

TEST(QRCodeImagePaint, TheScaleIsTheWholeFactorAtOrAboveTheTarget) {
    const auto version1 = QRCodeImage::encode(bytesOf("hello"), QRCorrectionLevel::medium);
    ASSERT_TRUE(version1);
    // The sizes below are multiples of 29 and mean nothing for another side, so the test stops
    // here if the symbol has grown.
    ASSERT_EQ(version1->side, 29);
    struct Case { int target; int side; };
    // The factor is rounded up, so the picture is never smaller than asked for: 256 / 29 is 8.8,
    // which gives 9 × 29 = 261. A target of 0 still gives one pixel per module.
    const Case cases[] = {{0, 29}, {1, 29}, {29, 29}, {30, 58}, {256, 261}, {512, 522}, {1024, 1044}, {2048, 2059}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const QImage image = QRCodeImage::paint(*version1, c.target, black, white);
        EXPECT_EQ(image.width(), c.side);
        EXPECT_EQ(image.height(), c.side);
    }
}

TEST(QRCodeImagePaint, EveryModuleIsASquareOfOneOfTheTwoColours) {
    const auto modules = QRCodeImage::encode(bytesOf("modules"), QRCorrectionLevel::high);
    ASSERT_TRUE(modules);
    const QColor dark(200, 30, 60);
    const QColor light(10, 220, 120, 128);
    const QImage image = QRCodeImage::paint(*modules, 100, dark, light);
    const int factor = image.width() / modules->side;
    // Seven bytes fit version 1 at the high level, so the side is 29, and 100 / 29 = 3.4 is
    // rounded up to 4.
    ASSERT_EQ(factor, 4);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Whole-number division maps a pixel to its module: columns 0 to 3 belong to module 0,
            // columns 4 to 7 to module 1.
            const QRgb expected = modules->isDark(x / factor, y / factor) ? dark.rgba() : light.rgba();
            // ASSERT ends the test at the first wrong pixel; a misplaced grid would otherwise
            // report thousands of them.
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(QRCodeImagePNG, TheColoursAndTheirAlphaSurviveThePNG) {
    struct Case { QColor foreground; QColor background; };
    // The second background is white with an alpha of 0. Its full value is compared below, so the
    // colour has to survive even where it is invisible, which a premultiplied format would lose.
    const Case cases[] = {{black, white},
                          {QColor(20, 40, 200), QColor(255, 255, 255, 0)},
                          {QColor(255, 255, 255), QColor(0, 0, 0, 128)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.name(QColor::HexArgb).toStdString());
        const QImage image = QRCodeImage::render(bytesOf("alpha"), QRCorrectionLevel::low, 64, c.foreground, c.background);
        ASSERT_FALSE(image.isNull());
        const auto png = QRCodeImage::pngData(image);
        ASSERT_TRUE(png);
        ASSERT_TRUE(png->startsWith("\x89PNG"));
        const QImage read = QImage::fromData(*png, "png");
        ASSERT_EQ(read.size(), image.size());
        const int factor = image.width() / 29;
        // The corner pixel lies in the margin. Four modules in from both edges begins the top left
        // finder, which is dark in every symbol.
        EXPECT_EQ(read.pixel(0, 0), c.background.rgba());
        EXPECT_EQ(read.pixel(4 * factor, 4 * factor), c.foreground.rgba());
    }
}

TEST(QRCodeImageRender, RendersOnManyThreadsAtOnceAsOnOne) {
    std::vector<std::string> messages;
    // Lengths run from 100 to 1,555 bytes, which stays within the 1,663 that the quartile level
    // can hold. The symbols differ in size, so state shared between threads would be likely to
    // show up as a wrong picture.
    for (std::size_t i = 0; i < 16; ++i) messages.push_back(text(100 + 97 * i));
    std::vector<QImage> serial;
    for (const std::string& message : messages)
        serial.push_back(QRCodeImage::render(bytesOf(message), QRCorrectionLevel::quartile, 300, black, white));
    std::vector<std::future<QImage>> running;
    // launch::async forces a separate thread, where the default policy could run the work lazily
    // in get(). The reference captured is to the element in messages, which outlives the tasks.
    for (const std::string& message : messages)
        running.push_back(std::async(std::launch::async, [&message] {
            return QRCodeImage::render(bytesOf(message), QRCorrectionLevel::quartile, 300, black, white);
        }));
    for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(running[i].get(), serial[i]) << i;
}

// zbar, an independent reader, must read back what we wrote.
TEST(QRCodeImageRender, ZbarReadsEveryLevelAtEveryExportSize) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is needed to read the codes back";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // At full capacity the symbol is 185 modules wide, so these sizes give factors from 2 (370
    // pixels) to 12 (2,220 pixels).
    const int sizes[] = {256, 512, 1024, 2048};
    for (const auto& row : qrCorrectionLevelTable) {
        // A short text and the level's whole capacity.
        for (const std::string& message : {std::string("https://example.com/read?level=") + std::string(row.rawValue),
                                           text(static_cast<std::size_t>(row.maxBytes))}) {
            for (const int size : sizes) {
                SCOPED_TRACE(std::string(row.rawValue) + " " + std::to_string(message.size()) + " bytes at " +
                             std::to_string(size));
                const QImage image = QRCodeImage::render(bytesOf(message), row.value, size, black, white);
                const auto png = QRCodeImage::pngData(image);
                ASSERT_TRUE(png);
                const QString path = QDir(dir.path()).filePath(QStringLiteral("code.png"));
                QFile file(path);
                // The same file is reused for every code, so it must be truncated, or a shorter
                // PNG would keep the tail of a longer one.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(*png);
                // Closing flushes the data before the other process opens the file.
                file.close();
                QProcess zbar;
                // Raw output leaves out the symbology prefix. All symbologies are switched off
                // before QR is switched on, and the order matters because the options apply in
                // turn.
                zbar.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                     QStringLiteral("-Sqrcode.enable"), path});
                ASSERT_TRUE(zbar.waitForFinished(60000));
                QByteArray out = zbar.readAllStandardOutput();
                // zbarimg ends its output with a newline that is not part of the message. Only one
                // is removed, so any other difference still shows.
                if (out.endsWith('\n')) out.chop(1);
                EXPECT_EQ(out.toStdString(), message);
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
