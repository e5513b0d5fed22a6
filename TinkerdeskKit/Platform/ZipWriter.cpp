/*
 * Builds a zip archive in memory in two passes over the entries. The first appends each local
 * header and body and keeps sizes, checksum and offset in a Written record; the second repeats
 * those in the central directory, and a closing record says where that directory lies. Offsets are
 * read from the length of the output so far, so the order of appends is the file's layout.
 */
#include "TinkerdeskKit/Platform/ZipWriter.h"

#include <limits>
#include <vector>

#include "TinkerdeskKit/Encoding/Checksum.h"
#include "TinkerdeskKit/Encoding/Deflater.h"

namespace tinkerdesk::ZipWriter {

namespace {

constexpr std::uint16_t versionNeeded = 20;  // deflate
// The high byte names Unix as the host system, which tells readers to take a Unix mode from the
// external attributes.
constexpr std::uint16_t madeByUnix = (3 << 8) | 20;
constexpr std::uint16_t utf8Names = 1 << 11;
constexpr std::uint16_t methodStored = 0;
constexpr std::uint16_t methodDeflated = 8;
constexpr std::uint64_t fieldLimit = std::numeric_limits<std::uint32_t>::max();

// Zip fields are little-endian: 0x0102 goes out as 02 01.
void put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<Byte>(value));
    out.push_back(static_cast<Byte>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

void putName(Bytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

struct Written {
    std::uint16_t method = methodStored;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

}  // namespace

std::optional<Bytes> archive(std::span<const Entry> entries, DosTime stamp) {
    // A count of 0xFFFF is zip64's marker, so 65,534 entries is the most this form can state.
    if (entries.size() >= 0xFFFF) return std::nullopt;
    Bytes out;
    std::vector<Written> written;
    written.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (entry.name.empty() || entry.name.size() > 0xFFFF || entry.data.size() >= fieldLimit) return std::nullopt;
        Written info;
        info.crc = Checksum::crc32(entry.data);
        info.size = static_cast<std::uint32_t>(entry.data.size());
        Bytes deflated = Deflater::deflate(entry.data);
        // A tie is stored, and so is an empty entry, since nothing is smaller than zero bytes.
        const bool deflate = deflated.size() < entry.data.size();
        const Bytes& body = deflate ? deflated : entry.data;
        info.method = deflate ? methodDeflated : methodStored;
        info.compressedSize = static_cast<std::uint32_t>(body.size());
        // Tested before the cast, which would otherwise wrap an offset past 4 GiB.
        if (out.size() >= fieldLimit) return std::nullopt;
        info.offset = static_cast<std::uint32_t>(out.size());

        put32(out, 0x04034b50);
        put16(out, versionNeeded);
        put16(out, utf8Names);
        put16(out, info.method);
        put16(out, stamp.time);
        put16(out, stamp.date);
        // Checksum and sizes are known before the header is written, so no data descriptor has to
        // follow the body.
        put32(out, info.crc);
        put32(out, info.compressedSize);
        put32(out, info.size);
        put16(out, static_cast<std::uint16_t>(entry.name.size()));
        put16(out, 0);
        putName(out, entry.name);
        out.insert(out.end(), body.begin(), body.end());
        written.push_back(info);
    }
    if (out.size() >= fieldLimit) return std::nullopt;
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const Written& info = written[i];
        put32(out, 0x02014b50);
        put16(out, madeByUnix);
        put16(out, versionNeeded);
        put16(out, utf8Names);
        put16(out, info.method);
        put16(out, stamp.time);
        put16(out, stamp.date);
        put32(out, info.crc);
        put32(out, info.compressedSize);
        put32(out, info.size);
        put16(out, static_cast<std::uint16_t>(entry.name.size()));
        put16(out, 0);  // extra field
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        // The upper 16 bits hold the Unix mode: 0644 becomes 0100644, or 0x81A4, and is written as
        // 0x81A40000. The mask keeps stray bits in mode from changing the file type.
        put32(out, (0100000u | (entry.mode & 07777u)) << 16);  // a regular file with its mode
        put32(out, info.offset);
        putName(out, entry.name);
    }
    if (out.size() >= fieldLimit) return std::nullopt;
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryOffset);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same here.
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

}  // namespace tinkerdesk::ZipWriter
