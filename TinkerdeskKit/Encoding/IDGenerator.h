#pragma once
// Batches of identifiers of ten kinds (UUID v1/3/4/5/6/7, ULID, Nano ID,
// MongoDB ObjectId, KSUID), and the ULID text codec the decoder shares.
//
// Randomness: every random byte is the low 8 bits of one 64-bit draw, and a
// choice among n items is RandomPick::index (unbiased). The overloads without
// a generator use the system's secure source; the others take the caller's
// generator, so a seeded generator repeats its output exactly.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

enum class IDKind { uuidV1, uuidV3, uuidV4, uuidV5, uuidV6, uuidV7, ulid, nanoID, objectID, ksuid };

struct IDKindRow {
    IDKind value;
    std::string_view rawValue;  // also the kind's id
    std::string_view shortTitle;
    bool isUUID;
    bool isNameBased;
    bool isCaseInsensitive;
    std::string_view summary;
};

// Every kind, in display order.
const std::array<IDKindRow, 10>& idKindTable() noexcept;
const IDKindRow& info(IDKind kind) noexcept;
inline std::string_view rawValue(IDKind kind) noexcept { return info(kind).rawValue; }
std::optional<IDKind> idKind(std::string_view rawValue) noexcept;

enum class UUIDNamespace { dns, url, oid, x500, custom };

struct UUIDNamespaceRow {
    UUIDNamespace value;
    std::string_view rawValue;
    std::string_view uuidString;  // empty for custom
    std::string_view placeholder;  // prompt for the name field
};

const std::array<UUIDNamespaceRow, 5>& uuidNamespaceTable() noexcept;
const UUIDNamespaceRow& info(UUIDNamespace ns) noexcept;
inline std::string_view rawValue(UUIDNamespace ns) noexcept { return info(ns).rawValue; }
std::optional<UUIDNamespace> uuidNamespace(std::string_view rawValue) noexcept;

// Default Nano ID alphabet (64 URL-safe characters).
inline constexpr std::string_view defaultNanoIDAlphabet =
    "_-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct IDOptions {
    bool uppercase = false;
    bool hyphens = true;
    UUIDNamespace uuidNamespace = UUIDNamespace::dns;
    std::string customNamespace;
    std::string name;  // names of name-based UUIDs, one per line
    std::int64_t nanoSize = 21;
    std::string nanoAlphabet{defaultNanoIDAlphabet};

    friend bool operator==(const IDOptions&, const IDOptions&) = default;
};

enum class IDGenerationError { invalidNamespace, emptyAlphabet };

std::string_view errorDescription(IDGenerationError error) noexcept;

namespace IDGenerator {

inline constexpr std::int64_t maxCount = 10000;
inline constexpr std::string_view nanoIDAlphabet = defaultNanoIDAlphabet;
// The name the convenience generator hashes, also the DNS placeholder.
inline constexpr std::string_view sampleDomain = "example.com";

using Clock = std::chrono::system_clock;

// count is clamped to 0 ... maxCount, except for the name-based kinds, which
// make one identifier per non-empty line of options.name (at most maxCount).
Expected<std::vector<std::string>, IDGenerationError> generate(IDKind kind, std::int64_t count,
                                                               const IDOptions& options, Clock::time_point date);
Expected<std::vector<std::string>, IDGenerationError> generate(IDKind kind, std::int64_t count,
                                                               const IDOptions& options, Clock::time_point date,
                                                               RandomNumberGenerator& generator);

// The current time, the DNS namespace, the sample domain as the name, and
// the default Nano ID size and alphabet; never fails.
std::vector<std::string> generate(IDKind kind, std::int64_t count, bool uppercase, bool hyphens);

// One upper-case ULID; one hyphenated upper-case v7 UUID.
std::string ulid(Clock::time_point date, RandomNumberGenerator& generator);
std::string uuidV7(Clock::time_point date, RandomNumberGenerator& generator);

// The name-based UUID of the namespace bytes and the name's UTF-8 bytes:
// MD5 for version 3, SHA-1 for any other. Only the low nibble of version is
// used.
std::array<Byte, 16> nameBased(int version, ByteView namespaceBytes, std::string_view name);

// The lower-case hyphenated text of nameBased, or nothing when the trimmed
// namespace text is no UUID in any form the decoder reads.
std::optional<std::string> nameBasedUUID(int version, std::string_view namespaceText, std::string_view name);

// True for the hyphenated 8-4-4-4-12 form (either case) once surrounding
// white space is trimmed; braces, URNs and the 32-digit form are refused.
bool isUUID(std::string_view text);

// ULID text codec ------------------------------------------------------------

inline constexpr std::string_view ulidAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The 26-character upper-case ULID of 16 bytes (two zero bits in front of the
// 128 bits, so the first character is 0-7). Missing bytes read as zero and
// bytes past the 16th are ignored.
std::string ulidText(ByteView bytes);

// The 16 bytes of a ULID text: any case; "I" and "L" read as "1" and "O" as
// "0"; the first character at most "7". Nothing otherwise.
std::optional<Bytes> ulidBytes(std::string_view text);

// The embedded time (milliseconds since 1970) of a ULID text, without the
// letter substitutions of ulidBytes.
std::optional<IDTimePoint> ulidDate(std::string_view text);

}  // namespace IDGenerator

}  // namespace tinkerdesk
