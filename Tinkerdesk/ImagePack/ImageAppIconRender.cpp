/*
 * Renders one picture into a planned set of icon files and writes that set to disk. renderIconSet
 * scales the picture once for each pixel size the plan needs, then builds every PNG, ICO, ICNS and
 * text file from those shared renditions, all in memory. writeIconSet takes the result and writes
 * it in three passes, so that texts can be corrected to the names their neighbours really got. The
 * first error ends either step and is returned to the caller.
 */
#include "Tinkerdesk/ImagePack/ImageAppIconRender.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <set>

#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "TinkerdeskKit/Images/ImageIconContainers.h"

namespace tinkerdesk {

namespace ImageAppIconRender {

namespace {

Expected<Bytes, ImagePackError> encodePNG(const QImage& image) {
    // An empty metadata value is passed, so nothing carried by the source picture is handed to the
    // encoder.
    return ImagePackCodec::encodeImage(image, ImageFileFormat::png, std::nullopt, ImageCarriedMetadata{});
}

Expected<QImage, ImagePackError> flattened(const QImage& image, const QColor& background) {
    auto canvas = ImagePackCodec::makeBitmapContext(image.width(), image.height());
    if (!canvas) return Unexpected(canvas.error());
    QImage out = std::move(canvas.value());
    {
        // The inner block ends the painter before out is returned; a QImage should not be handed
        // on while a painter is still active on it.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(out.rect(), background);
        painter.drawImage(0, 0, image);
    }
    if (out.isNull()) return Unexpected(ImagePackError("Resizing failed."));
    return out;
}

QColor toQColor(const RGBAColor& color) {
    // The finite test is needed because std::clamp passes NaN through. 1.2 becomes 1 and -0.1
    // becomes 0, but infinity becomes 0 like NaN, not 1.
    const auto unit = [](double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; };
    return QColor::fromRgbF(static_cast<float>(unit(color.red)), static_cast<float>(unit(color.green)),
                            static_cast<float>(unit(color.blue)), static_cast<float>(unit(color.alpha)));
}

Bytes utf8(const std::string& text) { return Bytes(text.begin(), text.end()); }

// --- Writing a set

QString parentOf(const QString& path) {
    // "a/b/c.png" gives "a/b"; a name without a slash gives an empty string, which stands for the
    // top of the set.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString leafOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString jsonEscaped(const QString& text) {
    QString out = text;
    // Backslashes go first; otherwise the one added in front of a quote would itself be doubled.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return out;
}

// The text files refer to their neighbours as "/name" (web links) or
// "name" (asset catalogue file names); both forms follow a rename.
QString renamedReferences(QString text, const QString& folder, const std::map<QString, QString>& writtenLeaf) {
    for (const auto& [planned, written] : writtenLeaf) {
        // Leaf names may repeat across sub-folders, so a text only follows renames of files in its
        // own folder.
        if (parentOf(planned) != folder) continue;
        const QString old = leafOf(planned);
        if (old == written) continue;
        // If a.png was written as "a 2.png", the link "/a.png" becomes "/a%202.png", while the
        // plain "a.png" below becomes "a 2.png". The quotes are part of the search, so a.png is
        // not found inside "extra.png".
        text.replace(QStringLiteral("\"/%1\"").arg(old),
                     QStringLiteral("\"/%1\"").arg(QString::fromUtf8(QUrl::toPercentEncoding(written))));
        text.replace(QStringLiteral("\"%1\"").arg(old), QStringLiteral("\"%1\"").arg(jsonEscaped(written)));
    }
    return text;
}

// writeFiles writes sub-folder by sub-folder in first-seen order; this pairs
// each written path with the file it came from.
std::vector<std::size_t> writingOrder(const std::vector<ImagePackPanels::OutputFile>& files) {
    std::vector<QString> folders;
    for (const auto& file : files)
        if (std::find(folders.begin(), folders.end(), parentOf(file.name)) == folders.end())
            folders.push_back(parentOf(file.name));
    // Holds indexes into files. For x/a, y/b, x/c the folders are x, y and the order is 0, 2, 1.
    std::vector<std::size_t> order;
    for (const QString& folder : folders)
        for (std::size_t index = 0; index < files.size(); ++index)
            if (parentOf(files[index].name) == folder) order.push_back(index);
    return order;
}

}  // namespace

// Asking for a side the plan did not list is an error, not a reason to scale one now. The returned
// QImage shares its pixels with the map's, so the copy is cheap.
Expected<QImage, ImagePackError> rendition(std::int64_t side, const std::map<std::int64_t, QImage>& renditions) {
    const auto found = renditions.find(side);
    if (found == renditions.end())
        return Unexpected(ImagePackError("Missing " + std::to_string(side) + " px rendition."));
    return found->second;
}

Expected<ImageIconRendering, ImagePackError> renderIconSet(const QImage& decoded, const ImageIconOptions& options,
                                                           const RGBAColor& background) {
    const ImageIconCheck check = ImageIconSetPlan::check({decoded.width(), decoded.height()});
    if (check.error) return Unexpected(ImagePackError(*check.error));

    ImageIconRendering result;
    result.warnings = check.warnings;
    const QImage square = decoded.width() == decoded.height() ? decoded : ImagePackCodec::cropToCenteredSquare(decoded);
    // If the crop yields no image, the uncropped picture is used instead.
    const QImage& source = square.isNull() ? decoded : square;

    const std::vector<ImageIconFile> planned = ImageIconSetPlan::files(options);
    std::map<std::int64_t, QImage> renditions;
    for (std::int64_t side : ImageIconSetPlan::pixelSizes(planned)) {
        // The canvas check words the failure for this size before anything
        // as large is allocated.
        if (auto canvas = ImagePackCodec::makeBitmapContext(side, side); !canvas) return Unexpected(canvas.error());
        // Every size is scaled straight from the source and not from another size, so resampling
        // losses do not add up.
        QImage scaled = ImagePackCodec::scaledHighQuality(source, static_cast<int>(side), static_cast<int>(side));
        if (scaled.isNull()) return Unexpected(ImagePackError("Resizing failed."));
        renditions.emplace(side, std::move(scaled));
    }

    const QColor fill = toQColor(background);
    // A transparent picture of one side is the same bytes wherever it goes
    // (16 px alone serves two favicons, a catalogue slot and the ICNS), so
    // each is encoded once: the encodings are most of the rendering's time.
    std::map<std::int64_t, Bytes> transparentPNGs;
    const auto transparentPNG = [&](std::int64_t side) -> Expected<Bytes, ImagePackError> {
        if (const auto found = transparentPNGs.find(side); found != transparentPNGs.end()) return found->second;
        auto picture = rendition(side, renditions);
        if (!picture) return Unexpected(picture.error());
        auto bytes = encodePNG(picture.value());
        if (!bytes) return Unexpected(bytes.error());
        // The caller gets a copy of the stored bytes and may move from it without emptying the
        // cache. Failures are not stored.
        return transparentPNGs.emplace(side, std::move(bytes.value())).first->second;
    };
    for (const ImageIconFile& file : planned) {
        ImagePackEncoded encoded;
        encoded.fileName = file.path;
        switch (file.kind) {
            case ImageIconFile::Kind::png: {
                // Expected needs a value or an error from the start; both branches below replace
                // this one.
                Expected<Bytes, ImagePackError> bytes = Unexpected(ImagePackError());
                if (file.opaque) {
                    auto picture = rendition(file.pixels, renditions);
                    if (!picture) return Unexpected(picture.error());
                    // Opaque files bypass the cache, which is keyed by side alone and would mix
                    // flattened bytes with transparent ones.
                    auto flat = flattened(picture.value(), fill);
                    if (!flat) return Unexpected(flat.error());
                    bytes = encodePNG(flat.value());
                } else {
                    bytes = transparentPNG(file.pixels);
                }
                if (!bytes) return Unexpected(bytes.error());
                encoded.data = std::move(bytes.value());
                encoded.size = {file.pixels, file.pixels};
                encoded.format = ImageFileFormat::png;
                break;
            }
            case ImageIconFile::Kind::ico: {
                std::vector<ImageICOEntry> entries;
                // The container holds one raw RGBA entry for each listed side, in the order of the
                // plan.
                for (std::int64_t side : file.sizes) {
                    auto picture = rendition(side, renditions);
                    if (!picture) return Unexpected(picture.error());
                    auto pixels =
                        ImagePackCodec::rgbaPixels(picture.value(), static_cast<int>(side), static_cast<int>(side), true);
                    if (!pixels) return Unexpected(pixels.error());
                    entries.push_back(ImageICOEntry::rgba(side, std::move(pixels.value())));
                }
                auto bytes = ImageICOWriter::write(entries);
                if (!bytes) return Unexpected(bytes.error());
                encoded.data = std::move(bytes.value());
                encoded.format = ImageFileFormat::ico;
                break;
            }
            case ImageIconFile::Kind::icns: {
                std::vector<ImageICNSInput> entries;
                for (ImageICNSEntryType type : file.entries) {
                    // Entry types with the same pixel count share one encoding through the cache.
                    auto bytes = transparentPNG(ImageICNSEntryTypes::pixels(type));
                    if (!bytes) return Unexpected(bytes.error());
                    entries.push_back({type, std::move(bytes.value())});
                }
                auto bytes = ImageICNSWriter::write(entries);
                if (!bytes) return Unexpected(bytes.error());
                encoded.data = std::move(bytes.value());
                encoded.format = ImageFileFormat::icns;
                break;
            }
            case ImageIconFile::Kind::text:
                encoded.data = utf8(file.text);
                // Texts have no format of their own. writeIconSet recognises them as png entries
                // of width 0, so a real PNG must carry its size, as the png case above ensures.
                encoded.format = ImageFileFormat::png;
                break;
        }
        result.files.push_back(std::move(encoded));
    }

    // A preview side that the chosen options did not render is left out, so callers must expect
    // gaps in the map.
    for (std::int64_t side : previewSides)
        if (const auto found = renditions.find(side); found != renditions.end())
            result.previews.emplace(side, ImagePackCGImage{found->second});
    return result;
}

Expected<QStringList, ImagePackError> writeIconSet(const std::vector<ImagePackEncoded>& files, const QString& folder,
                                                   const QString& folderName) {
    // Pictures first, then the texts that name them, and last the snippet,
    // which names the manifest too.
    const auto isText = [](const ImagePackEncoded& file) { return file.size.width == 0 && file.format == ImageFileFormat::png; };
    const auto isSnippet = [](const ImagePackEncoded& file) { return leafOf(QString::fromStdString(file.fileName)).endsWith(QLatin1String(".html")); };
    // The passes hold pointers into files, which stays unchanged for the whole call.
    std::vector<std::vector<const ImagePackEncoded*>> passes(3);
    for (const ImagePackEncoded& file : files)
        passes[!isText(file) ? 0 : isSnippet(file) ? 2 : 1].push_back(&file);

    std::map<QString, QString> writtenLeaf;  // planned path -> written file name
    QStringList written;
    for (const auto& pass : passes) {
        if (pass.empty()) continue;
        std::vector<ImagePackPanels::OutputFile> outputs;
        for (const ImagePackEncoded* file : pass) {
            const QString planned = QString::fromStdString(file->fileName);
            QByteArray data(reinterpret_cast<const char*>(file->data.data()), static_cast<qsizetype>(file->data.size()));
            // Only texts are converted to QString and back; picture bytes are not valid UTF-8 and
            // would be damaged by it. The map holds names from earlier passes only, so texts of
            // one pass do not see each other's renames.
            if (isText(*file))
                data = renamedReferences(QString::fromUtf8(data), parentOf(planned), writtenLeaf).toUtf8();
            outputs.push_back({folderName + QLatin1Char('/') + planned, std::move(data)});
        }
        auto paths = ImagePackPanels::writeFiles(outputs, folder);
        // A failed pass ends the write, and the later passes do not run.
        if (!paths) return Unexpected(paths.error());
        const std::vector<std::size_t> order = writingOrder(outputs);
        // The paths come back in writing order, not in the order of outputs, so order[k] finds the
        // file behind path k. The key is the planned path without folderName, the form
        // renamedReferences compares against. The loop stops at the shorter of the two lists.
        for (std::size_t k = 0; k < order.size() && k < static_cast<std::size_t>(paths.value().size()); ++k)
            writtenLeaf[QString::fromStdString(pass[order[k]]->fileName)] = QFileInfo(paths.value()[static_cast<qsizetype>(k)]).fileName();
        written += paths.value();
    }
    return written;
}

}  // namespace ImageAppIconRender

Expected<ImageIconRendering, ImagePackError> renderIconSet(const ImageBatchInput& input, const ImageIconOptions& options,
                                                           const RGBAColor& background) {
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    // Decoding applies the picture's orientation first, so the size check and the centred crop
    // work on the upright image.
    auto decoded = ImagePackCodec::decodeOrientedImage(source.value());
    if (!decoded) return Unexpected(decoded.error());
    return ImageAppIconRender::renderIconSet(decoded.value(), options, background);
}

}  // namespace tinkerdesk
