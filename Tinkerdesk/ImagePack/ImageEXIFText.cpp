/*
 * Builds the metadata screen's strings from the engine's sections, properties and image facts, and
 * narrows the sections to the rows that match a filter. Each function works from its arguments
 * alone, so they can be called in any order. Without sections the tag texts are empty, unless the
 * batch has a message to show.
 */
#include "Tinkerdesk/ImagePack/ImageEXIFText.h"

#include <QStringList>

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageResize.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk::ImageEXIFText {

namespace {

// Only the text is lowered here, so the query must arrive in lower case; a capital letter in it
// would match nothing.
bool holds(const std::string& text, const QString& query) {
    return QString::fromStdString(text).toLower().contains(query);
}

}  // namespace

std::vector<ImageMetadataSection> filterSections(const std::vector<ImageMetadataSection>& sections,
                                                 const QString& filter) {
    const QString query = filter.trimmed().toLower();
    // A filter of blanks alone counts as no filter and keeps every section. Otherwise " GPS "
    // becomes "gps" and finds a key such as "GPSLatitude".
    if (query.isEmpty()) return sections;
    std::vector<ImageMetadataSection> kept;
    for (const ImageMetadataSection& section : sections) {
        // The id carries over so the view can pair kept rows with its widgets. The title isn't
        // searched: a section whose title alone matches drops out.
        ImageMetadataSection shown{section.id, section.title, {}};
        for (const ImageMetadataRow& row : section.rows)
            if (holds(row.label, query) || holds(row.key, query) || holds(row.value, query)) shown.rows.push_back(row);
        if (!shown.rows.empty()) kept.push_back(std::move(shown));
    }
    return kept;
}

QString noMatch(const QString& filter) { return QStringLiteral("No tags match “%1”.").arg(filter); }

QString emptyTitle(bool hasImage) {
    return hasImage ? QStringLiteral("No metadata in this image") : QStringLiteral("Metadata appears here");
}

QString tagsDetail(const std::vector<ImageMetadataSection>& sections) {
    if (sections.empty()) return {};
    return CountedText::counted(ImageMetadata::tagCount(sections), u"tag");
}

QString statusSummary(const std::optional<QString>& batchMessage, const std::vector<ImageMetadataSection>& sections,
                      const ImageMetaMap& properties) {
    // The batch's message wins even when there are sections to count.
    if (batchMessage) return *batchMessage;
    if (sections.empty()) return {};
    const std::int64_t count = ImageMetadata::tagCount(sections);
    const auto location = ImageMetadata::location(properties);
    const QString tags = CountedText::counted(count, u"tag");
    if (!location) return tags + QStringLiteral(" · no location");
    return tags + QStringLiteral(" · ") + QString::fromStdString(location->display());
}

QString infoLine(const std::optional<ImagePixelSize>& size, const std::optional<ImageFileFormat>& format,
                 std::int64_t bytes) {
    QStringList parts;
    if (size) parts << QString::fromStdString(size->description());
    // The title goes in with its length, so it needs no terminating null.
    if (format) parts << QString::fromUtf8(ImageFileFormats::title(*format).data(), static_cast<qsizetype>(ImageFileFormats::title(*format).size()));
    parts << QString::fromStdString(ImageBytes::label(bytes));
    return parts.join(QStringLiteral(" · "));
}

QString jsonFileName(const std::optional<QString>& imageName) {
    const std::string stem = imageName ? ImageNaming::stem(imageName->toStdString()) : std::string("image");
    return QString::fromStdString(stem) + QStringLiteral("-metadata.json");
}

}  // namespace tinkerdesk::ImageEXIFText
