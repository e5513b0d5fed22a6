/*
 * Works out the pixel size and drawing rectangle for each resize mode, and builds names for the
 * resulting files. In targets, most modes reduce to one scale factor, fill computes its own
 * cropped rectangle, and all results pass the same side limit before they are returned. For names,
 * fileName fills a pattern using stem, cleans it with sanitize and adds the extension last;
 * uniqued then works on a whole list of names.
 */
#include "TinkerdeskKit/Images/ImageResize.h"

#include <cmath>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Indexed by the enum's numeric value, so the row order has to match the enumerators.
constexpr std::string_view modeRows[][2] = {
    {"width", "Width"}, {"height", "Height"}, {"percent", "Percent"},
    {"fit", "Fit"},     {"fill", "Fill"},     {"scaleSet", "@1x @2x @3x"},
};

// Nearest whole number, halves away from zero, at least 1. Sides too large
// for 64 bits saturate, which the side limit then refuses.
std::int64_t side(double value) noexcept {
    // The negated comparison also sends NaN to 1. The upper bound lies just below the 64-bit
    // maximum, because casting a larger double would be undefined.
    const double rounded = std::round(value);
    if (!(rounded >= 1.0)) return 1;
    if (rounded >= 9.2e18) return INT64_MAX;
    return static_cast<std::int64_t>(rounded);
}

// The picture is drawn from the origin over the whole canvas, so nothing is cropped.
ImageResizeTarget plain(std::int64_t w, std::int64_t h, std::int64_t scale = 0) {
    return {{w, h}, {0, 0, static_cast<double>(w), static_cast<double>(h)}, scale};
}

// One factor serves both sides, but each is rounded by itself: 1000 by 10 at 0.01 becomes 10 by 1,
// since side never returns less than 1. Without upscaling the factor stops at 1, which keeps the
// source size.
ImageResizeTarget scaled(ImagePixelSize source, double factor, bool allowUpscale) {
    if (!allowUpscale) factor = std::min(factor, 1.0);
    return plain(side(static_cast<double>(source.width) * factor), side(static_cast<double>(source.height) * factor));
}

// The extension after the last dot; a leading dot alone starts a hidden
// name, not an extension, and a trailing dot leaves none.
std::pair<std::string_view, std::optional<std::string_view>> splitExtension(std::string_view name) {
    // "archive.tar.gz" splits into "archive.tar" and "gz". The returned views point into the
    // argument and are valid only as long as its text is.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return {name, std::nullopt};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

void replaceAll(std::string& text, std::string_view token, std::string_view replacement) {
    // The search resumes behind the inserted text, so a replacement that itself contains the token
    // can't loop forever.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + replacement.size()))
        text.replace(at, token.size(), replacement);
}

}  // namespace

namespace ImageResizeModes {

std::string_view rawValue(ImageResizeMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][0]; }
std::string_view title(ImageResizeMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][1]; }
std::optional<ImageResizeMode> fromRawValue(std::string_view raw) noexcept {
    for (ImageResizeMode mode : allCases)
        if (rawValue(mode) == raw) return mode;
    return std::nullopt;
}

}  // namespace ImageResizeModes

std::string ImageResizeTarget::scaleSuffix() const {
    // Scale 0, used outside a scale set, and scale 1 both give no suffix.
    return scale < 2 ? std::string() : "@" + Numbers::integerText(scale) + "x";
}

namespace ImageResizer {

// Gives one target per call, except for scaleSet, which gives two or three in ascending scale.
// Each mode checks just the options it reads.
Expected<std::vector<ImageResizeTarget>, ImagePackError> targets(ImagePixelSize source,
                                                                 const ImageResizeOptions& options) {
    const auto fail = [](std::string_view message) { return Unexpected(ImagePackError(std::string(message))); };
    if (source.width < 1 || source.height < 1) return fail("The image has no pixels.");
    const double W = static_cast<double>(source.width);
    const double H = static_cast<double>(source.height);
    const double boxW = static_cast<double>(options.width);
    const double boxH = static_cast<double>(options.height);
    std::vector<ImageResizeTarget> out;
    switch (options.mode) {
        case ImageResizeMode::width:
            if (options.width < 1) return fail("Enter a width of at least 1 px.");
            // A 4000 by 3000 source with width 1000 has factor 0.25 and becomes 1000 by 750.
            out.push_back(scaled(source, boxW / W, options.allowUpscale));
            break;
        case ImageResizeMode::height:
            if (options.height < 1) return fail("Enter a height of at least 1 px.");
            out.push_back(scaled(source, boxH / H, options.allowUpscale));
            break;
        case ImageResizeMode::percent:
            if (!std::isfinite(options.percent) || !(options.percent > 0)) return fail("Enter a percentage above 0.");
            // Passing true means allowUpscale has no say here: 200 percent doubles the picture.
            out.push_back(scaled(source, options.percent / 100.0, true));
            break;
        case ImageResizeMode::fit:
            if (options.width < 1 || options.height < 1) return fail("Enter a box of at least 1 \u00D7 1 px.");
            // The smaller ratio keeps both sides inside the box, up to rounding.
            out.push_back(scaled(source, std::min(boxW / W, boxH / H), options.allowUpscale));
            break;
        case ImageResizeMode::fill: {
            if (options.width < 1 || options.height < 1) return fail("Enter a box of at least 1 \u00D7 1 px.");
            // The larger ratio covers the box and lets the other direction overflow. For 4000 by
            // 3000 into 1000 by 1000 it is 1/3: the picture is drawn 1333.3 wide and starts at
            // -166.7, cropping both edges equally.
            const double r = std::max(boxW / W, boxH / H);
            std::int64_t canvasW = options.width, canvasH = options.height;
            double z = r;
            // Instead of enlarging the picture, the canvas shrinks in the box's proportions.
            // Source 400 by 300 with box 800 by 800 has r = 2.667, so the canvas becomes 300 by
            // 300, drawn at scale 1 with an offset of -50.
            if (!options.allowUpscale && r > 1) {
                canvasW = side(boxW / r);
                canvasH = side(boxH / r);
                // Recomputed from the rounded canvas sides, so that the drawing still covers them.
                z = std::max(static_cast<double>(canvasW) / W, static_cast<double>(canvasH) / H);
            }
            const double drawW = z * W, drawH = z * H;
            out.push_back({{canvasW, canvasH},
                           {(static_cast<double>(canvasW) - drawW) / 2, (static_cast<double>(canvasH) - drawH) / 2,
                            drawW, drawH},
                           0});
            break;
        }
        case ImageResizeMode::scaleSet:
            if (options.sourceScale != 2 && options.sourceScale != 3) return fail("The source must be @2x or @3x.");
            for (std::int64_t k = 1; k <= options.sourceScale; ++k) {
                // A 300 px wide @3x source gives widths 100, 200 and 300.
                const double f = static_cast<double>(k) / static_cast<double>(options.sourceScale);
                out.push_back(plain(side(W * f), side(H * f), k));
            }
            break;
    }
    // One oversized target refuses the whole list.
    for (const ImageResizeTarget& target : out)
        if (target.size.width > maxSide || target.size.height > maxSide)
            return Unexpected(ImagePackError(Numbers::integerText(target.size.width) + " \u00D7 " +
                                             Numbers::integerText(target.size.height) +
                                             " is too large: the limit is 16384 px per side."));
    return out;
}

}  // namespace ImageResizer

namespace ImageNaming {

// Reduces a path to its last component without the extension: "/a/b.png/" gives "b". A path of
// slashes alone, or an empty one, gives "image".
std::string stem(std::string_view fileName) {
    std::string_view name = fileName;
    while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos && name.size() > 1)
        name = name.substr(slash + 1);
    if (name == "/") name = {};
    const std::string_view base = splitExtension(name).first;
    return base.empty() ? std::string("image") : std::string(base);
}

std::string sanitize(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '/' || c == ':' || c == '\\' || c == '\0') c = '-';
    // Leading dots go after the replacement above, so "../a" first becomes "..-a" and then "-a".
    std::size_t dots = 0;
    while (dots < out.size() && out[dots] == '.') ++dots;
    return std::string(Unicode::trimmedHorizontal(std::string_view(out).substr(dots)));
}

std::string fileName(std::string_view pattern, std::string_view sourceName, ImagePixelSize size, std::int64_t index,
                     std::string_view scaleSuffix, ImageFileFormat format) {
    std::string text(Unicode::trimmedHorizontal(pattern));
    if (text.empty()) text = "{name}";
    const std::string_view extension = ImageFileFormats::fileExtension(format);
    replaceAll(text, "{name}", stem(sourceName));
    replaceAll(text, "{w}", Numbers::integerText(size.width));
    replaceAll(text, "{h}", Numbers::integerText(size.height));
    replaceAll(text, "{n}", Numbers::integerText(index));
    replaceAll(text, "{format}", extension);
    // A pattern that doesn't place the scale gets it at the end, which keeps the files of one
    // scale set apart.
    if (text.find("{scale}") != std::string::npos) replaceAll(text, "{scale}", scaleSuffix);
    else text += scaleSuffix;
    // Runs after the tokens are filled, so that separators from the pattern and the source name
    // are both replaced. The result can be empty, for instance from "...".
    std::string name = sanitize(text);
    if (name.empty()) name = "image";
    return name + "." + std::string(extension);
}

// Returns one name per input, in the same order. "a.png" and "A.png" become "a.png" and "A 2.png",
// because names are compared in lower case.
std::vector<std::string> uniqued(const std::vector<std::string>& names, const std::set<std::string>& existing) {
    std::unordered_set<std::string> taken;
    for (const std::string& name : existing) taken.insert(Unicode::lowercased(name));
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        // insert both tests and reserves the name. Numbered candidates below are reserved the same
        // way, so a later input equal to one of them gets a number of its own.
        if (taken.insert(Unicode::lowercased(name)).second) {
            out.push_back(name);
            continue;
        }
        const auto [base, extension] = splitExtension(name);
        for (std::int64_t k = 2;; ++k) {
            std::string candidate = std::string(base) + " " + Numbers::integerText(k);
            if (extension) candidate += "." + std::string(*extension);
            if (taken.insert(Unicode::lowercased(candidate)).second) {
                out.push_back(std::move(candidate));
                break;
            }
        }
    }
    return out;
}

}  // namespace ImageNaming

}  // namespace tinkerdesk
