// The module's side of the tables: the layer's functions the exiv2 half
// calls, each passed through to the host that opened the module, and the
// one exported entry that hands back what the module does.

#include "TinkerdeskKit/Platform/ImageLayer/ImageMetadataModule.h"

namespace tinkerdesk {

namespace {

// Set by the exported entry once it accepts a host, and read by each forwarder below through
// host(). Only the address is kept, so the host's table has to outlive every use of the module.
const ImageLayerDetail::MetadataHost* theHost = nullptr;

// Dereferences with no check: nothing here may run before the entry has accepted a host, static
// initialisers included.
const ImageLayerDetail::MetadataHost& host() { return *theHost; }

}  // namespace

namespace ImageCodec {

Expected<ImageSource, ImagePackError> openBytes(ByteView bytes, std::string_view name) { return host().openBytes(bytes, name); }
Expected<QImage, ImagePackError> decodeOriented(const ImageSource& source) { return host().decodeOriented(source); }
Expected<Bytes, ImagePackError> encodeImage(const QImage& image, ImageFileFormat format, std::optional<double> quality,
                                            const ImageCarriedMetadata& metadata, std::optional<QColor> background) {
    return host().encodeImage(image, format, quality, metadata, background);
}
const std::vector<std::string>& writableTypeIdentifiers() { return host().writableTypeIdentifiers(); }

}  // namespace ImageCodec

namespace ImageFileFormats {
// Being noexcept, this ends the program through std::terminate if the host's function lets an
// exception out.
std::optional<ImageFileFormat> sniff(ByteView bytes) noexcept { return host().sniff(bytes); }
std::string_view utType(ImageFileFormat format) noexcept { return host().utType(format); }
}  // namespace ImageFileFormats

namespace ImageMetadata {
bool hasLocation(const ImageMetaMap& properties, const ImageMetaMap& xmp) { return host().hasLocation(properties, xmp); }
}  // namespace ImageMetadata

namespace ImageMetadataStrip {
bool isXMPLocationTag(std::string_view tag) { return host().isXMPLocationTag(tag); }
}  // namespace ImageMetadataStrip

// The table holds a pointer to a member function, applied here to this object. A call binds
// tighter than ->*, so the outer parentheses are needed.
std::optional<double> ImageMetaValue::doubleValue() const { return (this->*host().doubleValue)(); }

namespace Numbers {
std::string integerText(std::int64_t value) { return host().integerText(value); }
std::optional<std::int64_t> parseInteger(std::string_view text) noexcept { return host().parseInteger(text); }
std::string fixed(double value, int digits) { return host().fixed(value, digits); }
}  // namespace Numbers

namespace ImageLayerDetail {

std::optional<HEIFInfo> heifInfo(ByteView bytes) { return host().heifInfo(bytes); }
Expected<Bytes, ImagePackError> webpReplaceMetadata(ByteView bytes, const ImageCarriedMetadata& metadata) {
    return host().webpReplaceMetadata(bytes, metadata);
}
void addTopLevel(ImageMetaMap& tree, const ImageSource& source, const ExifNumber& exifNumber, const Bytes& icc) {
    host().addTopLevel(tree, source, exifNumber, icc);
}

}  // namespace ImageLayerDetail

}  // namespace tinkerdesk

// C linkage keeps the name unmangled, so it can be looked up by that plain string. A null result
// means the host was refused.
extern "C" __attribute__((visibility("default"))) const tinkerdesk::ImageLayerDetail::MetadataModule* tinkerdesk_metadata_module(
    const tinkerdesk::ImageLayerDetail::MetadataHost* host) {
    using namespace tinkerdesk;
    using namespace tinkerdesk::ImageLayerDetail;
    // An unmangled name carries no parameter types, so a signature that drifts from
    // MetadataModuleEntry has to be caught here.
    static_assert(std::is_same_v<decltype(&tinkerdesk_metadata_module), MetadataModuleEntry*>);
    // The null test comes first because the others read through the pointer. The size catches a
    // table that grew under an unchanged version: one more 8-byte pointer is enough. Two swapped
    // entries of equal size pass it, so such a change needs a new version. A refusal leaves
    // theHost as it was.
    if (host == nullptr || host->version != metadataModuleVersion || host->size != sizeof(MetadataHost) ||
        host->typesSize != metadataModuleTypesSize)
        return nullptr;
    // Stored before the table is handed out, since its functions may call back through host().
    theHost = host;
    // Static, so the returned pointer stays good while the module is loaded, and repeated calls
    // give the same table.
    static const MetadataModule module{
        .exifOrientation = &exifOrientation,
        .rewriteMetadata = &rewriteMetadata,
        .readProperties = &ImageCodec::readProperties,
        .readXMPTags = &ImageCodec::readXMPTags,
        .carryMetadata = &ImageCodec::carryMetadata,
        .strippedCopyIsClean = &ImageCodec::strippedCopyIsClean,
        .writeStrippedCopy = &ImageCodec::writeStrippedCopy,
    };
    return &module;
}
