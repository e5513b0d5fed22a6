#pragma once
// Reading an image's metadata for the metadata screen, and writing copies
// without its location or without any of it. What to remove is the engine's
// plan; the copy is read back and refused unless it holds nothing it should
// have lost. Nothing here writes to disk, and every function may run on any
// thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Images/ImageMetadataStrip.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

namespace ImagePackMetadata {

// The property tree ("{Exif}", "{GPS}", "{TIFF}"...) and the top-level XMP
// tags ("photoshop:City"); empty when the picture has none.
ImageMetaMap readImageProperties(const ImageSource& source);
ImageMetaMap readXMPTags(const ImageSource& source);

// The stripped copy in the source's own format. Fails with "This computer
// kept some metadata in this format: the copy wasn't saved." rather than
// hand over a copy that still holds what the plan removes.
Expected<Bytes, ImagePackError> writeStrippedCopy(const ImageSource& source, const ImageMetadataStripPlan& plan,
                                                  ImageMetadataStripMode mode);
bool strippedCopyIsClean(ByteView bytes, ImageMetadataStripMode mode, const ImageMetadataStripPlan& plan);

}  // namespace ImagePackMetadata

namespace ImagePackText {

// "Saved photo.jpg."
std::string savedMessage(std::string_view fileName);
// "Saved photo (no location).jpg · removed 3 tags."
std::string savedMessage(std::string_view fileName, std::int64_t removedTags);

}  // namespace ImagePackText

}  // namespace tinkerdesk
