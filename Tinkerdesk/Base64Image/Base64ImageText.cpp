/*
 * Turns image facts, bytes, file names and drops into the strings and choices of the Base64 image
 * screen. The functions keep nothing between calls apart from the filter that openPanelFilter
 * builds once. File types come from Qt's MIME database in both directions, saveName going from
 * type to extension and mimeTypeForFileName from extension to type, so the answers depend on the
 * types that database knows.
 */
#include "Tinkerdesk/Base64Image/Base64ImageText.h"

#include <QKeySequence>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::Base64ImageText {

using LiveUTF8::qt;

namespace {

QString withKey(const QString& title, QKeySequence::StandardKey key) {
    // NativeText writes the shortcut the way the platform does, so Open reads "Ctrl+O" on Windows
    // but uses the Command symbol on macOS.
    return QStringLiteral("%1 (%2)").arg(title, QKeySequence(key).toString(QKeySequence::NativeText));
}

}  // namespace

QString summary(const ImageInfo& info) {
    QStringList parts{qt(info.formatName())};
    if (info.width && info.height)
        parts << QString::number(*info.width) + QChar(0x00D7) + QString::number(*info.height);
    parts << qt(ByteCount::format(info.byteCount));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString previewAccessibleName(const ImageInfo& info) { return QStringLiteral("Decoded image, ") + summary(info); }

bool hasActions(const ImageOutput& output) { return output.data.has_value() && output.info.has_value(); }

QString encodeHelp() { return withKey(encodeTitle, QKeySequence::Open); }
QString saveHelp() { return withKey(saveTitle, QKeySequence::Save); }

QString dataURI(ByteView bytes, const std::optional<std::string>& mimeType) {
    const std::string uri = mimeType ? Base64ImageTool::dataURI(bytes, *mimeType) : Base64ImageTool::dataURI(bytes);
    // The URI is ASCII: widened without decoding.
    return QString::fromLatin1(uri.data(), static_cast<qsizetype>(uri.size()));
}

// The text goes in unescaped, so it must hold no double quote, backslash or line break, which
// would break the CSS string; the Base64 alphabet has none of these.
QString cssValue(const QString& uri) { return QStringLiteral("url(\"") + uri + QStringLiteral("\")"); }

QString saveName(std::string_view mimeType) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(qt(mimeType));
    // An unknown type and a known one without a preferred suffix both end as "image.bin";
    // "image/png" gives "image.png".
    const QString suffix = type.isValid() ? type.preferredSuffix() : QString();
    return QStringLiteral("image.") + (suffix.isEmpty() ? QStringLiteral("bin") : suffix);
}

std::optional<std::string> mimeTypeForFileName(const QString& fileName) {
    // MatchExtension goes by the name alone, so the file is not opened and need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // For a name it cannot match the database returns its default type, application/octet-stream,
    // which is valid but says nothing about the file.
    if (!type.isValid() || type.isDefault()) return std::nullopt;
    return type.name().toStdString();
}

QString openPanelFilter() {
    // Built on the first call and kept, because it walks the whole MIME database.
    static const QString filter = [] {
        QStringList patterns;
        for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
            const QString name = type.name();
            if (!name.startsWith(QLatin1String("image/")) && name != QLatin1String("application/pdf")) continue;
            for (const QString& pattern : type.globPatterns())
                if (!patterns.contains(pattern)) patterns << pattern;
        }
        // Sorting makes the filter independent of the database's order: "*.png" and "*.gif" become
        // "Images (*.gif *.png)".
        std::sort(patterns.begin(), patterns.end());
        return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
    }();
    return filter;
}

std::optional<QString> firstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return std::nullopt;
    return urls.constFirst().toLocalFile();
}

}  // namespace tinkerdesk::Base64ImageText
