/*
 * Builds the resizer's wording from its arguments and keeps no state, so the GUI's labels and
 * resizeItem on a worker draw on the same functions. Where there is nothing to say, the notes
 * return no value rather than an empty string.
 */
#include "Tinkerdesk/ImagePack/ImageResizeText.h"

#include <cmath>

#include <QStringList>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"

namespace tinkerdesk::ImageResizeText {

std::vector<std::pair<ImageResizeMode, QString>> modeTabs() {
    std::vector<std::pair<ImageResizeMode, QString>> tabs;
    for (ImageResizeMode mode : ImageResizeModes::allCases)
        tabs.emplace_back(mode, QString::fromUtf8(ImageResizeModes::title(mode)));
    return tabs;
}

std::vector<std::pair<std::int64_t, QString>> sourceScales() {
    return {{3, QStringLiteral("@3x")}, {2, QStringLiteral("@2x")}};
}

QString qualityChoiceTitle(double quality) {
    // The choices are decimal fractions that binary doubles hold a hair
    // below their value (0.7 × 100 is not quite 70), so truncation allows
    // for that.
    const double percent = std::floor(quality * 100 + 1e-9);
    // The value is cut, not rounded: 0.295 shows 29%. The allowance matters for 0.29, whose
    // product is 28.999999999999996 and would otherwise show 28%.
    return QStringLiteral("%1%").arg(static_cast<long long>(percent));
}

QString pixelFieldAccessibleName(const QString& label) { return label + QStringLiteral(" in pixels"); }

QString defaultPattern(ImageResizeMode mode) {
    // A scale set names its files by scale, the other modes by pixel size. setMode compares the
    // stored pattern with this exact text to tell whether the user has edited it.
    return mode == ImageResizeMode::scaleSet ? QStringLiteral("{name}{scale}") : QStringLiteral("{name}-{w}x{h}");
}

int optionsCount(const ImageResizeOptions& options, const std::optional<ImageFileFormat>& format) {
    // Counts 0 to 2; the quality is left out.
    return (options.allowUpscale ? 1 : 0) + (format ? 1 : 0);
}

QString optionsTitle(const ImageResizeOptions& options, const std::optional<ImageFileFormat>& format) {
    const int count = optionsCount(options, format);
    return count == 0 ? QStringLiteral("Options") : QStringLiteral("Options (%1)").arg(count);
}

std::optional<QString> modeNote(const ImageResizeOptions& options) {
    switch (options.mode) {
        case ImageResizeMode::fit: return QStringLiteral("keeps aspect ratio inside the box");
        case ImageResizeMode::fill: return QStringLiteral("covers the box, centre-cropped");
        case ImageResizeMode::scaleSet: return QStringLiteral("originals treated as @%1x").arg(options.sourceScale);
        case ImageResizeMode::width:
        case ImageResizeMode::height:
        case ImageResizeMode::percent:
            // With upscaling allowed the note would be untrue, so there is none.
            if (options.allowUpscale) return std::nullopt;
            return QStringLiteral("never upscales");
    }
    // Reached only by a value outside the modes above. Having no default case lets the compiler
    // warn when a new mode is not handled.
    return std::nullopt;
}

std::optional<QString> outputsNote(const std::vector<ImagePackEncoded>& outputs) {
    if (outputs.empty()) return std::nullopt;
    if (outputs.size() == 1)
        return QStringLiteral("→ ") + QString::fromStdString(outputs.front().size.description());
    QStringList widths;
    // Several outputs are listed by width alone, in their own order: widths 300, 200 and 100 give
    // "300 / 200 / 100 px".
    for (const ImagePackEncoded& output : outputs) widths << QString::number(output.size.width);
    return widths.join(QStringLiteral(" / ")) + QStringLiteral(" px");
}

}  // namespace tinkerdesk::ImageResizeText
