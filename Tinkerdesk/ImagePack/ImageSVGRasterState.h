#pragma once
// The SVG raster tool's options (size by scale, width or height, PNG or
// JPEG, the background) and one render of the markup: inspected by the
// engine, sized, drawn by the codec over the background and encoded. The
// markup itself is the tool's pack text state. Nothing is written to the
// settings.

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterText.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"
#include "TinkerdeskKit/Images/ImageSVGRaster.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ImageSVGRasterResult {
    std::optional<ImagePackCGImage> image;
    std::optional<Bytes> data;
    std::optional<ImagePixelSize> size;
    std::optional<ImageSVGInfo> info;
    std::optional<QString> error;
};

class ImageSVGRasterOptions final : public QObject {
    Q_OBJECT

public:
    explicit ImageSVGRasterOptions(QObject* parent = nullptr);

    ImageSVGSizeMode sizeMode() const { return sizeMode_; }
    void setSizeMode(ImageSVGSizeMode mode);
    double scale() const { return scale_; }
    void setScale(double scale);
    std::int64_t pixels() const { return pixels_; }
    void setPixels(std::int64_t pixels);
    ImagePlaceholderFormat format() const { return format_; }
    void setFormat(ImagePlaceholderFormat format);
    ImageSVGBackground background() const { return background_; }
    void setBackground(ImageSVGBackground background);
    const QString& customColor() const { return customColor_; }
    void setCustomColor(const QString& color);

    bool isJPEG() const { return format_ == ImagePlaceholderFormat::jpeg; }
    // What is drawn under the SVG: white for JPEG, which has no
    // transparency; a custom colour that isn't one falls back to white.
    std::optional<RGBAColor> effectiveBackground() const;

signals:
    void changed();

private:
    ImageSVGSizeMode sizeMode_ = ImageSVGSizeMode::scale;
    double scale_ = 2.0;
    std::int64_t pixels_ = 1024;
    ImagePlaceholderFormat format_ = ImagePlaceholderFormat::png;
    ImageSVGBackground background_ = ImageSVGBackground::transparent;
    QString customColor_ = ImageSVGRasterText::defaultCustomColor;
};

namespace ImageSVGRasterRender {

// What one render is for; a changed key starts a new render.
struct Key {
    quint64 inputRevision = 0;
    ImageSVGSizeMode mode = ImageSVGSizeMode::scale;
    double scale = 2;
    std::int64_t pixels = 1024;
    ImagePlaceholderFormat format = ImagePlaceholderFormat::png;
    std::optional<RGBAColor> background;
    friend bool operator==(const Key&, const Key&) = default;
};

// Never fails: a failure is the result's error, with the inspected info
// when the markup got that far. Any thread.
ImageSVGRasterResult render(std::string_view markup, ImageSVGSizeMode mode, double scale, std::int64_t pixels,
                            bool isJPEG, std::optional<RGBAColor> background);

}  // namespace ImageSVGRasterRender

}  // namespace tinkerdesk
