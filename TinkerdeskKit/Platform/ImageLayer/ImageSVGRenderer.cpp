// SVG through librsvg, which follows browsers on CSS, masks and filters. The
// handle is made from bytes with no base location: librsvg then refuses every
// reference but data: URIs, so a drawing never reads a file or the network.
// librsvg (and cairo, GObject and GLib under it) is opened the first time an
// SVG is drawn; without it no SVG is drawn.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// GLib's headers name a field "signals", which Qt defines as a macro: they come first.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImageReader>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Platform/LibXML2.h"
#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk::ImageCodec {

namespace {

// The drawing functions, all found through librsvg's handle, which needs the others.
#define TINKERDESK_RSVG_FUNCTIONS(X) \
    X(cairo_create) \
    X(cairo_destroy) \
    X(cairo_image_surface_create_for_data) \
    X(cairo_surface_destroy) \
    X(cairo_surface_flush) \
    X(cairo_surface_status) \
    X(g_error_free) \
    X(g_object_unref) \
    X(rsvg_handle_get_intrinsic_dimensions) \
    X(rsvg_handle_get_intrinsic_size_in_pixels) \
    X(rsvg_handle_new_from_data) \
    X(rsvg_handle_render_document)

TINKERDESK_ON_DEMAND_LIBRARY(RsvgLibrary, rsvg, TINKERDESK_RSVG_FUNCTIONS, TINKERDESK_RSVG_SONAME)

struct SurfaceFree { void operator()(cairo_surface_t* s) const { rsvg().cairo_surface_destroy(s); } };
struct CairoFree { void operator()(cairo_t* c) const { rsvg().cairo_destroy(c); } };
struct ObjectFree { void operator()(RsvgHandle* h) const { rsvg().g_object_unref(h); } };

constexpr const char* unreadable =
    "This computer couldn't read this SVG. It may use features the SVG renderer doesn't support (CSS stylesheets, "
    "embedded HTML, external files) \u2014 try simplifying or exporting it as plain SVG 1.1.";

bool hasDrawableSize(RsvgHandle* handle) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg().rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) return viewBox.width > 0 && viewBox.height > 0;
    // Without a view box, percentages are of a viewport the caller gives.
    if (hasWidth && width.unit != RSVG_UNIT_PERCENT && !(width.length > 0)) return false;
    if (hasHeight && height.unit != RSVG_UNIT_PERCENT && !(height.length > 0)) return false;
    return true;
}

struct DocumentFree { void operator()(xmlDoc* d) const { libxml2().xmlFreeDoc(d); } };
struct XMLStringFree { void operator()(xmlChar* s) const { libxml2().free(s); } };

// The bytes of a data: URI, or nothing when the text is none.
std::optional<QByteArray> dataURIBytes(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '\n' || value.front() == '\r'))
        value.remove_prefix(1);
    if (value.size() < 5 || QByteArray(value.data(), 5).toLower() != "data:") return std::nullopt;
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const QByteArray header = QByteArray(value.data(), static_cast<qsizetype>(comma)).toLower();
    const QByteArray payload = QByteArray::fromPercentEncoding(
        QByteArray(value.data() + comma + 1, static_cast<qsizetype>(value.size() - comma - 1)));
    return header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// The size an embedded picture claims, read from its header: as opening a
// picture reads it, else by Qt's reader of its kind (the portable pixmaps,
// XPM, XBM, TGA), which librsvg's decoder reads too. Nothing for SVG text,
// which is drawn at the size it is given, and for what neither can measure.
std::optional<ImagePixelSize> claimedPixelSize(const QByteArray& bytes, const Bytes& embedded,
                                               std::optional<ImageFileFormat> format) {
    if (format) return ImageLayerDetail::storedPixelSize(embedded, *format);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray kind = reader.format();
    if (kind.isEmpty() || kind.startsWith("svg")) return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return ImagePixelSize{size.width(), size.height()};
}

// The size in pixels librsvg draws an embedded SVG at before placing it: its
// width and height, or its view box's when they are relative. Nothing when
// it gives neither.
std::optional<ImagePixelSize> intrinsicPixelSize(std::string_view svg) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, ObjectFree> handle(
        rsvg().rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (error != nullptr) rsvg().g_error_free(error);
    if (!handle) return std::nullopt;
    gdouble width = 0, height = 0;
    if (!rsvg().rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength lengthWidth{}, lengthHeight{};
        RsvgRectangle viewBox{};
        rsvg().rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &lengthWidth, &hasHeight, &lengthHeight,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) return std::nullopt;
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!(width > 0 && height > 0)) return std::nullopt;
    // Sides past 2^31 are past any limit; capping them keeps the product in range.
    const auto side = [](gdouble length) { return static_cast<std::int64_t>(std::ceil(std::min(length, 2147483648.0))); };
    return ImagePixelSize{side(width), side(height)};
}

// Animated cursors and QuickTime images, which librsvg's decoder reads and
// whose size no header reader here tells.
bool unmeasurableKind(const QByteArray& bytes) {
    if (bytes.size() < 12) return false;
    const QByteArray atom = bytes.mid(4, 4);
    return (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "ACON") || atom == "idsc" || atom == "idat";
}

std::optional<ImagePackError> embeddedImageTooLarge(std::string_view svg, int depth);

// An embedded SVG past the limit at its own size, or holding an image that is.
std::optional<ImagePackError> embeddedSVGTooLarge(std::string_view svg, int depth) {
    if (const auto size = intrinsicPixelSize(svg); size && size->pixelCount() > ImageCodec::maxPixelCount)
        return ImagePackError(ImageLayerDetail::tooLargeMessage("An image embedded in this SVG", *size));
    return embeddedImageTooLarge(svg, depth + 1);
}

// librsvg decodes an image a data: URI embeds at its full size whatever size it
// is drawn at, and draws an embedded SVG at its own size, with its own
// embedded images, before placing it; so every one is measured as opening a
// picture measures it before anything is drawn. The first one past the pixel
// limit refuses the document, and so do one that cannot be measured and SVGs
// nested deeper than are followed here.
std::optional<ImagePackError> embeddedImageTooLarge(std::string_view svg, int depth) {
    if (depth > 8) return ImagePackError(unreadable);
    if (svg.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    if (!libxml2().loaded) return ImagePackError(unreadable);
    // No entities are loaded and nothing is fetched; the limits on huge text
    // nodes are lifted so that no document librsvg reads is missed here.
    std::unique_ptr<xmlDoc, DocumentFree> document(
        libxml2().xmlReadMemory(svg.data(), static_cast<int>(svg.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) return std::nullopt;
    std::vector<xmlNode*> pending{libxml2().xmlDocGetRootElement(document.get())};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        for (; node != nullptr; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            if (node->children) pending.push_back(node->children);
            for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
                std::unique_ptr<xmlChar, XMLStringFree> value(
                    libxml2().xmlNodeListGetString(document.get(), attribute->children, 1));
                if (!value) continue;
                const auto bytes = dataURIBytes(reinterpret_cast<const char*>(value.get()));
                if (!bytes || bytes->isEmpty()) continue;
                const Bytes embedded(bytes->begin(), bytes->end());
                const auto format = ImageFileFormats::sniff(embedded);
                if (format == ImageFileFormat::svg) {
                    if (auto refused = embeddedSVGTooLarge(textOf(embedded), depth)) return refused;
                } else if (const auto size = claimedPixelSize(*bytes, embedded, format)) {
                    if (size->pixelCount() > ImageCodec::maxPixelCount)
                        return ImagePackError(ImageLayerDetail::tooLargeMessage("An image embedded in this SVG", *size));
                } else if (unmeasurableKind(*bytes)) {
                    return ImagePackError(unreadable);
                } else if (!format) {
                    // Perhaps SVG text that does not start as one usually does.
                    if (auto refused = embeddedSVGTooLarge(textOf(embedded), depth)) return refused;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Expected<QImage, ImagePackError> renderSVG(std::string_view svg, int width, int height, std::optional<QColor> background) {
    if (width <= 0 || height <= 0 || ImagePixelSize{width, height}.pixelCount() > maxPixelCount)
        return Unexpected(ImagePackError("Not enough memory for a " + ImagePixelSize{width, height}.description() + " image."));
    if (!rsvg().loaded) return Unexpected(ImagePackError(unreadable));
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, ObjectFree> handle(
        rsvg().rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (error != nullptr) rsvg().g_error_free(error);
    if (!handle || !hasDrawableSize(handle.get())) return Unexpected(ImagePackError(unreadable));
    if (auto tooLarge = embeddedImageTooLarge(svg, 0)) return Unexpected(std::move(*tooLarge));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Unexpected(ImagePackError("Not enough memory for a " + ImagePixelSize{width, height}.description() + " image."));
    image.fill(background ? *background : QColor(Qt::transparent));
    // Cairo's ARGB32 is Qt's premultiplied ARGB32: the surface draws straight into the image.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(rsvg().cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, width, height, static_cast<int>(image.bytesPerLine())));
    if (rsvg().cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return Unexpected(ImagePackError("Rendering failed."));
    std::unique_ptr<cairo_t, CairoFree> cairo(rsvg().cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg().rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error) != FALSE;
    if (error != nullptr) rsvg().g_error_free(error);
    cairo.reset();
    rsvg().cairo_surface_flush(surface.get());
    surface.reset();
    if (!drawn) return Unexpected(ImagePackError("Rendering failed."));
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    if (!background && isBlankImage(image))
        return Unexpected(ImagePackError(
            "The SVG rendered as an empty image: the SVG renderer skipped its content (often CSS classes, <use> of "
            "external files or unsupported filters)."));
    return image;
}

}  // namespace tinkerdesk::ImageCodec
