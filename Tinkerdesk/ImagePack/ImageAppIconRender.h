#pragma once
// The pixel work of the app icon screen: one source picture and the icon
// options become every file of the planned sets, held in memory, with the
// preview renditions and the warnings about the source; and the writer that
// puts such a set into a chosen folder. Stateless, so rendering and writing
// may run on any thread.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Images/ImageIconSetPlan.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct ImageIconRendering {
    std::vector<ImagePackEncoded> files;             // in the planner's order
    std::map<std::int64_t, ImagePackCGImage> previews;  // only the preview sides
    std::vector<std::string> warnings;
};

namespace ImageAppIconRender {

inline constexpr std::array<std::int64_t, 10> previewSides = {16, 32, 48, 64, 128, 180, 192, 256, 512, 1024};

// "Missing 64 px rendition." when the side was never rendered.
Expected<QImage, ImagePackError> rendition(std::int64_t side, const std::map<std::int64_t, QImage>& renditions);

// The set from an already decoded, upright picture.
Expected<ImageIconRendering, ImagePackError> renderIconSet(const QImage& decoded, const ImageIconOptions& options,
                                                           const RGBAColor& background);

// Writes the set into folder/folderName, never replacing a file. A name
// already taken gets a unique variant, and the manifest, the HTML snippet and
// the asset catalogues' Contents.json then name the files as they were
// actually written, so a second set beside the first describes itself.
// Returns every written path.
Expected<QStringList, ImagePackError> writeIconSet(const std::vector<ImagePackEncoded>& files, const QString& folder,
                                                   const QString& folderName);

}  // namespace ImageAppIconRender

// Opens, decodes upright, checks and renders: the whole set from one input.
Expected<ImageIconRendering, ImagePackError> renderIconSet(const ImageBatchInput& input, const ImageIconOptions& options,
                                                           const RGBAColor& background);

}  // namespace tinkerdesk
