// The layer's side of the metadata module: finding and opening it the first
// time metadata is read or written, and the metadata functions, which pass
// through to it. Without the module they answer as for a file whose
// metadata exiv2 cannot read: the header facts only, nothing carried,
// orientation 1, rewriting and stripping refused. A JPEG's orientation is
// read here without the module whenever the file is plain enough to be sure
// of exiv2's answer, so opening and decoding a JPEG never loads it.

#include "TinkerdeskKit/Platform/ImageLayer/ImageMetadataModule.h"

#include "TinkerdeskKit/Support/ModulePlaces.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace tinkerdesk {

namespace ImageLayerDetail {

namespace {

const MetadataHost& hostTable() {
    static const MetadataHost host{
        .openBytes = &ImageCodec::openBytes,
        .decodeOriented = &ImageCodec::decodeOriented,
        .encodeImage = &ImageCodec::encodeImage,
        .writableTypeIdentifiers = &ImageCodec::writableTypeIdentifiers,
        .sniff = &ImageFileFormats::sniff,
        .utType = &ImageFileFormats::utType,
        .hasLocation = &ImageMetadata::hasLocation,
        .isXMPLocationTag = &ImageMetadataStrip::isXMPLocationTag,
        .doubleValue = &ImageMetaValue::doubleValue,
        .integerText = &Numbers::integerText,
        .parseInteger = &Numbers::parseInteger,
        .fixed = &Numbers::fixed,
        .heifInfo = &heifInfo,
        .webpReplaceMetadata = &webpReplaceMetadata,
        .addTopLevel = &addTopLevel,
    };
    return host;
}

std::once_flag moduleOnce;
std::atomic<const MetadataModule*> theModule{nullptr};

void loadModule() {
    for (const auto& place : metadataModulePlaces())
        if (const MetadataModule* module = openMetadataModule(place)) {
            theModule.store(module, std::memory_order_release);
            return;
        }
}

const MetadataModule* module() {
    std::call_once(moduleOnce, loadModule);
    return theModule.load(std::memory_order_acquire);
}

std::uint16_t read16(ByteView b, std::size_t at, bool little) {
    return little ? static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)) : static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
std::uint32_t read32(ByteView b, std::size_t at, bool little) {
    const std::uint32_t high = read16(b, at + (little ? 2 : 0), little), low = read16(b, at + (little ? 0 : 2), little);
    return (high << 16) | low;
}

// The orientation tag of a TIFF structure's first directory; nothing where
// exiv2 might read the structure differently (an odd header, a directory it
// refuses as too long, a value not in the entry, a repeated tag).
std::optional<int> tiffOrientation(ByteView tiff) {
    if (tiff.size() < 8) return std::nullopt;
    bool little = false;
    if (tiff[0] == 'I' && tiff[1] == 'I') little = true;
    else if (tiff[0] != 'M' || tiff[1] != 'M') return std::nullopt;
    if (read16(tiff, 2, little) != 42) return std::nullopt;
    const std::uint64_t directory = read32(tiff, 4, little);
    if (directory < 8 || directory + 2 > tiff.size()) return std::nullopt;
    const std::uint64_t entries = read16(tiff, directory, little);
    if (entries > 256 || directory + 2 + entries * 12 > tiff.size()) return std::nullopt;
    std::optional<int> found;
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::size_t entry = static_cast<std::size_t>(directory + 2 + i * 12);
        if (read16(tiff, entry, little) != 0x0112) continue;
        if (found) return std::nullopt;
        const std::uint16_t type = read16(tiff, entry + 2, little);
        const std::uint32_t count = read32(tiff, entry + 4, little);
        if (count == 0) {
            found = 1;
            continue;
        }
        std::uint32_t value = 0;
        if (type == 3 && count <= 2) value = read16(tiff, entry + 8, little);
        else if (type == 4 && count == 1) value = read32(tiff, entry + 8, little);
        else return std::nullopt;
        found = value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return found.value_or(1);
}

}  // namespace

std::optional<int> plainJPEGOrientation(ByteView bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    std::optional<ByteView> exif;
    // Every segment up to the first scan, each one well formed.
    while (true) {
        if (at + 4 > bytes.size() || bytes[at] != 0xFF) return std::nullopt;
        const Byte marker = bytes[at + 1];
        if (marker == 0xDA) break;
        if (marker < 0xC0 || marker == 0xD8 || marker == 0xD9 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7))
            return std::nullopt;
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        const ByteView payload = bytes.subspan(at + 4, length - 2);
        if (marker == 0xE1 && payload.size() < 6) return std::nullopt;
        if (marker == 0xE1 && !exif && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) exif = payload.subspan(6);
        at += 2 + length;
    }
    if (!exif) return 1;
    return tiffOrientation(*exif);
}

std::vector<std::filesystem::path> metadataModulePlaces() {
    return modulePlaces(TINKERDESK_METADATA_MODULE_NAME, TINKERDESK_METADATA_MODULE_INSTALLED,
                        TINKERDESK_METADATA_MODULE_BUILT);
}

const MetadataModule* openMetadataModule(const std::filesystem::path& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<MetadataModuleEntry*>(::dlsym(handle, metadataModuleEntryName));
    const MetadataModule* module = entry != nullptr ? entry(&hostTable()) : nullptr;
    if (module == nullptr || module->version != metadataModuleVersion || module->size != sizeof(MetadataModule) ||
        module->typesSize != metadataModuleTypesSize) {
        ::dlclose(handle);
        return nullptr;
    }
    return module;  // the handle stays open for the process's life
}

void useMetadataModule(const MetadataModule* replacement) {
    std::call_once(moduleOnce, loadModule);
    theModule.store(replacement, std::memory_order_release);
}

const MetadataModule* metadataModule() { return module(); }

int exifOrientation(ByteView bytes) {
    if (const auto plain = plainJPEGOrientation(bytes)) return *plain;
    const MetadataModule* m = module();
    return m != nullptr ? m->exifOrientation(bytes) : 1;
}

Expected<Bytes, ImagePackError> rewriteMetadata(ByteView bytes, const ImageCarriedMetadata& metadata) {
    // WebP's chunks are its muxer's, not exiv2's.
    if (ImageFileFormats::sniff(bytes) == ImageFileFormat::webp) return webpReplaceMetadata(bytes, metadata);
    const MetadataModule* m = module();
    if (m == nullptr) return Unexpected(ImagePackError("Writing the metadata failed."));
    return m->rewriteMetadata(bytes, metadata);
}

}  // namespace ImageLayerDetail

namespace ImageCodec {

using ImageLayerDetail::module;

ImageMetaMap readProperties(const ImageSource& source) {
    if (const auto* m = module()) return m->readProperties(source);
    ImageMetaMap tree;
    if (source.bytes) ImageLayerDetail::addTopLevel(tree, source, [](const char*) { return std::optional<double>(); }, {});
    return tree;
}

ImageMetaMap readXMPTags(const ImageSource& source) {
    const auto* m = module();
    return m != nullptr ? m->readXMPTags(source) : ImageMetaMap{};
}

ImageCarriedMetadata carryMetadata(const ImageSource& source, bool keepMetadata) {
    if (!keepMetadata) return {};
    const auto* m = module();
    return m != nullptr ? m->carryMetadata(source, keepMetadata) : ImageCarriedMetadata{};
}

bool strippedCopyIsClean(ByteView copy, ImageMetadataStripMode mode, const ImageMetadataStripPlan& plan) {
    // What cannot be read back cannot be shown clean.
    const auto* m = module();
    return m != nullptr && m->strippedCopyIsClean(copy, mode, plan);
}

Expected<Bytes, ImagePackError> writeStrippedCopy(const ImageSource& source, const ImageMetadataStripPlan& plan,
                                                  ImageMetadataStripMode mode) {
    if (!source.bytes) return Unexpected(ImagePackError("Unknown image type."));
    const auto* m = module();
    if (m == nullptr) return Unexpected(ImagePackError("Writing the stripped copy failed."));
    return m->writeStrippedCopy(source, plan, mode);
}

}  // namespace ImageCodec

}  // namespace tinkerdesk
