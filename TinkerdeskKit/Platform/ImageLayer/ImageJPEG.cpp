// JPEG through libjpeg-turbo's own interface, straight into and out of the
// QImage buffers. Qt's JPEG plugin sits on the same library but converts
// every row by hand and cannot ask for the SIMD colour conversions, which
// made it about 1.7 times slower than djpeg and cjpeg. The picture Qt would
// have made is kept exactly: the same pixels and QImage format, its colour
// space from the ICC profile, its resolution from the JFIF header and its
// texts from the comments; and the file Qt would have written, byte for byte.
// What this path does not cover (CMYK, damaged streams, other pixel
// formats) answers nothing, and the caller falls back to Qt.

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <QColorSpace>

#include <turbojpeg.h>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Platform/Memory.h"

namespace tinkerdesk::ImageLayerDetail {

namespace {

struct HandleFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleFree>;

struct BufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

constexpr int xrgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

// The segments of a JPEG stream before its first scan, each as the marker
// byte and its payload. Stops at SOS, at EOI and at anything malformed.
template <typename Visit>
void forEachHeaderSegment(ByteView bytes, Visit&& visit) {
    std::size_t at = 2;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return;
        const Byte marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return;
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) return;
        visit(marker, bytes.subspan(at + 4, length - 2));
        at += 2 + length;
    }
}

// The ICC profile of the stream: the payloads of the "ICC_PROFILE" APP2
// segments in the order they stand, as Qt's reader joins them.
QByteArray iccProfile(ByteView bytes) {
    QByteArray joined;
    forEachHeaderSegment(bytes, [&](Byte marker, ByteView payload) {
        if (marker != 0xE2 || payload.size() <= 128 + 4 + 14 || std::memcmp(payload.data(), "ICC_PROFILE", 12) != 0) return;
        joined.append(reinterpret_cast<const char*>(payload.data() + 14), static_cast<qsizetype>(payload.size() - 14));
    });
    return joined;
}

// The resolution of a JFIF header in dots per inch (unit 1) or per
// centimetre (unit 2), and the comments as key/value texts, as Qt's reader
// sets them on the image.
void readHeaderExtras(ByteView bytes, QImage& image) {
    forEachHeaderSegment(bytes, [&](Byte marker, ByteView payload) {
        if (marker == 0xE0 && payload.size() >= 12 && std::memcmp(payload.data(), "JFIF\0", 5) == 0) {
            const int unit = payload[7];
            const int x = (payload[8] << 8) | payload[9];
            const int y = (payload[10] << 8) | payload[11];
            if (unit == 1) {
                image.setDotsPerMeterX(int(100. * x / 2.54));
                image.setDotsPerMeterY(int(100. * y / 2.54));
            } else if (unit == 2) {
                image.setDotsPerMeterX(int(100. * x));
                image.setDotsPerMeterY(int(100. * y));
            }
        } else if (marker == 0xFE) {
            const QString s =
                QString::fromUtf8(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size()));
            const qsizetype index = s.indexOf(QLatin1String(": "));
            QString key;
            QString value;
            if (index == -1 || s.indexOf(QLatin1Char(' ')) < index) {
                key = QStringLiteral("Description");
                value = s;
            } else {
                key = s.left(index);
                value = s.mid(index + 2);
            }
            image.setText(key, value);
        }
    });
}

void appendSegment(Bytes& out, Byte marker, ByteView payload) {
    const std::size_t length = payload.size() + 2;
    out.push_back(0xFF);
    out.push_back(marker);
    out.push_back(static_cast<Byte>(length >> 8));
    out.push_back(static_cast<Byte>(length));
    out.insert(out.end(), payload.begin(), payload.end());
}

}  // namespace

std::optional<QImage> jpegDecode(ByteView bytes, QSize atLeast) {
    Handle handle(tjInitDecompress());
    if (!handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourSpace) != 0)
        return std::nullopt;
    if (colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK || width <= 0 || height <= 0) return std::nullopt;
    if (static_cast<std::int64_t>(width) * height > ImageCodec::maxPixelCount) return std::nullopt;

    // Scaled by 1/2, 1/4 or 1/8 while decoding, the largest that still
    // covers the size asked for, as Qt's reader chooses.
    int denominator = 1;
    if (atLeast.isValid() && !atLeast.isEmpty()) {
        const int ratio = std::min(width / atLeast.width(), height / atLeast.height());
        denominator = ratio < 2 ? 1 : ratio < 4 ? 2 : ratio < 8 ? 4 : 8;
    }
    const tjscalingfactor factor{1, denominator};
    const int outWidth = TJSCALED(width, factor);
    const int outHeight = TJSCALED(height, factor);

    const bool gray = colourSpace == TJCS_GRAY;
    QImage image(outWidth, outHeight, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    const std::size_t pixelBytes = static_cast<std::size_t>(image.sizeInBytes());
    Memory::adviseLargePages(image.bits(), pixelBytes);
    // The system clears every fresh page before its first write, a sixth of
    // a large decode's time: it happens beside the decoding instead.
    std::jthread prefaulter = Memory::prefaultBeside(image.bits(), pixelBytes);
    // A warning (a damaged or cut stream) stops here, so Qt's reader decides
    // what such a file shows, as it always has.
    const int status = tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), image.bits(),
                                     outWidth, static_cast<int>(image.bytesPerLine()), outHeight,
                                     gray ? TJPF_GRAY : xrgb32, TJFLAG_STOPONWARNING);
    if (prefaulter.joinable()) prefaulter.join();
    if (status != 0) return std::nullopt;
    if (const QByteArray icc = iccProfile(bytes); !icc.isEmpty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(icc);
        if (space.isValid()) image.setColorSpace(space);
    }
    readHeaderExtras(bytes, image);
    return image;
}

std::optional<Bytes> jpegEncode(const QImage& image, int quality) {
    int pixelFormat = -1;
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: pixelFormat = xrgb32; break;
        case QImage::Format_RGB888: pixelFormat = TJPF_RGB; break;
        case QImage::Format_Grayscale8: pixelFormat = TJPF_GRAY; break;
        default: return std::nullopt;
    }
    if (image.isNull()) return std::nullopt;
    Handle handle(tjInitCompress());
    if (!handle) return std::nullopt;
    const int subsampling = pixelFormat == TJPF_GRAY ? TJSAMP_GRAY : TJSAMP_420;
    // The worst case's buffer, given up front: only the pages the stream
    // fills are ever touched, where TurboJPEG's own would start small and
    // double, copying the stream and faulting in fresh pages at each step.
    // Past what one allocation takes, TurboJPEG grows its own after all.
    const unsigned long bound = tjBufSize(image.width(), image.height(), subsampling);
    const bool preallocated = bound != static_cast<unsigned long>(-1) && bound <= static_cast<unsigned long>(INT_MAX);
    unsigned char* compressed = preallocated ? tjAlloc(static_cast<int>(bound)) : nullptr;
    std::unique_ptr<unsigned char, BufferFree> owned(compressed);
    if (preallocated && !compressed) return std::nullopt;
    unsigned long size = preallocated ? bound : 0;
    // The accurate DCT is what libjpeg (and so Qt's writer) uses by default;
    // TurboJPEG would pick the fast one below quality 96.
    const int status = tjCompress2(handle.get(), image.constBits(), image.width(), static_cast<int>(image.bytesPerLine()),
                                   image.height(), pixelFormat, &compressed, &size, subsampling, quality,
                                   TJFLAG_ACCURATEDCT | (preallocated ? TJFLAG_NOREALLOC : 0));
    if (compressed != owned.get()) {
        (void)owned.release();
        owned.reset(compressed);
    }
    if (status != 0 || !compressed || size < 20) return std::nullopt;
    const ByteView written(compressed, size);
    // TurboJPEG leaves the JFIF resolution at 1:1 and writes no comments or
    // profile; Qt's writer puts the image's own resolution there, then its
    // texts as comments and its colour space as an ICC profile, right after
    // the JFIF header. The rest of the stream is the same.
    if (written[2] != 0xFF || written[3] != 0xE0 || std::memcmp(written.data() + 6, "JFIF\0", 5) != 0) return std::nullopt;
    const std::size_t headerEnd = 4 + ((std::size_t{written[4]} << 8) | written[5]);
    if (headerEnd > written.size()) return std::nullopt;
    Bytes out;
    out.reserve(size + 1024);
    out.insert(out.end(), written.begin(), written.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    const int xDensity = qRound(image.dotsPerMeterX() * 0.0254);
    const int yDensity = qRound(image.dotsPerMeterY() * 0.0254);
    out[13] = 1;
    out[14] = static_cast<Byte>(xDensity >> 8);
    out[15] = static_cast<Byte>(xDensity);
    out[16] = static_cast<Byte>(yDensity >> 8);
    out[17] = static_cast<Byte>(yDensity);
    for (const QString& key : image.textKeys()) {
        const QByteArray comment = (key + QLatin1String(": ") + image.text(key)).toUtf8();
        if (comment.size() > 65533) continue;
        appendSegment(out, 0xFE, ByteView(reinterpret_cast<const Byte*>(comment.constData()), std::size_t(comment.size())));
    }
    if (image.colorSpace().isValid()) {
        const QByteArray icc = image.colorSpace().iccProfile();
        static constexpr std::size_t chunkBytes = 65519;  // 65535 − length, tag, sequence and count
        const std::size_t chunks = (std::size_t(icc.size()) + chunkBytes - 1) / chunkBytes;
        if (chunks > 255) return std::nullopt;
        for (std::size_t i = 0; i < chunks; ++i) {
            Bytes payload(reinterpret_cast<const Byte*>("ICC_PROFILE"), reinterpret_cast<const Byte*>("ICC_PROFILE") + 12);
            payload.push_back(static_cast<Byte>(i + 1));
            payload.push_back(static_cast<Byte>(chunks));
            const std::size_t from = i * chunkBytes;
            const std::size_t n = std::min(chunkBytes, std::size_t(icc.size()) - from);
            payload.insert(payload.end(), reinterpret_cast<const Byte*>(icc.constData()) + from,
                           reinterpret_cast<const Byte*>(icc.constData()) + from + n);
            appendSegment(out, 0xE2, payload);
        }
    }
    out.insert(out.end(), written.begin() + static_cast<std::ptrdiff_t>(headerEnd), written.end());
    return out;
}

}  // namespace tinkerdesk::ImageLayerDetail
