/*
 * Tests QRDecoder from whole picture files down to its separate steps. The fixture tests send real
 * pictures through detection, sorting and numbering, while the reading-order and collect tests
 * build Symbol values by hand, so no picture or detector takes part in them. Results come back as
 * an expected-style value: either a list of codes, where an empty list means a readable picture
 * without codes, or a DecodeError compared by value or by its message. The pasteboard test covers
 * only which item is chosen, so its image bytes are never decoded.
 */
#include "TinkerdeskKit/QR/QRDecoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "ImageLayerTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;
using BarcodeReader::NormalizedBox;
using BarcodeReader::Symbol;

// Names must be relative: joining an absolute path with operator/ would drop the fixture folder.
fs::path fixture(const std::string& name) { return fs::path(TINKERDESK_FIXTURES) / "qr" / name; }

Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Keeps the list's order, so comparing against a literal list also checks reading order; ids and
// symbologies are dropped.
std::vector<std::string> payloads(const QRDecoder::Codes& codes) {
    std::vector<std::string> out;
    for (const DecodedCode& code : codes) out.push_back(code.payload);
    return out;
}

// Builds a box 0.1 wide and 0.1 high from its left edge and its vertical centre. Fractions grow
// upwards, so a larger midY is higher in the picture: symbol("a", 0.8, 0.7) spans x 0.8 to 0.9 and
// y 0.65 to 0.75. A nullopt payload stands for a symbol that was found but gave no text.
Symbol symbol(std::optional<std::string> payload, double minX, double midY, std::string symbology = "QRCode") {
    return Symbol{std::move(payload), std::move(symbology), NormalizedBox{minX, midY - 0.05, minX + 0.1, midY + 0.05}};
}

TEST(QRDecoderFixtures, EveryErrorCorrectionLevelReadsBackItsText) {
    for (const char* level : {"L", "M", "Q", "H"}) {
        // Each picture's text ends in its own level letter, so reading the wrong file could not
        // pass.
        const auto codes = QRDecoder::decodeFile(fixture(std::string("level-") + level + ".png"));
        ASSERT_TRUE(codes) << level << ": " << codes.error().localizedDescription();
        ASSERT_EQ(codes->size(), 1u) << level;
        EXPECT_EQ((*codes)[0], (DecodedCode{0, std::string("https://example.com/level-") + level, "QR"})) << level;
    }
}

TEST(QRDecoderFixtures, CodesOnOneRowAreListedLeftToRightAndCardsTopToBottom) {
    const auto row = QRDecoder::decodeFile(fixture("two-on-row.png"));
    ASSERT_TRUE(row);
    EXPECT_EQ(payloads(*row), (std::vector<std::string>{"LEFT", "RIGHT"}));
    // Ids count from 0 in reading order, so the right-hand code is 1.
    EXPECT_EQ((*row)[1].id, 1);
    const auto column = QRDecoder::decodeFile(fixture("url-wifi-text.png"));
    ASSERT_TRUE(column);
    // The Wi-Fi payload comes back verbatim, semicolons included; decoding does not interpret it.
    EXPECT_EQ(payloads(*column), (std::vector<std::string>{"https://tinkerdesk.example/read",
                                                           "WIFI:T:WPA;S:Workshop;P:s3cret-pass;;",
                                                           "Plain words in a code"}));
}

// One listed code would also result if the detector had missed a symbol, so the raw symbols are
// checked before the merged result.
TEST(QRDecoderFixtures, OneTextAsQRAndAsDataMatrixIsListedOnceUnderTheFirstSymbology) {
    const QImage picture = QImage(QString::fromStdString(fixture("same-as-qr-and-datamatrix.png").string()))
                               .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(picture.isNull());
    // The row length is passed separately from the width because QImage pads each row to a
    // multiple of four bytes; a 37-pixel gray row, for example, takes 40.
    const auto symbols = BarcodeReader::read({picture.constBits(), picture.width(), picture.height(),
                                              static_cast<int>(picture.bytesPerLine())});
    std::vector<std::string> found;
    for (const Symbol& s : symbols) found.push_back(s.symbology);
    // Sorted because only the set of symbologies matters here, not the order the detector reports
    // them in.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, (std::vector<std::string>{"DataMatrix", "QRCode"})) << "the detector must see both symbols";
    const auto codes = QRDecoder::decodeFile(fixture("same-as-qr-and-datamatrix.png"));
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (QRDecoder::Codes{{0, "same text", "QR"}}));
}

// The comparator first looks at the vertical distance of the two centres: beyond the tolerance the
// higher one wins, within it the smaller minX wins. Two symbols in the same place must compare
// false, since a sort comparator may not put equal elements before each other.
TEST(QRDecoderReadingOrder, RowsWithinTheToleranceGoLeftToRightOthersTopToBottom) {
    struct Case {
        const char* name;
        Symbol a, b;
        bool aFirst;
    };
    // In the "just over" case the centres 0.5205 and 0.50 differ by 0.0205, so height decides and
    // a comes first although it starts at 0.6 and b at 0.2.
    const Case cases[] = {
        {"higher first even when further right", symbol("a", 0.8, 0.7), symbol("b", 0.1, 0.3), true},
        {"lower after even when further left", symbol("a", 0.1, 0.3), symbol("b", 0.8, 0.7), false},
        {"centres 0.02 apart are one row", symbol("a", 0.6, 0.50), symbol("b", 0.2, 0.52), false},
        {"one row, left first", symbol("a", 0.2, 0.52), symbol("b", 0.6, 0.50), true},
        {"centres just over 0.02 apart are two rows", symbol("a", 0.6, 0.5205), symbol("b", 0.2, 0.50), true},
        {"same place: neither first", symbol("a", 0.2, 0.5), symbol("b", 0.2, 0.5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(QRDecoder::readingOrder(c.a, c.b), c.aFirst) << c.name;
}

TEST(QRDecoderCollect, SkipsRepeatsAndTextlessSymbolsAndNumbersWithoutGaps) {
    struct Case {
        const char* name;
        std::vector<Symbol> symbols;
        QRDecoder::Codes expected;
    };
    // The "same text" case gives the QR symbol first in the input, yet the Data Matrix one at x
    // 0.1 is kept, so sorting has to happen before repeats are dropped. In the "dense" case the
    // nullopt, the empty text and the second "one" use up no number, which leaves "two" with id 1
    // and "three" with id 2. QRCode and DataMatrix are renamed for display; other names pass
    // through.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a repeat lower down is dropped",
         {symbol("x", 0.1, 0.2), symbol("x", 0.1, 0.8)},
         {{0, "x", "QR"}}},
        {"the same text in another symbology keeps the first in reading order",
         {symbol("same", 0.6, 0.5, "QRCode"), symbol("same", 0.1, 0.5, "DataMatrix")},
         {{0, "same", "Data Matrix"}}},
        {"ids stay dense over skipped symbols",
         {symbol("one", 0.1, 0.9), symbol(std::nullopt, 0.1, 0.8), symbol("", 0.1, 0.7), symbol("one", 0.1, 0.6),
          symbol("two", 0.1, 0.5, "Aztec"), symbol("three", 0.1, 0.4, "PDF417")},
         {{0, "one", "QR"}, {1, "two", "Aztec"}, {2, "three", "PDF417"}}},
        {"other symbologies keep the detector's name", {symbol("m", 0.1, 0.5, "MaxiCode")}, {{0, "m", "MaxiCode"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(QRDecoder::collect(c.symbols), c.expected) << c.name;
}

TEST(QRDecoderCollect, ManyCodesOnNearlyOneRowNeverBreakTheSort) {
    // The row tolerance is not transitive; the sort must survive it.
    std::vector<Symbol> symbols;
    // 37 and 255 share no factor, so all 255 left edges differ, and distinct payloads mean none is
    // dropped as a repeat. Heights run from 0.5 to 0.536: 0.5 and 0.518 share a row, as do 0.518
    // and 0.536, but 0.5 and 0.536 do not. Handing such an ordering straight to std::sort is
    // undefined behaviour.
    for (int i = 0; i < 255; ++i) symbols.push_back(symbol(std::to_string(i), (i * 37 % 255) / 255.0, 0.5 + (i % 7) * 0.006));
    EXPECT_EQ(QRDecoder::collect(symbols).size(), 255u);
}

TEST(QRDecoderBoxes, PixelQuadrilateralsBecomeLowerLeftOriginFractions) {
    // Pixel rows count downwards while box fractions count upwards, so the largest pixel y gives
    // minY. The corners span x 10 to 50 and y 20 to 60 in a 100 by 200 picture, giving x 0.1 to
    // 0.5 and y 0.7 to 0.9.
    const NormalizedBox box = BarcodeReader::normalizedBox({{10, 20}, {50, 22}, {48, 60}, {12, 58}}, 100, 200);
    EXPECT_DOUBLE_EQ(box.minX, 0.10);
    EXPECT_DOUBLE_EQ(box.maxX, 0.50);
    EXPECT_DOUBLE_EQ(box.minY, 1 - 60.0 / 200);
    EXPECT_DOUBLE_EQ(box.maxY, 1 - 20.0 / 200);
}

TEST(QRDecoderErrors, MessagesReadAsTheReaderShowsThem) {
    using E = QRDecoder::DecodeError;
    // A megabyte is 1,000,000 bytes here. 50,000,001 bytes would round to the limit itself, so
    // that message spells out both numbers in full, whereas 123,456,789 can be shortened to 123.5
    // MB.
    const std::pair<E, std::string> cases[] = {
        {E::tooLarge(0), "The image is 0 bytes \u2014 the limit is 50 MB."},
        {E::tooLarge(50'000'001), "The image is 50,000,001 bytes \u2014 the limit is 50,000,000 bytes."},
        {E::tooLarge(123'456'789), "The image is 123.5 MB \u2014 the limit is 50 MB."},
        {E::failed("No such file or directory."), "The image couldn't be read: No such file or directory."},
        {E::notAnImage(), "That file isn't an image."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.localizedDescription(), text);
}

TEST(QRDecoderFiles, BadInputFailsWithItsOwnWords) {
    TempDir dir;
    const fs::path text = dir.path() / "words.png";
    writeFile(text, "hello, not a picture\n");
    const fs::path pipe = dir.path() / "pipe.png";
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a decoder that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path huge = dir.path() / "huge.png";
    // resize_file needs an existing file, so an empty one is made first.
    writeFile(huge, "");
    fs::resize_file(huge, 50'000'001);  // sparse: refused by its size, never read
    using E = QRDecoder::DecodeError;
    struct Case {
        const char* name;
        fs::path path;
        std::optional<E> error;        // exact error, when known
        std::string messageStart;      // otherwise the start of its message
    };
    const Case cases[] = {
        {"text named .png", text, E::notAnImage(), {}},
        {"named pipe", pipe, E::failed(QRDecoder::notRegularFileMessage), {}},
        {"one byte over the limit", huge, E::tooLarge(50'000'001), {}},
        {"missing", dir.path() / "missing.png", std::nullopt, "The image couldn't be read: "},
        {"folder", dir.path(), std::nullopt, "The image couldn't be read: "},
        {"declares 60,000 × 60,000 pixels", fixture("bomb.png"), std::nullopt,
         "The image couldn't be read: The image is too large to open"},
    };
    for (const Case& c : cases) {
        const auto codes = QRDecoder::decode(QRDecoder::PasteboardImage::fromFile(c.path));
        ASSERT_FALSE(codes) << c.name;
        // Where no exact error is given, only the start of the message is compared; rfind with
        // position 0 matches at the very beginning or not at all.
        if (c.error) EXPECT_EQ(codes.error(), *c.error) << c.name;
        else EXPECT_EQ(codes.error().localizedDescription().rfind(c.messageStart, 0), 0u)
                << c.name << ": " << codes.error().localizedDescription();
    }
}

TEST(QRDecoderFiles, PicturesWithoutCodesAreEmptyNotErrors) {
    for (const char* name : {"one-pixel.png"}) {
        const auto codes = QRDecoder::decodeFile(fixture(name));
        ASSERT_TRUE(codes) << codes.error().localizedDescription();
        EXPECT_TRUE(codes->empty());
    }
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Saved as JPEG, so this half feeds decodeData encoded bytes from memory, where the loop above
    // reads a file.
    ASSERT_TRUE(blank.save(&buffer, "JPEG"));
    const auto codes = QRDecoder::decodeData(Bytes(png.begin(), png.end()));
    ASSERT_TRUE(codes);
    EXPECT_TRUE(codes->empty());
}

TEST(QRDecoderFiles, ExactlyTheLimitIsReadAndDecoded) {
    TempDir dir;
    const fs::path padded = dir.path() / "padded.png";
    fs::copy_file(fixture("level-M.png"), padded);
    fs::resize_file(padded, QRDecoder::maxImageBytes);  // bytes after the end chunk are ignored
    const auto codes = QRDecoder::decodeFile(padded);
    ASSERT_TRUE(codes) << codes.error().localizedDescription();
    EXPECT_EQ(payloads(*codes), (std::vector<std::string>{"https://example.com/level-M"}));
    // Zero bytes are no picture either, yet the expected error is tooLarge, so the size has to be
    // checked before the content.
    Bytes over(static_cast<std::size_t>(QRDecoder::maxImageBytes) + 1, Byte{0});
    EXPECT_EQ(QRDecoder::decodeData(over).error(), QRDecoder::DecodeError::tooLarge(50'000'001));
}

TEST(QRDecoderFiles, TheOpenedPictureIsHandedBackForThePreview) {
    std::optional<ImageSource> opened;
    // The second argument is an optional output that receives the opened picture alongside the
    // codes.
    ASSERT_TRUE(QRDecoder::decodeFile(fixture("level-H.png"), &opened));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->storedSize, (ImagePixelSize{164, 164}));
}

TEST(QRDecoderPasteboard, ImageFilesWinOverDataPNGOverTIFFOverOtherImages) {
    TempDir dir;
    const fs::path textFile = dir.path() / "notes.txt";
    writeFile(textFile, "notes");
    const fs::path jpeg = dir.path() / "photo.jpg";
    fs::copy_file(fixture("level-L.png"), dir.path() / "code.png");
    // Left empty on purpose: the file is expected to be chosen without its content being a valid
    // JPEG.
    writeFile(jpeg, "");
    const QUrl textURL = QUrl::fromLocalFile(QString::fromStdString(textFile.string()));
    const QUrl jpegURL = QUrl::fromLocalFile(QString::fromStdString(jpeg.string()));
    const QUrl pngURL = QUrl::fromLocalFile(QString::fromStdString((dir.path() / "code.png").string()));
    const fs::path pipe = dir.path() / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const QUrl pipeURL = QUrl::fromLocalFile(QString::fromStdString(pipe.string()));
    // Placeholder bytes are enough, because the choice goes by MIME type and the bytes are handed
    // on unchanged.
    const QByteArray png("png-bytes"), tiff("tiff-bytes"), bmp("bmp-bytes");
    using P = QRDecoder::PasteboardImage;
    const auto bytes = [](const QByteArray& data) { return Bytes(data.begin(), data.end()); };
    struct Case {
        const char* name;
        QList<QUrl> urls;
        std::vector<std::pair<QString, QByteArray>> data;
        QString text;
        std::optional<P> expected;
    };
    // The "PNG over TIFF" case adds the TIFF data first, so the preference cannot come from the
    // order of insertion.
    const Case cases[] = {
        {"a copied PNG file over PNG data", {pngURL}, {{"image/png", png}}, {}, P::fromFile(dir.path() / "code.png")},
        {"a text file is skipped for TIFF data", {textURL}, {{"image/tiff", tiff}}, {}, P::fromData(bytes(tiff))},
        {"PNG over TIFF", {}, {{"image/tiff", tiff}, {"image/png", png}}, {}, P::fromData(bytes(png))},
        {"a text file then a JPEG gives the JPEG", {textURL, jpegURL}, {}, {}, P::fromFile(jpeg)},
        {"other image data last", {}, {{"image/bmp", bmp}}, {}, P::fromData(bytes(bmp))},
        {"web links are no files", {QUrl("https://example.com/a.png")}, {}, {}, std::nullopt},
        {"text only", {}, {}, "https://example.com", std::nullopt},
        {"a pipe named .png is offered, never opened here", {pipeURL}, {}, {}, P::fromFile(pipe)},
    };
    for (const Case& c : cases) {
        QMimeData mime;
        // Each kind is set only when the case has it, so the clipboard object does not announce a
        // format with nothing behind it.
        if (!c.urls.isEmpty()) mime.setUrls(c.urls);
        for (const auto& [type, data] : c.data) mime.setData(type, data);
        if (!c.text.isEmpty()) mime.setText(c.text);
        EXPECT_EQ(QRDecoder::pasteboardImage(mime), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tinkerdesk
