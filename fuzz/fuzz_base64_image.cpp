// The Base64 image tool over arbitrary text, as the screen runs it: the
// decode of Base64, data: URIs and url() values, then the preview of what
// decoded, through the image layer. Nothing crashes, hangs or lets an
// exception out; what decodes is described consistently, and a preview never
// exceeds its size limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImagePreview.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Previews stay small here so that each input runs in milliseconds; the
// limit itself is tested in the unit tests.
constexpr int fuzzMaxSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = Base64ImageTool::decode(text);
    if (!decoded) {
        check(!decoded.error().message.empty());
        return 0;
    }
    check(decoded->info.byteCount == static_cast<std::int64_t>(decoded->data.size()));
    check(!decoded->info.mimeType.empty());
    if (const auto preview = ImagePreview::decode(decoded->data, fuzzMaxSide)) {
        check(!preview->isNull());
        check(preview->width() <= fuzzMaxSide && preview->height() <= fuzzMaxSide);
        check(preview->format() == QImage::Format_ARGB32_Premultiplied || preview->format() == QImage::Format_RGB32);
    }
    // The data: URI of the bytes decodes back to the same bytes.
    const std::string uri = Base64ImageTool::dataURI(decoded->data, decoded->info.mimeType);
    auto again = Base64ImageTool::decode(uri);
    if (again) check(again->data == decoded->data);
    return 0;
}
