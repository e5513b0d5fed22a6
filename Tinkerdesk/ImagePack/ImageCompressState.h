#pragma once
// The image compressor's state: its batch, the options that decide how every
// image is re-encoded (a fixed quality, or the highest quality that fits a
// typed file size; the output format; whether metadata is kept) and how the
// result is compared with the original. The options are never stored; a new
// application model starts from the defaults.
//
// GUI thread only, apart from compressItem, which is the per-image work of a
// run and runs on a worker with copies of its input and settings.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "TinkerdeskKit/Images/ImageFormat.h"

namespace tinkerdesk {

class ImageCompressState final : public QObject {
    Q_OBJECT

public:
    enum class Mode { quality, target };
    enum class Compare { split, sideBySide };

    static constexpr std::array<Mode, 2> modes = {Mode::quality, Mode::target};
    static constexpr std::array<Compare, 2> compares = {Compare::split, Compare::sideBySide};

    static constexpr double defaultQuality = 0.75;
    static constexpr double minQuality = 0.05;
    static constexpr double maxQuality = 1.0;
    static constexpr double searchPrecision = 0.02;
    static constexpr std::int64_t maxEncodes = 10;
    static inline const QString defaultTarget = QStringLiteral("200 KB");
    static inline const QString defaultPattern = QStringLiteral("{name}");

    // What restarts a run; the comparison is not part of it.
    struct Key {
        std::int64_t revision = 0;
        Mode mode = Mode::quality;
        double quality = defaultQuality;
        QString target;
        std::optional<ImageFileFormat> format;
        bool keep = false;
        QString pattern;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Captured when a run starts and copied into each image's work.
    struct RunSettings {
        Mode mode = Mode::quality;
        double quality = defaultQuality;
        std::optional<std::int64_t> targetBytes;
        std::optional<ImageFileFormat> format;
        bool keepMetadata = false;
        QString pattern = defaultPattern;
    };

    explicit ImageCompressState(QObject* parent = nullptr);
    // Runs on the given pool with another wait (tests).
    ImageCompressState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent = nullptr);

    ImageBatchState& batch() { return *batch_; }
    const ImageBatchState& batch() const { return *batch_; }

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    double quality() const { return quality_; }
    // Kept between 0.05 and 1.
    void setQuality(double quality);
    const QString& target() const { return target_; }
    void setTarget(const QString& target);
    const std::optional<ImageFileFormat>& format() const { return format_; }
    void setFormat(std::optional<ImageFileFormat> format);
    bool keepMetadata() const { return keepMetadata_; }
    void setKeepMetadata(bool keep);
    Compare compare() const { return compare_; }
    void setCompare(Compare compare);
    const QString& pattern() const { return pattern_; }

    // The typed target in bytes; nothing when it does not parse.
    std::optional<std::int64_t> targetBytes() const;
    // Target mode with a target that does not parse: no run, the hint shows.
    bool showsTargetHint() const;
    int changedOptionCount() const;

    Key key() const;
    RunSettings runSettings() const;

    // Starts a run over the batch with the present settings, superseding the
    // current one; nothing (and no run) when the target hint shows.
    ImageBatchRun* startRun();

    // One image's work: decode, encode at the quality or search for the
    // target, keep the original when re-encoding made nothing smaller.
    // index is the image's 1-based position (the {n} of the pattern);
    // encodes, when given, counts the encoder calls (benchmarks, tests).
    static Expected<ImageBatchResult, ImagePackError> compressItem(const ImageBatchInput& input, int index,
                                                                   const CancellationToken& token,
                                                                   const RunSettings& settings,
                                                                   int* encodes = nullptr);

signals:
    void changed();

private:
    ImageBatchState* batch_;
    Mode mode_ = Mode::quality;
    double quality_ = defaultQuality;
    QString target_ = defaultTarget;
    std::optional<ImageFileFormat> format_;
    bool keepMetadata_ = false;
    Compare compare_ = Compare::split;
    QString pattern_ = defaultPattern;
};

}  // namespace tinkerdesk
