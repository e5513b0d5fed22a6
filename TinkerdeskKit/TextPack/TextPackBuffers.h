#pragma once
// Output buffers of the pack's engines reach the pack's 64 MB limit. Faulting
// such a fresh buffer in one small page at a time costs more than filling it,
// so buffers of that size ask for large pages as they are reserved.

#include <cstddef>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Memory.h"

namespace tinkerdesk::TextPackBuffers {

inline void reserve(std::string& buffer, std::size_t size) {
    buffer.reserve(size);
    Memory::adviseLargePages(buffer.data(), buffer.capacity());
}

// A copy of the text in a buffer reserved as above (what a cancelled run
// gives back).
inline std::string copy(std::string_view text) {
    std::string buffer;
    reserve(buffer, text.size());
    buffer.assign(text);
    return buffer;
}

}  // namespace tinkerdesk::TextPackBuffers
