#pragma once
// The library's one spelling of a byte sequence. Owned bytes are a vector;
// borrowed bytes are a span, which every owned form converts to for free.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;
using ByteView = std::span<const Byte>;

// The UTF-8 bytes of a text, borrowed.
inline ByteView bytesOf(std::string_view text) noexcept {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

inline Bytes toBytes(std::string_view text) {
    const ByteView view = bytesOf(text);
    return {view.begin(), view.end()};
}

// The bytes as a string of the same bytes (not a decoding: no check is made).
inline std::string_view textOf(ByteView bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::string toText(ByteView bytes) { return std::string(textOf(bytes)); }

}  // namespace tinkerdesk
