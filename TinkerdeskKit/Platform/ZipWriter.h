#pragma once
// A small zip archive writer (PKWARE APPNOTE): each entry is deflated with
// the library's own encoder, or stored when that does not make it smaller,
// with its CRC-32, a local header, and one central directory at the end.
// No zip64: an archive, and every entry in it, stays under 4 GiB, and there
// are fewer than 65,535 entries; larger input is refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ZipWriter {

struct Entry {
    std::string name;  // a relative path with "/" between folders, UTF-8
    Bytes data;
    std::uint32_t mode = 0644;  // Unix permission bits
};

// The MS-DOS date and time every entry carries (1980-01-01 00:00 when not
// given), so that the same entries give the same bytes.
struct DosTime {
    std::uint16_t time = 0;
    std::uint16_t date = (0 << 9) | (1 << 5) | 1;
};

// The archive's bytes; nothing when an entry has no name or the archive
// would need zip64.
std::optional<Bytes> archive(std::span<const Entry> entries, DosTime stamp = {});

}  // namespace tinkerdesk::ZipWriter
