/*
 * Checks the ICO and ICNS containers byte by byte, in both directions. The writers take a list of
 * pictures and return either the file or an error with a message; the readers return the sizes or
 * type codes found, or nullopt when the structure does not hold together. ICO fields are
 * little-endian and ICNS lengths big-endian, so offsets and lengths are worked out by hand here
 * rather than taken from the writers.
 */
#include "TinkerdeskKit/Images/ImageIconContainers.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

// The eight signature bytes plus four of filler, 12 in all. The writers do not need a decodable
// picture, and the ICNS writer does refuse data without the signature.
const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'd', 'a', 't', 'a'};

// The top byte is widened before the shift, since 128 or more shifted by 24 would not fit a signed
// int. There is no bounds check, so the caller must have at + 3 inside the data.
std::uint32_t le32(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24); }
std::uint32_t le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

TEST(ImageICNSEntryType, Table) {
    std::string joined;
    for (auto type : ImageICNSEntryTypes::allCases) {
        joined += std::string(ImageICNSEntryTypes::rawValue(type)) + "=" + std::to_string(ImageICNSEntryTypes::pixels(type)) + " ";
        EXPECT_EQ(ImageICNSEntryTypes::fromRawValue(ImageICNSEntryTypes::rawValue(type)), type);
    }
    // Several codes share a pixel size, such as icp5 and ic11 at 32, so a size alone does not
    // identify an entry type.
    EXPECT_EQ(joined, "icp4=16 icp5=32 ic11=32 icp6=64 ic12=64 ic07=128 ic08=256 ic13=256 ic09=512 ic14=512 ic10=1024 ");
    EXPECT_EQ(ImageICNSEntryTypes::fromRawValue("IC10"), std::nullopt);
}

TEST(ImageICOWriter, PNGEntriesAndDirectory) {
    const Bytes one = ImageICOWriter::write({ImageICOEntry::png(256, png)}).value();
    // Six bytes of file header and one 16-byte directory entry. A side of 256 does not fit in a
    // byte and is stored as 0; then come 1 plane, 32 bits, a length of 12 and the data offset 22.
    const Bytes header = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 12, 0, 0, 0, 22, 0, 0, 0};
    ASSERT_EQ(one.size(), 22 + png.size());
    EXPECT_EQ(Bytes(one.begin(), one.begin() + 22), header);
    EXPECT_EQ(Bytes(one.begin() + 22, one.end()), png);

    const Bytes three = ImageICOWriter::write({ImageICOEntry::png(16, Bytes(5, 1)), ImageICOEntry::png(32, Bytes(7, 2)),
                                               ImageICOEntry::png(48, Bytes(3, 3))})
                            .value();
    // Three entries put the first payload at 6 + 3 * 16 = 54. Payloads of 5, 7 and 3 bytes then
    // follow without gaps at 59 and 66 and end at 69.
    EXPECT_EQ(le32(three, 6 + 12), 54u);
    EXPECT_EQ(le32(three, 22 + 12), 59u);
    EXPECT_EQ(le32(three, 38 + 12), 66u);
    EXPECT_EQ(three.size(), 69u);
    EXPECT_EQ(ImageICOWriter::entrySizes(three), (std::vector<std::int64_t>{16, 32, 48}));
    EXPECT_EQ(ImageICOWriter::entrySizes(one), (std::vector<std::int64_t>{256}));
}

TEST(ImageICOWriter, BitmapEntries) {
    struct Case {
        std::int64_t side;
        std::size_t payload, imageSize;
    };
    // Payload is the 40-byte header plus imageSize, which covers colour and mask. Mask rows are
    // padded to 4 bytes: 16 px needs 4 per row, giving 1024 + 64 = 1088, while 33 px spills into a
    // second group and needs 8.
    for (const Case c : {Case{16, 1128, 1088}, Case{48, 9640, 9600}, Case{33, 40 + 33 * 33 * 4 + 8 * 33, 33 * 33 * 4 + 8 * 33}}) {
        Bytes pixels(static_cast<std::size_t>(c.side * c.side * 4), 0xFF);
        const Bytes file = ImageICOWriter::write({ImageICOEntry::rgba(c.side, pixels)}).value();
        ASSERT_EQ(file.size(), 22 + c.payload) << c.side;
        EXPECT_EQ(le32(file, 22 + 20), c.imageSize);
        // The stored height is doubled because it counts the colour rows and the mask rows
        // together.
        EXPECT_EQ(le32(file, 22 + 8), std::uint32_t(2 * c.side));
        // Fully opaque: an all-zero mask.
        const std::size_t mask = 22 + 40 + static_cast<std::size_t>(c.side * c.side * 4);
        EXPECT_TRUE(std::all_of(file.begin() + mask, file.end(), [](Byte b) { return b == 0; })) << c.side;
    }
    // A 2 × 2 picture: rows bottom-up in BGRA; the clear top-left pixel sets
    // the top bit of the last mask row.
    const Bytes pixels = {1, 2, 3, 0, 5, 6, 7, 255,  // top row
                          9, 10, 11, 255, 13, 14, 15, 255};
    const Bytes file = ImageICOWriter::write({ImageICOEntry::rgba(2, pixels)}).value();
    const Bytes body(file.begin() + 22, file.end());
    ASSERT_EQ(body.size(), 40u + 16 + 8);
    EXPECT_EQ(le32(body, 0), 40u);
    EXPECT_EQ(le16(body, 12), 1u);
    EXPECT_EQ(le16(body, 14), 32u);
    EXPECT_EQ(Bytes(body.begin() + 40, body.begin() + 56),
              (Bytes{11, 10, 9, 255, 15, 14, 13, 255, 3, 2, 1, 0, 7, 6, 5, 255}));
    // Each mask row takes 4 bytes even for two pixels. The bottom row comes first and has no clear
    // pixel, so the set bit lands in the fifth byte.
    EXPECT_EQ(Bytes(body.begin() + 56, body.end()), (Bytes{0, 0, 0, 0, 0x80, 0, 0, 0}));
}

TEST(ImageICOWriter, RefusalsAndReading) {
    // One bad entry fails the whole file. The 257 px case has no pixels either, yet reports the
    // size, so the range is checked before the pixel count; for 2 px that count is 2 * 2 * 4 = 16.
    const std::pair<std::vector<ImageICOEntry>, std::string_view> cases[] = {
        {{}, "An ICO needs at least one size."},
        {std::vector<ImageICOEntry>(256, ImageICOEntry::png(16, png)), "Too many ICO entries."},
        {{ImageICOEntry::png(16, png), ImageICOEntry::png(0, png)}, "ICO sizes run from 1 to 256 px (got 0)."},
        {{ImageICOEntry::rgba(257, {})}, "ICO sizes run from 1 to 256 px (got 257)."},
        {{ImageICOEntry::rgba(2, Bytes(15, 0))}, "ICO 2 px entry needs 16 bytes of RGBA."},
    };
    for (const auto& [entries, message] : cases) {
        const auto result = ImageICOWriter::write(entries);
        ASSERT_FALSE(result.has_value()) << message;
        EXPECT_EQ(result.error().message, message);
    }
    const auto many = ImageICOWriter::write(std::vector<ImageICOEntry>(255, ImageICOEntry::png(16, png)));
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(ImageICOWriter::entrySizes(*many)->size(), 255u);

    // In turn: a header one byte short, a type other than 1, and a directory that promises two
    // entries but holds one. A count of zero is valid and gives an empty list, not nullopt.
    EXPECT_EQ(ImageICOWriter::entrySizes(Bytes{0, 0, 1, 0, 0}), std::nullopt);
    EXPECT_EQ(ImageICOWriter::entrySizes(Bytes{0, 0, 2, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(ImageICOWriter::entrySizes(Bytes{0, 0, 1, 0, 2, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              std::nullopt);
    EXPECT_EQ(ImageICOWriter::entrySizes(Bytes{0, 0, 1, 0, 0, 0}), std::vector<std::int64_t>{});
}

TEST(ImageICNSWriter, WriteAndRead) {
    using T = ImageICNSEntryType;
    const Bytes one = ImageICNSWriter::write({{T::icp4, png}}).value();
    // Both lengths include their own 8-byte headers: 8 + 12 = 20 for the record and 28 for the
    // file.
    Bytes expected = {'i', 'c', 'n', 's', 0, 0, 0, Byte(16 + png.size()), 'i', 'c', 'p', '4', 0, 0, 0, Byte(8 + png.size())};
    expected.insert(expected.end(), png.begin(), png.end());
    EXPECT_EQ(one, expected);

    // Entries keep the order given, and repeated types are not merged.
    const Bytes two = ImageICNSWriter::write({{T::ic10, png}, {T::icp4, png}, {T::ic10, png}}).value();
    EXPECT_EQ(ImageICNSWriter::entryTypes(two), (std::vector<std::string>{"ic10", "icp4", "ic10"}));

    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    EXPECT_EQ(ImageICNSWriter::write({{T::icp4, png}, {T::ic08, jpeg}}).error().message, "ICNS entry ic08 must be PNG data.");
    EXPECT_EQ(ImageICNSWriter::write({}).error().message, "An ICNS needs at least one size.");

    const Bytes bare = {'i', 'c', 'n', 's', 0, 0, 0, 8};
    EXPECT_EQ(ImageICNSWriter::entryTypes(bare), std::vector<std::string>{});
    // From here on, each broken file violates one length rule: a total of 29 for 28 bytes, a
    // record of 7 that is shorter than its own header, a record of 9 with only 8 bytes left, and
    // three spare bytes that cannot hold a record header. For the last one the total is corrected,
    // so that only the leftover can cause the refusal.
    Bytes wrongLength = one;
    wrongLength[7] += 1;
    Bytes shortRecord = bare;
    shortRecord[7] = 16;
    shortRecord.insert(shortRecord.end(), {'i', 'c', 'p', '4', 0, 0, 0, 7});
    Bytes pastEnd = shortRecord;
    pastEnd[15] = 9;
    Bytes stray = one;
    stray.insert(stray.end(), {1, 2, 3});
    stray[7] = Byte(stray.size());
    for (const Bytes& bad : {wrongLength, shortRecord, pastEnd, stray, Bytes{'i', 'c', 'n', 's', 0, 0, 0}})
        EXPECT_EQ(ImageICNSWriter::entryTypes(bad), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
