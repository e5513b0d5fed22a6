/*
 * Passes metadata reading, stripping and the check of a stripped copy on to ImageCodec and returns
 * its results unchanged, errors included. The savedMessage overloads build the text for a saved
 * file, with or without a count of removed tags.
 */
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"

namespace tinkerdesk {

namespace ImagePackMetadata {

ImageMetaMap readImageProperties(const ImageSource& source) { return ImageCodec::readProperties(source); }

ImageMetaMap readXMPTags(const ImageSource& source) { return ImageCodec::readXMPTags(source); }

Expected<Bytes, ImagePackError> writeStrippedCopy(const ImageSource& source, const ImageMetadataStripPlan& plan,
                                                  ImageMetadataStripMode mode) {
    return ImageCodec::writeStrippedCopy(source, plan, mode);
}

bool strippedCopyIsClean(ByteView bytes, ImageMetadataStripMode mode, const ImageMetadataStripPlan& plan) {
    return ImageCodec::strippedCopyIsClean(bytes, mode, plan);
}

}  // namespace ImagePackMetadata

namespace ImagePackText {

std::string savedMessage(std::string_view fileName) { return "Saved " + std::string(fileName) + "."; }

// Exactly 1 takes the singular: 1 gives "removed 1 tag.", while 0 gives "removed 0 tags." and 3
// gives "removed 3 tags."
std::string savedMessage(std::string_view fileName, std::int64_t removedTags) {
    return "Saved " + std::string(fileName) + " \u00B7 removed " + std::to_string(removedTags) + " tag" +
           (removedTags == 1 ? "" : "s") + ".";
}

}  // namespace ImagePackText

}  // namespace tinkerdesk
