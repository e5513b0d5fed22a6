/*
 * Exercises Base64ImageTool from text to image facts. Text goes through decode, which unwraps it,
 * decodes the payload and reports an ImageInfo; raw bytes go straight to info through the sniff
 * helper; dataURI is checked for the opposite direction. Expected bytes come from Base64Tool, so
 * the image code is compared with the plain decoder and not with itself. The binary samples are
 * built by hand, with sizes placed at the offsets their formats prescribe and often cut short to
 * pin down what a partial header yields. The tests share only constants and small helpers, so they
 * can run in any order.
 */
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Encoding/Base64Tool.h"

namespace tinkerdesk {
namespace {

using Base64ImageTool::ImageError;

// Encodes a 1 x 1 PNG of 70 bytes: 23 groups of three plus one leftover byte make 24 groups, so 96
// characters ending in "==". The expected sizes and the 63/64-character cuts further down depend
// on this text.
constexpr std::string_view pixelPNG =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// The parts are views, often of temporaries. Those live until the end of the calling expression,
// and the bytes are copied before then, so the result owns its data.
Bytes concat(std::initializer_list<ByteView> parts) {
    Bytes out;
    for (const ByteView part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

ImageInfo sniff(const Bytes& bytes, std::optional<std::string_view> declared = std::nullopt) {
    return Base64ImageTool::info(bytes, declared);
}

// Success becomes the marker "(decoded)", so an input that unexpectedly decodes shows up as a
// plain text mismatch, and error() is not called on a result that holds a value.
std::string errorOf(std::string_view text) {
    const auto decoded = Base64ImageTool::decode(text);
    return decoded ? std::string("(decoded)") : decoded.error().message;
}

TEST(Base64ImageTool, PixelPNGInEveryWrapper) {
    const std::string uri = "data:image/png;base64," + std::string(pixelPNG);
    const std::string forms[] = {
        std::string(pixelPNG),
        uri,
        "url('" + uri + "')",
        "url(\"" + uri + "\")",
        "  url(" + uri + ")\n",
        "DATA:image/png;base64," + std::string(pixelPNG),
        "url( '" + std::string(pixelPNG) + "' )",
    };
    const Bytes expected = Base64Tool::decodeData(pixelPNG).value();
    for (const std::string& form : forms) {
        const auto decoded = Base64ImageTool::decode(form);
        // The streamed error text is evaluated only when the assertion fails, which is the only
        // time there is an error to read. ASSERT also leaves the test before the dereferences
        // below.
        ASSERT_TRUE(decoded.has_value()) << form << ": " << decoded.error().message;
        EXPECT_EQ(decoded->data, expected);
        EXPECT_EQ(decoded->info, (ImageInfo{"image/png", 1, 1, 70}));
        EXPECT_EQ(decoded->info.formatName(), "PNG");
    }
    // The url( wrapper is matched in lower case only, unlike the data: scheme, which is accepted
    // as "DATA:" above. The unstripped text is then taken as bare Base64, where the parenthesis is
    // invalid.
    EXPECT_EQ(errorOf("URL(" + uri + ")"), "Not valid Base64");
}

TEST(Base64ImageTool, DecodeErrors) {
    // The inputs separate the stages: a missing comma is reported before the payload is looked at,
    // blank text counts as empty, and valid Base64 can still fail the image test. "AAAAAAAA"
    // decodes to six zero bytes, which match no format, so the message names the fallback type.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"data:image/png;base64", "A data: URI needs a comma before the payload"},
        {"not base64!", "Not valid Base64"},
        {"", "No data"},
        {"  \n ", "No data"},
        {"data:image/png;base64,", "No data"},
        {"AAAAAAAA", "The data doesn't look like an image (application/octet-stream)"},
        // The first non-empty header piece is the declared type, even "base64".
        {"data:;base64,AAAAAAAA", "The data doesn't look like an image (base64)"},
        {"data:text/plain;base64,aGVsbG8=", "The data doesn't look like an image (text/plain)"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(errorOf(text), message) << text;
}

TEST(Base64ImageTool, PercentEncodedDataURIs) {
    const auto svg = Base64ImageTool::decode(
        "data:image/svg+xml,%3Csvg%20xmlns%3D%22http://www.w3.org/2000/svg%22%20width%3D%22100px%22%20height%3D%2250%22%3E%3C/svg%3E");
    ASSERT_TRUE(svg.has_value());
    EXPECT_EQ(textOf(svg->data), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100px\" height=\"50\"></svg>");
    EXPECT_EQ(svg->info.mimeType, "image/svg+xml");
    EXPECT_EQ(svg->info.width, 100);
    EXPECT_EQ(svg->info.height, 50);
    // The image test applies only to Base64 payloads.
    const auto plain = Base64ImageTool::decode("data:text/plain,hello%20world");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(textOf(plain->data), "hello world");
    EXPECT_EQ(plain->info, (ImageInfo{"text/plain", std::nullopt, std::nullopt, 11}));
    // A payload that does not percent-decode is taken as written.
    EXPECT_EQ(textOf(Base64ImageTool::decode("data:text/plain,100%").value().data), "100%");
    // An empty payload is accepted in the percent-encoded form, whereas the Base64 form above
    // answers "No data". With no declared type and nothing to sniff, the generic type remains.
    EXPECT_EQ(Base64ImageTool::decode("data:,").value().info.mimeType, "application/octet-stream");
}

TEST(Base64ImageTool, SniffsFormatsAndSizes) {
    const Bytes png = Base64Tool::decodeData(pixelPNG).value();
    // A segment length counts its own two bytes, so the walk goes from the marker at 2 to 2 + 2 +
    // 4 = 8, then to 14. DHT (0xC4) sits among the frame marker codes but carries no size. In the
    // frame, height comes before width: 0x01E0 = 480, then 0x0280 = 640.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,              // APP0, length 4
                        0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00,                          // DHT, skipped
                        0xFF, 0xC2, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03,  // progressive SOF: 640 x 480
                        0x00, 0x00};
    // A length of 0 cannot even cover its own two bytes, so the walk must give up: the type is
    // kept and the size stays unknown.
    const Bytes jpegZeroLength = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    // Ends right after the width, 0x012C = 300 in little-endian order. The absent GIF height is
    // reported as 0, not as an empty optional.
    const Bytes gif8 = concat({bytesOf("GIF89a"), Bytes{0x2C, 0x01}});
    const Bytes gif = concat({bytesOf("GIF87a"), Bytes{0x2C, 0x01, 0xC8, 0x00}});
    Bytes vp8x = concat({bytesOf("RIFF"), Bytes(4), bytesOf("WEBPVP8X"), Bytes(8)});
    // The missing height bytes count as zero, and the stored value is height - 1, so the expected
    // height is 1.
    vp8x.insert(vp8x.end(), {0x3F, 0x01, 0x00, 0x00});  // width - 1 = 319 at 24; height field cut at 27
    ASSERT_EQ(vp8x.size(), 28u);
    // The sizes start at offset 26. The two top bits of each 16-bit field are scaling bits, set in
    // these samples so that a reader that fails to mask them gets a wrong size.
    Bytes vp8 = concat({bytesOf("RIFF"), Bytes(4), bytesOf("WEBPVP8 "), Bytes(10)});
    vp8.insert(vp8.end(), {0x80, 0xC2, 0xF0, 0x40});  // 0xC280 & 0x3FFF = 640, 0x40F0 & 0x3FFF = 240
    Bytes vp8l = concat({bytesOf("RIFF"), Bytes(4), bytesOf("WEBPVP8L"), Bytes(5)});
    // Lossless WebP packs width - 1 and height - 1 into 14 bits each, low bits first: 99 and 49
    // stand for 100 x 50. The bytes are appended lowest first, at offset 21.
    const std::uint32_t v = (99u) | (49u << 14);
    vp8l.insert(vp8l.end(), {Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)});
    const Bytes webpOther = concat({bytesOf("RIFF"), Bytes(4), bytesOf("WEBPALPH"), Bytes(20)});
    // The height 0xFFFFFE20 is -480 as a signed value, which marks rows stored top-down. The
    // reported height is its magnitude, 480.
    Bytes bmp = concat({bytesOf("BM"), Bytes(16), Bytes{0x80, 0x02, 0x00, 0x00}, Bytes{0x20, 0xFE, 0xFF, 0xFF}});
    // Icon sizes take one byte each, so a stored 0 means 256; the next byte, 0x30, is 48. The two
    // shorter samples lose height and then both values, and here a missing byte gives an empty
    // optional, not 0.
    const Bytes ico = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x30};
    const Bytes ico7 = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x10};
    const Bytes ico6 = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00};
    // Lays out a box header: four size bytes, "ftyp" at offset 4, the brand at 8 and four more
    // bytes, 16 in total. The brand alone decides between HEIC, AVIF and unknown.
    const auto iso = [](std::string_view brand) { return concat({Bytes(4), bytesOf("ftyp"), bytesOf(brand), Bytes(4)}); };

    const std::pair<Bytes, ImageInfo> cases[] = {
        {png, {"image/png", 1, 1, 70}},
        {Bytes(png.begin(), png.begin() + 18), {"image/png", 0, 0, 18}},
        {jpeg, {"image/jpeg", 640, 480, 26}},
        {jpegZeroLength, {"image/jpeg", std::nullopt, std::nullopt, 14}},
        {Bytes{0xFF, 0xD8, 0xFF}, {"image/jpeg", std::nullopt, std::nullopt, 3}},
        {gif8, {"image/gif", 300, 0, 8}},
        {gif, {"image/gif", 300, 200, 10}},
        {vp8x, {"image/webp", 320, 1, 28}},
        {vp8, {"image/webp", 640, 240, 30}},
        {vp8l, {"image/webp", 100, 50, 25}},
        {webpOther, {"image/webp", std::nullopt, std::nullopt, 36}},
        {bmp, {"image/bmp", 640, 480, 26}},
        {Bytes{'B', 'M'}, {"image/bmp", 0, 0, 2}},
        {ico, {"image/x-icon", 256, 48, 8}},
        {ico7, {"image/x-icon", 16, std::nullopt, 7}},
        {ico6, {"image/x-icon", std::nullopt, std::nullopt, 6}},
        {concat({bytesOf("II*"), Bytes{0}}), {"image/tiff", std::nullopt, std::nullopt, 4}},
        {concat({bytesOf("MM"), Bytes{0, 0x2A}}), {"image/tiff", std::nullopt, std::nullopt, 4}},
        {iso("heix"), {"image/heic", std::nullopt, std::nullopt, 16}},
        {iso("mif1"), {"image/heic", std::nullopt, std::nullopt, 16}},
        {iso("avis"), {"image/avif", std::nullopt, std::nullopt, 16}},
        {iso("mp42"), {"application/octet-stream", std::nullopt, std::nullopt, 16}},
        {concat({bytesOf("%PDF-1.7")}), {"application/pdf", std::nullopt, std::nullopt, 8}},
        {Bytes{1, 2, 3}, {"application/octet-stream", std::nullopt, std::nullopt, 3}},
        {Bytes{}, {"application/octet-stream", std::nullopt, std::nullopt, 0}},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(sniff(bytes), expected) << expected.mimeType << " " << bytes.size();

    // The declared type stands only for bytes of no known format.
    EXPECT_EQ(sniff(Bytes{1, 2, 3}, "image/x-mine").mimeType, "image/x-mine");
    EXPECT_EQ(sniff(png, "image/gif").mimeType, "image/png");
    EXPECT_EQ(sniff(iso("mp42"), "video/mp4").mimeType, "video/mp4");
    // Short "ftyp" data falls through to the later tests.
    EXPECT_EQ(sniff(concat({bytesOf("%PDFftyp")})).mimeType, "application/pdf");
}

TEST(Base64ImageTool, JPEGFrameBeyondTheWindow) {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF};  // APP1 of 65,535 bytes
    // The APP1 length includes its own two bytes, so the segment ends at 2 + 2 + 65535 = 65539,
    // where the frame header is appended. That header is well formed (32 x 16), so the empty size
    // shows that the search stops before reaching it.
    jpeg.resize(2 + 2 + 65535, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20, 0x03, 0, 0});
    EXPECT_EQ(sniff(jpeg), (ImageInfo{"image/jpeg", std::nullopt, std::nullopt, static_cast<std::int64_t>(jpeg.size())}));
    // A missing size does not stop the data from counting as an image; the signature is enough for
    // decode.
    const auto decoded = Base64ImageTool::decode(Base64Tool::encode(jpeg));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->info.width, std::nullopt);
}

TEST(Base64ImageTool, SVGDimensions) {
    // Width must come before height, both in double quotes and inside the svg tag itself.
    // Fractions are cut, not rounded: 12.9 gives 12 and .5 gives 0. An unsupported unit such as
    // "10%" loses both values, while a number too large to hold loses only its own.
    const std::tuple<std::string_view, std::optional<std::int64_t>, std::optional<std::int64_t>> cases[] = {
        {"<svg width=\"100px\" height=\"50\">", 100, 50},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"x\" width=\"12.9\" viewBox=\"0 0 1 1\" height=\"7.5\"/>", 12, 7},
        {"<svg height=\"50\" width=\"100\">", std::nullopt, std::nullopt},
        {"<svg width='100' height='50'>", std::nullopt, std::nullopt},
        {"<svg width=\"1.2.3\" height=\".\">", std::nullopt, std::nullopt},
        {"<svg width=\".5\" height=\"99999999999999999999\">", 0, std::nullopt},
        {"<svg strokewidth=\"3\" width=\"4\" height=\"5\">", 4, 5},
        {"<svg><rect width=\"1\" height=\"2\"/></svg>", std::nullopt, std::nullopt},
        {"<svg width=\"10%\" height=\"5\">", std::nullopt, std::nullopt},
    };
    for (const auto& [svg, width, height] : cases) {
        const ImageInfo info = sniff(toBytes(svg));
        EXPECT_EQ(info.mimeType, "image/svg+xml") << svg;
        EXPECT_EQ(info.width, width) << svg;
        EXPECT_EQ(info.height, height) << svg;
    }
    EXPECT_EQ(sniff(toBytes("<SVG width=\"1\" height=\"1\">")).mimeType, "application/octet-stream");
    // Only the first 4,096 bytes are read, and they must be whole UTF-8.
    EXPECT_EQ(sniff(toBytes(std::string(4096, ' ') + "<svg>")).mimeType, "application/octet-stream");
    // The 4,096-byte window ends between the two bytes of "é", and the tag lies beyond it too.
    EXPECT_EQ(sniff(toBytes(std::string(4095, ' ') + "\xC3\xA9<svg>")).mimeType, "application/octet-stream");
    // The stray 0xFF is at offset 5005, outside the window, so it does not spoil the match.
    EXPECT_EQ(sniff(toBytes("<svg>" + std::string(5000, ' ') + "\xFF")).mimeType, "image/svg+xml");
}

TEST(Base64ImageTool, DataURI) {
    const Bytes png = Base64Tool::decodeData(pixelPNG).value();
    EXPECT_EQ(Base64ImageTool::dataURI(png), "data:image/png;base64," + std::string(pixelPNG));
    EXPECT_EQ(Base64ImageTool::dataURI(Bytes{0xFB, 0xFF}), "data:application/octet-stream;base64,+/8=");
    // An explicitly passed empty type is written as it is; sniffing happens only when the argument
    // is left out.
    EXPECT_EQ(Base64ImageTool::dataURI(png, ""), "data:;base64," + std::string(pixelPNG));
    EXPECT_EQ(Base64ImageTool::dataURI(Bytes{}, "image/gif"), "data:image/gif;base64,");
}

TEST(Base64ImageTool, LooksLikeImage) {
    const std::string wav =
        "UklGRiQAAABXQVZFZm10IBAAAAABAAEARKwAAIhYAQACABAAZGF0YQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    // The prefix alone is enough here, without a subtype or payload, and its case is ignored.
    EXPECT_TRUE(Base64ImageTool::looksLikeImage("data:image/"));
    EXPECT_TRUE(Base64ImageTool::looksLikeImage("  Data:Image/png;base64,"));
    EXPECT_TRUE(Base64ImageTool::looksLikeImage(pixelPNG));
    // Bare Base64 needs at least 64 characters: the same image is refused at 63 and accepted at
    // 64, although the cut leaves it incomplete.
    EXPECT_FALSE(Base64ImageTool::looksLikeImage(pixelPNG.substr(0, 63)));
    EXPECT_TRUE(Base64ImageTool::looksLikeImage(pixelPNG.substr(0, 64)));
    EXPECT_FALSE(Base64ImageTool::looksLikeImage(wav));
    EXPECT_FALSE(Base64ImageTool::looksLikeImage(std::string(100, 'A')));
    // Starts like the PNG above and is 71 characters long, so it is the invalid characters that
    // cause the refusal.
    EXPECT_FALSE(Base64ImageTool::looksLikeImage("iVBORw0KGgo" + std::string(60, '*')));
    // A long image is judged by its first 4,096 characters.
    Bytes big = Base64Tool::decodeData(pixelPNG).value();
    // Keeps the 70 PNG bytes and pads with filler, giving 133,336 characters once encoded.
    big.resize(100'000, 0x55);
    EXPECT_TRUE(Base64ImageTool::looksLikeImage(Base64Tool::encode(big)));
}

TEST(Base64ImageTool, FormatNamesAndSignatures) {
    // The lookup is case-sensitive, and a type without a short name is returned unchanged, as
    // "IMAGE/PNG" shows.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"image/png", "PNG"},   {"image/jpeg", "JPEG"},   {"image/gif", "GIF"},       {"image/webp", "WebP"},
        {"image/bmp", "BMP"},   {"image/x-icon", "ICO"},  {"image/tiff", "TIFF"},     {"image/svg+xml", "SVG"},
        {"image/heic", "HEIC"}, {"image/avif", "AVIF"},   {"application/pdf", "PDF"}, {"IMAGE/PNG", "IMAGE/PNG"},
        {"text/plain", "text/plain"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ((ImageInfo{std::string(type), {}, {}, 0}.formatName()), name);
    const Bytes data = toBytes("abcdef");
    EXPECT_TRUE(Base64ImageTool::hasBytes(bytesOf("cd"), 2, data));
    EXPECT_TRUE(Base64ImageTool::hasBytes(bytesOf("ef"), 4, data));
    // The match would need bytes 4 to 6 of a six-byte buffer, so it must be refused, as must an
    // offset past the end. An empty pattern still matches at offset 6, exactly the end.
    EXPECT_FALSE(Base64ImageTool::hasBytes(bytesOf("efg"), 4, data));
    EXPECT_FALSE(Base64ImageTool::hasBytes(bytesOf("a"), 7, data));
    EXPECT_TRUE(Base64ImageTool::hasBytes({}, 6, data));
}

}  // namespace
}  // namespace tinkerdesk
