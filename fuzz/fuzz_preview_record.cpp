// The viewer's reader of the preview builder's reply, as the viewer reads it:
// the length field, then a preview or a failure's sentence. Whatever the
// helper sends either decodes to a value that encodes back to the same bytes
// or is refused, and is never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Preview/QuickLookRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tinkerdesk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto length = QuickLookRecord::bodyLength(bytes);
    if (!length || size - QuickLookRecord::prefixBytes != *length) return 0;
    const auto reply = QuickLookRecord::decodeReplyBody(bytes.substr(QuickLookRecord::prefixBytes));
    if (!reply) return 0;
    const std::string again = *reply ? QuickLookRecord::encode(**reply) : QuickLookRecord::encodeFailure(reply->error());
    if (again != bytes) std::abort();
    // The whole-record reader agrees on previews.
    if (QuickLookRecord::decode(bytes).has_value() != reply->has_value()) std::abort();
    return 0;
}
