#pragma once
// The placeholder tool's state (the picture's size, colours, label, font size
// and output format) and one render of it: the layout from the engine, the
// bitmap from the codec and the output bytes. Nothing is written to the
// settings: a relaunch starts from a 1200 × 630 PNG.

#include <QObject>
#include <QString>

#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ImagePlaceholderResult {
    std::optional<ImagePackCGImage> preview;
    std::optional<Bytes> data;
    std::optional<QString> error;
};

class ImagePlaceholderState final : public QObject {
    Q_OBJECT

public:
    static ImagePlaceholderSpec initialSpec() { return {1200, 630, "#CBD5E1", "#475569", "", 0}; }

    explicit ImagePlaceholderState(QObject* parent = nullptr);

    const ImagePlaceholderSpec& spec() const { return spec_; }
    void setSpec(ImagePlaceholderSpec spec);
    void setWidth(std::int64_t width);
    void setHeight(std::int64_t height);
    void setBackground(std::string background);
    void setForeground(std::string foreground);
    void setLabel(std::string label);
    void setFontSize(double fontSize);
    // Width, then height; everything else stays.
    void applyPreset(std::int64_t width, std::int64_t height);

    ImagePlaceholderFormat format() const { return format_; }
    void setFormat(ImagePlaceholderFormat format);

signals:
    void changed();

private:
    ImagePlaceholderSpec spec_ = initialSpec();
    ImagePlaceholderFormat format_ = ImagePlaceholderFormat::png;
};

namespace ImagePlaceholderRender {

// Never fails: a failure is the result's error. Any thread.
ImagePlaceholderResult render(const ImagePlaceholderSpec& spec, ImagePlaceholderFormat format);

}  // namespace ImagePlaceholderRender

}  // namespace tinkerdesk
