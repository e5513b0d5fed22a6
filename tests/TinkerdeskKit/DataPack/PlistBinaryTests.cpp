/*
 * Checks the binary property list writer byte by byte and the reader against both the writer's
 * output and lists built by hand. The plist helper lays out a header, objects, an offset table and
 * a trailer, so a test can state just the object bytes, broken ones included. Results are compared
 * as compact JSON text, and failures as the message that readError catches. Later tests cover the
 * limits: nesting depth, the budget for shared objects, and cancellation.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;

// A binary property list of the given object encodings with one-byte
// references, the top object first unless told otherwise.
Bytes plist(const std::vector<Bytes>& objects, std::uint64_t top = 0, std::uint8_t referenceSize = 1) {
    // Offsets are taken while the objects are appended, so they count from the start of the header
    // and the first object is at 8. The bytes of an object aren't checked, which lets tests pass
    // malformed ones.
    Bytes out = toBytes("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const Bytes& object : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const std::uint64_t table = out.size();
    // Each offset is smaller than the table's own position, so if that fits in one byte they all
    // do. Two bytes are enough for lists up to 65,535 bytes before the table.
    const unsigned offsetSize = table < 256 ? 1 : 2;
    for (const auto offset : offsets) PlistBinaryWriter::bigEndian(out, offset, offsetSize);
    // The trailer is 32 bytes: six zeros, the offset width, the reference width, then the object
    // count, the top object and the table position in 8 bytes each. Tests below reach into it by
    // these distances.
    out.insert(out.end(), 6, 0);
    out.push_back(static_cast<Byte>(offsetSize));
    out.push_back(referenceSize);
    PlistBinaryWriter::bigEndian(out, objects.size(), 8);
    PlistBinaryWriter::bigEndian(out, top, 8);
    PlistBinaryWriter::bigEndian(out, table, 8);
    return out;
}

JSONValue read(const Bytes& bytes) { return PlistBinaryReader(bytes).read(); }

// The reader has no text lines to point at, so each of its errors must be at 1:1. If nothing is
// thrown, the returned text matches no expected message and the comparison fails.
std::string readError(const Bytes& bytes) {
    try {
        PlistBinaryReader(bytes).read();
    } catch (const SourceError& error) {
        EXPECT_EQ(error.line, 1);
        EXPECT_EQ(error.column, 1);
        return error.message;
    }
    return "(no error)";
}

// The number of dropped nulls goes to droppedOut only when a caller asks for it.
Bytes write(std::string_view text, bool detectDates = true, std::int64_t* droppedOut = nullptr) {
    std::int64_t dropped = 0;
    Bytes bytes = PlistBinaryWriter::encode(json(text), detectDates, dropped);
    if (droppedOut) *droppedOut = dropped;
    return bytes;
}

// The bytes of the top object (the first one written).
Bytes topObject(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin() + 8, bytes.begin() + 8 + length); }

TEST(PlistBinaryWriter, WritesTheFiftyByteExample) {
    // The header takes 8 bytes and the three objects 7, so the table starts at 15, the 0x0F in the
    // last byte. Its entries 08, 0B and 0D locate the dictionary, the key and the number. With 3
    // table bytes and the trailer that makes 50.
    const Bytes expected = {0x62, 0x70, 0x6C, 0x69, 0x73, 0x74, 0x30, 0x30, 0xD1, 0x01, 0x02, 0x51, 0x61,
                            0x10, 0x01, 0x08, 0x0B, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F};
    EXPECT_EQ(write(R"({"a":1})"), expected);
}

TEST(PlistBinaryWriter, WritesObjectsInPreOrder) {
    const Bytes bytes = write(R"({"a":[1,2],"b":"x"})");
    // A dictionary lists its key references first and then its value references. Key "a" is object
    // 1 and its array object 2; the array's numbers take 3 and 4 before key "b" gets 5 and "x"
    // gets 6.
    const Bytes expected = {0xD2, 0x01, 0x05, 0x02, 0x06, 0x51, 'a', 0xA2, 0x03, 0x04,
                            0x10, 0x01, 0x10, 0x02, 0x51, 'b', 0x51, 'x'};
    EXPECT_EQ(topObject(bytes, expected.size()), expected);
}

TEST(PlistBinaryWriter, EncodesScalars) {
    const struct {
        std::string json;
        Bytes bytes;
        bool detectDates = true;
    } cases[] = {
        {"-1", {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"255", {0x10, 0xFF}},
        {"256", {0x11, 0x01, 0x00}},
        {"4294967295", {0x12, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"1.5", {0x23, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {"1.0", {0x23, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        // 2^63 and above keep their value in a 16-byte integer instead of
        // rounding into a real.
        {"18446744073709551615", {0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"9223372036854775808", {0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"18446744073709551616", {0x23, 0x43, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"\"2001-01-01T00:00:00Z\"", {0x33, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"\"\u00e9\"", {0x61, 0x00, 0xE9}},
        {"\"\U0001F600\"", {0x62, 0xD8, 0x3D, 0xDE, 0x00}},
        {"[null]", {0xA0}},
    };
    for (const auto& c : cases) {
        const Bytes bytes = write(c.json, c.detectDates);
        // Only as many bytes as the case lists are compared, so the objects after the first one
        // don't matter.
        EXPECT_EQ(topObject(bytes, c.bytes.size()), c.bytes) << c.json;
    }
    // With detection off the date is an ordinary string of 20 characters, 0x14 in hex.
    Bytes undetected = {0x5F, 0x10, 0x14};
    for (char c : std::string_view("2001-01-01T00:00:00Z")) undetected.push_back(static_cast<Byte>(c));
    EXPECT_EQ(topObject(write("\"2001-01-01T00:00:00Z\"", false), undetected.size()), undetected);
    // The low half of a marker holds lengths up to 14. From 15 on it is 0xF, and the length
    // follows as an integer object: 0x10 for one byte, then 0x0F.
    EXPECT_EQ(topObject(write("\"" + std::string(15, 'x') + "\""), 3), (Bytes{0x5F, 0x10, 0x0F}));
    EXPECT_EQ(topObject(write("\"" + std::string(14, 'x') + "\""), 1), (Bytes{0x5E}));
}

TEST(PlistBinaryWriter, WidensReferencesWithTheObjectCount) {
    const auto numbers = [](int count) {
        std::string text = "[";
        for (int k = 0; k < count; ++k) text += (k ? ",1" : "1");
        return text + "]";
    };
    const Bytes wide = write(numbers(300));
    // 0x012C is 300, a length that needs a two-byte integer.
    EXPECT_EQ(topObject(wide, 4), (Bytes{0xAF, 0x11, 0x01, 0x2C}));
    // The reference width is byte 7 of the trailer, 25 bytes from the end. Equal numbers aren't
    // merged, so there are 301 objects with the array, too many for one byte. The 254 numbers
    // below make 255 objects, which still fit.
    EXPECT_EQ(wide[wide.size() - 25], 2);
    const Bytes narrow = write(numbers(254));
    EXPECT_EQ(narrow[narrow.size() - 25], 1);
}

// The list is sized before it is written: for containers on both sides of
// each marker width, the count is written in full, the offset table starts
// where the trailer says and ends at the trailer, and the list reads back.
TEST(PlistBinaryWriter, SizesListsOfEveryMarkerWidth) {
    const struct {
        int count;
        Bytes marker;
    } cases[] = {
        {14, {0xAE}}, {15, {0xAF, 0x10, 0x0F}}, {255, {0xAF, 0x10, 0xFF}},
        {256, {0xAF, 0x11, 0x01, 0x00}}, {70000, {0xAF, 0x12, 0x00, 0x01, 0x11, 0x70}},
    };
    // Reads a trailer field independently of the reader, so that a mistake shared by writer and
    // reader can't hide.
    const auto bigEndianAt = [](const Bytes& bytes, std::size_t at, std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < width; ++k) value = value << 8 | bytes[at + k];
        return value;
    };
    for (const auto& c : cases) {
        std::string text = "[";
        // Each string is different, so a reference to the wrong object shows up when the list is
        // read back.
        for (int k = 0; k < c.count; ++k) text += (k ? ",\"s" : "\"s") + std::to_string(k) + "\"";
        text += "]";
        const Bytes bytes = write(text);
        EXPECT_EQ(topObject(bytes, c.marker.size()), c.marker) << c.count;
        const std::size_t trailer = bytes.size() - 32;
        const std::uint64_t offsetSize = bytes[trailer + 6];
        const std::uint64_t objects = bigEndianAt(bytes, trailer + 8, 8);
        const std::uint64_t table = bigEndianAt(bytes, trailer + 24, 8);
        // The list itself is one object more than its elements.
        EXPECT_EQ(objects, static_cast<std::uint64_t>(c.count) + 1) << c.count;
        // The table must end exactly where the trailer begins, with no gap or overlap.
        EXPECT_EQ(table + objects * offsetSize, trailer) << c.count;
        EXPECT_EQ(compact(read(bytes)), compact(DataConversion::parseJSONInput(text))) << c.count;
    }
}

TEST(PlistBinaryWriter, DropsNullsAndRefusesANullDocument) {
    std::int64_t dropped = 0;
    write(R"({"a":null,"b":[null,1]})", true, &dropped);
    // One null is a dictionary value, dropped together with its key, and the other an array
    // element.
    EXPECT_EQ(dropped, 2);
    try {
        write("null");
        // Reached only if write doesn't throw, which would otherwise let the test pass.
        ADD_FAILURE();
    } catch (const SourceError& error) {
        EXPECT_EQ(error, (SourceError{"A plist can't be just null", 1, 1}));
    }
}

TEST(PlistBinaryReader, ReadsWhatTheWriterWrites) {
    // The documents hold no null, because the writer drops it. The date is written as a date
    // object and must come back as the same text.
    const std::string documents[] = {
        R"({"a":1})",
        R"({"s":"x","u":"h\u00e9llo \ud83d\ude00","n":[0,255,256,65536,4294967296,-1,-9223372036854775808,)"
        R"(9223372036854775807,18446744073709551615],"r":[1.5,-0.25,1e+300,5e-324],"b":[true,false],)"
        R"("d":"2024-01-15T10:30:00Z","e":{},"f":[],"deep":{"x":[[{"y":"z"}]]}})",
    };
    for (const std::string& document : documents) EXPECT_EQ(compact(read(write(document))), compact(json(document)));
}

TEST(PlistBinaryReader, DecodesMarkers) {
    const struct {
        std::string_view name;
        std::vector<Bytes> objects;
        std::string json;
    } cases[] = {
        {"uid", {{0x80, 0x05}}, R"({"CF$UID":5})"},
        {"8-byte all ones", {{0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, "-1"},
        {"4-byte all ones", {{0x12, 0xFF, 0xFF, 0xFF, 0xFF}}, "4294967295"},
        {"16-byte unsigned", {{0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
         "18446744073709551615"},
        {"16-byte negative", {Bytes{0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFE}},
         "-2"},
        {"16-byte largest", {{0x14, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF}},
         "170141183460469231731687303715884105727"},
        {"4-byte real", {{0x22, 0x3F, 0xC0, 0x00, 0x00}}, "1.5"},
        {"8-byte infinity", {{0x23, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0}}, "\"inf\""},
        {"reference date", {{0x33, 0, 0, 0, 0, 0, 0, 0, 0}}, "\"2001-01-01T00:00:00Z\""},
        {"fraction dropped", {{0x33, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}}, "\"2001-01-01T00:00:01Z\""},
        {"data", {{0x42, 0xFB, 0xFF}}, "\"+/8=\""},
        {"invalid ASCII bytes", {{0x52, 'a', 0xFF}}, "\"a\uFFFD\""},
        {"UTF-16 with an unpaired surrogate", {{0x62, 0xD8, 0x3D, 0x00, 0x41}}, "\"\uFFFDA\""},
        {"set", {{0xC2, 0x01, 0x02}, {0x09}, {0x08}}, "[true,false]"},
        {"data key", {{0xD1, 0x01, 0x02}, {0x41, 0x00}, {0x09}}, R"({"AA==":true})"},
        {"repeated key", {{0xD2, 0x01, 0x01, 0x02, 0x03}, {0x51, 'k'}, {0x10, 0x01}, {0x10, 0x02}},
         R"({"k":1,"k":2})"},
        {"inner array twice", {{0xA2, 0x01, 0x01}, {0xA1, 0x02}, {0x10, 0x07}}, "[[7],[7]]"},
    };
    for (const auto& c : cases) EXPECT_EQ(compact(read(plist(c.objects))), c.json) << c.name;

    // The length byte 0x20 would itself be a marker for a real, so this shows that it is read as a
    // plain number.
    Bytes count32 = {0x5F, 0x10, 0x20};
    count32.insert(count32.end(), 32, 'x');
    EXPECT_EQ(compact(read(plist({count32}))), "\"" + std::string(32, 'x') + "\"");
    Bytes header = plist({{0x09}});
    // The last byte of the header is a version digit, and a 1 there is accepted as well.
    header[7] = '1';
    EXPECT_EQ(compact(read(header)), "true");
}

TEST(PlistBinaryReader, RefusesMalformedData) {
    // Starts from a valid list of one object and overwrites a single trailer field. The object is
    // at 8, its table entry at 9 and the trailer at 10, 42 bytes in all.
    const auto withTrailer = [](std::size_t at, std::uint64_t value, unsigned width) {
        Bytes bytes = plist({{0x09}});
        const std::size_t trailer = bytes.size() - 32;
        for (unsigned k = 0; k < width; ++k)
            bytes[trailer + at + k] = static_cast<Byte>(value >> (8 * (width - 1 - k)));
        return bytes;
    };
    const std::string corrupt = "Binary plist: corrupt trailer";
    // These are 39 bytes, one short of a header and a trailer together, so the list is refused
    // although the header is there.
    EXPECT_EQ(readError(Bytes(toBytes("bplist00" + std::string(31, '\0')))), "Binary plist: missing bplist00 header");
    EXPECT_EQ(readError(withTrailer(8, 0, 8)), corrupt);
    EXPECT_EQ(readError(withTrailer(8, 50'000'000, 8)), corrupt);
    EXPECT_EQ(readError(withTrailer(6, 0, 1)), corrupt);
    EXPECT_EQ(readError(withTrailer(6, 9, 1)), corrupt);
    // The top object is counted from 0, so 1 is already out of range in a list of one object.
    EXPECT_EQ(readError(withTrailer(16, 1, 8)), corrupt);
    EXPECT_EQ(readError(withTrailer(24, 10, 8)), corrupt);  // the one-entry table would overlap the trailer
    EXPECT_EQ(readError(withTrailer(24, 1ULL << 63, 8)), "Binary plist: offset out of range");

    const struct {
        std::vector<Bytes> objects;
        std::string message;
    } cases[] = {
        {{{0xD1, 0x01, 0x02}, {0x10, 0x01}, {0x09}}, "Binary plist: dictionary key is not a string"},
        {{{0xA1, 0x00}}, "Binary plist: object graph has a cycle"},
        {{{0xA1, 0x05}}, "Binary plist: object reference out of range"},
        {{{0x7F}}, "Binary plist: unsupported marker 0x7F"},
        {{{0x0F}}, "Binary plist: unsupported marker 0x0F"},
        {{{0x5F, 0x20}}, "Binary plist: bad length marker"},
        {{{0x5F, 0x14}}, "Binary plist: truncated data"},
        {{{0x16, 0x01}}, "Binary plist: truncated integer"},
        {{{0x26, 0x01}}, "Binary plist: truncated real"},
        {{{0x32, 0, 0, 0, 0}}, "Binary plist: bad date"},
        {{{0x33, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0}}, "Binary plist: bad date"},  // an infinite date has no text
        {{{0x4F, 0x10, 0xFF}}, "Binary plist: truncated data"},
        {{{0x5F, 0x10, 0xFF}}, "Binary plist: truncated string"},
        {{{0x6F, 0x10, 0x80}}, "Binary plist: truncated string"},
        {{{0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, "Binary plist: truncated data"},
        {{{0x87, 0x80, 0, 0, 0, 0, 0, 0, 0}}, "Binary plist: offset out of range"},
        {{{0xAF, 0x10, 0xFF}}, "Binary plist: truncated array"},
        {{{0xDF, 0x10, 0x80}}, "Binary plist: truncated dictionary"},
    };
    for (const auto& c : cases) EXPECT_EQ(readError(plist(c.objects)), c.message) << c.message;

    Bytes offsetPastData = plist({{0x09}});
    // The entry sits just before the 32 trailer bytes. 0xF0 is 240, well past the end of 42 bytes.
    offsetPastData[offsetPastData.size() - 33] = 0xF0;  // the only offset-table entry
    EXPECT_EQ(readError(offsetPastData), "Binary plist: object offset out of range");
}

// Arrays nested `levels` deep around an empty array, each its own object.
std::vector<Bytes> nestedArrays(int levels) {
    std::vector<Bytes> objects;
    // Object k holds object k + 1, and the last one is empty, so 3 levels give {0xA1, 1}, {0xA1,
    // 2}, {0xA0}. One-byte references limit this to 256 levels.
    for (int k = 0; k < levels - 1; ++k) objects.push_back({0xA1, static_cast<Byte>(k + 1)});
    objects.push_back({0xA0});
    return objects;
}

TEST(PlistBinaryReader, LimitsNesting) {
    EXPECT_NO_THROW(read(plist(nestedArrays(200))));
    EXPECT_EQ(readError(plist(nestedArrays(201))), "Binary plist: nesting deeper than 200 levels");

    // A shared object decoded near the top is still too deep where it is
    // used again far below.
    // Object 1 reaches the shared chain 196…206 (ten levels) at depth 2;
    // objects 2…195 reach it again at depth 195.
    std::vector<Bytes> objects = {{0xA2, 0x01, 0x02}, {0xA1, 196}};
    for (int k = 2; k < 196; ++k) objects.push_back({0xA1, static_cast<Byte>(k + 1)});
    for (int k = 196; k < 206; ++k) objects.push_back({0xA1, static_cast<Byte>(k + 1)});
    objects.push_back({0xA0});
    EXPECT_EQ(readError(plist(objects)), "Binary plist: nesting deeper than 200 levels");
}

TEST(PlistBinaryReader, SharesRepeatedObjectsWithinABudget) {
    // Object k is an array holding object k + 1 twice: 2^40 values from a few
    // hundred bytes.
    std::vector<Bytes> bomb;
    for (int k = 0; k < 40; ++k) bomb.push_back({0xA2, static_cast<Byte>(k + 1), static_cast<Byte>(k + 1)});
    bomb.push_back({0x10, 0x01});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(readError(plist(bomb)),
              "Binary plist: objects shared by several references stand for more than 1000000 values");
    // A generous bound that still fails if the reader expands the values before it counts them.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    // Within the budget the shared value is the same storage in every place.
    std::vector<Bytes> small;
    for (int k = 0; k < 10; ++k) small.push_back({0xA2, static_cast<Byte>(k + 1), static_cast<Byte>(k + 1)});
    small.push_back({0x10, 0x01});
    const JSONValue value = read(plist(small));
    // Ten doublings give 1,024 numbers and 1,023 arrays around them, 2,047 values when each use is
    // counted.
    EXPECT_EQ(value.nodeCount(), 2047u);
    EXPECT_TRUE(value.elements()[0].sharesStorageWith(value.elements()[1]));
}

TEST(PlistBinaryReader, StopsWhenCancelled) {
    // 0x2710 is 10,000. With the array itself there are 10,001 objects, so references need two
    // bytes, high byte first.
    std::vector<Bytes> objects = {{0xAF, 0x11, 0x27, 0x10}};
    for (int k = 0; k < 10000; ++k) {
        objects[0].push_back(static_cast<Byte>((k + 1) >> 8));
        objects[0].push_back(static_cast<Byte>(k + 1));
        objects.push_back({0x09});
    }
    Bytes bytes = toBytes("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const Bytes& object : objects) {
        offsets.push_back(bytes.size());
        bytes.insert(bytes.end(), object.begin(), object.end());
    }
    const std::uint64_t table = bytes.size();
    for (const auto offset : offsets) PlistBinaryWriter::bigEndian(bytes, offset, 4);
    bytes.insert(bytes.end(), 6, 0);
    // These two widths must match what was written above: 4 bytes for each offset and 2 for each
    // reference.
    bytes.push_back(4);
    bytes.push_back(2);
    PlistBinaryWriter::bigEndian(bytes, objects.size(), 8);
    PlistBinaryWriter::bigEndian(bytes, 0, 8);
    PlistBinaryWriter::bigEndian(bytes, table, 8);
    // Reading the same bytes without a token succeeds, so the exception below can only come from
    // the cancellation.
    EXPECT_EQ(PlistBinaryReader(bytes).read().childCount(), 10000u);
    CancellationToken token;
    token.cancel();
    EXPECT_THROW(PlistBinaryReader(bytes, &token).read(), DataPackCancelled);
}

}  // namespace
}  // namespace tinkerdesk
