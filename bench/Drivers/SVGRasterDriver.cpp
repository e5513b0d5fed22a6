// The whole-process driver svg_raster_compare.sh times against rsvg-convert:
// "render FILE SCALE" reads an SVG, sizes it as the SVG raster screen does
// (its own size times SCALE), draws it with the codec and writes the PNG to
// standard output; "sample OUT.svg" writes the comparison's drawing.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TinkerdeskKit/Images/ImageSVGRaster.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

using namespace tinkerdesk;

namespace {

// A poster of gradients, paths, strokes, opacity and text: the kinds of
// drawing people rasterise, at 1200 × 800.
std::string sample() {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"800\" viewBox=\"0 0 1200 800\">"
        "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#6366F1\"/>"
        "<stop offset=\"1\" stop-color=\"#EC4899\"/></linearGradient>"
        "<radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#FDE68A\"/><stop offset=\"1\" stop-color=\"#F59E0B\" "
        "stop-opacity=\"0\"/></radialGradient></defs>"
        "<rect width=\"1200\" height=\"800\" rx=\"32\" fill=\"url(#g)\"/>";
    for (int i = 0; i < 400; ++i) {
        const int x = (i * 97) % 1200, y = (i * 61) % 800, r = 8 + i % 40;
        svg += "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) + "\" r=\"" + std::to_string(r) +
               "\" fill=\"url(#r)\" fill-opacity=\"0.6\"/>";
        svg += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + "q40 -60 80 0t80 0\" stroke=\"#FFFFFF\" "
               "stroke-width=\"3\" fill=\"none\" stroke-linecap=\"round\" stroke-opacity=\"0.5\"/>";
    }
    svg += "<text x=\"80\" y=\"720\" font-family=\"sans-serif\" font-size=\"72\" font-weight=\"bold\" "
           "fill=\"#FFFFFF\">Tinkerdesk</text></svg>";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: SVGRasterDriver render FILE SCALE | sample OUT.svg\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "sample") {
        std::ofstream(argv[2], std::ios::binary) << sample();
        return 0;
    }
    if (command != "render" || argc < 4) return 2;
    std::ifstream in(argv[2], std::ios::binary);
    const std::string markup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = ImageSVGRaster::inspect(markup);
    if (!info) return 1;
    auto size = ImageSVGRaster::outputSize(*info, ImageSVGSizeMode::scale, std::atof(argv[3]), 1024);
    if (!size) return 1;
    auto image = ImageCodec::renderSVG(markup, static_cast<int>(size->width), static_cast<int>(size->height), std::nullopt);
    if (!image) return 1;
    auto png = ImageCodec::encodeImage(*image, ImageFileFormat::png, 0.92, {});
    if (!png) return 1;
    std::fwrite(png->data(), 1, png->size(), stdout);
    return 0;
}
