// The binary property-list reader over arbitrary bytes: it fails cleanly or
// gives a value, which the binary writer writes and the reader reads again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"

using namespace tinkerdesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JSONValue value;
    try {
        value = PlistBinaryReader(ByteView(data, size)).read();
    } catch (const SourceError&) {
        return 0;
    }
    if (value.isNull()) return 0;
    std::int64_t dropped = 0;
    const Bytes written = PlistBinaryWriter::encode(value, false, dropped);
    try {
        PlistBinaryReader(written).read();
    } catch (const SourceError&) {
        std::abort();
    }
    return 0;
}
