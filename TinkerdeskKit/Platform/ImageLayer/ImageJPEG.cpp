// The image layer's JPEG: the coder (Platform/JPEGCoder.h) straight into
// and out of the QImage buffers, keeping exactly the picture Qt's JPEG
// plugin would have made: the same pixels and QImage format, its colour
// space from the ICC profile, its resolution from the JFIF header and its
// texts from the comments; and the file Qt would have written, byte for
// byte. What the coder does not cover (CMYK, damaged streams, other pixel
// formats) answers nothing, and the caller falls back to Qt.

#include <cstring>
#include <vector>

#include <QColorSpace>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Platform/JPEGCoder.h"

namespace tinkerdesk::ImageLayerDetail {

namespace {

// What Qt's reader takes from the segments before the first scan: the
// ICC profile (the payloads of the "ICC_PROFILE" APP2 segments joined in
// the order they stand) as the colour space, the resolution of a JFIF
// header in dots per inch (unit 1) or per centimetre (unit 2), and the
// comments as key/value texts.
void readHeaderExtras(ByteView bytes, QImage& image) {
    QByteArray icc;
    JPEGCoder::forEachHeaderSegment(bytes, [&](Byte marker, ByteView payload) {
        if (marker == 0xE2) {
            if (payload.size() <= 128 + 4 + 14 || std::memcmp(payload.data(), "ICC_PROFILE", 12) != 0) return;
            icc.append(reinterpret_cast<const char*>(payload.data() + 14), static_cast<qsizetype>(payload.size() - 14));
        } else if (marker == 0xE0 && payload.size() >= 12 && std::memcmp(payload.data(), "JFIF\0", 5) == 0) {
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
    if (icc.isEmpty()) return;
    const QColorSpace space = QColorSpace::fromIccProfile(icc);
    if (space.isValid()) image.setColorSpace(space);
}

}  // namespace

std::optional<QImage> jpegDecode(ByteView bytes, QSize atLeast, int parts, int orientation) {
    const auto header = JPEGCoder::readHeader(bytes);
    if (!header) return std::nullopt;
    if (static_cast<std::int64_t>(header->width) * header->height > ImageCodec::maxPixelCount) return std::nullopt;

    // Scaled by 1/2, 1/4 or 1/8 while decoding, the largest that still
    // covers the size asked for, as Qt's reader chooses.
    int denominator = 1;
    if (atLeast.isValid() && !atLeast.isEmpty()) {
        const int ratio = std::min(header->width / atLeast.width(), header->height / atLeast.height());
        denominator = ratio < 2 ? 1 : ratio < 4 ? 2 : ratio < 8 ? 4 : 8;
    }
    const int outWidth = JPEGCoder::scaledSide(header->width, denominator);
    const int outHeight = JPEGCoder::scaledSide(header->height, denominator);
    if (orientation < 1 || orientation > 8) orientation = 1;
    const bool turned = orientation >= 5;
    QImage image(turned ? outHeight : outWidth, turned ? outWidth : outHeight,
                 header->gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    if (!JPEGCoder::decode(bytes, *header, denominator, orientation, parts, image.bits(),
                           static_cast<std::size_t>(image.bytesPerLine())))
        return std::nullopt;
    readHeaderExtras(bytes, image);
    return image;
}

std::optional<Bytes> jpegEncode(const QImage& image, int quality) {
    JPEGCoder::Pixels layout;
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: layout = JPEGCoder::Pixels::xrgb32; break;
        case QImage::Format_RGB888: layout = JPEGCoder::Pixels::rgb24; break;
        case QImage::Format_Grayscale8: layout = JPEGCoder::Pixels::gray8; break;
        default: return std::nullopt;
    }
    if (image.isNull()) return std::nullopt;

    // Qt's writer puts its texts as comments and its colour space as an ICC
    // profile right after the JFIF header.
    const auto payloadOf = [](const QByteArray& bytes) {
        return Bytes(reinterpret_cast<const Byte*>(bytes.constData()), reinterpret_cast<const Byte*>(bytes.constData()) + bytes.size());
    };
    std::vector<JPEGCoder::Marker> markers;
    for (const QString& key : image.textKeys()) {
        const QByteArray comment = (key + QLatin1String(": ") + image.text(key)).toUtf8();
        if (comment.size() > 65533) continue;
        markers.push_back({0xFE, payloadOf(comment)});
    }
    if (image.colorSpace().isValid()) {
        const QByteArray icc = image.colorSpace().iccProfile();
        static constexpr qsizetype chunkBytes = 65519;  // 65535 − length, tag, sequence and count
        const qsizetype chunks = (icc.size() + chunkBytes - 1) / chunkBytes;
        if (chunks > 255) return std::nullopt;
        for (qsizetype i = 0; i < chunks; ++i) {
            QByteArray payload("ICC_PROFILE", 12);
            payload.append(static_cast<char>(i + 1));
            payload.append(static_cast<char>(chunks));
            payload.append(icc.mid(i * chunkBytes, chunkBytes));
            markers.push_back({0xE2, payloadOf(payload)});
        }
    }
    const JPEGCoder::Rows rows{image.constBits(), static_cast<std::size_t>(image.bytesPerLine()), image.width(), image.height(), layout};
    return JPEGCoder::encode(rows, quality, qRound(image.dotsPerMeterX() * 0.0254), qRound(image.dotsPerMeterY() * 0.0254), markers);
}

}  // namespace tinkerdesk::ImageLayerDetail
