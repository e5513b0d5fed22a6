#pragma once
// The hash tool's engine: the catalogue of digest algorithms, the choice of
// implementation behind each (the platform's hashes where it has them, our
// own otherwise), HMAC, digests of texts, data and files, the digest text
// forms, reading a digest the user pasted, and constant-time comparison.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Encoding/StreamingHash.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class HashAlgorithm : std::uint8_t {
    md5, sha1, sha224, sha256, sha384, sha512, sha3_256, sha3_512, keccak256, blake2b256, crc32, adler32, xxhash64,
};

struct HashAlgorithmRow {
    HashAlgorithm value;
    std::string_view rawValue;  // also the display name and the id
    std::size_t digestLength;   // bytes
    std::size_t hmacBlockSize;  // 0: the algorithm has no HMAC
    bool isChecksum;
    std::string_view note;      // empty: no note
};

inline constexpr std::array<HashAlgorithmRow, 13> hashAlgorithmTable{{
    {HashAlgorithm::md5, "MD5", 16, 64, false, "legacy"},
    {HashAlgorithm::sha1, "SHA-1", 20, 64, false, "legacy"},
    {HashAlgorithm::sha224, "SHA-224", 28, 64, false, ""},
    {HashAlgorithm::sha256, "SHA-256", 32, 64, false, ""},
    {HashAlgorithm::sha384, "SHA-384", 48, 128, false, ""},
    {HashAlgorithm::sha512, "SHA-512", 64, 128, false, ""},
    {HashAlgorithm::sha3_256, "SHA3-256", 32, 136, false, ""},
    {HashAlgorithm::sha3_512, "SHA3-512", 64, 72, false, ""},
    {HashAlgorithm::keccak256, "Keccak-256", 32, 136, false, "Ethereum"},
    {HashAlgorithm::blake2b256, "BLAKE2b-256", 32, 0, false, ""},
    {HashAlgorithm::crc32, "CRC32", 4, 0, true, "checksum"},
    {HashAlgorithm::adler32, "Adler-32", 4, 0, true, "checksum"},
    {HashAlgorithm::xxhash64, "xxHash64", 8, 0, true, "checksum"},
}};

// Every algorithm in catalogue order, the order of every list shown.
inline constexpr std::array<HashAlgorithm, 13> allHashAlgorithms = [] {
    std::array<HashAlgorithm, 13> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = hashAlgorithmTable[i].value;
    return all;
}();

inline constexpr std::string_view rawValue(HashAlgorithm a) noexcept { return enumEntry(hashAlgorithmTable, a).rawValue; }
inline constexpr std::string_view id(HashAlgorithm a) noexcept { return rawValue(a); }
inline constexpr std::optional<HashAlgorithm> hashAlgorithmFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(hashAlgorithmTable, text);
}
inline constexpr std::size_t digestLength(HashAlgorithm a) noexcept { return enumEntry(hashAlgorithmTable, a).digestLength; }
inline constexpr std::optional<std::size_t> hmacBlockSize(HashAlgorithm a) noexcept {
    const std::size_t size = enumEntry(hashAlgorithmTable, a).hmacBlockSize;
    return size ? std::optional<std::size_t>(size) : std::nullopt;
}
inline constexpr bool supportsHMAC(HashAlgorithm a) noexcept { return enumEntry(hashAlgorithmTable, a).hmacBlockSize != 0; }
inline constexpr bool isChecksum(HashAlgorithm a) noexcept { return enumEntry(hashAlgorithmTable, a).isChecksum; }
inline constexpr std::optional<std::string_view> note(HashAlgorithm a) noexcept {
    const std::string_view text = enumEntry(hashAlgorithmTable, a).note;
    return text.empty() ? std::nullopt : std::optional<std::string_view>(text);
}

enum class HashOutputFormat : std::uint8_t { hexLower, hexUpper, base64 };

inline constexpr std::array<EnumRow<HashOutputFormat>, 3> hashOutputFormatTable{{
    {HashOutputFormat::hexLower, "hex"},
    {HashOutputFormat::hexUpper, "HEX"},
    {HashOutputFormat::base64, "Base64"},
}};

inline constexpr std::string_view rawValue(HashOutputFormat f) noexcept { return enumRawValue(hashOutputFormatTable, f); }
inline constexpr std::string_view id(HashOutputFormat f) noexcept { return rawValue(f); }
inline constexpr std::optional<HashOutputFormat> hashOutputFormatFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(hashOutputFormatTable, text);
}

// Strict hexadecimal: an even, non-zero number of digits (either case), with
// no whitespace, separators or prefix. Anything else gives nothing.
std::optional<Bytes> hexBytes(std::string_view text);

namespace HashTool {

struct HashError {
    enum class Kind {
        hmacUnsupported,  // a key was given with an algorithm that has no HMAC
        openFailed,       // the file could not be opened
        readFailed,       // reading the file failed part-way
        cancelled,        // the progress function asked to stop
        notRegularFile,   // a folder, pipe, device or socket
    };
    Kind kind = Kind::openFailed;
    std::string message;  // a complete sentence, shown as it is
    int systemCode = 0;   // errno for the file errors

    friend bool operator==(const HashError&, const HashError&) = default;
};

// The chunk the hash screen reads files in.
inline constexpr std::size_t fileChunkSize = 1 << 20;

// A fresh hasher. With a key (an empty one included) and an algorithm that
// has HMAC, the HMAC of that key; the platform's hashes serve MD5, SHA-1,
// SHA-256, SHA-384, SHA-512, SHA3-256 and SHA3-512, our own code every other
// algorithm.
// A key given with an algorithm without HMAC is ignored here: callers that
// take a key from the user go through checkedHasher, which refuses it.
std::unique_ptr<StreamingHash> hasher(HashAlgorithm algorithm, const std::optional<Bytes>& hmacKey);

// hasher, except that a key with an algorithm without HMAC is refused with
// hmacUnsupported instead of being dropped.
Expected<std::unique_ptr<StreamingHash>, HashError> checkedHasher(HashAlgorithm algorithm,
                                                                  const std::optional<Bytes>& hmacKey);

// A fresh hasher of our own code only, whatever the platform offers.
std::unique_ptr<StreamingHash> streamingHasher(HashAlgorithm algorithm);

// The HMAC of the message; an algorithm without HMAC is refused.
Expected<Bytes, HashError> hmac(ByteView key, ByteView message, HashAlgorithm algorithm);

// The digest of the data, or its HMAC with a key; a key with an algorithm
// without HMAC is refused.
Expected<Bytes, HashError> digest(ByteView data, HashAlgorithm algorithm,
                                  const std::optional<Bytes>& hmacKey = std::nullopt);

// The plain digest of the text's UTF-8 bytes as hexadecimal.
std::string hash(std::string_view text, HashAlgorithm algorithm, bool uppercase = false);

// Two digits per byte, high nibble first, no separators.
std::string hex(ByteView bytes, bool uppercase = false);

// The digest in one of the three text forms (Base64 padded, one line).
std::string format(ByteView digest, HashOutputFormat form);

// Whether the two are equal, in time that depends only on their length
// (lengths are not secret: different lengths answer false at once).
bool constantTimeEquals(ByteView a, ByteView b) noexcept;

// The digest in a pasted text: a bare digest, a BSD line ("SHA256 (f) = d"),
// or a checksum-file line ("d  f"); hexadecimal (optionally "0x") wins over
// Base64, which needs at least 8 characters.
std::optional<Bytes> parseExpected(std::string_view text);

// The algorithms, in catalogue order, whose digests have this many bytes.
std::vector<HashAlgorithm> algorithms(std::size_t digestLength);

// current when it fits the expected digest's length, otherwise the first
// algorithm that does; nothing when none does.
std::optional<HashAlgorithm> suggestedAlgorithm(ByteView expected, HashAlgorithm current);

// Called after each chunk with the bytes hashed so far and the file's size
// (0 when the size cannot be read); returning false cancels.
using HashProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// The digest (or HMAC) of a file, read in one pass of chunkSize pieces with
// memory for one chunk. Blocks the calling thread; the progress function is
// called on it and is the only way to stop.
Expected<Bytes, HashError> hashFile(const std::filesystem::path& path, HashAlgorithm algorithm,
                                    const std::optional<Bytes>& hmacKey = std::nullopt,
                                    std::size_t chunkSize = fileChunkSize, const HashProgress& progress = {});

// The sentence for a path that names something other than a regular file.
inline constexpr std::string_view notRegularFileMessage = "Only regular files can be hashed. Choose a file.";

// hashFile for regular files only (links followed). The file is opened
// without waiting and its type is checked on the open descriptor, so a
// named pipe or a device, even one swapped in for the file after any
// earlier check, is refused with notRegularFile instead of blocking or
// never ending.
Expected<Bytes, HashError> hashRegularFile(const std::filesystem::path& path, HashAlgorithm algorithm,
                                           const std::optional<Bytes>& hmacKey = std::nullopt,
                                           std::size_t chunkSize = fileChunkSize, const HashProgress& progress = {});

}  // namespace HashTool

}  // namespace tinkerdesk
