// SVG through librsvg, which follows browsers on CSS, masks and filters. The
// handle is made from bytes with no base location: librsvg then refuses every
// reference but data: URIs, so a drawing never reads a file or the network.

#include <cstring>
#include <memory>

// GLib's headers name a field "signals", which Qt defines as a macro: they come first.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <QColorSpace>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"

namespace tinkerdesk::ImageCodec {

namespace {

struct SurfaceFree { void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); } };
struct CairoFree { void operator()(cairo_t* c) const { cairo_destroy(c); } };
struct ObjectFree { void operator()(RsvgHandle* h) const { g_object_unref(h); } };

constexpr const char* unreadable =
    "This computer couldn't read this SVG. It may use features the SVG renderer doesn't support (CSS stylesheets, "
    "embedded HTML, external files) \u2014 try simplifying or exporting it as plain SVG 1.1.";

bool hasDrawableSize(RsvgHandle* handle) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox) return viewBox.width > 0 && viewBox.height > 0;
    // Without a view box, percentages are of a viewport the caller gives.
    if (hasWidth && width.unit != RSVG_UNIT_PERCENT && !(width.length > 0)) return false;
    if (hasHeight && height.unit != RSVG_UNIT_PERCENT && !(height.length > 0)) return false;
    return true;
}

}  // namespace

Expected<QImage, ImagePackError> renderSVG(std::string_view svg, int width, int height, std::optional<QColor> background) {
    if (width <= 0 || height <= 0 || ImagePixelSize{width, height}.pixelCount() > maxPixelCount)
        return Unexpected(ImagePackError("Not enough memory for a " + ImagePixelSize{width, height}.description() + " image."));
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, ObjectFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (error != nullptr) g_error_free(error);
    if (!handle || !hasDrawableSize(handle.get())) return Unexpected(ImagePackError(unreadable));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Unexpected(ImagePackError("Not enough memory for a " + ImagePixelSize{width, height}.description() + " image."));
    image.fill(background ? *background : QColor(Qt::transparent));
    // Cairo's ARGB32 is Qt's premultiplied ARGB32: the surface draws straight into the image.
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, width, height, static_cast<int>(image.bytesPerLine())));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return Unexpected(ImagePackError("Rendering failed."));
    std::unique_ptr<cairo_t, CairoFree> cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error) != FALSE;
    if (error != nullptr) g_error_free(error);
    cairo.reset();
    cairo_surface_flush(surface.get());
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
