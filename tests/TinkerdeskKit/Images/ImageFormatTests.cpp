/*
 * Checks how image formats are named, looked up and recognised from leading bytes, and how pixel
 * sizes are read straight from file headers. The inputs are built by hand with just enough bytes
 * for the reader, and many have a twin that is one byte short or otherwise just outside the rule.
 * Lookups by raw value, extension, MIME type and uniform type differ in how forgiving they are, so
 * they have separate tables. The last tests cover the arithmetic on sizes and the order of
 * writable formats.
 */
#include "TinkerdeskKit/Images/ImageFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace tinkerdesk {
namespace {

using F = ImageFileFormat;

// Values come in as int so that characters and hex numbers can share one list, and each is then
// cast to Byte. A size larger than the list pads with zeros, so {'B', 'M'} with 10 gives ten
// bytes; a smaller size cuts nothing.
Bytes bytes(std::initializer_list<int> values, std::size_t size = 0) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<Byte>(v));
    if (out.size() < size) out.resize(size, 0);
    return out;
}

TEST(ImageFileFormat, TableAndRawValues) {
    const std::string_view expected[][5] = {
        {"png", "PNG", "png", "public.png", "image/png"},
        {"jpeg", "JPEG", "jpg", "public.jpeg", "image/jpeg"},
        {"heic", "HEIC", "heic", "public.heic", "image/heic"},
        {"tiff", "TIFF", "tiff", "public.tiff", "image/tiff"},
        {"gif", "GIF", "gif", "com.compuserve.gif", "image/gif"},
        {"bmp", "BMP", "bmp", "com.microsoft.bmp", "image/bmp"},
        {"webp", "WebP", "webp", "org.webmproject.webp", "image/webp"},
        {"ico", "ICO", "ico", "com.microsoft.ico", "image/x-icon"},
        {"icns", "ICNS", "icns", "com.apple.icns", "image/icns"},
        {"svg", "SVG", "svg", "public.svg-image", "image/svg+xml"},
    };
    // The bound comes from allCases, not from the expected table. The table therefore needs a row
    // for each format, in the same order, or the loop would compare wrong rows or read past the
    // end.
    for (std::size_t i = 0; i < ImageFileFormats::allCases.size(); ++i) {
        const F f = ImageFileFormats::allCases[i];
        EXPECT_EQ(ImageFileFormats::rawValue(f), expected[i][0]);
        EXPECT_EQ(ImageFileFormats::title(f), expected[i][1]);
        EXPECT_EQ(ImageFileFormats::fileExtension(f), expected[i][2]);
        EXPECT_EQ(ImageFileFormats::utType(f), expected[i][3]);
        EXPECT_EQ(ImageFileFormats::mimeType(f), expected[i][4]);
        EXPECT_EQ(ImageFileFormats::fromRawValue(expected[i][0]), f);
    }
    // Raw values match exactly: neither upper case nor the alias jpg is accepted here, although
    // the extension lookup takes both.
    EXPECT_EQ(ImageFileFormats::fromRawValue("PNG"), std::nullopt);
    EXPECT_EQ(ImageFileFormats::fromRawValue("jpg"), std::nullopt);
    // First letters serve as a compact list of formats. Only ico and icns share an initial, so
    // "jhw" can only mean jpeg, heic and webp, and "jb" jpeg and bmp.
    std::string lossy, opaque;
    for (F f : ImageFileFormats::allCases) {
        if (ImageFileFormats::isLossy(f)) lossy += ImageFileFormats::rawValue(f).substr(0, 1);
        if (!ImageFileFormats::supportsAlpha(f)) opaque += ImageFileFormats::rawValue(f).substr(0, 1);
    }
    EXPECT_EQ(lossy, "jhw");
    EXPECT_EQ(opaque, "jb");
}

TEST(ImageFileFormat, FromTexts) {
    // Case is ignored and dots are stripped from both ends, so "..png.." works. Spaces are not
    // stripped, and text that is empty once the dots are gone finds nothing.
    const std::pair<std::string_view, std::optional<F>> extensions[] = {
        {".JPG", F::jpeg}, {"Jpeg", F::jpeg}, {"jfif.", F::jpeg}, {"jpe", F::jpeg}, {"svgz", F::svg},
        {"HIF", F::heic},  {"heif", F::heic}, {"dib", F::bmp},    {"tif", F::tiff}, {"..png..", F::png},
        {" png", std::nullopt}, {"jpeg2000", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
    };
    for (const auto& [text, format] : extensions) EXPECT_EQ(ImageFileFormats::fromExtension(text), format) << text;

    // Case is ignored here too, but the whole text must match: a parameter after a semicolon or a
    // leading space is enough to refuse it.
    const std::pair<std::string_view, std::optional<F>> mimes[] = {
        {"IMAGE/PNG", F::png}, {"image/png; charset=x", std::nullopt}, {" image/png", std::nullopt},
        {"image/x-icon", F::ico}, {"image/vnd.microsoft.icon", F::ico}, {"image/jpg", F::jpeg},
        {"image/pjpeg", F::jpeg}, {"image/heif", F::heic}, {"image/svg+xml", F::svg}, {"text/plain", std::nullopt},
    };
    for (const auto& [text, format] : mimes) EXPECT_EQ(ImageFileFormats::fromMIMEType(text), format) << text;

    // Uniform types are compared with their case intact. Both the heif and heic identifiers lead
    // to the one heic format.
    const std::pair<std::string_view, std::optional<F>> types[] = {
        {"public.heif", F::heic}, {"public.heic", F::heic}, {"PUBLIC.PNG", std::nullopt},
        {"com.apple.icns", F::icns}, {"public.jpg", std::nullopt},
    };
    for (const auto& [text, format] : types) EXPECT_EQ(ImageFileFormats::fromUTType(text), format) << text;
}

TEST(ImageFileFormat, Sniff) {
    const auto text = [](std::string_view s) { return toBytes(s); };
    // The text before the comment filler is 25 characters and the closing mark 3, so the svg tag
    // starts at byte 2998 here and at 4998 in the next string. Sniffing must reach the first tag
    // and stop before the second.
    std::string farSVG = "<?xml version=\"1.0\"?><!--" + std::string(2970, 'x') + "-->";
    std::string tooFarSVG = "<?xml version=\"1.0\"?><!--" + std::string(4970, 'x') + "-->";
    ASSERT_LT(farSVG.size(), 4000u);
    farSVG += "<svg/>";
    tooFarSVG += "<svg/>";
    // Strings with embedded zeros carry an explicit length, as a plain literal would end at the
    // first zero. The ftyp literals are split after \x18 because the f that follows is a hex digit
    // and would be read as part of the escape. Among the rules shown, BM needs 14 bytes to count
    // as BMP, HEIC brands are case-sensitive, and a byte order mark may precede an svg tag while a
    // space may not precede the XML declaration.
    const std::pair<Bytes, std::optional<F>> cases[] = {
        {bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), F::png},
        {bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}), std::nullopt},
        {bytes({0xFF, 0xD8, 0xFF}), F::jpeg},
        {text("GIF89a"), F::gif},
        {text("BM"), std::nullopt},
        {bytes({'B', 'M'}, 10), std::nullopt},
        {bytes({'B', 'M'}, 14), F::bmp},
        {text("RIFF\x01\x02\x03\x04WEBP"), F::webp},
        {text("RIFF\x01\x02\x03\x04WAVE"), std::nullopt},
        {bytes({0x49, 0x49, 0x2A, 0x00}), F::tiff},
        {bytes({0x4D, 0x4D, 0x00, 0x2A}), F::tiff},
        {text(std::string("\0\0\0\x18" "ftypheic", 12)), F::heic},
        {text(std::string("\0\0\0\x18" "ftypmif1", 12)), F::heic},
        {text(std::string("\0\0\0\x18" "ftypavif", 12)), std::nullopt},
        {text(std::string("\0\0\0\x18" "ftypHEIC", 12)), std::nullopt},
        {bytes({0, 0, 1, 0, 1, 0}), F::ico},
        {text(std::string_view("icns\0\0\0\x08", 8)), F::icns},
        {text("\xEF\xBB\xBF<SVG xmlns=\"http://www.w3.org/2000/svg\">"), F::svg},
        {text(farSVG), F::svg},
        {text(tooFarSVG), std::nullopt},
        {text(" <?xml version=\"1.0\"?><!--" + std::string(100, 'x') + "--><svg/>"), std::nullopt},
        {text(std::string(70, ' ') + "<svg>"), std::nullopt},
        {Bytes{}, std::nullopt},
    };
    // The message shows at most 16 bytes of the input; the min keeps first() within shorter or
    // empty inputs.
    for (const auto& [input, format] : cases)
        EXPECT_EQ(ImageFileFormats::sniff(input), format) << textOf(ByteView(input).first(std::min<std::size_t>(input.size(), 16)));
}

// A baseline JPEG whose frame header follows `padding` bytes of an APP1 segment.
Bytes jpegWithFrameAfter(std::size_t padding, int width, int height) {
    Bytes out = bytes({0xFF, 0xD8});
    while (padding > 0) {
        // A JPEG segment length is 16 bits wide, so larger paddings are spread over several
        // segments of up to 65000 bytes.
        const std::size_t chunk = std::min<std::size_t>(padding, 65000);
        // The stored length counts its own two bytes but not the marker.
        const std::size_t length = chunk + 2;
        out.insert(out.end(), {0xFF, 0xE1, static_cast<Byte>(length >> 8), static_cast<Byte>(length)});
        out.resize(out.size() + chunk, 0x00);
        padding -= chunk;
    }
    // The extra 0xFF bytes before 0xC0 are legal fill that a reader must skip. After the length 17
    // and the precision 8 comes the height, then the width, both big-endian, and the component
    // count.
    out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<Byte>(height >> 8),
                           static_cast<Byte>(height), static_cast<Byte>(width >> 8), static_cast<Byte>(width), 3});
    // Leaves room for the 9 component bytes that the length of 17 still promises.
    out.resize(out.size() + 16, 0);
    return out;
}

TEST(ImageHeader, PixelSize) {
    using S = ImagePixelSize;
    // The PNG width and height are big-endian at bytes 16 and 20. The all-ones width must come out
    // as 4294967295, not -1, and 0x0438 is 1080.
    Bytes png = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                       0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x04, 0x38});
    Bytes bmpTopDown = bytes({'B', 'M'}, 26);
    // A negative BMP height marks rows stored from the top down; the size reported must still be
    // 480.
    const std::int32_t minus480 = -480;
    bmpTopDown[18] = 0x80;
    bmpTopDown[19] = 0x02;  // 640
    // Going through an unsigned value gives the two's complement bits, which are written low byte
    // first as 20 FE FF FF.
    for (int i = 0; i < 4; ++i) bmpTopDown[22 + i] = static_cast<Byte>(static_cast<std::uint32_t>(minus480) >> (8 * i));
    Bytes webpLossy = toBytes(std::string_view("RIFF\0\0\0\0WEBPVP8 ", 16));
    webpLossy.resize(30, 0);
    webpLossy[26] = 0x20; webpLossy[27] = 0xC3;  // 0xC320 & 0x3FFF = 800
    webpLossy[28] = 0x58; webpLossy[29] = 0x02;  // 600
    Bytes webpLossless = toBytes(std::string_view("RIFF\0\0\0\0WEBPVP8L", 16));
    webpLossless.resize(30, 0);
    // Lossless WebP packs both sides, each less one, into 14-bit fields: 99 stands for a width of
    // 100 and 49, shifted by 14, for a height of 50.
    const std::uint32_t v = (99u) | (49u << 14);
    for (int i = 0; i < 4; ++i) webpLossless[21 + i] = static_cast<Byte>(v >> (8 * i));
    Bytes webpExtended = toBytes(std::string_view("RIFF\0\0\0\0WEBPVP8X", 16));
    webpExtended.resize(30, 0);
    webpExtended[24] = 0xFF; webpExtended[25] = 0xFF; webpExtended[26] = 0xFF;  // 2^24
    webpExtended[27] = 0x00; webpExtended[28] = 0x01;                            // 257
    Bytes webpOther = toBytes(std::string_view("RIFF\0\0\0\0WEBPALPH", 16));
    webpOther.resize(30, 0);
    // A segment length of 1 is impossible, since the length field alone takes two bytes.
    Bytes jpegShortLength = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}, 40);
    // 0xD0 and 0x01 are markers without a length, and 0xC4 is a table segment although its number
    // lies among the frame markers. The walk must pass all three to reach the progressive frame
    // 0xC2, which holds 0x01E0 = 480 high and 0x0280 = 640 wide.
    Bytes jpegRestart = bytes({0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0x01, 0xFF, 0xC4, 0x00, 0x02,
                               0xFF, 0xC2, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80}, 40);
    Bytes jpegNoMarker = bytes({0xFF, 0xD8, 0x12}, 40);
    // Dropping one byte cuts off the end of the height field.
    Bytes png23 = png;
    png23.resize(23);

    // With 262'140 bytes of padding the JPEG helper writes five segments, so the frame starts at 2
    // + 262'140 + 5 * 4 = 262'162, just past 256 KiB, and must not be found. TIFF is recognised by
    // sniffing but yields no size here.
    const std::pair<Bytes, std::optional<S>> cases[] = {
        {png, S{4294967295LL, 1080}},
        {png23, std::nullopt},
        {bytes({'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00}), S{320, 240}},
        {bytes({'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0}), std::nullopt},
        {bmpTopDown, S{640, 480}},
        {webpLossy, S{800, 600}},
        {webpLossless, S{100, 50}},
        {webpExtended, S{16777216, 257}},
        {webpOther, std::nullopt},
        {jpegWithFrameAfter(1000, 1024, 768), S{1024, 768}},
        {jpegWithFrameAfter(262'140, 8, 8), std::nullopt},
        {jpegWithFrameAfter(300'000, 8, 8), std::nullopt},
        {jpegShortLength, std::nullopt},
        {jpegRestart, S{640, 480}},
        {jpegNoMarker, std::nullopt},
        {bytes({0x49, 0x49, 0x2A, 0x00}, 64), std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ImageHeader::pixelSize(cases[i].first), cases[i].second) << "case " << i;
}

TEST(ImagePixelSize, DerivedValues) {
    const ImagePixelSize flat{0, 5};
    EXPECT_TRUE(flat.isEmpty());
    EXPECT_EQ(flat.aspect(), 0.0);
    // A zero height gives an aspect of 0 instead of a division by zero.
    EXPECT_EQ((ImagePixelSize{5, 0}).aspect(), 0.0);
    EXPECT_TRUE((ImagePixelSize{5, -1}).isEmpty());
    EXPECT_FALSE((ImagePixelSize{1, 1}).isEmpty());
    EXPECT_TRUE((ImagePixelSize{7, 7}).isSquare());
    EXPECT_DOUBLE_EQ((ImagePixelSize{1920, 1080}).aspect(), 16.0 / 9.0);
    EXPECT_EQ((ImagePixelSize{1024, 768}).description(), "1024 \u00D7 768");
    EXPECT_EQ((ImagePixelSize{-3, 12}).description(), "-3 \u00D7 12");
    EXPECT_EQ(ImagePlaceholder::defaultLabel(1200, 630), "1200 \u00D7 630");
    EXPECT_EQ((ImagePixelSize{1024, 768}).pixelCount(), 786432);
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    // The product, about 1.8e19, exceeds the 64-bit signed maximum of about 9.2e18, so the count
    // stops at the limit, and at the minimum when one side is negative.
    EXPECT_EQ((ImagePixelSize{4294967295LL, 4294967295LL}).pixelCount(), big);
    EXPECT_EQ((ImagePixelSize{-4294967295LL, 4294967295LL}).pixelCount(), std::numeric_limits<std::int64_t>::min());
    // Width and height are not interchangeable for equality: 1 by 2 and 2 by 1 both stay, and only
    // the repeated 1 by 2 is dropped.
    std::unordered_set<ImagePixelSize> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(ImageWritableFormats, Available) {
    // The result follows a fixed order, not that of the argument: webp, tiff, heic, png comes back
    // as png, heic, tiff, webp. GIF is left out even when its type is offered.
    EXPECT_EQ(ImageWritableFormats::available({"public.png", "public.jpeg", "com.compuserve.gif"}),
              (std::vector<F>{F::png, F::jpeg}));
    EXPECT_EQ(ImageWritableFormats::available({"org.webmproject.webp", "public.tiff", "public.heic", "public.png"}),
              (std::vector<F>{F::png, F::heic, F::tiff, F::webp}));
    EXPECT_TRUE(ImageWritableFormats::available({}).empty());
}

}  // namespace
}  // namespace tinkerdesk
