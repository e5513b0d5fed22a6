// Identifier decoding of arbitrary text: never crashes or hangs; a decoded
// identifier has the byte count of its kind and its canonical text decodes to
// the same bytes; ULID text round-trips any 16 bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"

using namespace tinkerdesk;

namespace {

// Aborts by hand rather than through assert, so the test still fires in a build that defines
// NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

// The switch has no default. A kind it doesn't list falls through to 0, and the size comparison in
// the loop then aborts for an identifier that has bytes.
std::size_t expectedByteCount(DecodedIDKind kind) {
    switch (kind) {
    case DecodedIDKind::uuid:
    case DecodedIDKind::ulid: return 16;
    case DecodedIDKind::objectID: return 12;
    case DecodedIDKind::ksuid: return 20;
    case DecodedIDKind::snowflake: return 8;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A text that fails under one epoch must not end the run, hence the continue: the other epoch
    // still gets its turn.
    for (SnowflakeEpoch epoch : {SnowflakeEpoch::twitter, SnowflakeEpoch::discord}) {
        const auto decoded = IDDecoder::decode(text, epoch, utcTimeZone());
        if (!decoded) {
            check(!errorDescription(decoded.error()).empty());
            continue;
        }
        check(decoded->bytes.size() == expectedByteCount(decoded->kind));
        check(!decoded->fields.empty() && !decoded->conversions.empty());
        if (decoded->kind == DecodedIDKind::uuid) {
            const auto again = IDDecoder::uuidBytes(IDDecoder::canonicalUUID(decoded->bytes));
            check(again && *again == decoded->bytes);
        } else if (decoded->kind == DecodedIDKind::ulid) {
            // The reader's result can be empty, and an empty optional never equals a value, so
            // this one comparison also catches text that fails to read back.
            check(IDGenerator::ulidBytes(IDGenerator::ulidText(decoded->bytes)) == decoded->bytes);
        } else if (decoded->kind == DecodedIDKind::ksuid) {
            // 27 base62 digits are enough for 20 bytes, since 62^27 is a little above 2^160.
            check(IDDecoder::base62Bytes(IDDecoder::base62(decoded->bytes, 27), 20) == decoded->bytes);
        }
    }
    (void)IDDecoder::detectionReason(text, utcTimeZone());
    (void)IDGenerator::ulidDate(text);

    if (size >= 16) {
        const ByteView first16(data, 16);
        const std::string ulid = IDGenerator::ulidText(first16);
        // 26 characters of 5 bits hold 130 bits, two more than 16 bytes need, so the first
        // character carries only 3 bits and stops at '7'. Sixteen 0xFF bytes reach that top value.
        check(ulid.size() == 26 && ulid[0] <= '7');
        const auto back = IDGenerator::ulidBytes(ulid);
        check(back && std::equal(back->begin(), back->end(), first16.begin()));
        check(IDGenerator::ulidDate(ulid).has_value());
    }
    return 0;
}
