/*
 * Packs and unpacks whole buffers through zlib in single calls, and builds seeded inputs that
 * repeat on each run. The window constant selects the framing, and the same one must be used in
 * both directions. Failure shows in the return value: compression gives an empty buffer,
 * decompression gives nullopt, which stays distinct from a valid stream with empty output.
 */
#pragma once
// zlib as the independent oracle of the DEFLATE tests, and the inputs they share.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk::DeflateTestSupport {

// zlib's windowBits: raw DEFLATE, zlib and gzip framing.
inline constexpr int rawWindow = -15;
inline constexpr int zlibWindow = 15;
// 15 plus 16, which is how zlib is asked for the gzip wrapper.
inline constexpr int gzipWindow = 31;

inline Bytes zlibCompress(ByteView input, int level, int windowBits, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream stream{};
    // The 9 is zlib's memory level, not the compression level.
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 9, strategy) != Z_OK) return {};
    // deflateBound covers the worst case, so a single Z_FINISH call has room to complete.
    Bytes out(deflateBound(&stream, static_cast<uLong>(input.size())) + 64);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Any other status means the stream is unfinished, so no partial output is returned.
    return status == Z_STREAM_END ? out : Bytes{};
}

// The whole output, or nothing when zlib refuses the stream or it does not end.
inline std::optional<Bytes> zlibInflate(ByteView input, int windowBits) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    Bytes out;
    int status = Z_OK;
    while (status == Z_OK) {
        Byte chunk[16384];
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Output is kept before the status is looked at, because the call that ends the stream can
        // deliver bytes too.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    // Truncated input never reaches Z_STREAM_END and is refused here. Bytes after the end of the
    // stream are ignored.
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

inline Bytes randomBytes(std::size_t count, std::uint64_t seed) {
    SeededGenerator random(seed);
    Bytes out(count);
    for (auto& byte : out) byte = static_cast<Byte>(random.next());
    return out;
}

// JSON-like records: repetitive keys, varied words and numbers, as pasted
// data tends to be. Compresses well but not trivially.
inline Bytes sampleRecords(std::size_t count, std::uint64_t seed) {
    static constexpr std::string_view words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot",
                                                 "golf",  "hotel", "india",   "juliet", "kilo", "lima"};
    SeededGenerator random(seed);
    std::string text;
    while (text.size() < count) {
        // One draw supplies every field of a record, from different parts of the number.
        const std::uint64_t r = random.next();
        text += "{\"id\": " + std::to_string(r % 100000) + ", \"name\": \"" + std::string(words[r % 12]) + " " +
                std::string(words[(r >> 8) % 12]) + "\", \"active\": " + ((r >> 16) & 1 ? "true" : "false") +
                ", \"score\": " + std::to_string((r >> 20) % 1000) + "." + std::to_string((r >> 30) % 100) + "}\n";
    }
    // Cuts to the exact size, so the last record is usually incomplete.
    text.resize(count);
    return toBytes(text);
}

inline Bytes fromHex(std::string_view hex) {
    Bytes out;
    int high = -1;
    for (const char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        // Anything but a hex digit is skipped, so spaces between bytes are optional.
        if (v < 0) continue;
        if (high < 0) high = v;
        else {
            out.push_back(static_cast<Byte>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

}  // namespace tinkerdesk::DeflateTestSupport
