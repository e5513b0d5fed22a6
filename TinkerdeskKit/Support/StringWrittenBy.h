#pragma once
// A string of a known size written in place, without the zeros that
// std::string(size, '\0') writes first. For tens of megabytes those zeros are
// a whole extra pass over memory, and they take every page fault of the new
// string on the one thread that writes them, where the real writer could
// share the faults out among its threads.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace tinkerdesk {

namespace detail {
using StringWriter = std::size_t (*)(char* out, std::size_t size, void* context) noexcept;
std::string stringWrittenBy(std::size_t size, StringWriter write, void* context);
}  // namespace detail

// write(out, size) fills out[0, size) and returns how many of those bytes the
// string keeps, at most size. It must not throw: the bytes are not a string
// yet while it runs.
template <class Write>
std::string stringWrittenBy(std::size_t size, Write&& write) {
    using Writer = std::remove_reference_t<Write>;
    return detail::stringWrittenBy(
        size,
        [](char* out, std::size_t n, void* context) noexcept -> std::size_t {
            return (*static_cast<Writer*>(context))(out, n);
        },
        const_cast<void*>(static_cast<const void*>(std::addressof(write))));
}

}  // namespace tinkerdesk
