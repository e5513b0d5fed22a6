// HTML character references over arbitrary bytes: decoding never crashes or
// grows the text and leaves text without "&" alone; encoding leaves none of
// the five special characters, writes only ASCII outside essential mode, and
// decoding it gives back any well-formed text.
//
// Input: one byte (the mode, modulo 3), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const HTMLEncodeMode mode = allHTMLEncodeModes[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string decoded = HTMLEntityTool::decode(text);
    check(decoded.size() <= text.size());
    if (text.find('&') == std::string_view::npos) check(decoded == text);

    const std::string encoded = HTMLEntityTool::encode(text, mode);
    check(encoded.find_first_of("\"'<>") == std::string::npos);
    check(Unicode::isValidUTF8(encoded));
    if (mode != HTMLEncodeMode::essential)
        for (const char c : encoded) check(static_cast<unsigned char>(c) < 0x80);
    if (Unicode::isValidUTF8(text)) check(HTMLEntityTool::decode(encoded) == text);
    return 0;
}
