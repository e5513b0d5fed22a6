/*
 * Turns the chosen targets into a flat list of planned files and supplies the texts that go among
 * them. files() is the centre: it calls webManifest(), htmlSnippet(), macContentsJSON() and
 * iOSContentsJSON() for its text entries, and pixelSizes() then reduces such a list to the
 * distinct sides. check() and squareCrop() look only at the source's dimensions and both work from
 * its shorter side. Picture names appear in the list and again inside the texts, so the two have
 * to change together. No state is kept between calls.
 */
#include "TinkerdeskKit/Images/ImageIconSetPlan.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Indexed by the enum's numeric value, so the rows must keep the declared order of
// ImageIconTarget; a target added there without a row here would read past the end. Column 0 is
// the raw value, column 1 the title.
constexpr std::string_view targetRows[][2] = {
    {"favicon", "Favicon Set"}, {"macOS", "macOS App Icon"}, {"iOS", "iOS App Icon"}};

std::string num(std::int64_t value) { return Numbers::integerText(value); }

// Files are not opaque unless a caller asks for it; only the touch icon and the iOS icon do.
ImageIconFile pngFile(std::string path, std::int64_t pixels, bool opaque = false) {
    ImageIconFile file;
    file.path = std::move(path);
    file.kind = ImageIconFile::Kind::png;
    file.pixels = pixels;
    file.opaque = opaque;
    return file;
}

ImageIconFile textFile(std::string path, std::string text) {
    ImageIconFile file;
    file.path = std::move(path);
    file.kind = ImageIconFile::Kind::text;
    file.text = std::move(text);
    return file;
}

// Backslashes and quotes escaped, line feeds as spaces, and every other
// control character as \u00XX, so that no name can make the manifest
// unreadable as JSON.
std::string manifestEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static constexpr char hex[] = "0123456789abcdef";
    for (char c : text) {
        // Needed where char is signed: a UTF-8 byte such as 0xC3 would be negative there, count as
        // below 0x20 and be escaped. As unsigned, bytes from 0x80 up are copied unchanged and
        // names in other scripts survive.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c == '\n') out += ' ';
        else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

namespace ImageIconTargets {

std::string_view rawValue(ImageIconTarget target) noexcept { return targetRows[static_cast<std::size_t>(target)][0]; }
std::string_view title(ImageIconTarget target) noexcept { return targetRows[static_cast<std::size_t>(target)][1]; }
// Matches the exact spelling, case included: "iOS" is found, "ios" gives nothing.
std::optional<ImageIconTarget> fromRawValue(std::string_view raw) noexcept {
    for (ImageIconTarget target : allCases)
        if (rawValue(target) == raw) return target;
    return std::nullopt;
}

}  // namespace ImageIconTargets

namespace ImageIconSetPlan {

// An error ends the check with no warnings beside it; warnings can come together and leave the
// error empty. A 1200 × 800 source gets both: it is cropped to 800 px, and 800 is below the 1024
// minimum.
ImageIconCheck check(ImagePixelSize source) {
    ImageIconCheck result;
    if (source.width < 1 || source.height < 1) {
        result.error = "The image has no pixels.";
        return result;
    }
    const std::int64_t m = std::min(source.width, source.height);
    if (source.width != source.height)
        result.warnings.push_back("The image is " + num(source.width) + " \u00D7 " + num(source.height) +
                                  ", not square: it will be centre-cropped to " + num(m) + " px.");
    if (m < minimumSource)
        result.warnings.push_back("Use a " + num(minimumSource) + " \u00D7 " + num(minimumSource) + " px source: " + num(m) +
                                  " px will be upscaled for the largest icons and look soft.");
    return result;
}

// Centres the largest square: 1200 × 800 gives x 200, y 0, side 800. The side is the smaller
// dimension, so neither offset goes negative for a real size. An odd difference gives a half-pixel
// offset, as 801 × 800 gives x 0.5.
ImageRect squareCrop(ImagePixelSize size) noexcept {
    const std::int64_t m = std::min(size.width, size.height);
    return {static_cast<double>(size.width - m) * 0.5, static_cast<double>(size.height - m) * 0.5,
            static_cast<double>(m), static_cast<double>(m)};
}

std::string macFileName(std::int64_t points, std::int64_t scale) {
    std::string name = "icon_" + num(points) + "x" + num(points);
    if (scale >= 2) name += "@" + num(scale) + "x";
    return name + ".png";
}

// The targets are independent and come out in a fixed order: favicon, macOS, iOS. With no target
// chosen the list is empty. Equal options give an equal list.
std::vector<ImageIconFile> files(const ImageIconOptions& options) {
    std::vector<ImageIconFile> out;
    if (options.targets.contains(ImageIconTarget::favicon)) {
        ImageIconFile ico;
        ico.path = "favicon/favicon.ico";
        ico.kind = ImageIconFile::Kind::ico;
        ico.sizes.assign(favicoSizes.begin(), favicoSizes.end());
        out.push_back(std::move(ico));
        out.push_back(pngFile("favicon/favicon-16x16.png", 16));
        out.push_back(pngFile("favicon/favicon-32x32.png", 32));
        out.push_back(pngFile("favicon/apple-touch-icon.png", 180, true));
        out.push_back(pngFile("favicon/android-chrome-192x192.png", 192));
        out.push_back(pngFile("favicon/android-chrome-512x512.png", 512));
        // Name and colour go in as typed; webManifest() does the escaping.
        out.push_back(textFile("favicon/site.webmanifest", webManifest(options.appName, options.backgroundHex)));
        out.push_back(textFile("favicon/favicon-snippet.html", htmlSnippet()));
    }
    if (options.targets.contains(ImageIconTarget::macOS)) {
        ImageIconFile icns;
        icns.path = "macOS/AppIcon.icns";
        icns.kind = ImageIconFile::Kind::icns;
        icns.entries.assign(ImageICNSEntryTypes::allCases.begin(), ImageICNSEntryTypes::allCases.end());
        out.push_back(std::move(icns));
        // The picture's side is points times scale, so {512, 2} is 1024 px. {16, 2} and {32, 1}
        // are both 32 px yet stay two files, as the catalogue lists each slot by its own name.
        for (const auto& [points, scale] : macSlots)
            out.push_back(pngFile("macOS/AppIcon.appiconset/" + macFileName(points, scale), points * scale));
        out.push_back(textFile("macOS/AppIcon.appiconset/Contents.json", macContentsJSON()));
    }
    if (options.targets.contains(ImageIconTarget::iOS)) {
        out.push_back(pngFile("iOS/AppIcon.appiconset/AppIcon-1024.png", 1024, true));
        out.push_back(textFile("iOS/AppIcon.appiconset/Contents.json", iOSContentsJSON()));
    }
    return out;
}

// The set removes duplicates and sorts. The favicon target alone gives 16, 32, 48, 180, 192 and
// 512, although 16 and 32 are asked for by both the ICO and the PNG files. Text files add nothing.
std::vector<std::int64_t> pixelSizes(const std::vector<ImageIconFile>& files) {
    std::set<std::int64_t> sides;
    for (const ImageIconFile& file : files) {
        switch (file.kind) {
            case ImageIconFile::Kind::png: sides.insert(file.pixels); break;
            case ImageIconFile::Kind::ico: sides.insert(file.sizes.begin(), file.sizes.end()); break;
            case ImageIconFile::Kind::icns:
                for (ImageICNSEntryType type : file.entries) sides.insert(ImageICNSEntryTypes::pixels(type));
                break;
            case ImageIconFile::Kind::text: break;
        }
    }
    return {sides.begin(), sides.end()};
}

std::string webManifest(std::string_view name, std::string_view color) {
    // The fallback replaces a blank name only; any other name is used untrimmed, for both the full
    // and the short name.
    const std::string usedName = Unicode::isHorizontalBlank(name) ? std::string("My App") : std::string(name);
    const std::string n = manifestEscaped(usedName);
    const std::string c = manifestEscaped(color);
    return "{\n"
           "  \"name\": \"" + n + "\",\n"
           "  \"short_name\": \"" + n + "\",\n"
           "  \"icons\": [\n"
           "    { \"src\": \"/android-chrome-192x192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\" },\n"
           "    { \"src\": \"/android-chrome-512x512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\" }\n"
           "  ],\n"
           "  \"theme_color\": \"" + c + "\",\n"
           "  \"background_color\": \"" + c + "\",\n"
           "  \"display\": \"standalone\"\n"
           "}\n";
}

// The links are root-relative, without the favicon/ folder of the plan, so they hold when that
// folder's content sits at the site root. The names must match those in files().
std::string htmlSnippet() {
    return "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"48x48\">\n"
           "<link rel=\"icon\" type=\"image/png\" sizes=\"32x32\" href=\"/favicon-32x32.png\">\n"
           "<link rel=\"icon\" type=\"image/png\" sizes=\"16x16\" href=\"/favicon-16x16.png\">\n"
           "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"/apple-touch-icon.png\">\n"
           "<link rel=\"manifest\" href=\"/site.webmanifest\">\n";
}

// Writes one entry per slot, with the size in points and the scale apart: {128, 2} is listed as
// size 128x128, scale 2x, while its file is 256 px wide.
std::string macContentsJSON() {
    std::string out = "{\n  \"images\" : [\n";
    for (std::size_t i = 0; i < macSlots.size(); ++i) {
        const auto [points, scale] = macSlots[i];
        // The comma goes before every entry but the first, so none trails the last one, which JSON
        // would not accept.
        if (i > 0) out += ",\n";
        out += "    {\n"
               "      \"filename\" : \"" + macFileName(points, scale) + "\",\n"
               "      \"idiom\" : \"mac\",\n"
               "      \"scale\" : \"" + num(scale) + "x\",\n"
               "      \"size\" : \"" + num(points) + "x" + num(points) + "\"\n"
               "    }";
    }
    out += "\n  ],\n  \"info\" : {\n    \"author\" : \"xcode\",\n    \"version\" : 1\n  }\n}\n";
    return out;
}

// A single 1024 px picture serves the whole catalogue; its file name must equal the last part of
// the path planned in files().
std::string iOSContentsJSON() {
    return "{\n"
           "  \"images\" : [\n"
           "    {\n"
           "      \"filename\" : \"AppIcon-1024.png\",\n"
           "      \"idiom\" : \"universal\",\n"
           "      \"platform\" : \"ios\",\n"
           "      \"size\" : \"1024x1024\"\n"
           "    }\n"
           "  ],\n"
           "  \"info\" : {\n"
           "    \"author\" : \"xcode\",\n"
           "    \"version\" : 1\n"
           "  }\n"
           "}\n";
}

}  // namespace ImageIconSetPlan

}  // namespace tinkerdesk
