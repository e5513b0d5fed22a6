// Hex decoding of arbitrary text never crashes or hangs, agrees between its
// byte and text forms, and every layout the encoder writes (in either case)
// decodes back to the bytes it came from; the dump of any bytes is bounded.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

constexpr HexFormat formats[] = {HexFormat::spaced, HexFormat::compact, HexFormat::cArray, HexFormat::escaped,
                                 HexFormat::colon};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ByteView bytes(data, size);

    // Arbitrary input: bytes or a message, the text form agreeing. Two hex
    // digits at least make each byte, a lone digit one.
    const auto decoded = HexTool::decodeBytes(text);
    const auto asText = HexTool::decode(text);
    if (decoded) {
        check(decoded->size() <= size);
        check(asText && Unicode::isValidUTF8(*asText));
        check(*asText == Unicode::validUTF8(textOf(*decoded)));
    } else {
        check(!decoded.error().message.empty());
        check(!asText && asText.error() == decoded.error());
    }

    // Every layout of the encoder, in both cases, reads back.
    for (const HexFormat format : formats) {
        for (const bool uppercase : {false, true}) {
            const std::string encoded = HexTool::encode(bytes, format, uppercase);
            const auto back = HexTool::decodeBytes(encoded);
            check(back && back->size() == size && std::equal(back->begin(), back->end(), bytes.begin()));
        }
    }

    // The dump: nothing for no bytes, a row per 16 bytes shown plus one
    // saying how many were left out.
    const std::int64_t limit = size == 0 ? 0 : data[0] * 4;
    const std::string dumped = HexTool::dump(bytes, limit);
    check(size == 0 ? dumped.empty() : !dumped.empty());
    const std::size_t shown = std::min<std::size_t>(size, static_cast<std::size_t>(limit));
    const std::size_t rows = static_cast<std::size_t>(std::count(dumped.begin(), dumped.end(), '\n')) +
                             (dumped.empty() || dumped.back() == '\n' ? 0 : 1);
    if (size > 0) check(rows == (shown + 15) / 16 + (shown < size ? 1 : 0));
    return 0;
}
