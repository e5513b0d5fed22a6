#pragma once
// The image resizer's state: its batch (several images) and the options
// every image is resized with again whenever the images or the options
// change: the mode and its sizes (to a width at first, 1280 px, never
// upscaling), the output format (the image's own at first), the quality of
// the lossy formats and the file-name pattern, whose default follows the
// mode until the user edits it. Nothing is stored between launches. GUI
// thread; resizeItem runs on a worker over copies.

#include <QImage>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageResize.h"

namespace tinkerdesk {

class LiveComputePool;

class ImageResizeState final : public QObject {
    Q_OBJECT

public:
    static constexpr double initialQuality = 0.9;
    static ImageResizeOptions initialOptions();

    // What a run depends on: a change of any field starts the batch again.
    struct Key {
        std::int64_t revision = 0;
        ImageResizeOptions options;
        std::optional<ImageFileFormat> format;
        double quality = initialQuality;
        QString pattern;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The options copied into a run when it starts, so later changes do not
    // reach the images it is still resizing.
    struct RunSettings {
        ImageResizeOptions options;
        std::optional<ImageFileFormat> format;
        double quality = initialQuality;
        QString pattern;
    };

    explicit ImageResizeState(QObject* parent = nullptr);
    // The batch runs on the given pool after another wait (tests, benchmarks).
    ImageResizeState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent = nullptr);

    ImageBatchState& batch() { return batch_; }
    const ImageBatchState& batch() const { return batch_; }

    const ImageResizeOptions& options() const { return options_; }
    // Every option but the mode; a new mode goes through setMode.
    void setOptions(const ImageResizeOptions& options);
    // The mode tabs: the pattern follows the new mode's default only while
    // it still is the old mode's default, so an edited pattern stays.
    void setMode(ImageResizeMode mode);
    const std::optional<ImageFileFormat>& format() const { return format_; }
    void setFormat(std::optional<ImageFileFormat> format);
    double quality() const { return quality_; }
    // Not-a-number is refused: a key holding it would never equal itself.
    void setQuality(double quality);
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // The current mode's default pattern.
    QString defaultPattern() const;

    Key key() const;
    RunSettings runSettings() const;
    // The per-image work of a run with the current options.
    ImageBatchWork work() const;

    // Resizes one image into every target its options plan, upright, with
    // its metadata carried over. `index` is its 1-based position in the run.
    // The token is checked before each target. Any thread.
    static Expected<ImageBatchResult, ImagePackError> resizeItem(const ImageBatchInput& input, int index,
                                                                 const CancellationToken& token,
                                                                 const RunSettings& settings);
    // The canvas of one target: the whole picture scaled into the target's
    // draw rectangle (area-averaged when it shrinks), what falls outside
    // the canvas cut off.
    static Expected<QImage, ImagePackError> renderTarget(const QImage& image, const ImageResizeTarget& target);

signals:
    void changed();

private:
    ImageBatchState batch_;
    ImageResizeOptions options_ = initialOptions();
    std::optional<ImageFileFormat> format_;
    double quality_ = initialQuality;
    QString pattern_;
};

}  // namespace tinkerdesk
