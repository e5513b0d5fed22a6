#pragma once
// The Base64 image tool's state: the pasted text and what it decodes to, the
// image bytes, their facts and a picture to show. One lives in each
// AppModel; the text is the tool's input for the rest of the application.
// Nothing is stored.

#include <QImage>
#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// The decoded picture. Two values are the same only when they hold the same
// picture object: each compute makes a new one, so a recompute of the same
// text is a new output, and no comparison ever walks the pixels.
struct DecodedImage {
    std::shared_ptr<const QImage> image;

    friend bool operator==(const DecodedImage& a, const DecodedImage& b) { return a.image == b.image; }
};

struct ImageOutput {
    std::optional<Bytes> data;
    std::optional<ImageInfo> info;
    std::optional<std::string> error;
    std::optional<DecodedImage> preview;

    friend bool operator==(const ImageOutput&, const ImageOutput&) = default;
};

class Base64ImageState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString input;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = ImageOutput;

    // The image tool takes more than the live limit: a pasted photo is
    // megabytes of Base64.
    static constexpr std::int64_t inputLimitBytes = 20'000'000;
    static inline const std::string tooLargeMessage = "Input is larger than 20 MB";

    explicit Base64ImageState(QObject* parent = nullptr);

    const QString& input() const { return input_; }
    void setInput(const QString& input);

    const ImageOutput& output() const { return output_; }
    void setOutput(ImageOutput output);

    Inputs inputs() const { return {input_}; }
    std::size_t inputSize() const;
    static ImageOutput compute(const Inputs& inputs);
    // The picture of decoded bytes: raster formats and SVG through the image
    // layer, a PDF's first page through Qt PDF; nothing when none can be made.
    static std::optional<DecodedImage> makePreview(ByteView bytes, const ImageInfo& info);

signals:
    void changed();
    void outputChanged();

private:
    QString input_;
    ImageOutput output_;
};

}  // namespace tinkerdesk
