// The coder over libjpeg-turbo. Its SIMD colour conversions are asked for
// by the output colour space (BGRX straight into the caller's rows), which is
// what made a decoder of our own about 1.7 times faster than Qt's JPEG
// plugin on the same library, which converts every row by hand.

#include "TinkerdeskKit/Platform/JPEGCoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <memory>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <jpeglib.h>

#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Support/OnDemandLibrary.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk::JPEGCoder {

namespace {

constexpr J_COLOR_SPACE xrgb32 = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

#define TINKERDESK_JPEG_FUNCTIONS(X) \
    X(jpeg_CreateCompress) \
    X(jpeg_CreateDecompress) \
    X(jpeg_destroy_compress) \
    X(jpeg_destroy_decompress) \
    X(jpeg_finish_compress) \
    X(jpeg_finish_decompress) \
    X(jpeg_has_multiple_scans) \
    X(jpeg_mem_src) \
    X(jpeg_read_header) \
    X(jpeg_read_scanlines) \
    X(jpeg_set_defaults) \
    X(jpeg_set_quality) \
    X(jpeg_skip_scanlines) \
    X(jpeg_start_compress) \
    X(jpeg_start_decompress) \
    X(jpeg_std_error) \
    X(jpeg_write_marker) \
    X(jpeg_write_scanlines)

TINKERDESK_ON_DEMAND_LIBRARY(JPEGLibrary, libjpeg, TINKERDESK_JPEG_FUNCTIONS, TINKERDESK_JPEG_SONAME)

// libjpeg reports a fault by calling error_exit, which must not return: it
// jumps back to the setjmp of the function that drives the library. Those
// functions hold nothing with a destructor, so the jump skips none. A
// warning (a damaged or cut stream) is treated as a fault, so that the
// caller decides what such a file shows (the image layer leaves it to Qt's
// reader, as it always has).
struct ErrorTrap {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

void onMessage(j_common_ptr info, int level) {
    if (level < 0) leave(info);
}

void trapErrors(ErrorTrap& trap) {
    libjpeg().jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leave;
    trap.manager.emit_message = onMessage;
}

// Opens a decompressor on the stream, reads its header and hands it to
// `work`, which answers whether it did its part; false for a fault or a
// warning anywhere. `work` may call into libjpeg freely: like this frame, it
// holds nothing with a destructor for a jump out of the library to skip.
template <typename Work>
bool withDecompressor(ByteView bytes, const Work& work) noexcept {
    jpeg_decompress_struct info{};
    ErrorTrap trap;
    trapErrors(trap);
    info.err = &trap.manager;
    if (setjmp(trap.jump)) {
        libjpeg().jpeg_destroy_decompress(&info);
        return false;
    }
    libjpeg().jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    libjpeg().jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    libjpeg().jpeg_read_header(&info, TRUE);
    const bool done = work(info);
    libjpeg().jpeg_destroy_decompress(&info);
    return done;
}

// One decoder's share of a picture: the output rows [from, to) at
// 1/denominator, written into `pixels`, which holds every row of the
// picture. The rows above `from` are only entropy-decoded, which is what
// lets several decoders share one stream. The last share reads on to the end
// of the stream, so a fault after the last row still stops the whole.
struct Share {
    ByteView bytes;
    unsigned char* pixels = nullptr;
    std::size_t bytesPerLine = 0;
    J_COLOR_SPACE output = JCS_UNKNOWN;
    int denominator = 1;
    int width = 0;
    int height = 0;
    int from = 0;
    int to = 0;
    bool toTheEnd = false;
    // The EXIF orientation the rows are turned upright by as they come, so
    // no second picture is made and no second pass reads the first (a
    // 12-megapixel photo, whole process: 73 ms upright; a half turn 116 ms
    // turned afterwards, 76 as it is decoded; a quarter turn 123 ms, 81).
    // Anything but 1 is for one decoder of the whole picture; from 5 on,
    // `pixels` is the upright picture, `height` wide, and `scratch` holds a
    // batch of decoded rows.
    int orientation = 1;
    unsigned char* scratch = nullptr;
};

// Rows decoded at once: 16, or 64 when they are turned. A turned batch
// gives each upright row this many pixels side by side: 16 left the ends
// of most of its cache lines to be written by the next batch, long after
// they had left the cache (a quarter turn of the 12-megapixel photo: 93 ms,
// against 81 with 64; 128 gained nothing more).
constexpr int batchRows = 16;
constexpr int turnedBatchRows = 64;

// Where the share's orientation sends the decoded picture's rows: pixel
// (x, y) goes to column column(y) of upright row `row(x)`. Orientation 5
// transposes, 6 turns a quarter clockwise, 7 transposes the other way, 8
// turns a quarter anticlockwise.
struct Turn {
    const Share& share;
    bool mirroredRows = share.orientation == 7 || share.orientation == 8;  // upright row W − 1 − x, else x
    bool ascending = share.orientation == 5 || share.orientation == 8;     // upright column y, else H − 1 − y

    template <typename Pixel>
    Pixel* row(int x) const {
        return reinterpret_cast<Pixel*>(share.pixels +
                                        static_cast<std::size_t>(mirroredRows ? share.width - 1 - x : x) * share.bytesPerLine);
    }
    int column(int y) const { return ascending ? y : share.height - 1 - y; }
};

// Places pixels [x0, x1) of rows [i0, i1) of a batch whose first row is
// `first` in the picture, one at a time.
template <typename Pixel>
void placeEach(const Turn& turn, JSAMPROW const* rows, int first, int x0, int x1, int i0, int i1) {
    for (int x = x0; x < x1; ++x) {
        Pixel* line = turn.row<Pixel>(x);
        for (int i = i0; i < i1; ++i) line[turn.column(first + i)] = reinterpret_cast<const Pixel*>(rows[i])[x];
    }
}

// Sends a batch of decoded rows [first, first + count), which stand in
// `rows`, to where the orientation puts them in the upright picture. RGB32
// goes through SSE2 (which every x86-64 has) four by four pixels: one pixel
// at a time, a quarter turn of a 12-megapixel photo took 16 ms more than its
// upright decode, 9 ms so.
template <typename Pixel>
void placeTurned(const Share& share, JSAMPROW const* rows, int first, int count) {
    const Turn turn{share};
    int x = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(Pixel) == 4) {
        const int fours = count / 4 * 4;
        for (; x + 4 <= share.width; x += 4) {
            Pixel* const lines[4] = {turn.row<Pixel>(x), turn.row<Pixel>(x + 1), turn.row<Pixel>(x + 2), turn.row<Pixel>(x + 3)};
            for (int i = 0; i < fours; i += 4) {
                const auto load = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i + k] + x * 4)); };
                const __m128i r0 = load(0), r1 = load(1), r2 = load(2), r3 = load(3);
                const __m128i low01 = _mm_unpacklo_epi32(r0, r1), low23 = _mm_unpacklo_epi32(r2, r3);
                const __m128i high01 = _mm_unpackhi_epi32(r0, r1), high23 = _mm_unpackhi_epi32(r2, r3);
                // Column x + k of the four rows, top row first.
                const __m128i columns[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                                            _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
                const int y = first + i;
                for (int k = 0; k < 4; ++k) {
                    if (turn.ascending)
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(lines[k] + y), columns[k]);
                    else  // bottom row first, ending at column H − 1 − y
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(lines[k] + (share.height - 4 - y)),
                                         _mm_shuffle_epi32(columns[k], _MM_SHUFFLE(0, 1, 2, 3)));
                }
            }
            placeEach<Pixel>(turn, rows, first, x, x + 4, fours, count);
        }
    }
#endif
    placeEach<Pixel>(turn, rows, first, x, share.width, 0, count);
}

template <typename Pixel>
void mirrorRow(unsigned char* row, int width) {
    std::reverse(reinterpret_cast<Pixel*>(row), reinterpret_cast<Pixel*>(row) + width);
}

bool decodeShare(const Share& share) noexcept {
    return withDecompressor(share.bytes, [&share](jpeg_decompress_struct& info) {
        info.out_color_space = share.output;
        info.dct_method = JDCT_ISLOW;
        info.do_fancy_upsampling = TRUE;
        info.scale_num = 1;
        info.scale_denom = static_cast<unsigned int>(share.denominator);
        libjpeg().jpeg_start_decompress(&info);
        if (static_cast<int>(info.output_width) != share.width || static_cast<int>(info.output_height) != share.height)
            return false;
        if (share.from > 0) libjpeg().jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(share.from));
        const bool gray = share.output == JCS_GRAYSCALE;
        const bool turned = share.orientation >= 5;
        // Orientations 3 and 4 fill the rows from the bottom up.
        const bool upsideDown = share.orientation == 3 || share.orientation == 4;
        const std::size_t scratchLine = static_cast<std::size_t>(share.width) * (gray ? 1 : 4);
        JSAMPROW rows[turnedBatchRows];
        const int batch = turned ? turnedBatchRows : batchRows;
        while (static_cast<int>(info.output_scanline) < share.to) {
            const int first = static_cast<int>(info.output_scanline);
            const int count = std::min(batch, share.to - first);
            for (int i = 0; i < count; ++i) {
                const int y = first + i;
                rows[i] = turned ? share.scratch + static_cast<std::size_t>(i) * scratchLine
                                 : share.pixels + static_cast<std::size_t>(upsideDown ? share.height - 1 - y : y) * share.bytesPerLine;
            }
            // libjpeg may hand back fewer rows than asked (two at a time
            // for some samplings); a turned batch is placed whole, so that
            // each upright row takes whole cache lines of it.
            int got = 0;
            while (got < count) {
                const auto read = libjpeg().jpeg_read_scanlines(&info, rows + got, static_cast<JDIMENSION>(count - got));
                if (read == 0) return false;
                got += static_cast<int>(read);
            }
            if (turned) {
                gray ? placeTurned<std::uint8_t>(share, rows, first, got) : placeTurned<std::uint32_t>(share, rows, first, got);
            } else if (share.orientation == 2 || share.orientation == 3) {
                for (int i = 0; i < got; ++i)
                    gray ? mirrorRow<std::uint8_t>(rows[i], share.width) : mirrorRow<std::uint32_t>(rows[i], share.width);
            }
        }
        if (share.toTheEnd) libjpeg().jpeg_finish_decompress(&info);
        return true;
    });
}

// Where each of `parts` decoders starts, so that they end together: a
// decoder skips the rows above its share at about half the cost of decoding
// them, so the shares shrink down the picture. Starts fall on row groups,
// where skipping leaves no partly decoded rows behind.
std::vector<int> shareStarts(int height, int rowGroup, int parts) {
    std::vector<double> reach(static_cast<std::size_t>(parts) + 1, 0.0);
    for (std::size_t k = 1; k < reach.size(); ++k) reach[k] = 1.0 + reach[k - 1] / 2;
    std::vector<int> starts{0};
    for (std::size_t k = 1; k < reach.size() - 1; ++k) {
        const int row = static_cast<int>(reach[k] / reach.back() * height) / rowGroup * rowGroup;
        if (row > starts.back() && row < height) starts.push_back(row);
    }
    starts.push_back(height);
    return starts;
}

// Takes what libjpeg compresses into a small buffer that stays in the cache,
// appending it to the file a piece at a time.
struct Destination {
    jpeg_destination_mgr manager;  // first: libjpeg hands back a pointer to it
    Bytes* out = nullptr;
    std::array<JOCTET, 64 * 1024> chunk;
};

Destination& destinationOf(j_compress_ptr info) { return *reinterpret_cast<Destination*>(info->dest); }

void appendChunk(j_compress_ptr info, std::size_t length) {
    Destination& destination = destinationOf(info);
    bool appended = true;
    try {
        destination.out->insert(destination.out->end(), destination.chunk.data(), destination.chunk.data() + length);
    } catch (const std::bad_alloc&) {
        appended = false;  // the jump is made outside the handler, which it would leave open
    }
    if (!appended) leave(reinterpret_cast<j_common_ptr>(info));
    destination.manager.next_output_byte = destination.chunk.data();
    destination.manager.free_in_buffer = destination.chunk.size();
}

void startDestination(j_compress_ptr info) {
    Destination& destination = destinationOf(info);
    destination.manager.next_output_byte = destination.chunk.data();
    destination.manager.free_in_buffer = destination.chunk.size();
}

boolean flushDestination(j_compress_ptr info) {
    appendChunk(info, destinationOf(info).chunk.size());  // libjpeg hands the whole buffer over
    return TRUE;
}

void endDestination(j_compress_ptr info) {
    appendChunk(info, destinationOf(info).chunk.size() - destinationOf(info).manager.free_in_buffer);
}

struct Encoding {
    const Rows* rows = nullptr;
    J_COLOR_SPACE input = JCS_UNKNOWN;
    int components = 0;
    int quality = 0;
    int dotsPerInchX = 72;
    int dotsPerInchY = 72;
    const std::vector<Marker>* markers = nullptr;
};

bool compress(const Encoding& encoding, Destination& destination) noexcept {
    const Rows& image = *encoding.rows;
    jpeg_compress_struct info{};
    ErrorTrap trap;
    trapErrors(trap);
    info.err = &trap.manager;
    if (setjmp(trap.jump)) {
        libjpeg().jpeg_destroy_compress(&info);
        return false;
    }
    libjpeg().jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    destination.manager.init_destination = startDestination;
    destination.manager.empty_output_buffer = flushDestination;
    destination.manager.term_destination = endDestination;
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = encoding.components;
    info.in_color_space = encoding.input;
    libjpeg().jpeg_set_defaults(&info);
    libjpeg().jpeg_set_quality(&info, encoding.quality, TRUE);
    // The accurate DCT is libjpeg's default, and so what Qt's writer uses.
    info.dct_method = JDCT_ISLOW;
    info.density_unit = 1;
    info.X_density = static_cast<UINT16>(encoding.dotsPerInchX);
    info.Y_density = static_cast<UINT16>(encoding.dotsPerInchY);
    libjpeg().jpeg_start_compress(&info, TRUE);
    // Markers given before the first row stand right after the JFIF header.
    for (const Marker& marker : *encoding.markers)
        libjpeg().jpeg_write_marker(&info, marker.code, marker.payload.data(),
                                    static_cast<unsigned int>(marker.payload.size()));
    constexpr int batch = 16;
    JSAMPROW rows[batch];
    while (info.next_scanline < info.image_height) {
        const int first = static_cast<int>(info.next_scanline);
        const int count = std::min(batch, image.height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(image.pixels + static_cast<std::size_t>(first + i) * image.bytesPerLine);
        libjpeg().jpeg_write_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    }
    libjpeg().jpeg_finish_compress(&info);
    libjpeg().jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<Header> readHeader(ByteView bytes) {
    Header header;
    if (bytes.empty() || !libjpeg().loaded) return std::nullopt;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
    const bool read = withDecompressor(bytes, [&](jpeg_decompress_struct& info) {
        header.width = static_cast<int>(info.image_width);
        header.height = static_cast<int>(info.image_height);
        colourSpace = info.jpeg_color_space;
        header.oneScan = !libjpeg().jpeg_has_multiple_scans(&info);
        header.rowGroup = DCTSIZE * std::max(1, info.max_v_samp_factor);
        return true;
    });
    if (!read || header.width <= 0 || header.height <= 0) return std::nullopt;
    if (colourSpace != JCS_GRAYSCALE && colourSpace != JCS_YCbCr && colourSpace != JCS_RGB) return std::nullopt;
    header.gray = colourSpace == JCS_GRAYSCALE;
    return header;
}

bool decode(ByteView bytes, const Header& header, int denominator, int orientation, int parts, unsigned char* pixels,
            std::size_t bytesPerLine) {
    if (!libjpeg().loaded || pixels == nullptr) return false;
    if (denominator != 2 && denominator != 4 && denominator != 8) denominator = 1;
    if (orientation < 1 || orientation > 8) orientation = 1;
    const bool gray = header.gray;
    const bool turned = orientation >= 5;
    const int outWidth = scaledSide(header.width, denominator);
    const int outHeight = scaledSide(header.height, denominator);
    const std::size_t pixelBytes = bytesPerLine * static_cast<std::size_t>(turned ? outWidth : outHeight);
    Memory::adviseLargePages(pixels, pixelBytes);

    // One decoder, unless the caller asks for shares. A share's skipping
    // still entropy-decodes every row above it, about half the work of
    // decoding them, so four shares took 2.3 times one decoder's processor
    // time for a 12-megapixel photo (its wall time 0.85 times): the other
    // work on the machine pays for that. Scaled or progressive pictures
    // would spend as long skipping as decoding.
    if (denominator != 1 || !header.oneScan || parts <= 0 || orientation != 1) parts = 1;
    std::vector<unsigned char> scratch;
    if (turned) {
        try {
            scratch.resize(static_cast<std::size_t>(turnedBatchRows) * static_cast<std::size_t>(outWidth) * (gray ? 1 : 4));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const std::vector<int> starts = shareStarts(outHeight, header.rowGroup, parts);
    const std::size_t shares = starts.size() - 1;

    // The system clears each fresh page at its first write. Clearing them
    // on a second thread beside the decoding was measured: it took 2 to 5 %
    // more processor time and gave no wall time back, the two threads
    // meeting on the same pages.
    std::vector<char> decoded(shares, 0);
    runOnThreads(shares, [&](std::size_t k) {
        Share share{bytes, pixels, bytesPerLine, gray ? JCS_GRAYSCALE : xrgb32,
                    denominator, outWidth, outHeight, starts[k], starts[k + 1], k + 1 == shares,
                    orientation, scratch.data()};
        decoded[k] = decodeShare(share);
    });
    return std::find(decoded.begin(), decoded.end(), 0) == decoded.end();
}

std::optional<Bytes> encode(const Rows& rows, int quality, int dotsPerInchX, int dotsPerInchY,
                            const std::vector<Marker>& markers) {
    if (!libjpeg().loaded || rows.pixels == nullptr || rows.width <= 0 || rows.height <= 0) return std::nullopt;
    if (quality < 0 || quality > 100) return std::nullopt;
    Encoding encoding;
    switch (rows.layout) {
        case Pixels::xrgb32:
            encoding.input = xrgb32;
            encoding.components = 4;
            break;
        case Pixels::rgb24:
            encoding.input = JCS_RGB;
            encoding.components = 3;
            break;
        case Pixels::gray8:
            encoding.input = JCS_GRAYSCALE;
            encoding.components = 1;
            break;
    }
    encoding.rows = &rows;
    encoding.quality = quality;
    encoding.dotsPerInchX = dotsPerInchX;
    encoding.dotsPerInchY = dotsPerInchY;
    encoding.markers = &markers;

    Bytes out;
    // Room for the worst case up front, so the file is never copied as it
    // grows; only the pages written are ever touched, large ones where the
    // system has them.
    const std::size_t worst = (static_cast<std::size_t>(rows.width) + 16) * (static_cast<std::size_t>(rows.height) + 16) *
                                  (encoding.components == 1 ? 1 : 3) +
                              2048;
    if (worst <= INT_MAX) {
        try {
            out.reserve(worst);
            Memory::adviseLargePages(out.data(), out.capacity());
        } catch (const std::bad_alloc&) {
            // It grows as it goes instead.
        }
    }
    const auto destination = std::make_unique<Destination>();
    destination->out = &out;
    if (!compress(encoding, *destination) || out.size() < 20) return std::nullopt;
    return out;
}

}  // namespace tinkerdesk::JPEGCoder
