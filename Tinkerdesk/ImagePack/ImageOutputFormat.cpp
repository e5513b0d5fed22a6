/*
 * Chooses an output format by trying candidates in a fixed order and looking up their type
 * identifiers in a list of writable ones. The overloads that take no list get it from ImageCodec
 * and forward to those that do, so both follow the same rules. PNG is the last resort and is
 * returned without a lookup.
 */
#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {

bool isWritableFormat(ImageFileFormat format, const std::vector<std::string>& writableIdentifiers) {
    const std::string_view identifier = ImageFileFormats::utType(format);
    return std::find(writableIdentifiers.begin(), writableIdentifiers.end(), identifier) != writableIdentifiers.end();
}

bool isWritableFormat(ImageFileFormat format) { return isWritableFormat(format, ImageCodec::writableTypeIdentifiers()); }

ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source,
                                  const std::vector<std::string>& writableIdentifiers) {
    // A chosen format missing from the list is passed over without an error, and the source then
    // decides.
    if (chosen && isWritableFormat(*chosen, writableIdentifiers)) return *chosen;
    if (!source) return ImageFileFormat::png;
    // GIF and BMP are readable but poor outputs: palette-limited or unpacked.
    if (isWritableFormat(*source, writableIdentifiers) && *source != ImageFileFormat::gif &&
        *source != ImageFileFormat::bmp)
        return *source;
    // For example, a lossy source absent from the list becomes JPEG if the list has JPEG,
    // otherwise PNG.
    if (ImageFileFormats::isLossy(*source))
        return isWritableFormat(ImageFileFormat::jpeg, writableIdentifiers) ? ImageFileFormat::jpeg
                                                                            : ImageFileFormat::png;
    return ImageFileFormat::png;
}

ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source) {
    return imageOutputFormat(chosen, source, ImageCodec::writableTypeIdentifiers());
}

}  // namespace tinkerdesk
