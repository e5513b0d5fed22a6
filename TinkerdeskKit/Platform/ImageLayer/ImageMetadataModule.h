#pragma once
// The layer's exiv2 half is a library of its own, opened the first time a
// program reads or writes metadata, so that one which only decodes and
// encodes never loads exiv2. The two halves meet through these two tables:
// what the module does, and what it calls back into the layer for. Both
// halves come from the same build; the version and the sizes of the types
// that cross refuse any other.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::ImageLayerDetail {

inline constexpr unsigned metadataModuleVersion = 1;
inline constexpr std::size_t metadataModuleTypesSize =
    sizeof(ImageSource) + sizeof(ImageCarriedMetadata) + sizeof(ImageMetaValue) + sizeof(ImageMetaMap) +
    sizeof(ImagePackError) + sizeof(HEIFInfo) + sizeof(ImageMetadataStripPlan) + sizeof(Expected<Bytes, ImagePackError>);

struct MetadataHost {
    unsigned version = metadataModuleVersion;
    std::size_t size = sizeof(MetadataHost);
    std::size_t typesSize = metadataModuleTypesSize;
    decltype(&ImageCodec::openBytes) openBytes;
    decltype(&ImageCodec::decodeOriented) decodeOriented;
    decltype(&ImageCodec::encodeImage) encodeImage;
    decltype(&ImageCodec::writableTypeIdentifiers) writableTypeIdentifiers;
    decltype(&ImageFileFormats::sniff) sniff;
    decltype(&ImageFileFormats::utType) utType;
    decltype(&ImageMetadata::hasLocation) hasLocation;
    decltype(&ImageMetadataStrip::isXMPLocationTag) isXMPLocationTag;
    decltype(&ImageMetaValue::doubleValue) doubleValue;
    decltype(&Numbers::integerText) integerText;
    decltype(&Numbers::parseInteger) parseInteger;
    decltype(&Numbers::fixed) fixed;
    decltype(&ImageLayerDetail::heifInfo) heifInfo;
    decltype(&ImageLayerDetail::webpReplaceMetadata) webpReplaceMetadata;
    decltype(&ImageLayerDetail::addTopLevel) addTopLevel;
};

struct MetadataModule {
    unsigned version = metadataModuleVersion;
    std::size_t size = sizeof(MetadataModule);
    std::size_t typesSize = metadataModuleTypesSize;
    decltype(&ImageLayerDetail::exifOrientation) exifOrientation;
    decltype(&ImageLayerDetail::rewriteMetadata) rewriteMetadata;
    decltype(&ImageCodec::readProperties) readProperties;
    decltype(&ImageCodec::readXMPTags) readXMPTags;
    decltype(&ImageCodec::carryMetadata) carryMetadata;
    decltype(&ImageCodec::strippedCopyIsClean) strippedCopyIsClean;
    decltype(&ImageCodec::writeStrippedCopy) writeStrippedCopy;
};

// The module in use, opened from the first of metadataModulePlaces() that
// holds it the first time it is asked for; nothing when none does.
const MetadataModule* metadataModule();
// The places looked in, in order: beside the program, in the private
// program folder of its installation, in the installation it was built
// for, and in its build tree.
std::vector<std::filesystem::path> metadataModulePlaces();
// The module in `file`; nothing when the file is missing, is not the module
// or was built with another layer.
const MetadataModule* openMetadataModule(const std::filesystem::path& file);
// Puts `module` in place of the one opened (nothing: as if none were
// installed), for the tests of both.
void useMetadataModule(const MetadataModule* module);
// A JPEG's EXIF orientation, read without exiv2 when every segment before
// the first scan is well formed and the first EXIF block's first directory
// is plain (1 when there is no EXIF block); nothing otherwise.
std::optional<int> plainJPEGOrientation(ByteView bytes);

// The module's one exported function: its table, once it has taken the
// host's; nothing when the host is not the one it was built with.
extern "C" using MetadataModuleEntry = const MetadataModule*(const MetadataHost* host);
inline constexpr const char* metadataModuleEntryName = "tinkerdesk_metadata_module";

}  // namespace tinkerdesk::ImageLayerDetail
