#include "TinkerdeskKit/Support/StringWrittenBy.h"

// This file is compiled as C++23 where the compiler offers it (see the Kit's
// CMakeLists.txt): resize_and_overwrite is the one way to size a std::string
// without writing it, and the string it makes is the same type either way.

#include "TinkerdeskKit/Platform/Memory.h"

namespace tinkerdesk::detail {

std::string stringWrittenBy(std::size_t size, StringWriter write, void* context) {
    std::string text;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The size the call passes on is not trusted: the standard library of
    // GCC 12 passes the capacity it rounded the request up to, so a writer
    // told that size would write past its source.
    // A large new string is a fresh mapping whose every 4 KiB page would fault
    // on first write: huge pages make that a few hundred faults a gigabyte.
    text.resize_and_overwrite(size, [&](char* out, std::size_t) {
        Memory::adviseLargePages(out, size);
        return write(out, size, context);
    });
#else
    text.resize(size);
    Memory::adviseLargePages(text.data(), size);
    text.resize(write(text.data(), size, context));
#endif
    return text;
}

}  // namespace tinkerdesk::detail
