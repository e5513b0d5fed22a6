#include "TinkerdeskKit/Support/StringWrittenBy.h"

// This file is compiled as C++23 where the compiler offers it (see the Kit's
// CMakeLists.txt): resize_and_overwrite is the one way to size a std::string
// without writing it, and the string it makes is the same type either way.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tinkerdesk::detail {

namespace {

// A large new string is a fresh mapping whose every 4 KiB page faults once
// when first written: a quarter of a million faults for a gigabyte. Asking for
// huge pages over its whole pages makes that a few hundred. Advice only: where
// the kernel gives none, nothing changes.
void adviseHugePages(char* out, std::size_t size) noexcept {
    constexpr std::size_t worthIt = std::size_t{8} << 20;
    if (size < worthIt) return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(out) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(out) + size) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::string stringWrittenBy(std::size_t size, StringWriter write, void* context) {
    std::string text;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The size the call passes on is not trusted: the standard library of
    // GCC 12 passes the capacity it rounded the request up to, so a writer
    // told that size would write past its source.
    text.resize_and_overwrite(size, [&](char* out, std::size_t) {
        adviseHugePages(out, size);
        return write(out, size, context);
    });
#else
    text.resize(size);
    adviseHugePages(text.data(), size);
    text.resize(write(text.data(), size, context));
#endif
    return text;
}

}  // namespace tinkerdesk::detail
