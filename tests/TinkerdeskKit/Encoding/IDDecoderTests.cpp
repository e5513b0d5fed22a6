/*
 * Checks how IDDecoder recognises a pasted ID and what it reports about it. A text goes through
 * decode, which yields a DecodedID with kind, title, date and two ordered row lists, or an
 * IDDecodeError. The small helpers below unwrap that result and pick rows by label, so most tests
 * compare displayed strings. Expected times use UTC or a fixed offset, which keeps them
 * independent of the machine's zone. The later tests call the base-62 routines, the detection
 * summary and the time zone formatter directly.
 */
#include "TinkerdeskKit/Encoding/IDDecoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include "TinkerdeskKit/Encoding/IDGenerator.h"

using namespace tinkerdesk;
using namespace std::chrono;

namespace tinkerdesk {
// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the namespace
// of IDField. Without it, a mismatch between row lists would not print as readable labels and
// values.
void PrintTo(const IDField& field, std::ostream* os) {
    *os << field.label << ": " << field.value << (field.isCode ? " (code)" : "");
}
}  // namespace tinkerdesk

namespace {

// Unwraps a result that should succeed. A fatal ASSERT cannot be used in a function that returns a
// value, so a failure is recorded and an empty DecodedID lets the calling test go on. The epoch
// matters for Snowflakes, the zone for the local time row.
DecodedID decoded(std::string_view text, SnowflakeEpoch epoch = SnowflakeEpoch::twitter,
                  const IDTimeZone& zone = utcTimeZone()) {
    auto result = IDDecoder::decode(text, epoch, zone);
    EXPECT_TRUE(result.has_value()) << text;
    return result ? *result : DecodedID{};
}

// The counterpart for input that must be refused. If decoding succeeds after all, EXPECT_FALSE has
// already failed the test, and the returned empty is just a filler.
IDDecodeError failure(std::string_view text) {
    auto result = IDDecoder::decode(text, SnowflakeEpoch::discord, utcTimeZone());
    EXPECT_FALSE(result.has_value()) << text;
    return result ? IDDecodeError::empty : result.error();
}

// Returns a pointer into the caller's vector, or null if no row has the label; the first match
// wins. The pointer must not outlive the vector, so callers need a named DecodedID when they keep
// it.
const IDField* row(const std::vector<IDField>& rows, std::string_view label) {
    for (const IDField& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

// Returns a copy, which is why callers may pass the fields of a temporary DecodedID. A missing row
// gives a marker text that names the label, so the comparison fails with a useful message instead
// of dereferencing null.
std::string value(const std::vector<IDField>& rows, std::string_view label) {
    const IDField* r = row(rows, label);
    return r ? r->value : "<missing " + std::string(label) + ">";
}

// Lets a test fix the order and the full set of rows without spelling out each value.
std::vector<std::string> labels(const std::vector<IDField>& rows) {
    std::vector<std::string> out;
    for (const IDField& r : rows) out.push_back(r.label);
    return out;
}

// IDTimePoint counts in 100-ns ticks, so one millisecond becomes 10000 of them.
IDTimePoint atMilliseconds(std::int64_t ms) { return IDTimePoint(duration_cast<IDTicks>(milliseconds(ms))); }

const std::string notAnID = "Not a UUID, ULID, ObjectId, Snowflake or KSUID.";

}  // namespace

TEST(IDDecoder, TablesAndMessages) {
    EXPECT_EQ(errorDescription(IDDecodeError::empty), "Paste an ID.");
    EXPECT_EQ(errorDescription(IDDecodeError::unrecognized), notAnID);
    EXPECT_EQ(decodedIDKind("ObjectId"), DecodedIDKind::objectID);
    // Kinds are looked up by their exact display spelling, and case counts.
    EXPECT_EQ(decodedIDKind("uuid"), std::nullopt);
    ASSERT_EQ(snowflakeEpochTable().size(), 2u);
    EXPECT_EQ(snowflakeEpochTable()[0].value, SnowflakeEpoch::twitter);
    EXPECT_EQ(rawValue(SnowflakeEpoch::twitter), "Twitter / X");
    EXPECT_EQ(epochMilliseconds(SnowflakeEpoch::discord), 1420070400000);
    EXPECT_EQ(snowflakeEpoch("Discord"), SnowflakeEpoch::discord);
    // A part of the display name "Twitter / X" is not a match.
    EXPECT_EQ(snowflakeEpoch("X"), std::nullopt);
}

TEST(IDDecoder, UUIDTextForms) {
    struct Case {
        std::string_view text;
        // Null means the text already had the standard form. Upper case and surrounding whitespace
        // do not count as a different form.
        std::optional<std::string_view> form;
    };
    // All rows hold the same 16 bytes. The outermost wrapper names the form: a URN around braces
    // is "URN", and braces around bare digits are "braced". Sixteen bytes take 22 Base64
    // characters, with or without the two padding signs.
    const Case cases[] = {
        {"919108f7-52d1-4320-9bac-f847db4148a8", std::nullopt},
        {" \n919108F7-52D1-4320-9BAC-F847DB4148A8\t", std::nullopt},
        {"URN:UUID:919108f7-52d1-4320-9bac-f847db4148a8", "URN"},
        {"urn:uuid:{919108f7-52d1-4320-9bac-f847db4148a8}", "URN"},
        {"{919108f7-52d1-4320-9bac-f847db4148a8}", "braced"},
        {"0X919108f752d143209bacf847db4148a8", "0x-prefixed hex"},
        {"919108F752d143209bacf847db4148a8", "32 hex digits, no hyphens"},
        {"{919108f752d143209bacf847db4148a8}", "braced"},
        {"kZEI91LRQyCbrPhH20FIqA", "Base64"},
        {"kZEI91LRQyCbrPhH20FIqA==", "Base64"},
    };
    for (const Case& c : cases) {
        const DecodedID id = decoded(c.text);
        EXPECT_EQ(id.kind, DecodedIDKind::uuid) << c.text;
        EXPECT_EQ(value(id.fields, "Standard form"), "919108f7-52d1-4320-9bac-f847db4148a8") << c.text;
        EXPECT_EQ(id.inputForm, c.form ? std::optional<std::string>(*c.form) : std::nullopt) << c.text;
    }
    // Base64URL characters stand for "+" and "/".
    EXPECT_EQ(decoded("5O_6BRAbJjE8R1JdaHN-iQ").bytes, decoded("e4effa05101b26313c47525d68737e89").bytes);
    EXPECT_EQ(decoded("5O/6BRAbJjE8R1JdaHN+iQ==").inputForm, "Base64");

    // The fullwidth digit is written as a separate literal because a \x escape swallows all hex
    // digits that follow it. Joined together, \x99 would run on into "19108f7".
    for (std::string_view bad : {
             "919108f752-d1-4320-9bac-f847db4148a8",   // hyphen out of place
             "919108f7-52d1-4320-9bac-f847db4148-8",   // extra hyphen
             "919108f7-52d1-4320-9bac-f847db4148ag",   // not hex
             "1234567890123456789012",                 // 22 digits are never Base64
             "{kZEI91LRQyCbrPhH20FIqA}",               // a prefixed form whose rest is Base64
             "urn:uuid:kZEI91LRQyCbrPhH20FIqA",
             "kZEI91LRQyCbrPhH20FIq=",                 // padding inside
             "kZEI91LRQyCbrPhH20FI=A==",
             "919108f7-52d1-4320-9bac-f847db4148a8}",
             "\xEF\xBC\x99" "19108f7-52d1-4320-9bac-f847db4148a8",  // fullwidth digit
         }) {
        EXPECT_EQ(IDDecoder::parseUUID(bad).has_value(), false) << bad;
    }
    // These two go through decode as well, to show that no other format picks up what the UUID
    // parser refuses. The second has 22 digits, too many for a 64-bit Snowflake.
    EXPECT_EQ(failure("919108f752-d1-4320-9bac-f847db4148a8"), IDDecodeError::unrecognized);
    EXPECT_EQ(failure("1234567890123456789012"), IDDecodeError::unrecognized);
    // uuidBytes trims whitespace by itself and keeps text order, so the first byte is 0x91.
    EXPECT_EQ(IDDecoder::uuidBytes("  {919108f7-52d1-4320-9bac-f847db4148a8}\n")->at(0), 0x91);
    EXPECT_EQ(IDDecoder::uuidBytes("nope"), std::nullopt);
}

TEST(IDDecoder, EmptyAndOverlong) {
    EXPECT_EQ(failure(""), IDDecodeError::empty);
    // The Unicode line separator U+2028 counts as whitespace too, so this text is empty and not
    // merely unrecognized.
    EXPECT_EQ(failure(" \n\t\r\n\u2028 "), IDDecodeError::empty);
    EXPECT_EQ(failure(std::string(129, '1')), IDDecodeError::unrecognized);
    EXPECT_EQ(failure("hello"), IDDecodeError::unrecognized);
    // 128 characters of several bytes each are still looked at (and refused).
    std::string wide;
    // Each character takes two bytes in UTF-8, so this is 256 bytes but 128 characters.
    for (int i = 0; i < 128; ++i) wide += "\u00e9";
    EXPECT_EQ(failure(wide), IDDecodeError::unrecognized);
}

// The 60-bit time is put together from the fields, lowest part first: C232AB00, 9414 and 1EC give
// 0x1EC9414C232AB00, which is 138648505420000000. The ISO row is cut to milliseconds, not rounded:
// the largest timestamp ends in .6846975 seconds and shows .684.
TEST(IDDecoder, Version1And6RowsAreExact) {
    // RFC 9562 appendix A.1 and A.5: the same instant and clock sequence.
    const DecodedID v1 = decoded("C232AB00-9414-11EC-B3C8-9F6BDECED846");
    EXPECT_EQ(v1.title, "UUID v1");
    EXPECT_EQ(v1.version, 1);
    EXPECT_EQ(v1.inputForm, std::nullopt);
    EXPECT_EQ(v1.date, atMilliseconds(1645557742000));
    // The clock sequence drops the two variant bits, so B3C8 becomes 0x33C8, or 13256. The node's
    // first byte 9F has its lowest bit set, which marks it as multicast and hence random.
    const std::vector<IDField> expected = {
        {"Standard form", "c232ab00-9414-11ec-b3c8-9f6bdeced846", true},
        {"Version", "1 — Gregorian time + node", false},
        {"Variant", "RFC 9562 / OSF DCE (0b10x)", false},
        {"Time (local)", "Tue, 22 Feb 2022 19:22:22.0000000 UTC", true},
        {"Time (ISO 8601, UTC)", "2022-02-22T19:22:22.000Z", true},
        {"Timestamp", "138648505420000000 × 100 ns since 1582-10-15", true},
        {"Clock sequence", "13256 (0x33C8)", true},
        {"Node", "9F:6B:DE:CE:D8:46", true},
        {"Node kind", "Random (multicast bit set)", false},
    };
    EXPECT_EQ(v1.fields, expected);

    // Version 6 stores the same 60 bits with the highest part first, so the date and timestamp
    // must equal those of v1.
    const DecodedID v6 = decoded("1EC9414C-232A-6B00-B3C8-9F6BDECED846");
    EXPECT_EQ(v6.title, "UUID v6");
    EXPECT_EQ(v6.date, v1.date);
    EXPECT_EQ(value(v6.fields, "Timestamp"), value(v1.fields, "Timestamp"));
    EXPECT_EQ(value(v6.fields, "Version"), "6 — reordered Gregorian time");

    // Every 100-ns tick shows, and a MAC node is told apart.
    const DecodedID fine = decoded("c232ab07-9414-11ec-b3c8-9e6bdeced846");
    // The low field ends in 07 instead of 00, which is seven ticks or 700 ns.
    EXPECT_EQ(value(fine.fields, "Time (local)"), "Tue, 22 Feb 2022 19:22:22.0000007 UTC");
    EXPECT_EQ(fine.date->time_since_epoch().count() % 10, 7);
    // 9E differs from 9F in the lowest bit, and that alone turns the node into a MAC address.
    EXPECT_EQ(value(fine.fields, "Node kind"), "IEEE 802 MAC address");

    // The largest 60-bit timestamp lies in the year 5236.
    EXPECT_EQ(value(decoded("ffffffff-ffff-1fff-bfff-ffffffffffff").fields, "Time (ISO 8601, UTC)"),
              "5236-03-31T21:21:00.684Z");
}

TEST(IDDecoder, Version7Rows) {
    // RFC 9562 appendix A.6.
    const DecodedID v7 = decoded("017F22E2-79B0-7CC3-98C4-DC0C0C07398F");
    EXPECT_EQ(v7.title, "UUID v7");
    EXPECT_EQ(labels(v7.fields), (std::vector<std::string>{"Standard form", "Version", "Variant", "Time (local)",
                                                            "Time (ISO 8601, UTC)", "Timestamp", "rand_a (12 bits)",
                                                            "rand_b (62 bits)"}));
    EXPECT_EQ(value(v7.fields, "Version"), "7 — Unix epoch milliseconds");
    EXPECT_EQ(value(v7.fields, "Time (local)"), "Tue, 22 Feb 2022 19:22:22.000 UTC");
    // The first 48 bits, 0x017F22E279B0, are the milliseconds.
    EXPECT_EQ(value(v7.fields, "Timestamp"), "1645557742000 ms since 1970");
    EXPECT_EQ(value(v7.fields, "rand_a (12 bits)"), "0xCC3");
    // The two top bits hold the variant and are masked off, so 0x98C4... is shown as 0x18C4...
    EXPECT_EQ(value(v7.fields, "rand_b (62 bits)"), "0x18C4DC0C0C07398F");
    EXPECT_EQ(v7.date, atMilliseconds(1645557742000));

    // The offset is in seconds east of UTC. It moves the local row from 19:22 to 21:22 and leaves
    // the ISO row as it was.
    const IDFixedTimeZone plusTwo(2 * 3600);
    const DecodedID local = decoded("017F22E2-79B0-7CC3-98C4-DC0C0C07398F", SnowflakeEpoch::twitter, plusTwo);
    EXPECT_EQ(value(local.fields, "Time (local)"), "Tue, 22 Feb 2022 21:22:22.000 GMT+2");
    EXPECT_EQ(value(local.fields, "Time (ISO 8601, UTC)"), "2022-02-22T19:22:22.000Z");
}

// The version is the first hex digit of the third group, so "0e00" gives 0 and "fe00" gives 15.
// None of these versions reports a date, v2 included. Extra rows follow the three that each UUID
// here has: standard form, version and variant.
TEST(IDDecoder, VersionsWithoutTime) {
    struct Case {
        std::string_view text;
        std::string_view title;
        std::string_view versionRow;
        std::vector<IDField> extra;
    };
    const std::string hashText = " hash of namespace + name — one-way, the name can't be recovered";
    const Case cases[] = {
        {"000003e8-d1b2-21ed-8a00-325096b39f47", "UUID v2", "2 — DCE Security", {}},
        {"5df41881-3aed-3515-88a7-2f4a814cf09e", "UUID v3", "3 — name-based, MD5",
         {{"Contents", "MD5" + hashText, false}}},
        {"919108f7-52d1-4320-9bac-f847db4148a8", "UUID v4", "4 — random",
         {{"Random bits", "122 (6 bits are version + variant)", false}}},
        {"2ed6657d-e927-568b-95e1-2665a8aea6a2", "UUID v5", "5 — name-based, SHA-1",
         {{"Contents", "SHA-1" + hashText, false}}},
        {"2489e9ad-2ee2-8e00-8ec9-32d5f69181c0", "UUID v8", "8 — custom / vendor-specific",
         {{"Contents", "Vendor-defined (122 custom bits)", false}}},
        {"2489e9ad-2ee2-0e00-8ec9-32d5f69181c0", "UUID v0", "0 — unassigned", {}},
        {"2489e9ad-2ee2-fe00-8ec9-32d5f69181c0", "UUID v15", "15 — unassigned", {}},
    };
    for (const Case& c : cases) {
        const DecodedID id = decoded(c.text);
        EXPECT_EQ(id.title, c.title);
        EXPECT_EQ(id.date, std::nullopt) << c.text;
        // This must be fatal, since the lines below index fields by position and would run past
        // the end of a shorter list.
        ASSERT_EQ(id.fields.size(), 3 + c.extra.size()) << c.text;
        EXPECT_EQ(id.fields[1].value, c.versionRow);
        for (std::size_t i = 0; i < c.extra.size(); ++i) EXPECT_EQ(id.fields[3 + i], c.extra[i]);
    }
    // Version 0 is reported as a number. Only a UUID without a meaningful version has none.
    EXPECT_EQ(decoded("2489e9ad-2ee2-0e00-8ec9-32d5f69181c0").version, 0);
}

TEST(IDDecoder, VariantsNilAndMax) {
    const DecodedID nil = decoded("00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(nil.title, "Nil UUID");
    // The version digit is 0 here too, but the nil UUID is recognised as a whole, so it has no
    // version. The same goes for the max UUID and its digit F.
    EXPECT_EQ(nil.version, std::nullopt);
    EXPECT_EQ(value(nil.fields, "Version"), "Nil UUID (all zeros)");
    EXPECT_EQ(value(nil.fields, "Variant"), "NCS (reserved, 0b0xx)");
    EXPECT_EQ(nil.fields.size(), 3u);
    EXPECT_EQ(value(nil.conversions, "Decimal (128-bit)"), "0");
    EXPECT_EQ(value(nil.conversions, "As ULID"), std::string(26, '0'));

    const DecodedID max = decoded("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF");
    EXPECT_EQ(max.title, "Max UUID");
    EXPECT_EQ(max.version, std::nullopt);
    EXPECT_EQ(value(max.fields, "Version"), "Max UUID (all ones)");
    EXPECT_EQ(value(max.fields, "Variant"), "Reserved for future use (0b111)");
    EXPECT_EQ(value(max.conversions, "Decimal (128-bit)"), "340282366920938463463374607431768211455");
    // 26 characters of 5 bits hold 130 bits, two more than needed. The first character therefore
    // carries 3 bits and cannot exceed 7.
    EXPECT_EQ(value(max.conversions, "As ULID"), "7" + std::string(25, 'Z'));

    struct Case {
        std::string_view text, title, variant;
    };
    // The first digit of the fourth group selects the variant: 7 is 0111, c is 1100 and e is 1110.
    // The version digit 7 means nothing outside the RFC variant, so neither a version nor a v7
    // date may appear.
    const Case cases[] = {
        {"017f22e2-79b0-7cc3-78c4-dc0c0c07398f", "UUID (NCS)", "NCS (reserved, 0b0xx)"},
        {"017f22e2-79b0-7cc3-c8c4-dc0c0c07398f", "UUID (Microsoft GUID)", "Microsoft GUID (0b110)"},
        {"017f22e2-79b0-7cc3-e8c4-dc0c0c07398f", "UUID (Reserved for future use)", "Reserved for future use (0b111)"},
    };
    for (const Case& c : cases) {
        const DecodedID id = decoded(c.text);
        EXPECT_EQ(id.title, c.title);
        EXPECT_EQ(id.version, std::nullopt);
        EXPECT_EQ(id.date, std::nullopt);
        EXPECT_EQ(value(id.fields, "Version"), "n/a (not an RFC 9562 variant)");
        EXPECT_EQ(value(id.fields, "Variant"), c.variant);
        EXPECT_EQ(id.fields.size(), 3u);
    }
}

TEST(IDDecoder, UUIDConversions) {
    // The input is braced and in upper case, yet the rows do not depend on that: each one is
    // another spelling of the same 16 bytes. In the ULID, 0x91 is 10010001, whose top three bits
    // give "4" and whose other five, 17, give "H".
    const DecodedID id = decoded("{919108F7-52D1-4320-9BAC-F847DB4148A8}");
    const std::vector<IDField> expected = {
        {"Uppercase", "919108F7-52D1-4320-9BAC-F847DB4148A8", true},
        {"No hyphens", "919108f752d143209bacf847db4148a8", true},
        {"Braced", "{919108f7-52d1-4320-9bac-f847db4148a8}", true},
        {"URN", "urn:uuid:919108f7-52d1-4320-9bac-f847db4148a8", true},
        {"Hex", "919108F752D143209BACF847DB4148A8", true},
        {"Base64", "kZEI91LRQyCbrPhH20FIqA==", true},
        {"Base64URL", "kZEI91LRQyCbrPhH20FIqA", true},
        {"Decimal (128-bit)", "193491124287564075115561252409011423400", true},
        {"Bytes", "{0x91, 0x91, 0x08, 0xF7, 0x52, 0xD1, 0x43, 0x20, 0x9B, 0xAC, 0xF8, 0x47, 0xDB, 0x41, 0x48, 0xA8}", true},
        {"As ULID", "4HJ44FEMPH8CG9QB7R8ZDM2J58", true},
    };
    EXPECT_EQ(id.conversions, expected);
    EXPECT_EQ(id.bytes.size(), 16u);
}

TEST(IDDecoder, ULID) {
    // Lower case is accepted and is not reported as a special form; the Canonical row shows upper
    // case. The first ten characters hold the 48-bit time, the other sixteen the 80 random bits.
    const DecodedID id = decoded("01fwhe4ydgjm1n557j0set9nde");
    EXPECT_EQ(id.kind, DecodedIDKind::ulid);
    EXPECT_EQ(id.title, "ULID");
    EXPECT_EQ(id.inputForm, std::nullopt);
    EXPECT_EQ(id.date, atMilliseconds(1645557742000));
    EXPECT_EQ(labels(id.fields), (std::vector<std::string>{"Canonical", "Time (local)", "Time (ISO 8601, UTC)",
                                                            "Timestamp", "Randomness (80 bits)"}));
    EXPECT_EQ(value(id.fields, "Canonical"), "01FWHE4YDGJM1N557J0SET9NDE");
    EXPECT_EQ(value(id.fields, "Time (local)"), "Tue, 22 Feb 2022 19:22:22.000 UTC");
    EXPECT_EQ(value(id.fields, "Timestamp"), "1645557742000 ms since 1970");
    EXPECT_EQ(value(id.fields, "Randomness (80 bits)"), "95035294F2065DA4D5AE");
    // The UUID is the same 16 bytes regrouped. No version or variant bits are set, hence the group
    // "9503".
    EXPECT_EQ(id.conversions.front(), IDField("As UUID", "017f22e2-79b0-9503-5294-f2065da4d5ae", true));
    EXPECT_EQ(labels(id.conversions), (std::vector<std::string>{"As UUID", "Hex", "Base64", "Base64URL",
                                                                 "Decimal (128-bit)", "Bytes"}));
    // Crockford's Base32 reads the letter O as 0 and L as 1, so this spelling leads to the same
    // ULID.
    EXPECT_EQ(value(decoded("O1FWHE4YDGJMLN557JOSET9NDE").fields, "Canonical"), "01FWHE4YDGJM1N557J0SET9NDE");
    // A leading 8 would need a fourth bit and push the value past 128 bits.
    EXPECT_EQ(failure("81FWHE4YDGJM1N557J0SET9NDE"), IDDecodeError::unrecognized);
}

TEST(IDDecoder, ObjectId) {
    const DecodedID id = decoded("507F1f77bcf86cd799439011");
    EXPECT_EQ(id.kind, DecodedIDKind::objectID);
    EXPECT_EQ(id.title, "MongoDB ObjectId");
    // The 12 bytes split into 4 for seconds, 5 random and 3 for the counter: 0x507f1f77 is
    // 1350508407 and 0x439011 is 4427793.
    const std::vector<IDField> fields = {
        {"Hex", "507f1f77bcf86cd799439011", true},
        {"Time (local)", "Wed, 17 Oct 2012 21:13:27 UTC", true},
        {"Time (ISO 8601, UTC)", "2012-10-17T21:13:27Z", true},
        {"Timestamp", "1350508407 s since 1970", true},
        {"Random value (5 bytes)", "bcf86cd799", true},
        {"Counter", "4427793", true},
    };
    EXPECT_EQ(id.fields, fields);
    EXPECT_EQ(id.conversions.front(), IDField("Mongo shell", "ObjectId(\"507f1f77bcf86cd799439011\")", true));
    EXPECT_EQ(value(id.conversions, "Decimal (96-bit)"), "24912482966938930280208240657");
    EXPECT_EQ(id.bytes.size(), 12u);
    // Twenty-four decimal digits are also valid hex, so the length makes this an ObjectId although
    // it looks like a plain number.
    EXPECT_EQ(decoded("123456789012345678901234").kind, DecodedIDKind::objectID);
    std::string fullwidth;
    // U+FF11 is a digit one outside ASCII. Twenty-four of them have the right character count and
    // must still be refused.
    for (int i = 0; i < 24; ++i) fullwidth += "\xEF\xBC\x91";
    EXPECT_EQ(failure(fullwidth), IDDecodeError::unrecognized);
}

TEST(IDDecoder, KSUID) {
    const DecodedID id = decoded("0ujtsYcgvSTl8PAuAdqWYSMnLOv");
    EXPECT_EQ(id.kind, DecodedIDKind::ksuid);
    EXPECT_EQ(id.title, "KSUID");
    // The first 4 of the 20 bytes count seconds from the KSUID epoch, which is Unix time
    // 1400000000. Adding 107608047 gives 1507608047, the time shown. The other 16 bytes are the
    // payload.
    const std::vector<IDField> fields = {
        {"Canonical", "0ujtsYcgvSTl8PAuAdqWYSMnLOv", true},
        {"Time (local)", "Tue, 10 Oct 2017 04:00:47 UTC", true},
        {"Time (ISO 8601, UTC)", "2017-10-10T04:00:47Z", true},
        {"Timestamp", "107608047 s since 2014-05-13 16:53:20 UTC", true},
        {"Payload (128 bits)", "B5A1CD34B5F99D1154FB6853345C9735", true},
    };
    EXPECT_EQ(id.fields, fields);
    EXPECT_EQ(labels(id.conversions),
              (std::vector<std::string>{"Hex", "Base64", "Base64URL", "Decimal (160-bit)", "Bytes"}));
    EXPECT_EQ(value(id.conversions, "Decimal (160-bit)"), "36617121174329980561920228151092777577967556405");
    EXPECT_EQ(id.bytes.size(), 20u);

    EXPECT_EQ(value(decoded(std::string(27, '0')).fields, "Time (ISO 8601, UTC)"), "2014-05-13T16:53:20Z");
    EXPECT_EQ(decoded("aWgEPTl1tmebfsQzFP4bxwgy80V").bytes, Bytes(20, 0xFF));
    // One above the largest 160-bit value: the last character goes from V to W, and the number no
    // longer fits 20 bytes.
    EXPECT_EQ(failure("aWgEPTl1tmebfsQzFP4bxwgy80W"), IDDecodeError::unrecognized);
}

TEST(IDDecoder, Base62) {
    EXPECT_EQ(IDDecoder::base62(Bytes(20, 0), 27), std::string(27, '0'));
    // 0x0100 is 256, which is 4 * 62 + 8.
    EXPECT_EQ(IDDecoder::base62(Bytes{0x01, 0x00}, 2), "48");
    // The width is a minimum that pads with zeros; a longer number keeps its 27 characters.
    EXPECT_EQ(IDDecoder::base62(Bytes(20, 0xFF), 3), "aWgEPTl1tmebfsQzFP4bxwgy80V");  // never cut
    EXPECT_EQ(IDDecoder::base62Bytes("48", 2), (Bytes{0x01, 0x00}));
    // The size is exact: 256 needs two bytes and is refused for one, while the next line pads it
    // to four with leading zeros.
    EXPECT_EQ(IDDecoder::base62Bytes("48", 1), std::nullopt);
    EXPECT_EQ(IDDecoder::base62Bytes("0048", 4), (Bytes{0, 0, 0x01, 0x00}));
    EXPECT_EQ(IDDecoder::base62Bytes("4-8", 4), std::nullopt);
    // Very long input must end in a refusal as well, not in a wrapped value.
    EXPECT_EQ(IDDecoder::base62Bytes(std::string(5000, 'z'), 20), std::nullopt);
}

TEST(IDDecoder, Snowflake) {
    // Discord's documented example: worker 1, process 0, increment 7.
    const DecodedID discord = decoded("175928847299117063", SnowflakeEpoch::discord);
    EXPECT_EQ(discord.kind, DecodedIDKind::snowflake);
    EXPECT_EQ(discord.title, "Snowflake (Discord)");
    // The bits above the low 22 are the time: 175928847299117063 >> 22 is 41944705796 ms, added to
    // the epoch. The low 22 bits, 0x020007, split into 5 for the worker (1), 5 for the process (0)
    // and 12 for the sequence (7).
    const std::vector<IDField> fields = {
        {"Epoch", "Discord (1420070400000 ms)", false},
        {"Time (local)", "Sat, 30 Apr 2016 11:18:25.796 UTC", true},
        {"Time (ISO 8601, UTC)", "2016-04-30T11:18:25.796Z", true},
        {"Timestamp", "41944705796 ms since the epoch", true},
        {"Worker ID", "1", true},
        {"Process ID", "0", true},
        {"Sequence", "7", true},
    };
    EXPECT_EQ(discord.fields, fields);
    // Hex is padded to the full 64 bits, while binary starts at the first set bit.
    const std::vector<IDField> conversions = {
        {"Hex", "0x0271065AC1020007", true},
        {"Binary", "1001110001000001100101101011000001000000100000000000000111", true},
        {"Bytes", "{0x02, 0x71, 0x06, 0x5A, 0xC1, 0x02, 0x00, 0x07}", true},
    };
    EXPECT_EQ(discord.conversions, conversions);
    EXPECT_EQ(discord.bytes, (Bytes{0x02, 0x71, 0x06, 0x5A, 0xC1, 0x02, 0x00, 0x07}));

    const DecodedID twitter = decoded("175928847299117063", SnowflakeEpoch::twitter);
    EXPECT_EQ(twitter.title, "Snowflake (Twitter / X)");
    EXPECT_EQ(value(twitter.fields, "Epoch"), "Twitter / X (1288834974657 ms)");
    // With this epoch the worker and process bits are read as one 10-bit number, so 1 and 0 become
    // 1 * 32 + 0 = 32.
    EXPECT_EQ(value(twitter.fields, "Machine ID (10 bits)"), "32");
    EXPECT_EQ(row(twitter.fields, "Worker ID"), nullptr);

    // 4194304 is 2^22, the smallest accepted value, and lies one millisecond after the epoch.
    EXPECT_EQ(decoded("4194304", SnowflakeEpoch::discord).date, atMilliseconds(1420070400001));
    EXPECT_EQ(decoded("18446744073709551615").kind, DecodedIDKind::snowflake);
    // 4194303 is one below that limit and 18446744073709551616 is 2^64, one too many. Signs and a
    // decimal point are refused even around a value in range.
    for (std::string_view bad : {"4194303", "18446744073709551616", "12345", "+4194304", "-4194304", "4194304.0"})
        EXPECT_EQ(failure(bad), IDDecodeError::unrecognized) << bad;
}

TEST(IDDecoder, DetectionReason) {
    const IDTimeZone& utc = utcTimeZone();
    EXPECT_EQ(IDDecoder::detectionReason("919108f7-52d1-4320-9bac-f847db4148a8", utc),
              "UUID v4 — decode version and variant");
    EXPECT_EQ(IDDecoder::detectionReason("00000000-0000-0000-0000-000000000000", utc),
              "Nil UUID — decode version and variant");
    EXPECT_EQ(IDDecoder::detectionReason("017f22e2-79b0-7cc3-78c4-dc0c0c07398f", utc),
              "UUID (NCS) — decode version and variant");
    EXPECT_EQ(IDDecoder::detectionReason(" 017F22E2-79B0-7CC3-98C4-DC0C0C07398F\n", utc),
              "UUID v7 — created 2022-02-22 19:22");
    // The offset is -5:30, so 19:22 UTC reads 13:52. The summary uses the zone it is given and
    // stops at minutes.
    EXPECT_EQ(IDDecoder::detectionReason("C232AB00-9414-11EC-B3C8-9F6BDECED846", IDFixedTimeZone(-5 * 3600 - 1800)),
              "UUID v1 — created 2022-02-22 13:52");
    EXPECT_EQ(IDDecoder::detectionReason("1EC9414C-232A-6B00-B3C8-9F6BDECED846", utc),
              "UUID v6 — created 2022-02-22 19:22");
    EXPECT_EQ(IDDecoder::detectionReason("01FWHE4YDGJM1N557J0SET9NDE", utc), "ULID — created 2022-02-22 19:22");
    // The first three decode well elsewhere in these tests, but the summary speaks up only for
    // UUIDs and ULIDs. Null means there is nothing to say, not that the ID is invalid.
    for (std::string_view other : {"507f1f77bcf86cd799439011", "0ujtsYcgvSTl8PAuAdqWYSMnLOv", "175928847299117063", ""})
        EXPECT_EQ(IDDecoder::detectionReason(other, utc), std::nullopt) << other;
}

// Without a given name the zone is named by its offset: zero is plain "GMT", and minutes appear
// only when they are not zero, as in "GMT-5:30" against "GMT+2". One millisecond before 1970 must
// format as 23:59:59.999 of the previous day, so the division has to round down and not towards
// zero.
TEST(IDDecoder, FixedTimeZoneNames) {
    const IDTimePoint date = atMilliseconds(1645557742123);
    EXPECT_EQ(IDFixedTimeZone(0).format(date, "zzz"), "GMT");
    EXPECT_EQ(IDFixedTimeZone(-(5 * 3600 + 30 * 60)).format(date, "HH:mm zzz"), "13:52 GMT-5:30");
    // A name passed in replaces the offset name. Text in single quotes is copied literally, so the
    // letters of 'at' are not read as pattern fields.
    EXPECT_EQ(IDFixedTimeZone(3600, "CET").format(date, "EEEE d MMMM yy 'at' HH:mm:ss.SSS z"),
              "Tuesday 22 February 22 at 20:22:22.123 CET");
    // Before 1970 the fraction still counts forward within its second.
    EXPECT_EQ(utcTimeZone().format(atMilliseconds(-1), "yyyy-MM-dd HH:mm:ss.SSS EEE"), "1969-12-31 23:59:59.999 Wed");
}
