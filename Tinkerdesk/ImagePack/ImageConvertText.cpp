/*
 * Builds two optional status texts from plain values; an empty result means there is nothing to
 * show.
 */
#include "Tinkerdesk/ImagePack/ImageConvertText.h"

#include <algorithm>

#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk::ImageConvertText {

std::optional<QString> framesNote(std::optional<int> frameCount) {
    // The empty test must come first, as the count is dereferenced next; 0 and 1 give no note, 2
    // does.
    if (!frameCount || *frameCount < 2) return std::nullopt;
    return QStringLiteral("first of %1 frames").arg(*frameCount);
}

std::optional<QString> statusTrailing(const std::vector<std::string>& writableIdentifiers) {
    const std::string_view webp = ImageFileFormats::utType(ImageFileFormat::webp);
    if (std::find(writableIdentifiers.begin(), writableIdentifiers.end(), webp) != writableIdentifiers.end())
        return std::nullopt;
    return QStringLiteral("WebP: read only on this computer");
}

}  // namespace tinkerdesk::ImageConvertText
