#pragma once
// Tells what one pasted identifier is (UUID in several text forms, ULID,
// MongoDB ObjectId, KSUID, Snowflake) and explains its parts as labelled rows,
// with the identifier's other text forms and its raw bytes.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// An instant counted in 100-ns ticks since 1970-01-01 00:00 UTC. Identifier
// times reach far past 2262 (where nanosecond counts overflow), and 100 ns is
// the finest step any identifier records, so this holds every one exactly.
using IDTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using IDTimePoint = std::chrono::time_point<std::chrono::system_clock, IDTicks>;

// The time zone the local-time rows are written in. format renders an ICU
// date pattern in the "en_US_POSIX" locale; the patterns used are the ones
// of IDDecoder (fields y M d E H m s S z and quoted literals).
class IDTimeZone {
public:
    virtual ~IDTimeZone() = default;
    virtual std::string format(IDTimePoint date, std::string_view pattern) const = 0;
};

// A zone with one fixed offset from UTC. zzz writes the abbreviation, or,
// without one, ICU's short GMT form ("GMT", "GMT+2", "GMT-5:30").
class IDFixedTimeZone final : public IDTimeZone {
public:
    explicit IDFixedTimeZone(std::int32_t offsetSeconds = 0, std::string abbreviation = {})
        : offsetSeconds_(offsetSeconds), abbreviation_(std::move(abbreviation)) {}
    std::string format(IDTimePoint date, std::string_view pattern) const override;

private:
    std::int32_t offsetSeconds_;
    std::string abbreviation_;
};

// UTC, written "UTC".
const IDTimeZone& utcTimeZone();

enum class DecodedIDKind { uuid, ulid, objectID, snowflake, ksuid };

const std::array<EnumRow<DecodedIDKind>, 5>& decodedIDKindTable() noexcept;
inline std::string_view rawValue(DecodedIDKind kind) noexcept { return enumRawValue(decodedIDKindTable(), kind); }
inline std::optional<DecodedIDKind> decodedIDKind(std::string_view rawValue) noexcept {
    return enumFromRawValue(decodedIDKindTable(), rawValue);
}

enum class SnowflakeEpoch { twitter, discord };

struct SnowflakeEpochRow {
    SnowflakeEpoch value;
    std::string_view rawValue;  // also the id and the display name
    std::int64_t epochMilliseconds;
};

// Every epoch, in picker order.
const std::array<SnowflakeEpochRow, 2>& snowflakeEpochTable() noexcept;
inline std::string_view rawValue(SnowflakeEpoch epoch) noexcept { return enumRawValue(snowflakeEpochTable(), epoch); }
inline std::int64_t epochMilliseconds(SnowflakeEpoch epoch) noexcept {
    return enumEntry(snowflakeEpochTable(), epoch).epochMilliseconds;
}
inline std::optional<SnowflakeEpoch> snowflakeEpoch(std::string_view rawValue) noexcept {
    return enumFromRawValue(snowflakeEpochTable(), rawValue);
}

// One labelled row. isCode marks literal forms, numbers and hex digits, as
// opposed to descriptive text. Labels are unique within one list.
struct IDField {
    std::string label;
    std::string value;
    bool isCode = false;

    IDField() = default;
    IDField(std::string label_, std::string value_, bool code = false)
        : label(std::move(label_)), value(std::move(value_)), isCode(code) {}
    const std::string& id() const noexcept { return label; }
    friend bool operator==(const IDField&, const IDField&) = default;
};

struct DecodedID {
    DecodedIDKind kind = DecodedIDKind::uuid;
    std::string title;
    // The version nibble of RFC 9562 UUIDs other than the nil and max UUID.
    std::optional<int> version;
    std::optional<IDTimePoint> date;
    // How a UUID was written, when not in the plain hyphenated form.
    std::optional<std::string> inputForm;
    std::vector<IDField> fields;
    std::vector<IDField> conversions;
    Bytes bytes;

    friend bool operator==(const DecodedID&, const DecodedID&) = default;
};

enum class IDDecodeError { empty, unrecognized };

std::string_view errorDescription(IDDecodeError error) noexcept;

enum class IDTimePrecision { seconds, milliseconds, hundredNanoseconds };

namespace IDDecoder {

// Longest input (in characters) examined at all.
inline constexpr std::size_t maxInputCharacters = 128;

inline constexpr std::string_view base62Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The identifier in text, trimmed of white space. snowflakeEpoch matters for
// Snowflakes only, timeZone for the "Time (local)" row only.
Expected<DecodedID, IDDecodeError> decode(std::string_view text, SnowflakeEpoch snowflakeEpoch,
                                          const IDTimeZone& timeZone);

// The detector's one-line reason for a UUID or ULID, nothing for any other text.
std::optional<std::string> detectionReason(std::string_view text, const IDTimeZone& timeZone);

// The 16 bytes of a UUID text in any accepted form, surrounding white space
// trimmed.
std::optional<Bytes> uuidBytes(std::string_view text);

struct ParsedUUID {
    std::array<Byte, 16> bytes{};
    // "URN", "braced", "0x-prefixed hex", "32 hex digits, no hyphens",
    // "Base64"; nothing for the plain hyphenated form.
    std::optional<std::string_view> form;
};

// The UUID in text (not trimmed) in any of its accepted forms.
std::optional<ParsedUUID> parseUUID(std::string_view text);

// Lower-case 8-4-4-4-12 text of 16 bytes.
std::string canonicalUUID(ByteView bytes);

// The bytes as one big-endian number in base 62, left-padded with "0" to
// length characters (never cut).
std::string base62(ByteView bytes, std::size_t length);

// The inverse of base62: nothing for a character outside the alphabet or a
// number that needs more than length bytes; otherwise exactly length bytes.
std::optional<Bytes> base62Bytes(std::string_view text, std::size_t length);

}  // namespace IDDecoder

}  // namespace tinkerdesk
