/*
 * Turns bytes, text or files into digests, plain or keyed with HMAC, and reads, compares and
 * formats digests given from outside. The hashing functions share one path: pick a StreamingHash,
 * feed it through update, take the result from finalize. plainHasher makes the unkeyed choice
 * between OpenSSL and our own classes, and HMAC builds on it too. Both file functions settle the
 * key, the chunk size and the open file first, then hand hashChunks a small read function. A key
 * the algorithm cannot use has to be refused before hasher is called, because hasher itself
 * reports no error.
 */
#include "TinkerdeskKit/Encoding/HashTool.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashAlgorithms.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; hexBytes relies on that sign. For
// example 'b' gives 98 - 97 + 10 = 11.
int hexValue(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Strict pairs of hex digits in either case: a prefix, a separator, an odd length or empty text
// gives nullopt, so callers strip such extras first.
std::optional<Bytes> hexBytes(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return std::nullopt;
    Bytes out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = hexValue(static_cast<unsigned char>(text[2 * i]));
        const int low = hexValue(static_cast<unsigned char>(text[2 * i + 1]));
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "4f" gives 4 << 4 | 15 = 79.
        out[i] = static_cast<Byte>(high << 4 | low);
    }
    return out;
}

namespace HashTool {

namespace {

// An algorithm that falls to the default gets nullopt, which sends plainHasher to our own
// implementation.
std::optional<PlatformDigestAlgorithm> platformAlgorithm(HashAlgorithm algorithm) {
    switch (algorithm) {
        case HashAlgorithm::md5: return PlatformDigestAlgorithm::md5;
        case HashAlgorithm::sha1: return PlatformDigestAlgorithm::sha1;
        case HashAlgorithm::sha224: return PlatformDigestAlgorithm::sha224;
        case HashAlgorithm::sha256: return PlatformDigestAlgorithm::sha256;
        case HashAlgorithm::sha384: return PlatformDigestAlgorithm::sha384;
        case HashAlgorithm::sha512: return PlatformDigestAlgorithm::sha512;
        case HashAlgorithm::sha3_256: return PlatformDigestAlgorithm::sha3_256;
        case HashAlgorithm::sha3_512: return PlatformDigestAlgorithm::sha3_512;
        default: return std::nullopt;
    }
}

// The hasher an algorithm gets without a key: OpenSSL's where it has one,
// which is faster than ours (see HashAlgorithms.h), and our own otherwise
// (also where OpenSSL refuses it, as a FIPS setup does MD5 and SHA-1).
std::unique_ptr<StreamingHash> plainHasher(HashAlgorithm algorithm) {
    const auto platform = platformAlgorithm(algorithm);
    if (platform && PlatformDigest::isAvailable(*platform)) return std::make_unique<OpenSSLHash>(*platform);
    return streamingHasher(algorithm);
}

// The algorithm must support HMAC, since the block size is dereferenced unchecked; hasher and hmac
// test supportsHMAC first. HMAC nests an inner and an outer hash, hence a factory instead of one
// hasher. The lambda copies algorithm, so it stays valid after this function returns.
std::unique_ptr<StreamingHash> hmacHasher(HashAlgorithm algorithm, ByteView key) {
    return std::make_unique<HMACHash>(key, *hmacBlockSize(algorithm), [algorithm] { return plainHasher(algorithm); });
}

// The code is 0 because no system error stands behind this refusal.
HashError noHMAC(HashAlgorithm algorithm) {
    return {HashError::Kind::hmacUnsupported,
            std::string(rawValue(algorithm)) + " has no HMAC; remove the key or choose another algorithm.", 0};
}

// A descriptor closed on every path out of hashFile.
class FileHandle {
public:
    explicit FileHandle(int fd) noexcept : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by the second time it could belong to another
    // open file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const noexcept { return fd_; }

private:
    int fd_;
};

// How much of a chunk is read and hashed at a time: small enough to stay in
// the processor's cache between the read and the hash.
constexpr std::size_t readSlice = 64 * 1024;

// code must be an errno value: it supplies the reason in the message and is also passed on as a
// number. Only the file name is shown, not its directory.
HashError fileError(HashError::Kind kind, const std::filesystem::path& path, int code) {
    const char* verb = kind == HashError::Kind::openFailed ? "opened" : "read";
    return {kind,
            "The file “" + path.filename().string() + "” couldn’t be " + verb + " (" + std::strerror(code) + ").",
            code};
}

// The hashing loop of both file forms over a read function that answers
// like read(2) (errno set on failure).
template <class Read>
Expected<Bytes, HashError> hashChunks(const std::filesystem::path& path, HashAlgorithm algorithm,
                                      const std::optional<Bytes>& hmacKey, std::size_t chunkSize, std::int64_t total,
                                      const HashProgress& progress, Read read) {
    // hasher would drop an unusable key and hash without it, so both callers refuse that case
    // before they get here.
    auto h = hasher(algorithm, hmacKey);
    // A chunk is read in slices that are hashed as soon as they arrive, while
    // they are still in the processor's cache; progress still comes once per
    // chunk. One slice buffer serves the whole file, so memory is constant.
    const std::size_t sliceSize = std::min(chunkSize, readSlice);
    const Memory::LineBuffer slice = Memory::lineBuffer(sliceSize);
    Byte* const sliceBytes = reinterpret_cast<Byte*>(slice.get());
    std::int64_t done = 0;
    for (;;) {
        std::size_t filled = 0;
        // One read may bring less than asked, as from a pipe, so a chunk is filled by as many
        // reads as it takes.
        while (filled < chunkSize) {
            // The second bound keeps a slice from running past the chunk: a chunk of 100 KiB is
            // read as at most 64 KiB and then the remaining 36 KiB.
            const ssize_t got = read(sliceBytes, std::min(sliceSize, chunkSize - filled));
            if (got < 0) {
                // A signal arrived before any data did; nothing was consumed, so the same read is
                // simply repeated.
                if (errno == EINTR) continue;
                return Unexpected(fileError(HashError::Kind::readFailed, path, errno));
            }
            if (got == 0) break;
            h->update(ByteView(sliceBytes, static_cast<std::size_t>(got)));
            filled += static_cast<std::size_t>(got);
        }
        // Reached with an empty file or one that ended exactly on a chunk border. Progress is not
        // called for zero bytes, and an empty file still gets the digest of the empty message.
        if (filled == 0) break;
        done += static_cast<std::int64_t>(filled);
        // Called after the chunk is hashed; returning false cancels, even after the last chunk.
        // total is 0 when the size is unknown.
        if (progress && !progress(done, total))
            return Unexpected(HashError{HashError::Kind::cancelled, "Hashing was cancelled.", 0});
        // A short chunk means the end was already seen. With chunks of 100, a file of 250 bytes
        // reports 100, 200 and 250 and stops here, while one of 200 needs a third pass that reads
        // nothing.
        if (filled < chunkSize) break;
    }
    return h->finalize();
}

}  // namespace

// Our own implementation of each algorithm, without asking OpenSSL.
std::unique_ptr<StreamingHash> streamingHasher(HashAlgorithm algorithm) {
    switch (algorithm) {
        case HashAlgorithm::md5: return std::make_unique<MD5Hash>();
        case HashAlgorithm::sha1: return std::make_unique<SHA1Hash>();
        case HashAlgorithm::sha224: return std::make_unique<SHA256Hash>(true);
        case HashAlgorithm::sha256: return std::make_unique<SHA256Hash>(false);
        case HashAlgorithm::sha384: return std::make_unique<SHA512Hash>(true);
        case HashAlgorithm::sha512: return std::make_unique<SHA512Hash>(false);
        case HashAlgorithm::sha3_256: return std::make_unique<KeccakHash>(32, Byte{0x06});
        case HashAlgorithm::sha3_512: return std::make_unique<KeccakHash>(64, Byte{0x06});
        // Differs from SHA3-256 only in the suffix. Both digests have 32 bytes, so a mix-up would
        // not show in the length.
        case HashAlgorithm::keccak256: return std::make_unique<KeccakHash>(32, Byte{0x01});
        case HashAlgorithm::blake2b256: return std::make_unique<BLAKE2bHash>(32);
        case HashAlgorithm::crc32: return std::make_unique<CRC32Hash>();
        case HashAlgorithm::adler32: return std::make_unique<Adler32Hash>();
        case HashAlgorithm::xxhash64: return std::make_unique<XXHash64>(0);
    }
    return std::make_unique<SHA256Hash>(false);  // unreachable: every case returns
}

// A key for an algorithm without HMAC is ignored and the plain digest results; checkedHasher
// reports it instead. An empty key is still a key and selects HMAC; only nullopt means none.
std::unique_ptr<StreamingHash> hasher(HashAlgorithm algorithm, const std::optional<Bytes>& hmacKey) {
    if (hmacKey && supportsHMAC(algorithm)) return hmacHasher(algorithm, *hmacKey);
    return plainHasher(algorithm);
}

Expected<std::unique_ptr<StreamingHash>, HashError> checkedHasher(HashAlgorithm algorithm,
                                                                  const std::optional<Bytes>& hmacKey) {
    if (hmacKey && !supportsHMAC(algorithm)) return Unexpected(noHMAC(algorithm));
    return hasher(algorithm, hmacKey);
}

// Here the key is not optional: an empty one still gives an HMAC, not the plain digest.
Expected<Bytes, HashError> hmac(ByteView key, ByteView message, HashAlgorithm algorithm) {
    if (!supportsHMAC(algorithm)) return Unexpected(noHMAC(algorithm));
    auto h = hmacHasher(algorithm, key);
    h->update(message);
    return h->finalize();
}

Expected<Bytes, HashError> digest(ByteView data, HashAlgorithm algorithm, const std::optional<Bytes>& hmacKey) {
    auto h = checkedHasher(algorithm, hmacKey);
    if (!h) return Unexpected(std::move(h).error());
    (*h)->update(data);
    return (*h)->finalize();
}

std::string hash(std::string_view text, HashAlgorithm algorithm, bool uppercase) {
    auto h = plainHasher(algorithm);
    h->update(bytesOf(text));
    return hex(h->finalize(), uppercase);
}

std::string hex(ByteView bytes, bool uppercase) { return HexTool::encode(bytes, HexFormat::compact, uppercase); }

std::string format(ByteView digest, HashOutputFormat form) {
    switch (form) {
        case HashOutputFormat::hexLower: return hex(digest, false);
        case HashOutputFormat::hexUpper: return hex(digest, true);
        case HashOutputFormat::base64: return Base64Tool::encode(digest);
    }
    // Reached only by a value outside the enumeration, which is then written as lowercase hex.
    return hex(digest, false);
}

// Gathers the differing bits of all bytes before deciding, so the time does not tell where the
// first difference lies: 0x5A against 0x5B leaves 0x01 set to the end. Unequal lengths return at
// once, so the length is not hidden. Two empty views are equal.
bool constantTimeEquals(ByteView a, ByteView b) noexcept {
    if (a.size() != b.size()) return false;
    // volatile keeps the compiler from turning the loop into an early exit.
    volatile Byte difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference = difference | static_cast<Byte>(a[i] ^ b[i]);
    return difference == 0;
}

// Accepts a bare digest, a BSD line or a checksum-file line, in hex or Base64. The result is not
// tied to an algorithm; suggestedAlgorithm goes by its length.
std::optional<Bytes> parseExpected(std::string_view text) {
    std::string_view rest = Unicode::trimmed(text);
    if (rest.empty()) return std::nullopt;

    // BSD form: "SHA256 (name) = digest"; the name may itself hold ") = ".
    constexpr std::string_view bsdMarker = ") = ";
    // Searching from the right skips a marker inside the name: "SHA256 (a) = b) = 12ab" leaves
    // "12ab".
    if (const std::size_t at = rest.rfind(bsdMarker); at != std::string_view::npos)
        rest = rest.substr(at + bsdMarker.size());

    // Checksum-file form: "digest  name": the first whitespace-free piece.
    std::size_t offset = 0;
    std::size_t start = std::string_view::npos;
    // Stays at the full length when no whitespace follows the digest. In "12ab  disk.iso" start
    // becomes 0 and end 4.
    std::size_t end = rest.size();
    while (offset < rest.size()) {
        const auto d = Unicode::decodeScalar(rest, offset);
        const bool space = Unicode::isWhitespace(d.scalar);
        if (start == std::string_view::npos) {
            if (!space) start = offset;
        } else if (space) {
            end = offset;
            break;
        }
        // Steps by whole characters, so whitespace of several bytes is recognised too.
        offset += d.length;
    }
    std::string_view piece = start == std::string_view::npos ? std::string_view{} : rest.substr(start, end - start);

    if (piece.starts_with("0x") || piece.starts_with("0X")) piece.remove_prefix(2);
    if (piece.empty()) return std::nullopt;
    // Hex goes first because hex digits are also Base64 characters: "deadbeef" must give 4 bytes
    // here, not the 6 that Base64 would make of it.
    if (auto bytes = hexBytes(piece)) return bytes;
    // Counted in characters; a Base64 digest is ASCII, so anything shorter in
    // bytes is shorter in characters too and never needs the count.
    if (piece.size() >= 8 && Unicode::characterCount(piece) >= 8) {
        // The limit of 8 fits the shortest digests: the 4 bytes of a CRC-32 or Adler-32 take 8
        // Base64 characters with padding.
        auto decoded = Base64Tool::decodeData(piece);
        if (decoded && !decoded->empty()) return std::move(decoded).value();
    }
    return std::nullopt;
}

// Keeps the order of allHashAlgorithms, which decides the suggestion below; empty when no digest
// has this length.
std::vector<HashAlgorithm> algorithms(std::size_t length) {
    std::vector<HashAlgorithm> out;
    for (HashAlgorithm a : allHashAlgorithms)
        if (digestLength(a) == length) out.push_back(a);
    return out;
}

// Length alone is ambiguous, as SHA-256, SHA3-256, Keccak-256 and BLAKE2b-256 all give 32 bytes.
// The current choice therefore stays if it fits, and otherwise the first fitting one is taken.
std::optional<HashAlgorithm> suggestedAlgorithm(ByteView expected, HashAlgorithm current) {
    const std::vector<HashAlgorithm> fitting = algorithms(expected.size());
    if (fitting.empty()) return std::nullopt;
    for (HashAlgorithm a : fitting)
        if (a == current) return current;
    return fitting.front();
}

// Also reads pipes and devices, unlike hashRegularFile. chunkSize sets how often progress is
// called and does not change the digest.
Expected<Bytes, HashError> hashFile(const std::filesystem::path& path, HashAlgorithm algorithm,
                                    const std::optional<Bytes>& hmacKey, std::size_t chunkSize,
                                    const HashProgress& progress) {
    // A key the algorithm cannot use is the caller's mistake, not the file's:
    // refuse it before touching the file.
    if (hmacKey && !supportsHMAC(algorithm)) return Unexpected(noHMAC(algorithm));
    // With a size of 0 hashChunks would stop before its first read and return the digest of the
    // empty message for whatever file it was given.
    if (chunkSize == 0) chunkSize = fileChunkSize;

    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs this process may start meanwhile.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Unexpected(fileError(HashError::Kind::openFailed, path, errno));
    const FileHandle file(fd);
    // Only a regular file has a size worth showing; pipes and devices report 0.
    // (A directory opens here and fails at the first read.)
    struct stat info {};
    std::int64_t total = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) total = static_cast<std::int64_t>(info.st_size);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    // The lambda only borrows fd; file closes it after hashChunks has returned.
    return hashChunks(path, algorithm, hmacKey, chunkSize, total, progress, [fd](Byte* buffer, std::size_t length) {
        return ::read(fd, buffer, length);
    });
}

// Like hashFile, but refuses everything except a regular file. The type is asked of the opened
// file, before any content is read.
Expected<Bytes, HashError> hashRegularFile(const std::filesystem::path& path, HashAlgorithm algorithm,
                                           const std::optional<Bytes>& hmacKey, std::size_t chunkSize,
                                           const HashProgress& progress) {
    if (hmacKey && !supportsHMAC(algorithm)) return Unexpected(noHMAC(algorithm));
    if (chunkSize == 0) chunkSize = fileChunkSize;
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return Unexpected(fileError(HashError::Kind::openFailed, path, file.error().code));
    const auto status = file->status();
    if (!status) return Unexpected(fileError(HashError::Kind::readFailed, path, status.error().code));
    if (status->type != FileAccess::FileType::regular)
        return Unexpected(HashError{HashError::Kind::notRegularFile, std::string(notRegularFileMessage), 0});
    file->adviseSequential();
    return hashChunks(path, algorithm, hmacKey, chunkSize, status->size, progress,
                      [&file](Byte* buffer, std::size_t length) -> ssize_t {
                          const auto got = file->readSome(buffer, length);
                          if (got) return static_cast<ssize_t>(*got);
                          // hashChunks looks at errno after a negative result, so the error code
                          // has to be put there; EINTR is then retried as with read(2).
                          errno = got.error().code;
                          return -1;
                      });
}

}  // namespace HashTool

}  // namespace tinkerdesk
