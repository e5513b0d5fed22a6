// The DEFLATE decoder on arbitrary bytes, read as raw DEFLATE and inside the
// zlib and gzip containers: never crashes, hangs or overruns its limit; a
// success is reproducible at exactly its own size; and our encoder's output
// for the input decodes back to the input in every container, as does its
// output for what the bytes decoded to.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "TinkerdeskKit/Encoding/Deflater.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/Inflater.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Small enough that a highly compressible input stays quick to expand.
constexpr std::int64_t limit = 1 << 20;

Bytes framed(const Bytes& header, ByteView body) {
    Bytes out = header;
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), 8, 0);
    return out;
}

void decodeChecked(ByteView bytes) {
    const auto result = GzipTool::decompress(bytes, limit);
    if (!result) {
        check(!result.error().message.empty());
        return;
    }
    check(result->format == GzipTool::detectFormat(bytes));
    const auto size = static_cast<std::int64_t>(result->bytes.size());
    check(size <= limit);
    // The output may reach the limit exactly and not one byte past it.
    const auto exact = GzipTool::decompress(bytes, size);
    check(exact && exact->bytes == result->bytes);
    if (size > 0) {
        const auto under = GzipTool::decompress(bytes, size - 1);
        check(!under && under.error().message.starts_with("Decompressed data exceeds "));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const ByteView input(data, size);

    // Raw DEFLATE from the first byte, whatever the bytes look like.
    Bytes out{0x55};
    const auto end = Inflater::inflate(input, 0, out, static_cast<std::size_t>(limit));
    if (end) {
        check(*end <= size);
        check(out.size() >= 1 && out[0] == 0x55 && out.size() - 1 <= static_cast<std::size_t>(limit));
    } else {
        check(out.size() == 1 && out[0] == 0x55);
    }

    // Our encoder on what the decoder made of the bytes: longer inputs than
    // the bytes themselves, with repeats such as a compressor meets.
    if (end && out.size() - 1 > size && out.size() - 1 <= 256 * 1024) {
        const ByteView made(out.data() + 1, out.size() - 1);
        const Bytes compressed = Deflater::deflate(made);
        Bytes back;
        const auto done = Inflater::inflate(compressed, 0, back, made.size());
        check(done && *done == compressed.size() && back == Bytes(made.begin(), made.end()));
    }

    decodeChecked(input);
    decodeChecked(framed({0x78, 0x9C}, input));
    decodeChecked(framed({0x1F, 0x8B, 0x08, data && size > 0 ? static_cast<Byte>(data[0] & 0x1E) : Byte{0}, 0, 0, 0, 0, 0, 0xFF}, input));

    for (const CompressionFormat format : allCompressionFormats) {
        const Bytes compressed = GzipTool::compress(input, format);
        check(compressed.size() <= Deflater::storedSize(size) + 18);
        const auto back = GzipTool::decompress(compressed, static_cast<std::int64_t>(size));
        check(back && back->format == format && back->bytes == Bytes(input.begin(), input.end()));
    }

    // The text front end on the same bytes (a paste of anything).
    (void)GzipTool::decode(textOf(input));
    return 0;
}
