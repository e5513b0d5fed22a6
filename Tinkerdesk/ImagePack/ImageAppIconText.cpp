/*
 * Builds the screen's texts from plain values, mostly by choosing the first that applies; an empty
 * string means there is nothing to show.
 */
#include "Tinkerdesk/ImagePack/ImageAppIconText.h"

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageResize.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk::ImageAppIconText {

QString emptyTitle(bool hasPicture, bool working) {
    if (!hasPicture) return QStringLiteral("The icon files appear here");
    if (working) return QStringLiteral("Rendering…");
    return QStringLiteral("Choose at least one icon set");
}

QString statusText(const std::optional<QString>& batchMessage, const std::vector<ImagePackEncoded>& files) {
    if (batchMessage) return *batchMessage;
    if (files.empty()) return {};
    std::int64_t total = 0;
    for (const ImagePackEncoded& file : files) total += static_cast<std::int64_t>(file.data.size());
    return CountedText::counted(static_cast<long long>(files.size()), u"file") + QStringLiteral(" · ") +
           QString::fromStdString(ImageBytes::label(total));
}

// The screen's own error, from rendering or export, hides the picture's error.
QString errorText(const std::optional<QString>& error, const std::optional<QString>& itemError) {
    if (error) return *error;
    if (itemError) return *itemError;
    return {};
}

QString fileDetail(const ImagePackEncoded& file) {
    if (file.size.width > 0) return QStringLiteral("%1 px").arg(file.size.width);
    const QString name = QString::fromStdString(file.fileName);
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers names without an extension. "a.b/README" has its dot at 1 and its slash at 3, so the
    // dot belongs to the folder; "a/.keep" has them at 2 and 1, a leading dot. "site.webmanifest"
    // has no slash (-1) and its dot at 4, which gives "WEBMANIFEST".
    if (dot <= slash + 1) return {};
    return name.mid(dot + 1).toUpper();
}

QString exportFolderName(const std::optional<QString>& itemName) {
    const std::string name = itemName ? itemName->toStdString() : std::string("App");
    return QString::fromStdString(ImageNaming::stem(name)) + QStringLiteral(" Icons");
}

QString exported(qsizetype count, const QString& folderName) {
    // The folder name goes in last, so a "%1" inside it stays as it is.
    return QStringLiteral("Exported %1 files to “%2”.").arg(count).arg(folderName);
}

QString filesDetail(std::size_t count) { return count == 0 ? QString() : QString::number(count); }

}  // namespace tinkerdesk::ImageAppIconText
