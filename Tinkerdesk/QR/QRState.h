#pragma once
// The QR generator's state: the text, the correction level, the export size,
// the two module colours as the pickers give them, and the last preview.
// One lives in each AppModel; the text is the tool's input for the rest of
// the application. Nothing is stored: every start begins with the defaults.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "TinkerdeskKit/QR/QRCodeTool.h"

namespace tinkerdesk {

// One module colour as sRGB components, each nominally 0…1.
struct QRColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The colour converted to sRGB, or the fallback when it has none (an
    // invalid colour).
    static QRColor from(const QColor& color, QRColor fallback);
    QColor qColor() const;

    friend bool operator==(const QRColor&, const QRColor&) = default;
};

inline constexpr QRColor qrOpaqueBlack{0, 0, 0, 1};
inline constexpr QRColor qrOpaqueWhite{1, 1, 1, 1};

// A rendered code; shared, so that the preview travels from the pool to the
// screen without copying its pixels.
struct QRPreviewImage {
    std::shared_ptr<const QImage> image;

    friend bool operator==(const QRPreviewImage& a, const QRPreviewImage& b) {
        return a.image == b.image || (a.image && b.image && *a.image == *b.image);
    }
};

// At most one of the two; neither for an empty text.
struct QROutput {
    std::optional<QRPreviewImage> preview;
    std::optional<QString> error;
    // The text's UTF-8 size, counted by the run as it encodes the text.
    std::optional<std::size_t> bytes;

    friend bool operator==(const QROutput&, const QROutput&) = default;
};

class QRState final : public QObject {
    Q_OBJECT

public:
    // The live preview's target side in pixels, whatever the export size.
    static constexpr int previewPixels = 512;
    // The sizes the screen offers for copy and export, in order.
    static constexpr std::array<int, 4> exportSizes{256, 512, 1024, 2048};
    static inline const QString defaultInput = QStringLiteral("https://example.com");

    struct Inputs {
        QString input;
        QRCorrectionLevel level = QRCorrectionLevel::medium;
        QRColor foreground = qrOpaqueBlack;
        QRColor background = qrOpaqueWhite;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = QROutput;

    explicit QRState(QObject* parent = nullptr) : QObject(parent) {}

    // Setters announce changed() only when the value changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    QRCorrectionLevel level() const { return level_; }
    void setLevel(QRCorrectionLevel level);
    int exportSize() const { return exportSize_; }
    void setExportSize(int size);
    const QColor& foreground() const { return foreground_; }
    void setForeground(const QColor& color);
    const QColor& background() const { return background_; }
    void setBackground(const QColor& color);

    const QROutput& output() const { return output_; }
    // Stores the finished output and announces outputChanged() every time.
    void setOutput(QROutput output);

    Inputs inputs() const;
    // The text's UTF-8 size, as the live helper measures it when the text
    // is set (exact up to its threshold, else the unit count) and exact
    // from the run's output on: the status line asks for it at every
    // refresh, and a pasted text of megabytes is never walked here.
    std::size_t inputSize() const { return inputBytes_; }
    static QROutput compute(const Inputs& inputs);

    // The payload at the level as a square picture: the module count times
    // the smallest whole factor that reaches the target. A null image when
    // the encoder gives none.
    static QImage renderImage(const QByteArray& message, QRCorrectionLevel level, int targetPixels,
                              const QRColor& foreground, const QRColor& background);
    // The current text at the export size, rendered afresh; nothing when the
    // text is empty or too long for the level.
    std::optional<QImage> exportImage() const;

signals:
    void changed();
    void outputChanged();

private:
    QString input_ = defaultInput;
    std::size_t inputBytes_ = std::size_t(defaultInput.size());  // ASCII
    QRCorrectionLevel level_ = QRCorrectionLevel::medium;
    int exportSize_ = 1024;
    QColor foreground_ = QColor(0, 0, 0);
    QColor background_ = QColor(255, 255, 255);
    QROutput output_;
};

}  // namespace tinkerdesk
