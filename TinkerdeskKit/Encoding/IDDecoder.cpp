/*
 * Recognises a pasted identifier, splits it into labelled fields and rewrites it in other
 * notations. The decoder trims the text, tries one shape after another and hands the first match
 * to a builder for that kind, which fills the result. The builders express time as a signed count
 * of 100 ns ticks since 1970, which the calendar code turns into dates for both the local and the
 * UTC row. Detection follows the same route for UUIDs and ULIDs only and boils the result down to
 * one sentence. Nothing but constants outlives a call.
 */
#include "TinkerdeskKit/Encoding/IDDecoder.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

constexpr std::array<EnumRow<DecodedIDKind>, 5> kindRows{{
    {DecodedIDKind::uuid, "UUID"},
    {DecodedIDKind::ulid, "ULID"},
    {DecodedIDKind::objectID, "ObjectId"},
    {DecodedIDKind::snowflake, "Snowflake"},
    {DecodedIDKind::ksuid, "KSUID"},
}};

// Each number is the distance in milliseconds from 1970 to the moment the service counts from;
// 1420070400000 is 2015-01-01T00:00:00Z. snowflakeResult adds it to the timestamp held in the ID.
constexpr std::array<SnowflakeEpochRow, 2> epochRows{{
    {SnowflakeEpoch::twitter, "Twitter / X", 1288834974657},
    {SnowflakeEpoch::discord, "Discord", 1420070400000},
}};

constexpr std::array<EnumRow<IDDecodeError>, 2> errorRows{{
    {IDDecodeError::empty, "Paste an ID."},
    {IDDecodeError::unrecognized, "Not a UUID, ULID, ObjectId, Snowflake or KSUID."},
}};

// One tick is 100 ns, the unit of version 1 and 6 UUIDs, so their timestamps convert without
// rounding.
constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksPerMillisecond = 10'000;
constexpr std::int64_t ticksPerDay = 86'400 * ticksPerSecond;
// The span from 1582-10-15, where Gregorian UUID time starts, to 1970-01-01: 141,427 days of
// 86,400 seconds.
constexpr std::int64_t gregorianOffsetTicks = 12'219'292'800LL * ticksPerSecond;
constexpr std::int64_t ksuidEpochSeconds = 1'400'000'000;

// ---------------------------------------------------------------------------
// Small helpers

std::string decimal(std::uint64_t value) {
    // The largest 64-bit value has 20 decimal digits, so the conversion cannot run out of room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Upper-case hex of value with at least `width` digits ("%0*llX").
std::string upperHex(std::uint64_t value, int width) {
    char buffer[20];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    std::string digits(buffer, end);
    for (char& c : digits)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    // The width is a minimum: 0xA at width 4 becomes "000A", while a longer number keeps all its
    // digits.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// The sign is added after the zeros and does not count towards the width, so -5 at width 2 gives
// "-05".
std::string padded(std::int64_t value, int width) {
    std::string digits = decimal(static_cast<std::uint64_t>(value < 0 ? -value : value));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    if (value < 0) digits.insert(0, 1, '-');
    return digits;
}

// Reads the first byte as the most significant: 01 02 gives 258. Beyond eight bytes the leading
// ones would be shifted out, so callers pass short slices.
std::uint64_t bigEndian(ByteView bytes) {
    std::uint64_t value = 0;
    for (Byte b : bytes) value = (value << 8) | b;
    return value;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isASCIIHexDigit(char c) { return hexValue(c) >= 0; }
bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }
bool isASCIIAlnum(char c) { return isASCIIDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Strict reading: an odd length or any character that is not a hex digit gives nothing. Empty text
// gives empty bytes rather than nothing, so callers that need a certain size check it themselves.
std::optional<Bytes> bytesFromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<Byte>(high * 16 + low));
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// Big numbers

using NumberBaseTool::Magnitude;

// Builds the number from its most significant byte, multiplying by 256 before each addition.
// Leading zero bytes leave no trace in the value, which is why base62 needs a length to pad to.
Magnitude magnitudeOf(ByteView bytes) {
    Magnitude limbs;
    for (Byte b : bytes) NumberBaseTool::multiplyAdd(limbs, 256, b);
    return limbs;
}

std::string decimalOf(ByteView bytes) { return NumberBaseTool::digits(magnitudeOf(bytes), 10, false); }

// ---------------------------------------------------------------------------
// Dates

struct CivilTime {
    std::int64_t year;
    int month, day, hour, minute, second, weekday;  // weekday 0 = Sunday
    std::int64_t fractionTicks;                     // 0 ..< 10^7
};

// C++ division rounds towards zero, but times before 1970 need rounding down: -1 divided by a day
// must give day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian calendar date of a day count since 1970-01-01.
CivilTime civilTime(std::int64_t ticks) {
    // Rounding the day down keeps the rest of the day from being negative. One tick before 1970
    // gives day -1 with 863,999,999,999 ticks left, which reads as 23:59:59.9999999 on 1969-12-31.
    const std::int64_t days = floorDiv(ticks, ticksPerDay);
    std::int64_t inDay = ticks - days * ticksPerDay;
    CivilTime t{};
    t.fractionTicks = inDay % ticksPerSecond;
    std::int64_t seconds = inDay / ticksPerSecond;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    // The remainder lies between -6 and 6, and adding 11, which is 4 for Thursday plus a full
    // week, makes it positive. Day 0 gives 4, Thursday; day -1 gives 3, Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday

    // Counts days from 0000-03-01 and splits them into eras of 400 years, each 146,097 days long.
    // Starting the year in March puts the leap day at its very end, so month lengths need no
    // leap-year case.
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The divisions take out the leap days so that 365 divides evenly into years of the era. For
    // 1970-01-01 the day of the era is 135080, which gives year 369 and leaves day 306 of a year
    // that began in March.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March span 153 days, which this line and the next use to convert between
    // days and months. Day 306 gives month index 10 and, one line on, day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Index 0 is March, so 10 and 11 are January and February. These belong to the next calendar
    // year, hence the extra 1 below: 369 + 4 * 400 + 1 = 1970.
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = yoe + era * 400 + (t.month <= 2 ? 1 : 0);
    return t;
}

constexpr std::array<std::string_view, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> weekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::string gmtText(std::int32_t offsetSeconds) {
    if (offsetSeconds == 0) return "GMT";
    std::string text = offsetSeconds < 0 ? "GMT-" : "GMT+";
    // Works on the size of the offset, so that the minutes carry no sign of their own. 19800
    // seconds gives "GMT+5:30", and -3600 gives "GMT-1".
    const std::int32_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    text += decimal(static_cast<std::uint64_t>(magnitude / 3600));
    if (magnitude % 3600 != 0) {
        text += ':';
        text += padded(magnitude / 60 % 60, 2);
        if (magnitude % 60 != 0) {
            text += ':';
            text += padded(magnitude % 60, 2);
        }
    }
    return text;
}

// ISO 8601 in UTC: 2024-05-01T12:34:56Z, with three fraction digits
// (truncated) when asked.
std::string isoText(IDTimePoint date, bool fraction) {
    const CivilTime t = civilTime(date.time_since_epoch().count());
    std::string text = padded(t.year, 4);
    text += '-' + padded(t.month, 2) + '-' + padded(t.day, 2) + 'T' + padded(t.hour, 2) + ':' + padded(t.minute, 2) +
            ':' + padded(t.second, 2);
    if (fraction) text += '.' + padded(t.fractionTicks / ticksPerMillisecond, 3);
    text += 'Z';
    return text;
}

// ---------------------------------------------------------------------------
// Rows

std::vector<IDField> timeFields(IDTimePoint date, const IDTimeZone& timeZone, IDTimePrecision precision) {
    // The local row shows as many fraction digits as the ID really stores. The ISO row has three
    // or none, so the last four digits of a 100 ns time appear only in the local row.
    std::string_view pattern = "EEE, d MMM yyyy HH:mm:ss zzz";
    if (precision == IDTimePrecision::milliseconds) pattern = "EEE, d MMM yyyy HH:mm:ss.SSS zzz";
    if (precision == IDTimePrecision::hundredNanoseconds) pattern = "EEE, d MMM yyyy HH:mm:ss.SSSSSSS zzz";
    return {
        IDField("Time (local)", timeZone.format(date, pattern), true),
        IDField("Time (ISO 8601, UTC)", isoText(date, precision != IDTimePrecision::seconds), true),
    };
}

std::string byteList(ByteView bytes) {
    std::string text = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ", ";
        text += "0x" + upperHex(bytes[i], 2);
    }
    text += '}';
    return text;
}

// The rows shared by the 128-bit kinds, ObjectId and KSUID; the bit count in the decimal label
// follows from the size, so 12 bytes give "Decimal (96-bit)".
std::vector<IDField> commonConversions(ByteView bytes) {
    const std::string base64 = Base64Tool::encode(bytes);
    std::string base64url;
    for (char c : base64) {
        // The URL form swaps the two characters that have a meaning in URLs and drops the padding,
        // so no second encoding is needed.
        if (c == '+') base64url += '-';
        else if (c == '/') base64url += '_';
        else if (c != '=') base64url += c;
    }
    return {
        IDField("Hex", HashTool::hex(bytes, true), true),
        IDField("Base64", base64, true),
        IDField("Base64URL", base64url, true),
        IDField("Decimal (" + decimal(bytes.size() * 8) + "-bit)", decimalOf(bytes), true),
        IDField("Bytes", byteList(bytes), true),
    };
}

void append(std::vector<IDField>& to, std::vector<IDField> rows) {
    for (IDField& row : rows) to.push_back(std::move(row));
}

IDTimePoint fromTicks(std::int64_t ticks) { return IDTimePoint(IDTicks(ticks)); }

// The comparisons read the leading bits: 0xA5 is 1010 0101, starts with 10 and falls in the second
// range. uuidResult cuts the label at " (" to build a title, so each label needs a short name
// before that mark.
std::string_view variantName(Byte byte8) {
    if (byte8 < 0x80) return "NCS (reserved, 0b0xx)";
    if (byte8 < 0xC0) return "RFC 9562 / OSF DCE (0b10x)";
    if (byte8 < 0xE0) return "Microsoft GUID (0b110)";
    return "Reserved for future use (0b111)";
}

constexpr std::string_view hashContents = " hash of namespace + name — one-way, the name can't be recovered";

// Splits a UUID according to its variant and version. The version and date stay unset where the
// bits give no meaning to them, and detectionReason chooses its wording by exactly those gaps.
DecodedID uuidResult(const std::array<Byte, 16>& b, std::optional<std::string_view> form, const IDTimeZone& timeZone) {
    DecodedID id;
    id.kind = DecodedIDKind::uuid;
    id.bytes.assign(b.begin(), b.end());
    if (form) id.inputForm = std::string(*form);

    // The version sits in the upper half of byte 6 and the variant in the top bits of byte 8. The
    // version digit means something only under the RFC variant.
    const int nibble = b[6] >> 4;
    const std::string_view variant = variantName(b[8]);
    const bool isRFC = b[8] >= 0x80 && b[8] < 0xC0;
    const bool isMax = std::all_of(b.begin(), b.end(), [](Byte x) { return x == 0xFF; });
    const bool isNil = std::all_of(b.begin(), b.end(), [](Byte x) { return x == 0x00; });
    const std::string canonical = IDDecoder::canonicalUUID(b);

    std::string versionLabel;
    // The two special values come before the variant test, because their byte 8 is 0xFF or 0x00
    // and they would otherwise be labelled as not being RFC UUIDs.
    if (isMax) versionLabel = "Max UUID (all ones)";
    else if (isNil) versionLabel = "Nil UUID (all zeros)";
    else if (!isRFC) versionLabel = "n/a (not an RFC 9562 variant)";
    else {
        switch (nibble) {
        case 1: versionLabel = "1 — Gregorian time + node"; break;
        case 2: versionLabel = "2 — DCE Security"; break;
        case 3: versionLabel = "3 — name-based, MD5"; break;
        case 4: versionLabel = "4 — random"; break;
        case 5: versionLabel = "5 — name-based, SHA-1"; break;
        case 6: versionLabel = "6 — reordered Gregorian time"; break;
        case 7: versionLabel = "7 — Unix epoch milliseconds"; break;
        case 8: versionLabel = "8 — custom / vendor-specific"; break;
        default: versionLabel = decimal(static_cast<std::uint64_t>(nibble)) + " — unassigned"; break;
        }
    }

    id.fields = {
        IDField("Standard form", canonical, true),
        IDField("Version", versionLabel, false),
        IDField("Variant", std::string(variant), false),
    };

    if (isRFC && !isNil && !isMax) {
        id.version = nibble;
        switch (nibble) {
        case 1:
        case 6: {
            std::uint64_t ticks = 0;
            // Both versions hold the same 60-bit count in a different order. For 0x123456789ABCDEF
            // version 1 starts 89abcdef-4567-1123, lowest part first, and version 6 starts
            // 12345678-9abc-6def, highest part first. The mask removes the version digit in both.
            if (nibble == 1) {
                ticks = (std::uint64_t{b[6] & 0x0Fu} << 56) | (std::uint64_t{b[7]} << 48) |
                        (bigEndian(ByteView(b).subspan(4, 2)) << 32) | bigEndian(ByteView(b).subspan(0, 4));
            } else {
                ticks = (bigEndian(ByteView(b).subspan(0, 4)) << 28) | (bigEndian(ByteView(b).subspan(4, 2)) << 12) |
                        (std::uint64_t{b[6] & 0x0Fu} << 8) | b[7];
            }
            // Sixty bits fit a signed 64-bit number, and the subtraction has to be signed because
            // a time before 1970 comes out negative.
            const IDTimePoint date = fromTicks(static_cast<std::int64_t>(ticks) - gregorianOffsetTicks);
            id.date = date;
            append(id.fields, timeFields(date, timeZone, IDTimePrecision::hundredNanoseconds));
            // Fourteen bits: the two variant bits are masked off byte 8. Bytes 92 34 give 0x12 *
            // 256 + 0x34 = 4660, shown as 0x1234.
            const unsigned clockSequence = (b[8] & 0x3Fu) * 256 + b[9];
            std::string node;
            for (std::size_t i = 10; i < 16; ++i) {
                if (i > 10) node += ':';
                node += upperHex(b[i], 2);
            }
            id.fields.emplace_back("Timestamp", decimal(ticks) + " × 100 ns since 1582-10-15", true);
            id.fields.emplace_back("Clock sequence",
                                   decimal(clockSequence) + " (0x" + upperHex(clockSequence, 4) + ")", true);
            id.fields.emplace_back("Node", node, true);
            // The lowest bit of the first node byte marks a multicast address. Network cards do
            // not use it for their own address, so a generator sets it when the node is a random
            // number.
            id.fields.emplace_back("Node kind", (b[10] & 1) ? "Random (multicast bit set)" : "IEEE 802 MAC address",
                                   false);
            break;
        }
        case 3: id.fields.emplace_back("Contents", "MD5" + std::string(hashContents), false); break;
        case 4: id.fields.emplace_back("Random bits", "122 (6 bits are version + variant)", false); break;
        case 5: id.fields.emplace_back("Contents", "SHA-1" + std::string(hashContents), false); break;
        case 7: {
            const std::uint64_t ms = bigEndian(ByteView(b).subspan(0, 6));
            // The timestamp has 48 bits, and even its largest value times 10,000 stays below the
            // signed 64-bit limit.
            const IDTimePoint date = fromTicks(static_cast<std::int64_t>(ms) * ticksPerMillisecond);
            id.date = date;
            append(id.fields, timeFields(date, timeZone, IDTimePrecision::milliseconds));
            id.fields.emplace_back("Timestamp", decimal(ms) + " ms since 1970", true);
            const std::uint64_t randA = (std::uint64_t{b[6] & 0x0Fu} << 8) | b[7];
            // The mask clears the two variant bits at the top of byte 8 and leaves 62 random bits.
            const std::uint64_t randB = bigEndian(ByteView(b).subspan(8, 8)) & 0x3FFF'FFFF'FFFF'FFFFull;
            id.fields.emplace_back("rand_a (12 bits)", "0x" + upperHex(randA, 3), true);
            id.fields.emplace_back("rand_b (62 bits)", "0x" + upperHex(randB, 16), true);
            break;
        }
        case 8: id.fields.emplace_back("Contents", "Vendor-defined (122 custom bits)", false); break;
        default: break;
        }
    }

    id.conversions = {
        IDField("Uppercase", Unicode::uppercased(canonical), true),
        IDField("No hyphens", HashTool::hex(b, false), true),
        IDField("Braced", "{" + canonical + "}", true),
        IDField("URN", "urn:uuid:" + canonical, true),
    };
    append(id.conversions, commonConversions(b));
    // A ULID is also 128 bits, so the same bytes can be spelled either way. The result carries a
    // sensible date only when the first 48 bits are Unix milliseconds, as in version 7.
    id.conversions.emplace_back("As ULID", IDGenerator::ulidText(b), true);

    if (isNil) id.title = "Nil UUID";
    else if (isMax) id.title = "Max UUID";
    else if (isRFC) id.title = "UUID v" + decimal(static_cast<std::uint64_t>(nibble));
    else id.title = "UUID (" + std::string(variant.substr(0, variant.find(" ("))) + ")";
    return id;
}

DecodedID ulidResult(const Bytes& bytes, const IDTimeZone& timeZone) {
    DecodedID id;
    id.kind = DecodedIDKind::ulid;
    id.title = "ULID";
    id.bytes = bytes;
    // Six bytes of Unix milliseconds are followed by ten random bytes, so the input must be 16
    // bytes long.
    const std::uint64_t ms = bigEndian(ByteView(bytes).subspan(0, 6));
    const IDTimePoint date = fromTicks(static_cast<std::int64_t>(ms) * ticksPerMillisecond);
    id.date = date;
    id.fields.emplace_back("Canonical", IDGenerator::ulidText(bytes), true);
    append(id.fields, timeFields(date, timeZone, IDTimePrecision::milliseconds));
    id.fields.emplace_back("Timestamp", decimal(ms) + " ms since 1970", true);
    id.fields.emplace_back("Randomness (80 bits)", HashTool::hex(ByteView(bytes).subspan(6, 10), true), true);
    id.conversions.emplace_back("As UUID", IDDecoder::canonicalUUID(bytes), true);
    append(id.conversions, commonConversions(bytes));
    return id;
}

DecodedID objectIDResult(const Bytes& bytes, const IDTimeZone& timeZone) {
    DecodedID id;
    id.kind = DecodedIDKind::objectID;
    id.title = "MongoDB ObjectId";
    id.bytes = bytes;
    // Twelve bytes: four of seconds, five random, three of counter. The seconds are read as
    // unsigned, so dates past January 2038 do not turn negative.
    const std::uint64_t seconds = bigEndian(ByteView(bytes).subspan(0, 4));
    const IDTimePoint date = fromTicks(static_cast<std::int64_t>(seconds) * ticksPerSecond);
    id.date = date;
    const std::string hex = HashTool::hex(bytes, false);
    id.fields.emplace_back("Hex", hex, true);
    append(id.fields, timeFields(date, timeZone, IDTimePrecision::seconds));
    id.fields.emplace_back("Timestamp", decimal(seconds) + " s since 1970", true);
    id.fields.emplace_back("Random value (5 bytes)", HashTool::hex(ByteView(bytes).subspan(4, 5), false), true);
    id.fields.emplace_back("Counter", decimal(bigEndian(ByteView(bytes).subspan(9, 3))), true);
    id.conversions.emplace_back("Mongo shell", "ObjectId(\"" + hex + "\")", true);
    append(id.conversions, commonConversions(bytes));
    return id;
}

DecodedID ksuidResult(const Bytes& bytes, const IDTimeZone& timeZone) {
    DecodedID id;
    id.kind = DecodedIDKind::ksuid;
    id.title = "KSUID";
    id.bytes = bytes;
    const std::uint64_t seconds = bigEndian(ByteView(bytes).subspan(0, 4));
    const IDTimePoint date =
        fromTicks((static_cast<std::int64_t>(seconds) + ksuidEpochSeconds) * ticksPerSecond);
    id.date = date;
    // The fixed width of 27 brings back the leading zeros that the number itself does not keep.
    id.fields.emplace_back("Canonical", IDDecoder::base62(bytes, 27), true);
    append(id.fields, timeFields(date, timeZone, IDTimePrecision::seconds));
    id.fields.emplace_back("Timestamp", decimal(seconds) + " s since 2014-05-13 16:53:20 UTC", true);
    id.fields.emplace_back("Payload (128 bits)", HashTool::hex(ByteView(bytes).subspan(4, 16), true), true);
    id.conversions = commonConversions(bytes);
    return id;
}

DecodedID snowflakeResult(std::uint64_t value, SnowflakeEpoch epoch, const IDTimeZone& timeZone) {
    const SnowflakeEpochRow& row = enumEntry(epochRows, epoch);
    DecodedID id;
    id.kind = DecodedIDKind::snowflake;
    id.title = "Snowflake (" + std::string(row.rawValue) + ")";
    // The top 42 bits are milliseconds, followed by ten bits for the machine and twelve for the
    // sequence. With 4198401, which is 4194304 + 4096 + 1, each of the three parts is 1.
    const std::uint64_t ms = value >> 22;
    const IDTimePoint date = fromTicks((row.epochMilliseconds + static_cast<std::int64_t>(ms)) * ticksPerMillisecond);
    id.date = date;
    id.fields.emplace_back("Epoch",
                           std::string(row.rawValue) + " (" +
                               decimal(static_cast<std::uint64_t>(row.epochMilliseconds)) + " ms)",
                           false);
    append(id.fields, timeFields(date, timeZone, IDTimePrecision::milliseconds));
    id.fields.emplace_back("Timestamp", decimal(ms) + " ms since the epoch", true);
    // Discord divides the same ten bits into two fives: bits 17 to 21 are the worker and bits 12
    // to 16 the process.
    if (epoch == SnowflakeEpoch::discord) {
        id.fields.emplace_back("Worker ID", decimal((value >> 17) & 0x1F), true);
        id.fields.emplace_back("Process ID", decimal((value >> 12) & 0x1F), true);
    } else {
        id.fields.emplace_back("Machine ID (10 bits)", decimal((value >> 12) & 0x3FF), true);
    }
    id.fields.emplace_back("Sequence", decimal(value & 0xFFF), true);

    id.bytes.resize(8);
    // Fills the array from its end with the lowest byte first, so the stored order is big-endian:
    // a value of 0x1234 ends in 12 34.
    for (int i = 7, shift = 0; i >= 0; --i, shift += 8) id.bytes[static_cast<std::size_t>(i)] = static_cast<Byte>(value >> shift);
    // Base 2 needs up to 64 digits for this type.
    char binary[65];
    const auto end = std::to_chars(binary, binary + sizeof binary, value, 2).ptr;
    id.conversions = {
        IDField("Hex", "0x" + upperHex(value, 16), true),
        IDField("Binary", std::string(binary, end), true),
        IDField("Bytes", byteList(id.bytes), true),
    };
    return id;
}

// Whether the text has more than `limit` characters, without counting a long
// text to its end.
bool exceedsCharacters(std::string_view text, std::size_t limit) {
    // A character takes at least one byte, so a text with no more bytes than the limit cannot
    // exceed it and needs no counting.
    if (text.size() <= limit) return false;
    std::size_t count = 0;
    bool over = false;
    Unicode::forEachCharacter(text, [&](std::string_view, std::size_t) {
        // Returning false ends the walk at the first character over the limit.
        over = ++count > limit;
        return !over;
    });
    return over;
}

// The ULID of a text of exactly 26 characters.
std::optional<Bytes> ulidOf(std::string_view text) {
    // Lengths outside 26 to 104 bytes are dismissed before any counting, and a length of exactly
    // 26 skips the count below.
    if (text.size() < 26 || text.size() > 26 * 4) return std::nullopt;
    if (text.size() != 26 && Unicode::characterCount(text) != 26) return std::nullopt;
    return IDGenerator::ulidBytes(text);
}

std::optional<std::uint64_t> parseUnsigned64(std::string_view digits) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed and has to fit: 18446744073709551616 has only digits but
    // is one above the 64-bit maximum and gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

const std::array<EnumRow<DecodedIDKind>, 5>& decodedIDKindTable() noexcept { return kindRows; }
const std::array<SnowflakeEpochRow, 2>& snowflakeEpochTable() noexcept { return epochRows; }
std::string_view errorDescription(IDDecodeError error) noexcept { return enumRawValue(errorRows, error); }

std::string IDFixedTimeZone::format(IDTimePoint date, std::string_view pattern) const {
    // Adds the zone's offset to the time and then reads the sum as if it were UTC, which yields
    // the local clock and, across midnight, the local date as well.
    const CivilTime t = civilTime(date.time_since_epoch().count() + std::int64_t{offsetSeconds_} * ticksPerSecond);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted literal; '' stands for one apostrophe.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // Copies text up to the closing apostrophe, with a doubled one standing for itself:
            // 'o''clock' gives o'clock. Without a closing apostrophe the rest of the pattern is
            // literal, and i ends up past the end, which stops the outer loop.
            std::size_t j = i + 1;
            for (; j < pattern.size(); ++j) {
                if (pattern[j] != '\'') {
                    out += pattern[j];
                } else if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                    out += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            out += c;
            ++i;
            continue;
        }
        // A run of one letter forms one field, and its length chooses the width or the style.
        std::size_t j = i;
        while (j < pattern.size() && pattern[j] == c) ++j;
        const int n = static_cast<int>(j - i);
        switch (c) {
        // Two letters give the last two digits of the year. Adding 100 before the second remainder
        // keeps that number from being negative for years below zero.
        case 'y': out += n == 2 ? padded(((t.year % 100) + 100) % 100, 2) : padded(t.year, n); break;
        case 'M':
            // Four letters or more give the full name, three the first three characters, fewer the
            // number.
            if (n >= 4) out += monthNames[static_cast<std::size_t>(t.month - 1)];
            else if (n == 3) out += monthNames[static_cast<std::size_t>(t.month - 1)].substr(0, 3);
            else out += padded(t.month, n);
            break;
        case 'd': out += padded(t.day, n); break;
        case 'E':
            out += n >= 4 ? weekdayNames[static_cast<std::size_t>(t.weekday)]
                          : weekdayNames[static_cast<std::size_t>(t.weekday)].substr(0, 3);
            break;
        case 'H': out += padded(t.hour, n); break;
        case 'm': out += padded(t.minute, n); break;
        case 's': out += padded(t.second, n); break;
        case 'S': {
            // All seven digits are written first so that leading zeros survive. 1234567 ticks then
            // give "123" for SSS, cut rather than rounded, and "123456700" for nine letters.
            std::string fraction = padded(t.fractionTicks, 7);
            if (n <= 7) fraction.resize(static_cast<std::size_t>(n));
            else fraction.append(static_cast<std::size_t>(n - 7), '0');
            out += fraction;
            break;
        }
        // Without an abbreviation the zone is named by its offset. The number of letters makes no
        // difference here.
        case 'z': out += abbreviation_.empty() ? gmtText(offsetSeconds_) : abbreviation_; break;
        default: out.append(static_cast<std::size_t>(n), c); break;
        }
        i = j;
    }
    return out;
}

// The zone is created on first use and lives to the end of the program, so the returned reference
// stays valid.
const IDTimeZone& utcTimeZone() {
    static const IDFixedTimeZone utc(0, "UTC");
    return utc;
}

namespace IDDecoder {

std::string canonicalUUID(ByteView bytes) {
    std::string hex = HashTool::hex(bytes, false);
    // Input that is not 16 bytes long comes back as plain hex without hyphens.
    if (hex.size() != 32) return hex;
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += hex[i];
    }
    return text;
}

std::optional<ParsedUUID> parseUUID(std::string_view text) {
    // Every form is spelled with these ASCII characters only, so any other
    // byte refuses the text, and characters count as bytes from here on.
    for (char c : text) {
        if (!(isASCIIAlnum(c) || c == '-' || c == '_' || c == '+' || c == '/' || c == '=' || c == ':' || c == '{' ||
              c == '}'))
            return std::nullopt;
    }
    // Wrappers are peeled off from the outside in, and the outermost names the form:
    // "urn:uuid:{...}" counts as URN. A plain hyphenated UUID leaves it empty.
    std::optional<std::string_view> form;
    std::string_view s = text;
    if (ASCII::startsWithIgnoringCase(s, "urn:uuid:")) {
        s.remove_prefix(9);
        form = "URN";
    }
    // The size test also protects front and back, since nothing is left when the text is just
    // "urn:uuid:".
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') {
        s = s.substr(1, s.size() - 2);
        if (!form) form = "braced";
    }
    if (ASCII::startsWithIgnoringCase(s, "0x")) {
        s.remove_prefix(2);
        if (!form) form = "0x-prefixed hex";
    }

    ParsedUUID result;
    // Writes to the result only once all 16 bytes have been read, so a failed try leaves it
    // untouched for the next form.
    const auto fromHex = [&](std::string_view hex) -> bool {
        const std::optional<Bytes> bytes = bytesFromHex(hex);
        if (!bytes || bytes->size() != 16) return false;
        std::copy(bytes->begin(), bytes->end(), result.bytes.begin());
        return true;
    };

    if (s.size() == 36) {
        // With the four hyphens in place, a fifth one elsewhere would leave fewer than 32 digits
        // and fail the check below.
        if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return std::nullopt;
        std::string digits;
        for (char c : s)
            if (c != '-') digits += c;
        if (digits.size() != 32 || !fromHex(digits)) return std::nullopt;
        result.form = form;
        return result;
    }
    if (s.size() == 32 && fromHex(s)) {
        result.form = form ? form : std::optional<std::string_view>("32 hex digits, no hyphens");
        return result;
    }
    // Wrappers go with hex only, so a wrapped text that was not hex is refused here instead of
    // being tried as Base64.
    if (form) return std::nullopt;

    // Sixteen bytes make 22 Base64 characters plus two of padding, and the padding may be left
    // out.
    const bool padded24 = s.size() == 24 && s.substr(22) == "==";
    if (s.size() != 22 && !padded24) return std::nullopt;
    for (char c : s)
        if (!(isASCIIAlnum(c) || c == '+' || c == '/' || c == '-' || c == '_' || c == '=')) return std::nullopt;
    // A text made only of hex digits is never read as Base64.
    if (std::all_of(s.begin(), s.end(), isASCIIHexDigit)) return std::nullopt;
    std::string base64(s.substr(0, 22));
    // Padding belongs only at the end.
    if (base64.find('=') != std::string::npos) return std::nullopt;
    // The URL-style characters are mapped to the standard ones and the padding is put back, so
    // both alphabets and both lengths reach the decoder in one form.
    for (char& c : base64) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    base64 += "==";
    const Expected<Bytes, Base64Error> bytes = Base64Tool::decodeData(base64);
    if (!bytes || bytes->size() != 16) return std::nullopt;
    std::copy(bytes->begin(), bytes->end(), result.bytes.begin());
    result.form = "Base64";
    return result;
}

// Trims first, because parseUUID refuses any white space.
std::optional<Bytes> uuidBytes(std::string_view text) {
    const std::optional<ParsedUUID> parsed = parseUUID(Unicode::trimmed(text));
    if (!parsed) return std::nullopt;
    return Bytes(parsed->bytes.begin(), parsed->bytes.end());
}

std::string base62(ByteView bytes, std::size_t length) {
    // Dividing by 62 again and again yields the lowest digit first, hence the reversal at the end.
    // 256 gives the digit values 8 and 4, which turn into 4 8. Zeros are added before the reversal
    // so that they end up in front; a number with more digits than asked for is not cut.
    Magnitude limbs = magnitudeOf(bytes);
    std::string digits;
    while (!limbs.empty()) digits.push_back(base62Alphabet[NumberBaseTool::divide(limbs, 62)]);
    if (digits.size() < length) digits.append(length - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<Bytes> base62Bytes(std::string_view text, std::size_t length) {
    // A limb holds four bytes, so this rounds up: 20 bytes fill five limbs.
    const std::size_t maxLimbs = (length + 3) / 4;
    Magnitude limbs;
    for (char c : text) {
        const std::size_t position = base62Alphabet.find(c);
        if (position == std::string_view::npos) return std::nullopt;
        NumberBaseTool::multiplyAdd(limbs, 62, static_cast<std::uint32_t>(position));
        // The number only grows; once it has more limbs than length bytes can
        // fill, it cannot fit.
        if (limbs.size() > maxLimbs) return std::nullopt;
    }
    Bytes bytes;
    while (!limbs.empty()) {
        bytes.push_back(static_cast<Byte>(NumberBaseTool::divide(limbs, 256)));
        // The exact limit, needed because 27 digits in base 62 reach about 2.5e48 while 20 bytes
        // end near 1.5e48.
        if (bytes.size() > length) return std::nullopt;
    }
    // Short numbers get their missing zeros while the lowest byte is still first, so after the
    // reversal these are the leading bytes.
    bytes.resize(length, 0);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

Expected<DecodedID, IDDecodeError> decode(std::string_view text, SnowflakeEpoch snowflakeEpoch,
                                          const IDTimeZone& timeZone) {
    const std::string_view s = Unicode::trimmed(text);
    if (s.empty()) return Unexpected(IDDecodeError::empty);
    // The limit is applied before any parser runs, which bounds the work on a very long paste.
    if (exceedsCharacters(s, maxInputCharacters)) return Unexpected(IDDecodeError::unrecognized);

    // Length keeps the shapes apart: a 24-character UUID must end in "==", which no ObjectId can,
    // a ULID has 26 characters, a KSUID 27 and a Snowflake at most 20.
    if (const std::optional<ParsedUUID> uuid = parseUUID(s)) return uuidResult(uuid->bytes, uuid->form, timeZone);
    if (const std::optional<Bytes> ulid = ulidOf(s)) return ulidResult(*ulid, timeZone);
    if (s.size() == 24 && std::all_of(s.begin(), s.end(), isASCIIHexDigit))
        return objectIDResult(*bytesFromHex(s), timeZone);
    if (s.size() == 27) {
        if (const std::optional<Bytes> ksuid = base62Bytes(s, 20)) return ksuidResult(*ksuid, timeZone);
    }
    if (s.size() >= 6 && s.size() <= 20 && std::all_of(s.begin(), s.end(), isASCIIDigit)) {
        const std::optional<std::uint64_t> value = parseUnsigned64(s);
        // The low 22 bits carry no time, so a value up to 0x3FFFFF has a timestamp of zero and is
        // treated as an ordinary number.
        if (!value || *value <= 0x3FFFFF) return Unexpected(IDDecodeError::unrecognized);
        return snowflakeResult(*value, snowflakeEpoch, timeZone);
    }
    return Unexpected(IDDecodeError::unrecognized);
}

// Suggests only the shapes that are hard to mistake. ObjectIds, KSUIDs and Snowflakes are left to
// decode, since a plain number or hex string could look the same.
std::optional<std::string> detectionReason(std::string_view text, const IDTimeZone& timeZone) {
    const std::string_view s = Unicode::trimmed(text);
    std::optional<DecodedID> id;
    if (const std::optional<ParsedUUID> uuid = parseUUID(s)) id = uuidResult(uuid->bytes, uuid->form, timeZone);
    else if (const std::optional<Bytes> ulid = ulidOf(s)) id = ulidResult(*ulid, timeZone);
    if (!id) return std::nullopt;

    std::string label;
    if (id->kind == DecodedIDKind::ulid) label = "ULID";
    else if (!id->version) label = id->title;
    else label = "UUID v" + decimal(static_cast<std::uint64_t>(*id->version));
    // Random and name-based UUIDs hold no time, so the sentence offers the version and variant
    // instead of a date.
    if (!id->date) return label + " — decode version and variant";
    return label + " — created " + timeZone.format(*id->date, "yyyy-MM-dd HH:mm");
}

}  // namespace IDDecoder

}  // namespace tinkerdesk
