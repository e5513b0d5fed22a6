// HEIC through libheif (read and write, with its EXIF and XMP blocks) and
// lossy WebP through libwebp and its muxer, which Qt's WebP writer cannot do:
// it turns lossless at quality 100 and writes no metadata chunks.

#include <cmath>
#include <cstring>
#include <memory>

#include <QColorSpace>

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk::ImageLayerDetail {

namespace {

// libheif, opened on first use rather than linked: it brings its HEVC and
// AV1 codecs (libde265, x265, dav1d, aom) and OpenMP, whose loading and
// start-up tables cost every process of the image layer a few milliseconds
// whether it ever sees a HEIC file or not. Without the library (or any of
// these functions) HEIC is neither read nor written.
#define TINKERDESK_HEIF_FUNCTIONS(X) \
    X(heif_context_add_XMP_metadata) \
    X(heif_context_add_exif_metadata) \
    X(heif_context_alloc) \
    X(heif_context_encode_image) \
    X(heif_context_free) \
    X(heif_context_get_encoder_for_format) \
    X(heif_context_get_number_of_top_level_images) \
    X(heif_context_get_primary_image_handle) \
    X(heif_context_read_from_memory_without_copy) \
    X(heif_context_write) \
    X(heif_decode_image) \
    X(heif_encoder_release) \
    X(heif_encoder_set_lossless) \
    X(heif_encoder_set_lossy_quality) \
    X(heif_have_encoder_for_format) \
    X(heif_image_add_plane) \
    X(heif_image_create) \
    X(heif_image_get_height) \
    X(heif_image_get_plane) \
    X(heif_image_get_plane_readonly) \
    X(heif_image_get_width) \
    X(heif_image_handle_get_height) \
    X(heif_image_handle_get_list_of_metadata_block_IDs) \
    X(heif_image_handle_get_list_of_thumbnail_IDs) \
    X(heif_image_handle_get_luma_bits_per_pixel) \
    X(heif_image_handle_get_metadata) \
    X(heif_image_handle_get_metadata_content_type) \
    X(heif_image_handle_get_metadata_size) \
    X(heif_image_handle_get_metadata_type) \
    X(heif_image_handle_get_number_of_metadata_blocks) \
    X(heif_image_handle_get_number_of_thumbnails) \
    X(heif_image_handle_get_raw_color_profile) \
    X(heif_image_handle_get_raw_color_profile_size) \
    X(heif_image_handle_get_thumbnail) \
    X(heif_image_handle_get_width) \
    X(heif_image_handle_has_alpha_channel) \
    X(heif_image_handle_release) \
    X(heif_image_release) \
    X(heif_image_set_raw_color_profile)

// Paths that start from raw bytes or a bare picture test `loaded` before making another call
// through libheif(). Helpers that take a heif_image_handle skip the test, because a handle can't
// exist unless the library was opened. A new libheif call needs its function in the list above.
TINKERDESK_ON_DEMAND_LIBRARY(HEIFLibrary, libheif, TINKERDESK_HEIF_FUNCTIONS, "libheif.so.1")

// libwebp and its muxer, opened on first use like libheif: a program of the
// layer that never writes WebP (Qt's own plugin reads it) does not load
// them. Without them WebP is not written and its chunks are not read.
#define TINKERDESK_WEBP_FUNCTIONS(X) \
    X(WebPConfigInitInternal) \
    X(WebPEncode) \
    X(WebPFree) \
    X(WebPMemoryWrite) \
    X(WebPMemoryWriterClear) \
    X(WebPMemoryWriterInit) \
    X(WebPPictureFree) \
    X(WebPPictureImportRGB) \
    X(WebPPictureImportRGBA) \
    X(WebPPictureInitInternal)
#define TINKERDESK_WEBPMUX_FUNCTIONS(X) \
    X(WebPMuxAssemble) \
    X(WebPMuxCreateInternal) \
    X(WebPMuxDelete) \
    X(WebPMuxDeleteChunk) \
    X(WebPMuxGetChunk) \
    X(WebPMuxSetChunk)

struct WebPLibrary {
    // The two lists are expanded here to declare the members and again in libwebp() to look them
    // up, so a function added to a list gets both its member and its lookup.
    TINKERDESK_WEBP_FUNCTIONS(TINKERDESK_LIBRARY_MEMBER)
    TINKERDESK_WEBPMUX_FUNCTIONS(TINKERDESK_LIBRARY_MEMBER)
    bool loaded = false;
};

// Opens both libraries on the first call and returns the same object afterwards. The static is
// initialised once even when several threads arrive together, and a failed load is remembered too:
// `loaded` then stays false for the life of the process.
const WebPLibrary& libwebp() {
    static const WebPLibrary library = [] {
        WebPLibrary l;
        void* webp = OnDemandLibrary::open({"libwebp.so.7"});
        void* mux = webp != nullptr ? OnDemandLibrary::open({"libwebpmux.so.3"}) : nullptr;
        // A half-found set counts as nothing: `loaded` needs the functions of both libraries, so
        // callers test one flag and may then use encoder and muxer together.
        l.loaded = OnDemandLibrary::lookUpAll(webp, [&](auto lookUp) { TINKERDESK_WEBP_FUNCTIONS(TINKERDESK_LIBRARY_LOOKUP) }) &&
                   OnDemandLibrary::lookUpAll(mux, [&](auto lookUp) { TINKERDESK_WEBPMUX_FUNCTIONS(TINKERDESK_LIBRARY_LOOKUP) });
        return l;
    }();
    return library;
}

// The headers' inline helpers, through the opened library.
WebPMux* muxCreate(const WebPData* data) { return libwebp().WebPMuxCreateInternal(data, 1, WEBP_MUX_ABI_VERSION); }
// Memory that libwebp allocated has to go back through its own WebPFree. The reset to null and 0
// leaves no dangling pointer behind. The failure paths below also pass a block that was never
// filled, which is still null.
void dataClear(WebPData* data) {
    libwebp().WebPFree(const_cast<std::uint8_t*>(data->bytes));
    *data = WebPData{nullptr, 0};
}

// The four deleters let early returns below release what was opened so far. unique_ptr doesn't
// call its deleter for a null pointer, so an empty holder makes no library call.
struct ContextFree { void operator()(heif_context* c) const { libheif().heif_context_free(c); } };
struct HandleFree { void operator()(heif_image_handle* h) const { libheif().heif_image_handle_release(h); } };
struct ImageFree { void operator()(heif_image* i) const { libheif().heif_image_release(i); } };
struct EncoderFree { void operator()(heif_encoder* e) const { libheif().heif_encoder_release(e); } };
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleFree>;
using Image = std::unique_ptr<heif_image, ImageFree>;
using Encoder = std::unique_ptr<heif_encoder, EncoderFree>;

// The primary image of HEIC bytes, which the context reads without copying.
struct Primary {
    // Members are destroyed in reverse order, so the handle is released before the context it came
    // from. Keep the context declared first.
    Context context;
    Handle handle;
};

// Opens the context, parses the bytes and takes the primary handle; nothing comes back when the
// library is absent or one of these steps fails. Since the context reads straight from `bytes`,
// the caller must keep that memory alive and unchanged for as long as it holds the Primary.
std::optional<Primary> openPrimary(ByteView bytes) {
    if (!libheif().loaded) return std::nullopt;
    Primary p{Context(libheif().heif_context_alloc()), nullptr};
    if (!p.context) return std::nullopt;
    if (libheif().heif_context_read_from_memory_without_copy(p.context.get(), bytes.data(), bytes.size(), nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    // libheif hands the handle out through a raw pointer; it passes to the owning member only
    // after the call has reported success.
    heif_image_handle* handle = nullptr;
    if (libheif().heif_context_get_primary_image_handle(p.context.get(), &handle).code != heif_error_Ok) return std::nullopt;
    p.handle.reset(handle);
    return p;
}

// Copies one metadata block out of the file. An empty result stands for an absent block, a refused
// size and a failed read alike, so callers need a single test.
Bytes metadataBlock(heif_image_handle* handle, heif_item_id id) {
    const std::size_t size = libheif().heif_image_handle_get_metadata_size(handle, id);
    // The size comes from the file, so it is bounded before it decides an allocation: exactly 64
    // MiB (67,108,864 bytes) still passes, one byte more gives an empty block.
    if (size == 0 || size > (std::size_t{64} << 20)) return {};
    Bytes data(size);
    if (libheif().heif_image_handle_get_metadata(handle, id, data.data()).code != heif_error_Ok) return {};
    return data;
}

}  // namespace

// Reads size, alpha, depth, profile and metadata without decoding pixels. Only a primary image
// that can't be opened makes the whole call fail; a bad profile or metadata block just leaves its
// field empty.
std::optional<HEIFInfo> heifInfo(ByteView bytes) {
    auto primary = openPrimary(bytes);
    if (!primary) return std::nullopt;
    heif_image_handle* handle = primary->handle.get();
    HEIFInfo info;
    info.size = {libheif().heif_image_handle_get_width(handle), libheif().heif_image_handle_get_height(handle)};
    info.hasAlpha = libheif().heif_image_handle_has_alpha_channel(handle) != 0;
    // libheif answers -1 when it can't tell the depth; the floor turns that into 8, while a 10-bit
    // picture keeps its 10.
    info.depth = std::max(8, libheif().heif_image_handle_get_luma_bits_per_pixel(handle));
    if (const std::size_t size = libheif().heif_image_handle_get_raw_color_profile_size(handle); size > 0 && size < (std::size_t{64} << 20)) {
        info.icc.resize(size);
        // The buffer was sized before the read, so a failed read has to empty it again; otherwise
        // zero bytes would pass for a profile.
        if (libheif().heif_image_handle_get_raw_color_profile(handle, info.icc.data()).code != heif_error_Ok) info.icc.clear();
    }
    const int count = libheif().heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    // An absurd count is treated like no metadata: the blocks are skipped and the rest of the info
    // is still returned.
    if (count > 0 && count < 1024) {
        std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
        libheif().heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
        for (heif_item_id id : ids) {
            const std::string type = libheif().heif_image_handle_get_metadata_type(handle, id);
            const char* contentType = libheif().heif_image_handle_get_metadata_content_type(handle, id);
            // The first usable block wins. The `continue` statements below leave info.exif empty,
            // so a later Exif block can still fill it after a malformed one.
            if (type == "Exif" && info.exif.empty()) {
                // A four-byte big-endian offset to the TIFF header comes first.
                Bytes block = metadataBlock(handle, id);
                // This test must come before the subtraction below: block.size() is unsigned, so
                // size - 4 on a shorter block would wrap to a huge number and let a wild offset
                // through.
                if (block.size() < 4) continue;
                const std::uint64_t offset = (std::uint64_t{block[0]} << 24) | (std::uint64_t{block[1]} << 16) |
                                             (std::uint64_t{block[2]} << 8) | block[3];
                // The offset counts from the end of the four-byte field. With the bytes 0, 0, 0, 6
                // in front, the TIFF header starts at byte 4 + 6 = 10, which skips a six-byte
                // "Exif" prefix. An offset equal to size - 4 is allowed and gives an empty block.
                if (offset > block.size() - 4) continue;
                info.exif.assign(block.begin() + 4 + static_cast<std::ptrdiff_t>(offset), block.end());
            } else if (type == "mime" && contentType != nullptr && std::string_view(contentType) == "application/rdf+xml" &&
                       info.xmp.empty()) {
                // XMP has no offset field in front, so the block is taken whole as text.
                const Bytes block = metadataBlock(handle, id);
                info.xmp.assign(block.begin(), block.end());
            }
        }
    }
    return info;
}

namespace {

// The smallest stored thumbnail whose longer side still reaches maxSide, so a
// list thumbnail of a camera HEIC decodes a few kilobytes, not the photo.
Handle thumbnailFor(heif_image_handle* primary, int maxSide) {
    const int count = libheif().heif_image_handle_get_number_of_thumbnails(primary);
    // A maxSide of 0 or less means the full picture is wanted, so no thumbnail may stand in for
    // it. The null result sends heifDecode to the primary image.
    if (maxSide <= 0 || count <= 0 || count > 64) return nullptr;
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    libheif().heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    Handle best;
    // Zero means that no candidate has been accepted yet.
    int bestSide = 0;
    for (heif_item_id id : ids) {
        heif_image_handle* candidate = nullptr;
        // One unreadable thumbnail is passed over rather than ending the search.
        if (libheif().heif_image_handle_get_thumbnail(primary, id, &candidate).code != heif_error_Ok) continue;
        // Ownership is taken at once, so a candidate that loses is released at the end of its
        // turn.
        Handle owned(candidate);
        const int side = std::max(libheif().heif_image_handle_get_width(candidate), libheif().heif_image_handle_get_height(candidate));
        // For maxSide 256 and stored sides of 160, 512 and 320: 160 is too small, 512 is taken
        // first, then 320 replaces it. A side equal to maxSide is good enough, and between equal
        // sides the earlier one stays.
        if (side >= maxSide && (bestSide == 0 || side < bestSide)) {
            best = std::move(owned);
            bestSide = side;
        }
    }
    return best;
}

}  // namespace

// Decodes the primary image, or a stored thumbnail that is large enough when maxSide is positive,
// into a QImage with its own pixels. The result doesn't refer to `bytes` once the call returns.
Expected<QImage, ImagePackError> heifDecode(ByteView bytes, int maxSide) {
    const ImagePackError failure("The image couldn't be decoded.");
    auto primary = openPrimary(bytes);
    if (!primary) return Unexpected(failure);
    Handle thumbnail = thumbnailFor(primary->handle.get(), maxSide);
    // `handle` only borrows from one of the two owners, both of which live to the end of the
    // function.
    heif_image_handle* handle = thumbnail ? thumbnail.get() : primary->handle.get();
    const int width = libheif().heif_image_handle_get_width(handle), height = libheif().heif_image_handle_get_height(handle);
    // The check is on the image about to be decoded. A photo above the limit can therefore still
    // give a list thumbnail through a small stored one. Exactly maxPixelCount pixels pass.
    if (width <= 0 || height <= 0 || ImagePixelSize{width, height}.pixelCount() > ImageCodec::maxPixelCount)
        return Unexpected(failure);
    const bool alpha = libheif().heif_image_handle_has_alpha_channel(handle) != 0;
    heif_image* decoded = nullptr;
    // The null options keep libheif's defaults, which apply the file's rotation and mirror boxes,
    // so no turning step follows. Asking for interleaved RGB or RGBA gives one plane whose byte
    // order matches the QImage formats below.
    if (libheif().heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code != heif_error_Ok)
        return Unexpected(failure);
    Image image(decoded);
    int stride = 0;
    const std::uint8_t* plane = libheif().heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The size is read again from the decoded image, so the copy below follows the buffer that
    // really exists and not the size the handle announced.
    const int w = libheif().heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = libheif().heif_image_get_height(image.get(), heif_channel_interleaved);
    if (plane == nullptr || w <= 0 || h <= 0) return Unexpected(failure);
    QImage out(w, h, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (out.isNull()) return Unexpected(ImagePackError("Not enough memory for a " + ImagePixelSize{w, h}.description() + " image."));
    // Only the pixel bytes of a row are copied, because both sides may pad their rows differently.
    // An RGB row 101 pixels wide holds 303 bytes, while QImage spaces its rows 304 bytes apart;
    // one memcpy of the whole plane would skew the picture.
    const std::size_t row = static_cast<std::size_t>(w) * (alpha ? 4 : 3);
    for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), plane + static_cast<std::ptrdiff_t>(y) * stride, row);
    // A stored thumbnail without a profile of its own shows the photo's colours.
    heif_image_handle* profiled = libheif().heif_image_handle_get_raw_color_profile_size(handle) > 0 ? handle : primary->handle.get();
    if (const std::size_t size = libheif().heif_image_handle_get_raw_color_profile_size(profiled); size > 0) {
        QByteArray icc(static_cast<qsizetype>(size), '\0');
        if (libheif().heif_image_handle_get_raw_color_profile(profiled, icc.data()).code == heif_error_Ok) {
            const QColorSpace space = QColorSpace::fromIccProfile(icc);
            // An unreadable or unsupported profile doesn't fail the decode; the pixels are
            // returned without a colour space.
            if (space.isValid()) out.setColorSpace(space);
        }
    }
    // This shrinks but doesn't enlarge. A 320 × 240 thumbnail asked for at 256 becomes 256 × 192;
    // a picture already within maxSide is returned at its own size.
    if (maxSide > 0 && std::max(w, h) > maxSide)
        out = out.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

// Parses the container without opening the primary image or decoding pixels. A count below 1 is
// reported as nothing, so a caller doesn't show "first of 0".
std::optional<int> heifTopLevelImageCount(ByteView bytes) {
    if (!libheif().loaded) return std::nullopt;
    Context context(libheif().heif_context_alloc());
    if (!context) return std::nullopt;
    if (libheif().heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr).code != heif_error_Ok)
        return std::nullopt;
    const int count = libheif().heif_context_get_number_of_top_level_images(context.get());
    if (count < 1) return std::nullopt;
    return count;
}

bool webpCanEncode() { return libwebp().loaded; }

// Having the library is not enough: libheif may be installed without an HEVC encoder, in which
// case HEIC can be read but not written. `loaded` is tested first so the second call is made only
// on an opened library.
bool heifCanEncode() { return libheif().loaded && libheif().heif_have_encoder_for_format(heif_compression_HEVC) != 0; }

namespace {

// The write callback for heif_context_write; `userdata` is the Bytes passed there. It appends
// rather than assigns, so output that arrives in several pieces stays in order.
heif_error appendToBytes(heif_context*, const void* data, size_t size, void* userdata) {
    auto* out = static_cast<Bytes*>(userdata);
    const auto* begin = static_cast<const Byte*>(data);
    out->insert(out->end(), begin, begin + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

}  // namespace

// The order matters: the encoder is set up, the pixels are encoded into the context, the metadata
// is attached to the handle that encoding returns, and only then is the file written. Metadata
// added after the write would be missing from the output.
Expected<Bytes, ImagePackError> heifEncode(const QImage& source, double quality, const ImageCarriedMetadata& metadata) {
    const ImagePackError failed("HEIC encoding failed.");
    if (!libheif().loaded) return Unexpected(ImagePackError("Couldn't create a HEIC encoder."));
    Context context(libheif().heif_context_alloc());
    if (!context) return Unexpected(ImagePackError("Couldn't create a HEIC encoder."));
    heif_encoder* rawEncoder = nullptr;
    if (libheif().heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
        return Unexpected(ImagePackError("Couldn't create a HEIC encoder."));
    Encoder encoder(rawEncoder);
    // Lossless is turned off explicitly, so quality 1.0, passed on as 100, stays a lossy setting.
    // `quality` is expected within 0–1; 0.857 is rounded to 86.
    libheif().heif_encoder_set_lossless(encoder.get(), 0);
    libheif().heif_encoder_set_lossy_quality(encoder.get(), static_cast<int>(std::lround(quality * 100)));

    // This asks whether the pixel format has an alpha channel, not whether a pixel is transparent:
    // an opaque picture held as ARGB32 is still encoded with four channels. Format_RGBA8888 has
    // straight alpha, so the conversion also undoes the premultiplication of a canvas.
    const bool alpha = source.hasAlphaChannel();
    const QImage pixels = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (pixels.isNull()) return Unexpected(failed);
    heif_image* rawImage = nullptr;
    if (libheif().heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &rawImage)
            .code != heif_error_Ok)
        return Unexpected(failed);
    Image image(rawImage);
    if (libheif().heif_image_add_plane(image.get(), heif_channel_interleaved, pixels.width(), pixels.height(), 8).code != heif_error_Ok)
        return Unexpected(failed);
    int stride = 0;
    std::uint8_t* plane = libheif().heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    if (plane == nullptr) return Unexpected(failed);
    const std::size_t row = static_cast<std::size_t>(pixels.width()) * (alpha ? 4 : 3);
    // Rows go over one by one because libheif chooses its own stride, which need not equal
    // QImage's.
    for (int y = 0; y < pixels.height(); ++y) std::memcpy(plane + static_cast<std::ptrdiff_t>(y) * stride, pixels.constScanLine(y), row);
    if (source.colorSpace().isValid()) {
        const QByteArray icc = source.colorSpace().iccProfile();
        // "prof" is the four-character type of an embedded ICC profile. It is set on the image
        // before encoding, since the encoder takes the profile from there.
        if (!icc.isEmpty()) libheif().heif_image_set_raw_color_profile(image.get(), "prof", icc.constData(), static_cast<size_t>(icc.size()));
    }

    heif_image_handle* rawHandle = nullptr;
    if (libheif().heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &rawHandle).code != heif_error_Ok)
        return Unexpected(failed);
    Handle handle(rawHandle);
    // Empty blocks are skipped, but a block that can't be added fails the whole encode, so
    // metadata isn't lost silently at this step.
    if (!metadata.exif.empty() &&
        libheif().heif_context_add_exif_metadata(context.get(), handle.get(), metadata.exif.data(), static_cast<int>(metadata.exif.size()))
                .code != heif_error_Ok)
        return Unexpected(failed);
    if (!metadata.xmp.empty() &&
        libheif().heif_context_add_XMP_metadata(context.get(), handle.get(), metadata.xmp.data(), static_cast<int>(metadata.xmp.size()))
                .code != heif_error_Ok)
        return Unexpected(failed);

    Bytes out;
    // The 1 is the version of the heif_writer structure, which tells libheif which fields are
    // present.
    heif_writer writer{1, appendToBytes};
    if (libheif().heif_context_write(context.get(), &writer, &out).code != heif_error_Ok) return Unexpected(failed);
    return out;
}

// Works in two stages: libwebp encodes the pixels into a plain WebP file in memory, then the muxer
// rebuilds that file with the profile and metadata chunks when there are some.
Expected<Bytes, ImagePackError> webpEncode(const QImage& source, double quality, const ImageCarriedMetadata& metadata) {
    const ImagePackError failed("WebP encoding failed.");
    // WebP sides end at 16,383, one pixel short of maxCanvasSide, so a canvas of 16,384 is refused
    // here, before the pixels are converted.
    if (source.width() > WEBP_MAX_DIMENSION || source.height() > WEBP_MAX_DIMENSION) return Unexpected(failed);
    const WebPLibrary& webp = libwebp();
    if (!webp.loaded) return Unexpected(ImagePackError("Couldn't create a WebP encoder."));
    WebPConfig config;
    // The 75 is only the preset's starting value and is replaced two lines below. The ABI version
    // lets the library refuse a caller built against an incompatible header.
    if (!webp.WebPConfigInitInternal(&config, WEBP_PRESET_DEFAULT, 75.f, WEBP_ENCODER_ABI_VERSION)) return Unexpected(ImagePackError("Couldn't create a WebP encoder."));
    config.lossless = 0;
    // Kept as a float, so 0.857 gives 85.7 where the HEIC path rounds to 86.
    config.quality = static_cast<float>(quality * 100);
    config.method = 4;

    const bool alpha = source.hasAlphaChannel();
    const QImage pixels = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (pixels.isNull()) return Unexpected(failed);
    WebPPicture picture;
    // Initialising resets the structure, so it must come before the size, the writer and the
    // import. The import in turn needs width and height already set.
    if (!webp.WebPPictureInitInternal(&picture, WEBP_ENCODER_ABI_VERSION)) return Unexpected(failed);
    picture.width = pixels.width();
    picture.height = pixels.height();
    // The stride is passed along because QImage pads RGB888 rows to a multiple of four bytes.
    const int imported = alpha ? libwebp().WebPPictureImportRGBA(&picture, pixels.constBits(), static_cast<int>(pixels.bytesPerLine()))
                               : libwebp().WebPPictureImportRGB(&picture, pixels.constBits(), static_cast<int>(pixels.bytesPerLine()));
    WebPMemoryWriter memory;
    libwebp().WebPMemoryWriterInit(&memory);
    picture.writer = webp.WebPMemoryWrite;
    picture.custom_ptr = &memory;
    // A failed import skips the encoder. Both outcomes then reach the same WebPPictureFree, as the
    // import may already have allocated.
    const bool ok = imported != 0 && libwebp().WebPEncode(&config, &picture) != 0;
    libwebp().WebPPictureFree(&picture);
    if (!ok) {
        libwebp().WebPMemoryWriterClear(&memory);
        return Unexpected(failed);
    }
    // The writer's buffer belongs to libwebp, so it is copied out before it is cleared.
    Bytes encoded(memory.mem, memory.mem + memory.size);
    libwebp().WebPMemoryWriterClear(&memory);

    QByteArray icc;
    if (source.colorSpace().isValid()) icc = source.colorSpace().iccProfile();
    // Without a profile or metadata the encoder's output is already a complete file, and the muxer
    // is left out.
    if (icc.isEmpty() && metadata.isEmpty()) return encoded;

    WebPData image{encoded.data(), encoded.size()};
    // muxCreate asks the muxer to copy its input, so the mux doesn't depend on `encoded`
    // afterwards.
    WebPMux* mux = muxCreate(&image);
    if (mux == nullptr) return Unexpected(failed);
    bool muxed = true;
    const auto chunk = [&](const char* fourcc, const void* data, std::size_t size) {
        if (size == 0) return;
        WebPData block{static_cast<const std::uint8_t*>(data), size};
        // Once one chunk fails, `muxed` stays false and the later calls do nothing; the single
        // check after assembling covers them.
        muxed = muxed && libwebp().WebPMuxSetChunk(mux, fourcc, &block, 1) == WEBP_MUX_OK;
    };
    chunk("ICCP", icc.constData(), static_cast<std::size_t>(icc.size()));
    chunk("EXIF", metadata.exif.data(), metadata.exif.size());
    // Chunk names have exactly four characters, so the space after XMP is part of the name.
    chunk("XMP ", metadata.xmp.data(), metadata.xmp.size());
    WebPData assembled{nullptr, 0};
    muxed = muxed && libwebp().WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    // The assembled file has its own memory, so the mux can go before the result is checked, and
    // both outcomes release it.
    libwebp().WebPMuxDelete(mux);
    if (!muxed) {
        dataClear(&assembled);
        return Unexpected(failed);
    }
    Bytes out(assembled.bytes, assembled.bytes + assembled.size);
    dataClear(&assembled);
    // IPTC has no WebP chunk; exiv2 writes none either.
    return out;
}

namespace {

struct MuxFree { void operator()(WebPMux* mux) const { libwebp().WebPMuxDelete(mux); } };
using Mux = std::unique_ptr<WebPMux, MuxFree>;

// An empty Mux means that the library is absent or the bytes don't parse as WebP; callers treat
// the two alike. The local WebPData may go out of scope because muxCreate has the data copied.
Mux openMux(ByteView bytes) {
    if (!libwebp().loaded) return Mux();
    const WebPData data{bytes.data(), bytes.size()};
    return Mux(muxCreate(&data));
}

}  // namespace

Bytes webpICC(ByteView bytes) {
    Mux mux = openMux(bytes);
    if (!mux) return {};
    WebPData chunk{nullptr, 0};
    if (libwebp().WebPMuxGetChunk(mux.get(), "ICCP", &chunk) != WEBP_MUX_OK || chunk.bytes == nullptr) return {};
    // The chunk points into memory owned by the mux, so it is copied here while the mux is alive
    // and must not be passed to dataClear.
    return Bytes(chunk.bytes, chunk.bytes + chunk.size);
}

// Swaps the EXIF and XMP chunks while the image data and the ICCP chunk stay as they are; nothing
// is decoded or re-encoded. Empty metadata therefore simply removes both chunks.
Expected<Bytes, ImagePackError> webpReplaceMetadata(ByteView bytes, const ImageCarriedMetadata& metadata) {
    const ImagePackError failure("Writing the metadata failed.");
    Mux mux = openMux(bytes);
    if (!mux) return Unexpected(failure);
    for (const char* fourcc : {"EXIF", "XMP "}) {
        // Deleting first matters when a new block is empty: `set` skips it, and the old chunk
        // would otherwise survive. A chunk that wasn't there counts as removed.
        const WebPMuxError removed = libwebp().WebPMuxDeleteChunk(mux.get(), fourcc);
        if (removed != WEBP_MUX_OK && removed != WEBP_MUX_NOT_FOUND) return Unexpected(failure);
    }
    const auto set = [&](const char* fourcc, const void* data, std::size_t size) {
        // Nothing to write is a success, so the check below fails only on a real muxer error.
        if (size == 0) return true;
        const WebPData block{static_cast<const std::uint8_t*>(data), size};
        return libwebp().WebPMuxSetChunk(mux.get(), fourcc, &block, 1) == WEBP_MUX_OK;
    };
    if (!set("EXIF", metadata.exif.data(), metadata.exif.size()) || !set("XMP ", metadata.xmp.data(), metadata.xmp.size()))
        return Unexpected(failure);
    WebPData assembled{nullptr, 0};
    if (libwebp().WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
        dataClear(&assembled);
        return Unexpected(failure);
    }
    // Copied into Bytes first, because dataClear frees the assembled buffer.
    Bytes out(assembled.bytes, assembled.bytes + assembled.size);
    dataClear(&assembled);
    return out;
}

}  // namespace tinkerdesk::ImageLayerDetail
