/*
 * Answers catalogue lookups for the image tools from a table built on the first request.
 * ToolPacks::imageSpec passes the shared rows to findPackSpec and returns its result. Each row
 * comes from imageRow, which sets the image category and derives the input flag from whether a
 * sample was given. The table is const after construction, so later lookups read the same rows.
 */
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"
#include "TinkerdeskKit/Images/ImageSVGRaster.h"

// The image pack's catalogue rows. The image tools work on files dropped or
// opened into them and take no text, so they have no sample; only the SVG
// rasteriser reads pasted markup.

namespace tinkerdesk {

namespace {

using ImageRow = PackRow;

// The sample defaults to nullopt, so leaving out the last argument is what marks a tool as taking
// no text input. There is no separate flag to keep in step with it.
ToolPackSpec imageRow(std::string title, std::string subtitle, std::string symbol, std::vector<std::string> keywords,
                      std::vector<std::string> phrases, std::optional<ToolSample> sample = std::nullopt) {
    // Read into a local before the sample is moved from. Function arguments have no fixed
    // evaluation order, so this keeps the flag independent of when the move happens.
    const bool hasInput = sample.has_value();
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), ToolCategory::image, std::move(keywords),
                        std::move(phrases), std::move(sample), hasInput);
}

// The rows are built once, under the thread-safe initialisation of a local static, and returned by
// reference. No tool appears twice, so a lookup cannot depend on the order of rows; keep it so
// when adding one.
const std::vector<ImageRow>& imageRows() {
    static const std::vector<ImageRow> rows = [] {
        std::vector<ImageRow> table;
        // Called without a sample, so imageRow passes nullopt and a false input flag. Giving such
        // a row a sample would also switch its flag to true.
        table.push_back({Tool::imageConvert,
                         imageRow("Image Converter", "PNG, JPEG, HEIC, TIFF, GIF and WebP conversion in bulk",
                                  "photo.on.rectangle", {"convert image", "heic", "webp", "jpeg", "jpg", "tiff", "bmp"},
                                  {"convert heic to jpg", "change image format", "png to jpeg", "webp to png",
                                   "batch convert photos"})});
        table.push_back({Tool::imageResize,
                         imageRow("Image Resizer", "Resize images by size or percentage, in bulk",
                                  "arrow.up.left.and.arrow.down.right",
                                  {"resize", "downscale", "dimensions", "thumbnail", "@2x", "retina"},
                                  {"resize an image", "make image smaller", "scale photo to width",
                                   "generate @2x and @3x images", "batch resize pictures"})});
        table.push_back({Tool::imageCompress,
                         imageRow("Image Compressor", "Shrink images with a quality preview and size savings",
                                  "arrow.down.right.and.arrow.up.left",
                                  {"compress image", "optimize", "shrink", "quality", "file size"},
                                  {"reduce image file size", "compress a jpeg", "optimize png", "make photo under 200 kb",
                                   "shrink pictures for web"})});
        table.push_back({Tool::exif,
                         imageRow("EXIF Viewer", "Read image metadata and strip location or all EXIF", "camera",
                                  {"exif", "metadata", "gps", "strip", "iptc", "xmp"},
                                  {"view photo metadata", "remove gps from photo", "where was this photo taken",
                                   "strip exif data", "camera settings of an image"})});
        table.push_back({Tool::imagePalette,
                         imageRow("Palette Extractor", "Dominant colours from an image as HEX, RGB or CSS", "eyedropper",
                                  {"extract", "dominant", "colors", "swatches", "palette"},
                                  {"extract colours from image", "dominant colors of a photo", "color scheme from picture",
                                   "image palette to css"})});
        table.push_back({Tool::appIcon,
                         imageRow("Icon Generator", "Favicons, ICO, ICNS and Xcode app icon sets from one image",
                                  "app.badge", {"favicon", "icns", "ico", "appiconset", "xcassets", "apple-touch-icon"},
                                  {"make a favicon", "generate app icon", "create icns file", "xcode app icon set",
                                   "favicon.ico from png"})});
        // The only row here with a sample, and so the only one whose input flag is true. The
        // markup is read from ImageSVGRaster instead of being repeated here, so a change there
        // reaches the catalogue too. It is copied into a string when the table is first built.
        table.push_back({Tool::svgRaster,
                         imageRow("SVG → PNG", "Render SVG to PNG or JPEG at any scale",
                                  "square.and.arrow.down.on.square", {"svg", "rasterize", "svg to png", "vector"},
                                  {"convert svg to png", "export svg as image", "render svg at 2x",
                                   "rasterize vector graphic"},
                                  ToolSample(std::string(ImageSVGRaster::sample)))});
        table.push_back({Tool::placeholderImage,
                         imageRow("Placeholder Image", "Sized placeholder images with labels and colours",
                                  "photo.artframe", {"placeholder image", "mockup", "dummy image", "wireframe"},
                                  {"dummy image 800x600", "generate a placeholder picture", "mockup image with size label",
                                   "fake image for layout"})});
        return table;
    }();
    return rows;
}

}  // namespace

// Building the rows is put off until this is first called. The returned optional must be checked
// before the spec is used.
std::optional<ToolPackSpec> ToolPacks::imageSpec(Tool tool) {
    return findPackSpec(imageRows(), tool);
}

}  // namespace tinkerdesk
