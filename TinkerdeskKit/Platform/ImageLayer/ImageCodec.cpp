/*
 * Turns image files and bytes into pictures, and pictures back into file bytes. Opening sniffs the
 * format, learns the stored size and orientation and applies the pixel limit; the resulting
 * ImageSource shares ownership of the bytes and is what the decoding, counting and thumbnail
 * functions work from. HEIC goes to the HEIF helpers, JPEG first to libjpeg, and the rest, with
 * JPEG as a fallback, to Qt's reader. Orientation is applied once, while decoding or after it.
 * Encoding flattens alpha where the format has none, drops attached text, and adds the metadata
 * the caller passes where the format's path supports it.
 */
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QFontMetricsF>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"

namespace tinkerdesk {

namespace ImageLayerDetail {

// HEIC is handled by the HEIF functions and SVG is refused on opening, so neither has a name to
// give Qt.
const char* qtFormatName(ImageFileFormat format) noexcept {
    switch (format) {
        case ImageFileFormat::png: return "png";
        case ImageFileFormat::jpeg: return "jpeg";
        case ImageFileFormat::tiff: return "tiff";
        case ImageFileFormat::gif: return "gif";
        case ImageFileFormat::bmp: return "bmp";
        case ImageFileFormat::webp: return "webp";
        case ImageFileFormat::ico: return "ico";
        case ImageFileFormat::icns: return "icns";
        case ImageFileFormat::heic:
        case ImageFileFormat::svg: return "";
    }
    return "";
}

QImage applyOrientation(const QImage& image, int orientation) {
    // Qt's y axis points down, so a positive rotation turns clockwise. A
    // turned copy comes without the colour space (a mirrored one keeps it),
    // which would show a Display P3 photo taken sideways as sRGB: it is put
    // back.
    const auto turned = [&image](qreal degrees) {
        // A failed allocation leaves a null picture, which is passed on as it is for the caller to
        // test.
        QImage out = image.transformed(QTransform().rotate(degrees));
        if (!out.isNull()) out.setColorSpace(image.colorSpace());
        return out;
    };
    // Values 5 to 8 exchange width and height, which orientedPixelSize() must mirror. For 5, the
    // clockwise turn takes (x, y) to (h-1-y, x) and the mirroring then to (y, x), a transpose. The
    // value 1 and those outside 2 to 8 return the picture untouched.
    switch (orientation) {
        case 2: return image.mirrored(true, false);
        case 3: return turned(180);
        case 4: return image.mirrored(false, true);
        case 5: return turned(90).mirrored(true, false);  // transpose
        case 6: return turned(90);
        case 7: return turned(90).mirrored(false, true);  // transverse
        case 8: return turned(270);
        default: return image;
    }
}

}  // namespace ImageLayerDetail

namespace {

using namespace ImageLayerDetail;

// Qt refuses any decode whose buffer would pass this, so a header that lies
// about its size, or an ICO or ICNS entry decoded to learn its size, cannot
// make the decoder allocate more than the layer's limit at four bytes a pixel
// (16-bit pictures therefore decode up to half the pixel limit).
void setQtAllocationLimit() {
    // The limit is a setting of the whole process, in megabytes, so it is set once even when
    // several threads open pictures together. The division rounds down and the 1 makes up for it:
    // if the limit were 100,000,000 pixels, 400,000,000 bytes would give 381 and be set as 382.
    static std::once_flag once;
    std::call_once(once, [] {
        QImageReader::setAllocationLimit(static_cast<int>(ImageCodec::maxPixelCount * 4 / (1024 * 1024)) + 1);
    });
}

// A reader over borrowed bytes; the bytes outlive it.
struct Reader {
    // The order of these members matters. The buffer points at data and the reader at the buffer,
    // so they are built in this order and destroyed in reverse. The byte array is a view, not a
    // copy.
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;

    Reader(const Bytes& bytes, ImageFileFormat format)
        : data(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))),
          buffer(&data) {
        setQtAllocationLimit();
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(qtFormatName(format));
        // Qt must not turn the picture itself: the orientation is applied by applyOrientation(),
        // and a second turn would spoil the result.
        reader.setAutoTransform(false);
    }
};

// For the remaining formats the source keeps its default orientation. HEIC must stay out of this
// list because its decoder already delivers the picture upright.
bool readsEXIFOrientation(ImageFileFormat format) {
    return format == ImageFileFormat::jpeg || format == ImageFileFormat::png || format == ImageFileFormat::tiff ||
           format == ImageFileFormat::webp;
}

}  // namespace

namespace ImageLayerDetail {

// Tries the cheap ways first: the HEIF information, then header bytes, then Qt's reader, and a
// full decode as the last resort for ICO and ICNS. A size that is returned is never empty; an
// empty one found on the way counts as unknown.
std::optional<ImagePixelSize> storedPixelSize(const Bytes& bytes, ImageFileFormat format) {
    if (format == ImageFileFormat::heic) {
        const auto info = heifInfo(bytes);
        if (!info || info->size.isEmpty()) return std::nullopt;
        return info->size;
    }
    if (format == ImageFileFormat::svg) return std::nullopt;
    // A JPEG's size stands in its frame header, and all Qt's reader would
    // check is the start-of-image marker the sniffer has already seen, so no
    // plugin is loaded (Qt loads every image plugin it has) to learn it.
    if (format == ImageFileFormat::jpeg) {
        if (const auto header = ImageHeader::pixelSize(bytes); header && !header->isEmpty()) return *header;
    }
    Reader r(bytes, format);
    // Asked before the header is consulted, so that a format Qt has no reader for fails at opening
    // and not later at decoding. A JPEG whose header gave no size arrives here too.
    if (!r.reader.canRead()) return std::nullopt;
    if (const auto header = ImageHeader::pixelSize(bytes); header && !header->isEmpty()) return *header;
    if (const QSize size = r.reader.size(); size.isValid() && !size.isEmpty()) return ImagePixelSize{size.width(), size.height()};
    if (format == ImageFileFormat::ico || format == ImageFileFormat::icns) {
        // Their readers tell no size before decoding; their entries are small.
        const QImage image = r.reader.read();
        if (image.isNull()) return std::nullopt;
        return ImagePixelSize{image.width(), image.height()};
    }
    return std::nullopt;
}

std::string tooLargeMessage(std::string_view name, const ImagePixelSize& size) {
    return std::string(name) + " is too large to open (" + size.description() + " pixels).";
}

// The allocator is a parameter, while the limits and the null check stay here for whichever one is
// passed. The sides must be checked before they are narrowed to int for the call.
Expected<QImage, ImagePackError> makeCanvasWith(std::int64_t width, std::int64_t height, QImage::Format format,
                                               CanvasAllocator allocate) {
    const ImagePackError failure("Not enough memory for a " + ImagePixelSize{width, height}.description() + " image.");
    if (width < 1 || height < 1 || width > ImageCodec::maxCanvasSide || height > ImageCodec::maxCanvasSide)
        return Unexpected(failure);
    // Each side is at most 2^14, so bytes per pixel (at most 16) × width ×
    // height stays far inside 64 bits; the check still runs in the wide type
    // so that no product is formed in int.
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    std::int64_t bytes = 0;
    // The product serves the overflow check alone. Bits are rounded up to whole bytes: 1 bit
    // counts as 1 byte, 24 bits as (24 + 7) / 8 = 3. A depth of 0 means a format without a pixel
    // layout.
    if (depth <= 0 || __builtin_mul_overflow(width, height, &bytes) ||
        __builtin_mul_overflow(bytes, static_cast<std::int64_t>((depth + 7) / 8), &bytes))
        return Unexpected(failure);
    QImage canvas = allocate(static_cast<int>(width), static_cast<int>(height), format);
    if (canvas.isNull()) return Unexpected(failure);
    return canvas;
}

}  // namespace ImageLayerDetail

namespace {

// Shared end of openFile() and openBytes(). An unknown format, SVG and an unreadable size give the
// caller's general failure text; too many pixels gives a message of its own that names the size.
Expected<ImageSource, ImagePackError> open(std::shared_ptr<const Bytes> bytes, std::string_view tooLargeName,
                                           const std::string& failure) {
    const auto fail = [&] { return Unexpected(ImagePackError(failure)); };
    const auto format = ImageFileFormats::sniff(*bytes);
    if (!format || *format == ImageFileFormat::svg) return fail();
    const auto size = storedPixelSize(*bytes, *format);
    if (!size) return fail();
    ImageSource source;
    source.format = *format;
    source.storedSize = *size;
    if (readsEXIFOrientation(*format)) source.orientation = exifOrientation(*bytes);
    if (source.storedSize.pixelCount() > ImageCodec::maxPixelCount)
        return Unexpected(ImagePackError(tooLargeMessage(tooLargeName, source.storedSize)));
    // Moved last, because the sniffing, sizing and orientation steps above still read through the
    // pointer.
    source.bytes = std::move(bytes);
    return source;
}

// Qt's WebP reader drops the ICC chunk; the colour is the file's all the same.
void withWebPColourSpace(QImage& image, const ImageSource& source) {
    // A colour space the reader did set is kept. If the profile is missing or Qt can't parse it,
    // the picture stays untagged, and toSRGB() then takes its numbers as sRGB.
    if (source.format != ImageFileFormat::webp || image.colorSpace().isValid()) return;
    const Bytes icc = webpICC(*source.bytes);
    if (icc.empty()) return;
    const QColorSpace space =
        QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(icc.data()), static_cast<qsizetype>(icc.size())));
    if (space.isValid()) image.setColorSpace(space);
}

QImage toSRGB(const QImage& image) {
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb)) return image;
    QImage converted = image;
    // Palette and one-bit pictures are expanded to 32 bits a pixel first, so that the conversion
    // works on colours and not on indices. The variant with alpha is chosen when the palette has
    // transparency.
    if (converted.format() == QImage::Format_Indexed8 || converted.format() == QImage::Format_Mono ||
        converted.format() == QImage::Format_MonoLSB)
        converted = converted.convertToFormat(converted.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    converted.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return converted;
}

// Sides of zero or less are refused before the product is formed, as two negative sides would
// multiply to a positive count.
bool fitsPixelLimit(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && ImagePixelSize{width, height}.pixelCount() <= ImageCodec::maxPixelCount;
}

// WebP and HEIC depend on their own encoders, not on Qt's plugins; GIF and SVG are never offered,
// even if Qt lists them. The result follows the order of allCases.
std::vector<std::string> sampleWritableIdentifiers() {
    const QList<QByteArray> qt = QImageWriter::supportedImageFormats();
    std::vector<std::string> out;
    for (ImageFileFormat format : ImageFileFormats::allCases) {
        bool writes = false;
        switch (format) {
            case ImageFileFormat::webp: writes = webpCanEncode(); break;
            case ImageFileFormat::heic: writes = heifCanEncode(); break;
            case ImageFileFormat::gif:
            case ImageFileFormat::svg: writes = false; break;
            default: writes = qt.contains(QByteArray(qtFormatName(format)));
        }
        if (writes) out.emplace_back(ImageFileFormats::utType(format));
    }
    return out;
}

// The same pixels without the text a reader attached (PNG text chunks, JPEG
// comments, an XMP packet among them), which Qt's writers would copy into the
// new file. The view reads the pixels of `image`, which must outlive it.
QImage withoutText(const QImage& image) {
    // This constructor wraps the existing memory instead of copying it, and the row length is
    // passed so that padded rows are read correctly.
    QImage bare(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    // The view starts with nothing but pixels, so what gives them meaning is carried over by hand:
    // without the colour table an indexed picture would lose its colours, without the colour space
    // a wide-gamut one would change its look.
    bare.setColorTable(image.colorTable());
    bare.setColorSpace(image.colorSpace());
    bare.setDotsPerMeterX(image.dotsPerMeterX());
    bare.setDotsPerMeterY(image.dotsPerMeterY());
    return bare;
}

// The stored picture; or, where libjpeg decodes a JPEG itself, the picture
// turned by `orientation` as its rows were decoded, and `turned` set.
Expected<QImage, ImagePackError> decodeTurning(const ImageSource& source, int orientation, bool& turned) {
    const ImagePackError failure("The image couldn't be decoded.");
    // Set before the first return, so the flag is defined on failure as well.
    turned = false;
    if (!source.bytes || !fitsPixelLimit(source.storedSize.width, source.storedSize.height)) return Unexpected(failure);
    if (source.format == ImageFileFormat::heic) {
        // The 0 stands where makeThumbnail() passes its largest side: no reduction is asked for.
        // The orientation argument is not used for HEIC.
        auto image = heifDecode(*source.bytes, 0);
        if (!image) return Unexpected(failure);
        return image;
    }
    QImage image;
    if (source.format == ImageFileFormat::jpeg) {
        // If this decoder gives nothing, Qt's reader takes over below and returns the rows as
        // stored. The flag then stays false, which tells decodeOriented() that the turn is still
        // to be done.
        if (auto decoded = jpegDecode(*source.bytes, {}, 0, orientation)) {
            image = std::move(*decoded);
            turned = orientation >= 2 && orientation <= 8;
        }
    }
    if (image.isNull()) {
        Reader r(*source.bytes, source.format);
        image = r.reader.read();
    }
    if (image.isNull()) return Unexpected(failure);
    withWebPColourSpace(image, source);
    return image;
}

}  // namespace

namespace ImageCodec {

Expected<ImageSource, ImagePackError> openFile(const std::filesystem::path& path) {
    const std::string name = "\u201C" + path.filename().string() + "\u201D";
    const std::string failure = name + " isn't an image this computer can read.";
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return Unexpected(ImagePackError(failure));
    const auto status = file->status();
    // Opening does not wait on a pipe and also succeeds on a directory, so it is this test that
    // turns away what is not a regular file.
    if (!status || status->type != FileAccess::FileType::regular) return Unexpected(ImagePackError(failure));
    if (status->size > maxFileBytes)
        return Unexpected(ImagePackError(name + " is too large to open (" + std::to_string(status->size) + " bytes)."));
    // The limit is passed again although the size was just checked: a file that grows in between
    // still can't fill more memory than that. The reported size merely reserves space.
    auto bytes = file->read(static_cast<std::uint64_t>(maxFileBytes), static_cast<std::uint64_t>(status->size));
    if (!bytes) return Unexpected(ImagePackError(failure));
    return open(std::make_shared<const Bytes>(std::move(*bytes)), name, failure);
}

// The view is borrowed, so the bytes are copied into storage the source can share. Too many bytes
// gives the general failure text here, unlike in openFile().
Expected<ImageSource, ImagePackError> openBytes(ByteView bytes, std::string_view name) {
    const std::string failure = std::string(name) + " isn't an image this computer can read.";
    if (static_cast<std::int64_t>(bytes.size()) > maxFileBytes) return Unexpected(ImagePackError(failure));
    return open(std::make_shared<const Bytes>(bytes.begin(), bytes.end()), name, failure);
}

std::optional<ImagePixelSize> orientedPixelSize(const ImageSource& source) {
    if (source.storedSize.isEmpty()) return std::nullopt;
    // Orientations 5 to 8 include a quarter turn: 4032 × 3024 stored with orientation 6 is shown
    // as 3024 × 4032.
    if (source.orientation > 4) return ImagePixelSize{source.storedSize.height, source.storedSize.width};
    return source.storedSize;
}

// The decoder is offered the orientation first and reports whether it used it. Turning afterwards
// covers what Qt's reader decoded; doing both would turn the picture twice.
Expected<QImage, ImagePackError> decodeOriented(const ImageSource& source) {
    bool upright = false;
    auto image = decodeTurning(source, source.orientation, upright);
    // HEIC comes upright from its decoder and reports orientation 1.
    if (!image || upright || source.orientation == 1) return image;
    QImage turned = applyOrientation(*image, source.orientation);
    // applyOrientation() hands back the picture itself when there is nothing to do, so a null
    // result here means that the turned copy failed.
    if (turned.isNull()) return Unexpected(ImagePackError("Not enough memory for a " + source.storedSize.description() + " image."));
    return turned;
}

// Passing 1 asks for no turn, so the flag can be ignored. HEIC is the exception to "stored": it
// comes upright all the same.
Expected<QImage, ImagePackError> decodeStored(const ImageSource& source) {
    bool upright = false;
    return decodeTurning(source, 1, upright);
}

std::optional<int> frameCount(const ImageSource& source) {
    if (!source.bytes) return std::nullopt;
    if (source.format == ImageFileFormat::heic) return heifTopLevelImageCount(*source.bytes);
    Reader r(*source.bytes, source.format);
    if (!r.reader.canRead()) return std::nullopt;
    const int count = r.reader.imageCount();
    // Readers of single-image formats answer 0 ("unknown") or 1.
    if (count < 1) {
        // These three are taken as one picture when the reader doesn't know. For the others an
        // unknown count is reported as such, so that a GIF is not mistaken for a single frame.
        switch (source.format) {
            case ImageFileFormat::png:
            case ImageFileFormat::jpeg:
            case ImageFileFormat::bmp: return 1;
            default: return std::nullopt;
        }
    }
    return count;
}

Expected<QImage, ImagePackError> makeCanvas(std::int64_t width, std::int64_t height, QImage::Format format) {
    auto canvas = makeCanvasWith(width, height, format, [](int w, int h, QImage::Format f) { return QImage(w, h, f); });
    // A new QImage holds whatever was in its memory, so it is cleared before anyone paints on it.
    if (canvas) canvas->fill(Qt::transparent);
    return canvas;
}

// Stretches to exactly the given sides, so keeping the proportions is up to the caller. A null
// picture or a side outside 1 to maxCanvasSide gives a null picture; an unchanged size returns the
// same picture without resampling.
QImage scaledHighQuality(const QImage& image, int width, int height) {
    if (image.isNull() || width < 1 || height < 1 || width > maxCanvasSide || height > maxCanvasSide) return {};
    if (image.width() == width && image.height() == height) return image;
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Expected<QImage, ImagePackError> renderPlaceholder(const ImagePlaceholderLayout& layout, const QFont& font) {
    auto canvas = makeCanvas(layout.size.width, layout.size.height, QImage::Format_ARGB32_Premultiplied);
    if (!canvas) return canvas;
    canvas->setColorSpace(QColorSpace(QColorSpace::SRgb));
    const auto colour = [](const RGBAColor& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)); };
    canvas->fill(colour(layout.background));
    const auto n = static_cast<double>(layout.lines.size());
    if (n > 0 && layout.fontSize > 0) {
        QFont lineFont = font;
        // Qt wants a whole pixel size above 0: 12.4 becomes 12, and 0.3 would round to 0 and is
        // raised to 1. The line spacing below keeps the unrounded size.
        lineFont.setPixelSize(std::max(1, static_cast<int>(std::lround(layout.fontSize))));
        const QFontMetricsF metrics(lineFont);
        const double lineHeight = layout.fontSize * 1.2;
        // The middle of the first line, placed so that the block as a whole is centred. With
        // height 200, font size 20 and three lines, the line height is 24 and top is 100 - 24 =
        // 76; the middles fall at 76, 100 and 124.
        const double top = static_cast<double>(layout.size.height) * 0.5 - (n - 1) * lineHeight * 0.5;
        // Lives inside this block so that painting has ended before the canvas is returned.
        QPainter painter(&*canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(lineFont);
        painter.setPen(colour(layout.foreground));
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const QString line = QString::fromStdString(layout.lines[i]);
            // Each line's middle lies i line heights below the first; its
            // baseline half of (ascent − descent) below that middle.
            const double middle = top + static_cast<double>(i) * lineHeight;
            // Centres the line by its measured width: 100 wide on a canvas of 300 starts at 100. A
            // line wider than the canvas starts at a negative x and is cut on both sides.
            const double x = (static_cast<double>(layout.size.width) - metrics.horizontalAdvance(line)) * 0.5;
            const double baseline = middle + (metrics.ascent() - metrics.descent()) * 0.5;
            painter.drawText(QPointF(x, baseline), line);
        }
    }
    return canvas;
}

std::optional<QImage> makeThumbnail(const ImageSource& source, int maxPixelSize) {
    if (maxPixelSize < 1 || !source.bytes || !fitsPixelLimit(source.storedSize.width, source.storedSize.height))
        return std::nullopt;
    const std::int64_t longer = std::max(source.storedSize.width, source.storedSize.height);
    // Capped at 1, so a small picture is never enlarged. For 4000 × 3000 and a maximum of 1000 the
    // scale is 0.25 and the target 1000 × 750.
    const double scale = std::min(1.0, static_cast<double>(maxPixelSize) / static_cast<double>(longer));
    // The lower bound saves very narrow pictures: 4000 × 10 at a maximum of 100 would give a
    // height of 0.25, which rounds to 0.
    const auto target = [&](std::int64_t side) { return std::max(1, static_cast<int>(std::lround(side * scale))); };
    QImage image;
    if (source.format == ImageFileFormat::heic) {
        auto decoded = heifDecode(*source.bytes, maxPixelSize);
        if (!decoded) return std::nullopt;
        image = std::move(*decoded);
    } else {
        // JPEG scales while decoding, which is most of a thumbnail's speed.
        const QSize scaled = scale < 1 && source.format == ImageFileFormat::jpeg
                                 ? QSize(target(source.storedSize.width), target(source.storedSize.height))
                                 : QSize();
        if (source.format == ImageFileFormat::jpeg) {
            if (auto decoded = jpegDecode(*source.bytes, scaled)) {
                image = std::move(*decoded);
                // The decoder may return another size than the one asked for, so the picture is
                // brought to the exact target. An invalid size means that no scaling was
                // requested.
                if (scaled.isValid() && image.size() != scaled)
                    image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
        if (image.isNull()) {
            Reader r(*source.bytes, source.format);
            if (scaled.isValid()) r.reader.setScaledSize(scaled);
            image = r.reader.read();
        }
        if (image.isNull()) return std::nullopt;
        withWebPColourSpace(image, source);
        // Turned after the reduction, when a JPEG has fewer pixels to move. A quarter turn swaps
        // the sides but not the length of the longer one, so the maximum still holds.
        image = applyOrientation(image, source.orientation);
    }
    // Formats that were decoded at full size are reduced here; a JPEG already at its target passes
    // by.
    if (std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) return std::nullopt;
    return image;
}

// Gives tightly packed R, G, B, A bytes of the picture stretched to the given sides, in sRGB. A
// null picture is not an error: it yields transparent pixels, all zero.
Expected<Bytes, ImagePackError> rgbaPixels(const QImage& image, int width, int height, bool unpremultiply) {
    const ImagePackError failure("Couldn't read the image's pixels.");
    if (!fitsPixelLimit(width, height)) return Unexpected(failure);
    QImage canvas(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull()) return Unexpected(failure);
    canvas.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Converted before drawing so that pictures tagged with another colour space end up with
        // sRGB numbers.
        painter.drawImage(QRect(0, 0, width, height), toSRGB(image));
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    Bytes out(row * static_cast<std::size_t>(height));
    // Copied row by row because the result must have no padding between rows, whatever the canvas
    // uses.
    for (int y = 0; y < height; ++y) std::memcpy(out.data() + row * static_cast<std::size_t>(y), canvas.constScanLine(y), row);
    if (unpremultiply)
        for (std::size_t i = 0; i < out.size(); i += 4) {
            const unsigned alpha = out[i + 3];
            // Alpha 0 would divide by zero and has no colour to recover; at 255 the stored value
            // is already the plain one. In between, half of alpha is added to round: a stored 64
            // at alpha 128 gives (16,320 + 64) / 128 = 128.
            if (alpha == 0 || alpha == 255) continue;
            for (std::size_t c = 0; c < 3; ++c)
                out[i + c] = static_cast<Byte>(std::min(255u, (out[i + c] * 255u + alpha / 2) / alpha));
        }
    return out;
}

QImage cropToCenteredSquare(const QImage& image) {
    if (image.isNull() || image.width() == image.height()) return image;
    const int side = std::min(image.width(), image.height());
    // The halves are whole numbers, so an odd surplus leaves its extra pixel on the right or at
    // the bottom: 401 × 300 starts at x = 50 and drops 51 on the right. If the copy fails, the
    // uncropped picture is returned, so the result is not certain to be square.
    const QImage cropped = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    return cropped.isNull() ? image : cropped;
}

// Tells whether a picture shows nothing, by drawing it into at most 64 × 64 pixels and looking for
// alpha above 0. A null picture is blank; if the small copy can't be allocated, the answer is
// false, so a failure never declares a picture empty.
bool isBlankImage(const QImage& image) {
    if (image.isNull()) return true;
    QImage small(std::min(image.width(), 64), std::min(image.height(), 64), QImage::Format_ARGB32_Premultiplied);
    if (small.isNull()) return false;
    small.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&small);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(small.rect(), image);
    }
    for (int y = 0; y < small.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x)
            if (qAlpha(line[x]) != 0) return false;
    }
    return true;
}

const std::vector<std::string>& writableTypeIdentifiers() {
    // Worked out at the first call and kept for the life of the process, so the returned reference
    // stays valid and the plugins are not asked again.
    static const std::vector<std::string> identifiers = sampleWritableIdentifiers();
    return identifiers;
}

const std::vector<ImageFileFormat>& writableFormats() {
    static const std::vector<ImageFileFormat> formats = ImageWritableFormats::available(writableTypeIdentifiers());
    return formats;
}

// Encodes in stages: check that the format can be written, flatten, drop attached text, encode,
// add metadata. Each stage can fail with its own message, and nothing partial is returned.
Expected<Bytes, ImagePackError> encodeImage(const QImage& image, ImageFileFormat format, std::optional<double> quality,
                                            const ImageCarriedMetadata& metadata, std::optional<QColor> background) {
    const std::string title(ImageFileFormats::title(format));
    // Which formats Qt writes is learnt by loading every one of its image
    // plugins, so JPEG, which libjpeg-turbo writes below, asks only if it
    // falls back to Qt's writer.
    const auto writable = [&] {
        const auto& identifiers = writableTypeIdentifiers();
        return std::find(identifiers.begin(), identifiers.end(), ImageFileFormats::utType(format)) != identifiers.end();
    };
    const ImagePackError cannotWrite("This computer can't write " + title + ".");
    if (format != ImageFileFormat::jpeg && !writable()) return Unexpected(cannotWrite);
    const ImagePackError failed(title + " encoding failed.");
    if (image.isNull()) return Unexpected(failed);

    QImage input = image;
    if (!ImageFileFormats::supportsAlpha(format) && image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        if (flat.isNull()) return Unexpected(ImagePackError("Resizing failed."));
        // The numbers are drawn unconverted, so the flat copy must carry the same colour space to
        // mean the same colours. Without a background, transparent parts turn white.
        flat.setColorSpace(image.colorSpace());
        flat.fill(background.value_or(QColor(255, 255, 255)));
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        // Ended explicitly because the painter is still in scope and must let go of the picture
        // before it is moved.
        painter.end();
        input = std::move(flat);
    }

    // Metadata goes into the file only as the caller passes it: what the
    // source's reader left on the picture as text would otherwise survive a
    // strip.
    const QImage pixels = input;
    // The stripped picture is a view into the memory of pixels, which is why that copy is kept to
    // the end of the function: it holds the memory while the encoders read from input.
    if (!pixels.textKeys().isEmpty()) input = withoutText(pixels);

    // No quality means 0.75. NaN has to be caught first because clamping would let it through to
    // the rounding below; 1.4 becomes 1 and -0.2 becomes 0.
    const double q = quality ? (std::isnan(*quality) ? 0.0 : std::clamp(*quality, 0.0, 1.0)) : 0.75;
    // These two encoders take the metadata themselves, so they return before the rewriting step
    // that follows for other formats.
    if (format == ImageFileFormat::webp) return webpEncode(input, q, metadata);
    if (format == ImageFileFormat::heic) return heifEncode(input, q, metadata);

    if (format == ImageFileFormat::jpeg) {
        if (auto encoded = jpegEncode(input, static_cast<int>(std::lround(q * 100)))) {
            if (metadata.isEmpty()) return std::move(*encoded);
            auto rewritten = rewriteMetadata(*encoded, metadata);
            // Failing to add the metadata fails the encoding as a whole, so the caller never gets
            // a file that silently lacks what it passed.
            if (!rewritten) return Unexpected(failed);
            return rewritten;
        }
        // The question skipped at the start is asked now, since Qt's writer is the one remaining
        // way to produce a JPEG.
        if (!writable()) return Unexpected(cannotWrite);
    }

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, qtFormatName(format));
    if (!writer.canWrite()) return Unexpected(ImagePackError("Couldn't create a " + title + " encoder."));
    if (format == ImageFileFormat::jpeg) writer.setQuality(static_cast<int>(std::lround(q * 100)));
    // PNG is lossless at any setting; Qt's default is its slowest zlib level,
    // about 2.5 times slower than level 4 for a few per cent fewer bytes.
    if (format == ImageFileFormat::png) writer.setQuality(50);
    if (!writer.write(input)) return Unexpected(failed);
    Bytes out(encoded.begin(), encoded.end());
    // WebP and HEIC have returned above, so of the formats that reach this point BMP, ICO and ICNS
    // leave without the metadata, and that is not reported as an error.
    if (metadata.isEmpty() || (format != ImageFileFormat::jpeg && format != ImageFileFormat::png && format != ImageFileFormat::tiff))
        return out;
    auto rewritten = rewriteMetadata(out, metadata);
    if (!rewritten) return Unexpected(failed);
    return rewritten;
}

}  // namespace ImageCodec

}  // namespace tinkerdesk
