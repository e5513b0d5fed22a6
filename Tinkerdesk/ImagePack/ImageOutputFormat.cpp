#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {

ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source) {
    return imageOutputFormat(chosen, source, ImageCodec::writableTypeIdentifiers());
}

ImageFileFormat imageOutputFormat(std::optional<ImageFileFormat> chosen, std::optional<ImageFileFormat> source,
                                  const std::vector<std::string>& writableIdentifiers) {
    const auto writable = [&](ImageFileFormat format) {
        return std::find(writableIdentifiers.begin(), writableIdentifiers.end(), ImageFileFormats::utType(format)) !=
               writableIdentifiers.end();
    };
    if (chosen && writable(*chosen)) return *chosen;
    if (!source) return ImageFileFormat::png;
    // GIF and BMP keep too little (256 colours, no alpha) to be worth
    // writing again; the layer never writes GIF anyway.
    if (writable(*source) && *source != ImageFileFormat::gif && *source != ImageFileFormat::bmp) return *source;
    if (ImageFileFormats::isLossy(*source)) return writable(ImageFileFormat::jpeg) ? ImageFileFormat::jpeg : ImageFileFormat::png;
    return ImageFileFormat::png;
}

}  // namespace tinkerdesk
