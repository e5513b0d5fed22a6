/*
 * Builds batches of new identifiers as text from a kind, a count, options, a date and a random
 * generator. The main generate clamps the count, then either returns early for kinds with their
 * own rules (name-based, Nano ID, Gregorian time) or falls through to a second switch that fills
 * byte arrays one identifier at a time. Small helpers above it turn the date into the tick,
 * millisecond or second field a layout needs, write it big-endian, add random bytes and stamp
 * version bits. The text is then made by IDDecoder, HashTool or ulidText. Results depend on the
 * order of draws from the generator, so reordering them changes what a seeded generator yields.
 */
#include "TinkerdeskKit/Encoding/IDGenerator.h"

#include <algorithm>
#include <unordered_set>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/StreamingHash.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::array<IDKindRow, 10> kindRows{{
    {IDKind::uuidV1, "UUID v1", "v1", true, false, true, "Gregorian time + clock sequence + random node (RFC 9562)"},
    {IDKind::uuidV3, "UUID v3", "v3", true, true, true, "MD5 of namespace + name — deterministic"},
    {IDKind::uuidV4, "UUID v4", "v4", true, false, true, "122 random bits"},
    {IDKind::uuidV5, "UUID v5", "v5", true, true, true, "SHA-1 of namespace + name — deterministic"},
    {IDKind::uuidV6, "UUID v6", "v6", true, false, true, "Reordered v1: sorts by creation time"},
    {IDKind::uuidV7, "UUID v7", "v7", true, false, true, "Unix milliseconds + 74 random bits — sorts by creation time"},
    {IDKind::ulid, "ULID", "ULID", false, false, false, "48-bit milliseconds + 80 random bits, Crockford Base32"},
    {IDKind::nanoID, "Nano ID", "Nano ID", false, false, false,
     "Random string from an alphabet (default 21 URL-safe chars)"},
    {IDKind::objectID, "ObjectId", "ObjectId", false, false, true, "MongoDB: seconds + random + counter (12 bytes)"},
    {IDKind::ksuid, "KSUID", "KSUID", false, false, false, "Seconds since 2014-05-13 + 128 random bits, Base62"},
}};

// The first four values are the namespace UUIDs of RFC 9562. They are hashed into version 3 and 5
// results, so altering a digit changes the UUIDs derived from that namespace. The text must stay
// parseable by namespaceBytes, or generate reports invalidNamespace. For custom, generate reads
// options.customNamespace instead of this row.
constexpr std::array<UUIDNamespaceRow, 5> namespaceRows{{
    {UUIDNamespace::dns, "DNS", "6ba7b810-9dad-11d1-80b4-00c04fd430c8", IDGenerator::sampleDomain},
    {UUIDNamespace::url, "URL", "6ba7b811-9dad-11d1-80b4-00c04fd430c8", "https://example.com/docs/getting-started"},
    {UUIDNamespace::oid, "OID", "6ba7b812-9dad-11d1-80b4-00c04fd430c8", "1.3.6.1.4.1"},
    {UUIDNamespace::x500, "X.500", "6ba7b814-9dad-11d1-80b4-00c04fd430c8", "CN=Ada Lovelace,O=Example Corp"},
    {UUIDNamespace::custom, "Custom", "", "any name"},
}};

// Uses the member names value and rawValue like the other table rows, so enumRawValue can look it
// up; here rawValue carries the message that errorDescription returns.
struct ErrorRow {
    IDGenerationError value;
    std::string_view rawValue;
};

constexpr std::array<ErrorRow, 2> errorRows{{
    {IDGenerationError::invalidNamespace, "The custom namespace isn't a UUID."},
    {IDGenerationError::emptyAlphabet, "The Nano ID alphabet needs at least 2 different characters."},
}};

constexpr std::int64_t ticksPerSecond = 10'000'000;
// 100-ns ticks from 1582-10-15 (the Gregorian reform) to 1970-01-01.
constexpr std::int64_t gregorianOffsetTicks = 12'219'292'800LL * ticksPerSecond;
// Mask for the width of the time field in UUID versions 1 and 6: 32 + 16 + 12 bits.
constexpr std::uint64_t sixtyBits = (std::uint64_t{1} << 60) - 1;
// Start of KSUID time in Unix seconds, subtracted before the seconds are stored in 32 bits.
constexpr std::int64_t ksuidEpochSeconds = 1'400'000'000;

using UUID = std::array<Byte, 16>;

std::int64_t nanosecondsSince1970(IDGenerator::Clock::time_point date) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
}

// Rounds toward negative infinity, where plain C++ division rounds toward zero. For -150 / 100 the
// quotient is -1 with a remainder, and the signs differ, so the result is -2. Times before 1970
// thus fall into the unit that contains them.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Milliseconds since 1970 truncated toward zero, 0 before 1970, low 48 bits.
std::uint64_t unixMilliseconds48(IDGenerator::Clock::time_point date) {
    const std::int64_t ms = nanosecondsSince1970(date) / 1'000'000;
    return ms < 0 ? 0 : static_cast<std::uint64_t>(ms) & 0xFFFF'FFFF'FFFFull;
}

// The 60-bit Gregorian timestamp, counted in integers so that the low bits
// stay exact (a double holds only 53 of the 60).
std::uint64_t gregorianTicks(IDGenerator::Clock::time_point date) {
    // The floor comes before the shift to 1582, so an instant 50 ns before 1970 gives tick -1 and
    // lands one below the offset, not on it.
    const std::int64_t ticks = floorDiv(nanosecondsSince1970(date), 100) + gregorianOffsetTicks;
    const std::uint64_t clamped =
        ticks < 0 ? 0 : std::min<std::uint64_t>(static_cast<std::uint64_t>(ticks), std::uint64_t{1} << 60);
    return clamped & sixtyBits;
}

std::int64_t unixSecondsFloor(IDGenerator::Clock::time_point date) {
    return floorDiv(nanosecondsSince1970(date), 1'000'000'000);
}

// Fits seconds into the unsigned 32-bit field of ObjectId and KSUID. Times before the epoch become
// 0 and times past the range stay at the maximum, where a bare cast would wrap around.
std::uint32_t clampSeconds(std::int64_t seconds) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, 0xFFFF'FFFFLL));
}

Byte randomByte(RandomNumberGenerator& generator) { return static_cast<Byte>(generator.next() & 0xFF); }

// Takes one generator step per byte and keeps its low 8 bits, so filling 10 bytes advances the
// generator 10 times.
void fillRandom(Byte* first, std::size_t count, RandomNumberGenerator& generator) {
    for (std::size_t i = 0; i < count; ++i) first[i] = randomByte(generator);
}

// Fills from the last byte backwards, taking the low 8 bits each time. The value 0x0102 in 3 bytes
// becomes 00 01 02; bits above byteCount bytes are dropped, so callers mask or clamp first.
// Big-endian order makes byte order follow numeric order.
void putBigEndian(Byte* out, std::uint64_t value, int byteCount) {
    for (int i = byteCount - 1; i >= 0; --i) {
        out[i] = static_cast<Byte>(value & 0xFF);
        value >>= 8;
    }
}

// Overwrites the high nibble of byte 6 with the version and the top two bits of byte 8 with binary
// 10, the RFC variant. For version 4, AB in byte 6 becomes 4B and FF in byte 8 becomes BF. It must
// run after the random or digest bytes are in place, or they would erase the marks.
void setVersionAndVariant(UUID& uuid, int version) {
    uuid[6] = static_cast<Byte>((uuid[6] & 0x0F) | ((version & 0x0F) << 4));
    uuid[8] = static_cast<Byte>((uuid[8] & 0x3F) | 0x80);
}

void asciiUppercase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void asciiLowercase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Starts from the lower-case hyphenated form, so the two options are independent: hyphens are
// removed if unwanted, and letters are raised if wanted.
std::string uuidText(const UUID& uuid, bool uppercase, bool hyphens) {
    std::string text = IDDecoder::canonicalUUID(uuid);
    if (!hyphens) std::erase(text, '-');
    if (uppercase) asciiUppercase(text);
    return text;
}

// The 48-bit time takes bytes 0 to 5 and random bytes the other ten. Six of those 80 bits are then
// replaced by version and variant, which leaves 74 random ones.
UUID uuidV7Bytes(std::uint64_t ms, RandomNumberGenerator& generator) {
    UUID uuid{};
    putBigEndian(uuid.data(), ms, 6);
    fillRandom(uuid.data() + 6, 10, generator);
    setVersionAndVariant(uuid, 7);
    return uuid;
}

// Same split as uuidV7Bytes but without version or variant marks, so the 80 bits after the time
// stay random.
std::string ulidWithTime(std::uint64_t ms, RandomNumberGenerator& generator) {
    std::array<Byte, 16> bytes{};
    putBigEndian(bytes.data(), ms, 6);
    fillRandom(bytes.data() + 6, 10, generator);
    return IDGenerator::ulidText(bytes);
}

// Makes version 1 UUIDs, or version 6 for another version value. The whole batch shares one clock
// sequence and one node, and its members differ by the timestamp alone, which moves on by one
// 100-ns tick per item.
std::vector<std::string> gregorianBatch(int version, std::size_t count, IDGenerator::Clock::time_point date,
                                        const IDOptions& options, RandomNumberGenerator& generator) {
    // 16384 is 2^14, the size of the clock sequence: 6 bits go beside the variant in byte 8 and 8
    // bits into byte 9. The value 0x2ABC is stored as AA BC.
    const auto clockSequence = static_cast<std::uint64_t>(RandomPick::index(16384, generator));
    std::array<Byte, 6> node{};
    fillRandom(node.data(), node.size(), generator);
    node[0] |= 0x01;  // the multicast bit marks a node that is no MAC address
    const std::uint64_t start = gregorianTicks(date);

    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The mask lets the timestamp wrap to 0 after its 60th bit, so no carry reaches the
        // version nibble.
        const std::uint64_t t = (start + i) & sixtyBits;
        UUID uuid{};
        if (version == 1) {
            // Version 1 stores the low 32 bits first, then the middle 16 and the top 12. For
            // 1970-01-01 the tick count is 0x1B21DD213814000, and the text begins
            // 13814000-1dd2-11b2 once the version is set.
            putBigEndian(uuid.data(), t & 0xFFFF'FFFF, 4);
            putBigEndian(uuid.data() + 4, (t >> 32) & 0xFFFF, 2);
            putBigEndian(uuid.data() + 6, (t >> 48) & 0x0FFF, 2);
        } else {
            // Version 6 stores the same 60 bits from the top down, so texts sort by time. The 1970
            // tick count 0x1B21DD213814000 begins 1b21dd21-3814-6000 once the version is set.
            putBigEndian(uuid.data(), (t >> 28) & 0xFFFF'FFFF, 4);
            putBigEndian(uuid.data() + 4, (t >> 12) & 0xFFFF, 2);
            uuid[6] = static_cast<Byte>((t >> 8) & 0x0F);
            uuid[7] = static_cast<Byte>(t & 0xFF);
        }
        uuid[6] = static_cast<Byte>((uuid[6] & 0x0F) | (version << 4));
        uuid[8] = static_cast<Byte>(0x80 | ((clockSequence >> 8) & 0x3F));
        uuid[9] = static_cast<Byte>(clockSequence & 0xFF);
        std::copy(node.begin(), node.end(), uuid.begin() + 10);
        out.push_back(uuidText(uuid, options.uppercase, options.hyphens));
    }
    return out;
}

// Matches LF, VT, FF, CR, NEL and the Unicode line and paragraph separators. CR LF counts as two
// breaks with an empty line between them, which nameLines drops.
bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The names of name-based UUIDs: one per line, blank lines dropped, at most
// maxCount; an empty field still names one UUID (the empty name).
std::vector<std::string_view> nameLines(std::string_view text) {
    std::vector<std::string_view> names;
    std::size_t lineStart = 0;
    // Adds the text from lineStart up to end. An empty range is skipped, which covers adjacent
    // breaks and a break at the very end; lines beyond maxCount are ignored.
    const auto flush = [&](std::size_t end) {
        if (end > lineStart && names.size() < static_cast<std::size_t>(IDGenerator::maxCount))
            names.push_back(text.substr(lineStart, end - lineStart));
    };
    Unicode::forEachScalar(text, [&](char32_t scalar, std::size_t offset, std::size_t length) {
        if (!isLineBreak(scalar)) return;
        flush(offset);
        // Skips the whole encoded break, which may be several bytes: U+2028 takes three in UTF-8.
        lineStart = offset + length;
    });
    // The last line has no break after it, so it is added here.
    flush(text.size());
    if (names.empty()) names.emplace_back();
    return names;
}

// The Nano ID alphabet: characters in order, line breaks and repeats
// (canonically equivalent ones included) left out.
std::vector<std::string> nanoAlphabetCharacters(std::string_view text) {
    std::vector<std::string> characters;
    std::unordered_set<std::string> seen;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (isLineBreak(Unicode::decodeScalar(character, 0).scalar)) return;
        // The key is used for comparison only. An é written as one scalar and one written as e
        // plus a combining accent share a key, so the second is dropped and the first keeps its
        // spelling.
        std::string key = Unicode::isASCII(character) ? std::string(character) : Unicode::nfc(character);
        if (seen.insert(std::move(key)).second) characters.emplace_back(character);
    });
    return characters;
}

// Trims first because parseUUID does not. Besides the hyphenated form, a namespace may therefore
// be given as URN, braced, 0x-prefixed, bare hex or Base64.
std::optional<UUID> namespaceBytes(std::string_view text) {
    const std::optional<IDDecoder::ParsedUUID> parsed = IDDecoder::parseUUID(Unicode::trimmed(text));
    if (!parsed) return std::nullopt;
    return parsed->bytes;
}

}  // namespace

const std::array<IDKindRow, 10>& idKindTable() noexcept { return kindRows; }
const IDKindRow& info(IDKind kind) noexcept { return enumEntry(kindRows, kind); }
std::optional<IDKind> idKind(std::string_view raw) noexcept { return enumFromRawValue(kindRows, raw); }

const std::array<UUIDNamespaceRow, 5>& uuidNamespaceTable() noexcept { return namespaceRows; }
const UUIDNamespaceRow& info(UUIDNamespace ns) noexcept { return enumEntry(namespaceRows, ns); }
std::optional<UUIDNamespace> uuidNamespace(std::string_view raw) noexcept {
    return enumFromRawValue(namespaceRows, raw);
}

std::string_view errorDescription(IDGenerationError error) noexcept { return enumRawValue(errorRows, error); }

namespace IDGenerator {

// Hashes the 16 raw namespace bytes, not their text, followed by the bytes of the name; this order
// is part of the standard. Version 3 selects MD5 and other values select SHA-1, whose 20-byte
// digest is cut to its first 16 bytes. Equal input gives an equal UUID.
std::array<Byte, 16> nameBased(int version, ByteView namespaceBytes, std::string_view name) {
    std::unique_ptr<StreamingHash> hasher =
        HashTool::hasher(version == 3 ? HashAlgorithm::md5 : HashAlgorithm::sha1, std::nullopt);
    hasher->update(namespaceBytes);
    hasher->update(bytesOf(name));
    const Bytes digest = hasher->finalize();
    UUID uuid{};
    std::copy_n(digest.begin(), std::min<std::size_t>(16, digest.size()), uuid.begin());
    setVersionAndVariant(uuid, version);
    return uuid;
}

// Returns nothing when the namespace cannot be parsed. The result is in lower case with hyphens,
// and an empty name is still hashed.
std::optional<std::string> nameBasedUUID(int version, std::string_view namespaceText, std::string_view name) {
    const std::optional<UUID> ns = namespaceBytes(namespaceText);
    if (!ns) return std::nullopt;
    return IDDecoder::canonicalUUID(nameBased(version, *ns, name));
}

// Accepts just the hyphenated form after trimming, so it is stricter than parseUUID. Version and
// variant are not looked at, and letters may be of either case.
bool isUUID(std::string_view text) {
    const std::string_view t = Unicode::trimmed(text);
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string ulid(Clock::time_point date, RandomNumberGenerator& generator) {
    return ulidWithTime(unixMilliseconds48(date), generator);
}

// The text form is fixed here to upper case with hyphens; callers needing another form go through
// generate.
std::string uuidV7(Clock::time_point date, RandomNumberGenerator& generator) {
    return uuidText(uuidV7Bytes(unixMilliseconds48(date), generator), true, true);
}

Expected<std::vector<std::string>, IDGenerationError> generate(IDKind kind, std::int64_t count,
                                                               const IDOptions& options, Clock::time_point date,
                                                               RandomNumberGenerator& generator) {
    // A negative count becomes 0 and a large one maxCount. Name-based kinds ignore n, since their
    // names decide how many UUIDs come back.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, maxCount));
    std::vector<std::string> out;

    // This switch handles kinds that can fail or build their own list. The remaining ones leave
    // through default and share the reserve below.
    switch (kind) {
    case IDKind::uuidV3:
    case IDKind::uuidV5: {
        const std::string_view nsText = options.uuidNamespace == UUIDNamespace::custom
                                            ? std::string_view(options.customNamespace)
                                            : info(options.uuidNamespace).uuidString;
        const std::optional<UUID> ns = namespaceBytes(nsText);
        if (!ns) return Unexpected(IDGenerationError::invalidNamespace);
        const int version = kind == IDKind::uuidV3 ? 3 : 5;
        const std::vector<std::string_view> names = nameLines(options.name);
        out.reserve(names.size());
        for (std::string_view name : names)
            out.push_back(uuidText(nameBased(version, *ns, name), options.uppercase, options.hyphens));
        return out;
    }
    case IDKind::nanoID: {
        const std::vector<std::string> alphabet = nanoAlphabetCharacters(options.nanoAlphabet);
        // Checked after repeats are removed, so the alphabet "aaa" counts as one character and
        // fails. The check also runs when the count is 0.
        if (alphabet.size() < 2) return Unexpected(IDGenerationError::emptyAlphabet);
        // The length counts alphabet characters, not bytes, so an identifier from a non-ASCII
        // alphabet can be longer in bytes than size.
        const auto size = static_cast<std::size_t>(std::clamp<std::int64_t>(options.nanoSize, 2, 256));
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string id;
            for (std::size_t k = 0; k < size; ++k)
                id += alphabet[static_cast<std::size_t>(
                    RandomPick::index(static_cast<std::int64_t>(alphabet.size()), generator))];
            out.push_back(std::move(id));
        }
        return out;
    }
    case IDKind::uuidV1:
    case IDKind::uuidV6:
        return gregorianBatch(kind == IDKind::uuidV1 ? 1 : 6, n, date, options, generator);
    default:
        break;
    }

    out.reserve(n);
    switch (kind) {
    case IDKind::uuidV4:
        for (std::size_t i = 0; i < n; ++i) {
            UUID uuid{};
            fillRandom(uuid.data(), uuid.size(), generator);
            setVersionAndVariant(uuid, 4);
            out.push_back(uuidText(uuid, options.uppercase, options.hyphens));
        }
        break;
    case IDKind::uuidV7: {
        // The time is read once for the batch, so its UUIDs share the first 48 bits and their
        // order within the batch is random.
        const std::uint64_t ms = unixMilliseconds48(date);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(uuidText(uuidV7Bytes(ms, generator), options.uppercase, options.hyphens));
        break;
    }
    case IDKind::ulid: {
        const std::uint64_t ms = unixMilliseconds48(date);
        for (std::size_t i = 0; i < n; ++i) {
            std::string text = ulidWithTime(ms, generator);
            // With uppercase set, the text stays as ulidText wrote it.
            if (!options.uppercase) asciiLowercase(text);
            out.push_back(std::move(text));
        }
        break;
    }
    case IDKind::objectID: {
        // The 5 random bytes are drawn once and shared by the batch, as are the seconds; the
        // counter sets its ObjectIds apart.
        std::array<Byte, 5> random{};
        fillRandom(random.data(), random.size(), generator);
        const auto counterStart = static_cast<std::uint64_t>(RandomPick::index(1 << 24, generator));
        const std::uint32_t seconds = clampSeconds(unixSecondsFloor(date));
        for (std::size_t i = 0; i < n; ++i) {
            std::array<Byte, 12> bytes{};
            putBigEndian(bytes.data(), seconds, 4);
            std::copy(random.begin(), random.end(), bytes.begin() + 4);
            // The counter has 3 bytes and starts at a random value. After FFFFFF the mask brings
            // it back to 000000 without touching the random bytes before it.
            putBigEndian(bytes.data() + 9, (counterStart + i) & 0xFF'FFFF, 3);
            out.push_back(HashTool::hex(bytes, options.uppercase));
        }
        break;
    }
    case IDKind::ksuid: {
        // The subtraction is done in signed 64 bits before clamping, so a date earlier than the
        // KSUID epoch gives 0 instead of a huge unsigned number.
        const std::uint32_t seconds = clampSeconds(unixSecondsFloor(date) - ksuidEpochSeconds);
        for (std::size_t i = 0; i < n; ++i) {
            std::array<Byte, 20> bytes{};
            putBigEndian(bytes.data(), seconds, 4);
            fillRandom(bytes.data() + 4, 16, generator);
            // 20 bytes need up to 27 base-62 digits, since 62^27 exceeds 2^160 and 62^26 does not.
            // Padding to a fixed 27 keeps text order equal to byte order.
            out.push_back(IDDecoder::base62(bytes, 27));
        }
        break;
    }
    default:
        break;
    }
    return out;
}

Expected<std::vector<std::string>, IDGenerationError> generate(IDKind kind, std::int64_t count,
                                                               const IDOptions& options, Clock::time_point date) {
    SystemRandomGenerator generator;
    return generate(kind, count, options, date, generator);
}

// Shortcut with preset options and the current time. Versions 3 and 5 give one UUID, for
// sampleDomain in the DNS namespace, whatever the count. An error from the full generate becomes
// an empty list, so callers cannot tell it from a count of 0.
std::vector<std::string> generate(IDKind kind, std::int64_t count, bool uppercase, bool hyphens) {
    IDOptions options;
    options.uppercase = uppercase;
    options.hyphens = hyphens;
    options.uuidNamespace = UUIDNamespace::dns;
    options.name = std::string(sampleDomain);
    options.nanoSize = 21;
    options.nanoAlphabet = std::string(nanoIDAlphabet);
    auto result = generate(kind, count, options, Clock::now());
    return result ? std::move(result).value() : std::vector<std::string>{};
}

}  // namespace IDGenerator

}  // namespace tinkerdesk
