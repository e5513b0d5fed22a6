#pragma once
// The image converter's state: its batch (several images) and the options
// every image is converted with again whenever the images or the options
// change: the output format (JPEG at first), the quality of the lossy
// formats, whether metadata is carried over, and the file-name pattern.
// Nothing is stored between launches. GUI thread; convertItem runs on a
// worker over copies.

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

class LiveComputePool;

class ImageConvertState final : public QObject {
    Q_OBJECT

public:
    static constexpr double initialQuality = 0.85;
    inline static const QString defaultPattern = QStringLiteral("{name}");

    // What a run depends on: a change of any field starts the batch again.
    struct Key {
        std::int64_t revision = 0;
        std::optional<ImageFileFormat> format;
        double quality = initialQuality;
        bool keep = true;
        QString pattern;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The options copied into a run when it starts, so later changes do not
    // reach the images it is still converting.
    struct RunSettings {
        std::optional<ImageFileFormat> format;
        double quality = initialQuality;
        bool keepMetadata = true;
        QString pattern;
    };

    explicit ImageConvertState(QObject* parent = nullptr);
    // The batch runs on the given pool after another wait (tests, benchmarks).
    ImageConvertState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent = nullptr);

    ImageBatchState& batch() { return batch_; }
    const ImageBatchState& batch() const { return batch_; }

    const std::optional<ImageFileFormat>& format() const { return format_; }
    void setFormat(std::optional<ImageFileFormat> format);
    double quality() const { return quality_; }
    // Not-a-number is refused: a key holding it would never equal itself.
    void setQuality(double quality);
    bool keepMetadata() const { return keepMetadata_; }
    void setKeepMetadata(bool keep);
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);

    // The quality slider shows for the lossy formats (and for no format).
    bool showsQuality() const;

    Key key() const;
    RunSettings runSettings() const;
    // The per-image work of a run with the current options.
    ImageBatchWork work() const;

    // Converts one image: its first frame, upright, in the output format,
    // with or without its metadata. `index` is its 1-based position in the
    // run. Any thread.
    static Expected<ImageBatchResult, ImagePackError> convertItem(const ImageBatchInput& input, int index,
                                                                  const CancellationToken& token,
                                                                  const RunSettings& settings);

signals:
    void changed();

private:
    ImageBatchState batch_;
    std::optional<ImageFileFormat> format_ = ImageFileFormat::jpeg;
    double quality_ = initialQuality;
    bool keepMetadata_ = true;
    QString pattern_ = defaultPattern;
};

}  // namespace tinkerdesk
