// Base64 decoding of arbitrary text never crashes or hangs, and every
// form the encoder writes (either alphabet, with or without padding, wrapped
// in line breaks) decodes back to the bytes it came from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ByteView bytes(data, size);

    // Arbitrary input: a result or one of the three errors, agreeing between
    // the byte and text forms.
    const auto decoded = Base64Tool::decodeData(text);
    const auto asText = Base64Tool::decode(text);
    if (decoded) {
        check(decoded->size() <= size / 4 * 3 + 2);
        if (asText) check(bytesOf(*asText).size() == decoded->size() && Unicode::isValidUTF8(*asText));
        else check(asText.error() == Base64Error::notUTF8(static_cast<std::int64_t>(decoded->size())));
        // What decodes re-encodes to a text that decodes to the same bytes.
        const auto again = Base64Tool::decodeData(Base64Tool::encode(*decoded));
        check(again && *again == *decoded);
    } else {
        check(decoded.error().kind != Base64Error::Kind::notUTF8);
        check(!asText && asText.error() == decoded.error());
        check(!decoded.error().errorDescription().empty());
    }

    // The encoder's forms round-trip.
    for (const bool urlSafe : {false, true}) {
        for (const bool padding : {false, true}) {
            const std::string encoded = Base64Tool::encode(bytes, urlSafe, padding);
            check(padding ? encoded.size() % 4 == 0 : encoded.find('=') == std::string::npos);
            const auto back = Base64Tool::decodeData(encoded);
            check(back && back->size() == size && std::equal(back->begin(), back->end(), bytes.begin()));
        }
    }
    std::string wrapped = Base64Tool::encode(bytes);
    const std::size_t every = size == 0 ? 1 : 1 + data[0] % 80;
    for (std::size_t at = every; at < wrapped.size(); at += every + 2) wrapped.insert(at, "\r\n");
    const auto unwrapped = Base64Tool::decodeData(wrapped);
    check(unwrapped && unwrapped->size() == size && std::equal(unwrapped->begin(), unwrapped->end(), bytes.begin()));
    return 0;
}
