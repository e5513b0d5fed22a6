// The facts every property tree starts with: the pixel size, the file's
// size, depth, colour model, alpha and resolution, and the dictionary of the
// format's own header, read from the header itself and from Qt's reader.
// Only the EXIF numbers come from elsewhere, so a file without readable
// metadata still gets them.

#include <cmath>
#include <cstring>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"

namespace tinkerdesk::ImageLayerDetail {

namespace {

// Neither reader checks bounds: the caller has to know that the last byte read lies inside `b`.
// The bytes are widened to unsigned before the shift because a top byte of 0x80 or more, shifted
// by 24 as a plain int, would run into the sign bit.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint16_t be16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]); }

// An unset optional means the header did not say. `addTopLevel` relies on that: it fills an unset
// depth or colour model from Qt's reader and writes no resolution unless both values are there.
struct HeaderFacts {
    std::optional<int> depth;
    std::optional<std::string> colorModel;
    std::optional<double> dpiX, dpiY;
    ImageMetaMap formatDictionary;
};

// Walks the segments from just after the two-byte start marker up to the first scan, and no
// further than the first mebibyte. A malformed segment ends the walk, and what was found before it
// is kept.
HeaderFacts jpegFacts(const Bytes& b) {
    HeaderFacts facts;
    std::size_t i = 2;
    while (i + 4 <= b.size() && i < (std::size_t{1} << 20)) {
        if (b[i] != 0xFF) break;
        const Byte marker = b[i + 1];
        // A marker may be preceded by any number of 0xFF fill bytes, so one byte is skipped and
        // the next is tried as the marker.
        if (marker == 0xFF) { ++i; continue; }
        // These markers stand alone. Reading a length after them would take the next marker's
        // bytes for a size and lose the segment chain.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { i += 2; continue; }
        if (marker == 0xD9 || marker == 0xDA) break;
        const std::size_t length = be16(b, i + 2);
        // The length counts its own two bytes, so less than 2 is malformed. The second test keeps
        // the whole segment inside the buffer, which is what lets the branches below index the
        // body after checking `length` alone.
        if (length < 2 || i + 2 + length > b.size()) break;
        const std::size_t body = i + 4;
        if (marker == 0xE0 && length >= 16 && std::memcmp(&b[body], "JFIF\0", 5) == 0) {
            const int major = b[body + 5], minor = b[body + 6], unit = b[body + 7];
            const double x = be16(b, body + 8), y = be16(b, body + 10);
            // The minor version byte is split into two decimal digits: 1 and 2, for version 1.02,
            // give [1, 0, 2].
            facts.formatDictionary["JFIFVersion"] = ImageMetaValue::array(
                {ImageMetaValue::fromNumber(major), ImageMetaValue::fromNumber(minor / 10), ImageMetaValue::fromNumber(minor % 10)});
            facts.formatDictionary["DensityUnit"] = ImageMetaValue::fromNumber(unit);
            facts.formatDictionary["XDensity"] = ImageMetaValue::fromNumber(x);
            facts.formatDictionary["YDensity"] = ImageMetaValue::fromNumber(y);
            // Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 per centimetre
            // becomes 299.72 dpi. With unit 0 the two numbers are only an aspect ratio: they stay
            // in the dictionary but give no resolution.
            if (unit == 1 || unit == 2) {
                const double perInch = unit == 1 ? 1.0 : 2.54;
                facts.dpiX = x * perInch;
                facts.dpiY = y * perInch;
            }
        } else if ((marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && length >= 8) {
            // The frame header holds the sample precision, two bytes each of height and width,
            // then the component count, hence offset 5 and the minimum length of 8. C4, C8 and CC
            // lie in the same marker range but are not frame headers.
            facts.depth = b[body];
            const int components = b[body + 5];
            facts.colorModel = components == 1 ? "Gray" : components == 4 ? "CMYK" : "RGB";
            // Only added to a dictionary the JFIF segment has already started; otherwise a file
            // without that segment would get a {JFIF} entry holding nothing but this flag.
            if (!facts.formatDictionary.empty())
                facts.formatDictionary["IsProgressive"] = ImageMetaValue::boolean(marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE);
        }
        // Steps over the whole segment, so a thumbnail embedded in an APP segment never has its
        // own frame header taken for the picture's.
        i += 2 + length;
    }
    return facts;
}

HeaderFacts pngFacts(const Bytes& b) {
    HeaderFacts facts;
    // 33 bytes are the 8-byte signature and the complete IHDR chunk (length, type, 13 bytes of
    // data, CRC), which covers the fixed offsets read below.
    if (b.size() < 33) return facts;
    facts.depth = b[24];
    const int colourType = b[25];
    // Types 0 and 4 are grey without and with alpha. Palette images (type 3) count as RGB, and
    // their depth is the width of the index.
    facts.colorModel = colourType == 0 || colourType == 4 ? "Gray" : "RGB";
    facts.formatDictionary["InterlaceType"] = ImageMetaValue::fromNumber(b[28]);
    std::size_t i = 8;
    // Latin-1 tEXt keywords the tree names as the {PNG} dictionary does.
    static constexpr std::pair<std::string_view, std::string_view> textKeys[] = {
        {"Title", "Title"}, {"Author", "Author"}, {"Description", "Description"}, {"Copyright", "Copyright"},
        {"Software", "Software"}, {"Comment", "Comment"}, {"Creation Time", "CreationTime"}, {"Disclaimer", "Disclaimer"},
        {"Warning", "Warning"}, {"Source", "Source"},
    };
    ImageMetaMap& png = facts.formatDictionary;
    for (int chunks = 0; i + 12 <= b.size() && chunks < 100000; ++chunks) {
        const std::uint32_t length = be32(b, i);
        // Compared by subtraction so that a huge declared length cannot wrap the sum. The loop
        // condition guarantees 12 bytes from `i`, so the right side does not go below zero.
        if (length > b.size() - i - 12) break;
        const std::string_view type(reinterpret_cast<const char*>(&b[i + 4]), 4);
        const std::size_t body = i + 8;
        if (type == "IEND") break;
        if (type == "pHYs" && length >= 9) {
            png["XPixelsPerMeter"] = ImageMetaValue::fromNumber(be32(b, body));
            png["YPixelsPerMeter"] = ImageMetaValue::fromNumber(be32(b, body + 4));
            // Unit 1 is the metre: 2835 pixels per metre give 72.009 dpi. Any other unit leaves
            // the resolution unset.
            if (b[body + 8] == 1) {
                facts.dpiX = be32(b, body) * 0.0254;
                facts.dpiY = be32(b, body + 4) * 0.0254;
            }
        } else if (type == "gAMA" && length >= 4) {
            // The chunk stores gamma times 100000, so 45455 reads as 0.45455.
            png["Gamma"] = ImageMetaValue::fromNumber(be32(b, body) / 100000.0);
        } else if (type == "sRGB" && length >= 1) {
            png["sRGBIntent"] = ImageMetaValue::fromNumber(b[body]);
        } else if (type == "tEXt" || type == "iTXt") {
            // tEXt: keyword, NUL, Latin-1 text. iTXt: keyword, NUL, compression
            // flag and method, language tag, NUL, translated keyword, NUL, UTF-8
            // text (compressed iTXt is left out).
            const std::string_view chunk(reinterpret_cast<const char*>(&b[body]), length);
            const std::size_t nul = chunk.find('\0');
            // A chunk without a NUL must not match, even if all of it equals a keyword, because
            // the text below is located from `nul`. Unlisted keywords are dropped, and a repeated
            // keyword keeps its last text.
            const auto known = std::find_if(std::begin(textKeys), std::end(textKeys),
                                            [&](const auto& row) { return nul != std::string_view::npos && chunk.substr(0, nul) == row.first; });
            if (known != std::end(textKeys)) {
                std::optional<std::string> text;
                if (type == "tEXt") {
                    text = QString::fromLatin1(chunk.data() + nul + 1, static_cast<qsizetype>(chunk.size() - nul - 1)).toStdString();
                } else if (nul + 3 <= chunk.size() && chunk[nul + 1] == 0) {
                    // The search starts behind the compression flag and method, since the method
                    // byte is itself 0 and would be taken for the end of the language tag. If
                    // either terminator is missing, no text is stored.
                    const std::size_t language = chunk.find('\0', nul + 3);
                    const std::size_t translated = language == std::string_view::npos ? language : chunk.find('\0', language + 1);
                    if (translated != std::string_view::npos) {
                        const QString utf8 = QString::fromUtf8(chunk.data() + translated + 1,
                                                               static_cast<qsizetype>(chunk.size() - translated - 1));
                        // Going through QString replaces malformed UTF-8, so the tree receives
                        // valid text.
                        text = utf8.toStdString();
                    }
                }
                if (text) png[std::string(known->second)] = ImageMetaValue::string(std::move(*text));
            }
        }
        i += 12 + length;
    }
    return facts;
}

// Gives only dictionary entries; depth and colour model stay unset for `addTopLevel` to find.
HeaderFacts otherFacts(const Bytes& b, ImageFileFormat format) {
    HeaderFacts facts;
    if (format == ImageFileFormat::gif && b.size() >= 13) {
        facts.formatDictionary["HasGlobalColorMap"] = ImageMetaValue::boolean((b[10] & 0x80) != 0);
        facts.formatDictionary["CanvasPixelWidth"] = ImageMetaValue::fromNumber(b[6] | (b[7] << 8));
        facts.formatDictionary["CanvasPixelHeight"] = ImageMetaValue::fromNumber(b[8] | (b[9] << 8));
    } else if (format == ImageFileFormat::webp && b.size() >= 30 && std::memcmp(&b[12], "VP8X", 4) == 0) {
        // VP8X stores each canvas side minus one in three little-endian bytes: 7F 07 00 is 1919,
        // so the side is 1920.
        const auto le24 = [&](std::size_t at) { return 1 + (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)); };
        facts.formatDictionary["CanvasPixelWidth"] = ImageMetaValue::fromNumber(le24(24));
        facts.formatDictionary["CanvasPixelHeight"] = ImageMetaValue::fromNumber(le24(27));
    }
    return facts;
}

std::string_view formatDictionaryKey(ImageFileFormat format) {
    switch (format) {
        case ImageFileFormat::png: return "{PNG}";
        case ImageFileFormat::jpeg: return "{JFIF}";
        case ImageFileFormat::gif: return "{GIF}";
        case ImageFileFormat::heic: return "{HEIF}";
        case ImageFileFormat::webp: return "{WebP}";
        default: return "";
    }
}

}  // namespace

// Later sources refine earlier ones: header facts first, then the decoder's answers for what is
// still unset, then the EXIF resolution over the header's. `source.bytes` must not be null.
void addTopLevel(ImageMetaMap& tree, const ImageSource& source, const ExifNumber& exifNumber, const Bytes& icc) {
    const Bytes& bytes = *source.bytes;
    tree["PixelWidth"] = ImageMetaValue::fromNumber(static_cast<double>(source.storedSize.width));
    tree["PixelHeight"] = ImageMetaValue::fromNumber(static_cast<double>(source.storedSize.height));
    tree["FileSize"] = ImageMetaValue::fromNumber(static_cast<double>(bytes.size()));

    HeaderFacts facts = source.format == ImageFileFormat::jpeg ? jpegFacts(bytes)
                        : source.format == ImageFileFormat::png ? pngFacts(bytes)
                                                                 : otherFacts(bytes, source.format);
    bool alpha = false;
    if (source.format == ImageFileFormat::heic) {
        if (const auto info = heifInfo(bytes)) {
            alpha = info->hasAlpha;
            facts.depth = info->depth;
        }
        facts.colorModel = "RGB";
    } else {
        // `fromRawData` does not copy, so `bytes` has to outlive the array, the buffer and the
        // reader; all three end with this block.
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, qtFormatName(source.format));
        // Some of Qt's readers answer with an uninitialised value for a broken
        // header, so the number is checked before it is used as a format.
        const QImage::Format answered = reader.imageFormat();
        int raw = 0;
        static_assert(sizeof raw == sizeof answered);
        std::memcpy(&raw, &answered, sizeof raw);
        const QImage::Format format = raw > 0 && raw < QImage::NImageFormats ? static_cast<QImage::Format>(raw) : QImage::Format_Invalid;
        if (format != QImage::Format_Invalid) {
            alpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
            const bool gray = format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
            // The header's own answer wins: a CMYK JPEG stays "CMYK" whatever format Qt would
            // decode it to.
            if (!facts.colorModel) facts.colorModel = gray ? "Gray" : "RGB";
            if (!facts.depth)
                facts.depth = format == QImage::Format_Grayscale16 || format == QImage::Format_RGBA64 ||
                                      format == QImage::Format_RGBX64 || format == QImage::Format_RGBA64_Premultiplied
                                  ? 16
                                  : 8;
        }
    }
    tree["HasAlpha"] = ImageMetaValue::boolean(alpha);
    if (facts.depth) tree["Depth"] = ImageMetaValue::fromNumber(*facts.depth);
    if (facts.colorModel) tree["ColorModel"] = ImageMetaValue::string(*facts.colorModel);

    // Resolution: the EXIF pair when the file has one, else the format's own header.
    if (const auto x = exifNumber("Exif.Image.XResolution"), y = exifNumber("Exif.Image.YResolution"); x && y) {
        // A missing unit counts as 2, inches; 3 is centimetres. Any other value leaves the
        // header's resolution in place.
        const double unit = exifNumber("Exif.Image.ResolutionUnit").value_or(2);
        if (unit == 2 || unit == 3) {
            facts.dpiX = unit == 3 ? *x * 2.54 : *x;
            facts.dpiY = unit == 3 ? *y * 2.54 : *y;
        }
    }
    // Written as a pair or not at all, and never as infinity or NaN.
    if (facts.dpiX && facts.dpiY && std::isfinite(*facts.dpiX) && std::isfinite(*facts.dpiY)) {
        tree["DPIWidth"] = ImageMetaValue::fromNumber(*facts.dpiX);
        tree["DPIHeight"] = ImageMetaValue::fromNumber(*facts.dpiY);
    }
    // HEIC is left out because its decoder already applies the file's rotation and mirroring;
    // reporting the tag as well would invite turning the picture twice.
    if (source.format != ImageFileFormat::heic)
        if (const auto orientation = exifNumber("Exif.Image.Orientation")) tree["Orientation"] = ImageMetaValue::fromNumber(*orientation);
    if (!icc.empty()) {
        const QColorSpace space = QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(icc.data()), static_cast<qsizetype>(icc.size())));
        if (space.isValid() && !space.description().isEmpty()) tree["ProfileName"] = ImageMetaValue::string(space.description().toStdString());
    }
    // Comes last because the dictionary is moved out of `facts`. A format without a key, or with
    // an empty dictionary, adds no entry.
    if (const std::string_view key = formatDictionaryKey(source.format); !key.empty() && !facts.formatDictionary.empty())
        tree[std::string(key)] = ImageMetaValue::dictionary(std::move(facts.formatDictionary));
}

}  // namespace tinkerdesk::ImageLayerDetail
