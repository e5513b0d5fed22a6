// Text-to-binary decoding and detection over arbitrary bytes: nothing
// crashes, every failure has a message, and encoded text decodes back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/TextPack/TextBinary.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    // The first byte picks the options; the rest is the text.
    const std::uint8_t pick = size > 0 ? data[0] : 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    TextBinaryOptions options;
    options.format = static_cast<TextBinaryFormat>(pick % 4);
    options.unit = static_cast<TextBinaryUnit>((pick / 4) % 3);
    options.separator = static_cast<TextBinarySeparator>((pick / 12) % 4);
    options.pad = (pick & 0x40) != 0;
    options.prefixes = (pick & 0x80) != 0;

    const auto decoded = TextBinary::decode(text, options);
    if (decoded) check(Unicode::isValidUTF8(*decoded));
    else check(!decoded.error().message.empty());
    (void)TextBinary::detect(text);

    if (Unicode::isValidUTF8(text)) {
        const std::string encoded = TextBinary::encode(text, options);
        const auto back = TextBinary::decode(encoded, options);
        // Without separators a run splits back only where the widths are fixed.
        // and no prefix is written between the numbers. Hex numbers written
        // without their prefix may begin with "0B", which decoding reads as
        // the binary prefix.
        const bool ambiguous = options.format == TextBinaryFormat::hex && !options.prefixes;
        const bool splits = !ambiguous && (options.separator != TextBinarySeparator::none ||
                            (options.format != TextBinaryFormat::decimal && options.unit != TextBinaryUnit::codePoints &&
                             !options.prefixes));
        if (splits) {
            check(back.has_value());
            check(*back == text);
        }
    }
    return 0;
}
