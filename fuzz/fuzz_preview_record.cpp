// The viewer's reader of the preview builder's record: whatever the helper
// sends, it either decodes to a value that encodes back to the same bytes or
// is refused, and never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Preview/QuickLookRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tinkerdesk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<QuickLookPreviewResult> result = QuickLookRecord::decode(bytes);
    if (result && QuickLookRecord::encode(*result) != bytes) std::abort();
    return 0;
}
