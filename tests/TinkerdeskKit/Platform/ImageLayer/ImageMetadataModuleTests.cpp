// The metadata module, opened on first use: a plain JPEG's orientation read
// without it must be the one it reads; opening, decoding and encoding must
// not load it while reading and writing metadata afterwards still work; and
// without it every metadata function answers as for unreadable metadata.

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImageLayerTestSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageMetadataModule.h"

using namespace tinkerdesk;
using namespace tinkerdesk::ImageLayerTest;
using namespace tinkerdesk::ImageLayerDetail;

namespace {

// One directory entry as tiff() writes it. For type 3 only the low 16 bits of value are used; for
// any other type all four bytes are written, whether they are the value itself or an offset to it.
struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
};

void put16(Bytes& out, std::uint16_t v, bool little) {
    if (little) out.insert(out.end(), {Byte(v), Byte(v >> 8)});
    else out.insert(out.end(), {Byte(v >> 8), Byte(v)});
}
// Chooses which half comes first and leaves the order within each half to put16. In big-endian
// order 8 becomes 00 00 00 08, in little-endian 08 00 00 00.
void put32(Bytes& out, std::uint32_t v, bool little) {
    put16(out, std::uint16_t(little ? v : v >> 16), little);
    put16(out, std::uint16_t(little ? v >> 16 : v), little);
}

// A TIFF structure with one directory; a SHORT's value sits in the entry's
// first two bytes as TIFF stores it.
Bytes tiff(bool little, const std::vector<Entry>& entries, const char* magic = nullptr) {
    Bytes out;
    // A given magic replaces only the two byte-order letters; everything after them still follows
    // `little`. It must hold at least two characters.
    if (magic) out.insert(out.end(), magic, magic + 2);
    else out.insert(out.end(), {Byte(little ? 'I' : 'M'), Byte(little ? 'I' : 'M')});
    put16(out, 42, little);
    // The directory starts at offset 8, right behind the header: two letters, the 16-bit 42 and
    // this 32-bit offset.
    put32(out, 8, little);
    put16(out, std::uint16_t(entries.size()), little);
    for (const Entry& e : entries) {
        put16(out, e.tag, little);
        put16(out, e.type, little);
        put32(out, e.count, little);
        // A big-endian 8 must be stored as 00 08 00 00. Written as a 32-bit number it would be 00
        // 00 00 08, and a reader taking the first two bytes would see 0.
        if (e.type == 3) {
            put16(out, std::uint16_t(e.value), little);
            put16(out, 0, little);
        } else {
            put32(out, e.value, little);
        }
    }
    // A next-directory offset of zero ends the chain.
    put32(out, 0, little);
    return out;
}

// The length is big-endian and counts its own two bytes but not the marker. It has 16 bits, so a
// payload can hold at most 65533 bytes.
Bytes segment(Byte marker, const Bytes& payload) {
    Bytes out{0xFF, marker, Byte((payload.size() + 2) >> 8), Byte(payload.size() + 2)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes exifSegment(const Bytes& tiffBytes) {
    Bytes payload{'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiffBytes.begin(), tiffBytes.end());
    return segment(0xE1, payload);
}

// Encoded once and shared by every case. The 16x8 size makes a quarter turn visible as 8x16.
const Bytes& plainJPEG() {
    static const Bytes bytes = encoded(quadrants(16, 8), ImageFileFormat::jpeg);
    return bytes;
}

// The plain JPEG with `inserted` right after its JFIF header.
Bytes jpegWith(const Bytes& inserted) {
    const Bytes& base = plainJPEG();
    // Bytes 4 and 5 hold the length of the first segment, after the two-byte start of image and
    // the segment's marker. The length counts itself, so 4 plus the length is the first byte
    // behind the segment: 16 gives 20. This relies on the encoder writing the JFIF header first.
    const std::size_t afterJFIF = 4 + ((std::size_t{base[4]} << 8) | base[5]);
    Bytes out(base.begin(), base.begin() + std::ptrdiff_t(afterJFIF));
    out.insert(out.end(), inserted.begin(), inserted.end());
    out.insert(out.end(), base.begin() + std::ptrdiff_t(afterJFIF), base.end());
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct OrientationCase {
    const char* name;
    Bytes jpeg;
    std::optional<int> plain;  // nothing: left to exiv2
};

// JPEGs for comparing the plain reader with the module. Where the plain reader can be sure it must
// give a number, and a value outside 1 to 8 counts as 1. Where the structure is unusual, such as a
// repeated tag, an odd type or stray bytes, it must give nothing instead of guessing.
std::vector<OrientationCase> orientationCases() {
    // Four bytes fit into the entry itself, so no offset is needed. In little-endian order the
    // number is stored as 54 6E 6B 00, which spells the text.
    const Entry make{0x010F, 2, 4, 0x006B6E54};  // "Tnk\0"
    return {
        {"no EXIF block", plainJPEG(), 1},
        {"little-endian short", jpegWith(exifSegment(tiff(true, {make, {0x0112, 3, 1, 6}}))), 6},
        {"big-endian short", jpegWith(exifSegment(tiff(false, {{0x0112, 3, 1, 8}, make}))), 8},
        {"long", jpegWith(exifSegment(tiff(true, {{0x0112, 4, 1, 3}}))), 3},
        {"out of range", jpegWith(exifSegment(tiff(false, {{0x0112, 3, 1, 9}}))), 1},
        {"zero", jpegWith(exifSegment(tiff(true, {{0x0112, 3, 1, 0}}))), 1},
        {"no orientation tag", jpegWith(exifSegment(tiff(true, {make}))), 1},
        {"only the first EXIF block counts",
         jpegWith(concat({exifSegment(tiff(true, {{0x0112, 3, 1, 3}})), exifSegment(tiff(true, {{0x0112, 3, 1, 6}}))})), 3},
        {"an XMP-like APP1 before the EXIF one",
         jpegWith(concat({segment(0xE1, Bytes{'h', 't', 't', 'p', ':', '/', '/'}), exifSegment(tiff(true, {{0x0112, 3, 1, 5}}))})),
         5},
        {"rational value", jpegWith(exifSegment(tiff(true, {{0x0112, 5, 1, 40}}))), std::nullopt},
        {"repeated tag", jpegWith(exifSegment(tiff(true, {{0x0112, 3, 1, 6}, {0x0112, 3, 1, 8}}))), std::nullopt},
        {"not a TIFF header", jpegWith(exifSegment(tiff(true, {{0x0112, 3, 1, 6}}, "IM"))), std::nullopt},
        {"cut inside the EXIF segment",
         [] {
             Bytes b = jpegWith(exifSegment(tiff(true, {{0x0112, 3, 1, 6}})));
             // With a 16-byte JFIF segment the EXIF segment starts at byte 20. Its marker and
             // length take four bytes and the EXIF mark six, so the cut falls just before the TIFF
             // header.
             b.resize(30);
             return b;
         }(),
         std::nullopt},
        {"stray bytes between segments", jpegWith(concat({Bytes{0x00, 0x00}, exifSegment(tiff(true, {{0x0112, 3, 1, 6}}))})),
         std::nullopt},
    };
}

// Whether any place the layer looks for the module holds one this process has loaded.
bool moduleLoaded() {
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so asking does not
    // load it. The handle still counts as a reference, which dlclose gives back.
    for (const auto& place : metadataModulePlaces())
        if (void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            ::dlclose(handle);
            return true;
        }
    return false;
}

// Takes the module away for the lifetime of the object and puts it back afterwards, even when a
// failed ASSERT leaves the test early.
class WithoutModule {
public:
    // The current module is saved before the body replaces it; the other way round, null would be
    // saved and later tests would run without the module.
    WithoutModule() : saved_(metadataModule()) { useMetadataModule(nullptr); }
    ~WithoutModule() { useMetadataModule(saved_); }
    WithoutModule(const WithoutModule&) = delete;
    WithoutModule& operator=(const WithoutModule&) = delete;

private:
    // Borrowed, not owned: it is handed back and not freed.
    const MetadataModule* saved_;
};

}  // namespace

TEST(ImageMetadataModule, PlainJPEGOrientationIsTheOneExiv2Reads) {
    const MetadataModule* module = metadataModule();
    ASSERT_NE(module, nullptr) << "the metadata module is built with the layer";
    for (const auto& c : orientationCases()) {
        SCOPED_TRACE(c.name);
        // Three readings are compared: the plain reader alone, the module alone, and
        // exifOrientation, which the layer calls. Where the plain reader gives nothing, the last
        // one must still match the module.
        EXPECT_EQ(plainJPEGOrientation(c.jpeg), c.plain);
        const int exiv2 = module->exifOrientation(c.jpeg);
        if (c.plain) {
            EXPECT_EQ(exiv2, *c.plain);
        }
        EXPECT_EQ(exifOrientation(c.jpeg), exiv2);
    }
}

TEST(ImageMetadataModule, DecodingAndEncodingLeaveItUnloadedAndMetadataStillReadsAndWrites) {
    // The threadsafe style runs the test binary anew for the child. A plain fork would inherit a
    // module that an earlier test had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, which has loaded nothing yet
    // The parent sees only the child's exit status and error output, so the block reports through
    // `fail` instead of gtest checks. The order of steps matters: the module must still be
    // unloaded after opening, decoding and encoding, and loaded after the first metadata read. The
    // 16x8 picture with orientation 6 decodes to 8x16, and the copy made from those upright pixels
    // must read as 1, or viewers would turn it a second time.
    EXPECT_EXIT(
        {
            const auto fail = [](const char* what) {
                std::cerr << what << "\n";
                std::exit(1);
            };
            const Bytes turned = jpegWith(exifSegment(tiff(true, {{0x010F, 2, 4, 0x006B6E54}, {0x0112, 3, 1, 6}})));
            auto source = ImageCodec::openBytes(turned, "turned.jpg");
            if (!source || source->orientation != 6) fail("the orientation was not read");
            auto upright = ImageCodec::decodeOriented(*source);
            if (!upright || upright->width() != 8 || upright->height() != 16) fail("not decoded upright");
            if (!ImageCodec::encodeImage(*upright, ImageFileFormat::jpeg, 0.8, {})) fail("not encoded");
            if (moduleLoaded()) fail("the module was loaded by opening, decoding or encoding");

            const ImageMetaMap properties = ImageCodec::readProperties(*source);
            const auto orientation = properties.find("Orientation");
            if (orientation == properties.end() || orientation->second.doubleValue() != 6.0) fail("the EXIF orientation was not read");
            if (!moduleLoaded()) fail("the metadata was read without the module");
            const ImageCarriedMetadata carried = ImageCodec::carryMetadata(*source, true);
            if (carried.exif.empty()) fail("nothing carried");
            auto copy = ImageCodec::encodeImage(*upright, ImageFileFormat::jpeg, 0.8, carried);
            if (!copy) fail("the copy with metadata was not written");
            auto reopened = ImageCodec::openBytes(*copy, "copy.jpg");
            if (!reopened || reopened->orientation != 1) fail("the copy is not upright");
            const ImageMetaMap copied = ImageCodec::readProperties(*reopened);
            const auto tiffFacts = copied.find("{TIFF}");
            if (tiffFacts == copied.end() || tiffFacts->second.dictionaryValue() == nullptr ||
                tiffFacts->second.dictionaryValue()->count("Make") == 0)
                fail("the copy lost the camera's make");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ImageMetadataModule, WithoutItMetadataReadsAsUnreadable) {
    const Bytes turned = jpegWith(exifSegment(tiff(true, {{0x010F, 2, 4, 0x006B6E54}, {0x0112, 3, 1, 6}})));
    const Bytes png = encoded(quadrants(16, 8), ImageFileFormat::png);
    // Stays until the end of the test, so every call below runs with no module.
    const WithoutModule without;
    auto source = ImageCodec::openBytes(turned, "turned.jpg");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->orientation, 6) << "a plain JPEG's orientation needs no module";

    const ImageMetaMap properties = ImageCodec::readProperties(*source);
    EXPECT_EQ(properties.count("PixelWidth"), 1u) << "the header facts stay";
    EXPECT_EQ(properties.count("{TIFF}"), 0u);
    // The orientation of 6 on the source came from the plain reader. The property tree takes its
    // own from the module, so here it is absent.
    EXPECT_EQ(properties.count("Orientation"), 0u);
    EXPECT_TRUE(ImageCodec::readXMPTags(*source).empty());
    EXPECT_TRUE(ImageCodec::carryMetadata(*source, true).isEmpty());

    ImageCarriedMetadata some;
    // Something to write, so that the failure below comes from the missing module and not from
    // having nothing to do.
    some.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    const auto rewritten = ImageLayerDetail::rewriteMetadata(png, some);
    // Writing must report an error; handing back the PNG unchanged would hide that the metadata
    // was lost.
    ASSERT_FALSE(rewritten);
    EXPECT_EQ(rewritten.error().message, "Writing the metadata failed.");
    const auto stripped = ImageCodec::writeStrippedCopy(*source, {}, ImageMetadataStripMode::all);
    ASSERT_FALSE(stripped);
    EXPECT_EQ(stripped.error().message, "Writing the stripped copy failed.");
    // Even a JPEG without an EXIF block must not pass, because nothing can check it while the
    // module is gone.
    EXPECT_FALSE(ImageCodec::strippedCopyIsClean(plainJPEG(), ImageMetadataStripMode::all, {}));
}

TEST(ImageMetadataModule, OpensOnlyTheModuleBuiltWithTheLayer) {
    EXPECT_EQ(openMetadataModule("no-such-folder/libtinkerdesk-metadata.so"), nullptr);
    EXPECT_EQ(openMetadataModule("libjpeg.so.62"), nullptr) << "a library without the entry";
    bool opened = false;
    // One place that opens is enough. Once `opened` is true the || skips the call, so the
    // remaining places are not tried.
    for (const auto& place : metadataModulePlaces()) opened = opened || openMetadataModule(place) != nullptr;
    EXPECT_TRUE(opened);
}
