/*
 * Most calls pass straight to ImageCodec, which does the decoding, scaling and encoding. What is
 * added here is the step from URLs to paths, the test that tells image files from others, the
 * expansion of folders built on that test, the desktop font for placeholders and a flag that says
 * the format lists have been sampled. That flag is the one piece of mutable state, and it is
 * atomic.
 */
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"

#include <algorithm>
#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeDatabase>
#include <QMimeType>

#include "TinkerdeskKit/Platform/Collation.h"
#include "TinkerdeskKit/Platform/FileAccess.h"

namespace tinkerdesk::ImagePackCodec {

namespace {

// Enough of a file for the content sniffers of every format the tools read.
constexpr std::size_t sniffBytes = 4096;

std::filesystem::path pathOf(const QString& local) { return std::filesystem::path(local.toStdString()); }

}  // namespace

const std::vector<ImageFileFormat>& writableFormats() { return ImageCodec::writableFormats(); }

namespace {
std::atomic<bool> prewarmed{false};
}  // namespace

// The two results are dropped because the calls matter for the sampling they trigger. The flag is
// set last, and its release store pairs with the acquire load in isPrewarmed: a thread that reads
// true also sees what was written before it.
void prewarm() {
    (void)ImageCodec::writableTypeIdentifiers();
    (void)ImageCodec::writableFormats();
    prewarmed.store(true, std::memory_order_release);
}

bool isPrewarmed() { return prewarmed.load(std::memory_order_acquire); }

Expected<ImageSource, ImagePackError> openImageSource(const QUrl& url) {
    if (!url.isLocalFile()) {
        // The message names the last part of the URL's path, such as “cat.png”, and falls back to
        // the whole URL when the path ends in a slash or is empty.
        const QString name = url.fileName().isEmpty() ? url.toDisplayString() : url.fileName();
        return Unexpected(ImagePackError("\u201C" + name.toStdString() + "\u201D isn't an image this computer can read."));
    }
    return openImageSource(pathOf(url.toLocalFile()));
}

Expected<ImageSource, ImagePackError> openImageSource(const std::filesystem::path& path) { return ImageCodec::openFile(path); }

Expected<ImageSource, ImagePackError> openImageSource(ByteView data, std::string_view name) {
    return ImageCodec::openBytes(data, name);
}

std::optional<ImagePixelSize> orientedPixelSize(const ImageSource& source) { return ImageCodec::orientedPixelSize(source); }

Expected<QImage, ImagePackError> decodeOrientedImage(const ImageSource& source) { return ImageCodec::decodeOriented(source); }

std::optional<QImage> makeThumbnail(const ImageSource& source, int maxPixelSize) {
    return ImageCodec::makeThumbnail(source, maxPixelSize);
}

std::optional<int> frameCount(const ImageSource& source) { return ImageCodec::frameCount(source); }

Expected<QImage, ImagePackError> makeBitmapContext(std::int64_t width, std::int64_t height) {
    return ImageCodec::makeCanvas(width, height);
}

QImage scaledHighQuality(const QImage& image, int width, int height) {
    return ImageCodec::scaledHighQuality(image, width, height);
}

Expected<Bytes, ImagePackError> encodeImage(const QImage& image, ImageFileFormat format, std::optional<double> quality,
                                            const ImageCarriedMetadata& properties, std::optional<QColor> background) {
    return ImageCodec::encodeImage(image, format, quality, properties, background);
}

ImageCarriedMetadata imageCarryProperties(const ImageSource& source, bool keepMetadata) {
    return ImageCodec::carryMetadata(source, keepMetadata);
}

// Decides in three stages: the type the name maps to, then the type sniffed from the first bytes,
// then the extension looked up in the tools' own format table. The last stage answers whenever the
// file can't be opened, isn't regular, can't be read or has unrecognised content.
bool isImageFile(const std::filesystem::path& path) {
    const QString name = QString::fromStdString(path.filename().string());
    const auto byExtension = [&] {
        const std::string extension = path.extension().string();
        // An extension comes with its dot, so "a." yields just "." and "a" yields nothing; both
        // fail the length check before the dot is cut off.
        return extension.size() > 1 && ImageFileFormats::fromExtension(std::string_view(extension).substr(1)).has_value();
    };
    // The name decides when it names a type, as a file browser's content
    // type does: adding a folder of 2,000 photos then reads none of them on
    // the GUI thread, and a misnamed file fails later on its own row.
    static const QMimeDatabase database;
    const QMimeType named = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The default type means that no pattern matched the name. Any other type settles it both
    // ways: "notes.txt" is refused here without being opened, even if it holds picture data.
    if (named.isValid() && !named.isDefault()) return named.name().startsWith(QLatin1String("image/"));
    // A FIFO, socket or device is never opened: ReadableFile refuses it
    // without waiting, and the name alone decides.
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) return byExtension();
    const auto status = file->status();
    if (!status || status->type != FileAccess::FileType::regular) return byExtension();
    auto head = file->read(sniffBytes, sniffBytes);
    if (!head) return byExtension();
    const QMimeType type = database.mimeTypeForData(
        QByteArray(reinterpret_cast<const char*>(head->data()), static_cast<qsizetype>(head->size())));
    // Content that is recognised as something else, such as plain text, is refused below and
    // doesn't get the extension's second chance.
    if (!type.isValid() || type.isDefault()) return byExtension();
    return type.name().startsWith(QLatin1String("image/"));
}

// Duplicates stay: a file chosen together with its folder comes out twice. A path that doesn't
// exist counts as a file here and passes if its name says image, so the failure shows up when it
// is opened.
QList<QUrl> expandImageURLs(const QList<QUrl>& urls) {
    QList<QUrl> out;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QString local = url.toLocalFile();
        const QFileInfo info(local);
        if (info.isDir()) {
            // Files only: sub-folders, hidden entries and special files
            // (FIFOs, sockets) are left out, so there is no recursion and
            // nothing in a folder can block a read.
            const QFileInfoList entries = QDir(local).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
            // Filtering comes first, so the costlier collation compares just the images. The
            // listing is unsorted, and the stable sort keeps names that collate as equal in the
            // order the listing gave them.
            std::vector<QFileInfo> taken;
            for (const QFileInfo& entry : entries)
                if (isImageFile(pathOf(entry.absoluteFilePath()))) taken.push_back(entry);
            std::stable_sort(taken.begin(), taken.end(), [](const QFileInfo& a, const QFileInfo& b) {
                return Collation::standardLess(a.fileName().toStdString(), b.fileName().toStdString());
            });
            for (const QFileInfo& entry : taken) out.push_back(QUrl::fromLocalFile(entry.absoluteFilePath()));
            continue;
        }
        // A single file keeps the caller's own URL, while files found in a folder get new URLs
        // built from their absolute paths.
        if (isImageFile(pathOf(local))) out.push_back(url);
    }
    return out;
}

QImage cropToCenteredSquare(const QImage& image) { return ImageCodec::cropToCenteredSquare(image); }

Expected<Bytes, ImagePackError> rgbaPixels(const QImage& image, int width, int height, bool unpremultiply) {
    return ImageCodec::rgbaPixels(image, width, height, unpremultiply);
}

Expected<QImage, ImagePackError> renderSVG(std::string_view svg, int width, int height, std::optional<QColor> background) {
    return ImageCodec::renderSVG(svg, width, height, background);
}

Expected<QImage, ImagePackError> renderPlaceholder(const ImagePlaceholderLayout& layout) {
    // Looking up the system font needs a running GUI application, unlike the plain forwards around
    // it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(QFont::DemiBold);
    return ImageCodec::renderPlaceholder(layout, font);
}

bool isBlankImage(const QImage& image) { return ImageCodec::isBlankImage(image); }

}  // namespace tinkerdesk::ImagePackCodec
