#include "TinkerdeskKit/QR/QRDecoder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <unordered_set>

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/FileAccess.h"

namespace tinkerdesk::QRDecoder {

namespace {

// The layer names the image in its messages ("The image is too large to open …").
constexpr std::string_view imageName = "The image";

Bytes bytesOf(const QByteArray& data) {
    const auto* begin = reinterpret_cast<const Byte*>(data.constData());
    return Bytes(begin, begin + data.size());
}

bool isImageType(const QMimeType& type) {
    return type.isValid() && type.name().startsWith(QLatin1String("image/"));
}

}  // namespace

std::string DecodeError::localizedDescription() const {
    switch (kind) {
        case Kind::tooLarge: {
            const auto [shown, most] = ByteCount::formatApart(size, maxImageBytes);
            return "The image is " + shown + " \u2014 the limit is " + most + ".";
        }
        case Kind::failed: return "The image couldn't be read: " + message;
        case Kind::notAnImage: return "That file isn't an image.";
    }
    return {};
}

std::optional<PasteboardImage> pasteboardImage(const QMimeData& mime) {
    const QMimeDatabase types;
    if (mime.hasUrls()) {
        for (const QUrl& url : mime.urls()) {
            if (!url.isLocalFile()) continue;
            const QString path = url.toLocalFile();
            if (path.isEmpty()) continue;
            // By name only: reading content to sniff it would open the
            // file, and opening a named pipe on the GUI thread waits for ever.
            if (isImageType(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension)))
                return PasteboardImage::fromFile(std::filesystem::path(path.toStdString()));
        }
    }
    for (const char* format : {"image/png", "image/tiff"}) {
        const QString name = QString::fromLatin1(format);
        if (mime.hasFormat(name)) return PasteboardImage::fromData(bytesOf(mime.data(name)));
    }
    // Linux programs copy JPEG, BMP and others as well.
    for (const QString& format : mime.formats()) {
        if (format.startsWith(QLatin1String("image/")) && !format.contains(QLatin1String("svg")))
            return PasteboardImage::fromData(bytesOf(mime.data(format)));
    }
    return std::nullopt;
}

Expected<Codes, DecodeError> decode(const PasteboardImage& image, std::optional<ImageSource>* opened) {
    if (image.kind == PasteboardImage::Kind::file) return decodeFile(image.file, opened);
    return decodeData(image.data, opened);
}

Expected<Codes, DecodeError> decodeFile(const std::filesystem::path& path, std::optional<ImageSource>* opened) {
    // Opened without waiting and checked on the descriptor: a named pipe
    // read here would block the decode for ever.
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return Unexpected(DecodeError::failed(FileAccess::errorText(file.error().code)));
    const auto status = file->status();
    if (!status) return Unexpected(DecodeError::failed(FileAccess::errorText(status.error().code)));
    if (status->type == FileAccess::FileType::directory)
        return Unexpected(DecodeError::failed(FileAccess::errorText(EISDIR)));
    if (status->type != FileAccess::FileType::regular) return Unexpected(DecodeError::failed(notRegularFileMessage));
    if (status->size > maxImageBytes) return Unexpected(DecodeError::tooLarge(status->size));
    file->adviseSequential();
    auto bytes = file->read(static_cast<std::uint64_t>(maxImageBytes) + 1, static_cast<std::uint64_t>(status->size));
    if (!bytes) return Unexpected(DecodeError::failed(FileAccess::errorText(bytes.error().code)));
    return decodeData(*bytes, opened);
}

Expected<Codes, DecodeError> decodeData(ByteView bytes, std::optional<ImageSource>* opened) {
    if (static_cast<std::int64_t>(bytes.size()) > maxImageBytes)
        return Unexpected(DecodeError::tooLarge(static_cast<std::int64_t>(bytes.size())));
    const auto format = ImageFileFormats::sniff(bytes);
    if (!format || *format == ImageFileFormat::svg) return Unexpected(DecodeError::notAnImage());
    // The layer checks the header's pixel size before any buffer exists: a
    // small file that declares a huge picture is refused with its message.
    auto source = ImageCodec::openBytes(bytes, imageName);
    if (!source) {
        const std::string unreadable = std::string(imageName) + " isn't an image this computer can read.";
        if (source.error().message == unreadable) return Unexpected(DecodeError::notAnImage());
        return Unexpected(DecodeError::failed(source.error().message));
    }
    auto picture = ImageCodec::decodeStored(*source);
    if (!picture) return Unexpected(DecodeError::notAnImage());
    // The detector reads luminance only; grey is a quarter of the memory of RGBA.
    QImage grey = picture->format() == QImage::Format_Grayscale8 ? std::move(*picture)
                                                                  : picture->convertToFormat(QImage::Format_Grayscale8);
    *picture = QImage();
    if (grey.isNull()) return Unexpected(DecodeError::failed("Not enough memory for the image."));
    if (opened) *opened = std::move(*source);
    BarcodeReader::GreyBitmap bitmap{grey.constBits(), grey.width(), grey.height(),
                                     static_cast<int>(grey.bytesPerLine())};
    return decodeBitmap(bitmap);
}

Expected<Codes, DecodeError> decodeBitmap(const BarcodeReader::GreyBitmap& bitmap) {
    try {
        return collect(BarcodeReader::read(bitmap));
    } catch (const std::exception& error) {
        return Unexpected(DecodeError::failed(error.what()));
    }
}

Codes collect(std::vector<BarcodeReader::Symbol> symbols) {
    // The row tolerance makes the order intransitive, which std::sort may not
    // be given; an insertion sort over at most a few hundred symbols is safe
    // with any comparison.
    for (std::size_t i = 1; i < symbols.size(); ++i) {
        for (std::size_t j = i; j > 0 && readingOrder(symbols[j], symbols[j - 1]); --j)
            std::swap(symbols[j], symbols[j - 1]);
    }
    Codes codes;
    std::unordered_set<std::string> seen;
    for (BarcodeReader::Symbol& symbol : symbols) {
        if (!symbol.payload || symbol.payload->empty()) continue;
        if (!seen.insert(*symbol.payload).second) continue;
        codes.push_back(DecodedCode{static_cast<int>(codes.size()), std::move(*symbol.payload),
                                    symbologyName(symbol.symbology)});
    }
    return codes;
}

std::string symbologyName(const std::string& identifier) {
    if (identifier == "QRCode") return "QR";
    if (identifier == "Aztec") return "Aztec";
    if (identifier == "PDF417") return "PDF417";
    if (identifier == "DataMatrix") return "Data Matrix";
    return identifier;
}

bool readingOrder(const BarcodeReader::Symbol& a, const BarcodeReader::Symbol& b) {
    const double ay = a.box.midY(), by = b.box.midY();
    if (std::abs(ay - by) > 0.02) return ay > by;
    return a.box.minX < b.box.minX;
}

}  // namespace tinkerdesk::QRDecoder
