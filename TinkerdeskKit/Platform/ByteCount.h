#pragma once
// The one byte-count formatter ("file style", decimal units): every size shown
// to a user as a file size goes through it.
//
// Rule:
// - |n| < 1000: the number and " bytes"; "1 byte" for exactly one
//   ("0 bytes", "999 bytes", "-1 byte").
// - otherwise the largest decimal unit not above |n| (KB = 1000, MB = 10^6,
//   GB = 10^9, TB, PB, EB), with fraction digits by unit: none for KB, one for
//   MB, two for GB and above; rounded half up from the exact count, trailing
//   zeros and a bare point dropped: "1 KB", "2 KB" (1,500), "1.5 MB",
//   "1.25 GB", "1 GB" (1,000,000,000).
// - a value that rounds up to 1000 of its unit moves to the next unit
//   (999,999 bytes is "1 MB", not "1000 KB").
// - negative counts are written as their magnitude with a leading "-".
// No grouping separators occur (every number shown is below 1000).

#include <cstdint>
#include <string>
#include <utility>

namespace tinkerdesk::ByteCount {

std::string format(std::int64_t bytes);

// A size and the limit it is refused at, written to be told apart: as
// format() writes them, or both to the byte with grouping ("2,000,001 bytes",
// "2,000,000 bytes") when the two would read alike.
std::pair<std::string, std::string> formatApart(std::int64_t size, std::int64_t limit);

}  // namespace tinkerdesk::ByteCount
