/*
 * Checks ID generation and the ULID codec against fixed expected texts, so a change to byte
 * layout, draw order or text formatting shows up as a mismatch. Results depend on three inputs the
 * tests control: the options, the instant built by at(), and a random generator that is either
 * seeded or scripted. The make() helper joins them for batches that should succeed, while tests
 * that expect an error, or need a special instant or generator, call IDGenerator::generate
 * directly. The ULIDCodec tests cover conversion between text, bytes and date, including where the
 * byte and date readers accept different spellings.
 */
#include "TinkerdeskKit/Encoding/IDGenerator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>

using namespace tinkerdesk;
using namespace std::chrono;

namespace {

// 2022-02-22 19:22:22 UTC, the instant of the RFC 9562 examples.
constexpr std::int64_t exampleSeconds = 1645557742;

// The sum is formed in nanoseconds and then cut to the tick of the clock, so extraNanoseconds
// survives only as far as that clock can represent it.
IDGenerator::Clock::time_point at(std::int64_t seconds, std::int64_t extraNanoseconds = 0) {
    return IDGenerator::Clock::time_point(duration_cast<IDGenerator::Clock::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(extraNanoseconds)));
}

// A new generator is built from the seed on each call, so equal arguments must give equal batches
// and no test depends on draws made by another. On an error the check is recorded and an empty
// vector returned; callers that then use at(0) get an exception instead of an invalid read.
std::vector<std::string> make(IDKind kind, std::int64_t count, const IDOptions& options, std::uint64_t seed,
                              std::int64_t seconds = exampleSeconds) {
    SeededGenerator generator(seed);
    auto result = IDGenerator::generate(kind, count, options, at(seconds), generator);
    EXPECT_TRUE(result.has_value());
    return result ? *result : std::vector<std::string>{};
}

// Reads plain hex digits without a prefix and stops at the first other character, so callers must
// cut out a single field between hyphens. Text with no leading hex digit gives 0.
std::uint64_t hexNumber(std::string_view text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// Plays back a fixed list of draws, then zeros.
class ScriptedGenerator final : public RandomNumberGenerator {
public:
    explicit ScriptedGenerator(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
    std::uint64_t next() override { return next_ < values_.size() ? values_[next_++] : 0; }

private:
    std::vector<std::uint64_t> values_;
    std::size_t next_ = 0;
};

}  // namespace

TEST(IDGenerator, KindAndNamespaceTables) {
    ASSERT_EQ(idKindTable().size(), 10u);
    EXPECT_EQ(rawValue(IDKind::uuidV1), "UUID v1");
    EXPECT_EQ(info(IDKind::objectID).shortTitle, "ObjectId");
    EXPECT_TRUE(info(IDKind::objectID).isCaseInsensitive);
    EXPECT_FALSE(info(IDKind::ulid).isCaseInsensitive);
    EXPECT_TRUE(info(IDKind::uuidV5).isNameBased);
    EXPECT_EQ(info(IDKind::uuidV7).summary, "Unix milliseconds + 74 random bits — sorts by creation time");
    EXPECT_EQ(idKind("KSUID"), IDKind::ksuid);
    // Lookup by raw value is case-sensitive, and a miss gives nullopt.
    EXPECT_EQ(idKind("ksuid"), std::nullopt);
    EXPECT_EQ(info(UUIDNamespace::x500).uuidString, "6ba7b814-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(uuidNamespace("X.500"), UUIDNamespace::x500);
    EXPECT_EQ(info(UUIDNamespace::oid).placeholder, "1.3.6.1.4.1");
    EXPECT_EQ(errorDescription(IDGenerationError::invalidNamespace), "The custom namespace isn't a UUID.");
    EXPECT_EQ(errorDescription(IDGenerationError::emptyAlphabet),
              "The Nano ID alphabet needs at least 2 different characters.");
}

TEST(IDGenerator, NameBasedVectors) {
    // RFC 9562 appendix A.2 and A.4, and independently computed others.
    struct Case {
        int version;
        std::string_view name;
        std::string_view uuid;
    };
    const Case cases[] = {
        {3, "www.example.com", "5df41881-3aed-3515-88a7-2f4a814cf09e"},
        {5, "www.example.com", "2ed6657d-e927-568b-95e1-2665a8aea6a2"},
        {5, "a", "4f3f2898-69e3-5a0d-820a-c4e87987dbce"},
        {5, "a ", "f6317b9f-ca8b-5201-a204-b71ff9a93d09"},
        {5, "", "4ebd0208-8328-5d69-8c44-ec50939c0967"},
        {3, "", "c87ee674-4ddc-3efe-a74e-dfe25da5d7b3"},
    };
    // The pair "a" and "a " shows that names are hashed untrimmed, while the namespace argument
    // below carries a leading space and a newline that must be ignored.
    for (const Case& c : cases) {
        EXPECT_EQ(IDGenerator::nameBasedUUID(c.version, " 6ba7b810-9dad-11d1-80b4-00c04fd430c8\n", c.name), c.uuid)
            << c.name;
    }
    EXPECT_EQ(IDGenerator::nameBasedUUID(5, "not a uuid", "a"), std::nullopt);
    // Any version other than 3 hashes with SHA-1 and takes its own nibble.
    EXPECT_EQ(IDGenerator::nameBasedUUID(8, "6ba7b810-9dad-11d1-80b4-00c04fd430c8", "a"),
              "4f3f2898-69e3-8a0d-820a-c4e87987dbce");
}

TEST(IDGenerator, NameBasedBatches) {
    IDOptions options;
    // Four lines give three IDs: the blank line is skipped and the repeated name is kept. The
    // requested count of 0 has no effect, because name-based kinds make one ID per name.
    options.name = "www.example.com\n\nwww.example.com \r\nwww.example.com";
    const auto v3 = make(IDKind::uuidV3, 0, options, 1);
    ASSERT_EQ(v3.size(), 3u);
    EXPECT_EQ(v3[0], "5df41881-3aed-3515-88a7-2f4a814cf09e");
    EXPECT_NE(v3[1], v3[0]);  // the trailing space is part of the name
    EXPECT_EQ(v3[2], v3[0]);  // CR LF leaves no CR behind

    options.name = "";
    options.uppercase = true;
    options.hyphens = false;
    // An empty name field still yields one ID, that of the empty string, whatever the count of 7
    // asks for. It is the version 5 vector 4ebd0208-8328-5d69-8c44-ec50939c0967 with its hyphens
    // removed and its letters in upper case.
    const auto v5 = make(IDKind::uuidV5, 7, options, 1);
    EXPECT_EQ(v5, std::vector<std::string>{"4EBD020883285D698C44EC50939C0967"});

    options = IDOptions{};
    options.name = "www.example.com";
    options.uuidNamespace = UUIDNamespace::custom;
    // Braces, the urn:uuid: prefix, missing hyphens, upper case and surrounding whitespace all
    // denote the same 16 namespace bytes, so the resulting ID must not change.
    for (std::string_view ns : {"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}", "urn:uuid:6ba7b810-9dad-11d1-80b4-00c04fd430c8",
                                "6BA7B8109DAD11D180B400C04FD430C8", "  6ba7b810-9dad-11d1-80b4-00c04fd430c8\n"}) {
        options.customNamespace = std::string(ns);
        EXPECT_EQ(make(IDKind::uuidV5, 1, options, 1),
                  std::vector<std::string>{"2ed6657d-e927-568b-95e1-2665a8aea6a2"})
            << ns;
    }
    // A custom namespace has to be a full UUID: the short name "dns" is not looked up, and the
    // last entry has 31 hex digits instead of 32. The error is returned even though the count is
    // 0.
    for (std::string_view ns : {"", "dns", "6ba7b810-9dad-11d1-80b4-00c04fd430c"}) {
        options.customNamespace = std::string(ns);
        SeededGenerator generator(1);
        auto result = IDGenerator::generate(IDKind::uuidV3, 0, options, at(0), generator);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), IDGenerationError::invalidNamespace);
    }
}

TEST(IDGenerator, SeededRandomKindsAreExact) {
    // Expected texts come from an independent SplitMix64 model of the layouts.
    IDOptions options;
    EXPECT_EQ(make(IDKind::uuidV4, 2, options, 42),
              (std::vector<std::string>{"95035294-f206-4da4-95ae-bfbee6b7dcf2", "751d0760-e899-4591-9011-351f0743755e"}));
    // The same seed as the v4 case exposes the draw order. A v4 ID uses 16 random bytes and a v7
    // ID uses 10, so the second v7 ID continues at the eleventh byte: bf be, which becomes 7fbe
    // once the version nibble is set.
    EXPECT_EQ(make(IDKind::uuidV7, 2, options, 42),
              (std::vector<std::string>{"017f22e2-79b0-7503-9294-f2065da4d5ae", "017f22e2-79b0-7fbe-a6b7-dcf2751d0760"}));
    EXPECT_EQ(make(IDKind::uuidV1, 2, options, 7),
              (std::vector<std::string>{"c232ab00-9414-11ec-8dd7-1d02cbda11f6", "c232ab01-9414-11ec-8dd7-1d02cbda11f6"}));
    // v6 holds the same timestamp, clock sequence and node as v1 above, with the time digits
    // reordered: c232ab00, 9414 and 1ec become 1ec9414c-232a-6b00. The second ID of a batch is one
    // 100-ns tick later.
    EXPECT_EQ(make(IDKind::uuidV6, 2, options, 7),
              (std::vector<std::string>{"1ec9414c-232a-6b00-8dd7-1d02cbda11f6", "1ec9414c-232a-6b01-8dd7-1d02cbda11f6"}));
    // The first eight digits are the seconds in hex, 0x621537ee = 1645557742. The two IDs differ
    // only in the trailing counter, which goes from 8e6bfe to 8e6bff.
    EXPECT_EQ(make(IDKind::objectID, 2, options, 9),
              (std::vector<std::string>{"621537ee6462b660a18e6bfe", "621537ee6462b660a18e6bff"}));
    EXPECT_EQ(make(IDKind::ksuid, 2, options, 9),
              (std::vector<std::string>{"25Tizte8TzpZzrPwuyX1rJ0JHh3", "25TizsiiPuAStdt4oGI6aNcpmOa"}));
    EXPECT_EQ(make(IDKind::nanoID, 2, options, 3),
              (std::vector<std::string>{"H7-dk5SkUMaZO1qEAPCHM", "4hfiPiXleLvz6dgFmyexK"}));
    options.uppercase = true;
    EXPECT_EQ(make(IDKind::ulid, 2, options, 42),
              (std::vector<std::string>{"01FWHE4YDGJM1N557J0SET9NDE", "01FWHE4YDGQYZEDDYWY9THT1V0"}));
    options.uppercase = false;
    EXPECT_EQ(make(IDKind::ulid, 1, options, 42), std::vector<std::string>{"01fwhe4ydgjm1n557j0set9nde"});

    SeededGenerator a(42), b(42);
    // The single-ID functions take no options and return upper case, but they must consume draws
    // exactly as a batch does, hence the same texts as above.
    EXPECT_EQ(IDGenerator::ulid(at(exampleSeconds), a), "01FWHE4YDGJM1N557J0SET9NDE");
    EXPECT_EQ(IDGenerator::uuidV7(at(exampleSeconds), b), "017F22E2-79B0-7503-9294-F2065DA4D5AE");
}

TEST(IDGenerator, CountsAreClamped) {
    IDOptions options;
    // The name-based kinds are left out because their batch size follows the names and not the
    // count.
    for (IDKind kind : {IDKind::uuidV1, IDKind::uuidV4, IDKind::uuidV6, IDKind::uuidV7, IDKind::ulid, IDKind::nanoID,
                        IDKind::objectID, IDKind::ksuid}) {
        EXPECT_TRUE(make(kind, 0, options, 1).empty()) << rawValue(kind);
        EXPECT_TRUE(make(kind, -5, options, 1).empty()) << rawValue(kind);
    }
    // Requests above 10,000 are cut to that size instead of being refused.
    EXPECT_EQ(make(IDKind::uuidV4, 20000, options, 1).size(), 10000u);
    // This overload takes the upper-case and hyphen flags directly and returns a plain vector,
    // with no error to unwrap.
    EXPECT_EQ(IDGenerator::generate(IDKind::uuidV4, 3, true, false).size(), 3u);
    EXPECT_EQ(IDGenerator::generate(IDKind::uuidV5, 3, false, true),
              std::vector<std::string>{"cfbff0d1-9375-5685-968c-48ce8b15ae17"});  // the sample domain
}

TEST(IDGenerator, TextOptions) {
    IDOptions options;
    options.uppercase = true;
    options.hyphens = false;
    const std::string v4 = make(IDKind::uuidV4, 1, options, 5).at(0);
    ASSERT_EQ(v4.size(), 32u);
    // Without hyphens the version digit sits at index 12 and the variant digit at 16. The variant
    // fixes the top two bits to 10, which leaves only 8, 9, A or B.
    EXPECT_EQ(v4[12], '4');
    EXPECT_NE(std::string("89AB").find(v4[16]), std::string::npos);
    EXPECT_EQ(v4.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(make(IDKind::objectID, 1, options, 9).at(0), "621537EE6462B660A18E6BFE");
    // Case and hyphens do not touch KSUIDs or Nano IDs.
    EXPECT_EQ(make(IDKind::ksuid, 1, options, 9).at(0), "25Tizte8TzpZzrPwuyX1rJ0JHh3");
    EXPECT_EQ(make(IDKind::nanoID, 1, options, 3).at(0), "H7-dk5SkUMaZO1qEAPCHM");
}

TEST(IDGenerator, GregorianBatchesShareClockAndNode) {
    IDOptions options;
    const auto v1 = make(IDKind::uuidV1, 50, options, 11);
    ASSERT_EQ(v1.size(), 50u);
    for (std::size_t i = 0; i < v1.size(); ++i) {
        EXPECT_EQ(v1[i].substr(8), v1[0].substr(8));  // time_mid/hi, clock sequence and node
        // Each ID adds one tick to the first timestamp. Starting from c232ab00, 49 further ticks
        // stay within time_low, so the rest of the text can be compared as a whole.
        EXPECT_EQ(hexNumber(v1[i].substr(0, 8)), hexNumber(v1[0].substr(0, 8)) + i);
    }
    // Characters 24 and 25 are the first byte of the node, after the four hyphenated groups before
    // it.
    EXPECT_EQ(hexNumber(v1[0].substr(24, 2)) & 1, 1u);  // multicast bit
    // Both batches use the same instant, so the comparison starts at index 19, past the time
    // fields, where only the clock sequence and node remain.
    EXPECT_NE(make(IDKind::uuidV1, 1, options, 12).at(0).substr(19), v1[0].substr(19));

    // The low bits of the 60-bit timestamp stay exact at 100-ns resolution.
    SeededGenerator generator(1);
    // 300 ns is three ticks, which turns the 6b00 of the whole second into 6b03. A clock with
    // microsecond ticks would lose them in at().
    const auto fine = IDGenerator::generate(IDKind::uuidV6, 1, options, at(exampleSeconds, 300), generator);
    EXPECT_EQ(fine->at(0).substr(0, 18), "1ec9414c-232a-6b03");
}

TEST(IDGenerator, TimeFieldsBeforeTheirEpochs) {
    IDOptions options;
    // Times before the epoch of a format are held at zero. Letting a negative value wrap would
    // fill the time field with high bits and sort such IDs last.
    EXPECT_EQ(make(IDKind::uuidV7, 1, options, 1, -100).at(0).substr(0, 13), "00000000-0000");
    EXPECT_EQ(make(IDKind::ulid, 1, options, 1, -100).at(0).substr(0, 10), "0000000000");
    EXPECT_EQ(make(IDKind::objectID, 1, options, 1, -100).at(0).substr(0, 8), "00000000");
    // The KSUID epoch is 1,400,000,000 in Unix seconds, so this instant is one second too early.
    // Its 27 characters decode to 20 bytes, the first four being the timestamp; a wrapped -1 would
    // show there as FF bytes.
    const std::string ksuid = make(IDKind::ksuid, 1, options, 1, 1'399'999'999).at(0);
    ASSERT_EQ(ksuid.size(), 27u);
    EXPECT_EQ(IDDecoder::base62Bytes(ksuid, 20)->at(3), 0);
    EXPECT_EQ(IDDecoder::base62Bytes(ksuid, 20)->at(0), 0);
    // v7 and ULID of one batch share their time prefix.
    const auto ulids = make(IDKind::ulid, 5, options, 1);
    for (const std::string& u : ulids) EXPECT_EQ(u.substr(0, 10), ulids[0].substr(0, 10));
}

TEST(IDGenerator, ObjectIdCounterWraps) {
    // Five random bytes, then the counter start.
    ScriptedGenerator generator({0x11, 0x22, 0x33, 0x44, 0x155, 0xFFFFFE});
    const auto ids = IDGenerator::generate(IDKind::objectID, 3, IDOptions{}, at(exampleSeconds), generator);
    EXPECT_EQ(*ids, (std::vector<std::string>{"621537ee1122334455fffffe", "621537ee1122334455ffffff",
                                               "621537ee1122334455000000"}));
}

TEST(IDGenerator, NanoIDAlphabetAndSize) {
    IDOptions options;
    options.nanoAlphabet = "aaa";
    SeededGenerator generator(1);
    // Repeats are removed before the alphabet is measured, so "aaa" counts as one character. The
    // refusal comes even for a count of 0.
    auto refused = IDGenerator::generate(IDKind::nanoID, 0, options, at(0), generator);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), IDGenerationError::emptyAlphabet);

    // Line breaks, U+2028 included, are dropped along with repeats, which leaves just "a" and "b".
    // The size of 1000 is cut to 256, and the size of 1 further down is raised to 2.
    options.nanoAlphabet = "a\nb\r\na\u2028";
    options.nanoSize = 1000;
    const auto ids = make(IDKind::nanoID, 3, options, 2);
    for (const auto& id : ids) {
        EXPECT_EQ(id.size(), 256u);
        EXPECT_EQ(id.find_first_not_of("ab"), std::string::npos);
    }
    options.nanoSize = 1;
    EXPECT_EQ(make(IDKind::nanoID, 1, options, 2).at(0).size(), 2u);

    // User-perceived characters, canonically equivalent ones counted once.
    options.nanoAlphabet = "\u00e9e\u0301\U0001F600";
    options.nanoSize = 30;
    const std::string mixed = make(IDKind::nanoID, 1, options, 4).at(0);
    std::size_t count = 0;
    // The size of 30 counts characters, not bytes, so the text is walked in steps of two bytes for
    // the accented letter and four for the emoji. A decomposed letter would match neither and fail
    // the test, since only the first of the equivalent spellings is kept.
    for (std::size_t i = 0; i < mixed.size();) {
        if (mixed.compare(i, 2, "\u00e9") == 0) i += 2;
        else if (mixed.compare(i, 4, "\U0001F600") == 0) i += 4;
        else FAIL() << "unexpected character";
        ++count;
    }
    EXPECT_EQ(count, 30u);
}

TEST(IDGenerator, IsUUID) {
    EXPECT_TRUE(IDGenerator::isUUID("  550E8400-e29b-41d4-a716-446655440000\n"));
    // Only the 8-4-4-4-12 form passes here, with outer whitespace and either case allowed. This is
    // stricter than the custom namespace option, which also takes the unhyphenated, braced and
    // urn:uuid: forms.
    EXPECT_FALSE(IDGenerator::isUUID("550e8400e29b41d4a716446655440000"));
    EXPECT_FALSE(IDGenerator::isUUID("{550e8400-e29b-41d4-a716-446655440000}"));
    EXPECT_FALSE(IDGenerator::isUUID("urn:uuid:550e8400-e29b-41d4-a716-446655440000"));
    EXPECT_FALSE(IDGenerator::isUUID("550e8400-e29b-41d4-a716-44665544000g"));
    // The length is right, but the first hyphen is at index 9 instead of 8.
    EXPECT_FALSE(IDGenerator::isUUID("550e8400e-29b-41d4-a716-446655440000"));
}

TEST(ULIDCodec, TextAndBytes) {
    EXPECT_EQ(IDGenerator::ulidText(Bytes(16, 0x00)), std::string(26, '0'));
    // 26 characters of 5 bits make 130 bits for a 128-bit value, so the first character carries
    // only three bits and cannot exceed 7.
    const std::string max = "7" + std::string(25, 'Z');
    EXPECT_EQ(IDGenerator::ulidText(Bytes(16, 0xFF)), max);
    EXPECT_EQ(IDGenerator::ulidBytes(max), Bytes(16, 0xFF));
    EXPECT_EQ(IDGenerator::ulidBytes("01fwhe4ydgjm1n557j0set9nde"), IDGenerator::ulidBytes("01FWHE4YDGJM1N557J0SET9NDE"));
    EXPECT_EQ(IDGenerator::ulidBytes("OIFWHE4YDGJMLN557JOSET9NDE"), IDGenerator::ulidBytes("01FWHE4YDGJM1N557J0SET9NDE"));
    // A long s upper-cases to "S", as Unicode case mapping says.
    EXPECT_EQ(IDGenerator::ulidBytes("01FWHE4YDGJM1N557J0\u017FET9NDE"),
              IDGenerator::ulidBytes("01FWHE4YDGJM1N557J0SET9NDE"));
    // In order: a letter outside the alphabet, a first character that overflows 128 bits, 25
    // characters, 27 characters, empty text, and a non-ASCII final letter.
    for (std::string_view bad : {"01FWHE4YDGJM1N557J0SET9NDU", "81FWHE4YDGJM1N557J0SET9NDE", "01FWHE4YDGJM1N557J0SET9ND",
                                 "01FWHE4YDGJM1N557J0SET9NDEE", "", "01FWHE4YDGJM1N557J0SET9ND\u00c9"})
        EXPECT_EQ(IDGenerator::ulidBytes(bad), std::nullopt) << bad;

    // Round trip through every byte value position.
    Bytes bytes(16);
    // Gives 16 different values, so swapped or shifted bytes cannot cancel out. The last, 15 * 17
    // + 3 = 258, wraps to 2.
    for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<Byte>(i * 17 + 3);
    EXPECT_EQ(IDGenerator::ulidBytes(IDGenerator::ulidText(bytes)), bytes);
}

TEST(ULIDCodec, Date) {
    const auto date = IDGenerator::ulidDate("01fwhe4ydgjm1n557j0set9nde");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->time_since_epoch(), duration_cast<IDTicks>(milliseconds(1645557742000)));
    // The largest ULID carries the largest 48-bit millisecond count, which must fit in IDTicks
    // without overflow.
    EXPECT_EQ(IDGenerator::ulidDate("7ZZZZZZZZZZZZZZZZZZZZZZZZZ")->time_since_epoch(),
              duration_cast<IDTicks>(milliseconds((std::int64_t{1} << 48) - 1)));
    // Unlike ulidBytes, the date reader refuses the look-alikes I, L and O, even in the random
    // part that does not affect the date. Lower case is still accepted, as the first check shows.
    for (std::string_view bad : {"01FWHE4YDGJM1N557J0SET9NDI", "01FWHE4YDGJM1N557J0SET9NDL", "O1FWHE4YDGJM1N557J0SET9NDE",
                                 "01FWHE4YDGJM1N557J0SET9NDU", "81FWHE4YDGJM1N557J0SET9NDE", "01FWHE4YDGJM1N557J0SET9ND",
                                 "01FWHE4YDGJM1N557J0SET9NDEE"})
        EXPECT_EQ(IDGenerator::ulidDate(bad), std::nullopt) << bad;
}
