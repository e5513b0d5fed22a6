// Whole JSON and GeoJSON files of arbitrary bytes: the preview written in one
// pass over the text is the one written from the parsed tree, byte for byte,
// chip, error and cut included.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "TinkerdeskKit/Preview/QuickLookPreview.h"

using namespace tinkerdesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes(data, size);
    const auto fileSize = static_cast<std::int64_t>(size);
    const std::chrono::system_clock::time_point now{};
    for (const QuickLookFileKind kind : {QuickLookFileKind::json, QuickLookFileKind::geoJSON})
        if (!(QuickLookPreview::build(bytes, fileSize, kind, now) ==
              QuickLookPreview::buildThroughTree(bytes, fileSize, kind, now)))
            std::abort();
    return 0;
}
